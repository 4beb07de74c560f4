/*
 * Drives the mixer without a device by pulling blocks of stereo frames and checking single
 * samples. Most clips hold a constant value, so the output shows the gain directly and a change in
 * it comes from a fade, the limiter or the end of a voice. Starting, stopping and volume changes
 * are ramped, so the tests read settled levels only after kFade frames. Voices are addressed by
 * id, and their number is checked after rendering, because that is when finished voices go away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> Constant(float value, int frames, int rate = 44100) {
  return std::make_shared<AudioClip>("dc", std::vector<float>(static_cast<std::size_t>(frames), value), 1, rate);
}

// Renders frames of stereo and returns them.
std::vector<float> Render(AudioMixer& m, int frames) {
  // Samples are interleaved: frame i has its left sample at 2 * i and its right one at 2 * i + 1.
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  m.Render(out.data(), frames);
  return out;
}

// The start is an index into the samples, not a frame, so skipping a fade takes 2 * kFade.
float Peak(const std::vector<float>& v, std::size_t from = 0) {
  float p = 0;
  for (std::size_t i = from; i < v.size(); ++i) p = std::max(p, std::fabs(v[i]));
  return p;
}

// 0.005 * 44100 is 220.5.
constexpr int kFade = 221;  // frames of the 5 ms fade at 44.1 kHz, rounded up

}  // namespace

TEST(AudioMixer, TwoVoicesSumWithinTheLimiterRange) {
  struct Case {
    float a, volumeA, b, volumeB;
  };
  // The sums are 0.5, 0.25 - 0.1 = 0.15 and 0.8, all in the range that the limiter passes
  // unchanged.
  for (Case c : {Case{0.2f, 1, 0.3f, 1}, Case{0.5f, 0.5f, -0.1f, 1}, Case{0.4f, 1, 0.4f, 1}}) {
    AudioMixer m;
    m.Play(1, Constant(c.a, 4000), c.volumeA);
    m.Play(2, Constant(c.b, 4000), c.volumeB);
    const auto out = Render(m, 1000);
    const float expected = c.a * c.volumeA + c.b * c.volumeB;
    for (int i = kFade; i < 1000; ++i) {
      ASSERT_NEAR(out[2 * i], expected, 1e-5f) << "frame " << i;
      ASSERT_NEAR(out[2 * i + 1], expected, 1e-5f);
    }
    EXPECT_EQ(m.activeVoices(), 2);
  }
}

TEST(AudioMixer, LoudSumsAreBentBelowFullScale) {
  AudioMixer m;
  m.Play(1, Constant(0.7f, 4000), 1);
  m.Play(2, Constant(0.7f, 4000), 1);
  m.Play(3, Constant(0.7f, 4000), 1);
  const auto out = Render(m, 1000);
  // Index 1998 is the left sample of frame 999, the last one rendered.
  EXPECT_GT(out[1998], AudioMixer::kLimitThreshold);
  EXPECT_LT(out[1998], 1.0f);
  EXPECT_FLOAT_EQ(out[1998], AudioMixer::SoftLimit(2.1f));
}

TEST(AudioMixer, SoftLimitIsIdentityThenSmoothAndBounded) {
  EXPECT_EQ(AudioMixer::SoftLimit(0.5f), 0.5f);
  EXPECT_EQ(AudioMixer::SoftLimit(-0.8f), -0.8f);
  EXPECT_LT(AudioMixer::SoftLimit(1.2f), 1.0f);
  float last = 0;
  for (float x = 0; x < 20; x += 0.01f) {
    const float y = AudioMixer::SoftLimit(x);
    ASSERT_GE(y, last) << x;            // monotone
    ASSERT_LE(y, 1.0f) << x;            // never past full scale
    // Inputs are 0.01 apart and the curve must not be steeper than 1; the extra 0.0001 absorbs
    // float rounding.
    ASSERT_LT(y - last, 0.0101f) << x;  // no jump at the knee
    EXPECT_FLOAT_EQ(AudioMixer::SoftLimit(-x), -y);
    last = y;
  }
}

TEST(AudioMixer, StartAndStopAreRampedNotStepped) {
  AudioMixer m;
  m.Play(7, Constant(0.5f, 44100), 1);
  auto out = Render(m, 512);
  EXPECT_LT(std::fabs(out[0]), 0.01f);  // the first frame is nearly silent
  // Compares neighbouring frames of the left channel. An even fade to 0.5 over 221 frames moves
  // about 0.0023 per frame, while an unfaded start would jump by 0.5.
  for (int i = 1; i < 512; ++i) ASSERT_LE(std::fabs(out[2 * i] - out[2 * i - 2]), 0.01f) << i;
  m.Stop(7);
  out = Render(m, 512);
  EXPECT_GT(out[0], 0.49f);
  for (int i = 1; i < 512; ++i) ASSERT_LE(std::fabs(out[2 * i] - out[2 * i - 2]), 0.01f) << i;
  EXPECT_EQ(Peak(out, 2 * kFade), 0.0f);
  EXPECT_EQ(m.activeVoices(), 0);
}

TEST(AudioMixer, ReplayingAnIdCrossfadesIntoAFreshStart) {
  // A ramp makes the play position audible: sample i is i / n.
  const int n = 4000;
  std::vector<float> ramp(n);
  for (int i = 0; i < n; ++i) ramp[static_cast<std::size_t>(i)] = 0.5f * static_cast<float>(i) / n;
  auto clip = std::make_shared<const AudioClip>("ramp", ramp, 1, 44100);
  AudioMixer m;
  m.Play(3, clip, 1);
  Render(m, 2000);
  m.Play(3, clip, 1);
  // A single frame is far shorter than the fade, so the old play is still sounding.
  auto out = Render(m, 1);
  EXPECT_EQ(m.activeVoices(), 2);  // the old play fades out under the new
  out = Render(m, 1000);
  EXPECT_EQ(m.activeVoices(), 1);
  // 1001 frames into the new play: the ramp's value there.
  EXPECT_NEAR(out[2 * 999], ramp[1000], 1e-4f);
}

TEST(AudioMixer, ClipsEndLoopsWrapAndRatesConvert) {
  AudioMixer m;
  m.Play(1, Constant(0.25f, 300), 1);
  m.Play(2, Constant(0.25f, 300), 1, 1, true);
  m.Play(3, Constant(0.25f, 300, 22050), 1);  // half the rate: lasts 600 output frames
  auto out = Render(m, 500);
  EXPECT_EQ(m.activeVoices(), 2);
  EXPECT_NEAR(out[2 * 450], 0.5f, 1e-5f);  // the loop and the slow clip
  out = Render(m, 500);
  EXPECT_EQ(m.activeVoices(), 1);
  // Frame 400 of this block is output frame 900, well past the 600 frames of the slow clip.
  EXPECT_NEAR(out[2 * 400], 0.25f, 1e-5f);  // the loop alone
  m.StopAll();
  Render(m, 500);
  EXPECT_EQ(m.activeVoices(), 0);
}

TEST(AudioMixer, StereoChannelsStaySeparateAndMasterScales) {
  std::vector<float> lr;
  for (int i = 0; i < 2000; ++i) {
    lr.push_back(0.4f);
    lr.push_back(-0.2f);
  }
  AudioMixer m;
  m.Play(1, std::make_shared<const AudioClip>("lr", lr, 2, 44100), 1);
  auto out = Render(m, 600);
  EXPECT_NEAR(out[1000], 0.4f, 1e-5f);
  EXPECT_NEAR(out[1001], -0.2f, 1e-5f);
  m.SetMasterVolume(0.5f);
  out = Render(m, 600);
  EXPECT_NEAR(out[1000], 0.2f, 1e-5f);
  EXPECT_NEAR(out[1001], -0.1f, 1e-5f);
  m.SetParams(1, 0, 1);  // a volume change is ramped too
  out = Render(m, 600);
  EXPECT_GT(out[0], 0.19f);
  // Three blocks make 1800 frames and the clip has 2000, so this silence comes from the volume and
  // not from the clip running out.
  EXPECT_EQ(out[1000], 0.0f);
}

TEST(AudioClipTest, RejectsBadShapesAndCleansSamples) {
  // Three samples cannot be split into two channels; the next two cases are an unsupported channel
  // count and a rate of zero.
  EXPECT_THROW(AudioClip("x", {0, 0, 0}, 2, 44100), std::invalid_argument);
  EXPECT_THROW(AudioClip("x", {0}, 3, 44100), std::invalid_argument);
  EXPECT_THROW(AudioClip("x", {0}, 1, 0), std::invalid_argument);
  AudioClip c("x", {0.5f, NAN, INFINITY, -0.5f}, 2, 22050);
  EXPECT_EQ(c.samples(), 2);
  // The arguments are frame, then channel, so these two read the NAN and the INFINITY, both
  // replaced by 0.
  EXPECT_EQ(c.Sample(0, 1), 0.0f);
  EXPECT_EQ(c.Sample(1, 0), 0.0f);
  EXPECT_FLOAT_EQ(c.length(), 2.0f / 22050);
  const std::int16_t pcm[] = {16384, -32768};
  AudioClip p = AudioClip::FromInt16("pcm", pcm, 2, 1, 8000);
  // Dividing by 32768 gives 16384 / 32768 = 0.5, and the lowest value lands exactly on -1.
  EXPECT_FLOAT_EQ(p.Sample(0, 0), 0.5f);
  EXPECT_FLOAT_EQ(p.Sample(1, 0), -1.0f);
}
