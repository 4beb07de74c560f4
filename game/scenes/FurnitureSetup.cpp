#include "game/scenes/FurnitureSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/core/GameLayers.h"
#include "game/core/VornController.h"
#include "game/stock/CatalogueBuilder.h"
#include "game/stock/ComputerButtons.h"
#include "game/stock/ComputerController.h"
#include "game/stock/FurnitureRestorer.h"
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

}  // namespace

void SetupFurniture(engine::Engine& engine, VornController& hub) {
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
    }
  }
  if (!hub.gameObject().GetComponent<FurnitureRestorer>())
    hub.gameObject().AddComponent<FurnitureRestorer>().Catalogue = computer;
}

}  // namespace game
