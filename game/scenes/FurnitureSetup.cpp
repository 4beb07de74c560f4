#include "game/scenes/FurnitureSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/art/ArtCache.h"
#include "game/art/Palette.h"
#include "game/core/GameLayers.h"
#include "game/core/VornController.h"
#include "game/scenes/HudBuilder.h"
#include "game/stock/CatalogueBuilder.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "game/stock/FurnitureRestorer.h"
#include "game/stock/GhostSpot.h"
#include "game/stock/GoodsInBaskets.h"
#include "game/stock/PriceDialog.h"
#include "game/stock/ShelfFilling.h"
#include "game/stock/ShelfFitting.h"
#include "game/stock/VornReference.h"

namespace game {

namespace {

using engine::GameObject;

// An arrow on the floor before the piece's front (+Z), pointing away from
// it: which way the rows will open. It glows in its own colour, so that it
// reads on a green or a red ghost alike.
void FrontArrow(engine::Engine& engine, GameObject& ghost) {
  const auto* body = ghost.GetComponent<engine::BoxCollider>();
  if (!body) return;
  const engine::Vector3 size = body->size;
  auto mesh = ArtCache::Of(engine).GetMesh("Ghost/FrontArrow", [] {
    engine::MeshBuilder b;
    // A shaft, and a head of two strokes at 45 degrees meeting at the tip.
    constexpr float kTip = 0.58f, kStroke = 0.28f, kWidth = 0.08f;
    b.AddBox({0, 0, 0.17f}, {kWidth, 0.015f, 0.34f}, engine::Color::white());
    const float back = kStroke / 2 * 0.7071f;
    for (float side : {-1.0f, 1.0f})
      b.Append(engine::MeshBuilder::Box({kWidth, 0.015f, kStroke}), {side * back, 0, kTip - back},
               engine::Quaternion::Euler(0, side * -45, 0), engine::Vector3::one(), engine::Color::white());
    return b.Build("FrontArrow");
  });
  auto look = ArtCache::Of(engine).Glowing("Ghost/FrontArrow", Palette::SignYellow, Palette::SignYellow * 0.8f);
  GameObject& arrow = engine.scene().Create(GhostSpot::kFrontArrow, &ghost.transform());
  // On the floor: the ghost hovers a little above it.
  const float floor = (0.02f - GhostSpot::kHeight) / ghost.transform().localScale().y;
  arrow.transform().SetLocalPosition({body->center.x, floor, body->center.z + size.z / 2 + 0.08f});
  auto& r = arrow.AddComponent<engine::MeshRenderer>(mesh, look);
  r.castShadows = false;
}

// A look-alike of the piece that only shows where it would stand: its
// colliders are triggers that push nobody, and it sits on a layer the
// carrying ray looks past, so the aim never lands on the ghost itself.
GameObject& GhostTemplate(engine::Engine& engine, const ShopItem& item, engine::Transform& ghosts) {
  GameObject& ghost = engine.scene().Instantiate(*item.OBJ, &ghosts);
  ghost.name = item.OBJ->name + " Ghost";
  if (item.IsBigBox) ghost.transform().SetLocalScale(CatalogueBuilder::kPlacedScale);
  for (engine::Collider* c : ghost.GetComponentsInChildren<engine::Collider>(true)) c->isTrigger = true;
  FrontArrow(engine, ghost);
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
  dialog.Range = hud.PriceRange;
  hub.gameObject().AddComponent<ShelfFilling>().Prices = &dialog;
}

}  // namespace

void SetupFurniture(engine::Engine& engine, const HudRefs& hud, VornController& hub) {
  engine::Scene& scene = engine.scene();
  // Before any unit loads its shelves.
  if (auto* prefs = engine.services().Find<engine::Preferences>()) GoodsInBaskets::PutBack(*prefs, engine.log());
  auto* computer = scene.FindObjectOfType<ComputerController>(true);
  if (!computer) return;
  GameObject* ghosts = nullptr;
  for (const auto& category : computer->COMP) {
    if (!category) continue;
    for (const ShopItem& item : category->Items) {
      const bool storeObject = item.IsBigBox || item.ShouldPlaceInside;
      if (!storeObject || !item.OBJ || item.OBJ->GetComponent<VornReference>()) continue;
      if (!ghosts) ghosts = &scene.CreateTemplate("Ghosts");
      GameObject& ghost = GhostTemplate(engine, item, ghosts->transform());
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
