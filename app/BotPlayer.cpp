#include "app/BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/BotHands.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/business/DayBook.h"
#include "game/business/DaySummary.h"
#include "game/business/Staff.h"
#include "game/core/BooleanManager.h"
#include "game/core/StoreLayout.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/core/VornRef.h"
#include "game/core/VornUI.h"
#include "game/customers/CardID.h"
#include "game/customers/CashRegister.h"
#include "game/customers/NPC.h"
#include "game/customize/VornCustomize.h"
#include "game/stock/BigBoxGhost.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "game/stock/OrderRules.h"
#include "game/stock/PriceDialog.h"
#include "game/stock/ShopEntry.h"
#include "game/stock/TriggerShelf.h"
#include "game/stock/VornBox.h"
#include "game/stock/VornReference.h"
#include "game/stock/VornShelf.h"
#include "vornkit/NumberText.h"

using engine::Vector3;
using L = game::StoreLayout;

namespace {

// What the bot keeps in cash when it buys an expansion, to go on restocking.
constexpr double kReserve = 200;
// Each good takes about a third of a second to fly from the box to its slot.
constexpr float kFlightSeconds = 0.35f;
// Where a box that no row takes yet waits: the back room, by its door.
constexpr Vector3 kAside{2, 0, 21};
// Where the units stand: two rows across the shop, fronts towards the
// entrance; then, once a room is open, two by its front wall and two by its
// back wall, clear of the opening and of the first room's checkout and its
// queue across the room's middle.
constexpr Vector3 kSpots[BotPlayer::kMostUnits] = {{-6, 0, 9},        {-2, 0, 9},     {2, 0, 9},       {6, 0, 9},
                                                   {-6, 0, 13},       {-2, 0, 13},    {2, 0, 13},      {6, 0, 13},
                                                   {12.5f, 0, 3.5f},  {16, 0, 3.5f},  {12.5f, 0, 15},  {16, 0, 15},
                                                   {-12.5f, 0, 3.5f}, {-16, 0, 3.5f}, {-12.5f, 0, 15}, {-16, 0, 15}};

VornController* Hub(engine::Scene& scene) { return scene.FindObjectOfType<VornController>(true); }
VornLinker* Buttons(engine::Scene& scene) {
  VornController* hub = Hub(scene);
  return hub ? hub->LinkerController : nullptr;
}
BooleanManager* Flags(engine::Scene& scene) { return scene.FindObjectOfType<BooleanManager>(true); }

// Goods are the children of the box's slots, so the count drops as they leave for a shelf; null
// slots count as empty.
int Goods(const VornBox& box) {
  int n = 0;
  for (const engine::Transform* slot : box.Slots) n += slot && slot->childCount() > 0;
  return n;
}

// A heading that turns a unit's front (+Z) to -Z.
bool FacesBack(float yaw) { return std::fabs(std::remainder(yaw - 180.0f, 360.0f)) < 1.0f; }

// The text "null" in TypeShelf marks a row that has no good assigned yet. Any other row takes only
// its own good, and either kind needs a free slot.
bool Takes(const TriggerShelf& row, const VornBox& box) {
  return (row.TypeShelf == "null" || row.TypeShelf == box.ItemName) && !row.FreeSlots().empty();
}

// The point a player looks at to aim at a row: the goods at its front, or,
// on a chest whose rows lie under a lid, the middle of its top.
Vector3 RowAim(const TriggerShelf& row, float& distance) {
  // Without both colliders the row's own position is returned and distance keeps the value the
  // caller put in.
  const auto* volume = row.gameObject().GetComponent<engine::BoxCollider>();
  const auto* body = row.ShelfData->gameObject().GetComponent<engine::BoxCollider>();
  if (!volume || !body) return row.transform().position();
  // A row volume reaching above the unit's body means the row is aimed at from above, and the
  // player then has to stand closer.
  const bool underLid = volume->bounds().max().y > body->bounds().max().y;
  distance = underLid ? 1.2f : 2.0f;
  const Vector3 face =
      underLid ? Vector3{0, volume->size.y * 0.45f, 0} : Vector3{0, -volume->size.y * 0.1f, volume->size.z * 0.45f};
  // The offsets are in the row's local space, so the aim turns with the unit. A factor of 0.45
  // stays just inside the volume, whose face lies at 0.5 from the centre.
  return row.transform().TransformPoint(volume->center + face);
}

}  // namespace

