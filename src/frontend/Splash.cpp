/*
 * Runs the launch screen as timed sequences. Start-up empties the bars, restores the clock and
 * begins the wait that ends in a request for the next scene, while the dog move and the typed text
 * are separate sequences begun by their own operations. None of them waits for another; they share
 * just the component's fields.
 */
#include "frontend/Splash.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Widget.h"

// sound and message are not registered: onStart and typeText fill them.
void Splash::describe(engine::TypeInfo<Splash>& t) {
  t.field("LoadingBar", &Splash::LoadingBar)
      .field("LoadingDog", &Splash::LoadingDog)
      .field("finalDogPos", &Splash::finalDogPos)
      .field("objective_text", &Splash::objective_text)
      .field("letterPause", &Splash::letterPause)
      .field("textComp", &Splash::textComp)
      .field("SceneTime", &Splash::SceneTime)
      .op("NextScene", &Splash::NextScene)
      .op("DogMove", &Splash::DogMove)
      .op("TypeLoadingText", &Splash::TypeLoadingText);
}

void Splash::onStart() {
  for (auto& img : LoadingBar)
    if (auto* i = img.get()) i->fillAmount = 0;
  // A previous run or scene may have left the clock paused or slowed.
  engine().time().setTimeScale(1);
  sound = engine::Ref<engine::AudioSource>(object().getComponent<engine::AudioSource>());
  objective_text = " LOADING\nPLEASE WAIT...";
  startSequence(advanceAfter(SceneTime));
}

// The index is read after the wait, so the request follows whichever scene is active by then:
// index 0 asks for 1.
engine::Sequence Splash::advanceAfter(double seconds) {
  co_await engine::wait(seconds);
  engine().requestLoad(engine().activeSceneIndex() + 1);
}

void Splash::NextScene() { startSequence(advanceAfter(3)); }

void Splash::DogMove() { startSequence(moveDog()); }

engine::Sequence Splash::moveDog() {
  co_await engine::wait(1);
  // Resolved after the wait, so no raw pointer is held across the suspension.
  auto* dog = LoadingDog.get();
  auto* target = finalDogPos.get();
  if (!dog || !target) {
    engine::logWarning("Splash.DogMove: LoadingDog or finalDogPos is not set; the marker stays");
    co_return;
  }
  // The marker is a widget, drawn from its layout: it jumps to the target's place on the canvas.
  if (auto* marker = dog->getComponent<engine::Widget>()) {
    if (const auto* place = target->getComponent<engine::Widget>()) {
      marker->setCanvasPosition(place->canvasPosition());
      co_return;
    }
    engine::logWarning("Splash.DogMove: finalDogPos (" + target->path() + ") is not a widget; the marker on the canvas stays");
  }
  // Reached when either object lacks a widget; this moves the scene object itself, not a place on
  // the canvas.
  dog->setPosition(target->position());
}

void Splash::TypeLoadingText() { startSequence(typeText()); }

engine::Sequence Splash::typeText() {
  co_await engine::wait(0.2);
  message = objective_text;
  auto* text = textComp.get();
  if (!text) {
    engine::logWarning("Splash.TypeLoadingText: textComp is not set; nothing typed");
    co_return;
  }
  text->setText("");
  engine::TypingMark mark(text);
  for (std::size_t i = 0; i < message.size(); ++i) {
    // Looked up again for each letter, because the text may disappear during a wait.
    if (auto* t = textComp.get()) t->text.push_back(message[i]);
    if (auto* s = sound.get()) s->Play();
    // Releases the mark together with the last letter, before the final pause. The 23 characters
    // set in onStart take about 2.3 seconds at the default 0.1.
    if (i + 1 == message.size()) mark.release();
    co_await engine::wait(letterPause);
  }
}
