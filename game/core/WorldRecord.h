#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

// What identifies a world record: name, item title, icon name, in-use mark and
// count, the two numbers compared as numbers ("05" and "5" are one count),
// and the instance id when the record has one ("" when it has none, so that
// records of seven fields keep matching one another as they always did).
struct RecordKey {
  std::string_view name, title, icon;
  std::int32_t used = 0, count = 0;
  std::string_view instance;
  bool operator==(const RecordKey&) const = default;
};

// One saved box or store object, a line of "/"-separated fields:
//   name/item title/icon name/in-use mark/count/position/rotation[/instance]
// e.g. Interactive Box/Milk/milk/0/12/(3.50, 0.00, -2.25)/(0.00, 90.00, 0.00)/#4.
// The eighth field, the instance id ("#" and digits), tells apart objects
// whose seven fields are equal (two boxes of one order); lines of seven
// fields, as earlier versions wrote them, have none. An eighth field of any
// other form is ignored, as it always was.
// The fields are views into the line it was split from, which must outlive it.
class WorldRecord {
 public:
  static constexpr std::size_t kFieldCount = 7;

  // Splits at every "/", empty pieces kept; nullopt when there are fewer than
  // seven fields (a malformed record).
  static std::optional<WorldRecord> Split(std::string_view line);
  // The records of the stored text: split at CR and LF, empty lines dropped.
  static std::vector<std::string_view> SplitLines(std::string_view text);
  // The Euler angles as a record writes them: an angle a hair below 360 (how
  // a turn of 0 often reads back) is 0, not "360.00", so that an object at rest
  // keeps the text of its record.
  static engine::Vector3 RecordedAngles(engine::Vector3 euler);
  // A record of seven fields, and the instance id as the eighth when there is
  // one; position and rotation are vector texts.
  static std::string Compose(std::string_view name, std::string_view title, std::string_view icon, std::int32_t used,
                             std::int32_t count, std::string_view position, std::string_view rotation,
                             std::string_view instance = {});
  // "#" and 1 to 18 digits.
  static bool IsInstanceId(std::string_view text);
  // The instance id of number n.
  static std::string InstanceId(std::int64_t n) { return "#" + std::to_string(n); }

  std::string_view line() const { return line_; }
  std::string_view field(std::size_t i) const { return fields_[i]; }
  std::string_view name() const { return fields_[0]; }
  std::string_view title() const { return fields_[1]; }
  std::string_view icon() const { return fields_[2]; }
  std::string_view position() const { return fields_[5]; }
  std::string_view rotation() const { return fields_[6]; }
  std::string_view instance() const { return instance_; }
  // Fields 3 and 4; throw VornParseError when they are not integers.
  std::int32_t used() const;
  std::int32_t count() const;
  // Throws like used() and count().
  RecordKey key() const;
  // nullopt when field 3 or 4 is not an integer: such a record matches no key.
  std::optional<RecordKey> TryKey() const;

 private:
  std::string_view line_;
  std::array<std::string_view, kFieldCount> fields_{};
  std::string_view instance_;
};
