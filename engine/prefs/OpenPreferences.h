#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferences.h"

namespace engine {

struct PrefsOpenResult {
  std::shared_ptr<SqlitePreferences> store;  // null on failure
  std::string error;                         // plain words, when store is null
  explicit operator bool() const { return store != nullptr; }
};

// Opens the save of a data folder: DIR/prefs.sqlite3, creating DIR when it is
// missing, and keeps DIR locked against a second game for as long as the store
// lives. A damaged or foreign file is reported in the log, moved aside as
// prefs.sqlite3.damaged-<date>-<time> (with its -wal and -shm) and replaced by
// a fresh store; it is never deleted. Fails when another process holds the
// folder or the folder cannot be used at all. The log must outlive the store.
PrefsOpenResult OpenPreferences(const std::filesystem::path& dataDir, Log& log);

// $XDG_DATA_HOME/vornmart, else ~/.local/share/vornmart.
std::filesystem::path DefaultDataDir();

}  // namespace engine
