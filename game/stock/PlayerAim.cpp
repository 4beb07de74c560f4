/*
 * Gives the targeting steps their shared helpers for sounds, outlines, panels, buttons and
 * notices. Most of this is reached through _VornController, and a part that is not set is passed
 * over without a word. Linker returns null without a hub, so its callers test it. CloseBoxPanel
 * starts with CloseOutline, and EndPlacing works through Linker and ShowGhostPanel.
 */
#include "game/stock/PlayerAim.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/BooleanManager.h"
#include "game/core/ContextButton.h"
#include "game/core/VornAudioManager.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/core/VornMods.h"
#include "game/core/VornUI.h"
#include "game/stock/BoxPanel.h"
#include "game/stock/VornBox.h"

VornLinker* PlayerAim::Linker() const { return _VornController ? _VornController->LinkerController : nullptr; }

bool PlayerAim::Erasing() const { return Eraser && Eraser->gameObject().activeSelf(); }

void PlayerAim::PlayClick() const {
  if (!_VornController) return;
  auto* audio = _VornController->scene().FindObjectOfType<VornAudioManager>(true);
  if (audio && audio->ClickSound) audio->ClickSound->Play();
}

void PlayerAim::Glow(engine::GameObject& object) const {
  if (_VornController && _VornController->ModsController) _VornController->ModsController->SetHigh(object, true);
}

void PlayerAim::CloseOutline() {
  // InteractHistroy keeps its entries; only their outlines go off.
  for (const engine::Ref<VornBox>& box : InteractHistroy)
    if (box) box->ActivateBigOutline(false);
  if (_VornController) _VornController->SetOutline(false);
}

void PlayerAim::CloseBoxPanel() {
  CloseOutline();
  if (InventoryPanel) InventoryPanel->ActivateInventory(nullptr, false);
  if (_VornController) _VornController->SetOutline(false);
}

void PlayerAim::ShowGhostPanel(bool on) const {
  if (_VornController && _VornController->UIController && _VornController->UIController->PanelGhost)
    _VornController->UIController->PanelGhost->SetActive(on);
}

// The buttons need the linker but the panel does not, so the panel is hidden even when there is no
// linker.
void PlayerAim::EndPlacing() const {
  if (VornLinker* buttons = Linker()) {
    ContextButton::Show(buttons->PlaceBtn, false);
    ContextButton::Show(buttons->RotateLeft, false);
    ContextButton::Show(buttons->RotateRight, false);
  }
  ShowGhostPanel(false);
}

// The label is searched for only until one is found and then kept in InteractLabel, so callers are
// expected to pass the same button each time.
void PlayerAim::LabelInteract(engine::ui::Button& interact, std::string_view action) {
  if (!InteractLabel) {
    for (engine::ui::Text* t : interact.gameObject().GetComponentsInChildren<engine::ui::Text>(true))
      if (t->gameObject().name == "Label") InteractLabel = t;
  }
  // Assigned only when the words differ, so repeating the same action leaves the text untouched.
  if (InteractLabel && InteractLabel->text != action) InteractLabel->text = std::string(action);
}

void PlayerAim::Say(const char* text) const {
  if (_VornController) _VornController->SpawnNotification({text});
}
