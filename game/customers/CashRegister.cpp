/*
 * Runs one customer's service as a chain of coroutines, with the player's scans in the middle.
 * Update picks the first client and starts StartManagementClient, which draws the customer in and
 * parents the goods to the slots. Each MoveItem then carries one good off and bills it, and the
 * one that finds the slots empty has the payment held out. UsingCharacter and IsBussy hold the
 * counter for that customer until FinishClient clears them and Update can pick the next. Objects
 * may be destroyed during a wait, so the coroutines test their references again afterwards.
 */
#include "game/customers/CashRegister.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BooleanManager.h"
#include "game/core/IPlayer.h"
#include "game/core/ItemInfo.h"
#include "game/customers/CashPositionIndex.h"
#include "game/customers/NPC.h"
#include "vornkit/NumberText.h"

namespace {

constexpr float kPullArrived = 0.2f;
constexpr float kSlotArrived = 0.1f;
constexpr float kGlideRate = 0.5f;  // of the way per second: a glide takes at most 2 s
constexpr float kPickSeconds = 1.5f;
constexpr float kGoodSeconds = 0.2f;
// Card and cash are small; the aim finds a hand-sized box around them.
constexpr engine::Vector3 kHeldOutReach{0.22f, 0.22f, 0.22f};

std::string Money(float value) { return NumberText::FormatGeneral(value) + "$"; }

void SetRowText(engine::GameObject& row, int child, const std::string& text) {
  if (row.transform().childCount() <= child) return;
  if (auto* t = row.transform().GetChild(child)->gameObject().GetComponentInChildren<engine::ui::Text>(true))
    t->text = text;
}

}  // namespace

void CashRegister::Start() {
  BOOL = scene().FindObjectOfType<BooleanManager>(true);
  if (!CharacterManager) CharacterManager = scene().FindObjectOfType<IPlayer>(true);
}

// Without FlyOut the counter's own position is the base. With FlyOut at (2, 0, 5) and Offset (0,
// 0, 1) the player stands at (2, 0, 4).
engine::Vector3 CashRegister::StandingPoint() const {
  const engine::Vector3 base = FlyOut ? FlyOut->position() : transform().position();
  return base - Offset;
}

void CashRegister::Update() {
  if (!IsLocked) return;
  if (CharacterManager) {
    // The body leaves the physics world while it stands here, so nothing
    // pushes it off its spot; the leave button switches it on again.
    if (engine::CharacterController* body = CharacterManager->Body()) body->enabled = false;
    CharacterManager->transform().SetPosition(StandingPoint());
  }
  if (!IsBussy) ManagerLogic();
}

void CashRegister::ManagerLogic() {
  if (TotalClients > 0 && !UsingCharacter) {
    // Walks backwards, so erasing a destroyed client does not shift one still to be checked.
    for (std::size_t i = Clients.size(); i-- > 0;)
      if (!Clients[i]) Clients.erase(Clients.begin() + static_cast<std::ptrdiff_t>(i));
    if (!Clients.empty()) UsingCharacter = Clients.front();
  }
  if (!UsingCharacter) return;
  NPC* customer = UsingCharacter->gameObject().GetComponent<NPC>();
  // UsingCharacter stays chosen meanwhile, so a customer still on its way is asked again at the
  // next update and those behind it wait.
  if (!customer || !customer->IsArrivedCashier) return;
  IsBussy = true;
  StartCoroutine(StartManagementClient(customer));
}

// Each frame covers the share t of the way that is left, and t grows by half the seconds passed,
// so the glide starts slowly. At 0.1 s a frame t runs 0, 0.05, 0.1, and a distance of 4 becomes 4,
// 3.8 and 3.42. Closer than 0.2, t is set to 1, which lands the body exactly on the point and ends
// the loop.
engine::Coroutine CashRegister::PullToCounter(engine::Ref<NPC> customer) {
  float t = 0;
  do {
    if (!customer || !FacePosition) co_return;
    engine::Transform& body = customer->transform();
    const engine::Vector3 face = FacePosition->position();
    if (engine::Vector3::Distance(body.position(), face) < kPullArrived) t = 1;
    body.SetPosition(engine::Vector3::Lerp(body.position(), face, engine::Mathf::Clamp01(t)));
    t += engine().time().deltaTime * kGlideRate;
    co_await engine::NextFrame();
  } while (t < 1);
}

