#include "platform/ui/UiTrace.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Widgets.h"
#include "support/TestEngine.h"

namespace {

using engine::SceneObject;

// A canvas with a dialog (a title, a button with its label, a lone picture) and a root text
// outside any canvas. Each step changes something, then draws one frame and reads what the
// trace said about the screen in it.
class UiTraceTest : public ::testing::Test {
 protected:
  UiTraceTest() {
    t.engine.trace().setCapture([this](const std::string& l) {
      const auto at = l.find("] ");
      const std::string line = l.substr(at + 2);
      if (line.rfind("ui ", 0) == 0) lines.push_back(line);
    });
    hud = t.engine.createObject("Hud");
    canvas = hud->addComponent<engine::Canvas>();
    dialog = t.engine.createObject("Dialog", hud);
    dialog->addComponent<engine::Image>();
    title = t.engine.createObject("Title", dialog)->addComponent<engine::Text>();
    title->text = "DONE";
    SceneObject* ok = t.engine.createObject("Ok", dialog);
    ok->addComponent<engine::Button>();
    t.engine.createObject("Label", ok)->addComponent<engine::Text>()->text = "OK";
    t.engine.createObject("Picture", dialog)->addComponent<engine::Image>();
    loose = t.engine.createObject("Loose")->addComponent<engine::Text>();
  }

  std::vector<std::string> frame() {
    lines.clear();
    t.frames(1);
    return lines;
  }

  testing_support::TestEngine t;
  std::vector<std::string> lines;
  SceneObject* hud = nullptr;
  SceneObject* dialog = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::Text* title = nullptr;
  engine::Text* loose = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(UiTraceTest, ReportsWhatAppearsGoesAndChangesOnScreen) {
  struct Step {
    const char* what;
    std::function<void()> change;
    Lines expected;
  };
  engine::CanvasGroup* group = nullptr;
  const Step steps[] = {
      // The canvas and the dialog are panels; the button, the picture and the empty root text
      // are not reported; every text with something in it is, as it appears.
      {"first frame", [] {},
       {"ui show /Hud", "ui show /Hud/Dialog", "ui text /Hud/Dialog/Title \"DONE\"", "ui text /Hud/Dialog/Ok/Label \"OK\""}},
      {"nothing changes", [] {}, {}},
      {"dialog hidden", [&] { dialog->setActive(false); }, {"ui hide /Hud/Dialog"}},
      {"a hidden text changes", [&] { title->text = "FAILED"; }, {}},
      {"dialog shown again: its texts are read again",
       [&] { dialog->setActive(true); },
       {"ui show /Hud/Dialog", "ui text /Hud/Dialog/Title \"FAILED\"", "ui text /Hud/Dialog/Ok/Label \"OK\""}},
      {"quotes and line breaks stay on one line", [&] { title->text = "Say \"hi\"\nnow \\o/"; },
       {"ui text /Hud/Dialog/Title \"Say \\\"hi\\\"\\nnow \\\\o/\""}},
      {"a text outside any canvas", [&] { loose->text = "3 / 5"; }, {"ui text /Loose \"3 / 5\""}},
      {"a visible text cleared", [&] { loose->text = ""; }, {"ui text /Loose \"\""}},
      {"a canvas group fades the dialog out", [&] { (group = dialog->addComponent<engine::CanvasGroup>())->alpha = 0; },
       {"ui hide /Hud/Dialog"}},
      {"and back in", [&] { group->alpha = 0.5f; },
       {"ui show /Hud/Dialog", "ui text /Hud/Dialog/Title \"Say \\\"hi\\\"\\nnow \\\\o/\"", "ui text /Hud/Dialog/Ok/Label \"OK\""}},
      {"the canvas switched off", [&] { canvas->enabled = false; }, {"ui hide /Hud", "ui hide /Hud/Dialog"}},
      {"and on", [&] { canvas->enabled = true; },
       {"ui show /Hud", "ui show /Hud/Dialog", "ui text /Hud/Dialog/Title \"Say \\\"hi\\\"\\nnow \\\\o/\"",
        "ui text /Hud/Dialog/Ok/Label \"OK\""}},
      {"the dialog destroyed: its path is still named", [&] { dialog->destroy(); }, {"ui hide /Hud/Dialog"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    EXPECT_EQ(frame(), s.expected);
  }
}

TEST_F(UiTraceTest, ATypedTextIsReportedOnceComplete) {
  frame();
  {
    const engine::TypingMark mark(title);
    for (const char* typed : {"", "L", "LE", "LEVEL"}) {
      title->text = typed;
      EXPECT_EQ(frame(), Lines{}) << typed;
    }
  }
  EXPECT_EQ(frame(), Lines{"ui text /Hud/Dialog/Title \"LEVEL\""});
  // A mark that outlives its text does no harm.
  auto mark = std::make_unique<engine::TypingMark>(title);
  dialog->destroy();
  frame();
  mark.reset();
}

TEST_F(UiTraceTest, ARunningTextIsHeldUntilItStopsThenReportedOnce) {
  frame();
  frame();
  // A clock ticking every frame: two changes in a row are still each reported, from the third
  // on it is running and quiet until it stands still, then its value is reported once.
  const std::pair<const char*, Lines> ticks[] = {
      {"00:29:01", {"ui text /Hud/Dialog/Title \"00:29:01\""}},
      {"00:29:03", {"ui text /Hud/Dialog/Title \"00:29:03\""}},
      {"00:29:05", {}},
      {"00:28:07", {}},
      {"00:00:00", {}},
      {"00:00:00", {"ui text /Hud/Dialog/Title \"00:00:00\""}},
      {"00:00:00", {}},
      // Still again, a change is news at once.
      {"TIME OVER", {"ui text /Hud/Dialog/Title \"TIME OVER\""}},
  };
  for (const auto& [text, expected] : ticks) {
    title->text = text;
    EXPECT_EQ(frame(), expected) << text;
  }
  // A running text hidden and shown again is read afresh, as it stands.
  for (const char* text : {"1", "2", "3"}) {
    title->text = text;
    frame();
  }
  dialog->setActive(false);
  title->text = "4";
  frame();
  dialog->setActive(true);
  EXPECT_EQ(frame(), (Lines{"ui show /Hud/Dialog", "ui text /Hud/Dialog/Title \"4\"", "ui text /Hud/Dialog/Ok/Label \"OK\""}));
}

TEST_F(UiTraceTest, DoesNothingWhileTheTraceIsOffAndStartsAfreshWhenOn) {
  frame();
  const auto capture = [this](const std::string& l) {
    if (l.find("] ui ") != std::string::npos) lines.push_back(l.substr(l.find("] ") + 2));
  };
  t.engine.trace().setCapture(nullptr);
  dialog->setActive(false);
  t.frames(1);
  t.engine.trace().setCapture(capture);
  // Nothing was remembered while off: no hide for the dialog that went then, and what is on
  // screen now is reported as it first appears.
  EXPECT_EQ(frame(), (Lines{"ui show /Hud"}));
}

}  // namespace
