/*
 * Holds the clips of SoundLibrary to limits a listener would notice: level, offset, quiet edges, a
 * smooth loop join, and the same samples each time they are made. Clips are reached two ways,
 * through Get on a library, which shares one clip and defers its samples, and through the static
 * Make, which gives a separate clip to compare against. The names come from SoundLibrary::Names(),
 * so a newly listed clip falls under the general checks at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include "game/assets/SoundLibrary.h"

using game::SoundLibrary;

namespace {

struct Level {
  float peak = 0;
  double rms = 0;
  double mean = 0;
};

// Sums run in double so that long clips lose little to rounding. An empty s divides zero by zero,
// and the resulting NaN fails the rms and mean checks.
Level Measure(const std::vector<float>& s) {
  Level l;
  double sum = 0, sq = 0;
  for (float x : s) {
    l.peak = std::max(l.peak, std::fabs(x));
    sum += x;
    sq += static_cast<double>(x) * x;
  }
  l.mean = sum / static_cast<double>(s.size());
  l.rms = std::sqrt(sq / static_cast<double>(s.size()));
  return l;
}

}  // namespace

TEST(SoundLibrary, EveryClipIsAudibleAndWithinLevelLimits) {
  SoundLibrary lib;
  ASSERT_GE(SoundLibrary::Names().size(), 18u);
  for (const std::string& name : SoundLibrary::Names()) {
    SCOPED_TRACE(name);
    auto clip = lib.Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 44100);
    const Level l = Measure(clip->data());
    EXPECT_GT(l.peak, 0.25f);         // not silent, not timid
    EXPECT_LE(l.peak, 0.5f + 1e-4f);  // about -6 dBFS at most
    EXPECT_GT(l.rms, 0.01);
    EXPECT_LT(std::fabs(l.mean), 0.01);  // no offset to thump when it starts
    for (float x : clip->data()) ASSERT_TRUE(std::isfinite(x));
    // Music is a loop of 10 to 20 s that must join end to start, so the length limit and the
    // resting edges below do not apply to it.
    if (name == "Music") continue;
    EXPECT_LT(clip->length(), 2.0f);
    // Effects start and end at rest: no click at either edge.
    const auto& d = clip->data();
    EXPECT_LT(std::fabs(d[0]), 0.005f);
    // Ten samples last about 0.23 ms, so this also catches an abrupt attack right after a quiet
    // first sample.
    for (int i = 0; i < 10; ++i) ASSERT_LT(std::fabs(d[static_cast<std::size_t>(i)]), 0.05f) << "sample " << i;
    EXPECT_LT(std::fabs(d.back()), 0.01f);
  }
}

// A clip asked for is not made until it is read, and its length is the made one's.
TEST(SoundLibrary, AClipKnowsItsLengthBeforeItIsMade) {
  SoundLibrary lib;
  for (const std::string& name : SoundLibrary::Names()) {
    SCOPED_TRACE(name);
    auto clip = lib.Get(name);
    // This has to come before data(), because reading the samples is what makes the clip ready.
    EXPECT_FALSE(clip->ready());
    EXPECT_EQ(clip->samples(), SoundLibrary::Make(name).samples());
    EXPECT_EQ(clip->data(), SoundLibrary::Make(name).data());
    EXPECT_TRUE(clip->ready());
  }
}

TEST(SoundLibrary, MusicLoopJoinsWithoutAClick) {
  const engine::AudioClip music = SoundLibrary::Make("Music");
  EXPECT_GE(music.length(), 10.0f);
  EXPECT_LE(music.length(), 20.0f);
  const auto& d = music.data();
  const std::size_t n = d.size();
  float largestStep = 0;
  for (std::size_t i = 1; i < n; ++i) largestStep = std::max(largestStep, std::fabs(d[i] - d[i - 1]));
  // When the loop repeats, the sample after d[n - 1] is d[0], so this is the step heard at the
  // join.
  const float seam = std::fabs(d[0] - d[n - 1]);
  EXPECT_LT(seam, 0.02f);
  EXPECT_LE(seam, largestStep);  // the join is no sharper than any step inside the loop
  // The slope carries across the join too.
  const float slopeBefore = d[n - 1] - d[n - 2];
  const float slopeAcross = d[0] - d[n - 1];
  // An end of 0.10, 0.11 followed by a start of 0.12 has a slope of 0.01 on both sides and passes.
  EXPECT_LT(std::fabs(slopeAcross - slopeBefore), 0.005f);
}

TEST(SoundLibrary, SynthesisIsDeterministicAndVariantsDiffer) {
  const auto a = SoundLibrary::Make("ItemPut1");
  const auto b = SoundLibrary::Make("ItemPut1");
  EXPECT_EQ(a.data(), b.data());
  EXPECT_NE(SoundLibrary::Make("ItemPut2").data(), a.data());
  EXPECT_NE(SoundLibrary::Make("BigBox1").data(), SoundLibrary::Make("BigBox2").data());

  SoundLibrary lib;
  EXPECT_EQ(lib.Get("Click"), lib.Get("Click"));  // built once, then shared
}

TEST(SoundLibrary, UnknownNamesAreRefusedAndSceneObjectsAreCovered) {
  SoundLibrary lib;
  EXPECT_EQ(lib.Get("Kazoo"), nullptr);
  EXPECT_THROW(SoundLibrary::Make("Kazoo"), std::invalid_argument);
  // The two iterators come from separate calls, so Names() has to return the same container both
  // times. The set drops duplicates, and equal sizes below therefore mean no name is listed twice.
  const std::set<std::string> names(SoundLibrary::Names().begin(), SoundLibrary::Names().end());
  EXPECT_EQ(names.size(), SoundLibrary::Names().size());
  for (const auto& [object, clip] : SoundLibrary::SoundObjects()) EXPECT_TRUE(names.count(clip)) << object;
  EXPECT_EQ(SoundLibrary::SoundObjects().size(), 9u);
}
