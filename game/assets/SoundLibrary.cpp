/*
 * Builds the game's sound effects and background music from tones and filtered noise instead of
 * recordings. Each builder adds its voices to a silent buffer, and one table ties a clip name to
 * its length, builder and peak level. A request looks the name up in that table; the cached path
 * returns a clip whose samples are rendered later by a callback, while the uncached path renders
 * at once. Builders write only to the buffer they are given and read constants, so a render
 * depends on nothing but its table entry. Scene sources take their clips from a single library
 * registered with the engine's services.
 */
#include "game/assets/SoundLibrary.h"

#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/assets/Synth.h"

namespace game {

namespace {

using Buffer = Synth::Buffer;
using Noise = Synth::Noise;
using Partial = Synth::Partial;
using Tone = Synth::Tone;

constexpr float kEffectPeak = 0.5f;  // -6 dBFS
constexpr float kMusicPeak = 0.4f;   // under the effects: it plays all the time
constexpr float kBeepPeak = 0.3f;    // a steady tone sounds louder than a burst of the same peak

// Fills in the common fields of a tone; callers then override what differs, such as endHz for a
// pitch glide or a longer release. Gains only balance the voices of one sound against each other,
// since Render sets the final peak.
Tone MakeTone(float hz, float start, float length, float attack, float decay, float gain,
              std::vector<Partial> partials = {}) {
  Tone t;
  t.hz = hz;
  t.start = start;
  t.length = length;
  t.attack = attack;
  t.decay = decay;
  // The release scales with short tones so that it never takes up more than 30% of the length: a
  // 0.05 s click gets 0.015 s, and tones longer than about 0.17 s get the full 0.05 s.
  t.release = std::min(0.05f, length * 0.3f);
  t.gain = gain;
  t.partials = std::move(partials);
  return t;
}

// The noise counterpart of MakeTone. Each call passes a fixed seed, which keeps a sound identical
// on every run, and layers of the same sound use different seeds. Attack is not set here, so
// builders that need a particular onset assign it afterwards.
Noise MakeNoise(float start, float length, float lowHz, float highHz, float decay, float gain, std::uint32_t seed) {
  Noise n;
  n.start = start;
  n.length = length;
  n.lowHz = lowHz;
  n.highHz = highHz;
  n.decay = decay;
  n.gain = gain;
  n.seed = seed;
  n.release = std::min(0.03f, length * 0.3f);
  return n;
}

// Struck-bell partials: a bright attack that mellows as the upper ones fade.
const std::vector<Partial> kBell{{1, 1, 1}, {2, 0.4f, 1.6f}, {3, 0.18f, 2.2f}, {4.2f, 0.07f, 3}};
// Inharmonic partials of a small metal plate.
const std::vector<Partial> kMetal{{1, 1, 1}, {2.76f, 0.6f, 1.8f}, {5.4f, 0.35f, 2.6f}, {8.93f, 0.2f, 3.5f}};

void Click(Buffer& b) {
  Tone t = MakeTone(2400, 0, 0.05f, 0.0015f, 0.009f, 1, {{1, 1, 1}, {1.5f, 0.35f, 1.5f}});
  Synth::Add(b, t);
  Noise n = MakeNoise(0, 0.02f, 2000, 6000, 0.004f, 0.3f, 11);
  n.attack = 0.0015f;
  Synth::Add(b, n);
}

// Two overlapping bursts stand for the two flaps: the second starts at 0.14 s, before the first
// ends at 0.2 s, and is lower and softer so that they don't sound like one repeated noise.
void BoxOpen(Buffer& b) {
  Noise flap1 = MakeNoise(0, 0.2f, 400, 2500, 0.06f, 1, 21);
  flap1.attack = 0.01f;
  Noise flap2 = MakeNoise(0.14f, 0.24f, 250, 1800, 0.08f, 0.8f, 22);
  flap2.attack = 0.015f;
  Synth::Add(b, flap1);
  Synth::Add(b, flap2);
  Tone thump = MakeTone(140, 0.02f, 0.2f, 0.004f, 0.05f, 0.5f);
  thump.endHz = 90;
  Synth::Add(b, thump);
}

void Impact(Buffer& b) {
  Tone thud = MakeTone(95, 0, 0.5f, 0.003f, 0.12f, 1, {{1, 1, 1}, {2, 0.3f, 2}});
  thud.endHz = 48;
  Synth::Add(b, thud);
  Synth::Add(b, MakeNoise(0, 0.14f, 80, 900, 0.04f, 0.9f, 31));
  Synth::Add(b, MakeNoise(0, 0.06f, 800, 3000, 0.015f, 0.25f, 32));
}

void Trash(Buffer& b) {
  Tone zap = MakeTone(900, 0, 0.5f, 0.005f, 0.25f, 0.55f, {{1, 1, 1}, {2, 0.3f, 1.5f}, {3, 0.15f, 2}});
  zap.endHz = 120;
  Synth::Add(b, zap);
  // The noise band slides down from 300-4000 Hz to 100-800 Hz, following the falling zap; the last
  // burst at 0.35 s lands while this one is still sounding.
  Noise whoosh = MakeNoise(0, 0.75f, 300, 4000, 0.3f, 0.8f, 41);
  whoosh.attack = 0.05f;
  whoosh.release = 0.1f;
  whoosh.lowHzEnd = 100;
  whoosh.highHzEnd = 800;
  Synth::Add(b, whoosh);
  Synth::Add(b, MakeNoise(0.35f, 0.12f, 500, 2500, 0.04f, 0.5f, 42));
}

void ScanBeep(Buffer& b) {
  Tone t = MakeTone(1760, 0, 0.13f, 0.004f, 0, 1, {{1, 1, 1}, {2, 0.12f, 1}, {3, 0.05f, 1}});
  t.release = 0.02f;
  Synth::Add(b, t);
}

void CustomerChime(Buffer& b) {
  Synth::Add(b, MakeTone(Synth::MidiToHz(76), 0, 1.2f, 0.002f, 0.5f, 1, kBell));      // E5
  Synth::Add(b, MakeTone(Synth::MidiToHz(72), 0.35f, 1.3f, 0.002f, 0.6f, 1, kBell));  // C5
}

// The latch comes first here and the swing follows at 0.05 s; DoorClose reverses this, with the
// swing first, the thud at 0.18 s and the latch at 0.2 s.
void DoorOpen(Buffer& b) {
  Noise latch = MakeNoise(0, 0.03f, 1500, 5000, 0.008f, 0.5f, 51);
  latch.attack = 0.001f;
  Synth::Add(b, latch);
  Synth::Add(b, MakeTone(900, 0, 0.04f, 0.001f, 0.01f, 0.3f));
  Noise swing = MakeNoise(0.05f, 0.65f, 200, 1200, 0.3f, 0.5f, 52);
  swing.attack = 0.15f;
  swing.release = 0.15f;
  Synth::Add(b, swing);
  Tone creak = MakeTone(320, 0.08f, 0.45f, 0.12f, 0, 0.1f, {{1, 1, 1}, {2, 0.5f, 1}, {3, 0.3f, 1}});
  creak.endHz = 380;
  creak.release = 0.15f;
  creak.vibratoHz = 18;
  creak.vibratoDepth = 0.03f;
  Synth::Add(b, creak);
}

void DoorClose(Buffer& b) {
  Noise swing = MakeNoise(0, 0.22f, 200, 1000, 0.12f, 0.4f, 61);
  swing.attack = 0.06f;
  Synth::Add(b, swing);
  Tone thud = MakeTone(110, 0.18f, 0.38f, 0.003f, 0.07f, 1, {{1, 1, 1}, {2, 0.3f, 2}});
  thud.endHz = 70;
  Synth::Add(b, thud);
  Noise latch = MakeNoise(0.2f, 0.03f, 1500, 5000, 0.006f, 0.5f, 62);
  latch.attack = 0.001f;
  Synth::Add(b, latch);
}

void MetalSign(Buffer& b) {
  Synth::Add(b, MakeTone(620, 0, 1.1f, 0.001f, 0.35f, 1, kMetal));
  Synth::Add(b, MakeTone(680, 0.12f, 1.0f, 0.001f, 0.3f, 0.5f, kMetal));
  Noise tick = MakeNoise(0, 0.02f, 2000, 7000, 0.004f, 0.3f, 71);
  tick.attack = 0.0008f;
  Synth::Add(b, tick);
}

void Earn(Buffer& b) {
  Synth::Add(b, MakeNoise(0, 0.15f, 400, 3000, 0.05f, 0.6f, 81));  // the drawer
  const std::vector<Partial> ching{{1, 1, 1}, {2, 0.3f, 2}, {2.76f, 0.2f, 2.5f}};
  Synth::Add(b, MakeTone(Synth::MidiToHz(96), 0.08f, 0.9f, 0.002f, 0.3f, 0.8f, ching));    // C7
  Synth::Add(b, MakeTone(Synth::MidiToHz(100), 0.16f, 0.95f, 0.002f, 0.3f, 0.6f, ching));  // E7
}

void Cash(Buffer& b) {
  const float times[] = {0, 0.07f, 0.15f, 0.22f};
  const float pitches[] = {3200, 4100, 3600, 4500};
  // Each coin is quieter than the one before, with gains 1, 0.85, 0.7 and 0.55, and the uneven
  // times and pitches keep the four from sounding mechanical.
  for (int i = 0; i < 4; ++i)
    Synth::Add(b, MakeTone(pitches[i], times[i], 0.3f, 0.001f, 0.05f, 1.0f - 0.15f * static_cast<float>(i), kMetal));
}

// variant indexes the pitch tables unchecked, so it must be 0 to 2. It also shifts the noise seed,
// giving 90 to 92, so the variants differ in their tick as well as their pitch.
void ItemPut(Buffer& b, int variant) {
  const float from[] = {520, 600, 460};
  const float to[] = {380, 440, 340};
  Tone plonk = MakeTone(from[variant], 0, 0.18f, 0.002f, 0.04f, 1, {{1, 1, 1}, {2, 0.25f, 2}});
  plonk.endHz = to[variant];
  Synth::Add(b, plonk);
  Noise tick = MakeNoise(0, 0.02f, 800, 3000, 0.005f, 0.25f, 90u + static_cast<std::uint32_t>(variant));
  tick.attack = 0.001f;
  Synth::Add(b, tick);
}

// variant must be 0 or 1, as it indexes two-element tables. The thud and the low noise both start
// at 0.05 s, just after the rustle, and must stay together to be heard as one landing.
void BigBox(Buffer& b, int variant) {
  const float from[] = {85, 72};
  const float to[] = {50, 44};
  Noise rustle = MakeNoise(0, 0.32f, 300, 2000, 0.1f, 0.5f, 100u + static_cast<std::uint32_t>(variant));
  rustle.attack = 0.02f;
  Synth::Add(b, rustle);
  Tone thud = MakeTone(from[variant], 0.05f, 0.55f, 0.003f, 0.12f, 1, {{1, 1, 1}, {2, 0.4f, 2}});
  thud.endHz = to[variant];
  Synth::Add(b, thud);
  Synth::Add(b, MakeNoise(0.05f, 0.15f, 100, 700, 0.06f, 0.8f, 110u + static_cast<std::uint32_t>(variant)));
}

void LevelUp(Buffer& b) {
  const float notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  const std::vector<Partial> tone{{1, 1, 1}, {2, 0.35f, 1.5f}, {3, 0.12f, 2}};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    Synth::Add(b, MakeTone(Synth::MidiToHz(notes[i]), 0.12f * static_cast<float>(i), last ? 1.3f : 0.9f, 0.003f,
                           last ? 0.5f : 0.35f, 0.8f, tone));
  }
  // Starts together with the last note, at 3 x 0.12 = 0.36 s, and lies an octave above it (MIDI 96
  // over 84). Changing the note spacing means moving this start too.
  Tone shimmer = MakeTone(Synth::MidiToHz(96), 0.36f, 1.2f, 0.2f, 0.5f, 0.08f);
  Synth::Add(b, shimmer);
}

// Calm background loop: four chords of four seconds at 60 beats a minute,
// soft pads, a round bass and a sparse electric-piano arpeggio. Every note is
// written with wrap-around, so the tails of the last chord sound under the
// first and the loop has no seam.
constexpr float kChord = 4.0f;
// The loop must last exactly four chords, 16 s, for the wrapped tails to meet the beginning. The
// arpeggio's eight steps of 0.5 s also assume a 4 s chord, so changing kChord alone would put them
// out of step.
constexpr float kMusicSeconds = kChord * 4;

void Music(Buffer& b) {
  struct Chord {
    float bass;
    float pad[4];
  };
  const Chord chords[] = {
      {48, {64, 67, 71, 74}},  // Cmaj9
      {45, {60, 64, 67, 71}},  // Am9
      {41, {60, 64, 69, 72}},  // Fmaj7
      {43, {62, 67, 71, 76}},  // G6
  };
  const std::vector<Partial> padPartials{{1, 1, 1}, {2, 0.25f, 1}, {3, 0.08f, 1}};
  const std::vector<Partial> keys{{1, 1, 1}, {2, 0.2f, 2.5f}, {3, 0.05f, 3.5f}};
  const int pattern[8] = {0, 2, 1, 3, 2, 4, 3, 1};
  std::uint32_t seed = 2024;
  // A small linear congruential generator whose multiplication wraps modulo 2^32. The top 24 bits
  // divided by 2^24 give a value from 0 up to but not including 1, which a float holds exactly.
  // Its fixed starting seed makes the music the same on every run.
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int c = 0; c < 4; ++c) {
    const Chord& ch = chords[c];
    const float at = kChord * static_cast<float>(c);
    for (float note : ch.pad)
      for (float detune : {0.9983f, 1.0017f}) {  // two voices a few cents apart: a slow chorus
        // Each pad lasts 5.2 s, so it overlaps the next chord by 1.2 s and the two crossfade. The
        // last one starts at 12 s and would end at 17.2 s; its final 1.2 s wrap round to the start
        // of the loop.
        Tone pad = MakeTone(Synth::MidiToHz(note) * detune, at, kChord + 1.2f, 1.0f, 0, 0.06f, padPartials);
        pad.release = 1.5f;
        Synth::Add(b, pad, true);
      }
    Tone bass = MakeTone(Synth::MidiToHz(ch.bass), at, kChord - 0.1f, 0.08f, 2.5f, 0.22f, {{1, 1, 1}, {2, 0.3f, 1.5f}});
    bass.release = 0.4f;
    Synth::Add(b, bass, true);
    // The fifth arpeggio note is the chord's lowest pad note an octave up. For the first chord the
    // pattern therefore plays 64, 71, 67, 74, 71, 76, 74, 67.
    const float arp[5] = {ch.pad[0], ch.pad[1], ch.pad[2], ch.pad[3], ch.pad[0] + 12};
    for (int i = 0; i < 8; ++i) {
      // Both random values are drawn before the rest is decided, so a skipped note uses up as many
      // as a played one and changing the rest threshold leaves the other notes' velocities alone.
      // The first step of a chord never rests.
      const float chance = next();
      const float velocity = 0.7f + 0.3f * next();
      if (i > 0 && chance < 0.2f) continue;  // a few rests keep it from ticking like a clock
      Tone key = MakeTone(Synth::MidiToHz(arp[pattern[i]]), at + 0.5f * static_cast<float>(i), 1.6f, 0.004f, 0.7f,
                          0.12f * velocity, keys);
      key.release = 0.3f;
      Synth::Add(b, key, true);
    }
  }
}

