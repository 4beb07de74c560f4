/*
 * Runs the ordering screen as one cycle: enabling it records the category names and clicks the
 * first category, clicks build entry lists, entries become basket lines, and an order turns the
 * lines into a delivery and a deduction from the cash. Cash and store level are read from the
 * preferences when needed, while the basket lives in ModesData, TotalPricePaid and the texts,
 * which AddItemToBasket and ClearAllBasket change together. Entries and basket lines are copies of
 * a template that stays first among its siblings, so clearing a list means destroying the children
 * after it. Closing the shop page undoes both the lists and the basket.
 */
#include "game/stock/ComputerController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/AdManager.h"
#include "game/core/VornController.h"
#include "game/core/VornRef.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/OrderRules.h"
#include "game/stock/ShopEntry.h"
#include "vornkit/NumberText.h"
#include "vornkit/VornBackend.h"

namespace {

using engine::GameObject;
using engine::Transform;

// The basket total's dollar sign, in green.
constexpr const char* kGreenDollar = "<color=#14EE00>$</color>";

// Accepts null, so panels left unset in the scene are simply skipped, and leaves an object alone
// when it already has the wanted state.
void Show(GameObject* o, bool active) {
  if (o && o->activeSelf() != active) o->SetActive(active);
}

void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& text) {
  if (t) t->text = text;
}

void SetChildText(GameObject& o, int index, const std::string& text) {
  if (Transform* child = o.transform().GetChild(index))
    if (auto* t = child->gameObject().GetComponent<engine::ui::Text>()) t->text = text;
}

// Every child but the first, the template the others are copies of.
void DestroyCopies(engine::Scene& scene, const Transform& holder) {
  // A copy of the child list, so that destroying children cannot disturb the loop.
  const std::vector<Transform*> children = holder.children();
  // Starting at 1 spares the template; a holder with no children or only the template loses
  // nothing.
  for (std::size_t i = 1; i < children.size(); ++i) scene.Destroy(children[i]->gameObject());
}

// In a scroll rect's normalized position 1 is the top and 0 the bottom, so the list and its bar
// both get 1.
void ScrollToTop(GameObject* list) {
  auto* scroll = list ? list->GetComponent<engine::ui::ScrollRect>() : nullptr;
  if (!scroll) return;
  scroll->SetVerticalNormalizedPosition(1);
  if (engine::ui::Scrollbar* bar = scroll->verticalScrollbar.get()) bar->SetValue(1);
}

