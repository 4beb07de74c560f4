#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with one material per submesh (the last material serves any
// submesh beyond the list). Materials start shared: renderers made from the
// same template draw with the same Material objects, which keeps them in one
// batch. The first call to material() or materials() gives this renderer its
// own copies, so changing them changes no other renderer; sharedMaterial()
// edits the shared ones on purpose.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)) {
    SetSharedMaterial(std::move(mat));
  }
  // A copy shares the mesh; it shares the materials while they are shared and
  // gets copies of this renderer's own ones.
  MeshRenderer(const MeshRenderer& o);

  std::shared_ptr<Mesh> mesh;
  bool enabled = true;
  bool castShadows = true;

  // This renderer's own materials (copied from the shared ones on first use).
  Material& material();
  std::vector<std::shared_ptr<Material>>& materials();
  // The materials as they are, possibly shared with other renderers.
  Material* sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0].get(); }
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
  // The material that draws a submesh, or null when there is none.
  const Material* MaterialForSubmesh(int submesh) const;
  bool ownsMaterials() const { return owned_; }

  void Fields(FieldVisitor& v) override;

 private:
  void MakeOwn();
  std::vector<std::shared_ptr<Material>> materials_;
  bool owned_ = false;
};

}  // namespace engine
