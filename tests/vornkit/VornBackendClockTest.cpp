/*
 * Checks the clock functions of VornBackend: saving a time of day as text, and working out from it
 * how much time has passed and how much of a day is left. Tests write the saved text into an
 * in-memory store and pass a fixed local moment as the current time, so the results do not depend
 * on when they run. The elapsed time feeds the countdown, which is why the same saved and current
 * times appear in both tables.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/MemoryPreferences.h"
#include "tests/vornkit/LocalClock.h"
#include "vornkit/VornBackend.h"
#include "vornkit/VornParseError.h"

using std::chrono::hours;
using std::chrono::seconds;

namespace {

struct VornBackendClockTest : ::testing::Test {
  engine::MemoryPreferences store;
  void Saved(const std::string& timeOfDay) { store.SetString(VornBackend::TimeData, timeOfDay); }
};

}  // namespace

TEST_F(VornBackendClockTest, SaveTimeKeepsTheTimeOfDayUnderTimeTravel) {
  VornBackend::SaveTime(store, LocalMoment(2026, 12, 24, 9, 5, 7));
  EXPECT_EQ(store.GetString("TimeTravel"), "09:05:07");
  EXPECT_EQ(VornBackend::GetSavedTime(store), "09:05:07");
  EXPECT_EQ(VornBackend::CurrentTime(LocalMoment(2026, 1, 1, 23, 59, 59)), "23:59:59");
  EXPECT_EQ(VornBackend::CurrentTime(LocalMoment(2026, 1, 1, 0, 0, 0)), "00:00:00");
}

TEST_F(VornBackendClockTest, DifferenceIsNowMinusTheSavedTimeOnTodaysDate) {
  struct Case {
    const char* saved;
    int hour, minute, second;
    seconds want;
  };
  // The saved time is placed on today's date even when it lies ahead, so the result can be
  // negative: 01:00 minus 23:00 is -22 hours.
  const Case cases[] = {{"10:00:00", 10, 0, 0, seconds(0)},
                        {"10:00:00", 13, 30, 15, seconds(3 * 3600 + 30 * 60 + 15)},
                        {"23:00:00", 1, 0, 0, -hours(22)},
                        {"0:0:0", 23, 59, 59, seconds(24 * 3600 - 1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    Saved(c.saved);
    EXPECT_EQ(VornBackend::CalculateTimeDifference(store, LocalMoment(2026, 6, 1, c.hour, c.minute, c.second)), c.want);
  }
}

TEST_F(VornBackendClockTest, TimeLeftCountsDownTheRestOfTheDay) {
  struct Case {
    const char* saved;
    int hour, minute, second;
    const char* want;
  };
  // What is left is 24 hours minus the elapsed time: 13:30:15 is 3:30:15 after 10:00:00, which
  // leaves 20:29:45.
  const Case cases[] = {{"10:00:00", 10, 0, 0, "24:00:00"},
                        {"10:00:00", 13, 30, 15, "20:29:45"},
                        {"00:00:00", 23, 59, 59, "00:00:01"},
                        // Later in the day than now: it was saved the day before.
                        {"23:00:00", 1, 0, 0, "22:00:00"},
                        {"10:00:01", 10, 0, 0, "00:00:01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    Saved(c.saved);
    EXPECT_EQ(VornBackend::TimeLeft(store, LocalMoment(2026, 6, 1, c.hour, c.minute, c.second)), c.want);
  }
}

TEST_F(VornBackendClockTest, TimeLeftIsFinishOnceADayHasPassed) {
  // The day the clocks go back has 25 hours: by its last second more than a
  // day has passed since midnight.
  if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin"))
    GTEST_SKIP() << "no time zone data (tzdata); run make deps";
  const TimeZoneScope berlin("Europe/Berlin");
  // Midnight is the saved time because only a span that starts before the clock change can exceed
  // 24 hours within one date.
  Saved("00:00:00");
  EXPECT_EQ(VornBackend::CalculateTimeDifference(store, LocalMoment(2024, 10, 27, 23, 59, 59)), hours(25) - seconds(1));
  EXPECT_EQ(VornBackend::TimeLeft(store, LocalMoment(2024, 10, 27, 23, 59, 59)), "Finish");
  // On this day 23:00:00 is exactly 24 hours after midnight, so the limit itself already counts as
  // finished; one second earlier still leaves a second.
  EXPECT_EQ(VornBackend::TimeLeft(store, LocalMoment(2024, 10, 27, 23, 0, 0)), "Finish");
  EXPECT_EQ(VornBackend::TimeLeft(store, LocalMoment(2024, 10, 27, 22, 59, 59)), "00:00:01");
}

TEST_F(VornBackendClockTest, ASavedTextThatIsNoTimeOfDayThrows) {
  // Three parts in range are required. Single digits pass, as "0:0:0" does above, but 24 hours, 60
  // minutes, a sign or a fourth part do not.
  for (const char* text :
       {"", "10:00", "24:00:00", "10:60:00", "10:00:60", "-1:00:00", "aa:bb:cc", "10:00:00:00", "10.00.00"}) {
    SCOPED_TRACE(text);
    Saved(text);
    EXPECT_THROW(VornBackend::CalculateTimeDifference(store), VornParseError);
    EXPECT_THROW(VornBackend::TimeLeft(store), VornParseError);
  }
}
