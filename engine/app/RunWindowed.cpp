/*
 * Runs the engine in a window. RunWindowed checks for a display, starts SDL, opens the window and
 * attaches the OpenGL renderer, and leaves with kExitNoDisplay if one of these fails. Each turn of
 * the loop then takes events, measures the frame time, settles full screen and size, steps the
 * engine and swaps if the frame was drawn. After the loop the requested screenshot is written
 * while the context still exists, and only then are renderer and window shut down.
 */
#include "engine/app/RunWindowed.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/app/EventPump.h"
#include "engine/app/InstallRendering.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/GLRenderer.h"

namespace engine {

namespace {

void ExplainNoDisplay(const std::string& why) {
  std::fprintf(stderr,
               "vornmart: cannot open a window (%s). Run with --headless, or on a virtual display: "
               "xvfb-run -a build/vornmart\n",
               why.c_str());
}

// Builds a name from the local time inside the screenshots folder, with the current directory
// standing in for an empty dataDir. A second picture in the same second gets -2 before the
// extension, a third -3.
std::string ScreenshotName(const std::string& dataDir) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::filesystem::path dir = std::filesystem::path(dataDir.empty() ? "." : dataDir) / "screenshots";
  std::filesystem::path file = dir / ("vornmart-" + std::string(stamp) + ".png");
  // Two presses within a second must not overwrite each other.
  for (int i = 2; std::filesystem::exists(file); ++i)
    file = dir / ("vornmart-" + std::string(stamp) + "-" + std::to_string(i) + ".png");
  return file.string();
}

// SDL's window subsystems for the length of a run. Only these are shut down
// afterwards: the audio may have started SDL too and still be playing.
struct SdlSession {
  // Holds just the subsystems that did start, so the destructor does not quit a gamepad layer that
  // failed.
  Uint32 started = 0;
  bool ok = false;
  SdlSession() {
    // Mouse clicks must not come back as fake fingers: the pointer would be pressed twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!ok) return;
    started = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    // A missing gamepad layer is no reason not to play.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) started |= SDL_INIT_GAMECONTROLLER;
  }
  ~SdlSession() {
    if (started) SDL_QuitSubSystem(started);
    // A full shutdown happens only when no other part of the program still has a subsystem
    // running.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
  // A copy would quit the same subsystems twice.
  SdlSession(const SdlSession&) = delete;
};

// A variable that is set but empty counts as not set.
bool IsSet(const char* name) {
  const char* v = SDL_getenv(name);
  return v && *v;
}

// Whether the frame about to be stepped is drawn: see WindowOptions::drawFrame.
bool DrawsFrame(Engine& engine, const WindowOptions& options, long framesDone, float dt) {
  // Without a drawFrame callback every frame is drawn; with one, frame 0 and each
  // kSampleEveryFrames-th after it are drawn without asking.
  if (!options.drawFrame || framesDone % WindowOptions::kSampleEveryFrames == 0) return true;
  // The last frame is forced too, so a screenshot at the end shows the final state. framesDone
  // excludes the coming frame: with a limit of 100, it is 99 here.
  const bool lastByFrames = options.frames > 0 && framesDone + 1 >= options.frames;
  const bool lastBySeconds = options.seconds > 0 && engine.time().time + dt >= options.seconds;
  return lastByFrames || lastBySeconds || options.drawFrame(engine);
}

}  // namespace

bool TakeScreenshot(Engine& engine, const std::string& path) {
  Renderer* r = engine.services().Find<Renderer>();
  // This text is reported when no renderer is found, since SaveScreenshot is then not called.
  std::string error = "no renderer is installed";
  if (r && r->SaveScreenshot(path, &error)) {
    engine.log().Info("screenshot saved: " + path);
    return true;
  }
  engine.log().Error("screenshot not saved: " + error);
  return false;
}

bool CheckDisplay() {
  if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER")) return true;
  ExplainNoDisplay("no display: DISPLAY is not set");
  return false;
}

int RunWindowed(Engine& engine, const WindowOptions& options) {
  if (!CheckDisplay()) return kExitNoDisplay;
  // Declared before the window, so on each return path the window object is destroyed first and
  // SDL's subsystems after it.
  SdlSession sdl;
  if (!sdl.ok) {
    ExplainNoDisplay(SDL_GetError());
    return kExitNoDisplay;
  }
  // Without a display SDL falls back to an off-screen driver: the game would
  // run on with nobody able to see it. Only an explicit request gets that.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (invisible && !IsSet("SDL_VIDEODRIVER")) {
    ExplainNoDisplay("no display was found");
    return kExitNoDisplay;
  }
  Window window;
  std::string error;
  if (!window.Open(options, &error)) {
    ExplainNoDisplay(error);
    return kExitNoDisplay;
  }
  engine.screen().fullScreen = window.fullscreen();
  Renderer& renderer = InstallRendering(engine, false);
  // Null when another kind of renderer was already provided; the loop then still steps the engine
  // but draws nothing into the window.
  auto* gl = dynamic_cast<GLRenderer*>(&renderer);
  if (gl && !gl->AttachContext(&error)) {
    ExplainNoDisplay("the OpenGL context cannot be used: " + error);
    return kExitNoDisplay;
  }
  if (!gl) engine.log().Warning("the window stays empty: a headless renderer is installed");
  if (gl) engine.log().Info("OpenGL: " + gl->contextDescription());

