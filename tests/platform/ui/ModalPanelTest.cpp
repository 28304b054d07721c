#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/EngineTypes.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "support/TestEngine.h"

namespace {

using engine::Vec2;

// A menu canvas with a Play button at the centre and a Store button at the left, and above it a
// dialog canvas: a 600x400 card at the centre with a modal backdrop and two buttons, Close and
// Buy. Each button's tap is recorded by a Recorder bound to it.
struct ModalFixture : testing::Test {
  // Before the engine: tearing the engine down disables the recorders, which still write here.
  std::vector<std::string> log;
  testing_support::TestEngine t;
  engine::SceneObject* dialog = nullptr;
  engine::ModalPanel* modal = nullptr;
  engine::Button *play = nullptr, *store = nullptr, *close = nullptr, *buy = nullptr;

  void SetUp() override {
    registerEngineTypes(t.engine.types());
    auto* menu = t.engine.createObject("Menu");
    menu->addComponent<engine::Canvas>()->sortOrder = 0;
    play = button(menu, "Play", {960, 540});
    store = button(menu, "Store", {200, 540});
    auto* dialogs = t.engine.createObject("Dialogs");
    dialogs->addComponent<engine::Canvas>()->sortOrder = 10;
    dialog = t.engine.createObject("Dialog", dialogs);
    // The backdrop is listed before the card: children must still lay out in the card.
    modal = dialog->addComponent<engine::ModalPanel>();
    auto* card = dialog->addComponent<engine::Image>();
    card->size = {600, 400};
    close = button(dialog, "Close", {-200, -100}, true);
    buy = button(dialog, "Buy", {200, -100}, true);
    modal->closeButton = engine::Ref<engine::Button>(close);
    log.clear();  // the recorders' own creation
  }
  engine::Button* button(engine::SceneObject* parent, const char* name, Vec2 at, bool inCard = false) {
    auto* o = t.engine.createObject(name, parent);
    auto* rec = o->addComponent<testing_support::Recorder>(std::string(name), &log);
    auto* b = o->addComponent<engine::Button>();
    b->anchoredPosition = inCard ? at : at - Vec2(960, 540);
    b->size = {160, 80};
    engine::Binding bind;
    bind.target = engine::Ref<engine::Component>(rec);
    bind.op = "Ping";
    b->onClick.push_back(bind);
    return b;
  }
};

TEST_F(ModalFixture, OnlyTheTopmostPanelTakesTapsAndFocus) {
  // The card spans 660..1260 x 340..740; Close sits at (760, 440), Buy at (1160, 440).
  EXPECT_EQ(close->rect().center(), Vec2(760, 440));
  struct Case {
    const char* what;
    const char* path;
    bool tapped;
  };
  const Case cases[] = {
      {"a button under the card", "/Menu/Play", false},
      {"a button beside the card, under the backdrop only", "/Menu/Store", false},
      {"the panel's own button", "/Dialogs/Dialog/Buy", true},
  };
  for (const auto& c : cases) {
    log.clear();
    const std::string why = engine::UiHits::tap(t.engine, c.path);
    EXPECT_EQ(why.empty(), c.tapped) << c.what << ": " << why;
    EXPECT_EQ(log.size(), c.tapped ? 1u : 0u) << c.what;
  }
  // Tab walks the panel's controls only.
  engine::DesktopInput input;
  input.setWindow(engine::CanvasMapping(960, 540), 1.0f);
  std::set<const engine::Widget*> seen;
  for (int i = 0; i < 6; ++i) {
    input.moveFocus(t.engine, Vec2(0));
    seen.insert(input.focusedWidget());
  }
  EXPECT_EQ(seen, (std::set<const engine::Widget*>{close, buy}));

  // Hidden, the panel no longer stands in the way.
  dialog->setActive(false);
  log.clear();
  EXPECT_EQ(engine::UiHits::tap(t.engine, "/Menu/Store"), "");
  EXPECT_EQ(log, (std::vector<std::string>{"Store:ping"}));
}

TEST_F(ModalFixture, BackKeyTapsTheTopPanelsCloseButtonOrIsLeftToTheGame) {
  EXPECT_TRUE(engine::UiHits::back(t.engine));
  EXPECT_EQ(log, (std::vector<std::string>{"Close:ping"}));
  // A panel with no close button still keeps the key from the screens under it.
  modal->closeButton.reset();
  log.clear();
  EXPECT_TRUE(engine::UiHits::back(t.engine));
  EXPECT_TRUE(log.empty());
  dialog->setActive(false);
  EXPECT_FALSE(engine::UiHits::back(t.engine));
  EXPECT_EQ(engine::UiHits::topmostModal(t.engine), nullptr);
}

TEST_F(ModalFixture, BackdropIsDrawnUnderItsOwnCard) {
  const auto order = engine::UiHits::drawOrder(t.engine);
  auto at = [&](const engine::Widget* w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
  const engine::Widget* card = dialog->getComponent<engine::Image>();
  EXPECT_LT(at(play), at(modal));
  EXPECT_LT(at(modal), at(card));
  EXPECT_LT(at(card), at(close));
  EXPECT_EQ(modal->rect().extent(), Vec2(1920, 1080));
}

}  // namespace
