#pragma once

#include <cstdint>

// The game's enumerations; the numbers are the stored values.
namespace Vornkit::Enum {

enum class CameraMods : std::int32_t { top = 0, down = 1, fps = 2, tps = 3 };
enum class MoveDirectoin : std::int32_t { Left = 0, Right = 1, Forward = 2, Forback = 3 };
enum class ModeSelection : std::int32_t { rotation = 0, movement = 1 };
enum class VolumeMode : std::int32_t { music = 0, sound = 1, effect = 2 };
enum class SceneLoadMode : std::int32_t { next = 0, back = 1, target = 2, refesh = 3 };

}  // namespace Vornkit::Enum

namespace Vornkit::Modes {

// What a settings slider controls.
enum class Mode : std::int32_t {
  Resolution = 0,
  CashierLook = 1,
  LookSensX = 2,
  LookSensY = 3,
  ColorR = 4,
  ColorG = 5,
  ColorB = 6
};

}  // namespace Vornkit::Modes
