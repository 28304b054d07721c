#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Ease.h"

namespace engine {

using TweenId = std::uint64_t;  // 0 = no tween
enum class LoopMode { Restart, Yoyo };

// Local rotation, scale and punch-scale tweens of scene objects, advanced in scaled time in the
// frame's tween phase. A tween whose object is destroyed is dropped without its completion.
// Durations are whole milliseconds up to 65.5 s (the curves' resolution).
class TweenSystem : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;
  // The engine's tween system, added the first time it is needed.
  static TweenSystem& of(Engine& engine);

  // From the current local Euler angles to `targetEuler` (degrees). With `shortestPath` each
  // angle turns the short way round (at most 180 degrees).
  TweenId tweenLocalRotation(SceneObject* obj, const Vec3& targetEuler, float seconds, Ease ease = Ease::OutQuad,
                             bool shortestPath = true, std::function<void()> onComplete = {});
  TweenId tweenScale(SceneObject* obj, const Vec3& targetScale, float seconds, Ease ease = Ease::OutQuad,
                     std::function<void()> onComplete = {});
  // With reduced motion (AccessOptions) rotations and scales take longer and punches are not
  // played (0 is returned). Shakes the scale by up to `punch` around the current scale and comes back to it:
  // `vibrations` swings over the duration, fading out; `elasticity` (0..1) is how far each swing
  // goes to the other side. `loops` is how many times it plays (-1 = endless).
  TweenId punchScale(SceneObject* obj, const Vec3& punch, float seconds, int vibrations = 10, float elasticity = 1,
                     int loops = 1);

  // How many times the tween plays (-1 = endless); Yoyo plays every second pass backwards.
  void setLoops(TweenId id, int loops, LoopMode mode = LoopMode::Restart);
  void pauseAll(SceneObject* obj);
  void playAll(SceneObject* obj);
  // Ends every tween of the object; with `complete` they jump to their end and call back.
  void killAll(SceneObject* obj, bool complete = false);
  void kill(TweenId id, bool complete = false);

  bool isActive(TweenId id) const;
  bool isPaused(TweenId id) const;
  int countOf(const SceneObject* obj) const;

  void tweens(float dt) override;
  Share share() const override { return Share::Animation; }

 private:
  struct Tween;
  TweenId add(std::unique_ptr<Tween> t);
  // A tween's length as played: longer with reduced motion.
  double calm(float seconds) const;
  Tween* find(TweenId id) const;
  void finish(Tween& t, std::vector<std::function<void()>>& callbacks);

  Engine& engine_;
  std::vector<std::unique_ptr<Tween>> tweens_;
  TweenId nextId_ = 0;
};

// The way game code reaches the tweens: `engine::Tweens::of(engine()).tweenScale(...)`.
struct Tweens {
  static TweenSystem& of(Engine& engine) { return TweenSystem::of(engine); }
};

}  // namespace engine
