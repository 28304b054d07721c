#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Checks what every back end needs of a clip file before decoding it: a .wav or .ogg name and
// a file that exists. On failure `error` names the file and what was wrong.
bool checkClipFile(const std::filesystem::path& file, std::string& error);

// The file's extension in lower case (".wav").
std::string clipExtension(const std::filesystem::path& file);

}  // namespace engine
