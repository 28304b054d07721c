// Scene bindings with fixed arguments: one ("arg") or a list ("args") matched to the operation's
// parameters in order, and a control's own value when the scene gives none.
#include <gtest/gtest.h>

#include "platform/EngineTypes.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Widgets.h"
#include "support/TestEngine.h"

namespace {

// Operations of the shapes scenes bind: two integers, a text and a number, one of each.
class Board : public engine::Behaviour {
 public:
  // Each operation appends one formatted line, so a single vector comparison checks the values
  // passed, the operation chosen and the order of the calls.
  std::vector<std::string> calls;
  void OnCheckPoint(int total, int cleared) { calls.push_back("checkpoint " + std::to_string(total) + " / " + std::to_string(cleared)); }
  // std::to_string prints a float with six decimals, so a wait of 1.5 is recorded as "1.500000".
  void LoadingScreen(const std::string& scene, float wait) { calls.push_back("leave " + scene + " after " + std::to_string(wait)); }
  void levelSetting(int level) { calls.push_back("level " + std::to_string(level)); }
  void Music(bool on) { calls.push_back(on ? "music on" : "music off"); }
  // The names given here are the ones that bindings and error texts use, as in
  // "Board.OnCheckPoint". The parameter types come from the member pointers, so changing a
  // signature above changes which arguments fit.
  static void describe(engine::TypeInfo<Board>& t) {
    t.op("OnCheckPoint", &Board::OnCheckPoint)
        .op("LoadingScreen", &Board::LoadingScreen)
        .op("levelSetting", &Board::levelSetting)
        .op("Music", &Board::Music);
  }
};

// Board has to be registered before a scene that uses it is built, because the loader finds
// component types by name. Doing it in the constructor settles that order for each test.
struct BindingScene {
  BindingScene() : t(testing_support::testDataDir() + "/bindings") {
    registerEngineTypes(t.engine.types());
    t.engine.types().add<Board>("Board");
  }
  testing_support::TestEngine t;
};

}  // namespace

TEST(BindingArgs, SceneGivesEachParameterInOrder) {
  BindingScene s;
  std::string err;
  ASSERT_TRUE(s.t.engine.loadBuildOrder(err)) << err;
  ASSERT_TRUE(s.t.engine.loadSceneNow("Controls", err)) << err;
  auto* board = s.t.engine.findObject("/Counter")->getComponent<Board>();
  // Passes on the result of click(), so the checks below cover the press as well as the calls it
  // leads to.
  auto press = [&](const char* path) { return s.t.engine.findObject(path)->getComponent<engine::Button>()->click(); };
  EXPECT_TRUE(press("/Canvas/Checkpoint"));
  EXPECT_TRUE(press("/Canvas/Leave"));  // the second binding's integer 3 fits the number
  EXPECT_TRUE(press("/Canvas/Level"));
  // This binding takes the control's own value: switching the toggle on calls Music(true),
  // recorded as "music on".
  s.t.engine.findObject("/Canvas/Music")->getComponent<engine::Toggle>()->setIsOn(true);
  // Four controls give five calls, because Leave has two bindings that run in the order listed.
  EXPECT_EQ(board->calls, (std::vector<std::string>{"checkpoint 5 / 2", "leave 02_MainMenu after 1.500000",
                                                    "leave Menu after 3.000000", "level 4", "music on"}));
}

// One scene holds six faulty bindings, one on each child from 0 to 5, and the loader has to go on
// past the first to report them all.
TEST(BindingArgs, ArgumentsThatDoNotFitAreSceneErrors) {
  BindingScene s;
  engine::SceneLoader loader(s.t.engine);
  std::vector<std::unique_ptr<engine::SceneObject>> out;
  std::vector<std::string> errors;
  // Called on the loader itself, which hands back a list with an entry for each error;
  // loadSceneNow fills just one string.
  EXPECT_FALSE(loader.buildScene("Broken", out, errors));
  const std::string at = "data/scenes/Broken.json: /objects/1/children/";
  const std::string expected[] = {
      at + "0/components/0/fields/onClick/0/target: Board.OnCheckPoint takes an integer and an integer, the binding gives an integer",
      at + "1/components/0/fields/onClick/0/target: Board.OnCheckPoint takes an integer and an integer, the binding gives no argument",
      at + "2/components/0/fields/onClick/0/target: Board.LoadingScreen takes a text and a number, the binding gives a number and a text",
      at + "3/components/0/fields/onClick/0/args: give either \"arg\" (one value) or \"args\" (a list), not both",
      at + "4/components/0/fields/onClick/0/args: expected a list of values, found number 4",
      at + "5/components/0/fields/onClick/0/args/1: expected an integer, number, text or true/false, found array [2]",
  };
  for (const auto& e : expected) {
    // Matches a part of a line at any position in the list, so the order of the reports is left
    // open.
    bool found = false;
    for (const auto& line : errors) found = found || line.find(e) != std::string::npos;
    EXPECT_TRUE(found) << "missing: " << e << "\ngot:\n" << testing::PrintToString(errors);
  }
  // The count catches extra reports: a binding that gave two messages would pass the search above
  // but fail here.
  EXPECT_EQ(errors.size(), std::size(expected));
}

// Goes through the type information directly, with no scene, so the check made at call time is
// tested apart from the one made at load time.
TEST(BindingArgs, ACallWhoseArgumentsDoNotFitIsRefusedWithWhatItTakes) {
  BindingScene s;
  auto* board = s.t.engine.createObject("Counter")->addComponent<Board>();
  const engine::TypeInfoBase& info = *board->typeInfo();
  struct Case {
    std::vector<engine::OpArg> args;
    // The text doubles as the expected result: an empty one means the call must succeed and leave
    // err empty.
    const char* error;  // empty: called
  } cases[] = {
      {{engine::OpArg::ofInt(5), engine::OpArg::ofInt(2)}, ""},
      {{engine::OpArg::ofInt(5)}, "Board.OnCheckPoint takes an integer and an integer, given an integer"},
      {{engine::OpArg::ofInt(5), engine::OpArg::ofInt(2), engine::OpArg::ofInt(1)},
       "Board.OnCheckPoint takes an integer and an integer, given an integer, an integer and an integer"},
      {{engine::OpArg::ofInt(5), engine::OpArg::ofFloat(2.5f)}, "Board.OnCheckPoint takes an integer and an integer, given an integer and a number"},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(info.call(*board, "OnCheckPoint", c.args, err), std::string(c.error).empty()) << c.error;
    EXPECT_EQ(err, c.error);
  }
  // Four calls leave one entry, so a refused call must not reach the object at all, not even with
  // the arguments that did fit.
  EXPECT_EQ(board->calls, std::vector<std::string>{"checkpoint 5 / 2"});
}
