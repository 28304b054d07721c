#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace base {
// The application's page on the store (config/app.json), logging a bad setting with the caller.
std::string storePage(engine::Engine& engine, const std::string& caller);
}  // namespace base
