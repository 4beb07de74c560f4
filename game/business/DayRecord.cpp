/*
 * Turns a day's record into one line of text and back, and keeps its tallies. ToLine writes the
 * fields in a fixed order, while FromLine takes them in any order and hands each to ReadField. A
 * known field with a bad value rejects the whole line, so no half-read record gets out; an unknown
 * field is carried along in unknown. Spaces, commas and colons structure the line, which is why
 * goods' names pass through Escape and Unescape.
 */
#include "game/business/DayRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Indexed like lost, so the order must follow CustomerLoss. These are also the names in saved
// lines: after a renaming, old counts would be read as unknown fields.
constexpr const char* kLossNames[DayRecord::kLossReasons] = {"closed", "empty", "full", "price", "waited"};

// A good's name inside the "sold" field: the characters that separate
// fields and entries are written as %XX.
std::string Escape(std::string_view name) {
  std::string out;
  for (const char c : name) {
    // Unsigned, because the bytes of UTF-8 names may be negative as char and would then pass the
    // test for 0x20 and below. As it is, Chinese names stay readable and "Red Tea" becomes
    // "Red%20Tea".
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || c == '%' || c == ',' || c == ':' || c == '=') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    unsigned value = 0;
    // Two digits must follow the sign: "%4" at the end of the text is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const auto r = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    // The check of the end pointer catches "%2G", where parsing succeeds but stops after one
    // digit.
    if (r.ec != std::errc() || r.ptr != text.data() + i + 3) return std::nullopt;
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

bool ParseInt(std::string_view text, int& out) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be a number: "", "12x", "-3" and values too large for int fail. out may
  // have been written even then, so callers drop it on false.
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && out >= 0;
}

bool ParseMoney(std::string_view text, double& out) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars also accepts "inf" and "nan", which would spoil each later sum.
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

bool ParseSold(std::string_view text, std::vector<std::pair<std::string, int>>& out) {
  // An empty text is valid and means nothing was sold. "Tea:3,Milk:1" gives two pairs.
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view entry = text.substr(0, comma);
    const std::size_t colon = entry.rfind(':');
    if (colon == std::string_view::npos) return false;
    const auto name = Unescape(entry.substr(0, colon));
    int count = 0;
    if (!name || name->empty() || !ParseInt(entry.substr(colon + 1), count)) return false;
    out.emplace_back(*name, count);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return true;
}

std::string Money(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Sets the field of record named name; false when its value does not parse,
// or when the name is unknown (then the caller keeps it as it stands).
bool ReadField(DayRecord& r, std::string_view name, std::string_view value, bool& known) {
  known = true;
  if (name == "day") return ParseInt(value, r.day) && r.day >= 1;
  // Only "0" and "1" are accepted; the comma expression assigns and then yields true.
  if (name == "ended") return value == "0" || value == "1" ? (r.ended = value == "1", true) : false;
  if (name == "served") return ParseInt(value, r.served);
  if (name == "level") return ParseInt(value, r.level);
  if (name == "sold") return ParseSold(value, r.sold);
  if (name == "clock") {
    double clock = 0;
    // The clock is written with two decimals like money and has the same limits: finite and not
    // negative.
    if (!ParseMoney(value, clock)) return false;
    r.clock = static_cast<float>(clock);
    return true;
  }
  const std::pair<const char*, double*> money[] = {{"counter", &r.counter},       {"employee", &r.employee},
                                                   {"goods", &r.goods},           {"furniture", &r.furniture},
                                                   {"expansions", &r.expansions}, {"wages", &r.wages}};
  for (const auto& [field, out] : money)
    if (name == field) return ParseMoney(value, *out);
  for (std::size_t i = 0; i < DayRecord::kLossReasons; ++i)
    if (name == kLossNames[i]) return ParseInt(value, r.lost[i]);
  // An unknown name is no error: the result is true with known false, and FromLine then stores the
  // field as it stands.
  known = false;
  return true;
}

}  // namespace

int DayRecord::LostTotal() const {
  int total = 0;
  for (const int n : lost) total += n;
  return total;
}

int DayRecord::Sold(std::string_view good) const {
  for (const auto& [name, count] : sold)
    if (name == good) return count;
  return 0;
}

void DayRecord::CountSold(const std::string& good) {
  for (auto& [name, count] : sold)
    if (name == good) {
      ++count;
      return;
    }
  sold.emplace_back(good, 1);
}

std::vector<std::pair<std::string, int>> DayRecord::BestSellers(std::size_t n) const {
  std::vector<std::pair<std::string, int>> best = sold;
  // Stable, so goods with equal counts keep the order in which they were first sold.
  std::stable_sort(best.begin(), best.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  if (best.size() > n) best.resize(n);
  return best;
}

std::string DayRecord::ToLine() const {
  std::string line = "day=" + std::to_string(day) + " clock=" + Money(clock) + " ended=" + (ended ? "1" : "0");
  line += " counter=" + Money(counter) + " employee=" + Money(employee);
  line += " goods=" + Money(goods) + " furniture=" + Money(furniture) + " expansions=" + Money(expansions);
  line += " wages=" + Money(wages) + " served=" + std::to_string(served);
  for (std::size_t i = 0; i < kLossReasons; ++i)
    line += std::string(" ") + kLossNames[i] + "=" + std::to_string(lost[i]);
  line += " level=" + std::to_string(level) + " sold=";
  // Two goods give "sold=Red%20Tea:2,Milk:1"; none gives "sold=", which ParseSold reads back as
  // empty.
  for (std::size_t i = 0; i < sold.size(); ++i)
    line += (i ? "," : "") + Escape(sold[i].first) + ":" + std::to_string(sold[i].second);
  if (!unknown.empty()) line += " " + unknown;
  return line;
}

std::optional<DayRecord> DayRecord::FromLine(std::string_view line) {
  DayRecord r;
  bool hasDay = false;
  while (!line.empty()) {
    const std::size_t space = line.find(' ');
    const std::string_view field = line.substr(0, space);
    line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    // Doubled or trailing spaces make empty fields, which are skipped.
    if (field.empty()) continue;
    const std::size_t eq = field.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view name = field.substr(0, eq);
    bool known = false;
    if (!ReadField(r, name, field.substr(eq + 1), known)) return std::nullopt;
    // day starts at 1 in a new record, so its value cannot show whether the line named one.
    // Without this flag, a line such as "a=b" would pass as day 1.
    hasDay = hasDay || name == "day";
    if (!known) r.unknown += (r.unknown.empty() ? "" : " ") + std::string(field);
  }
  if (!hasDay) return std::nullopt;
  return r;
}
