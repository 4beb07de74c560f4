/*
 * Checks what the store controller does when a game starts and what its calls do afterwards, seen
 * through the HUD, the panels and the stored keys. A test seeds a preferences store in memory,
 * builds a GameCore on it, steps frames and reads both sides back. The store is held by a shared
 * pointer and outlives the GameCore, so a second GameCore on the same store stands for a restart.
 * Keys that a start should read are set before the GameCore is built, because part of the reading
 * happens during construction. Objects that a test adds for the start to find go in before the
 * first Step.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/VornRef.h"
#include "game/customize/VornCustomColor.h"
#include "tests/storecore/StoreCoreScene.h"
#include "vornkit/VornBackend.h"

using storecore::GameCore;

namespace {

using Stored = std::variant<std::string, float>;

// Asks for the kind of each key first, so a number stored as text stays text in the copy.
// Comparing two snapshots then compares kinds as well as values: the text "1" does not equal 1.0f.
std::map<std::string, Stored> Snapshot(const engine::MemoryPreferences& prefs) {
  std::map<std::string, Stored> out;
  for (const std::string& key : prefs.Keys()) {
    if (prefs.Kind(key) == engine::PrefKind::Text)
      out[key] = prefs.GetString(key);
    else
      out[key] = prefs.GetFloat(key);
  }
  return out;
}

}  // namespace

TEST(ControllerStartTest, FirstLaunchWritesExactlyTheDefaultsAndASecondStartRewritesNone) {
  auto prefs = std::make_shared<engine::MemoryPreferences>();
  {
    // The inner scope ends this game before the writes are counted, so anything written while it
    // shuts down is not charged to the second start.
    GameCore game(prefs);
    game.Step();
    // Compared as a whole map, so a key too many fails the test just as a missing one does. A new
    // first-launch default has to be added here.
    const std::map<std::string, Stored> want = {{"CashValue", 700.0f},
                                                {"LevelStore", 1.0f},
                                                {"storeName", std::string("超市")},
                                                {"_Colorr", 1.0f},
                                                {"_Colorg", 0.0f},
                                                {"_Colorb", 0.0f},
                                                {"_Colora", 1.0f},
                                                {"VornMusic", std::string("on")},
                                                {"VornSound", 1.0f},
                                                {"VornEffect", 1.0f},
                                                {"VornLauncher", std::string("done")},
                                                {"resolution", 0.5f},
                                                {"LookXValue", 0.5f}};
    EXPECT_EQ(Snapshot(*prefs), want);
    EXPECT_EQ(game.controller->NameStore->text, "超市");
    EXPECT_EQ(game.controller->CashValue->text, "700.00$");
    EXPECT_EQ(game.controller->StoreLevel->text, "商店级别1");
    // The HUD is built with a fill of 0.5, so reading 0 shows that the start replaced it.
    EXPECT_FLOAT_EQ(game.controller->LevelValueFill->fillAmount, 0);
    EXPECT_FALSE(game.controller->IsStartGame);
    EXPECT_TRUE(game.flags->IsStoreStart);
    EXPECT_TRUE(game.ui->PanelTutorial0->activeSelf());
    EXPECT_FLOAT_EQ(game.renderer->renderScale(), 1.0f);
    EXPECT_EQ(game.controller->UIController, game.ui);
    EXPECT_EQ(game.controller->LinkerController, game.linker);
    EXPECT_EQ(game.controller->ModsController, game.mods);
  }
  const long writes = prefs->writeCount();
  GameCore again(prefs);
  // Three frames rather than one, so that a write repeated by the frame update would raise the
  // count too.
  again.Step(3);
  EXPECT_EQ(prefs->writeCount(), writes);
  EXPECT_TRUE(again.controller->IsStartGame);
  EXPECT_FALSE(again.flags->IsStoreStart);
  EXPECT_FALSE(again.ui->PanelTutorial0->activeSelf());
  EXPECT_EQ(again.controller->NameStore->text, "超市");
  // The bar shows the stored progress, none.
  EXPECT_FLOAT_EQ(again.controller->LevelValueFill->fillAmount, 0);
}

TEST(ControllerStartTest, ASavedNameIsReadAsItsFirstTwelveCharactersWithOneWarning) {
  struct Case {
    // cut is true where the shown name differs from the saved one, so it covers the dropped bytes
    // of the last case as well as the names that are too long.
    std::string saved, shown;
    bool cut;
  };
  std::string huge;
  // Each of these characters takes three bytes in UTF-8, which makes 300,000 bytes. Twelve
  // characters are 36 bytes here, so a cut that counted bytes would give a different name.
  for (int i = 0; i < 100000; ++i) huge += "超";
  const Case cases[] = {
      {"我的小超市", "我的小超市", false},
      {"abcdefghijkl", "abcdefghijkl", false},
      {"abcdefghijklm", "abcdefghijkl", true},
      {huge, "超超超超超超超超超超超超", true},
      {"\xff\xfe店", "店", true},  // bytes that are not UTF-8 are dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    auto prefs = std::make_shared<engine::MemoryPreferences>();
    // "done" is what a first launch leaves under this key, so this start counts as a later one and
    // shows the saved values.
    prefs->SetString("VornLauncher", "done");
    prefs->SetString("storeName", c.saved);
    GameCore game(prefs);
    game.engine.log().SetEcho(false);
    // Two frames, so that a warning given again on each frame would be counted twice.
    game.Step(2);
    EXPECT_EQ(game.controller->NameStore->text, c.shown);
    EXPECT_EQ(game.engine.log().Count("The saved store name is longer than 12 characters"), c.cut ? 1 : 0);
    EXPECT_EQ(prefs->GetString("storeName"), c.saved) << "the save keeps what it holds";
  }
}

TEST(ControllerStartTest, BlockTutorialFromTheSceneShowsNoTutorialAtFirstLaunch) {
  GameCore game(std::make_shared<engine::MemoryPreferences>(), true);
  // Runs 2.5 seconds of game time instead of one frame, so that a panel opened after a delay would
  // be noticed as well. The launch itself is still recorded as done.
  game.Run(2.5f);
  EXPECT_FALSE(game.ui->PanelTutorial0->activeSelf());
  EXPECT_FALSE(game.ui->PanelTutorial1->activeSelf());
  EXPECT_EQ(game.prefs->GetString("VornLauncher"), "done");
}

TEST(ControllerStartTest, CashShowsTwoDecimalsAndTheStoredLevel) {
  auto prefs = std::make_shared<engine::MemoryPreferences>();
  prefs->SetString("VornLauncher", "done");
  prefs->SetFloat("LevelStore", 3);
  // The last amount is rounded, not cut off: 1234.567 shows as 1234.57. Each round builds a new
  // game on the same store, so the level set once above holds for all three.
  for (auto [cash, shown] : {std::pair{2.5f, "2.50$"}, {0.0f, "0.00$"}, {1234.567f, "1234.57$"}}) {
    prefs->SetFloat("CashValue", cash);
    GameCore game(prefs);
    game.Step();
    EXPECT_EQ(game.controller->CashValue->text, shown);
    EXPECT_EQ(game.controller->StoreLevel->text, "商店级别3");
  }
}

TEST(ControllerStartTest, EmptyShopFollowsTheItemCount) {
  GameCore game;
  game.Step();
  EXPECT_TRUE(game.controller->IsEmptyShop);
  // The count is changed directly, and the flag is expected to follow after the next frame, hence
  // the Step before it is read again.
  game.controller->TotalItems = 4;
  game.Step();
  EXPECT_FALSE(game.controller->IsEmptyShop);
}

TEST(LevelTest, ProgressOfTwoRaisesTheLevelAndClearsTheProgress) {
  auto prefs = std::make_shared<engine::MemoryPreferences>();
  prefs->SetString("VornLauncher", "done");
  prefs->SetFloat("LevelStore", 1);
  prefs->SetFloat("LevelPicker", 2);
  GameCore game(prefs);
  // No Step has run yet: building the GameCore is enough to turn the pending progress of 2 into a
  // level. The bar stands at 0.01 right after the rise and drops to 0 at the next
  // LevelInformations call below.
  EXPECT_FLOAT_EQ(game.controller->LevelValueFill->fillAmount, 0.01f);
  EXPECT_FLOAT_EQ(prefs->GetFloat("LevelStore"), 2);
  EXPECT_FLOAT_EQ(prefs->GetFloat("LevelPicker"), 0);
  EXPECT_EQ(game.controller->StoreLevel->text, "商店级别2");
  EXPECT_TRUE(game.levelUp->isPlaying());
  // Nothing pending any more: the next call keeps the level.
  game.levelUp->Stop();
  // The sound was stopped just before and no frame runs in between, so a playing source after this
  // call could only mean a second level-up.
  game.controller->LevelInformations();
  EXPECT_FLOAT_EQ(prefs->GetFloat("LevelStore"), 2);
  EXPECT_FLOAT_EQ(game.controller->LevelValueFill->fillAmount, 0);
  EXPECT_FALSE(game.levelUp->isPlaying());
}

TEST(MusicTest, TheSoundButtonFlipsOnAndOffAndIgnoresAnythingElse) {
  auto prefs = std::make_shared<engine::MemoryPreferences>();
  prefs->SetString("VornLauncher", "done");
  prefs->SetString("VornMusic", "on");
  {
    GameCore game(prefs);
    game.Step();
    EXPECT_FLOAT_EQ(game.music->volume, 1);
    game.linker->SoundBtn->Press();
    EXPECT_FLOAT_EQ(game.music->volume, 0);
    EXPECT_EQ(prefs->GetString("VornMusic"), "off");
    game.linker->SoundBtn->Press();
    EXPECT_FLOAT_EQ(game.music->volume, 1);
    EXPECT_EQ(prefs->GetString("VornMusic"), "on");
    // A third press leaves "off" in the store, which the restart below depends on.
    game.linker->SoundBtn->Press();
  }
  // A restart with "off" starts muted.
  {
    GameCore game(prefs);
    game.Step();
    EXPECT_FLOAT_EQ(game.music->volume, 0);
  }
  // "" and a float written by a volume toggle: nothing happens.
  for (bool asFloat : {false, true}) {
    if (asFloat)
      prefs->SetFloat("VornMusic", 1);
    else
      prefs->SetString("VornMusic", "");
    GameCore game(prefs);
    game.Step();
    // 0.4 is neither the muted nor the full volume, so a switch in either direction would show.
    game.music->volume = 0.4f;
    // Counted after the first frame, so that writes made by the start are not mistaken for writes
    // made by SetMusicMode.
    const long writes = prefs->writeCount();
    game.controller->SetMusicMode();
    EXPECT_FLOAT_EQ(game.music->volume, 0.4f);
    EXPECT_EQ(prefs->writeCount(), writes);
  }
}

TEST(ButtonsTest, FixedButtonsOpenAndCloseTheirPanels) {
  GameCore game;
  game.Step();
  // The panels are built inactive, so this one has to be opened first for the button to have
  // something to close.
  game.ui->PanelComputer->SetActive(true);
  game.linker->TurnOff->Press();
  EXPECT_FALSE(game.ui->PanelComputer->activeSelf());
  game.linker->SettingBtn->Press();
  EXPECT_TRUE(game.ui->PanelSettings->activeSelf());
  // No player in this scene: the eraser buttons do nothing and break nothing.
  EXPECT_TRUE(game.linker->ActiveEraser->Press());
  EXPECT_TRUE(game.linker->EmptyHand->Press());
}

namespace {
// Counts activations and deactivations. The active state alone would not reveal an object switched
// off and on again within one call, since it ends as it began.
struct ActivationProbe : engine::Behaviour {
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};
}  // namespace

TEST(OutlineTest, SetOutlineTwiceTouchesNothingTheSecondTime) {
  GameCore game;
  std::vector<ActivationProbe*> probes;
  // Mixed starting states: the first SetOutline(true) has to switch two objects on and find one
  // already on.
  for (bool startActive : {false, true, false}) {
    engine::GameObject& o = game.scene().Create("Outline");
    probes.push_back(&o.AddComponent<ActivationProbe>());
    o.SetActive(startActive);
    game.controller->OutlineCOMPO.push_back(&o);
  }
  game.controller->OutlineCOMPO.push_back(nullptr);  // a missing entry is skipped
  game.Step();
  // Gives one pair of enables and disables per probe, in creation order, so two moments compare
  // with a single equality.
  const auto counts = [&] {
    std::vector<std::pair<int, int>> c;
    for (auto* p : probes) c.emplace_back(p->enables, p->disables);
    return c;
  };
  game.controller->SetOutline(true);
  // Taken after the first call, because that call may well change the counts; the second call must
  // leave every pair as it is.
  const auto once = counts();
  for (auto* o : game.controller->OutlineCOMPO)
    if (o) {
      EXPECT_TRUE(o->activeSelf());
    }
  game.controller->SetOutline(true);
  EXPECT_EQ(counts(), once);
  game.controller->SetOutline(false);
  for (auto* o : game.controller->OutlineCOMPO)
    if (o) {
      EXPECT_FALSE(o->activeSelf());
    }
}

TEST(RestoreTest, OnlyTheAppliedExpansionBlockerDisappears) {
  auto prefs = std::make_shared<engine::MemoryPreferences>();
  prefs->SetString("_BoxOne", "done");
  GameCore game(prefs);
  // The blockers are assigned after construction but before the first Step, and it is during that
  // Step that the stored key hides BoxOne.
  game.controller->BoxOne = &game.scene().Create("BoxOne");
  game.controller->BoxTwo = &game.scene().Create("BoxTwo");
  game.Step();
  EXPECT_FALSE(game.controller->BoxOne->activeSelf());
  EXPECT_TRUE(game.controller->BoxTwo->activeSelf());
  prefs->SetString("_BoxTwo", "done");
  // Called directly, with no frame in between: it reads the keys again, so an expansion stored
  // while the game runs takes effect at this call.
  game.controller->UpdateBoxsRoom();
  EXPECT_FALSE(game.controller->BoxTwo->activeSelf());
}

TEST(RestoreTest, FirstLaunchPaintsTheStoreRedOnTheSecondMaterial) {
  GameCore game;
  auto grey = std::make_shared<engine::Material>(engine::Color::gray());
  auto wall = std::make_shared<engine::Material>(engine::Color::white());
  engine::GameObject& editor = game.scene().Create("ColorEditor");
  auto& colour = editor.AddComponent<VornCustomColor>();
  editor.SetActive(false);  // the editor is closed, found all the same
  auto& two = game.scene().Create("Shelf").AddComponent<engine::MeshRenderer>();
  // With two materials the colour goes to index 1 and the grey at index 0 stays; with a single
  // material index 0 is painted. Red is the first-launch default: _Colorr and _Colora are 1,
  // _Colorg and _Colorb are 0.
  two.SetSharedMaterials({grey, wall});
  auto& one = game.scene().Create("Wall").AddComponent<engine::MeshRenderer>();
  one.SetSharedMaterials({wall});
  // The null entry checks that a missing renderer is passed over without stopping the painting.
  colour.Renders = {&two, &one, nullptr};
  game.Step();
  EXPECT_EQ(game.controller->ColorManagement, &colour);
  EXPECT_EQ(two.materials()[0]->color, engine::Color::gray());
  EXPECT_EQ(two.materials()[1]->color, engine::Color::red());
  EXPECT_EQ(two.materials()[1]->GetColor("_Color"), engine::Color::red());
  EXPECT_EQ(one.materials()[0]->color, engine::Color::red());
  // The shared material itself is untouched: other objects keep their colour.
  EXPECT_EQ(wall->color, engine::Color::white());
}

TEST(RestoreTest, TheResolutionSliderValueSetsTheRenderScaleAtStart) {
  auto prefs = std::make_shared<engine::MemoryPreferences>();
  prefs->SetString("VornLauncher", "done");
  // 0.3 is expected to give a scale of 0.8, where the default of 0.5 gives 1.0 in the first-launch
  // test.
  prefs->SetFloat("resolution", 0.3f);
  GameCore game(prefs);
  game.Step();
  EXPECT_FLOAT_EQ(game.renderer->renderScale(), 0.8f);
}

TEST(RestoreTest, WithoutARendererTheScaleIsSkipped) {
  auto prefs = std::make_shared<engine::MemoryPreferences>();
  prefs->SetString("VornLauncher", "done");
  prefs->SetFloat("resolution", 0.3f);
  GameCore game(prefs);
  const float before = game.renderer->renderScale();
  // Withdrawn before the first frame, so the start finds no renderer to scale. The test still
  // holds its own pointer to the old one and can check that it was left alone.
  game.engine.services().Provide<engine::Renderer>(nullptr);
  game.Step();
  // The renderer that is no longer provided keeps its scale; the key is read, not rewritten.
  EXPECT_FLOAT_EQ(game.renderer->renderScale(), before);
  // Guards the test itself: had the scale been 0.8 from the beginning, finding it unchanged would
  // prove nothing.
  EXPECT_NE(before, 0.8f);
  EXPECT_FLOAT_EQ(prefs->GetFloat("resolution"), 0.3f);
  EXPECT_TRUE(game.controller->IsStartGame);
}
