#include "app/HeadlessRunner.h"

#include <signal.h>
#include <time.h>

#include <chrono>
#include <cmath>

#include "engine/core/Engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// SIGINT and SIGTERM are blocked for the run and picked up between frames,
// so a stop always ends after a complete frame (its writes committed).
class StopSignals {
 public:
  StopSignals() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGINT);
    sigaddset(&set_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set_, &previous_);
  }
  ~StopSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Waits up to seconds (0: just looks); true when a stop signal came.
  bool Wait(double seconds) {
    timespec t{};
    if (seconds > 0) {
      t.tv_sec = static_cast<time_t>(seconds);
      t.tv_nsec = static_cast<long>((seconds - static_cast<double>(t.tv_sec)) * 1e9);
    }
    return sigtimedwait(&set_, nullptr, &t) > 0;
  }

 private:
  sigset_t set_{};
  sigset_t previous_{};
};

}  // namespace

long FramesFor(double seconds) {
  // Counted in frames, so the same seconds always give the same frames.
  return static_cast<long>(std::ceil(seconds / static_cast<double>(kFrame) - 1e-6));
}

long RunHeadless(engine::Engine& engine, const RunLimits& limits) {
  long frameLimit = -1;
  if (limits.frames) frameLimit = *limits.frames;
  if (limits.seconds) {
    const long forSeconds = FramesFor(*limits.seconds);
    frameLimit = frameLimit < 0 ? forSeconds : std::min(frameLimit, forSeconds);
  }
  // A script sets its own pace: as fast as the frames go.
  const bool realTime = frameLimit < 0 && !limits.beforeFrame;

  StopSignals stop;
  const auto start = std::chrono::steady_clock::now();
  long frames = 0;
  while ((frameLimit < 0 || frames < frameLimit) && !engine.quitRequested()) {
    if (limits.beforeFrame && !limits.beforeFrame(engine)) break;
    engine.Step(kFrame);
    ++frames;
    double wait = 0;
    if (realTime) {
      const auto due = start + std::chrono::duration<double>(static_cast<double>(frames) * kFrame);
      wait = std::chrono::duration<double>(due - std::chrono::steady_clock::now()).count();
    }
    if (stop.Wait(wait)) break;
  }
  return frames;
}
