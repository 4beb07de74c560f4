#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/storecore/StoreCoreScene.h"

using storecore::GameCore;

// A fixed key holding another kind than its readers expect is named once in
// the log. One that reads faithfully is read; one that does not is copied
// aside, and no default of the first launch is written over either.
TEST(SavedKindsTest, AFixedKeyOfAnotherKindIsNamedOnceAndNoDefaultIsWrittenOverIt) {
  auto prefs = std::make_shared<engine::MemoryPreferences>();
  prefs->SetString("CashValue", "lots");
  prefs->SetString("LevelStore", "10");
  prefs->SetFloat("storeName", 3);
  {
    GameCore game(prefs);
    game.Step();
    const engine::Log& log = game.engine.log();
    EXPECT_TRUE(log.Contains("\"LevelStore\" holds a text, \"10\", where a float belongs; it reads as 10"));
    EXPECT_TRUE(log.Contains("\"CashValue\" holds a text, \"lots\", where a float belongs; it reads as missing"));
    for (const char* key : {"\"CashValue\"", "\"LevelStore\"", "\"storeName\""}) EXPECT_EQ(log.Count(key), 1) << key;
    EXPECT_EQ(game.controller->StoreLevel->text, "商店级别10");
    EXPECT_EQ(game.controller->CashValue->text, "0.00$");
  }
  EXPECT_EQ(prefs->GetString("CashValue"), "lots");
  EXPECT_EQ(prefs->GetString("LevelStore"), "10");
  EXPECT_EQ(prefs->GetFloat("storeName"), 3.0f);
  EXPECT_EQ(prefs->GetString("CashValue.unread"), "lots");
  EXPECT_EQ(prefs->GetFloat("storeName.unread"), 3.0f);
  EXPECT_FALSE(prefs->HasKey("LevelStore.unread"));
  const long writes = prefs->writeCount();
  GameCore again(prefs);
  again.Step();
  EXPECT_EQ(again.engine.log().Count("where a float belongs"), 0);  // said once for the store
  EXPECT_EQ(prefs->writeCount(), writes);                           // the copies are made once
}
