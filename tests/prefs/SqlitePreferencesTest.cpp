/*
 * Checks the preference store kept in an SQLite file: what survives a reopen, when writes reach
 * the file, and what happens when the file is damaged, locked, write-protected or out of room.
 * Most tests write through the store, then read the file over a separate connection, which sees
 * only what was committed. Writes that cannot be committed stay in memory and are tried again at
 * the next flush. Tests that change the user, limit file sizes or kill the writer do so in a child
 * process and get its findings through a pipe. An open store holds its folder, so it must be
 * released before the folder is opened again.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/OpenPreferences.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

using namespace engine;

namespace {

// Binary mode keeps the bytes as they are, so files can be compared exactly. A file that cannot be
// opened reads as "".
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

// Runs SQL on the file through a connection of its own; returns the first column of each row.
std::vector<std::string> Query(const std::filesystem::path& file, const std::string& sql) {
  // Errors are not reported: a failed open or SQL that does not compile gives an empty list, the
  // same as no rows. The create flag lets test cases build a database from nothing. On a
  // write-protected file SQLite falls back to a read-only connection, so the content can still be
  // read.
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) {
        // The text is fetched before its length, since the length belongs to the converted form.
        // Taking the length from SQLite keeps values with a NUL inside whole.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        rows.emplace_back(t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(st, 0))) : "NULL");
      }
    sqlite3_finalize(st);
  }
  // Also needed after a failed open, which usually still hands back a connection to be released.
  sqlite3_close(db);
  return rows;
}

// Runs body in a child process; what body returns (its complaints, "" when
// all was well) comes back here.
std::string InChild(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // Runs in a copy of the test process, so changes of user, limits or signals made by body do
    // not reach the parent.
    const std::string report = body();
    const bool sent = write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    // _exit leaves without running the exit handlers and static destructors copied from the
    // parent.
    _exit(sent ? 0 : 1);
  }
  // As long as the parent keeps its own write end open, the read loop below would never see the
  // end of the pipe.
  close(fds[1]);
  std::string report;
  char buf[512];
  // Reads to the end before waiting: a child with a report larger than the pipe holds would
  // otherwise block in write while the parent blocks in waitpid.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A crash before any report would look like "", which means success, so an abnormal end adds
  // text of its own.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child did not finish)";
  return report;
}

// The same, in a child that has not root's right to write any file.
std::string InChildWithoutRoot(const std::function<std::string()>& body) {
  // Callers compare the result with this exact text to skip the test, so the two must stay the
  // same.
  return InChild([&body] { return unprivileged::DropRoot() ? body() : std::string("cannot leave root"); });
}

// Collects what a child finds wrong.
struct Complaints {
  // A failed EXPECT in the child would not count in the parent, so failures are gathered as text
  // and sent back; "" means none.
  std::string text;
  void Expect(bool ok, const std::string& what) {
    if (!ok) text += what + "; ";
  }
};

struct SqlitePreferencesTest : ::testing::Test {
  TempDir dir;
  Log log;
  std::filesystem::path file() const { return dir.path() / "prefs.sqlite3"; }
  void SetUp() override { log.SetEcho(false); }
  // The folder stays taken until the returned pointer is released, which is why tests close one
  // store in a block of its own before they open the next. The log is shared by the opens of a
  // test, so its counts cover them together.
  std::shared_ptr<SqlitePreferences> Open() {
    PrefsOpenResult r = OpenPreferences(dir.path(), log);
    EXPECT_TRUE(r) << r.error;
    return r.store;
  }
};

}  // namespace

TEST_F(SqlitePreferencesTest, ValuesSurviveReopenWithTheirKinds) {
  // Used as both key and value: it would end the statement and drop the table if it were pasted
  // into the SQL text.
  const std::string hostile = "x'); DROP TABLE prefs; --";
  // Holds a newline and, through the explicit length of 8, a NUL byte; both must come back.
  const std::string records =
      std::string("Interactive Box/A/a/0/5/(1.00, 0.00, 1.00)/(0.00, 0.00, 0.00)\n") + std::string("with\0nul", 8);
  {
    // Nothing calls Flush here: closing the store at the end of the block has to commit the
    // writes.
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
  // Seven writes went to six keys, as VornMusic was written twice.
  EXPECT_EQ(p->Keys().size(), 6u);
  // These numbers are part of the file format: 0 is text, 1 float and 2 int. Renumbering the kinds
  // would make existing saves disagree with their values.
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
  // The test calls no Flush of its own; the step has to commit the store that was provided to the
  // engine.
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(Query(file(), "SELECT value FROM prefs WHERE key = 'storeName'"), std::vector<std::string>{"A"});
  EXPECT_EQ(p->pendingWrites(), 0u);
}

TEST_F(SqlitePreferencesTest, AnEditInPlaceIsAWriteLikeAnyOther) {
  const auto edit = [](std::string& text) { text.replace(0, 1, "X"); };
  {
    auto p = Open();
    p->SetString("GamePlayContainers", "abc");
    p->SetFloat("CashValue", 7);
    // Empties the list of pending writes, so the count below covers the three edits alone.
    p->Flush();
    const auto before = p->revision();
    p->EditString("GamePlayContainers", edit);
    p->EditString("CashValue", [](std::string& text) { text = "now text"; });  // a number starts as ""
    // The key does not exist yet, so the edit starts from "" and creates it.
    p->EditString("storeName", [](std::string& text) { text += "新"; });
    // Each edit raises the revision by one, also when it changes the kind or makes a new key.
    EXPECT_EQ(p->revision(), before + 3);
    EXPECT_EQ(p->pendingWrites(), 3u);
    EXPECT_EQ(p->PeekString("GamePlayContainers"), "Xbc");
  }
  auto p = Open();
  EXPECT_EQ(p->GetString("GamePlayContainers"), "Xbc");
  EXPECT_EQ(p->GetString("CashValue"), "now text");
  EXPECT_EQ(p->GetString("storeName"), "新");
  MemoryPreferences memory;
  memory.SetString("k", "abc");
  memory.EditString("k", edit);
  EXPECT_EQ(memory.GetString("k"), "Xbc");
}

TEST_F(SqlitePreferencesTest, CreatesMissingFolderWithTheTable) {
  // Neither "a" nor "b" exists yet, so more than one level has to be made.
  const std::filesystem::path nested = dir.path() / "a" / "b";
  PrefsOpenResult r = OpenPreferences(nested, log);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(Query(nested / "prefs.sqlite3", "SELECT name FROM sqlite_schema WHERE type = 'table'"),
            std::vector<std::string>{"prefs"});
  // The write-ahead mode is recorded in the file, so a separate connection sees it too.
  EXPECT_EQ(Query(nested / "prefs.sqlite3", "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(SqlitePreferencesTest, DamagedOrForeignFilesAreKeptAsideAndTheGameStartsFresh) {
  struct Case {
    const char* name;
    void (*make)(const std::filesystem::path&);
  };
  // The cases go from a file that is no database at all, over sound databases with the wrong
  // tables, to one that is broken inside.
  const Case cases[] = {
      {"not a database", [](const std::filesystem::path& f) { WriteFile(f, std::string(5000, 'z')); }},
      {"another program's database",
       [](const std::filesystem::path& f) { Query(f, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
      {"a prefs table of another shape",
       [](const std::filesystem::path& f) { Query(f, "CREATE TABLE prefs(id INTEGER PRIMARY KEY, blob)"); }},
      {"a cut-off database", [](const std::filesystem::path& f) {
         // Built under another name first, so that only the damaged bytes ever stand at the real
         // path.
         std::filesystem::path tmp = f.string() + ".tmp";
         Query(tmp, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
         for (int i = 0; i < 50; ++i)
           Query(tmp, "INSERT INTO prefs VALUES('k" + std::to_string(i) + "', 0, '" + std::string(300, 'v') + "')");
         std::string bytes = ReadFile(tmp);
         std::filesystem::remove(tmp);
         bytes.resize(bytes.size() / 2);
         // The first 100 bytes, SQLite's file header, are left alone. The file still begins like a
         // database and the damage shows only further in.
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
    // Taken before the open, to prove that the file set aside is the same byte for byte.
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
    // A name sorts before the same name with "-wal" added, so the save comes first.
    std::sort(aside.begin(), aside.end());
    EXPECT_EQ(ReadFile(aside[0]), before);
    // Both files must get the same new name apart from the suffix, or SQLite could not match them
    // up again.
    EXPECT_EQ(aside[1].string(), aside[0].string() + "-wal");
    // The old path must be free and usable again, not merely empty in memory.
    r.store->SetString("fresh", "yes");
    r.store->Flush();
    EXPECT_EQ(Query(f, "SELECT value FROM prefs WHERE key = 'fresh'"), std::vector<std::string>{"yes"});
  }
}

// A row whose kind column disagrees with its value (every kind shifted by a
// tool, say) is read by its value, named once in the log and left in the
// file as it is: nothing it holds reads as missing and gets a default written over it.
TEST_F(SqlitePreferencesTest, RowsWhoseKindDisagreesWithTheirValueAreReadByTheirValueAndLeftInTheFile) {
  { Open(); }
  // The open above made the table. In these rows, apart from 'ok', the kind does not match the
  // value: 7 is no kind at all, x'6869' is a blob with the bytes of "hi", and NULL holds no value,
  // so that key reads as missing.
  const std::string rows =
      "('GamePlayContainers', 1, 'Interactive Box/A/a/0/5/(1.00, 0.00, 1.00)/(0.00, 0.00, 0.00)/#2'), "
      "('VornLauncher', 1, 'done'), ('CashValue', 2, 194.5), ('LevelStore', 0, 10.0), ('count', 0, 7), "
      "('odd', 7, 'x'), ('bytes', 0, x'6869'), ('nothing', 2, NULL), ('ok', 2, 5)";
  Query(file(), "INSERT INTO prefs VALUES" + rows);
  // quote() shows the type as well as the value, text in quotes and a blob as x'..', so a row
  // rewritten as another type would be noticed.
  const std::vector<std::string> before = Query(file(), "SELECT key || kind || quote(value) FROM prefs ORDER BY key");
  auto p = Open();
  const struct {
    const char* key;
    PrefKind kind;
    std::string text;
    float number;
  } cases[] = {
      {"GamePlayContainers", PrefKind::Text, "Interactive Box/A/a/0/5/(1.00, 0.00, 1.00)/(0.00, 0.00, 0.00)/#2", 0},
      {"VornLauncher", PrefKind::Text, "done", 0},
      {"CashValue", PrefKind::Float, "", 194.5f},
      {"LevelStore", PrefKind::Float, "", 10},
      {"count", PrefKind::Int, "", 7},
      {"odd", PrefKind::Text, "x", 0},
      {"bytes", PrefKind::Text, "hi", 0},
      {"nothing", PrefKind::Missing, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(p->Kind(c.key), c.kind);
    EXPECT_EQ(p->GetString(c.key), c.text);
    EXPECT_EQ(p->GetFloat(c.key), c.number);
    // One line per key, although the key was read three times above.
    EXPECT_EQ(log.Count(std::string("\"") + c.key + "\""), 1);
  }
  EXPECT_TRUE(log.Contains("\"CashValue\" has kind 2 (integer) but holds a real number; it reads as what it holds"));
  EXPECT_EQ(log.Count("\"ok\""), 0);
  p->SetInt("ok", 6);
  p->Flush();
  std::vector<std::string> after = before;
  // Key "ok", kind 2 and value 5 join to "ok25", and the write turns that into "ok26". No other
  // row may change when this one is committed.
  std::replace(after.begin(), after.end(), std::string("ok25"), std::string("ok26"));
  EXPECT_EQ(Query(file(), "SELECT key || kind || quote(value) FROM prefs ORDER BY key"), after);
}

TEST_F(SqlitePreferencesTest, SecondOpenOfTheFolderIsRefusedUntilTheFirstCloses) {
  auto first = Open();
  first->SetString("k", "first");
  // The refusal also holds within a single process, and it comes back as an error text rather than
  // a store.
  PrefsOpenResult second = OpenPreferences(dir.path(), log);
  EXPECT_FALSE(second);
  EXPECT_NE(second.error.find("already using the data folder"), std::string::npos) << second.error;
  // Closing commits the pending write and frees the folder, so the third open succeeds and finds
  // the value.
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
  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and block
  // nobody yet.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  p->Flush();
  EXPECT_EQ(p->pendingWrites(), 1u);
  EXPECT_EQ(log.Count("cannot write"), 1);
  p->SetInt("n", 3);  // a write while failing joins the ones kept
  p->Flush();
  EXPECT_EQ(log.Count("cannot write"), 1);  // said once, not every frame
  PrefWriteStatus status = p->WriteStatus();
  EXPECT_EQ(status.failure, PrefWriteFailure::Locked);
  EXPECT_NE(status.reason.find("locked"), std::string::npos) << status.reason;
  // Both keys are counted: "k" from the failed commit and "n" written after it.
  EXPECT_EQ(status.unsavedKeys, 2u);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // No value is set again: this flush alone has to bring both kept writes to the file.
  p->Flush();
  EXPECT_EQ(p->pendingWrites(), 0u);
  status = p->WriteStatus();
  EXPECT_FALSE(status.failing());
  EXPECT_EQ(status.reason, "");
  EXPECT_EQ(Query(file(), "SELECT value FROM prefs WHERE key = 'n'"), std::vector<std::string>{"3"});
  EXPECT_TRUE(log.Contains("works again"));
  EXPECT_EQ(Query(file(), "SELECT value FROM prefs WHERE key = 'k'"), std::vector<std::string>{"v"});
}

// Root can write a file of mode 0444, so the game's side of this test runs as
// the user nobody when the suite runs as root.
TEST_F(SqlitePreferencesTest, WriteProtectedFileKeepsEveryWriteSaysWhyAndRetries) {
  {
    auto p = Open();
    p->SetString("storeName", "超市");
    p->SetFloat("CashValue", 700.5f);
  }
  // The child may run as another user, who needs access to the folder and must own the file to
  // change its mode later.
  ASSERT_TRUE(unprivileged::ShareWithNobody(dir.path()));
  ASSERT_EQ(chmod(file().c_str(), 0444), 0);
  // 700.5 is exact in binary, so it prints without rounding digits.
  const std::vector<std::string> saved{"CashValue=700.5", "storeName=超市"};
  const std::string complaints = InChildWithoutRoot([&] {
    Complaints c;
    Log childLog;
    childLog.SetEcho(false);
    PrefsOpenResult r = OpenPreferences(dir.path(), childLog);
    if (!r) return "cannot open: " + r.error;
    r.store->SetFloat("CashValue", 12.5f);
    r.store->SetString("new", "x");
    r.store->Flush();
    // The second flush fails as the first did, and must not add a second log line.
    r.store->Flush();
    const PrefWriteStatus status = r.store->WriteStatus();
    c.Expect(status.failure == PrefWriteFailure::ReadOnly, "the failure is not ReadOnly: " + status.reason);
    // "readonly" is SQLite's own wording, so the reason passes on its message.
    c.Expect(status.reason.find("readonly") != std::string::npos, "the reason is " + status.reason);
    c.Expect(status.unsavedKeys == 2, "unsaved keys: " + std::to_string(status.unsavedKeys));
    // Reads must give the unsaved values, not the ones still in the file.
    c.Expect(r.store->GetFloat("CashValue") == 12.5f && r.store->GetString("new") == "x", "the reads lost the writes");
    c.Expect(childLog.Count("cannot write") == 1, "the failure was not logged once");
    c.Expect(Query(file(), "SELECT key || '=' || value FROM prefs ORDER BY key") == saved, "the file changed");
    // Once the file may be written again, the next commit writes everything kept.
    c.Expect(chmod(file().c_str(), 0644) == 0, "chmod back failed");
    r.store->Flush();
    c.Expect(!r.store->WriteStatus().failing() && r.store->WriteStatus().unsavedKeys == 0, "the retry failed");
    c.Expect(childLog.Contains("works again"), "the recovery was not logged");
    return c.text;
  });
  // Skipping has to happen in the parent, as a skip inside the child would not reach the test
  // result.
  if (complaints == "cannot leave root") GTEST_SKIP() << "running as root, and root may not become nobody here";
  EXPECT_EQ(complaints, "");
  EXPECT_EQ(Query(file(), "SELECT key || '=' || value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"CashValue=12.5", "new=x", "storeName=超市"}));
}

// SQLite gives the -wal and -shm files it makes the mode of the save, so a
// game on a write-protected save leaves them write-protected too.
TEST_F(SqlitePreferencesTest, NextGameWritesOnceTheFileIsWritableAgain) {
  {
    auto p = Open();
    p->SetString("storeName", "超市");
  }
  ASSERT_TRUE(unprivileged::ShareWithNobody(dir.path()));
  ASSERT_EQ(chmod(file().c_str(), 0444), 0);
  const std::string complaints = InChildWithoutRoot([&]() -> std::string {
    Log childLog;
    childLog.SetEcho(false);
    {
      PrefsOpenResult r = OpenPreferences(dir.path(), childLog);
      if (!r) return "cannot open: " + r.error;
      // Never reaches the file: the store is closed while the save is still write-protected, so
      // this value ends with it.
      r.store->SetString("lost", "x");
      r.store->Flush();
      if (!r.store->WriteStatus().failing()) return "the write-protected file took a write";
    }
    // Changes the mode of the save alone. Any companion files left behind keep theirs, and the
    // next open has to cope with them.
    if (chmod(file().c_str(), 0644) != 0) return "chmod back failed";
    PrefsOpenResult r = OpenPreferences(dir.path(), childLog);
    if (!r) return "cannot open again: " + r.error;
    r.store->SetString("kept", "y");
    r.store->Flush();
    const PrefWriteStatus status = r.store->WriteStatus();
    return status.failing() ? "the next game cannot write: " + status.reason : "";
  });
  if (complaints == "cannot leave root") GTEST_SKIP() << "running as root, and root may not become nobody here";
  EXPECT_EQ(complaints, "");
  EXPECT_EQ(Query(file(), "SELECT key || '=' || value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"kept=y", "storeName=超市"}));
}

// A folder the game may not write in is a save that cannot be written, not a
// damaged one: the game plays on with it and moves nothing aside. Without a
// lock file there (a copied save) no other game can be kept out once the
// folder is writable, so that game never writes.
TEST_F(SqlitePreferencesTest, AReadOnlyFolderIsPlayedAsItStandsAndWrittenOnceItMayBe) {
  for (const bool withLock : {true, false}) {
    SCOPED_TRACE(withLock ? "with its lock file" : "without a lock file");
    TempDir d;
    {
      PrefsOpenResult r = OpenPreferences(d.path(), log);
      ASSERT_TRUE(r) << r.error;
      r.store->SetString("storeName", "超市");
      r.store->SetFloat("CashValue", 194.5f);
    }
    // Removed while the folder is still writable; once it is not, no new lock file can be made.
    if (!withLock) std::filesystem::remove(d.path() / "prefs.lock");
    ASSERT_TRUE(unprivileged::ShareWithNobody(d.path()));
    if (withLock) {
      ASSERT_EQ(chmod((d.path() / "prefs.lock").c_str(), 0444), 0);  // it still locks
    }
    // Without write permission on the folder no file can be created or renamed in it, which rules
    // out new journal files as well as moving the save aside.
    ASSERT_EQ(chmod(d.path().c_str(), 0555), 0);
    const std::string complaints = InChildWithoutRoot([&] {
      Complaints c;
      Log childLog;
      childLog.SetEcho(false);
      PrefsOpenResult r = OpenPreferences(d.path(), childLog);
      if (!r) return "cannot open: " + r.error;
      c.Expect(childLog.Contains("is read-only"), "the log does not say the folder is read-only");
      // Being unable to write must not lead down the path for damaged files, which would start a
      // fresh save.
      c.Expect(!childLog.Contains("cannot be read"), "the save was taken for a damaged one");
      c.Expect(r.store->GetString("storeName") == "超市" && r.store->GetFloat("CashValue") == 194.5f,
               "the saved values are not read");
      r.store->SetFloat("CashValue", 200.0f);
      r.store->Flush();
      // A second failed flush must keep the write and still count one unsaved key.
      r.store->Flush();
      const PrefWriteStatus status = r.store->WriteStatus();
      c.Expect(status.failure == PrefWriteFailure::ReadOnly, "the failure is not ReadOnly: " + status.reason);
      c.Expect(status.unsavedKeys == 1 && r.store->GetFloat("CashValue") == 200.0f, "the write was not kept");
      c.Expect(chmod(d.path().c_str(), 0755) == 0, "chmod back failed");
      r.store->Flush();
      // With a lock file the retry must succeed, so failing() is false where withLock is true.
      // Without one it must go on failing.
      c.Expect(r.store->WriteStatus().failing() != withLock, "the retry: " + r.store->WriteStatus().reason);
      return c.text;
    });
    // Repeated in the parent because the child may have returned before its own chmod, and
    // removing files from a folder needs write permission on it.
    chmod(d.path().c_str(), 0755);
    if (complaints == "cannot leave root") GTEST_SKIP() << "running as root, and root may not become nobody here";
    EXPECT_EQ(complaints, "");
    for (const auto& e : std::filesystem::directory_iterator(d.path()))
      EXPECT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos) << e.path();
    // With the lock the new 200.0 is in the file; without it the saved 194.5 stands.
    EXPECT_EQ(Query(d.path() / "prefs.sqlite3", "SELECT key || '=' || value FROM prefs ORDER BY key"),
              (std::vector<std::string>{withLock ? "CashValue=200.0" : "CashValue=194.5", "storeName=超市"}));
  }
}

// A file size limit stands for a nearly full disk: the save and its journal
// may not grow past it. Frame after frame of changes fit, as long as the
// journal is emptied into the save before it fills the room; a value too big
// for the room is the one failure the player is told about, and nothing is
// lost once there is room again.
TEST_F(SqlitePreferencesTest, ANearlyFullDiskKeepsEveryFrameThatFitsAndTheRestOnceThereIsRoom) {
  constexpr rlim_t kRoom = 256 * 1024;
  constexpr int kFrames = 300;  // about ten times the room in journal pages
  // Large enough to span several database pages, with a letter that changes from frame to frame:
  // frame 300 gives 300 % 26 = 14, the letter 'o'.
  auto page = [](int frame) { return std::string(20000, static_cast<char>('a' + frame % 26)); };
  // 524288 bytes against a limit of 262144, so it cannot fit however empty the journal is.
  const std::string huge(2 * kRoom, 'h');
  const std::string complaints = InChild([&] {
    Complaints c;
    // Going past the limit raises this signal, which ends the process by default. When it is
    // ignored, the write returns an error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered below, so the process may raise it again without special
    // rights.
    const rlim_t unlimited = limit.rlim_cur;
    Log childLog;
    childLog.SetEcho(false);
    PrefsOpenResult r = OpenPreferences(dir.path(), childLog);
    if (!r) return "cannot open: " + r.error;
    // Set after the open, so the limit meets an ordinary running store rather than its start.
    limit.rlim_cur = kRoom;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("cannot limit the file size");
    for (int frame = 1; frame <= kFrames; ++frame) {
      r.store->SetInt("frame", frame);
      r.store->SetString("page", page(frame));
      // One flush per frame, as in a game. Each must succeed, which needs the journal space to be
      // used again over and over.
      r.store->Flush();
      if (r.store->WriteStatus().failing())
        return "frame " + std::to_string(frame) + " was not written: " + r.store->WriteStatus().reason;
    }
    r.store->SetString("huge", huge);
    r.store->Flush();
    const PrefWriteStatus status = r.store->WriteStatus();
    c.Expect(status.failure == PrefWriteFailure::DiskFull,
             "a value bigger than the room is not a full disk: " + status.reason);
    // Only the big value is unsaved: the frames before it were committed already.
    c.Expect(status.unsavedKeys == 1 && r.store->GetString("huge") == huge, "the big value was not kept");
    c.Expect(childLog.Count("cannot write") == 1, "the full disk was not logged once");
    limit.rlim_cur = unlimited;
    setrlimit(RLIMIT_FSIZE, &limit);
    // With the limit lifted the kept value must go through without being set again.
    r.store->Flush();
    c.Expect(!r.store->WriteStatus().failing(), "the retry failed: " + r.store->WriteStatus().reason);
    return c.text;
  });
  EXPECT_EQ(complaints, "");
  auto p = Open();
  EXPECT_EQ(p->GetInt("frame"), kFrames);
  // EXPECT_TRUE on the comparison keeps thousands of characters out of a failure message, which
  // EXPECT_EQ would print.
  EXPECT_TRUE(p->GetString("page") == page(kFrames));
  EXPECT_TRUE(p->GetString("huge") == huge);
}

TEST_F(SqlitePreferencesTest, SavedNumbersOutOfRangeAreNamedOnceAndLeftInTheFile) {
  { Open(); }
  // 9e999 is SQLite's infinity; it keeps a NaN as NULL.
  Query(file(),
        "INSERT INTO prefs VALUES('LookXValue', 1, 1e300), ('Inf', 1, 9e999), ('NaN', 1, NULL), "
        "('Tiny', 1, -1e-300), ('Big', 2, 9999999999), ('Low', 2, -9999999999), ('Ok', 2, 7)");
  auto p = Open();
  for (const char* key : {"LookXValue", "Inf", "NaN"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(p->HasKey(key));  // reads as missing: the reader's default applies
    EXPECT_EQ(log.Count(std::string("\"") + key + "\""), 1);
  }
  EXPECT_TRUE(log.Contains("\"LookXValue\" is 1e+300, not a finite number a float can hold; it reads as missing"));
  // Too small for a float, it rounds to a zero, which is a usable value and so gets no warning.
  // The sign does not matter, as -0.0 equals 0.0.
  EXPECT_EQ(p->GetFloat("Tiny"), 0.0f);
  // Whole numbers out of range go to the nearest limit and still count as present, while a real
  // number too large for a float reads as missing.
  EXPECT_EQ(p->GetInt("Big"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(p->GetInt("Low"), std::numeric_limits<std::int32_t>::min());
  EXPECT_TRUE(log.Contains("\"Big\" is 9999999999, outside the 32-bit range; it reads as 2147483647"));
  EXPECT_EQ(log.Count("\"Low\""), 1);
  EXPECT_EQ(log.Count("\"Ok\""), 0);
  EXPECT_EQ(log.Count("\"Tiny\""), 0);
  // Nothing was rewritten; a new value replaces the row as any write does.
  p->SetFloat("LookXValue", 0.5f);
  p->Flush();
  // Joining with NULL gives NULL, so ifnull is needed to make the NaN row show up as text. Only
  // LookXValue differs from what was inserted.
  EXPECT_EQ(Query(file(), "SELECT key || '=' || ifnull(value, 'NULL') FROM prefs WHERE key != 'Ok' ORDER BY key"),
            (std::vector<std::string>{"Big=9999999999", "Inf=Inf", "LookXValue=0.5", "Low=-9999999999", "NaN=NULL",
                                      "Tiny=-1.0e-300"}));
}

// A child process writes frame after frame and is killed at an arbitrary
// moment; every frame it finished must be in the file, and the file must open.
TEST_F(SqlitePreferencesTest, KilledProcessLeavesEveryFinishedFrame) {
  // Carried over between rounds: they share one folder, and each child goes on from the last frame
  // saved.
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
        // The three writes belong to one frame and are committed by one flush, so after a kill
        // they must be found together or not at all.
        r.store->SetInt("frame", frame);
        r.store->SetString("frame" + std::to_string(frame), std::string(3000, static_cast<char>('a' + frame % 26)));
        r.store->SetFloat("CashValue", static_cast<float>(frame) * 0.5f);
        r.store->Flush();
        // Reported only after the flush returned, so a number in the pipe means that frame was
        // committed.
        if (write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(4);
      }
    }
    // Without this the loop that empties the pipe after the kill would wait forever, as the parent
    // itself would still count as a writer.
    close(fds[1]);
    int got = 0, reports = 0;
    // The rounds stop after 40, 53, 66 and 79 reports, so the kill falls at different points of
    // the store's work.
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
    // The child must have died from the signal. Codes 3 and 4 would mean that it gave up by
    // itself, and the round would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status));

    Log check;
    check.SetEcho(false);
    PrefsOpenResult r = OpenPreferences(dir.path(), check);
    ASSERT_TRUE(r) << r.error;
    EXPECT_FALSE(check.Contains("cannot be read"));
    const int frame = r.store->GetInt("frame");
    EXPECT_GE(frame, lastReported);
    EXPECT_LE(frame, lastReported + 1);  // at most the one frame committed but not yet reported
    // Shows that the frame was committed as a whole: if "frame" is 40, CashValue must be 20.0.
    EXPECT_EQ(r.store->GetFloat("CashValue"), static_cast<float>(frame) * 0.5f);
    // Goes back to the first frame, so a kill in a later round must not harm what earlier rounds
    // saved.
    for (int f = 1; f <= frame; ++f)
      ASSERT_EQ(r.store->GetString("frame" + std::to_string(f)), std::string(3000, static_cast<char>('a' + f % 26)))
          << "frame " << f;
    // A frame that was committed but not reported counts from here on, as the next child starts
    // after it.
    lastReported = frame;
  }
}

TEST(DefaultDataDirTest, FollowsXdgDataHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied before the first setenv, which may make the pointer from getenv invalid.
  const std::string savedXdg = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/srv/data/vornmart"));
  setenv("XDG_DATA_HOME", "relative/dir", 1);  // not absolute: ignored
  const char* home = std::getenv("HOME");
  // The fallback is built from HOME, so without one there is no path to compare with.
  if (home && home[0]) {
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path(home) / ".local/share/vornmart");
    // An unset variable must give the same folder as the relative one that was ignored.
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path(home) / ".local/share/vornmart");
  }
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}
