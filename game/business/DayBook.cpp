/*
 * Runs the day's clock and gathers its figures in ledger_, which Awake reads from the preferences.
 * Update advances the clock and calls EndDay at the limit; the record then stays current, and the
 * clock stands, until NextDay files it. Changes only set dirty_, so however many arrive,
 * LateUpdate writes the text once per call. Changes of the figures go through Changed, which also
 * raises the version that views compare.
 */
#include "game/business/DayBook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "game/business/DaySummary.h"
#include "game/business/Staff.h"
#include "game/core/BooleanManager.h"
#include "game/core/ItemInfo.h"
#include "game/core/VornRef.h"

engine::Preferences& DayBook::prefs() const { return engine().services().Get<engine::Preferences>(); }

void DayBook::Awake() { ledger_ = DayLedger::Parse(prefs().GetString(DayLedger::kKey), &engine().log()); }

void DayBook::Start() {
  flags_ = scene().FindObjectOfType<BooleanManager>(true);
  // The game ended while a summary was up: it is shown again.
  if (Today().ended && Summary) Summary->Show(Today());
  ShowClock();
}

void DayBook::Update() {
  if (Today().ended) return;
  DayRecord& today = ledger_.Today();
  // The cap keeps a long frame from carrying the clock past closing time.
  today.clock = std::min(kDaySeconds, today.clock + engine().time().deltaTime);
  if (today.clock >= kDaySeconds) {
    EndDay();
    return;
  }
  const int second = static_cast<int>(today.clock);
  // Compares whole seconds, so the ledger is not written each frame for the clock alone. The
  // version stays as it is, since no figure changed.
  if (second != savedSecond_) {
    savedSecond_ = second;
    dirty_ = true;
  }
}

void DayBook::LateUpdate() {
  ShowClock();
  if (!dirty_) return;
  dirty_ = false;
  prefs().SetString(DayLedger::kKey, ledger_.Text());
}

void DayBook::ShowClock() {
  const DayRecord& today = Today();
  // 720 seconds cover 720 minutes, so a second is a minute: 385 s gives 480 + 385 = 865, or 14:25.
  // ClockText repeats this sum and the two must agree.
  const int minute = kOpensAt + static_cast<int>(today.clock * (kClosesAt - kOpensAt) / kDaySeconds);
  if (DayClock && (minute != shownMinute_ || today.day != shownDay_)) {
    shownMinute_ = minute;
    shownDay_ = today.day;
    DayClock->text = ClockText(today.day, today.clock);
  }
  // Without flags_ the store counts as open. shownClosed_ starts at -1, so the first pass sets the
  // text either way.
  const int closed = flags_ && flags_->IsClosed ? 1 : 0;
  if (StoreState && closed != shownClosed_) {
    shownClosed_ = closed;
    StoreState->text = closed ? "已打烊" : "营业中";
    StoreState->color = closed ? engine::Color(1, 0.62f, 0.55f, 1) : engine::Color(0.56f, 0.93f, 0.62f, 1);
  }
}

std::string DayBook::ClockText(int day, float seconds) {
  const float clamped = std::clamp(seconds, 0.0f, kDaySeconds);
  const int minute = kOpensAt + static_cast<int>(clamped * (kClosesAt - kOpensAt) / kDaySeconds);
  char text[48];
  std::snprintf(text, sizeof text, "第%d天 %02d:%02d", day, minute / 60, minute % 60);
  return text;
}

void DayBook::Changed() {
  dirty_ = true;
  ++version_;
}

void DayBook::CountSale(Till till, float amount, const std::vector<engine::Ref<ItemInfo>>& goods) {
  DayRecord& today = ledger_.Today();
  (till == Till::Counter ? today.counter : today.employee) += amount;
  // One customer per call, however many goods; a good listed twice counts as two units, and empty
  // references are skipped.
  ++today.served;
  for (const engine::Ref<ItemInfo>& good : goods)
    if (good) today.CountSold(good->ItemName);
  Changed();
}

void DayBook::CountOutlay(Outlay kind, float amount) {
  DayRecord& today = ledger_.Today();
  switch (kind) {
    case Outlay::Goods:
      today.goods += amount;
      break;
    case Outlay::Furniture:
      today.furniture += amount;
      break;
    case Outlay::Expansion:
      today.expansions += amount;
      break;
  }
  Changed();
}

void DayBook::CountLoss(CustomerLoss reason) {
  ++ledger_.Today().lost[static_cast<std::size_t>(reason)];
  Changed();
}

void DayBook::EndDay() {
  DayRecord& today = ledger_.Today();
  // Set here as well, since the method is public and may be called before the clock runs out.
  today.clock = kDaySeconds;
  today.ended = true;
  today.level = static_cast<int>(prefs().GetFloat(VornRef::StoreLevel));
  // Wages come before Show, because the summary copies its figures into texts when it opens.
  if (Payroll) Payroll->PayWage(today);
  Changed();
  if (Summary) Summary->Show(today);
}

void DayBook::NextDay() {
  // A second press finds the new day not ended and does nothing, so no day is skipped.
  if (!Today().ended) return;
  ledger_.StartNextDay();
  savedSecond_ = 0;
  Changed();
  if (Summary) Summary->gameObject().SetActive(false);
  ShowClock();
}

void DayBook::Fields(engine::FieldVisitor& f) {
  f.Field("DayClock", DayClock);
  f.Field("StoreState", StoreState);
  f.Field("Summary", Summary);
  f.Field("Payroll", Payroll);
}
