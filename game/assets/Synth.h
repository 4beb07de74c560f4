#pragma once

#include <cstdint>
#include <vector>

namespace game {

// Small additive synthesiser for the game's sound effects and music: tones
// made of partials, filtered noise bursts, all at 44.1 kHz mono float.
// Everything is deterministic (noise comes from a seeded generator), and every
// event has a rounded attack and release so no sound starts or ends on a step.
class Synth {
 public:
  static constexpr int kRate = 44100;
  using Buffer = std::vector<float>;

  struct Partial {
    float ratio = 1;  // frequency multiple of the tone's pitch
    float gain = 1;
    float decay = 1;  // multiplies the decay speed: upper partials fade faster above 1
  };

  struct Tone {
    float hz = 440;
    float endHz = 0;  // glide target over the tone's length; 0: no glide
    float start = 0;  // seconds
    float length = 1;
    float attack = 0.005f;
    float decay = 0;  // seconds for the level to fall to 1/e; 0: held
    float release = 0.02f;
    float gain = 1;
    float vibratoHz = 0;
    float vibratoDepth = 0;         // fraction of the pitch
    std::vector<Partial> partials;  // empty: a pure sine
  };

  struct Noise {
    float start = 0;
    float length = 0.1f;
    float attack = 0.002f;
    float decay = 0.05f;
    float release = 0.01f;
    float gain = 1;
    float lowHz = 200;  // band edges; the band may sweep to the *End values
    float highHz = 4000;
    float lowHzEnd = 0;
    float highHzEnd = 0;
    std::uint32_t seed = 1;
  };

  // The frames of seconds of sound: the size of Silence(seconds).
  static int Frames(float seconds);
  static Buffer Silence(float seconds);
  static float MidiToHz(float note);
  // Adds the tone; with wrap, what runs past the end continues at the start
  // (for seamless loops).
  static void Add(Buffer& b, const Tone& t, bool wrap = false);
  static void Add(Buffer& b, const Noise& n, bool wrap = false);
  // Scales so the largest sample is peak.
  static void Normalize(Buffer& b, float peak);
  static float Peak(const Buffer& b);
  // sin(2 pi cycles) from a table.
  static float Sine(double cycles);

 private:
  static float Envelope(float t, float length, float attack, float decay, float release);
  static void Put(Buffer& b, long index, float v, bool wrap);
};

}  // namespace game
