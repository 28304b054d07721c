/*
 * Builds audio clips by adding voices into a float buffer owned by the caller. The buffer can come
 * from silence(), take notes and drum hits, and then be levelled and given clean ends. Voices add
 * instead of overwriting, so they may overlap, and the sum can pass full scale until normalise()
 * runs. No state is kept between calls: phase, noise source and filter live inside one note or
 * hit.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Noise.h"
#include "WavWriter.h"

namespace assetgen {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Band-limited step correction: keeps saw and square from aliasing at 22 kHz.
float polyBlep(float t, float dt) {
  // Both branches act within one sample of the wrap. Just after it the result climbs from -1 to 0,
  // just before it from 0 to 1, so a saw dropping from 1 to -1 is pulled to 0 on both sides of the
  // step.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float oscillator(Wave wave, float phase, float dt) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      return 1.0f - 4.0f * std::abs(phase - 0.5f);
    case Wave::Saw:
      return 2.0f * phase - 1.0f - polyBlep(phase, dt);
    case Wave::Square: {
      float v = phase < 0.5f ? 1.0f : -1.0f;
      v += polyBlep(phase, dt);
      // Shifting by half a cycle moves the falling edge at 0.5 to where polyBlep expects the wrap;
      // the minus sign is for a step down.
      v -= polyBlep(std::fmod(phase + 0.5f, 1.0f), dt);
      return v;
    }
    case Wave::Pulse: {
      float v = phase < 0.25f ? 1.0f : -1.0f;
      v += polyBlep(phase, dt);
      v -= polyBlep(std::fmod(phase + 0.75f, 1.0f), dt);
      return v * 0.8f;
    }
  }
  return 0.0f;
}

void addAt(Samples& out, long index, float v, bool wrap) {
  const long n = static_cast<long>(out.size());
  if (wrap) {
    // C++ % keeps the sign, hence the second modulo: with n = 100, index -1 becomes 99. The buffer
    // must not be empty here, as n is the divisor.
    out[static_cast<size_t>(((index % n) + n) % n)] += v;
  } else if (index >= 0 && index < n) {
    out[static_cast<size_t>(index)] += v;
  }
}

}  // namespace

size_t sampleCount(float seconds) { return static_cast<size_t>(std::lround(seconds * kSampleRate)); }

Samples silence(float seconds) { return Samples(sampleCount(seconds), 0.0f); }

float midiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

void addNote(Samples& out, const Note& note, bool wrap) {
  const long first = std::lround(note.start * kSampleRate);
  const size_t count = sampleCount(note.length);
  const float endFreq = note.freqEnd > 0 ? note.freqEnd : note.freq;
  float phase = 0.0f;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float u = static_cast<float>(i) / static_cast<float>(count);
    // The glide is even in pitch, not in hertz: 220 to 440 passes 311 halfway. freq must not be
    // zero, since it divides.
    float f = note.freq * std::pow(endFreq / note.freq, u);
    if (note.vibratoDepth > 0) f *= 1.0f + note.vibratoDepth * std::sin(kTwoPi * note.vibratoHz * t);
    const float dt = f / kSampleRate;
    float env = note.attack > 0 ? std::min(1.0f, t / note.attack) : 1.0f;
    env *= std::exp(-note.decay * t);
    const float left = note.length - t;
    if (note.release > 0 && left < note.release) env *= std::max(0.0f, left / note.release);
    addAt(out, first + static_cast<long>(i), oscillator(note.wave, phase, dt) * env * note.gain, wrap);
    // Accumulating the phase, instead of computing it from t, lets the frequency change without a
    // jump in the wave. Dropping the whole part keeps it in [0,1), which oscillator() relies on.
    phase += dt;
    phase -= std::floor(phase);
  }
}

void addKick(Samples& out, float start, float gain, bool wrap) {
  const long first = std::lround(start * kSampleRate);
  float phase = 0.0f;
  for (size_t i = 0; i < sampleCount(0.35f); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // The pitch drops from 155 Hz to about 50 Hz in the first tenth of a second, which makes the
    // thump.
    const float f = 45.0f + 110.0f * std::exp(-t * 30.0f);
    phase += f / kSampleRate;
    const float env = std::exp(-t * 9.0f) * std::min(1.0f, t / 0.002f);
    addAt(out, first + static_cast<long>(i), std::sin(kTwoPi * phase) * env * gain, wrap);
  }
}

void addSnare(Samples& out, float start, float gain, uint32_t seed, bool wrap) {
  const long first = std::lround(start * kSampleRate);
  Rng rng(seed);
  Biquad hp(Biquad::Kind::HighPass, 1500.0f, 0.7f);
  for (size_t i = 0; i < sampleCount(0.25f); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float noise = hp.process(rng.bipolar()) * std::exp(-t * 18.0f);
    const float body = std::sin(kTwoPi * 190.0f * t) * std::exp(-t * 30.0f) * 0.6f;
    addAt(out, first + static_cast<long>(i), (noise + body) * gain * std::min(1.0f, t / 0.001f), wrap);
  }
}

void addHat(Samples& out, float start, float gain, uint32_t seed, bool wrap) {
  const long first = std::lround(start * kSampleRate);
  Rng rng(seed);
  Biquad hp(Biquad::Kind::HighPass, 6000.0f, 0.8f);
  for (size_t i = 0; i < sampleCount(0.06f); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    addAt(out, first + static_cast<long>(i), hp.process(rng.bipolar()) * std::exp(-t * 70.0f) * gain, wrap);
  }
}

void normalise(Samples& s, float peak) {
  float m = 0.0f;
  for (float v : s) m = std::max(m, std::abs(v));
  // A silent buffer stays as it is, which avoids dividing by zero.
  if (m <= 0.0f) return;
  const float k = peak / m;
  for (float& v : s) v *= k;
}

void fadeEnds(Samples& s, float seconds) {
  // Capped at half the clip so the two fades never overlap.
  const size_t n = std::min(sampleCount(seconds), s.size() / 2);
  for (size_t i = 0; i < n; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(n);
    s[i] *= k;
    s[s.size() - 1 - i] *= k;
  }
}

void startAtZeroCrossing(Samples& s) {
  // Among rising crossings (s[i-1] <= 0 < s[i]) pick the one with the smallest jump.
  size_t best = 0;
  float bestJump = 1e30f;
  // If no rising crossing exists, best stays 0 and the rotation changes nothing.
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i - 1] <= 0.0f && s[i] > 0.0f) {
      const float jump = s[i] - s[i - 1];
      if (jump < bestJump) {
        bestJump = jump;
        best = i;
      }
    }
  }
  std::rotate(s.begin(), s.begin() + static_cast<long>(best), s.end());
}

}  // namespace assetgen
