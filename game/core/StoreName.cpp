#include "game/core/StoreName.h"

#include <string_view>

#include "engine/prefs/Preferences.h"
#include "engine/ui/Utf8.h"
#include "game/core/VornRef.h"

namespace {

// Only the first bytes are looked at: a code point takes at most four.
std::string Cut(std::string_view saved) {
  const std::u32string points = engine::ui::Utf8::Decode(saved.substr(0, StoreName::kLongest * 4));
  return engine::ui::Utf8::Encode(std::u32string_view(points).substr(0, StoreName::kLongest));
}

}  // namespace

std::string StoreName::Read(const engine::Preferences& prefs) { return Cut(prefs.PeekString(VornRef::NameStore)); }

bool StoreName::IsCut(const engine::Preferences& prefs) {
  const std::string_view saved = prefs.PeekString(VornRef::NameStore);
  return Cut(saved).size() != saved.size();
}
