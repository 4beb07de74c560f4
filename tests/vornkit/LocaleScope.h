#pragma once

#include <clocale>
#include <string>

// Switches the process locale for one test and puts the old
// one back afterwards.
class LocaleScope {
 public:
  LocaleScope() {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    saved_ = previous ? previous : "C";
  }
  ~LocaleScope() { std::setlocale(LC_ALL, saved_.c_str()); }
  LocaleScope(const LocaleScope&) = delete;
  // False when the locale is not installed; the locale is then left as it was.
  bool Use(const char* name) { return std::setlocale(LC_ALL, name) != nullptr; }

 private:
  std::string saved_;
};
