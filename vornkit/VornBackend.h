#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/prefs/Preferences.h"
#include "vornkit/DataType.h"
#include "vornkit/VornEnums.h"

namespace engine {
class CharacterController;
class Engine;
class Input;
class Transform;
struct RaycastHit;
struct Sprite;
namespace ui {
class Image;
}
}  // namespace engine

// The utility class of the game: key constants, the preference helpers and the
// two text encodings of the saved records. There are no globals, so the helpers
// take the store (or the log) as their first parameter.
class VornBackend {
 public:
  VornBackend() = delete;

  static inline const std::string SoundID = "VornSound";
  static inline const std::string MusicId = "VornMusic";
  static inline const std::string Effectid = "VornEffect";
  static inline const std::string LevelId = "LevelInformation";  // no operation uses it
  static inline const std::string TimeData = "TimeTravel";
  static inline const std::string ModeGameLauncher = "VornLauncher";

  // Stores Information under ID: stringV as it stands, floatV and IntV parsed
  // ("." separator on every device) and stored as numbers; any other mode stores
  // nothing. A text that is not a number throws VornParseError and stores nothing.
  static void SaveData(engine::Preferences& store, const std::string& ID, const std::string& Information,
                       Vornkit::Enum::DataType Mode);
  static std::string GetValueFromString(const engine::Preferences& store, const std::string& ID);
  static float GetValueFromFloat(const engine::Preferences& store, const std::string& ID);
  static std::int32_t GetValueFromInt(const engine::Preferences& store, const std::string& ID);

  // Reads the vector text form "(x, y, z)". Other than three parts: logs
  // "Invalid Vector3 string: " with the text and gives the zero vector. A part
  // that is not a number throws VornParseError.
  static engine::Vector3 StringToVector3(engine::Log& log, const std::string& s);
  // Writes the vector text form: each coordinate with two decimals, rounded.
  static std::string Vector3ToString(engine::Vector3 v);

  // The first run of decimal digits in input (0 when there is none); a run too
  // long for 32 bits gives the largest 32-bit value.
  static std::int32_t ExtractNumberFromString(const std::string& input);

  // Sound settings (VornBackendSettings.cpp). A volume is a float 0 or 1 under
  // the mode's key (the HUD's music texts "on" and "off" read as 1 and 0); any
  // other mode reads 0 and stores nothing.
  static float GetVolume(const engine::Preferences& store, Vornkit::Enum::VolumeMode Mode);
  static void SetVolume(engine::Preferences& store, float Value, Vornkit::Enum::VolumeMode Mode);
  // Value 0 shows Inactive, 1 shows Active; any other value leaves Manager as it is.
  static void ChangeSpriteModeFromFloat(const engine::Sprite& Active, const engine::Sprite& Inactive,
                                        engine::ui::Image& Manager, float Value);
  // Loads a scene by build index relative to the active one (at the end of the frame).
  static void LoadSceneMode(engine::Engine& engine, Vornkit::Enum::SceneLoadMode Mode, int Value);

  // Walking and looking (VornBackendMotion.cpp).
  static engine::Vector3 InputAxis(const engine::Input& input, Vornkit::Enum::ModeSelection ModeInput);
  static engine::Vector3 DirectionMovingCharacterController(engine::CharacterController& controller,
                                                            engine::Transform& DirectionCamera, float speedMovement);
  static void CameraLooking(engine::Transform& Target, engine::Transform& Camera, float SmoothValue, float SensitiveX,
                            float SensitiveY, engine::Vector3 Offset, Vornkit::Enum::CameraMods Mode);
  // One ray from TargetObject (+ Offest) along Mode, against every layer not in layersToSkip.
  static engine::RaycastHit IsArrivedTarget(engine::Transform& TargetObject, Vornkit::Enum::MoveDirectoin Mode,
                                            float Distance, engine::Vector3 Offest, int layersToSkip);
};
