#include "game/stock/GhostSpot.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/core/GameLayers.h"
#include "game/core/ItemInfo.h"
#include "game/stock/KeepClear.h"
#include "game/stock/VornBox.h"

namespace {

using engine::Vector3;

// What a ghost may not touch by name: the store's shell, the street and the dumpster's volumes.
constexpr std::array<std::string_view, 5> kBlockers{"door", "wall", "road", "triggertrash", "boxdestroyer"};

std::string Lower(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool IsBlocker(std::string_view name) {
  const std::string lower = Lower(name);
  return std::any_of(kBlockers.begin(), kBlockers.end(),
                     [&](std::string_view b) { return lower.find(b) != std::string::npos; });
}

// The shop's, a room's or an expansion's floor: the only ground furniture stands on.
bool IsFloor(std::string_view name) { return Lower(name).find("floor") != std::string::npos; }

bool IsPartOf(const engine::Transform& t, const engine::Transform& root) {
  for (const engine::Transform* at = &t; at; at = at->parent())
    if (at == &root) return true;
  return false;
}

// Whether a collider the ghost overlaps keeps it from standing there: the
// store's shell and its keep-clear volumes, and anything solid but the floor,
// the boxes and the goods (a box is pushed aside, a good is carried off);
// among the other volumes, the rows and tags of another unit.
bool Blocks(const engine::Collider& c) {
  const engine::GameObject& o = c.gameObject();
  if (IsBlocker(o.name) || KeepClear::IsKeepClear(o)) return true;
  if (c.isTrigger) return o.layer() == GameLayers::kStoreObject;
  if (IsFloor(o.name)) return false;
  return !o.GetComponentInParent<VornBox>() && !o.GetComponent<ItemInfo>();
}

// A floor under the point, reached from just above the floor's height.
bool OnFloor(const engine::PhysicsWorld& physics, float x, float z) {
  for (const engine::RaycastHit& hit :
       physics.RaycastAll({x, 0.5f, z}, Vector3::down(), 1.0f, engine::kAllLayers, engine::QueryTriggers::Ignore))
    if (IsFloor(hit.gameObject()->name)) return true;
  return false;
}

}  // namespace

void GhostSpot::Tint(const std::vector<engine::Ref<engine::MeshRenderer>>& renders, engine::Color c) {
  for (const auto& r : renders) {
    if (!r) continue;
    for (const auto& m : r->materials()) {
      m->SetColor("_Color", c);
      m->color = c;
    }
  }
}

std::vector<engine::Ref<engine::MeshRenderer>> GhostSpot::Renderers(engine::GameObject& ghost) {
  std::vector<engine::Ref<engine::MeshRenderer>> out;
  for (engine::MeshRenderer* r : ghost.GetComponentsInChildren<engine::MeshRenderer>(true))
    if (r->gameObject().name != kFrontArrow) out.emplace_back(r);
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
  if (!own) return false;
  auto& physics = own->engine().services().Get<engine::PhysicsWorld>();
  // The ghost was moved this frame; the world must see where it is now.
  physics.SyncTransforms();
  const engine::Bounds bounds = own->worldShape().bounds();
  // The piece as it would stand: on the floor, as tall as the ghost; a hair
  // narrower, so that a piece set flush against another is not refused.
  constexpr float kGap = 0.01f, kLift = 0.03f;
  const Vector3 half{std::max(bounds.extents.x - kGap, kGap), bounds.extents.y,
                     std::max(bounds.extents.z - kGap, kGap)};
  const Vector3 centre{bounds.center.x, kLift + half.y, bounds.center.z};
  const std::vector<engine::Collider*> touching =
      physics.OverlapBox(centre, half, engine::kAllLayers, engine::QueryTriggers::Collide);
  const bool overlaps = std::any_of(touching.begin(), touching.end(), [&](const engine::Collider* c) {
    return !IsPartOf(c->transform(), ghost.transform()) && Blocks(*c);
  });
  if (overlaps) return true;
  // The whole footprint on a floor: its corners and its middle.
  for (const Vector3 at : {Vector3(-1, 0, -1), Vector3(-1, 0, 1), Vector3(1, 0, -1), Vector3(1, 0, 1), Vector3::zero()})
    if (!OnFloor(physics, centre.x + at.x * half.x, centre.z + at.z * half.z)) return true;
  return false;
}

float GhostSpot::FloorHeight(const engine::Component& any, Vector3 point) {
  const auto& physics = any.engine().services().Get<engine::PhysicsWorld>();
  float top = 0;
  bool found = false;
  for (const engine::RaycastHit& hit : physics.RaycastAll({point.x, 0.5f, point.z}, Vector3::down(), 1.0f,
                                                          engine::kAllLayers, engine::QueryTriggers::Ignore))
    if (IsFloor(hit.gameObject()->name) && (!found || hit.point.y > top)) {
      top = hit.point.y;
      found = true;
    }
  return found ? top : 0;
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
