#include "app/ReplayHandlers.h"

#include <cstdlib>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/desktop/CanvasMapping.h"
#include "platform/input/PointerRouter.h"
#include "platform/services/ServiceHub.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/Teleport.h"

namespace {

// Depth first, in scene order: the first live object for which `fits` holds.
template <class F>
engine::SceneObject* findInScene(engine::Engine& e, F&& fits) {
  std::vector<engine::SceneObject*> stack;
  for (auto it = e.roots().rbegin(); it != e.roots().rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    engine::SceneObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed()) continue;
    if (fits(*o)) return o;
    for (std::size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
  }
  return nullptr;
}

engine::SceneObject* byType(engine::Engine& e, const std::string& type) {
  return findInScene(e, [&](engine::SceneObject& o) { return o.activeInHierarchy() && o.componentByType(type); });
}

}  // namespace

void installReplayHandlers(ReplayHandlers& handlers) {
  // click PATH: a tap on a button or toggle, as a finger would.
  handlers.byAction["click"] = [](engine::Engine& e, const std::vector<std::string>& args) {
    return engine::UiHits::tap(e, args.at(0));
  };
  // warp WHO TARGET: WHO is a tag or a component type, TARGET an object path or a behaviour type.
  handlers.byAction["warp"] = [](engine::Engine& e, const std::vector<std::string>& args) -> std::string {
    if (args.size() != 2) return "warp takes WHO TARGET";
    engine::SceneObject* who = nullptr;
    if (auto tagged = e.findObjectsWithTag(args[0]); !tagged.empty()) who = tagged.front();
    if (!who) who = byType(e, args[0]);
    if (!who) return "no active object tagged \"" + args[0] + "\" and no component of type \"" + args[0] + "\"";
    engine::SceneObject* target = e.findObject(args[1].front() == '/' ? args[1] : "/" + args[1]);
    if (!target) target = byType(e, args[1]);
    if (!target) return "no object at path \"" + args[1] + "\" and no behaviour of type \"" + args[1] + "\"";
    engine::teleport(*who, target->position());
    return {};
  };
  // pointer X Y down|up|move [FINGER]: a finger (0 unless told; -1 the mouse) at a
  // reference-canvas point (1920x1080, origin bottom left), routed as in the window: the touch
  // joystick and jump button, the widgets, the colliders' pointer hooks, or a drag that turns
  // the follow rig.
  handlers.byAction["pointer"] = [](engine::Engine& e, const std::vector<std::string>& args) -> std::string {
    const engine::Vec2 ref(float(std::atof(args.at(0).c_str())), float(std::atof(args.at(1).c_str())));
    auto& router = engine::PointerRouter::of(e);
    const std::int64_t kFinger = args.size() > 3 ? std::atoll(args[3].c_str()) : 0;
    if (args.at(2) == "down") {
      // The ray into the world leaves from the device's screen pixel under the point.
      const engine::Vec2 screen = e.device().screenSize();
      const engine::Vec2 w = engine::CanvasMapping(screen.x, screen.y, e.device().safeAreaInsets()).toWindow(ref);
      router.down(kFinger, ref, engine::Vec2(w.x, screen.y - w.y));
    } else if (args[2] == "move") {
      router.move(kFinger, ref);
    } else {
      router.up(kFinger, ref);
    }
    return {};
  };
  // orbit X Y: the follow rigs turned by degrees, as a right-button drag or the right stick does.
  handlers.byAction["orbit"] = [](engine::Engine& e, const std::vector<std::string>& args) -> std::string {
    engine::PointerRouter::orbitRigs(e, {float(std::atof(args.at(0).c_str())), float(std::atof(args.at(1).c_str()))});
    return {};
  };
  // ads fill KIND RATE | ads fail-display KIND: steer the local house-ad client.
  handlers.byAction["ads"] = [](engine::Engine& e, const std::vector<std::string>& args) -> std::string {
    std::optional<engine::AdKind> kind;
    for (auto k : {engine::AdKind::Banner, engine::AdKind::MRec, engine::AdKind::Interstitial, engine::AdKind::Rewarded, engine::AdKind::AppOpen})
      if (args.size() > 1 && engine::adKindName(k) == args[1]) kind = k;
    if (!kind) return "unknown ad kind \"" + (args.size() > 1 ? args[1] : std::string()) + "\" (expected banner, mrec, interstitial, rewarded or app-open)";
    auto& ads = engine::ServiceHub::of(e).localAds();
    if (args[0] == "fill" && args.size() == 3) {
      char* end = nullptr;
      const double rate = std::strtod(args[2].c_str(), &end);
      if (end == args[2].c_str() || *end || rate < 0 || rate > 1) return "fill rate \"" + args[2] + "\" is not a number from 0 to 1";
      ads.setFillRate(*kind, rate);
      return {};
    }
    if (args[0] == "fail-display" && args.size() == 2) {
      ads.failNextDisplay(*kind);
      return {};
    }
    return "expected \"fill KIND RATE\" or \"fail-display KIND\"";
  };
}
