#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/FrameCost.h"

namespace {

std::string Measure(long total, long window, long ran) {
  FrameCost cost(total, window);
  for (long f = 0; f < ran; ++f) cost.BeforeFrame(f);
  cost.Finish(ran);
  return cost.Summary();
}

}  // namespace

TEST(FrameCost, TellsTheFirstAndLastWindowsOfARunThatEnded) {
  const std::regex both(R"(frame-ms first 0 s \d+\.\d{3} last 0 s \d+\.\d{3} \(\d+\.\d\dx\))");
  EXPECT_TRUE(std::regex_match(Measure(100, 30, 100), both)) << Measure(100, 30, 100);
  // A run shorter than two windows halves them.
  EXPECT_TRUE(std::regex_match(Measure(8, 30, 8), both)) << Measure(8, 30, 8);
  EXPECT_TRUE(std::regex_match(Measure(1, 30, 1), std::regex(R"(frame-ms first 0 s \d+\.\d{3})"))) << Measure(1, 30, 1);
  // 36,000 frames are ten minutes.
  EXPECT_EQ(Measure(216000, 36000, 0), "");
  EXPECT_TRUE(Measure(216000, 36000, 40000).starts_with("frame-ms first 600 s "));
}

TEST(FrameCost, ARunThatStoppedEarlyTellsOnlyWhatItMeasured) {
  EXPECT_TRUE(std::regex_match(Measure(100, 30, 50), std::regex(R"(frame-ms first 0 s \d+\.\d{3})")))
      << Measure(100, 30, 50);
  EXPECT_EQ(Measure(100, 30, 20), "");  // not even the first window
  EXPECT_EQ(Measure(0, 30, 50), "");    // a run of no known length
}
