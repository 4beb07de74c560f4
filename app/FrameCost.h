#pragma once

#include <chrono>
#include <string>

// The wall time a run spends on its first and on its last frames, so that a
// long run can show whether its end costs more a frame than its start.
class FrameCost {
 public:
  // A run of totalFrames frames (0: of no known length, which tells
  // nothing); each window is windowFrames long, or half
  // the run when that is shorter.
  FrameCost(long totalFrames, long windowFrames);
  // Called before every frame with the number of frames done so far.
  void BeforeFrame(long framesDone);
  // Called once the run has ended after framesDone frames.
  void Finish(long framesDone);
  // "frame-ms first 600 s 0.41 last 600 s 0.52 (1.27x)"; only the first
  // window for a run that ended early; "" before the first window ended.
  std::string Summary() const;

 private:
  using Clock = std::chrono::steady_clock;
  long total_;
  long window_;
  Clock::time_point firstStart_{}, lastStart_{};
  double firstMs_ = -1, lastMs_ = -1;  // per frame; -1 until measured
};
