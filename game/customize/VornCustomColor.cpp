/*
 * Mixes the three channels into one colour and paints the store with it. SetModeColor gathers the
 * channels, from the sliders or else the preferences, and hands them to ApplyColor. BackOriginal
 * leaves the painted colour as it is.
 */
#include "game/customize/VornCustomColor.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "game/core/VornRef.h"
#include "game/customize/SliderMods.h"

void VornCustomColor::ApplyColor(const engine::Color& colour) {
  engine::Color c = colour;
  c.a = 1;
  for (engine::MeshRenderer* renderer : Renders) {
    if (!renderer) continue;
    auto& materials = renderer->materials();
    if (materials.empty()) continue;
    engine::Material& m = *materials[materials.size() > 1 ? 1 : 0];
    m.SetColor(engine::Material::kColor, c);
    m.color = c;
  }
}

void VornCustomColor::SetModeColor() {
  // Hidden sliders may not have loaded their stored values yet, so Init does it before they are
  // read below.
  if (!gameObject().activeInHierarchy())
    for (engine::ui::Slider* s : {ValueR, ValueG, ValueB})
      if (s)
        if (auto* mods = s->gameObject().GetComponent<SliderMods>()) mods->Init();
  const auto* prefs = engine().services().Find<engine::Preferences>();
  const auto channel = [&](engine::ui::Slider* s, const char* letter) {
    // A slider wins over the store; with neither, the channel is 0.
    if (s) return s->value();
    return prefs ? prefs->GetFloat(VornRef::ColorMode + letter) : 0.0f;
  };
  ApplyColor({channel(ValueR, "r"), channel(ValueG, "g"), channel(ValueB, "b"), 1});
}

void VornCustomColor::BackOriginal() {
  for (engine::GameObject* o : {PlayerPanel, ComputePanel, WorkCustomizePanel})
    if (o) o->SetActive(true);
  // Hiding the editor comes last, after the panels it replaced are back.
  gameObject().SetActive(false);
}

void VornCustomColor::Fields(engine::FieldVisitor& f) {
  f.Field("ValueR", ValueR);
  f.Field("ValueG", ValueG);
  f.Field("ValueB", ValueB);
  f.Field("PlayerPanel", PlayerPanel);
  f.Field("ComputePanel", ComputePanel);
  f.Field("WorkCustomizePanel", WorkCustomizePanel);
  f.Field("Renders", Renders);
}