engine::Coroutine CashRegister::StartManagementClient(engine::Ref<NPC> customer) {
  if (!customer) co_return;
  // An active agent would steer the body against the positions the glide sets.
  if (customer->Agent) customer->Agent->enabled = false;
  if (customer->ShoppingBasket) customer->ShoppingBasket->gameObject().SetActive(false);
  co_await PullToCounter(customer);
  if (!customer) co_return;
  if (customer->Anim) customer->Anim->Play("MiddlePick");
  co_await engine::Seconds(kPickSeconds);
  int laidOut = 0;
  for (std::size_t k = 0; customer && k < customer->Items.size(); ++k) {
    co_await engine::Seconds(kGoodSeconds);
    ItemInfo* good = customer ? customer->Items[k].get() : nullptr;
    engine::Transform* slot = k < Slots.size() ? Slots[k].get() : nullptr;
    // Good k belongs to slot k: a missing good leaves its slot empty, and neither it nor a good
    // without a slot counts as laid out.
    if (!good || !slot) continue;
    PutOnSlot(*good, *slot);
    ++TotalItemScane;
    ++laidOut;
  }
  co_await engine::EndOfFrame();
  if (!customer) co_return;
  // MoveItem is what brings on the payment, so with nothing laid out no scan would come to end
  // this service.
  if (laidOut == 0) {
    SendAway(*customer);
    co_return;
  }
  if (BOOL) BOOL->IsBusyWithItems = true;
}

// The parent matters beyond the position: GoodsLeftOnCounter looks at the children of the slots,
// so a good keeps the counter occupied until MoveItem detaches it.
void CashRegister::PutOnSlot(ItemInfo& good, engine::Transform& slot) {
  engine::Transform& t = good.transform();
  t.SetParent(&slot, true);
  t.SetLocalPosition(engine::Vector3::zero());
  t.SetLocalEulerAngles(engine::Vector3::zero());
  t.SetLocalScale(engine::Vector3::one());
  // On the shelf the good was no solid; on the counter the aim must find it.
  for (engine::Collider* c : good.gameObject().GetComponentsInChildren<engine::Collider>(true)) c->enabled = true;
}

void CashRegister::SendAway(NPC& customer) {
  customer.ShouldGo = true;
  customer.FinishShopping = true;
  FinishClient(customer);
}

engine::Coroutine CashRegister::MoveItem(engine::Ref<ItemInfo> Info) {
  // Held from the start, so the price goes to the customer served at the scan even if
  // UsingCharacter changes during the glide.
  engine::Ref<NPC> customer = UsingCharacter ? UsingCharacter->gameObject().GetComponent<NPC>() : nullptr;
  if (!Info || EndSlots.empty() || std::find(scanned_.begin(), scanned_.end(), Info) != scanned_.end()) co_return;
  // Only destroyed goods are dropped. One that has arrived stays listed, so scanning it again in
  // the bagging area does nothing.
  std::erase_if(scanned_, [](const engine::Ref<ItemInfo>& good) { return !good; });
  scanned_.push_back(Info);
  const int pick = engine().random().Int(0, static_cast<int>(EndSlots.size()) - 1);
  const engine::Ref<engine::Transform> target = EndSlots[static_cast<std::size_t>(pick)];
  float t = 0;
  do {
    if (!Info || !target) co_return;
    engine::Transform& good = Info->transform();
    if (engine::Vector3::Distance(good.position(), target->position()) < kSlotArrived) t = 1;
    good.SetPosition(engine::Vector3::Lerp(good.position(), target->position(), engine::Mathf::Clamp01(t)));
    // The counter carries the good: a body the scanner gave it must not
    // gather speed on the way and shoot off when it is let go.
    if (auto* body = good.gameObject().GetComponent<engine::Rigidbody>()) {
      body->velocity = engine::Vector3::zero();
      body->angularVelocity = engine::Vector3::zero();
    }
    t += engine().time().deltaTime * kGlideRate;
    co_await engine::NextFrame();
  } while (t < 1);
  if (!Info) co_return;
  AddReceiptRow(*Info);
  // The slot empties only now, so with several goods gliding at once it is the last to arrive that
  // finds the counter clear and brings on the payment.
  Info->transform().SetParent(nullptr, true);
  if (customer) {
    // The sum is kept on the customer and the text only shows it: goods at 2.5 and 4 bring it to
    // 6.5.
    customer->PriceTotal += Info->Priceitem;
    if (PriceTotal) PriceTotal->text = Money(customer->PriceTotal);
  }
  co_await engine::EndOfFrame();
  if (!Info) co_return;
  CashItems.emplace_back(&Info->transform());
  if (GoodsLeftOnCounter() || !customer) co_return;
  HoldOutPayment(*customer);
}

