#include "CharacterClips.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>

#include <nlohmann/json.hpp>

#include "AssetOutput.h"

namespace assetgen {
namespace {

using Json = nlohmann::ordered_json;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// One key: rotations in degrees about the mesh's x (pitch: + swings a hanging leg back, tips a
// head down), y (yaw) and z (roll) at each bone's head, and how far the root is raised.
struct Turn {
  float x = 0, y = 0, z = 0;
};
struct Key {
  std::map<std::string, Turn> bones;
  float lift = 0;
};

double round3(float v) { return std::round(double(v) * 1000.0) / 1000.0; }

Json keyJson(float time, const Key& k) {
  Json bones = Json::object();
  for (const auto& [name, r] : k.bones) bones[name] = {round3(r.x), round3(r.y), round3(r.z)};
  return {{"time", round3(time)}, {"lift", round3(k.lift)}, {"bones", bones}};
}

// A clip sampled `count` times over its length from a function of the fraction of it gone.
// A gait carries the mesh `stride` metres of its own size a cycle and suits `speed` (the same
// units a second); 0 for anything else.
struct Pace {
  float stride = 0, speed = 0;
};

Json sampled(const std::string& name, float length, bool loop, Pace pace, int count, const std::function<Key(float)>& at) {
  Json keys = Json::array();
  // A looping clip wraps from its last key to its first; one that plays once ends on its last.
  for (int i = 0; i < count; ++i) {
    const float f = loop ? float(i) / float(count) : (count > 1 ? float(i) / float(count - 1) : 0.0f);
    keys.push_back(keyJson(f * length, at(f)));
  }
  Json c = {{"name", name}, {"length", length}, {"loop", loop}};
  if (pace.stride > 0) {
    c["stride"] = round3(pace.stride);
    c["speed"] = round3(pace.speed);
  }
  c["keys"] = keys;
  return c;
}

Json held(const std::string& name, const Key& k) { return sampled(name, 1.0f, false, {}, 1, [&](float) { return k; }); }

struct Leg {
  const char* upper;
  const char* lower;  // null for a leg in one piece
  bool front;
};

// A four-legged gait: each leg swings back through its stance and forward, lifting its foot
// (bending the knee) while it comes forward. `phase` is each leg's offset in the cycle.
void gait(Key& k, float f, const Leg (&legs)[4], const float (&phase)[4], float swing, float bend) {
  for (int i = 0; i < 4; ++i) {
    const float a = kTau * (f + phase[i]);
    k.bones[legs[i].upper].x += swing * std::sin(a);
    // Moving forward while the angle falls: then the foot is off the ground.
    const float lifted = std::max(0.0f, -std::cos(a));
    if (legs[i].lower) k.bones[legs[i].lower].x += (legs[i].front ? bend : -bend) * lifted;
  }
}

// Roll that turns a leg's foot away from the body: the left legs lie at +x.
float outward(const Leg& leg) { return std::string(leg.upper).find("left") != std::string::npos ? 1.0f : -1.0f; }

const Leg kCatLegs[4] = {{"leg_front_left_upper", "leg_front_left_lower", true},
                         {"leg_front_right_upper", "leg_front_right_lower", true},
                         {"leg_back_left_upper", "leg_back_left_lower", false},
                         {"leg_back_right_upper", "leg_back_right_lower", false}};

// Knees bent as when the body sinks: front knees forward, hocks back, the legs spread a
// little (which is what shows from the follow camera behind). The body comes down as far as
// the bent legs no longer reach, so the feet stay on the ground.
void crouch(Key& k, float amount) {
  const float upper = 28 * amount, lower = 50 * amount;
  for (const Leg& leg : kCatLegs) {
    const float s = leg.front ? 1.0f : -1.0f;
    k.bones[leg.upper].x += -s * upper;
    k.bones[leg.upper].z += outward(leg) * 10 * amount;
    k.bones[leg.lower].x += s * lower;
  }
  // The cat's legs: 7.5 cm from hip to knee, 6.5 cm from knee to foot.
  const float rad = std::numbers::pi_v<float> / 180.0f;
  const float reach = 0.075f * std::cos(upper * rad) + 0.065f * std::cos((lower - upper) * rad);
  k.lift -= 0.14f - reach;
}

Json catClips() {
  Json clips = Json::array();
  clips.push_back(sampled("Idle", 4.0f, true, {}, 16, [](float f) {
    Key k;
    k.bones["head"] = {3 * std::sin(kTau * 2 * f), 10 * std::sin(kTau * f), 0};
    k.bones["chest"].x = 1.5f * std::sin(kTau * 4 * f);  // breathing
    k.bones["tail0"].y = 14 * std::sin(kTau * 2 * f);
    k.bones["tail1"].y = 10 * std::sin(kTau * 2 * f - 0.8f);
    k.bones["tail2"].y = 8 * std::sin(kTau * 2 * f - 1.6f);
    return k;
  }));
  // A walk: the legs in the order hind left, fore left, hind right, fore right.
  clips.push_back(sampled("Walk", 1.0f, true, {0.38f, 1.2f}, 12, [](float f) {
    Key k;
    const float phase[4] = {0.25f, 0.75f, 0.0f, 0.5f};
    gait(k, f, kCatLegs, phase, 24, 40);
    k.bones["head"].x = 3 * std::sin(kTau * 2 * f);
    k.bones["hips"].z = 3 * std::sin(kTau * f);
    k.bones["chest"].z = -3 * std::sin(kTau * f);
    k.bones["tail0"] = {8, 10 * std::sin(kTau * f), 0};
    k.bones["tail1"].y = 8 * std::sin(kTau * f - 0.8f);
    k.lift = 0.004f * std::cos(kTau * 2 * f);
    return k;
  }));
  // A bounding run: the forelegs together, then the hind legs, the back flexing between.
  clips.push_back(sampled("Run", 1.0f, true, {0.75f, 2.67f}, 12, [](float f) {
    Key k;
    const float phase[4] = {0.0f, 0.08f, 0.5f, 0.58f};
    gait(k, f, kCatLegs, phase, 42, 55);
    const float flex = std::sin(kTau * f);
    k.bones["hips"].x = 9 * flex;
    k.bones["chest"].x = -14 * flex;
    k.bones["head"].x = 10 * flex;
    k.bones["tail0"].x = -8 + 6 * flex;  // streaming out behind
    k.bones["tail1"].x = -10;
    k.lift = 0.012f * std::max(0.0f, std::sin(kTau * f + 0.6f));
    return k;
  }));
  // Airborne: off the ground the hind feet tuck up and the forelegs reach ahead for the
  // landing; the legs spread and the tail rises for balance.
  clips.push_back(sampled("Jump", 0.4f, false, {}, 5, [](float f) {
    Key k;
    for (const Leg& leg : kCatLegs) {
      k.bones[leg.upper].x = leg.front ? -20 - 25 * f : 35 + 10 * f;
      k.bones[leg.upper].z = outward(leg) * 12;
      k.bones[leg.lower].x = leg.front ? 30 * (1 - f) : -75 + 35 * f;
    }
    k.bones["chest"].x = -8 * f;
    k.bones["head"].x = 10 * f;
    k.bones["tail0"].x = 25;
    k.bones["tail1"].x = 10;
    return k;
  }));
  // Touch-down: the legs give and straighten again.
  clips.push_back(sampled("Land", 0.3f, false, {}, 5, [](float f) {
    Key k;
    crouch(k, std::sin(std::numbers::pi_v<float> * (0.5f + 0.5f * f)));
    k.bones["head"].x = -6 * (1 - f);
    return k;
  }));
  // Lapping at a bowl: the front sinks, the head bobs low.
  clips.push_back(sampled("Drink", 2.0f, true, {}, 8, [](float f) {
    Key k;
    for (int i = 0; i < 2; ++i) {
      k.bones[kCatLegs[i].upper].x = -20;
      k.bones[kCatLegs[i].lower].x = 40;
    }
    k.bones["chest"].x = 14;
    k.bones["head"].x = 32 + 6 * std::sin(kTau * 4 * f);
    k.bones["tail0"].y = 10 * std::sin(kTau * f);
    return k;
  }));
  // Caught by the rats: pressed low, head down, tail tucked.
  {
    Key k;
    crouch(k, 1.6f);
    k.bones["head"].x = 30;
    k.bones["tail0"].x = -55;
    k.bones["tail1"].x = -25;
    clips.push_back(held("Caught", k));
  }
  // Knocked out on its side: limbs loose, head dropped, tail flat.
  {
    Key k;
    for (const Leg& leg : kCatLegs) {
      k.bones[leg.upper].x = leg.front ? -25.0f : 30.0f;
      k.bones[leg.lower].x = leg.front ? 15.0f : -15.0f;
    }
    k.bones["head"].x = 20;
    k.bones["tail0"].x = -35;
    k.bones["tail1"].x = -20;
    clips.push_back(held("KnockedOut", k));
  }
  return clips;
}

Json ratClips() {
  const Leg legs[4] = {{"leg_front_left", nullptr, true},
                       {"leg_front_right", nullptr, true},
                       {"leg_back_left", nullptr, false},
                       {"leg_back_right", nullptr, false}};
  Json clips = Json::array();
  clips.push_back(sampled("Idle", 2.0f, true, {}, 8, [](float f) {
    Key k;
    k.bones["head"] = {4 * std::sin(kTau * 4 * f), 12 * std::sin(kTau * f), 0};  // sniffing about
    k.bones["tail0"].y = 15 * std::sin(kTau * f);
    k.bones["tail1"].y = 15 * std::sin(kTau * f - 1.0f);
    return k;
  }));
  // A scurry: diagonal pairs, the tail whipping behind.
  clips.push_back(sampled("Run", 1.0f, true, {0.2f, 1.5f}, 8, [&legs](float f) {
    Key k;
    const float phase[4] = {0.0f, 0.5f, 0.5f, 0.0f};
    gait(k, f, legs, phase, 45, 0);
    k.bones["body"].z = 4 * std::sin(kTau * f);
    k.bones["tail0"].y = 18 * std::sin(kTau * f);
    k.bones["tail1"].y = 22 * std::sin(kTau * f - 1.0f);
    k.bones["tail2"].y = 25 * std::sin(kTau * f - 2.0f);
    k.lift = 0.002f * std::cos(kTau * 2 * f);
    return k;
  }));
  return clips;
}

Json robotClips() {
  const Leg legs[4] = {{"leg_front_left", nullptr, true},
                       {"leg_front_right", nullptr, true},
                       {"leg_back_left", nullptr, false},
                       {"leg_back_right", nullptr, false}};
  Json clips = Json::array();
  clips.push_back(sampled("Idle", 3.0f, true, {}, 12, [](float f) {
    Key k;
    k.bones["head"].y = 15 * std::sin(kTau * f);  // looking round for the cat
    k.bones["tail"].y = 10 * std::sin(kTau * 2 * f);
    return k;
  }));
  // A trot: diagonal pairs, stiff legs.
  clips.push_back(sampled("Walk", 1.0f, true, {0.8f, 2.6f}, 8, [&legs](float f) {
    Key k;
    const float phase[4] = {0.0f, 0.5f, 0.5f, 0.0f};
    gait(k, f, legs, phase, 22, 0);
    k.bones["head"].x = 3 * std::sin(kTau * 2 * f);
    k.bones["tail"].y = 12 * std::sin(kTau * f);
    k.lift = 0.008f * std::cos(kTau * 2 * f);
    return k;
  }));
  return clips;
}

}  // namespace

void generateCharacterClips(AssetOutput& out) {
  const std::pair<const char*, Json> all[] = {{"cat", catClips()}, {"rat", ratClips()}, {"robot", robotClips()}};
  for (const auto& [name, clips] : all) out.animation(name, Json{{"clips", clips}}.dump() + "\n", clips.size());
}

}  // namespace assetgen
