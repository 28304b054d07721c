/*
 * Answers look-ups of pictures, JSON and materials by relative name and remembers the results in
 * three maps. A material is built from JSON that the same store parsed, and its texture goes
 * through the picture look-up, so one request can fill all three. Only successes are remembered: a
 * name that failed is tried again on the next request. The resolve functions at the end reach the
 * store through the load context's engine.
 */
#include "platform/core/AssetStore.h"

#include "platform/core/Engine.h"
#include "platform/core/JsonChecks.h"
#include "platform/core/JsonNumbers.h"
#include "platform/core/LoadContext.h"
#include "platform/render/Material.h"

namespace engine {

namespace {
// Width and height from a PNG's header chunk.
bool pngSize(const AssetReader& reader, const std::string& rel, int& w, int& h) {
  std::string head, error;
  // 24 bytes are enough: 8 of signature, 4 of chunk length, 4 of chunk type, then width at 16 and
  // height at 20. A shorter file is refused before any byte is looked at.
  if (!reader.read(rel, head, error, 24) || head.size() < 24) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(head.data());
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (b[i] != sig[i]) return false;
  // Both sizes are stored with the highest byte first: the bytes 0, 0, 2, 128 give 2 * 256 + 128 =
  // 640.
  w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
  h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
  return true;
}
}  // namespace

// reader_ copies the two members, not the parameters they were moved from, so it must stay
// declared after them in the class.
AssetStore::AssetStore(Engine& engine, std::filesystem::path assetDir, std::filesystem::path generatedDir)
    : engine_(engine), assetDir_(std::move(assetDir)), generatedDir_(std::move(generatedDir)), reader_({assetDir_, generatedDir_}) {}

AssetStore::~AssetStore() = default;

bool AssetStore::image(const std::string& rel, ImageAsset& out, std::string& error) {
  if (auto it = images_.find(rel); it != images_.end()) {
    out = it->second;
    return true;
  }
  // Asked separately so that an absent file and one that is not a PNG get different messages;
  // pngSize gives no reason of its own.
  if (!reader_.exists(rel)) {
    error = "no picture \"" + rel + "\" in the asset folders";
    return false;
  }
  ImageAsset a{rel, 0, 0};
  if (!pngSize(reader_, rel, a.width, a.height)) {
    error = "\"" + rel + "\" is not a PNG picture";
    return false;
  }
  images_[rel] = a;
  out = a;
  return true;
}

const nlohmann::json* AssetStore::json(const std::string& rel, std::string& error) {
  if (auto it = json_.find(rel); it != json_.end()) return &it->second;
  std::string text;
  if (!reader_.read(rel, text, error)) return nullptr;
  nlohmann::json j;
  std::string why;
  if (!parseJsonText(text, j, why)) {
    error = rel + ": " + why;
    return nullptr;
  }
  // std::map leaves its entries in place as it grows, so pointers handed out earlier stay valid
  // when more files are parsed.
  return &(json_[rel] = std::move(j));
}

// The store owns the material and gives the same pointer to each caller asking for that name, so a
// change made through it shows for all of them.
Material* AssetStore::material(const std::string& rel, std::string& error) {
  if (auto it = materials_.find(rel); it != materials_.end()) return it->second.get();
  const nlohmann::json* j = json(rel, error);
  if (!j) return nullptr;
  if (!j->is_object()) {
    error = rel + ": expected a material object";
    return nullptr;
  }
  auto m = std::make_unique<Material>();
  m->name = rel;
  auto readColor = [&](const nlohmann::json& v, Color& c, const std::string& ptr) {
    float rgba[4] = {0, 0, 0, 1};
    // Four numbers are tried first, then three; alpha starts at 1 for a colour that leaves it out.
    if (!jsonFloats(v, rgba, 4) && !jsonFloats(v, rgba, 3)) {
      error = rel + ": " + ptr + ": expected a colour [r, g, b] or [r, g, b, a] of numbers, found " + describeJson(v);
      return false;
    }
    c = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
    return true;
  };
  auto readVec2 = [&](const nlohmann::json& v, Vec2& out, const std::string& ptr) {
    float xy[2];
    if (!jsonFloats(v, xy, 2)) {
      error = rel + ": " + ptr + ": expected an array of 2 numbers, found " + describeJson(v);
      return false;
    }
    out = Vec2(xy[0], xy[1]);
    return true;
  };
  // Settings absent from the file keep the defaults of Material. The first bad one returns null
  // and drops the half-filled material, so nothing incomplete reaches materials_.
  for (auto it = j->begin(); it != j->end(); ++it) {
    const std::string& k = it.key();
    if (k == "shader" && it->is_string()) {
      m->shader = it->get<std::string>();
    } else if (k == "color") {
      if (!readColor(*it, m->color, "/color")) return nullptr;
    } else if (k == "mainTexture" && it->is_string()) {
      // image() puts its own reason in error; the material's name and the setting are then added
      // in front of it.
      if (!image(it->get<std::string>(), m->mainTexture, error)) {
        error = rel + ": /mainTexture: " + error;
        return nullptr;
      }
    } else if (k == "colors" && it->is_object()) {
      for (auto c = it->begin(); c != it->end(); ++c)
        if (!readColor(*c, m->colors[c.key()], "/colors/" + c.key())) return nullptr;
    } else if (k == "offset") {
      if (!readVec2(*it, m->mainTextureOffset, "/offset")) return nullptr;
    } else if (k == "tiling") {
      // 0 is accepted, while -1 or a text fails this test and ends in the last branch, as does a
      // shader that is not a text; hence that message says "unknown or malformed".
      if (!readVec2(*it, m->mainTextureScale, "/tiling")) return nullptr;
    } else if (k == "worldTile" && jsonFloat(*it) && *jsonFloat(*it) >= 0) {
      m->worldTile = *jsonFloat(*it);
    } else {
      error = rel + ": /" + k + ": unknown or malformed material setting; known: shader, color, mainTexture, colors, offset, tiling, worldTile (metres, 0 or more)";
      return nullptr;
    }
  }
  return (materials_[rel] = std::move(m)).get();
}

// Look-ups used by the field readers.
bool resolveImage(LoadContext& ctx, const std::string& path, ImageAsset& out, std::string& error) {
  return ctx.engine().assets().image(path, out, error);
}
// Checks only that the file can be found; its contents are not decoded here.
bool resolveAudioClip(LoadContext& ctx, const std::string& path, std::string& error) {
  if (ctx.engine().assets().resolve(path).empty()) {
    error = "no sound clip \"" + path + "\" in the asset folders";
    return false;
  }
  return true;
}
// Parses the whole file now, so broken JSON is reported during loading, and a later json() call
// finds it already parsed.
bool resolvePrefab(LoadContext& ctx, const std::string& path, std::string& error) {
  return ctx.engine().assets().json(path, error) != nullptr;
}
Material* resolveMaterial(LoadContext& ctx, const std::string& path, std::string& error) {
  return ctx.engine().assets().material(path, error);
}

}  // namespace engine
