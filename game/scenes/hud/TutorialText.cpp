/*
 * Writes the tutorial's text when the object is enabled, and rewrites the controls page when
 * Update sees that the last used device differs from shown_.
 */
#include "game/scenes/hud/TutorialText.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "game/core/StoreName.h"
#include "game/scenes/hud/TutorialPages.h"

namespace game {

namespace {

engine::InputDevice DeviceOf(engine::Engine& engine) {
  const auto* input = engine.services().Find<engine::Input>();
  // Without an Input service the keyboard and mouse page is shown.
  return input ? input->lastDevice() : engine::InputDevice::KeyboardMouse;
}

}  // namespace

void TutorialText::OnEnable() { Fill(DeviceOf(engine())); }

void TutorialText::Update() {
  if (kind == Kind::Controls && DeviceOf(engine()) != shown_) Fill(DeviceOf(engine()));
}

void TutorialText::Fill(engine::InputDevice device) {
  // Recorded before the Body check, so that Update does not call Fill again every frame when Body
  // is null.
  shown_ = device;
  if (!Body) return;
  if (kind == Kind::Welcome) {
    const auto* prefs = engine().services().Find<engine::Preferences>();
    Body->text = TutorialPages::Welcome(prefs ? StoreName::Read(*prefs) : std::string());
    return;
  }
  Body->text = std::string(TutorialPages::Controls(device));
  if (Heading) Heading->text = std::string(TutorialPages::ControlsHeading(device));
}

void TutorialText::Fields(engine::FieldVisitor& f) {
  f.Field("kind", kind);
  f.Field("Heading", Heading);
  f.Field("Body", Body);
}

}  // namespace game
