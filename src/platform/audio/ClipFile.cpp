#include "platform/audio/ClipFile.h"

#include <cctype>
#include <system_error>

namespace engine {

std::string clipExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

bool checkClipFile(const std::filesystem::path& file, std::string& error) {
  const std::string ext = clipExtension(file);
  if (ext != ".wav" && ext != ".ogg") {
    error = "audio clip " + file.string() + ": unsupported type \"" + ext +
            "\", expected a .wav or .ogg file";
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "audio clip " + file.string() + ": no such file";
    return false;
  }
  return true;
}

}  // namespace engine
