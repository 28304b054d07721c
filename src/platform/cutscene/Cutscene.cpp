/*
 * Turns cutscene JSON into tracks of time-sorted keys, and samples the position and rotation keys
 * at a given time. parseCutscene reads the duration first, since readTrack checks key times
 * against it, then reads the tracks one by one. Errors inside a track or key are reported with
 * their place in the file and parsing goes on where it can, so one load shows several mistakes. A
 * false result can therefore leave `out` partly filled.
 */
#include "platform/cutscene/Cutscene.h"
#include "platform/core/JsonChecks.h"
#include "platform/core/JsonNumbers.h"

#include <algorithm>

namespace engine {

namespace {

using Report = JsonReport;

// Finds the first key at or after `time` and mixes it with the one before: with keys at 1 s and 3
// s, 1.5 s gives t = 0.25. The keys must be sorted. Two keys at the same time make a jump: at that
// exact time the earlier one in the list holds, just after it the later one.
template <class V>
V sample(const std::vector<std::pair<float, V>>& keys, float time, V (*mixFn)(const V&, const V&, float)) {
  if (time <= keys.front().first) return keys.front().second;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (time > keys[i].first) continue;
    const float span = keys[i].first - keys[i - 1].first;
    const float t = span > 0 ? (time - keys[i - 1].first) / span : 1.0f;
    return mixFn(keys[i - 1].second, keys[i].second, t);
  }
  return keys.back().second;
}

Vec3 mixVec(const Vec3& a, const Vec3& b, float t) { return glm::mix(a, b, t); }
// slerp takes the shorter way round, so a turn of 270 degrees between two keys plays as 90 degrees
// the other way; a longer turn needs keys in between.
Quat mixQuat(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, t); }

bool readVec3(const Json& v, Vec3& out, const std::string& ptr, const Report& report) {
  float xyz[3];
  if (!jsonFloats(v, xyz, 3)) {
    report(ptr, "expected an array of 3 numbers, found " + describeJson(v));
    return false;
  }
  out = Vec3(xyz[0], xyz[1], xyz[2]);
  return true;
}

// When a key carries several of these fields, "trigger" wins over "play", and "play" over
// "parameter".
bool readAnimatorKey(const Json& k, CutsceneKey& key, const std::string& ptr, const Report& report) {
  bool ok = onlyKnownKeys(k, {"time", "parameter", "bool", "int", "float", "trigger", "play"}, ptr, report);
  // Reads k[field] on a const object, which needs the field to be there, so each call comes after
  // a contains check.
  auto textOf = [&](const char* field) -> bool {
    if (!k[field].is_string()) {
      report(ptr + "/" + field, "expected a text, found " + describeJson(k[field]));
      return false;
    }
    key.name = k[field].get<std::string>();
    return true;
  };
  if (k.contains("trigger")) {
    key.action = AnimatorKeyAction::Trigger;
    // The call stands left of && so that it still runs and fills in the name when `ok` is already
    // false.
    return textOf("trigger") && ok;
  }
  if (k.contains("play")) {
    key.action = AnimatorKeyAction::Play;
    return textOf("play") && ok;
  }
  if (!k.contains("parameter")) {
    report(ptr, "expected \"parameter\" with \"bool\", \"int\" or \"float\", or \"trigger\", or \"play\"");
    return false;
  }
  ok = textOf("parameter") && ok;
  // A value of the wrong type falls through to the next field, and to the error when none fits:
  // "int": 1.5 on its own is rejected.
  if (k.contains("bool") && k["bool"].is_boolean()) {
    key.action = AnimatorKeyAction::SetBool;
    key.b = k["bool"].get<bool>();
  } else if (k.contains("int") && k["int"].is_number_integer() && jsonInt(k["int"])) {
    key.action = AnimatorKeyAction::SetInt;
    key.i = *jsonInt(k["int"]);
  } else if (k.contains("float") && jsonFloat(k["float"])) {
    key.action = AnimatorKeyAction::SetFloat;
    key.f = *jsonFloat(k["float"]);
  } else {
    report(ptr, "expected a value: \"bool\": true/false, \"int\": integer or \"float\": number");
    return false;
  }
  return ok;
}

