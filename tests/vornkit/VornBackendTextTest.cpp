/*
 * Checks the text side of VornBackend: how numbers are shortened, what a save writes into a
 * preference store, and what the advert calls write to a log. Each test that needs a store or a
 * log builds its own, so nothing carries over from one test to the next.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/prefs/MemoryPreferences.h"
#include "tests/vornkit/LocaleScope.h"
#include "vornkit/VornBackend.h"

TEST(VornBackendTextTest, FormatNumberShortensFromAThousandOn) {
  struct Case {
    int number;
    const char* want;
  };
  // The suffix is chosen before rounding, so 999999 stays with K and rounds up to 1000K instead of
  // becoming 1M. One decimal is kept and a zero decimal dropped: 1049 gives 1K, 1050 gives 1.1K.
  const Case cases[] = {{0, "0"},          {999, "999"},       {-1500, "-1500"},   {1000, "1K"},      {1049, "1K"},
                        {1050, "1.1K"},    {1500, "1.5K"},     {999949, "999.9K"}, {999999, "1000K"}, {1000000, "1M"},
                        {2500000, "2.5M"}, {1000000000, "1B"}, {INT_MAX, "2.1B"}};
  for (const Case& c : cases) EXPECT_EQ(VornBackend::FormatNumber(c.number), c.want) << c.number;
}

TEST(VornBackendTextTest, FormatNumberWritesAPointWhateverTheLocale) {
  // German writes a decimal comma, so formatting that followed the locale would give "1,5K" here.
  LocaleScope locale;
  if (!locale.Use("de_DE.UTF-8")) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed; run make deps";
  EXPECT_EQ(VornBackend::FormatNumber(1500), "1.5K");
}

TEST(VornBackendTextTest, SaveInfroamtionStoresTheValueAndWhereItIs) {
  engine::MemoryPreferences store;
  VornBackend::SaveInfroamtion(store, "Bonus", "12", "LastBonus");
  EXPECT_EQ(store.Kind("Bonus"), engine::PrefKind::Text);
  EXPECT_EQ(store.GetString("Bonus"), "12");
  EXPECT_EQ(store.GetString("LastBonus"), "Bonus");
}

TEST(VornBackendTextTest, AdvertStandInsLogWhatWasAsked) {
  engine::Log log;
  log.SetEcho(false);
  struct Case {
    bool (*call)(engine::Log&);
    const char* line;
    bool answer;
  };
  const Case cases[] = {{&VornBackend::ShowRewardAds, "Show Ads Reward", true},
                        {&VornBackend::ShowBannerAds, "Show Banner; False", false},
                        {&VornBackend::ShowIntertitialAds, "Show Intertitial; False", false},
                        {&VornBackend::inisilizeAds, "Inisilize Ads; False", false}};
  for (const Case& c : cases) {
    log.Clear();
    EXPECT_EQ(c.call(log), c.answer) << c.line;
    // An assertion, because the next line indexes the list and must not run when it is empty.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, c.line);
  }
  log.Clear();
  VornBackend::LogInfo(log, "你好");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(log.lines()[0].text, "你好");
}
