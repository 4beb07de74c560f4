#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {
class Engine;
}

// What must hold in the world while the bot plays: a broken rule is a fault
// of the game, reported with what was found.
class BotChecks {
 public:
  // The longest a customer may be in the store, in game seconds.
  static constexpr double kLongestVisit = 900;
  // Memory is measured against what the game holds after this much play, and
  // may grow from there by half and 64 MB at the most.
  static constexpr double kSettledSeconds = 600;
  // How long the cash may differ from the sums while a notice is on its way.
  static constexpr double kNoticeSeconds = 1.5;

  // "" when every rule holds, else the first one broken.
  std::string Check(engine::Engine& engine, double expectedCash);

 private:
  std::string Records(engine::Engine& engine) const;
  std::string Shelves(engine::Engine& engine) const;
  std::string Cash(engine::Engine& engine, double expected);
  std::string Visits(engine::Engine& engine);
  std::string Memory(engine::Engine& engine);

  std::map<std::uint64_t, double> arrived_;  // game time each customer was first seen, by instance
  double settledMb_ = 0;                     // resident memory after kSettledSeconds
  // When the cash and the sums first differed: an employee's sale reaches the
  // cash at once and its notice a moment later, so a difference must last.
  double cashDiffersSince_ = -1;
};
