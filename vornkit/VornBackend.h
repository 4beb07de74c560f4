#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/prefs/Preferences.h"
#include "vornkit/DataType.h"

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
};
