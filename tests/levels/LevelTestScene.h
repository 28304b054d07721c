#pragma once
// A gameplay controller and scene objects built in code for the level-script tests. Watched
// objects write "Name on" / "Name off" into the shared log as they are shown and hidden, and a
// director's playback writes "play Name", so a test can read the order of a script's steps.
#include <memory>
#include <string>
#include <vector>

#include "base/GameStatus.h"
#include "gameplay/gameManager.h"
#include "platform/audio/AudioServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/cutscene/Cutscene.h"
#include "platform/cutscene/CutsceneDirector.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Widgets.h"
#include "platform/world/SphereCollider.h"
#include "platform/world/WorldTypes.h"
#include "support/TestEngine.h"

namespace leveltest {

using engine::SceneObject;

class Watcher : public engine::Behaviour {
 public:
  std::string onText, offText;
  std::vector<std::string>* log = nullptr;
  void onEnable() override { put(onText); }
  void onDisable() override { put(offText); }

 private:
  void put(const std::string& s) {
    if (log && !s.empty()) log->push_back(s);
  }
};

struct TraceLine {
  double real;  // unscaled seconds since start
  double game;  // scaled
  std::string text;
};

struct Scene : testing_support::TestEngine {
  static constexpr double kFrame = 1.0 / 64;  // exact in binary, so sums of frames are exact

  Scene() {
    registerWorldTypes(engine.types());
    engine::AudioServices::of(engine);  // silent; each play is traced
    engine.trace().setCapture([this](const std::string& l) {
      trace.push_back({engine.time().realTime(), engine.time().gameTime(), l});
    });
    // The controller stays inactive: only its fields and outcome operations are used.
    SceneObject* gmObject = engine.createObject("GameManager");
    gmObject->setActive(false);
    gm = gmObject->addComponent<gameManager>();
    gameManager::instance = gm;
    gm->gameStatus = GameStatus::GamePlaying;
    gm->hud = obj("hud", true);
    gm->Player = obj("Player", true);
    gm->PlayerControls = panel("gm.PlayerControls");
    gm->PlayerCam = obj("PlayerCam", true);
    gm->InstructionBar = obj("InstructionBar", false);
    gm->iButton = obj("iButton", true);
    gm->Gameplay_Instruction_Text = text("Objective");
    gm->CutScene_Instruction_Text = text("CutsceneLine");
  }

  SceneObject* obj(const std::string& name, bool active, SceneObject* parent = nullptr) {
    SceneObject* o = engine.createObject(name, parent);
    o->setActive(active);
    auto* w = o->addComponent<Watcher>();
    w->onText = name + " on";
    w->offText = name + " off";
    w->log = &log;
    return o;
  }
  // A controls panel: active, with a canvas group at full opacity.
  SceneObject* panel(const std::string& name) {
    SceneObject* o = obj(name, true);
    o->addComponent<engine::CanvasGroup>();
    return o;
  }
  static float alphaOf(const engine::Ref<SceneObject>& o) { return o->getComponent<engine::CanvasGroup>()->alpha; }
  engine::Text* text(const std::string& name) { return engine.createObject(name)->addComponent<engine::Text>(); }
  engine::ParticleEffect* effect(const std::string& name) {
    auto* fx = engine.createObject(name)->addComponent<engine::ParticleEffect>();
    effects.push_back(fx);
    return fx;
  }
  // A director whose cutscene shows its "Mark" child at time 0, which logs "play Name".
  engine::CutsceneDirector* director(const std::string& name) {
    SceneObject* o = engine.createObject(name);
    SceneObject* mark = engine.createObject("Mark", o);
    mark->setActive(false);
    auto* w = mark->addComponent<Watcher>();
    w->onText = "play " + name;
    w->log = &log;
    auto c = std::make_shared<engine::Cutscene>();
    c->file = name + ".json";
    c->duration = 100;
    engine::CutsceneTrack track;
    track.target = "Mark";
    engine::CutsceneKey key;
    key.active = true;
    track.keys.push_back(key);
    c->tracks.push_back(track);
    auto* d = o->addComponent<engine::CutsceneDirector>();
    d->cutscene = {name + ".json", c};
    return d;
  }
  // A collider of the given tag for calling trigger hooks directly.
  engine::Collider* body(const std::string& tag) {
    SceneObject* o = engine.createObject("Body " + tag);
    o->setActive(false);  // no physics body: the hooks are called by hand
    o->tag = tag;
    return o->addComponent<engine::SphereCollider>();
  }
  engine::AudioSource* source(const std::string& name) { return engine.createObject(name)->addComponent<engine::AudioSource>(); }

  void seconds(double s, double dt = kFrame) { frames(int(s / dt + 0.5), dt); }
  // Trace lines whose text contains `what`, with their times.
  std::vector<TraceLine> traced(const std::string& what) const {
    std::vector<TraceLine> out;
    for (auto& l : trace)
      if (l.text.find(what) != std::string::npos) out.push_back(l);
    return out;
  }
  int logged(const std::string& exactText) const {
    int n = 0;
    for (auto& l : trace) {
      const auto at = l.text.find("] log ");
      if (at != std::string::npos && l.text.substr(at + 6) == exactText) ++n;
    }
    return n;
  }

  gameManager* gm = nullptr;
  std::vector<engine::ParticleEffect*> effects;
  std::vector<TraceLine> trace;
};

}  // namespace leveltest
