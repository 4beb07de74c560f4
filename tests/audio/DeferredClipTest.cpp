#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "tests/support/RawAudio.h"

using namespace engine;

namespace {

// A deferred clip of frames mono frames at 44.1 kHz that counts its renders.
std::shared_ptr<const AudioClip> Counted(int frames, std::atomic<int>& renders, float level = 0.25f) {
  return std::make_shared<const AudioClip>("counted", frames, 1, 44100, [frames, &renders, level] {
    ++renders;
    return std::vector<float>(static_cast<std::size_t>(frames), level);
  });
}

}  // namespace

TEST(DeferredClip, KnowsItsLengthAndIsMadeOnceForAllItsCopies) {
  std::atomic<int> renders = 0;
  auto clip = Counted(22050, renders);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->samples(), 22050);
  EXPECT_FALSE(clip->empty());
  EXPECT_FALSE(clip->ready());
  EXPECT_EQ(renders, 0);

  const AudioClip copy = *clip;
  std::vector<std::thread> readers;
  for (int i = 0; i < 4; ++i) readers.emplace_back([&] { EXPECT_EQ(clip->data().size(), 22050u); });
  for (auto& t : readers) t.join();
  EXPECT_TRUE(copy.ready());
  EXPECT_EQ(copy.data().size(), 22050u);
  EXPECT_EQ(renders, 1);
  EXPECT_FLOAT_EQ(copy.Sample(100, 0), 0.25f);
}

TEST(DeferredClip, ARenderOfTheWrongSizeIsFittedAndCleaned) {
  const AudioClip longer("long", 3, 2, 44100, [] { return std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}; });
  EXPECT_EQ(longer.data(), (std::vector<float>{1, 2, 3, 4, 5, 6}));
  const AudioClip shorter("short", 2, 1, 44100, [] { return std::vector<float>{NAN}; });
  EXPECT_EQ(shorter.data(), (std::vector<float>{0, 0}));
  EXPECT_THROW(AudioClip("x", -1, 1, 44100, [] { return std::vector<float>{}; }), std::invalid_argument);
  EXPECT_THROW(AudioClip("x", 1, 3, 44100, [] { return std::vector<float>{}; }), std::invalid_argument);
}

// Without a device a source keeps time with its clip, which is never made.
TEST(DeferredClip, ANullDeviceNeverMakesIt) {
  Engine engine{EngineConfig{1, false}};
  auto audio = AudioSystem::Create(engine.log(), AudioSettings{true});
  engine.Provide<AudioSystem>(audio);
  std::atomic<int> renders = 0;
  auto& source = engine.scene().Create("Music").AddComponent<AudioSource>();
  source.clip = Counted(44100, renders);
  audio->Prepare(source.clip);
  source.Play();
  for (int i = 0; i < 30; ++i) engine.Step(0.02f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.6f, 1e-3f);
  for (int i = 0; i < 25; ++i) engine.Step(0.02f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(renders, 0);
  EXPECT_FALSE(source.clip->ready());
}

// A game with a real output, SDL's disk driver, recording to a file of its
// own (ctest runs the tests side by side).
struct RecordedRun {
  std::string path =
      ::testing::TempDir() + "vornmart_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw";
  std::unique_ptr<Engine> engine;
  std::shared_ptr<AudioSystem> audio;
  RecordedRun() {
    std::remove(path.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    engine = std::make_unique<Engine>(EngineConfig{1, false});
    audio = AudioSystem::Create(engine->log(), AudioSettings{false, 44100, 512});
    engine->Provide<AudioSystem>(audio);
  }
  ~RecordedRun() {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::remove(path.c_str());
  }
  // The loudest sample recorded, once the game has ended (closing the device flushes the file).
  float PeakAtTheEnd() {
    audio.reset();
    engine.reset();
    float peak = 0;
    for (float s : test_support::ReadFloats(path)) peak = std::max(peak, std::fabs(s));
    return peak;
  }
};

// Steps the game with the wall clock until the mixer has sounded and fallen
// silent again (10 s at most); false when it never sounded.
bool PlayOut(Engine& engine, AudioSystem& audio) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool sounded = false;
  while (std::chrono::steady_clock::now() < deadline && !(sounded && audio.mixer().activeVoices() == 0)) {
    engine.Step(0.001f);
    sounded = sounded || audio.mixer().activeVoices() > 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return sounded;
}

// Loud for its first share of frames, quiet after.
std::vector<float> LoudThenQuiet(int frames, int loud) {
  std::vector<float> s(static_cast<std::size_t>(frames), 0.2f);
  std::fill(s.begin(), s.begin() + loud, 0.9f);
  return s;
}

// With a device a long clip is made on another thread while the game runs
// on; the source then sounds from where its own clock has got to.
TEST(DeferredClip, ARealDeviceMakesALongClipAwayFromTheGameAndPlaysItFromTheSourcesTime) {
  RecordedRun run;
  ASSERT_TRUE(run.audio->hasDevice());
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> onTheGameThread = false;
  const auto game = std::this_thread::get_id();
  auto& source = run.engine->scene().Create("Music").AddComponent<AudioSource>();
  source.clip = std::make_shared<const AudioClip>("slow", 3 * 44100, 1, 44100, [&, released] {
    onTheGameThread = std::this_thread::get_id() == game;
    released.wait();
    return LoudThenQuiet(3 * 44100, 44100 * 3 / 2);
  });
  source.Play();
  for (int i = 0; i < 80; ++i) run.engine->Step(0.02f);  // 1.6 s: the game runs on while the clip is made
  EXPECT_FALSE(source.clip->ready());
  release.set_value();
  EXPECT_TRUE(PlayOut(*run.engine, *run.audio));
  EXPECT_FALSE(onTheGameThread);
  const float peak = run.PeakAtTheEnd();
  EXPECT_GT(peak, 0.15f);  // the quiet half was heard
  EXPECT_LT(peak, 0.25f);  // and the loud half, which the source's clock had passed, was not
}

// A short clip played before the worker made it is made at once and sounds from its start.
TEST(DeferredClip, AShortClipPlayedBeforeItIsMadeSoundsFromItsStart) {
  RecordedRun run;
  ASSERT_TRUE(run.audio->hasDevice());
  auto& source = run.engine->scene().Create("Click").AddComponent<AudioSource>();
  source.clip = std::make_shared<const AudioClip>("click", 8820, 1, 44100, [] { return LoudThenQuiet(8820, 2205); });
  source.Play();
  EXPECT_TRUE(source.clip->ready());
  EXPECT_TRUE(PlayOut(*run.engine, *run.audio));
  EXPECT_GT(run.PeakAtTheEnd(), 0.85f);  // its loud start was heard
}
