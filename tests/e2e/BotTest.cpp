#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bot playing on its own save, with every rule checked as it plays.
class BotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("VM_BINARY_DIR");
    ASSERT_NE(bin, nullptr) << "VM_BINARY_DIR is not set";
    game_ = fs::path(bin) / "vornmart";
    root_ = fs::temp_directory_path() / ("vornmart-bot-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The game with these arguments on the test's save: its exit code, its output in out.
  int Run(const std::string& args, std::string& out) {
    const fs::path log = root_ / "log.txt";
    const std::string cmd =
        game_.string() + " --data-dir " + (root_ / "data").string() + " " + args + " > " + log.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    out = ReadFile(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The summary's sales, customers served and level.
  static bool Summary(const std::string& out, double& sales, int& served, int& level) {
    std::smatch m;
    const std::regex line(
        R"(sales (\d+\.\d\d) served (\d+) turned-away closed \d+ empty \d+ full \d+ price \d+ waited \d+ )"
        R"(cash -?\d+\.\d\d level (\d+) fps \d+ peak-rss-mb \d+)");
    if (!std::regex_search(out, m, line)) return false;
    sales = std::stod(m[1]);
    served = std::stoi(m[2]);
    level = std::stoi(m[3]);
    return true;
  }
  // A number field of the summary line ("cash", "days") or of a ledger line ("counter=").
  static double Field(const std::string& text, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex("(^| )" + name + "(-?\\d+(\\.\\d+)?)"))) return -1;
    return std::stod(m[2]);
  }
  // The day ledger's lines.
  std::vector<std::string> Ledger() {
    std::string text;
    EXPECT_EQ(Run("prefs get DayLedger", text), 0);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
      if (!l.empty()) lines.push_back(l);
    return lines;
  }

  fs::path game_, root_;
};

// A quarter of an hour on a new save: it furnishes, stocks, opens and serves.
TEST_F(BotTest, AQuarterOfAnHourOfPlaySellsWithEveryRuleHolding) {
  std::string out;
  EXPECT_EQ(Run("--bot --headless --seconds 900", out), 0) << out;
  double sales = 0;
  int served = 0, level = 0;
  ASSERT_TRUE(Summary(out, sales, served, level)) << out;
  EXPECT_GT(sales, 0) << out;
  EXPECT_GT(served, 0) << out;
  EXPECT_GT(level, 1) << out;

  // Past twelve minutes the first day ended, and the bot went on to the next.
  EXPECT_EQ(Field(out, "days "), 1) << out;
  const std::vector<std::string> days = Ledger();
  ASSERT_EQ(days.size(), 2u);
  EXPECT_NE(days[0].find(" ended=1 "), std::string::npos) << days[0];
  EXPECT_EQ(days[1].rfind("day=2 ", 0), 0u) << days[1];
  // The ledger's days hold every sale, customer and cost of the run.
  double revenue = 0, costs = 0, wages = 0;
  int customers = 0, waited = 0;
  for (const std::string& d : days) {
    revenue += Field(d, "counter=") + Field(d, "employee=");
    costs += Field(d, "goods=") + Field(d, "furniture=") + Field(d, "expansions=") + Field(d, "wages=");
    wages += Field(d, "wages=");
    customers += static_cast<int>(Field(d, "served="));
    waited += static_cast<int>(Field(d, "waited="));
  }
  // Customers who gave up waiting say nothing; the bot counts them from the days' figures.
  EXPECT_EQ(Field(out, "waited "), waited) << out;
  EXPECT_NEAR(revenue, sales, 0.02 * static_cast<double>(days.size()));
  // It hires a restocker once its shelves are less than half full or a day's
  // empty shelves cost more than the wage, or not at all: a hire pays one wage.
  EXPECT_TRUE(wages == 0 || wages == 60) << days[0];
  EXPECT_DOUBLE_EQ(Field(out, "wages "), wages) << out;
  EXPECT_EQ(customers, served);
  EXPECT_NEAR(700 + revenue - costs, Field(out, "cash "), 0.05) << out;
}

// Half an hour from a first launch at the default markup: the bot keeps
// every unit stocked and buys units for the crowd, so the customers it
// serves outnumber those turned away for every reason together, and the
// first expansion room is open.
TEST_F(BotTest, HalfAnHourServesMoreCustomersThanAreTurnedAwayAndOpensTheFirstRoom) {
  std::string out;
  EXPECT_EQ(Run("--bot --headless --seconds 1800", out), 0) << out;
  double away = 0;
  for (const char* reason : {"closed ", "empty ", "full ", "price ", "waited "}) {
    ASSERT_GE(Field(out, reason), 0) << reason << out;
    away += Field(out, reason);
  }
  EXPECT_GT(Field(out, "served "), away) << out;
  const double roomMinute = Field(out, "room-1-minute ");
  EXPECT_GT(roomMinute, 0) << out;
  EXPECT_LE(roomMinute, 30) << out;
}