GameObject* ParentOf(const engine::Component& c) {
  Transform* parent = c.transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

// PriceValue stays the price of one unit; the basket multiplies it by the count. Four units at
// 12.5 give ItemsToSpawn 4 and PriceValue 12.5, which AddItemToBasket adds up as 50.
ManagerSpawning ShopItem::LineOf(int count) const {
  ManagerSpawning line;
  line.ItemsToSpawn = count;
  line.ModelVorn = OBJ;
  line.PriceValue = PriceItem;
  line.NameItem = NameItem;
  line.IsBigBox = IsBigBox;
  line.ShouldPlaceInside = ShouldPlaceInside;
  line.IconItem = ImageIcon;
  return line;
}

void ShopItem::Fields(engine::FieldVisitor& f) {
  f.Field("NameItem", NameItem);
  f.Field("DescriptionItem", DescriptionItem);
  f.Field("PriceItem", PriceItem);
  f.Field("Level", Level);
  f.Field("OBJ", OBJ);
  // Only the sprite's name goes through the visitor, and that name is what ItemByIcon compares.
  f.Field("ImageIcon", ImageIcon.name);
  f.Field("AddToBasket", AddToBasket);
  f.Field("IsBigBox", IsBigBox);
  f.Field("ShouldPlaceInside", ShouldPlaceInside);
}

// ---- Opening and the cash line ----

void ComputerController::OnEnable() {
  for (const engine::Ref<ComputerButtons>& category : COMP) {
    GameObject* parent = category ? ParentOf(*category) : nullptr;
    // Kept by index, so a missing one still takes its place.
    OriginalNames.push_back(parent ? parent->name : std::string());
    if (category) category->Bind();
  }
  // Must follow the loop above: the click reaches SpawnList only through the binding made by Bind,
  // and SpawnList appends the "+" to a name that has to be recorded without it.
  if (!COMP.empty() && COMP[0])
    if (auto* first = COMP[0]->gameObject().GetComponent<engine::ui::Button>()) first->onClick.Invoke(engine().log());

  engine::Preferences& prefs = engine().services().Get<engine::Preferences>();
  // The flag is stored under this object's own name, so renaming the object makes the next opening
  // count as the first again.
  const std::string& key = gameObject().name;
  if (prefs.GetFloat(key) != 0)
    Show(RewardHelper, true);
  else
    prefs.SetFloat(key, 1);
}

// Reads the balance anew each frame, so a change made anywhere shows up without this screen being
// told.
void ComputerController::LateUpdate() {
  const float cash = VornBackend::GetValueFromFloat(engine().services().Get<engine::Preferences>(), VornRef::CashValue);
  SetText(PriceCash, "店铺余额: $" + NumberText::FormatFixed2(cash));
}

// ---- Category lists ----

void ComputerController::SpawnList(GameObject* Parent, Transform* Content, GameObject* SpawnOBJ,
                                   const std::vector<ShopItem>& Items, ComputerButtons& Holder) {
  // Hides every list, the chosen one included, after winding it back to the top; the last line
  // then shows the chosen one, so clicking the open category scrolls it up.
  for (const engine::Ref<ComputerButtons>& category : COMP) {
    if (!category) continue;
    ScrollToTop(category->ScroolView);
    Show(category->ScroolView, false);
  }
  GameObject* marked = ParentOf(Holder);
  // A "+" anywhere in the name counts as the mark, so a button parent's own name must not contain
  // one, or its list would never be built. "Drinks" becomes "Drinks+" after the first build.
  const bool built = marked && marked->name.find('+') != std::string::npos;
  if (!built) {
    if (Content && SpawnOBJ) {
      // Read once for the whole list; a level gained while the page is open does not unlock
      // entries already built.
      const float level =
          VornBackend::GetValueFromFloat(engine().services().Get<engine::Preferences>(), VornRef::StoreLevel);
      for (const ShopItem& item : Items) SpawnEntry(*Content, *SpawnOBJ, item, level);
    }
    if (marked) marked->name += "+";
  }
  Show(Parent, true);
}

void ComputerController::SpawnEntry(Transform& Content, const GameObject& SpawnOBJ, const ShopItem& item,
                                    float storeLevel) {
  GameObject& copy = scene().Instantiate(SpawnOBJ, &Content);
  copy.transform().SetLocalScale(SpawnOBJ.transform().localScale());
  auto& entry = copy.AddComponent<ShopEntry>();
  if (LockPanel) {
    // The lock panel is copied in before Setup and Lock run, bears the template's exact name and
    // starts hidden.
    GameObject& lock = scene().Instantiate(*LockPanel, &copy.transform());
    lock.name = LockPanel->name;
    Show(&lock, false);
  }
  entry.Setup(*this, item);
  if (OrderRules::IsLocked(storeLevel, item.Level)) entry.Lock(LockLevel);
  Show(&copy, true);
}

// ---- Pages ----

void ComputerController::OpenShop(bool Mode) {
  Show(PanelShop, Mode);
  if (Mode) {
    engine().log().Info("打开商店");
    RequestAdvert();
    return;
  }
  ClearAllBasket();
  ResetCategories();
  Show(PanelBasket, false);
}

// Restoring the names and destroying the entries belong together: with only the names restored the
// next click would add a second set of entries, and with only the entries destroyed the list would
// stay empty.
void ComputerController::ResetCategories() {
  // The second bound matters when the page is closed before OnEnable has recorded the names.
  for (std::size_t i = 0; i < COMP.size() && i < OriginalNames.size(); ++i)
    if (GameObject* parent = COMP[i] ? ParentOf(*COMP[i]) : nullptr) parent->name = OriginalNames[i];
  for (const engine::Ref<ComputerButtons>& category : COMP)
    if (category && category->ContentContainer) DestroyCopies(scene(), *category->ContentContainer);
  for (const engine::Ref<ComputerButtons>& category : COMP) {
    if (!category) continue;
    ScrollToTop(category->ScroolView);
    Show(category->ScroolView, false);
  }
}

void ComputerController::OpenCustomize(bool Mode) {
  Show(PanelCustomize, Mode);
  if (!Mode) return;
  engine().log().Info("打开自定义");
  RequestAdvert();
}

void ComputerController::OpenBasket() {
  if (PanelBasket) PanelBasket->SetActive(!PanelBasket->activeSelf());
}

void ComputerController::RequestAdvert() {
  if (AdManager* ads = AdManager::Instance(engine())) ads->ShowAD();
}

void ComputerController::GetRewardValue() {
  if (AdManager* ads = AdManager::Instance(engine())) ads->ShowVideo("GetMoney");
}

// ---- The basket ----

void ComputerController::AddItemToBasket(const ManagerSpawning& MD) {
  // Checked before anything changes, so a refused line leaves total, texts and basket as they
  // were.
  if (static_cast<int>(ModesData.size()) >= OrderRules::kMaxBasketLines) {
    Notify("最多订购5件商品");
    return;
  }
  TotalPricePaid += MD.PriceValue * static_cast<float>(MD.ItemsToSpawn);
  ShowBasketLine(MD);
  // Counts lines, not units: adding 4 units of one item raises the number by 1. The running count
  // is kept in the text itself, which is why ClearAllBasket writes "0" there.
  if (TotalItems) SetText(TotalItems, std::to_string(VornBackend::ExtractNumberFromString(TotalItems->text) + 1));
  Show(ClearBasket, true);
  Show(OrderBtn, true);
  SetText(TotalPrice, NumberText::FormatGeneral(TotalPricePaid) + kGreenDollar);
  ModesData.push_back(MD);
}

void ComputerController::ShowBasketLine(const ManagerSpawning& MD) {
  if (!BasketSall) return;
  // The template is hidden before it is copied, and the copy is shown only once its texts are
  // filled in. The copy joins the template's own parent, behind it, where ClearAllBasket finds it.
  Show(BasketSall, false);
  GameObject& line = scene().Instantiate(*BasketSall, BasketSall->transform().parent());
  line.transform().SetLocalScale(BasketSall->transform().localScale());
  SetChildText(line, 0, MD.NameItem + " x" + std::to_string(MD.ItemsToSpawn));
  SetChildText(line, 2, NumberText::FormatGeneral(MD.PriceValue * static_cast<float>(MD.ItemsToSpawn)) + "$");
  Show(&line, true);
}

void ComputerController::ClearAllBasket() {
  ModesData.clear();
  Show(ClearBasket, false);
  Show(OrderBtn, false);
  if (BasketSall && BasketSall->transform().parent()) DestroyCopies(scene(), *BasketSall->transform().parent());
  TotalPricePaid = 0;
  SetText(TotalPrice, std::string("0") + kGreenDollar);
  SetText(TotalItems, "0");
}

void ComputerController::OrderBasket() {
  engine::Preferences& prefs = engine().services().Get<engine::Preferences>();
  const float cash = VornBackend::GetValueFromFloat(prefs, VornRef::CashValue);
  // Cash equal to the total is enough: 50 in cash pays for a basket of 50 and leaves 0.
  if (cash < TotalPricePaid) {
    Notify("没有足够的钱");
    return;
  }
  auto* hub = scene().FindObjectOfType<VornController>(true);
  if (!hub) return;  // nothing could deliver the goods, so nothing is charged
  // Saved now because ClearAllBasket sets TotalPricePaid to 0 before the cash is written.
  const float total = TotalPricePaid;
  // The delivery reads its own copy: clearing the basket below cannot reach it.
  const std::vector<ManagerSpawning> lines = ModesData;
  // One name per line, in the same order as the lines handed over beside them.
  std::vector<std::string> names;
  names.reserve(lines.size());
  for (const ManagerSpawning& line : lines) names.push_back(line.NameItem);
  hub->SpawnNotification(names, &lines);
  ClearAllBasket();
  prefs.SetFloat(VornRef::CashValue, cash - total);
  // The day book gets each line separately, so a mixed order is split: one big box at 120 counts
  // 120 as furniture, and 10 units at 2.5 count 25 as goods.
  for (const ManagerSpawning& line : lines)
    if (hub->DayBook)
      hub->DayBook->CountOutlay(line.IsBigBox || line.ShouldPlaceInside ? Outlay::Furniture : Outlay::Goods,
                                line.PriceValue * static_cast<float>(line.ItemsToSpawn));
}

void ComputerController::Notify(const std::string& text) {
  if (auto* hub = scene().FindObjectOfType<VornController>(true)) hub->SpawnNotification({text});
}

// The result points into a category's Items, so it is good only as long as that vector is not
// changed.
const ShopItem* ComputerController::ItemByIcon(const std::string& icon) const {
  for (const engine::Ref<ComputerButtons>& category : COMP) {
    if (!category) continue;
    for (const ShopItem& item : category->Items)
      if (item.ImageIcon.name == icon) return &item;
  }
  return nullptr;
}

void ComputerController::Fields(engine::FieldVisitor& f) {
  f.Field("PanelShop", PanelShop);
  f.Field("PanelCustomize", PanelCustomize);
  f.Field("PanelBasket", PanelBasket);
  f.Field("ClearBasket", ClearBasket);
  f.Field("OrderBtn", OrderBtn);
  f.Field("BasketSall", BasketSall);
  f.Field("LockPanel", LockPanel);
  f.Field("RewardHelper", RewardHelper);
  f.Field("LockLevel", LockLevel.name);
  f.Field("COMP", COMP);
  f.Field("ModesData", ModesData);
  f.Field("OriginalNames", OriginalNames);
  f.Field("PriceCash", PriceCash);
  f.Field("TotalItems", TotalItems);
  f.Field("TotalPrice", TotalPrice);
  f.Field("TotalPricePaid", TotalPricePaid);
}
