#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/art/WorldText.h"
#include "game/business/DayLedger.h"
#include "game/core/StoreLayout.h"
#include "game/core/VornController.h"
#include "game/customers/CashRegister.h"
#include "game/player/VornCharacter.h"
#include "tests/scenes/SceneFixture.h"

namespace scenes_test {
namespace {

using engine::Vector3;
using game::StoreLayout;

// The keys a first launch writes, and nothing else.
const std::set<std::string> kFirstLaunchKeys = {
    "CashValue",   "LevelStore", "storeName",  "_Colorr",   "_Colorg",   "_Colorb",    "_Colora",     "resolution",
    "CashierLook", "LookXValue", "LookYValue", "VornMusic", "VornSound", "VornEffect", "VornLauncher"};

// Looks the manager up on every call, so it stays right after a new Start. The result is
// dereferenced, so the scene must hold one.
BooleanManager& Flags(engine::Engine& e) { return *e.scene().FindObjectOfType<BooleanManager>(true); }

// Turns the camera so that it looks from where it is at a world point.
void LookAt(engine::Transform& camera, Vector3 target) {
  camera.SetRotation(engine::Quaternion::LookRotation(target - camera.position()));
}

// Puts the player somewhere, standing, with no dialog open, and lets the
// physics catch up.
void PlaceAt(GameSceneTest& t, Vector3 feet, float yaw = 0) {
  t.DismissTutorial();
  t.player().SetPosition(feet);
  // Turns only the camera, and walking follows it. Yaw 0 faces +z, 90 faces +x towards the
  // right-hand wall and 180 faces -z towards the sign door.
  t.camera().SetLocalEulerAngles({0, yaw, 0});
  t.run->Step(2);
}

// Null counts as hidden. activeInHierarchy also turns false when a parent is switched off, which
// activeSelf would miss.
bool Shown(const engine::ui::Button* b) { return b && b->gameObject().activeInHierarchy(); }

// What a button's label says.
std::string LabelOf(const engine::ui::Button* b) {
  // A button without this child gives "?", so the label comparison fails with a readable value
  // instead of a crash.
  const engine::Transform* label = b->transform().Find("LabelBack/Label");
  return label ? label->gameObject().GetComponent<engine::ui::Text>()->text : "?";
}

TEST_F(GameSceneTest, BuildsWithoutErrorsAndHasEveryContractObject) {
  // One second lets the first frames run, so errors raised after building are collected too.
  run->Seconds(1);
  // Comparing with an empty list instead of asking for emptiness makes gtest print the messages
  // when it fails.
  EXPECT_EQ(run->Errors(), std::vector<std::string>{});
  engine::Scene& s = engine().scene();
  const char* names[] = {"GameController",
                         "AudioManager",
                         "Player",
                         "Main Camera",
                         "HolderBox",
                         "Canvas",
                         "NameStore",
                         "CashValue",
                         "StoreLevel",
                         "LevelValueFill",
                         "Notifications",
                         "CashRegister",
                         "CameraReference",
                         "CashierTrigger",
                         "ScanTrigger",
                         "TriggerTrash",
                         "BoxDestroyer",
                         "InteractComputer",
                         "BoxOne",
                         "BoxTwo",
                         "CustomerPoints",
                         "WinsoundNextLevel",
                         "BoxOpenSound",
                         "StoneImpactFround",
                         "etfx_explosion_laserTrash",
                         "etfx_explosion_scan",
                         "SoundEnterdNPC",
                         "openDoorSound",
                         "doorCloseSound",
                         "Crafting Metallic item 5",
                         "Earn",
                         "ItemPut1",
                         "ItemPut2",
                         "ItemPut3",
                         "BigBox1",
                         "BigBox2",
                         "Cash",
                         "Click",
                         "Sun",
                         "Basket Pick"};
  for (const char* n : names) EXPECT_NE(s.Find(n), nullptr) << n;
  EXPECT_NE(s.FindIncludingInactive("Eraser"), nullptr);
  EXPECT_NE(s.FindIncludingInactive("NotificationPref"), nullptr);

  // The music is the controller's first child; every named sound has its clip.
  engine::GameObject& gc = *refs().gameController;
  ASSERT_GT(gc.transform().childCount(), 0);
  EXPECT_EQ(gc.transform().GetChild(0)->gameObject().name, "BackgroundMusic");
  EXPECT_TRUE(gc.transform().GetChild(0)->gameObject().GetComponent<engine::AudioSource>()->loop);
  for (const auto& [name, source] : refs().store.sounds) EXPECT_TRUE(source && source->clip) << name;

  // Stations: doors and the computer on layer 15, the sign door's plate first.
  ASSERT_GE(refs().store.doors.size(), 5u);
  for (engine::GameObject* d : refs().store.doors) {
    EXPECT_EQ(d->layer(), 15) << d->name;
    std::string lower = d->name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(lower.rfind("door", 0), 0u) << d->name;
  }
  // The plate has to be child 0, because the sign door test below fetches it by index.
  EXPECT_EQ(refs().store.signDoor->transform().GetChild(0)->gameObject().name, "CloseStatus");
  EXPECT_EQ(refs().store.computer->layer(), 15);

  // The delivery points the deliveries need, and the counter's places.
  EXPECT_EQ(refs().store.listSmallBox.size(), 5u);
  EXPECT_EQ(refs().store.listBigBox.size(), 5u);
  EXPECT_FALSE(refs().store.listInsideRoom.empty());
  EXPECT_GE(refs().store.counterSlots.size(), 6u);
  EXPECT_GE(refs().store.baggingSlots.size(), 6u);
  EXPECT_GE(refs().store.spawnPoints.size(), 2u);
  EXPECT_FALSE(refs().store.waypoints.empty());
  EXPECT_FALSE(refs().store.customColorRenderers.empty());
}

// Without a sound device nothing is synthesised: the sources keep time with
// clips whose lengths are known without making them.
TEST_F(GameSceneTest, AHeadlessStoreMakesNoSound) {
  run->Seconds(1);
  const auto sources = engine().scene().FindObjectsOfType<engine::AudioSource>(true);
  ASSERT_GE(sources.size(), 18u);
  const engine::AudioSource* music = nullptr;
  for (const engine::AudioSource* s : sources) {
    ASSERT_NE(s->clip, nullptr) << s->gameObject().name;
    EXPECT_FALSE(s->clip->ready()) << s->clip->name();
    if (s->clip->name() == "Music") music = s;
  }
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->clip->length(), 16.0f);
}

// The chair by the computer desk is a chair, standing clear of the desk, not
// a bare box of one colour.
TEST_F(GameSceneTest, TheChairByTheDeskHasTheLookOfAChair) {
  const engine::GameObject* chair = engine().scene().Find("OfficeChair");
  ASSERT_NE(chair, nullptr);
  const auto* look = chair->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(look, nullptr);
  ASSERT_NE(look->mesh, nullptr);
  EXPECT_GT(look->mesh->vertexCount(), 24 * 4) << "more than a box";
  const auto* body = chair->GetComponent<engine::Collider>();
  ASSERT_NE(body, nullptr);
  const auto* desk = refs().store.computer->GetComponent<engine::Collider>();
  EXPECT_FALSE(body->bounds().Intersects(desk->bounds()));
}

TEST_F(GameSceneTest, SceneManagerBuildsTheThreeScenesByIndex) {
  engine::SceneManager& scenes = engine().scenes();
  EXPECT_EQ(scenes.IndexOf("Loading"), 0);
  EXPECT_EQ(scenes.IndexOf("Menu"), 1);
  EXPECT_EQ(scenes.IndexOf("Game"), 2);
  for (int index : {0, 1, 2}) {
    // The scenes are loaded in the order 0, 1, 2, so the game scene is the current one after the
    // loop.
    scenes.LoadNow(engine(), index);
    run->Step(2);
    EXPECT_EQ(run->Errors(), std::vector<std::string>{}) << scenes.NameOf(index);
  }
  EXPECT_NE(engine().scene().Find("GameController"), nullptr);
  // The advert bridge of the loading scene is still there, and only once.
  int bridges = 0;
  for (engine::GameObject* o : engine().scene().objects())
    if (o->name == "AdManager" && !o->isDestroyed()) ++bridges;
  EXPECT_EQ(bridges, 1);
}

TEST_F(GameSceneTest, FirstLaunchWritesItsKeysOnceAndTheHudShowsThem) {
  run->Step(10);
  const std::vector<std::string> keys = prefs->Keys();
  // And the day's ledger, which the clock keeps from the first frame on.
  std::set<std::string> written = kFirstLaunchKeys;
  written.insert(DayLedger::kKey);
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), written);
  EXPECT_EQ(refs().hud.CashValue->text, "700.00$");
  EXPECT_EQ(refs().hud.StoreLevel->text, "商店级别1");
  EXPECT_EQ(refs().hud.NameStore->text, "超市");
  EXPECT_FALSE(engine().scene().FindObjectOfType<VornController>()->IsStartGame);

  // A second start on the same store rewrites none of them.
  prefs->written.clear();
  Start();
  run->Step(10);
  for (const std::string& key : prefs->written) EXPECT_EQ(kFirstLaunchKeys.count(key), 0u) << key;
  EXPECT_TRUE(engine().scene().FindObjectOfType<VornController>()->IsStartGame);
  EXPECT_EQ(refs().hud.CashValue->text, "700.00$");
  EXPECT_EQ(refs().hud.NameStore->text, "超市");
}

