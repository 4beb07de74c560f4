/*
 * Checks the catalogue's data without building any objects: its order, its unique names, text that
 * fits the saved records, the pace of unlocks and whether a new store can afford to start. Entries
 * picks out one kind of delivery, and OpenAt answers whether an entry can be ordered at a store
 * level. The first-launch and basket figures are written out here as constants, so they have to be
 * kept in step with the game by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/art/PropFactory.h"
#include "game/stock/CatalogueData.h"

using namespace game;

namespace {

// The pointers outlive the loop that gathers them, so Categories() has to return lasting storage
// and not a temporary.
std::vector<const CatalogueEntry*> Entries(Delivery delivery) {
  std::vector<const CatalogueEntry*> out;
  for (const CatalogueCategory& c : CatalogueData::Categories())
    for (const CatalogueEntry& e : c.entries)
      if (e.delivery == delivery) out.push_back(&e);
  return out;
}

// Case counts in this search, so an icon spelled "Shelf" would not be found as "shelf".
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Open on the computer at a store level: locked while level + 1 < the entry's level.
bool OpenAt(const CatalogueEntry& e, int storeLevel) { return storeLevel + 1 >= e.level; }

// The first launch's cash and store level.
constexpr float kFirstCash = 700;
// At store level 1, OpenAt also admits entries of level 2, because 1 + 1 >= 2.
constexpr int kFirstLevel = 1;
// An order holds at most five lines of at most twelve units.
constexpr int kBasketLines = 5;
constexpr int kBoxUnits = 12;

}  // namespace

TEST(CatalogueData, CategoriesComeInTheComputersOrder) {
  std::vector<std::string_view> titles;
  for (const CatalogueCategory& c : CatalogueData::Categories()) {
    titles.push_back(c.title);
    EXPECT_GE(c.entries.size(), 5u) << c.title;
  }
  const std::vector<std::string_view> expected = {"饮料", "零食", "乳制品与冷冻", "食品杂货", "日用品", "家具与装饰"};
  EXPECT_EQ(titles, expected);
}

TEST(CatalogueData, NamesAndIconsAreUniqueAndFitTheRecords) {
  std::set<std::string_view> names, icons;
  int entries = 0;
  for (const CatalogueCategory& c : CatalogueData::Categories())
    for (const CatalogueEntry& e : c.entries) {
      SCOPED_TRACE(std::string(e.icon));
      ++entries;
      names.insert(e.name);
      icons.insert(e.icon);
      EXPECT_FALSE(e.name.empty());
      EXPECT_FALSE(e.description.empty());
      EXPECT_FALSE(e.icon.empty());
      // Record fields are split at "/" and records at line ends.
      for (std::string_view field : {e.name, e.icon})
        for (std::string_view bad : {"/", "\r", "\n"}) EXPECT_FALSE(Contains(field, bad));
      EXPECT_FALSE(Contains(e.description, "\n"));
      // The icon names the template: it must not read as a box, nor as what
      // blocks a placement ghost.
      for (std::string_view word :
           {"door", "wall", "road", "triggertrash", "boxdestroyer", "Interactive Box", "BigBox"})
        EXPECT_FALSE(Contains(e.icon, word));
      EXPECT_GT(e.price, 0);
    }
  // The sets span the whole catalogue, so a name or icon may not return in another category
  // either.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(entries));
  EXPECT_EQ(icons.size(), static_cast<std::size_t>(entries));
}

TEST(CatalogueData, SomethingUnlocksEveryFewLevelsAndLaterGoodsAreDearer) {
  const auto goods = Entries(Delivery::SmallBox);
  EXPECT_GE(goods.size(), 24u);
  // A new store sells in several aisles from the start.
  int categoriesWithLevelOne = 0;
  for (const CatalogueCategory& c : CatalogueData::Categories())
    categoriesWithLevelOne += std::any_of(c.entries.begin(), c.entries.end(), [](const CatalogueEntry& e) {
      // Only an exact level of 1 counts here, although OpenAt would also admit level 2 in a new
      // store. Each category adds at most one to the sum.
      return e.delivery == Delivery::SmallBox && e.level == 1;
    });
  EXPECT_GE(categoriesWithLevelOne, 4);
  int last = 1;
  for (const CatalogueCategory& c : CatalogueData::Categories())
    for (const CatalogueEntry& e : c.entries) last = std::max(last, e.level);
  EXPECT_GE(last, 100) << "the catalogue lasts beyond the first minutes";
  // From the first launch to the last unlock, no stretch of levels opens nothing.
  const auto opened = [](int level) {
    // Counts entries of all kinds, so a new piece of furniture or a decoration ends a dry stretch
    // just as a good does.
    std::size_t n = 0;
    for (const CatalogueCategory& c : CatalogueData::Categories())
      n += static_cast<std::size_t>(
          std::count_if(c.entries.begin(), c.entries.end(), [&](const CatalogueEntry& e) { return OpenAt(e, level); }));
    return n;
  };
  const auto dearest = [&](int level) {
    // Stays at zero when no good is open at that level.
    float price = 0;
    for (const CatalogueEntry* g : goods)
      if (OpenAt(*g, level)) price = std::max(price, g->price);
    return price;
  };
  int lastGain = kFirstLevel;
  // The loop can stop short of last because an entry of level 100 already opens at store level 99.
  for (int level = kFirstLevel + 1; level < last; ++level) {
    if (opened(level) > opened(level - 1)) lastGain = level;
    // If something opens at level 5 and next at level 9, the gap grows to 3 at level 8 and drops
    // to 0 at level 9, since lastGain is updated first. Such a gap needs a kUnlockStep of at least
    // 3.
    EXPECT_LE(level - lastGain, CatalogueData::kUnlockStep) << "nothing new from store level " << lastGain;
    EXPECT_GE(dearest(level), dearest(level - 1)) << "store level " << level;
  }
  EXPECT_LT(opened(kFirstLevel), opened(last));
  EXPECT_GE(dearest(last), 10 * dearest(kFirstLevel));
}

TEST(CatalogueData, FurnitureComesInBigBoxesAndDecorationsArePlaced) {
  std::set<std::string> kinds;
  for (const CatalogueEntry* e : Entries(Delivery::BigBox))
    for (const char* kind : {"shelf", "fridge", "freezer"})
      if (Contains(e->icon, kind)) kinds.insert(kind);
  EXPECT_EQ(kinds, (std::set<std::string>{"shelf", "fridge", "freezer"}));
  const auto decorations = Entries(Delivery::Placeable);
  EXPECT_GE(decorations.size(), 2u);
  std::set<FurnitureKind> looks;
  for (const CatalogueEntry* d : decorations) looks.insert(d->furniture);
  // The set holds furniture kinds, so two decorations using the same kind would make it smaller
  // than the list.
  EXPECT_EQ(looks.size(), decorations.size()) << "every decoration has its own model";
}

TEST(CatalogueData, EveryGoodHasItsOwnLook) {
  std::set<std::string> keys;
  const auto goods = Entries(Delivery::SmallBox);
  ASSERT_GE(goods.size(), 2u) << "a catalogue with goods to tell apart";
  // Two goods whose looks give the same key fall together in the set, and the sizes then differ.
  for (const CatalogueEntry* g : goods) keys.insert(g->look.Key());
  EXPECT_EQ(keys.size(), goods.size());
}

TEST(CatalogueEconomy, TheFirstCashBuysAShelfUnitAndGoodsToFillIt) {
  const CatalogueEntry* shelf = nullptr;
  // When several shelf units are open, the last one in catalogue order is used for the sum.
  for (const CatalogueEntry* e : Entries(Delivery::BigBox))
    if (e->furniture == FurnitureKind::Shelf && OpenAt(*e, kFirstLevel)) shelf = e;
  ASSERT_NE(shelf, nullptr) << "a plain shelf unit can be ordered at once";
  // Filling the shelf with the dearest open good gives the highest bill, so a cheaper choice fits
  // the budget too.
  float dearest = 0;
  for (const CatalogueEntry* g : Entries(Delivery::SmallBox))
    if (OpenAt(*g, kFirstLevel)) dearest = std::max(dearest, g->price);
  const ShelfOptions unit;
  // Rounds up to whole boxes: 3 rows of 5 slots are 15 units, and (15 + 11) / 12 gives 2 boxes.
  const int boxes = (unit.rows * unit.slotsPerRow + kBoxUnits - 1) / kBoxUnits;
  // The shelf unit takes one basket line and each box of goods another.
  ASSERT_LE(1 + boxes, kBasketLines) << "one order";
  // Full boxes are paid for, even where the last one holds more than the shelf has room for.
  const float order = shelf->price + static_cast<float>(boxes * kBoxUnits) * dearest;
  EXPECT_LE(order, kFirstCash * 0.5f) << "and money left for a second aisle";
}

TEST(CatalogueEconomy, GoodsSoldAtTheSuggestedPriceEarnMoney) {
  for (const CatalogueEntry* g : Entries(Delivery::SmallBox)) {
    SCOPED_TRACE(std::string(g->icon));
    const float sale = CatalogueData::SuggestedPrice(*g);
    EXPECT_GT(sale, g->price) << "a profit";
    // The price dialog's bounds, computed as it computes them.
    EXPECT_LE(sale, g->price * 1.7f);
    // For a price of 2.00, the two bounds allow a sale price from about 1.18 to 3.40.
    EXPECT_GE(sale, g->price / 1.7f);
    // Whole halves: every total of such prices is exact in a float.
    EXPECT_EQ(g->price * 2, static_cast<float>(static_cast<int>(g->price * 2)));
  }
}
