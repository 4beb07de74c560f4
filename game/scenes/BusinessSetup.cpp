/*
 * Adds the business day to a scene whose HUD and ordering computer are already built.
 * SetupBusiness creates the day book, hands its pointer to the hub, the chart and the stock page,
 * and gives the book the clock and the summary dialog it works with. It then binds the ledger and
 * stock tabs and sets up the staff, whose hiring card joins the computer's customise page.
 * Everything after that happens in button listeners, which switch page objects on and off or call
 * the book and the staff.
 */
#include "game/scenes/BusinessSetup.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/art/HumanoidFactory.h"
#include "game/business/DayBook.h"
#include "game/business/DaySummary.h"
#include "game/business/LedgerChart.h"
#include "game/business/Restocker.h"
#include "game/business/Staff.h"
#include "game/business/StockView.h"
#include "game/core/StoreLayout.h"
#include "game/core/VornController.h"
#include "game/scenes/CustomerSetup.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/hud/HudWidgets.h"
#include "game/stock/ComputerController.h"

namespace game {

namespace {

// Where the restocker waits: the back room's far corner, away from the drop points.
constexpr engine::Vector3 kRestockerSpot{8.5f, 0, 23.5f};

void Show(engine::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// A null button is skipped, so a HUD that lacks one still gets the rest of its wiring.
void On(engine::ui::Button* button, std::function<void()> action) {
  if (button) button->onClick.AddPersistentListener(std::move(action));
}

// The ledger and stock tabs show their page alone; the other pages' tabs and
// the ways out of the screen hide both.
void BindPages(const HudRefs& hud, ComputerController& computer) {
  engine::GameObject* ledger = &hud.Business.Chart->gameObject();
  engine::GameObject* stock = &hud.Business.Stock->gameObject();
  const engine::Ref<ComputerController> c(&computer);
  // Makes one click handler per page. The handler keeps the page it must show and compares both
  // pages with it: for the ledger tab, page == ledger gives the ledger true and the stock false.
  // The Ref is tested at the click, since the computer may be gone by then.
  const auto only = [c, ledger, stock](engine::GameObject* page) {
    return [c, ledger, stock, page] {
      if (!c) return;
      c->OpenCustomize(false);
      Show(c->PanelShop, false);  // hidden, not closed: the basket stays as it is
      Show(ledger, page == ledger);
      Show(stock, page == stock);
    };
  };
  On(hud.Business.LedgerPage, only(ledger));
  On(hud.Business.StockPage, only(stock));
  // SetupComputer has bound its own handlers to these buttons; this one adds only the hiding.
  // Including the buttons that open and close the screen means it comes up without a leftover
  // ledger or stock page.
  for (engine::ui::Button* other :
       {hud.Computer.ShopPage, hud.Computer.CustomizePage, hud.TurnOff, hud.Shop, hud.Customization})
    On(other, [ledger, stock] {
      Show(ledger, false);
      Show(stock, false);
    });
}

// The restocker figure in the employees' uniform, hidden: it walks the
// customers' mesh like a customer.
engine::GameObject& RestockerTemplate(engine::Engine& engine, engine::Transform* parent) {
  HumanoidFactory people(engine);
  engine::GameObject& figure = people.BuildEmployee(parent);
  figure.name = "RestockerTemplate";
  figure.transform().SetPosition(kRestockerSpot);
  // WalkingBody returns the agent it adds, so the speed can be set on it here.
  WalkingBody(figure).speed = 2.2f;
  auto& worker = figure.AddComponent<Restocker>();
  worker.IdleSpot = kRestockerSpot;
  // A place to stand on the floor, 1.8 short of the dumpster's own position along Z.
  worker.Dumpster = {StoreLayout::kDumpster.x, 0, StoreLayout::kDumpster.z - 1.8f};
  // The figure sits under the ordinary "Staff" object, so switching it off is what keeps the
  // template itself from standing in the store as a worker.
  figure.SetActive(false);
  return figure;
}

// The hiring card on the customisation page, after the expansions and the colour.
Staff& SetupStaff(engine::Engine& engine, const HudRefs& hud) {
  engine::GameObject& desk = engine.scene().Create("Staff");
  auto& staff = desk.AddComponent<Staff>();
  staff.Template = &RestockerTemplate(engine, &desk.transform());
  const HudWidgets w(engine.scene(), engine.services().Find<engine::SpriteLibrary>());
  CustomizeCardLook look;
  look.name = "CustomizeRestocker";
  look.title = "雇佣理货员";
  look.about = "理货员把箱子里的商品摆上同种商品的货架，空箱扔进垃圾箱；工资在每天营业结束时支付";
  // The cast drops any fraction: a wage of 80.5 would read as $80.
  look.price = "$" + std::to_string(static_cast<int>(Staff::kWage)) + " / 天";
  look.applyLabel = "解雇";
  look.lockText = "商店级别" + std::to_string(Staff::kLevel) + "解锁";
  look.picture = CustomizeCardLook::Picture::Worker;
  const CustomizeCard card = ComputerScreen::AddCustomizeCard(w, hud.Computer, look);
  // The look sets the apply button's label but not the buy button's, so that text is replaced once
  // the card exists.
  if (auto* label = card.buy->gameObject().GetComponentInChildren<engine::ui::Text>(true)) label->text = "雇佣";
  staff.HireButton = &card.buy->gameObject();
  staff.DismissButton = &card.apply->gameObject();
  staff.LockNote = card.lockNote;
  card.buy->onClick.AddPersistentListener(&staff, &Staff::Hire);
  card.apply->onClick.AddPersistentListener(&staff, &Staff::Dismiss);
  // The level may have risen since the page was last open.
  for (engine::ui::Button* opens : {hud.Customization, hud.Computer.CustomizePage})
    if (opens) opens->onClick.AddPersistentListener(&staff, &Staff::ShowButtons);
  return staff;
}

}  // namespace

DayBook& SetupBusiness(engine::Engine& engine, const HudRefs& hud, VornController& hub, ComputerController& computer) {
  engine::SceneBatch batch(engine.scene());
  engine::GameObject& holder = engine.scene().Create("DayBook");
  auto& book = holder.AddComponent<DayBook>();
  const BusinessHudRefs& b = hud.Business;
  book.DayClock = b.DayClock;
  book.StoreState = b.StoreState;
  book.Summary = b.Summary;
  hub.DayBook = &book;
  if (b.Summary && b.Summary->Continue) b.Summary->Continue->onClick.AddPersistentListener(&book, &DayBook::NextDay);
  if (b.Chart) b.Chart->Book = &book;
  if (b.Stock) {
    b.Stock->Book = &book;
    b.Stock->Computer = &computer;
  }
  BindPages(hud, computer);
  // The staff live on their own object; this pointer is the book's link to the wages due at the
  // end of the day.
  book.Payroll = &SetupStaff(engine, hud);
  return book;
}

}  // namespace game
