#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/OpenPreferences.h"
#include "tests/prefs/TempDir.h"

using namespace engine;

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

// Runs SQL on the file through a connection of its own; returns the first column of each row.
std::vector<std::string> Query(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        rows.emplace_back(t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(st, 0))) : "NULL");
      }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}

struct SqlitePreferencesTest : ::testing::Test {
  TempDir dir;
  Log log;
  std::filesystem::path file() const { return dir.path() / "prefs.sqlite3"; }
  void SetUp() override { log.SetEcho(false); }
  std::shared_ptr<SqlitePreferences> Open() {
    PrefsOpenResult r = OpenPreferences(dir.path(), log);
    EXPECT_TRUE(r) << r.error;
    return r.store;
  }
};

}  // namespace

TEST_F(SqlitePreferencesTest, ValuesSurviveReopenWithTheirKinds) {
  const std::string hostile = "x'); DROP TABLE prefs; --";
  const std::string records =
      std::string("Interactive Box/A/a/0/5/(1.00, 0.00, 1.00)/(0.00, 0.00, 0.00)\n") + std::string("with\0nul", 8);
  {
    auto p = Open();
    p->SetString("storeName", "超市");
    p->SetFloat("CashValue", 700.25f);
    p->SetInt("count", -12);
    p->SetString(hostile, hostile);
    p->SetString("GamePlayContainers", records);
    p->SetString("VornMusic", "on");
    p->SetFloat("VornMusic", 1.0f);  // the later kind wins
  }
  auto p = Open();
  EXPECT_EQ(p->GetString("storeName"), "超市");
  EXPECT_EQ(p->GetFloat("CashValue"), 700.25f);
  EXPECT_EQ(p->Kind("CashValue"), PrefKind::Float);
  EXPECT_EQ(p->GetInt("count"), -12);
  EXPECT_EQ(p->Kind("count"), PrefKind::Int);
  EXPECT_EQ(p->GetString(hostile), hostile);
  EXPECT_EQ(p->GetString("GamePlayContainers"), records);
  EXPECT_EQ(p->Kind("VornMusic"), PrefKind::Float);
  EXPECT_EQ(p->GetFloat("VornMusic"), 1.0f);
  EXPECT_EQ(p->Keys().size(), 6u);
  EXPECT_EQ(Query(file(), "SELECT kind FROM prefs WHERE key = 'storeName'"), std::vector<std::string>{"0"});
  EXPECT_EQ(Query(file(), "SELECT kind FROM prefs WHERE key = 'CashValue'"), std::vector<std::string>{"1"});
  EXPECT_EQ(Query(file(), "SELECT kind FROM prefs WHERE key = 'count'"), std::vector<std::string>{"2"});
}

TEST_F(SqlitePreferencesTest, WritesReachTheFileAtTheEndOfTheirFrame) {
  Engine engine{EngineConfig{1, false}};
  auto p = Open();
  engine.Provide<Preferences>(p);
  p->SetString("storeName", "A");
  // Not committed yet: another connection sees nothing until the frame ends.
  EXPECT_TRUE(Query(file(), "SELECT value FROM prefs WHERE key = 'storeName'").empty());
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(Query(file(), "SELECT value FROM prefs WHERE key = 'storeName'"), std::vector<std::string>{"A"});
  EXPECT_EQ(p->pendingWrites(), 0u);
}