using Builder = void (*)(Buffer&);
// One row of the clip table. For the one-shot effects, seconds must cover the latest start plus
// length among the builder's voices: CustomerChime's second note ends at 0.35 + 1.3 = 1.65 s,
// within its 1.7 s.
struct Entry {
  const char* name;
  float seconds;  // the clip's length, known without making it
  Builder build;
  float peak;
};

// Built on first use and never changed afterwards, so pointers to its entries stay valid for the
// rest of the program; Find and the deferred clips rely on that.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries{
      {"Click", 0.07f, Click, kEffectPeak},
      {"BoxOpen", 0.55f, BoxOpen, kEffectPeak},
      {"Impact", 0.6f, Impact, kEffectPeak},
      {"Trash", 0.85f, Trash, kEffectPeak},
      {"ScanBeep", 0.16f, ScanBeep, kBeepPeak},
      {"CustomerChime", 1.7f, CustomerChime, kEffectPeak},
      {"DoorOpen", 0.8f, DoorOpen, kEffectPeak},
      {"DoorClose", 0.6f, DoorClose, kEffectPeak},
      {"MetalSign", 1.3f, MetalSign, kEffectPeak},
      {"Earn", 1.2f, Earn, kEffectPeak},
      {"Cash", 0.6f, Cash, kEffectPeak},
      {"ItemPut1", 0.22f, [](Buffer& b) { ItemPut(b, 0); }, kEffectPeak},
      {"ItemPut2", 0.22f, [](Buffer& b) { ItemPut(b, 1); }, kEffectPeak},
      {"ItemPut3", 0.22f, [](Buffer& b) { ItemPut(b, 2); }, kEffectPeak},
      {"BigBox1", 0.9f, [](Buffer& b) { BigBox(b, 0); }, kEffectPeak},
      {"BigBox2", 0.9f, [](Buffer& b) { BigBox(b, 1); }, kEffectPeak},
      {"LevelUp", 1.7f, LevelUp, kEffectPeak},
      {"Music", kMusicSeconds, Music, kMusicPeak},
  };
  return entries;
}

