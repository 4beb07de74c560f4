/*
 * Splits the saved text into days and joins it again. The last line, if readable, becomes today_;
 * the others go through Keep, which holds each twice: as raw text for saving and, if readable, as
 * a record for LastDays. An unreadable line therefore survives a save unchanged, and earlierDays_
 * may be shorter than earlier_.
 */
#include "game/business/DayLedger.h"

#include <algorithm>

#include "engine/core/Log.h"

DayLedger DayLedger::Parse(std::string_view text, engine::Log* log) {
  DayLedger ledger;
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  int lastDay = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto record = DayRecord::FromLine(lines[i]);
    if (!record && log)
      log->Warning("Day ledger: line " + std::to_string(i + 1) +
                   " cannot be read and is kept as it is: " + std::string(lines[i].substr(0, 80)));
    if (record) lastDay = std::max(lastDay, record->day);
    if (i + 1 == lines.size() && record) {
      ledger.today_ = *record;
      return ledger;
    }
    ledger.Keep(std::string(lines[i]));
  }
  // No readable last line: a new day after the last one known.
  ledger.today_.day = lastDay + 1;
  // If day 7 is followed by a broken last line, that line is kept and today is day 8.
  return ledger;
}

void DayLedger::Keep(std::string line) {
  if (auto record = DayRecord::FromLine(line)) earlierDays_.push_back(std::move(*record));
  earlier_.push_back(std::move(line));
  if (earlier_.size() > kMostDays) {
    // Both lists are in the same order, so the first record belongs to the dropped line only if
    // that line is readable; otherwise the records stay.
    const auto first = DayRecord::FromLine(earlier_.front());
    if (first && !earlierDays_.empty()) earlierDays_.erase(earlierDays_.begin());
    earlier_.erase(earlier_.begin());
    earlierText_.clear();
    for (const std::string& l : earlier_) earlierText_ += l + "\n";
    return;
  }
  earlierText_ += earlier_.back() + "\n";
}

void DayLedger::StartNextDay() {
  today_.ended = true;
  // Taken before today_ is reset, which puts the day back to 1.
  const int next = today_.day + 1;
  Keep(today_.ToLine());
  today_ = DayRecord();
  today_.day = next;
}

std::vector<DayRecord> DayLedger::LastDays(std::size_t n) const {
  std::vector<DayRecord> days;
  // Today takes one of the n places. The test for 0 keeps the unsigned n - 1 from wrapping to a
  // huge number.
  const std::size_t fromEarlier = n > 0 ? std::min(n - 1, earlierDays_.size()) : 0;
  days.insert(days.end(), earlierDays_.end() - static_cast<std::ptrdiff_t>(fromEarlier), earlierDays_.end());
  if (n > 0) days.push_back(today_);
  return days;
}

std::string DayLedger::Text() const { return earlierText_ + today_.ToLine(); }
