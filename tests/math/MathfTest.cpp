/*
 * Checks damping, angle wrapping and box growth against values that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"

using namespace engine;

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
  float v = 0, x = 0;
  float last = 0;
  for (int i = 0; i < 200; ++i) {
    // v carries the velocity from one call to the next, so it has to live outside the loop.
    x = Mathf::SmoothDamp(x, 10, v, 0.3f, 0.02f);
    EXPECT_GE(x, last);
    EXPECT_LE(x, 10.0f);
    last = x;
  }
  EXPECT_NEAR(x, 10.0f, 1e-2f);
}

TEST(Mathf, AngleHelpersWrap) {
  EXPECT_FLOAT_EQ(Mathf::Repeat360(-90), 270);
  EXPECT_FLOAT_EQ(Mathf::Repeat360(720), 0);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
}

TEST(Bounds, EncapsulateAndIntersect) {
  // Centre and size: x starts as -1 to 1 and grows to 3. The boxes tested below begin at x = 2.9
  // and 4.5.
  Bounds b({0, 0, 0}, {2, 2, 2});
  b.Encapsulate(Vector3{3, 0, 0});
  EXPECT_FLOAT_EQ(b.max().x, 3);
  EXPECT_FLOAT_EQ(b.min().x, -1);
  EXPECT_TRUE(b.Intersects(Bounds({3.5f, 0, 0}, {1.2f, 1, 1})));
  EXPECT_FALSE(b.Intersects(Bounds({5, 0, 0}, {1, 1, 1})));
}
