/*
 * Judges a clip file by extension, ignoring case, and separately by its leading bytes.
 */
#include "platform/audio/ClipFile.h"

#include <cctype>

namespace engine {

std::string clipExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

bool checkClipName(const std::filesystem::path& file, std::string& error) {
  const std::string ext = clipExtension(file);
  if (ext != ".wav" && ext != ".ogg" && ext != ".oga") {
    error = "audio clip " + file.string() + ": unsupported type \"" + ext +
            "\", expected a .wav, .ogg or .oga file";
    return false;
  }
  return true;
}

// Data shorter than four bytes compares unequal, so empty or cut-off input counts as not Ogg.
bool isOggData(const std::string& bytes) { return bytes.compare(0, 4, "OggS") == 0; }

}  // namespace engine
