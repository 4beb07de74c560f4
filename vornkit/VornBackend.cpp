/*
 * Converts between text and the values kept in the preference store, and reads and writes the text
 * form of a vector. The functions keep no state: each works on the store or log it is given.
 * Number parsing and formatting go through NumberText, and its parse errors pass straight to the
 * caller.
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

engine::Vector3 VornBackend::StringToVector3(engine::Log& log, const std::string& s) {
  std::string stripped;
  stripped.reserve(s.size());
  for (char c : s)
    if (c != '(' && c != ')') stripped += c;
  std::string_view parts[3];
  std::size_t count = 0, begin = 0;
  // Runs one step past the last character so that the end of the text closes the last part as a
  // comma would. Further parts are counted but not kept, so "1,2,3,4" counts four and is refused,
  // and an empty text counts one.
  for (std::size_t i = 0; i <= stripped.size(); ++i) {
    if (i < stripped.size() && stripped[i] != ',') continue;
    if (count < 3) parts[count] = std::string_view(stripped).substr(begin, i - begin);
    ++count;
    begin = i + 1;
  }
  if (count != 3) {
    log.Error("Invalid Vector3 string: " + stripped);
    return engine::Vector3::zero();
  }
  return {NumberText::ParseFloat(parts[0]), NumberText::ParseFloat(parts[1]), NumberText::ParseFloat(parts[2])};
}

std::string VornBackend::Vector3ToString(engine::Vector3 v) {
  return "(" + NumberText::FormatFixed2(v.x) + ", " + NumberText::FormatFixed2(v.y) + ", " +
         NumberText::FormatFixed2(v.z) + ")";
}

std::int32_t VornBackend::ExtractNumberFromString(const std::string& input) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  std::int64_t n = 0;
  bool seenDigit = false;
  for (char c : input) {
    if (c >= '0' && c <= '9') {
      seenDigit = true;
      // Clamping at every digit keeps n * 10 + 9 well inside 64 bits, however long the run:
      // 2147483648 becomes 2147483647. A minus sign is skipped like any other non-digit, so "-12"
      // gives 12.
      n = std::min(kMax, n * 10 + (c - '0'));
    } else if (seenDigit) {
      break;
    }
  }
  return static_cast<std::int32_t>(n);
}

void VornBackend::SaveInfroamtion(engine::Preferences& store, const std::string& DataMode, const std::string& DataValue,
                                  const std::string& Parameter) {
  store.SetString(DataMode, DataValue);
  // Parameter holds the key, not the value, so reading DataValue back through it takes two
  // look-ups.
  store.SetString(Parameter, DataMode);
}
