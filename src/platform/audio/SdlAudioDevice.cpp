/*
 * Plays decoded clips on a fixed set of SDL_mixer channels. open() brings up SDL audio, the
 * decoders and the mixer in that order, and the destructor takes them down in reverse. In between,
 * channelOwner_ links the two sides: start() claims a channel for a source, halt() frees it, and
 * the other per-source calls look the channel up and do nothing, or report no voice, when the
 * source holds none.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipFile.h"

namespace engine {

namespace {

constexpr int kFrequency = 48000;
constexpr int kChunkFrames = 1024;

// Scales to SDL_mixer's integer range of 0 to 128, rounding to the nearest step: 0.5 becomes 64,
// and 0.003 (0.384 of a step) becomes 0.
int toVolume(float gain) {
  // SDL_mixer cannot amplify: gains above 1 play at full volume.
  const long volume = std::lround(static_cast<double>(gain) * MIX_MAX_VOLUME);
  return static_cast<int>(std::clamp<long>(volume, 0, MIX_MAX_VOLUME));
}

// Undoes what open() set up, in reverse order, whichever step it reached.
struct OpenSteps {
  bool audio = false;
  bool decoders = false;
  bool mixer = false;
  void undo() {
    if (mixer) Mix_CloseAudio();
    if (decoders) Mix_Quit();
    if (audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    *this = {};
  }
};

}  // namespace

void SdlAudioDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(const LogFn& log, std::string& error) {
  OpenSteps steps;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio did not start: ") + SDL_GetError();
    return nullptr;
  }
  steps.audio = true;
  const int decoders = Mix_Init(MIX_INIT_OGG);
  steps.decoders = true;  // Mix_Quit is owed even when no decoder started
  if (!(decoders & MIX_INIT_OGG)) log(std::string("audio: no Ogg decoder: ") + Mix_GetError());

  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
    // Machines without a sound card: the driver starts but no device opens. The dummy driver
    // mixes in real time into nothing, so the game still runs the real mixer.
    log(std::string("audio: no sound device (") + Mix_GetError() + "), using the dummy driver");
    // Only the driver is swapped here. The subsystem reference taken above remains held, so
    // steps.audio stays true and undo() still releases it.
    SDL_AudioQuit();
    if (SDL_AudioInit("dummy") != 0 || Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
      error = std::string("SDL_mixer did not open, not even with the dummy driver: ") + Mix_GetError();
      steps.undo();
      return nullptr;
    }
  }
  steps.mixer = true;

  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // Computed from what the device really opened with, which may differ from the request. 16-bit
  // stereo gives 16 / 8 * 2 = 4 bytes per frame.
  const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  if (frequency <= 0 || frameBytes <= 0) {
    error = "SDL_mixer opened with no usable format";
    steps.undo();
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  Mix_MasterVolume(MIX_MAX_VOLUME);  // each channel carries its full gain
  const char* driver = SDL_GetCurrentAudioDriver();
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(
      log, std::string("sdl2_mixer (") + (driver ? driver : "?") + ")", frequency, frameBytes));
  // Every failure after the first step must call undo() by hand, since OpenSteps has no
  // destructor.
  steps = {};  // the device owns them now
  return device;
}

SdlAudioDevice::SdlAudioDevice(LogFn log, std::string name, int frequency, int frameBytes)
    : log_(std::move(log)),
      name_(std::move(name)),
      frequency_(frequency),
      frameBytes_(frameBytes),
      channelOwner_(kChannels, kInvalidSource) {}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltChannel(-1);  // no channel may still read a chunk that is freed below
  clips_.clear();
  // Must come after the chunks are freed, as they belong to the mixer being closed. All three
  // flags are set because open() builds a device only once every step has succeeded.
  OpenSteps{true, true, true}.undo();
}

std::optional<float> SdlAudioDevice::loadClip(ClipId id, const std::string& name, const std::string& bytes,
                                              std::string& error) {
  // The chunk holds decoded samples of its own, so `bytes` need not outlive this call. The final 1
  // makes SDL_mixer close the stream, on failure too.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  if (!chunk) {
    error = "audio clip " + name + ": cannot decode it as " + (isOggData(bytes) ? "Ogg Vorbis" : "WAV") + " (" +
            Mix_GetError() + ")";
    return std::nullopt;
  }
  // Loading converts the samples to the output format, so the length follows from the device's
  // frame size and rate, not the file's: 384000 bytes / 4 / 48000 = 2 seconds.
  const float seconds =
      static_cast<float>(static_cast<double>(chunk->alen) / frameBytes_ / frequency_);
  clips_[id].reset(chunk);
  return seconds;
}

int SdlAudioDevice::channelOf(SourceId source) const {
  const auto it = std::find(channelOwner_.begin(), channelOwner_.end(), source);
  return it == channelOwner_.end() ? -1 : static_cast<int>(it - channelOwner_.begin());
}

void SdlAudioDevice::start(SourceId source, ClipId clip, bool loop, float gain) {
  const auto found = clips_.find(clip);
  if (found == clips_.end()) return;
  int channel = channelOf(source);
  // A source that already holds a channel restarts on it, so it never sounds twice. Otherwise
  // searching for kInvalidSource finds the first free channel.
  if (channel < 0) channel = channelOf(kInvalidSource);
  if (channel < 0) {
    log_("audio: all " + std::to_string(kChannels) + " channels are busy, a sound is dropped");
    return;
  }
  channelOwner_[channel] = source;
  // Set before playing, so the first samples mixed already have the right gain.
  Mix_Volume(channel, toVolume(gain));
  if (Mix_PlayChannel(channel, found->second.get(), loop ? -1 : 0) < 0) {
    log_(std::string("audio: cannot play on channel ") + std::to_string(channel) + ": " +
         Mix_GetError());
    // Without this the failed start would keep the channel taken.
    channelOwner_[channel] = kInvalidSource;
  }
}

void SdlAudioDevice::halt(SourceId source) {
  const int channel = channelOf(source);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelOwner_[channel] = kInvalidSource;
}

void SdlAudioDevice::setPaused(SourceId source, bool paused) {
  const int channel = channelOf(source);
  if (channel < 0) return;
  if (paused)
    Mix_Pause(channel);
  else
    Mix_Resume(channel);
}

// Works on the master volume only, so channel volumes can still change while muted and voiceGain()
// keeps reporting them.
void SdlAudioDevice::setMuted(bool muted) { Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME); }

void SdlAudioDevice::setGain(SourceId source, float gain) {
  const int channel = channelOf(source);
  if (channel >= 0) Mix_Volume(channel, toVolume(gain));
}

std::optional<float> SdlAudioDevice::voiceGain(SourceId source) const {
  const int channel = channelOf(source);
  // A paused channel still counts as playing, so a held voice reports its gain, while one whose
  // chunk ran out reports nothing.
  if (channel < 0 || !Mix_Playing(channel)) return std::nullopt;
  // A volume of -1 queries without changing. The result is in steps of 1/128: a gain of 0.3 is
  // stored as 38 and reads back as about 0.297.
  return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

bool SdlAudioDevice::voicePaused(SourceId source) const {
  const int channel = channelOf(source);
  return channel >= 0 && Mix_Paused(channel) != 0;
}

int SdlAudioDevice::activeVoices() const { return Mix_Playing(-1); }

}  // namespace engine
