/*
 * Moves goods from a box to the free slots of a row: the records change at once and the flight is
 * played afterwards. SetSmoothTransform hangs the goods under their slots, sets the row's kind and
 * price and starts LoadingPosition. That coroutine awaits Fly for one good after another and ends
 * with HandOverPrice. What the end needs to know of the box travels in a Delivered value, so the
 * coroutine never goes back to the box itself.
 */
#include "game/stock/ShelfFilling.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/core/VornAudioManager.h"
#include "game/core/VornController.h"
#include "game/stock/PriceDialog.h"
#include "game/stock/TriggerShelf.h"
#include "game/stock/VornBox.h"
#include "vornkit/NumberText.h"

using engine::Vector3;

namespace {

constexpr float kFlightScale = 0.5f;
constexpr float kFlightSpeed = 5;  // the flight takes a fifth of a second
// Growing from 0 to 1 at this speed takes about an eighth of a second.
constexpr float kGrowSpeed = 8;

}  // namespace

void ShelfFilling::SetSmoothTransform(const std::vector<engine::Transform*>& Items,
                                      const std::vector<engine::Transform*>& Solts, VornBox& Box, TriggerShelf& Shelf,
                                      bool ForPlayer) {
  // The shorter list decides: 12 goods and 8 slots move 8, and the other 4 stay in the box.
  const std::size_t moved = std::min(Items.size(), Solts.size());
  auto* hub = scene().FindObjectOfType<VornController>(true);
  if (moved > 0 && hub) hub->UpdateDataObject(Box.IDInformation, static_cast<int>(moved), Box.CountItems);
  Shelf.TypeShelf = Box.ItemName;
  Shelf.IconNameItem = Box.IconItem.name;
  // Whether the row had a price is noted before SetPrices below; read afterwards, the answer would
  // be yes even for a row just given its first price.
  const Delivered box{Box.IconItem, Box.PriceItem, !Shelf.Price().empty(), ForPlayer};
  Refs goods, slots;
  for (std::size_t i = 0; i < moved; ++i) {
    // Out of the box now, so that no second fill can take it again.
    Items[i]->SetParent(Solts[i], true);
    Items[i]->gameObject().SetActive(false);
    goods.emplace_back(Items[i]);
    slots.emplace_back(Solts[i]);
  }
  if (moved > 0) {
    // The box's price applies from now on, not only once the dialog at the end is confirmed.
    if (!box.rowHadPrice) Shelf.SetPrices(NumberText::FormatGeneral(box.price));
    Shelf.UpdateShelfData();
  }
  StartCoroutine(LoadingPosition(std::move(goods), std::move(slots), static_cast<int>(moved), box,
                                 engine::Ref<TriggerShelf>(&Shelf)));
}

// One flight ends before the next begins: at about 0.2 s of flight and 0.125 s of growing, eight
// goods take some 2.6 s. The row is tested again at the end, as it may be gone by then.
engine::Coroutine ShelfFilling::LoadingPosition(Refs Items, Refs Solts, int ElementsToProcess, Delivered box,
                                                engine::Ref<TriggerShelf> Shelf) {
  co_await engine::EndOfFrame();
  if (ElementsToProcess > 0)
    for (std::size_t i = 0; i < Items.size() && i < Solts.size(); ++i) co_await Fly(Items[i], Solts[i]);
  if (Shelf) HandOverPrice(*Shelf, box);
}

engine::Coroutine ShelfFilling::Fly(engine::Ref<engine::Transform> item, engine::Ref<engine::Transform> slot) {
  // A good a customer took before its turn has gone its own way.
  const auto taken = [&] { return !item || !slot || item->parent() != slot.get(); };
  if (taken()) co_return;
  item->gameObject().SetActive(true);
  item->SetLocalEulerAngles(Vector3::zero());
  float t = 0;
  while (t < 1) {
    const float step = engine::Mathf::Clamp01(t);
    // Each frame covers the share t of the way still left, not of the whole way. With frames of
    // 0.02 s, t grows by 0.1: the first frame does not move the good, the second covers a tenth,
    // the third a fifth of the rest.
    item->SetLocalPosition(Vector3::Lerp(item->localPosition(), Vector3::zero(), step));
    item->SetLocalScale(Vector3::Lerp(item->localScale(), Vector3::one() * kFlightScale, step));
    t += engine().time().deltaTime * kFlightSpeed;
    co_await engine::NextFrame();
    // The good may be taken during any wait, so this is asked after each one, before the item is
    // touched again.
    if (taken()) co_return;
  }
  if (auto* audio = scene().FindObjectOfType<VornAudioManager>(true)) audio->StartItemPut();
  for (float s = 0; s < 1;) {
    item->SetLocalScale(
        Vector3::Lerp(item->localScale(), Vector3::one() * TriggerShelf::kGoodScale, engine::Mathf::Clamp01(s)));
    s += engine().time().deltaTime * kGrowSpeed;
    co_await engine::NextFrame();
    if (taken()) co_return;
  }
}

// A fill not made for the player only refreshes the row. For the player, a row that had a price
// gets a notice, and one that had none gets the dialog with the box's price as reference.
void ShelfFilling::HandOverPrice(TriggerShelf& shelf, const Delivered& box) {
  if (!box.forPlayer) {
    shelf.UpdateShelfData();
    return;
  }
  if (box.rowHadPrice) {
    if (auto* hub = scene().FindObjectOfType<VornController>(true)) hub->SpawnNotification({"放置的项目已完成"});
    shelf.UpdateShelfData();
    return;
  }
  // The dialog reads the icon during this call and keeps no pointer to it.
  if (Prices) Prices->OpenAfterFill(shelf, &box.icon, box.price);
}

void ShelfFilling::Fields(engine::FieldVisitor& f) { f.Field("Prices", Prices); }
