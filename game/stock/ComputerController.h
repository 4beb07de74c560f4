#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/core/VornMods.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

class ComputerButtons;

// One catalogue item, set in the scene in a category button's list. The
// catalogue is also the game's master list of items.
struct ShopItem {
  std::string NameItem;
  std::string DescriptionItem;
  float PriceItem = 0;
  int Level = 1;
  engine::GameObject* OBJ = nullptr;  // the template delivered
  engine::Sprite ImageIcon;           // its name keys the shelf records
  bool AddToBasket = false;
  bool IsBigBox = false;
  bool ShouldPlaceInside = false;

  // A basket line of count units of this item.
  ManagerSpawning LineOf(int count) const;
  void Fields(engine::FieldVisitor& f);
};

// The ordering computer's screen: the catalogue by category, the basket of at
// most five lines and the order, paid from the store's cash and handed to the
// delivery through the controller's SpawnNotification.
//
// A category's list is built when its button is first clicked after the shop
// page opened; the "+" appended to the name of the button's parent marks it
// built until the shop page closes, which empties the basket, restores the
// names and destroys the entries, so that the next opening re-reads the level.
class ComputerController : public engine::Behaviour {
 public:
  engine::GameObject* PanelShop = nullptr;
  engine::GameObject* PanelCustomize = nullptr;
  engine::GameObject* PanelBasket = nullptr;
  engine::GameObject* ClearBasket = nullptr;
  engine::GameObject* OrderBtn = nullptr;
  // First child of the basket's list: child 0 the name text, child 2 the price text.
  engine::GameObject* BasketSall = nullptr;
  // Named "LevelLock"; each entry gets a hidden copy of it.
  engine::GameObject* LockPanel = nullptr;
  engine::GameObject* RewardHelper = nullptr;      // the rewarded-advert offer
  engine::Sprite LockLevel;                        // background of a locked entry
  std::vector<engine::Ref<ComputerButtons>> COMP;  // category buttons, in order
  std::vector<ManagerSpawning> ModesData;          // the basket lines
  std::vector<std::string> OriginalNames;
  engine::Ref<engine::ui::Text> PriceCash;
  engine::Ref<engine::ui::Text> TotalItems;
  engine::Ref<engine::ui::Text> TotalPrice;
  float TotalPricePaid = 0;

  // Binds the category buttons, opens the first category and, from the
  // second opening on, shows the advert offer.
  void OnEnable() override;
  // Shows the cash balance.
  void LateUpdate() override;

  // Builds Holder's list into Content from SpawnOBJ (once until the shop page
  // closes) and shows Parent, hiding every other category's list.
  void SpawnList(engine::GameObject* Parent, engine::Transform* Content, engine::GameObject* SpawnOBJ,
                 const std::vector<ShopItem>& Items, ComputerButtons& Holder);

  void OpenShop(bool Mode);
  void OpenCustomize(bool Mode);
  void OpenBasket();
  // Pays and sends the basket when the cash covers it; else says so and keeps it.
  void OrderBasket();
  void ClearAllBasket();
  // Adds a basket line, unless the basket holds five already.
  void AddItemToBasket(const ManagerSpawning& MD);
  // Asks for the rewarded video that adds 200 to the cash.
  void GetRewardValue();
  // The first catalogue item, over all categories in order, whose icon is
  // named icon; null when none is.
  const ShopItem* ItemByIcon(const std::string& icon) const;

  void Fields(engine::FieldVisitor& f) override;

 private:
  void SpawnEntry(engine::Transform& Content, const engine::GameObject& SpawnOBJ, const ShopItem& item,
                  float storeLevel);
  void ShowBasketLine(const ManagerSpawning& MD);
  void ResetCategories();
  void Notify(const std::string& text);
  void RequestAdvert();
};