TEST_F(GameSceneTest, ProgressOfTwoRaisesTheLevelAtTheNextStart) {
  // Progress 2 at level 1 is enough: the next start turns level 1 into 2 and sets the progress
  // back to 0.
  prefs->SetFloat("LevelPicker", 2);
  Start();
  EXPECT_FLOAT_EQ(prefs->GetFloat("LevelStore"), 2);
  EXPECT_FLOAT_EQ(prefs->GetFloat("LevelPicker"), 0);
  EXPECT_EQ(refs().hud.StoreLevel->text, "商店级别2");
  auto* fanfare = engine().scene().Find("WinsoundNextLevel")->GetComponent<engine::AudioSource>();
  EXPECT_TRUE(fanfare->isPlaying());
}

TEST_F(GameSceneTest, WalkingIntoAWallStops) {
  // On the shop floor facing the right-hand wall (the first expansion's blocker).
  PlaceAt(*this, {6, 0.05f, 9}, 90);
  run->input->SetVirtualAxis(engine::Input::kVertical, 1);
  run->Seconds(0.5f);
  // Checked on the way, since a player who never moved would also not pass the wall. From x 6 to
  // 7.5 in half a second means over 3 units a second.
  const float moving = player().position().x;
  EXPECT_GT(moving, 7.5f) << "the player walks";
  run->Seconds(2.5f);
  // kShopMaxX is taken as the middle of the wall, so its face lies half a thickness inside, and
  // the player's centre stops one radius before that. The allowed band runs from 0.3 short of this
  // point to 0.05 beyond it.
  const float wallFace = StoreLayout::kShopMaxX - StoreLayout::kWallThickness / 2;
  EXPECT_LT(player().position().x, wallFace - StoreLayout::kPlayerRadius + 0.05f);
  EXPECT_GT(player().position().x, wallFace - StoreLayout::kPlayerRadius - 0.3f);
  EXPECT_NEAR(player().position().z, 9, 0.05f);
  // Stays on the floor, not in it.
  EXPECT_GT(player().position().y, -0.05f);
  EXPECT_LT(player().position().y, 0.2f);
}

