/*
 * Mixes mono sound into a buffer the caller owns: Silence makes the buffer, each Add sums an event
 * onto what is already there, and Normalize can then bring the result to a chosen peak. Nothing
 * limits the sum on the way, so overlapping events may pass 1. Both Add methods walk their event
 * frame by frame, shape it with Envelope and leave bounds and wrapping to Put. Times are in
 * seconds and turn into frames through kRate.
 */
#include "game/assets/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr int kTableSize = 4096;

// The extra entry repeats the start of the cycle, so Sine can read entry i + 1 in the last
// interval, 4095 to 4096, without wrapping.
const std::array<float, kTableSize + 1>& SineTable() {
  static const std::array<float, kTableSize + 1> table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i)
      t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
    return t;
  }();
  return table;
}

// xorshift32: a tiny, fully reproducible noise source.
struct NoiseSource {
  std::uint32_t state;
  // The state must not be 0: xor and shifts would keep it 0 and each sample would be -1.
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// The share of the old state a one-pole filter keeps per frame. 4000 Hz gives about 0.57; the
// floor of 1 Hz keeps the result below 1, so the filter still moves.
float OnePoleCoefficient(float hz) { return static_cast<float>(std::exp(-kTwoPi * std::max(1.0f, hz) / Synth::kRate)); }
}  // namespace

int Synth::Frames(float seconds) { return static_cast<int>(std::lround(std::max(0.0f, seconds) * kRate)); }

Synth::Buffer Synth::Silence(float seconds) { return Buffer(static_cast<std::size_t>(Frames(seconds)), 0.0f); }

float Synth::MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float Synth::Sine(double cycles) {
  // floor, not truncation, so that a negative phase wraps forward: -0.25 becomes 0.75.
  const double f = cycles - std::floor(cycles);
  const double pos = f * kTableSize;
  const int i = static_cast<int>(pos);
  const float frac = static_cast<float>(pos - i);
  const auto& t = SineTable();
  return t[static_cast<std::size_t>(i)] + (t[static_cast<std::size_t>(i) + 1] - t[static_cast<std::size_t>(i)]) * frac;
}

// The ramps and the decay multiply, so attack and release may overlap in a short event. Halfway
// through the attack the ramp is 0.5; at t equal to decay the fall alone gives 1/e.
float Synth::Envelope(float t, float length, float attack, float decay, float release) {
  if (t < 0 || t >= length) return 0;
  float e = 1;
  // Raised-cosine ramps: no corner at either end, so nothing clicks.
  if (attack > 0 && t < attack) e *= 0.5f - 0.5f * std::cos(static_cast<float>(kTwoPi) * 0.5f * t / attack);
  if (release > 0 && t > length - release)
    e *= 0.5f - 0.5f * std::cos(static_cast<float>(kTwoPi) * 0.5f * (length - t) / release);
  if (decay > 0) e *= std::exp(-t / decay);
  return e;
}

void Synth::Put(Buffer& b, long index, float v, bool wrap) {
  const long n = static_cast<long>(b.size());
  if (n == 0) return;
  // The remainder keeps the sign of index, hence the second step: -3 in 10 frames gives -3, then
  // 7. Without wrap, frames outside the buffer are dropped.
  if (wrap) index = ((index % n) + n) % n;
  if (index >= 0 && index < n) b[static_cast<std::size_t>(index)] += v;
}

void Synth::Add(Buffer& b, const Tone& t, bool wrap) {
  const long first = std::lround(t.start * kRate);
  const long count = std::lround(t.length * kRate);
  static const std::vector<Partial> kPure(1);
  const std::vector<Partial>& partials = t.partials.empty() ? kPure : t.partials;
  std::vector<double> phase(partials.size(), 0.0);
  for (long i = 0; i < count; ++i) {
    const float time = static_cast<float>(i) / kRate;
    // The decay passed is 0 because each partial fades at its own speed below.
    const float env = Envelope(time, t.length, t.attack, 0, t.release);
    if (env <= 0 && i > 0) continue;
    float hz = t.hz;
    if (t.endHz > 0) hz = t.hz * std::pow(t.endHz / t.hz, time / t.length);  // glides are exponential, like pitch
    if (t.vibratoDepth > 0) hz *= 1.0f + t.vibratoDepth * Sine(static_cast<double>(t.vibratoHz) * time);
    float v = 0;
    for (std::size_t p = 0; p < partials.size(); ++p) {
      const Partial& part = partials[p];
      const float decay = t.decay > 0 ? std::exp(-time * part.decay / t.decay) : 1.0f;
      v += part.gain * decay * Sine(phase[p]);
      // Phase is summed step by step, in cycles, because hz may change each frame; taking it from
      // hz times time would make the wave jump during a glide or vibrato.
      phase[p] += static_cast<double>(hz * part.ratio) / kRate;
    }
    Put(b, first + i, v * env * t.gain, wrap);
  }
}

void Synth::Add(Buffer& b, const Noise& n, bool wrap) {
  const long first = std::lround(n.start * kRate);
  const long count = std::lround(n.length * kRate);
  NoiseSource src{n.seed ? n.seed : 1u};
  float lp1 = 0, lp2 = 0, hpState = 0;
  for (long i = 0; i < count; ++i) {
    const float time = static_cast<float>(i) / kRate;
    const float u = n.length > 0 ? time / n.length : 0;
    // Sweeps run linearly in Hz, unlike a tone's glide: 200 to 600 is at 400 halfway.
    const float lo = n.lowHzEnd > 0 ? n.lowHz + (n.lowHzEnd - n.lowHz) * u : n.lowHz;
    const float hi = n.highHzEnd > 0 ? n.highHz + (n.highHzEnd - n.highHz) * u : n.highHz;
    const float x = src.Next();
    // Two low-pass poles at the top edge, then a high-pass at the bottom edge.
    const float a = OnePoleCoefficient(hi);
    lp1 = lp1 * a + x * (1 - a);
    lp2 = lp2 * a + lp1 * (1 - a);
    const float c = OnePoleCoefficient(lo);
    // hpState follows what lies below the low edge; subtracting it from lp2 leaves the band.
    hpState = hpState * c + lp2 * (1 - c);
    const float band = lp2 - hpState;
    Put(b, first + i, band * Envelope(time, n.length, n.attack, n.decay, n.release) * n.gain, wrap);
  }
}

float Synth::Peak(const Buffer& b) {
  float p = 0;
  for (float s : b) p = std::max(p, std::fabs(s));
  return p;
}

void Synth::Normalize(Buffer& b, float peak) {
  const float p = Peak(b);
  // A silent or empty buffer stays as it is, which also avoids dividing by 0.
  if (p <= 0) return;
  const float k = peak / p;
  for (float& s : b) s *= k;
}

}  // namespace game