const Entry* Find(std::string_view name) {
  for (const Entry& e : Entries())
    if (name == e.name) return &e;
  return nullptr;
}

// Normalising comes last because the peak is known only once all voices are mixed.
Buffer Render(const Entry& e) {
  Buffer b = Synth::Silence(e.seconds);
  e.build(b);
  Synth::Normalize(b, e.peak);
  return b;
}

}  // namespace

const std::vector<std::string>& SoundLibrary::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Entry& e : Entries()) n.emplace_back(e.name);
    return n;
  }();
  return names;
}

// The second string of each pair must match a name in Entries exactly; nothing checks it when
// compiling, and Get returns null for a mismatch.
const std::vector<std::pair<std::string, std::string>>& SoundLibrary::SoundObjects() {
  static const std::vector<std::pair<std::string, std::string>> objects{
      {"WinsoundNextLevel", "LevelUp"},
      {"BoxOpenSound", "BoxOpen"},
      {"StoneImpactFround", "Impact"},
      {"etfx_explosion_laserTrash", "Trash"},
      {"etfx_explosion_scan", "ScanBeep"},
      {"SoundEnterdNPC", "CustomerChime"},
      {"openDoorSound", "DoorOpen"},
      {"doorCloseSound", "DoorClose"},
      {"Crafting Metallic item 5", "MetalSign"},
  };
  return objects;
}

