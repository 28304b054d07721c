#pragma once
#include <initializer_list>
#include <string>
#include <utility>

namespace engine {
class Engine;
}

// Fills the texts the scene left empty from the services settings file
// (assets/config/services.json): unit ids and the ad provider names. Configuration only; nothing of it is built into the code.
void fillFromServiceSettings(engine::Engine& engine, const std::string& file,
                             std::initializer_list<std::pair<const char*, std::string*>> fields, const char* who);
