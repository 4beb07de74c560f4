/*
 * Exercises the employee's checkout: when it is open, how a customer chooses between it and the
 * counter, and what a sale there does to the cash, the goods and the day's book. The tests move
 * customers by hand and set both client counts just before starting GoToPose, so the choice
 * doesn't depend on real queues. A customer joins its checkout before StartCoroutine returns,
 * which lets the client lists be checked without stepping a frame. Sales then run in game time and
 * are awaited through their pop-up text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSystem.h"
#include "tests/customers/CustomerFixture.h"

namespace customers_test {
namespace {

struct SideCashierTest : CustomersTest {
  // Without this key in the save the checkout object starts inactive, and Employee() would
  // dereference null.
  void SetUp() override {
    Fresh([](scenes_test::RecordingPreferences& p) { p.SetString(VornRef::ExpandBoxOne, "done"); });
  }
  SideCashier& Employee() { return *scene().FindObjectOfType<SideCashier>(); }
  // A customer in the shop with goods at these prices, sent to a checkout
  // while the counter has counterClients and the employee employeeClients.
  void SendToCheckout(NPC& customer, const std::vector<float>& prices, int counterClients, int employeeClients) {
    customer.transform().SetPosition({7, 0, 9});
    for (float p : prices) GiveGood(customer, p);
    // Both counts must be in place before the coroutine starts, because it picks a checkout at
    // once. The Clients lists are left as they are.
    counter().TotalClients = counterClients;
    Employee().TotalClients = employeeClients;
    customer.StartCoroutine(customer.GoToPose());
  }
  bool AtEmployee(const NPC& c) {
    const auto& clients = Employee().Clients;
    return std::find(clients.begin(), clients.end(), &c.transform()) != clients.end();
  }
  bool AtCounter(const NPC& c) {
    const auto& clients = counter().Clients;
    return std::find(clients.begin(), clients.end(), &c.transform()) != clients.end();
  }
};

TEST_F(SideCashierTest, AnEmployeeCheckoutServesOnlyOnceTheFirstExpansionIsOpen) {
  // Replaces the game from SetUp with one whose save lacks the expansion.
  Fresh();
  EXPECT_EQ(scene().FindObjectOfType<SideCashier>(), nullptr);
  SideCashier* closed = scene().FindObjectOfType<SideCashier>(true);
  ASSERT_NE(closed, nullptr);
  EXPECT_FALSE(closed->gameObject().activeSelf());
  // Applying the expansion hides its blocker; the checkout follows.
  hub().BoxOne->SetActive(false);
  run->Step(2);
  EXPECT_EQ(scene().FindObjectOfType<SideCashier>(), closed);
  // A sale puts each good in a slot of its own, and a customer may bring six.
  ASSERT_GE(closed->Slots.size(), 6u);
  engine::NavMeshPath path;
  ASSERT_TRUE(run->nav->CalculatePath(PayingZone().position(), closed->ArrivePoint->position(), path));
  EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
}

TEST_F(SideCashierTest, TheEmployeeSellsGoodsOfOneTwoAndThreeForSixAndSendsTheCustomerOut) {
  OpenStore();
  // The Ref turns null when the customer is destroyed, which the wait for its removal relies on.
  const engine::Ref<NPC> customer = Crowd(1).front();
  SendToCheckout(*customer, {1, 2, 3}, 1, 0);
  // The 1 only tipped the choice towards the employee; nobody is at the counter.
  counter().TotalClients = 0;
  ASSERT_TRUE(AtEmployee(*customer));
  EXPECT_EQ(Employee().TotalClients, 1);
  // A copy, so the goods can still be checked after the sale whatever becomes of the customer's
  // own list.
  const std::vector<engine::Ref<ItemInfo>> goods = customer->Items;
  std::vector<std::string> said;
  ASSERT_TRUE(RunUntilPopup("员工售出: $6", 60, &said));
  EXPECT_FLOAT_EQ(prefs->GetFloat(VornRef::CashValue), 706);
  // The day's book has the sale, in the frame of the cash.
  EXPECT_DOUBLE_EQ(Day().employee, 6);
  EXPECT_DOUBLE_EQ(Day().counter, 0);
  EXPECT_EQ(Day().served, 1);
  int sold = 0;
  for (const auto& [name, count] : Day().sold) sold += count;
  EXPECT_EQ(sold, 3);
  for (std::size_t i = 0; i < goods.size(); ++i) {
    ASSERT_TRUE(goods[i]);
    EXPECT_FALSE(goods[i]->gameObject().activeSelf());
    EXPECT_EQ(goods[i]->transform().parent(), Employee().Slots[i].get());
  }
  ASSERT_TRUE(RunUntil([&] { return customer->FinishShopping; }, 2));
  EXPECT_EQ(Employee().TotalClients, 0);
  EXPECT_TRUE(Employee().Clients.empty());
  EXPECT_FALSE(Employee().IsBusy);
  EXPECT_EQ(Employee()._anim->GetCurrentStateName(0), "Idle");
  // Out with the bag, and removed at the exit.
  run->Step(2);
  EXPECT_TRUE(customer->Paperbag->gameObject().activeSelf());
  EXPECT_FALSE(customer->ShoppingBasket->gameObject().activeSelf());
  EXPECT_TRUE(RunUntil([&] { return !customer; }, 90));
  EXPECT_EQ(spawner().TotalItems, 0);
}

TEST_F(SideCashierTest, AnEmployeeSaleAddsToTheCashAsExactlyAsATerminalSale) {
  prefs->SetFloat(VornRef::CashValue, 123456.78f);
  OpenStore();
  const engine::Ref<NPC> customer = Crowd(1).front();
  SendToCheckout(*customer, {0.01f}, 1, 0);
  ASSERT_TRUE(RunUntilPopup("员工售出: $0.01", 60));
  // Floats of this size are 1/128 apart, so 123456.78 is held as 123456.78125 and adding a cent
  // gives 123456.7890625. EXPECT_FLOAT_EQ allows four such steps, about 0.03, and would miss a
  // lost cent.
  EXPECT_EQ(prefs->GetFloat(VornRef::CashValue), 123456.78f + 0.01f);
  EXPECT_EQ(NumberText::FormatFixed2(prefs->GetFloat(VornRef::CashValue)), "123456.79");
}

TEST_F(SideCashierTest, ACustomerJoinsTheCheckoutWithFewerClientsAndATieGoesEitherWay) {
  struct Case {
    int counter, employee;
    bool toEmployee;
  };
  const Case cases[] = {{2, 1, true}, {1, 2, false}};
  std::vector<NPC*> crowd = Crowd(14);
  for (std::size_t i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    SendToCheckout(*crowd[i], {1}, c.counter, c.employee);
    EXPECT_EQ(AtEmployee(*crowd[i]), c.toEmployee);
    EXPECT_EQ(AtCounter(*crowd[i]), !c.toEmployee);
    EXPECT_EQ(counter().TotalClients, c.counter + (c.toEmployee ? 0 : 1));
    EXPECT_EQ(Employee().TotalClients, c.employee + (c.toEmployee ? 1 : 0));
  }
  int toEmployee = 0, toCounter = 0;
  for (std::size_t i = 2; i < crowd.size(); ++i) {
    // Both counts go back to zero for each customer, otherwise the previous one's joining would
    // break the tie.
    SendToCheckout(*crowd[i], {1}, 0, 0);
    toEmployee += AtEmployee(*crowd[i]) ? 1 : 0;
    toCounter += AtCounter(*crowd[i]) ? 1 : 0;
  }
  EXPECT_EQ(toEmployee + toCounter, 12);
  EXPECT_GT(toEmployee, 0);
  EXPECT_GT(toCounter, 0);
}

}  // namespace
}  // namespace customers_test
