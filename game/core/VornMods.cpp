/*
 * Eases the emission colour of highlighted objects up and down, one 30 % step per call. SetHigh
 * enters the object it is given into modsHighDone, and Update steps the listed ones back towards
 * black, so a caller pulls an object up for as long as it should glow and need not switch it off.
 * Fields names the saved members for the engine's field visitor.
 */
#include "game/core/VornMods.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void ManagerSpawning::Fields(engine::FieldVisitor& f) {
  f.Field("ModelVorn", ModelVorn);
  f.Field("ItemsToSpawn", ItemsToSpawn);
  f.Field("NameItem", NameItem);
  f.Field("PriceValue", PriceValue);
  f.Field("IsBigBox", IsBigBox);
  f.Field("ShouldPlaceInside", ShouldPlaceInside);
  f.Field("IconItem", IconItem.name);
}

void VornMods::Update() {
  // Destroyed objects have nothing left to fade; dropping them keeps the list small.
  std::erase_if(modsHighDone, [](const engine::Ref<engine::GameObject>& o) { return !o; });
  // SetHigh finds these objects already listed, so the vector does not grow under this loop.
  for (std::size_t i = 0; i < modsHighDone.size(); ++i)
    if (engine::GameObject* o = modsHighDone[i].get()) SetHigh(*o, false);
}

void VornMods::SetHigh(engine::GameObject& Model, bool Up) {
  const bool listed = std::any_of(modsHighDone.begin(), modsHighDone.end(),
                                  [&](const engine::Ref<engine::GameObject>& o) { return o.get() == &Model; });
  if (!listed) modsHighDone.emplace_back(&Model);

  engine::Color target{0, 0, 0, 1};
  if (Up) {
    const engine::Transform* first = Model.transform().GetChild(0);
    if (first && first->gameObject().name == "CloseStatus")
      target = {1, 0, 0, 1};  // the open/closed sign
    else
      target = {1.0f / 3, 1.0f / 3, 1.0f / 3, 1.0f / 3};
  }

  for (engine::MeshRenderer* renderer : Model.GetComponentsInChildren<engine::MeshRenderer>()) {
    if (!renderer->enabled) continue;
    // Own copies: a glow must not spread to every object sharing the template's materials.
    for (auto& material : renderer->materials()) {
      const engine::Color c = material->GetColor(engine::Material::kEmissionColor);
      material->EnableKeyword(engine::Material::kEmissionKeyword);
      material->globalIlluminationFlags = engine::MaterialGlobalIlluminationFlags::EmissiveIsBlack;
      // With one upward call after each Update, the red of a lit sign settles near 0.59: Update
      // takes it down to 0.41, and 0.41 + (1 - 0.41) x 0.3 is 0.59 again.
      material->SetColor(engine::Material::kEmissionColor, c + (target - c) * 0.3f);
    }
  }
}

void VornMods::Fields(engine::FieldVisitor& f) {
  f.Field("modsHighDone", modsHighDone);
  f.Field("BoxSmall", BoxSmall);
  f.Field("BoxLarg", BoxLarg);
}
