/*
 * Serves waiting customers one at a time. LateUpdate takes the front of Clients as UsingCharacter,
 * waits until that NPC reports IsArrivedCashier, and starts LoadingActionShop, which lays out the
 * goods, books the sale and sets FinishShopping so that the NPC walks out. IsBusy keeps a second
 * sale from starting, and clearing UsingCharacter at the end lets the next customer in.
 */
#include "game/customers/SideCashier.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/core/ItemInfo.h"
#include "game/core/VornController.h"
#include "game/core/VornRef.h"
#include "game/customers/NPC.h"
#include "vornkit/NumberText.h"
#include "vornkit/VornBackend.h"

void SideCashier::Awake() { _VornController = scene().FindObjectOfType<VornController>(true); }

void SideCashier::LateUpdate() {
  if (IsBusy) return;
  if (!Clients.empty() && !UsingCharacter) {
    // Goes from back to front, so erasing an entry does not disturb those still to be checked.
    for (auto it = Clients.end(); it != Clients.begin();) {
      --it;
      if (!*it || (*it)->gameObject().isDestroyed()) it = Clients.erase(it);
    }
    if (!Clients.empty()) UsingCharacter = Clients.front();
  }
  if (!UsingCharacter) return;
  NPC* customer = UsingCharacter->gameObject().GetComponent<NPC>();
  // The front customer holds the turn while still walking; those behind it wait even if they have
  // arrived.
  if (customer && customer->IsArrivedCashier) {
    StartCoroutine(LoadingActionShop(customer));
    IsBusy = true;
  }
}

engine::Coroutine SideCashier::LoadingActionShop(engine::Ref<NPC> customer) {
  // A copy, because the customer may vanish during the waits below; its reference is tested again
  // before each later use.
  const std::vector<engine::Ref<ItemInfo>> items = customer->Items;
  float TotalPrice = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    Play("Scan");
    co_await engine::Seconds(0.8f);
    // Only goods that still exist and find a slot are laid out and charged. Each takes one second
    // in all, so three goods need 3.5 seconds up to the sale.
    if (items[i] && i < Slots.size() && Slots[i]) {
      engine::Transform& good = items[i]->transform();
      good.SetParent(Slots[i].get());
      good.SetLocalPosition(engine::Vector3::zero());
      good.SetLocalEulerAngles(engine::Vector3::zero());
      good.SetLocalScale(engine::Vector3::one());
      TotalPrice += items[i]->Priceitem;
    }
    co_await engine::Seconds(0.2f);
  }
  co_await engine::Seconds(0.5f);
  for (const engine::Ref<ItemInfo>& item : items)
    if (item) item->gameObject().SetActive(false);
  if (_VornController) _VornController->SpawnNotification({"员工售出: $" + NumberText::FormatGeneral(TotalPrice)});
  engine::Preferences& prefs = engine().services().Get<engine::Preferences>();
  // Stored as the number itself, as a terminal sale is: its text form keeps
  // seven digits, which from 100,000 up drops the cents.
  prefs.SetFloat(VornRef::CashValue, VornBackend::GetValueFromFloat(prefs, VornRef::CashValue) + TotalPrice);
  if (_VornController && _VornController->DayBook)
    _VornController->DayBook->CountSale(Till::Employee, TotalPrice, items);
  if (customer) customer->ReleaseHeldGoods();
  co_await engine::EndOfFrame();
  // The NPC's next FixedUpdate shows the bag and heads for the exit, and Remove no longer counts
  // it as lost.
  if (customer) customer->FinishShopping = true;
  IsBusy = false;
  const engine::Ref<engine::Transform> served = UsingCharacter;
  // The count drops only with a removed entry; JoinCheckout compares this number when a customer
  // picks a line.
  if (auto it = std::find(Clients.begin(), Clients.end(), served); it != Clients.end()) {
    Clients.erase(it);
    --TotalClients;
  }
  UsingCharacter = nullptr;
  Play("Idle");
}

void SideCashier::Play(const char* state) {
  // Without an animator the sale runs on the same timing, just unseen.
  if (_anim) VornBackend::StartAnimation(*_anim, state, 1, Vornkit::Enum::AnimationMode::normal);
}

void SideCashier::Fields(engine::FieldVisitor& f) {
  f.Field("_VornController", _VornController);
  f.Field("ArrivePoint", ArrivePoint);
  f.Field("UsingCharacter", UsingCharacter);
  f.Field("Slots", Slots);
  f.Field("_anim", _anim);
  f.Field("TotalClients", TotalClients);
  f.Field("Clients", Clients);
  f.Field("IsBusy", IsBusy);
}
