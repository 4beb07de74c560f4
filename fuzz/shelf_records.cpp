// A shelf slot's saved value and a unit's record as a damaged save may hold
// them: a value that parses composes back to a value that parses the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/stock/ShelfRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)ShelfRecord::UnitPrefix(text);
  const auto record = ShelfRecord::Parse(text);
  if (!record) return 0;
  const std::string composed = record->Compose();
  const auto again = ShelfRecord::Parse(composed);
  if (!again || again->Compose() != composed) std::abort();
  return 0;
}
