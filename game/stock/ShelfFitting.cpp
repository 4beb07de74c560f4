#include "game/stock/ShelfFitting.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/art/WorldText.h"
#include "game/core/GameLayers.h"
#include "game/stock/TriggerShelf.h"
#include "game/stock/VornShelf.h"

using engine::Transform;
using engine::Vector3;

namespace {

// How far the volumes reach out of the unit's front, in the unit's units.
constexpr float kRowReach = 0.03f;
// The tag's face, and how far its volume reaches out at least.
constexpr Vector3 kTagSize{0.16f, 0.065f, 0.01f};
constexpr float kTagReach = 0.07f;
constexpr float kTagRise = 0.6f;

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::vector<Transform*> Rows(const Transform& unit) {
  std::vector<Transform*> rows;
  for (Transform* child : unit.children())
    if (StartsWith(child->gameObject().name, "Row")) rows.push_back(child);
  return rows;
}

Transform* Child(const Transform& parent, std::string_view name) {
  for (Transform* child : parent.children())
    if (child->gameObject().name == name) return child;
  return nullptr;
}

void AddVolume(engine::GameObject& o, Vector3 center, Vector3 size) {
  auto& c = o.AddComponent<engine::BoxCollider>();
  c.center = center;
  c.size = size;
  c.isTrigger = true;
  o.SetLayer(GameLayers::kStoreObject);
}

// The row's volume in the unit's space: its width, from its board up to the
// next row above (the top of the unit for the highest, a little over it), and
// from the unit's back, or the middle between rows side by side on one floor,
// out past the front.
void RowVolume(const std::vector<Transform*>& rows, const Transform& row, const engine::BoxCollider& body, Vector3& lo,
               Vector3& hi) {
  const Vector3 at = row.localPosition();
  const Vector3 bodyLo = body.center - body.size * 0.5f, bodyHi = body.center + body.size * 0.5f;
  lo = {bodyLo.x + body.size.x * 0.05f, at.y, bodyLo.z};
  hi = {bodyHi.x - body.size.x * 0.05f, bodyHi.y + kRowReach, bodyHi.z + kRowReach};
  for (const Transform* other : rows) {
    const Vector3 o = other->localPosition();
    if (o.y > at.y) hi.y = std::min(hi.y, o.y);
    if (o.y == at.y && o.z < at.z) lo.z = std::max(lo.z, (o.z + at.z) / 2);
    if (o.y == at.y && o.z > at.z) hi.z = std::min(hi.z, (o.z + at.z) / 2);
  }
}

// A point of the unit's space in the row's own space.
Vector3 InRow(const Transform& row, Vector3 p) {
  const Vector3 s = row.localScale();
  const Vector3 d = p - row.localPosition();
  return {d.x / s.x, d.y / s.y, d.z / s.z};
}

// The tag's volume: the plate, reaching out past the row's own volume (whose
// front is at rowFront in the unit's space), and higher by a part of that
// reach: a look down at the tag from a step or two away finds the tag first,
// while a look at the goods above it still finds the row.
void TagVolume(Transform& tag, const Transform& row, float rowFront) {
  const Vector3 plate = tag.localPosition();
  const Vector3 inUnit = row.localPosition() + Vector3::Scale(row.localScale(), plate);
  const float reach = (rowFront + kRowReach - inUnit.z) / (row.localScale().z * tag.localScale().z);
  const float front = std::max(kTagReach, reach);
  const float bottom = -kTagSize.y / 2, top = kTagSize.y / 2 + front * kTagRise;
  AddVolume(tag.gameObject(), {0, (bottom + top) / 2, front / 2}, {kTagSize.x, top - bottom, front});
}

void EquipRow(const std::vector<Transform*>& rows, Transform& row, const engine::BoxCollider& body, VornShelf& unit) {
  auto& shelf = row.gameObject().AddComponent<TriggerShelf>();
  for (Transform* child : row.children())
    if (StartsWith(child->gameObject().name, "Slot")) shelf.SlotsMenu.emplace_back(child);
  if (Transform* toggle = Child(row, "Toggle")) shelf.ToggleShelf = &toggle->gameObject();
  for (game::WorldText* tag : row.gameObject().GetComponentsInChildren<game::WorldText>(true))
    shelf.Prices.emplace_back(tag);
  Vector3 lo, hi;
  RowVolume(rows, row, body, lo, hi);
  const Vector3 a = InRow(row, lo), b = InRow(row, hi);
  AddVolume(row.gameObject(), (a + b) * 0.5f, {std::abs(b.x - a.x), std::abs(b.y - a.y), std::abs(b.z - a.z)});
  if (Transform* tag = Child(row, "PriceBG")) TagVolume(*tag, row, hi.z);
  shelf.ShelfData = &unit;
  unit.Shelfs.emplace_back(&shelf);
}

}  // namespace

bool ShelfFitting::Equip(engine::GameObject& unit) {
  if (unit.GetComponent<VornShelf>()) return true;
  const std::vector<Transform*> rows = Rows(unit.transform());
  const auto* body = unit.GetComponent<engine::BoxCollider>();
  if (rows.empty() || !body) return false;
  auto& shelf = unit.AddComponent<VornShelf>();
  if (Transform* point = Child(unit.transform(), "PointTarget")) shelf.PointTarget = point;
  for (Transform* row : rows) EquipRow(rows, *row, *body, shelf);
  shelf.Init();
  return true;
}
