/*
 * Hands out shared art assets by string key, building each on first request and returning the same
 * pointer afterwards. Indexing the map creates an empty slot for a new key, which the builder then
 * fills. Later callers' builders are ignored, so a key must cover everything that affects the
 * result.
 */
#include "game/art/ArtCache.h"

#include "engine/core/Engine.h"
#include "game/art/Palette.h"

namespace game {

ArtCache& ArtCache::Of(engine::Engine& engine) {
  if (ArtCache* c = engine.services().Find<ArtCache>()) return *c;
  auto made = std::make_shared<ArtCache>();
  engine.services().Provide<ArtCache>(made);
  return *made;
}

std::shared_ptr<engine::Mesh> ArtCache::GetMesh(const std::string& key, const std::function<engine::Mesh()>& build) {
  // Still valid if build() itself caches other meshes, because std::map never moves its nodes.
  auto& slot = meshes_[key];
  if (!slot) {
    slot = std::make_shared<engine::Mesh>(build());
    if (slot->name.empty()) slot->name = key;
  }
  return slot;
}

std::shared_ptr<engine::Mesh> ArtCache::GetMeshWhenDrawn(const std::string& key, std::function<engine::Mesh()> build) {
  auto& slot = meshes_[key];
  if (!slot) {
    slot = std::make_shared<engine::Mesh>();
    // Captured by value, as the builder runs after this call's arguments are gone. The slot is
    // already filled, so a later GetMesh with this key returns the same mesh and skips its own
    // builder.
    slot->builder = [key, build = std::move(build)] {
      engine::Mesh m = build();
      if (m.name.empty()) m.name = key;
      return m;
    };
  }
  return slot;
}

std::shared_ptr<engine::Material> ArtCache::GetMaterial(const std::string& key,
                                                        const std::function<engine::Material()>& build) {
  auto& slot = materials_[key];
  if (!slot) {
    slot = std::make_shared<engine::Material>(build());
    if (slot->name.empty()) slot->name = key;
  }
  return slot;
}

std::shared_ptr<const engine::AnimationClip> ArtCache::GetClip(const std::string& key,
                                                               const std::function<engine::AnimationClip()>& build) {
  auto& slot = clips_[key];
  if (!slot) slot = std::make_shared<const engine::AnimationClip>(build());
  return slot;
}

std::shared_ptr<const engine::AnimatorController> ArtCache::GetController(
    const std::string& key, const std::function<engine::AnimatorController()>& build) {
  auto& slot = controllers_[key];
  if (!slot) slot = std::make_shared<const engine::AnimatorController>(build());
  return slot;
}

std::shared_ptr<engine::Material> ArtCache::VertexColored() {
  return GetMaterial("Art/VertexColor", [] { return engine::Material(engine::Color::white(), "Art/VertexColor"); });
}

std::shared_ptr<engine::Material> ArtCache::Glass() {
  return GetMaterial("Art/Glass", [] { return engine::Material(Palette::Glass, "Art/Glass"); });
}

std::shared_ptr<engine::Material> ArtCache::Glowing(const std::string& key, engine::Color base, engine::Color glow) {
  // Only the key selects the material: the same key with other colours returns the first one made.
  // Reference captures suffice because GetMaterial runs the builder before it returns.
  return GetMaterial("Art/Glow/" + key, [&] {
    engine::Material m(base, "Art/Glow/" + key);
    m.SetColor(engine::Material::kEmissionColor, glow);
    m.EnableKeyword(engine::Material::kEmissionKeyword);
    m.globalIlluminationFlags = engine::MaterialGlobalIlluminationFlags::RealtimeEmissive;
    return m;
  });
}

}  // namespace game
