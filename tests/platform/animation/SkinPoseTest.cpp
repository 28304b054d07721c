// Skin clips and the pose a skinned mesh shows: sampling, the choice and blend of clips by the
// animator's state and its object's motion, and the motion the animator keeps.
#include <gtest/gtest.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkinPose.h"
#include "support/TestEngine.h"

namespace {

using engine::AnimatorMotion;
using engine::Quat;
using engine::SkinClipLibrary;

// One bone, "leg", turned about x by a different angle in each clip, so the pose's angle says
// which clips it came from. Walk turns it 0..40 degrees over a cycle of 0.5 m (speed 1),
// Run holds it at 80 (stride 1 m, speed 3).
const char* kClips = R"({"clips": [
  {"name": "Idle", "length": 1, "loop": true, "keys": [{"time": 0, "bones": {"leg": [0, 0, 0]}}]},
  {"name": "Walk", "length": 1, "loop": true, "stride": 0.5, "speed": 1,
   "keys": [{"time": 0, "bones": {"leg": [0, 0, 0]}}, {"time": 0.5, "bones": {"leg": [40, 0, 0]}}]},
  {"name": "Run", "length": 1, "loop": true, "stride": 1, "speed": 3, "keys": [{"time": 0, "bones": {"leg": [80, 0, 0]}}]},
  {"name": "Jump", "length": 0.4, "keys": [{"time": 0, "bones": {"leg": [-30, 0, 0]}}]},
  {"name": "Land", "length": 0.3, "keys": [{"time": 0, "lift": -0.03, "bones": {"leg": [-60, 0, 0]}}, {"time": 0.3}]},
  {"name": "Caught", "length": 1, "keys": [{"time": 0, "bones": {"leg": [20, 0, 0]}}]}
]})";

SkinClipLibrary library(const char* text = kClips) {
  SkinClipLibrary lib;
  std::string problems;
  EXPECT_TRUE(engine::parseSkinClips(engine::Json::parse(text), lib,
                                     [&](const std::string& p, const std::string& m) { problems += p + ": " + m + "\n"; }))
      << problems;
  return lib;
}

// The leg's pitch in degrees, signed.
float legAngle(const std::vector<Quat>& pose) {
  const engine::Vec3 down = pose.at(0) * engine::Vec3(0, -1, 0);
  return glm::degrees(std::atan2(-down.z, -down.y));
}

float poseAngle(const SkinClipLibrary& lib, const std::string& state, const AnimatorMotion& m, float stateTime = 0, float* lift = nullptr) {
  std::vector<Quat> pose;
  float l = 0;
  engine::sampleSkinPose(lib, state, stateTime, m, 1.0f, pose, l);
  if (lift) *lift = l;
  return legAngle(pose);
}

}  // namespace

TEST(SkinClips, SamplesBetweenKeysWrapsLoopsAndHoldsOneShots) {
  const SkinClipLibrary lib = library();
  std::vector<Quat> r;
  float lift = 0;
  const engine::SkinClip& walk = *lib.find("Walk");
  const struct {
    float time, angle;
  } cases[] = {{0, 0}, {0.25f, 20}, {0.5f, 40}, {0.75f, 20}, {1.25f, 20}, {-0.25f, 20}};
  for (auto c : cases) {
    engine::sampleClip(walk, c.time, r, lift);
    EXPECT_NEAR(legAngle(r), c.angle, 0.01f) << "at " << c.time;
  }
  const engine::SkinClip& land = *lib.find("Land");
  engine::sampleClip(land, 0.15f, r, lift);
  EXPECT_NEAR(legAngle(r), -30, 0.01f);
  EXPECT_NEAR(lift, -0.015f, 1e-5f);
  engine::sampleClip(land, 5.0f, r, lift);  // held at its last key
  EXPECT_NEAR(legAngle(r), 0, 0.01f);
}

