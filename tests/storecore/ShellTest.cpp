/*
 * Checks what sits around the shop itself: scene loading, the advert bridge and service, the
 * naming panel and the tutorial. Scenes are registered with builder functions, and a test asks for
 * a load, steps, and then reads the active index or the build counts. The AdManager passes
 * requests on to the advert service and pays rewards into the stored cash. The naming and tutorial
 * tests add that bridge and service to a full game core, since the second tutorial page asks for
 * an advert.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiFactory.h"
#include "game/core/AdManager.h"
#include "game/core/LoginPanel.h"
#include "game/core/VornRef.h"
#include "game/shell/AdvertPanels.h"
#include "game/shell/AdvertService.h"
#include "game/shell/VornLoading.h"
#include "game/shell/VornMain.h"
#include "tests/storecore/StoreCoreScene.h"
#include "vornkit/VornBackend.h"

using engine::ui::UiFactory;
using storecore::GameCore;
using storecore::Headless;
using Vornkit::Enum::SceneLoadMode;

namespace {

// Four scenes that count how often each was built; each holds an AdManager.
struct Flow : Headless {
  std::vector<int> builds = std::vector<int>(4, 0);
  Flow() {
    // The builders capture this, so a Flow must stay at the address where it was constructed for
    // the counts to land in the right object.
    for (int i = 0; i < 4; ++i)
      engine.scenes().Register(i, "Scene" + std::to_string(i), [this, i](engine::Engine& e) {
        ++builds[static_cast<std::size_t>(i)];
        e.scene().Create("AdManager").AddComponent<AdManager>();
      });
    // Starting at index 1 leaves a scene on each side, so back and next both have a target.
    engine.scenes().LoadNow(engine, 1);
    Step();
  }
  // The cast lets a const method reach scenes(); the index is just read.
  int active() const { return const_cast<Flow*>(this)->engine.scenes().activeSceneIndex(); }
};

}  // namespace

TEST(SceneFlowTest, EachLoadModePicksItsBuildIndex) {
  struct Case {
    SceneLoadMode mode;
    int value, from, want;
  };
  const std::vector<Case> cases = {{SceneLoadMode::next, 0, 1, 2},
                                   {SceneLoadMode::back, 0, 1, 0},
                                   {SceneLoadMode::target, 3, 1, 3},
                                   {SceneLoadMode::refesh, 0, 1, 1},
                                   {static_cast<SceneLoadMode>(4), 2, 1, 1}};
  for (const Case& c : cases) {
    Flow f;
    ASSERT_EQ(f.active(), c.from);
    // Refreshing leaves the active index at 1, so the build count is what shows the reload: it
    // must rise by one. Mode 4 is outside the enumeration and must leave both index and count
    // alone.
    const int before = f.builds[static_cast<std::size_t>(c.want)];
    VornBackend::LoadSceneMode(f.engine, c.mode, c.value);
    f.Step();
    EXPECT_EQ(f.active(), c.want) << static_cast<int>(c.mode);
    const bool loads = static_cast<int>(c.mode) != 4;
    EXPECT_EQ(f.builds[static_cast<std::size_t>(c.want)], before + (loads ? 1 : 0)) << static_cast<int>(c.mode);
  }
}

TEST(SceneFlowTest, AnIndexOutsideTheBuildIsLoggedAndNothingLoads) {
  Flow f;
  // Indices 0 to 3 are registered, so 9 must be refused and the current scene kept.
  VornBackend::LoadSceneMode(f.engine, SceneLoadMode::target, 9);
  f.Step();
  EXPECT_EQ(f.active(), 1);
  EXPECT_TRUE(f.engine.log().Contains("not in the build"));
}

TEST(SceneFlowTest, LoadingLeadsToIndexOneAfterThreeSecondsAndStartGoesNext) {
  Headless h;
  int menuBuilds = 0, gameBuilds = 0;
  h.engine.scenes().Register(0, "Loading",
                             [](engine::Engine& e) { e.scene().Create("Loading").AddComponent<VornLoading>(); });
  h.engine.scenes().Register(1, "Menu", [&](engine::Engine& e) {
    ++menuBuilds;
    e.scene().Create("Menu").AddComponent<VornMain>();
  });
  h.engine.scenes().Register(2, "Game", [&](engine::Engine&) { ++gameBuilds; });
  h.engine.scenes().LoadNow(h.engine, 0);
  // 2.9 s and then 3.1 s in all bracket the three-second wait.
  h.Run(2.9f);
  EXPECT_EQ(menuBuilds, 0);
  h.Run(0.2f);
  EXPECT_EQ(menuBuilds, 1);
  EXPECT_EQ(h.engine.scenes().activeSceneIndex(), 1);
  // From index 1 the next scene is 2; its build is counted after the Step.
  h.scene().FindObjectOfType<VornMain>()->StartGame();
  h.Step();
  EXPECT_EQ(gameBuilds, 1);
}

TEST(AdBridgeTest, TheFirstBridgeSurvivesAndALaterOneDestroysItself) {
  Flow f;
  AdManager* first = AdManager::Instance(f.engine);
  ASSERT_NE(first, nullptr);
  // Remembered to show that the survivor is the original object; a count of one would also hold if
  // the newcomer had replaced it.
  engine::GameObject* firstObject = &first->gameObject();
  // The builder of scene 2 creates another AdManager while the first comes along from scene 1.
  // After two steps the newcomer must be gone.
  VornBackend::LoadSceneMode(f.engine, SceneLoadMode::next, 0);
  f.Step(2);
  EXPECT_EQ(AdManager::Instance(f.engine), first);
  const auto bridges = f.scene().FindObjectsOfType<AdManager>();
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(&bridges[0]->gameObject(), firstObject);
}

TEST(AdBridgeTest, TheMoneyRewardPaysTwoHundredEachTimeAndOthersNothing) {
  Headless h;
  h.prefs->SetFloat("CashValue", 700);
  auto& bridge = h.scene().Create("AdManager").AddComponent<AdManager>();
  bridge.showRewardedVideo("GetMoney");
  EXPECT_FLOAT_EQ(h.prefs->GetFloat("CashValue"), 900);
  bridge.showRewardedVideo("GetMoney");
  EXPECT_FLOAT_EQ(h.prefs->GetFloat("CashValue"), 1100);
  const long writes = h.prefs->writeCount();
  // The reward name has to match exactly: another case or a trailing space pays nothing. The write
  // counter shows that the cash is not even rewritten.
  for (const char* other : {"", "getmoney", "GetMoney ", "Gems"}) bridge.showRewardedVideo(other);
  EXPECT_EQ(h.prefs->writeCount(), writes);
  // Without an advert service the requests show nothing and break nothing.
  bridge.ShowAD();
  bridge.ShowVideo("GetMoney");
  EXPECT_FLOAT_EQ(h.prefs->GetFloat("CashValue"), 1100);
}

// A desktop has no advert network: every interstitial request is answered at
// once and nothing covers the game.
TEST(AdvertServiceTest, AnInterstitialRequestShowsNothing) {
  Headless h;
  AdvertService& ads = AdvertService::Install(h.engine);
  auto& bridge = h.scene().Create("AdManager").AddComponent<AdManager>();
  h.Step();
  // The service counts and logs each of these requests although it shows nothing.
  for (int i = 0; i < 3; ++i) bridge.ShowAD();
  h.Step();
  EXPECT_EQ(ads.interstitialsRequested(), 3);
  EXPECT_EQ(h.engine.log().Count("none shown"), 3);
  for (engine::ui::Canvas* canvas : h.scene().FindObjectsOfType<engine::ui::Canvas>(true))
    for (engine::Transform* panel : canvas->transform().children())
      EXPECT_FALSE(panel->gameObject().activeInHierarchy()) << panel->gameObject().name;
  // A request name the service does not handle returns false.
  EXPECT_FALSE(ads.Call("showBanner"));
}

TEST(AdvertServiceTest, ARewardedVideoCountsDownFiveSecondsThenPaysOnce) {
  Headless h;
  h.prefs->SetFloat("CashValue", 700);
  AdvertService& ads = AdvertService::Install(h.engine);
  auto& bridge = h.scene().Create("AdManager").AddComponent<AdManager>();
  h.Step();
  bridge.ShowVideo("GetMoney");
  AdvertPanels& panels = ads.panels();
  EXPECT_TRUE(panels.PanelRewarded->activeInHierarchy());
  EXPECT_EQ(panels.Countdown->text, "5");
  EXPECT_NE(panels.RewardTitle->text.find("$200"), std::string::npos);
  bridge.ShowVideo("GetMoney");  // ignored while one runs
  // After 2.1 s there are 2.9 s left, shown rounded up as 3.
  h.Run(2.1f);
  EXPECT_EQ(panels.Countdown->text, "3");
  h.Run(2.7f);
  EXPECT_FLOAT_EQ(h.prefs->GetFloat("CashValue"), 700);
  // At 4.8 s nothing was paid yet; 5.2 s in all is past the countdown, so 700 + 200 = 900.
  h.Run(0.4f);
  EXPECT_FALSE(panels.PanelRewarded->activeSelf());
  EXPECT_FLOAT_EQ(h.prefs->GetFloat("CashValue"), 900);
  // Long enough for a second five-second video to finish, so a queued repeat would show up as
  // 1100.
  h.Run(6);
  EXPECT_FLOAT_EQ(h.prefs->GetFloat("CashValue"), 900);
}

TEST(AdvertServiceTest, ThePanelsSurviveASceneChange) {
  Flow f;
  AdvertService& ads = AdvertService::Install(f.engine);
  AdManager::Instance(f.engine)->ShowAD();
  // The address is taken before the load and compared after it, so the check is for the same
  // canvas and not for a new one like it.
  engine::GameObject* canvas = &ads.panels().gameObject();
  VornBackend::LoadSceneMode(f.engine, SceneLoadMode::next, 0);
  f.Step(2);
  EXPECT_EQ(&ads.panels().gameObject(), canvas);
  EXPECT_FALSE(canvas->isDestroyed());
}

namespace {

// The game core with an advert service and the naming panel's field and button.
struct NamingScene : GameCore {
  AdvertService* ads = nullptr;
  engine::ui::InputField* field = nullptr;
  engine::ui::Button* confirm = nullptr;
  explicit NamingScene(std::shared_ptr<engine::MemoryPreferences> store) : GameCore(std::move(store)) {
    ads = &AdvertService::Install(engine);
    scene().Create("AdManager").AddComponent<AdManager>();
    // Field and button go under the naming panel. LoginPanel finds them by itself, as the tests do
    // not assign them.
    engine::Transform* panel = &ui->PanelLoginName->transform();
    field = &UiFactory::CreateInputField(scene(), "Name", panel, "店名", {0, 50}, {500, 80});
    confirm = &UiFactory::CreateButton(scene(), "BtnVerifie", panel, "确定", {0, -80}, {200, 80});
  }
};

// With the launcher mark set the game takes this for a later launch, so no tutorial opens by
// itself and the given name is kept.
std::shared_ptr<engine::MemoryPreferences> Launched(const std::string& name) {
  auto prefs = std::make_shared<engine::MemoryPreferences>();
  prefs->SetString("VornLauncher", "done");
  prefs->SetString("storeName", name);
  return prefs;
}

}  // namespace

TEST(NamingTest, RenamingPrefillsFollowsTheFieldAndStartsNoTutorial) {
  NamingScene s(Launched("老街小店"));
  s.Step();
  // This opens the panel, raises BlockTutorial and provides the LoginPanel component, which fills
  // the field with the stored name before another Step.
  s.controller->SetNameChange();
  EXPECT_TRUE(s.controller->BlockTutorial);
  EXPECT_TRUE(s.ui->PanelLoginName->activeSelf());
  auto* login = s.ui->PanelLoginName->GetComponent<LoginPanel>();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->BtnVerifie, s.confirm);
  EXPECT_EQ(login->fieldValue, s.field);
  EXPECT_EQ(s.field->text(), "老街小店");
  s.Step();
  EXPECT_TRUE(s.confirm->interactable);
  // A blank name leaves confirm in view but disabled.
  for (const char* blank : {"", "   ", "\u3000 \t"}) {
    // The last case mixes an ideographic space, a plain space and a tab, so wide blanks count as
    // blank too. The state of the confirm button follows the text during the Step.
    s.field->SetText(blank);
    s.Step();
    EXPECT_TRUE(s.confirm->gameObject().activeSelf()) << blank;
    EXPECT_FALSE(s.confirm->interactable) << blank;
  }
  s.field->SetText("街");
  s.Step();
  EXPECT_TRUE(s.confirm->interactable);
  s.field->SetText("  Corner 12 ");
  s.Step();
  // Spaces at both ends are cut; the one inside the name stays.
  s.confirm->Press();
  EXPECT_EQ(s.prefs->GetString("storeName"), "Corner 12");  // trimmed
  EXPECT_EQ(s.controller->NameStore->text, "Corner 12");
  EXPECT_TRUE(s.flags->IsStoreStart);
  // 2.5 s is past the two-second page change, so with BlockTutorial set neither page may be open.
  s.Run(2.5f);
  EXPECT_FALSE(s.ui->PanelTutorial0->activeSelf());
  EXPECT_FALSE(s.ui->PanelTutorial1->activeSelf());
}

TEST(NamingTest, ConfirmingWithoutABlockStartsTheTutorialAndAnEmptyNameIsRefused) {
  NamingScene s(Launched(""));
  s.Step();
  s.ui->PanelLoginName->SetActive(true);
  // Added by hand instead of through SetNameChange, so BlockTutorial stays unset and confirming
  // goes on to the tutorial.
  auto& login = s.ui->PanelLoginName->AddComponent<LoginPanel>();
  EXPECT_EQ(s.field->text(), "");
  s.Step();
  EXPECT_FALSE(s.confirm->interactable);
  // Called directly, past the disabled button: the method refuses a blank name itself, whatever
  // the state of the button.
  login.NextTutorial();  // nothing typed
  EXPECT_EQ(s.prefs->GetString("storeName"), "");
  EXPECT_FALSE(s.ui->PanelTutorial0->activeSelf());
  s.field->SetText("   ");
  login.NextTutorial();  // only spaces
  EXPECT_EQ(s.prefs->GetString("storeName"), "");
  s.field->SetText("好邻居");
  s.Step();
  s.confirm->Press();
  EXPECT_EQ(s.prefs->GetString("storeName"), "好邻居");
  EXPECT_TRUE(s.ui->PanelTutorial0->activeSelf());
}

TEST(TutorialTest, TheFirstPageGivesWayToTheSecondAfterTwoSecondsWithAnAdvert) {
  NamingScene s(std::make_shared<engine::MemoryPreferences>());
  s.Step();
  EXPECT_TRUE(s.ui->PanelTutorial0->activeSelf());
  EXPECT_FALSE(s.ui->PanelTutorial1->activeSelf());
  // 1.8 s is still under the two seconds and 2.1 s is past them. The advert request comes with the
  // page change, not with the first page.
  s.Run(1.8f);
  EXPECT_TRUE(s.ui->PanelTutorial0->activeSelf());
  EXPECT_EQ(s.ads->interstitialsRequested(), 0);
  s.Run(0.3f);
  EXPECT_FALSE(s.ui->PanelTutorial0->activeSelf());
  EXPECT_TRUE(s.ui->PanelTutorial1->activeSelf());
  EXPECT_EQ(s.engine.log().Count("教学"), 1);
  EXPECT_EQ(s.ads->interstitialsRequested(), 1);
}

TEST(TutorialTest, TheTutorialButtonShowsTheSecondPageAtOnceAndAsksForOneAdvert) {
  NamingScene s(Launched("超市"));
  s.Step();
  // The page opens inside the press, without a Step. The log count and the request count of 1 show
  // that the advert is asked for once.
  s.linker->TutorialBtn->Press();
  EXPECT_TRUE(s.ui->PanelTutorial1->activeSelf());
  EXPECT_FALSE(s.ui->PanelTutorial0->activeSelf());
  EXPECT_EQ(s.engine.log().Count("教学"), 1);
  EXPECT_EQ(s.ads->interstitialsRequested(), 1);
}
