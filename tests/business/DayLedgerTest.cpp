/*
 * Pins down how a day's trading is saved as one line of text, how a ledger reads and extends a run
 * of such lines, and how the figures are shown on a chart axis and in summary rows. DayRecord's
 * ToLine and FromLine are tested as a pair, and the ledger tests then use ToLine to build their
 * input and expected text. Played supplies one filled-in day to both the record and the summary
 * tests, so changing a figure there moves the expected totals in both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/business/DayLedger.h"
#include "game/business/DayRecord.h"
#include "game/business/DaySummary.h"
#include "game/business/LedgerChart.h"

namespace {

// Revenue is 120.5 + 14 = 134.5 and costs are 60.25 + 300 + 1500 = 1860.25, which leaves a profit
// of -1725.75. One name is sold twice with another sale between, so counts must gather by name,
// and the two single sales tie for second place.
DayRecord Played() {
  DayRecord d;
  d.day = 3;
  d.clock = 431.5f;
  d.counter = 120.5;
  d.employee = 14;
  d.goods = 60.25;
  d.furniture = 300;
  d.expansions = 1500;
  d.served = 9;
  d.lost = {1, 2, 3, 4, 5};
  d.level = 4;
  d.CountSold("可乐");
  d.CountSold("Rye bread, sliced");  // a name with the separators in it
  d.CountSold("可乐");
  d.CountSold("100% juice=good:1");
  return d;
}

TEST(DayRecordTest, ALineReadsBackAsItWasWrittenSeparatorsInNamesIncluded) {
  const DayRecord d = Played();
  const auto back = DayRecord::FromLine(d.ToLine());
  ASSERT_TRUE(back) << d.ToLine();
  // Comparing the written lines covers each field that ToLine writes, including those not checked
  // one by one below.
  EXPECT_EQ(back->ToLine(), d.ToLine());
  EXPECT_EQ(back->day, 3);
  EXPECT_FLOAT_EQ(back->clock, 431.5f);
  EXPECT_DOUBLE_EQ(back->Revenue(), 134.5);
  EXPECT_DOUBLE_EQ(back->Costs(), 1860.25);
  EXPECT_DOUBLE_EQ(back->Profit(), 134.5 - 1860.25);
  EXPECT_EQ(back->lost, (std::array<int, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(back->LostTotal(), 15);
  EXPECT_EQ(back->Sold("Rye bread, sliced"), 1);
  EXPECT_EQ(back->Sold("100% juice=good:1"), 1);
  const auto best = back->BestSellers(3);
  ASSERT_EQ(best.size(), 3u);
  EXPECT_EQ(best[0], (std::pair<std::string, int>{"可乐", 2}));
  EXPECT_EQ(best[1].first, "Rye bread, sliced");  // a tie keeps the order first sold
}

TEST(DayRecordTest, FieldsOfALaterVersionAreKeptAndAnOlderLineLacksNothingItHad) {
  const auto later = DayRecord::FromLine("day=7 tips=3.50 counter=10.00 weather=rain");
  ASSERT_TRUE(later);
  EXPECT_EQ(later->day, 7);
  EXPECT_DOUBLE_EQ(later->counter, 10);
  EXPECT_EQ(later->served, 0);  // not in the line: zero
  const std::string written = later->ToLine();
  // The two unknown fields stood on either side of counter, yet they come out side by side in
  // their old order, after the known fields.
  EXPECT_NE(written.find(" tips=3.50 weather=rain"), std::string::npos) << written;
  EXPECT_EQ(DayRecord::FromLine(written)->ToLine(), written);
}

TEST(DayRecordTest, ALineThatDoesNotParseIsRefused) {
  // One bad field refuses the whole line, even when the day reads well. The cases cover a missing
  // or zero day, text, negative, infinite or NaN figures, a fractional count, a flag other than 0
  // or 1, and sold entries with no count, a broken escape or an empty name.
  for (const char* line : {"", "counter=1.00", "day=0", "day=x", "day=2 counter=abc", "day=2 counter=-5",
                           "day=2 counter=inf", "day=2 served=1.5", "day=2 ended=2", "day=2 sold=cola",
                           "day=2 sold=%Z1:3", "day=2 sold=:3", "day=2 loose", "day=2 clock=nan"}) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(DayRecord::FromLine(line));
  }
}

TEST(DayLedgerTest, AnEmptySaveIsDayOneAtItsStart) {
  const DayLedger ledger = DayLedger::Parse("", nullptr);
  EXPECT_EQ(ledger.Today().day, 1);
  EXPECT_FLOAT_EQ(ledger.Today().clock, 0);
  EXPECT_FALSE(ledger.Today().ended);
  EXPECT_EQ(ledger.Text(), DayRecord().ToLine());
}

TEST(DayLedgerTest, TheLastLineIsTodayAndTheNextDayFollowsIt) {
  DayRecord one;
  one.ended = true;
  one.counter = 5;
  DayRecord two;
  two.day = 2;
  two.clock = 100;
  // The line end after the last record adds no further day, and Text() below joins the lines
  // without one at the end.
  DayLedger ledger = DayLedger::Parse(one.ToLine() + "\n" + two.ToLine() + "\n", nullptr);
  EXPECT_EQ(ledger.Today().day, 2);
  EXPECT_FLOAT_EQ(ledger.Today().clock, 100);
  // Today() gives access to the ledger's own record, so this change shows up later in days[1].
  ledger.Today().ended = true;
  ledger.StartNextDay();
  EXPECT_EQ(ledger.Today().day, 3);
  EXPECT_FLOAT_EQ(ledger.Today().clock, 0);
  // Days come oldest first with today included, and asking for 14 when there are three gives just
  // the three.
  const std::vector<DayRecord> days = ledger.LastDays(14);
  ASSERT_EQ(days.size(), 3u);
  EXPECT_DOUBLE_EQ(days[0].counter, 5);
  EXPECT_TRUE(days[1].ended);
  EXPECT_EQ(days[2].day, 3);
  EXPECT_EQ(ledger.LastDays(2).front().day, 2);
  EXPECT_EQ(ledger.Text(), one.ToLine() + "\n" + days[1].ToLine() + "\n" + days[2].ToLine());
}

TEST(DayLedgerTest, AnUnreadableLineIsReportedKeptAsItStandsAndLeftOutOfTheFigures) {
  engine::Log log;
  DayRecord one;
  one.ended = true;
  const std::string text = one.ToLine() + "\nday=2 counter=%%%\n";
  DayLedger ledger = DayLedger::Parse(text, &log);
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().back().text.find("line 2 cannot be read"), std::string::npos);
  // Nothing readable after day 1: the next day is day 2, after the line kept.
  EXPECT_EQ(ledger.Today().day, 2);
  DayRecord two;
  two.day = 2;
  // The unreadable line keeps its place in the text although today is also day 2, so saving the
  // ledger does not lose what was there.
  EXPECT_EQ(ledger.Text(), text + two.ToLine());
  // Day 1 and today are counted, but the unreadable line is not.
  EXPECT_EQ(ledger.LastDays(14).size(), 2u);
}

TEST(DayLedgerTest, TheOldestDaysGoBeyondTheMostKept) {
  std::string text;
  for (int day = 1; day <= static_cast<int>(DayLedger::kMostDays) + 5; ++day) {
    DayRecord d;
    d.day = day;
    d.ended = true;
    text += d.ToLine() + "\n";
  }
  DayLedger ledger = DayLedger::Parse(text, nullptr);
  ledger.StartNextDay();
  const std::vector<DayRecord> all = ledger.LastDays(DayLedger::kMostDays + 100);
  // The limit applies to past days, and today comes on top. With a limit of n, days 1 to n + 5 are
  // read and today becomes n + 6, which leaves days 6 to n + 6.
  EXPECT_EQ(all.size(), DayLedger::kMostDays + 1);
  EXPECT_EQ(all.back().day, static_cast<int>(DayLedger::kMostDays) + 6);
  // Writing and reading again must not drop another day. The 1000 asked for has to stay above
  // kMostDays + 1 for this to hold.
  EXPECT_EQ(DayLedger::Parse(ledger.Text(), nullptr).LastDays(1000).size(), DayLedger::kMostDays + 1);
}

TEST(LedgerChartTest, TheAxisHasRoundStepsAndHoldsEveryValueAndZero) {
  struct Case {
    double low, high, from, step;
    std::size_t steps;
  };
  // For -429 to 616 the axis starts at -500, and five steps of 250 take it to 750. A range of 0 to
  // 0 still gets a height of 10, and -3000 to -100 is carried up to zero in three steps.
  const Case cases[] = {{0, 0, 0, 2, 5},
                        {-429, 616, -500, 250, 5},
                        {0, 187, 0, 50, 4},
                        {0, 1000, 0, 200, 5},
                        {-50, 0, -50, 10, 5},
                        {0, 12345, 0, 2500, 5},
                        {-3000, -100, -3000, 1000, 3},
                        {-1216.9, 1760, -2000, 1000, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.low) + " .. " + std::to_string(c.high));
    const LedgerChart::Axis axis = LedgerChart::AxisFor(c.low, c.high);
    EXPECT_DOUBLE_EQ(axis.low, c.from);
    EXPECT_DOUBLE_EQ(axis.step, c.step);
    EXPECT_EQ(axis.steps, c.steps);
    EXPECT_LE(axis.low, std::min(c.low, 0.0));
    EXPECT_GE(axis.high(), std::max(c.high, 0.0));
  }
}

TEST(DaySummaryTest, EveryRowHasItsValueAndMoneyReadsAsDollars) {
  const std::vector<std::string> values = DaySummary::ValuesOf(Played());
  ASSERT_EQ(values.size(), DaySummary::Rows().size());
  // The indices are positions in Rows(), so adding or moving a row means changing them here too.
  EXPECT_EQ(values[0], "$134.50");
  EXPECT_EQ(values[7], "$0.00");
  EXPECT_EQ(values[8], "-$1725.75");
  EXPECT_EQ(values[9], "商店级别4");
  EXPECT_EQ(values[18], "可乐 ×2");
  // An amount that rounds to zero loses its sign, so no "-$0.00" is shown.
  EXPECT_EQ(DaySummary::Money(-0.001), "$0.00");
}

}  // namespace
