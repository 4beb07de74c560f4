#include "game/scenes/FurnitureSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/GameLayers.h"
#include "game/core/VornController.h"
#include "game/scenes/HudBuilder.h"
#include "game/stock/CatalogueBuilder.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "game/stock/FurnitureRestorer.h"
#include "game/stock/PriceDialog.h"
#include "game/stock/ShelfFilling.h"
#include "game/stock/ShelfFitting.h"
#include "game/stock/VornReference.h"

namespace game {

namespace {

using engine::GameObject;

// A look-alike of the piece that only shows where it would stand: its
// colliders are triggers that push nobody, and it sits on a layer the
// carrying ray looks past, so the aim never lands on the ghost itself.
GameObject& GhostTemplate(engine::Scene& scene, const ShopItem& item, engine::Transform& ghosts) {
  GameObject& ghost = scene.Instantiate(*item.OBJ, &ghosts);
  ghost.name = item.OBJ->name + " Ghost";
  if (item.IsBigBox) ghost.transform().SetLocalScale(CatalogueBuilder::kPlacedScale);
  for (engine::Collider* c : ghost.GetComponentsInChildren<engine::Collider>(true)) c->isTrigger = true;
  for (engine::Transform* t : ghost.GetComponentsInChildren<engine::Transform>(true))
    t->gameObject().SetLayer(GameLayers::kVolumes);
  return ghost;
}

// The price dialog on the price panel, and the filling of rows on the hub.
void SetupPrices(const HudRefs& hud, VornController& hub) {
  if (!hud.PanelPrices || hub.gameObject().GetComponent<ShelfFilling>()) return;
  auto& dialog = hud.PanelPrices->AddComponent<PriceDialog>();
  dialog.ItemImage = hud.PriceItemImage;
  dialog.MarketPrice = hud.PriceMarket;
  dialog.CurrentPrice = hud.PriceCurrent;
  dialog.Field = hud.PriceField;
  dialog.Confirm = hud.PriceConfirm;
  hub.gameObject().AddComponent<ShelfFilling>().Prices = &dialog;
}

}  // namespace

void SetupFurniture(engine::Engine& engine, const HudRefs& hud, VornController& hub) {
  engine::Scene& scene = engine.scene();
  auto* computer = scene.FindObjectOfType<ComputerController>(true);
  if (!computer) return;
  GameObject* ghosts = nullptr;
  for (const auto& category : computer->COMP) {
    if (!category) continue;
    for (const ShopItem& item : category->Items) {
      const bool storeObject = item.IsBigBox || item.ShouldPlaceInside;
      if (!storeObject || !item.OBJ || item.OBJ->GetComponent<VornReference>()) continue;
      if (!ghosts) ghosts = &scene.CreateTemplate("Ghosts");
      GameObject& ghost = GhostTemplate(scene, item, ghosts->transform());
      auto& reference = item.OBJ->AddComponent<VornReference>();
      reference._Controller = &hub;
      reference.Interactable = &ghost;
      // After the ghost is made: a ghost holds no goods.
      ShelfFitting::Equip(*item.OBJ);
    }
  }
  if (!hub.gameObject().GetComponent<FurnitureRestorer>())
    hub.gameObject().AddComponent<FurnitureRestorer>().Catalogue = computer;
  SetupPrices(hud, hub);
}

}  // namespace game
