#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace engine::test {

// A folder of its own under the system temp folder, removed again with the fixture.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / ("pawruins-audio-" + name + "-" + std::to_string(::getpid()))) {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes a mono 16-bit PCM WAV of `frames` frames of a 440 Hz tone at `rate` Hz, so its length
// is exactly frames / rate seconds.
inline void writeToneWav(const std::filesystem::path& file, int rate, int frames) {
  std::vector<std::uint8_t> out;
  auto bytes = [&](const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  };
  auto u32 = [&](std::uint32_t v) { bytes(&v, 4); };
  auto u16 = [&](std::uint16_t v) { bytes(&v, 2); };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 2;
  bytes("RIFF", 4);
  u32(36 + dataBytes);
  bytes("WAVEfmt ", 8);
  u32(16);                                       // fmt chunk size
  u16(1);                                        // PCM
  u16(1);                                        // mono
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 2);     // bytes per second
  u16(2);                                        // bytes per frame
  u16(16);                                       // bits per sample
  bytes("data", 4);
  u32(dataBytes);
  for (int i = 0; i < frames; ++i) {
    const auto s = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440.0 * i / rate));
    bytes(&s, 2);
  }
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(out.data()),
                                              static_cast<std::streamsize>(out.size()));
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace engine::test
