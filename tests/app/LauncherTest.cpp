/*
 * Starts the built vornmart program as a child process and judges it by its exit code, its two
 * output streams and the files it leaves. Each test gets a temporary folder of its own; Run sends
 * the child's output into files there and reads them back once the child has ended. The save lives
 * in a data folder below it that SetUp only names, so a test can tell whether a run created it.
 * Runs within one test share that folder, which lets a later run read what an earlier one saved.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/prefs/OpenPreferences.h"
#include "tests/support/Unprivileged.h"

namespace {

// The code is -1 when the child did not exit by itself, for instance after a signal, and no test
// expects that value.
struct RunResult {
  int code = -1;
  std::string out, err;
};

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Just enough of a JSON reader to say whether a text is one well-formed value.
class JsonCheck {
 public:
  // Blanks may surround the value, but the index must then stand at the end of the text: "{} x" is
  // refused because the x is left over.
  static bool Valid(const std::string& s) {
    JsonCheck c{s};
    c.Blank();
    if (!c.Value()) return false;
    c.Blank();
    return c.i_ == s.size();
  }

 private:
  explicit JsonCheck(const std::string& s) : s_(s) {}
  void Blank() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  // Moves past the character only when it matches, so after a failed try the caller can ask for
  // another one at the same place.
  bool Eat(char c) {
    Blank();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  // A backslash steps over two characters, so an escaped quote does not end the string. In a text
  // that breaks off after a backslash this step passes the end, and the comparison below then
  // gives false.
  bool String() {
    if (!Eat('"')) return false;
    while (i_ < s_.size() && s_[i_] != '"') i_ += s_[i_] == '\\' ? 2 : 1;
    return i_++ < s_.size();
  }
  // Reads one value and leaves the index behind it. Objects and arrays call this again for each
  // member, so nesting needs no state besides the index.
  bool Value() {
    Blank();
    if (i_ >= s_.size()) return false;
    const char c = s_[i_];
    if (c == '"') return String();
    if (c == '{' || c == '[') {
      const char close = c == '{' ? '}' : ']';
      ++i_;
      // Only here may an object or array close without a member. After a comma another member is
      // required, so [1,] fails: the next Value finds the bracket and reads an empty word.
      if (Eat(close)) return true;
      do {
        if (c == '{' && (!String() || !Eat(':'))) return false;
        if (!Value()) return false;
      } while (Eat(','));
      return Eat(close);
    }
    // Whatever else stands here is read as one word, which must be a literal or a number that
    // strtod takes to its last character. The empty word is refused separately, because strtod
    // stops at its end as well.
    const std::size_t start = i_;
    while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || std::strchr("+-.", s_[i_]))) ++i_;
    const std::string word = s_.substr(start, i_ - start);
    if (word == "true" || word == "false" || word == "null") return true;
    char* end = nullptr;
    std::strtod(word.c_str(), &end);
    return !word.empty() && end == word.c_str() + word.size();
  }
  // A reference, so the text must outlive the checker; Valid keeps the checker within its own
  // call.
  const std::string& s_;
  std::size_t i_ = 0;
};

struct LauncherTest : ::testing::Test {
  std::filesystem::path root;
  std::filesystem::path data;

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vm-app-XXXXXX").string();
    // mkdtemp writes the final name over the six X, so the pattern has to be a writable string.
    root = mkdtemp(pattern.data());
    data = root / "data";
  }
  void TearDown() override {
    std::error_code ec;
    // With the error code a failed removal is not thrown out of the teardown.
    std::filesystem::remove_all(root, ec);
  }

  // Without VM_BINARY_DIR the program is looked for in the current folder.
  static std::filesystem::path Binary() {
    const char* dir = std::getenv("VM_BINARY_DIR");
    return std::filesystem::path(dir ? dir : ".") / "vornmart";
  }

  // withoutRoot: as the user nobody when the suite runs as root (exit code 125
  // when that is not allowed), so that a write-protected file stays unwritten.
  RunResult Run(const std::vector<std::string>& args, bool withoutRoot = false) {
    const std::filesystem::path outFile = root / "stdout", errFile = root / "stderr";
    // From here two processes run this code. The child either becomes the program or leaves
    // through _exit, which skips the exit handlers and stream flushes it inherited from the test
    // process. Code 126 means its output files could not be opened, 127 that execv failed.
    const pid_t pid = fork();
    if (pid == 0) {
      // Opened before root is given up, so this does not depend on what the user nobody may write.
      if (!freopen(outFile.c_str(), "w", stdout) || !freopen(errFile.c_str(), "w", stderr)) _exit(126);
      if (withoutRoot && !unprivileged::DropRoot()) _exit(125);
      const std::string bin = Binary().string();
      std::vector<char*> argv{const_cast<char*>(bin.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      // execv reads the arguments up to a null pointer. The pointers refer to strings in bin and
      // args, which stay alive until the program takes over.
      argv.push_back(nullptr);
      execv(bin.c_str(), argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(outFile);
    r.err = ReadFile(errFile);
    return r;
  }
};

// Counts newlines, so a last line without one is not counted.
int CountLines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

}  // namespace

TEST_F(LauncherTest, BadCommandLinesExitTwoWithOneLine) {
  // If the program were missing, each case below would report 127; this names the path once
  // instead.
  ASSERT_TRUE(std::filesystem::exists(Binary())) << Binary();
  // The arguments with a newline inside check that the message stays on one line even if the
  // refused word does not. The last entry passes a folder as the script.
  const std::vector<std::vector<std::string>> bad = {{"--bogus"},
                                                     {"--frames"},
                                                     {"--frames", "abc"},
                                                     {"--frames", "-1"},
                                                     {"--seconds", "1,5"},
                                                     {"--seconds", "nan"},
                                                     {"--seed", "99999999999"},
                                                     {"--scene", "7"},
                                                     {"--headless=yes"},
                                                     {"stray"},
                                                     {"--data-dir", ""},
                                                     {"--seconds", "1e18"},
                                                     {"--seconds", "86400.5"},
                                                     {"--frames", "99999999999999999999"},
                                                     {"--frames", "1\n2"},
                                                     {"--scene", "no\nsuch"},
                                                     {"--markup", "1.75"},
                                                     {"--markup", "0.9"},
                                                     {"--markup", "1,4"},
                                                     {"--markup", "nan"},
                                                     {"--headless", "--script", root.string()}};
  for (const auto& args : bad) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    const RunResult r = Run(args);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_EQ(CountLines(r.err), 1) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(data));
}

TEST_F(LauncherTest, HeadlessScriptPlaysToItsEndAndExitsWithItsVerdict) {
  // In the last case the script asks for 10 frames but the options allow 4, so the run must exit
  // with 1 although no command failed.
  const struct {
    const char* script;
    std::vector<std::string> options;
    int code;
    const char* error;  // after the script's name
  } cases[] = {
      {"press NoSuchButton\n", {}, 1, ":1: no visible button named NoSuchButton"},
      {"wait 0.5\nexpect-pref NoSuchKey 1\n", {}, 1, ":2: the key NoSuchKey is missing (expected 1)"},
      {"frames 3\nquit\nexpect-pref NoSuchKey 1\n", {}, 0, ""},  // nothing runs after quit
      {"frames 3\n", {}, 0, ""},
      {"frames 10\nquit\n", {"--frames", "4"}, 1, ":1: the run ended after 4 frames, before the script did"},
  };
  const std::filesystem::path script = root / "s.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // The stream is a temporary that closes at the end of this statement, so the script is written
    // out before the program starts.
    std::ofstream(script) << c.script;
    std::vector<std::string> args{"--headless", "--scene",      "2", "--data-dir", data.string(),
                                  "--script",   script.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const RunResult r = Run(args);
    EXPECT_EQ(r.code, c.code) << r.err;
    if (c.code != 0) {
      EXPECT_NE(r.err.find(script.string() + c.error), std::string::npos) << r.err;
    }
  }
}

TEST_F(LauncherTest, WriteProtectedSaveEndsTheRunWithOneAndKeepsWhatItHeld) {
  ASSERT_TRUE(unprivileged::ShareWithNobody(root));
  const std::string dir = data.string();
  RunResult r = Run({"--data-dir", dir, "prefs", "set", "CashValue", "float", "1500"}, true);
  // Root may write a file whatever its mode says, so the rest would prove nothing without the
  // change of user.
  if (r.code == 125) GTEST_SKIP() << "running as root, and root may not become nobody here";
  ASSERT_EQ(r.code, 0) << r.err;
  // Mode 0444 takes the right to write from the owner too but leaves reading, which the dump at
  // the end needs.
  ASSERT_EQ(chmod((data / "prefs.sqlite3").c_str(), 0444), 0);
  r = Run({"--headless", "--scene", "2", "--frames", "30", "--data-dir", dir}, true);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("vornmart: the save in " + dir + " could not be written (attempt to write a readonly database)"),
            std::string::npos)
      << r.err;
  // The dump must hold this one line and no more: the failed run neither changed the value nor
  // added a key.
  r = Run({"--data-dir", dir, "prefs", "dump"}, true);
  EXPECT_EQ(r.out, "CashValue\tfloat\t1500\n") << r.err;
}

TEST_F(LauncherTest, HeadlessFramesOnAFreshFolderLeaveTheSave) {
  const RunResult r = Run({"--headless", "--frames", "10", "--data-dir", data.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(CountLines(r.out), 1) << r.out;
  ASSERT_TRUE(std::filesystem::exists(data / "prefs.sqlite3"));
  sqlite3* db = nullptr;
  // Opening read-only does not create a missing database, and the statement below can only be
  // prepared if the table and its three columns exist. No row has to be read for that.
  ASSERT_EQ(sqlite3_open_v2((data / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST_F(LauncherTest, DumpSceneWritesJson) {
  const std::filesystem::path dump = root / "scene.json";
  const RunResult r =
      Run({"--headless", "--seconds", "0.5", "--data-dir", data.string(), "--dump-scene=" + dump.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string json = ReadFile(dump);
  EXPECT_TRUE(JsonCheck::Valid(json)) << json;
  EXPECT_NE(json.find("\"objects\""), std::string::npos);
  EXPECT_FALSE(JsonCheck::Valid("{\"objects\":[}"));  // the check itself can fail
}

TEST_F(LauncherTest, PrefsSetThenGet) {
  const std::string dir = data.string();
  ASSERT_EQ(Run({"--data-dir", dir, "prefs", "set", "storeName", "text", "超市"}).code, 0);
  ASSERT_EQ(Run({"--data-dir", dir, "prefs", "set", "CashValue", "float", "700.5"}).code, 0);
  RunResult r = Run({"--data-dir", dir, "prefs", "get", "storeName"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "超市\n");
  r = Run({"--data-dir", dir, "prefs", "set", "CashValue", "float", "lots"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(CountLines(r.err), 1);
  r = Run({"--data-dir", dir, "prefs", "get", "CashValue"});
  EXPECT_EQ(r.out, "700.5\n");  // the refused write changed nothing
  // The game keeps what the inspector wrote.
  ASSERT_EQ(Run({"--headless", "--frames", "3", "--data-dir", dir}).code, 0);
  r = Run({"--data-dir", dir, "prefs", "dump"});
  // CashValue is listed first although storeName was written first, so the dump does not follow
  // the order of writing.
  EXPECT_EQ(r.out, "CashValue\tfloat\t700.5\nstoreName\ttext\t超市\n");
}

TEST_F(LauncherTest, SecondInstanceOnTheSameFolderIsRefused) {
  engine::Log log;
  log.SetEcho(false);
  engine::PrefsOpenResult running = engine::OpenPreferences(data, log);  // plays the first game
  ASSERT_TRUE(running) << running.error;
  running.store->SetString("storeName", "mine");
  running.store->Flush();
  const RunResult r = Run({"--headless", "--frames", "5", "--data-dir", data.string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("already using the data folder"), std::string::npos) << r.err;
  EXPECT_EQ(running.store->GetString("storeName"), "mine");
  // Letting go of the store frees the folder, so the same command now succeeds.
  running.store.reset();
  EXPECT_EQ(Run({"--headless", "--frames", "5", "--data-dir", data.string()}).code, 0);
}
