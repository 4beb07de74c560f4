/*
 * Places shelf units in a running store, fills their rows from carried boxes and checks goods,
 * prices, saved records and notices. The usual path is PlaceShelf, CarryBox, Fill, a wait of 2.5
 * seconds while the goods fly in, then Confirm for the price dialog that opens. Counts and records
 * change in the frame of the press while the objects arrive later, so the tests look at both.
 * Later cases restart the run on the same preferences, to see what a save brings back, or read the
 * totals from the computer's stock page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/art/WorldText.h"
#include "game/business/DaySummary.h"
#include "game/business/StockView.h"
#include "game/core/StoreLayout.h"
#include "game/player/VornCharacter.h"
#include "game/stock/PriceDialog.h"
#include "game/stock/ShelfRecord.h"
#include "game/stock/TriggerShelf.h"
#include "game/stock/VornShelf.h"
#include "tests/scenes/StoreFixture.h"

namespace scenes_test {
namespace {

using engine::Vector3;

// Shelf units placed in the back room, filled from boxes the player carries.
struct ShelvesTest : FurnishedStoreTest {
  // The player stands 2.7 units from the spot on its -Z side: 21.5 - 18.8.
  static constexpr Vector3 kSecondSpot{3.5f, 0, 21.5f};
  static constexpr Vector3 kSecondFrom{3.5f, 0.05f, 18.8f};

  // A unit of the given icon placed facing the player's side (-Z).
  VornShelf& PlaceShelf(const std::string& icon, Vector3 spot = kSpot, Vector3 from = kFrom) {
    // The icon is chosen through the fixture's furniture member, so it has to be set before
    // PlaceUnit runs.
    furniture = &ByIcon(icon);
    VornShelf* unit = PlaceUnit(0, spot, from).gameObject().GetComponent<VornShelf>();
    EXPECT_NE(unit, nullptr);
    run->Seconds(0.5f);  // the unit writes its record and loads its rows
    return *unit;
  }
  // Looks at a row as a player does: at the goods at its front (below the
  // tag of the row above), or, on a chest whose rows lie under a lid, down at
  // the middle of its top.
  void AimAtRow(const TriggerShelf& row) {
    const Vector3 front = row.ShelfData->transform().forward();
    const auto& volume = *row.gameObject().GetComponent<engine::BoxCollider>();
    const auto& body = *row.ShelfData->gameObject().GetComponent<engine::BoxCollider>();
    // A row counts as lying under a lid when its trigger volume reaches higher than the collider
    // of the unit itself.
    const bool underLid = volume.bounds().max().y > body.bounds().max().y;
    // An offset from the volume's centre in the row's own space. A face lies at 0.5 of the size,
    // so 0.45 stays just inside it: a volume 0.4 deep is aimed at 0.18 in front of its centre.
    const Vector3 face =
        underLid ? Vector3{0, volume.size.y * 0.45f, 0} : Vector3{0, -volume.size.y * 0.1f, volume.size.z * 0.45f};
    const Vector3 at = row.transform().TransformPoint(volume.center + face);
    // Standing nearer to a chest makes the look down steeper. The player moves out along the
    // unit's forward direction, so this works whichever way the unit is turned.
    const float away = underLid ? 1.2f : 2.0f;
    Aim({at.x + front.x * away, 0.05f, at.z + front.z * away}, at);
  }
  // Aims at the PriceBG child of the row from 1.4 units in front of it. The row must have a child
  // of that name.
  void AimAtTag(const TriggerShelf& row) {
    const Vector3 front = row.ShelfData->transform().forward();
    const Vector3 at = row.transform().Find("PriceBG")->position();
    Aim({at.x + front.x * 1.4f, 0.05f, at.z + front.z * 1.4f}, at);
  }
  // Presses the fill button offered for the row.
  void Fill(const TriggerShelf& row) {
    // The button is offered for the row being looked at, so the aim comes first. A failed
    // assertion in here leaves only this method, and the calling test goes on.
    AimAtRow(row);
    ASSERT_TRUE(buttons().FillShelfBtn->gameObject().activeSelf());
    ASSERT_TRUE(buttons().FillShelfBtn->Press());
  }
  // Inactive objects are searched too, so the dialog is found while it is closed.
  PriceDialog& Dialog() { return *scene().FindObjectOfType<PriceDialog>(true); }
  bool DialogOpen() { return Dialog().gameObject().activeInHierarchy(); }
  // Types a price and confirms (the button shows whatever the field holds);
  // what the confirmation said.
  std::string Confirm(const std::string& typed) {
    // Replaces the whole text, then steps a frame so the dialog can react before its button is
    // pressed.
    Dialog().Field->SetText(typed);
    run->Step();
    // The notices said, also one that repeats a text still on screen.
    std::vector<std::string> said;
    // The listener holds a reference to the local list, so it has to be removed before the method
    // returns. It is added after the typing, which keeps earlier notices out of the result.
    const auto listening = hub().onNotice.AddListener([&said](const std::string& text) { said.push_back(text); });
    EXPECT_TRUE(Dialog().Confirm->Press());
    run->Seconds(0.5f);
    hub().onNotice.RemoveListener(listening);
    // The latest notice wins; an empty string means that nothing was said.
    return said.empty() ? std::string() : said.back();
  }
  // The key joins the unit's identity, the slot's name and the unit's object name, so equal slot
  // names in two units stay apart as long as the identities differ. The value reads
  // slot/icon/good/state/price.
  std::string RecordOf(const TriggerShelf& row, int slot) {
    const engine::Transform& s = *row.SlotsMenu[static_cast<std::size_t>(slot)];
    return prefs->GetString(ShelfRecord::Key(TriggerShelf::IDInformation(row.ShelfData->RecordText()),
                                             s.gameObject().name, row.ShelfData->gameObject().name));
  }
  // Counts the objects that hang under the slots, unlike TotalItems, which already includes goods
  // still on their way.
  int Held(const TriggerShelf& row) {
    int n = 0;
    for (const auto& s : row.SlotsMenu) n += s->childCount();
    return n;
  }
};

TEST_F(ShelvesTest, ABoxOfSixFillsARowOfFourAndTheRowIsInTheSaveBeforeAnyPriceIsConfirmed) {
  VornShelf& unit = PlaceShelf("fridge");
  TriggerShelf& row = *unit.Shelfs[1];
  ASSERT_EQ(row.SlotsMenu.size(), 4u);
  EXPECT_EQ(row.TypeShelf, "null");
  const ShopItem& good = Good(0);
  VornBox& box = CarryBox(good, 6, 2);
  // Taken before the fill, since the check below is on the difference of four and not on an
  // absolute total.
  const int storeBefore = hub().TotalItems;
  Fill(row);

  // Written in the frame of the press: the box's count and every slot at the market price.
  EXPECT_EQ(box.CountItems, 2);
  ASSERT_EQ(LinesNamed("Interactive Box").size(), 1u);
  EXPECT_EQ(WorldRecord::Split(LinesNamed("Interactive Box")[0])->count(), 2);
  EXPECT_EQ(row.TypeShelf, good.NameItem);
  EXPECT_EQ(row.IconNameItem, good.ImageIcon.name);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(RecordOf(row, i), row.SlotsMenu[static_cast<std::size_t>(i)]->gameObject().name + "/" +
                                    good.ImageIcon.name + "/" + good.NameItem + "/active/2");
  EXPECT_EQ(row.TotalItems, 4);
  EXPECT_EQ(unit.TotalItems, 4);
  EXPECT_EQ(hub().TotalItems, storeBefore + 4);

  // The goods fly in one after another, then the row asks for its price.
  run->Seconds(2.5f);
  EXPECT_EQ(Held(row), 4);
  // A landed good is active, enlarged to 1.3 and close to the origin of its slot.
  const engine::Transform& landed = *row.SlotsMenu[3]->GetChild(0);
  EXPECT_TRUE(landed.gameObject().activeSelf());
  EXPECT_NEAR(landed.localScale().x, 1.3f, 0.01f);
  EXPECT_LT(landed.localPosition().magnitude(), 0.05f);
  // The objects in the box must agree with its counter: six carried, four moved, two left.
  int inBox = 0;
  for (engine::Transform* s : box.Slots) inBox += s->childCount();
  EXPECT_EQ(inBox, 2);
  ASSERT_TRUE(DialogOpen());
  EXPECT_EQ(Dialog().Field->text(), "2");
  EXPECT_EQ(Dialog().MarketPrice->text, "市场价格:   2$");
  EXPECT_EQ(Dialog().CurrentPrice->text, "当前价格: 2$");
  EXPECT_TRUE(Dialog().Confirm->gameObject().activeSelf());
}

TEST_F(ShelvesTest, EveryRowOfEveryKindOfUnitIsOfferedAloneWhenAimedAt) {
  const char* kinds[] = {"shelf_unit", "fridge", "freezer", "tall_shelf"};
  // The units stand in one line, 4 apart, and the player looks at each from the same side.
  const Vector3 spots[] = {{-5, 0, 9}, {-1, 0, 9}, {3, 0, 9}, {7, 0, 9}};
  std::vector<VornShelf*> units;
  for (int k = 0; k < 4; ++k) {
    const Vector3 spot = spots[k];
    units.push_back(&PlaceShelf(kinds[k], spot, {spot.x, 0.05f, spot.z - 2.7f}));
  }
  // One good is enough, as the fill button is looked at but not pressed. The rows therefore stay
  // free, and the same box serves for the whole loop.
  CarryBox(Good(0), 1);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(kinds[k]);
    EXPECT_GE(units[static_cast<std::size_t>(k)]->Shelfs.size(), 2u);
    for (const engine::Ref<TriggerShelf>& row : units[static_cast<std::size_t>(k)]->Shelfs) {
      SCOPED_TRACE(row->gameObject().name);
      AimAtRow(*row);
      EXPECT_TRUE(buttons().FillShelfBtn->gameObject().activeSelf());
      // The comparison works both ways: the marker of the row aimed at must be on, and those of
      // its neighbours off.
      for (const engine::Ref<TriggerShelf>& other : units[static_cast<std::size_t>(k)]->Shelfs)
        EXPECT_EQ(other->ToggleShelf->activeSelf(), other == row);
    }
  }
}

TEST_F(ShelvesTest, TheFillButtonRefusesAnotherGoodAFullRowAndAnEmptyBox) {
  VornShelf& unit = PlaceShelf("fridge");
  TriggerShelf& row = *unit.Shelfs[0];
  // Four goods fill the row and empty the box together, which sets up both the empty box and the
  // full row used below.
  CarryBox(Good(0), 4);
  Fill(row);
  run->Seconds(2.5f);
  ASSERT_EQ(Confirm("1"), "价格设置完成");

  // The box is empty now: a free row hears so, twice.
  Fill(*unit.Shelfs[1]);
  EXPECT_EQ(NewPopups(), (std::vector<std::string>{"空箱子", "摆满货架以确定价格"}));

  PutDown();
  CarryBox(Good(1), 3);
  // The row is full as well, yet the notice is about the different good, so that reason comes
  // before the one about space. With the right good in hand, the last part gets the notice about
  // the full row.
  Fill(row);
  EXPECT_EQ(NewPopups(), std::vector<std::string>{"需要相同的项目"});
  EXPECT_EQ(Held(row), 4);
  PutDown();
  CarryBox(Good(0), 3);
  Fill(row);
  EXPECT_EQ(NewPopups(), std::vector<std::string>{"货架已满"});
}

TEST_F(ShelvesTest, TheFirstBoxEmptiedIntoARowSaysOnceWhereEmptyBoxesGo) {
  VornShelf& unit = PlaceShelf("fridge");
  const auto saidByFill = [&](TriggerShelf& row) {
    AimAtRow(row);
    // Popups are told apart by object and not by text, so a new popup repeating an older text is
    // still collected.
    std::vector<engine::GameObject*> seen = PopupObjects();
    EXPECT_TRUE(buttons().FillShelfBtn->Press());
    std::vector<std::string> said;
    // The step runs after the scan, so the first pass sees the popups made in the frame of the
    // press itself. Thirty passes cover half a second.
    for (int frame = 0; frame < 30; ++frame, run->Step())
      for (engine::GameObject* p : PopupObjects())
        if (std::find(seen.begin(), seen.end(), p) == seen.end()) {
          seen.push_back(p);
          said.push_back(PopupText(*p));
        }
    return said;
  };
  const std::string hint = "空箱子请扔进后院的垃圾箱";
  CarryBox(Good(0), 6);
  // Two goods stay in the box: nothing to say yet.
  const std::vector<std::string> partly = saidByFill(*unit.Shelfs[0]);
  EXPECT_EQ(std::count(partly.begin(), partly.end(), hint), 0);
  run->Seconds(2.5f);
  ASSERT_EQ(Confirm("1"), "价格设置完成");
  // The two goods left over from the six go into the second row and empty the box. The list must
  // hold the hint and nothing else.
  EXPECT_EQ(saidByFill(*unit.Shelfs[1]), std::vector<std::string>{hint});
  // The flag is kept in the preferences, and the next box emptied below no longer brings the hint.
  EXPECT_EQ(prefs->GetInt(VornRef::HintEmptyBox), 1);
  run->Seconds(2.5f);
  ASSERT_EQ(Confirm("1"), "价格设置完成");
  PutDown();
  CarryBox(Good(0), 2);
  const std::vector<std::string> again = saidByFill(*unit.Shelfs[2]);
  EXPECT_EQ(std::count(again.begin(), again.end(), hint), 0);
}

TEST_F(ShelvesTest, CarryingABoxFromTheComputerToARowOffersTheFillAndNoLongerTheComputer) {
  // The unit stands close enough to the computer for both to be looked at from the same place. The
  // player turns without walking, so the offer has to follow the look alone.
  VornShelf& unit = PlaceShelf("fridge", {-7.0f, 0, 6.6f}, {-7.0f, 0.05f, 3.9f});
  CarryBox(Good(0), 2);
  const Vector3 user = game::StoreLayout::kComputerUser + Vector3(0, 0.05f, 0);
  Aim(user, game::StoreLayout::kComputer + Vector3(0.2f, 1.0f, 0));
  ASSERT_TRUE(buttons().BtnInteract->gameObject().activeSelf());
  // Straight from the screen to the row's goods.
  const TriggerShelf& row = *unit.Shelfs[1];
  const auto& volume = *row.gameObject().GetComponent<engine::BoxCollider>();
  // Aims at the centre of the row's volume from the computer user's place; AimAtRow would have
  // moved the player in front of the unit.
  Aim(user, row.transform().TransformPoint(volume.center));
  ASSERT_TRUE(buttons().FillShelfBtn->gameObject().activeSelf());
  EXPECT_FALSE(buttons().BtnInteract->gameObject().activeSelf());
}

TEST_F(ShelvesTest, APriceIsTakenWithinAFactorOfSevenTenthsAboveAndBelowTheMarketPrice) {
  VornShelf& unit = PlaceShelf("fridge");
  TriggerShelf& row = *unit.Shelfs[0];
  CarryBox(Good(0), 3, 2);
  Fill(row);
  run->Seconds(2.5f);
  ASSERT_TRUE(DialogOpen());
  struct Case {
    const char* typed;
    const char* said;
  };
  // For a market price of 2 the ends are 2 / 1.7 = 1.176, rounded up to 1.18, and 2 x 1.7 = 3.40.
  // The refused prices 1.17 and 3.41 lie one cent outside.
  EXPECT_EQ(Dialog().Range->text, "允许范围: 1.18 - 3.40");
  const engine::Color plain = Dialog().Range->color;
  const Case refused[] = {{"3.41", "价格太高，没办法"}, {"1.17", "价格太低，没办法"}, {"", "先定价"},
                          {"-", "价格须是数字"},        {".", "价格须是数字"},        {"-.", "价格须是数字"}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.typed);
    // Put back before each case, so that every refusal has to set the warning colour itself.
    Dialog().Range->color = plain;
    EXPECT_EQ(Confirm(c.typed), c.said);
    EXPECT_TRUE(DialogOpen());
    EXPECT_EQ(row.Price(), "2");
    // The refusal shows the range in the warning colour.
    EXPECT_EQ(Dialog().Range->text, "允许范围: 1.18 - 3.40");
    EXPECT_NE(Dialog().Range->color, plain);
  }
  EXPECT_EQ(Confirm("3.4"), "价格设置完成");
  EXPECT_FALSE(DialogOpen());
  EXPECT_EQ(row.Price(), "3.4");
  EXPECT_EQ(row.Prices[0]->text, "3.4");
  // The price is the last field of the record, so the text from the last slash on is compared.
  EXPECT_EQ(RecordOf(row, 2).substr(RecordOf(row, 2).rfind('/')), "/3.4");
  EXPECT_FLOAT_EQ(row.SlotsMenu[0]->GetChild(0)->gameObject().GetComponent<ItemInfo>()->Priceitem, 3.4f);
  EXPECT_EQ(row.TotalItems, 3);
}

// Both shown ends are accepted prices: the lower one rounded up, the upper one down.
TEST(PriceRangeTest, TheRangeIsInCentsRoundedInwards) {
  // For 1 the lower end is 0.588, shown as 0.59. For 2.003 the upper end is 3.4051, shown as 3.40:
  // rounding to the nearest cent would hide neither, but 10 / 1.7 = 5.882 must become 5.89 and not
  // 5.88. A reference of 0 gives an empty range at 0.
  const struct {
    float reference;
    const char* shown;
  } cases[] = {{1, "允许范围: 0.59 - 1.70"},
               {10, "允许范围: 5.89 - 17.00"},
               {2.003f, "允许范围: 1.18 - 3.40"},
               {0, "允许范围: 0.00 - 0.00"}};
  for (const auto& c : cases) EXPECT_EQ(PriceDialog::RangeText(c.reference), c.shown) << c.reference;
}

TEST_F(ShelvesTest, APriceTagReopensTheDialogMeasuredAgainstTheRowsOwnPrice) {
  VornShelf& unit = PlaceShelf("fridge");
  TriggerShelf& row = *unit.Shelfs[0];
  CarryBox(Good(0), 3, 2);
  Fill(row);
  run->Seconds(2.5f);
  ASSERT_EQ(Confirm("3.4"), "价格设置完成");
  PutDown();

  // An empty row's tag offers nothing; a stocked row's tag the price dialog.
  AimAtTag(*unit.Shelfs[2]);
  EXPECT_FALSE(buttons().ChangePriceBtn->gameObject().activeSelf());
  AimAtTag(row);
  ASSERT_TRUE(buttons().ChangePriceBtn->gameObject().activeSelf());
  // Looking at the tag offers the price and not the moving of the unit it belongs to.
  EXPECT_FALSE(buttons().MoveBtn->gameObject().activeSelf());
  ASSERT_TRUE(buttons().ChangePriceBtn->Press());
  ASSERT_TRUE(DialogOpen());
  // The dialog opens with the row's own price of 3.4, not with the market price of 2.
  EXPECT_EQ(Dialog().Field->text(), "3.4");
  EXPECT_EQ(Dialog().CurrentPrice->text, "当前价格: 3.4$");
  EXPECT_TRUE(Dialog().Confirm->gameObject().activeSelf());
  EXPECT_EQ(Confirm("5.79"), "价格太高，没办法");
  // 3.4 x 1.7, nearly three times the market price: one step at a time.
  EXPECT_EQ(Confirm("5.78"), "价格设置完成");
  EXPECT_EQ(row.Price(), "5.78");
  EXPECT_EQ(row.TotalItems, 3);
}

TEST_F(ShelvesTest, ARestartPutsBackTwoIdenticalUnitsEachWithItsOwnGoodsAndPrices) {
  VornShelf& first = PlaceShelf("shelf_unit");
  // Same kind, same icon: apart from their places, only what identifies each unit in its record
  // can keep their goods separate.
  VornShelf& second = PlaceShelf("shelf_unit", kSecondSpot, kSecondFrom);
  // The second unit gets its rows 0 and 2, with row 1 left free between them. The totals after the
  // restart follow from the counts: 6 for the first unit, 3 + 2 = 5 for the second, 11 for the
  // store.
  const struct {
    VornShelf* unit;
    int row, count, good;
    const char* price;
  } fills[] = {{&first, 0, 6, 0, "1.5"}, {&second, 0, 3, 1, "2"}, {&second, 2, 2, 0, "1.2"}};
  for (const auto& f : fills) {
    CarryBox(Good(f.good), f.count);
    Fill(*f.unit->Shelfs[static_cast<std::size_t>(f.row)]);
    run->Seconds(2.5f);
    ASSERT_EQ(Confirm(f.price), "价格设置完成");
    PutDown();
  }
  // Copied before the restart, which destroys the units; afterwards the place is what tells the
  // two apart.
  const Vector3 firstAt = first.transform().position();
  Restart();
  run->Seconds(0.5f);

  std::vector<VornShelf*> units = scene().FindObjectsOfType<VornShelf>();
  ASSERT_EQ(units.size(), 2u);
  VornShelf* a = units[0];
  VornShelf* b = units[1];
  // The order in which the units are found is not relied on: a is made the one standing where the
  // first unit stood.
  if (Vector3::Distance(b->transform().position(), firstAt) < 0.1f) std::swap(a, b);
  for (const auto& f : fills) {
    // The address of the old unit serves here only as a label for the choice; the object itself is
    // gone.
    VornShelf& unit = f.unit == &first ? *a : *b;
    const TriggerShelf& row = *unit.Shelfs[static_cast<std::size_t>(f.row)];
    SCOPED_TRACE(row.gameObject().name);
    EXPECT_EQ(Held(row), f.count);
    EXPECT_EQ(row.TotalItems, f.count);
    EXPECT_EQ(row.TypeShelf, Good(f.good).NameItem);
    EXPECT_EQ(row.Price(), f.price);
    EXPECT_EQ(row.SlotsMenu[0]->GetChild(0)->gameObject().GetComponent<ItemInfo>()->ItemName, Good(f.good).NameItem);
  }
  EXPECT_EQ(a->TotalItems, 6);
  EXPECT_EQ(b->TotalItems, 5);
  EXPECT_EQ(hub().TotalItems, 11);
  EXPECT_FALSE(hub().IsEmptyShop);
  EXPECT_EQ(b->Shelfs[1]->TypeShelf, "null");
}

TEST_F(ShelvesTest, AUnitOfAnEarlierSaveWithoutInstanceIdKeepsTheGoodsOfItsOldRecords) {
  // Copies: the catalogue goes with the scene at the restart.
  const ShopItem shelf = ByIcon("shelf_unit");
  const ShopItem good = Good(0);
  // Composed without an instance id. The slot keys below repeat its first five fields, followed by
  // the slot's name and the name of the unit's object.
  const std::string unit = WorldRecord::Compose(shelf.OBJ->name, shelf.NameItem, "shelf_unit", 1, 0,
                                                "(0.00, 0.00, 21.50)", "(0.00, 180.00, 0.00)");
  prefs->SetString(VornRef::ContainerGamePlay, unit);
  const std::string prefix = shelf.OBJ->name + "/" + shelf.NameItem + "/shelf_unit/1/0";
  const std::string saved = "/" + good.ImageIcon.name + "/" + good.NameItem + "/active/1.25";
  prefs->SetString(prefix + "Slot0" + shelf.OBJ->name, "Slot0" + saved);
  prefs->SetString(prefix + "Slot1" + shelf.OBJ->name, "Slot1" + saved);
  // A record whose slot field names another slot is not this slot's.
  prefs->SetString(prefix + "Slot2" + shelf.OBJ->name, "Slot3" + saved);
  Restart();
  run->Seconds(0.5f);
  std::vector<VornShelf*> units = scene().FindObjectsOfType<VornShelf>();
  ASSERT_EQ(units.size(), 1u);
  // Loading must leave the old line exactly as it was, because the slot records are found through
  // its fields.
  EXPECT_EQ(Lines(), std::vector<std::string>{unit});
  const TriggerShelf& row = *units[0]->Shelfs[0];
  EXPECT_EQ(Held(row), 2);
  EXPECT_EQ(row.TypeShelf, good.NameItem);
  EXPECT_EQ(row.Price(), "1.25");
  EXPECT_EQ(row.SlotsMenu[2]->childCount(), 0);
  EXPECT_EQ(units[0]->TotalItems, 2);
  EXPECT_EQ(hub().TotalItems, 2);
  EXPECT_EQ(units[0]->Shelfs[1]->TotalItems, 0);
}

TEST_F(ShelvesTest, TakingTheLastGoodFreesTheRowAndBlanksItsTags) {
  VornShelf& unit = PlaceShelf("fridge");
  TriggerShelf& row = *unit.Shelfs[0];
  CarryBox(Good(0), 2);
  Fill(row);
  run->Seconds(2.5f);
  ASSERT_EQ(Confirm("1.2"), "价格设置完成");
  const int store = hub().TotalItems;
  for (int i = 0; i < 2; ++i) {
    engine::Transform& slot = *row.SlotsMenu[static_cast<std::size_t>(i)];
    // The good leaves its slot before the row is told, keeping its place in the world. TakeItem is
    // given the slot, which has no child by then.
    slot.GetChild(0)->SetParent(nullptr, true);
    row.TakeItem(slot);
  }
  EXPECT_EQ(row.TypeShelf, "null");
  EXPECT_EQ(row.Price(), "");
  EXPECT_EQ(row.TotalItems, 0);
  EXPECT_EQ(unit.TotalItems, 0);
  EXPECT_EQ(hub().TotalItems, store - 2);
  // Slot name, empty icon, null good, null state, empty price: the row was already freed when this
  // slot was saved.
  EXPECT_EQ(RecordOf(row, 1), "Slot1//null/null/");
  // The first slot was saved empty while the row still had its good and price.
  EXPECT_EQ(RecordOf(row, 0), "Slot0/" + Good(0).ImageIcon.name + "/" + Good(0).NameItem + "/null/1.2");
}

// The computer's stock page counts what the rows' slots and the boxes hold,
// the good with the least left first, and its restock button puts one full
// box in the basket, which the ordering page still holds.
TEST_F(ShelvesTest, TheStockPageCountsTheRowsAndTheBoxesAndRestocksAFullBoxIntoTheBasket) {
  VornShelf& unit = PlaceShelf("fridge");
  TriggerShelf& row = *unit.Shelfs[1];
  ASSERT_EQ(row.SlotsMenu.size(), 4u);
  const ShopItem& onShelf = Good(0);
  const ShopItem& boxed = Good(1);
  // Four of the six go onto the shelf and two stay in the box, so this good has six left in all.
  // The other one has the five ordered below and must therefore be listed first.
  CarryBox(onShelf, 6, 2);
  Fill(row);
  run->Seconds(2.5f);
  Confirm("2.5");
  PutDown();
  Order({boxed.LineOf(5)});
  run->Seconds(3);

  const game::HudRefs& hud = run->refs.hud;
  ASSERT_TRUE(hud.Shop->Press());
  run->Step();
  ASSERT_TRUE(hud.Business.StockPage->Press());
  run->Step();
  const StockView& view = *hud.Business.Stock;
  ASSERT_TRUE(view.gameObject().activeInHierarchy());
  EXPECT_FALSE(hud.Computer.PanelShop->activeSelf());
  // A missing cell reads as a question mark, so a renamed child shows up as a failed comparison
  // and not as a null access.
  const auto cell = [](const engine::GameObject* line, const char* name) {
    const engine::Transform* c = line->transform().Find(name);
    return c ? c->gameObject().GetComponentInChildren<engine::ui::Text>(true)->text : std::string("?");
  };
  const std::vector<engine::GameObject*> lines = view.ShownRows();
  ASSERT_EQ(lines.size(), 2u);
  const struct {
    const ShopItem& good;
    // A good without a row has no price set and says so; the confirmed 2.5 is shown with two
    // decimals.
    const char *shelves, *boxes, *price;
  } expected[] = {{boxed, "0", "5", "未定价"}, {onShelf, "4", "2", "$2.50"}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i].good.NameItem);
    EXPECT_EQ(cell(lines[i], "Name"), expected[i].good.NameItem);
    EXPECT_EQ(cell(lines[i], "Shelves"), expected[i].shelves);
    EXPECT_EQ(cell(lines[i], "Boxes"), expected[i].boxes);
    EXPECT_EQ(cell(lines[i], "Sold"), "0");
    EXPECT_EQ(cell(lines[i], "Prices"), expected[i].price);
    EXPECT_EQ(cell(lines[i], "Market"), DaySummary::Money(expected[i].good.PriceItem));
    EXPECT_EQ(cell(lines[i], "Free"), "0");
  }
  // One row is stocked, so the rest of the unit's rows are free.
  EXPECT_EQ(hud.Business.Stock->FreeRows->text, "空货架行: " + std::to_string(unit.Shelfs.size() - 1));

  engine::Transform* restock = lines[0]->transform().Find("Restock");
  ASSERT_NE(restock, nullptr);
  ASSERT_TRUE(restock->gameObject().GetComponent<engine::ui::Button>()->Press());
  const ComputerController& computer = *scene().FindObjectOfType<ComputerController>(true);
  ASSERT_EQ(computer.ModesData.size(), 1u);
  EXPECT_EQ(computer.ModesData[0].NameItem, boxed.NameItem);
  // A full box of this good holds 12, whatever the size of the earlier order, which was 5.
  EXPECT_EQ(computer.ModesData[0].ItemsToSpawn, 12);
  ASSERT_TRUE(hud.Computer.ShopPage->Press());
  run->Step();
  EXPECT_FALSE(view.gameObject().activeInHierarchy());
  EXPECT_TRUE(hud.Computer.PanelShop->activeSelf());
  // The basket counts the one box, not the twelve goods in it.
  EXPECT_EQ(hud.Computer.TotalItems->text, "1");
}

}  // namespace
}  // namespace scenes_test
