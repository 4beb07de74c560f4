#include "engine/prefs/SqlitePreferences.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/InputExcerpt.h"

namespace engine {

namespace {

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  int rc() const { return rc_; }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return rc_ = sqlite3_step(stmt_); }
  sqlite3_stmt* get() const { return stmt_; }
  std::string Text(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

using OpenResult = SqlitePreferences::OpenResult;
using OpenStatus = SqlitePreferences::OpenStatus;

OpenResult Result(OpenStatus status, std::string reason) {
  OpenResult r;
  r.status = status;
  r.reason = std::move(reason);
  return r;
}

// An SQLite failure in plain words: damage when the file itself is bad.
OpenResult FromSqlite(sqlite3* db, int rc, const char* doing) {
  const std::string why = std::string(doing) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  return Result(IsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed, why);
}

// Checks that the file is an intact SQLite database holding our table (or
// nothing at all, in which case the table is created). Ok or the reason.
OpenResult CheckSchema(sqlite3* db) {
  {
    Statement check(db, "PRAGMA quick_check");
    if (!check.ok()) return FromSqlite(db, check.rc(), "the file cannot be read as a database");
    const int rc = check.Step();
    if (rc != SQLITE_ROW) return FromSqlite(db, rc, "the file cannot be read as a database");
    if (check.Text(0) != "ok") return Result(OpenStatus::Damaged, "the database is corrupt (" + check.Text(0) + ")");
  }
  bool hasPrefs = false;
  bool hasOthers = false;
  {
    Statement tables(db, "SELECT name FROM sqlite_schema WHERE type IN ('table','view') AND name NOT LIKE 'sqlite_%'");
    if (!tables.ok()) return FromSqlite(db, tables.rc(), "the database's table list cannot be read");
    int rc;
    while ((rc = tables.Step()) == SQLITE_ROW) (Lower(tables.Text(0)) == "prefs" ? hasPrefs : hasOthers) = true;
    if (rc != SQLITE_DONE) return FromSqlite(db, rc, "the database's table list cannot be read");
  }
  if (!hasPrefs) {
    if (hasOthers) return Result(OpenStatus::Damaged, "it is some other program's database (it has no prefs table)");
    char* err = nullptr;
    const int rc = sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)", nullptr,
                                nullptr, &err);
    const std::string why = err ? err : "";
    sqlite3_free(err);
    if (rc != SQLITE_OK)
      return Result(IsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed, "cannot create the table: " + why);
    return Result(OpenStatus::Ok, "");
  }
  Statement info(db, "PRAGMA table_info(prefs)");
  if (!info.ok()) return FromSqlite(db, info.rc(), "the prefs table cannot be read");
  std::set<std::string> columns;
  bool keyIsPrimary = false;
  int rc;
  while ((rc = info.Step()) == SQLITE_ROW) {
    const std::string name = Lower(info.Text(1));
    columns.insert(name);
    if (name == "key" && sqlite3_column_int(info.get(), 5) == 1) keyIsPrimary = true;
  }
  if (rc != SQLITE_DONE) return FromSqlite(db, rc, "the prefs table cannot be read");
  if (columns != std::set<std::string>{"key", "kind", "value"} || !keyIsPrimary)
    return Result(OpenStatus::Damaged, "its prefs table is not the one this game writes (other columns)");
  return Result(OpenStatus::Ok, "");
}

std::string NumberText(double d) {
  char buf[64];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, d).ptr);
}

// Keys come from the file: quoted with their control bytes escaped.
void WarnAboutSavedValue(Log& log, const std::string& key, const std::string& what) {
  log.Warning("preferences: the saved value of \"" + InputExcerpt(key) + "\" " + what);
}

const char* KindName(sqlite3_int64 kind) {
  switch (kind) {
    case 0:
      return "text";
    case 1:
      return "float";
    case 2:
      return "integer";
    default:
      return "unknown";
  }
}

const char* HeldName(int type) {
  switch (type) {
    case SQLITE_TEXT:
      return "a text";
    case SQLITE_BLOB:
      return "raw bytes";
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real number";
    default:
      return "nothing";
  }
}

