/*
 * Plays orders, saves, carrying and disposal in a running store and compares the stock boxes with
 * the record lines kept in the save. An order creates boxes, stepping the game lets them fall and
 * settle, and a settled box rewrites its line, so the checks on records come after some seconds of
 * play. Tests that load a save put their text in prefs before calling Restart, and fetch the boxes
 * afresh afterwards. The second fixture adds physics queries and the drop marker, for the places
 * where a box may not stay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/BooleanManager.h"
#include "game/core/GameLayers.h"
#include "game/core/StoreLayout.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/core/VornMods.h"
#include "game/core/VornRef.h"
#include "game/core/VornTransform.h"
#include "game/core/WorldRecord.h"
#include "game/player/VornCharacter.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "game/stock/KeepClear.h"
#include "game/stock/VornBox.h"
#include "tests/scenes/StoreFixture.h"
#include "vornkit/VornBackend.h"

namespace scenes_test {
namespace {

using engine::Vector3;

// With the floor at height 0 this is also the resting height of the centre. Stacking adds it
// twice: a small box on another has its centre near 0.17 + 0.34 = 0.51.
constexpr float kSmallHalfHeight = 0.17f;  // the small box stands on its centre's height
constexpr float kBigHalfHeight = 0.45f;

struct BoxesTest : StoreTest {
  // Needs at least one box in the store, because a wrong size is recorded as a failure without
  // returning and front() is called all the same. The reference is good for as long as the box
  // itself lives, as the vector holds plain pointers.
  VornBox& OnlyBox() {
    const std::vector<VornBox*> boxes = Boxes();
    EXPECT_EQ(boxes.size(), 1u);
    return *boxes.front();
  }
};

// The tolerance holds for one axis at a time and not for the distance. With 0.05, two points may
// lie about 0.087 apart along the diagonal and still pass.
void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(a[axis], b[axis], tolerance) << "axis " << axis;
}

// The position field of a record, read back.
Vector3 PositionOf(engine::Engine& e, const std::string& line) {
  // The split record is dereferenced without a test, so the line must be a well-formed one.
  return VornBackend::StringToVector3(e.log(), std::string(WorldRecord::Split(line)->position()));
}

TEST_F(BoxesTest, AnOrderPutsBoxesAtTheirLinesDropPointsAndDecorationsInTheBackRoom) {
  const ShopItem& good = Good();
  const ShopItem& shelf = Entry(true, false);
  const ShopItem& plant = Entry(false, true);
  // One line of each sort in a single order: a decoration that comes without a box, goods that
  // share a small box, and furniture that gets a big box.
  Order({plant.LineOf(1), good.LineOf(3), shelf.LineOf(1)});
  // A single frame, so that the boxes are still within 0.05 of their drop points. After more
  // frames they would have fallen away from them.
  run->Step();

  VornBox* small = nullptr;
  VornBox* big = nullptr;
  // Whatever is not named "Interactive Box" counts as big, and of two boxes of one sort the later
  // would win. The null checks below catch a sort that did not arrive.
  for (VornBox* b : Boxes()) (b->gameObject().name == "Interactive Box" ? small : big) = b;
  ASSERT_NE(small, nullptr);
  ASSERT_NE(big, nullptr);
  // Line k lands at drop point k: the decoration of line 0 leaves ListSmallBox[0] free.
  ExpectNear(small->transform().position(), points().ListSmallBox[1]->position(), 0.05f);
  ExpectNear(big->transform().position(), points().ListBigBox[2]->position(), 0.05f);
  EXPECT_EQ(small->gameObject().layer(), GameLayers::kSmallBox);
  EXPECT_EQ(big->gameObject().layer(), GameLayers::kBigBox);
  EXPECT_EQ(big->gameObject().name, "BigBox");

  // Three goods in slots 0 to 2, saleable at the catalogue price.
  EXPECT_EQ(small->CountItems, 3);
  EXPECT_EQ(small->ItemName, good.NameItem);
  EXPECT_EQ(small->PriceItem, good.PriceItem);
  ASSERT_EQ(small->Items.size(), 3u);
  for (std::size_t j = 0; j < 3; ++j) {
    engine::Transform* item = small->Items[j].get();
    // Item j belongs under slot j, so the index of a good also tells its place in the box.
    EXPECT_EQ(item->parent(), small->Slots[j]);
    EXPECT_EQ(item->gameObject().name, good.OBJ->name);
    EXPECT_NEAR(item->localScale().x, 0.37f, 1e-6f);
    auto* info = item->gameObject().GetComponent<ItemInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ItemName, good.NameItem);
    EXPECT_EQ(info->Priceitem, good.PriceItem);
    EXPECT_EQ(info->IconItem, good.ImageIcon.name);
    // No solid of its own while packed: the box's body stays one box and rests.
    for (const engine::Collider* c : item->gameObject().GetComponentsInChildren<engine::Collider>(true))
      EXPECT_FALSE(c->enabled);
  }
  // The first good waits hidden for the fill; the others show.
  EXPECT_FALSE(small->Items[0]->gameObject().activeSelf());
  // activeInHierarchy also asks that the parents are active, so this good is shown together with
  // its box. For the hidden ones it is enough that their own switch is off.
  EXPECT_TRUE(small->Items[1]->gameObject().activeInHierarchy());

  // The big box holds its furniture out of sight and shows its icon.
  ASSERT_EQ(big->Items.size(), 1u);
  EXPECT_FALSE(big->Items[0]->gameObject().activeSelf());
  EXPECT_EQ(big->ItemName, shelf.NameItem);
  // In a big box CountItems is a running number among boxes of the same kind and not the amount
  // inside: this one holds one item and still has 0. In a small box the same field counts the
  // goods.
  EXPECT_EQ(big->CountItems, 0);  // the first box of its kind
  // The picture is found by its place, the first child of the box's Canvas, so a reordering of
  // those children would break this lookup.
  const auto* label = big->transform().Find("Canvas")->GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(label->sharedMaterial()->mainTexture, shelf.ImageIcon.image);

  // The decoration stands at a back-room point, a movable store object.
  std::vector<engine::GameObject*> plants;
  // The scene also holds the template, and copies may hang under a parent. Leaving both out keeps
  // just a decoration that stands on its own.
  for (engine::GameObject* o : scene().objects())
    if (o->name == plant.OBJ->name && !o->transform().parent() && !o->isTemplate()) plants.push_back(o);
  ASSERT_EQ(plants.size(), 1u);
  EXPECT_EQ(plants[0]->layer(), GameLayers::kStoreObject);
  // Which of the back-room points is taken does not matter here, so any of them within 0.0001 will
  // do.
  const bool atRoomPoint = std::any_of(points().ListInsideRoom.begin(), points().ListInsideRoom.end(), [&](auto* p) {
    return Vector3::Distance(p->position(), plants[0]->transform().position()) < 1e-4f;
  });
  EXPECT_TRUE(atRoomPoint);
  // The announcement, then each line as it arrives.
  run->Step(60);
  EXPECT_NE(std::find(Popups().begin(), Popups().end(), good.NameItem + " 抵达"), Popups().end());
}

// Two lines for the same furniture stay two boxes and are not merged into one. They take the
// numbers 0 and 1, and the sort makes the check independent of the order in which the boxes are
// listed.
TEST_F(BoxesTest, TwoBigBoxesOfOneKindCountUp) {
  const ShopItem& shelf = Entry(true, false);
  Order({shelf.LineOf(1), shelf.LineOf(1)});
  std::vector<int> counts;
  for (VornBox* b : Boxes()) counts.push_back(b->CountItems);
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<int>{0, 1}));
}

// What was paid for is in the save in the frame of the order: a game that
// ends a moment later still has the box.
TEST_F(BoxesTest, ARecordIsWrittenInTheFrameOfTheOrderAndFollowsTheBoxWhenCarried) {
  Order({Good().LineOf(3)});
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  VornBox& box = OnlyBox();
  const WorldRecord first = *WorldRecord::Split(lines[0]);
  EXPECT_EQ(first.name(), "Interactive Box");
  EXPECT_EQ(first.title(), Good().NameItem);
  EXPECT_EQ(first.icon(), Good().ImageIcon.name);
  EXPECT_EQ(first.count(), 3);
  // The instance is what keeps two records apart when goods and count are alike, as in the test
  // with two orders of the same goods.
  EXPECT_TRUE(WorldRecord::IsInstanceId(first.instance()));

  // It falls to the floor of the back room and rests; the record follows.
  run->Seconds(2);
  const Vector3 rest = box.transform().position();
  EXPECT_NEAR(rest.y, kSmallHalfHeight, 0.02f);
  // The box carries the text of its own record. If the two differ, the box has lost track of the
  // line it has to update.
  EXPECT_EQ(Lines()[0], box.IDInformation);
  // Positions are saved with two decimals, so rounding alone can move an axis by 0.005. The
  // tolerance of 0.006 allows that and hardly more.
  ExpectNear(PositionOf(engine(), Lines()[0]), rest, 0.006f);

  // Picked up: in the hands, open, unsaved while carried.
  Aim({rest.x, 0.05f, rest.z - 2.2f}, rest);
  ASSERT_TRUE(buttons().PickUp->gameObject().activeSelf());
  ASSERT_TRUE(buttons().PickUp->Press());
  EXPECT_TRUE(flags().IsHoldingBox);
  EXPECT_EQ(box.transform().parent(), run->refs.player->GetComponent<VornCharacter>()->HolderBox.get());
  EXPECT_TRUE(buttons().DropBtn->gameObject().activeSelf());
  EXPECT_FALSE(buttons().PickUp->gameObject().activeSelf());
  // Taken after the pick-up, because the comparison below is about walking and aiming with the box
  // and not about the moment of lifting it.
  const std::string carried = Records();
  const Vector3 spot{rest.x + 2.5f, 0, rest.z + 0.3f};
  Aim({rest.x + 1.2f, 0.05f, rest.z - 2.0f}, spot);
  EXPECT_EQ(Records(), carried);
  EXPECT_TRUE(buttons().DropBtn->interactable);

  // Put down on the marker: it lands and the record moves with it.
  ASSERT_TRUE(buttons().DropBtn->Press());
  run->Seconds(3);
  EXPECT_FALSE(flags().IsHoldingBox);
  EXPECT_EQ(box.transform().parent(), nullptr);
  const Vector3 landed = box.transform().position();
  // Wider than the tolerance for the record: the box falls freely from the hands and may slide a
  // little before it rests.
  EXPECT_NEAR(landed.x, spot.x, 0.15f);
  EXPECT_NEAR(landed.z, spot.z, 0.15f);
  EXPECT_NEAR(landed.y, kSmallHalfHeight, 0.02f);
  ASSERT_EQ(Lines().size(), 1u);
  ExpectNear(PositionOf(engine(), Lines()[0]), landed, 0.006f);
}

TEST_F(BoxesTest, TwoOrdersOfTheSameGoodsAndCountGiveTwoRecordsAndTwoBoxesAfterARestart) {
  Order({Good().LineOf(6)});
  Order({Good().LineOf(6)});
  run->Seconds(2);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  // Name, goods, icon and count are the same in both lines, so the instance has to differ for the
  // restart to bring back two boxes.
  EXPECT_NE(WorldRecord::Split(lines[0])->instance(), WorldRecord::Split(lines[1])->instance());

  Restart();
  const std::vector<VornBox*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (VornBox* b : boxes) {
    EXPECT_EQ(b->ItemName, Good().NameItem);
    EXPECT_EQ(b->CountItems, 6);
    EXPECT_EQ(b->Items.size(), 6u);
  }
  // Registering again adds nothing.
  run->Seconds(1);
  EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(BoxesTest, ABoxInTheDumpsterIsDestroyedOnceWithItsRecordWhenTheLidOpens) {
  Order({Good().LineOf(2)});
  run->Seconds(0.5f);
  ASSERT_EQ(Lines().size(), 1u);
  VornBox& box = OnlyBox();
  // A handle that turns false once the box is destroyed. After the lid has opened the test asks
  // this one, since the plain reference no longer refers to a living box.
  const engine::Ref<VornBox> ref(&box);
  // Into the bin from above.
  box.transform().SetPosition(game::StoreLayout::kDumpster + Vector3(0, 1.6f, 0));
  run->Seconds(2);
  ASSERT_TRUE(ref);
  EXPECT_FALSE(box.IsDestroyed);  // the clean-up waits for the lid
  EXPECT_EQ(Lines().size(), 1u);

  // The player walks up to the bin; the lid opens and the box goes.
  run->refs.player->transform().SetPosition(game::StoreLayout::kDumpster + Vector3(0, 0.05f, -1.3f));
  run->Step(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Records(), "");
  // Thirty more frames before counting: a clean-up that ran again on later frames would leave more
  // than one message.
  run->Step(30);
  const std::vector<std::string> popups = Popups();
  EXPECT_EQ(std::count(popups.begin(), popups.end(), Good().NameItem + "已删除"), 1);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(run->Errors().empty());
}

// A save of forty boxes on the shop floor, small and big, some of an
// earlier version (seven fields), each standing at rest.
std::vector<std::string> FortyBoxes(BoxesTest& t) {
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) {
    // Big for i = 4, 9, up to 39, which makes eight big boxes and thirty-two small ones.
    const bool big = i % 5 == 4;
    const ShopItem& item = big ? t.Entry(true, false) : t.Good(i % 7);
    // A grid of eight columns 1.5 apart and five rows 1.8 apart, so that no two boxes touch. Box
    // 13 is in column 5 of row 1, at x = -7 + 7.5 = 0.5 and z = 7 + 1.8 = 8.8.
    const Vector3 at{-7.0f + 1.5f * static_cast<float>(i % 8), big ? kBigHalfHeight : kSmallHalfHeight,
                     7.0f + 1.8f * static_cast<float>(i / 8)};
    // Turns about the upright axis in steps of 30 degrees that start over at 180: box 5 gets 150,
    // box 6 gets 0 and box 7 gets 30.
    const Vector3 turn{0, static_cast<float>((i * 30) % 180), 0};
    // The fourteen boxes with i = 0, 3, up to 39 take the first branch. The others get ids made
    // from 100 + i, so no two of those are alike.
    const std::string instance = i % 3 == 0 ? "" : WorldRecord::InstanceId(100 + i);
    // The count field means two things: for a big box it is the running number, here i, and for a
    // small one the goods inside, from 1 to 12. Box 13 is small and holds 2.
    lines.push_back(WorldRecord::Compose(big ? "BigBox" : "Interactive Box", item.NameItem, item.ImageIcon.name, 0,
                                         big ? i : 1 + i % 12, VornBackend::Vector3ToString(at),
                                         VornBackend::Vector3ToString(turn), instance));
  }
  return lines;
}

TEST_F(BoxesTest, RestoringASaveOfFortyBoxesPutsEachBackWhereItWas) {
  const std::vector<std::string> saved = FortyBoxes(*this);
  std::string text;
  // Here the text ends with a line break, while the saves in the tests below have one just between
  // their lines. Both forms have to load.
  for (const std::string& l : saved) text += l + "\n";
  prefs->SetString(VornRef::ContainerGamePlay, text);
  Restart();

  std::vector<VornBox*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), saved.size());
  for (const std::string& line : saved) {
    SCOPED_TRACE(line);
    const WorldRecord r = *WorldRecord::Split(line);
    // A box matches when its name, goods, count, instance and place all fit. Several boxes share
    // goods, so fewer fields could pair a record with the wrong box.
    const auto it = std::find_if(boxes.begin(), boxes.end(), [&](VornBox* b) {
      return b->gameObject().name == r.name() && b->ItemName == r.title() && b->CountItems == r.count() &&
             b->IDInstance == r.instance() &&
             Vector3::Distance(b->transform().position(), PositionOf(engine(), line)) < 0.05f;
    });
    ASSERT_NE(it, boxes.end());
    VornBox& box = **it;
    EXPECT_NEAR(box.transform().eulerAngles().y,
                VornBackend::StringToVector3(engine().log(), std::string(r.rotation())).y, 0.5f);
    EXPECT_EQ(box.IconItem.name, r.icon());
    // Left out for big boxes, whose count is a running number and says nothing about their
    // contents.
    if (r.name() == "Interactive Box") {
      EXPECT_EQ(box.Items.size(), static_cast<std::size_t>(r.count()));
    }
    // A matched box is taken out, so one box cannot stand for two records.
    boxes.erase(it);
  }
  // Each box finds its own record again: the save keeps forty lines, each of
  // the same key and a place within a hundredth of where it was.
  run->Seconds(2);
  const std::vector<std::string> now = Lines();
  ASSERT_EQ(now.size(), saved.size());
  for (std::size_t i = 0; i < saved.size(); ++i) {
    // Line i is compared with line i, so the order of the records in the save has to survive the
    // restart as well.
    EXPECT_EQ(WorldRecord::Split(now[i])->TryKey(), WorldRecord::Split(saved[i])->TryKey()) << now[i];
    ExpectNear(PositionOf(engine(), now[i]), PositionOf(engine(), saved[i]), 0.02f);
  }
}

TEST_F(BoxesTest, AnEarlierSaveOfSevenFieldsLoadsAndStaysAsItWas) {
  // Both boxes already stand at their resting heights, 0.17 and 0.45, on clear floor. Nothing
  // moves them, which is why the whole text can be compared character by character after two
  // seconds of play.
  const std::string old = "Interactive Box/" + Good().NameItem + "/" + Good().ImageIcon.name +
                          "/0/4/(-2.00, 0.17, 9.00)/(0.00, 90.00, 0.00)\nBigBox/" + Entry(true, false).NameItem + "/" +
                          Entry(true, false).ImageIcon.name + "/0/0/(2.00, 0.45, 9.00)/(0.00, 0.00, 0.00)";
  prefs->SetString(VornRef::ContainerGamePlay, old);
  Restart();
  ASSERT_EQ(Boxes().size(), 2u);
  for (VornBox* b : Boxes()) EXPECT_EQ(b->IDInstance, "");
  run->Seconds(2);
  EXPECT_EQ(Records(), old);
}

TEST_F(BoxesTest, ARecordWithABadCountIsSkippedLoggedOnceAndKeptAndOtherBoxesStillSave) {
  // The count, "twelve", is the one field that cannot be read; the rest of the line is well
  // formed.
  const std::string bad = "Interactive Box/" + Good().NameItem + "/" + Good().ImageIcon.name +
                          "/0/twelve/(0.00, 0.17, 9.00)/(0.00, 0.00, 0.00)";
  const std::string good = "Interactive Box/" + Good(1).NameItem + "/" + Good(1).ImageIcon.name +
                           "/0/5/(3.00, 0.17, 9.00)/(0.00, 0.00, 0.00)/#7";
  // The bad record comes first, so a loader that gave up at the first failure would lose the good
  // one behind it.
  prefs->SetString(VornRef::ContainerGamePlay, bad + "\n" + good);
  Restart();
  ASSERT_EQ(Boxes().size(), 1u);
  VornBox& box = OnlyBox();
  EXPECT_EQ(box.ItemName, Good(1).NameItem);
  // The other box moves and is saved; the unreadable record stays as it is.
  run->Seconds(1);
  // Set down at height 1 so that it has to fall and settle again, which is what makes it write its
  // new place.
  box.transform().SetPosition({4, 1, 10});
  run->Seconds(2);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  // The bad line keeps both its text and its position at the head of the save.
  EXPECT_EQ(lines[0], bad);
  ExpectNear(PositionOf(engine(), lines[1]), box.transform().position(), 0.006f);
  const std::vector<std::string> errors = run->Errors();
  // Counted after three seconds of play, so a message repeated on later frames would show up here.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("not a whole number") != std::string::npos; }),
            1);
}

TEST_F(BoxesTest, BoxesFallRestAndStack) {
  Order({Good().LineOf(1), Good(1).LineOf(1)});
  run->Seconds(2);
  std::vector<VornBox*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  const Vector3 below = boxes[0]->transform().position();
  // Let go 1.0 above the lower box and 0.05 off its centre: far enough to be uneven, near enough
  // to be carried.
  boxes[1]->transform().SetPosition(below + Vector3(0.05f, 1.0f, 0));
  run->Seconds(3);
  const Vector3 top = boxes[1]->transform().position();
  // For a lower box at 0.17 this expects the upper centre at about 0.51.
  EXPECT_NEAR(top.y, below.y + 2 * kSmallHalfHeight, 0.03f);
  EXPECT_NEAR(top.x, below.x + 0.05f, 0.1f);
  // Small speeds show that the stack has come to rest and does not merely pass through these
  // heights.
  for (VornBox* b : boxes) EXPECT_LT(b->gameObject().GetComponent<engine::Rigidbody>()->velocity.magnitude(), 0.05f);
}

TEST_F(BoxesTest, ABoxAtRestCarvesTheCustomersWayAndTakesItBackWhenItGoes) {
  Order({Good().LineOf(1)});
  run->Seconds(0.2f);
  VornBox& box = OnlyBox();
  box.transform().SetPosition({2, 0.5f, 10});
  run->Seconds(2);
  const Vector3 at = box.transform().position();
  auto* obstacle = box.gameObject().GetComponent<engine::NavMeshObstacle>();
  ASSERT_NE(obstacle, nullptr);
  EXPECT_TRUE(obstacle->isCarved());
  engine::NavMeshHit hit;
  // Asks for walkable ground within 0.2 of the point on the floor under the box. Two units to the
  // side the same question must succeed, so the box closes its own place and not the whole area.
  EXPECT_FALSE(run->nav->SamplePosition({at.x, 0, at.z}, 0.2f, hit));
  EXPECT_TRUE(run->nav->SamplePosition({at.x + 2, 0, at.z}, 0.2f, hit));
  scene().Destroy(box.gameObject());
  // A few frames pass between the destruction and the question, to let the navigation mesh close
  // the hole.
  run->Step(3);
  EXPECT_TRUE(run->nav->SamplePosition({at.x, 0, at.z}, 0.2f, hit));
}

// A box the player carries never ends where it keeps the game from going on:
// on the counter's belt, in a door's swing, in the cashier's way.
struct BoxDropTest : BoxesTest {
  engine::PhysicsWorld& physics() { return run->engine.services().Get<engine::PhysicsWorld>(); }
  // Reads the first material of the marker. The box must have its marker at this moment, so the
  // tests aim before they call this.
  engine::Color MarkerTint(const VornBox& box) {
    return box.InteractedOBJ->gameObject().GetComponent<engine::MeshRenderer>()->materials().front()->color;
  }
  // The label names the row in a failure message, from is where the player stands, and at is the
  // point looked at, where the box would go.
  struct Spot {
    const char* what;
    Vector3 from, at;
  };
  static constexpr Spot kBlocked[] = {
      {"on the checkout counter", {2.4f, 0.05f, 2.2f}, {5.0f, 0.95f, 4.0f}},
      {"behind the entrance's doors", {0, 0.05f, 4.5f}, {0.3f, 0, 0.6f}},
      {"in the back-room doorway", {-6, 0.05f, 14.5f}, {-6, 0, 17.6f}},
      // The spot itself is clear, but the box would reach into the way in.
      {"at the edge of the way in", {1.6f, 0.05f, 4.5f}, {1.15f, 0, 1.8f}},
  };
  // Where the player stands behind the counter, in the cashier zone.
  Vector3 CashierSpot() {
    // The trigger gives x and z alone. The height is set to 0.05, as the middle of a volume lies
    // above the floor.
    const Vector3 zone = scene().Find("CashierTrigger")->transform().position();
    return {zone.x, 0.05f, zone.z};
  }
};

TEST_F(BoxDropTest, TheDropMarkerIsRedAndTheDropRefusedOnTheCounterAndInADoorsSwing) {
  // One box serves for all rows: a refused drop leaves it in the hands, ready for the next place.
  VornBox& box = CarryBox(Good(), 2);
  for (const Spot& s : kBlocked) {
    SCOPED_TRACE(s.what);
    Aim(s.from, s.at);
    ASSERT_TRUE(box.InteractedOBJ && box.InteractedOBJ->gameObject().activeSelf());
    EXPECT_TRUE(buttons().DropBtn->gameObject().activeSelf());
    EXPECT_FALSE(buttons().DropBtn->interactable);
    EXPECT_EQ(MarkerTint(box), hub().WrongColor);
    EXPECT_FALSE(buttons().DropBtn->Press());
  }
  // Open floor with the same box still in the hands. The refusal depends on the place and ends as
  // soon as the aim leaves it.
  Aim({2, 0.05f, 8}, {2, 0, 10});
  EXPECT_TRUE(buttons().DropBtn->interactable);
  EXPECT_EQ(MarkerTint(box), hub().NormalColor);
}

TEST_F(BoxDropTest, ABoxThatComesToRestOnTheCounterOrInTheWayInIsPutAsideOnTheFloor) {
  // On the counter, in the way in, and in the cashier zone. The boxes are moved there directly and
  // not by the drop button, which would refuse, so this is about what happens when a box comes to
  // rest there by other means.
  const Vector3 lands[] = {{5.0f, 1.4f, 4.0f}, {0.3f, 0.5f, 0.6f}, {CashierSpot().x, 0.5f, CashierSpot().z}};
  for (const Vector3 at : lands) {
    SCOPED_TRACE(at.z);
    Order({Good().LineOf(1)});
    run->Seconds(0.5f);
    VornBox& box = *Boxes().back();
    box.transform().SetPosition(at);
    run->Seconds(2);
    const Vector3 now = box.transform().position();
    EXPECT_GT(Vector3::Distance(now, at), 1.0f);
    EXPECT_NEAR(now.y, kSmallHalfHeight, 0.05f);  // on the floor
    // Covers is asked about the point on the floor, so the half height is taken off the centre.
    // The distance above includes the fall, 1.4 to 0.17 for the counter, so this check is what
    // shows that the box has left the volume.
    EXPECT_FALSE(KeepClear::Covers(physics(), now - Vector3(0, kSmallHalfHeight, 0)));
    // The record follows it there.
    const std::string line = LinesNamed("Interactive Box").back();
    EXPECT_LT(Vector3::Distance(PositionOf(engine(), line), now), 0.05f) << line;
    // Removed before the next round, so that the last box and the last record are those of the new
    // order.
    scene().Destroy(box.gameObject());
    run->Step(2);
  }
}

TEST_F(BoxDropTest, EveryVolumeKeptClearPutsBoxesOnAFloorOutsideEveryOther) {
  const std::vector<KeepClear*> volumes = scene().FindObjectsOfType<KeepClear>();
  EXPECT_GE(volumes.size(), 6u);
  for (const KeepClear* v : volumes) {
    SCOPED_TRACE(v->gameObject().name);
    // An outlet inside another volume would only move the box from one forbidden place to the
    // next.
    EXPECT_FALSE(KeepClear::Covers(physics(), v->Outlet));
    // The ray starts 0.5 above the outlet and runs 1.0 down, so the floor may lie up to 0.5 below
    // it. All hits are gathered because something else may be struck first, and triggers are left
    // out so that just solid things count.
    std::vector<engine::RaycastHit> below = physics().RaycastAll(v->Outlet + Vector3(0, 0.5f, 0), Vector3::down(), 1.0f,
                                                                 engine::kAllLayers, engine::QueryTriggers::Ignore);
    EXPECT_TRUE(std::any_of(below.begin(), below.end(), [](const engine::RaycastHit& h) {
      return h.gameObject()->name.find("Floor") != std::string::npos;
    }));
  }
}

TEST_F(BoxDropTest, WithABoxInTheHandsTheCounterSaysPutItDownAndServesOnceItIsDown) {
  CarryBox(Good(), 2);
  Aim(CashierSpot(), {7.5f, 0, 2.0f});
  run->Seconds(0.5f);
  // Said once, however long the player stands there.
  const std::vector<std::string> said = Popups();
  EXPECT_EQ(std::count(said.begin(), said.end(), "先放下箱子"), 1);
  // While the box is in the hands the counter does not take the player in, although the player
  // stands in its zone.
  EXPECT_FALSE(flags().IsLocked);
  ASSERT_TRUE(buttons().DropBtn->interactable);
  ASSERT_TRUE(buttons().DropBtn->Press());
  // The player has not moved. The counter has to notice by itself that the hands are free, without
  // the zone being left and entered again.
  run->Seconds(1.5f);
  EXPECT_FALSE(flags().IsHoldingBox);
  EXPECT_TRUE(flags().IsLocked);
  EXPECT_TRUE(buttons().LeaveCash->gameObject().activeSelf());
}

}  // namespace
}  // namespace scenes_test
