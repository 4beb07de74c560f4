/*
 * Places a furniture ghost, tests its spot and colours it by the result. Blocked reads the pose
 * and collider that Stand sets, and its answer is what ShowVerdict takes, along with the list from
 * Renderers. Nothing is stored here: the caller keeps the renderer list and the last verdict
 * between calls.
 */
#include "game/stock/GhostSpot.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"

namespace {

// What a ghost may not touch: the store's shell, the street and the dumpster's volumes.
constexpr std::array<std::string_view, 5> kBlockers{"door", "wall", "road", "triggertrash", "boxdestroyer"};

// A blocker word anywhere in the name counts, so "Wall_03" and "Back Door" both match.
bool IsBlocker(std::string_view name) {
  std::string lower(name);
  // tolower is undefined for negative values, hence the detour through unsigned char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::any_of(kBlockers.begin(), kBlockers.end(),
                     [&](std::string_view b) { return lower.find(b) != std::string::npos; });
}

void Tint(const std::vector<engine::Ref<engine::MeshRenderer>>& renders, engine::Color c) {
  for (const auto& r : renders) {
    if (!r) continue;
    for (const auto& m : r->materials()) {
      m->SetColor("_Color", c);
      m->color = c;
    }
  }
}

}  // namespace

std::vector<engine::Ref<engine::MeshRenderer>> GhostSpot::Renderers(engine::GameObject& ghost) {
  std::vector<engine::Ref<engine::MeshRenderer>> out;
  for (engine::MeshRenderer* r : ghost.GetComponentsInChildren<engine::MeshRenderer>(true)) out.emplace_back(r);
  return out;
}

void GhostSpot::Stand(engine::GameObject& ghost, engine::Vector3 point, engine::Vector3 euler) {
  ghost.transform().SetPosition({point.x, kHeight, point.z});
  ghost.transform().SetEulerAngles(euler);
  ghost.SetActive(true);
  if (auto* c = ghost.GetComponent<engine::Collider>()) c->enabled = true;
  if (auto* box = ghost.GetComponent<engine::BoxCollider>()) box->center.y = 0;
}

bool GhostSpot::Blocked(const engine::GameObject& ghost) {
  const auto* own = ghost.GetComponent<engine::Collider>();
  // A ghost without a collider has no extent to test and counts as free.
  if (!own) return false;
  auto& physics = own->engine().services().Get<engine::PhysicsWorld>();
  // The ghost was moved this frame; the world must see where it is now.
  physics.SyncTransforms();
  // The test box is the collider's world bounds, not the turned shape, so a turned ghost claims
  // more floor: one of 2 by 1 at 45 degrees spans about 2.12 both ways.
  const engine::Bounds bounds = own->worldShape().bounds();
  const std::vector<engine::Collider*> touching =
      physics.OverlapBox(bounds.center, bounds.extents, engine::kAllLayers, engine::QueryTriggers::Collide);
  return std::any_of(touching.begin(), touching.end(),
                     [&](const engine::Collider* c) { return c != own && IsBlocker(c->gameObject().name); });
}

void GhostSpot::ShowVerdict(bool blocked, bool& allowed, const std::vector<engine::Ref<engine::MeshRenderer>>& renders,
                            engine::Color normal, engine::Color wrong, engine::ui::Button* place) {
  // Equal sides mean the verdict still stands. With allowed true, a free spot gives false == false
  // and returns; a blocked one gives true against false, so the ghost is tinted wrong and allowed
  // becomes false.
  if (blocked == !allowed) return;
  Tint(renders, blocked ? wrong : normal);
  if (place) place->interactable = !blocked;
  allowed = !blocked;
}
