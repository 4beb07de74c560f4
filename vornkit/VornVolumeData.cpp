/*
 * Keeps a button, an icon and a stored volume in step. Start loads the volume into ModeTake, draws
 * the icon and hooks TakeAction to the button; a click then stores the opposite value and redraws
 * from the store.
 */
#include "vornkit/VornVolumeData.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "vornkit/VornBackend.h"

engine::ui::Image* VornVolumeData::Icon() const {
  engine::Transform* first = transform().GetChild(0);
  return first ? first->gameObject().GetComponent<engine::ui::Image>() : nullptr;
}

void VornVolumeData::Start() {
  // Without preferences ModeTake keeps the value it already had.
  if (const auto* prefs = engine().services().Find<engine::Preferences>())
    ModeTake = VornBackend::GetVolume(*prefs, Mode);
  if (engine::ui::Image* icon = Icon())
    VornBackend::ChangeSpriteModeFromFloat(ActiveIcon, InactiveIcon, *icon, ModeTake);
  auto* button = gameObject().GetComponent<engine::ui::Button>();
  if (!button) button = &gameObject().AddComponent<engine::ui::Button>();
  // The listener tests this reference first, so a click after the component is gone does nothing.
  engine::Ref<VornVolumeData> self(this);
  button->onClick.AddListener([self] {
    if (self) self->TakeAction();
  });
}

void VornVolumeData::TakeAction() {
  float next = 0;
  // Only exactly 0 or 1 can flip; at 0.5 a click changes nothing.
  if (ModeTake == 0)
    next = 1;
  else if (ModeTake == 1)
    next = 0;
  else
    return;
  auto* prefs = engine().services().Find<engine::Preferences>();
  if (!prefs) return;
  VornBackend::SetVolume(*prefs, next, Mode);
  if (engine::ui::Image* icon = Icon())
    VornBackend::ChangeSpriteModeFromFloat(ActiveIcon, InactiveIcon, *icon, VornBackend::GetVolume(*prefs, Mode));
  // Updated only after the store was written, so a click without preferences leaves the state
  // alone.
  ModeTake = next;
}

void VornVolumeData::Fields(engine::FieldVisitor& f) {
  f.Field("ActiveIcon", ActiveIcon.name);
  f.Field("InactiveIcon", InactiveIcon.name);
  f.Field("Mode", Mode);
  f.Field("ModeTake", ModeTake);
}