TEST_F(GameSceneTest, TheSignDoorOpensAndClosesTheStore) {
  PlaceAt(*this, {-0.5f, 0.05f, 1.1f}, 180);
  LookAt(camera(), {-0.5f, 1.2f, 0});
  run->Step(2);
  engine::ui::Button* interact = refs().hud.BtnInteract;
  ASSERT_TRUE(Shown(interact));
  EXPECT_EQ(LabelOf(interact), "开店");
  EXPECT_TRUE(Flags(engine()).IsClosed);
  // The state also in words, on both faces of the plate and on the HUD.
  const auto words = [&] {
    std::vector<std::string> out;
    for (const auto* face : refs().store.signDoor->GetComponentsInChildren<game::WorldText>(true))
      out.push_back(face->text);
    out.push_back(refs().hud.Business.StoreState->text);
    return out;
  };
  EXPECT_EQ(words(), (std::vector<std::string>{"已打烊", "已打烊", "已打烊"}));
  EXPECT_TRUE(interact->Press());
  EXPECT_FALSE(Flags(engine()).IsClosed);
  run->Seconds(1);
  EXPECT_EQ(words(), (std::vector<std::string>{"营业中", "营业中", "营业中"}));
  EXPECT_EQ(refs().store.signDoor->name, "dooropen");
  // The plate reads "open" in green from then on.
  auto* plate = refs().store.signDoor->transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(plate->sharedMaterials()[1]->color, game::Palette::SignGreen);
  // Swung inwards a quarter turn: the panel now points into the shop.
  const Vector3 panel = refs().store.signDoor->transform().right();
  EXPECT_NEAR(panel.z, 1, 0.01f);

  // Look at the opened leaf and close it again.
  LookAt(camera(), refs().store.signDoor->transform().position() + Vector3(0, 1.2f, 0.5f));
  run->Step(3);
  ASSERT_TRUE(Shown(interact));
  EXPECT_EQ(LabelOf(interact), "关店");
  EXPECT_TRUE(interact->Press());
  EXPECT_TRUE(Flags(engine()).IsClosed);
  run->Seconds(1);
  EXPECT_EQ(refs().store.signDoor->name, "doorclose");
  EXPECT_EQ(plate->sharedMaterials()[1]->color, game::Palette::SignRed);
  EXPECT_EQ(words(), (std::vector<std::string>{"已打烊", "已打烊", "已打烊"}));
}

