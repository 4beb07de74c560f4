/*
 * Checks two effects that play out over frames: the glow SetHigh puts on an object, which the
 * frame update fades again, and the pop-ups made from the notification template. The glow tests
 * share a fixture in which several renderers use one material, so a glow that leaks to another
 * object is seen. The pop-up tests step game time in small frames and read the live texts through
 * Popups(), comparing when each one comes and goes. Measured times are therefore exact only to a
 * frame, and the limits allow for that.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/storecore/StoreCoreScene.h"

using engine::Color;
using storecore::GameCore;

namespace {

// Compares with a small tolerance, because the glow is the result of float arithmetic and need not
// hit the decimal values exactly.
void ExpectColor(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-5f);
  EXPECT_NEAR(got.g, want.g, 1e-5f);
  EXPECT_NEAR(got.b, want.b, 1e-5f);
  EXPECT_NEAR(got.a, want.a, 1e-5f);
}

// An object with a renderer (and a child renderer) drawn with a shared material.
struct GlowScene : ::testing::Test {
  GameCore game;
  std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>(Color::white());
  engine::GameObject* model = nullptr;
  engine::MeshRenderer* body = nullptr;
  engine::MeshRenderer* part = nullptr;
  engine::MeshRenderer* other = nullptr;

  void SetUp() override {
    model = &game.scene().Create("Crate");
    body = &model->AddComponent<engine::MeshRenderer>();
    body->SetSharedMaterial(shared);
    // The lid is a child of the crate and should glow with it. The other crate uses the same
    // material but is no child, so it should stay dark.
    part = &game.scene().Create("Lid", &model->transform()).AddComponent<engine::MeshRenderer>();
    part->SetSharedMaterial(shared);
    other = &game.scene().Create("OtherCrate").AddComponent<engine::MeshRenderer>();
    other->SetSharedMaterial(shared);
    game.Step();
  }
  // Reads the material the renderer holds at the moment: the common one before a glow, the
  // object's own once SetHigh has replaced it.
  Color Emission(engine::MeshRenderer& r) { return r.sharedMaterials()[0]->GetColor("_EmissionColor"); }
};

}  // namespace

TEST_F(GlowScene, OneStepFromNoGlowGivesATenthAndTurnsEmissionOn) {
  game.mods->SetHigh(*model, true);
  for (auto* r : {body, part}) {
    ExpectColor(Emission(*r), {0.1f, 0.1f, 0.1f, 0.1f});
    EXPECT_TRUE(r->sharedMaterials()[0]->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(r->sharedMaterials()[0]->globalIlluminationFlags, 4);
  }
  // The glow stays on this object: the template's material and its other users are untouched.
  ExpectColor(Emission(*other), Color::clear());
  ExpectColor(shared->GetColor("_EmissionColor"), Color::clear());
  ASSERT_EQ(game.mods->modsHighDone.size(), 1u);
  // Raising the same object again must not enter it a second time in the list.
  game.mods->SetHigh(*model, true);
  EXPECT_EQ(game.mods->modsHighDone.size(), 1u);
}

TEST_F(GlowScene, TheFrameUpdateFadesTowardsNoGlowAndTheSignGlowsRed) {
  game.mods->SetHigh(*model, true);
  game.Step();  // one fade step: 0.1 + (0 - 0.1) * 0.3, alpha towards 1
  // Colour and alpha fade towards different ends: 0.1 + (0 - 0.1) * 0.3 = 0.07 for the colour, 0.1
  // + (1 - 0.1) * 0.3 = 0.37 for alpha.
  ExpectColor(Emission(*body), {0.07f, 0.07f, 0.07f, 0.37f});

  engine::GameObject& door = game.scene().Create("door sign");
  game.scene().Create("CloseStatus", &door.transform());
  auto& sign = door.AddComponent<engine::MeshRenderer>();
  sign.SetSharedMaterial(shared);
  game.mods->SetHigh(door, true);
  // Read before any frame has run, so no fade is included. One call gives 0.3 in red and alpha
  // here, against 0.1 in every channel for the crate.
  ExpectColor(Emission(sign), {0.3f, 0, 0, 0.3f});
}

TEST_F(GlowScene, DisabledRenderersAndDestroyedObjectsAreSkipped) {
  part->enabled = false;
  game.mods->SetHigh(*model, true);
  ExpectColor(Emission(*part), Color::clear());
  game.scene().Destroy(*model);
  // The list still names the crate when it is destroyed; the frame update has to drop that entry
  // instead of using it.
  game.Step(2);
  EXPECT_TRUE(game.mods->modsHighDone.empty());
}

TEST(NotificationTest, OneTextShowsAloneAfterAThirdOfASecond) {
  GameCore game;
  game.Step();
  game.controller->SpawnNotification({"没有足够的钱"});
  EXPECT_TRUE(game.Popups().empty());
  game.Run(0.25f);
  EXPECT_TRUE(game.Popups().empty());
  game.Run(0.1f);
  ASSERT_EQ(game.Popups(), std::vector<std::string>{"没有足够的钱"});
  // Child 0 is the template itself, so the first copy is child 1. The 0.9 scale below comes from
  // the template, which stays inactive.
  engine::Transform& popup = *game.notifications->transform().GetChild(1);
  EXPECT_TRUE(popup.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(popup.localScale().x, 0.9f);
  EXPECT_FALSE(game.controller->NotificationPref->activeSelf());
  // Gone within 0.7 to 1.7 s.
  game.Run(0.6f);
  // About 0.95 s have passed and the pop-up has shown for roughly 0.65 s, less than its shortest
  // life. After another 1.2 s it is past the longest, 1.7 s.
  EXPECT_EQ(game.Popups().size(), 1u);
  game.Run(1.2f);
  EXPECT_TRUE(game.Popups().empty());
}

TEST(NotificationTest, ThreeTextsGetAHeaderAtOnceAndArriveInSteps) {
  GameCore game;
  game.Step();
  const float t0 = game.engine.time().time;
  game.controller->SpawnNotification({"牛奶", "面包", "苹果"});
  EXPECT_EQ(game.Popups(), std::vector<std::string>{"订购的商品"});
  // When each pop-up was first and last seen, frame by frame.
  std::map<std::string, std::pair<float, float>> seen;
  std::vector<std::string> order;
  const float dt = 0.02f;
  // Three seconds cover the latest possible end: the last text comes at 0.9 s and lives at most
  // 1.7 s, which makes 2.6 s.
  while (game.engine.time().time < t0 + 3) {
    const float now = game.engine.time().time - t0;
    for (const std::string& text : game.Popups()) {
      if (!seen.count(text)) {
        order.push_back(text);
        seen[text] = {now, now};
      }
      seen[text].second = now;
    }
    game.Step(1, dt);
  }
  EXPECT_TRUE(game.Popups().empty());
  ASSERT_EQ(order, (std::vector<std::string>{"订购的商品", "牛奶 抵达", "面包 抵达", "苹果 抵达"}));
  const float appear[] = {0, 0.3f, 0.6f, 0.9f};
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto [first, last] = seen[order[i]];
    EXPECT_NEAR(first, appear[i], dt + 1e-3f) << order[i];
    const float life = last - first;
    // The span runs from the first to the last frame that saw the text, so it can fall short of
    // the real life by up to a frame at each end.
    EXPECT_GE(life, 0.7f - 2 * dt) << order[i];
    EXPECT_LE(life, 1.7f + dt) << order[i];
  }
}

TEST(NotificationTest, NoTextsShowNothing) {
  GameCore game;
  game.Step();
  game.controller->SpawnNotification({});
  game.Run(1.0f);
  EXPECT_TRUE(game.Popups().empty());
}

// A text said again while it shows, or soon after, shows once; listeners hear
// every one; later it shows again.
TEST(NotificationTest, ATextRepeatedWithinAFewSecondsShowsOnceAndIsToldEachTime) {
  GameCore game;
  game.Step();
  std::vector<std::string> told;
  game.controller->onNotice.AddListener([&told](const std::string& text) { told.push_back(text); });
  int shown = 0;
  for (int i = 0; i < 4; ++i) {
    // Each round lasts 0.8 s and looks once, 0.4 s in, when the 0.3 s delay of a new pop-up is
    // over.
    game.controller->SpawnNotification({"回头看商店空了！"});
    game.Run(0.4f);
    shown += static_cast<int>(game.Popups().size());
    game.Run(0.4f);
  }
  EXPECT_EQ(told.size(), 4u);
  game.Run(2.0f);
  EXPECT_TRUE(game.Popups().empty());
  // Four sayings in 3.2 s: the first showed, the next three fell within its
  // three seconds (one more may count once the first has gone).
  EXPECT_LE(shown, 2);
  // Said about 5.2 s after the first time, well beyond the three seconds, so it counts as new.
  game.controller->SpawnNotification({"回头看商店空了！"});
  game.Run(0.4f);
  EXPECT_EQ(game.Popups(), std::vector<std::string>{"回头看商店空了！"});
  EXPECT_EQ(told.size(), 5u);
}

// An order of five lines gives six toasts: never more than three at once,
// the oldest going first, each still shown for at least 0.7 s.
TEST(NotificationTest, AtMostThreeToastsShowAndTheOldestGivesWay) {
  GameCore game;
  game.Step();
  game.controller->SpawnNotification({"牛奶", "面包", "苹果", "鸡蛋", "大米"});
  std::map<std::string, std::pair<float, float>> seen;
  std::size_t most = 0;
  const float dt = 0.02f;
  for (float t = 0; t < 4; t += dt) {
    const std::vector<std::string> now = game.Popups();
    most = std::max(most, now.size());
    for (const std::string& text : now) {
      if (!seen.count(text)) seen[text] = {t, t};
      seen[text].second = t;
    }
    game.Step(1, dt);
  }
  // Exactly three, so the limit is reached as well as kept. With steps of 0.3 s the fourth toast
  // is due at 0.9 s, and the header that gives way to it has already had its 0.7 s.
  EXPECT_EQ(most, 3u);
  EXPECT_EQ(seen.size(), 6u);
  for (const auto& [text, span] : seen) EXPECT_GE(span.second - span.first, 0.7f - 2 * dt) << text;
}
