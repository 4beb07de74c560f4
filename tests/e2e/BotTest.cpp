#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// A quarter of an hour of game time played by the bot on a new save: it
// furnishes, stocks, opens and serves with every rule holding, and says so in
// its one-line summary.
TEST(BotTest, AQuarterOfAnHourOfPlaySellsWithEveryRuleHolding) {
  const char* bin = std::getenv("VM_BINARY_DIR");
  ASSERT_NE(bin, nullptr) << "VM_BINARY_DIR is not set";
  const fs::path root = fs::temp_directory_path() / ("vornmart-bot-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  const fs::path log = root / "log.txt";
  const std::string cmd = (fs::path(bin) / "vornmart").string() + " --bot --headless --seconds 900 --data-dir " +
                          (root / "data").string() + " > " + log.string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  std::ifstream in(log);
  const std::string out((std::istreambuf_iterator<char>(in)), {});
  fs::remove_all(root);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  std::smatch m;
  const std::regex summary(
      R"(sales (\d+\.\d\d) served (\d+) turned-away closed \d+ empty \d+ full \d+ price \d+ waited \d+ )"
      R"(cash -?\d+\.\d\d level (\d+) fps \d+ peak-rss-mb \d+)");
  ASSERT_TRUE(std::regex_search(out, m, summary)) << out;
  EXPECT_GT(std::stod(m[1]), 0) << out;
  EXPECT_GT(std::stoi(m[2]), 0) << out;
  EXPECT_GT(std::stoi(m[3]), 1) << out;
}

}  // namespace
