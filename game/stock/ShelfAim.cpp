/*
 * Turns a look at a shelf into button offers and carries them out when pressed. Tag offers the
 * price change, whose press runs ChangePrice; Carrying offers the fill, whose press runs
 * FillShelf. Carrying notes the rows it marks in aim.ShelfingTriggers, and LeaveShelves switches
 * off exactly those, so a row marked without being noted would stay marked. The class keeps no
 * state of its own; it is all in PlayerAim.
 */
#include "game/stock/ShelfAim.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"
#include "game/core/ContextButton.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/core/VornRef.h"
#include "game/stock/PlayerAim.h"
#include "game/stock/PriceDialog.h"
#include "game/stock/SetPrice.h"
#include "game/stock/ShelfFilling.h"
#include "game/stock/TriggerShelf.h"
#include "game/stock/VornBox.h"
#include "game/stock/VornShelf.h"

namespace {

// The first box a player empties stays in the hands with nothing more to do:
// once, the game says where it goes.
void SayWhereEmptyBoxesGo(const PlayerAim& aim) {
  // The hub is used unchecked here; FillShelf makes sure of it before calling.
  engine::Preferences& prefs = aim._VornController->engine().services().Get<engine::Preferences>();
  if (prefs.GetInt(VornRef::HintEmptyBox) != 0) return;
  aim.Say("空箱子请扔进后院的垃圾箱");
  prefs.SetInt(VornRef::HintEmptyBox, 1);
}

}  // namespace

bool ShelfAim::IsShelfPart(const engine::GameObject& o) {
  return o.GetComponent<TriggerShelf>() || o.GetComponent<VornShelf>() || o.name == "PriceTag" || o.name == "PriceBG" ||
         o.GetComponent<SetPrice>();
}

bool ShelfAim::Tag(PlayerAim& aim, VornLinker& buttons, engine::GameObject& hit) {
  auto* tag = hit.GetComponent<SetPrice>();
  if (!tag) return false;
  // Only a row with goods has a price to change; an offered button stays.
  if (TriggerShelf* row = tag->Shelf.get(); row && row->HasGoods()) {
    ContextButton::Show(buttons.MoveBtn, false);
    // The press comes later than the offer, so the row is held by a Ref and tested again. The aim
    // is a plain pointer and must outlive the offer.
    ContextButton::Offer(buttons.ChangePriceBtn, [a = &aim, shelf = engine::Ref<TriggerShelf>(row)] {
      if (shelf) ChangePrice(*a, *shelf);
    });
  }
  return true;
}

void ShelfAim::Carrying(PlayerAim& aim, VornLinker& buttons, engine::GameObject& target) {
  // Moving to another part takes the last row's offer away first; if the new part is no row, the
  // method ends below with no fill offered.
  if (&target.transform() != aim.LastShelf.get()) {
    ContextButton::Show(buttons.FillShelfBtn, false);
    aim.LastShelf = &target.transform();
  }
  auto* row = target.GetComponent<TriggerShelf>();
  if (!row) return;
  row->SetActionToggle();
  ContextButton::Offer(buttons.FillShelfBtn, [a = &aim, shelf = engine::Ref<TriggerShelf>(row)] {
    if (shelf) FillShelf(*a, *shelf);
  });
  std::vector<engine::Ref<TriggerShelf>>& shown = aim.ShelfingTriggers;
  // Looking at one row for many frames adds it once.
  if (std::find(shown.begin(), shown.end(), row) == shown.end()) shown.emplace_back(row);
}

void ShelfAim::LeaveShelves(PlayerAim& aim, VornLinker& buttons) {
  ContextButton::Show(buttons.FillShelfBtn, false);
  for (const engine::Ref<TriggerShelf>& row : aim.ShelfingTriggers)
    if (row) row->DisableToggle();
  aim.ShelfingTriggers.clear();
}

void ShelfAim::FillShelf(PlayerAim& aim, TriggerShelf& row) {
  aim.PlayClick();
  VornLinker* buttons = aim.Linker();
  VornBox* box = aim.BoxHolding.get();
  VornController* hub = aim._VornController.get();
  if (!box || !buttons || !hub) return;
  // Only the first child of a slot counts as its good, and empty slots are skipped. The goods are
  // gathered before the filling, which takes them out of the box.
  std::vector<engine::Transform*> goods;
  for (engine::Transform* slot : box->Slots)
    if (slot && slot->childCount() > 0) goods.push_back(slot->GetChild(0));
  if (goods.empty()) {
    // Two notices of their own: a list of two would read as a delivery.
    aim.Say("空箱子");
    aim.Say("摆满货架以确定价格");
    ContextButton::Show(buttons->FillShelfBtn, false);
    return;
  }
  const std::vector<engine::Transform*> free = row.FreeSlots();
  // A row of type "null" takes any kind of good; otherwise the box must hold the kind the row
  // already has.
  if (row.TypeShelf == "null" || row.TypeShelf == box->ItemName) {
    auto* filling = hub->gameObject().GetComponent<ShelfFilling>();
    if (!free.empty() && filling) {
      filling->SetSmoothTransform(goods, free, *box, row);
      ContextButton::Show(buttons->FillShelfBtn, false);
      // Both lists date from before the move, so they still tell whether the box is now empty: 8
      // goods into 10 free slots empty it and the hint may come, 12 goods into 10 leave two behind
      // and it does not.
      if (goods.size() <= free.size()) SayWhereEmptyBoxesGo(aim);
      return;
    }
    aim.Say("货架已满");
  } else {
    aim.Say("需要相同的项目");
  }
  ContextButton::Show(buttons->FillShelfBtn, false);
}

void ShelfAim::ChangePrice(PlayerAim& aim, TriggerShelf& row) {
  aim.PlayClick();
  if (!aim._VornController) return;
  // The dialog takes the row's current price as its reference, so only the row is passed on.
  if (auto* dialog = aim._VornController->scene().FindObjectOfType<PriceDialog>(true)) dialog->OpenFromTag(row);
}
