/*
 * Ties one slider to one stored float. Start loads the value through Init and then listens;
 * ValueMoved writes each change back under the key that KeyOf picks from Manager. Without a key or
 * a preferences store, both do nothing.
 */
#include "game/customize/SliderMods.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "game/core/VornRef.h"

using Vornkit::Modes::Mode;

std::string SliderMods::KeyOf(Mode mode) {
  switch (mode) {
    case Mode::Resolution:
      return VornRef::ValueResolution;
    case Mode::CashierLook:
      return VornRef::ValueCashier;
    case Mode::LookSensX:
      return VornRef::ValueLookX;
    case Mode::LookSensY:
      return VornRef::ValueLookY;
    case Mode::ColorR:
      return VornRef::ColorMode + "r";
    case Mode::ColorG:
      return VornRef::ColorMode + "g";
    case Mode::ColorB:
      return VornRef::ColorMode + "b";
  }
  return {};
}

void SliderMods::Start() {
  // Before the listener is added, so this first load is not written back as a change.
  Init();
  if (auto* slider = gameObject().GetComponent<engine::ui::Slider>()) {
    engine::Ref<SliderMods> self(this);
    slider->onValueChanged.AddListener([self](float v) {
      if (self) self->ValueMoved(v);
    });
  }
}

void SliderMods::Init() {
  const std::string key = KeyOf(Manager);
  auto* prefs = engine().services().Find<engine::Preferences>();
  if (key.empty() || !prefs) return;
  // Relies on the enumeration's order: modes up to LookSensY are settings, and a later one, such
  // as a colour channel, keeps its 0.
  const bool setting = static_cast<int>(Manager) <= static_cast<int>(Mode::LookSensY);
  // A stored 0 cannot be told from a missing key: the settings start in the middle.
  if (setting && prefs->GetFloat(key) == 0) prefs->SetFloat(key, 0.5f);
  if (auto* slider = gameObject().GetComponent<engine::ui::Slider>()) slider->SetValue(prefs->GetFloat(key));
}

void SliderMods::ValueMoved(float Value) {
  const std::string key = KeyOf(Manager);
  auto* prefs = engine().services().Find<engine::Preferences>();
  if (key.empty() || !prefs) return;
  prefs->SetFloat(key, Value);
  // The scale is the value plus a half: 0.5 renders at 1.0.
  if (Manager == Mode::Resolution)
    if (auto* renderer = engine().services().Find<engine::Renderer>()) renderer->SetRenderScale(Value + 0.5f);
}
