/*
 * Checks how values turn into saved text and back: typed entries in a preference store, vectors,
 * and plain numbers. VornBackend parses a text before storing it, so bad input throws and leaves
 * the store as it was. Vectors are written with two decimals and read back by splitting at commas;
 * a wrong number of parts is logged, while a part that is no number throws. The NumberText tests
 * fix the number format underneath, which has to stay the same under any process locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <optional>

#include "engine/prefs/MemoryPreferences.h"
#include "vornkit/NumberText.h"
#include "vornkit/VornBackend.h"
#include "vornkit/VornParseError.h"

using engine::Vector3;
using Vornkit::Enum::DataType;

namespace {

struct VornBackendTest : ::testing::Test {
  engine::MemoryPreferences store;
  engine::Log log;
  void SetUp() override { log.SetEcho(false); }
};

// Compares with a tolerance of a few units in the last place, since the parts may come from
// decimal text.
void ExpectVector(Vector3 got, Vector3 want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.z, want.z);
}

}  // namespace

TEST_F(VornBackendTest, NeverWrittenKeysReadEmptyAndZero) {
  // Reading a key that was never written is no error; it gives the empty value of the kind asked
  // for.
  EXPECT_EQ(VornBackend::GetValueFromString(store, VornBackend::ModeGameLauncher), "");
  EXPECT_EQ(VornBackend::GetValueFromFloat(store, "CashValue"), 0.0f);
  EXPECT_EQ(VornBackend::GetValueFromInt(store, "x"), 0);
}

TEST_F(VornBackendTest, SaveDataStoresTheKindItIsAskedFor) {
  VornBackend::SaveData(store, "CashValue", "700", DataType::floatV);
  // The kind is checked as well as the value, because 700 would also fit an integer or a text.
  EXPECT_EQ(store.Kind("CashValue"), engine::PrefKind::Float);
  EXPECT_EQ(VornBackend::GetValueFromFloat(store, "CashValue"), 700.0f);

  VornBackend::SaveData(store, "n", "-12", DataType::IntV);
  EXPECT_EQ(store.Kind("n"), engine::PrefKind::Int);
  EXPECT_EQ(VornBackend::GetValueFromInt(store, "n"), -12);

  VornBackend::SaveData(store, "storeName", "超市", DataType::stringV);
  EXPECT_EQ(VornBackend::GetValueFromString(store, "storeName"), "超市");

  VornBackend::SaveData(store, "x", "1", static_cast<DataType>(7));  // no such mode: nothing stored
  EXPECT_FALSE(store.HasKey("x"));
}

TEST_F(VornBackendTest, SaveDataWithTextThatIsNotANumberThrowsAndStoresNothing) {
  struct Case {
    const char* text;
    DataType mode;
  };
  // A comma is no decimal point, infinity is refused, a fraction is no integer, and 2147483648 is
  // one more than a 32-bit integer can hold.
  const Case cases[] = {{"abc", DataType::floatV}, {"1,5", DataType::floatV}, {"", DataType::floatV},
                        {"inf", DataType::floatV}, {"1.5", DataType::IntV},   {"2147483648", DataType::IntV},
                        {"7x", DataType::IntV}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_THROW(VornBackend::SaveData(store, "k", c.text, c.mode), VornParseError);
  }
  // Counts writes to the store, so a value that was written and then taken back would be noticed
  // too.
  EXPECT_EQ(store.writeCount(), 0);
}

TEST_F(VornBackendTest, StringToVector3ReadsTheVectorTextForm) {
  struct Case {
    const char* text;
    Vector3 want;
  };
  // Brackets may be missing or doubled, and blanks around the parts do not matter.
  const Case cases[] = {{"(1.00, 2.00, 3.00)", {1, 2, 3}},
                        {"(-0.25, 0.00, 1.50)", {-0.25f, 0, 1.5f}},
                        {"(3.5,0,-2.25)", {3.5f, 0, -2.25f}},
                        {"((1, 2, 3))", {1, 2, 3}},
                        {"  4 ,  5 , 6", {4, 5, 6}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ExpectVector(VornBackend::StringToVector3(log, c.text), c.want);
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(VornBackendTest, StringToVector3WithOtherThanThreePartsLogsAndGivesZero) {
  struct Case {
    const char* text;
    const char* logged;
  };
  // The log shows the text after its brackets are removed, so "()" leaves nothing after the colon.
  const Case cases[] = {{"1.00, 2.00", "Invalid Vector3 string: 1.00, 2.00"},
                        {"(1, 2, 3, 4)", "Invalid Vector3 string: 1, 2, 3, 4"},
                        {"()", "Invalid Vector3 string: "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log.Clear();
    ExpectVector(VornBackend::StringToVector3(log, c.text), Vector3::zero());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, c.logged);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
  }
}

TEST_F(VornBackendTest, StringToVector3WithAPartThatIsNotANumberThrows) {
  // Each text has three parts, so it passes the count and fails on a number. In "(1,,2)" the empty
  // middle part still counts as one.
  for (const char* text : {"(a, 1, 2)", "(1,,2)", "(1.5.5, 0, 0)", "(1, 0, 0x)"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(VornBackend::StringToVector3(log, text), VornParseError);
  }
}

TEST_F(VornBackendTest, Vector3ToStringRoundsToTwoDecimals) {
  struct Case {
    Vector3 v;
    const char* text;
  };
  // 0.125 is exact in binary and lies halfway, so 0.13 and -0.13 show that halves round away from
  // zero. -0.001 rounds to zero and must lose its sign, giving "0.00" and not "-0.00".
  const Case cases[] = {{{1.5f, -0.25f, 10}, "(1.50, -0.25, 10.00)"},
                        {{0.5f, -2, 0}, "(0.50, -2.00, 0.00)"},
                        {{0.125f, -0.125f, 2.999f}, "(0.13, -0.13, 3.00)"},
                        {{-0.001f, 0.004f, 1234.567f}, "(0.00, 0.00, 1234.57)"},
                        {{123456.789f, -98765.4f, 1e-7f}, "(123456.79, -98765.40, 0.00)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = VornBackend::Vector3ToString(c.v);
    EXPECT_EQ(text, c.text);
    // Reading it back gives the rounded values: a saved vector keeps two decimals only.
    const Vector3 back = VornBackend::StringToVector3(log, text);
    EXPECT_EQ(VornBackend::Vector3ToString(back), text);
  }
}

TEST(ExtractNumberFromStringTest, FirstRunOfDigits) {
  struct Case {
    const char* input;
    std::int32_t want;
  };
  // A minus sign is not part of the run, so "-5" gives 5. Digits after a gap are ignored, no
  // digits give 0, and a number too large is held at the 32-bit maximum instead of wrapping.
  const Case cases[] = {
      {"x12y34", 12}, {"abc", 0},        {"", 0},       {"007", 7},
      {"-5", 5},      {"数量: 3 件", 3}, {"12 34", 12}, {"99999999999", std::numeric_limits<std::int32_t>::max()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(VornBackend::ExtractNumberFromString(c.input), c.want);
  }
}

TEST(NumberTextTest, ParsesPlainNumbersOnly) {
  struct FloatCase {
    const char* text;
    std::optional<float> want;
  };
  // Blanks around the number, a leading plus and an exponent are accepted. 1e99 is too large for a
  // float and gives no value rather than infinity.
  const FloatCase floats[] = {{"1.5", 1.5f},    {" 1.5", 1.5f}, {"1.5 ", 1.5f}, {"+2", 2.0f}, {"-0.25", -0.25f},
                              {"1e3", 1000.0f}, {".5", 0.5f},   {"1,5", {}},    {"", {}},     {"  ", {}},
                              {"nan", {}},      {"inf", {}},    {"1e99", {}},   {"--1", {}},  {"0x10", {}}};
  for (const FloatCase& c : floats) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberText::TryParseFloat(c.text), c.want);
  }
  struct IntCase {
    const char* text;
    std::optional<std::int32_t> want;
  };
  // Leading zeros do not mean octal: "05" is 5. "1.0" is refused even though its value is whole,
  // and the largest 32-bit integer passes while the next one does not.
  const IntCase ints[] = {{"12", 12},         {" -3 ", -3}, {"+4", 4},   {"05", 5},
                          {"1.0", {}},        {"", {}},     {"1 2", {}}, {"2147483647", 2147483647},
                          {"2147483648", {}}, {"x", {}}};
  for (const IntCase& c : ints) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberText::TryParseInt(c.text), c.want);
  }
}

TEST(NumberTextTest, GeneralFormShowsUpToSevenDigitsWithoutTrailingZeros) {
  struct Case {
    float value;
    // 1234567 uses all seven digits and must not switch to exponent form.
    const char* want;
  } cases[] = {{0, "0"},     {1, "1"},          {1.5f, "1.5"},        {12.5f, "12.5"},
               {120, "120"}, {123.5f, "123.5"}, {1234567, "1234567"}, {0.25f, "0.25"}};
  for (const Case& c : cases) EXPECT_EQ(NumberText::FormatGeneral(c.value), c.want) << c.want;
}

TEST(NumberTextTest, IgnoresTheProcessLocale) {
  // Whatever language the device speaks, the saved texts use ".".
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied into a string because a later setlocale call may overwrite the text behind the pointer.
  const std::string saved = previous ? previous : "C";
  std::string switched;
  // The first of these that is installed is enough, since each writes decimals with a comma. If
  // none is, the locale has not changed and stopping at the check below leaves nothing to restore.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
    if (std::setlocale(LC_ALL, name)) {
      switched = name;
      break;
    }
  // tools/install-deps.sh (make deps) generates de_DE.UTF-8.
  ASSERT_FALSE(switched.empty()) << "no comma-decimal locale is installed; run make deps";
  // Copied while the switched locale is in force. The check at the end proves that it really used
  // a comma, without which the parsing checks would show nothing.
  const std::string point = std::localeconv()->decimal_point;
  EXPECT_EQ(NumberText::TryParseFloat("1.5"), 1.5f);
  EXPECT_EQ(NumberText::TryParseFloat("1,5"), std::nullopt);
  EXPECT_EQ(NumberText::FormatFixed2(-1.5f), "-1.50");
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(point, ",") << "the locale " << switched << " does not write decimals with a comma";
}
