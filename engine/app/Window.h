#pragma once

#include <cstdint>
#include <string>

#include "engine/app/WindowOptions.h"

struct SDL_Window;

namespace engine {

// The game window with its OpenGL 3.3 core context. The SDL video subsystem
// must be initialised before Open.
class Window {
 public:
  Window() = default;
  ~Window() { Close(); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates the window and makes its context current; false with the reason.
  bool Open(const WindowOptions& options, std::string* error = nullptr);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  void Swap();
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void SetVsync(bool on);
  // While on, the pointer is hidden and mouse motion reports relative moves only.
  void SetRelativeMouse(bool on);

  // Size in screen coordinates (mouse positions) and in pixels (drawing).
  void GetWindowSize(int& w, int& h) const;
  void GetDrawableSize(int& w, int& h) const;
  std::uint32_t id() const;
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
};

}  // namespace engine
