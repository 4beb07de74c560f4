// The saved time of day of VornBackend and the countdown to a day after it.

#include <time.h>

#include <algorithm>

#include "vornkit/NumberText.h"
#include "vornkit/VornBackend.h"
#include "vornkit/VornParseError.h"

namespace {

using std::chrono::seconds;

constexpr seconds kDay{24 * 60 * 60};

std::string TwoDigits(long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string HoursMinutesSeconds(seconds span) {
  const long s = static_cast<long>(span.count());
  return TwoDigits(s / 3600) + ":" + TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60);
}

// "H:m:s" with each part in range; anything else is no time of day.
std::tm TimeOfDay(const std::string& text) {
  std::tm t{};
  int* const fields[] = {&t.tm_hour, &t.tm_min, &t.tm_sec};
  const int limits[] = {24, 60, 60};
  std::string_view rest = text;
  for (int i = 0; i < 3; ++i) {
    const std::size_t end = i < 2 ? rest.find(':') : rest.size();
    const auto n = end == std::string_view::npos ? std::nullopt : NumberText::TryParseInt(rest.substr(0, end));
    if (!n || *n < 0 || *n >= limits[i]) throw VornParseError("Invalid time of day: " + text);
    *fields[i] = *n;
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return t;
}

}  // namespace

void VornBackend::SaveTime(engine::Preferences& store, Clock::time_point now) {
  store.SetString(TimeData, CurrentTime(now));
}

std::string VornBackend::GetSavedTime(const engine::Preferences& store) { return store.GetString(TimeData); }

std::string VornBackend::CurrentTime(Clock::time_point now) {
  const std::time_t t = Clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  return TwoDigits(local.tm_hour) + ":" + TwoDigits(local.tm_min) + ":" + TwoDigits(local.tm_sec);
}

seconds VornBackend::CalculateTimeDifference(const engine::Preferences& store, Clock::time_point now) {
  const std::tm saved = TimeOfDay(GetSavedTime(store));
  const std::time_t t = Clock::to_time_t(now);
  std::tm at{};
  localtime_r(&t, &at);
  at.tm_hour = saved.tm_hour;
  at.tm_min = saved.tm_min;
  at.tm_sec = saved.tm_sec;
  at.tm_isdst = -1;  // mktime finds out whether daylight saving holds then
  return seconds(static_cast<long long>(t - mktime(&at)));
}

std::string VornBackend::TimeLeft(const engine::Preferences& store, Clock::time_point now) {
  seconds passed = CalculateTimeDifference(store, now);
  if (passed >= kDay) return "Finish";
  // The text keeps no date: a time later in the day than now was saved on the day before.
  if (passed < seconds::zero()) passed += kDay;
  return HoursMinutesSeconds(kDay - passed);
}
