#pragma once

#include <cstdint>

// The game's enumerations; the numbers are the stored values.
namespace Vornkit::Enum {

enum class CameraMods : std::int32_t { top = 0, down = 1, fps = 2, tps = 3 };
enum class MoveDirectoin : std::int32_t { Left = 0, Right = 1, Forward = 2, Forback = 3 };
enum class ModeSelection : std::int32_t { rotation = 0, movement = 1 };
enum class VolumeMode : std::int32_t { music = 0, sound = 1, effect = 2 };
enum class SceneLoadMode : std::int32_t { next = 0, back = 1, target = 2, refesh = 3 };
// How StartAnimation hands its value to an animator.
enum class AnimationMode : std::int32_t { setfloat = 0, setint = 1, setbool = 2, normal = 3 };
// What a ray look-up compares with the hit object: its name or its tag.
enum class FindingMode : std::int32_t { withName = 0, WithTag = 1 };
// Which pose value a transform copy takes.
enum class ModeTransform : std::int32_t { localposition = 0, localrotation = 1, position = 2, rotation = 3 };
enum class RewardType : std::int32_t { coins = 0, gems = 1, other = 2 };
enum class PriceMode : std::int32_t { kilEnemy = 0, Price = 1, RewardAds = 2, Free = 3 };
enum class TypeModeAds : std::int32_t { intertitial = 0, reward = 1, banner = 2 };
enum class ModeCallend : std::int32_t { goneDay = 0, bonusDay = 1, passedDay = 2, skipedDay = 3, onprogressDay = 4 };
enum class Boosters : std::int32_t { Magnet = 0, Speed = 1 };
enum class ModeController : std::int32_t { Allies = 0, Enemy = 1, Blocks = 2 };
enum class TriggerMode : std::int32_t { playerDetect = 0 };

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
