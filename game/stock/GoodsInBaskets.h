#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
class Preferences;
}  // namespace engine

// The shelf slots whose goods customers carry and have not paid for. A good
// leaves its slot's record when a customer takes it; a game that ends during
// the sale (a quit, a crash) would lose it, gone from the shelf and never
// paid. So each taken good's record, as it was, is kept under kKey until
// the sale ends (paid, or the customer gone in play), and the next start
// writes every one still kept back to its slot unless the slot holds goods
// again. The value: a key line and a value line per good.
class GoodsInBaskets {
 public:
  static inline const std::string kKey = "GoodsInBaskets";

  // Keeps the record under recordKey as it stands; returns the entry to
  // release later ("" when that record holds no good).
  static std::string Hold(engine::Preferences& prefs, const std::string& recordKey);
  // Forgets these entries, once each.
  static void Release(engine::Preferences& prefs, const std::vector<std::string>& entries);
  // Writes every kept record back whose slot is saved empty, and forgets
  // them all; returns how many went back.
  static int PutBack(engine::Preferences& prefs, engine::Log& log);

  // The kept entries of a stored value, each "key\nvalue".
  static std::vector<std::string> Entries(std::string_view stored);
};
