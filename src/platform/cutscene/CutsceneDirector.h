#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Reflection.h"
#include "platform/cutscene/Cutscene.h"

namespace engine {

// The cutscene file a director plays, checked when the scene is read.
struct CutsceneAsset {
  std::string path;  // e.g. "cutscenes/demo_cutscene.json"
  std::shared_ptr<const Cutscene> cutscene;
  bool valid() const { return cutscene != nullptr; }
};

template <>
struct FieldCodec<CutsceneAsset> {
  static std::string label() { return "a cutscene path such as \"cutscenes/demo_cutscene.json\""; }
  static void read(CutsceneAsset& out, const Json& v, LoadContext& ctx, const std::string& ptr);
};

// Plays an authored cutscene over its duration in scaled time: switches objects on and off,
// moves them, sets animator parameters and texts; at the end it stops and calls `onEnd` once.
class CutsceneDirector : public Behaviour {
 public:
  CutsceneAsset cutscene;
  bool playOnAwake = false;
  Binding onEnd;
  Ref<SceneObject> root;  // where relative track paths start; empty = this object
  // For code that plays a cutscene and waits for it; called after `onEnd`.
  std::function<void()> onFinished;

  static void describe(TypeInfo<CutsceneDirector>& t);

  bool setCutscene(const std::string& path);
  void play();
  void stop();  // no end call
  double time() const { return time_; }
  bool isPlaying() const { return playing_; }
  float duration() const { return cutscene.valid() ? cutscene.cutscene->duration : 0.0f; }

  void Play() { play(); }
  void Stop() { stop(); }

  // One frame of scaled time; called by the cutscene system.
  void advance(float dt);

  void onEnable() override;
  void onDisable() override;

 private:
  struct Running {
    Ref<SceneObject> target;
    std::size_t nextKey = 0;
  };
  // Applies every key up to the current time; false when a key stopped or restarted playback.
  bool apply();
  void applyKey(const CutsceneTrack& t, const CutsceneKey& k, SceneObject& target);
  SceneObject* resolve(const std::string& path);
  std::string where() const;

  std::vector<Running> running_;
  double time_ = 0;
  bool playing_ = false;
  bool awoken_ = false;
  std::uint64_t playback_ = 0;
};

}  // namespace engine