TEST(SkinClips, BadFilesAreReportedWithTheirPointer) {
  const struct {
    const char* text;
    const char* pointer;
  } cases[] = {
      {R"({"clips": [{"name": "A", "keys": [{"time": 0.5}]}]})", "/clips/0/keys/0/time"},
      {R"({"clips": [{"name": "A", "keys": [{"time": 0}, {"time": 0}]}]})", "/clips/0/keys/1/time"},
      {R"({"clips": [{"name": "A", "length": 1, "keys": [{"time": 0}, {"time": 2}]}]})", "/clips/0/keys/1/time"},
      {R"({"clips": [{"name": "A", "keys": [{"time": 0, "bones": {"leg": [1, 2]}}]}]})", "/clips/0/keys/0/bones/leg"},
      {R"({"clips": [{"name": "A", "length": 0, "keys": [{"time": 0}]}]})", "/clips/0/length"},
      {R"({"clips": [{"name": "A", "keys": []}]})", "/clips/0"},
      {R"({"clips": [{"name": "A", "pace": 2, "keys": [{"time": 0}]}]})", "/clips/0/pace"},
      {R"({"clip": []})", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SkinClipLibrary lib;
    std::vector<std::string> pointers;
    EXPECT_FALSE(engine::parseSkinClips(engine::Json::parse(c.text), lib,
                                        [&](const std::string& p, const std::string&) { pointers.push_back(p); }));
    ASSERT_FALSE(pointers.empty());
    EXPECT_EQ(pointers.front(), c.pointer);
  }
}

TEST(SkinPose, GaitsFollowTheSpeedAndThePhaseTheDistanceWalked) {
  const SkinClipLibrary lib = library();
  AnimatorMotion m;
  EXPECT_NEAR(poseAngle(lib, "Idle", m), 0, 0.01f);  // standing
  // At the walk's own speed, walking: a quarter of a stride in, a quarter of the swing.
  m.speed = 1;
  m.travelled = 0.125f;
  EXPECT_NEAR(poseAngle(lib, "Idle", m), 20, 0.01f);
  // Whole strides later, the same place in the cycle: the legs keep pace with the ground.
  m.travelled = 0.125f + 0.5f * 7;
  EXPECT_NEAR(poseAngle(lib, "Idle", m), 20, 0.01f);
  // Halfway from the walk's speed to the run's: halfway between their poses (run holds 80).
  m.speed = 2;
  m.travelled = 0;
  EXPECT_NEAR(poseAngle(lib, "Idle", m), 40, 0.01f);
  m.speed = 3;
  EXPECT_NEAR(poseAngle(lib, "Walk", m), 80, 0.01f);
  // A mesh drawn twice its size walks twice as far a stride.
  std::vector<Quat> pose;
  float lift = 0;
  m.speed = 2;  // its walk speed at that size
  m.travelled = 0.25f;
  engine::sampleSkinPose(lib, "Idle", 0, m, 2.0f, pose, lift);
  EXPECT_NEAR(legAngle(pose), 20, 0.01f);
}

TEST(SkinPose, JumpWhileAirborneLandAfterALongFallAndAStateClipOverAll) {
  const SkinClipLibrary lib = library();
  AnimatorMotion m;
  m.speed = 3;
  m.grounded = false;
  m.airTime = 0.2f;
  EXPECT_NEAR(poseAngle(lib, "Idle", m), -30, 0.01f);
  // Just down after half a second in the air: the landing's crouch, with its lift.
  m.grounded = true;
  m.airTime = 0;
  m.lastAirTime = 0.5f;
  m.groundTime = 0;
  float lift = 0;
  EXPECT_NEAR(poseAngle(lib, "Idle", m, 0, &lift), -60, 0.01f);
  EXPECT_NEAR(lift, -0.03f, 1e-5f);
  // A hop down a kerb is no landing; nor is anything after the landing's length.
  m.lastAirTime = 0.1f;
  EXPECT_NEAR(poseAngle(lib, "Idle", m), 80, 0.01f);
  m.lastAirTime = 0.5f;
  m.groundTime = 0.31f;
  EXPECT_NEAR(poseAngle(lib, "Idle", m), 80, 0.01f);
  // A state with a clip of its own shows it whatever the motion; one without falls back.
  EXPECT_NEAR(poseAngle(lib, "Caught", m), 20, 0.01f);
  EXPECT_NEAR(poseAngle(lib, "Drink", m), 80, 0.01f);
}

TEST(AnimatorMotion, MeasuresTheWalkOnTheGroundButNotAPlacement) {
  testing_support::TestEngine t{std::string(PAWRUINS_TEST_DIR) + "/platform/animation/data"};
  engine::registerAnimationTypes(t.engine.types());
  auto* cat = t.engine.createObject("Cat");
  auto* a = cat->addComponent<engine::Animator>();
  t.frames(2);
  // 2 m/s along x for a second, rising (climbing counts nothing).
  for (int i = 0; i < 60; ++i) {
    cat->setPosition(cat->position() + engine::Vec3(2.0f / 60.0f, 0.01f, 0));
    t.frames(1);
  }
  EXPECT_NEAR(a->motion().travelled, 2.0f, 1e-3f);
  EXPECT_NEAR(a->motion().speed, 2.0f, 0.01f);
  // Put down 30 m away in one frame: placed, not walked.
  cat->setPosition(cat->position() + engine::Vec3(0, 0, 30));
  t.frames(1);
  EXPECT_NEAR(a->motion().travelled, 2.0f, 1e-3f);
  // Hidden, moved, shown again: where it was when hidden is no walk either.
  cat->setActive(false);
  cat->setPosition(cat->position() + engine::Vec3(0.2f, 0, 0));
  t.frames(1);
  cat->setActive(true);
  t.frames(1);
  EXPECT_NEAR(a->motion().travelled, 2.0f, 1e-3f);
  // Without a "Grounded" parameter it is always on the ground.
  EXPECT_TRUE(a->motion().grounded);
  EXPECT_EQ(a->motion().airTime, 0.0f);
}

TEST(AnimatorMotion, TimesTheAirFromTheGroundedParameter) {
  testing_support::TestEngine t{std::string(PAWRUINS_TEST_DIR) + "/platform/animation/data"};
  engine::registerAnimationTypes(t.engine.types());
  auto* cat = t.engine.createObject("Cat");
  auto* a = cat->addComponent<engine::Animator>();
  ASSERT_TRUE(a->setController("animators/jumper.json"));
  t.frames(2);
  a->setBool("Grounded", false);
  t.frames(30);
  EXPECT_FALSE(a->motion().grounded);
  EXPECT_NEAR(a->motion().airTime, 0.5f, 1e-3f);
  a->setBool("Grounded", true);
  t.frames(6);
  EXPECT_TRUE(a->motion().grounded);
  EXPECT_NEAR(a->motion().lastAirTime, 0.5f, 1e-3f);
  EXPECT_NEAR(a->motion().groundTime, 0.1f, 1e-3f);
}
