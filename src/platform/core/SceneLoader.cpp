/*
 * Turns scene and prefab JSON into trees of scene objects and collects the errors instead of
 * stopping at the first one. The public build functions run a reader under guarded; the reader
 * creates one LoadContext per file, and buildObject and fill descend through objects, prefabs,
 * components and children, reporting into that context. After the descent the deferred work is
 * resolved, and the result is handed out only if no error was recorded. Prefabs are filled into
 * the including object itself, so what that object states afterwards overrides or extends the
 * prefab.
 */
#include "platform/core/SceneLoader.h"

#include "platform/core/AssetStore.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonChecks.h"
#include "platform/core/JsonNumbers.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSections.h"

namespace engine {

namespace {
// Counts prefab includes, not the nesting of children: depths 0 to 15 may include a prefab, depth
// 16 is refused.
constexpr int kMaxPrefabDepth = 16;

// The returned function holds `ctx` by reference and must not outlive it.
JsonReport reportTo(LoadContext& ctx) {
  return [&ctx](const std::string& pointer, const std::string& message) { ctx.error(pointer, message); };
}

// Each key is optional, and an absent one leaves the object's value alone; that is how a prefab's
// placement survives unless the including object states its own. A bad value is reported and
// reading goes on, so one load can show several mistakes.
bool readPlacement(SceneObject& o, const nlohmann::json& j, const std::string& ptr, LoadContext& ctx) {
  bool ok = true;
  auto vec3 = [&](const char* key, Vec3& out) {
    if (!j.contains(key)) return false;
    const auto& v = j[key];
    float xyz[3];
    if (!jsonFloats(v, xyz, 3)) {
      ctx.error(ptr + "/" + key, "expected an array of 3 numbers, found " + describeJson(v));
      ok = false;
      return false;
    }
    out = Vec3(xyz[0], xyz[1], xyz[2]);
    return true;
  };
  // Shared by the three reads; a setter runs only when its own key has just filled `v`, so a value
  // left from an earlier key is not applied.
  Vec3 v;
  if (vec3("position", v)) o.setLocalPosition(v);
  if (vec3("rotation", v)) o.setLocalEulerAngles(v);
  if (vec3("scale", v)) o.setLocalScale(v);
  if (j.contains("name")) {
    if (j["name"].is_string())
      o.name = j["name"].get<std::string>();
    else
      ctx.error(ptr + "/name", "expected a text, found " + describeJson(j["name"]));
  }
  if (j.contains("tag")) {
    if (j["tag"].is_string())
      o.tag = j["tag"].get<std::string>();
    else
      ctx.error(ptr + "/tag", "expected a text, found " + describeJson(j["tag"]));
  }
  if (j.contains("layer")) {
    // The extra type test refuses a number written as 3.0, which the JSON library holds as
    // floating point.
    if (const auto layer = jsonInteger(j["layer"], 0, 31); layer && j["layer"].is_number_integer())
      o.layer = static_cast<int>(*layer);
    else
      ctx.error(ptr + "/layer", "expected an integer from 0 to 31, found " + describeJson(j["layer"]));
  }
  // Only the flag is stored here. setActive would also call the engine's syncActivation, and this
  // object is still being built.
  if (j.contains("active")) {
    if (j["active"].is_boolean())
      o.setActiveSilently(j["active"].get<bool>());
    else
      ctx.error(ptr + "/active", "expected true or false, found " + describeJson(j["active"]));
  }
  return ok;
}
}  // namespace

std::string SceneLoader::display(const std::string& rel) const {
  return engine_.options().assetDisplayName + "/" + rel;
}

bool SceneLoader::buildScene(const std::string& sceneName, std::vector<std::unique_ptr<SceneObject>>& out,
                             std::vector<std::string>& errors) {
  return buildSceneFile("scenes/" + sceneName + ".json", out, errors);
}

// A throw leaves the caller's `out` untouched, because both readers assign it as their last step
// before returning true.
bool SceneLoader::guarded(const std::string& rel, std::vector<std::string>& errors, const std::function<bool()>& read) const {
  try {
    return read();
  } catch (const std::exception& e) {
    errors.push_back(display(rel) + ": refused, a value could not be read (" + e.what() + ")");
    return false;
  }
}

bool SceneLoader::buildSceneFile(const std::string& rel, std::vector<std::unique_ptr<SceneObject>>& out,
                                 std::vector<std::string>& errors) {
  return guarded(rel, errors, [&] { return readSceneFile(rel, out, errors); });
}

bool SceneLoader::buildPrefabFile(const std::string& rel, std::unique_ptr<SceneObject>& out, std::vector<std::string>& errors) {
  return guarded(rel, errors, [&] { return readPrefabFile(rel, out, errors); });
}

bool SceneLoader::readSceneFile(const std::string& rel, std::vector<std::unique_ptr<SceneObject>>& out,
                                std::vector<std::string>& errors) {
  LoadContext ctx(engine_, display(rel));
  std::string err;
  std::string text;
  if (!engine_.assets().exists(rel)) {
    errors.push_back(display(rel) + ": no such scene file");
    return false;
  }
  if (!engine_.assets().read(rel, text, err)) {
    errors.push_back(display(rel) + ": " + err);
    return false;
  }
  nlohmann::json j;
  if (!parseJsonText(text, j, err)) {
    errors.push_back(display(rel) + ": " + err);
    return false;
  }
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    errors.push_back(display(rel) + ": /: expected an object with an array \"objects\"");
    return false;
  }
  // Sections the game knows complete the scene before it is built; their errors name their own files.
  const std::size_t errorsBefore = errors.size();
  if (const auto* sections = engine_.system<SceneSections>()) {
    // The keys are gathered first because the loop below erases from `j` and lets the sections
    // change it, which would break an iteration over `j` itself.
    std::vector<std::string> keys;
    for (auto& [key, value] : j.items())
      if (sections->find(key)) keys.push_back(key);
    for (auto& key : keys) {
      // A copy, since the erase on the next step destroys the original while the section still
      // needs the value.
      const nlohmann::json value = j[key];
      j.erase(key);
      (*sections->find(key))(engine_, display(rel), value, j, errors);
    }
  }
  // Sections write straight to `errors`, where the context does not see them, so growth of the
  // list marks their failure. With 2 entries before and 3 after, the scene is refused, though its
  // objects are still read to report their errors too.
  const bool sectionsOk = errors.size() == errorsBefore;
  // Runs after the sections have been taken out, or their keys would be reported as unknown.
  onlyKnownKeys(j, {"objects", "comment"}, "", reportTo(ctx), "scene setting");
  std::vector<std::unique_ptr<SceneObject>> built;
  for (std::size_t i = 0; i < j["objects"].size(); ++i) {
    auto o = buildObject(j["objects"][i], "/objects/" + std::to_string(i), ctx, 0);
    if (o) {
      // The raw pointer stays valid when the owning pointer moves into `built`, since the object
      // itself does not move.
      ctx.roots.push_back(o.get());
      built.push_back(std::move(o));
    }
  }
  // Waits until all roots are listed, and comes before the errors are copied so that its own are
  // included.
  ctx.resolveDeferred();
  errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
  if (!ctx.ok() || !sectionsOk) return false;
  // Reached only without errors; on failure `built` frees the partial scene and the caller's list
  // keeps its content.
  out = std::move(built);
  return true;
}

