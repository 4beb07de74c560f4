/*
 * Reads the process's CPU clock at the edges of two windows of a run and divides each difference
 * by the window's frames. BeforeFrame compares its count for equality, so it must be called for
 * each count from 0 up without a gap; Finish closes what is still open before Summary is asked.
 */
#include "app/FrameCost.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

#include "app/GameTimeLimit.h"

// A run of 1000 frames with windows of 600 gets 500, so the two never overlap. At least 1 keeps
// the division valid.
FrameCost::FrameCost(long totalFrames, long windowFrames)
    : total_(totalFrames), window_(std::max(1L, std::min(windowFrames, totalFrames / 2))) {}

namespace {
double PerFrameMs(double spentMs, long frames) { return spentMs / static_cast<double>(frames); }
}  // namespace

double FrameCost::CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void FrameCost::BeforeFrame(long framesDone) {
  const double now = CpuMs();
  if (framesDone == 0) firstStart_ = now;
  if (framesDone == window_) firstMs_ = PerFrameMs(now - firstStart_, window_);
  // When the windows meet in the middle, this same reading ends the first and starts the last.
  if (framesDone == total_ - window_) lastStart_ = now;
}

void FrameCost::Finish(long framesDone) {
  const double now = CpuMs();
  if (firstMs_ < 0 && framesDone >= window_) firstMs_ = PerFrameMs(now - firstStart_, window_);  // a one-frame run
  // A run that stopped early leaves lastMs_ at -1, which Summary takes as no last window.
  if (framesDone == total_ && total_ >= 2 * window_) lastMs_ = PerFrameMs(now - lastStart_, window_);
}

std::string FrameCost::Summary() const {
  if (total_ <= 0 || firstMs_ < 0) return "";
  // Frames at 60 a second: a window of 36000 shows as 600 s.
  const double seconds = static_cast<double>(window_) / static_cast<double>(kFramesPerSecond);
  char line[160];
  if (lastMs_ < 0) {
    std::snprintf(line, sizeof line, "frame-ms first %.0f s %.3f", seconds, firstMs_);
  } else {
    std::snprintf(line, sizeof line, "frame-ms first %.0f s %.3f last %.0f s %.3f (%.2fx)", seconds, firstMs_, seconds,
                  lastMs_, firstMs_ > 0 ? lastMs_ / firstMs_ : 0.0);
  }
  return line;
}