BotHands BotPlayer::Hands() { return BotHands(engine()); }

int BotPlayer::WaitedToday() const { return book_ ? book_->Today().Lost(CustomerLoss::Waited) : 0; }

double BotPlayer::Cash() { return engine().services().Get<engine::Preferences>().GetFloat(VornRef::CashValue); }

void BotPlayer::Start() {
  summary_ = scene().FindObjectOfType<DaySummary>(true);
  book_ = scene().FindObjectOfType<DayBook>(true);
  staff_ = scene().FindObjectOfType<Staff>(true);
  StartCoroutine(Play());
}

void BotPlayer::Update() {
  tally.ReadNotices(engine());
  // The day's summary is closed through its button, as a player closes it;
  // the day's wages left the cash with it.
  if (summary_ && summary_->gameObject().activeInHierarchy()) {
    const double wages = book_ ? book_->Today().wages : 0;
    const int waitedToday = WaitedToday();
    if (Hands().Press(summary_->Continue)) {
      ++tally.days;
      tally.wages += wages;
      tally.spent += wages;
      waitedInPastDays_ += waitedToday;
    }
  }
  // A customer who gives up waiting for a free unit leaves without a word:
  // the bot reads that count in the day's figures, as the player does.
  tally.waited = waitedInPastDays_ + WaitedToday();
  if (++frames_ % kChecksEvery != 0 || !broken.empty()) return;
  // Before the first check the bot has not read the cash it starts with.
  if (frames_ > kChecksEvery) broken = checks_.Check(engine(), ExpectedCash());
}

engine::Coroutine BotPlayer::Frames(int n) {
  for (int i = 0; i < n; ++i) co_await engine::NextFrame();
}

engine::Coroutine BotPlayer::Play() {
  co_await Frames(3);
  startCash_ = Cash();
  co_await CloseFirstLaunchDialogs();
  for (;;) {
    // A room it can pay for comes first; serving and restocking take turns
    // while both are due.
    if (VornCustomize* expansion = ExpansionToBuy()) {
      co_await BuyExpansion(*expansion);
    } else if (CustomerWaiting() && (stockedSinceServing_ || !RestockDue())) {
      stockedSinceServing_ = false;
      co_await Serve();
    } else if (VornBox* big = BigBox()) {
      co_await PlaceFurniture(*big);
    } else if (VornBox* box = BoxWithGoods()) {
      stockedSinceServing_ = true;
      co_await StockFrom(*box);
    } else if (HiringPays()) {
      co_await HireRestocker();
    } else {
      BooleanManager* flags = Flags(scene());
      VornController* hub = Hub(scene());
      if (flags && flags->IsClosed && hub && hub->TotalItems > 0) co_await OpenStore();
      stockedSinceServing_ = true;
      co_await Restock();
    }
    co_await Frames(20);
  }
}

engine::Coroutine BotPlayer::CloseFirstLaunchDialogs() {
  // The tutorial's pages of a first launch; its second page shows after 2 s.
  for (int i = 0; i < 3 * 60; ++i) {
    // Both pages are tried on every one of the 180 frames, about 3 s at 60 frames a second,
    // because a press on a page not shown does nothing.
    BotHands hands = Hands();
    hands.Press("Tutorial1Close");
    hands.Press("Tutorial2Close");
    co_await engine::NextFrame();
  }
}

VornBox* BotPlayer::BigBox() {
  for (VornBox* box : scene().FindObjectsOfType<VornBox>())
    if (box->gameObject().name == "BigBox" && box->IsAdded && !box->BoxInUse && !OutOfReach(*box)) return box;
  return nullptr;
}

void BotPlayer::LeaveWhereItLies(VornBox& box) {
  outOfReach_.push_back({engine::Ref<VornBox>(&box), box.transform().position(), engine().time().time});
}

bool BotPlayer::OutOfReach(const VornBox& box) {
  const double now = engine().time().time;
  std::erase_if(outOfReach_, [&](const LeftBox& left) { return !left.box || now - left.since > kLeaveSeconds; });
  return std::any_of(outOfReach_.begin(), outOfReach_.end(), [&](const LeftBox& left) {
    return left.box.get() == &box && Vector3::Distance(left.at, box.transform().position()) < 0.1f;
  });
}

