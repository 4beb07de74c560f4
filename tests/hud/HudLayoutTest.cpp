/*
 * Measures the built HUD at three window sizes and fails when widgets leave the screen, cover one
 * another or clip their text. All tests but the toast one go through ShowAll, which switches
 * widgets on, sets the tested size and steps a frame; rectangles are read only after that. The
 * helpers at the top turn objects into screen rectangles and compare them. Coordinates are pixels
 * with y growing upward, so a large y means high on the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/LookPad.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/business/DaySummary.h"
#include "game/scenes/hud/ShowAtCounter.h"
#include "tests/hud/HudFixture.h"

using namespace engine;
using namespace engine::ui;
using game::test::HudFixture;

namespace {

struct Size {
  int width, height;
};

// Dereferences the RectTransform unchecked, so it is only for components whose object has one.
Rect ScreenOf(const Component& c) { return c.gameObject().GetComponent<RectTransform>()->screenRect(); }

// The rectangle of an object and every graphic below it.
Rect Extent(const GameObject& o) {
  // Starting from the object's own rectangle means an object without graphics still yields a
  // usable result.
  Rect r = o.GetComponent<RectTransform>()->screenRect();
  // Passing true counts hidden graphics too, so a label or badge that is switched off still widens
  // the result.
  for (Graphic* g : o.GetComponentsInChildren<Graphic>(true)) {
    const Rect c = ScreenOf(*g);
    // Both corners are worked out before r is overwritten. With r at (10, 10) sized 20 x 20 and c
    // at (25, 5) sized 10 x 10, the union is (10, 5) sized 25 x 25.
    const float x0 = std::min(r.x, c.x), y0 = std::min(r.y, c.y);
    const float x1 = std::max(r.xMax(), c.xMax()), y1 = std::max(r.yMax(), c.yMax());
    r = Rect(x0, y0, x1 - x0, y1 - y0);
  }
  return r;
}

// Each edge moves outward by the margin, so the size grows by twice that: a 20 x 20 box at (100,
// 100) grown by 60 becomes 140 x 140 at (40, 40).
Rect Grown(const Rect& r, float by) { return Rect(r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by); }

bool Inside(const Rect& inner, const Rect& outer) {
  // Half a pixel of slack per edge absorbs rounding in the layout: against a screen starting at 0,
  // a left edge at -0.4 passes and one at -0.6 fails.
  constexpr float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.xMax() <= outer.xMax() + e &&
         inner.yMax() <= outer.yMax() + e;
}

std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}

class HudLayoutTest : public HudFixture, public ::testing::WithParamInterface<Size> {
 protected:
  // Shows everything that can be shown, so every widget is measured.
  void ShowAll() {
    // Only direct children of the canvas are switched on; deeper objects keep their own flag. The
    // pop-up template is left alone because tests activate copies of it instead.
    for (Transform* t : hud.canvas->transform().children())
      if (&t->gameObject() != hud.NotificationPref) t->gameObject().SetActive(true);
    // The context buttons start inactive under this panel, so showing the panel alone would leave
    // them hidden.
    for (Button* b : hud.PanelController->GetComponentsInChildren<Button>(true)) b->gameObject().SetActive(true);
    // Comes last because Resize also steps a frame, which then runs with both the new size and the
    // objects just switched on.
    Resize(GetParam().width, GetParam().height);
  }
  Rect screen() const {
    return Rect(0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
  }
};

}  // namespace

TEST_P(HudLayoutTest, NoButtonOrDialogLeavesTheScreen) {
  ShowAll();
  // Uses Extent, so a label or badge sticking out past the button's edge counts as leaving the
  // screen.
  for (Button* b : hud.canvas->gameObject().GetComponentsInChildren<Button>(true)) {
    const Rect r = Extent(b->gameObject());
    EXPECT_TRUE(Inside(r, screen())) << b->gameObject().path() << " at " << Describe(r);
  }
  const GameObject* dialogs[] = {hud.PanelLoginName, hud.PanelComputer,  hud.PanelSettings, hud.PanelTutorial0,
                                 hud.PanelTutorial1, hud.PanelTutorial2, hud.PanelPrices};
  for (const GameObject* d : dialogs) {
    // A dialog is judged by its first child, the frame, and not by the panel object itself. Each
    // panel in the list therefore needs a first child with a RectTransform.
    const Rect frame = d->transform().GetChild(0)->gameObject().GetComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(Inside(frame, screen())) << d->name << " at " << Describe(frame);
  }
  const GameObject* docked[] = {hud.PanelColorize, hud.PanelGhost, hud.PanelJoystick};
  for (const GameObject* d : docked) EXPECT_TRUE(Inside(Extent(*d), screen())) << d->name;
}

// The HUD's groups never cover one another, and no two of its buttons overlap.
TEST_P(HudLayoutTest, HudButtonsAndBlocksDoNotOverlap) {
  ShowAll();
  // None of these may also sit below PanelController: the loop that follows would add it a second
  // time, and it would then be reported as overlapping itself.
  std::vector<const Button*> buttons = {hud.Shop,         hud.Customization, hud.SettingBtn, hud.TutorialBtn,
                                        hud.ActiveEraser, hud.EmptyHand,     hud.SoundBtn,   hud.NameStoreBtn};
  for (Button* b : hud.PanelController->GetComponentsInChildren<Button>(true)) buttons.push_back(b);
  // Starting j at i + 1 tests each pair once and never a button against itself; three buttons give
  // 0-1, 0-2 and 1-2.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      const Rect a = Extent(buttons[i]->gameObject()), b = Extent(buttons[j]->gameObject());
      EXPECT_FALSE(a.Overlaps(b)) << buttons[i]->gameObject().name << " " << Describe(a) << " and "
                                  << buttons[j]->gameObject().name << " " << Describe(b);
    }
  const GameObject& info = *engine.scene().Find("StoreInfo");
  const GameObject& top = *engine.scene().Find("TopButtons");
  const GameObject& grid = *engine.scene().Find("ContextButtons");
  const GameObject& state = *engine.scene().Find("DayInfo");
  // Five blocks make ten pairs. The loops count to a literal 5, which has to change together with
  // this list.
  const GameObject* blocks[] = {&info, &top, &grid, hud.PanelJoystick, &state};
  for (std::size_t i = 0; i < 5; ++i)
    for (std::size_t j = i + 1; j < 5; ++j)
      EXPECT_FALSE(Extent(*blocks[i]).Overlaps(Extent(*blocks[j]))) << blocks[i]->name << " and " << blocks[j]->name;
  // The look pad covers the right half, behind the buttons.
  const Rect pad = ScreenOf(*hud.LookPad);
  EXPECT_NEAR(pad.x, screen().width * 0.5f, 1);
  EXPECT_NEAR(pad.xMax(), screen().width, 1);
  EXPECT_EQ(hud.canvas->gameObject().GetComponentInChildren<LookPad>(), hud.LookPad);
  // A lower sibling index places the pad behind the panel. The comparison says something only
  // while both share a parent.
  EXPECT_LT(hud.LookPad->transform().GetSiblingIndex(), hud.PanelController->transform().GetSiblingIndex());
}

// No Chinese text is clipped: each fits its box at the size it is drawn, and
// single-line labels fit on one line at their full font size.
TEST_P(HudLayoutTest, EveryTextFitsItsBox) {
  // Without a font there are no glyphs to measure, so the test is skipped instead of failing on
  // such machines.
  if (!ui->fontAvailable()) GTEST_SKIP() << "no CJK font installed";
  ShowAll();
  // What the game writes at run time, at its longest.
  hud.NameStore->text = "街角二十四小时便利超市";
  hud.CashValue->text = "1234567.89$";
  hud.StoreLevel->text = "商店级别100";
  hud.PriceCurrent->text = "当前价格: 1234.56$";
  hud.PriceMarket->text = "市场价格:   1234.56$";
  hud.Business.DayClock->text = "第1000天 19:59";
  for (const engine::Ref<Text>& value : hud.Business.Summary->Values) value->text = "-$123456.78";
  // Has to follow the loop, which has just written an amount into this last slot as well.
  hud.Business.Summary->Values.back()->text = "巧克力饼干 ×120";
  hud.Business.Summary->Title->text = "第1000天 结束";
  GameObject& pop = engine.scene().Instantiate(*hud.NotificationPref, &hud.Notifications->transform());
  pop.GetComponentInChildren<Text>(true)->text = "您输入的价格与客户选择的产品不相同！";
  pop.SetActive(true);
  // ShowAll's frame ran before these texts and the pop-up existed, so another one is needed before
  // measuring.
  Step();
  GlyphCache& glyphs = *ui->glyphs();
  int checked = 0;
  for (Text* t : hud.canvas->gameObject().GetComponentsInChildren<Text>(true)) {
    // The template's own text is passed over; the active copy made above is measured in its place.
    if (t->text.empty() || t == hud.NotificationPref->GetComponentInChildren<Text>(true)) continue;
    auto& rt = *t->gameObject().GetComponent<RectTransform>();
    const Rect box = rt.screenRect();
    const TextLayout& layout = t->LayoutFor(glyphs, box, rt.pixelScale());
    EXPECT_TRUE(layout.fits) << t->gameObject().path() << " \"" << t->text << "\" in " << Describe(box);
    // A wrapping text counts as a paragraph once its box is at least 2.4 font sizes high. At font
    // size 20 that is 48 units, so a box 40 high is still held to a single line.
    const bool paragraph = t->horizontalOverflow == HorizontalWrapMode::Wrap && rt.rect().height >= 2.4f * t->fontSize;
    if (!paragraph && !t->resizeTextForBestFit) {
      // Best-fit texts are exempt above because they may shrink to their box. The width here is in
      // the layout's own units, not screen pixels.
      EXPECT_LE(t->preferredWidth(), rt.rect().width + 0.5f) << t->gameObject().path() << " \"" << t->text << "\"";
    }
    ++checked;
  }
  // Guards against a loop that finds few texts and passes without having tested much.
  EXPECT_GT(checked, 60);
}

// Two wide windows and one tall one. GoogleTest pairs suites with their values when it is
// initialised, so the tests written below this line run at these sizes too.
INSTANTIATE_TEST_SUITE_P(Windows, HudLayoutTest, ::testing::Values(Size{1920, 1080}, Size{1280, 720}, Size{800, 1280}),
                         [](const ::testing::TestParamInfo<Size>& i) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // suffixes and needs them unique, hence names like 1280x720.
                           return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

// A key badge of the context buttons never lies over a button of the top bar.
TEST_P(HudLayoutTest, NoKeyBadgeCoversAFixedButton) {
  ShowAll();
  const Button* fixed[] = {hud.SoundBtn,      hud.TutorialBtn,  hud.SettingBtn, hud.Shop,
                           hud.Customization, hud.ActiveEraser, hud.EmptyHand};
  // Both axes must share more than half a pixel, so a badge that merely touches a button, or
  // overlaps it by 0.2, passes.
  const auto overlap = [](const Rect& a, const Rect& b) {
    return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > 0.5f &&
           std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > 0.5f;
  };
  int badges = 0;
  for (Transform* t : hud.PanelController->GetComponentsInChildren<Transform>(true)) {
    // Badges are recognised by object name alone; the count at the end fails if a rename makes
    // this match too few.
    if (t->gameObject().name != "KeyHint") continue;
    ++badges;
    const Rect badge = ScreenOf(*t);
    for (const Button* b : fixed)
      EXPECT_FALSE(overlap(badge, ScreenOf(*b))) << t->gameObject().path() << " over " << b->gameObject().name;
  }
  EXPECT_GT(badges, 10);
}

// Three toasts at once keep clear of the crosshair, the top bar, the placement
// hint, the receipt and the price dialog's buttons, high on the screen.
TEST_P(HudLayoutTest, ToastsStayAtTheTopClearOfWhatThePlayerReadsOrPresses) {
  // The receipt as at the counter.
  engine.scene().Find("CheckoutReceipt")->GetComponent<game::ShowAtCounter>()->SetEnabled(false);
  // Opens just the panels the toasts have to avoid instead of calling ShowAll.
  for (GameObject* shown : {hud.Checkout.PanelReceipt, hud.PanelGhost, hud.PanelPrices}) shown->SetActive(true);
  std::vector<GameObject*> toasts;
  for (const char* text : {"回头看商店空了！", "您输入的价格与客户选择的产品不相同！", "价格设置完成"}) {
    GameObject& pop = engine.scene().Instantiate(*hud.NotificationPref, &hud.Notifications->transform());
    pop.GetComponentInChildren<Text>(true)->text = text;
    pop.SetActive(true);
    toasts.push_back(&pop);
  }
  // Resize steps one frame and the next call two more, so the toasts are measured after three
  // frames.
  Resize(GetParam().width, GetParam().height);
  Step(2);
  std::vector<std::pair<std::string, Rect>> clear = {
      {"around the crosshair", Grown(ScreenOf(*engine.scene().Find("Crosshair")->GetComponent<RectTransform>()), 60)},
      {"StoreInfo", Extent(*engine.scene().Find("StoreInfo"))},
      {"TopButtons", Extent(*engine.scene().Find("TopButtons"))},
      {"PanelGhost", Extent(*hud.PanelGhost)},
      {"PanelReceipt", Extent(*hud.Checkout.PanelReceipt)}};
  // Without the flag for hidden objects this finds active buttons only, so the dialog has to be
  // open by now.
  for (Button* b : hud.PanelPrices->GetComponentsInChildren<Button>())
    clear.emplace_back(b->gameObject().name, Extent(b->gameObject()));
  for (const GameObject* toast : toasts) {
    const Rect r = toast->GetComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(Inside(r, screen())) << Describe(r);
    // The minimum width scales with window height: 300 pixels at 1080, 200 at 720 and about 356 at
    // 1280.
    EXPECT_GT(r.width, 300 * static_cast<float>(GetParam().height) / 1080) << Describe(r);
    // Tests the lower edge, so the whole toast lies above 55% of the height, which is 594 pixels
    // at 1080.
    EXPECT_GT(r.y, screen().height * 0.55f) << "high on the screen: " << Describe(r);
    for (const auto& [name, other] : clear)
      EXPECT_FALSE(r.Overlaps(other)) << Describe(r) << " over " << name << " " << Describe(other);
  }
}

// At the counter the leave button keeps to the bottom edge, clear of the view
// over the belt and of the receipt.
TEST_P(HudLayoutTest, TheLeaveButtonSitsLowBesideTheOtherButtons) {
  ShowAll();
  const Rect leave = Extent(hud.LeaveCash->gameObject());
  // The upper edge must stay below 30% of the height, 324 pixels at 1080 and 216 at 720.
  EXPECT_LT(leave.yMax(), screen().height * 0.3f) << Describe(leave);
  EXPECT_GT(leave.x, screen().width * 0.3f) << "not over the joystick's corner: " << Describe(leave);
}
