/*
 * Runs one command on the save per call: the arguments are checked first, then the store is opened
 * and read or written. Values go to out and messages to err, while the return value tells the
 * caller how it ended. A set counts as done only once its commit has left nothing pending.
 */
#include "engine/prefs/PrefsTool.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/InputExcerpt.h"
#include "engine/prefs/OpenPreferences.h"

namespace engine {

namespace {

constexpr const char* kUsage = "usage: prefs dump | prefs get KEY | prefs set KEY text|float|int VALUE";

const char* KindName(PrefKind k) {
  switch (k) {
    case PrefKind::Text:
      return "text";
    case PrefKind::Float:
      return "float";
    case PrefKind::Int:
      return "int";
    case PrefKind::Missing:
      break;
  }
  return "missing";
}

// Shortest text that reads back as the same float.
std::string FloatText(float f) {
  // to_chars writes no terminating NUL, so res.ptr marks the end of the text.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, res.ptr);
}

// Backslashes doubled, then every control byte and every byte that is not
// UTF-8 escaped as the script errors show them, so that a dump line never
// carries a byte a terminal acts on and reads back without ambiguity.
std::string Escaped(std::string_view s) {
  // Doubling comes first: a stored backslash and n print as \\n, a real line break as \n. Done
  // afterwards, it would double the escapes' own backslashes too.
  std::string doubled;
  doubled.reserve(s.size());
  for (char c : s) {
    doubled += c;
    if (c == '\\') doubled += c;
  }
  return InputExcerpt(doubled, std::string::npos);
}

// Picks the getter of the kind held, since GetString reads "" for a number.
std::string ValueText(const Preferences& p, const std::string& key) {
  switch (p.Kind(key)) {
    case PrefKind::Float:
      return FloatText(p.GetFloat(key));
    case PrefKind::Int:
      return std::to_string(p.GetInt(key));
    default:
      return p.GetString(key);
  }
}

// from_chars takes a minus but no plus, so one leading plus is dropped: "+5" gives 5, while "+-5"
// keeps its plus and fails. "12x" fails because parsing stops early, 2147483648 because it is out
// of range.
bool ParseInt32(const std::string& text, std::int32_t& out) {
  std::string_view t = text;
  if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return !t.empty() && ec == std::errc() && end == t.data() + t.size();
}

// Opens the save, reporting the log of the open (a moved-aside file) on err.
PrefsOpenResult OpenForTool(const std::filesystem::path& dataDir, Log& log, std::ostream& err) {
  log.SetEcho(false);
  PrefsOpenResult r = OpenPreferences(dataDir, log);
  // Printed before the result is tested, so a failed open shows its log lines too.
  for (const LogLine& line : log.lines()) err << line.text << "\n";
  if (!r) err << "prefs: " << r.error << "\n";
  return r;
}

}  // namespace

int RunPrefsTool(const std::filesystem::path& dataDir, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err) {
  const std::string command = args.empty() ? "" : args[0];
  if (command == "dump" && args.size() == 1) {
    // Declared before r and so destroyed after it: the store's destructor flushes and may still
    // log.
    Log log;
    PrefsOpenResult r = OpenForTool(dataDir, log, err);
    if (!r) return 1;
    for (const std::string& key : r.store->Keys())
      out << Escaped(key) << '\t' << KindName(r.store->Kind(key)) << '\t' << Escaped(ValueText(*r.store, key)) << '\n';
    return 0;
  }
  if (command == "get" && args.size() == 2) {
    Log log;
    PrefsOpenResult r = OpenForTool(dataDir, log, err);
    if (!r) return 1;
    if (!r.store->HasKey(args[1])) {
      err << "prefs: no key \"" << InputExcerpt(args[1]) << "\" in " << r.store->file().string() << "\n";
      return 1;
    }
    // Written raw, without the escaping dump applies.
    out << ValueText(*r.store, args[1]) << '\n';
    return 0;
  }
  if (command == "set" && args.size() == 4) {
    const std::string& key = args[1];
    const std::string& kind = args[2];
    const std::string& value = args[3];
    double number = 0;
    std::int32_t integer = 0;
    if (kind == "float") {
      // A double holds 1e39 but a float does not, so the range is checked before the cast below.
      if (!Preferences::ParsePlainNumber(value, number) ||
          std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        err << "prefs: \"" << InputExcerpt(value) << "\" is not a float (write it like 12.5); nothing was written\n";
        return 2;
      }
    } else if (kind == "int") {
      if (!ParseInt32(value, integer)) {
        err << "prefs: \"" << InputExcerpt(value) << "\" is not a 32-bit integer; nothing was written\n";
        return 2;
      }
    } else if (kind != "text") {
      err << "prefs: unknown kind \"" << InputExcerpt(kind) << "\" (text, float or int); nothing was written\n";
      return 2;
    }
    Log log;
    PrefsOpenResult r = OpenForTool(dataDir, log, err);
    if (!r) return 1;
    // OpenForTool has already printed the lines up to here.
    const std::size_t seen = log.lines().size();
    if (kind == "float")
      r.store->SetFloat(key, static_cast<float>(number));
    else if (kind == "int")
      r.store->SetInt(key, integer);
    else
      r.store->SetString(key, value);
    // Flushed here because the destructor's own flush would come too late for the exit code.
    // Setting the value already held leaves nothing pending and returns 0.
    r.store->Flush();
    if (r.store->pendingWrites() != 0) {
      for (std::size_t i = seen; i < log.lines().size(); ++i) err << log.lines()[i].text << "\n";
      return 1;
    }
    return 0;
  }
  err << "prefs: " << kUsage << "\n";
  return 2;
}

}  // namespace engine