engine::AudioClip SoundLibrary::Make(std::string_view name) {
  const Entry* e = Find(name);
  if (!e) throw std::invalid_argument("no synthesised sound named '" + std::string(name) + "'");
  return engine::AudioClip(e->name, Render(*e), 1, Synth::kRate);
}

// The new library is registered before it is returned, so later calls find the same one, and with
// it the same clip cache.
SoundLibrary& SoundLibrary::Of(engine::Engine& engine) {
  if (SoundLibrary* library = engine.services().Find<SoundLibrary>()) return *library;
  auto made = std::make_shared<SoundLibrary>();
  engine.services().Provide<SoundLibrary>(made);
  return *made;
}

engine::AudioSource& SoundLibrary::CreateSource(engine::Engine& engine, const std::string& object,
                                                engine::Transform* parent, std::string_view clip, bool loop) {
  engine::GameObject& o = engine.scene().Create(object, parent);
  auto& source = o.AddComponent<engine::AudioSource>();
  source.clip = Of(engine).Get(clip);
  source.loop = loop;
  if (auto* audio = engine.services().Find<engine::AudioSystem>()) audio->Prepare(source.clip);
  if (!source.clip) engine.log().Error("No sound \"" + std::string(clip) + "\" for " + object);
  return source;
}

std::shared_ptr<const engine::AudioClip> SoundLibrary::Get(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  const Entry* e = Find(name);
  if (!e) return nullptr;
  // The frame count comes from the same seconds that Render uses for its buffer, so the length
  // announced now agrees with the samples made later. The callback captures a pointer into the
  // static table, not the caller's name, which may be gone by then.
  auto clip = std::make_shared<const engine::AudioClip>(e->name, Synth::Frames(e->seconds), 1, Synth::kRate,
                                                        [e] { return Render(*e); });
  cache_.emplace(e->name, clip);
  return clip;
}

}  // namespace game
