/*
 * These tests pin down when trigger reports arrive, who hears them and what ends an overlap.
 * TriggerScene places a visitor outside a trigger zone, and Listener components on both objects
 * record what they are told as counters and as a log of "event:name" entries. A test typically
 * moves or changes something, runs steps and then compares the log. Reports normally come with a
 * step, the exception being an exit raised while destroyed objects are processed. The final test
 * leaves triggers aside and follows which rigidbody a collider is attached to.
 */
#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// A trigger zone, a body that walks through it and a bystander far away.
struct TriggerScene : PhysicsScene {
  // The zone spans -1 to 1 on each axis and the visitor is 0.25 to each side of its centre, so at
  // x = -5 or x = 5 they are well apart. The Listener members are built from the colliders
  // declared before them, so the declaration order matters.
  BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
  Listener& zoneEars = zone.gameObject().AddComponent<Listener>();
  BoxCollider& visitor = Box("Visitor", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
  Listener& visitorEars = visitor.gameObject().AddComponent<Listener>();
  BoxCollider& bystander = Box("Bystander", {20, 0, 0}, {1, 1, 1});

  void Place(Vector3 p) { visitor.transform().SetPosition(p); }
};

struct TriggerTest : ::testing::Test, TriggerScene {};

TEST_F(TriggerTest, EnterStayAndExitArriveOnceEachPerStepOnBothSides) {
  Steps(2);
  EXPECT_EQ(zoneEars.enters, 0);
  Place({0, 0, 0});
  // The step that finds the overlap reports the enter alone; stays begin with the next step, so
  // three more steps give exactly three.
  Steps(1);
  EXPECT_EQ(zoneEars.enters, 1);
  EXPECT_EQ(zoneEars.stays, 0);
  Steps(3);
  EXPECT_EQ(zoneEars.stays, 3);
  Place({5, 0, 0});
  // Two steps, to show that the exit is not repeated in the second.
  Steps(2);
  EXPECT_EQ(zoneEars.exits, 1);
  EXPECT_EQ(zoneEars.log, (std::vector<std::string>{"enter:Visitor", "stay:Visitor", "stay:Visitor", "stay:Visitor",
                                                    "exit:Visitor"}));
  EXPECT_EQ(visitorEars.log,
            (std::vector<std::string>{"enter:Zone", "stay:Zone", "stay:Zone", "stay:Zone", "exit:Zone"}));
}

// Behaviours that take some of the reports: each gets those it overrides,
// however often the others were passed over.
struct StaysOnly : Behaviour {
  int stays = 0;
  void OnTriggerStay(Collider&) override { ++stays; }
};
struct EntersAndExitsOnly : Behaviour {
  int enters = 0, exits = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerExit(Collider&) override { ++exits; }
};

TEST_F(TriggerTest, EachBehaviourHearsTheReportsItOverrides) {
  auto& stays = zone.gameObject().AddComponent<StaysOnly>();
  auto& passes = zone.gameObject().AddComponent<EntersAndExitsOnly>();
  // A plain Behaviour overrides no hook; having it on the object must not disturb what the others
  // hear.
  zone.gameObject().AddComponent<Behaviour>();
  for (int visit = 0; visit < 2; ++visit) {
    Place({0, 0, 0});
    // Four steps inside make one enter and three stays, so two visits add up to 6 stays, 2 enters
    // and 2 exits.
    Steps(4);
    Place({-5, 0, 0});
    Steps(2);
  }
  EXPECT_EQ(stays.stays, 6);
  EXPECT_EQ(passes.enters, 2);
  EXPECT_EQ(passes.exits, 2);
  EXPECT_EQ(zoneEars.stays, 6);
}

TEST_F(TriggerTest, LeavingInAnyWayEndsTheStay) {
  struct Case {
    const char* how;
    void (*leave)(TriggerScene&);
  };
  const Case cases[] = {
      {"deactivated", [](TriggerScene& t) { t.visitor.gameObject().SetActive(false); }},
      {"collider disabled", [](TriggerScene& t) { t.visitor.enabled = false; }},
      {"destroyed", [](TriggerScene& t) { t.scene.Destroy(t.visitor.gameObject()); }},
  };
  for (const Case& c : cases) {
    // A new scene per case, since a destroyed visitor could not be used again by the next one.
    TriggerScene t;
    t.Place({0.5f, 0, 0});
    t.Steps(2);
    ASSERT_EQ(t.zoneEars.enters, 1) << c.how;
    c.leave(t);
    t.Steps(2);
    EXPECT_EQ(t.zoneEars.exits, 1) << c.how;
    EXPECT_EQ(t.zoneEars.log.back(), "exit:Visitor") << c.how;
    // The count is taken after the exit. Further steps must not raise it, or the zone would still
    // be holding on to a visitor that is gone.
    const int stays = t.zoneEars.stays;
    t.Steps(2);
    EXPECT_EQ(t.zoneEars.stays, stays) << c.how;
  }
}

TEST_F(TriggerTest, DestroyingTheColliderAloneTellsItsOwnObjectToo) {
  Place({0, 0, 0});
  Steps(1);
  // Destroys the collider component and leaves its object, so the visitor's Listener is still
  // there to hear the exit and to be read afterwards.
  scene.Destroy(visitor);
  Steps(1);
  EXPECT_EQ(zoneEars.exits, 1);
  EXPECT_EQ(visitorEars.exits, 1);
  EXPECT_EQ(visitorEars.log.back(), "exit:Zone");
}

TEST_F(TriggerTest, DestroyedBetweenStepsTheExitComesWithTheDestruction) {
  Place({0, 0, 0});
  Steps(1);
  scene.Destroy(visitor.gameObject());
  scene.ProcessDestroys();  // as at the end of a frame whose steps are already over
  EXPECT_EQ(zoneEars.exits, 1);
  EXPECT_EQ(zoneEars.log.back(), "exit:Visitor");
  // The exit has already been delivered, so later steps must not report the same pair again.
  Steps(2);
  EXPECT_EQ(zoneEars.exits, 1);
}

TEST_F(TriggerTest, ChildCollidersOfABodyAlsoReportToTheBodysObject) {
  GameObject& box = Object("Crate", {0, 5, 0});
  auto& rb = box.AddComponent<Rigidbody>();
  rb.isKinematic = true;
  Listener& boxEars = box.AddComponent<Listener>();
  GameObject& good = scene.Create("Good", &box.transform());
  good.transform().SetLocalPosition({0, 0, 0});
  good.AddComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
  Steps(1);
  // The body moves from y = 5 into the zone and its child goes along. The body's Listener hears of
  // the zone although the collider is on the child, while the zone is told the name of the
  // collider's own object, "Good".
  box.transform().SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(boxEars.log, (std::vector<std::string>{"enter:Zone"}));
  EXPECT_EQ(zoneEars.log, (std::vector<std::string>{"enter:Good"}));
}

TEST_F(TriggerTest, AThrowingHookDoesNotStopTheOthers) {
  // The throwing Listener still counts its enter. The exception must stop neither the second
  // Listener on the same object nor the one on the visitor, and the pair must go on to its stay in
  // the next step.
  zoneEars.throwOnEnter = true;
  Listener& second = zone.gameObject().AddComponent<Listener>();
  Place({0, 0, 0});
  Steps(1);
  EXPECT_EQ(zoneEars.enters, 1);
  EXPECT_EQ(second.enters, 1);
  EXPECT_EQ(visitorEars.enters, 1);
  Steps(1);
  EXPECT_EQ(second.stays, 1);
}

TEST_F(TriggerTest, TriggersDoNotReportEachOther) {
  // The two zones overlap from x = -0.5 to 1, so the silence is due to both being triggers and not
  // to distance.
  BoxCollider& other = Box("OtherZone", {0.5f, 0, 0}, {2, 2, 2}, 0, true);
  Listener& otherEars = other.gameObject().AddComponent<Listener>();
  Steps(2);
  EXPECT_EQ(otherEars.enters, 0);
  EXPECT_EQ(zoneEars.enters, 0);
}

TEST_F(TriggerTest, ACharacterWalkingThroughAStaticZoneEntersStaysAndLeaves) {
  Floor();
  GameObject& player = Object("Player", {-4, 1.1f, 0});
  auto& cc = player.AddComponent<CharacterController>();
  Listener& playerEars = player.AddComponent<Listener>();
  zone.transform().SetPosition({0, 1.1f, 0});  // clear of the floor, which would count as a visitor
  Steps(1);
  // Walk +X at 4 units per second through the 2-unit zone.
  for (int frame = 0; frame < 150; ++frame) {
    cc.Move({4 * Time::kFixedDeltaTime, 0, 0});
    if (!cc.isGrounded()) cc.Move(physics.gravity() * Time::kFixedDeltaTime);
    Steps(1);
  }
  // The zone's far face is at x = 1, so a player beyond 4 has passed right through. This makes the
  // single exit checked below one that was really due.
  EXPECT_GT(player.transform().position().x, 4.0f);
  EXPECT_EQ(zoneEars.enters, 1);
  EXPECT_GT(zoneEars.stays, 5);
  EXPECT_EQ(zoneEars.exits, 1);
  EXPECT_EQ(playerEars.log.front(), "enter:Zone");
  EXPECT_EQ(playerEars.log.back(), "exit:Zone");
}

// Pairs in which nothing changed keep their state between steps; each way in
// which only one side changes must still start or end the overlap.
TEST_F(TriggerTest, EitherSideChangingAloneStartsOrEndsTheOverlap) {
  struct Case {
    const char* how;
    Vector3 visitorAt;
    void (*change)(TriggerScene&);
    const char* heard;
  };
  const Case cases[] = {
      {"the zone moves onto it",
       {5, 0, 0},
       [](TriggerScene& t) {
         t.zone.transform().SetPosition({5, 0, 0});
       },
       "enter:Visitor"},
      {"the zone grows to reach it",
       {5, 0, 0},
       [](TriggerScene& t) {
         t.zone.size = {12, 2, 2};
       },
       "enter:Visitor"},
      {"the zone shrinks away",
       {0.9f, 0, 0},
       [](TriggerScene& t) {
         t.zone.size = {1, 1, 1};
       },
       "exit:Visitor"},
      {"the visitor becomes a trigger", {0, 0, 0}, [](TriggerScene& t) { t.visitor.isTrigger = true; }, "exit:Visitor"},
      {"the visitor's parent carries it in",
       {5, 0, 0},
       [](TriggerScene& t) {
         GameObject& cart = t.Object("Cart", {5, 0, 0});
         t.visitor.transform().SetParent(&cart.transform());
         t.Steps(2);
         cart.transform().SetPosition({0, 0, 0});
       },
       "enter:Visitor"},
  };
  for (const Case& c : cases) {
    TriggerScene t;
    t.Place(c.visitorAt);
    t.Steps(3);
    // The log may already hold an enter and some stays. The entry at this index is the first one
    // heard after the change, so an exit case also fails if another stay comes first.
    const std::size_t before = t.zoneEars.log.size();
    c.change(t);
    t.Steps(2);
    ASSERT_GT(t.zoneEars.log.size(), before) << c.how;
    EXPECT_EQ(t.zoneEars.log[before], c.heard) << c.how;
  }
}

TEST_F(TriggerTest, TheAttachedBodyFollowsTheHierarchy) {
  GameObject& crate = Object("Crate", {0, 5, 0});
  GameObject& cart = Object("Cart", {0, 5, 0});
  BoxCollider& good = Box("Good", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
  EXPECT_EQ(good.attachedRigidbody(), nullptr);
  auto& crateBody = crate.AddComponent<Rigidbody>();
  // A body on an unrelated object must not be picked up, even though both stand at the same place;
  // the hierarchy decides.
  EXPECT_EQ(good.attachedRigidbody(), nullptr);
  good.transform().SetParent(&crate.transform());
  EXPECT_EQ(good.attachedRigidbody(), &crateBody);
  good.transform().SetParent(&cart.transform());
  EXPECT_EQ(good.attachedRigidbody(), nullptr);
  auto& cartBody = cart.AddComponent<Rigidbody>();
  EXPECT_EQ(good.attachedRigidbody(), &cartBody);
  auto& own = good.gameObject().AddComponent<Rigidbody>();
  // A body on the collider's own object wins over the one on its parent. Once it is destroyed, the
  // parent's body takes over again.
  EXPECT_EQ(good.attachedRigidbody(), &own);
  scene.Destroy(own);
  Steps(1);
  EXPECT_EQ(good.attachedRigidbody(), &cartBody);
  // A copy finds its own body, not the original's.
  GameObject& copy = scene.Instantiate(good.gameObject(), &crate.transform());
  EXPECT_EQ(copy.GetComponent<BoxCollider>()->attachedRigidbody(), &crateBody);
}

}  // namespace
}  // namespace physics_test
