#pragma once
// Small scenes for the world-layer tests: a ground whose top is y = 0, boxes, a cat-sized
// character capsule, and a behaviour that writes down what it hears.
#include <string>
#include <vector>

#include "platform/world/BoxCollider.h"
#include "platform/world/CharacterBody.h"
#include "platform/world/Collider.h"
#include "platform/world/WorldTypes.h"
#include "support/TestEngine.h"

namespace worldtest {

using engine::SceneObject;
using engine::Vec3;

// Writes "label:enter Other", "label:exit Other", "label:hit Other" into a shared log, and can
// act on its first notification.
class Listener : public engine::Behaviour {
 public:
  std::string label;
  std::vector<std::string>* log = nullptr;
  std::function<void(Listener&, engine::Collider&)> onFirst;
  std::vector<Vec3> positionsAtEnter;
  bool logHits = true;

  void onTriggerEnter(engine::Collider& other) override {
    positionsAtEnter.push_back(object().position());
    put("enter", other);
  }
  void onTriggerExit(engine::Collider& other) override { put("exit", other); }
  void onCollisionBegin(engine::Collider& other) override {
    if (logHits) put("hit", other);
  }

 private:
  void put(const char* what, engine::Collider& other) {
    if (log) log->push_back(label + ":" + what + " " + other.object().name);
    if (onFirst) std::exchange(onFirst, nullptr)(*this, other);
  }
};

struct World : testing_support::TestEngine {
  World() { registerWorldTypes(engine.types()); }

  Listener* listen(SceneObject* o, const std::string& label) {
    auto* l = o->addComponent<Listener>();
    l->label = label;
    l->log = &log;
    return l;
  }

  // Builds the box before the object goes live, so its first body already has the right size.
  engine::BoxCollider* box(const std::string& name, Vec3 centre, Vec3 size, bool trigger = false,
                           SceneObject* parent = nullptr) {
    SceneObject* o = engine.createObject(name, parent);
    o->setActive(false);
    o->setPosition(centre);
    auto* b = o->addComponent<engine::BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    o->setActive(true);
    return b;
  }

  // A 100 m square slab, 1 m thick, top at y = 0.
  engine::BoxCollider* ground() { return box("Ground", {0, -0.5f, 0}, {100, 1, 100}); }

  // Capsule of radius 0.3 and height 1.2 standing 1 cm above y = 0, so its centre is y = 0.61.
  static constexpr float kRadius = 0.3f;
  engine::CharacterBody* character(const std::string& name, float x, float z) {
    SceneObject* o = engine.createObject(name);
    o->setActive(false);
    o->setPosition({x, 0.61f, z});
    auto* c = o->addComponent<engine::CharacterBody>();
    c->radius = kRadius;
    c->height = 1.2f;
    o->setActive(true);
    return c;
  }

  // One 0.02 s physics step per frame.
  void steps(int n) { frames(n, 0.02); }
};

}  // namespace worldtest
