#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class Engine;
}

namespace game {

// Meshes, materials, clips and controllers built once and shared by key, so
// that a store of two thousand props holds a few dozen meshes and draws in a
// few batches. One per engine, kept as a platform service.
class ArtCache {
 public:
  // The engine's cache, provided on first use.
  static ArtCache& Of(engine::Engine& engine);

  std::shared_ptr<engine::Mesh> GetMesh(const std::string& key, const std::function<engine::Mesh()>& build);
  // The same, built when first drawn (people and goods wait in templates that
  // may never show): build must own what it captures.
  std::shared_ptr<engine::Mesh> GetMeshWhenDrawn(const std::string& key, std::function<engine::Mesh()> build);
  std::shared_ptr<engine::Material> GetMaterial(const std::string& key, const std::function<engine::Material()>& build);
  std::shared_ptr<const engine::AnimationClip> GetClip(const std::string& key,
                                                       const std::function<engine::AnimationClip()>& build);
  std::shared_ptr<const engine::AnimatorController> GetController(
      const std::string& key, const std::function<engine::AnimatorController()>& build);

  // White, opaque: the colour comes from the mesh's vertex colours.
  std::shared_ptr<engine::Material> VertexColored();
  // Tinted, see-through glass for fridge doors and freezer lids.
  std::shared_ptr<engine::Material> Glass();
  // A surface that glows in the given colour (signs, screens, the scanner).
  std::shared_ptr<engine::Material> Glowing(const std::string& key, engine::Color base, engine::Color glow);

  std::size_t meshCount() const { return meshes_.size(); }
  std::size_t materialCount() const { return materials_.size(); }

 private:
  std::map<std::string, std::shared_ptr<engine::Mesh>> meshes_;
  std::map<std::string, std::shared_ptr<engine::Material>> materials_;
  std::map<std::string, std::shared_ptr<const engine::AnimationClip>> clips_;
  std::map<std::string, std::shared_ptr<const engine::AnimatorController>> controllers_;
};

}  // namespace game