void CashRegister::MoveItemToScan(ItemInfo& Info) { StartCoroutine(MoveItem(&Info)); }

// Copies the template and fills the copy's child 0 with the name and child 1 with the price.
// Without a list or template no row is added, yet MoveItem still bills the good.
void CashRegister::AddReceiptRow(const ItemInfo& info) {
  engine::Transform* list = ContainerItems.get();
  if (!list || list->childCount() == 0) return;
  engine::GameObject& model = list->GetChild(0)->gameObject();
  engine::GameObject& row = scene().Instantiate(model, list);
  SetRowText(row, 0, info.ItemName);
  SetRowText(row, 1, Money(info.Priceitem));
  row.transform().SetLocalScale(engine::Vector3::one());
  row.transform().SetLocalRotation(engine::Quaternion::identity());
  // The list lays the rows out; a row only keeps the template's size.
  auto* from = model.GetComponent<engine::ui::RectTransform>();
  if (auto* to = row.GetComponent<engine::ui::RectTransform>(); from && to) {
    to->sizeDelta = from->sizeDelta;
    to->anchoredPosition = from->anchoredPosition;
  }
  row.SetActive(true);
}

bool CashRegister::GoodsLeftOnCounter() const {
  return std::any_of(Slots.begin(), Slots.end(),
                     [](const engine::Ref<engine::Transform>& s) { return s && s->childCount() > 0; });
}

void CashRegister::HoldOutPayment(NPC& customer) {
  engine::Transform* prop = customer.Mode == ModePayement::Cash ? customer.CashHandy.get() : customer.Bankcard.get();
  if (prop) {
    prop->gameObject().SetActive(true);
    // When held out a second time the prop already has its collider, and no other is added.
    if (!prop->gameObject().GetComponent<engine::Collider>())
      prop->gameObject().AddComponent<engine::BoxCollider>().size = kHeldOutReach;
  }
  if (customer.Anim) customer.Anim->Play("HoldCard");
  // Switches CheckoutAim from scanning goods to taking the payment.
  if (BOOL) BOOL->IsCheckingMethode = true;
}

void CashRegister::CLearMacina() {
  // Stops at 1 to spare the template in child 0; going backwards keeps the remaining indices
  // valid.
  if (engine::Transform* list = ContainerItems.get())
    for (int i = list->childCount() - 1; i >= 1; --i) scene().Destroy(list->GetChild(i)->gameObject());
  if (PriceTotal) PriceTotal->text = "0";
}

// Call it once per client: each call lowers TotalClients, and ManagerLogic picks nobody new unless
// that is above 0.
void CashRegister::FinishClient(NPC& customer) {
  engine::Transform* who = &customer.transform();
  if (auto it = std::find(Clients.begin(), Clients.end(), who); it != Clients.end()) Clients.erase(it);
  UsingCharacter = nullptr;
  IsBussy = false;
  customer.ReleaseHeldGoods();
  CLearMacina();
  --TotalClients;
  if (auto* line = customer.PayingZone ? customer.PayingZone->gameObject().GetComponent<CashPositionIndex>() : nullptr)
    std::erase(line->ListNPC, &customer.gameObject());
}

void CashRegister::Fields(engine::FieldVisitor& f) {
  f.Field("BOOL", BOOL);
  f.Field("IsLocked", IsLocked);
  f.Field("FlyOut", FlyOut);
  f.Field("UsingCharacter", UsingCharacter);
  f.Field("FacePosition", FacePosition);
  f.Field("ContainerItems", ContainerItems);
  f.Field("BankInput", BankInput);
  f.Field("CameraReference", CameraReference);
  f.Field("Slots", Slots);
  f.Field("EndSlots", EndSlots);
  f.Field("CharacterManager", CharacterManager);
  f.Field("PriceTotal", PriceTotal);
  f.Field("TotalClients", TotalClients);
  f.Field("TotalItemScane", TotalItemScane);
  f.Field("IsBussy", IsBussy);
  f.Field("Clients", Clients);
  f.Field("CashItems", CashItems);
  f.Field("Offset", Offset);
}