TEST_F(GameSceneTest, TheCashierZoneHoldsThePlayerUntilTheLeaveButton) {
  // Walk from in front of the counter's cashier side into the zone.
  PlaceAt(*this, {5.0f, 0.05f, 1.6f}, 0);
  run->input->SetVirtualAxis(engine::Input::kVertical, 1);
  run->Seconds(1.0f);
  run->input->SetVirtualAxis(engine::Input::kVertical, 0);
  run->Step(2);
  EXPECT_TRUE(Flags(engine()).IsLocked);
  auto* counter = engine().scene().FindObjectOfType<CashRegister>();
  ASSERT_NE(counter, nullptr);
  EXPECT_TRUE(counter->IsLocked);
  // The zone puts the player on the register's own standing point, so the test asks for that point
  // and allows only 0.01 of difference.
  const Vector3 held = counter->StandingPoint();
  EXPECT_NEAR(player().position().x, held.x, 0.01f);
  EXPECT_NEAR(player().position().z, held.z, 0.01f);
  // Held: walking does nothing.
  run->input->SetVirtualAxis(engine::Input::kVertical, 1);
  // Half a second of free walking covers over 1.5 units, as the wall test shows, so staying within
  // 0.01 means the input is ignored.
  run->Seconds(0.5f);
  run->input->SetVirtualAxis(engine::Input::kVertical, 0);
  EXPECT_NEAR(player().position().z, held.z, 0.01f);

  ASSERT_TRUE(Shown(refs().hud.LeaveCash));
  EXPECT_TRUE(refs().hud.LeaveCash->Press());
  // Two steps pass before the check, so a zone that caught the player again right after the
  // release would show up as a lock.
  run->Step(2);
  EXPECT_FALSE(Flags(engine()).IsLocked);
  EXPECT_FALSE(counter->IsLocked);
  EXPECT_NEAR(player().position().x, StoreLayout::kTargetOutCash.x, 0.05f);
  EXPECT_NEAR(player().position().z, StoreLayout::kTargetOutCash.z, 0.05f);
  EXPECT_FALSE(Shown(refs().hud.LeaveCash));
  // Free again.
  run->input->SetVirtualAxis(engine::Input::kVertical, 1);
  run->Seconds(0.3f);
  EXPECT_GT(Vector3::Distance(player().position(), StoreLayout::kTargetOutCash), 0.5f);
}

TEST_F(GameSceneTest, TheComputerOpensFromItsStationAndAsksForAnAdvert) {
  PlaceAt(*this, StoreLayout::kComputerUser + Vector3(0, 0.05f, 0), -90);
  LookAt(camera(), StoreLayout::kComputer + Vector3(0.2f, 1.0f, 0));
  run->Step(2);
  engine::ui::Button* interact = refs().hud.BtnInteract;
  ASSERT_TRUE(Shown(interact));
  // The panel must be closed beforehand, or finding it open after the press would prove nothing.
  ASSERT_FALSE(refs().hud.PanelComputer->activeSelf());
  EXPECT_EQ(LabelOf(interact), "使用电脑");
  // Adverts may have been asked for already, so only the increase of one is tested.
  const int before = run->adverts->interstitialsRequested();
  EXPECT_TRUE(interact->Press());
  run->Step(2);
  EXPECT_TRUE(refs().hud.PanelComputer->activeSelf());
  EXPECT_TRUE(engine().log().Contains("打开电脑"));
  EXPECT_EQ(run->adverts->interstitialsRequested(), before + 1);
}

