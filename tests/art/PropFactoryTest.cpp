/*
 * Builds the props in a bare engine and checks the resulting object trees: measured size and
 * position, named children, slot counts, animation clips and mesh sharing. Most checks go through
 * two helpers: MeshBounds validates each mesh while it measures the tree in world space, and Child
 * records a failure when a path does not exist. Props are measured where the factory leaves them,
 * so world coordinates are compared directly with sizes and offsets taken from the pivot. The
 * animation tests play a clip, tick past its end and then compare the settled pose with the shut
 * one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtCache.h"
#include "game/art/PropFactory.h"

using namespace engine;
using namespace game;

namespace {

// GoogleTest constructs a new fixture for each test, so no prop built in one test is in the scene
// of another. The engine is declared before the factory because the factory is constructed from
// it, and members are destroyed in reverse order.
struct PropFactoryTest : ::testing::Test {
  Engine engine{EngineConfig{9, false}};
  PropFactory props{engine};

  // World bounds of every mesh at or below root, after checking each mesh.
  static Bounds MeshBounds(GameObject& root, bool includeInactive = false) {
    Bounds total;
    bool any = false;
    // By default inactive objects are left out, such as the Toggle child of a row, which the rows
    // test expects to be switched off.
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(includeInactive)) {
      std::string why;
      EXPECT_TRUE(r->mesh && r->mesh->Validate(&why)) << r->gameObject().path() << ": " << why;
      EXPECT_GT(r->mesh->triangleCount(), 0) << r->gameObject().path();
      for (Vector3 p : r->mesh->positions) {
        const Vector3 w = r->transform().TransformPoint(p);
        // The first vertex replaces the default box with a zero-size box at that point. Without
        // this, whatever a default Bounds covers would stay in the result: vertices at heights 1
        // and 2 must give 1 to 2, not 0 to 2.
        if (!any) total = Bounds(w, Vector3::zero());
        total.Encapsulate(w);
        any = true;
      }
    }
    // A tree without a single vertex fails here, since the default box returned for it would mean
    // nothing.
    EXPECT_TRUE(any);
    return total;
  }
  // Returns a reference, so a path that is not found cannot come back as null. The failure is
  // recorded and the root is returned instead, which lets the test run on; later failures in the
  // same test may then just follow from this one. Several tests call it for the existence check
  // alone and drop the result.
  static Transform& Child(GameObject& root, const char* path) {
    Transform* t = root.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? *t : root.transform();
  }
};

struct Footprint {
  const char* what;
  // Each builder spells out its GameObject& return type, because a deduced one would drop the
  // reference and ask for a copy of the object.
  std::function<GameObject&(PropFactory&)> build;
  Vector3 size;
  Vector3 center;  // of the bounds, relative to the pivot
  // One value serves all three axes of both size and centre, so it has to cover the largest
  // deviation among the six.
  float tolerance;
};

}  // namespace

TEST_F(PropFactoryTest, EveryBuilderMatchesItsDocumentedFootprint) {
  // The expected centre also pins down the pivot. A centre of zero puts it in the middle of the
  // box, a centre at half the height puts it on the floor, and the doors are centred half a unit
  // to one side of it.
  const Footprint cases[] = {
      {"small box",
       [](PropFactory& p) -> GameObject& { return p.SmallBox(); },
       PropFactory::kSmallBoxSize,
       {0, 0, 0},
       0.03f},
      {"big box", [](PropFactory& p) -> GameObject& { return p.BigBox(); }, PropFactory::kBigBoxSize, {0, 0, 0}, 0.03f},
      {"dumpster",
       [](PropFactory& p) -> GameObject& { return p.Dumpster(); },
       PropFactory::kDumpsterSize,
       {0, PropFactory::kDumpsterSize.y / 2, 0},
       0.12f},
      {"door",
       [](PropFactory& p) -> GameObject& { return p.Door(); },
       {PropFactory::kDoorSize.x, PropFactory::kDoorSize.y, PropFactory::kDoorDepthWithHandles},
       {0.5f, 1.05f, 0},
       0.02f},
      {"sign door",
       [](PropFactory& p) -> GameObject& { return p.SignDoor(); },
       {PropFactory::kDoorSize.x, PropFactory::kDoorSize.y, PropFactory::kDoorDepthWithHandles},
       {0.5f, 1.05f, 0},
       0.02f},
      {"shelf",
       [](PropFactory& p) -> GameObject& { return p.ShelfUnit(); },
       PropFactory::kShelfSize,
       {0, 1.0f, 0},
       0.03f},
      {"fridge",
       [](PropFactory& p) -> GameObject& { return p.Fridge(); },
       PropFactory::kFridgeSize,
       {0, 1.05f, 0},
       0.08f},
      {"freezer",
       [](PropFactory& p) -> GameObject& { return p.Freezer(); },
       PropFactory::kFreezerSize,
       {0, 0.45f, 0},
       0.03f},
      {"computer",
       [](PropFactory& p) -> GameObject& { return p.Computer(); },
       PropFactory::kComputerSize,
       {0, 0.625f, 0},
       0.05f},
      {"terminal",
       [](PropFactory& p) -> GameObject& { return p.PaymentTerminal(); },
       PropFactory::kTerminalSize,
       {0, 0.025f, 0},
       0.015f},
      {"plant",
       [](PropFactory& p) -> GameObject& { return p.Plant(); },
       PropFactory::kPlantSize,
       {0, PropFactory::kPlantSize.y / 2, 0},
       0.05f},
      {"flower pot",
       [](PropFactory& p) -> GameObject& { return p.FlowerPot(); },
       PropFactory::kFlowerPotSize,
       {0, PropFactory::kFlowerPotSize.y / 2, 0},
       0.04f},
      {"trash bin",
       [](PropFactory& p) -> GameObject& { return p.TrashBin(); },
       PropFactory::kTrashBinSize,
       {0, PropFactory::kTrashBinSize.y / 2, 0},
       0.03f},
  };
  for (const Footprint& c : cases) {
    SCOPED_TRACE(c.what);
    const Bounds b = MeshBounds(c.build(props));
    // Indices 0, 1 and 2 are x, y and z, so a failure on axis 1 is about height.
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(b.size()[axis], c.size[axis], c.tolerance) << "axis " << axis;
      EXPECT_NEAR(b.center[axis], c.center[axis], c.tolerance) << "axis " << axis;
    }
  }
  // The counter: its body fills the footprint; the lane light and screen rise above the top.
  const Bounds counter = MeshBounds(props.CheckoutCounter());
  EXPECT_NEAR(counter.size().x, PropFactory::kCounterSize.x, 0.06f);
  EXPECT_NEAR(counter.size().z, PropFactory::kCounterSize.z, 0.06f);
  EXPECT_NEAR(counter.min().y, 0.0f, 0.01f);
  EXPECT_GT(counter.max().y, PropFactory::kCounterTop);
}

TEST_F(PropFactoryTest, EveryFurnitureKindIsBuiltAtItsSize) {
  std::set<const Mesh*> meshes;
  // Casting each number from 0 up to the count reaches all kinds only while the enum values run
  // from zero without gaps.
  for (int k = 0; k < kFurnitureKindCount; ++k) {
    const auto kind = static_cast<FurnitureKind>(k);
    SCOPED_TRACE(k);
    GameObject& o = props.Furniture(kind, nullptr, "Piece");
    EXPECT_EQ(o.name, "Piece");
    const Bounds b = MeshBounds(o);
    const Vector3 size = PropFactory::FurnitureSize(kind);
    // Depth is not compared here. The catalogue test compares all three axes for the furniture it
    // sells.
    EXPECT_NEAR(b.size().x, size.x, 0.08f);
    EXPECT_NEAR(b.size().y, size.y, 0.08f);
    EXPECT_NEAR(b.min().y, 0.0f, 0.02f) << "stands on its pivot";
    // Meshes are told apart by address, not by shape. Two kinds that share one mesh collapse into
    // a single entry, and the size check after the loop then fails.
    meshes.insert(o.GetComponent<MeshRenderer>()->mesh.get());
  }
  EXPECT_EQ(meshes.size(), static_cast<std::size_t>(kFurnitureKindCount)) << "every kind has its own body";
  GameObject& tall = props.Furniture(FurnitureKind::TallShelf, nullptr, "Tall");
  // Rows are numbered from 0, so having Row4 but no Row5 means exactly five rows.
  EXPECT_NE(tall.transform().Find("Row4"), nullptr);
  EXPECT_EQ(tall.transform().Find("Row5"), nullptr);
}

TEST_F(PropFactoryTest, BoxFlapsOpenByTheDocumentedAngleAndClose) {
  GameObject& box = props.SmallBox();
  auto* anim = box.GetComponent<Animation>();
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(anim->GetClip("Open"), nullptr);
  ASSERT_NE(anim->GetClip("Close"), nullptr);
  EXPECT_EQ(Child(box, "Slots").childCount(), PropFactory::kSmallBoxSlots);
  Transform& left = Child(box, "FlapLeft");
  Transform& right = Child(box, "FlapRight");
  // The shut rotations are copied before any clip runs. Measuring against them keeps the check
  // independent of how a flap is turned at rest.
  const Quaternion shutL = left.localRotation(), shutR = right.localRotation();
  // The small box has its pivot in its middle, so its top lies half a height above it.
  const float topY = PropFactory::kSmallBoxSize.y / 2;

  anim->Play("Open");
  // Ticking 0.1 s past the clip's length puts the flaps in their final pose rather than just short
  // of it.
  anim->Tick(anim->GetClipLength("Open") + 0.1f);
  EXPECT_NEAR(Quaternion::Angle(shutL, left.localRotation()), PropFactory::kFlapOpenAngle, 1.0f);
  EXPECT_NEAR(Quaternion::Angle(shutR, right.localRotation()), PropFactory::kFlapOpenAngle, 1.0f);
  // Open means up and outward: both flaps' meshes now rise above the box top.
  for (Transform* flap : {&left, &right}) {
    const Bounds b = MeshBounds(flap->gameObject());
    // The angle alone does not tell which way a flap turned: one folded down into the box could
    // show the same value. The height here and the sideways reach below settle the direction.
    EXPECT_GT(b.max().y, topY + 0.15f) << flap->gameObject().name;
  }
  EXPECT_LT(MeshBounds(left.gameObject()).min().x, -PropFactory::kSmallBoxSize.x / 2 + 0.01f);
  EXPECT_GT(MeshBounds(right.gameObject()).max().x, PropFactory::kSmallBoxSize.x / 2 - 0.01f);

  anim->Play("Close");
  anim->Tick(anim->GetClipLength("Close") + 0.1f);
  // Closing must lead back to the pose captured at the start, with half a degree of slack.
  EXPECT_NEAR(Quaternion::Angle(shutL, left.localRotation()), 0.0f, 0.5f);
  EXPECT_NEAR(Quaternion::Angle(shutR, right.localRotation()), 0.0f, 0.5f);
}

TEST_F(PropFactoryTest, BigBoxHasItsBodyContentsAndFlapClips) {
  GameObject& box = props.BigBox();
  Transform& body = Child(box, "Body");
  EXPECT_NE(body.gameObject().GetComponent<MeshRenderer>(), nullptr);
  Child(box, "Contents");
  // In the big box the flaps hang under Body, while in the small box they are children of the
  // root. The clips are still played from the Animation on the root.
  Transform& flap = Child(box, "Body/FlapLeft");
  auto* anim = box.GetComponent<Animation>();
  ASSERT_NE(anim, nullptr);
  const Quaternion shut = flap.localRotation();
  anim->Play("Open");
  // The clip has to finish within this one second for the full angle to be reached.
  anim->Tick(1.0f);
  EXPECT_NEAR(Quaternion::Angle(shut, flap.localRotation()), PropFactory::kFlapOpenAngle, 1.0f);
}

TEST_F(PropFactoryTest, DumpsterClipsMoveBothLidHalves) {
  GameObject& d = props.Dumpster();
  for (const char* name : {"LidLeft", "LidRight"}) {
    SCOPED_TRACE(name);
    Transform& lid = Child(d, name);
    // Each lid half carries its own Animation, so the halves are opened and closed separately and
    // not through the dumpster's root.
    auto* anim = lid.gameObject().GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->GetClip("OpenLid"), nullptr);
    ASSERT_NE(anim->GetClip("CloseLid01"), nullptr);
    // Taken before the lid moves, so that the check after closing can compare against the real
    // starting height.
    const float closedTop = MeshBounds(lid.gameObject()).max().y;
    EXPECT_LT(closedTop, PropFactory::kDumpsterSize.y + 0.1f);
    ASSERT_TRUE(anim->Play("OpenLid"));
    anim->Tick(1.0f);
    // Measured from identity, which means that a shut lid has no rotation of its own.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), lid.localRotation()), PropFactory::kLidOpenAngle, 1.0f);
    EXPECT_GT(MeshBounds(lid.gameObject()).max().y, PropFactory::kDumpsterSize.y + 0.8f) << "the lid stands up";
    ASSERT_TRUE(anim->Play("CloseLid01"));
    anim->Tick(1.0f);
    EXPECT_NEAR(MeshBounds(lid.gameObject()).max().y, closedTop, 0.01f);
  }
  Child(d, "Inside");
}

TEST_F(PropFactoryTest, SignDoorCarriesTheStatusPlateFirstAndSwitchesColour) {
  GameObject& door = props.SignDoor();
  ASSERT_GE(door.transform().childCount(), 1);
  // The plate is fetched by index, not by name, so adding another child ahead of it breaks this
  // test.
  GameObject& sign = door.transform().GetChild(0)->gameObject();
  EXPECT_EQ(sign.name, "CloseStatus");
  auto* r = sign.GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->sharedMaterials().size(), 2u);
  // Looks the material up again on each call, so it sees the new colour whether the material was
  // changed or replaced. Submesh 1 is the coloured face.
  auto faceColour = [&] { return r->MaterialForSubmesh(1)->color; };
  // Comparing red with green leaves the exact shades free to change.
  EXPECT_GT(faceColour().r, faceColour().g) << "starts closed: red";
  ASSERT_TRUE(PropFactory::SetSignOpen(door, true));
  EXPECT_GT(faceColour().g, faceColour().r) << "open: green";
  // Readable from both sides: the plate pokes out of both faces of the door.
  const Bounds b = MeshBounds(sign);
  EXPECT_GT(b.max().z, PropFactory::kDoorSize.z / 2);
  EXPECT_LT(b.min().z, -PropFactory::kDoorSize.z / 2);
  // A second sign door keeps its own colour.
  GameObject& other = props.SignDoor();
  auto* otherFace = other.transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>()->MaterialForSubmesh(1);
  EXPECT_GT(otherFace->color.r, otherFace->color.g);
  // A plain door has no plate to switch.
  EXPECT_FALSE(PropFactory::SetSignOpen(props.Door(), true));
}

TEST_F(PropFactoryTest, RowsHaveSlotsPriceTagsAndATarget) {
  struct Unit {
    GameObject* unit;
    int rows, slots;
  };
  // The shelf is asked for 5 rows of 7 slots explicitly, while the fridge and freezer are checked
  // at their built-in layouts of 4 by 4 and 2 by 6.
  const Unit units[] = {{&props.ShelfUnit(nullptr, {5, 7}), 5, 7}, {&props.Fridge(), 4, 4}, {&props.Freezer(), 2, 6}};
  for (const Unit& u : units) {
    SCOPED_TRACE(u.unit->name);
    for (int r = 0; r < u.rows; ++r) {
      Transform& row = Child(*u.unit, ("Row" + std::to_string(r)).c_str());
      int slots = 0;
      // Searching backwards from position 0 can match only at the start, so this is a prefix test
      // whose result adds 0 or 1: Slot3 counts, PriceBG does not.
      for (Transform* c : row.children()) slots += c->gameObject().name.rfind("Slot", 0) == 0;
      EXPECT_EQ(slots, u.slots);
      Transform* bg = row.Find("PriceBG");
      ASSERT_NE(bg, nullptr);
      EXPECT_EQ(bg->parent(), &row) << "PriceBG is a direct child of its row";
      EXPECT_NE(bg->gameObject().GetComponent<MeshRenderer>(), nullptr);
      EXPECT_NE(bg->Find("PriceTag"), nullptr);
      Transform* toggle = row.Find("Toggle");
      ASSERT_NE(toggle, nullptr);
      EXPECT_FALSE(toggle->gameObject().activeSelf());
      // Slots lie inside the unit's footprint.
      const Bounds b = MeshBounds(*u.unit);
      for (Transform* c : row.children()) {
        if (c->gameObject().name.rfind("Slot", 0) == 0) {
          EXPECT_TRUE(b.Contains(c->position())) << c->gameObject().path();
        }
      }
    }
    // One past the last row: a unit of 5 rows must not have a Row5.
    EXPECT_EQ(u.unit->transform().Find("Row" + std::to_string(u.rows)), nullptr);
    Transform& target = Child(*u.unit, "PointTarget");
    // The front of a unit is its +z side. The target stands out there with its forward close to
    // (0, 0, -1), so it looks back at the unit.
    EXPECT_GT(target.position().z, 0.4f) << "in front of the unit";
    EXPECT_LT(target.forward().z, -0.9f) << "facing the unit";
  }
  // Rows climb: each board above the last.
  GameObject& shelf = props.ShelfUnit();
  EXPECT_LT(Child(shelf, "Row0").position().y, Child(shelf, "Row1").position().y);
  // Row3 must leave more than 0.3 between itself and the top of the unit, so goods on it have room
  // within the shelf's height.
  EXPECT_LT(Child(shelf, "Row3").position().y + 0.3f, PropFactory::kShelfSize.y);
}

TEST_F(PropFactoryTest, CounterHasItsServicePoints) {
  GameObject& c = props.CheckoutCounter();
  EXPECT_EQ(Child(c, "CounterSlots").childCount(), 6);
  EXPECT_EQ(Child(c, "EndSlots").childCount(), 6);
  EXPECT_NEAR(Child(c, "ScanPoint").position().y, PropFactory::kCounterTop, 0.05f);
  // Serving happens beyond the +z face of the counter and the cashier stands beyond the -z face,
  // so the two points are on opposite sides.
  EXPECT_GT(Child(c, "ServePoint").position().z, PropFactory::kCounterSize.z / 2);
  EXPECT_LT(Child(c, "CashierPoint").position().z, -PropFactory::kCounterSize.z / 2);
  Child(c, "PaymentTerminal/Screen");
  // Slot positions are compared in world space, with 1 cm of slack below the counter top.
  for (const char* group : {"CounterSlots", "EndSlots"})
    for (Transform* s : Child(c, group).children()) EXPECT_GE(s->position().y, PropFactory::kCounterTop - 0.01f);
  Child(props.Computer(), "Screen");
}

TEST_F(PropFactoryTest, MeshesAreBuiltOncePerKind) {
  ArtCache& cache = ArtCache::Of(engine);
  props.ShelfUnit();
  props.SmallBox();
  // Counted after one of each prop exists, so the repeated builds below may add no shelf or box
  // mesh.
  const std::size_t meshes = cache.meshCount();
  for (int i = 0; i < 50; ++i) {
    props.ShelfUnit();
    props.SmallBox();
    props.Product(ProductLook::ForName("可乐"));
  }
  EXPECT_LE(cache.meshCount(), meshes + 1);  // the one product look
  GameObject& a = props.SmallBox();
  GameObject& b = props.SmallBox();
  // Compares the mesh pointers, so two equal but separate meshes would fail.
  EXPECT_EQ(a.transform().Find("Body")->gameObject().GetComponent<MeshRenderer>()->mesh,
            b.transform().Find("Body")->gameObject().GetComponent<MeshRenderer>()->mesh);
}

TEST_F(PropFactoryTest, TemplatesCopyWithTheirClips) {
  GameObject& tpl = engine.scene().CreateTemplate("Box Template");
  // Building under a template makes the new prop part of that template, although the factory was
  // called as usual.
  GameObject& inner = props.SmallBox(&tpl.transform());
  EXPECT_TRUE(inner.isTemplate());
  GameObject& copy = engine.scene().Instantiate(tpl);
  GameObject& box = copy.transform().GetChild(0)->gameObject();
  auto* anim = box.GetComponent<Animation>();
  ASSERT_NE(anim, nullptr);
  Transform& flap = Child(box, "FlapLeft");
  anim->Play("Open");
  anim->Tick(1.0f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), flap.localRotation()), PropFactory::kFlapOpenAngle, 1.0f);
  // The clip ran on the copy. The template's flap must still be shut, which shows that the copied
  // clips drive the copy's own children.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), inner.transform().Find("FlapLeft")->localRotation()), 0.0f,
              0.01f);
}
