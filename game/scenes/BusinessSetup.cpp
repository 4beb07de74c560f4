#include "game/scenes/BusinessSetup.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/business/DayBook.h"
#include "game/business/DaySummary.h"
#include "game/business/LedgerChart.h"
#include "game/business/StockView.h"
#include "game/core/VornController.h"
#include "game/scenes/HudBuilder.h"
#include "game/stock/ComputerController.h"

namespace game {

namespace {

void Show(engine::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

void On(engine::ui::Button* button, std::function<void()> action) {
  if (button) button->onClick.AddPersistentListener(std::move(action));
}

// The ledger and stock tabs show their page alone; the other pages' tabs and
// the ways out of the screen hide both.
void BindPages(const HudRefs& hud, ComputerController& computer) {
  engine::GameObject* ledger = &hud.Business.Chart->gameObject();
  engine::GameObject* stock = &hud.Business.Stock->gameObject();
  const engine::Ref<ComputerController> c(&computer);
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
  for (engine::ui::Button* other :
       {hud.Computer.ShopPage, hud.Computer.CustomizePage, hud.TurnOff, hud.Shop, hud.Customization})
    On(other, [ledger, stock] {
      Show(ledger, false);
      Show(stock, false);
    });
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
  return book;
}

}  // namespace game
