/*
 * Turns a data folder into an open SQLite store, or into an error text. The folder is created and
 * locked before the database is touched, so two processes that both hold the lock can't be opening
 * or moving the same save. A damaged database is renamed out of the way and the open is tried once
 * more. On success the lock passes into the store; on an early return the local lock object
 * releases it.
 */
#include "engine/prefs/OpenPreferences.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <system_error>

namespace engine {

namespace {

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// Looks at the name itself without following links, so a dangling symlink counts as taken. A path
// whose status can't be read counts as absent.
bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
}

// Renames the file and its companions to a name that is not taken yet.
// Returns the new name of the main file, or empty with the reason in error.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
  static const char* const kCompanions[] = {"-wal", "-shm", "-journal"};
  const std::string base = file.string() + ".damaged-" + Timestamp();
  std::string target = base;
  // Rename silently replaces an existing file, so a free name is needed. If the timestamped name
  // is taken, "-2" is tried, then "-3" and so on.
  for (int n = 2; Exists(target) || Exists(target + "-wal"); ++n) target = base + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  if (ec) {
    error = "cannot move " + file.string() + " aside: " + ec.message();
    return {};
  }
  // SQLite finds these files by the database's name, so they get the same new name to stay with it
  // and not be picked up by the fresh database.
  for (const char* suffix : kCompanions) {
    const std::filesystem::path companion = file.string() + suffix;
    if (!Exists(companion)) continue;
    std::filesystem::rename(companion, target + suffix, ec);
    if (ec) {
      error = "cannot move " + companion.string() + " aside: " + ec.message();
      return {};
    }
  }
  return target;
}

}  // namespace

PrefsOpenResult OpenPreferences(const std::filesystem::path& dataDir, Log& log) {
  PrefsOpenResult result;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir, ec)) {
    result.error = "cannot use the data folder " + dataDir.string() + ": " +
                   (ec ? ec.message() : std::string("it is not a folder"));
    return result;
  }
  DataDirLock lock;
  if (!lock.Acquire(dataDir, result.error)) {
    // A read-only folder without a lock file (a copied save): nothing can be
    // written there, so the game plays on it unlocked and never writes.
    if (access(dataDir.c_str(), W_OK) == 0 || Exists(dataDir / "prefs.lock")) return result;
    log.Warning("preferences: the save folder " + dataDir.string() + " is read-only and has no lock file (" +
                result.error + "); this game will not write to it");
    // Acquire left its reason here, and a successful result should carry no error. The lock stays
    // unheld on this path.
    result.error.clear();
  }

  const std::filesystem::path file = dataDir / "prefs.sqlite3";
  SqlitePreferences::OpenResult opened = SqlitePreferences::Open(file, log);
  if (opened.status == SqlitePreferences::OpenStatus::Damaged) {
    std::string moveError;
    const std::filesystem::path aside = MoveAside(file, moveError);
    if (aside.empty()) {
      result.error = "the save " + file.string() + " cannot be read (" + opened.reason + ") and " + moveError +
                     "; nothing was changed";
      return result;
    }
    log.Error("The save " + file.string() + " cannot be read: " + opened.reason + ". It was kept as " + aside.string() +
              " and the game starts with a fresh save.");
    // The old name is free now. There is no second move: if this open also reports damage, the
    // check below returns it as a failure.
    opened = SqlitePreferences::Open(file, log);
  }
  if (opened.status != SqlitePreferences::OpenStatus::Ok) {
    result.error = "cannot open the save " + file.string() + ": " + opened.reason;
    return result;
  }
  opened.store->AdoptLock(std::move(lock));
  result.store = std::shared_ptr<SqlitePreferences>(std::move(opened.store));
  return result;
}

std::filesystem::path DefaultDataDir() {
  // XDG asks that a relative value be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / "vornmart";
  const char* home = std::getenv("HOME");
  std::string homeDir = home && home[0] ? home : "";
  if (homeDir.empty()) {
    passwd pw{};
    passwd* found = nullptr;
    char buf[4096];
    // The strings found points to live in buf, so pw_dir is copied into homeDir before buf goes
    // out of scope.
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir) homeDir = found->pw_dir;
  }
  if (homeDir.empty()) homeDir = ".";
  return std::filesystem::path(homeDir) / ".local" / "share" / "vornmart";
}

}  // namespace engine
