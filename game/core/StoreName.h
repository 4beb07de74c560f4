#pragma once

#include <cstddef>
#include <string>

namespace engine {
class Preferences;
}

// The store's name as the game reads it from the save: at most the twelve
// characters the naming panel lets a player type, so that a damaged or edited
// save with a huge name costs no more to show than a typed one.
class StoreName {
 public:
  StoreName() = delete;

  static constexpr std::size_t kLongest = 12;  // code points: the HUD shows it whole

  // The saved name cut to kLongest code points; bytes that are not UTF-8 are dropped.
  static std::string Read(const engine::Preferences& prefs);
  // Whether the saved name holds more than Read gives.
  static bool IsCut(const engine::Preferences& prefs);
};