std::optional<PrefValue> FloatValue(double d, const std::string& key, Log& log) {
  if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))
    return PrefValue(static_cast<float>(d));
  WarnAboutSavedValue(log, key, "is " + NumberText(d) + ", not a finite number a float can hold; it reads as missing");
  return std::nullopt;
}

PrefValue IntValue(sqlite3_int64 v, const std::string& key, Log& log) {
  const auto clamped = static_cast<std::int32_t>(
      std::clamp<sqlite3_int64>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  if (clamped != v)
    WarnAboutSavedValue(
        log, key, "is " + std::to_string(v) + ", outside the 32-bit range; it reads as " + std::to_string(clamped));
  return PrefValue(clamped);
}

// The value of one row of the table, read as what it holds: its kind column
// only says what was meant. A row whose kind and value disagree (edited by
// hand, or by a tool) is named in the log and read by its value, so that
// nothing the file holds is taken for missing and written over by a
// default. None when the row holds nothing a key can read.
std::optional<PrefValue> RowValue(const Statement& rows, const std::string& key, Log& log) {
  const sqlite3_int64 kind = sqlite3_column_int64(rows.get(), 1);
  const int type = sqlite3_column_type(rows.get(), 2);
  const bool number = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
  const bool fits = (kind == 0 && type == SQLITE_TEXT) || (kind == 1 && (number || type == SQLITE_NULL)) ||
                    (kind == 2 && type == SQLITE_INTEGER);
  if (!fits)
    WarnAboutSavedValue(log, key,
                        "has kind " + std::to_string(kind) + " (" + KindName(kind) + ") but holds " + HeldName(type) +
                            (type == SQLITE_NULL ? "; it reads as missing" : "; it reads as what it holds") +
                            " and the row is left as it is");
  switch (type) {
    case SQLITE_TEXT:
    case SQLITE_BLOB:
      return PrefValue(rows.Text(2));
    case SQLITE_INTEGER:
      if (kind == 1) return FloatValue(static_cast<double>(sqlite3_column_int64(rows.get(), 2)), key, log);
      return IntValue(sqlite3_column_int64(rows.get(), 2), key, log);
    case SQLITE_FLOAT:
      return FloatValue(sqlite3_column_double(rows.get(), 2), key, log);
    default:
      // SQLite keeps a NaN as NULL.
      if (fits) return FloatValue(std::nan(""), key, log);
      return std::nullopt;
  }
}

// Opens a connection the way the store uses one.
int OpenConnection(const std::string& name, int flags, sqlite3** db) {
  const int rc = sqlite3_open_v2(name.c_str(), db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_extended_result_codes(*db, 1);
  sqlite3_busy_timeout(*db, 100);  // only an outside tool can hold the file; never stall a frame long
  return SQLITE_OK;
}

// Readies a connection for the store's commits; false with the error on db.
bool PrepareWrites(sqlite3* db, sqlite3_stmt** upsert) {
  // Keys come from scene-object names: always bound, never spliced into SQL.
  const char* sql =
      "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
  // The journal is emptied into the file every 400 pages and kept at 2 MB at
  // most, so that it never needs much more room than the data itself.
  return sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=400; PRAGMA journal_size_limit=2097152",
                      nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, upsert, nullptr) == SQLITE_OK;
}

// SQLite gives the -wal and -shm files the mode of the database when it
// creates them. Made while the save was write-protected, they would stay so
// once it no longer is, and no write would work; they follow it again.
void MatchCompanionModes(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::perms mode = std::filesystem::status(file, ec).permissions();
  if (ec) return;
  for (const char* suffix : {"-wal", "-shm"}) std::filesystem::permissions(file.string() + suffix, mode, ec);
}

// Whether SQLite may make or write the -wal and -shm files beside the save.
bool CompanionsWritable(const std::filesystem::path& file) {
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  return access(dir.c_str(), W_OK) == 0 ||
         (access((file.string() + "-wal").c_str(), W_OK) == 0 && access((file.string() + "-shm").c_str(), W_OK) == 0);
}

// The save opened for reading only, as a URI. Without a journal to read it is
// opened immutable: SQLite then needs no -shm file, which a folder it may not
// write in would not let it make.
std::string ReadOnlyUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char ch : file.string()) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '%' || c == '?' || c == '#' || c <= 0x20 || c >= 0x7F) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    } else {
      uri += ch;
    }
  }
  std::error_code ec;
  const std::uintmax_t journal = std::filesystem::file_size(file.string() + "-wal", ec);
  return uri + (ec || journal == 0 ? "?immutable=1" : "?mode=ro");
}

