/*
 * Runs sales at the counter, from a customer in the line to the cash in the save. The counter lays
 * out the goods, the player scans them, takes the card or cash and types the amount, and a right
 * amount pays, books the sale and makes room for the next customer. The helpers follow that order
 * and wait for the flags the counter raises: IsBusyWithItems once goods can be scanned, then
 * IsCheckingMethode once payment is due. A helper called out of turn would aim at things that are
 * not there yet. The last test needs no store and looks at the collider a good gets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/art/HumanoidFactory.h"
#include "game/core/GameLayers.h"
#include "game/core/ItemInfo.h"
#include "game/core/ModalStack.h"
#include "game/customers/CardID.h"
#include "game/customers/CashPositionIndex.h"
#include "game/customers/CashRegister.h"
#include "game/customers/NPC.h"
#include "game/scenes/hud/CheckoutPanels.h"
#include "tests/scenes/StoreFixture.h"

namespace scenes_test {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Searches the whole tree under root, children before their later siblings, and returns the first
// match or null. The root itself is not considered.
Transform* Below(Transform& root, const std::string& name) {
  for (Transform* child : root.children()) {
    if (child->gameObject().name == name) return child;
    if (Transform* found = Below(*child, name)) return found;
  }
  return nullptr;
}

// A missing button counts as hidden. Just the object's own switch is read, so an object under a
// hidden parent can still count as shown.
bool Shown(const engine::ui::Button* b) { return b && b->gameObject().activeSelf(); }
bool Shown(const GameObject* o) { return o && o->activeSelf(); }

// The real store, closed (passers-by turn away and never queue), with the
// player standing at the counter. Customers are made here: a figure with a
// customer behaviour whose visit is switched off, standing in the counter's
// line with its goods in the basket and assigned to the counter as one that
// chose it; the counter reads only the customer's fields.
struct CheckoutTest : StoreTest {
  // The base set-up comes first, as the two calls after it act on the store it makes.
  void SetUp() override {
    StoreTest::SetUp();
    DismissTutorial();
    EnterCounter();
  }

  engine::Scene& world() { return scene(); }
  CashRegister& counter() { return *world().FindObjectOfType<CashRegister>(true); }
  const game::CheckoutPanelRefs& panels() const { return run->refs.hud.Checkout; }
  engine::ui::Button& interact() { return *buttons().BtnInteract; }
  // Inactive children are searched too, so the text can be read while the button is hidden.
  // Without a child of that name the result is empty.
  std::string Label() {
    for (auto* t : interact().gameObject().GetComponentsInChildren<engine::ui::Text>(true))
      if (t->gameObject().name == "Label") return t->text;
    return {};
  }

  // The lock is the counter's answer to the player standing there. It gets up to 30 frames, and
  // the assertion reports it if it does not come.
  void EnterCounter() {
    player().SetPosition(run->refs.store.standingPoint->position());
    for (int i = 0; i < 30 && !flags().IsLocked; ++i) run->Step();
    ASSERT_TRUE(flags().IsLocked);
  }

  // Prices turn into goods of two catalogue kinds in alternation, tagged with the given price
  // whatever the catalogue says. The figure must have a numbered basket slot for each price.
  // Customers join the end of the line, so they are served in the order in which they are made
  // here.
  NPC& Customer(const std::vector<float>& prices, ModePayement mode = ModePayement::MasterCard) {
    game::HumanoidFactory people(run->engine);
    GameObject& figure = people.BuildCustomer(looks_++);
    auto& body = figure.AddComponent<engine::CapsuleCollider>();
    body.radius = game::HumanoidFactory::kRadius;
    body.height = game::HumanoidFactory::kHeight;
    body.center = {0, game::HumanoidFactory::kHeight / 2, 0};
    auto& customer = figure.AddComponent<NPC>();
    // Done before a frame is stepped, so the visit does not begin and the fields set below stay as
    // they are.
    customer.SetEnabled(false);
    customer.Anim = figure.GetComponent<engine::Animator>();
    customer.ShoppingBasket = Below(figure.transform(), "Shopping Basket");
    customer.Bankcard = Below(figure.transform(), "Bankcard");
    customer.CashHandy = Below(figure.transform(), "CashHandy");
    // Both objects are made ready to be taken. Which of them is held out later depends on Mode.
    customer.Bankcard->gameObject().AddComponent<CardID>();
    customer.CashHandy->gameObject().AddComponent<CardID>();
    customer.ShoppingBasket->gameObject().SetActive(true);
    for (std::size_t i = 0; i < prices.size(); ++i) {
      const ShopItem& kind = Good(static_cast<int>(i % 2));
      GameObject& good = world().Instantiate(*kind.OBJ);
      good.name = kind.OBJ->name;
      good.transform().SetParent(Below(figure.transform(), "BasketSlot" + std::to_string(i)), false);
      // As picked from a shelf: no solid.
      for (auto* c : good.GetComponentsInChildren<engine::Collider>(true)) c->enabled = false;
      auto& info = good.AddComponent<ItemInfo>();
      info.Priceitem = prices[i];
      info.ItemName = kind.NameItem;
      customer.Items.emplace_back(&info);
    }
    customer.Mode = mode;
    customer.PayingZone = run->refs.store.payingZone;
    customer.LastStep = true;
    customer.IsArrivedCashier = true;
    // The first customer brings the line into being, and later ones find it and share it.
    auto* line = customer.PayingZone->gameObject().GetComponent<CashPositionIndex>();
    if (!line) line = &customer.PayingZone->gameObject().AddComponent<CashPositionIndex>();
    // The size is read before the customer joins, so it is the index of the first free place: 0
    // for the first customer, 1 for the second.
    figure.transform().SetPosition(line->Spot(static_cast<int>(line->ListNPC.size())));
    figure.transform().SetRotation(customer.PayingZone->rotation());
    line->ListNPC.push_back(&figure);
    // The counter keeps its own list and number beside the line. Both are raised together here
    // because a finished sale takes the customer out of the list and lowers the number by one.
    counter().Clients.emplace_back(&figure.transform());
    ++counter().TotalClients;
    return customer;
  }

  // Until the counter has laid all the customer's goods out (at most 2 s of
  // pulling, 1.5 s picking and 0.2 s a good) and offers them for scanning.
  void WaitForGoodsOnCounter(const NPC& customer) {
    // A good counts as laid out when its grandparent is the group of counter slots. Parents are
    // tested one by one, since a good may have none. For an empty basket the answer is true at
    // once.
    const auto laid = [&] {
      return std::all_of(customer.Items.begin(), customer.Items.end(), [&](const engine::Ref<ItemInfo>& good) {
        return good && good->transform().parent() && good->transform().parent()->parent() &&
               good->transform().parent()->parent()->gameObject().name == "CounterSlots";
      });
    };
    // Gives up after 400 frames without a failure of its own, so the checks that follow in the
    // test have to report it.
    for (int i = 0; i < 400 && !(flags().IsBusyWithItems && laid()); ++i) run->Step();
    run->Step();
  }
  // Counts slots in use and not goods, so two goods in one slot would show as one.
  int Laid() {
    int n = 0;
    for (const auto& slot : counter().Slots) n += slot && slot->childCount() > 0 ? 1 : 0;
    return n;
  }
  // Turns the camera alone and leaves the player at the counter. It hides the fixture's version
  // with two points, which also says where to stand.
  void Aim(Vector3 target) {
    camera().SetRotation(engine::Quaternion::LookRotation(target - camera().position()));
    run->Step(2);
  }
  // Needs a collider on the object. The middle of its bounds is a better target than the origin,
  // which may lie at an edge.
  static Vector3 Centre(const GameObject& o) { return o.GetComponent<engine::Collider>()->bounds().center; }
  // Aims at each good on the counter in turn and presses the scan button.
  void ScanAll(const NPC& customer) {
    for (const engine::Ref<ItemInfo>& good : customer.Items) {
      Aim(Centre(good->gameObject()));
      ASSERT_TRUE(Shown(&interact())) << good->ItemName;
      EXPECT_EQ(Label(), "扫描");
      ASSERT_TRUE(interact().Press());
      // A press uses the button up. It comes back when the next good is aimed at, which is why the
      // loop aims afresh for each one.
      EXPECT_FALSE(Shown(&interact()));
    }
    // The last good still has to travel over the scanner before payment is asked for, so the flag
    // is waited for and not expected at once.
    for (int i = 0; i < 200 && !flags().IsCheckingMethode; ++i) run->Step();
    ASSERT_TRUE(flags().IsCheckingMethode);
    run->Seconds(1);  // the hand comes up with the card
  }
  Transform& HeldOut(const NPC& customer) {
    return customer.Mode == ModePayement::Cash ? *customer.CashHandy : *customer.Bankcard;
  }
  // Aims at the card or cash and opens the terminal.
  void TakePayment(const NPC& customer) {
    Aim(Centre(HeldOut(customer).gameObject()));
    ASSERT_TRUE(Shown(&interact()));
    EXPECT_EQ(Label(), "收款");
    ASSERT_TRUE(interact().Press());
    run->Seconds(2.2f);  // the glide to the terminal view
  }
  // Ends with the terminal open and nothing typed into it.
  void Serve(const NPC& customer) {
    WaitForGoodsOnCounter(customer);
    ScanAll(customer);
    TakePayment(customer);
  }
  // Replaces the whole amount in one go, where the keypad and the keyboard add to it. The frame
  // after it lets the panel react to the new text.
  void Type(const std::string& amount) {
    panels().AmountField->SetText(amount);
    run->Step();
  }
  // Tells whether the button took the press and not whether the amount was accepted: a refused
  // amount also gives true, so tests look at the cash or the messages for the outcome.
  bool Confirm() {
    const bool pressed = panels().CheckValue->Press();
    run->Step();
    return pressed;
  }
  float Cash() const { return prefs->GetFloat(VornRef::CashValue); }
  // The container keeps one child that is not a billed good, at index 0. The first good on the
  // bill is therefore child 1, and an empty bill has zero rows.
  int Rows() const { return panels().ContainerItems->childCount() - 1; }
  std::string Total() const { return panels().PriceTotal->text; }

  int looks_ = 0;
};

TEST_F(CheckoutTest, TheFullSaleOfTwoGoodsPaysLevelsAndServesTheNextCustomer) {
  // The prices make a total of 12.5. The second customer waits behind, to show that the counter
  // goes on after the sale.
  NPC& first = Customer({2.5f, 10});
  NPC& second = Customer({4});
  WaitForGoodsOnCounter(first);
  EXPECT_LT(Vector3::Distance(first.transform().position(), counter().FacePosition->position()), 0.2f);
  EXPECT_EQ(counter().UsingCharacter.get(), &first.transform());
  EXPECT_EQ(Laid(), 2);
  EXPECT_EQ(counter().TotalItemScane, 2);
  EXPECT_FALSE(first.ShoppingBasket->gameObject().activeSelf());
  // Laid out, the goods can be aimed at again.
  EXPECT_TRUE(first.Items[0]->gameObject().GetComponent<engine::Collider>()->enabled);

  // Rows count from 1, after the child that is not a billed good. Column 0 holds the name and
  // column 1 the price.
  const auto rowText = [&](int row, int column) {
    return panels()
        .ContainerItems->GetChild(row)
        ->GetChild(column)
        ->gameObject()
        .GetComponent<engine::ui::Text>()
        ->text;
  };
  Aim(Centre(first.Items[0]->gameObject()));
  ASSERT_EQ(Label(), "扫描");
  ASSERT_TRUE(interact().Press());
  // Time for the good to reach the scanner, because it is billed there and not when the button is
  // pressed.
  run->Seconds(2.1f);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(rowText(1, 0), first.Items[0]->ItemName);
  EXPECT_EQ(rowText(1, 1), "2.5$");
  EXPECT_EQ(Total(), "2.5$");
  EXPECT_FALSE(flags().IsCheckingMethode);  // one good still on the counter
  Aim(Centre(first.Items[1]->gameObject()));
  ASSERT_TRUE(interact().Press());
  for (int i = 0; i < 200 && !flags().IsCheckingMethode; ++i) run->Step();
  run->Seconds(1);
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(rowText(2, 0), first.Items[1]->ItemName);
  EXPECT_EQ(rowText(2, 1), "10$");
  EXPECT_EQ(Total(), "12.5$");
  EXPECT_EQ(counter().CashItems.size(), 2u);
  TakePayment(first);

  // Read just before the amount is confirmed, so the checks below are about differences and do not
  // depend on what the save started with.
  const float cash = Cash();
  const float level = prefs->GetFloat(VornRef::StoreLevel);
  const int clients = counter().TotalClients;
  Type("12.5");
  ASSERT_TRUE(Confirm());
  EXPECT_FLOAT_EQ(Cash(), cash + 12.5f);
  // The day's book has the sale and its goods.
  EXPECT_DOUBLE_EQ(Day().counter, 12.5);
  EXPECT_EQ(Day().served, 1);
  EXPECT_EQ(Day().Sold(Good(0).NameItem), 1);
  EXPECT_EQ(Day().Sold(Good(1).NameItem), 1);
  // Progress grew by the goods less one: the bar shows it, then the level rose.
  EXPECT_FLOAT_EQ(run->refs.hud.LevelValueFill->fillAmount, 1.0f / 200);
  EXPECT_FLOAT_EQ(prefs->GetFloat(VornRef::StoreLevel), level + 1);
  EXPECT_FLOAT_EQ(prefs->GetFloat(VornRef::LevelPickedValue), 0);
  EXPECT_TRUE(first.ShouldGo);
  EXPECT_TRUE(first.FinishShopping);
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(Total(), "0");
  EXPECT_EQ(counter().TotalClients, clients - 1);
  EXPECT_TRUE(counter().CashItems.empty());
  // The customer has to leave both lists, the counter's own and the places in the line. One left
  // behind in either would still hold a place.
  EXPECT_EQ(std::count(counter().Clients.begin(), counter().Clients.end(), &first.transform()), 0);
  const auto* line = first.PayingZone->gameObject().GetComponent<CashPositionIndex>();
  EXPECT_EQ(std::count(line->ListNPC.begin(), line->ListNPC.end(), &first.gameObject()), 0);
  EXPECT_FALSE(first.Items[0]) << "the scanned goods leave with the sale";
  EXPECT_EQ(panels().AmountField->text(), "");
  EXPECT_FALSE(Shown(panels().PanelContainer));
  EXPECT_FALSE(Shown(panels().CheckValue));
  EXPECT_FALSE(Shown(panels().PlayGlow));
  EXPECT_FALSE(Shown(panels().ArrowGlow));
  EXPECT_TRUE(Shown(buttons().LeaveCash));
  EXPECT_TRUE(Shown(run->refs.hud.PanelController));

  // The camera glides back, and the next customer in the line is served.
  run->Seconds(2.2f);
  EXPECT_FALSE(flags().IsCheckingMethode);
  EXPECT_FALSE(flags().IsMoveCameraForPay);
  EXPECT_EQ(counter().UsingCharacter.get(), &second.transform());
  EXPECT_LT(Vector3::Distance(second.transform().position(), counter().FacePosition->position()), 0.2f);
}

// Whatever the counter shows as the total, typed back, pays.
TEST_F(CheckoutTest, TheShownTotalTypedBackPays) {
  // shown is the text on the panel with its currency sign, typed is what the player enters, and
  // paid is what the cash has to grow by.
  struct Case {
    std::vector<float> prices;
    std::string shown, typed;
    float paid;
  };
  // 12.50 and 2.50 show that amounts are compared as numbers and not as text. 1.1 and 2.2 have no
  // exact binary form and their float sum is not the float nearest to 3.3, yet the 3.3 on display
  // has to be accepted.
  const Case cases[] = {{{2.5f, 10}, "12.5$", "12.5", 12.5f},
                        {{2.5f, 10}, "12.5$", "12.50", 12.5f},
                        {{1.1f, 2.2f}, "3.3$", "3.3", 3.3f},
                        {{2.5f}, "2.5$", "2.50", 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    NPC& customer = Customer(c.prices);
    Serve(customer);
    EXPECT_EQ(Total(), c.shown);
    const float cash = Cash();
    Type(c.typed);
    ASSERT_TRUE(Confirm());
    EXPECT_TRUE(customer.ShouldGo);
    EXPECT_FLOAT_EQ(Cash(), cash + c.paid);
    EXPECT_FALSE(Shown(panels().PanelContainer));
    // Lets the camera glide back before the next customer of the loop is served at the same
    // counter.
    run->Seconds(2.2f);
  }
}

TEST_F(CheckoutTest, AGoodScannedAgainOnItsWayIsBilledOnce) {
  NPC& customer = Customer({2.5f, 10});
  WaitForGoodsOnCounter(customer);
  ItemInfo& first = *customer.Items[0];
  // Calls the counter directly, as the scan button goes away with the first press and could not
  // repeat it.
  counter().MoveItemToScan(first);
  run->Step(3);
  // The second call comes three frames later, while the good is on its way. A third one further
  // down comes when all is billed, and neither may add a row or change the total of 12.5.
  counter().MoveItemToScan(first);
  counter().MoveItemToScan(*customer.Items[1]);
  for (int i = 0; i < 200 && !flags().IsCheckingMethode; ++i) run->Step();
  run->Seconds(1);
  counter().MoveItemToScan(first);
  run->Seconds(1);
  EXPECT_EQ(Total(), "12.5$");
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(counter().CashItems.size(), 2u);
}

TEST_F(CheckoutTest, AnEmptyOrDifferentAmountIsRefusedAndTheTerminalStaysOpen) {
  NPC& customer = Customer({2.5f, 10});
  Serve(customer);
  ASSERT_TRUE(Shown(panels().PanelContainer));
  const float cash = Cash();
  // The confirm button shows once something is typed; an empty field is refused.
  Type("1");
  Type("");
  ASSERT_TRUE(Confirm());
  EXPECT_EQ(NewPopups(), std::vector<std::string>{"你不能在终端里保留空价格"});
  // Off by 0.1 from the 12.5 due, so a message about the difference is expected.
  Type("12.4");
  ASSERT_TRUE(Confirm());
  // NewPopups gives what has come since it was last asked, so the earlier message is not in it
  // again.
  EXPECT_EQ(NewPopups(), std::vector<std::string>{"您输入的价格与客户选择的产品不相同！"});
  Type("-");  // not a number: nothing at all
  ASSERT_TRUE(Confirm());
  EXPECT_EQ(NewPopups(), std::vector<std::string>{});
  EXPECT_FLOAT_EQ(Cash(), cash);
  EXPECT_FALSE(customer.ShouldGo);
  EXPECT_TRUE(Shown(panels().PanelContainer));
  EXPECT_TRUE(flags().IsMoveCameraForPay);
  EXPECT_EQ(Rows(), 2);
  // The right amount still pays after the refusals, so they have not spoiled the sale.
  Type("12.5");
  ASSERT_TRUE(Confirm());
  EXPECT_FLOAT_EQ(Cash(), cash + 12.5f);
}

// Esc or the back button leaves the terminal for the counter view: nothing is
// paid, nothing lost, and the card is held out again to be taken.
TEST_F(CheckoutTest, EscOrBackLeavesTheTerminalWithTheSaleStillOpen) {
  // Both ways out run in the same store. Each round pays at the end, which frees the counter for
  // the customer of the next one.
  for (const bool byEsc : {true, false}) {
    SCOPED_TRACE(byEsc ? "Esc" : "返回");
    NPC& customer = Customer({2.5f, 10});
    Serve(customer);
    ASSERT_TRUE(Shown(panels().PanelContainer));
    const float cash = Cash();
    // Taken at the terminal. The angle to it afterwards shows that the camera has really turned
    // away.
    const engine::Quaternion view = camera().rotation();
    Type("12");
    if (byEsc) {
      // Also with the keyboard in the amount field.
      panels().AmountField->ActivateInputField();
      Tap(engine::Key::Escape);
    } else {
      ASSERT_TRUE(panels().TerminalBack->Press());
    }
    run->Seconds(2.2f);
    EXPECT_FALSE(Shown(panels().PanelContainer));
    EXPECT_FALSE(flags().IsMoveCameraForPay);
    EXPECT_GT(engine::Quaternion::Angle(camera().rotation(), view), 5.0f) << "the view turned back to the counter";
    EXPECT_FLOAT_EQ(Cash(), cash);
    EXPECT_FALSE(customer.ShouldGo);
    EXPECT_EQ(counter().UsingCharacter.get(), &customer.transform());
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Total(), "12.5$");
    EXPECT_TRUE(flags().IsCheckingMethode);
    EXPECT_TRUE(HeldOut(customer).gameObject().activeSelf());
    EXPECT_TRUE(Shown(buttons().LeaveCash));
    // The terminal uses the key up. Had it been passed on, the same press would also have opened
    // the pause panel.
    EXPECT_FALSE(run->refs.hud.PanelPause->activeSelf());
    // The sale goes on where it was left.
    TakePayment(customer);
    EXPECT_EQ(panels().AmountField->text(), "");
    Type("12.5");
    ASSERT_TRUE(Confirm());
    EXPECT_FLOAT_EQ(Cash(), cash + 12.5f);
    run->Seconds(2.2f);
  }
}

TEST_F(CheckoutTest, CardOrCashIsHeldOutAfterTheLastScanAndHiddenWhenTheTerminalOpens) {
  for (ModePayement mode : {ModePayement::MasterCard, ModePayement::Cash}) {
    SCOPED_TRACE(static_cast<int>(mode));
    NPC& customer = Customer({3}, mode);
    WaitForGoodsOnCounter(customer);
    ScanAll(customer);
    Transform& held = HeldOut(customer);
    // The means of payment the customer did not choose, which has to stay hidden the whole time.
    Transform& other = mode == ModePayement::Cash ? *customer.Bankcard : *customer.CashHandy;
    EXPECT_TRUE(held.gameObject().activeSelf());
    EXPECT_FALSE(other.gameObject().activeSelf());
    EXPECT_EQ(customer.Anim->GetCurrentStateName(0), "HoldCard");
    // The aim finds it in front of the customer's body (it sees through keep-clear volumes).
    const Vector3 eye = camera().position();
    engine::RaycastHit hit;
    ASSERT_TRUE(run->engine.services().Get<engine::PhysicsWorld>().Raycast(
        eye, (Centre(held.gameObject()) - eye).normalized(), 6, ~(1 << GameLayers::kKeepClear), hit));
    EXPECT_EQ(hit.gameObject(), &held.gameObject());

    TakePayment(customer);
    EXPECT_FALSE(held.gameObject().activeSelf());
    EXPECT_TRUE(Shown(panels().PanelContainer));
    EXPECT_TRUE(Shown(panels().ArrowGlow));
    EXPECT_FALSE(Shown(panels().CheckValue));
    EXPECT_FALSE(Shown(run->refs.hud.PanelController));
    EXPECT_FALSE(Shown(buttons().LeaveCash));
    EXPECT_EQ(scene().FindObjectOfType<ModalStack>()->Top()->gameObject().name, "PanelContainer");
    const Transform& view = *counter().CameraReference;
    // The glide has to end on the reference point itself; a millimetre is left for rounding.
    EXPECT_LT(Vector3::Distance(camera().position(), view.position()), 1e-3f);
    // Pays, so that the counter is free for the second mode.
    Type("3");
    ASSERT_TRUE(Confirm());
    run->Seconds(2.2f);
  }
}

TEST_F(CheckoutTest, TheKeypadTypesByButtonsAndByKeysAndEnterConfirms) {
  NPC& customer = Customer({2.5f, 10});
  Serve(customer);
  const auto& keys = panels().Keys;
  // The digit keys used here sit at the index of their digit. Typing 1, 2, 3, then delete, point
  // and 5 goes through 123 and 12 to 12.5.
  for (int k : {1, 2, 3}) ASSERT_TRUE(keys[static_cast<std::size_t>(k)]->Press());
  ASSERT_TRUE(keys[11]->Press());  // delete
  ASSERT_TRUE(keys[10]->Press());  // "."
  ASSERT_TRUE(keys[5]->Press());
  run->Step();
  EXPECT_EQ(panels().AmountField->text(), "12.5");
  EXPECT_TRUE(Shown(panels().CheckValue));
  EXPECT_TRUE(Shown(panels().PlayGlow));
  EXPECT_FALSE(Shown(panels().ArrowGlow));
  // The button takes the press, hence true, but the field does not accept the second point and
  // stays at 12.5.
  EXPECT_TRUE(keys[10]->Press());  // a second point does not go in
  EXPECT_EQ(panels().AmountField->text(), "12.5");

  Type("");
  // Runs through 124, back to 12, then 12. and 12.5 to 12.50. The trailing zero stays in the field
  // and the sale still pays 12.5.
  for (engine::Key key : {engine::Key::Num1, engine::Key::Num2, engine::Key::Num4, engine::Key::Backspace,
                          engine::Key::Period, engine::Key::Num5, engine::Key::Num0})
    Tap(key);
  EXPECT_EQ(panels().AmountField->text(), "12.50");
  const float cash = Cash();
  Tap(engine::Key::Enter);
  EXPECT_FLOAT_EQ(Cash(), cash + 12.5f);
  EXPECT_TRUE(customer.ShouldGo);
}

TEST_F(CheckoutTest, ACustomerWithNothingToPayLeavesAndFreesTheCounter) {
  NPC& empty = Customer({});
  NPC& next = Customer({1});
  const int clients = counter().TotalClients;
  // The counter has to send the empty-handed customer away by itself, as no scan or payment will
  // come to end the visit. Otherwise the next in line would wait for ever.
  for (int i = 0; i < 300 && counter().UsingCharacter.get() != &next.transform(); ++i) run->Step();
  EXPECT_TRUE(empty.ShouldGo);
  EXPECT_TRUE(empty.FinishShopping);
  EXPECT_EQ(counter().TotalClients, clients - 1);
  EXPECT_EQ(counter().UsingCharacter.get(), &next.transform());
  WaitForGoodsOnCounter(next);
  EXPECT_EQ(Laid(), 1);
}

TEST_F(CheckoutTest, AScannedGoodBeepsThroughTheScannerAndSettlesInTheBaggingArea) {
  NPC& customer = Customer({2, 3});
  WaitForGoodsOnCounter(customer);
  ItemInfo& good = *customer.Items[0];
  Aim(Centre(good.gameObject()));
  ASSERT_TRUE(interact().Press());
  // The sound sits on an object of the scene that is found by name. Right after the press it is
  // still silent, since the good has yet to reach the scanner.
  const auto* beep = world().Find("etfx_explosion_scan")->GetComponent<engine::AudioSource>();
  EXPECT_FALSE(beep->isPlaying());
  // The scanner gives the good its body on the way.
  for (int i = 0; i < 150 && !good.gameObject().GetComponent<engine::Rigidbody>(); ++i) run->Step();
  ASSERT_NE(good.gameObject().GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_TRUE(beep->isPlaying());
  run->Seconds(3);
  // Let go from its slot, the good lies free in the scene and rests by physics alone.
  EXPECT_EQ(good.transform().parent(), nullptr);
  // The height of the first end slot serves as the top of the tray, with 0.05 allowed for how the
  // good lies.
  const float top = counter().EndSlots[0]->position().y;
  EXPECT_NEAR(good.transform().position().y, top, 0.05f) << "resting on the bagging tray";
}

// Uses a bare engine, as a good needs no store for this. One object has a mesh and no collider,
// the other already has a sphere.
TEST(ItemInfoTest, AGoodWithoutAColliderGetsABoxAroundItsMesh) {
  engine::Engine engine{engine::EngineConfig{1, false}};
  GameObject& plain = engine.scene().Create("Good");
  plain.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::MeshBuilder::Box({0.2f, 0.3f, 0.1f})),
                                           std::make_shared<engine::Material>(engine::Color::white(), "Good"));
  plain.AddComponent<ItemInfo>();
  GameObject& solid = engine.scene().Create("Solid");
  solid.AddComponent<engine::SphereCollider>();
  solid.AddComponent<ItemInfo>();
  // One frame for the components to start before the colliders are looked at.
  engine.Step(0.02f);
  const auto* box = plain.GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  // The box takes the size of the mesh, 0.2 by 0.3 by 0.1.
  EXPECT_EQ(box->size, Vector3(0.2f, 0.3f, 0.1f));
  // A good that brings its own collider keeps it and gets no box on top.
  EXPECT_EQ(solid.GetComponent<engine::BoxCollider>(), nullptr);
}

}  // namespace
}  // namespace scenes_test
