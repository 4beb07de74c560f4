#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The debug log. Lines are kept in memory (tests read them) and echoed to
// stderr unless the echo is turned off.
class Log {
 public:
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  const std::vector<LogLine>& lines() const { return lines_; }
  // True when some line contains the given text.
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }
  void SetEcho(bool echo) { echo_ = echo; }
  void SetMinimumEchoLevel(LogLevel level) { minimumEcho_ = level; }

 private:
  static constexpr std::size_t kMaxLines = 20000;
  std::vector<LogLine> lines_;
  bool echo_ = true;
  LogLevel minimumEcho_ = LogLevel::Info;
};

}  // namespace engine