VornBox* BotPlayer::BoxWithGoods() {
  const std::vector<TriggerShelf*> rows = scene().FindObjectsOfType<TriggerShelf>();
  for (VornBox* box : scene().FindObjectsOfType<VornBox>()) {
    // A box the restocker carries is its work.
    if (box->gameObject().name != "Interactive Box" || !box->IsAdded || box->BoxInUse || Goods(*box) == 0 ||
        OutOfReach(*box))
      continue;
    if (std::any_of(rows.begin(), rows.end(), [&](const TriggerShelf* r) { return Takes(*r, *box); })) return box;
  }
  return nullptr;
}

bool BotPlayer::NextSpot(Vector3& spot) {
  const std::vector<VornReference*> placed = scene().FindObjectsOfType<VornReference>();
  for (const Vector3& s : kSpots) {
    if (!Reachable(s)) continue;
    const bool taken = std::any_of(placed.begin(), placed.end(), [&](const VornReference* r) {
      return Vector3::Distance(r->transform().position(), s) < 1.5f;
    });
    if (!taken) {
      spot = s;
      return true;
    }
  }
  return false;
}

// A spot in an expansion room is the customers' once its blocker is gone.
bool BotPlayer::Reachable(Vector3 spot) {
  const VornController* hub = Hub(scene());
  const engine::GameObject* blocker = !hub                    ? nullptr
                                      : spot.x > L::kShopMaxX ? hub->BoxOne
                                      : spot.x < L::kShopMinX ? hub->BoxTwo
                                                              : nullptr;
  return !blocker || !blocker->activeSelf();
}

// As many units as the open rooms have spots for.
int BotPlayer::UnitsWanted() {
  return static_cast<int>(std::count_if(std::begin(kSpots), std::end(kSpots), [&](Vector3 s) { return Reachable(s); }));
}

engine::Coroutine BotPlayer::Order(std::vector<OrderLine> lines) {
  BotHands hands = Hands();
  VornLinker* buttons = Buttons(scene());
  const auto* computer = scene().FindObjectOfType<ComputerController>(true);
  if (!buttons || !computer) co_return;
  co_await OpenComputer();
  if (!ComputerOpen()) co_return;
  for (const OrderLine& line : lines) co_await AddToBasket(*line.item, line.count);
  hands.Press("BasketToggle");
  co_await Frames(2);
  const float total = computer->TotalPricePaid;
  double goods = 0;
  for (const ManagerSpawning& line : computer->ModesData)
    if (!line.IsBigBox && !line.ShouldPlaceInside) goods += line.PriceValue * static_cast<float>(line.ItemsToSpawn);
  if (hands.Press("OrderBtn") && computer->ModesData.empty()) {
    tally.spent += total;
    balance.goodsBought += goods;
  }
  co_await Frames(2);
  hands.Press(buttons->TurnOff);
  // The delivery comes after its notice.
  co_await engine::Seconds(1.5f);
}

engine::Coroutine BotPlayer::AddToBasket(const ShopItem& item, int count) {
  BotHands hands = Hands();
  const auto* computer = scene().FindObjectOfType<ComputerController>(true);
  for (std::size_t c = 0; c < computer->COMP.size(); ++c)
    for (const ShopItem& entry : computer->COMP[c]->Items)
      if (entry.ImageIcon.name == item.ImageIcon.name) hands.Press("Category" + std::to_string(c));
  co_await Frames(2);
  for (ShopEntry* entry : scene().FindObjectsOfType<ShopEntry>()) {
    if (entry->Item.ImageIcon.name != item.ImageIcon.name) continue;
    // "+" and "-" until the entry's number reads count, as a player reads it.
    for (int i = 0; i < 24 && !item.AddToBasket && entry->Quantity; ++i) {
      const int shown = NumberText::TryParseInt(entry->Quantity->text()).value_or(count);
      if (shown == count) break;
      hands.Press(shown < count ? entry->Plus.get() : entry->Minus.get());
    }
    hands.Press(entry->Basket.get());
  }
}

