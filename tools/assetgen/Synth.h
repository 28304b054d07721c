#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

using Samples = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw, Pulse };

// One synthesised note. Pitch glides exponentially from `freq` to `freqEnd`; the level rises
// over `attack`, decays by exp(-decay·t) and fades out over the last `release` seconds.
struct Note {
  float start = 0;     // seconds
  float length = 0.2f;  // seconds
  float freq = 440;
  float freqEnd = 0;   // 0: no glide
  float gain = 0.5f;
  Wave wave = Wave::Sine;
  float attack = 0.005f;
  float decay = 0;
  float release = 0.02f;
  float vibratoHz = 0;
  float vibratoDepth = 0;  // fraction of the frequency
};

Samples silence(float seconds);
size_t sampleCount(float seconds);
float midiToHz(float note);

// Adds the note into `out`. With `wrap`, samples past the end continue at the start, so a
// loop's tails ring into its beginning and the clip repeats without a seam.
void addNote(Samples& out, const Note& note, bool wrap);

// Drum voices, added at `start` seconds.
void addKick(Samples& out, float start, float gain, bool wrap);
void addSnare(Samples& out, float start, float gain, uint32_t seed, bool wrap);
void addHat(Samples& out, float start, float gain, uint32_t seed, bool wrap);

// Scales so the largest magnitude is `peak`.
void normalise(Samples& s, float peak);
// Short linear fades at both ends, so one-shot clips never click.
void fadeEnds(Samples& s, float seconds);
// Rotates a seamless loop so it starts just after a rising zero crossing near its quietest
// point; the seam stays seamless and both ends sit at a zero crossing.
void startAtZeroCrossing(Samples& s);

}  // namespace assetgen