// A track of the wrong shape or of unknown type is given up at once, since its keys could not be
// interpreted; a bad key only clears `ok`, and the keys after it are still checked.
bool readTrack(const Json& t, CutsceneTrack& track, float duration, const std::string& ptr, const Report& report) {
  if (!t.is_object() || !t.contains("type") || !t["type"].is_string() || !t.contains("keys") || !t["keys"].is_array()) {
    report(ptr, "expected a track {\"type\": ..., \"target\": \"Path\", \"keys\": [...]}, found " + describeJson(t));
    return false;
  }
  bool ok = onlyKnownKeys(t, {"type", "target", "keys", "comment"}, ptr, report);
  const std::string type = t["type"].get<std::string>();
  auto names = enumNamesOf(static_cast<CutsceneTrackType*>(nullptr));
  auto it = std::find(names.begin(), names.end(), type);
  if (it == names.end()) {
    report(ptr + "/type", "unknown track type \"" + type + "\"; known: activation, transform, animator, text");
    return false;
  }
  // The position in the name list becomes the enum value ("text" at index 3 is Text), so
  // enumNamesOf must keep the order of the enum.
  track.type = CutsceneTrackType(it - names.begin());
  track.pointer = ptr;
  if (t.contains("target")) {
    if (!t["target"].is_string()) {
      report(ptr + "/target", "expected an object path, found " + describeJson(t["target"]));
      ok = false;
    } else {
      track.target = t["target"].get<std::string>();
    }
  }
  const Json& keys = t["keys"];
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Json& k = keys[i];
    const std::string kp = ptr + "/keys/" + std::to_string(i);
    if (!k.is_object() || !k.contains("time") || !jsonFloat(k["time"])) {
      report(kp, "expected a key {\"time\": seconds, ...}, found " + describeJson(k));
      ok = false;
      continue;
    }
    CutsceneKey key;
    key.time = *jsonFloat(k["time"]);
    // A time out of range does not skip the key, so that its other fields are checked in the same
    // run.
    if (key.time < 0 || key.time > duration) {
      report(kp + "/time", "expected a time within the cutscene (0 to " + std::to_string(duration) + " s), found " + describeJson(k["time"]));
      ok = false;
    }
    switch (track.type) {
      case CutsceneTrackType::Activation:
        ok = onlyKnownKeys(k, {"time", "active"}, kp, report) && ok;
        if (!k.contains("active") || !k["active"].is_boolean()) {
          report(kp + "/active", "expected true or false");
          ok = false;
        } else {
          key.active = k["active"].get<bool>();
        }
        break;
      case CutsceneTrackType::Text:
        ok = onlyKnownKeys(k, {"time", "text"}, kp, report) && ok;
        if (!k.contains("text") || !k["text"].is_string()) {
          report(kp + "/text", "expected a text");
          ok = false;
        } else {
          key.text = k["text"].get<std::string>();
        }
        break;
      case CutsceneTrackType::Animator:
        ok = readAnimatorKey(k, key, kp, report) && ok;
        break;
      case CutsceneTrackType::Transform: {
        ok = onlyKnownKeys(k, {"time", "position", "rotation"}, kp, report) && ok;
        if (!k.contains("position") && !k.contains("rotation")) {
          report(kp, "expected \"position\" [x, y, z] and/or \"rotation\" [Euler degrees]");
          ok = false;
        }
        Vec3 v(0);
        // Positions and rotations go into separate lists, so each is mixed between its own
        // neighbours: position keys at 0 s and 4 s are not disturbed by a key at 2 s that has only
        // a rotation.
        if (k.contains("position") && readVec3(k["position"], v, kp + "/position", report)) track.positions.emplace_back(key.time, v);
        else if (k.contains("position")) ok = false;
        if (k.contains("rotation") && readVec3(k["rotation"], v, kp + "/rotation", report))
          track.rotations.emplace_back(key.time, quatFromEulerDegrees(v));
        else if (k.contains("rotation")) ok = false;
        break;
      }
    }
    if (track.type != CutsceneTrackType::Transform) track.keys.push_back(std::move(key));
  }
  auto byTime = [](auto& a, auto& b) { return a.first < b.first; };
  // The sort is stable so that keys with equal times stay in file order, which is the order they
  // are applied in.
  std::stable_sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(track.positions.begin(), track.positions.end(), byTime);
  std::stable_sort(track.rotations.begin(), track.rotations.end(), byTime);
  return ok;
}

}  // namespace

// The list must not be empty, as sample reads its first key straight away; CutsceneDirector::apply
// checks this before calling.
Vec3 samplePositions(const std::vector<std::pair<float, Vec3>>& keys, float time) { return sample<Vec3>(keys, time, &mixVec); }
Quat sampleRotations(const std::vector<std::pair<float, Quat>>& keys, float time) { return sample<Quat>(keys, time, &mixQuat); }

bool parseCutscene(const Json& j, Cutscene& out, const Report& report) {
  if (!j.is_object() || !j.contains("duration") || !j.contains("tracks")) {
    report("", "expected an object with \"duration\" (seconds) and \"tracks\" (an array)");
    return false;
  }
  bool ok = onlyKnownKeys(j, {"duration", "tracks", "comment"}, "", report);
  const auto duration = jsonFloat(j["duration"]);
  if (!duration || *duration <= 0) {
    report("/duration", "expected a positive number of seconds, found " + describeJson(j["duration"]));
    return false;
  }
  out.duration = *duration;
  if (!j["tracks"].is_array()) {
    report("/tracks", "expected an array of tracks, found " + describeJson(j["tracks"]));
    return false;
  }
  // Tracks are appended, so `out` should come in without any. A track with errors is added too,
  // which keeps indexes equal to those in the file.
  for (std::size_t i = 0; i < j["tracks"].size(); ++i) {
    CutsceneTrack t;
    ok = readTrack(j["tracks"][i], t, out.duration, "/tracks/" + std::to_string(i), report) && ok;
    out.tracks.push_back(std::move(t));
  }
  return ok;
}

}  // namespace engine
