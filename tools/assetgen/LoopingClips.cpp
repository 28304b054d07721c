#include "LoopingClips.h"

#include <cmath>
#include <numbers>

#include "AssetOutput.h"
#include "Biquad.h"
#include "Noise.h"
#include "Synth.h"
#include "WavWriter.h"

namespace assetgen {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

Samples finishLoop(Samples s, float peak) {
  startAtZeroCrossing(s);
  normalise(s, peak);
  return s;
}

// Filtered noise that loops: the noise source repeats with the clip's period and the filter
// runs over it twice, keeping the second pass, whose state at the end matches its start.
template <class Filter>
Samples loopedNoise(float seconds, uint32_t seed, Filter&& filter) {
  const size_t n = sampleCount(seconds);
  Samples source(n);
  Rng rng(seed);
  for (float& v : source) v = rng.bipolar();
  Samples out(n);
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < n; ++i) out[i] = filter(source[i], static_cast<float>(i) / kSampleRate);
  return out;
}

// Filters a loop in place as if it had been playing forever: a first pass only settles the
// filter's state on the loop's own tail, so the second, kept pass has no seam.
void filterLoop(Samples& s, Biquad filter) {
  for (float v : s) filter.process(v);
  for (float& v : s) v = filter.process(v);
}

Samples wind() {
  // Gusts: the cutoff and level follow slow waves whose periods divide the 6 s loop.
  const float len = 6.0f;
  Biquad lp(Biquad::Kind::LowPass, 400, 0.9f), bp(Biquad::Kind::BandPass, 700, 3.0f);
  int tick = 0;
  Samples s = loopedNoise(len, 101, [&](float x, float t) {
    const float gust = 0.5f + 0.3f * std::sin(kTwoPi * t / len) + 0.2f * std::sin(kTwoPi * 3 * t / len + 1.3f);
    if (tick++ % 32 == 0) {
      lp.set(250.0f + 700.0f * gust, 0.9f);
      bp.set(500.0f + 900.0f * gust, 3.5f);
    }
    return (lp.process(x) * 0.8f + bp.process(x) * 0.5f) * (0.35f + 0.65f * gust);
  });
  return finishLoop(s, 0.6f);
}

Samples laserHum() {
  // Whole-hertz partials and a whole-hertz wobble: exactly periodic over 1 s.
  Samples s = silence(1.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float wobble = 1.0f + 0.25f * std::sin(kTwoPi * 4.0f * t);
    s[i] = (std::sin(kTwoPi * 110 * t) * 0.6f + std::sin(kTwoPi * 220 * t) * 0.3f * wobble +
            std::sin(kTwoPi * 330 * t) * 0.15f + std::sin(kTwoPi * 1320 * t) * 0.06f * wobble) *
           (0.85f + 0.15f * std::sin(kTwoPi * 2.0f * t));
  }
  return finishLoop(s, 0.55f);
}

Samples alarm() {
  // Two-tone beep, each tone a whole number of cycles long.
  Samples s = silence(1.0f);
  addNote(s, {.start = 0.0f, .length = 0.4f, .freq = 880, .gain = 0.5f, .wave = Wave::Square, .attack = 0.005f,
              .release = 0.01f},
          true);
  addNote(s, {.start = 0.5f, .length = 0.4f, .freq = 660, .gain = 0.5f, .wave = Wave::Square, .attack = 0.005f,
              .release = 0.01f},
          true);
  filterLoop(s, Biquad(Biquad::Kind::LowPass, 3500, 0.7f));
  return finishLoop(s, 0.6f);
}

Samples droneBuzz() {
  // Rotor buzz: a saw at 180 Hz with blade flutter at 30 Hz over rushing air.
  Biquad lp(Biquad::Kind::LowPass, 1200, 0.7f);
  Samples air = loopedNoise(1.0f, 77, [&](float x, float) { return lp.process(x); });
  Samples s = silence(1.0f);
  addNote(s, {.start = 0, .length = 1.0f, .freq = 180, .gain = 0.35f, .wave = Wave::Saw, .attack = 0, .release = 0},
          true);
  addNote(s, {.start = 0, .length = 1.0f, .freq = 183, .gain = 0.25f, .wave = Wave::Saw, .attack = 0, .release = 0},
          true);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float flutter = 0.75f + 0.25f * std::sin(kTwoPi * 30.0f * t);
    s[i] = s[i] * flutter + air[i] * 0.5f;
  }
  return finishLoop(s, 0.55f);
}

