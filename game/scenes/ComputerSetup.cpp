/*
 * Turns the computer screen's bare parts into a working shop and customisation computer.
 * SetupComputer finds or adds the controller on the panel, hands it the screen's parts, builds a
 * category for each catalogue tab, adds the customise cards and finally binds the buttons. The
 * sprites have to be registered before the wiring, which looks up the locked-entry picture among
 * them. After setup, control comes in through button clicks, and the handlers bound here work on
 * the one shared controller.
 */
#include "game/scenes/ComputerSetup.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/VornController.h"
#include "game/customize/CustomizePrices.h"
#include "game/customize/VornCustomize.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/hud/ComputerScreen.h"
#include "game/scenes/hud/HudWidgets.h"
#include "game/stock/CatalogueBuilder.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "vornkit/NumberText.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ui::Button;

void Show(GameObject* o, bool active) {
  if (o) o->SetActive(active);
}

// The controller keeps the buttons as plain objects, so each one is tested before its object is
// taken; a missing button becomes null.
void WireScreen(ComputerController& computer, const ComputerScreenRefs& s, const engine::SpriteLibrary& sprites) {
  computer.PanelShop = s.PanelShop;
  computer.PanelCustomize = s.PanelCustomize;
  computer.PanelBasket = s.PanelBasket;
  computer.ClearBasket = s.ClearBasket ? &s.ClearBasket->gameObject() : nullptr;
  computer.OrderBtn = s.OrderBtn ? &s.OrderBtn->gameObject() : nullptr;
  computer.BasketSall = s.BasketSall;
  computer.LockPanel = s.LockPanel;
  computer.RewardHelper = s.RewardHelper ? &s.RewardHelper->gameObject() : nullptr;
  computer.PriceCash = s.PriceCash;
  computer.TotalItems = s.TotalItems;
  computer.TotalPrice = s.TotalPrice;
  // The sprite is copied into the controller. If the library has no such entry, LockLevel keeps
  // the value it had.
  if (const engine::Sprite* locked = sprites.Find(ComputerScreen::kLockedEntry)) computer.LockLevel = *locked;
}

// One category button per catalogue tab. The entries are copies of the
// templates made after the scene's buttons got their click, so the templates
// carry it themselves.
void BuildCategories(engine::Engine& engine, engine::SpriteLibrary& sprites, const ComputerScreenRefs& screen,
                     ComputerController& computer, engine::AudioSource* click) {
  const HudWidgets w(engine.scene(), &sprites);
  const std::vector<CatalogueTab> tabs = CatalogueBuilder::Build(engine, sprites);
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    const ComputerCategory c = ComputerScreen::AddCategory(w, screen, static_cast<int>(i), tabs[i].Title);
    auto& category = c.button->gameObject().AddComponent<ComputerButtons>();
    category.ControllerCOMP = &computer;
    category.ScroolView = c.list;
    category.ContentContainer = c.content;
    category.Items = tabs[i].Items;
    // Categories are appended in tab order, so COMP[0] is the first catalogue tab, the one
    // OpenFirstCategory shows.
    computer.COMP.emplace_back(&category);
    // The category is complete by now; without a click source only the sound is left out.
    if (!click) continue;
    // Child 0 of the content is the entry template. The true argument takes in inactive objects as
    // well, so a hidden template still gets the sound.
    for (Button* b : c.content->GetChild(0)->gameObject().GetComponentsInChildren<Button>(true))
      b->onClick.AddPersistentListener(click, &engine::AudioSource::Play);
  }
}

// A scene-bound click handler that runs while the computer exists.
void On(Button* button, ComputerController& computer, std::function<void(ComputerController&)> action) {
  if (!button) return;
  // The listener owns its Ref and its action, because it runs long after this call has returned.
  // Actions passed in must likewise capture by value.
  button->onClick.AddPersistentListener([c = engine::Ref<ComputerController>(&computer), action = std::move(action)] {
    if (c) action(*c);
  });
}

// Shows the first category, as the screen's opening does.
void OpenFirstCategory(ComputerController& c) {
  // With no categories, or a first one that is gone, the page is left as it is.
  if (!c.COMP.empty() && c.COMP[0]) c.COMP[0]->TakeController();
}

void BindButtons(ComputerController& computer, const HudRefs& hud) {
  const ComputerScreenRefs& s = hud.Computer;
  // The screen is already up when this tab is clicked, so the first category has to be chosen
  // here.
  On(s.ShopPage, computer, [](ComputerController& c) {
    c.OpenCustomize(false);
    c.OpenShop(true);
    OpenFirstCategory(c);
  });
  // OpenShop(false) closes the ordering page rather than just hiding it, so moving to this tab
  // empties the basket too.
  On(s.CustomizePage, computer, [](ComputerController& c) {
    c.OpenShop(false);
    c.OpenCustomize(true);
  });
  // Both basket buttons make the same call without an argument, so OpenBasket itself decides
  // between showing and hiding.
  On(s.BasketToggle, computer, [](ComputerController& c) { c.OpenBasket(); });
  On(s.BasketClose, computer, [](ComputerController& c) { c.OpenBasket(); });
  On(s.OrderBtn, computer, [](ComputerController& c) { c.OrderBasket(); });
  On(s.ClearBasket, computer, [](ComputerController& c) { c.ClearAllBasket(); });
  On(s.RewardHelper, computer, [](ComputerController& c) { c.GetRewardValue(); });
  // Leaving closes both pages (which empties the basket) and leaves the
  // ordering page up for the next opening from the store floor.
  On(hud.TurnOff, computer, [](ComputerController& c) {
    c.OpenCustomize(false);
    c.OpenShop(false);
    Show(c.PanelShop, true);
  });
  // The HUD's buttons open the screen on one page or the other.
  GameObject* panel = hud.PanelComputer;
  // The panel pointer is captured by value, since the hud reference need not outlive the setup.
  On(hud.Shop, computer, [panel](ComputerController& c) {
    c.OpenCustomize(false);
    Show(panel, true);
    c.OpenShop(true);
  });
  On(hud.Customization, computer, [panel](ComputerController& c) {
    c.OpenShop(false);
    c.OpenCustomize(true);
    Show(panel, true);
  });
}

