/*
 * Checks a key-value store of text, floats and ints through its in-memory form: what a value reads
 * as when asked for as another kind, and what happens to one that does not fit the kind expected.
 * The conversions are checked on static functions that take a bare PrefValue, without a store. The
 * kind check needs a store and a Log, since it may write a copy under a second key and a line in
 * the log. Each test builds its own store, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/prefs/MemoryPreferences.h"

using namespace engine;

TEST(PreferencesTest, MissingKeysReadEmptyOrZero) {
  MemoryPreferences p;
  EXPECT_EQ(p.GetString("storeName"), "");
  EXPECT_EQ(p.GetFloat("CashValue"), 0.0f);
  EXPECT_EQ(p.GetInt("x"), 0);
  // Asked after GetInt("x"), so a read that stored its default would show up here.
  EXPECT_FALSE(p.HasKey("x"));
  EXPECT_EQ(p.Kind("x"), PrefKind::Missing);
}

TEST(PreferencesTest, EachWriteReplacesValueAndKind) {
  MemoryPreferences p;
  p.SetString("VornMusic", "on");
  EXPECT_EQ(p.Kind("VornMusic"), PrefKind::Text);
  EXPECT_EQ(p.GetString("VornMusic"), "on");
  EXPECT_EQ(p.GetFloat("VornMusic"), 0.0f);  // "on" is no number

  p.SetFloat("VornMusic", 1.0f);
  EXPECT_EQ(p.Kind("VornMusic"), PrefKind::Float);
  EXPECT_EQ(p.GetFloat("VornMusic"), 1.0f);
  EXPECT_EQ(p.GetString("VornMusic"), "");  // a float is not text: the music button does nothing

  // Zero is a stored value like any other: the kind becomes Int, not Missing.
  p.SetInt("VornMusic", 0);
  EXPECT_EQ(p.Kind("VornMusic"), PrefKind::Int);
  EXPECT_EQ(p.GetFloat("VornMusic"), 0.0f);
  EXPECT_EQ(p.Keys(), std::vector<std::string>{"VornMusic"});
}

TEST(PreferencesTest, CrossKindReads) {
  struct Case {
    PrefValue stored;
    std::string text;
    float asFloat;
    std::int32_t asInt;
  };
  // Above 2147483647 but well within a float, so the float reading keeps it and the int reading
  // stops at the maximum.
  const float big = 3e10f;
  // The whole text must be a number, though spaces around it are allowed: "12abc" gives 0, not 12.
  // Ints drop the fraction toward zero, so -2.75 gives -2. The text "1e300" reads as 0 for a float
  // but as the maximum for an int, so the int reading cannot go through the float one.
  const Case cases[] = {
      {std::string("12.5"), "12.5", 12.5f, 12},
      {std::string(" -3 "), " -3 ", -3.0f, -3},
      {std::string("+7"), "+7", 7.0f, 7},
      {std::string("1e3"), "1e3", 1000.0f, 1000},
      {std::string("12,5"), "12,5", 0.0f, 0},  // a comma is never a decimal separator
      {std::string("12abc"), "12abc", 0.0f, 0},
      {std::string("off"), "off", 0.0f, 0},
      {std::string(""), "", 0.0f, 0},
      {std::string("nan"), "nan", 0.0f, 0},
      {std::string("+-1"), "+-1", 0.0f, 0},
      {std::string("1e300"), "1e300", 0.0f, std::numeric_limits<std::int32_t>::max()},  // no float holds it
      {std::string("-inf"), "-inf", 0.0f, 0},
      {-2.75f, "", -2.75f, -2},
      {big, "", big, std::numeric_limits<std::int32_t>::max()},
      {std::nanf(""), "", std::nanf(""), 0},
      {std::int32_t{42}, "", 42.0f, 42},
  };
  for (const Case& c : cases) {
    // Index 0 is the string alternative, so a text case is named by its own text and a number by
    // its float reading.
    SCOPED_TRACE(c.stored.index() == 0 ? std::get<std::string>(c.stored)
                                       : std::to_string(Preferences::FloatOf(c.stored)));
    EXPECT_EQ(Preferences::TextOf(c.stored), c.text);
    const float f = Preferences::FloatOf(c.stored);
    // NaN is not equal to itself, so EXPECT_EQ would fail even on the right result.
    if (std::isnan(c.asFloat))
      EXPECT_TRUE(std::isnan(f));
    else
      EXPECT_EQ(f, c.asFloat);
    EXPECT_EQ(Preferences::IntOf(c.stored), c.asInt);
  }
}

TEST(PreferencesTest, KeysAreSorted) {
  MemoryPreferences p;
  for (const char* k : {"b", "_Colorr", "A", "a", "超市"}) p.SetInt(k, 1);
  // The order is by bytes, not by language: 'A' is 0x41, '_' 0x5F, 'a' 0x61, and UTF-8 bytes
  // outside ASCII come after them.
  EXPECT_EQ(p.Keys(), (std::vector<std::string>{"A", "_Colorr", "a", "b", "超市"}));
}

TEST(PreferencesTest, AStoreWithoutAFileNeverFailsToWrite) {
  MemoryPreferences p;
  p.SetInt("n", 1);
  p.Flush();
  const PrefWriteStatus status = p.WriteStatus();
  EXPECT_FALSE(status.failing());
  EXPECT_EQ(status.failure, PrefWriteFailure::None);
  EXPECT_EQ(status.reason, "");
  EXPECT_EQ(status.unsavedKeys, 0u);
}

TEST(PreferencesTest, CheckKindReadsFaithfulValuesAndKeepsACopyOfTheOthers) {
  using Check = Preferences::KindCheck;
  // ReadsAs means the conversion loses nothing, as 3.0 to 3; 2.5 would lose its half. A float has
  // 24 bits of precision, so 16777217, which is 2^24 + 1, would turn into 16777216.
  const struct {
    PrefValue stored;
    PrefKind expected;
    Check result;
  } cases[] = {
      {PrefValue(std::string("10")), PrefKind::Float, Check::ReadsAs},
      {PrefValue(std::string(" 194.5 ")), PrefKind::Float, Check::ReadsAs},
      {PrefValue(std::int32_t{7}), PrefKind::Float, Check::ReadsAs},
      {PrefValue(std::int32_t{16777217}), PrefKind::Float, Check::Unreadable},  // no float holds it
      {PrefValue(3.0f), PrefKind::Int, Check::ReadsAs},
      {PrefValue(2.5f), PrefKind::Int, Check::Unreadable},
      {PrefValue(std::string("lots")), PrefKind::Float, Check::Unreadable},
      {PrefValue(std::string("1e300")), PrefKind::Float, Check::Unreadable},
      {PrefValue(3.5f), PrefKind::Text, Check::Unreadable},
      {PrefValue(700.0f), PrefKind::Float, Check::Fits},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Preferences::TextOf(c.stored) + "/" + std::to_string(Preferences::FloatOf(c.stored)));
    MemoryPreferences p;
    Log log;
    log.SetEcho(false);
    // Calls the setter that matches the alternative held, so the store gets the same kind as the
    // case.
    std::visit(
        [&p](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>)
            p.SetString("k", v);
          else if constexpr (std::is_same_v<T, float>)
            p.SetFloat("k", v);
          else
            p.SetInt("k", v);
        },
        c.stored);
    EXPECT_EQ(p.CheckKind("k", c.expected, log), c.result);
    // The second check must give the same answer without a second copy or log line.
    EXPECT_EQ(p.CheckKind("k", c.expected, log), c.result);
    EXPECT_EQ(log.Count("\"k\""), c.result == Check::Fits ? 0 : 1);  // once, however often it is checked
    const std::vector<std::string> keys =
        c.result == Check::Unreadable ? std::vector<std::string>{"k", "k.unread"} : std::vector<std::string>{"k"};
    EXPECT_EQ(p.Keys(), keys);
    // The cast holds as long as PrefKind numbers its kinds in the order of the variant's
    // alternatives.
    EXPECT_EQ(p.Kind("k"), static_cast<PrefKind>(c.stored.index()));  // the value itself is left as it is
  }
  Log quiet;
  EXPECT_EQ(MemoryPreferences().CheckKind("missing", PrefKind::Float, quiet), Check::Fits);
}

TEST(PreferencesTest, ACopyAsideNeverReplacesAnotherOne) {
  MemoryPreferences p;
  Log log;
  log.SetEcho(false);
  p.SetString("CashValue", "lots");
  // Takes the first name a copy would get, so the check has to move on to the next free one.
  p.SetString("CashValue.unread", "older");
  p.CheckKind("CashValue", PrefKind::Float, log);
  EXPECT_EQ(p.GetString("CashValue.unread"), "older");
  EXPECT_EQ(p.GetString("CashValue.unread2"), "lots");
  EXPECT_TRUE(log.Contains("a copy is kept as \"CashValue.unread2\""));
}
