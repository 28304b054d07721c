#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Checks a clip's name before it is read: a .wav, .ogg or .oga (Ogg audio) name. On failure
// `error` names the file and what was wrong.
bool checkClipName(const std::filesystem::path& file, std::string& error);

// The file's extension in lower case (".wav").
std::string clipExtension(const std::filesystem::path& file);

// Ogg data starts with its page mark; anything else is read as WAV.
bool isOggData(const std::string& bytes);

}  // namespace engine
