#pragma once

#include <string>

#include "engine/app/WindowOptions.h"

namespace engine {

class Engine;

// Exit codes of the runner.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;    // ran, but the requested screenshot could not be written
constexpr int kExitNoDisplay = 2;  // no window could be opened

// Opens the window, feeds its events to the engine's Input and steps the
// engine with real time until the window is closed, the game asks to quit or
// a limit of the options is reached; F11 toggles full screen, F12 saves a
// screenshot into the data folder. Installs the rendering services and the
// Input if the caller has not. Without a display it prints how to run
// instead (--headless, or xvfb-run) and returns kExitNoDisplay.
int RunWindowed(Engine& engine, const WindowOptions& options);

// False, with the one-line hint already printed, when there is plainly no
// display to open a window on (no DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER).
bool CheckDisplay();

// Writes the last frame to path, whichever renderer is installed; a headless
// run explains why there is no picture. The outcome is logged.
bool TakeScreenshot(Engine& engine, const std::string& path);

}  // namespace engine