TEST_F(GameSceneTest, CustomersCanWalkFromTheStreetToTheCounterAndBack) {
  run->nav->Rebuild();
  const game::StoreRefs& s = refs().store;
  struct Leg {
    const char* what;
    Vector3 from, to;
  } legs[] = {
      {"spawn to waypoint", s.spawnPoints[0]->position(), s.waypoints[0]->position()},
      {"waypoint to the queue", s.waypoints[1]->position(), s.payingZone->position()},
      {"entrance to the serving point", {0, 0, -1.5f}, s.servingPoint->position()},
      {"queue to the far exit", s.payingZone->position(), s.spawnPoints[1]->position()},
      {"entrance to the back of the shop floor", {0, 0, -1.5f}, {0, 0, 16.5f}},
  };
  for (const Leg& leg : legs) {
    engine::NavMeshPath path;
    ASSERT_TRUE(run->nav->CalculatePath(leg.from, leg.to, path)) << leg.what;
    // A true result alone is not enough: the blocked route in the expansion test also returns
    // true, with a status other than PathComplete.
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << leg.what;
    EXPECT_LT(Vector3::Distance(path.corners.back(), leg.to), 0.5f) << leg.what;
  }
  // The shop floor is walkable all over, room for the shelf units to come.
  for (float x = -8; x <= 8; x += 4)
    for (float z = 6; z <= 16; z += 5) {
      // x takes -8, -4, 0, 4, 8 and z takes 6, 11, 16, which makes 15 points, each with walkable
      // ground within 0.2.
      engine::NavMeshHit hit;
      EXPECT_TRUE(run->nav->SamplePosition({x, 0, z}, 0.2f, hit)) << x << "," << z;
    }
}

TEST_F(GameSceneTest, BlockersDisappearWithTheirExpansionAndOpenTheWay) {
  // Only the first expansion is stored as done, so its side opens while the other remains closed
  // for comparison.
  prefs->SetString("_BoxOne", "done");
  Start();
  EXPECT_FALSE(refs().store.boxOne->activeSelf());
  EXPECT_TRUE(refs().store.boxTwo->activeSelf());
  // Needed after the blocker is gone, because paths run on the mesh and not on the objects.
  run->nav->Rebuild();
  engine::NavMeshPath path;
  ASSERT_TRUE(run->nav->CalculatePath({5, 0, 9}, {14, 0, 9}, path));
  EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
  // The mirrored route through the second blocker: CalculatePath still answers true, but the path
  // does not get through.
  ASSERT_TRUE(run->nav->CalculatePath({-5, 0, 9}, {-14, 0, 9}, path));
  EXPECT_NE(path.status, engine::NavMeshPathStatus::PathComplete);
}

TEST_F(GameSceneTest, TheStoreColourReachesEveryColourRenderer) {
  for (engine::MeshRenderer* r : refs().store.customColorRenderers) {
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sharedMaterial()->color, engine::Color(1, 0, 0, 1));
  }
  prefs->SetFloat("_Colorr", 0.2f);
  prefs->SetFloat("_Colorg", 0.4f);
  prefs->SetFloat("_Colorb", 0.6f);
  Start();
  for (engine::MeshRenderer* r : refs().store.customColorRenderers)
    EXPECT_EQ(r->sharedMaterial()->color, engine::Color(0.2f, 0.4f, 0.6f, 1));
}