bool SceneLoader::readPrefabFile(const std::string& rel, std::unique_ptr<SceneObject>& out, std::vector<std::string>& errors) {
  LoadContext ctx(engine_, display(rel));
  // The path is wrapped as if an object included it, so a prefab loaded directly goes through the
  // same part lookup, depth check and prefab scope in fill as a nested one. The pointer starts
  // empty because there is no enclosing file.
  nlohmann::json include = {{"prefab", rel}};
  auto o = buildObject(include, "", ctx, 0);
  if (o) ctx.roots.push_back(o.get());
  ctx.resolveDeferred();
  errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
  if (!ctx.ok() || !o) return false;
  out = std::move(o);
  return true;
}

std::unique_ptr<SceneObject> SceneLoader::buildPrefab(const std::string& rel) {
  std::unique_ptr<SceneObject> o;
  std::vector<std::string> errors;
  if (!buildPrefabFile(rel, o, errors)) {
    for (auto& e : errors) logError(e);
    return nullptr;
  }
  return o;
}

std::unique_ptr<SceneObject> SceneLoader::buildObject(const nlohmann::json& j, const std::string& ptr, LoadContext& ctx,
                                                      int depth) {
  if (!j.is_object()) {
    ctx.error(ptr, "expected an object description, found " + describeJson(j));
    return nullptr;
  }
  // The name "Object" remains when neither the description nor its prefab gives one.
  auto o = std::make_unique<SceneObject>(engine_, "Object");
  if (!fill(*o, j, ptr, ctx, depth)) return nullptr;
  return o;
}

