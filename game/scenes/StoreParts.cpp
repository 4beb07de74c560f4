/*
 * Assembles scene objects out of one cached unit cube, with materials cached by colour. Box
 * creates the object and stores the wanted size in its scale; Visual, Floor, Wall and Glass then
 * add renderer, collider and navigation source as each needs. Trigger and Solid work differently:
 * they put the size on the collider and leave the scale alone. The class keeps references to the
 * engine and its art cache, so both must outlive it.
 */
#include "game/scenes/StoreParts.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtCache.h"
#include "game/core/GameLayers.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

StoreParts::StoreParts(engine::Engine& engine) : engine_(engine), cache_(ArtCache::Of(engine)) {}

std::shared_ptr<engine::Mesh> StoreParts::UnitBox() {
  return cache_.GetMesh("Store/UnitBox", [] { return engine::MeshBuilder::Box(Vector3::one()); });
}

// The colour itself is the cache key, written to three decimals: a red of 0.25 becomes "0.250".
// Two colours that agree to three decimals therefore share one material, and the first one asked
// for decides its exact value. Recolouring a material from here changes every box painted with it;
// use OwnPaint or MakeMaterialsOwn for that.
std::shared_ptr<engine::Material> StoreParts::Paint(Color color) {
  char key[64];
  std::snprintf(key, sizeof key, "Store/Paint/%.3f,%.3f,%.3f,%.3f", static_cast<double>(color.r),
                static_cast<double>(color.g), static_cast<double>(color.b), static_cast<double>(color.a));
  return cache_.GetMaterial(key, [&] { return engine::Material(color, key); });
}

std::shared_ptr<engine::Material> StoreParts::OwnPaint(Color color, const std::string& name) {
  return std::make_shared<engine::Material>(color, name);
}

// The result of materials() is dropped on purpose: asking for it is what gives the renderer its
// own copies. Passing true takes in children that are switched off as well.
void StoreParts::MakeMaterialsOwn(GameObject& root) {
  for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) r->materials();
}

GameObject& StoreParts::Box(const std::string& name, Transform* parent, Vector3 center, Vector3 size) {
  GameObject& o = engine_.scene().Create(name, parent);
  o.transform().SetLocalPosition(center);
  o.transform().SetLocalScale(size);
  return o;
}

engine::MeshRenderer& StoreParts::Visual(const std::string& name, Transform* parent, Vector3 center, Vector3 size,
                                         Color color) {
  GameObject& o = Box(name, parent, center, size);
  return o.AddComponent<engine::MeshRenderer>(UnitBox(), Paint(color));
}

GameObject& StoreParts::Floor(const std::string& name, Transform* parent, Vector3 center, Vector3 size, Color color,
                              bool walkable) {
  GameObject& o = Box(name, parent, center, size);
  // At alpha 0 the renderer is left out altogether, while the collider below is still added.
  if (color.a > 0) o.AddComponent<engine::MeshRenderer>(UnitBox(), Paint(color));
  o.AddComponent<engine::BoxCollider>();
  if (walkable) o.AddComponent<engine::NavMeshSource>().kind = engine::NavMeshSource::Kind::Walkable;
  return o;
}

GameObject& StoreParts::Wall(const std::string& name, Transform* parent, Vector3 center, Vector3 size, Color color) {
  GameObject& o = Box(name, parent, center, size);
  if (color.a > 0) {
    auto& r = o.AddComponent<engine::MeshRenderer>(UnitBox(), Paint(color));
    // Panes and tinted walls with an alpha below 1 let the light through; a fully opaque wall
    // casts a shadow.
    r.castShadows = color.a >= 1;
  }
  o.AddComponent<engine::BoxCollider>();
  o.AddComponent<engine::NavMeshSource>().kind = engine::NavMeshSource::Kind::Obstacle;
  return o;
}

GameObject& StoreParts::Glass(const std::string& name, Transform* parent, Vector3 center, Vector3 size) {
  GameObject& o = Box(name, parent, center, size);
  auto& r = o.AddComponent<engine::MeshRenderer>(UnitBox(), cache_.Glass());
  r.castShadows = false;
  o.AddComponent<engine::BoxCollider>();
  o.AddComponent<engine::NavMeshSource>().kind = engine::NavMeshSource::Kind::Obstacle;
  return o;
}

GameObject& StoreParts::Trigger(const std::string& name, Transform* parent, Vector3 center, Vector3 size) {
  GameObject& o = engine_.scene().Create(name, parent);
  o.transform().SetLocalPosition(center);
  o.SetLayer(GameLayers::kVolumes);
  // The size goes on the collider, not the transform, so anything parented to the trigger is not
  // stretched.
  auto& c = o.AddComponent<engine::BoxCollider>();
  c.size = size;
  c.isTrigger = true;
  return o;
}

Transform& StoreParts::Point(const std::string& name, Transform* parent, Vector3 position, float yawDegrees) {
  GameObject& o = engine_.scene().Create(name, parent);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalEulerAngles({0, yawDegrees, 0});
  return o.transform();
}

Transform& StoreParts::Group(const std::string& name, Transform* parent, Vector3 position, float yawDegrees) {
  return Point(name, parent, position, yawDegrees);
}

// The collider and the obstacle must cover the same box, or customers would path through what
// stops the player. Both are in o's local space, so o's scale applies to them too.
void StoreParts::Solid(engine::GameObject& o, engine::Vector3 center, engine::Vector3 size) {
  auto& c = o.AddComponent<engine::BoxCollider>();
  c.center = center;
  c.size = size;
  auto& nav = o.AddComponent<engine::NavMeshSource>();
  nav.kind = engine::NavMeshSource::Kind::Obstacle;
  nav.center = center;
  nav.size = size;
}

}  // namespace game
