#pragma once
// Small helpers shared by the front-end behaviours: showing and hiding scene references that
// may be empty, and reading the scene's build position.
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace frontend {

// Shows or hides `o`; an empty reference is skipped with one log line naming `where`.
void setShown(const engine::Ref<engine::SceneObject>& o, bool shown, const std::string& where);
// Child `index` of `o`, or null (with a log line naming `where`) when there is none.
engine::SceneObject* childAt(engine::SceneObject* o, std::size_t index, const std::string& where);

}  // namespace frontend
