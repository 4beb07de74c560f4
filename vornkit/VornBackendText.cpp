// Short number texts and the plain log line of VornBackend.

#include <cmath>

#include "vornkit/NumberText.h"
#include "vornkit/VornBackend.h"

std::string VornBackend::FormatNumber(int number) {
  static constexpr const char* kSuffixes[] = {"K", "M", "B", "T"};
  double value = number;
  int suffix = -1;
  while (value >= 1000 && suffix < 3) {
    value /= 1000;
    ++suffix;
  }
  if (suffix < 0) return std::to_string(number);
  // One decimal at most, halves away from zero: 999999 is "1000K".
  const double tenths = std::round(value * 10) / 10;
  return NumberText::FormatGeneral(static_cast<float>(tenths)) + kSuffixes[suffix];
}

void VornBackend::LogInfo(engine::Log& log, const std::string& msg) { log.Info(msg); }
