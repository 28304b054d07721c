/*
 * Declares the operations that cutscenes call when they finish and registers each one under its
 * own name. The class has no fields, so an operation finds what it needs when it runs, and one
 * instance can serve any level. Method names are therefore part of the contract with the authored
 * cutscenes: renaming one means changing the declaration, its registration and the cutscene that
 * calls it.
 */
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

// The end of every authored cutscene calls one of these by name. Opening and intermediate
// cutscenes hand control back (cameras, controls, HUD, objective, bar and meow); closing ones
// complete the level.
class EndingCutScenesScript : public engine::Behaviour {
 public:
  // Each operation takes no arguments and returns nothing, so a name is all that a caller has to
  // supply.
  void End_RatCatching_Level();
  void End_Final_Scene_Of_Level1();
  void End_Start_Scene_Of_Level2();
  void End_Final_Scene_Of_Level2();
  void End_Final_Scene_Of_Level3();
  void End_Starting_Scene_Of_Level4();
  void End_Final_Scene_Of_Level4();
  void End_Starting_Scene_Of_Level5();
  void End_Rat_Scene_Of_Level5();
  void End_Last_Scene_Of_Level5();
  void End_Follow_Scene_Of_Level6();
  void End_Final_Scene_Of_Level6();
  void End_Start_Scene_Of_Level7();
  void End_Final_Scene_Of_Level7();
  void End_Final_Scene_Of_Level8();
  void End_Start_Scene_Of_Level9();
  void End_Drinking_Scene_Of_Level9();
  void End_Eating_Scene_Of_Level9();
  // The two level 10 names write "of" in lower case, unlike the others, and the registered strings
  // repeat that spelling.
  void End_Start_Scene_of_Level10();
  void End_Final_Scene_of_Level10();

  // Pairs each string with its method. A new operation needs an entry here as well as a
  // declaration, or it cannot be found by name.
  static void describe(engine::TypeInfo<EndingCutScenesScript>& t) {
    using E = EndingCutScenesScript;
    t.op("End_RatCatching_Level", &E::End_RatCatching_Level)
        .op("End_Final_Scene_Of_Level1", &E::End_Final_Scene_Of_Level1)
        .op("End_Start_Scene_Of_Level2", &E::End_Start_Scene_Of_Level2)
        .op("End_Final_Scene_Of_Level2", &E::End_Final_Scene_Of_Level2)
        .op("End_Final_Scene_Of_Level3", &E::End_Final_Scene_Of_Level3)
        .op("End_Starting_Scene_Of_Level4", &E::End_Starting_Scene_Of_Level4)
        .op("End_Final_Scene_Of_Level4", &E::End_Final_Scene_Of_Level4)
        .op("End_Starting_Scene_Of_Level5", &E::End_Starting_Scene_Of_Level5)
        .op("End_Rat_Scene_Of_Level5", &E::End_Rat_Scene_Of_Level5)
        .op("End_Last_Scene_Of_Level5", &E::End_Last_Scene_Of_Level5)
        .op("End_Follow_Scene_Of_Level6", &E::End_Follow_Scene_Of_Level6)
        .op("End_Final_Scene_Of_Level6", &E::End_Final_Scene_Of_Level6)
        .op("End_Start_Scene_Of_Level7", &E::End_Start_Scene_Of_Level7)
        .op("End_Final_Scene_Of_Level7", &E::End_Final_Scene_Of_Level7)
        .op("End_Final_Scene_Of_Level8", &E::End_Final_Scene_Of_Level8)
        .op("End_Start_Scene_Of_Level9", &E::End_Start_Scene_Of_Level9)
        .op("End_Drinking_Scene_Of_Level9", &E::End_Drinking_Scene_Of_Level9)
        .op("End_Eating_Scene_Of_Level9", &E::End_Eating_Scene_Of_Level9)
        .op("End_Start_Scene_of_Level10", &E::End_Start_Scene_of_Level10)
        .op("End_Final_Scene_of_Level10", &E::End_Final_Scene_of_Level10);
  }
};