// Reports no result itself, so callers must ask ComputerOpen afterwards. The frames before the
// press let the game notice what the player now looks at.
engine::Coroutine BotPlayer::OpenComputer() {
  BotHands hands = Hands();
  hands.StandAt(L::kComputerUser);
  if (engine::GameObject* desk = hands.Find("InteractComputer")) hands.LookAt(desk->transform().position());
  co_await Frames(3);
  if (VornLinker* buttons = Buttons(scene())) hands.Press(buttons->BtnInteract);
  co_await Frames(10);
}

bool BotPlayer::ComputerOpen() {
  VornController* hub = Hub(scene());
  return hub && hub->UIController && hub->UIController->PanelComputer &&
         hub->UIController->PanelComputer->activeInHierarchy();
}

engine::Coroutine BotPlayer::BuyExpansion(VornCustomize& entry) {
  BotHands hands = Hands();
  const engine::Ref<VornCustomize> target(&entry);
  co_await OpenComputer();
  if (!ComputerOpen()) co_return;
  hands.Press("CustomizePage");
  co_await Frames(3);
  // Bought, the entry trades its buy button for its apply button.
  const auto shows = [](const engine::GameObject* o) { return o && o->activeInHierarchy(); };
  if (shows(target->BtnShop) && hands.Press(target->BtnShop->GetComponent<engine::ui::Button>()) &&
      !shows(target->BtnShop) && shows(target->BtnDone)) {
    tally.spent += target->Price;
    balance.roomMinute[target->ExpandOne ? 0 : 1] = engine().time().time / 60;
  }
  co_await Frames(2);
  if (target->BtnDone) hands.Press(target->BtnDone->GetComponent<engine::ui::Button>());
  co_await Frames(3);
  if (VornLinker* buttons = Buttons(scene())) hands.Press(buttons->TurnOff);
  co_await Frames(5);
}

// A restocker pays, once the store can pay it and still restock, when the
// shelves are less than half full (the bot alone does not keep up with its
// units), or when the customers the empty shelves sent away today, at the
// day's average sale, would have brought in more than its wage.
bool BotPlayer::HiringPays() {
  if (!staff_ || !book_ || staff_->Hired()) return false;
  const double level = engine().services().Get<engine::Preferences>().GetFloat(VornRef::StoreLevel);
  if (level < Staff::kLevel || Cash() < kReserve + 2 * Staff::kWage) return false;
  if (!Stocked(0.5f)) return true;
  const DayRecord& today = book_->Today();
  if (today.served == 0) return false;
  const double lost = today.Lost(CustomerLoss::Empty) * today.Revenue() / today.served;
  return lost > Staff::kWage;
}

engine::Coroutine BotPlayer::HireRestocker() {
  BotHands hands = Hands();
  co_await OpenComputer();
  if (!ComputerOpen()) co_return;
  hands.Press("CustomizePage");
  co_await Frames(3);
  if (staff_ && staff_->HireButton) hands.Press(staff_->HireButton->GetComponent<engine::ui::Button>());
  co_await Frames(3);
  if (VornLinker* buttons = Buttons(scene())) hands.Press(buttons->TurnOff);
  co_await Frames(5);
}

// The next expansion the store can pay for, keeping enough to restock.
VornCustomize* BotPlayer::ExpansionToBuy() {
  VornCustomize* entry = OpenRoom();
  return entry && Cash() >= entry->Price + kReserve ? entry : nullptr;
}

bool BotPlayer::SavingForRoom() {
  VornCustomize* entry = OpenRoom();
  return entry && Cash() < entry->Price + kReserve;
}

// The first expansion room that the level offers and that is still closed.
VornCustomize* BotPlayer::OpenRoom() {
  VornController* hub = Hub(scene());
  if (!hub) return nullptr;
  const double level = engine().services().Get<engine::Preferences>().GetFloat(VornRef::StoreLevel);
  for (VornCustomize* entry : scene().FindObjectsOfType<VornCustomize>(true)) {
    engine::GameObject* blocker = entry->ExpandOne ? hub->BoxOne : entry->ExpandTwo ? hub->BoxTwo : nullptr;
    if (blocker && blocker->activeSelf() && level + 1 >= entry->LevelTarget) return entry;
  }
  return nullptr;
}

