/*
 * Checks the world pose and active flag that objects report against values worked out from local
 * state alone. The Walked functions climb the parents on each call and store nothing, and Mismatch
 * compares both answers for every object in the scene. Two tests follow chosen moves, reparentings
 * and activations with expected values written out; the last makes 400 seeded random changes and
 * calls Mismatch after each one. A value left stale after an ancestor changed shows up with the
 * object's name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// The world pose and the active flag worked out from scratch, walking up the
// parents, as they were before either was kept.
Matrix4x4 WalkedMatrix(const Transform& t) {
  const Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  // The parent's matrix stands on the left, and the product is built from the root down. The
  // grouping matters, since rounding depends on it and SameBits accepts no difference.
  return t.parent() ? WalkedMatrix(*t.parent()) * local : local;
}
Quaternion WalkedRotation(const Transform& t) {
  // Normalises at each level below the root, not once at the end, because the comparison in
  // Mismatch is exact.
  return t.parent() ? (WalkedRotation(*t.parent()) * t.localRotation()).normalized() : t.localRotation();
}
bool WalkedActive(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}
// Compares bytes, so even 0 and -0 count as different.
bool SameBits(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

struct SceneCachesTest : ::testing::Test {
  Engine engine{EngineConfig{1, false}};
  Scene& scene = engine.scene();

  // Every live object's kept pose and flag against the walk; the first mismatch, or "".
  std::string Mismatch() {
    for (GameObject* o : scene.objects()) {
      const Transform& t = o->transform();
      if (!SameBits(t.localToWorldMatrix(), WalkedMatrix(t))) return o->name + ": matrix";
      const Quaternion r = WalkedRotation(t);
      if (t.rotation().x != r.x || t.rotation().w != r.w) return o->name + ": rotation";
      if (!SameBits(t.worldToLocalMatrix(), WalkedMatrix(t).inverse())) return o->name + ": inverse";
      if (o->activeInHierarchy() != WalkedActive(*o)) return o->name + ": active";
    }
    return "";
  }
};

}  // namespace

TEST_F(SceneCachesTest, AChildsWorldPoseFollowsItsParentsMoveAndAReparent) {
  GameObject& a = scene.Create("A");
  GameObject& b = scene.Create("B");
  GameObject& child = scene.Create("Child", &a.transform());
  GameObject& grandchild = scene.Create("Grandchild", &child.transform());
  a.transform().SetPosition({1, 0, 0});
  b.transform().SetPosition({0, 10, 0});
  child.transform().SetLocalPosition({0, 0, 1});
  grandchild.transform().SetLocalPosition({0, 0, 1});
  EXPECT_EQ(grandchild.transform().position(), Vector3(1, 0, 2));  // read once: now kept

  a.transform().SetPosition({5, 0, 0});
  EXPECT_EQ(grandchild.transform().position(), Vector3(5, 0, 2));
  a.transform().SetEulerAngles({0, 90, 0});  // +Z turns to +X
  // Both local offsets of 1 along Z now run along X: 5 + 1 + 1 = 7.
  EXPECT_EQ(grandchild.transform().position(), Vector3(7, 0, 0));
  EXPECT_EQ(grandchild.transform().forward(), Vector3(1, 0, 0));

  child.transform().SetParent(&b.transform(), false);  // the local pose is kept
  EXPECT_EQ(grandchild.transform().position(), Vector3(0, 10, 2));
  b.transform().SetLocalScale({2, 2, 2});
  // The parent's scale doubles both offsets, so Z becomes 2 * (1 + 1) = 4, while b's own position
  // stays at 10.
  EXPECT_EQ(grandchild.transform().position(), Vector3(0, 10, 4));
  EXPECT_EQ(grandchild.transform().lossyScale(), Vector3(2, 2, 2));

  child.transform().SetParent(&a.transform(), true);  // the world pose is kept
  EXPECT_EQ(grandchild.transform().position(), Vector3(0, 10, 4));
  a.transform().Translate({0, 1, 0}, Space::World);
  EXPECT_EQ(grandchild.transform().position(), Vector3(0, 11, 4));
  EXPECT_EQ(Mismatch(), "");
}

TEST_F(SceneCachesTest, ActiveInHierarchyFollowsEveryAncestor) {
  GameObject& root = scene.Create("Root");
  GameObject& mid = scene.Create("Mid", &root.transform());
  GameObject& leaf = scene.Create("Leaf", &mid.transform());
  GameObject& elsewhere = scene.Create("Elsewhere");
  EXPECT_TRUE(leaf.activeInHierarchy());

  root.SetActive(false);
  EXPECT_FALSE(mid.activeInHierarchy());
  EXPECT_FALSE(leaf.activeInHierarchy());
  // Changes only leaf's own flag, as root already holds it inactive; that flag decides the result
  // once root is back on.
  leaf.SetActive(false);
  root.SetActive(true);
  EXPECT_TRUE(mid.activeInHierarchy());
  EXPECT_FALSE(leaf.activeInHierarchy());  // its own flag still holds it back
  leaf.SetActive(true);
  EXPECT_TRUE(leaf.activeInHierarchy());

  elsewhere.SetActive(false);
  // Only mid is moved, yet leaf below it must pick up the new ancestor's state too.
  mid.transform().SetParent(&elsewhere.transform());
  EXPECT_FALSE(leaf.activeInHierarchy());
  mid.transform().SetParent(nullptr);
  EXPECT_TRUE(leaf.activeInHierarchy());

  // New objects under an inactive parent and copies of an inactive one start inactive.
  EXPECT_FALSE(scene.Create("Late", &elsewhere.transform()).activeInHierarchy());
  // Here mid and leaf are both active, so only the new parent holds the copy back; child 0 is the
  // copy of leaf.
  GameObject& copy = scene.Instantiate(mid, &elsewhere.transform());
  EXPECT_FALSE(copy.transform().GetChild(0)->gameObject().activeInHierarchy());
  elsewhere.SetActive(true);
  EXPECT_TRUE(copy.transform().GetChild(0)->gameObject().activeInHierarchy());
  EXPECT_EQ(Mismatch(), "");
}

TEST_F(SceneCachesTest, KeptPosesAndFlagsMatchTheWalkAfterAnyMixOfChanges) {
  // A fixed seed repeats the same changes in the same build, so a failing step can be reproduced.
  Random random(20240611);
  GameObject& blueprint = scene.CreateTemplate("Blueprint");
  scene.Create("Part", &blueprint.transform()).transform().SetLocalPosition({0, 1, 0});
  std::vector<GameObject*> pool;
  for (int i = 0; i < 8; ++i) pool.push_back(&scene.Create("O" + std::to_string(i)));
  auto any = [&]() -> GameObject& { return *pool[static_cast<std::size_t>(random.Int(0, int(pool.size()) - 1))]; };
  auto vec = [&] { return Vector3(random.Float(-3, 3), random.Float(-3, 3), random.Float(-3, 3)); };

  for (int step = 0; step < 400; ++step) {
    GameObject& o = any();
    Transform& t = o.transform();
    switch (random.Int(0, 9)) {
      case 0:
        t.SetLocalPosition(vec());
        break;
      case 1:
        t.SetPosition(vec());
        break;
      case 2:
        t.SetRotation(Quaternion::Euler(vec() * 60));
        break;
      case 3:
        t.Rotate(vec() * 30);
        break;
      case 4:
        // Scales stay between 0.5 and 2, away from zero, so the matrices keep an inverse to
        // compare.
        t.SetLocalScale(Vector3(random.Float(0.5f, 2), random.Float(0.5f, 2), random.Float(0.5f, 2)));
        break;
      case 5:
        // any() can return o itself or one of its descendants, so SetParent is also asked for
        // cycles. The walk up the parents ends only if none is let in.
        t.SetParent(random.Int(0, 3) == 0 ? nullptr : &any().transform(), random.Int(0, 1) == 1);
        break;
      case 6:
        o.SetActive(!o.activeSelf());
        break;
      case 7:
        // Only the root of the copy joins the pool; its children are never picked for a change but
        // are still checked by Mismatch.
        pool.push_back(&scene.Instantiate(random.Int(0, 1) ? o : blueprint, &any().transform()));
        break;
      case 8:
        t.LookAt(vec());
        break;
      case 9:
        if (pool.size() > 4) {
          scene.Destroy(o);
          // Destruction waits for the end of a frame, so the step must come before the pool is
          // pruned.
          engine.Step(0.02f);
          // Children go with their parent, so one destroy can remove several entries. The pointers
          // are only compared, never followed, since the objects may already be freed.
          std::erase_if(pool, [&](GameObject* p) {
            for (GameObject* live : scene.objects())
              if (live == p) return false;
            return true;
          });
        }
        break;
    }
    ASSERT_EQ(Mismatch(), "") << "after step " << step;
  }
}
