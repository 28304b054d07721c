#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;

// Writes 16-bit PCM mono WAV files at kSampleRate.
class WavWriter {
 public:
  // Samples are in [-1, 1]; values outside are clamped. Throws with the path on I/O failure.
  static void write(const std::filesystem::path& path, const std::vector<float>& samples);
  // The complete file image (44-byte header + data), for writing or comparing.
  static std::vector<uint8_t> encode(const std::vector<float>& samples);
};

}  // namespace assetgen
