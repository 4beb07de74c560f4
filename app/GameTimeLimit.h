#pragma once

// The longest stretch of game time that the command line or a script's wait
// may ask for: one day. The game clock is a float, which counts 1/60 s frames
// less and less exactly beyond that.
constexpr double kLongestGameSeconds = 86400;
constexpr long kFramesPerSecond = 60;
constexpr long kLongestGameFrames = static_cast<long>(kLongestGameSeconds) * kFramesPerSecond;