// Music is written on a grid of beats; every note is wrapped into the loop.
struct Track {
  Samples s;
  float beat;
  void note(float atBeat, float beats, float midi, float gain, Wave wave, float attack, float decay, float release) {
    addNote(s, {.start = atBeat * beat, .length = beats * beat, .freq = midiToHz(midi), .gain = gain, .wave = wave,
                .attack = attack, .decay = decay, .release = release},
            true);
  }
};

Samples musicMenu() {
  // 60 bpm, four bars of four beats: 16 s. Am - F - C - G, soft pads, a plucked arpeggio.
  Track tr{silence(16.0f), 1.0f};
  const float chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
  const float bass[4] = {45, 41, 48, 43};
  for (int bar = 0; bar < 4; ++bar) {
    const float b0 = bar * 4.0f;
    for (float n : chords[bar]) {
      tr.note(b0, 4.2f, n, 0.10f, Wave::Triangle, 0.8f, 0.1f, 1.0f);
      tr.note(b0, 4.2f, n + 12.02f, 0.04f, Wave::Sine, 1.0f, 0.1f, 1.0f);
    }
    tr.note(b0, 3.8f, bass[bar], 0.22f, Wave::Sine, 0.05f, 0.3f, 0.6f);
    const int order[8] = {0, 1, 2, 1, 2, 0, 1, 2};
    for (int k = 0; k < 8; ++k) {
      const float n = chords[bar][order[k]] + 12.0f + (k == 4 ? 12.0f : 0.0f);
      tr.note(b0 + k * 0.5f, 0.9f, n, 0.09f, Wave::Triangle, 0.004f, 4.0f, 0.2f);
    }
  }
  // A warm low-pass takes the edge off everything.
  filterLoop(tr.s, Biquad(Biquad::Kind::LowPass, 2600, 0.7f));
  return finishLoop(tr.s, 0.7f);
}

Samples musicGameplay() {
  // 120 bpm, eight bars: 16 s. D minor pulse bass, kick/snare/hat beat, a tense ostinato.
  Track tr{silence(16.0f), 0.5f};
  const float roots[8] = {38, 38, 34, 36, 38, 38, 41, 40};  // D D Bb C D D F E
  for (int bar = 0; bar < 8; ++bar) {
    const float b0 = bar * 4.0f;
    for (int e = 0; e < 8; ++e)
      tr.note(b0 + e * 0.5f, 0.45f, roots[bar] + (e % 4 == 3 ? 12.0f : 0.0f), 0.2f, Wave::Saw, 0.003f, 5.0f, 0.05f);
    const float riff[8] = {62, 65, 69, 65, 62, 65, 70, 69};
    for (int e = 0; e < 8; ++e) {
      const float n = riff[e] + (roots[bar] - 38.0f);
      tr.note(b0 + e * 0.5f, 0.35f, n, 0.06f, Wave::Pulse, 0.002f, 8.0f, 0.05f);
    }
    for (int q = 0; q < 4; ++q) addKick(tr.s, (b0 + q) * tr.beat, 0.5f, true);
    addSnare(tr.s, (b0 + 1) * tr.beat, 0.22f, 500u + bar, true);
    addSnare(tr.s, (b0 + 3) * tr.beat, 0.22f, 600u + bar, true);
    for (int e = 0; e < 8; ++e) addHat(tr.s, (b0 + e * 0.5f + 0.25f) * tr.beat, 0.08f, 700u + bar * 8 + e, true);
    // A high string-like pad enters every other bar, building tension.
    if (bar % 2 == 1) tr.note(b0, 4.0f, 74 + (roots[bar] - 38.0f), 0.05f, Wave::Saw, 0.6f, 0.2f, 0.5f);
  }
  filterLoop(tr.s, Biquad(Biquad::Kind::LowPass, 4200, 0.7f));
  return finishLoop(tr.s, 0.75f);
}

