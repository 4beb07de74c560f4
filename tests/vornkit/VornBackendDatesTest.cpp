/*
 * Checks the calendar helpers of VornBackend: lists of years, months and days, weekday names, and
 * today's date as text. Month and weekday names come from the process locale, so the fixture sets
 * the C locale before each test and some tests switch to Chinese. Looking up a month's length goes
 * through those same names, so a month name is understood only under the locale that produces it.
 * Functions that depend on today take a fixed local moment.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/vornkit/LocalClock.h"
#include "tests/vornkit/LocaleScope.h"
#include "vornkit/VornBackend.h"

namespace {

struct VornBackendDatesTest : ::testing::Test {
  LocaleScope locale;
  // The C locale gives the English names the tests expect, whatever the machine is set to.
  void SetUp() override { ASSERT_TRUE(locale.Use("C")); }
  void UseChinese() {
    // tools/install-deps.sh generates it; without it there is nothing to check.
    if (!locale.Use("zh_CN.UTF-8")) GTEST_SKIP() << "the locale zh_CN.UTF-8 is not installed; run make deps";
  }
};

}  // namespace

TEST_F(VornBackendDatesTest, ListYearsCountsBothEnds) {
  EXPECT_EQ(VornBackend::ListYears(2020, 2023), (std::vector<std::string>{"2020", "2021", "2022", "2023"}));
  EXPECT_EQ(VornBackend::ListYears(2024, 2024), (std::vector<std::string>{"2024"}));
  // A start after the end is no error; it gives an empty list.
  EXPECT_TRUE(VornBackend::ListYears(2025, 2024).empty());
}

TEST_F(VornBackendDatesTest, MonthAndDayNamesFollowTheLocale) {
  const std::vector<std::string> english = VornBackend::ListMonths();
  ASSERT_EQ(english.size(), 12u);
  EXPECT_EQ(english.front(), "January");
  EXPECT_EQ(english.back(), "December");
  EXPECT_EQ(VornBackend::GetDayNameByNumber(0), "Sunday");

  // The switch comes after the English checks to show that names are looked up afresh on each
  // call, not kept from the first one.
  UseChinese();
  const std::vector<std::string> chinese = VornBackend::ListMonths();
  ASSERT_EQ(chinese.size(), 12u);
  EXPECT_EQ(chinese.front(), "一月");
  EXPECT_EQ(chinese[10], "十一月");
  EXPECT_EQ(VornBackend::GetDayNameByNumber(0), "星期日");
  EXPECT_EQ(VornBackend::GetDayNameByNumber(6), "星期六");
}

TEST_F(VornBackendDatesTest, DayNumbersCountOnAroundTheWeek) {
  struct Case {
    int number;
    const char* name;
  };
  // Numbers wrap in both directions: 13 is 7 + 6, Saturday, and -1 is the day before Sunday. A
  // plain C++ remainder would leave -1 negative.
  const Case cases[] = {{0, "Sunday"}, {1, "Monday"},    {6, "Saturday"},
                        {7, "Sunday"}, {13, "Saturday"}, {-1, "Saturday"}};
  for (const Case& c : cases) EXPECT_EQ(VornBackend::GetDayNameByNumber(c.number), c.name) << c.number;
}

TEST_F(VornBackendDatesTest, ListDaysGivesTheLengthOfTheMonthInThisYear) {
  struct Case {
    const char* month;
    int year;
    std::size_t days;
  };
  // 2000 is divisible by 400 and so a leap year; 2100 is divisible by 100 only and is not.
  const Case cases[] = {{"February", 2024, 29}, {"February", 2023, 28}, {"February", 2000, 29},
                        {"February", 2100, 28}, {"April", 2023, 30},    {"December", 2023, 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.month) + " " + std::to_string(c.year));
    const std::vector<std::string> days = VornBackend::ListDays(c.month, LocalMoment(c.year, 6, 15));
    ASSERT_EQ(days.size(), c.days);
    EXPECT_EQ(days.front(), "1");
    EXPECT_EQ(days.back(), std::to_string(c.days));
  }
}

TEST_F(VornBackendDatesTest, ListDaysWithAnUnknownMonthFails) {
  // The match is exact, including case. The Chinese name fails here because the C locale is in
  // force.
  for (const char* name : {"", "january", "Febuary", "二月"}) {
    SCOPED_TRACE(name);
    // Caught by hand rather than with EXPECT_THROW so that the message can be checked as well.
    try {
      VornBackend::ListDays(name);
      ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Invalid month name");
    }
  }
}

TEST_F(VornBackendDatesTest, ListDaysFindsTheChineseNamesUnderAChineseLocale) {
  UseChinese();
  EXPECT_EQ(VornBackend::ListDays("二月", LocalMoment(2024, 1, 1)).size(), 29u);
  EXPECT_THROW(VornBackend::ListDays("February"), std::invalid_argument);
}

TEST_F(VornBackendDatesTest, DaysOfWeekStartWithToday) {
  const auto saturday = LocalMoment(2024, 3, 2);
  EXPECT_EQ(VornBackend::GetDaysOfWeekAsString(3, saturday), "Saturday, Sunday, Monday");
  EXPECT_EQ(VornBackend::GetDaysOfWeekAsString(1, saturday), "Saturday");
  EXPECT_EQ(VornBackend::GetDaysOfWeekAsString(0, saturday), "");
  const std::string month = VornBackend::GetDaysOfWeekAsString(31, saturday);
  // Cutting after the last separator leaves the final name: 30 days on is four weeks and two days,
  // so Saturday becomes Monday.
  EXPECT_EQ(month.substr(month.rfind(", ") + 2), "Monday");  // day 31 is 30 days on
}

TEST_F(VornBackendDatesTest, TodayAsDecimalTexts) {
  const auto moment = LocalMoment(2026, 12, 4, 23, 59, 59);
  EXPECT_EQ(VornBackend::CurrentYear(moment), "2026");
  EXPECT_EQ(VornBackend::CurrentMonth(moment), "12");
  // The day has no leading zero.
  EXPECT_EQ(VornBackend::CurrentDay(moment), "4");
}