engine::Coroutine BotPlayer::PlaceFurniture(VornBox& box) {
  BotHands hands = Hands();
  VornLinker* buttons = Buttons(scene());
  Vector3 spot;
  if (!buttons || !NextSpot(spot)) co_return;
  const engine::Ref<VornBox> target(&box);
  hands.WalkUpTo(box.transform().position(), spot, 2.5f);
  co_await Frames(3);
  if (!target) co_return;
  if (!hands.Press(buttons->UnpackItem)) {
    LeaveWhereItLies(*target);
    co_return;
  }
  co_await Frames(2);
  hands.StandAt(spot + Vector3{0, 0, -2.7f});
  hands.LookAt(spot);
  // The unit starts facing where the bot unpacked it: turned to face -Z, where the bot stands.
  for (int turns = 0; turns < 4 && target && !FacesBack(BigBoxGhost::Of(*target).RotationAxis.y); ++turns)
    hands.Press(buttons->RotateLeft);
  co_await Frames(3);
  // A customer walking through the ghost turns it red for a moment, and the
  // place button with it: the bot waits for the way to clear, as a player
  // would, rather than go on with a unit in its hands (which keeps it from
  // the counter).
  BooleanManager* flags = Flags(scene());
  for (int tries = 0; tries < 120 && flags && flags->IsHoldingBigBox; ++tries) {
    hands.Press(buttons->PlaceBtn);
    co_await engine::Seconds(0.5f);
  }
  co_await engine::Seconds(0.5f);
}

engine::Coroutine BotPlayer::StockFrom(VornBox& box) {
  BotHands hands = Hands();
  VornLinker* buttons = Buttons(scene());
  BooleanManager* flags = Flags(scene());
  if (!buttons || !flags) co_return;
  const engine::Ref<VornBox> target(&box);
  // A box against a wall may be out of the aim from the bot's side: it
  // tries from the other side too.
  const Vector3 at = box.transform().position();
  const Vector3 sides[] = {hands.Feet(), at * 2 - hands.Feet()};
  bool held = false;
  for (const Vector3& from : sides) {
    // Away first: the box panel of a box looked at before keeps its buttons.
    hands.LookAt(hands.Feet() + Vector3{0, 5, 0});
    co_await Frames(2);
    hands.WalkUpTo(at, from, 2.0f);
    co_await Frames(3);
    if (!target) co_return;
    if ((held = hands.Press(buttons->PickUp))) break;
  }
  if (!held) {
    LeaveWhereItLies(*target);
    co_return;
  }
  co_await engine::Seconds(1);
  for (int tries = 0; tries < 8 && target && flags->IsHoldingBox && Goods(*target) > 0; ++tries) {
    TriggerShelf* row = RowFor(*target);
    if (!row) break;
    const int before = Goods(*target);
    co_await FillRow(*row, *target);
    // A customer between the bot and the row takes the aim: wait for it to go.
    if (target && Goods(*target) == before) co_await engine::Seconds(2);
  }
  if (!flags->IsHoldingBox) co_return;
  if (target && Goods(*target) > 0)
    co_await PutAside();
  else
    co_await PutDownEmpty();
}

// The row a box goes to: one on the unit that holds the fewest goods, so
// that every unit has goods for the customers; on that unit a row of the
// box's good before an empty one.
TriggerShelf* BotPlayer::RowFor(const VornBox& box) {
  TriggerShelf* best = nullptr;
  const auto goods = [](const TriggerShelf* r) { return r->ShelfData ? r->ShelfData->TotalItems : 0; };
  for (TriggerShelf* r : scene().FindObjectsOfType<TriggerShelf>()) {
    if (!Takes(*r, box)) continue;
    if (!best || goods(r) < goods(best) ||
        (goods(r) == goods(best) && best->TypeShelf == "null" && r->TypeShelf != "null"))
      best = r;
  }
  return best;
}

engine::Coroutine BotPlayer::PutAside() {
  BotHands hands = Hands();
  // In the back room, out of the customers' way, for a row that will take it.
  hands.StandAt(kAside);
  hands.LookAt(kAside + Vector3{0, 0.3f, 1.5f});
  co_await Frames(5);
  hands.Press(Buttons(scene())->DropBtn);
  co_await engine::Seconds(1);
}

