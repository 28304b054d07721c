#pragma once
#include "platform/core/Reflection.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// One level's record, by level index. The time settings belong to the index and serve every
// mode; the two references are re-pointed to the chosen mode's containers at scene start.
struct LevelsData {
  bool IfLevelConsistTime = false;  // the level has a time limit
  float LevelsTime = 0;             // seconds
  engine::Ref<engine::SceneObject> Levels;          // root of the level's content
  engine::Ref<engine::SceneObject> LevelsPosition;  // the cat's start marker
  int ClimateNum = 0;                               // nothing reads it

  static const char* typeName() { return "LevelsData"; }
  static void describe(engine::TypeInfo<LevelsData>& t) {
    t.field("IfLevelConsistTime", &LevelsData::IfLevelConsistTime)
        .field("LevelsTime", &LevelsData::LevelsTime)
        .field("Levels", &LevelsData::Levels)
        .field("LevelsPosition", &LevelsData::LevelsPosition)
        .field("ClimateNum", &LevelsData::ClimateNum);
  }
};
