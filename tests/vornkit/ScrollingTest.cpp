/*
 * Tests the Scrolling component through its public fields, its arrow buttons and simulated pointer
 * events. Carousel builds a strip of items with two arrows; a test then steps frames and reads
 * CenterChild, the items' scales and positions, and which arrows are active. A click changes the
 * index and the arrows at once, while the items ease to their places over later frames, so layout
 * checks either call Settle first or compute one frame's movement. The opening frames must run
 * before input, because they wire the arrows and reset the index to 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/ui/UiTestScene.h"
#include "vornkit/Scrolling.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Button;
using engine::ui::RectTransform;
using engine::ui::UiFactory;
using engine::ui::test::UiTestScene;
using Vornkit::Enum::TypeScroll;
using Type = engine::PointerEvent::Type;

namespace {

constexpr float kWidth = 600;
// Not zero, so a check that an item keeps its y can tell this from a reset to 0.
constexpr float kItemY = 5;
// Must equal the frame time in UiTestScene::Step, since the easing tests work out their expected
// values from it.
constexpr float kFrame = 1.0f / 60.0f;

// A carousel of `count` square items, 600 units wide in the middle of a
// 1920x1080 canvas (one unit a pixel), with its arrows beside it.
struct Carousel {
  UiTestScene ui;
  Scrolling* scroll = nullptr;
  Button* left = nullptr;
  Button* right = nullptr;
  std::vector<RectTransform*> items;

  Carousel(int count, TypeScroll mode) {
    // The batch lives until the constructor returns, so it still covers the lines below that set
    // Left, Right and Mode.
    engine::SceneBatch batch(ui.scene());
    left = &UiFactory::CreateButton(ui.scene(), "Left", ui.root(), "<", {-400, 0}, {80, 80});
    right = &UiFactory::CreateButton(ui.scene(), "Right", ui.root(), ">", {400, 0}, {80, 80});
    engine::GameObject& strip = UiFactory::CreateObject(ui.scene(), "Strip", ui.root(), {}, {kWidth, 200});
    for (int i = 0; i < count; ++i) {
      auto& item = UiFactory::CreateImage(ui.scene(), "Item" + std::to_string(i), &strip.transform(), Color::white(),
                                          {0, kItemY}, {100, 100});
      RectTransform& r = *item.rectTransform();
      // Anchored to the middle of the strip's left edge, so anchoredPosition.x counts from that
      // edge and the strip's centre is at kWidth / 2.
      r.anchorMin = r.anchorMax = {0, 0.5f};
      items.push_back(&r);
    }
    scroll = &strip.AddComponent<Scrolling>();
    scroll->Left = left;
    scroll->Right = right;
    scroll->Mode = mode;
  }

  Vector3 Scale(int i) const { return items[i]->transform().localScale(); }
  Vector2 Position(int i) const { return items[i]->anchoredPosition; }
  bool LeftShown() const { return left->gameObject().activeSelf(); }
  bool RightShown() const { return right->gameObject().activeSelf(); }
  // The arrows are wired at the end of the first frame, and the carousel
  // starts at its first item in the second.
  void Ready() { ui.Step(2); }
  // Long enough for every item to settle on its place.
  void Settle() { ui.Step(120); }
  Vector2 Centre() const { return UiTestScene::Centre(*scroll); }
};

// Compares each component with EXPECT_FLOAT_EQ, which allows a few units in the last place and no
// wider tolerance.
void ExpectVector(Vector3 got, Vector3 want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.z, want.z);
}

}  // namespace

TEST(ScrollingTest, OneItemHidesBothArrowsAndSitsInTheMiddle) {
  Carousel c(1, TypeScroll::buttons);
  c.ui.Step();
  EXPECT_FALSE(c.LeftShown());
  EXPECT_FALSE(c.RightShown());
  c.Settle();
  EXPECT_EQ(c.scroll->CenterChild, 0);
  ExpectVector(c.Scale(0), Vector3::one());
  // The middle place is 79.8 + 300 = 379.8 from the strip's left edge.
  EXPECT_NEAR(c.Position(0).x, 79.8f + kWidth / 2, 0.01f);
  EXPECT_FLOAT_EQ(c.Position(0).y, kItemY) << "an item keeps its y";
}

TEST(ScrollingTest, TwoItemsArrowsFollowTheIndex) {
  Carousel c(2, TypeScroll::buttons);
  c.Ready();
  EXPECT_FALSE(c.LeftShown());
  EXPECT_TRUE(c.RightShown());
  struct Step {
    Button* press;
    int index;
    bool leftShown, rightShown;
  };
  // The rows run in order on one carousel: the second press starts from the index the first one
  // left. No frame runs in between, so the index and the arrows must change during the press
  // itself.
  const Step steps[] = {
      {c.right, 1, true, false},
      {c.left, 0, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.press->gameObject().name);
    ASSERT_TRUE(s.press->Press());
    EXPECT_EQ(c.scroll->CenterChild, s.index);
    EXPECT_EQ(c.LeftShown(), s.leftShown);
    EXPECT_EQ(c.RightShown(), s.rightShown);
  }
}

TEST(ScrollingTest, StartsAtTheFirstItemInTheFirstFrameThatHasItems) {
  Carousel c(0, TypeScroll::buttons);
  c.Ready();
  EXPECT_FALSE(c.scroll->StartChecking);
  EXPECT_TRUE(c.LeftShown());
  // A value other than 0, so the reset in the next frame is visible.
  c.scroll->CenterChild = 2;
  for (int i = 0; i < 3; ++i)
    UiFactory::CreateImage(c.ui.scene(), "Late" + std::to_string(i), &c.scroll->transform(), Color::white(), {},
                           {100, 100});
  c.ui.Step();
  EXPECT_TRUE(c.scroll->StartChecking);
  EXPECT_EQ(c.scroll->CenterChild, 0);
  c.scroll->CenterChild = 1;
  c.ui.Step();
  EXPECT_EQ(c.scroll->CenterChild, 1) << "only the first frame with items resets it";
}

TEST(ScrollingTest, ClicksStopAtBothEnds) {
  Carousel c(3, TypeScroll::buttons);
  c.Ready();
  c.scroll->ClickLeft();
  EXPECT_EQ(c.scroll->CenterChild, 0);
  EXPECT_FALSE(c.LeftShown());
  // Four clicks from item 0 are more than three items allow, so the index has to stop at 2.
  for (int i = 0; i < 4; ++i) c.scroll->ClickRight();
  EXPECT_EQ(c.scroll->CenterChild, 2);
  EXPECT_TRUE(c.LeftShown());
  EXPECT_FALSE(c.RightShown());
  c.scroll->ClickLeft();
  EXPECT_EQ(c.scroll->CenterChild, 1);
  EXPECT_TRUE(c.LeftShown()) << "the left arrow stays until the first item";
  EXPECT_TRUE(c.RightShown());
}

TEST(ScrollingTest, FiveItemsAtTheMiddleShowThreeAndHideTheRest) {
  Carousel c(5, TypeScroll::buttons);
  c.Ready();
  c.right->Press();
  c.right->Press();
  c.Settle();
  ASSERT_EQ(c.scroll->CenterChild, 2);
  // A hidden item stays active and is shrunk to zero scale, which is why hiding is checked through
  // the scale.
  ExpectVector(c.Scale(0), Vector3::zero());
  ExpectVector(c.Scale(4), Vector3::zero());
  struct Shown {
    int item;
    float scale, x;
  };
  // The three places are 79.8 on the left, 379.8 in the middle and 679.8 on the right; the side
  // items have scale 0.7.
  const Shown shown[] = {{1, 0.7f, 79.8f}, {2, 1, 79.8f + kWidth / 2}, {3, 0.7f, kWidth + 79.8f}};
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.item);
    ExpectVector(c.Scale(s.item), Vector3(s.scale, s.scale, s.scale));  // lands exactly
    EXPECT_NEAR(c.Position(s.item).x, s.x, 0.01f);
    EXPECT_FLOAT_EQ(c.Position(s.item).y, kItemY);
  }
}

TEST(ScrollingTest, OneFrameOfEasing) {
  Carousel c(3, TypeScroll::buttons);
  // Item 0 must be at rest in the middle, or the one-frame arithmetic below would start from the
  // wrong place.
  c.Settle();
  const Vector2 middle = c.Position(0);
  c.right->Press();
  c.ui.Step();
  // The share of the remaining distance covered in one frame: 10 / 60, or one sixth.
  const float t = kFrame * 10;
  // The old middle item's scale moves 2 units a second along the straight
  // line to (0.7, 0.7, 0.7), and its x glides a sixth of the way.
  const float shrink = 2 * kFrame / std::sqrt(3.0f);
  // A step of length 1/30 along the diagonal spreads over three equal components, so each changes
  // by 1/30 / sqrt(3), about 0.019, and ends near 0.981.
  ExpectVector(c.Scale(0), Vector3(1 - shrink, 1 - shrink, 1 - shrink));
  // From 379.8 towards 79.8, one sixth of the way is 50, giving 329.8.
  EXPECT_NEAR(c.Position(0).x, middle.x + (79.8f - middle.x) * t, 1e-3f);
  // The hidden last item enters from beyond the right edge at the side scale.
  ExpectVector(c.Scale(2), Vector3(0.7f, 0.7f, 0.7f));
  // The entry point is 600 + 478.8 = 1078.8. One sixth of the 399 units to the right place at
  // 679.8 is 66.5, so the item stands at 1012.3 after the frame.
  const float enter = kWidth + 6 * 79.8f;
  EXPECT_NEAR(c.Position(2).x, enter + (kWidth + 79.8f - enter) * t, 1e-3f);
  EXPECT_FLOAT_EQ(c.Position(2).y, kItemY);
}

TEST(ScrollingTest, AHiddenItemEntersOnTheLeftFromBeyondTheEdge) {
  Carousel c(3, TypeScroll::buttons);
  c.Ready();
  c.scroll->ClickRight();
  c.scroll->ClickRight();
  c.Settle();
  ExpectVector(c.Scale(0), Vector3::zero());
  c.scroll->ClickLeft();
  c.ui.Step();
  ExpectVector(c.Scale(0), Vector3(0.7f, 0.7f, 0.7f));
  // Starts at -79.8 and heads for 79.8: one sixth of 159.6 is 26.6, giving -53.2. The scale is
  // already 0.7 in this first frame and does not grow from zero.
  EXPECT_NEAR(c.Position(0).x, -79.8f + (79.8f + 79.8f) * kFrame * 10, 1e-3f);
}

// One swipe: the carousel is brought to startIndex, the pointer goes down at its centre and is
// released at that point plus move, in screen pixels. The name also becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct SwipeCase {
  const char* name;
  TypeScroll mode;
  int pointerId;
  int startIndex;
  Vector2 move;
  int wantIndex;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// SwipeCase. Failures then show the name in place of a byte dump.
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class ScrollingSwipeTest : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(ScrollingSwipeTest, ReleaseDecides) {
  const SwipeCase& p = GetParam();
  Carousel c(3, p.mode);
  c.Ready();
  for (int i = 0; i < p.startIndex; ++i) c.scroll->ClickRight();
  const Vector2 at = c.Centre();
  // The press gets a frame of its own, while the move and the release share the next one, so the
  // swipe has to be decided from the release position even when no frame separates the two.
  c.ui.Pointer(Type::Down, at, p.pointerId);
  c.ui.Step();
  c.ui.Pointer(Type::Move, at + p.move * 0.5f, p.pointerId);
  c.ui.Pointer(Type::Up, at + p.move, p.pointerId);
  c.ui.Step();
  EXPECT_EQ(c.scroll->CenterChild, p.wantIndex);
  EXPECT_FALSE(c.scroll->PointerDown);
}

// The sign of the sideways offset picks the direction and a single pixel is enough. In
// DiagonalCountsItsSideways, (-30, 80) from item 1 gives item 2 because x is negative, however
// large y is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollingSwipeTest,
    ::testing::Values(SwipeCase{"OneUnitLeftWithTheMouse", TypeScroll::gesture, 0, 0, {-1, 0}, 1},
                      SwipeCase{"OneUnitLeftWithAFinger", TypeScroll::gesture, 1, 0, {-1, 0}, 1},
                      SwipeCase{"RightShowsThePrevious", TypeScroll::gesture, 1, 1, {150, 0}, 0},
                      SwipeCase{"DiagonalCountsItsSideways", TypeScroll::gesture, 0, 1, {-30, 80}, 2},
                      SwipeCase{"StraightUpIsNoSwipe", TypeScroll::gesture, 1, 1, {0, 90}, 1},
                      SwipeCase{"ATapIsNoSwipe", TypeScroll::gesture, 0, 1, {0, 0}, 1},
                      SwipeCase{"ArrowModeIgnoresSwipes", TypeScroll::buttons, 0, 0, {-200, 0}, 0}),
    [](const ::testing::TestParamInfo<SwipeCase>& row) { return std::string(row.param.name); });

TEST(ScrollingTest, ItemsFreezeWhileAPointerIsDown) {
  Carousel c(3, TypeScroll::gesture);
  c.Settle();
  // Gives the items somewhere to go. Settled items would stand still anyway, and the freeze would
  // prove nothing.
  c.scroll->ClickRight();
  const Vector2 at = c.Centre();
  c.ui.Pointer(Type::Down, at);
  c.ui.Step();
  ASSERT_TRUE(c.scroll->PointerDown);
  std::vector<Vector2> positions;
  std::vector<Vector3> scales;
  for (int i = 0; i < 3; ++i) {
    positions.push_back(c.Position(i));
    scales.push_back(c.Scale(i));
  }
  c.ui.Step(30);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c.Position(i), positions[i]);
    ExpectVector(c.Scale(i), scales[i]);
  }
  c.ui.Pointer(Type::Up, at);
  c.ui.Step();
  EXPECT_EQ(c.scroll->CenterChild, 1) << "a release where it went down is no swipe";
  EXPECT_LT(c.Scale(0).x, scales[0].x) << "the items move again once it is up";
}

TEST(ScrollingTest, GestureModeMakesAnInvisibleTouchSurfaceAndLeavesTheArrowsToTheScene) {
  Carousel c(3, TypeScroll::gesture);
  // A listener added from code before the first frame; the count of 0 below shows that gesture
  // mode removes it and adds none of its own.
  c.left->onClick.AddListener([] {});
  c.ui.Step();
  auto* surface = c.scroll->gameObject().GetComponent<engine::ui::Image>();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->color, Color(1, 1, 1, 0));
  EXPECT_TRUE(surface->raycastTarget);
  EXPECT_EQ(c.left->onClick.listenerCount(), 0);
  EXPECT_EQ(c.right->onClick.listenerCount(), 0);
  c.right->Press();
  EXPECT_EQ(c.scroll->CenterChild, 0);
}

TEST(ScrollingTest, GestureModeWithArrowsBoundInTheScene) {
  Carousel c(3, TypeScroll::gesture);
  // Persistent listeners stand for wiring saved with the scene. Unlike the one added from code in
  // the test above, they survive the first frames, so a press still moves the carousel.
  c.left->onClick.AddPersistentListener(c.scroll, &Scrolling::ClickLeft);
  c.right->onClick.AddPersistentListener(c.scroll, &Scrolling::ClickRight);
  c.Ready();
  ASSERT_TRUE(c.right->Press());
  EXPECT_EQ(c.scroll->CenterChild, 1);
  const Vector2 at = c.Centre();
  c.ui.Pointer(Type::Down, at);
  c.ui.Step();
  c.ui.Pointer(Type::Up, at + Vector2(-40, 0));
  c.ui.Step();
  EXPECT_EQ(c.scroll->CenterChild, 2);
  EXPECT_FALSE(c.RightShown());
  ASSERT_TRUE(c.left->Press());
  EXPECT_EQ(c.scroll->CenterChild, 1) << "one step a press";
}

TEST(ScrollingTest, GestureModeKeepsAnImageItAlreadyHas) {
  Carousel c(2, TypeScroll::gesture);
  auto& own = c.scroll->gameObject().AddComponent<engine::ui::Image>();
  own.color = Color(0.2f, 0.3f, 0.4f, 1);
  c.ui.Step();
  EXPECT_EQ(c.scroll->gameObject().GetComponents<engine::ui::Image>().size(), 1u);
  // The existing image is reused, and its colour is overwritten with transparent white.
  EXPECT_EQ(own.color, Color(1, 1, 1, 0));
}

struct ReenableCase {
  const char* name;
  bool wholeObject;  // deactivate the object rather than disable the behaviour
};

void PrintTo(const ReenableCase& c, std::ostream* os) { *os << c.name; }

class ScrollingReenableTest : public ::testing::TestWithParam<ReenableCase> {};

TEST_P(ScrollingReenableTest, HandlersAreNotDoubled) {
  // Four items leave room for extra steps: three stacked handlers would carry one press from item
  // 0 to item 3, not to 1.
  Carousel c(4, TypeScroll::buttons);
  int sceneBound = 0;
  c.right->onClick.AddPersistentListener([&sceneBound] { ++sceneBound; });
  c.ui.Step();
  for (int round = 0; round < 2; ++round) {
    if (GetParam().wholeObject) {
      c.scroll->gameObject().SetActive(false);
      c.scroll->gameObject().SetActive(true);
    } else {
      c.scroll->SetEnabled(false);
      c.scroll->SetEnabled(true);
    }
    c.ui.Step();
  }
  EXPECT_EQ(c.left->onClick.listenerCount(), 1);
  // The count leaves out the persistent listener added above, so 1 is the carousel's own handler.
  // Had each round added another, it would be 3.
  EXPECT_EQ(c.right->onClick.listenerCount(), 1);
  c.right->Press();
  EXPECT_EQ(c.scroll->CenterChild, 1) << "one press, one step";
  EXPECT_EQ(sceneBound, 1) << "scene wiring stays in place";
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollingReenableTest,
                         ::testing::Values(ReenableCase{"Behaviour", false}, ReenableCase{"Object", true}),
                         [](const ::testing::TestParamInfo<ReenableCase>& row) { return std::string(row.param.name); });

TEST(ScrollingTest, ArrowsOutliveTheCarousel) {
  Carousel c(3, TypeScroll::buttons);
  c.ui.Step();
  // The arrows are children of the canvas and not of the strip, so they remain. After this,
  // c.scroll must not be used.
  c.ui.scene().Destroy(c.scroll->gameObject());
  c.ui.Step();
  ASSERT_EQ(c.right->onClick.listenerCount(), 1);
  EXPECT_TRUE(c.right->Press()) << "the stale handler runs and does nothing";
  EXPECT_TRUE(c.RightShown());
}