  Input* input = engine.services().Find<Input>();
  if (!input) {
    engine.Provide<Input>(std::make_shared<Input>());
    input = &engine.services().Get<Input>();
  }
  EventPump pump(*input, options.input);

  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  long frames = 0;
  while (true) {
    int ww, wh, dw, dh;
    window.GetWindowSize(ww, wh);
    window.GetDrawableSize(dw, dh);
    pump.SetViewport(ww, wh, dw, dh);
    pump.Poll();
    if (pump.quitRequested()) break;

    const Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    // No earlier frame exists to measure from, so the first one gets a nominal 1/60 s; a
    // fixedDelta overrides this as well.
    if (frames == 0) dt = 1.0f / 60.0f;
    if (options.fixedDelta > 0) dt = options.fixedDelta;
    pump.Update(dt);

    if (input->GetKeyDown(Key::F11)) engine.screen().fullScreen = !window.fullscreen();
    if (engine.screen().fullScreen != window.fullscreen()) window.SetFullscreen(engine.screen().fullScreen);
    // Reads back what the window really did, so a refused switch is dropped instead of being tried
    // again every frame.
    engine.screen().fullScreen = window.fullscreen();
    const bool screenshotKey = input->GetKeyDown(Key::F12);
    // Asked again because a full screen switch just above may have changed the size.
    window.GetDrawableSize(dw, dh);
    engine.screen().width = dw > 0 ? dw : options.width;
    engine.screen().height = dh > 0 ? dh : options.height;
    if (options.beforeFrame && !options.beforeFrame(engine)) break;

    // F12 forces drawing, so the picture shows this frame and not an older one. Must be decided
    // before Step, which does the drawing.
    const bool draw = screenshotKey || DrawsFrame(engine, options, frames, dt);
    if (gl) gl->drawing = draw;
    engine.Step(dt);
    if (screenshotKey) TakeScreenshot(engine, ScreenshotName(options.dataDir));
    if (draw) window.Swap();
    ++frames;
    if (engine.quitRequested()) break;
    if (options.frames > 0 && frames >= options.frames) break;
    if (options.seconds > 0 && engine.time().time >= options.seconds) break;
  }

  int code = kExitOk;
  if (!options.screenshotPath.empty() && !TakeScreenshot(engine, options.screenshotPath)) code = kExitFailure;
  // Must precede Close, which deletes the OpenGL context.
  if (gl) gl->ReleaseContext();
  window.Close();
  return code;
}

}  // namespace engine
