/*
 * Keeps track of whether a renderer's materials are shared or its own, and clones them at the
 * first request for write access. material() and materials() go through MakeOwn, while the two
 * setters replace the list and mark it shared again. Drawing reads through MaterialForSubmesh,
 * which does not clone, so renderers stay on common Material objects until one is edited.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <string>

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o),
      mesh(o.mesh),
      enabled(o.enabled),
      castShadows(o.castShadows),
      materials_(o.materials_),
      owned_(o.owned_) {
  // A copy must not alias the original's own materials, or a change to one would show on both.
  if (owned_)
    for (auto& m : materials_)
      if (m) m = m->Clone();
}

// The flag makes later calls return at once, so edits made through earlier ones are kept. When it
// does clone, it leaves at least one entry and no null ones, which lets material() dereference
// element 0.
void MeshRenderer::MakeOwn() {
  if (owned_) return;
  owned_ = true;
  if (materials_.empty()) materials_.push_back(std::make_shared<Material>());
  for (auto& m : materials_) m = m ? m->Clone() : std::make_shared<Material>();
}

Material& MeshRenderer::material() {
  MakeOwn();
  return *materials_[0];
}

std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
  MakeOwn();
  return materials_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  materials_.assign(1, std::move(m));
  owned_ = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  owned_ = false;
}

const Material* MeshRenderer::MaterialForSubmesh(int submesh) const {
  if (materials_.empty() || submesh < 0) return nullptr;
  // With two materials, submesh 5 gives min(5, 1) = 1. The negative check comes first because the
  // cast would turn -1 into a huge index.
  const std::size_t i = std::min(static_cast<std::size_t>(submesh), materials_.size() - 1);
  return materials_[i].get();
}

void MeshRenderer::Fields(FieldVisitor& v) {
  v.Field("enabled", enabled);
  v.Field("castShadows", castShadows);
  std::string meshName = mesh ? mesh->name : std::string();
  v.Field("mesh", meshName);
  v.BeginList("materials", materials_.size());
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    v.BeginGroup(("[" + std::to_string(i) + "]").c_str());
    Material* m = materials_[i].get();
    Color color = m ? m->color : Color::clear();
    Color emission = m ? m->GetColor(Material::kEmissionColor) : Color::clear();
    bool emissive = m && m->IsKeywordEnabled(Material::kEmissionKeyword);
    v.Field("color", color);
    v.Field("emissionColor", emission);
    v.Field("emission", emissive);
    v.EndGroup();
    // An inspector that edits a value edits this renderer's own copy.
    if (m && (color != m->color || emission != m->GetColor(Material::kEmissionColor) ||
              emissive != m->IsKeywordEnabled(Material::kEmissionKeyword))) {
      // materials() may swap the shared entry for a clone, so the write goes to the element
      // fetched here; m still points at the old object, which may be gone by now.
      Material& own = *materials()[i];
      own.color = color;
      own.SetColor(Material::kEmissionColor, emission);
      if (emissive)
        own.EnableKeyword(Material::kEmissionKeyword);
      else
        own.DisableKeyword(Material::kEmissionKeyword);
    }
  }
  v.EndList();
}

}  // namespace engine
