/*
 * Checks the play state of audio sources with no sound device, where engine steps alone move
 * playback forward. The fixture registers an audio system on the null device, and Run advances the
 * engine in steps of 0.02 s so that clips of known length end at predictable times. The tests
 * cover restarting, looping, pitch, activation and copying, and finally an engine that has no
 * audio service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> Tone(float seconds) {
  std::vector<float> s(static_cast<std::size_t>(seconds * 44100), 0.1f);
  return std::make_shared<const AudioClip>("tone", std::move(s), 1, 44100);
}

// Headless: the null device, as in tests and dedicated runs.
struct AudioSourceTest : ::testing::Test {
  Engine engine{EngineConfig{1, false}};
  std::shared_ptr<AudioSystem> audio;
  AudioSourceTest() {
    audio = AudioSystem::Create(engine.log(), AudioSettings{true});
    // The system is registered with the engine before any source exists, so each source made by
    // MakeSource has it from the start.
    engine.Provide<AudioSystem>(audio);
  }
  AudioSource& MakeSource(const char* name, float seconds) {
    auto& s = engine.scene().Create(name).AddComponent<AudioSource>();
    s.clip = Tone(seconds);
    return s;
  }
  void Run(float seconds) {
    // The small margin keeps rounding in the running sum from adding a step: Run(0.4f) is meant to
    // take 20 steps, not 21.
    for (float t = 0; t < seconds - 1e-4f; t += 0.02f) engine.Step(0.02f);
  }
};

}  // namespace

TEST_F(AudioSourceTest, NullDeviceSaysSoOnceAndSourcesStillPlay) {
  EXPECT_FALSE(audio->hasDevice());
  EXPECT_EQ(engine.log().Count("Audio: no sound (headless run)"), 1);
  AudioSource& s = MakeSource("BoxOpenSound", 0.5f);
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  Run(0.4f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.4f, 1e-3f);
  Run(0.2f);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio->soundingSources(), 0);  // nothing was queued for a mixer nobody pulls
}

TEST_F(AudioSourceTest, SecondPlayRestartsFromTheBeginning) {
  AudioSource& s = MakeSource("doorCloseSound", 0.5f);
  s.Play();
  Run(0.4f);
  s.Play();
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  Run(0.4f);
  EXPECT_TRUE(s.isPlaying());  // 0.8 s after the first play: only the restart keeps it going
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, LoopsPlayUntilStoppedAndPitchScalesDuration) {
  AudioSource& music = MakeSource("Music", 0.3f);
  music.loop = true;
  AudioSource& fast = MakeSource("Fast", 0.3f);
  fast.pitch = 2;
  music.Play();
  fast.Play();
  // At pitch 2 the 0.3 s clip lasts 0.15 s, so it is over by now.
  Run(0.2f);
  EXPECT_FALSE(fast.isPlaying());
  Run(1.0f);
  EXPECT_TRUE(music.isPlaying());
  // After 1.2 s the time still lies inside the clip, so it wraps instead of growing.
  EXPECT_LT(music.time(), 0.3f);
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioSourceTest, ActivationRulesFollowTheObject) {
  AudioSource& s = MakeSource("Crafting Metallic item 5", 1);
  s.gameObject().SetActive(false);
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(engine.log().Contains("Can not play a disabled audio source: Crafting Metallic item 5"));

  // playOnAwake starts the clip when the object becomes active; deactivating stops it.
  s.playOnAwake = true;
  s.gameObject().SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.isPlaying());

  // A copy takes the settings but not the playback.
  s.gameObject().SetActive(true);
  // Cleared only after activation has started the source. The original is therefore playing when
  // it is copied, and the copy has no reason of its own to start.
  s.playOnAwake = false;
  GameObject& tpl = engine.scene().CreateTemplate("SoundTemplate");
  tpl.AddComponent<AudioSource>(s);
  GameObject& copy = engine.scene().Instantiate(tpl);
  AudioSource* c = copy.GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  // The copy refers to the same clip object.
  EXPECT_EQ(c->clip, s.clip);
  EXPECT_FALSE(c->isPlaying());
}

TEST_F(AudioSourceTest, NoClipOrNoServiceIsHarmless) {
  Engine bare{EngineConfig{2, false}};
  auto& s = bare.scene().Create("Lonely").AddComponent<AudioSource>();
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  s.clip = Tone(0.1f);
  s.Play();  // no audio service at all: the play state is still kept
  EXPECT_TRUE(s.isPlaying());
  bare.Step(0.2f);
  EXPECT_FALSE(s.isPlaying());
}
