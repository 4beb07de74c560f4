#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/business/DayLedger.h"
#include "game/core/IDayBook.h"

namespace engine {
class Preferences;
namespace ui {
class Text;
}
}  // namespace engine

class BooleanManager;
class DaySummary;
class Staff;

// The business day: twelve minutes of game time shown on the HUD as a clock
// from 08:00 to 20:00 beside the store's state, and the day's account of
// sales, outlays and lost customers (IDayBook), saved in the day ledger the
// frame it changes (the clock once a second of game time). At 20:00 the day
// ends and its summary opens; its button begins the next day at 08:00. The
// day is an account only: the store, its stock and its sign stay as they are.
// A restart goes on with the saved day; a save without a ledger starts at day 1.
class DayBook : public IDayBook {
 public:
  static constexpr float kDaySeconds = 12 * 60;
  static constexpr int kOpensAt = 8 * 60;  // minutes after midnight
  static constexpr int kClosesAt = 20 * 60;

  engine::ui::Text* DayClock = nullptr;    // "第3天 14:25"
  engine::ui::Text* StoreState = nullptr;  // 营业中 / 已打烊
  engine::Ref<DaySummary> Summary;         // on the summary dialog, hidden
  engine::Ref<Staff> Payroll;              // pays the hired help at the day's end

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void CountSale(Till till, float amount, const std::vector<engine::Ref<ItemInfo>>& goods) override;
  void CountOutlay(Outlay kind, float amount) override;
  void CountLoss(CustomerLoss reason) override;

  // Ends the day: notes the level reached and opens the summary.
  void EndDay();
  // The summary's button: the next day begins at 08:00.
  void NextDay();

  const DayLedger& Ledger() const { return ledger_; }
  const DayRecord& Today() const { return ledger_.Today(); }
  // Goes up with every change of the figures, for the views that show them.
  unsigned Version() const { return version_; }
  // "第3天 14:25" for a day and the seconds played of it.
  static std::string ClockText(int day, float seconds);

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Preferences& prefs() const;
  void Changed();
  void ShowClock();

  DayLedger ledger_;
  engine::Ref<BooleanManager> flags_;
  bool dirty_ = false;
  unsigned version_ = 0;
  int savedSecond_ = -1;
  int shownMinute_ = -1;
  int shownDay_ = -1;
  int shownClosed_ = -1;
};
