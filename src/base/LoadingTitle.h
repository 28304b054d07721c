#pragma once
// The loading overlay's title, shared by the level selection and the gameplay scene.
#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace engine {
class Engine;
}

namespace base {

// Online, the title shows the ad sprite; offline it stays as the scene has it. A missing title is
// logged with the caller.
void setLoadingTitle(engine::Engine& engine, const engine::Ref<engine::Image>& title, const engine::Sprite& ad,
                     const std::string& caller);

}  // namespace base
