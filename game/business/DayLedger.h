#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/business/DayRecord.h"

namespace engine {
class Log;
}

// The store's days, oldest first, as saved under kKey: one line per day, the
// last one the day being played (or the day just ended, whose summary is
// still to be closed). A line that cannot be read is reported, kept as it
// stands and left out of the figures. The oldest days beyond kMostDays are
// dropped, so the saved text keeps a size that fits a store.
class DayLedger {
 public:
  static constexpr const char* kKey = "DayLedger";
  static constexpr std::size_t kMostDays = 400;

  // The ledger of a saved text; an empty text is day 1 at its start.
  static DayLedger Parse(std::string_view text, engine::Log* log);

  DayRecord& Today() { return today_; }
  const DayRecord& Today() const { return today_; }
  // Closes today and opens the next day at its start.
  void StartNextDay();
  // The readable days, the last n of them ending with today, oldest first.
  std::vector<DayRecord> LastDays(std::size_t n) const;
  // The text to save: the earlier lines as they were, then today's.
  std::string Text() const;

 private:
  void Keep(std::string line);

  std::vector<std::string> earlier_;  // lines of ended days, oldest first
  std::string earlierText_;           // earlier_ joined, each line with its "\n"
  std::vector<DayRecord> earlierDays_;
  DayRecord today_;
};
