#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

#include "vornkit/VornBackend.h"

// A moment on the local clock.
inline VornBackend::Clock::time_point LocalMoment(int year, int month, int day, int hour = 12, int minute = 0,
                                                  int second = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return VornBackend::Clock::from_time_t(std::mktime(&t));
}

// Switches the time zone for one test and puts the old one back afterwards.
class TimeZoneScope {
 public:
  explicit TimeZoneScope(const char* zone) {
    if (const char* previous = std::getenv("TZ")) saved_ = previous;
    had_ = std::getenv("TZ") != nullptr;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZoneScope() {
    if (had_)
      setenv("TZ", saved_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  TimeZoneScope(const TimeZoneScope&) = delete;

 private:
  std::string saved_;
  bool had_ = false;
};
