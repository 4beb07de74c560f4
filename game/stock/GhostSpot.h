#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Component;
class GameObject;
class MeshRenderer;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The placement ghost of a piece of furniture, shared by a big box being
// unpacked and a placed object being moved: where it stands, whether its spot
// is allowed, and the tint that tells the player so.
class GhostSpot {
 public:
  // The ghost's height over the floor while it follows the aim.
  static constexpr float kHeight = 0.2420732f;

  // The child that shows which way the piece's front faces; a verdict leaves its colour.
  static constexpr const char* kFrontArrow = "FrontArrow";

  // The ghost's mesh renderers, the ones a verdict tints.
  static std::vector<engine::Ref<engine::MeshRenderer>> Renderers(engine::GameObject& ghost);
  // Shows the ghost at (point.x, kHeight, point.z) turned by euler, its
  // collider on and a box collider's centre at the ghost's own height.
  static void Stand(engine::GameObject& ghost, engine::Vector3 point, engine::Vector3 euler);
  // True when the piece may not stand where its ghost is: unless its whole
  // footprint is on the floor of the shop or a room, clear of the walls and
  // doors (by name, in any letter case), the road, the dumpster's volumes,
  // every keep-clear volume (a door's swing, the way in, the counter's
  // walkway and the customers' line), the counter and any other solid piece
  // of the store or another unit's rows. Boxes and goods do not block.
  static bool Blocked(const engine::GameObject& ghost);
  // The top of the floor under point (0 where there is none): the height a
  // piece set up there stands at, wherever the aim hit.
  static float FloorHeight(const engine::Component& any, engine::Vector3 point);
  static void Tint(const std::vector<engine::Ref<engine::MeshRenderer>>& renders, engine::Color c);
  // Tints and enables or disables place only when the verdict changes;
  // allowed holds the last verdict shown (a fresh ghost keeps its colours).
  static void ShowVerdict(bool blocked, bool& allowed, const std::vector<engine::Ref<engine::MeshRenderer>>& renders,
                          engine::Color normal, engine::Color wrong, engine::ui::Button* place);
};
