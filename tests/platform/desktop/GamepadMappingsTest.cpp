/*
 * Checks that controller mappings stored as a text asset reach SDL's own table. The test writes
 * one good and one bad file to a scratch folder, opens an engine on it and looks the made-up pad
 * up by its GUID.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/desktop/GamepadMappings.h"
#include "platform/services/ScratchDir.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

// A made-up pad, so the mapping cannot come from SDL's built-in list.
constexpr const char* kGuid = "03000000ffee00001234000000000000";

struct ControllerSubsystem {
  bool ok = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  ~ControllerSubsystem() {
    // SDL counts the starts of a subsystem, so only a start that succeeded may be paired with a
    // quit.
    if (ok) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
};

TEST(GamepadMappings, ADatabaseInTheAssetsIsAddedAndABadOneAddsNothing) {
  ControllerSubsystem sdl;
  ASSERT_TRUE(sdl.ok) << SDL_GetError();
  testing::ScratchDir dir;
  dir.write("gamecontrollerdb.txt", std::string("# comment lines are allowed\n") + kGuid +
                                        ",Test Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n");
  dir.write("bad.txt", "not,a mapping");
  testing_support::TestEngine t{dir.path().string()};
  EXPECT_EQ(addGamepadMappings(t.engine.assets()), 1);
  char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(kGuid));
  ASSERT_NE(mapping, nullptr);
  EXPECT_NE(std::string(mapping).find("Test Pad"), std::string::npos) << mapping;
  // SDL allocates the returned string, so the caller must release it with SDL_free.
  SDL_free(mapping);
  EXPECT_EQ(addGamepadMappings(t.engine.assets(), "bad.txt"), 0);
  EXPECT_EQ(addGamepadMappings(t.engine.assets(), "missing.txt"), 0);
}

}  // namespace
}  // namespace engine
