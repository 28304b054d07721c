/*
 * Swings a rotation out and back using a repeating call, a delayed call and a tween callback. The
 * repeat starts the outward swing, whose completion schedules the return. IsTweeining keeps swings
 * from overlapping, and IsKill blocks them for good.
 */
#include "effects/Tweening.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenSystem.h"

void Tweening::onStart() {
  MovingObj = &object();
  // With a 2 s swing and a 3 s pause, the outward swings start at 1, 13, 25 s and the returns
  // at 6, 18, 30 s: the repeats at 7, 19, ... find the return still running.
  invokeRepeating("GoToSecondPos", 1, 6);
}

void Tweening::swing(const engine::Vec3& to, bool thenReturn) {
  // A call during a swing is dropped, not queued: the repeat at 7 s meets the return of 6 to 8 s,
  // so the next outward swing waits until 13 s.
  if (IsTweeining || IsKill) return;
  if (!MovingObj) {
    engine::logWarning("Tweening on " + object().path() + ": no object to move");
    return;
  }
  // The callback runs about 2 s later, when this component may be gone, so it holds a Ref and
  // checks it.
  engine::Ref<Tweening> self(this);
  engine::Tweens::of(engine()).tweenLocalRotation(MovingObj.get(), to, kSwingSeconds, engine::Ease::OutBack, true,
                                                  [self, thenReturn] {
                                                    Tweening* me = self.get();
                                                    if (!me) return;
                                                    // Must be cleared before the return is due, or swing
                                                    // would ignore it.
                                                    me->IsTweeining = false;
                                                    if (thenReturn) me->invoke("GoToFirstPos", kPauseSeconds);
                                                  });
  IsTweeining = true;
}

void Tweening::GoToSecondPos() { swing(SecondPosition, true); }

void Tweening::GoToFirstPos() { swing(FistPosition, false); }

void Tweening::StopMove() {
  IsKill = true;
  if (MovingObj) engine::Tweens::of(engine()).pauseAll(MovingObj.get());
  // Drops the 6 s repeat and any return still waiting.
  cancelInvokes();
}

void Tweening::describe(engine::TypeInfo<Tweening>& t) {
  t.field("MovingObj", &Tweening::MovingObj)
      .field("FistPosition", &Tweening::FistPosition)
      .field("SecondPosition", &Tweening::SecondPosition)
      .op("GoToSecondPos", &Tweening::GoToSecondPos)
      .op("GoToFirstPos", &Tweening::GoToFirstPos)
      .op("StopMove", &Tweening::StopMove);
}
