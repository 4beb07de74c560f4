/*
 * Runs an entry's life from locked to bought to applied, with the preferences store as the lasting
 * record. Unlock compares the store level with LevelTarget, chooses the visible button and wires
 * both; TakeActionShop then takes the cash and stores the purchase, and TakeAction opens the
 * colour editor or stores the room as open. Start has to run before OnEnable may test again, and
 * the buttons do nothing until Unlock has passed.
 */
#include "game/customize/VornCustomize.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "game/core/VornController.h"
#include "game/core/VornRef.h"
#include "game/core/VornUI.h"
#include "vornkit/VornBackend.h"

using Vornkit::Enum::DataType;

namespace {

void Show(engine::GameObject* o, bool active) {
  if (o) o->SetActive(active);
}

void OnClick(engine::GameObject* button, VornCustomize& entry, void (VornCustomize::*action)()) {
  auto* b = button ? button->GetComponent<engine::ui::Button>() : nullptr;
  if (!b) return;
  // The listener holds a Ref instead of a plain reference, so a click that comes after the entry
  // is gone does nothing.
  b->onClick.AddListener([self = engine::Ref<VornCustomize>(&entry), action] {
    if (self) (self.get()->*action)();
  });
}

}  // namespace

void VornCustomize::Start() {
  started_ = true;
  Unlock();
  const engine::Preferences& prefs = engine().services().Get<engine::Preferences>();
  // Has to follow Unlock, which picks the button by price alone and would offer a bought entry for
  // sale again. Any stored text counts as bought.
  if (!VornBackend::GetValueFromString(prefs, gameObject().name).empty()) {
    Show(BtnShop, false);
    Show(BtnDone, true);
  }
}

void VornCustomize::OnEnable() {
  // Start tests in any case, so an enable before it is skipped. Together with unlocked_ this keeps
  // Unlock from adding the click listeners twice, which would make one click act twice.
  if (started_ && !unlocked_) Unlock();
}

void VornCustomize::Unlock() {
  const engine::Preferences& prefs = engine().services().Get<engine::Preferences>();
  const float level = VornBackend::GetValueFromFloat(prefs, VornRef::StoreLevel);
  // A LevelTarget of 30 opens at store level 29, as 29 + 1 is no longer below 30.
  if (level + 1 < static_cast<float>(LevelTarget)) return;
  unlocked_ = true;
  Show(LockNote, false);
  Show(BtnShop, Price >= 1);
  Show(BtnDone, Price < 1);
  OnClick(BtnShop, *this, &VornCustomize::TakeActionShop);
  OnClick(BtnDone, *this, &VornCustomize::TakeAction);
  // A free entry has no purchase to look up, so the room's own key tells whether it was already
  // applied.
  if (Price <= 0 && IsApplied()) Show(BtnDone, false);
}

bool VornCustomize::IsApplied() const {
  const engine::Preferences& prefs = engine().services().Get<engine::Preferences>();
  return (ExpandOne && VornBackend::GetValueFromString(prefs, VornRef::ExpandBoxOne) == "done") ||
         (ExpandTwo && VornBackend::GetValueFromString(prefs, VornRef::ExpandBoxTwo) == "done");
}

void VornCustomize::TakeActionShop() {
  engine::Preferences& prefs = engine().services().Get<engine::Preferences>();
  const float cash = VornBackend::GetValueFromFloat(prefs, VornRef::CashValue);
  // Cash equal to the price is enough. Too little leaves the store and both buttons as they were.
  if (cash < static_cast<float>(Price)) {
    if (auto* hub = scene().FindObjectOfType<VornController>(true)) hub->SpawnNotification({"没有足够的钱"});
    return;
  }
  VornBackend::SaveData(prefs, gameObject().name, "done", DataType::stringV);
  Show(BtnShop, false);
  Show(BtnDone, true);
  // The number itself, as an order stores it: its seven-digit text form
  // would drop the cents from 100,000 up.
  prefs.SetFloat(VornRef::CashValue, cash - static_cast<float>(Price));
  if (auto* hub = scene().FindObjectOfType<VornController>(true); hub && hub->DayBook)
    hub->DayBook->CountOutlay(Outlay::Expansion, static_cast<float>(Price));
}

void VornCustomize::TakeAction() {
  engine::Preferences& prefs = engine().services().Get<engine::Preferences>();
  auto* hub = scene().FindObjectOfType<VornController>(true);
  if (IsColorize) {
    if (hub && hub->UIController) Show(hub->UIController->PanelColorize, true);
    if (ComputerController) Show(&ComputerController->gameObject(), false);
    Show(PlayerContainer, false);
    Show(CustomizePage, false);
  }
  // The key is stored before UpdateBoxsRoom, so a reader of it there finds the room open.
  // VornNPC::Ceiling reads the same keys, so each room also raises the most customers by 4. The
  // button goes once a room is applied, while a colour entry keeps it and can open the editor
  // again.
  const auto expand = [&](bool applies, const std::string& key) {
    if (!applies) return;
    VornBackend::SaveData(prefs, key, "done", DataType::stringV);
    if (hub) hub->UpdateBoxsRoom();
    Show(BtnDone, false);
  };
  expand(ExpandOne, VornRef::ExpandBoxOne);
  expand(ExpandTwo, VornRef::ExpandBoxTwo);
}

// started_ and unlocked_ are left out: they describe the running entry and are worked out again by
// Start and Unlock.
void VornCustomize::Fields(engine::FieldVisitor& f) {
  f.Field("ComputerController", ComputerController);
  f.Field("LevelTarget", LevelTarget);
  f.Field("Price", Price);
  f.Field("BtnShop", BtnShop);
  f.Field("BtnDone", BtnDone);
  f.Field("CustomizePage", CustomizePage);
  f.Field("PlayerContainer", PlayerContainer);
  f.Field("IsColorize", IsColorize);
  f.Field("ExpandOne", ExpandOne);
  f.Field("ExpandTwo", ExpandTwo);
  f.Field("LockNote", LockNote);
}
