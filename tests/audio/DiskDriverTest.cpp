#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "tests/support/RawAudio.h"

using namespace engine;
using test_support::ReadFloats;

namespace {

// A short click: a decaying 2 kHz burst.
std::shared_ptr<const AudioClip> Click() {
  std::vector<float> s(2205);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / 44100.0f;
    s[i] = 0.5f * std::exp(-t * 80.0f) * std::sin(2 * 3.14159265f * 2000.0f * t);
  }
  return std::make_shared<const AudioClip>("Click", std::move(s), 1, 44100);
}

}  // namespace

// The real SDL output path, recorded by SDL's disk driver.
TEST(DiskDriver, RecordsWhatWasPlayed) {
  const std::string path = ::testing::TempDir() + "vornmart_audio_disk.raw";
  std::remove(path.c_str());
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  {
    Engine engine{EngineConfig{1, false}};
    auto audio = AudioSystem::Create(engine.log(), AudioSettings{false, 44100, 512});
    engine.Provide<AudioSystem>(audio);
    ASSERT_TRUE(audio->hasDevice()) << engine.log().lines().back().text;
    EXPECT_TRUE(engine.log().Contains("SDL driver 'disk'"));

    auto& source = engine.scene().Create("Click").AddComponent<AudioSource>();
    source.clip = Click();
    source.Play();
    // Until the device thread has pulled the whole click and some silence
    // after it into the file (the device writes silence from the moment it
    // opens); a loaded machine may take long.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto recorded = [&] {
      const std::vector<float> pcm = ReadFloats(path);
      for (std::size_t i = 0; i < pcm.size(); ++i)
        if (std::fabs(pcm[i]) > 0.3f) return pcm.size() >= i + 2205u * 2 + 1024;
      return false;
    };
    while ((source.isPlaying() || !recorded()) && std::chrono::steady_clock::now() < deadline) {
      engine.Step(0.02f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(source.isPlaying());
  }  // closing the device flushes the file
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");

  const std::vector<float> pcm = ReadFloats(path);
  ASSERT_GT(pcm.size(), 2205u * 2) << "the disk driver wrote too little";
  float peak = 0;
  double energy = 0;
  for (float s : pcm) {
    ASSERT_TRUE(std::isfinite(s));
    peak = std::max(peak, std::fabs(s));
    energy += static_cast<double>(s) * s;
  }
  EXPECT_GT(peak, 0.3f);   // the click, not silence
  EXPECT_LE(peak, 0.51f);  // and not louder than it is
  EXPECT_GT(energy, 1.0);
  std::remove(path.c_str());
}