engine::Coroutine BotPlayer::FillRow(TriggerShelf& row, const VornBox& box) {
  BotHands hands = Hands();
  VornLinker* buttons = Buttons(scene());
  float distance = 2;
  const Vector3 at = RowAim(row, distance);
  const Vector3 front = row.ShelfData->transform().forward();
  hands.StandAt(at + front * distance);
  hands.LookAt(at);
  co_await Frames(3);
  const int moved = std::min(Goods(box), static_cast<int>(row.FreeSlots().size()));
  if (!hands.Press(buttons->FillShelfBtn)) co_return;
  co_await engine::Seconds(static_cast<float>(moved) * kFlightSeconds + 0.5f);
  auto* dialog = scene().FindObjectOfType<PriceDialog>(true);
  if (!dialog || !dialog->gameObject().activeInHierarchy() || !dialog->Field) co_return;
  hands.Type(*dialog->Field, NumberText::FormatGeneral(box.PriceItem * balance.markup));
  co_await Frames(2);
  hands.Press(dialog->Confirm.get());
  co_await Frames(3);
}

engine::Coroutine BotPlayer::PutDownEmpty() {
  BotHands hands = Hands();
  VornLinker* buttons = Buttons(scene());
  // Empty boxes go into the dumpster: stand by it (its lid opens), drop the
  // box in, then step away and back so the lid opens on it and clears it.
  const Vector3 bin = L::kDumpster + Vector3{0, 1.0f, 0};
  // This place is 2.2 from the dumpster, and the steps away below go out to 6.2.
  const Vector3 by = L::kDumpster + Vector3{0, 0, -2.2f};
  hands.StandAt(by);
  hands.LookAt(bin);
  co_await Frames(10);
  hands.Press(buttons->DropBtn);
  co_await engine::Seconds(2.5f);
  hands.StandAt(by + Vector3{0, 0, -4});
  co_await Frames(20);
  hands.StandAt(by);
  co_await engine::Seconds(1.5f);
  hands.StandAt(by + Vector3{0, 0, -4});
  co_await Frames(5);
}

engine::Coroutine BotPlayer::OpenStore() {
  BotHands hands = Hands();
  VornLinker* buttons = Buttons(scene());
  // The sign door: the door whose first part is the open/closed sign.
  for (engine::Transform* t : scene().FindObjectsOfType<engine::Transform>()) {
    // The door is known only by the name of its first child, so renaming or reordering that child
    // in the scene would keep the store closed.
    if (t->childCount() == 0 || t->GetChild(0)->gameObject().name != "CloseStatus") continue;
    hands.StandAt({0, 0, 2.2f});
    hands.LookAt(t->TransformPoint({0.5f, 1.1f, 0}));
    co_await Frames(3);
    hands.Press(buttons->BtnInteract);
    co_await engine::Seconds(1.5f);
    // Returning after the first door keeps the list, gathered before the waits, from being used
    // any further.
    co_return;
  }
}

bool BotPlayer::CustomerWaiting() {
  const auto* counter = scene().FindObjectOfType<CashRegister>(true);
  if (!counter) return false;
  // Entries may be empty, and a customer still on the way doesn't count, so the bot isn't called
  // to the counter early.
  for (const engine::Ref<engine::Transform>& client : counter->Clients)
    if (const NPC* customer = client ? client->gameObject().GetComponent<NPC>() : nullptr;
        customer && customer->IsArrivedCashier)
      return true;
  return false;
}

engine::Coroutine BotPlayer::Serve() {
  BotHands hands = Hands();
  VornLinker* buttons = Buttons(scene());
  BooleanManager* flags = Flags(scene());
  engine::GameObject* zone = hands.Find("CashierTrigger");
  if (!buttons || !flags || !zone) co_return;
  hands.StandAt(zone->transform().position());
  co_await Frames(10);
  while (flags->IsLocked && CustomerWaiting()) {
    co_await ServeOne();
    if (RestockDue()) break;
  }
  hands.Press(buttons->LeaveCash);
  co_await Frames(5);
}

