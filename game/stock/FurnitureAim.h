#pragma once

namespace engine {
class GameObject;
struct RaycastHit;
}  // namespace engine

class PlayerAim;
class VornLinker;
class VornReference;

// What the player's aim does with placed furniture: a piece looked at offers
// moving; while moved, its ghost follows the aim, turns with the rotate
// buttons and is put down with the place button.
class FurnitureAim {
 public:
  // A placed store object looked at in the general pass.
  static void Offer(PlayerAim& aim, VornLinker& buttons, engine::GameObject& hit);
  // Every frame of the move, with the carrying ray's hit.
  static void Step(PlayerAim& aim, const engine::RaycastHit& hit);
  // The piece being offered or moved (a shelf's row or tag moves its unit).
  static VornReference* Moved(const PlayerAim& aim);

  // The buttons' handlers.
  static void Move(PlayerAim& aim);                   // MoveBtn
  static void Rotate(PlayerAim& aim, float degrees);  // RotateLeft (+90), RotateRight (-90)
  static void Place(PlayerAim& aim);                  // PlaceBtn: the piece is put down
};
