/*
 * Assembles the playable scene in one pass and returns the objects that callers may want to reach.
 * Each step takes what earlier steps produced: the store and HUD feed the controller, whose
 * dialogs, mods and hub feed the steps after it. Moving a call above the one whose result it takes
 * breaks the chain.
 */
#include "game/scenes/GameScene.h"

#include "engine/core/Engine.h"
#include "game/core/StoreLayout.h"
#include "game/core/VornAudioManager.h"
#include "game/player/VornCharacter.h"
#include "game/scenes/BusinessSetup.h"
#include "game/scenes/ComputerSetup.h"
#include "game/scenes/CustomerSetup.h"
#include "game/scenes/FurnitureSetup.h"
#include "game/scenes/StoreSetup.h"

namespace game {

GameSceneRefs GameScene::Build(engine::Engine& engine) {
  // Lives until the return, so all the steps below run inside this one batch.
  engine::SceneBatch batch(engine.scene());
  GameSceneRefs refs;
  refs.store = StoreBuilder::Build(engine);
  refs.hud = BuildHud(engine);
  SetupCustomize(refs.hud, refs.store);
  SetupAdverts(engine);
  VornAudioManager& audio = SetupAudio(engine);
  refs.audioManager = &audio.gameObject();
  const ControllerRefs controller = SetupController(engine, refs.hud, refs.store, audio.ClickSound);
  refs.gameController = controller.object;
  SetupPauseMenu(refs.hud, *controller.dialogs);
  refs.templates = &SetupStock(engine, *controller.mods);
  // Comes before SetupBusiness, which takes the computer's controller as an argument.
  ComputerController& computer = SetupComputer(engine, refs.hud, *controller.controller, audio.ClickSound);
  SetupBusiness(engine, refs.hud, *controller.controller, computer);
  SetupFurniture(engine, refs.hud, *controller.controller);
  const PlayerRefs player =
      SetupPlayer(engine, *controller.controller, {StoreLayout::kPlayerStart, StoreLayout::kPlayerStartYaw});
  refs.player = player.player;
  refs.camera = player.camera;
  SetupCheckout(refs.store, *player.character, &refs.hud);
  SetupYardAndEntrance(refs.store);
  SetupCustomers(engine, refs.store);
  return refs;
}

}  // namespace game