// The customise page's entries: the two rooms and the colour, at the prices
// and levels of CustomizePrices.
struct CustomizeOffer {
  CustomizeCardLook look;
  std::int32_t price;
  std::int32_t levelTarget;
  // Exactly one of the three is set in each offer; it tells VornCustomize what the entry does.
  bool colorize, expandOne, expandTwo;
};

// The looks' price and lock texts are not filled in here: BuildCustomizeEntries derives them from
// price and levelTarget, so that a card's wording follows the numbers its entry uses.
std::vector<CustomizeOffer> CustomizeOffers() {
  using Picture = CustomizeCardLook::Picture;
  return {
      {{"CustomizeExpandOne", CustomizePrices::kRoomOneTitle, "拆掉右侧的木板墙，多出一间新房间，可摆放更多货架", "",
        "扩建", "", Picture::RoomRight},
       CustomizePrices::kRoomOne,
       CustomizePrices::kRoomOneLevel,
       false,
       true,
       false},
      {{"CustomizeExpandTwo", CustomizePrices::kRoomTwoTitle, "拆掉左侧的木板墙，再开一间更大的房间，顾客也能进去购物",
        "", "扩建", "", Picture::RoomLeft},
       CustomizePrices::kRoomTwo,
       CustomizePrices::kRoomTwoLevel,
       false,
       false,
       true},
      {{"CustomizeColor", "店铺颜色", "调节红、绿、蓝三种颜色，随时重新粉刷店铺", "", "更换颜色", "", Picture::Colours},
       CustomizePrices::kColour,
       CustomizePrices::kColourLevel,
       true,
       false,
       false},
  };
}

void BuildCustomizeEntries(const HudWidgets& w, const HudRefs& hud, ComputerController& computer) {
  // The offers are a temporary list that lives as long as the loop; the non-const reference lets
  // the texts be written into each look before its card is made.
  for (CustomizeOffer& offer : CustomizeOffers()) {
    // The price passes through a float, which holds whole numbers exactly up to 16,777,216.
    offer.look.price = NumberText::FormatGeneral(static_cast<float>(offer.price)) + "$";
    // The level shown is one below the target, but never under 1: a target of 5 reads as level 4,
    // and a target of 1 gives max(0, 1) = 1.
    offer.look.lockText = "商店级别" + std::to_string(std::max(offer.levelTarget - 1, 1)) + "解锁";
    const CustomizeCard card = ComputerScreen::AddCustomizeCard(w, hud.Computer, offer.look);
    // The entry gets the raw price and level besides the card's texts, so it need not read numbers
    // back from the labels.
    auto& entry = card.card->AddComponent<VornCustomize>();
    entry.ComputerController = &computer;
    entry.LevelTarget = offer.levelTarget;
    entry.Price = offer.price;
    entry.BtnShop = &card.buy->gameObject();
    entry.BtnDone = &card.apply->gameObject();
    entry.CustomizePage = hud.Computer.PanelCustomize;
    entry.PlayerContainer = hud.PlayerContainer;
    entry.IsColorize = offer.colorize;
    entry.ExpandOne = offer.expandOne;
    entry.ExpandTwo = offer.expandTwo;
    entry.LockNote = card.lockNote;
  }
}

}  // namespace

// Call it once per scene. A second call would reuse the controller but append the categories and
// cards again and bind every button twice, so one click would act two times.
ComputerController& SetupComputer(engine::Engine& engine, const HudRefs& hud, VornController& hub,
                                  engine::AudioSource* click) {
  engine::SceneBatch batch(engine.scene());
  GameObject& panel = *hud.PanelComputer;
  auto* computer = panel.GetComponent<ComputerController>();
  if (!computer) computer = &panel.AddComponent<ComputerController>();
  hub.ComputerController = computer;

  // Without a sprite library (a test world) the icons live in the items alone.
  engine::SpriteLibrary fallback;
  auto* found = engine.services().Find<engine::SpriteLibrary>();
  // Everything below can take a library without a null test. The fallback lasts only until this
  // function returns, so its address must not be kept.
  engine::SpriteLibrary& sprites = found ? *found : fallback;
  ComputerScreen::RegisterSprites(sprites);
  WireScreen(*computer, hud.Computer, sprites);
  BuildCategories(engine, sprites, hud.Computer, *computer, click);
  BuildCustomizeEntries(HudWidgets(engine.scene(), &sprites), hud, *computer);
  BindButtons(*computer, hud);
  return *computer;
}

}  // namespace game
