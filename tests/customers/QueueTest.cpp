#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "tests/customers/CustomerFixture.h"

namespace customers_test {
namespace {

struct QueueTest : CustomersTest {
  // A customer inside the store at from with one good, sent to a checkout.
  void SendToCheckout(NPC& customer, Vector3 from) {
    customer.transform().SetPosition(from);
    GiveGood(customer, 1);
    customer.StartCoroutine(customer.GoToPose());
  }
  CashPositionIndex& Line() { return *PayingZone().gameObject().GetComponent<CashPositionIndex>(); }
};

TEST_F(QueueTest, CustomersStandHalfAUnitApartBehindTheSpotAndTheOnesStillWalkingMoveUp) {
  OpenStore();
  std::vector<NPC*> crowd = Crowd(3);
  SendToCheckout(*crowd[0], {2, 0, 8});
  run->Step(30);
  SendToCheckout(*crowd[1], {2, 0, 9});
  ASSERT_TRUE(RunUntil([&] { return crowd[0]->IsArrivedCashier && crowd[1]->IsArrivedCashier; }, 30));
  // The third starts from the far side of the shop.
  SendToCheckout(*crowd[2], {-8, 0, 14});
  EXPECT_EQ(counter().TotalClients, 3);
  ASSERT_EQ(Line().ListNPC.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Vector3 spot = PayingZone().position() - PayingZone().forward() * (0.5f * static_cast<float>(i));
    EXPECT_EQ(Line().ListNPC[static_cast<std::size_t>(i)], &crowd[static_cast<std::size_t>(i)]->gameObject());
    EXPECT_LT(Flat(crowd[static_cast<std::size_t>(i)]->transform().position(), spot), 0.1f);
    EXPECT_GT(Vector3::Dot(crowd[static_cast<std::size_t>(i)]->transform().forward(), PayingZone().forward()), 0.99f);
  }
  run->Step(10);
  ASSERT_FALSE(crowd[2]->IsArrivedCashier);
  // The head of the line goes: the late update moves the others up.
  const engine::Ref<NPC> second = crowd[1], third = crowd[2];
  scene().Destroy(crowd[0]->gameObject());
  run->Step(2);
  ASSERT_EQ(Line().ListNPC.size(), 2u);
  EXPECT_EQ(Line().ListNPC[0], &second->gameObject());
  EXPECT_EQ(Line().ListNPC[1], &third->gameObject());
  // An arrived customer stays where it stopped; the walking one takes the second place.
  EXPECT_LT(Flat(second->transform().position(), PayingZone().position() - PayingZone().forward() * 0.5f), 0.1f);
  ASSERT_TRUE(RunUntil([&] { return third->IsArrivedCashier; }, 40));
  EXPECT_LT(Flat(third->transform().position(), PayingZone().position() - PayingZone().forward() * 0.5f), 0.1f);
}

TEST_F(QueueTest, TheQueueSpotIsTheWaitingSpotMovedBackAlongItsFacing) {
  CashPositionIndex& line = PayingZone().gameObject().AddComponent<CashPositionIndex>();
  const Vector3 back = -PayingZone().forward();
  for (int i = 0; i < 4; ++i)
    EXPECT_LT(Vector3::Distance(line.Spot(i), PayingZone().position() + back * (0.5f * static_cast<float>(i))), 1e-4f);
}

}  // namespace
}  // namespace customers_test
