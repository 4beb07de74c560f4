#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Engine;
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class ArtCache;

// The building blocks of the store's shell: axis-aligned boxes that are seen,
// stood on or walked around. Every box is one shared unit cube scaled by its
// transform, painted with a material shared per colour, so the whole shell
// draws in a handful of batches. Positions are the box centres in the
// parent's space.
class StoreParts {
 public:
  explicit StoreParts(engine::Engine& engine);

  // Seen only: no collider, no navigation.
  engine::MeshRenderer& Visual(const std::string& name, engine::Transform* parent, engine::Vector3 center,
                               engine::Vector3 size, engine::Color color);
  // Stood on: collider and a walkable navigation source (walkable false: a
  // surface for the player only, such as the road). A clear colour (alpha 0)
  // leaves it invisible, for floors drawn by a mesh of their own.
  engine::GameObject& Floor(const std::string& name, engine::Transform* parent, engine::Vector3 center,
                            engine::Vector3 size, engine::Color color, bool walkable = true);
  // Walked around: collider and an obstacle source. A clear colour (alpha 0)
  // leaves it invisible (the lot's fences).
  engine::GameObject& Wall(const std::string& name, engine::Transform* parent, engine::Vector3 center,
                           engine::Vector3 size, engine::Color color);
  // A see-through pane that stops the player.
  engine::GameObject& Glass(const std::string& name, engine::Transform* parent, engine::Vector3 center,
                            engine::Vector3 size);
  // A trigger volume with no picture, on GameLayers::kVolumes.
  engine::GameObject& Trigger(const std::string& name, engine::Transform* parent, engine::Vector3 center,
                              engine::Vector3 size);
  // An empty marker facing yawDegrees about the vertical axis.
  engine::Transform& Point(const std::string& name, engine::Transform* parent, engine::Vector3 position,
                           float yawDegrees = 0);
  // An empty object used to group others.
  engine::Transform& Group(const std::string& name, engine::Transform* parent = nullptr,
                           engine::Vector3 position = engine::Vector3::zero(), float yawDegrees = 0);

  // One material per colour, shared by every box of that colour.
  std::shared_ptr<engine::Material> Paint(engine::Color color);
  // A material of its own: renderers that code recolours or makes glow.
  static std::shared_ptr<engine::Material> OwnPaint(engine::Color color, const std::string& name);
  std::shared_ptr<engine::Mesh> UnitBox();

  // Makes o a solid block for the player and the customers alike: a box
  // collider and a navigation obstacle over the same local box.
  static void Solid(engine::GameObject& o, engine::Vector3 center, engine::Vector3 size);

  // Gives every renderer below root materials of its own, so that a glow or a
  // recolour of this object leaves the rest of the store alone.
  static void MakeMaterialsOwn(engine::GameObject& root);

 private:
  engine::GameObject& Box(const std::string& name, engine::Transform* parent, engine::Vector3 center,
                          engine::Vector3 size);

  engine::Engine& engine_;
  ArtCache& cache_;
};

}  // namespace game
