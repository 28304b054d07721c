#include "SoundEffects.h"

#include <algorithm>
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

Samples finish(Samples s, float peak) {
  normalise(s, peak);
  fadeEnds(s, 0.003f);
  return s;
}

Samples click() {
  Samples s = silence(0.06f);
  addNote(s, {.start = 0, .length = 0.05f, .freq = 1900, .freqEnd = 1300, .gain = 0.6f, .wave = Wave::Triangle,
              .attack = 0.0005f, .decay = 70, .release = 0.01f},
          false);
  Rng rng(11);
  Biquad bp(Biquad::Kind::BandPass, 3500, 1.5f);
  for (size_t i = 0; i < sampleCount(0.006f); ++i) s[i] += bp.process(rng.bipolar()) * 0.8f;
  return finish(s, 0.7f);
}

Samples play() {
  // Two quick rising tones: "let's go".
  Samples s = silence(0.35f);
  addNote(s, {.start = 0, .length = 0.12f, .freq = midiToHz(72), .gain = 0.5f, .wave = Wave::Square, .decay = 8},
          false);
  addNote(s, {.start = 0.09f, .length = 0.25f, .freq = midiToHz(79), .gain = 0.5f, .wave = Wave::Square,
              .decay = 6, .release = 0.08f},
          false);
  addNote(s, {.start = 0.09f, .length = 0.25f, .freq = midiToHz(91), .gain = 0.15f, .wave = Wave::Sine, .decay = 8},
          false);
  return finish(s, 0.7f);
}

Samples nextPrev() {
  // A short airy swish with a soft tone under it, for paging through menus.
  Samples s = silence(0.18f);
  Rng rng(23);
  Biquad bp(Biquad::Kind::BandPass, 800, 2.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(s.size());
    bp.set(800.0f + 3200.0f * u, 2.0f);
    s[i] = bp.process(rng.bipolar()) * std::sin(std::numbers::pi_v<float> * u);
  }
  addNote(s, {.start = 0, .length = 0.12f, .freq = 660, .freqEnd = 990, .gain = 0.2f, .decay = 15}, false);
  return finish(s, 0.6f);
}

Samples pickup() {
  Samples s = silence(0.4f);
  const float notes[] = {76, 81, 88};  // E5 A5 E6
  for (int i = 0; i < 3; ++i)
    addNote(s, {.start = 0.06f * i, .length = 0.22f, .freq = midiToHz(notes[i]), .gain = 0.45f,
                .wave = Wave::Triangle, .decay = 12, .release = 0.05f},
            false);
  addNote(s, {.start = 0.12f, .length = 0.26f, .freq = midiToHz(100), .gain = 0.12f, .decay = 14}, false);
  return finish(s, 0.7f);
}

Samples levelComplete() {
  // Rising C major arpeggio, then the full chord rings out: about two seconds.
  Samples s = silence(2.1f);
  const float arp[] = {60, 64, 67, 72, 76, 79};
  for (int i = 0; i < 6; ++i)
    addNote(s, {.start = 0.11f * i, .length = 0.4f, .freq = midiToHz(arp[i]), .gain = 0.35f, .wave = Wave::Square,
                .decay = 5, .release = 0.1f},
            false);
  for (float n : {72.0f, 76.0f, 79.0f, 84.0f})
    addNote(s, {.start = 0.7f, .length = 1.4f, .freq = midiToHz(n), .gain = 0.22f, .wave = Wave::Triangle,
                .attack = 0.01f, .decay = 1.6f, .release = 0.4f, .vibratoHz = 5.5f, .vibratoDepth = 0.004f},
            false);
  addNote(s, {.start = 0.7f, .length = 1.4f, .freq = midiToHz(48), .gain = 0.35f, .wave = Wave::Triangle,
              .decay = 1.5f, .release = 0.4f},
          false);
  return finish(s, 0.8f);
}

Samples timerWarning() {
  // Three quick, high beeps: time is running out. Square waves cut through the music and the hazards.
  Samples s = silence(0.9f);
  for (int i = 0; i < 3; ++i)
    addNote(s, {.start = 0.25f * i, .length = 0.14f, .freq = midiToHz(93), .gain = 0.45f, .wave = Wave::Square,
                .attack = 0.002f, .decay = 4, .release = 0.02f},
            false);
  Biquad lp(Biquad::Kind::LowPass, 4500, 0.7f);
  for (float& v : s) v = lp.process(v);
  return finish(s, 0.7f);
}

Samples levelFail() {
  // Falling A minor line ending on a low, sagging note: about two seconds.
  Samples s = silence(2.1f);
  const float line[] = {69, 64, 60, 57};
  for (int i = 0; i < 4; ++i)
    addNote(s, {.start = 0.28f * i, .length = 0.36f, .freq = midiToHz(line[i]), .gain = 0.4f, .wave = Wave::Saw,
                .attack = 0.01f, .decay = 3, .release = 0.08f},
            false);
  addNote(s, {.start = 1.12f, .length = 0.95f, .freq = midiToHz(45), .freqEnd = midiToHz(43.5f), .gain = 0.45f,
              .wave = Wave::Saw, .attack = 0.02f, .decay = 1.2f, .release = 0.4f, .vibratoHz = 4,
              .vibratoDepth = 0.01f},
          false);
  // Soften the saws.
  Biquad lp(Biquad::Kind::LowPass, 1800, 0.7f);
  for (float& v : s) v = lp.process(v);
  return finish(s, 0.8f);
}

