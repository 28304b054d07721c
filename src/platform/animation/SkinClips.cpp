/*
 * Turns a JSON clip document into bone rotations and samples a pose from one clip at a given time.
 * The parser walks the document twice: the first pass gathers the bone names, the second builds
 * keys whose rotation arrays follow that list. The sampler relies on this shared order, blending
 * two keys index by index. Most problems are reported without ending the parse, so after a false
 * return the library may be partly filled.
 */
#include "platform/animation/SkinClips.h"

#include <algorithm>
#include <cmath>

#include "platform/core/JsonNumbers.h"

namespace engine {

// The first of two clips with the same name wins; the parser does not refuse duplicates. The
// pointer is into `clips`, so it lasts only while that vector is unchanged.
const SkinClip* SkinClipLibrary::find(const std::string& name) const {
  for (auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

int SkinClipLibrary::boneIndex(const std::string& name) const {
  auto it = std::find(bones.begin(), bones.end(), name);
  return it == bones.end() ? -1 : int(it - bones.begin());
}

namespace {

// A missing key is no error: `out` keeps its default. It also stays untouched when the value is
// refused. Zero passes only when `positive` is false.
bool number(const Json& j, const char* key, float& out, bool positive, const std::string& ptr, const JsonReport& report) {
  if (!j.contains(key)) return true;
  const auto v = jsonFloat(j[key]);
  if (!v || (positive && *v <= 0) || *v < 0) {
    report(ptr + "/" + key, std::string("expected a number ") + (positive ? "above 0" : "of 0 or more") + ", found " +
                                describeJson(j[key]));
    return false;
  }
  out = *v;
  return true;
}

}  // namespace

bool parseSkinClips(const Json& j, SkinClipLibrary& out, const JsonReport& report) {
  out = {};
  if (!j.is_object() || !j.contains("clips") || !j["clips"].is_array()) {
    report("", "expected {\"clips\": [...]}, found " + describeJson(j));
    return false;
  }
  bool ok = onlyKnownKeys(j, {"clips"}, "", report);
  // Bone names first, so every key holds a rotation for each of them.
  for (const Json& c : j["clips"])
    if (c.is_object() && c.contains("keys") && c["keys"].is_array())
      for (const Json& k : c["keys"])
        if (k.is_object() && k.contains("bones") && k["bones"].is_object())
          for (auto it = k["bones"].begin(); it != k["bones"].end(); ++it)
            if (out.boneIndex(it.key()) < 0) out.bones.push_back(it.key());
  for (std::size_t ci = 0; ci < j["clips"].size(); ++ci) {
    const Json& c = j["clips"][ci];
    const std::string cp = "/clips/" + std::to_string(ci);
    if (!c.is_object() || !c.contains("name") || !c["name"].is_string() || !c.contains("keys") || !c["keys"].is_array() ||
        c["keys"].empty()) {
      report(cp, "expected a clip {\"name\": ..., \"length\": seconds, \"keys\": [at least one]}, found " + describeJson(c));
      ok = false;
      continue;
    }
    // The check stands left of `&& ok` so that it still runs after an earlier failure; the other
    // way round, later problems would go unreported and later numbers unread.
    ok = onlyKnownKeys(c, {"name", "length", "loop", "stride", "speed", "keys"}, cp, report) && ok;
    SkinClip clip;
    clip.name = c["name"].get<std::string>();
    ok = number(c, "length", clip.length, true, cp, report) && ok;
    ok = number(c, "stride", clip.stride, false, cp, report) && ok;
    ok = number(c, "speed", clip.speed, false, cp, report) && ok;
    if (c.contains("loop")) {
      if (c["loop"].is_boolean()) {
        clip.loop = c["loop"].get<bool>();
      } else {
        report(cp + "/loop", "expected true or false, found " + describeJson(c["loop"]));
        ok = false;
      }
    }
    // Below any time number() accepts, so when key 0 is skipped as malformed, key 1 may still
    // stand at 0.
    float last = -1;
    for (std::size_t ki = 0; ki < c["keys"].size(); ++ki) {
      const Json& k = c["keys"][ki];
      const std::string kp = cp + "/keys/" + std::to_string(ki);
      if (!k.is_object()) {
        report(kp, "expected a key {\"time\": seconds, \"lift\": metres, \"bones\": {...}}, found " + describeJson(k));
        ok = false;
        continue;
      }
      ok = onlyKnownKeys(k, {"time", "lift", "bones"}, kp, report) && ok;
      SkinKey key;
      // A bone this key does not name gets no rotation, rather than the one it had in the key
      // before.
      key.rotations.assign(out.bones.size(), Quat(1, 0, 0, 0));
      ok = number(k, "time", key.time, false, kp, report) && ok;
      // Read without number() because a lift may be negative.
      if (k.contains("lift")) {
        if (auto v = jsonFloat(k["lift"])) {
          key.lift = *v;
        } else {
          report(kp + "/lift", "expected a number, found " + describeJson(k["lift"]));
          ok = false;
        }
      }
      // With a length of 1, times 0, 0.5, 1 pass, while 0, 0.5, 0.5 fails at the third. A key
      // without a time counts as 0, which suits only the first.
      if (ki == 0 ? key.time != 0 : key.time <= last || key.time > clip.length) {
        report(kp + "/time", ki == 0 ? "the first key must be at 0" : "keys must go forward in time and end within the clip's length");
        ok = false;
      }
      last = key.time;
      if (k.contains("bones")) {
        if (!k["bones"].is_object()) {
          report(kp + "/bones", "expected {BONE: [x, y, z] degrees}, found " + describeJson(k["bones"]));
          ok = false;
        } else {
          for (auto it = k["bones"].begin(); it != k["bones"].end(); ++it) {
            const Json& r = it.value();
            const std::string bp = kp + "/bones/" + pointerToken(it.key());
            if (!r.is_array() || r.size() != 3 || !jsonFloat(r[0]) || !jsonFloat(r[1]) || !jsonFloat(r[2])) {
              report(bp, "expected [x, y, z] degrees, found " + describeJson(r));
              ok = false;
              continue;
            }
            const Vec3 deg(*jsonFloat(r[0]), *jsonFloat(r[1]), *jsonFloat(r[2]));
            // About x, then y, then z.
            const Quat q = glm::angleAxis(glm::radians(deg.z), Vec3(0, 0, 1)) * glm::angleAxis(glm::radians(deg.y), Vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(deg.x), Vec3(1, 0, 0));
            // The first pass collected this name under the same conditions, so boneIndex cannot
            // give -1 here.
            key.rotations[std::size_t(out.boneIndex(it.key()))] = q;
          }
        }
      }
      clip.keys.push_back(std::move(key));
    }
    out.clips.push_back(std::move(clip));
  }
  return ok;
}

void sampleClip(const SkinClip& clip, float time, std::vector<Quat>& rotations, float& lift) {
  const std::size_t n = clip.keys.size();
  rotations.assign(n ? clip.keys[0].rotations.size() : 0, Quat(1, 0, 0, 0));
  lift = 0;
  if (n == 0) return;
  // With a length of 2, time 5 gives 1 in a loop and 2 otherwise. The parser keeps lengths above
  // 0, which fmod needs.
  float t = clip.loop ? std::fmod(time, clip.length) : std::clamp(time, 0.0f, clip.length);
  // fmod keeps the sign of the time: -0.5 in a loop of 2 becomes 1.5.
  if (t < 0) t += clip.length;
  // The key at or before t and the one after it (the first again past the last of a loop).
  std::size_t a = 0;
  while (a + 1 < n && clip.keys[a + 1].time <= t) ++a;
  const SkinKey& ka = clip.keys[a];
  const bool wrap = a + 1 == n;
  if (wrap && !clip.loop) {
    rotations = ka.rotations;
    lift = ka.lift;
    return;
  }
  const SkinKey& kb = wrap ? clip.keys[0] : clip.keys[a + 1];
  // Past the last key of a loop, key 0 counts as standing at the clip's end. With a length of 1
  // and the last key at 0.75, t = 0.875 lies halfway between them. The test below avoids dividing
  // by zero when the last key is itself at the end.
  const float tb = wrap ? clip.length : kb.time;
  const float f = tb > ka.time ? (t - ka.time) / (tb - ka.time) : 0.0f;
  for (std::size_t i = 0; i < rotations.size(); ++i) rotations[i] = glm::slerp(ka.rotations[i], kb.rotations[i], f);
  lift = ka.lift + (kb.lift - ka.lift) * f;
}

}  // namespace engine
