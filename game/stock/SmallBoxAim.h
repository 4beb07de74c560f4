#pragma once

namespace engine {
class GameObject;
struct RaycastHit;
}  // namespace engine

class PlayerAim;
class VornLinker;

// What the player's aim does with small boxes: a box looked at offers its
// panel (pick up, what is inside); a carried box shows where it would land,
// on the floor or stacked on another box, and offers putting it down there.
class SmallBoxAim {
 public:
  // The box panel step of the general pass, for the object on layer. True
  // when it ends the pass.
  static bool Look(PlayerAim& aim, VornLinker& buttons, int layer, engine::GameObject& hit);
  // The carrying step, with the carrying ray's hit. True when it ends the pass.
  static bool Carry(PlayerAim& aim, VornLinker& buttons, const engine::RaycastHit& hit);
};