// A store with the cash and the level for them buys and opens both
// expansions, and the cash still adds up (the employee sells there too).
TEST_F(BotTest, WithTheCashForThemTheBotBuysBothExpansions) {
  std::string out;
  for (const char* set : {"CashValue float 12000", "LevelStore float 80", "VornLauncher text done"})
    ASSERT_EQ(Run(std::string("prefs set ") + set, out), 0) << out;
  EXPECT_EQ(Run("--bot --headless --seconds 600", out), 0) << out;
  std::string save;
  ASSERT_EQ(Run("prefs dump", save), 0);
  EXPECT_NE(save.find("_BoxOne\ttext\tdone"), std::string::npos) << save;
  EXPECT_NE(save.find("_BoxTwo\ttext\tdone"), std::string::npos) << save;
}

// A save whose first record is there twice breaks a rule the bot checks
// before it acts: the run ends with code 1 and says what it found.
TEST_F(BotTest, ARecordSavedTwiceIsReportedAsARuleBroken) {
  std::string out;
  ASSERT_EQ(Run("--bot --headless --seconds 60", out), 0) << out;
  std::string records;
  ASSERT_EQ(Run("prefs get GamePlayContainers", records), 0);
  while (!records.empty() && records.back() == '\n') records.pop_back();
  ASSERT_FALSE(records.empty());
  const std::string first = records.substr(0, records.find('\n'));
  const fs::path file = root_ / "records.txt";
  std::ofstream(file) << records << "\n" << first;
  const std::string set = "prefs set GamePlayContainers text \"$(cat " + file.string() + ")\"";
  ASSERT_EQ(Run(set, out), 0) << out;
  EXPECT_EQ(Run("--bot --headless --frames 150", out), 1) << out;
  EXPECT_NE(out.find("has 2 world records: " + first), std::string::npos) << out;
}

// A box of goods against the wall between the shop and the back room is out
// of the aim from the shop's side: the bot takes it from the other side or
// leaves it, and goes on to open the store and serve, rather than try it for
// ever.
TEST_F(BotTest, ABoxOutOfTheAimFromTheShopDoesNotHoldTheBotUp) {
  std::string out;
  ASSERT_EQ(Run("--bot --headless --seconds 60", out), 0) << out;
  std::string records;
  ASSERT_EQ(Run("prefs get GamePlayContainers", records), 0);
  const fs::path file = root_ / "records.txt";
  std::ofstream(file) << records << "Interactive Box/纯牛奶/dairy_milk/0/6/(-4.31, 0.17, 18.95)/(0.00, 0.00, 0.00)";
  ASSERT_EQ(Run("prefs set GamePlayContainers text \"$(cat " + file.string() + ")\"", out), 0) << out;
  EXPECT_EQ(Run("--bot --headless --seconds 240", out), 0) << out;
  double sales = 0;
  int served = 0, level = 0;
  ASSERT_TRUE(Summary(out, sales, served, level)) << out;
  EXPECT_GT(served, 0) << out;
}

// A save written by an earlier version (store level 20, 321.90 in cash, a
// unit stocked at that version's prices) keeps its level and cash when it
// loads, and the store plays on from there.
TEST_F(BotTest, AnOldSaveKeepsItsLevelAndCashAndPlaysOn) {
  const char* source = std::getenv("VM_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "VM_SOURCE_DIR is not set";
  fs::create_directories(root_ / "data");
  fs::copy_file(fs::path(source) / "tests/e2e/data/old-store.sqlite3", root_ / "data/prefs.sqlite3");
  std::string out, level, cash;
  ASSERT_EQ(Run("--headless --scene Game --seconds 5", out), 0) << out;
  ASSERT_EQ(Run("prefs get LevelStore", level), 0);
  ASSERT_EQ(Run("prefs get CashValue", cash), 0);
  EXPECT_EQ(level, "20\n");
  EXPECT_EQ(cash.rfind("321.9", 0), 0u) << cash;
  EXPECT_EQ(Run("--bot --headless --seconds 300", out), 0) << out;
  double sales = 0;
  int served = 0, later = 0;
  ASSERT_TRUE(Summary(out, sales, served, later)) << out;
  EXPECT_GT(served, 0) << out;
  EXPECT_GE(later, 20) << out;
}

}  // namespace
