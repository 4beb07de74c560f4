/*
 * Converts between typed values and the text kept in a preference store. Saving picks the setter
 * from the given kind, while the getters pass straight through to the store. Both vector readers
 * share SplitVector but fail differently: one logs or throws, the other returns an empty optional.
 */
#include "vornkit/VornBackend.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "vornkit/NumberText.h"

using Vornkit::Enum::DataType;

void VornBackend::SaveData(engine::Preferences& store, const std::string& ID, const std::string& Information,
                           DataType Mode) {
  switch (Mode) {
    case DataType::stringV:
      store.SetString(ID, Information);
      break;
    case DataType::floatV:
      // Parsing comes before the setter runs, so a malformed number throws and leaves the store
      // untouched.
      store.SetFloat(ID, NumberText::ParseFloat(Information));
      break;
    case DataType::IntV:
      store.SetInt(ID, NumberText::ParseInt(Information));
      break;
  }
}

std::string VornBackend::GetValueFromString(const engine::Preferences& store, const std::string& ID) {
  return store.GetString(ID);
}

float VornBackend::GetValueFromFloat(const engine::Preferences& store, const std::string& ID) {
  return store.GetFloat(ID);
}

std::int32_t VornBackend::GetValueFromInt(const engine::Preferences& store, const std::string& ID) {
  return store.GetInt(ID);
}

namespace {

// The text without its parentheses, and its comma-separated parts (count of
// them, the first three kept).
struct VectorParts {
  std::string stripped;
  std::string_view parts[3];
  std::size_t count = 0;
};

VectorParts SplitVector(std::string_view s) {
  VectorParts v;
  v.stripped.reserve(s.size());
  for (char c : s)
    if (c != '(' && c != ')') v.stripped += c;
  std::size_t begin = 0;
  // Running one step past the end closes the last part: "(1, 2, 3)" splits into "1", " 2" and "
  // 3", whose blanks the number parser accepts. Parts beyond the third are still counted, so
  // callers can reject them.
  for (std::size_t i = 0; i <= v.stripped.size(); ++i) {
    if (i < v.stripped.size() && v.stripped[i] != ',') continue;
    if (v.count < 3) v.parts[v.count] = std::string_view(v.stripped).substr(begin, i - begin);
    ++v.count;
    begin = i + 1;
  }
  return v;
}

}  // namespace

engine::Vector3 VornBackend::StringToVector3(engine::Log& log, const std::string& s) {
  const VectorParts v = SplitVector(s);
  if (v.count != 3) {
    log.Error("Invalid Vector3 string: " + v.stripped);
    return engine::Vector3::zero();
  }
  // Three parts of which one is not a number throw VornParseError instead of giving the zero
  // vector.
  return {NumberText::ParseFloat(v.parts[0]), NumberText::ParseFloat(v.parts[1]), NumberText::ParseFloat(v.parts[2])};
}

std::optional<engine::Vector3> VornBackend::TryStringToVector3(std::string_view s) {
  const VectorParts v = SplitVector(s);
  if (v.count != 3) return std::nullopt;
  const auto x = NumberText::TryParseFloat(v.parts[0]);
  const auto y = NumberText::TryParseFloat(v.parts[1]);
  const auto z = NumberText::TryParseFloat(v.parts[2]);
  if (!x || !y || !z) return std::nullopt;
  return engine::Vector3{*x, *y, *z};
}

// Keeps two decimals, so 1.234 reads back as 1.23.
std::string VornBackend::Vector3ToString(engine::Vector3 v) {
  return "(" + NumberText::FormatFixed2(v.x) + ", " + NumberText::FormatFixed2(v.y) + ", " +
         NumberText::FormatFixed2(v.z) + ")";
}

// Takes the first run of digits: "Level 12 of 30" gives 12, "-5" gives 5, and text without digits
// gives 0.
std::int32_t VornBackend::ExtractNumberFromString(const std::string& input) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  std::int64_t n = 0;
  bool seenDigit = false;
  for (char c : input) {
    if (c >= '0' && c <= '9') {
      seenDigit = true;
      // Clamping at each digit keeps n within 2147483647, so the next multiplication cannot
      // overflow 64 bits.
      n = std::min(kMax, n * 10 + (c - '0'));
    } else if (seenDigit) {
      break;
    }
  }
  return static_cast<std::int32_t>(n);
}

// Parameter ends up holding the key DataMode, not the value, so reaching the value through it
// takes two lookups.
void VornBackend::SaveInfroamtion(engine::Preferences& store, const std::string& DataMode, const std::string& DataValue,
                                  const std::string& Parameter) {
  store.SetString(DataMode, DataValue);
  store.SetString(Parameter, DataMode);
}
