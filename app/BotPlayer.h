#pragma once

#include <string>
#include <vector>

#include "app/BotBalance.h"
#include "app/BotChecks.h"
#include "app/BotTally.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Preferences;
}  // namespace engine

class BotHands;
class DayBook;
class DaySummary;
class Staff;
class CashRegister;
class TriggerShelf;
class VornBox;
class VornCustomize;
struct ShopItem;

// A tireless player, added to the game scene by `vornmart --bot`: it orders
// shelf units and goods at the computer, unpacks and places the units, fills
// the rows from the boxes and prices them, opens the store, serves the
// customers at the counter, restocks and buys the expansions when it can.
// It plays through the buttons, the aim and the keys a person uses and only
// reads the world to decide what to do next. While it plays it checks the
// world's rules (BotChecks) and stops at the first one broken.
class BotPlayer : public engine::Behaviour {
 public:
  static constexpr int kMostUnits = 16;
  static constexpr int kChecksEvery = 30;  // frames
  static constexpr double kLeaveSeconds = 60;

  BotTally tally;
  BotBalance balance;  // its price factor and what the balance table reads
  std::string broken;  // the first rule broken, "" while all hold

  void Start() override;
  void Update() override;
  // What the cash must be: what it was when the bot began, plus the sales,
  // less what the bot spent.
  double ExpectedCash() const { return startCash_ + tally.sales - tally.spent; }
  // The saved store level as a whole number, clamped to what an int holds.
  static int StoreLevel(const engine::Preferences& prefs);

 private:
  engine::Coroutine Play();
  engine::Coroutine CloseFirstLaunchDialogs();
  engine::Coroutine OpenComputer();
  bool ComputerOpen();
  struct OrderLine {
    const ShopItem* item;
    int count;
  };
  // One basket of up to five lines.
  engine::Coroutine Order(std::vector<OrderLine> lines);
  engine::Coroutine AddToBasket(const ShopItem& item, int count);
  engine::Coroutine BuyExpansion(VornCustomize& entry);
  VornCustomize* ExpansionToBuy();
  bool HiringPays();
  engine::Coroutine HireRestocker();
  bool SavingForRoom();
  VornCustomize* OpenRoom();
  engine::Coroutine PlaceFurniture(VornBox& box);
  engine::Coroutine StockFrom(VornBox& box);
  TriggerShelf* RowFor(const VornBox& box);
  engine::Coroutine FillRow(TriggerShelf& row, const VornBox& box);
  engine::Coroutine PutDownEmpty();
  engine::Coroutine PutAside();
  engine::Coroutine OpenStore();
  // At the counter: scans every customer's goods, takes the card or cash and
  // types the total shown on the terminal, while customers come; then leaves.
  engine::Coroutine Serve();
  engine::Coroutine ServeOne();
  bool CustomerWaiting();
  engine::Coroutine Restock();
  std::vector<OrderLine> RestockPlan();
  double NextUnitCost();
  bool RestockDue();
  bool Stocked(float share);
  engine::Coroutine Frames(int n);

  BotHands Hands();
  VornBox* BigBox();
  VornBox* BoxWithGoods();
  // A box the bot could not take from either side stays where it lies (a
  // restocker may fetch it): the bot leaves it until it is moved, or for
  // kLeaveSeconds (a customer in the aim may have been in the way).
  void LeaveWhereItLies(VornBox& box);
  bool OutOfReach(const VornBox& box);
  // A free spot for the next unit, and whether there is one.
  bool NextSpot(engine::Vector3& spot);
  bool Reachable(engine::Vector3 spot);
  int UnitsWanted();
  const ShopItem* DearestGood();
  double Cash();
  int WaitedToday() const;

  struct LeftBox {
    engine::Ref<VornBox> box;
    engine::Vector3 at;
    double since;  // game time it was left
  };
  std::vector<LeftBox> outOfReach_;
  BotChecks checks_;
  engine::Ref<DaySummary> summary_;
  engine::Ref<DayBook> book_;
  engine::Ref<Staff> staff_;
  double startCash_ = 0;
  int frames_ = 0;
  int waitedInPastDays_ = 0;  // customers who gave up waiting, in the days already closed
  bool stockedSinceServing_ = false;
};
