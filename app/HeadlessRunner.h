#pragma once

#include <functional>
#include <optional>

namespace engine {
class Engine;
}

struct RunLimits {
  std::optional<long> frames;
  std::optional<double> seconds;  // game time
  // Called before each frame; returning false ends the run (the script driver).
  std::function<bool(engine::Engine&)> beforeFrame;
};

// The frames that seconds of game time take: the run's limit for --seconds.
long FramesFor(double seconds);

// Steps the engine in fixed 1/60 s frames until a limit is reached, the game
// asks to quit, the beforeFrame hook says stop, or SIGINT/SIGTERM arrives.
// With a limit or a hook it runs as fast as it can (tests, checks, scripts);
// with neither it keeps real time, like a server. seconds is at most a day
// (kLongestGameSeconds). Returns the number of frames it ran.
long RunHeadless(engine::Engine& engine, const RunLimits& limits);
