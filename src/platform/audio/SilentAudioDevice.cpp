/*
 * Stands in for sound output by keeping one voice record per source and playing nothing. Loading a
 * clip only measures its length, with SDL for WAV and stb_vorbis for Ogg, and keeps no samples.
 * start() creates the record, the setters change it, the queries read it and halt() removes it; no
 * code here ends a voice because time has passed.
 */
#include "platform/audio/SilentAudioDevice.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "platform/audio/ClipFile.h"

namespace engine {

namespace {

std::optional<float> measureWav(const std::string& name, const std::string& wav, std::string& error) {
  SDL_AudioSpec format{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1, &format, &data, &bytes)) {
    error = "audio clip " + name + ": not a readable WAV file (" + SDL_GetError() + ")";
    return std::nullopt;
  }
  // Only the byte count and format matter from here on, so the samples go back before the checks
  // that may return early.
  SDL_FreeWAV(data);
  const int frameBytes = (SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels;
  if (format.freq <= 0 || frameBytes <= 0) {
    error = "audio clip " + name + ": WAV header has no sample rate or channels";
    return std::nullopt;
  }
  // Uses the file's own format: 88200 bytes of 16-bit mono at 44100 Hz is 88200 / 2 / 44100 = 1
  // second.
  return static_cast<float>(static_cast<double>(bytes) / frameBytes / format.freq);
}

std::optional<float> measureOgg(const std::string& name, const std::string& bytes, std::string& error) {
  int code = 0;
  stb_vorbis* ogg = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()), &code, nullptr);
  if (!ogg) {
    error = "audio clip " + name + ": not a readable Ogg Vorbis file (decoder error " +
            std::to_string(code) + ")";
    return std::nullopt;
  }
  const float seconds = stb_vorbis_stream_length_in_seconds(ogg);
  stb_vorbis_close(ogg);
  return seconds;
}

}  // namespace

std::optional<float> SilentAudioDevice::loadClip(ClipId, const std::string& name, const std::string& bytes,
                                                 std::string& error) {
  return isOggData(bytes) ? measureOgg(name, bytes, error) : measureWav(name, bytes, error);
}

void SilentAudioDevice::start(SourceId source, ClipId clip, bool loop, float gain) {
  // Replaces the whole record, so a restarted source keeps nothing of its earlier gain or pause.
  voices_[source] = Voice{clip, loop, gain, false};
}

void SilentAudioDevice::halt(SourceId source) { voices_.erase(source); }

void SilentAudioDevice::setPaused(SourceId source, bool paused) {
  // Looks up with find rather than operator[], which would create a voice for a source that was
  // never started.
  if (auto it = voices_.find(source); it != voices_.end()) it->second.paused = paused;
}

void SilentAudioDevice::setGain(SourceId source, float gain) {
  if (auto it = voices_.find(source); it != voices_.end()) it->second.gain = gain;
}

std::optional<float> SilentAudioDevice::voiceGain(SourceId source) const {
  const auto it = voices_.find(source);
  if (it == voices_.end()) return std::nullopt;
  return it->second.gain;
}

bool SilentAudioDevice::voicePaused(SourceId source) const {
  const auto it = voices_.find(source);
  return it != voices_.end() && it->second.paused;
}

}  // namespace engine
