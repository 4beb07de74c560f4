#pragma once

#include <optional>
#include <string>
#include <string_view>

// The saved content of one shelf slot, a preference entry of its own.
//   key:   unit prefix + slot name + unit name, no separator
//   value: slot/icon/item/state/price, e.g. Slot2/milk/牛奶/active/3.4
// The unit prefix comes from the unit's world record: its name, title, icon,
// in-use mark and count (the numbers rewritten in plain decimal), so moving
// the unit keeps its shelves; and its instance id when the record has one, so
// that two units of one kind and count keep their goods apart. A unit whose
// record has no instance id keeps the prefix older saves were written under.
struct ShelfRecord {
  std::string slot, icon, item;
  bool active = false;
  std::string price;  // general numeric form, "" for an emptied row

  // The unit prefix of a world record; "null" when the record has fewer than
  // five fields or its numbers are not integers.
  static std::string UnitPrefix(std::string_view unitRecord);
  static std::string Key(std::string_view prefix, std::string_view slotName, std::string_view unitName);
  // Longer values are no slot's: a damaged save's, not split at all.
  static constexpr std::size_t kLongest = 1024;

  // nullopt for a value of four fields or fewer, or longer than kLongest bytes.
  static std::optional<ShelfRecord> Parse(std::string_view value);
  std::string Compose() const;
};
