#pragma once

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

// Runs one game callback; an exception ends that callback only and is logged,
// the way a failed parse "ends the current operation".
template <class F>
bool RunGuarded(Log& log, const char* what, F&& fn) {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (const std::exception& e) {
    log.Error(std::string(what) + ": " + e.what());
  } catch (...) {
    log.Error(std::string(what) + ": unknown exception");
  }
  return false;
}

}  // namespace engine