// The order decides who wins: prefab content first, then the object's own placement, components,
// "set" changes and children. False means that the description or its prefab could not be used and
// the caller drops the object; mistakes in components, "set" or children are only recorded in
// `ctx`.
bool SceneLoader::fill(SceneObject& o, const nlohmann::json& j, const std::string& ptr, LoadContext& ctx, int depth) {
  if (!j.is_object()) {
    ctx.error(ptr, "expected an object description, found " + describeJson(j));
    return false;
  }
  onlyKnownKeys(j, {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "prefab", "set", "comment"},
                ptr, reportTo(ctx), "object setting");

  const bool inPrefab = j.contains("prefab");
  if (inPrefab) {
    if (!j["prefab"].is_string()) {
      ctx.error(ptr + "/prefab", "expected a prefab path, found " + describeJson(j["prefab"]));
      return false;
    }
    // "file.json#/json/pointer" takes the prefab from a part of a file (a level's content for one mode).
    const std::string ref = j["prefab"].get<std::string>();
    // "a.json#/modes/0" splits into "a.json" and "/modes/0". Without a '#', find gives npos, so
    // `rel` is the whole text and `part` is empty.
    const std::string rel = ref.substr(0, ref.find('#'));
    const std::string part = ref.size() > rel.size() ? ref.substr(rel.size() + 1) : "";
    // Without this limit a prefab that includes itself would recurse without end.
    if (depth >= kMaxPrefabDepth) {
      ctx.error(ptr + "/prefab", "prefabs include each other more than " + std::to_string(kMaxPrefabDepth) + " deep");
      return false;
    }
    std::string err;
    const nlohmann::json* pj = engine_.assets().json(rel, err);
    if (!pj) {
      ctx.error(ptr + "/prefab", err);
      return false;
    }
    if (!part.empty()) {
      const nlohmann::json* inner = nullptr;
      // A malformed pointer makes the library throw; `inner` then stays null and gets the same
      // message as a pointer that leads nowhere.
      try {
        const nlohmann::json::json_pointer at(part);
        if (pj->contains(at)) inner = &pj->at(at);
      } catch (const nlohmann::json::exception&) {
      }
      if (!inner) {
        ctx.error(ptr + "/prefab", display(rel) + " has nothing at \"" + part + "\"");
        return false;
      }
      pj = inner;
    }
    // The prefab's own content: its errors name the prefab file (and the part's pointer), and its
    // "./" paths resolve under this instance's root.
    ctx.pushPrefab(&o, display(rel));
    // Passing `part` as the pointer makes error positions count from the top of the prefab file,
    // not from the part.
    const bool ok = fill(o, *pj, part, ctx, depth + 1);
    // Popped before the result is tested, so that a failed prefab does not leave its scope behind
    // for the objects read next.
    ctx.popPrefab();
    if (!ok) return false;
  }

  // Placed after the prefab so the instance wins: a prefab at (1,0,0) included with position
  // (5,0,0) ends at (5,0,0).
  readPlacement(o, j, ptr, ctx);
  if (j.contains("components")) readComponents(o, j["components"], ptr + "/components", ctx);
  // Handled before "children", so paths find the prefab's objects and not the ones this
  // description adds.
  if (j.contains("set")) {
    const auto& set = j["set"];
    if (!inPrefab) ctx.error(ptr + "/set", "\"set\" changes a prefab's objects; this object has no \"prefab\"");
    if (!set.is_array()) {
      ctx.error(ptr + "/set", "expected an array of {path, component, fields}");
    } else {
      for (std::size_t i = 0; i < set.size(); ++i) {
        const std::string p = ptr + "/set/" + std::to_string(i);
        const auto& s = set[i];
        if (!s.is_object() || !s.contains("fields")) {
          ctx.error(p, "expected {\"path\": ..., \"component\": ..., \"fields\": {...}}");
          continue;
        }
        const std::string path = s.contains("path") && s["path"].is_string() ? s["path"].get<std::string>() : "";
        // An empty path means the prefab's root, which is `o` itself because the prefab was filled
        // into it.
        SceneObject* target = path.empty() ? &o : o.findPath(path);
        if (!target) {
          ctx.error(p + "/path", "the prefab has no object at \"" + path + "\"");
          continue;
        }
        // Without a component, the fields are placement keys of the target, such as "position" or
        // "active".
        if (!s.contains("component")) {
          readPlacement(*target, s["fields"], p + "/fields", ctx);
          continue;
        }
        const std::string type = s["component"].is_string() ? s["component"].get<std::string>() : "";
        Component* c = target->componentByType(type);
        if (!c || !c->typeInfo()) {
          ctx.error(p + "/component", "object \"" + path + "\" of the prefab has no component " + type);
          continue;
        }
        // The values stand in the including file, so the file name is kept for errors, while `o`
        // becomes the root again for paths inside the prefab.
        ctx.pushPrefab(&o, ctx.currentFile());
        readFields(*target, c->typeInfo()->instanceOf(c), *c->typeInfo(), s["fields"], p + "/fields", ctx);
        ctx.popPrefab();
      }
    }
  }
  if (j.contains("children")) {
    const auto& ch = j["children"];
    if (!ch.is_array()) {
      ctx.error(ptr + "/children", "expected an array of objects, found " + describeJson(ch));
    } else {
      // Children keep the same depth, since only prefab includes count. A child that fails is left
      // out and its siblings are still read.
      for (std::size_t i = 0; i < ch.size(); ++i)
        if (auto c = buildObject(ch[i], ptr + "/children/" + std::to_string(i), ctx, depth)) o.addChild(std::move(c));
    }
  }
  return true;
}

