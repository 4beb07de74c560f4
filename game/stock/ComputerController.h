#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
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

  void Fields(engine::FieldVisitor& f);
};

// The ordering computer's screen. So far it holds the catalogue (COMP) and
// the panel references; browsing and ordering build on them.
class ComputerController : public engine::Behaviour {
 public:
  engine::GameObject* PanelShop = nullptr;
  engine::GameObject* PanelCustomize = nullptr;
  engine::GameObject* PanelBasket = nullptr;
  engine::GameObject* ClearBasket = nullptr;
  engine::GameObject* OrderBtn = nullptr;
  engine::GameObject* BasketSall = nullptr;
  engine::GameObject* LockPanel = nullptr;
  engine::GameObject* RewardHelper = nullptr;
  engine::Sprite LockLevel;
  std::vector<engine::Ref<ComputerButtons>> COMP;  // category buttons, in order
  std::vector<std::string> OriginalNames;
  engine::Ref<engine::ui::Text> PriceCash;
  engine::Ref<engine::ui::Text> TotalItems;
  engine::Ref<engine::ui::Text> TotalPrice;
  float TotalPricePaid = 0;

  void Fields(engine::FieldVisitor& f) override;
};
