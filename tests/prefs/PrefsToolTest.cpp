/*
 * Runs the preferences command-line tool inside the test process and checks its exit code, output
 * and error text. Each run works on the test's own temporary folder, so a value set by one run
 * reaches the next only through the saved file. Exit code 0 means success, 1 a key that is not
 * there or a folder in use, and 2 arguments that make no valid command. Two tests also open the
 * folder by other means, as a running game or straight through SQLite.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>

#include "engine/prefs/OpenPreferences.h"
#include "engine/prefs/PrefsTool.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

struct PrefsToolTest : ::testing::Test {
  TempDir dir;
  std::string out, err;
  // Replaces out and err on each call, so a test must look at them before the next run.
  int Run(std::vector<std::string> args) {
    std::ostringstream o, e;
    const int code = RunPrefsTool(dir.path(), args, o, e);
    out = o.str();
    err = e.str();
    return code;
  }
};

}  // namespace

TEST_F(PrefsToolTest, SetGetAndDump) {
  EXPECT_EQ(Run({"set", "storeName", "text", "超市"}), 0) << err;
  EXPECT_EQ(Run({"set", "CashValue", "float", "12.5"}), 0) << err;
  EXPECT_EQ(Run({"set", "n", "int", "-3"}), 0) << err;
  EXPECT_EQ(Run({"set", "GamePlayContainers", "text", "a/b\nc\td"}), 0) << err;
  EXPECT_EQ(Run({"get", "storeName"}), 0);
  EXPECT_EQ(out, "超市\n");
  EXPECT_EQ(Run({"get", "CashValue"}), 0);
  EXPECT_EQ(out, "12.5\n");
  EXPECT_EQ(Run({"dump"}), 0);
  // Rows come sorted by key. Newlines and tabs inside a value are escaped, which keeps one row to
  // a line and three fields to a row.
  EXPECT_EQ(out,
            "CashValue\tfloat\t12.5\n"
            "GamePlayContainers\ttext\ta/b\\nc\\td\n"
            "n\tint\t-3\n"
            "storeName\ttext\t超市\n");
}

TEST_F(PrefsToolTest, BadArgumentsExitTwoAndWriteNothing) {
  // 99999999999 does not fit in 32 bits and is refused here, whereas a read of such a number from
  // text is clamped.
  const std::vector<std::vector<std::string>> bad = {{"set", "CashValue", "float", "abc"},
                                                     {"set", "CashValue", "float", "1,5"},
                                                     {"set", "n", "int", "1.5"},
                                                     {"set", "n", "int", "99999999999"},
                                                     {"set", "n", "bool", "1"},
                                                     {"set", "n", "int"},
                                                     {"get"},
                                                     {"frobnicate"},
                                                     {}};
  for (const auto& args : bad) {
    SCOPED_TRACE(args.empty() ? "(none)" : args[0] + " " + (args.size() > 3 ? args[3] : ""));
    EXPECT_EQ(Run(args), 2);
    EXPECT_FALSE(err.empty());
    // The first newline is also the last character.
    EXPECT_EQ(err.find('\n'), err.size() - 1);  // one line
  }
  // The arguments are checked before the store is opened, so not even an empty database appears.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite3"));
}

TEST_F(PrefsToolTest, MissingKeyAndBusyFolderExitOne) {
  EXPECT_EQ(Run({"get", "nothing"}), 1);
  EXPECT_NE(err.find("no key"), std::string::npos);
  Log log;
  log.SetEcho(false);
  // Holds the folder as a running game would, until the result goes out of scope.
  PrefsOpenResult game = OpenPreferences(dir.path(), log);
  ASSERT_TRUE(game);
  EXPECT_EQ(Run({"set", "k", "text", "v"}), 1);
  EXPECT_NE(err.find("already using"), std::string::npos);
  EXPECT_FALSE(game.store->HasKey("k"));
}

// A dump goes to a terminal: no byte of a saved key or value may reach it raw.
TEST_F(PrefsToolTest, DumpEscapesControlBytesOfKeysAndValues) {
  // The lengths are given because the value contains a NUL, which would otherwise end it after
  // "a".
  EXPECT_EQ(Run({"set", std::string("k\x1b[2J\x07", 6), "text", std::string("a\0b\x7f\\n\xff超", 10)}), 0) << err;
  EXPECT_EQ(Run({"dump"}), 0);
  // A backslash is doubled, so backslash plus n stays distinct from an escaped newline. The lone
  // byte FF is escaped, while the valid UTF-8 character passes unchanged.
  EXPECT_EQ(out, "k\\x1B[2J\\x07\ttext\ta\\0b\\x7F\\\\n\\xFF超\n");
  // The error for an unknown key repeats that key, so it needs the same escaping.
  EXPECT_EQ(Run({"get", std::string("\x1b]0;x\x07", 6)}), 1);
  EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
  // The warnings of the open quote the keys of the file in the same way.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
  // Kind 2 with a text value makes the next open warn about this key, whose first byte is an
  // escape character.
  sqlite3_exec(db, "INSERT INTO prefs VALUES(char(27) || 'x', 2, 'text')", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(Run({"dump"}), 0);
  EXPECT_NE(err.find("\"\\x1Bx\" has kind 2"), std::string::npos) << err;
  EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
}
