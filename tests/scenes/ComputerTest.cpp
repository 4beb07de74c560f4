/*
 * Drives the shop computer's screen through clicks, wheel, drag and keys, then compares what it
 * shows and stores with the catalogue, the saved values and the basket. The fixture starts from a
 * running store scene; its helpers press a button, step the game a frame and read state back from
 * the controller and the scene tree. Item entries exist only after their category has been opened,
 * so tests reach them through a lookup that clicks the category's tab. Saved cash or level is set
 * before the screen opens, because the lists and their locks are built from it then. Money, basket
 * lines and pop-up texts are checked together, so that a refused order is seen to leave all of
 * them alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/scenes/hud/ComputerScreen.h"
#include "game/stock/CatalogueData.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "game/stock/ShopEntry.h"
#include "tests/scenes/SceneFixture.h"

namespace scenes_test {
namespace {

using engine::GameObject;
using engine::ui::Button;
using engine::ui::Text;

// Null counts as not shown, so a missing object fails an EXPECT_TRUE instead of crashing the test.
// It asks for activity in the whole hierarchy: an object under a hidden parent is not shown
// either.
bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
template <class C>
bool Shown(const C* c) {
  // Passes the owning object to the overload above. A GameObject pointer never lands here, since
  // the non-template overload wins when both match equally well.
  return c && Shown(&c->gameObject());
}

std::string TextOf(GameObject& root, std::string_view part) {
  GameObject* o = ShopEntry::Part(root, part);
  auto* t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text : "<none>";
}

// The real store on a first launch, its tutorial closed, with the computer
// closed.
struct ComputerTest : GameSceneTest {
  void SetUp() override {
    // The base set-up goes first: the tutorial and the run used below belong to the scene it
    // prepares.
    GameSceneTest::SetUp();
    DismissTutorial();
    run->Step(2);
  }
  const game::HudRefs& hud() const { return refs().hud; }
  const game::ComputerScreenRefs& screen() const { return refs().hud.Computer; }
  ComputerController& computer() const { return *hud().PanelComputer->GetComponent<ComputerController>(); }
  float Cash() const { return prefs->GetFloat("CashValue"); }

  // A click as the player makes it, and the frame after it.
  bool Click(Button* b) {
    // The press is taken before the frame is stepped, so the caller sees its effects on return. A
    // null button gives false without being touched, and the frame is stepped all the same.
    const bool pressed = b && b->Press();
    run->Step();
    return pressed;
  }
  // ASSERT needs a void function, which is why this returns nothing. On failure it leaves only
  // this helper; the calling test goes on with its next line.
  void Open() { ASSERT_TRUE(Click(hud().Shop)); }
  void Close() { ASSERT_TRUE(Click(hud().TurnOff)); }

  // The entries of a category's list, in order (not the template).
  std::vector<ShopEntry*> Entries(std::size_t category) const {
    std::vector<ShopEntry*> out;
    // Children without a ShopEntry are passed over, and so are entries already destroyed but still
    // listed under the container. Without the second check a list that was just emptied could
    // still seem full.
    for (engine::Transform* child : computer().COMP.at(category)->ContentContainer->children())
      if (auto* e = child->gameObject().GetComponent<ShopEntry>(); e && !child->gameObject().isDestroyed())
        out.push_back(e);
    return out;
  }
  // The entry of the named item in the open lists; the category is clicked
  // first so that its list is built.
  ShopEntry* Entry(std::string_view name) {
    // Finds the category through the Items data, which can be searched before any list is built,
    // then clicks its tab and looks among the built entries. The lookup therefore changes the
    // visible category and steps a frame. Closing the screen empties the lists, so a pointer from
    // here must be fetched again after reopening. An unknown name gives null.
    for (std::size_t i = 0; i < computer().COMP.size(); ++i)
      for (const ShopItem& item : computer().COMP[i]->Items)
        if (item.NameItem == name) {
          Click(computer().COMP[i]->gameObject().GetComponent<Button>());
          for (ShopEntry* e : Entries(i))
            if (e->Item.NameItem == name) return e;
        }
    return nullptr;
  }
  void AddToBasket(std::string_view name, int times = 1) {
    ShopEntry* e = Entry(name);
    ASSERT_NE(e, nullptr) << name;
    // Clicks the same entry's basket button repeatedly with its quantity untouched. Five clicks on
    // water make five lines of one, not one line of five.
    for (int i = 0; i < times; ++i) ASSERT_TRUE(Click(e->Basket.get())) << name;
  }
  int BasketLines() const {
    int n = 0;
    // Basket rows are siblings of BasketSall under one parent. Inactive and destroyed siblings are
    // left out, so an empty basket counts 0.
    for (engine::Transform* t : computer().BasketSall->transform().parent()->children())
      n += t->gameObject().activeSelf() && !t->gameObject().isDestroyed() ? 1 : 0;
    return n;
  }
  // Every pop-up text that shows during the next seconds.
  std::set<std::string> PopupsDuring(float seconds) {
    std::set<std::string> seen;
    // Samples the labels before each step, so a pop-up already up on the current frame is caught
    // too. The division is cut down to whole frames. The call moves game time on, so a test
    // needing several texts keeps the returned set instead of calling again.
    for (int f = 0; f < static_cast<int>(seconds / GameRun::kFrame); ++f) {
      for (engine::Transform* t : hud().Notifications->transform().children())
        if (t->gameObject().activeSelf())
          if (auto* label = t->gameObject().GetComponentInChildren<Text>(true)) seen.insert(label->text);
      run->Step();
    }
    return seen;
  }
};

TEST_F(ComputerTest, OpeningListsTheFirstCategoryWithEveryEntry) {
  // Taken before opening, so that the later check measures the one advert this opening requests,
  // whatever the start-up asked for.
  const int adverts = run->adverts->interstitialsRequested();
  Open();
  EXPECT_TRUE(Shown(hud().PanelComputer));
  EXPECT_TRUE(Shown(screen().PanelShop));
  EXPECT_FALSE(Shown(screen().PanelCustomize));
  EXPECT_TRUE(engine().log().Contains("打开商店"));
  EXPECT_EQ(run->adverts->interstitialsRequested(), adverts + 1);
  EXPECT_EQ(screen().PriceCash->text, "店铺余额: $700.00");

  const auto& categories = game::CatalogueData::Categories();
  // Fatal on purpose: the loops below index both lists by the same number.
  ASSERT_EQ(computer().COMP.size(), categories.size());
  EXPECT_TRUE(Shown(computer().COMP[0]->ScroolView));
  for (std::size_t i = 1; i < categories.size(); ++i) EXPECT_FALSE(Shown(computer().COMP[i]->ScroolView));
  const std::vector<ShopEntry*> entries = Entries(0);
  ASSERT_EQ(entries.size(), categories[0].entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    // Pairing by index checks the order of the entries as well as their content.
    const game::CatalogueEntry& want = categories[0].entries[k];
    GameObject& entry = entries[k]->gameObject();
    // Looks at the entry's own flag, not at its parents, unlike the Shown checks above.
    EXPECT_TRUE(entry.activeSelf());
    EXPECT_EQ(TextOf(entry, "ItemName"), want.name);
    EXPECT_EQ(TextOf(entry, "ItemDescription"), want.description);
    auto* icon = ShopEntry::Part(entry, "ItemImage")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(icon->sprite.name, want.icon);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 0.4f);
  }
  EXPECT_EQ(TextOf(entries[0]->gameObject(), "Price"), "1$");
  EXPECT_EQ(TextOf(entries[1]->gameObject(), "Price"), "1.5$");
  // Built once: the marker on the button's parent.
  EXPECT_NE(computer().COMP[0]->transform().parent()->gameObject().name.find('+'), std::string::npos);
}

TEST_F(ComputerTest, EveryCategoryTabShowsItsOwnListAlone) {
  Open();
  const auto& categories = game::CatalogueData::Categories();
  for (std::size_t i = 0; i < categories.size(); ++i) {
    // Tab 0 is already open when its turn comes, so this also covers clicking the current tab.
    ASSERT_TRUE(Click(computer().COMP[i]->gameObject().GetComponent<Button>()));
    for (std::size_t j = 0; j < categories.size(); ++j)
      EXPECT_EQ(Shown(computer().COMP[j]->ScroolView), i == j) << categories[i].title;
    EXPECT_EQ(Entries(i).size(), categories[i].entries.size()) << categories[i].title;
  }
  // A second click shows the list again without building it twice.
  ASSERT_TRUE(Click(computer().COMP[0]->gameObject().GetComponent<Button>()));
  // Were the list built again, its entries would be added to the old ones and the count would
  // exceed the catalogue's.
  EXPECT_EQ(Entries(0).size(), categories[0].entries.size());
}

TEST_F(ComputerTest, TheListScrollsByWheelAndByDrag) {
  Open();
  run->Step();
  auto* scroll = computer().COMP[0]->ScroolView->GetComponent<engine::ui::ScrollRect>();
  ASSERT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
  const engine::Rect view = scroll->viewport->screenRect();
  // Seven drinks in six columns: the second row reaches below the view.
  ASSERT_GT(scroll->content->rect().height, scroll->viewport->rect().height);
  // The pointer is put over the list before the wheel turns, so that the wheel event has this list
  // under it. The position starts at 1 and falls as the list moves on.
  run->input->SetMousePosition(view.center());
  run->input->AddWheel(-1);
  run->Step();
  const float afterWheel = scroll->verticalNormalizedPosition();
  EXPECT_LT(afterWheel, 1);

  const engine::Vector2 from = view.center();
  run->input->AddPointerEvent({engine::PointerEvent::Type::Down, 0, from});
  run->Step();
  for (int k = 1; k <= 5; ++k) {
    // Offsets are counted from the press point, not from the previous move: 40, 80, up to 200, one
    // per frame. The release is at 200 as well, so it adds no movement of its own.
    run->input->AddPointerEvent({engine::PointerEvent::Type::Move, 0, from + engine::Vector2(0, 40.0f * k)});
    run->Step();
  }
  run->input->AddPointerEvent({engine::PointerEvent::Type::Up, 0, from + engine::Vector2(0, 200)});
  run->Step();
  EXPECT_LT(scroll->verticalNormalizedPosition(), afterWheel);
}

TEST_F(ComputerTest, TheQuantityStaysWithinZeroAndTwelve) {
  Open();
  ShopEntry* water = Entry("矿泉水");
  ASSERT_NE(water, nullptr);
  engine::ui::InputField& quantity = *water->Quantity;
  EXPECT_EQ(quantity.text(), "1");
  // From 1, eleven clicks reach 12 and the other three change nothing, though the button still
  // accepts them.
  for (int i = 0; i < 14; ++i) ASSERT_TRUE(Click(water->Plus.get()));
  EXPECT_EQ(quantity.text(), "12");
  EXPECT_EQ(water->Spawning.ItemsToSpawn, 12);
  ASSERT_TRUE(Click(water->Basket.get()));
  ASSERT_EQ(computer().ModesData.size(), 1u);
  EXPECT_EQ(computer().ModesData[0].ItemsToSpawn, 12);
  EXPECT_FLOAT_EQ(computer().TotalPricePaid, 12);

  // Twelve clicks bring 12 down to 0, where the basket button disappears so that no empty line can
  // be ordered. The extra click afterwards checks the lower limit.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(Click(water->Minus.get()));
  EXPECT_EQ(quantity.text(), "0");
  EXPECT_FALSE(Shown(water->Basket.get()));
  ASSERT_TRUE(Click(water->Minus.get()));
  EXPECT_EQ(quantity.text(), "0");
  EXPECT_FALSE(Shown(water->Basket.get()));
  // The line already in the basket keeps its twelve.
  EXPECT_EQ(computer().ModesData[0].ItemsToSpawn, 12);

  // The field only shows the quantity; a text past the limit set by code
  // comes back to twelve at the next step.
  EXPECT_TRUE(quantity.readOnly);
  // The quantity stood at 0, so a step counted from that number would give 1. Getting 12 shows
  // that the step starts from the text, here 50, and then applies the limit.
  quantity.SetTextWithoutNotify("50");
  ASSERT_TRUE(Click(water->Plus.get()));
  EXPECT_EQ(quantity.text(), "12");
}

TEST_F(ComputerTest, FurnitureIsOrderedOneBigBoxPerClick) {
  Open();
  ShopEntry* shelf = Entry("货架");
  ASSERT_NE(shelf, nullptr);
  // Furniture has no quantity controls; the basket button is the only one left and has its own
  // place on the card.
  EXPECT_FALSE(Shown(shelf->Minus.get()));
  EXPECT_FALSE(Shown(shelf->Plus.get()));
  EXPECT_FALSE(Shown(shelf->Quantity.get()));
  ASSERT_TRUE(Shown(shelf->Basket.get()));
  EXPECT_FLOAT_EQ(shelf->Basket->transform().localPosition().y, -260);
  AddToBasket("货架", 2);
  // Two clicks give two lines of one item each, since every box is a line of its own.
  ASSERT_EQ(computer().ModesData.size(), 2u);
  for (const ManagerSpawning& line : computer().ModesData) {
    EXPECT_EQ(line.ItemsToSpawn, 1);
    EXPECT_TRUE(line.IsBigBox);
    EXPECT_EQ(line.NameItem, "货架");
  }
}

TEST_F(ComputerTest, StoredLevelTwoLocksLevelFourAndAbove) {
  // An item is open up to one level above the stored value: with 2 stored, level 3 is open while 6
  // and 95 are locked.
  prefs->SetFloat("LevelStore", 2);
  Open();
  struct Case {
    const char* item;
    int level;
    bool locked;
  } cases[] = {{"矿泉水", 1, false}, {"原味酸奶", 3, false}, {"绿茶", 6, true}, {"啤酒", 95, true}};
  for (const Case& c : cases) {
    ShopEntry* e = Entry(c.item);
    ASSERT_NE(e, nullptr) << c.item;
    EXPECT_EQ(e->Item.Level, c.level) << c.item;
    engine::Transform* lock = e->transform().Find("LevelLock");
    ASSERT_NE(lock, nullptr) << c.item;
    EXPECT_EQ(lock->gameObject().activeSelf(), c.locked) << c.item;
    EXPECT_EQ(Shown(e->Basket.get()), !c.locked) << c.item;
    EXPECT_EQ(Shown(e->Plus.get()), !c.locked) << c.item;
    EXPECT_EQ(Shown(e->Minus.get()), !c.locked) << c.item;
    EXPECT_EQ(Shown(e->Quantity.get()), !c.locked) << c.item;
    const auto* background = e->gameObject().GetComponent<engine::ui::Image>();
    EXPECT_EQ(background->sprite.name == game::ComputerScreen::kLockedEntry, c.locked) << c.item;
    // The label and scale of the lock matter only where it is visible, so open items stop here.
    if (!c.locked) continue;
    EXPECT_EQ(lock->gameObject().GetComponentInChildren<Text>(true)->text, "级别" + std::to_string(c.level));
    EXPECT_FLOAT_EQ(lock->localScale().x, 1.03f);
    EXPECT_FLOAT_EQ(lock->localScale().y, 1.02f);
  }
}

TEST_F(ComputerTest, TheSixthLineIsRefusedAndChangesNothing) {
  Open();
  AddToBasket("矿泉水", 5);
  ASSERT_EQ(computer().ModesData.size(), 5u);
  EXPECT_EQ(screen().TotalItems->text, "5");
  EXPECT_EQ(BasketLines(), 5);
  ShopEntry* cola = Entry("可乐");
  ASSERT_NE(cola, nullptr);
  // The press itself succeeds even with five lines in the basket. The refusal comes afterwards, as
  // a pop-up, and the total stays at 5 x 1$.
  ASSERT_TRUE(Click(cola->Basket.get()));
  EXPECT_EQ(computer().ModesData.size(), 5u);
  EXPECT_FLOAT_EQ(computer().TotalPricePaid, 5);
  EXPECT_EQ(screen().TotalItems->text, "5");
  EXPECT_EQ(screen().TotalPrice->text, "5<color=#14EE00>$</color>");
  EXPECT_EQ(BasketLines(), 5);
  EXPECT_TRUE(PopupsDuring(0.5f).count("最多订购5件商品"));
}

TEST_F(ComputerTest, TooLittleMoneyIsRefusedWithNoChange) {
  // Below the shelf's price of 120, so the order must fail on money alone.
  prefs->SetFloat("CashValue", 100);
  Open();
  AddToBasket("货架");
  ASSERT_TRUE(Click(screen().BasketToggle));
  ASSERT_TRUE(Click(screen().OrderBtn));
  EXPECT_FLOAT_EQ(Cash(), 100);
  EXPECT_EQ(computer().ModesData.size(), 1u);
  EXPECT_FLOAT_EQ(computer().TotalPricePaid, 120);
  EXPECT_TRUE(Shown(screen().OrderBtn));
  EXPECT_EQ(BasketLines(), 1);
  // Kept in a variable because both checks need the same stretch of time: the refusal has to
  // appear and the goods' own announcement must not.
  const std::set<std::string> popups = PopupsDuring(0.5f);
  EXPECT_TRUE(popups.count("没有足够的钱"));
  EXPECT_FALSE(popups.count("货架"));
}

TEST_F(ComputerTest, CashExactlyEqualToTheTotalOrdersAndLeavesZero) {
  // Three waters at 1$ and a shelf at 120$ make exactly 123, so this fails if the money check
  // demands more cash than the total.
  prefs->SetFloat("CashValue", 123);
  Open();
  ShopEntry* water = Entry("矿泉水");
  ASSERT_NE(water, nullptr);
  ASSERT_TRUE(Click(water->Plus.get()));
  ASSERT_TRUE(Click(water->Plus.get()));
  ASSERT_TRUE(Click(water->Basket.get()));
  AddToBasket("货架");
  EXPECT_FLOAT_EQ(computer().TotalPricePaid, 123);
  ASSERT_TRUE(Click(screen().BasketToggle));
  ASSERT_TRUE(Click(screen().OrderBtn));
  EXPECT_FLOAT_EQ(Cash(), 0);
  EXPECT_TRUE(computer().ModesData.empty());
  EXPECT_EQ(screen().PriceCash->text, "店铺余额: $0.00");
}

TEST_F(ComputerTest, AnOrderAnnouncesTheGoodsPaysAndEmptiesTheBasket) {
  Open();
  ShopEntry* water = Entry("矿泉水");
  ASSERT_NE(water, nullptr);
  ASSERT_TRUE(Click(water->Plus.get()));
  ASSERT_TRUE(Click(water->Basket.get()));
  AddToBasket("可乐");
  AddToBasket("货架");
  ASSERT_TRUE(Click(screen().BasketToggle));
  EXPECT_EQ(BasketLines(), 3);
  // Child 1 is the line of the first item added. The quantity is part of the name text.
  EXPECT_EQ(TextOf(computer().BasketSall->transform().parent()->GetChild(1)->gameObject(), "Name"), "矿泉水 x2");
  // 2 x 1 for water, 1.5 for cola and 120 for the shelf give 123.5, which leaves 576.5 of the 700.
  EXPECT_EQ(screen().TotalPrice->text, "123.5<color=#14EE00>$</color>");

  ASSERT_TRUE(Click(screen().OrderBtn));
  EXPECT_FLOAT_EQ(Cash(), 700 - 123.5f);
  EXPECT_TRUE(computer().ModesData.empty());
  EXPECT_FLOAT_EQ(computer().TotalPricePaid, 0);
  EXPECT_EQ(screen().TotalItems->text, "0");
  EXPECT_EQ(screen().TotalPrice->text, "0<color=#14EE00>$</color>");
  EXPECT_FALSE(Shown(screen().OrderBtn));
  EXPECT_FALSE(Shown(screen().ClearBasket));
  EXPECT_EQ(BasketLines(), 0);
  // The announcements need not be up together: the set gathers them over 1.2 seconds. Water was
  // ordered twice in one line and is announced without its quantity.
  const std::set<std::string> popups = PopupsDuring(1.2f);
  for (const char* text : {"订购的商品", "矿泉水 抵达", "可乐 抵达", "货架 抵达"})
    EXPECT_TRUE(popups.count(text)) << text;
}

TEST_F(ComputerTest, ClearingEmptiesTheBasket) {
  Open();
  AddToBasket("可乐", 2);
  ASSERT_TRUE(Click(screen().BasketToggle));
  ASSERT_TRUE(Click(screen().ClearBasket));
  EXPECT_TRUE(computer().ModesData.empty());
  EXPECT_EQ(BasketLines(), 0);
  EXPECT_EQ(screen().TotalItems->text, "0");
  // Clearing is not a purchase, so the opening cash is untouched.
  EXPECT_FLOAT_EQ(Cash(), 700);
}

TEST_F(ComputerTest, ClosingAndReopeningEmptiesTheBasketAndRebuildsTheLists) {
  Open();
  AddToBasket("可乐");
  ASSERT_NE(Entry("柠檬汽水"), nullptr);
  EXPECT_TRUE(Entry("柠檬汽水")->transform().Find("LevelLock")->gameObject().activeSelf());
  // Esc closes the basket page first, then the screen.
  ASSERT_TRUE(Click(screen().BasketToggle));
  Tap(engine::Key::Escape);
  EXPECT_FALSE(Shown(screen().PanelBasket));
  EXPECT_TRUE(Shown(hud().PanelComputer));
  Tap(engine::Key::Escape);
  EXPECT_FALSE(Shown(hud().PanelComputer));
  EXPECT_TRUE(computer().ModesData.empty());
  EXPECT_EQ(BasketLines(), 0);
  for (std::size_t i = 0; i < computer().COMP.size(); ++i) {
    EXPECT_TRUE(Entries(i).empty());
    // The '+' in the parent's name marks a built list. It has to go together with the entries, or
    // the next opening would take the empty list for a finished one.
    EXPECT_EQ(computer().COMP[i]->transform().parent()->gameObject().name.find('+'), std::string::npos);
  }

  // The level rose meanwhile: the rebuilt list unlocks the lemonade.
  int lemonade = 0;
  // The level is read from the catalogue, so the test still holds if the item is moved to another
  // level.
  for (const game::CatalogueCategory& c : game::CatalogueData::Categories())
    for (const game::CatalogueEntry& e : c.entries)
      if (e.name == "柠檬汽水") lemonade = e.level;
  // One below the item's level is the lowest stored value that unlocks it. It is set while the
  // screen is closed, because the locks are decided when the lists are rebuilt.
  prefs->SetFloat("LevelStore", static_cast<float>(lemonade - 1));
  Open();
  EXPECT_EQ(Entries(0).size(), game::CatalogueData::Categories()[0].entries.size());
  EXPECT_FALSE(Entry("柠檬汽水")->transform().Find("LevelLock")->gameObject().activeSelf());
  EXPECT_TRUE(computer().ModesData.empty());
  EXPECT_EQ(screen().TotalItems->text, "0");
}

TEST_F(ComputerTest, ShopAndCustomizationButtonsOpenTheirPages) {
  ASSERT_TRUE(Click(hud().Customization));
  EXPECT_TRUE(Shown(hud().PanelComputer));
  EXPECT_TRUE(Shown(screen().PanelCustomize));
  EXPECT_FALSE(Shown(screen().PanelShop));
  EXPECT_TRUE(engine().log().Contains("打开自定义"));
  // Its entries: the two expansions and the colour.
  for (const char* entry : {"CustomizeExpandOne", "CustomizeExpandTwo", "CustomizeColor"})
    EXPECT_TRUE(Shown(engine().scene().Find(entry))) << entry;

  // The page tabs switch between the two.
  ASSERT_TRUE(Click(screen().ShopPage));
  // The screen was opened on the other page, so this also checks that the first category is listed
  // when the shop page is reached by its tab.
  EXPECT_TRUE(Shown(screen().PanelShop));
  EXPECT_FALSE(Shown(screen().PanelCustomize));
  EXPECT_TRUE(Shown(computer().COMP[0]->ScroolView));
  EXPECT_FALSE(Entries(0).empty());
  ASSERT_TRUE(Click(screen().CustomizePage));
  EXPECT_TRUE(Shown(screen().PanelCustomize));
  EXPECT_FALSE(Shown(screen().PanelShop));
  Close();
  EXPECT_FALSE(Shown(hud().PanelComputer));

  // The screen was last closed on the customization page; the shop button must not bring that page
  // back.
  ASSERT_TRUE(Click(hud().Shop));
  EXPECT_TRUE(Shown(screen().PanelShop));
  EXPECT_FALSE(Shown(screen().PanelCustomize));
  Close();
  // Opened from the store floor, the screen shows the ordering page.
  hud().PanelComputer->SetActive(true);
  run->Step();
  EXPECT_TRUE(Shown(screen().PanelShop));
  EXPECT_FALSE(Shown(screen().PanelCustomize));
  EXPECT_TRUE(Shown(computer().COMP[0]->ScroolView));
}

TEST_F(ComputerTest, TheRewardOfferShowsFromTheSecondOpening) {
  Open();
  EXPECT_FALSE(Shown(screen().RewardHelper));
  // This stored count of openings is what holds the offer back: it is 1 after the first opening,
  // and the offer appears on the next.
  EXPECT_FLOAT_EQ(prefs->GetFloat("PanelComputer"), 1);
  Close();
  Open();
  ASSERT_TRUE(Shown(screen().RewardHelper));
  const int videos = run->adverts->rewardedRequested();
  ASSERT_TRUE(Click(screen().RewardHelper));
  EXPECT_EQ(run->adverts->rewardedRequested(), videos + 1);
  // Waits half a second past the video's length so that the reward has been paid: 200 on top of
  // 700.
  run->Seconds(AdvertService::kRewardSeconds + 0.5f);
  EXPECT_FLOAT_EQ(Cash(), 900);
  EXPECT_EQ(screen().PriceCash->text, "店铺余额: $900.00");
}

}  // namespace
}  // namespace scenes_test

namespace scenes_test {
namespace {

// On a phone held upright every category title keeps the tabs' font (none
// shrinks), and the cards sit in the middle of their list.
TEST_F(ComputerTest, OnATallScreenTheTitlesKeepTheirFontAndTheCardsAreCentred) {
  // The size is changed before opening, and two more frames follow, so that the layout is worked
  // out for the tall screen before anything is measured.
  run->engine.screen().width = 800;
  run->engine.screen().height = 1280;
  Open();
  run->Step(2);
  const auto rectOf = [](const engine::Component& c) {
    return c.gameObject().GetComponent<engine::ui::RectTransform>()->screenRect();
  };
  int tabs = 0;
  for (engine::Transform* slot : screen().CategoryTabs->children()) {
    const auto* title = slot->gameObject().GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_NE(title, nullptr);
    const auto& box = *title->gameObject().GetComponent<engine::ui::RectTransform>();
    // A title whose natural width fits its box has no need to shrink. The half unit allows for
    // rounding.
    EXPECT_LE(title->preferredWidth(), box.rect().width + 0.5f) << title->text;
    ++tabs;
  }
  // Makes sure the loop really met one title per category; with no tabs found it would have passed
  // without checking anything.
  EXPECT_EQ(tabs, static_cast<int>(computer().COMP.size()));
  engine::Transform* content = computer().COMP.at(0)->ContentContainer.get();
  const engine::Rect list = rectOf(*content->parent()->parent());
  // Starts from the opposite edges, so the first visible card replaces both values and later ones
  // can only widen the span.
  float left = list.xMax(), right = list.x;
  for (engine::Transform* card : content->children()) {
    if (!card->gameObject().activeSelf()) continue;
    const engine::Rect r = rectOf(*card);
    left = std::min(left, r.x);
    right = std::max(right, r.xMax());
  }
  // Compares the free space on both sides: in a list from 0 to 800, cards spanning 100 to 700
  // leave 100 and 100.
  EXPECT_NEAR(left - list.x, list.xMax() - right, 2.0f);
}

}  // namespace
}  // namespace scenes_test
