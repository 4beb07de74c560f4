/*
 * Builds the stock list by merging three sources by good name: the slots of the rows, the slots of
 * the boxes and the day's sales. Each source adds to the good's line or opens a new one, so a good
 * known from one source alone is still listed. Market prices are filled in once all lines exist,
 * and the sort comes last.
 */
#include "game/business/StockCount.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/business/DayRecord.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "game/stock/TriggerShelf.h"
#include "game/stock/VornBox.h"

namespace {

// The reference points into the vector, so a later call that adds a line may invalidate it; use it
// up before asking for another.
StockLine& LineOf(std::vector<StockLine>& lines, const std::string& name) {
  for (StockLine& l : lines)
    if (l.name == name) return l;
  StockLine& line = lines.emplace_back();
  line.name = name;
  return line;
}

// The first match in category order wins; 0 stands for no catalogue or a good it does not list.
float MarketPrice(const ComputerController* catalogue, const std::string& name) {
  if (!catalogue) return 0;
  for (const engine::Ref<ComputerButtons>& category : catalogue->COMP)
    if (category)
      for (const ShopItem& item : category->Items)
        if (item.NameItem == name) return item.PriceItem;
  return 0;
}

// How long the shelves last at today's pace; goods that did not sell last forever.
double Lasts(const StockLine& l) {
  // With 6 on the shelves and 3 sold this gives 2; sold out on the shelves gives 0 and sorts to
  // the top. Goods in boxes do not count here.
  return l.soldToday > 0 ? static_cast<double>(l.onShelves) / l.soldToday : std::numeric_limits<double>::infinity();
}

}  // namespace

std::vector<StockLine> StockCount::Count(engine::Scene& scene, const DayRecord& today,
                                         const ComputerController* catalogue) {
  std::vector<StockLine> lines;
  for (const TriggerShelf* row : scene.FindObjectsOfType<TriggerShelf>()) {
    // A row without a good carries the text "null" or an empty string; FreeRows below uses the
    // same test.
    if (row->TypeShelf == "null" || row->TypeShelf.empty()) continue;
    StockLine& line = LineOf(lines, row->TypeShelf);
    for (const engine::Ref<engine::Transform>& slot : row->SlotsMenu) {
      if (!slot) continue;
      if (TriggerShelf::Holds(*slot))
        ++line.onShelves;
      else
        ++line.freeSlots;
    }
    const std::string price = row->Price();
    if (!price.empty() && std::find(line.prices.begin(), line.prices.end(), price) == line.prices.end())
      line.prices.push_back(price);
  }
  for (const VornBox* box : scene.FindObjectsOfType<VornBox>()) {
    if (box->gameObject().name != "Interactive Box" || box->ItemName.empty()) continue;
    int goods = 0;
    for (const engine::Transform* slot : box->Slots) goods += slot && slot->childCount() > 0;
    // An empty box opens no line, so it cannot list a good the store no longer has.
    if (goods > 0) LineOf(lines, box->ItemName).inBoxes += goods;
  }
  for (const auto& [name, count] : today.sold) LineOf(lines, name).soldToday = count;
  for (StockLine& line : lines) line.market = MarketPrice(catalogue, line.name);
  std::stable_sort(lines.begin(), lines.end(), [](const StockLine& a, const StockLine& b) {
    // Two goods without sales are both at infinity, which compares equal, so the smaller total of
    // shelves and boxes decides between them. Full ties keep the order in which they were found.
    if (Lasts(a) != Lasts(b)) return Lasts(a) < Lasts(b);
    return a.onShelves + a.inBoxes < b.onShelves + b.inBoxes;
  });
  return lines;
}

int StockCount::FreeRows(engine::Scene& scene) {
  int free = 0;
  for (const TriggerShelf* row : scene.FindObjectsOfType<TriggerShelf>())
    free += row->TypeShelf == "null" || row->TypeShelf.empty();
  return free;
}
