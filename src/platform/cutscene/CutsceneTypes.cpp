/*
 * Makes the cutscene director known to the type registry by name.
 */
#include "platform/cutscene/CutsceneTypes.h"

#include "platform/cutscene/CutsceneDirector.h"

namespace engine {
void registerCutsceneTypes(TypeRegistry& registry) { registry.add<CutsceneDirector>("CutsceneDirector"); }
}  // namespace engine