// Serves one customer from the laying out of goods to the payment. Serve calls it right after
// CustomerWaiting found a counter, which is why the counter isn't tested here. An early return
// leaves it to Serve to try again.
engine::Coroutine BotPlayer::ServeOne() {
  BotHands hands = Hands();
  VornLinker* buttons = Buttons(scene());
  BooleanManager* flags = Flags(scene());
  auto* counter = scene().FindObjectOfType<CashRegister>(true);
  // The customer comes to the counter and lays its goods out.
  for (int i = 0; i < 20 * 60 && !(counter->IsBussy && flags->IsBusyWithItems && !flags->IsCheckingMethode); ++i)
    co_await engine::NextFrame();
  co_await engine::Seconds(0.5f);
  // A good missed in one round is still a child of its slot and is tried again in the next, for
  // four rounds at the most. The rounds end as soon as the game moves on to payment.
  for (int round = 0; round < 4 && !flags->IsCheckingMethode; ++round) {
    for (const engine::Ref<engine::Transform>& slot : counter->Slots) {
      if (!slot || slot->childCount() == 0) continue;
      hands.LookAt(slot->GetChild(0)->position());
      co_await Frames(2);
      hands.Press(buttons->BtnInteract);
      co_await Frames(2);
    }
    co_await engine::Seconds(2.5f);
  }
  if (!flags->IsCheckingMethode || !counter->UsingCharacter) co_return;
  // The card or cash held out.
  for (CardID* payment : scene().FindObjectsOfType<CardID>()) {
    // Only a payment held by the customer being served is taken, not one in another customer's
    // hand.
    if (!payment->transform().IsChildOf(*counter->UsingCharacter)) continue;
    hands.LookAt(payment->transform().position());
    co_await Frames(2);
    if (hands.Press(buttons->BtnInteract)) break;
  }
  co_await engine::Seconds(2.2f);
  engine::Transform* bank = counter->BankInput.get();
  // The terminal's parts are found by position, not by name: child 1 of BankInput is the terminal,
  // its child 0 the confirm button, and the field is child 2 of the first child of the terminal's
  // child 1. Reordering these in the scene breaks the payment.
  engine::Transform* terminal = bank && bank->childCount() > 1 ? bank->GetChild(1) : nullptr;
  auto* confirm = terminal ? terminal->GetChild(0)->gameObject().GetComponent<engine::ui::Button>() : nullptr;
  engine::Transform* panel = terminal && terminal->childCount() > 1 ? terminal->GetChild(1) : nullptr;
  engine::Transform* card = panel && panel->childCount() > 0 ? panel->GetChild(0) : nullptr;
  auto* field =
      card && card->childCount() > 2 ? card->GetChild(2)->gameObject().GetComponent<engine::ui::InputField>() : nullptr;
  if (!field || !counter->PriceTotal) co_return;
  // The total as the counter shows it, without its "$".
  std::string shown = counter->PriceTotal->text;
  // "12.50$" becomes "12.50", and the same text is typed and later added to the sales.
  if (!shown.empty() && shown.back() == '$') shown.pop_back();
  hands.Type(*field, shown);
  co_await Frames(2);
  // Taken before the confirm press, which may change the counter's UsingCharacter. ShouldGo on
  // this customer is then the sign that the payment went through.
  const engine::Ref<NPC> customer(counter->UsingCharacter->gameObject().GetComponent<NPC>());
  hands.Press(confirm);
  // Paid (in the frame of the click, as the cash is): the customer leaves with its goods.
  if (customer && customer->ShouldGo) {
    tally.sales += NumberText::TryParseFloat(shown).value_or(0);
    ++tally.served;
  }
  co_await engine::Seconds(2.5f);
}

engine::Coroutine BotPlayer::Restock() {
  const auto* computer = scene().FindObjectOfType<ComputerController>(true);
  if (!computer) co_return;
  const std::vector<VornShelf*> units = scene().FindObjectsOfType<VornShelf>();
  // More units while they pay for themselves: a new one once every unit
  // sells, with cash left to fill a row of it.
  if (const double cost = NextUnitCost(); cost > 0) {
    const ShopItem* unit = computer->ItemByIcon("shelf_unit");
    const bool stocked = std::all_of(units.begin(), units.end(), [](const VornShelf* u) { return u->TotalItems > 0; });
    if (unit && stocked && Cash() >= cost) {
      std::vector<OrderLine> one(1, OrderLine{unit, 1});
      co_await Order(std::move(one));
      co_return;
    }
  }
  std::vector<OrderLine> lines = RestockPlan();
  if (!lines.empty()) co_await Order(std::move(lines));
}