// A cat voice: a buzzy glottal source shaped by three formant filters whose centres move from
// "ee" to "ow", the way a meow opens the mouth and closes it again.
struct MeowShape {
  float seconds;
  float pitchStart, pitchPeak, pitchEnd;
  float openAt;  // 0..1, where the mouth is widest
  uint32_t seed;
};

Samples meowVoice(const MeowShape& m) {
  Samples s = silence(m.seconds);
  Rng rng(m.seed);
  Biquad f1(Biquad::Kind::BandPass, 500, 5), f2(Biquad::Kind::BandPass, 1800, 7), f3(Biquad::Kind::BandPass, 3200, 8);
  float phase = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(s.size());
    const float t = static_cast<float>(i) / kSampleRate;
    const float pitch = u < m.openAt ? m.pitchStart + (m.pitchPeak - m.pitchStart) * std::sin(u / m.openAt * 1.5708f)
                                     : m.pitchPeak + (m.pitchEnd - m.pitchPeak) * ((u - m.openAt) / (1 - m.openAt));
    const float f = pitch * (1.0f + 0.012f * std::sin(kTwoPi * 6.0f * t));
    phase += f / kSampleRate;
    phase -= std::floor(phase);
    // Narrow pulse: rich in harmonics for the formants to carve.
    const float src = (phase < 0.15f ? 1.0f : -0.18f) + rng.bipolar() * 0.08f;
    // Mouth opening: 0 closed ("m"), 1 open ("a").
    const float open = std::exp(-std::pow((u - m.openAt) / 0.28f, 2.0f));
    if (i % 16 == 0) {
      f1.set(350.0f + 650.0f * open, 5.0f);
      f2.set(2300.0f - 900.0f * open + 300.0f * u, 7.0f);
      f3.set(3000.0f + 200.0f * open, 8.0f);
    }
    const float voiced = f1.process(src) * 1.0f + f2.process(src) * 0.6f + f3.process(src) * 0.25f;
    const float env = std::min(1.0f, u / 0.08f) * std::min(1.0f, (1.0f - u) / 0.3f) * (0.5f + 0.5f * open);
    s[i] = voiced * env;
  }
  return finish(s, 0.8f);
}

Samples typeTick() {
  Samples s = silence(0.025f);
  Rng rng(31);
  Biquad bp(Biquad::Kind::BandPass, 4200, 2.5f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    s[i] = (bp.process(rng.bipolar()) + 0.3f * std::sin(kTwoPi * 2400 * t)) * std::exp(-t * 300.0f);
  }
  return finish(s, 0.5f);
}

Samples ratSqueak() {
  // Three short, very high chirps with a pitch flick each.
  Samples s = silence(0.45f);
  const float starts[] = {0.0f, 0.13f, 0.28f};
  const float peaks[] = {3400, 3900, 3100};
  for (int i = 0; i < 3; ++i) {
    addNote(s, {.start = starts[i], .length = 0.09f, .freq = peaks[i] * 0.8f, .freqEnd = peaks[i], .gain = 0.4f,
                .wave = Wave::Triangle, .attack = 0.008f, .decay = 10, .release = 0.03f, .vibratoHz = 45,
                .vibratoDepth = 0.03f},
            false);
  }
  return finish(s, 0.6f);
}

Samples catDying() {
  // A long, falling, fading meow followed by a soft thud.
  Samples s = meowVoice({1.1f, 620, 560, 240, 0.25f, 41});
  for (size_t i = 0; i < s.size(); ++i) s[i] *= 1.0f - 0.6f * static_cast<float>(i) / static_cast<float>(s.size());
  Samples out = silence(1.5f);
  std::copy(s.begin(), s.end(), out.begin());
  addKick(out, 1.2f, 0.35f, false);
  return finish(out, 0.75f);
}

Samples footstep() {
  // A soft paw on grit: a short band of noise with a faint low tap.
  Samples s = silence(0.09f);
  Rng rng(61);
  Biquad bp(Biquad::Kind::BandPass, 1800, 1.2f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    s[i] = bp.process(rng.bipolar()) * std::exp(-t * 60.0f) + 0.3f * std::sin(kTwoPi * 140 * t) * std::exp(-t * 80.0f);
  }
  return finish(s, 0.35f);
}

Samples jump() {
  // A quick rising swish of air as the cat springs.
  Samples s = silence(0.22f);
  Rng rng(62);
  Biquad bp(Biquad::Kind::BandPass, 900, 2.0f);
  int tick = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    if (tick++ % 32 == 0) bp.set(900.0f + 9000.0f * t, 2.0f);
    s[i] = bp.process(rng.bipolar()) * std::sin(std::numbers::pi_v<float> * t / 0.22f);
  }
  return finish(s, 0.45f);
}

}  // namespace

void generateSoundEffects(AssetOutput& out) {
  out.clip("footstep", footstep(), false);
  out.clip("jump", jump(), false);
  out.clip("click", click(), false);
  out.clip("play", play(), false);
  out.clip("next_prev", nextPrev(), false);
  out.clip("pickup", pickup(), false);
  out.clip("level_complete", levelComplete(), false);
  out.clip("level_fail", levelFail(), false);
  out.clip("meow", meowVoice({0.8f, 520, 780, 460, 0.38f, 7}), false);
  out.clip("type_tick", typeTick(), false);
  out.clip("rat_squeak", ratSqueak(), false);
  out.clip("cat_dying", catDying(), false);
  out.clip("timer_warning", timerWarning(), false);
}

}  // namespace assetgen
