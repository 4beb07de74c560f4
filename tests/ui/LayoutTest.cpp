/*
 * Checks where the UI layout puts rectangles and what it then draws. Apart from the plain scale
 * calculation, each test builds objects under the root of a UiTestScene, sets their fields and
 * calls Step, and only then reads rectangles from RectTransform or quads from the scene's draw
 * list. A later change to a field or to an object's active state needs another Step before its
 * effect is read. Coordinates grow upwards from the bottom-left corner, so yMax is a top edge.
 * Literal 960, 540 and 1080 are the centre and top of a 1920x1080 canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/ui/UiTestScene.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::test::UiTestScene;

namespace {

// The tolerance of 0.05 absorbs float rounding from fractional scales. A failure is reported at
// these lines and not at the caller's, so the label says which rectangle was wrong.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
  EXPECT_NEAR(r.x, x, 0.05f) << what;
  EXPECT_NEAR(r.y, y, 0.05f) << what;
  EXPECT_NEAR(r.width, w, 0.05f) << what;
  EXPECT_NEAR(r.height, h, 0.05f) << what;
}

}  // namespace

TEST(CanvasScalerTest, MatchesWidthAndHeightHalfEachInLogSpace) {
  CanvasScaler s;
  struct Case {
    Vector2 screen;
    float scale;
  } cases[] = {
      {{1920, 1080}, 1.0f},
      {{960, 540}, 0.5f},
      {{3840, 1080}, std::sqrt(2.0f)},  // twice as wide: geometric mean of 2 and 1
      {{1920, 2160}, std::sqrt(2.0f)},
      {{1280, 720}, 2.0f / 3.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(s.ComputeScale(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
}

// A panel pinned to the top-right corner and a bar stretched along the bottom
// keep their places relative to the window's edges on any window.
TEST(RectTransformTest, AnchorsAndPivotHoldAtTwoWindowSizes) {
  UiTestScene t;
  GameObject& corner = UiFactory::CreateObject(t.scene(), "Corner", t.root(), {-20, -30}, {200, 100});
  auto& cr = *corner.GetComponent<RectTransform>();
  // Anchor and pivot both sit at the top-right corner, so the position (-20, -30) is the gap from
  // that corner to the panel's own top-right corner.
  cr.SetAnchorPoint({1, 1}, {1, 1});
  GameObject& bar = UiFactory::CreateObject(t.scene(), "Bar", t.root());
  auto& br = *bar.GetComponent<RectTransform>();
  br.anchorMin = {0, 0};
  br.anchorMax = {1, 0};
  br.pivot = {0.5f, 0};
  br.anchoredPosition = {0, 10};
  // With the anchors apart in x, the size is added to the anchored span: the width is the canvas
  // width less 40. In y the anchors coincide, so 80 is the height itself.
  br.sizeDelta = {-40, 80};  // 20 in from each side
  GameObject& centred = UiFactory::CreateObject(t.scene(), "Centred", t.root(), {100, 0}, {300, 60});
  auto& mr = *centred.GetComponent<RectTransform>();
  mr.pivot = {0, 0.5f};

  struct Case {
    int w, h;
  } cases[] = {{1920, 1080}, {2560, 1080}, {1280, 960}};
  for (const Case& c : cases) {
    t.Resize(c.w, c.h);
    t.Step();
    // The scale is taken from the canvas, so the expectations below test placement alone and do
    // not repeat the scaler's formula.
    const float s = t.canvas->scaleFactor();
    const float cw = static_cast<float>(c.w) / s, ch = static_cast<float>(c.h) / s;
    ExpectRect(cr.canvasRect(), cw - 20 - 200, ch - 30 - 100, 200, 100, "corner, canvas units");
    ExpectRect(cr.screenRect(), (cw - 220) * s, (ch - 130) * s, 200 * s, 100 * s, "corner, pixels");
    ExpectRect(br.canvasRect(), 20, 10, cw - 40, 80, "bar");
    ExpectRect(mr.canvasRect(), cw / 2 + 100, ch / 2 - 30, 300, 60, "pivot at the left edge");
    EXPECT_NEAR(cr.screenRect().xMax(), static_cast<float>(c.w) - 20 * s, 0.05f);
  }
}

TEST(RectTransformTest, LocalPositionAndScaleFollowTheTransform) {
  UiTestScene t;
  GameObject& panel = UiFactory::CreateObject(t.scene(), "Panel", t.root(), {0, 0}, {400, 400});
  GameObject& child = UiFactory::CreateObject(t.scene(), "Child", &panel.transform(), {50, 0}, {100, 100});
  auto& rt = *child.GetComponent<RectTransform>();
  t.Step();
  EXPECT_NEAR(child.transform().localPosition().x, 50, 1e-4f);
  // Code that moves the Transform moves the rectangle.
  child.transform().SetLocalPosition({-30, 20, 0});
  t.Step();
  EXPECT_NEAR(rt.anchoredPosition.x, -30, 1e-4f);
  EXPECT_NEAR(rt.anchoredPosition.y, 20, 1e-4f);
  // The parent's scale scales the child about the parent's pivot.
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});
  t.Step();
  // The panel's pivot is at (960, 540). Half scale turns the offset (-30, 20) into (-15, 10) and
  // the size 100 into 50, so the left edge is 945 - 25 = 920 and the bottom edge 550 - 25 = 525.
  ExpectRect(rt.canvasRect(), 960 - 15 - 25, 540 + 10 - 25, 50, 50, "scaled child");
}

TEST(LayoutGroupTest, VerticalLayoutStacksFiveRows) {
  UiTestScene t;
  GameObject& list = UiFactory::CreateObject(t.scene(), "List", t.root(), {0, 0}, {600, 0});
  auto& lr = *list.GetComponent<RectTransform>();
  // Anchor and pivot at the top keep the upper edge fixed while the fitter changes the height, so
  // the list grows downwards.
  lr.SetAnchorPoint({0.5f, 1}, {0.5f, 1});
  auto& vlg = list.AddComponent<VerticalLayoutGroup>();
  vlg.padding = {10, 10, 20, 20};
  vlg.spacing = 5;
  vlg.childControlWidth = true;
  vlg.childControlHeight = false;
  vlg.childForceExpandHeight = false;
  list.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 6; ++i) {
    // The layout has to replace the stray position and the width of 10; the height of 50 stays,
    // because the group does not control heights.
    ui::Image& row = UiFactory::CreateImage(t.scene(), "Row" + std::to_string(i), &list.transform(), Color::white(),
                                            {333, 333}, {10, 50});
    rows.push_back(row.gameObject().GetComponent<RectTransform>());
  }
  rows[5]->gameObject().SetActive(false);  // hidden rows take no room
  t.Step();
  // Five visible rows with four gaps: 40 + 250 + 20 = 310.
  EXPECT_NEAR(lr.size().y, 20 + 20 + 5 * 50 + 4 * 5, 0.01f);
  const Rect list_ = lr.canvasRect();
  EXPECT_NEAR(list_.yMax(), 1080, 0.01f);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const Rect r = rows[static_cast<std::size_t>(i)]->canvasRect();
    // Each row starts 50 + 5 = 55 below the one before it; row 2, for example, has its top at 1080
    // - 20 - 110 = 950.
    EXPECT_NEAR(r.yMax(), 1080 - 20 - static_cast<float>(i) * 55, 0.01f);
    EXPECT_NEAR(r.height, 50, 0.01f);
    EXPECT_NEAR(r.x, list_.x + 10, 0.01f);
    EXPECT_NEAR(r.width, 600 - 20, 0.01f);
  }
  // A row added later joins at the bottom.
  rows[5]->gameObject().SetActive(true);
  t.Step();
  EXPECT_NEAR(rows[5]->canvasRect().yMax(), 1080 - 20 - 5 * 55, 0.01f);
  EXPECT_NEAR(lr.size().y, 40 + 6 * 50 + 5 * 5, 0.01f);
}

TEST(LayoutGroupTest, HorizontalExpandAndGridCells) {
  UiTestScene t;
  GameObject& row = UiFactory::CreateObject(t.scene(), "Row", t.root(), {0, 0}, {330, 40});
  auto& h = row.AddComponent<HorizontalLayoutGroup>();
  h.spacing = 10;
  h.childControlWidth = true;
  h.childControlHeight = true;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 3; ++i)
    cells.push_back(UiFactory::CreateObject(t.scene(), "C", &row.transform()).GetComponent<RectTransform>());
  GameObject& grid = UiFactory::CreateObject(t.scene(), "Grid", t.root(), {0, 300}, {230, 400});
  auto& g = grid.AddComponent<GridLayoutGroup>();
  // Two columns need 100 + 10 + 100 = 210 of the 230; a third would need 320.
  g.cellSize = {100, 50};
  g.spacing = {10, 10};
  g.childAlignment = TextAnchor::UpperLeft;
  std::vector<RectTransform*> items;
  for (int i = 0; i < 5; ++i)
    items.push_back(UiFactory::CreateObject(t.scene(), "I", &grid.transform()).GetComponent<RectTransform>());
  t.Step();
  const Rect rr = row.GetComponent<RectTransform>()->canvasRect();
  for (int i = 0; i < 3; ++i) {
    const Rect c = cells[static_cast<std::size_t>(i)]->canvasRect();
    // 310 over three cells is about 103.33 each, so the last cell starts about 226.67 from the
    // row's left edge.
    const float share = (330.0f - 2 * 10) / 3;  // the spare room shared out
    EXPECT_NEAR(c.width, share, 0.01f);
    EXPECT_NEAR(c.height, 40, 0.01f);
    EXPECT_NEAR(c.x, rr.x + static_cast<float>(i) * (share + 10), 0.01f);
  }
  const Rect gr = grid.GetComponent<RectTransform>()->canvasRect();
  // Two columns fit in 230; item 4 is on the third row, first column.
  EXPECT_NEAR(items[1]->canvasRect().x, gr.x + 110, 0.01f);
  EXPECT_NEAR(items[4]->canvasRect().x, gr.x, 0.01f);
  // Two rows of 50 + 10 lie above item 4, which puts its top 120 below the grid's.
  EXPECT_NEAR(items[4]->canvasRect().yMax(), gr.yMax() - 120, 0.01f);
}

TEST(UiDrawTest, DrawOrderIsHierarchyOrderAndInactiveIsSkipped) {
  UiTestScene t;
  ui::Image& back = UiFactory::CreateImage(t.scene(), "Back", t.root(), Color::red(), {}, {100, 100});
  UiFactory::CreateImage(t.scene(), "OnBack", &back.transform(), Color::green(), {}, {50, 50});
  ui::Image& hidden = UiFactory::CreateImage(t.scene(), "Hidden", t.root(), Color::yellow(), {}, {100, 100});
  UiFactory::CreateImage(t.scene(), "Front", t.root(), Color::blue(), {}, {100, 100});
  hidden.gameObject().SetActive(false);
  t.Step();
  // ASSERT stops the test here on a wrong count, since the lines below index the quads.
  ASSERT_EQ(t.drawList->quads.size(), 3u);
  EXPECT_EQ(t.drawList->quads[0].color, Color::red());
  EXPECT_EQ(t.drawList->quads[1].color, Color::green());
  EXPECT_EQ(t.drawList->quads[2].color, Color::blue());
  // A 50-pixel square centred on (960, 540) starts at (935, 515).
  ExpectRect(t.drawList->quads[1].rect, 935, 515, 50, 50, "child quad in pixels");
}

// A picture made by code is painted when its image is first drawn; a hidden one waits.
TEST(UiDrawTest, UnpaintedPicturesArePaintedWhenFirstShown) {
  UiTestScene t;
  auto unpainted = [](std::uint8_t alpha) {
    auto img = std::make_shared<engine::Image>();
    img->width = img->height = 2;
    img->painter = [alpha](engine::Image& out) {
      // Two by two pixels of four bytes make 16. Every byte gets the same value, so alpha()
      // returns it at any pixel and shows which painter ran.
      out.bytes.assign(16, alpha);
      out.Touch();
    };
    return img;
  };
  ui::Image& shown = UiFactory::CreateImage(t.scene(), "Shown", t.root(), Color::white(), {}, {100, 100});
  ui::Image& hidden = UiFactory::CreateImage(t.scene(), "Hidden", t.root(), Color::white(), {}, {100, 100});
  shown.sprite.image = unpainted(200);
  hidden.sprite.image = unpainted(100);
  hidden.gameObject().SetActive(false);
  t.Step();
  ASSERT_EQ(t.drawList->quads.size(), 1u);
  // The quad shares the sprite's own image object, so the painter filled that object in place.
  ASSERT_EQ(t.drawList->quads[0].image, shown.sprite.image);
  EXPECT_TRUE(shown.sprite.image->complete());
  EXPECT_EQ(shown.sprite.image->alpha(1, 1), 200);
  EXPECT_FALSE(hidden.sprite.image->complete());
  hidden.gameObject().SetActive(true);
  t.Step();
  EXPECT_EQ(hidden.sprite.image->alpha(0, 0), 100);
}

TEST(UiDrawTest, FilledImagesShowTheirFillAmount) {
  UiTestScene t;
  ui::Image& bar = UiFactory::CreateImage(t.scene(), "Bar", t.root(), Color::white(), {}, {400, 20});
  bar.type = ImageType::Filled;
  bar.fillMethod = FillMethod::Horizontal;
  bar.fillAmount = 0.25f;
  ui::Image& dial = UiFactory::CreateImage(t.scene(), "Dial", t.root(), Color::white(), {0, 200}, {64, 64});
  dial.type = ImageType::Filled;
  dial.fillMethod = FillMethod::Radial360;
  dial.fillAmount = 0.5f;
  t.Step();
  ASSERT_EQ(t.drawList->quads.size(), 2u);
  EXPECT_NEAR(t.drawList->quads[0].rect.width, 100, 0.01f);
  // The bar spans 760 to 1160; a quarter of 400 leaves 100, measured from the left edge.
  EXPECT_NEAR(t.drawList->quads[0].rect.x, 760, 0.01f);
  // Radial from the bottom, clockwise: half filled is the left half.
  const auto& img = t.drawList->quads[1].image;
  ASSERT_TRUE(img);
  // In the 64-pixel dial, x = 10 lies in the left half and x = 54 in the right; index 3 is the
  // alpha byte.
  EXPECT_GT(img->pixel(10, 32)[3], 0);
  EXPECT_EQ(img->pixel(54, 32)[3], 0);
  bar.fillAmount = 0;
  t.Step();
  // An empty fill yields no quad at all, so only the dial's is left.
  EXPECT_EQ(t.drawList->quads.size(), 1u);
}
