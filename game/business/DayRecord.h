#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/IDayBook.h"

// One business day's figures, as one line of the day ledger: fields
// "name=value" separated by spaces, so that a later version can add fields
// and an older line keeps its meaning. Fields this version does not know are
// kept as they were and written back unchanged.
struct DayRecord {
  static constexpr std::size_t kLossReasons = 5;  // CustomerLoss, in its order

  int day = 1;
  float clock = 0;     // seconds of game time into the day
  bool ended = false;  // the day is over and its summary has been shown
  double counter = 0;  // taken at the player's counter
  double employee = 0;
  double goods = 0;  // spent on goods, furniture and expansions
  double furniture = 0;
  double expansions = 0;
  double wages = 0;  // paid to the hired help at the day's end
  int served = 0;
  std::array<int, kLossReasons> lost{};
  int level = 0;                                  // the store's level when the day ended
  std::vector<std::pair<std::string, int>> sold;  // units per good, in the order first sold
  std::string unknown;                            // fields of a later version

  double Revenue() const { return counter + employee; }
  double Costs() const { return goods + furniture + expansions + wages; }
  double Profit() const { return Revenue() - Costs(); }
  int Lost(CustomerLoss reason) const { return lost[static_cast<std::size_t>(reason)]; }
  int LostTotal() const;
  int Sold(std::string_view good) const;
  void CountSold(const std::string& good);
  // The n goods sold most, most first; a tie keeps the order first sold.
  std::vector<std::pair<std::string, int>> BestSellers(std::size_t n) const;

  std::string ToLine() const;
  // nullopt for a line without a day number or with a field that does not parse.
  static std::optional<DayRecord> FromLine(std::string_view line);
};