// Why the last commit failed. Called right after it: the C library's errno
// still tells a full disk, a file size limit or a quota from other write
// errors, which SQLite reports alike.
struct CommitFailure {
  PrefWriteFailure kind = PrefWriteFailure::Other;
  std::string reason;
};

CommitFailure DiagnoseCommit(sqlite3* db) {
  const int sysErr = errno;
  CommitFailure f;
  f.reason = sqlite3_errmsg(db);
  switch (sqlite3_extended_errcode(db) & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      f.kind = PrefWriteFailure::ReadOnly;
      return f;
    case SQLITE_FULL:
      f.kind = PrefWriteFailure::DiskFull;
      return f;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      f.kind = PrefWriteFailure::Locked;
      return f;
    case SQLITE_IOERR:
      if (sysErr == ENOSPC || sysErr == EFBIG || sysErr == EDQUOT) f.kind = PrefWriteFailure::DiskFull;
      if (sysErr != 0) f.reason += std::string(" (") + std::strerror(sysErr) + ")";
      return f;
    default:
      return f;
  }
}

// A write error that more room may cure.
bool MayBeOutOfRoom(sqlite3* db) {
  const int rc = sqlite3_extended_errcode(db) & 0xff;
  return rc == SQLITE_FULL || rc == SQLITE_IOERR;
}

}  // namespace

SqlitePreferences::OpenResult SqlitePreferences::Open(const std::filesystem::path& file, Log& log) {
  if (access(file.c_str(), W_OK) == 0) MatchCompanionModes(file);
  OpenResult r = OpenAs(file, file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, log);
  std::error_code ec;
  if (r.status != OpenStatus::Failed || CompanionsWritable(file) || !std::filesystem::exists(file, ec)) return r;
  // A folder SQLite may not write in: the save is read as it stands, like a
  // write-protected file, and every change is kept in memory.
  OpenResult readOnly = OpenAs(file, ReadOnlyUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, log);
  if (readOnly.status == OpenStatus::Failed) return r;
  if (readOnly.status == OpenStatus::Ok)
    log.Warning("preferences: the save folder " + file.parent_path().string() +
                " is read-only; the game plays on with the save as it is and keeps every change in memory");
  return readOnly;
}

SqlitePreferences::OpenResult SqlitePreferences::OpenAs(const std::filesystem::path& file, const std::string& name,
                                                        int flags, Log& log) {
  sqlite3* db = nullptr;
  int rc = OpenConnection(name, flags, &db);
  if (rc != SQLITE_OK) {
    OpenResult r = FromSqlite(db, rc, "cannot open the file");
    sqlite3_close_v2(db);
    return r;
  }

  OpenResult checked = CheckSchema(db);
  if (checked.status != OpenStatus::Ok) {
    sqlite3_close_v2(db);
    return checked;
  }

  std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(db, file, log));
  if ((flags & SQLITE_OPEN_READONLY) == 0) {
    Statement wal(db, "PRAGMA journal_mode=WAL");
    if (!wal.ok() || wal.Step() != SQLITE_ROW) return FromSqlite(db, wal.rc(), "cannot set up the journal");
    if (Lower(wal.Text(0)) != "wal")
      log.Warning("preferences: the file system of " + file.string() + " does not allow WAL; using the " + wal.Text(0) +
                  " journal");
  }
  if (!PrepareWrites(db, &store->upsert_))
    return FromSqlite(db, sqlite3_errcode(db), "cannot prepare the file for writing");
  if ((rc = store->Load()) != SQLITE_DONE) return FromSqlite(db, rc, "cannot read the saved values");

  OpenResult ok;
  ok.status = OpenStatus::Ok;
  ok.store = std::move(store);
  return ok;
}

