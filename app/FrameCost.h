#pragma once

#include <string>

// The CPU time the process spends on a run's first and on its last frames,
// so that a long run can show whether its end costs more a frame than its
// start. CPU time, not wall time: on a shared machine the wall clock also
// counts the time other work held the core.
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
  // Milliseconds of CPU time the process has used (CLOCK_PROCESS_CPUTIME_ID).
  static double CpuMs();

  long total_;
  long window_;
  double firstStart_ = 0, lastStart_ = 0;
  double firstMs_ = -1, lastMs_ = -1;  // per frame; -1 until measured
};
