#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/prefs/OpenPreferences.h"
#include "game/core/VornRef.h"
#include "game/core/WorldRecord.h"
#include "game/stock/VornReference.h"
#include "tests/scenes/StoreFixture.h"
#include "tests/support/TempDir.h"

namespace scenes_test {
namespace {

void CopyEveryKey(const engine::Preferences& from, engine::Preferences& to) {
  for (const std::string& key : from.Keys()) {
    switch (from.Kind(key)) {
      case engine::PrefKind::Text:
        to.SetString(key, from.GetString(key));
        break;
      case engine::PrefKind::Float:
        to.SetFloat(key, from.GetFloat(key));
        break;
      default:
        to.SetInt(key, from.GetInt(key));
    }
  }
}

std::vector<std::string> InstanceIds(const std::vector<std::string>& lines) {
  std::vector<std::string> ids;
  for (const std::string& l : lines) ids.emplace_back(WorldRecord::Split(l)->instance());
  return ids;
}

struct ShiftedKindsTest : FurnishedStoreTest {
  TempDir dir;
  engine::Log log;

  // Saves the store to a file whose kind column is shifted on every row
  // (text as float, float as integer, integer as text), then starts the game
  // on what that file gives back.
  void RestartOnAShiftedSave() {
    log.SetEcho(false);
    {
      engine::PrefsOpenResult r = engine::OpenPreferences(dir.path(), log);
      ASSERT_TRUE(r) << r.error;
      CopyEveryKey(*prefs, *r.store);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE prefs SET kind = (kind + 1) % 3", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    engine::PrefsOpenResult r = engine::OpenPreferences(dir.path(), log);
    ASSERT_TRUE(r) << r.error;
    prefs = std::make_shared<RecordingPreferences>();
    CopyEveryKey(*r.store, *prefs);
    prefs->written.clear();
    Restart();
  }
};

// Every value of a save whose kinds were shifted is read by what it holds:
// the start writes no default over the cash and the level, the saved units
// come back, and a new unit joins their list with an instance id of its own.
TEST_F(ShiftedKindsTest, AShiftedSaveIsPlayedAsItWasAndANewUnitJoinsTheKeptList) {
  PlaceUnit(0);
  PlaceUnit(0, {-3, 0, 21.5f}, {-3, 0.05f, 18.8f});
  prefs->SetFloat(VornRef::CashValue, 194.5f);
  prefs->SetFloat(VornRef::StoreLevel, 10);
  const std::vector<std::string> saved = LinesNamed(ShelfUnit().OBJ->name);
  ASSERT_EQ(saved.size(), 2u);

  RestartOnAShiftedSave();
  run->Seconds(1);
  EXPECT_TRUE(log.Contains("\"GamePlayContainers\" has kind 1 (float) but holds a text"));
  EXPECT_EQ(Placed().size(), 2u);
  for (const std::string& key : {VornRef::CashValue, VornRef::StoreLevel, VornRef::ContainerGamePlay})
    EXPECT_EQ(std::count(prefs->written.begin(), prefs->written.end(), key), 0) << key << " was written at start";
  EXPECT_EQ(prefs->GetFloat(VornRef::CashValue), 194.5f);
  EXPECT_EQ(prefs->GetFloat(VornRef::StoreLevel), 10.0f);

  PlaceUnit(0, {3, 0, 21.5f}, {3, 0.05f, 18.8f});
  const std::vector<std::string> now = LinesNamed(ShelfUnit().OBJ->name);
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(now.begin(), now.begin() + 2), saved);
  const std::vector<std::string> before = InstanceIds(saved);
  EXPECT_EQ(std::count(before.begin(), before.end(), InstanceIds(now).back()), 0) << now.back();
}

}  // namespace
}  // namespace scenes_test