int SqlitePreferences::Load() {
  Statement rows(db_, "SELECT key, kind, value FROM prefs");
  if (!rows.ok()) return rows.rc();
  int rc;
  while ((rc = rows.Step()) == SQLITE_ROW) {
    if (sqlite3_column_type(rows.get(), 0) == SQLITE_NULL) {
      log_->Warning("preferences: a row without a key was ignored");
      continue;
    }
    std::string key = rows.Text(0);
    if (std::optional<PrefValue> value = RowValue(rows, key, *log_)) values_.emplace(std::move(key), std::move(*value));
  }
  return rc;
}

SqlitePreferences::SqlitePreferences(sqlite3* db, std::filesystem::path file, Log& log)
    : db_(db), file_(std::move(file)), log_(&log) {}

SqlitePreferences::~SqlitePreferences() {
  Flush();
  sqlite3_finalize(upsert_);
  sqlite3_close_v2(db_);
}

bool SqlitePreferences::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::vector<std::string> SqlitePreferences::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [k, v] : values_) keys.push_back(k);
  return keys;
}

const PrefValue* SqlitePreferences::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void SqlitePreferences::Store(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
  } else {
    // Rewriting the same value is common (a box saving an unchanged record) and costs nothing.
    if (it->second == value) return;
    it->second = std::move(value);
  }
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(it->first);
}

void SqlitePreferences::Edit(std::string_view key, const std::function<void(std::string&)>& edit) {
  auto it = values_.find(key);
  auto* text = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  if (!text) return Preferences::Edit(key, edit);
  edit(*text);
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(it->first);
}

void SqlitePreferences::Flush() {
  if (dirty_.empty()) return;
  if (failure_ != PrefWriteFailure::None && (!upsert_ || sqlite3_db_readonly(db_, "main") == 1)) Reconnect();
  bool committed = upsert_ && Commit();
  if (!committed && upsert_ && MayBeOutOfRoom(db_)) {
    // Most often the journal took the room: once its pages are in the file
    // it is emptied, and the data may well fit.
    RollBack();
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    committed = Commit();
  }
  if (!committed) {
    const CommitFailure failure = DiagnoseCommit(db_);
    RollBack();
    if (failure_ == PrefWriteFailure::None)
      log_->Error("preferences: cannot write " + file_.string() + " (" + failure.reason +
                  "); the changes are kept and written again every frame");
    failure_ = failure.kind;
    failureReason_ = failure.reason;
    return;
  }
  dirty_.clear();
  if (failure_ != PrefWriteFailure::None)
    log_->Info("preferences: writing " + file_.string() + " works again; nothing was lost");
  failure_ = PrefWriteFailure::None;
  failureReason_.clear();
}

void SqlitePreferences::RollBack() {
  if (db_ && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
}

// Writes every dirty key in one transaction; false with the error on db_.
bool SqlitePreferences::Commit() {
  bool ok = Exec("BEGIN IMMEDIATE");
  for (auto k = dirty_.begin(); ok && k != dirty_.end(); ++k) {
    const PrefValue& v = values_.find(*k)->second;
    sqlite3_bind_text(upsert_, 1, k->data(), static_cast<int>(k->size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(v.index()));
    if (const auto* s = std::get_if<std::string>(&v))
      sqlite3_bind_text(upsert_, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
    else if (const auto* f = std::get_if<float>(&v))
      sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    else
      sqlite3_bind_int(upsert_, 3, std::get<std::int32_t>(v));
    ok = sqlite3_step(upsert_) == SQLITE_DONE;
    sqlite3_reset(upsert_);
  }
  sqlite3_clear_bindings(upsert_);
  return ok && Exec("COMMIT");
}

// A connection opened while the file was write-protected stays read-only for
// good; only a new one notices that the file can be written again. The file
// must still be there: a new one would hold only the keys written since.
void SqlitePreferences::Reconnect() {
  if (!lock_.held() || access(file_.c_str(), W_OK) != 0 || !CompanionsWritable(file_)) return;
  // The old connection goes first: a new one in this process would share its
  // read-only view of the -shm file.
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close_v2(db_);
  MatchCompanionModes(file_);
  db_ = nullptr;
  OpenConnection(file_.string(), SQLITE_OPEN_READWRITE, &db_);
  if (!PrepareWrites(db_, &upsert_)) {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
  }
}

PrefWriteStatus SqlitePreferences::WriteStatus() const { return {failure_, failureReason_, dirty_.size()}; }

}  // namespace engine
