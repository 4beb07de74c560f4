/*
 * Runs one shopper as a set of flags stepped by FixedUpdate and a chain of coroutines. MoveTarget
 * does the walking and choosing until AtShelf starts LoadingAction, which awaits PickGood for one
 * item after another and then starts GoToPose; that sets LastStep, queues, and ends in
 * ControllerShopSystem, whose IsArrivedCashier flag hands the shopper to a checkout. The way out
 * opens when FinishShopping, ShouldGo, ItsTooLong or IsGoAway turns true. Walking goes through
 * Head, which stores the goal that WatchHeadway measures against, and each removal goes through
 * Remove.
 */
#include "game/customers/NPC.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/BooleanManager.h"
#include "game/core/ItemInfo.h"
#include "game/core/VornController.h"
#include "game/customers/CardID.h"
#include "game/customers/CashPositionIndex.h"
#include "game/customers/CashRegister.h"
#include "game/customers/SideCashier.h"
#include "game/customers/VornNPC.h"
#include "game/stock/ComputerController.h"
#include "game/stock/GoodsInBaskets.h"
#include "game/stock/TriggerShelf.h"
#include "game/stock/VornShelf.h"
#include "vornkit/VornBackend.h"

using engine::Transform;
using engine::Vector3;

namespace {

// The first object so named below root, inactive ones included, in hierarchy order.
Transform* FindBelow(Transform& root, std::string_view name) {
  for (Transform* child : root.children()) {
    if (child->gameObject().name == name) return child;
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child wins over a direct second child.
    if (Transform* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

std::string Lower(std::string text) {
  // The cast matters because std::tolower is undefined for negative values, and the bytes of
  // non-ASCII text can be negative as plain char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Reparents first, because the zeroed position and angles are relative to the new parent. The
// scale is left to the caller.
void PlaceAt(Transform& item, Transform& parent) {
  item.SetParent(&parent);
  item.SetLocalPosition(Vector3::zero());
  item.SetLocalEulerAngles(Vector3::zero());
}

}  // namespace

void NPC::Start() {
  Controller = scene().FindObjectOfType<VornController>(true);
  CashRegister = scene().FindObjectOfType<::CashRegister>(true);
  BOOL = scene().FindObjectOfType<BooleanManager>(true);
  Agent = gameObject().GetComponent<engine::NavMeshAgent>();
  Cold = gameObject().GetComponent<engine::CapsuleCollider>();
  Anim = gameObject().GetComponent<engine::Animator>();
  const float speed = Draw(1.0f, 2.5f);
  if (Agent) Agent->speed = speed;
  // Wait takes deltaTime / TimeFixed off WaitingTime, so a draw of T lasts T times T seconds: 2
  // gives about 4 seconds, 5 gives 25.
  TimeFixed = WaitingTime = Draw(1.0f, 5.0f);
  // One draw in three pays cash, since both ends of the integer range can come up. TimeFixed keeps
  // its draw, so the 0.1 lasts at most about half a second.
  if (Draw(0, 2) == 2) {
    Mode = ModePayement::Cash;
    WaitingTime = 0.1f;
  } else {
    Mode = ModePayement::MasterCard;
  }
  // Must follow the payment choice, which may have changed WaitingTime: the patience with empty
  // shelves is 5.1 seconds for cash and 6 to 10 for card.
  IsWaitingTooLong = 5 + WaitingTime;
  if (StartPosition) transform().SetPosition(StartPosition->position());
  // A part the model lacks stays null here, and the later uses test for that.
  ShoppingBasket = FindBelow(transform(), "Shopping Basket");
  Bankcard = FindBelow(transform(), "Bankcard");
  CashHandy = FindBelow(transform(), "CashHandy");
  Paperbag = FindBelow(transform(), "Paper bag");
  if (CashHandy) CashHandy->gameObject().AddComponent<CardID>();
  if (Bankcard) Bankcard->gameObject().AddComponent<CardID>();
}

// WatchHeadway can remove the customer, so removed_ is tested before anything else moves it.
// ShouldGo and ItsTooLong take over the whole step and repeat it until the exit is reached.
void NPC::FixedUpdate() {
  WatchHeadway();
  if (removed_) return;
  if (ShouldGo) {
    LeaveWithBag();
    return;
  }
  if (ItsTooLong) {
    LeaveUnhappy();
    return;
  }
  if (!LastStep && !FinishShopping) MoveTarget();
  // MoveTarget may have removed the customer or run out its patience, so the flags are read again
  // and leaving starts in this same step.
  if (!removed_ && FinishShopping) LeaveWithBag();
  if (!removed_ && ItsTooLong) LeaveUnhappy();
}

void NPC::LeaveWithBag() {
  ShowBag();
  WalkOut();
}

void NPC::LeaveUnhappy() {
  RunAnimation(AnimationModeStart::Walk);
  // Wait and LoadingAction switch the agent off; without this a customer giving up could not walk.
  if (Agent) Agent->enabled = true;
  WalkOut();
}

void NPC::OnTriggerEnter(engine::Collider& other) {
  // A customer who has paid passes the trigger without taking a basket again.
  if (other.gameObject().name != "Basket Pick" || FinishShopping) return;
  if (engine::GameObject* sound = scene().Find("SoundEnterdNPC"))
    if (auto* source = sound->GetComponent<engine::AudioSource>()) source->Play();
  if (ShoppingBasket && !ShoppingBasket->gameObject().activeSelf()) ShoppingBasket->gameObject().SetActive(true);
}

// Walk passes on the agent's real speed, so a blocked customer does not stride on the spot, and
// Idle passes 0. The two giving modes return before the animator is touched.
void NPC::RunAnimation(AnimationModeStart mode) {
  if (!Anim) return;
  float speed = 0;
  if (mode == AnimationModeStart::Walk)
    speed = Agent ? Agent->velocity().magnitude() : 0;
  else if (mode != AnimationModeStart::Idle)
    return;
  VornBackend::StartAnimation(*Anim, "Speed", speed, Vornkit::Enum::AnimationMode::setfloat);
}

// --- the visit step ---------------------------------------------------------

void NPC::MoveTarget() {
  // Arrived latches: once within 0.5 of the waypoint, or with no waypoint set, later steps skip
  // this walk even though the shelf lies farther away.
  if (Target && DistanceTo(Target->position()) > 0.5f && !IsGoAway && !Arrived) {
    WalkTo(Target->position());
    return;
  }
  Arrived = true;
  if (Wait()) return;
  // Undoes the switch-off in Wait, which has to happen before any of the rules below asks for a
  // walk.
  if (Agent) Agent->enabled = true;
  if (!BOOL) BOOL = scene().FindObjectOfType<BooleanManager>(true);
  if (StoreClosed()) return;
  if (!SelectedShelf) {
    ChooseShelf();
    return;
  }
  AtShelf();
}

bool NPC::Wait() {
  if (WaitingTime <= 0) return false;
  RunAnimation(AnimationModeStart::Idle);
  if (Agent) Agent->enabled = false;
  if (LookAtWindow) {
    Vector3 look = LookAtWindow->position() - transform().position();
    // Dropping the height keeps the customer upright, and the length test avoids a rotation from a
    // zero direction when it stands right at the window point.
    look.y = 0;
    if (look.magnitude() > 0.00001f) transform().SetRotation(engine::Quaternion::LookRotation(look, Vector3::up()));
  }
  WaitingTime -= engine().time().deltaTime / TimeFixed;
  return true;
}

// Only MoveTarget asks this, so a customer past LastStep still gets to pay after closing. IsGoAway
// limits the message and the count to the first step, while the walk to the exit repeats until
// removal.
bool NPC::StoreClosed() {
  if (!BOOL || !BOOL->IsClosed) return false;
  if (!IsGoAway) {
    ReleaseShelf();
    Notify("晚些时候商店关门了！");
    Lost(CustomerLoss::Closed);
    IsGoAway = true;
  }
  WalkAwayAndRemoveWithin(2);
  return true;
}

// Runs each step until a unit is reserved. With nobody turned away, the outcome is one of four:
// all units taken, a free unit with goods, waiting for goods, or patience used up.
void NPC::ChooseShelf() {
  if (!IsGoAway) {
    if (Controller && Controller->IsEmptyShop) {
      ReleaseShelf();
      Notify("回头看商店空了！");
      Lost(CustomerLoss::Empty);
      IsGoAway = true;
      WalkAwayAndRemoveWithin(2);
      return;
    }
    const std::vector<VornShelf*> units = scene().EnabledBehaviours<VornShelf>();
    // std::all_of is true for an empty list, so without this test a store with no units would
    // count as full.
    if (!units.empty()) {
      if (std::all_of(units.begin(), units.end(), [](const VornShelf* u) { return u->IsOnUse; })) {
        ReleaseShelf();
        Notify("稍后存储完整的组合");
        Lost(CustomerLoss::Full);
        IsGoAway = true;
      } else if (auto it = std::find_if(units.begin(), units.end(),
                                        [](const VornShelf* u) { return !u->IsOnUse && u->TotalItems > 0; });
                 it != units.end()) {
        (*it)->IsOnUse = true;
        // Remembers that this customer set the flag, so that ReleaseShelf does not free a unit
        // somebody else holds. From the next step on, MoveTarget goes to AtShelf.
        reserved_ = true;
        SelectedShelf = *it;
      } else if (IsWaitingTooLong > 0) {
        // Some unit is free but no free one has goods. The time runs down only in such steps, and
        // a unit filled in the meantime is still taken.
        IsWaitingTooLong -= engine().time().deltaTime;
      } else {
        ReleaseShelf();
        // FixedUpdate sees this flag right after MoveTarget returns and starts the walk out.
        ItsTooLong = true;
        Lost(CustomerLoss::Waited);
      }
    }
    if (!IsGoAway) {
      EmptyStoreRule();
      return;
    }
  }
  if (Controller && Controller->IsEmptyShop) {
    EmptyStoreRule();
    return;
  }
  WalkAwayAndRemoveWithin(1);
}

// The price is judged once, before the walk to the unit begins. IsHoldWaiting then ends later
// steps early, so the picking coroutine is started a single time.
void NPC::AtShelf() {
  if (Controller && Controller->IsEmptyShop) {
    EmptyStoreRule();
    return;
  }
  if (!CheckpriceOnce) {
    if (PriceTooHigh()) return;
    CheckpriceOnce = true;
  }
  if (IsHoldWaiting) return;
  SelectedShelf->IsOnUse = true;
  reserved_ = true;
  if (!SelectedShelf->PointTarget) return;
  const Vector3 stand = SelectedShelf->PointTarget->position();
  WalkTo(stand);
  // The distance ignores height, so a stand point above or below the customer's origin can still
  // be reached.
  if (DistanceTo(stand) < 0.2f) {
    RunAnimation(AnimationModeStart::Idle);
    StartCoroutine(LoadingAction());
    IsHoldWaiting = true;
  }
}

// Samples the unit: each filled slot has a one in ten chance of being looked at, and the first one
// drawn ends its row, so a row gives at most one check. Ten filled slots in a row lead to a check
// about 65 % of the time (1 - 0.9^10).
bool NPC::PriceTooHigh() {
  for (const engine::Ref<TriggerShelf>& row : SelectedShelf->Shelfs) {
    if (!row) continue;
    for (const engine::Ref<Transform>& slot : row->SlotsMenu) {
      if (!slot || slot->childCount() == 0) continue;
      if (Draw(0, 9) != 1) continue;
      if (const auto* info = slot->GetChild(0)->gameObject().GetComponent<ItemInfo>()) {
        // With a market price of 2 and a shelf price of 3, a draw of 0.4 sets the limit at 2.8 and
        // refuses, while 0.6 sets it at 3.2 and accepts.
        if (RefusesPrice(info->Priceitem, MarketPrice(*info, *row), Draw(0.0f, 1.0f))) {
          ReleaseShelf();
          Notify(Upper(info->ItemName) + " 价格对我来说太高了！你不可能在这里做");
          ItsTooLong = true;
          Lost(CustomerLoss::Price);
          return true;
        }
      }
      break;
    }
  }
  return false;
}

// A good the catalogue does not know has no market to compare with: its
// own price is the market's.
float NPC::MarketPrice(const ItemInfo& good, const TriggerShelf& row) const {
  const ::ComputerController* catalogue = Controller ? Controller->ComputerController : nullptr;
  const ShopItem* entry = nullptr;
  // A good without an icon name of its own is looked up by the name its row carries.
  if (catalogue) entry = catalogue->ItemByIcon(good.IconItem.empty() ? row.IconNameItem : good.IconItem);
  return entry ? entry->PriceItem : good.Priceitem;
}

// Does nothing while the shop has goods. IsGoAway keeps the message and the count to one, and
// removal waits until the exit is less than 2 away.
void NPC::EmptyStoreRule() {
  if (!Controller || !Controller->IsEmptyShop) return;
  RunAnimation(AnimationModeStart::Walk);
  if (!IsGoAway) {
    ReleaseShelf();
    Notify("回头看商店空了！");
    Lost(CustomerLoss::Empty);
    IsGoAway = true;
  }
  if (EndPosition && DistanceTo(EndPosition->position()) < 2 && IsGoAway && !FixedEmpty) {
    Remove();
    FixedEmpty = true;
  }
}

void NPC::WalkAwayAndRemoveWithin(float distance) {
  if (!EndPosition) return;
  WalkTo(EndPosition->position());
  if (DistanceTo(EndPosition->position()) < distance) Remove();
}

// --- leaving ----------------------------------------------------------------

void NPC::ShowBag() {
  // HoldItem switched the bag's mesh off while it served as a holder for goods, so the mesh must
  // come back on as well as the object.
  if (Paperbag) {
    if (auto* bag = Paperbag->gameObject().GetComponent<engine::MeshRenderer>()) bag->enabled = true;
    Paperbag->gameObject().SetActive(true);
  }
  if (ShoppingBasket) ShoppingBasket->gameObject().SetActive(false);
  if (Agent) Agent->enabled = true;
  RunAnimation(AnimationModeStart::Walk);
  if (Anim && Anim->layerCount() > 1) Anim->SetLayerWeight(1, 1);
}

// Called again on each step of leaving; Head drops the repeated request, and the distance test
// ends the walk. Without an exit point nothing happens here.
void NPC::WalkOut() {
  if (!EndPosition) return;
  Head(EndPosition->position());
  if (DistanceTo(EndPosition->position()) < 2) Remove();
}

void NPC::WalkTo(Vector3 point) {
  RunAnimation(AnimationModeStart::Walk);
  Head(point);
}

void NPC::Head(Vector3 point) {
  if (!Agent) return;
  // Asking again for the same point would search the same path again.
  if (hasGoal_ && Vector3::Distance(goal_, point) < 0.01f && Agent->isOnNavMesh()) return;
  // A refused request leaves goal_ unchanged, so the next call for this point tries again.
  if (!Agent->SetDestination(point)) return;
  // Only a new goal restarts the headway measure. Asking again for the old one, as happens off the
  // mesh, keeps the stuck time running.
  if (!hasGoal_ || Vector3::Distance(goal_, point) >= 0.01f) {
    bestDistance_ = DistanceTo(point);
    sinceHeadway_ = 0;
  }
  hasGoal_ = true;
  goal_ = point;
}

void NPC::ReleaseShelf() {
  if (reserved_ && SelectedShelf) SelectedShelf->IsOnUse = false;
  reserved_ = false;
}

void NPC::Notify(const std::string& text) {
  if (Controller) Controller->SpawnNotification({text});
}

// The first reason stands. A customer who refused a price and is later removed stays counted under
// Price, although Remove offers Waited.
void NPC::Lost(CustomerLoss reason) {
  if (lost_) return;
  lost_ = true;
  if (Controller && Controller->DayBook) Controller->DayBook->CountLoss(reason);
}

// removed_ is set first, so a second call in the same step cannot lower the spawner's count twice.
void NPC::Remove() {
  if (removed_) return;
  removed_ = true;
  if (ManagerNPC) --ManagerNPC->TotalItems;
  if (!FinishShopping && !ShouldGo) Lost(CustomerLoss::Waited);  // stuck, or a visit without end
  ReleaseShelf();
  // A customer sent out by a checkout skips this; SideCashier, for one, takes it off its own list
  // when the sale ends.
  if (!FinishShopping && !ShouldGo) LeaveCheckout();
  // Whatever it still carries leaves the store with it.
  ReleaseHeldGoods();
  scene().Destroy(gameObject());
}

void NPC::ReleaseHeldGoods() {
  GoodsInBaskets::Release(engine().services().Get<engine::Preferences>(), HeldGoods);
  // Emptied so that a later call, such as the one in Remove after a sale, finds nothing to release
  // twice.
  HeldGoods.clear();
}

// The list and its count change together, and only if the customer is found. The customer being
// served stays listed, because the checkout still works with it through UsingCharacter.
void NPC::LeaveCheckout() {
  const engine::Ref<Transform> self = &transform();
  auto leave = [&self](std::vector<engine::Ref<Transform>>& clients, std::int32_t& count) {
    if (auto it = std::find(clients.begin(), clients.end(), self); it != clients.end()) {
      clients.erase(it);
      --count;
    }
  };
  if (joinedCounter_ && CashRegister && CashRegister->UsingCharacter != self)
    leave(CashRegister->Clients, CashRegister->TotalClients);
  if (joinedSide_ && joinedSide_->UsingCharacter != self) leave(joinedSide_->Clients, joinedSide_->TotalClients);
  if (queue_) std::erase(queue_->ListNPC, &gameObject());
}

// Walking without getting anywhere for a long time, or a visit that never
// reaches a checkout, ends in removal: such a customer would otherwise hold
// a place under the spawner's cap for the rest of the scene.
void NPC::WatchHeadway() {
  const float dt = engine().time().deltaTime;
  // The limit on the whole visit stops at LastStep; from then on only the stuck test below
  // applies.
  if (!LastStep) {
    visitSeconds_ += dt;
    if (visitSeconds_ >= kLongestVisitSeconds) {
      Remove();
      return;
    }
  }
  // Waiting, picking and standing at the checkout switch the agent off, so time spent there does
  // not count as being stuck.
  if (!Agent || !Agent->enabled || !hasGoal_) return;
  const float distance = DistanceTo(goal_);
  // Headway means beating the best distance by more than kHeadway: from a best of 10, reaching 9.4
  // resets the time and 9.6 does not. Small back and forth moves therefore cannot keep a stuck
  // customer alive.
  if (distance < bestDistance_ - kHeadway || distance < kHeadway) {
    bestDistance_ = std::min(bestDistance_, distance);
    sinceHeadway_ = 0;
    return;
  }
  sinceHeadway_ += dt;
  if (sinceHeadway_ >= kStuckSeconds) Remove();
}

// Measures on the ground plane only.
float NPC::DistanceTo(Vector3 point) const {
  Vector3 d = point - transform().position();
  d.y = 0;
  return d.magnitude();
}

float NPC::Draw(float min, float max) { return engine().random().Float(min, max); }
// Callers rely on both ends being possible: they pass size - 1 as the highest index. The argument
// types pick the overload, so 0, 1 gives whole numbers and 0.0f, 1.0f gives fractions.
int NPC::Draw(int min, int max) { return engine().random().Int(min, max); }

// --- picking and the checkout -------------------------------------------------

engine::Coroutine NPC::LoadingAction() {
  if (Agent) Agent->enabled = false;
  co_await engine::EndOfFrame();
  std::vector<engine::Ref<TriggerShelf>> ActiveShelfs;
  int sum = 0;
  if (SelectedShelf)
    for (const engine::Ref<TriggerShelf>& row : SelectedShelf->Shelfs)
      if (row && row->TotalItems >= 1) {
        ActiveShelfs.push_back(row);
        sum += row->TotalItems;
      }
  if (sum >= 1) {
    // With more than one good on the unit, at least one is left: a sum of 4 allows 1 to 3. A draw
    // of 7 or more is replaced by 1 to 5, so six is the most anyone takes, which matches kSlots of
    // an employee checkout.
    int NeededItems = sum == 1 ? 1 : Draw(1, sum - 1);
    if (NeededItems >= 7) NeededItems = Draw(1, 5);
    pickingOver_ = false;
    for (int i = 0; i < NeededItems && !pickingOver_; ++i) co_await PickGood(ActiveShelfs, i, NeededItems);
  }
  co_await engine::EndOfFrame();
  StartCoroutine(GoToPose());
}

namespace {

// Goods can leave a reserved unit by other means (the unit is moved or
// sold): then the drawing has nothing left to find.
bool AnyGoods(const std::vector<engine::Ref<TriggerShelf>>& rows) {
  return std::any_of(rows.begin(), rows.end(),
                     [](const engine::Ref<TriggerShelf>& r) { return r && r->TotalItems > 0 && r->HasGoods(); });
}

}  // namespace

// Draws a random row, then a random filled slot in it, one try per frame. The rows come by value
// so that the coroutine's own copy outlives its suspensions. TargetItem holds the slot, not the
// good; the good is the slot's first child.
engine::Coroutine NPC::PickGood(std::vector<engine::Ref<TriggerShelf>> rows, int index, int needed) {
  engine::Ref<TriggerShelf> ShelfedInfo;
  engine::Ref<Transform> TargetItem;
  while (!TargetItem) {
    while (!ShelfedInfo) {
      if (!AnyGoods(rows)) {
        pickingOver_ = true;
        co_return;
      }
      const engine::Ref<TriggerShelf>& row = rows[static_cast<std::size_t>(Draw(0, static_cast<int>(rows.size()) - 1))];
      if (row && row->TotalItems > 0) ShelfedInfo = row;
      co_await engine::NextFrame();
    }
    while (!TargetItem && ShelfedInfo && ShelfedInfo->HasGoods()) {
      const auto& Slots = ShelfedInfo->SlotsMenu;
      const engine::Ref<Transform>& slot = Slots[static_cast<std::size_t>(Draw(0, static_cast<int>(Slots.size()) - 1))];
      if (slot && slot->childCount() > 0) TargetItem = slot;
      co_await engine::NextFrame();
    }
    // The row ran out while slots were being drawn, so another row is drawn.
    if (!TargetItem) ShelfedInfo = nullptr;
  }
  if (!ShelfedInfo) co_return;
  if (VornShelf* unit = ShelfedInfo->ShelfData.get(); unit && unit->PointTarget)
    transform().SetRotation(unit->PointTarget->rotation());
  std::vector<Transform*> ChildSlots;
  if (ShoppingBasket) ChildSlots = ShoppingBasket->children();
  const std::string state = PickState(*TargetItem);
  // The unit's name gives no picking motion, so this turn ends with nothing taken.
  if (state.empty()) {
    co_await engine::NextFrame();
    co_return;
  }
  float animationDuration = 0;
  if (Anim) {
    Anim->Play(state);
    animationDuration = Anim->GetCurrentClipLength(0);
  }
  // All but the last of several picks are cut short: with three goods and a 6 second clip, the
  // first two use 2.3 seconds and the third the full 6.
  if (needed >= 2 && index != needed - 1) animationDuration -= 3.7f;
  co_await engine::Seconds(1);
  // The slot may have been emptied or the unit removed during the wait, so everything is tested
  // again before the good is touched.
  if (!TargetItem || TargetItem->childCount() == 0 || !ShelfedInfo) co_return;
  Transform* Item = TargetItem->GetChild(0);
  HoldItem(*Item);
  co_await engine::Seconds(state == "HighPick" ? 1.2f : animationDuration * 0.5f);
  // The good moves through each empty basket slot and ends in the last one: with four empty slots
  // the first good lands in the fourth, the next in the third. If none is empty, it stays where
  // HoldItem put it.
  for (Transform* basketSlot : ChildSlots)
    if (basketSlot->childCount() == 0) {
      PlaceAt(*Item, *basketSlot);
      Item->SetLocalScale(Vector3::one());
    }
  co_await engine::Seconds(animationDuration * 0.5f);
  if (ShelfedInfo && TargetItem) {
    // The slot's record is held before TakeItem changes the row, and the returned entry is kept
    // for ReleaseHeldGoods.
    HeldGoods.push_back(
        GoodsInBaskets::Hold(engine().services().Get<engine::Preferences>(), ShelfedInfo->SlotRecordKey(*TargetItem)));
    ShelfedInfo->TakeItem(*TargetItem);
  }
  co_await engine::NextFrame();
}

// Chooses the motion from the unit's name, then from the slot's height against the body's centre.
// A freezer is tested first and gives LowPick at any height. With the centre at 0.9, a slot at
// 1.05 is high, 0.95 middle and 0.75 low.
std::string NPC::PickState(const Transform& slot) const {
  const std::string kind = SelectedShelf ? Lower(SelectedShelf->gameObject().name) : std::string();
  if (kind.find("freezer") != std::string::npos) return "LowPick";
  if (kind.find("shelf") == std::string::npos && kind.find("fridge") == std::string::npos) return {};
  const float centre = Cold ? Cold->bounds().center.y : transform().position().y + 0.9f;
  const float height = slot.position().y;
  if (height > centre + 0.1f) return "HighPick";
  if (height < centre - 0.1f) return "LowPick";
  return "MiddlePick";
}

void NPC::HoldItem(Transform& item) {
  // Carried goods are no solids of the customer's body; the counter makes
  // them solid again when it lays them out.
  for (engine::Collider* c : item.gameObject().GetComponentsInChildren<engine::Collider>(true)) c->enabled = false;
  // The bag serves as the holder in the hand, so it must be active, but its mesh stays hidden
  // until ShowBag.
  if (Paperbag) {
    Paperbag->gameObject().SetActive(true);
    if (auto* bag = Paperbag->gameObject().GetComponent<engine::MeshRenderer>()) bag->enabled = false;
    PlaceAt(item, *Paperbag);
  }
  // The entry is null for a good without ItemInfo, so readers of Items have to test each one.
  Items.push_back(item.gameObject().GetComponent<ItemInfo>());
}

engine::Coroutine NPC::GoToPose() {
  if (SelectedShelf) SelectedShelf->IsOnUse = false;
  reserved_ = false;
  // Stops MoveTarget for good, so closing time, an empty shop and the visit limit no longer turn
  // this customer away.
  LastStep = true;
  if (ManagerNPC) ManagerNPC->MakeRoomForOneMore();
  if (Agent) Agent->enabled = true;
  // Nothing to pay for: queuing would hold the checkout for nobody.
  if (Items.empty()) {
    ItsTooLong = true;
    Lost(CustomerLoss::Empty);
    co_return;
  }
  const engine::Ref<Transform> Zone = JoinCheckout();
  if (!Zone) co_return;
  CashPositionIndex* list = Zone->gameObject().GetComponent<CashPositionIndex>();
  // The first customer to arrive creates the line on the zone object; later ones find the same
  // component and share it.
  if (!list) list = &Zone->gameObject().AddComponent<CashPositionIndex>();
  queue_ = list;
  bool IsArrived = false;
  while (!IsArrived) {
    if (!queue_) co_return;
    // Looked up afresh each frame, since others join and leave between frames. When somebody ahead
    // drops out, the index falls by one and the customer walks up to the nearer spot.
    std::vector<engine::GameObject*>& line = queue_->ListNPC;
    auto at = std::find(line.begin(), line.end(), &gameObject());
    if (at == line.end()) at = line.insert(line.end(), &gameObject());
    const Vector3 spot = queue_->Spot(static_cast<int>(at - line.begin()));
    // Reaching its own spot is enough, whatever its place in the line.
    if (DistanceTo(spot) < 0.1f) IsArrived = true;
    RunAnimation(AnimationModeStart::Walk);
    Head(spot);
    co_await engine::NextFrame();
  }
  if (Agent) Agent->enabled = false;
  RunAnimation(AnimationModeStart::Idle);
  if (Zone) transform().SetRotation(Zone->rotation());
  StartCoroutine(ControllerShopSystem());
}

// Compares the player's counter with one employee checkout drawn at random and takes the shorter
// line: 3 against 2 goes to the employee, 1 against 2 to the counter. The joined fields record the
// choice for LeaveCheckout.
engine::Ref<Transform> NPC::JoinCheckout() {
  const std::vector<SideCashier*> employees = scene().FindObjectsOfType<SideCashier>();
  if (!employees.empty()) {
    SideCashier& side = *employees[static_cast<std::size_t>(Draw(0, static_cast<int>(employees.size()) - 1))];
    const std::int32_t R = CashRegister ? CashRegister->TotalClients : 0;
    const std::int32_t S = side.TotalClients;
    // A tie goes either way, evenly.
    if (R > S || (R == S && Draw(0, 1) == 1)) {
      side.Clients.push_back(&transform());
      ++side.TotalClients;
      joinedSide_ = &side;
      return side.ArrivePoint;
    }
  }
  if (CashRegister) {
    CashRegister->Clients.push_back(&transform());
    ++CashRegister->TotalClients;
    joinedCounter_ = true;
  }
  return PayingZone;
}

engine::Coroutine NPC::ControllerShopSystem() {
  // SideCashier's LateUpdate waits for this flag before it starts serving.
  IsArrivedCashier = true;
  co_await engine::EndOfFrame();
}

// Mode, HeldGoods and the private state are not listed, so a visitor does not see them.
void NPC::Fields(engine::FieldVisitor& f) {
  f.Field("Agent", Agent);
  f.Field("Cold", Cold);
  f.Field("Anim", Anim);
  f.Field("ManagerNPC", ManagerNPC);
  f.Field("SelectedShelf", SelectedShelf);
  f.Field("BOOL", BOOL);
  f.Field("Controller", Controller);
  f.Field("CashRegister", CashRegister);
  f.Field("Target", Target);
  f.Field("StartPosition", StartPosition);
  f.Field("EndPosition", EndPosition);
  f.Field("LookAtWindow", LookAtWindow);
  f.Field("PayingZone", PayingZone);
  f.Field("ShoppingBasket", ShoppingBasket);
  f.Field("Paperbag", Paperbag);
  f.Field("Bankcard", Bankcard);
  f.Field("CashHandy", CashHandy);
  f.Field("IsInsideStore", IsInsideStore);
  f.Field("IsGoAway", IsGoAway);
  f.Field("Arrived", Arrived);
  f.Field("IsItemTaked", IsItemTaked);
  f.Field("IsHoldWaiting", IsHoldWaiting);
  f.Field("LastStep", LastStep);
  f.Field("FixedEmpty", FixedEmpty);
  f.Field("IsArrivedCashier", IsArrivedCashier);
  f.Field("FinishShopping", FinishShopping);
  f.Field("ItsTooLong", ItsTooLong);
  f.Field("CheckpriceOnce", CheckpriceOnce);
  f.Field("ShouldGo", ShouldGo);
  f.Field("TimeFixed", TimeFixed);
  f.Field("WaitingTime", WaitingTime);
  f.Field("IsWaitingTooLong", IsWaitingTooLong);
  f.Field("PriceTotal", PriceTotal);
  f.Field("Items", Items);
}
