/*
 * Plays business days in the store and checks the clock, the closing summary, the saved ledger and
 * the cash against each other. A day lasts 720 seconds of game time and shows as 08:00 to 20:00,
 * so one second played is one minute on the clock. What the player buys is booked in the record of
 * the day, and the summary, the ledger page and a restart all have to give those figures back.
 * Closing the summary starts the next day with a new line in the ledger.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/business/DayBook.h"
#include "game/business/DayLedger.h"
#include "game/business/DaySummary.h"
#include "game/business/LedgerChart.h"
#include "game/customize/VornCustomize.h"
#include "tests/scenes/StoreFixture.h"

namespace scenes_test {
namespace {

// The business day in the played store: its clock, its end under the
// summary, the next day, and what a restart gives back.
struct BusinessDayTest : StoreTest {
  // Game time in long frames: a whole day in a few thousand steps.
  static constexpr float kLongFrame = 0.25f;
  // Seconds are turned into whole frames: Play(359) makes 1436 steps of 0.25 and Play(1.5f) makes
  // 6. The added half rounds to the nearest count, so a quotient just under a whole number does
  // not lose a frame.
  void Play(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kLongFrame + 0.5f); ++i) run->engine.Step(kLongFrame);
  }
  const game::BusinessHudRefs& Hud() const { return run->refs.hud.Business; }
  bool SummaryShown() const { return Hud().Summary->gameObject().activeInHierarchy(); }
  std::string Clock() const { return Hud().DayClock->text; }
  ComputerController& Computer() { return *scene().FindObjectOfType<ComputerController>(true); }
  float Cash() const { return prefs->GetFloat(VornRef::CashValue); }
  std::vector<std::string> LedgerLines() const {
    const std::string text = prefs->GetString(DayLedger::kKey);
    std::vector<std::string> out;
    // The pieces are views into text, which ends with this function, so they are copied into
    // strings.
    for (std::string_view l : WorldRecord::SplitLines(text)) out.emplace_back(l);
    return out;
  }
  // Orders the lines at the computer, as a player does: the screen opened
  // from the HUD, each line in the basket, the order button.
  void Buy(const std::vector<ManagerSpawning>& lines) {
    // A failed assertion leaves this helper but not the test that called it. The steps between the
    // presses give the screens a frame to follow.
    ASSERT_TRUE(run->refs.hud.Shop->Press());
    run->Step();
    for (const ManagerSpawning& line : lines) Computer().AddItemToBasket(line);
    ASSERT_TRUE(run->refs.hud.Computer.BasketToggle->Press());
    run->Step();
    ASSERT_TRUE(run->refs.hud.Computer.OrderBtn->Press());
    ASSERT_TRUE(run->refs.hud.TurnOff->Press());
    run->Step();
  }
  VornCustomize& Expansion(const std::string& name) {
    for (VornCustomize* entry : scene().FindObjectsOfType<VornCustomize>(true))
      if (entry->gameObject().name == name) return *entry;
    // Something has to be returned by reference, so after the failure is recorded the first entry
    // found stands in.
    ADD_FAILURE() << name;
    return *scene().FindObjectOfType<VornCustomize>(true);
  }
};

TEST_F(BusinessDayTest, ADayEndsAtTwelveMinutesUnderItsSummaryOfTheDaysOutlaysAndTheNextBeginsAt0800) {
  // The save is changed first and the store restarted after it, so the game starts out with this
  // cash.
  prefs->SetFloat(VornRef::CashValue, 5000);
  Restart();
  EXPECT_EQ(Clock(), "第1天 08:00");
  EXPECT_EQ(Hud().StoreState->text, "已打烊");
  const ShopItem& unit = Entry(true, false);
  Buy({Good(0).LineOf(6), Good(1).LineOf(2), unit.LineOf(1)});
  VornCustomize& room = Expansion("CustomizeExpandOne");
  room.TakeActionShop();
  const double goods = 6.0 * Good(0).PriceItem + 2.0 * Good(1).PriceItem, furniture = unit.PriceItem;
  const double expansions = room.Price, costs = goods + furniture + expansions;
  EXPECT_FLOAT_EQ(Cash(), static_cast<float>(5000 - costs));

  // 360 seconds are six hours on the clock, 08:00 to 14:00.
  Play(360);
  EXPECT_EQ(Clock(), "第1天 14:00");
  // Now 719 seconds in, one short of the end, so the clock shows 19:59 and the summary must still
  // be hidden.
  Play(359);
  EXPECT_EQ(Clock(), "第1天 19:59");
  EXPECT_FALSE(SummaryShown());
  const std::size_t boxes = Boxes().size();
  // Goes to 720.5 seconds, past the end by half a second. The clock has to stop at 20:00 all the
  // same.
  Play(1.5f);
  ASSERT_TRUE(SummaryShown());
  EXPECT_EQ(Clock(), "第1天 20:00");
  EXPECT_FLOAT_EQ(run->engine.time().timeScale, 0);
  EXPECT_EQ(Hud().Summary->Title->text, "第1天 结束");
  // Nothing was sold, so the income rows are zero and the result in the last row is minus the
  // costs. Those are goods, furniture and expansions added together.
  const std::vector<std::string> expected = {
      DaySummary::Money(0),          DaySummary::Money(0),     DaySummary::Money(0),
      DaySummary::Money(costs),      DaySummary::Money(goods), DaySummary::Money(furniture),
      DaySummary::Money(expansions), DaySummary::Money(0),     DaySummary::Money(-costs)};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Hud().Summary->Values[i]->text, expected[i]) << i;
  EXPECT_EQ(Hud().Summary->Values[9]->text,
            "商店级别" + std::to_string(static_cast<int>(prefs->GetFloat(VornRef::StoreLevel))));
  EXPECT_EQ(Hud().Summary->Values[10]->text, "0 位");
  ASSERT_EQ(LedgerLines().size(), 1u);
  EXPECT_NE(LedgerLines()[0].find(" ended=1 "), std::string::npos) << LedgerLines()[0];

  // Paused: nothing moves on under it, and the store stays as it was.
  Play(5);
  EXPECT_EQ(Clock(), "第1天 20:00");
  EXPECT_TRUE(flags().IsClosed);
  EXPECT_EQ(Boxes().size(), boxes);

  ASSERT_TRUE(Hud().Summary->Continue->Press());
  run->Step();
  EXPECT_FALSE(SummaryShown());
  EXPECT_FLOAT_EQ(run->engine.time().timeScale, 1);
  EXPECT_EQ(Clock(), "第2天 08:00");
  // The new day starts its books at zero, while the cash carries over.
  EXPECT_DOUBLE_EQ(Day().Costs(), 0);
  EXPECT_FLOAT_EQ(Cash(), static_cast<float>(5000 - costs));
  const std::vector<std::string> lines = LedgerLines();
  // One line for the finished day and one for the day that has just begun.
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_TRUE(DayRecord::FromLine(lines[0])) << lines[0];
  EXPECT_DOUBLE_EQ(DayRecord::FromLine(lines[0])->Costs(), costs);
  EXPECT_EQ(DayRecord::FromLine(lines[1])->day, 2);
  Play(60);
  EXPECT_EQ(Clock(), "第2天 09:00");

  // The ledger page shows today's figures, and the first day's when its column is clicked.
  ASSERT_TRUE(run->refs.hud.Shop->Press());
  ASSERT_TRUE(Hud().LedgerPage->Press());
  run->Step();
  // rfind with position 0 looks at the start alone, so this asks whether the text begins with the
  // day.
  EXPECT_EQ(Hud().Chart->Figures->text.rfind("第2天 ", 0), 0u) << Hud().Chart->Figures->text;
  ASSERT_TRUE(Hud().Chart->DayButtons[0]->Press());
  EXPECT_EQ(Hud().Chart->Figures->text, LedgerChart::FiguresOf(*DayRecord::FromLine(lines[0])));
  EXPECT_NE(Hud().Chart->Figures->text.find("支出 " + DaySummary::Money(costs)), std::string::npos);
}

TEST_F(BusinessDayTest, ARestartGoesOnWithTheSavedDayItsClockAndItsFigures) {
  Buy({Good(0).LineOf(3)});
  Play(100);
  const double goods = 3.0 * Good(0).PriceItem;
  EXPECT_DOUBLE_EQ(Day().goods, goods);
  Restart();
  // 100 seconds are 1 hour and 40 minutes on the clock, counted from 08:00.
  EXPECT_EQ(Clock(), "第1天 09:40");
  EXPECT_DOUBLE_EQ(Day().goods, goods);
  // A second more or less is allowed for the restart.
  EXPECT_NEAR(Day().clock, 100, 1);
  EXPECT_FALSE(SummaryShown());
}

TEST_F(BusinessDayTest, AnOldSaveWithoutALedgerStartsAtDayOneAndKeepsItsCash) {
  ASSERT_FALSE(LedgerLines().empty());  // written by the first frames
  EXPECT_EQ(Clock(), "第1天 08:00");
  EXPECT_FLOAT_EQ(Cash(), 700);
  EXPECT_EQ(Day().day, 1);
  EXPECT_EQ(Day().Revenue() + Day().Costs(), 0);
  EXPECT_EQ(LedgerLines()[0].rfind("day=1 ", 0), 0u);
}

TEST_F(BusinessDayTest, AGameEndedUnderTheSummaryShowsItAgainAndItsButtonGoesOn) {
  // Builds the ledger by hand as it stands when the game ends under the summary: the clock at its
  // limit, the day marked as ended and no line for a following day.
  DayRecord ended;
  ended.day = 4;
  ended.clock = DayBook::kDaySeconds;
  ended.ended = true;
  ended.counter = 42;
  prefs->SetString(DayLedger::kKey, ended.ToLine());
  Restart();
  ASSERT_TRUE(SummaryShown());
  EXPECT_EQ(Hud().Summary->Title->text, "第4天 结束");
  EXPECT_EQ(Hud().Summary->Values[1]->text, "$42.00");
  ASSERT_TRUE(Hud().Summary->Continue->Press());
  run->Step();
  EXPECT_EQ(Clock(), "第5天 08:00");
  // The loaded line of day 4 stays, and going on adds the line of day 5.
  EXPECT_EQ(LedgerLines().size(), 2u);
}

}  // namespace
}  // namespace scenes_test
