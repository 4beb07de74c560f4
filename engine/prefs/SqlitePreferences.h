#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/DataDirLock.h"
#include "engine/prefs/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preferences store in an SQLite file with the table
//   prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)
// where kind is 0 text, 1 float, 2 integer. The whole table is read into
// memory at open and every read is served from there. Writes change memory at
// once and are committed together in one transaction by Flush, which the
// engine calls at the end of every frame.
//
// Durability: the file is in WAL mode with synchronous=NORMAL, so a committed
// frame survives the process being killed at any moment, and a power cut can
// at worst roll back the last frames; it never leaves a half-written file. A
// failed commit (write-protected file, disk full, I/O error) keeps the writes
// in memory, says so in the log once and in WriteStatus until a commit works,
// and is retried at every later flush. A commit that finds no room first
// empties the journal into the file and tries once more, so only data that
// itself does not fit is reported; the journal is also emptied every 400
// pages and kept at 2 MB at most. A save in a folder the game may not write
// in is opened for reading and played like a write-protected file.
//
// A row is read by the value it holds; a kind column that disagrees with it
// is named in the log. A saved float that is not a finite number a float can
// hold (infinity, NaN, 1e300) is not loaded: the key reads as missing, so its
// reader's default applies. A saved integer outside the 32-bit range reads
// clamped. Each is logged once, naming the key; the row stays in the file as
// it was until the key is written.
class SqlitePreferences final : public Preferences {
 public:
  enum class OpenStatus { Ok, Damaged, Failed };
  struct OpenResult {
    std::unique_ptr<SqlitePreferences> store;
    OpenStatus status = OpenStatus::Failed;
    std::string reason;  // plain words, when status is not Ok
  };

  // Opens the file, creating it with the table when it does not exist.
  // Damaged: the file is not SQLite, is corrupt, or holds something else than
  // our table; the file is closed and left as it was, for the caller to move aside.
  // Failed: it could not be opened at all (permissions, I/O).
  // The log must outlive the store.
  static OpenResult Open(const std::filesystem::path& file, Log& log);

  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  std::vector<std::string> Keys() const override;
  void Flush() override;
  PrefWriteStatus WriteStatus() const override;

  const std::filesystem::path& file() const { return file_; }
  // Keys written since the last successful commit.
  std::size_t pendingWrites() const { return dirty_.size(); }
  // Keeps the data folder locked for as long as the store lives. A store
  // without the lock of its folder writes only on the connection it opened
  // with, so one opened read-only never writes.
  void AdoptLock(DataDirLock lock) { lock_ = std::move(lock); }

 protected:
  const PrefValue* Find(std::string_view key) const override;
  void Store(std::string_view key, PrefValue value) override;
  void Edit(std::string_view key, const std::function<void(std::string&)>& edit) override;

 private:
  SqlitePreferences(sqlite3* db, std::filesystem::path file, Log& log);
  // Opens file through the SQLite name (a path or a URI) with flags.
  static OpenResult OpenAs(const std::filesystem::path& file, const std::string& name, int flags, Log& log);
  // Reads every row into memory: SQLITE_DONE, or the error code.
  int Load();
  bool Commit();
  void RollBack();
  void Reconnect();
  bool Exec(const char* sql);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::filesystem::path file_;
  Log* log_;
  std::map<std::string, PrefValue, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;
  // The last commit's failure; logged once until a commit succeeds.
  PrefWriteFailure failure_ = PrefWriteFailure::None;
  std::string failureReason_;
  DataDirLock lock_;
};

}  // namespace engine
