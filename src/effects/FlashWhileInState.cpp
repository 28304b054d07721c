/*
 * Switches the flasher on the animator's object on at state entry and off at exit, looking it up
 * afresh each time.
 */
#include "effects/FlashWhileInState.h"

#include "effects/flasher.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

void FlashWhileInState::onStateEnter(engine::Animator& animator) {
  if (auto* f = animator.object().getComponent<flasher>())
    f->setEnabled(true);
  else
    engine::logWarning("FlashWhileInState on " + animator.object().path() + ": no flasher to run");
}

void FlashWhileInState::onStateExit(engine::Animator& animator) {
  auto* f = animator.object().getComponent<flasher>();
  if (!f) return;
  f->setEnabled(false);
  // Disabling leaves the colour wherever the wave stood, so the text is put back here.
  if (auto* t = animator.object().getComponent<engine::Text>()) t->color = f->col1;
}