// What the next unit and a first row of goods for it cost, or 0 while the
// open rooms have no spot for one, a unit waits in its box to be placed or
// the store saves for a room the level offers.
double BotPlayer::NextUnitCost() {
  const auto* computer = scene().FindObjectOfType<ComputerController>(true);
  const ShopItem* unit = computer ? computer->ItemByIcon("shelf_unit") : nullptr;
  const ShopItem* dearest = DearestGood();
  const int units = static_cast<int>(scene().FindObjectsOfType<VornShelf>().size());
  if (!unit || !dearest || units >= UnitsWanted() || BigBox() || SavingForRoom()) return 0;
  return unit->PriceItem + 6 * dearest->PriceItem;
}

std::vector<BotPlayer::OrderLine> BotPlayer::RestockPlan() {
  const auto* computer = scene().FindObjectOfType<ComputerController>(true);
  const ShopItem* dearest = DearestGood();
  std::vector<OrderLine> lines;
  if (!computer || !dearest) return lines;
  // While it saves for a room the level offers, the shelves sell down to a
  // quarter full first.
  const VornCustomize* savingFor = Stocked(0.25f) ? OpenRoom() : nullptr;
  double left = Cash() - (savingFor ? savingFor->Price + kReserve : 0);
  // A store at least half full keeps back the price of the next unit: a unit
  // more serves customers who would wait for one, a fuller row only sells later.
  if (!savingFor && Stocked(0.5f)) left -= NextUnitCost();
  // A box for every row at least half empty, before it runs out. A row of a
  // good far cheaper than the dearest one open is left to sell out, and then
  // takes the dearest.
  for (const VornShelf* u : scene().FindObjectsOfType<VornShelf>())
    for (const engine::Ref<TriggerShelf>& row : u->Shelfs) {
      const int room = std::min(12, static_cast<int>(row->FreeSlots().size()));
      if (room * 2 < static_cast<int>(row->SlotsMenu.size())) continue;
      const ShopItem* good = row->TypeShelf == "null" ? dearest : computer->ItemByIcon(row->IconNameItem);
      if (!good || good->PriceItem * 3 < dearest->PriceItem) continue;
      const double cost = good->PriceItem * static_cast<float>(room);
      if (left < cost) continue;
      lines.push_back({good, room});
      left -= cost;
      if (static_cast<int>(lines.size()) == OrderRules::kMaxBasketLines) return lines;
    }
  return lines;
}

int BotPlayer::StoreLevel(const engine::Preferences& prefs) {
  // A float past the int range (a damaged or edited save) has no int value.
  const double level = prefs.GetFloat(VornRef::StoreLevel);
  return static_cast<int>(std::clamp<double>(level, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Rows run low while customers wait: a good player leaves the counter for a
// moment to order before the shelves are bare.
bool BotPlayer::RestockDue() {
  const std::size_t planned = RestockPlan().size();
  return BoxWithGoods() || planned >= 3 || (planned > 0 && !Stocked(0.5f));
}

// At least that share of the store's slots hold goods.
bool BotPlayer::Stocked(float share) {
  const VornController* hub = Hub(scene());
  int slots = 0;
  for (const TriggerShelf* row : scene().FindObjectsOfType<TriggerShelf>())
    slots += static_cast<int>(row->SlotsMenu.size());
  return hub && static_cast<float>(hub->TotalItems) >= share * static_cast<float>(slots);
}

// The dearest good the store's level lets it order.
const ShopItem* BotPlayer::DearestGood() {
  const auto* computer = scene().FindObjectOfType<ComputerController>(true);
  if (!computer) return nullptr;
  const float level = engine().services().Get<engine::Preferences>().GetFloat(VornRef::StoreLevel);
  const ShopItem* dearest = nullptr;
  for (const auto& category : computer->COMP)
    for (const ShopItem& item : category->Items)
      if (!item.IsBigBox && !item.ShouldPlaceInside && !OrderRules::IsLocked(level, item.Level) &&
          (!dearest || item.PriceItem > dearest->PriceItem))
        dearest = &item;
  return dearest;
}
