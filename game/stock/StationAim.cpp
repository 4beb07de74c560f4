/*
 * Binds one shared interact button to the station aimed at. Step clears the button's handlers when
 * the target differs from LastActiveItem, then hands a door or computer to its offer function.
 * Those refresh glow and label on each call, but add a click handler only while the button is not
 * interactable, so repeated passes over one target do not stack handlers. A click then runs
 * SetDoor or SetComputer.
 */
#include "game/stock/StationAim.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/AdManager.h"
#include "game/core/ContextButton.h"
#include "game/core/GameLayers.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/core/VornUI.h"
#include "game/stock/PlayerAim.h"
#include "vornkit/Door.h"

using engine::ui::Button;

namespace {

// Compares the first four characters with case ignored, so "DoorLeft" and "dooropen" both match.
// The lambda takes unsigned char because std::tolower is undefined for most negative values.
bool IsDoor(std::string_view name) {
  std::string lower(name.substr(0, 4));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "door";
}

// What the interact button does to a door: the sign door opens the store.
const char* DoorAction(const engine::GameObject& door) {
  const bool open = door.name == "dooropen";
  const engine::Transform* first = door.transform().childCount() > 0 ? door.transform().GetChild(0) : nullptr;
  if (first && first->gameObject().name == "CloseStatus") return open ? "关店" : "开店";
  return open ? "关门" : "开门";
}

void OfferDoor(PlayerAim& aim, Button& interact, engine::GameObject& hit) {
  aim.Glow(hit);
  ContextButton::Show(&interact, true);
  aim.LabelInteract(interact, DoorAction(hit));
  if (interact.interactable) return;
  Door* door = hit.GetComponent<Door>();
  if (!door) door = &hit.AddComponent<Door>();
  // When the aim moves from one door to another, Step has dropped the old handler, so the new
  // door's mark is cleared to have it bound. The same door seen again after the floor keeps both
  // mark and handler.
  if (!aim.DoorActive || aim.DoorActive.get() != &hit.transform()) {
    door->IsInisilized = false;
    aim.DoorActive = &hit.transform();
  }
  if (!door->IsInisilized) {
    interact.onClick.AddListener([target = engine::Ref<Door>(door)] {
      if (target) StationAim::SetDoor(*target);
    });
    door->IsInisilized = true;
  }
  interact.interactable = true;
}

void OfferComputer(PlayerAim& aim, Button& interact, engine::GameObject& hit) {
  aim.Glow(hit);
  aim.LabelInteract(interact, "使用电脑");
  if (interact.interactable) return;
  // Moving from a door to the computer removes the door's handler in Step while DoorActive still
  // names that door; with its mark left set, going back would bind nothing to the button.
  for (Door* door : hit.scene().FindObjectsOfType<Door>(true)) door->IsInisilized = false;
  ContextButton::Show(&interact, true);
  // Looking away at the floor and back leaves the old handler in place; a
  // second one would open the computer (and ask for an advert) twice a click.
  interact.onClick.RemoveAllListeners();
  interact.onClick.AddListener([a = &aim] { StationAim::SetComputer(*a); });
  interact.interactable = true;
}

}  // namespace

void StationAim::Step(PlayerAim& aim, VornLinker& buttons, int layer, engine::GameObject* hit) {
  Button* interact = buttons.BtnInteract;
  if (!interact) return;
  if (layer != GameLayers::kStation || !hit) {
    ContextButton::Withdraw(interact);
    return;
  }
  // The old handlers go before the new offer is made, or a click would also act on the previous
  // station.
  if (&hit->transform() != aim.LastActiveItem.get()) {
    interact->onClick.RemoveAllListeners();
    ContextButton::Withdraw(interact);
    aim.LastActiveItem = &hit->transform();
  }
  if (IsDoor(hit->name)) {
    OfferDoor(aim, *interact, *hit);
  } else if (std::string_view(hit->name).substr(0, 16) == "InteractComputer") {
    OfferComputer(aim, *interact, *hit);
  }
}

void StationAim::SetComputer(PlayerAim& aim) {
  aim.PlayClick();
  VornController* hub = aim._VornController.get();
  if (!hub) return;
  if (hub->UIController) ContextButton::Show(hub->UIController->PanelComputer, true);
  hub->engine().log().Info("打开电脑");
  if (AdManager* ads = AdManager::Instance(hub->engine())) ads->ShowAD();
}

void StationAim::SetDoor(Door& door) { door.CheckDoor(); }
