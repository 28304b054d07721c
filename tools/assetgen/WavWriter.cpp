/*
 * Builds a whole WAV file in memory, header first and samples after, then writes it to disk in one
 * call. Multi-byte fields go through the little-endian helpers, so the bytes don't depend on the
 * host's byte order.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace assetgen {
namespace {
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
}  // namespace

std::vector<uint8_t> WavWriter::encode(const std::vector<float>& samples) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The RIFF size leaves out the tag and this field, 8 bytes in all: 100 samples give 200 data
  // bytes, 236 here and a 244-byte file.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);             // PCM format chunk size
  put16(out, 1);              // PCM
  put16(out, 1);              // mono
  put32(out, kSampleRate);
  put32(out, kSampleRate * 2);  // byte rate
  put16(out, 2);              // block align
  put16(out, 16);             // bits per sample
  putTag(out, "data");
  put32(out, dataBytes);
  for (float s : samples) {
    // Clamping first keeps the result within -32767 to 32767, so the int16_t cast can't overflow;
    // 0.5 becomes 16383.5 and rounds to 16384.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return out;
}

void WavWriter::write(const std::filesystem::path& path, const std::vector<float>& samples) {
  const std::vector<uint8_t> bytes = encode(samples);
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state, so this check catches that too.
  if (!f) throw std::runtime_error("WavWriter: cannot write " + path.string());
}

}  // namespace assetgen
