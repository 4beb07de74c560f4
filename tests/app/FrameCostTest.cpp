#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/FrameCost.h"

namespace {

std::string Measure(long total, long window, long ran) {
  FrameCost cost(total, window);
  for (long f = 0; f < ran; ++f) cost.BeforeFrame(f);
  cost.Finish(ran);
  return cost.Summary();
}

// The windows' seconds and how many figures a summary line holds.
struct Line {
  int first = -1, last = -1;
  double firstMs = -1, lastMs = -1;
  int figures = 0;
};

Line Read(const std::string& s) {
  Line l;
  double ratio = 0;
  l.figures = std::sscanf(s.c_str(), "frame-ms first %d s %lf last %d s %lf (%lfx)", &l.first, &l.firstMs, &l.last,
                          &l.lastMs, &ratio);
  return l;
}

}  // namespace

TEST(FrameCost, TellsTheFirstAndLastWindowsOfARunThatEnded) {
  EXPECT_EQ(Read(Measure(100, 30, 100)).figures, 5) << Measure(100, 30, 100);
  // A run shorter than two windows halves them; a one-frame run has one.
  EXPECT_EQ(Read(Measure(8, 30, 8)).figures, 5) << Measure(8, 30, 8);
  EXPECT_EQ(Read(Measure(1, 30, 1)).figures, 2) << Measure(1, 30, 1);
  // 36,000 frames are ten minutes.
  EXPECT_EQ(Read(Measure(216000, 36000, 40000)).first, 600);
}

TEST(FrameCost, ARunThatStoppedEarlyTellsOnlyWhatItMeasured) {
  EXPECT_EQ(Read(Measure(100, 30, 50)).figures, 2) << Measure(100, 30, 50);
  EXPECT_EQ(Measure(100, 30, 20), "");  // not even the first window
  EXPECT_EQ(Measure(216000, 36000, 0), "");
  EXPECT_EQ(Measure(0, 30, 50), "");  // a run of no known length
}

// A frame that waits for the machine costs nothing: the figures are the
// process's CPU time, so the load of a shared machine does not swell them.
TEST(FrameCost, CountsCpuTimeNotTheTimeSpentWaiting) {
  FrameCost cost(2, 1);
  cost.BeforeFrame(0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  cost.BeforeFrame(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  cost.Finish(2);
  const Line line = Read(cost.Summary());
  ASSERT_EQ(line.figures, 5) << cost.Summary();
  EXPECT_LT(line.firstMs, 100.0) << cost.Summary();
  EXPECT_LT(line.lastMs, 100.0) << cost.Summary();
}
