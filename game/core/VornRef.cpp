/*
 * Takes a store name from the player and starts the tutorial with it. Awake fills the field with
 * the stored name and ties the button to NextTutorial, LateUpdate shows that button while the
 * field holds text, and NextTutorial stores the name, passes it to the scene and opens the first
 * tutorial page unless that is blocked.
 */
#include "game/core/VornRef.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/BooleanManager.h"
#include "game/core/VornController.h"
#include "game/core/VornUI.h"
#include "vornkit/VornBackend.h"

void LoginPanel::Awake() {
  BtnVerifie = gameObject().GetComponentInChildren<engine::ui::Button>(true);
  fieldValue = gameObject().GetComponentInChildren<engine::ui::InputField>(false);
  auto* prefs = engine().services().Find<engine::Preferences>();
  if (prefs && fieldValue) {
    const std::string name = VornBackend::GetValueFromString(*prefs, VornRef::NameStore);
    if (!name.empty()) fieldValue->SetText(name);
  }
  if (BtnVerifie) {
    // The listener holds a Ref and not a bare this, so a click after the panel is destroyed does
    // nothing.
    engine::Ref<LoginPanel> self(this);
    BtnVerifie->onClick.AddListener([self] {
      if (self) self->NextTutorial();
    });
  }
}

void LoginPanel::LateUpdate() {
  if (!BtnVerifie) return;
  const bool typed = fieldValue && !fieldValue->text().empty();
  // SetActive is called on a change alone, not in every frame.
  if (BtnVerifie->gameObject().activeSelf() != typed) BtnVerifie->gameObject().SetActive(typed);
}

void LoginPanel::NextTutorial() {
  if (!fieldValue) return;
  const std::string name = fieldValue->text();
  if (name.empty()) return;  // the confirm button is hidden then; an empty name never replaces one
  if (auto* prefs = engine().services().Find<engine::Preferences>())
    VornBackend::SaveData(*prefs, VornRef::NameStore, name, Vornkit::Enum::DataType::stringV);
  // Set before the controller is looked up, so the flag is raised even in a scene without one.
  if (auto* flags = scene().FindObjectOfType<BooleanManager>()) flags->IsStoreStart = true;
  VornController* controller = scene().FindObjectOfType<VornController>();
  if (!controller) return;
  if (controller->NameStore) controller->NameStore->text = name;
  // With the tutorial blocked, the name has still been saved and shown.
  if (controller->BlockTutorial) return;
  VornUI* ui = controller->UIController ? controller->UIController : controller->gameObject().GetComponent<VornUI>();
  if (ui) ui->SetTutorialFirstTime(true);
}

void LoginPanel::Fields(engine::FieldVisitor& f) {
  f.Field("BtnVerifie", BtnVerifie);
  f.Field("fieldValue", fieldValue);
  f.Field("BlockPip", BlockPip);
}