void SceneLoader::readComponents(SceneObject& o, const nlohmann::json& list, const std::string& ptr, LoadContext& ctx) {
  if (!list.is_array()) {
    ctx.error(ptr, "expected an array of components, found " + describeJson(list));
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& cj = list[i];
    const std::string p = ptr + "/" + std::to_string(i);
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      ctx.error(p, "expected {\"type\": \"ComponentType\", \"fields\": {...}}");
      continue;
    }
    const std::string type = cj["type"].get<std::string>();
    const TypeInfoBase* t = engine_.types().find(type);
    // A plain record is described but has no factory, so it ends in the same error as an
    // unregistered name.
    auto c = t && t->create ? t->create() : nullptr;
    if (!c) {
      ctx.error(p + "/type", "unknown component type \"" + type + "\"");
      continue;
    }
    onlyKnownKeys(cj, {"type", "enabled", "fields", "comment"}, p, reportTo(ctx), "component setting");
    // Attached before its fields are read, so the component already has its owner and order by
    // then. `raw` stays valid because the object now owns the component.
    Component* raw = o.attach(std::move(c));
    if (cj.contains("enabled")) {
      if (auto* b = dynamic_cast<Behaviour*>(raw); b && cj["enabled"].is_boolean())
        b->setEnabled(cj["enabled"].get<bool>());
      else if (!cj["enabled"].is_boolean())
        ctx.error(p + "/enabled", "expected true or false");
    }
    // The field readers cast a void pointer back to the concrete class, so they need the pointer
    // from instanceOf; a base pointer may have another address.
    if (cj.contains("fields")) readFields(o, t->instanceOf(raw), *t, cj["fields"], p + "/fields", ctx);
  }
}

void SceneLoader::readFields(SceneObject&, void* instance, const TypeInfoBase& t, const nlohmann::json& fields,
                             const std::string& ptr, LoadContext& ctx) {
  if (!fields.is_object()) {
    ctx.error(ptr, "expected an object of field values, found " + describeJson(fields));
    return;
  }
  // The JSON library keeps object keys sorted, so fields are read in key order, not file order; no
  // field may rely on being read after one written above it.
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const FieldDesc* f = t.findField(it.key());
    if (!f) {
      ctx.error(ptr + "/" + pointerToken(it.key()), "unknown field of " + t.name + "; known: " + t.fieldNames());
      continue;
    }
    f->read(instance, it.value(), ctx, ptr + "/" + pointerToken(it.key()));
  }
}

}  // namespace engine