Samples musicDesert() {
  // 100 bpm, eight bars: 19.2 s. E phrygian over a drone, a hand-drum groove, a reedy lead
  // that leaves room for the hazards' cues.
  Track tr{silence(19.2f), 0.6f};
  for (int bar = 0; bar < 8; ++bar) {
    const float b0 = bar * 4.0f;
    tr.note(b0, 4.1f, 40, 0.16f, Wave::Saw, 0.3f, 0.1f, 0.4f);
    tr.note(b0, 4.1f, 47, 0.08f, Wave::Triangle, 0.3f, 0.1f, 0.4f);
    addKick(tr.s, b0 * tr.beat, 0.4f, true);
    addKick(tr.s, (b0 + 2.5f) * tr.beat, 0.3f, true);
    for (int e = 0; e < 8; ++e)
      if (e % 3 != 2) addHat(tr.s, (b0 + e * 0.5f + 0.25f) * tr.beat, 0.05f, 900u + bar * 8 + e, true);
    addSnare(tr.s, (b0 + 3) * tr.beat, 0.12f, 950u + bar, true);
    // E F G# A B C D: the lead answers itself every two bars.
    static const float phrase[2][6] = {{64, 65, 68, 69, 68, 65}, {71, 72, 71, 69, 68, 64}};
    static const float at[6] = {0, 0.75f, 1.5f, 2.0f, 2.75f, 3.25f};
    if (bar % 2 == 0 || bar == 7)
      for (int k = 0; k < 6; ++k)
        tr.note(b0 + at[k], 0.6f, phrase[(bar / 2) % 2][k], 0.07f, Wave::Pulse, 0.02f, 1.5f, 0.15f);
  }
  filterLoop(tr.s, Biquad(Biquad::Kind::LowPass, 3000, 0.7f));
  return finishLoop(tr.s, 0.7f);
}

Samples cityAmbience() {
  // A far-off city: low traffic rumble with slow swells, and a distant siren twice a loop.
  const float len = 8.0f;
  Biquad lp(Biquad::Kind::LowPass, 160, 0.7f);
  Samples s = loopedNoise(len, 303, [&](float x, float t) {
    const float swell = 0.6f + 0.25f * std::sin(kTwoPi * t / len) + 0.15f * std::sin(kTwoPi * 2 * t / len + 0.7f);
    return lp.process(x) * swell;
  });
  Samples siren = silence(len);
  for (float start : {1.0f, 5.0f}) {
    addNote(siren, {.start = start, .length = 1.2f, .freq = 700, .freqEnd = 950, .gain = 0.05f, .wave = Wave::Triangle,
                    .attack = 0.4f, .release = 0.5f},
            true);
  }
  filterLoop(siren, Biquad(Biquad::Kind::LowPass, 1200, 0.7f));
  for (size_t i = 0; i < s.size(); ++i) s[i] += siren[i];
  return finishLoop(s, 0.5f);
}

Samples ratChatter() {
  // A pack's squeaks, scattered over 2.4 s so that a loop sounds like rats, not a metronome.
  Samples s = silence(2.4f);
  const float starts[] = {0.0f, 0.12f, 0.55f, 1.3f, 1.41f, 1.52f, 2.0f};
  const float peaks[] = {3400, 3900, 3000, 3600, 4100, 3300, 3800};
  for (int i = 0; i < 7; ++i)
    addNote(s, {.start = starts[i], .length = 0.08f, .freq = peaks[i] * 0.8f, .freqEnd = peaks[i], .gain = 0.4f,
                .wave = Wave::Triangle, .attack = 0.008f, .decay = 10, .release = 0.03f, .vibratoHz = 45,
                .vibratoDepth = 0.03f},
            true);
  return finishLoop(s, 0.6f);
}

}  // namespace

void generateLoopingClips(AssetOutput& out) {
  out.clip("music_desert", musicDesert(), true);
  out.clip("city_ambience", cityAmbience(), true);
  out.clip("rat_chatter", ratChatter(), true);
  out.clip("wind", wind(), true);
  out.clip("laser_hum", laserHum(), true);
  out.clip("alarm", alarm(), true);
  out.clip("drone_buzz", droneBuzz(), true);
  out.clip("music_menu", musicMenu(), true);
  out.clip("music_gameplay", musicGameplay(), true);
}

}  // namespace assetgen