// What the player sets on the settings panel is there again after a restart:
// the sliders, the render scale they drive and the volume toggles.
TEST_F(GameSceneTest, ARestartKeepsTheSettings) {
  const float values[] = {0.3f, 0.9f, 0.2f, 0.7f};  // resolution, checkout look, look X, look Y
  ASSERT_TRUE(refs().hud.SettingBtn->Press());
  run->Step(2);
  for (std::size_t i = 0; i < 4; ++i) refs().hud.SettingSliders[i].slider->SetValue(values[i]);
  ASSERT_TRUE(refs().hud.VolumeToggles[1].button->Press());  // sound off (a first launch turned it on)
  run->Step(2);
  EXPECT_NEAR(engine().services().Get<engine::Renderer>().renderScale(), 0.8f, 1e-5f);

  Start();
  EXPECT_NEAR(engine().services().Get<engine::Renderer>().renderScale(), 0.8f, 1e-5f);
  ASSERT_TRUE(refs().hud.SettingBtn->Press());  // the sliders load when the panel first shows
  run->Step(2);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(refs().hud.SettingSliders[i].slider->value(), values[i], 1e-5f) << "slider " << i;
  EXPECT_FLOAT_EQ(prefs->GetFloat("VornSound"), 0);
  EXPECT_FLOAT_EQ(prefs->GetFloat("LookXValue"), 0.2f);
}

}  // namespace
// The menu's settings come before the first store: a first launch keeps the
// music choice made there, and the toggle shows what plays from the start.
TEST_F(GameSceneTest, AFirstLaunchKeepsTheMenusMusicChoiceAndTheToggleShowsIt) {
  struct Case {
    const char* what;
    bool chosen;       // a choice stored by the menu
    float choice;      // that choice
    float wantVolume;  // the music's volume in the store
  } cases[] = {{"no choice: music on", false, 0, 1}, {"chose off", true, 0, 0}, {"chose on", true, 1, 1}};
  for (const Case& c : cases) {
    // New preferences make every round a first launch; keys left by the previous one would turn it
    // into a later start.
    prefs = std::make_shared<RecordingPreferences>();
    if (c.chosen) prefs->SetFloat("VornMusic", c.choice);
    Start();
    run->Step(2);
    const auto* music = engine().scene().Find("BackgroundMusic")->GetComponent<engine::AudioSource>();
    EXPECT_FLOAT_EQ(music->volume, c.wantVolume) << c.what;
    ASSERT_TRUE(refs().hud.SettingBtn->Press());
    run->Step(2);
    const game::VolumeToggle& toggle = refs().hud.VolumeToggles[0];
    // The expected icon follows from the wanted volume, so the toggle is compared with what really
    // plays.
    const engine::Sprite* shown = c.wantVolume == 1 ? toggle.iconOn : toggle.iconOff;
    EXPECT_EQ(toggle.icon->sprite.image, shown->image) << c.what;
  }
}

// Sounds and effects start on like the music; a choice already stored stays.
TEST_F(GameSceneTest, AFirstLaunchTurnsSoundsAndEffectsOnUnlessChosen) {
  struct Case {
    const char* what;
    const char* chosenKey;  // a choice of off stored before the first launch, or none
  } cases[] = {{"no choice", nullptr}, {"sounds off", "VornSound"}, {"effects off", "VornEffect"}};
  for (const Case& c : cases) {
    prefs = std::make_shared<RecordingPreferences>();
    if (c.chosenKey) prefs->SetFloat(c.chosenKey, 0);
    Start();
    run->Step(2);
    ASSERT_TRUE(refs().hud.SettingBtn->Press());
    run->Step(2);
    for (std::size_t i = 1; i < 3; ++i) {
      const game::VolumeToggle& toggle = refs().hud.VolumeToggles[i];
      const std::string key = i == 1 ? "VornSound" : "VornEffect";
      const bool on = !c.chosenKey || key != c.chosenKey;
      EXPECT_FLOAT_EQ(prefs->GetFloat(key), on ? 1.0f : 0.0f) << c.what << " " << key;
      EXPECT_EQ(toggle.icon->sprite.image, (on ? toggle.iconOn : toggle.iconOff)->image) << c.what << " " << key;
    }
  }
}

// A save that cannot be written is told in the game until dismissed, and told
// again for a later failure once writing has worked in between.
TEST_F(GameSceneTest, ASaveThatCannotBeWrittenIsToldUntilDismissed) {
  engine::GameObject* notice = refs().hud.PanelSaveProblem;
  ASSERT_NE(notice, nullptr);
  run->Step(2);
  EXPECT_FALSE(notice->activeSelf());

  // The failure is set by hand on the recording preferences, and the game notices it in the
  // following steps.
  prefs->status = {engine::PrefWriteFailure::ReadOnly, "attempt to write a readonly database", 3};
  run->Step(2);
  ASSERT_TRUE(notice->activeSelf());
  EXPECT_EQ(refs().hud.SaveProblemText->text.rfind("无法保存进度：存档文件是只读的", 0), 0u)
      << refs().hud.SaveProblemText->text;
  run->Step(30);
  EXPECT_TRUE(notice->activeSelf());  // stays
  ASSERT_TRUE(refs().hud.SaveProblemClose->Press());
  run->Step(30);
  EXPECT_FALSE(notice->activeSelf());  // the same failure is not told twice

  prefs->status = {};
  // The game has to see the cleared status for a moment. Without these steps one failure would
  // follow the other directly, and the retelling after a recovery would not be tested.
  run->Step(2);
  prefs->status = {engine::PrefWriteFailure::DiskFull, "database or disk is full", 1};
  run->Step(2);
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_NE(refs().hud.SaveProblemText->text.find("磁盘空间不足"), std::string::npos);
}

}  // namespace scenes_test
