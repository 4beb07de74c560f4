/*
 * Shows the counted stock as a pool of row objects, where row i displays line i of the latest
 * count. Refresh recounts, rewrites the texts, adds rows when the list grows and hides the surplus
 * when it shrinks. It runs when the page is enabled and then on a timer from Update. A row's
 * button goes back through its index to the current line and hands that good's name to Restock.
 */
#include "game/business/StockView.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/business/DayBook.h"
#include "game/business/DaySummary.h"
#include "game/core/VornController.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "game/stock/OrderRules.h"
#include "vornkit/NumberText.h"

namespace {

// Only direct children are matched by name, but the text may sit deeper inside the match, even on
// an inactive object. A name that is not found changes nothing.
void SetChildText(engine::GameObject& row, const char* child, const std::string& text) {
  for (engine::Transform* t : row.transform().children())
    if (t->gameObject().name == child)
      if (auto* label = t->gameObject().GetComponentInChildren<engine::ui::Text>(true)) label->text = text;
}

// The rows' prices as money; a tag that holds no number is shown as it reads.
std::string Prices(const std::vector<std::string>& prices) {
  if (prices.empty()) return "未定价";
  std::string out;
  for (const std::string& p : prices) {
    const std::optional<float> value = NumberText::TryParseFloat(p);
    out += (out.empty() ? "" : " / ") + (value ? DaySummary::Money(*value) : p);
  }
  return out;
}

}  // namespace

void StockView::OnEnable() { Refresh(); }

void StockView::Update() {
  // Unscaled time keeps the page counting even when the game's time scale is zero.
  sinceRefresh_ += engine().time().unscaledDeltaTime;
  if (sinceRefresh_ >= kRefreshSeconds) Refresh();
}

void StockView::Refresh() {
  // Reset here rather than in Update, so a refresh from OnEnable or any other caller also starts a
  // full interval.
  sinceRefresh_ = 0;
  // Stands in when there is no day book, so the shelves and boxes are still counted, with nothing
  // sold.
  static const DayRecord none;
  lines_ = StockCount::Count(scene(), Book ? Book->Today() : none, Computer.get());
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const StockLine& l = lines_[i];
    engine::GameObject& row = RowAt(i);
    SetChildText(row, "Name", l.name);
    SetChildText(row, "Shelves", std::to_string(l.onShelves));
    SetChildText(row, "Boxes", std::to_string(l.inBoxes));
    SetChildText(row, "Sold", std::to_string(l.soldToday));
    SetChildText(row, "Prices", Prices(l.prices));
    SetChildText(row, "Market", DaySummary::Money(l.market));
    SetChildText(row, "Free", std::to_string(l.freeSlots));
    if (!row.activeSelf()) row.SetActive(true);
  }
  // Surplus rows are hidden, not destroyed, for reuse: with 5 rows and 3 lines, rows 3 and 4 go
  // dark until the list grows again.
  for (std::size_t i = lines_.size(); i < rows_.size(); ++i)
    if (rows_[i] && rows_[i]->activeSelf()) rows_[i]->SetActive(false);
  if (FreeRows) FreeRows->text = "空货架行: " + std::to_string(StockCount::FreeRows(scene()));
  if (Nothing) Nothing->SetActive(lines_.empty());
}

// Creates rows up to i on demand, so RowTemplate must be set before the first line is shown. Each
// button gets its listener once, at creation, and reused rows keep it.
engine::GameObject& StockView::RowAt(std::size_t i) {
  while (rows_.size() <= i) {
    engine::GameObject& copy = scene().Instantiate(*RowTemplate, RowTemplate->transform().parent());
    copy.transform().SetLocalScale(RowTemplate->transform().localScale());
    copy.name = "StockLine" + std::to_string(rows_.size());
    // The index is captured, not the good's name, because each refresh may sort another good into
    // this row.
    const std::size_t index = rows_.size();
    for (engine::ui::Button* b : copy.GetComponentsInChildren<engine::ui::Button>(true))
      if (b->gameObject().name == "Restock")
        b->onClick.AddListener([view = engine::Ref<StockView>(this), index] {
          // The line is looked up at the click; the checks cover a view that is gone and a list
          // that has become shorter than this row's index.
          if (view && index < view->lines_.size()) view->Restock(view->lines_[index].name);
        });
    rows_.emplace_back(&copy);
  }
  return *rows_[i];
}

std::vector<engine::GameObject*> StockView::ShownRows() const {
  std::vector<engine::GameObject*> out;
  for (const engine::Ref<engine::GameObject>& r : rows_)
    if (r && r->activeSelf()) out.push_back(r.get());
  return out;
}

// The first catalogue entry with this name is used and the search ends there, so a good listed in
// two categories is added once. A good the catalogue lacks adds nothing and gives no notice.
void StockView::Restock(const std::string& good) {
  if (!Computer) return;
  for (const engine::Ref<ComputerButtons>& category : Computer->COMP) {
    if (!category) continue;
    for (const ShopItem& item : category->Items) {
      if (item.NameItem != good) continue;
      // Whether the basket took the line is read from its size, so the notice appears only after
      // it has grown.
      const std::size_t before = Computer->ModesData.size();
      Computer->AddItemToBasket(item.LineOf(OrderRules::kMaxQuantity));
      if (Computer->ModesData.size() > before)
        if (auto* hub = scene().FindObjectOfType<VornController>(true))
          hub->SpawnNotification({"已加入购物车: " + good + " x" + std::to_string(OrderRules::kMaxQuantity)});
      return;
    }
  }
}

void StockView::Fields(engine::FieldVisitor& f) {
  f.Field("RowTemplate", RowTemplate);
  f.Field("FreeRows", FreeRows);
  f.Field("Nothing", Nothing);
  f.Field("Book", Book);
  f.Field("Computer", Computer);
}