TEST_F(SqlitePreferencesTest, CreatesMissingFolderWithTheTable) {
  const std::filesystem::path nested = dir.path() / "a" / "b";
  PrefsOpenResult r = OpenPreferences(nested, log);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(Query(nested / "prefs.sqlite3", "SELECT name FROM sqlite_schema WHERE type = 'table'"),
            std::vector<std::string>{"prefs"});
  EXPECT_EQ(Query(nested / "prefs.sqlite3", "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(SqlitePreferencesTest, DamagedOrForeignFilesAreKeptAsideAndTheGameStartsFresh) {
  struct Case {
    const char* name;
    void (*make)(const std::filesystem::path&);
  };
  const Case cases[] = {
      {"not a database", [](const std::filesystem::path& f) { WriteFile(f, std::string(5000, 'z')); }},
      {"another program's database",
       [](const std::filesystem::path& f) { Query(f, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
      {"a prefs table of another shape",
       [](const std::filesystem::path& f) { Query(f, "CREATE TABLE prefs(id INTEGER PRIMARY KEY, blob)"); }},
      {"a cut-off database", [](const std::filesystem::path& f) {
         std::filesystem::path tmp = f.string() + ".tmp";
         Query(tmp, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
         for (int i = 0; i < 50; ++i)
           Query(tmp, "INSERT INTO prefs VALUES('k" + std::to_string(i) + "', 0, '" + std::string(300, 'v') + "')");
         std::string bytes = ReadFile(tmp);
         std::filesystem::remove(tmp);
         bytes.resize(bytes.size() / 2);
         bytes.replace(100, 4000, 4000, '\x7f');
         WriteFile(f, bytes);
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    Log l;
    l.SetEcho(false);
    const std::filesystem::path f = d.path() / "prefs.sqlite3";
    c.make(f);
    WriteFile(f.string() + "-wal", "");  // a stray companion travels with its file
    const std::string before = ReadFile(f);
    PrefsOpenResult r = OpenPreferences(d.path(), l);
    ASSERT_TRUE(r) << r.error;
    EXPECT_TRUE(r.store->Keys().empty());
    EXPECT_TRUE(l.Contains("cannot be read")) << (l.lines().empty() ? "" : l.lines().back().text);
    EXPECT_TRUE(l.Contains("fresh save"));
    std::vector<std::filesystem::path> aside;
    for (const auto& e : std::filesystem::directory_iterator(d.path()))
      if (e.path().filename().string().find(".damaged-") != std::string::npos) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 2u);  // the file and its -wal
    std::sort(aside.begin(), aside.end());
    EXPECT_EQ(ReadFile(aside[0]), before);
    EXPECT_EQ(aside[1].string(), aside[0].string() + "-wal");
    r.store->SetString("fresh", "yes");
    r.store->Flush();
    EXPECT_EQ(Query(f, "SELECT value FROM prefs WHERE key = 'fresh'"), std::vector<std::string>{"yes"});
  }
}

TEST_F(SqlitePreferencesTest, RowsThatDoNotFitTheirKindAreLeftInTheFile) {
  { Open(); }
  Query(file(), "INSERT INTO prefs VALUES('odd', 7, 'x'), ('text', 1, 'abc'), ('ok', 2, 5)");
  auto p = Open();
  EXPECT_EQ(p->Keys(), std::vector<std::string>{"ok"});
  EXPECT_TRUE(log.Contains("\"odd\""));
  p->SetInt("ok", 6);
  p->Flush();
  EXPECT_EQ(Query(file(), "SELECT key FROM prefs ORDER BY key"), (std::vector<std::string>{"odd", "ok", "text"}));
}

TEST_F(SqlitePreferencesTest, SecondOpenOfTheFolderIsRefusedUntilTheFirstCloses) {
  auto first = Open();
  first->SetString("k", "first");
  PrefsOpenResult second = OpenPreferences(dir.path(), log);
  EXPECT_FALSE(second);
  EXPECT_NE(second.error.find("already using the data folder"), std::string::npos) << second.error;
  first.reset();
  auto third = Open();
  ASSERT_TRUE(third);
  EXPECT_EQ(third->GetString("k"), "first");
}

TEST_F(SqlitePreferencesTest, FailedCommitKeepsTheWritesAndRetries) {
  auto p = Open();
  p->SetString("k", "v");
  // Another connection holds the write lock: the commit cannot happen.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  p->Flush();
  EXPECT_EQ(p->pendingWrites(), 1u);
  EXPECT_EQ(log.Count("cannot write"), 1);
  p->Flush();
  EXPECT_EQ(log.Count("cannot write"), 1);  // said once, not every frame
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  p->Flush();
  EXPECT_EQ(p->pendingWrites(), 0u);
  EXPECT_TRUE(log.Contains("works again"));
  EXPECT_EQ(Query(file(), "SELECT value FROM prefs WHERE key = 'k'"), std::vector<std::string>{"v"});
}

// A child process writes frame after frame and is killed at an arbitrary
// moment; every frame it finished must be in the file, and the file must open.
TEST_F(SqlitePreferencesTest, KilledProcessLeavesEveryFinishedFrame) {
  int lastReported = 0;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      Log childLog;
      childLog.SetEcho(false);
      PrefsOpenResult r = OpenPreferences(dir.path(), childLog);
      if (!r) _exit(3);
      for (int frame = r.store->GetInt("frame") + 1;; ++frame) {
        r.store->SetInt("frame", frame);
        r.store->SetString("frame" + std::to_string(frame), std::string(3000, static_cast<char>('a' + frame % 26)));
        r.store->SetFloat("CashValue", static_cast<float>(frame) * 0.5f);
        r.store->Flush();
        if (write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(4);
      }
    }
    close(fds[1]);
    int got = 0, reports = 0;
    while (reports < 40 + round * 13 && read(fds[0], &got, sizeof got) == sizeof got) {
      lastReported = got;
      ++reports;
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    while (read(fds[0], &got, sizeof got) == sizeof got) lastReported = got;  // finished before the kill
    close(fds[0]);
    ASSERT_GT(reports, 0) << "the child could not open the store";
    ASSERT_TRUE(WIFSIGNALED(status));

    Log check;
    check.SetEcho(false);
    PrefsOpenResult r = OpenPreferences(dir.path(), check);
    ASSERT_TRUE(r) << r.error;
    EXPECT_FALSE(check.Contains("cannot be read"));
    const int frame = r.store->GetInt("frame");
    EXPECT_GE(frame, lastReported);
    EXPECT_LE(frame, lastReported + 1);  // at most the one frame committed but not yet reported
    EXPECT_EQ(r.store->GetFloat("CashValue"), static_cast<float>(frame) * 0.5f);
    for (int f = 1; f <= frame; ++f)
      ASSERT_EQ(r.store->GetString("frame" + std::to_string(f)), std::string(3000, static_cast<char>('a' + f % 26)))
          << "frame " << f;
    lastReported = frame;
  }
}

TEST(DefaultDataDirTest, FollowsXdgDataHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/srv/data/vornmart"));
  setenv("XDG_DATA_HOME", "relative/dir", 1);  // not absolute: ignored
  const char* home = std::getenv("HOME");
  if (home && home[0]) {
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path(home) / ".local/share/vornmart");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path(home) / ".local/share/vornmart");
  }
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}
