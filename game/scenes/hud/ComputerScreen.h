#pragma once

#include <string>

namespace engine {
class GameObject;
class SpriteLibrary;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class HudWidgets;

// The parts of the computer screen that the game's wiring fills in or binds.
// Member names are the scene-object names where the game expects them.
struct ComputerScreenRefs {
  engine::ui::Button* ShopPage = nullptr;        // page tab "订购商品"
  engine::ui::Button* CustomizePage = nullptr;   // page tab "店铺装饰"
  engine::GameObject* PanelShop = nullptr;       // the ordering page, shown
  engine::GameObject* PanelCustomize = nullptr;  // the customisation page, hidden
  engine::GameObject* PanelBasket = nullptr;     // the basket page, hidden
  engine::ui::Button* BasketToggle = nullptr;    // opens and closes the basket page
  engine::ui::Button* BasketClose = nullptr;     // closes it (Esc)
  engine::ui::Button* ClearBasket = nullptr;     // hidden while the basket is empty
  engine::ui::Button* OrderBtn = nullptr;        // likewise (Enter)
  // First child of the basket's lines: child 0 the name, child 2 the price.
  engine::GameObject* BasketSall = nullptr;
  engine::GameObject* LockPanel = nullptr;     // "LevelLock", hidden: its first text shows the level
  engine::ui::Button* RewardHelper = nullptr;  // the rewarded-video offer, hidden
  engine::ui::Text* PriceCash = nullptr;
  engine::ui::Text* TotalItems = nullptr;  // a number alone, on the basket button
  engine::ui::Text* TotalPrice = nullptr;
  engine::Transform* CategoryTabs = nullptr;   // the row AddCategory adds tabs to
  engine::Transform* CategoryLists = nullptr;  // the area the category lists fill
  engine::Transform* CustomizeList = nullptr;  // the customise page's cards, flowing into columns
  engine::Transform* Card = nullptr;           // the screen's card, which holds the pages
  engine::Transform* Header = nullptr;         // the page tabs' row
};

// What a customise card shows: its picture, texts and the apply button's
// label. name is the card's scene-object name, which keys its saved state.
struct CustomizeCardLook {
  enum class Picture { RoomRight, RoomLeft, Colours, Worker };
  std::string name;
  std::string title;
  std::string about;
  std::string price;
  std::string applyLabel;
  std::string lockText;  // what a locked card says instead of its buttons
  Picture picture = Picture::Colours;
};

// A customise card: the buy and apply buttons, both hidden, and the lock
// note, shown.
struct CustomizeCard {
  engine::GameObject* card = nullptr;
  engine::ui::Button* buy = nullptr;    // "BtnShop"
  engine::ui::Button* apply = nullptr;  // "BtnDone"
  engine::GameObject* lockNote = nullptr;
};

// The computer panel and its close button.
struct ComputerDialog {
  engine::GameObject* panel = nullptr;  // "PanelComputer", hidden
  engine::ui::Button* close = nullptr;  // "TurnOff" (Esc)
};

// One category: its tab, its scrolling list and the list's content.
struct ComputerCategory {
  engine::ui::Button* button = nullptr;  // "CategoryN", alone under its slot "CategorySlotN"
  engine::GameObject* list = nullptr;    // "ListN", hidden
  engine::Transform* content = nullptr;  // its first child is the entry template
};

// A further page of the screen and its tab.
struct ComputerPage {
  engine::ui::Button* tab = nullptr;
  engine::GameObject* page = nullptr;  // hidden
};

// Builds the ordering computer's screen: a dialog over the whole window with
// the page tabs and the close button at the top, the cash line and the advert
// offer at the bottom; the ordering page holds the category tabs, their
// lists of cards and the basket page, opened by the basket button. Canvas
// units of the 1920x1080 reference; the cards flow into as many columns as
// the window's width holds (six on a landscape window, three on a portrait one).
// The customisation page holds the cards of AddCustomizeCard likewise.
class ComputerScreen {
 public:
  // The background of a locked entry (registered by RegisterSprites).
  static constexpr const char* kLockedEntry = "computer/locked_entry";

  static ComputerDialog Build(const HudWidgets& w, engine::Transform* root, ComputerScreenRefs& out);
  // A category's tab and its list, with the entry template: a card whose
  // parts carry the names the entries are filled in by.
  static ComputerCategory AddCategory(const HudWidgets& w, const ComputerScreenRefs& screen, int index,
                                      const std::string& title);
  // A card of the customise page, after those added before it.
  static CustomizeCard AddCustomizeCard(const HudWidgets& w, const ComputerScreenRefs& screen,
                                        const CustomizeCardLook& look);
  // A page named name over the screen between the tabs and the bottom bar,
  // on the lists' background, with its tab tabName, the index-th of the row (0 and 1 are the
  // ordering and the customisation pages').
  static ComputerPage AddPage(const HudWidgets& w, const ComputerScreenRefs& screen, int index, const std::string& name,
                              const std::string& tabName, const std::string& title);
  static void RegisterSprites(engine::SpriteLibrary& library);
};

}  // namespace game
