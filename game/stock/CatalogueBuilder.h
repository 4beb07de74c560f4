#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/stock/ComputerController.h"

namespace engine {
class Engine;
class SpriteLibrary;
}  // namespace engine

namespace game {

// One category of the built catalogue: the tab's title and the items of its
// category button.
struct CatalogueTab {
  std::string Title;
  std::vector<ShopItem> Items;
};

// Makes the catalogue of CatalogueData real in a scene: one template per
// entry, and the icons.
//
// The templates are children of one root template, "Catalogue", so nothing
// of them runs; copies of them are live and active. A good's template is its
// product standing on its pivot with a box collider round it, at the art
// kit's size: goods sit at scale 1 on the counter and in baskets, 1.3 on
// shelves and 0.37 in box slots. Furniture and decorations are store objects
// (layer 11) with a box collider on the root; furniture is delivered in a big
// box and shows the art kit's size at kPlacedScale, the scale the game gives
// it when it is placed or restored. No template carries game behaviours yet.
class CatalogueBuilder {
 public:
  static constexpr engine::Vector3 kPlacedScale{1.4f, 1.38f, 1.35f};

  // Builds the templates in the engine's scene and registers every entry's
  // icon in sprites under its name. The tabs come in CatalogueData's order,
  // each item with OBJ and ImageIcon set; furniture is ordered one big box
  // per click (AddToBasket), since a big box holds one piece.
  static std::vector<CatalogueTab> Build(engine::Engine& engine, engine::SpriteLibrary& sprites);
};

}  // namespace game
