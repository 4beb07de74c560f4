/*
 * Finds the lowest level among the locked goods and the two rooms, and turns it into a line naming
 * what opens there. Update passes the stored store level to For and rewrites the label only when
 * that level has changed. For is static and takes the level as its argument, so it needs neither a
 * component nor a label.
 */
#include "game/scenes/hud/NextUnlockText.h"

#include <climits>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "game/core/VornRef.h"
#include "game/customize/CustomizePrices.h"
#include "game/stock/CatalogueData.h"
#include "game/stock/OrderRules.h"

namespace game {

namespace {

// Names shown for one level; more are summed up.
constexpr std::size_t kNamesShown = 2;

struct Unlock {
  int level;
  std::string_view name;
};

std::vector<Unlock> Unlocks() {
  // Rooms come first, so at a shared level they take the shown names before goods do.
  std::vector<Unlock> all = {{CustomizePrices::kRoomOneLevel, CustomizePrices::kRoomOneTitle},
                             {CustomizePrices::kRoomTwoLevel, CustomizePrices::kRoomTwoTitle}};
  for (const CatalogueCategory& category : CatalogueData::Categories())
    for (const CatalogueEntry& entry : category.entries) all.push_back({entry.level, entry.name});
  return all;
}

}  // namespace

std::string NextUnlockText::For(float storeLevel) {
  const std::vector<Unlock> all = Unlocks();
  int next = INT_MAX;
  for (const Unlock& u : all)
    if (OrderRules::IsLocked(storeLevel, u.level) && u.level < next) next = u.level;
  if (next == INT_MAX) return "所有商品和扩建都已解锁";
  std::string names;
  std::size_t count = 0;
  for (const Unlock& u : all) {
    if (u.level != next) continue;
    // Counting goes on past the limit: with three entries at this level, two are named and count
    // ends at 3, which adds the closing "等".
    if (++count > kNamesShown) continue;
    names += (names.empty() ? "" : "、") + std::string(u.name);
  }
  if (count > kNamesShown) names += "等";
  // Open once the level + 1 reaches the entry's level.
  return "商店级别" + std::to_string(next - 1) + "解锁：" + names;
}

void NextUnlockText::Update() {
  const auto* prefs = engine().services().Find<engine::Preferences>();
  if (!prefs || !Label) return;
  const float level = prefs->GetFloat(VornRef::StoreLevel);
  // shownLevel_ starts at -1, so a stored level of 0 or more is written on the first pass.
  if (level == shownLevel_) return;
  shownLevel_ = level;
  Label->text = For(level);
}

void NextUnlockText::Fields(engine::FieldVisitor& f) { f.Field("Label", Label); }

}  // namespace game
