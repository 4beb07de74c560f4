// The calendar texts of VornBackend: years, month and week-day names in the
// language of the process locale, and today's date.

#include <time.h>

#include <array>
#include <stdexcept>

#include "vornkit/VornBackend.h"

namespace {

// localtime_r fills a struct owned by the caller, so no static buffer is shared between calls; the
// result follows the process time zone.
std::tm LocalDate(VornBackend::Clock::time_point now) {
  const std::time_t t = VornBackend::Clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

// One strftime field of a date that has only the fields that field reads.
std::string Formatted(const char* format, const std::tm& date) {
  std::array<char, 128> out{};
  // strftime returns 0 when the text does not fit the buffer, and the result is then an empty
  // string.
  const std::size_t n = std::strftime(out.data(), out.size(), format, &date);
  return std::string(out.data(), n);
}

// Months count from 1 here, and leap years are handled by the calendar type: 2024 and 2 give 29,
// 2023 and 2 give 28.
int DaysIn(int year, int month) {
  const std::chrono::year_month_day_last end{std::chrono::year{year} / static_cast<unsigned>(month) /
                                             std::chrono::last};
  return static_cast<int>(static_cast<unsigned>(end.day()));
}

}  // namespace

// Both ends are included: 2020 to 2022 gives three entries, and a start after the end gives none.
std::vector<std::string> VornBackend::ListYears(int startYear, int endYear) {
  std::vector<std::string> years;
  for (int y = startYear; y <= endYear; ++y) years.push_back(std::to_string(y));
  return years;
}

std::vector<std::string> VornBackend::ListMonths() {
  std::vector<std::string> months;
  std::tm date{};
  for (date.tm_mon = 0; date.tm_mon < 12; ++date.tm_mon) months.push_back(Formatted("%B", date));
  return months;
}

// The name must equal an entry of ListMonths exactly, in the locale now in force. The year is
// taken from now, so February has 29 entries only when now falls in a leap year.
std::vector<std::string> VornBackend::ListDays(const std::string& monthName, Clock::time_point now) {
  const std::vector<std::string> months = ListMonths();
  int month = 0;
  while (month < 12 && months[static_cast<std::size_t>(month)] != monthName) ++month;
  if (month == 12) throw std::invalid_argument("Invalid month name");
  const std::tm today = LocalDate(now);
  std::vector<std::string> days;
  for (int d = 1; d <= DaysIn(today.tm_year + 1900, month + 1); ++d) days.push_back(std::to_string(d));
  return days;
}

// The list starts at today's week day, not at the first of the month: on a Wednesday, 3 gives
// Wednesday, Thursday, Friday in the locale's words.
std::string VornBackend::GetDaysOfWeekAsString(int daysInMonth, Clock::time_point now) {
  const int today = LocalDate(now).tm_wday;
  std::string joined;
  for (int i = 0; i < daysInMonth; ++i) {
    if (i > 0) joined += ", ";
    joined += GetDayNameByNumber(today + i);
  }
  return joined;
}

std::string VornBackend::GetDayNameByNumber(int dayNumber) {
  std::tm date{};
  // The remainder of a negative number is negative in C++, so 7 is added and the remainder taken
  // again: -1 becomes 6 (Saturday), 7 becomes 0 (Sunday).
  date.tm_wday = (dayNumber % 7 + 7) % 7;
  return Formatted("%A", date);
}

std::string VornBackend::CurrentYear(Clock::time_point now) { return std::to_string(LocalDate(now).tm_year + 1900); }

std::string VornBackend::CurrentMonth(Clock::time_point now) { return std::to_string(LocalDate(now).tm_mon + 1); }

std::string VornBackend::CurrentDay(Clock::time_point now) { return std::to_string(LocalDate(now).tm_mday); }
