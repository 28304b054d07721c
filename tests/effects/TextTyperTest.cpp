// The typewriter: one character per letterPause, typed onto whatever the text holds by then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/TextTyper.h"
#include "platform/ui/Widgets.h"
#include "support/TestEngine.h"

TEST(TextTyper, TypesOneCharacterPerPauseAndKeepsChangesMadeMeanwhile) {
  testing_support::TestEngine t;
  auto* o = t.engine.createObject("Objective");
  o->setActive(false);
  auto* text = o->addComponent<engine::Text>();
  text->text = "old";
  auto* typer = o->addComponent<TextTyper>();
  // "a", a character outside the basic plane (two steps, shown at the second), then "b".
  typer->objective_text = "a\xF0\x9F\x90\xBE" "b";
  typer->letterPause = 0.125f;  // exact in binary, so the frames below meet each due time exactly
  o->setActive(true);
  std::vector<std::string> seen;
  for (int step = 0; step < 4; ++step) {
    // Frames of 0.125 s: one character is due in each.
    t.frames(1, 0.125);
    seen.push_back(text->text);
  }
  // Emptied at the start, "a" at once; the paw print's first half adds nothing yet.
  const std::vector<std::string> expected = {"a", "a", "a\xF0\x9F\x90\xBE", "a\xF0\x9F\x90\xBE" "b"};
  EXPECT_EQ(seen, expected);

  // A change made during typing survives: the next character is appended to it.
  auto* o2 = t.engine.createObject("Story");
  o2->setActive(false);
  auto* text2 = o2->addComponent<engine::Text>();
  auto* typer2 = o2->addComponent<TextTyper>();
  typer2->objective_text = "xy";
  typer2->letterPause = 0.125f;
  o2->setActive(true);
  t.frames(1, 0.125);
  EXPECT_EQ(text2->text, "x");
  text2->text = "x!";
  t.frames(1, 0.125);
  EXPECT_EQ(text2->text, "x!y");
}

TEST(TextTyper, AnEmptySourceEmptiesTheText) {
  testing_support::TestEngine t;
  auto* o = t.engine.createObject("Objective");
  o->addComponent<engine::Text>()->text = "leftover";
  o->addComponent<TextTyper>();
  t.frames(3);
  EXPECT_EQ(o->getComponent<engine::Text>()->text, "");
}

TEST(TextTyper, ATapCompletesTheTextAtOnce) {
  testing_support::TestEngine t;
  t.engine.types().add<TextTyper>("TextTyper");
  auto* o = t.engine.createObject("Objective");
  auto* text = o->addComponent<engine::Text>();
  auto* typer = o->addComponent<TextTyper>();
  typer->objective_text = "Find Water";
  t.frames(3);  // started: a few letters in
  ASSERT_NE(text->text, "Find Water");
  std::string err;
  ASSERT_TRUE(typer->typeInfo()->call(*typer, "Complete", {}, err)) << err;
  EXPECT_EQ(text->text, "Find Water");
  t.frames(120);  // the stopped typing adds nothing more
  EXPECT_EQ(text->text, "Find Water");
}

// The trace reads a typed text once, complete, in the frame it completes, whether it typed to
// its end or was tapped.
TEST(TextTyper, TheTraceReadsTheTextOnceComplete) {
  for (const bool tapped : {false, true}) {
    SCOPED_TRACE(tapped ? "tapped midway" : "typed to the end");
    testing_support::TestEngine t;
    t.engine.types().add<TextTyper>("TextTyper");
    std::vector<std::string> lines;
    t.engine.trace().setCapture([&](const std::string& l) {
      if (l.find("] ui text /Objective") != std::string::npos) lines.push_back(l.substr(l.find("] ") + 2));
    });
    auto* o = t.engine.createObject("Objective");
    auto* text = o->addComponent<engine::Text>();
    text->text = "old";
    auto* typer = o->addComponent<TextTyper>();
    typer->objective_text = "Find Water";
    t.frames(10);
    std::string err;
    if (tapped) ASSERT_TRUE(typer->typeInfo()->call(*typer, "Complete", {}, err)) << err;
    int completedAt = -1, readAt = -1;
    for (int frame = 0; frame < 120; ++frame) {
      t.frames(1);
      if (completedAt < 0 && text->text == "Find Water") completedAt = frame;
      if (readAt < 0 && !lines.empty()) readAt = frame;
    }
    EXPECT_EQ(lines, std::vector<std::string>{"ui text /Objective \"Find Water\""});
    EXPECT_EQ(readAt, completedAt);
  }
}
