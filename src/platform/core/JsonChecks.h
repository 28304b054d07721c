#pragma once
// Small checks shared by the readers of asset files (controllers, cutscenes, bindings).
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/core/Reflection.h"

namespace engine {

// Reports a problem at a JSON pointer.
using JsonReport = std::function<void(const std::string& pointer, const std::string& message)>;

// Parses a JSON file's text (comments allowed). On failure `error` says where: "line L, column C:
// ..." for bad syntax, and the JSON pointer of a number past the range of a double (1e400).
bool parseJsonText(const std::string& text, Json& out, std::string& error);

// A member name as one token of a JSON pointer ("~" and "/" escaped).
std::string pointerToken(const std::string& key);

// Every member of `j` must be one of `known`; each other one is reported as an "unknown <what>".
// False when any was.
bool onlyKnownKeys(const Json& j, std::initializer_list<const char*> known, const std::string& ptr, const JsonReport& report,
                   const std::string& what = "setting");

// A fixed operation argument as a scene gives it: true/false, an integer, a number or a text.
// False (and `arg` untouched) for anything else.
bool readOpArg(const Json& v, OpArg& arg);

}  // namespace engine
