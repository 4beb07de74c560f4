#pragma once

namespace engine {
class GameObject;
struct RaycastHit;
}  // namespace engine

class PlayerAim;
class VornBox;
class VornLinker;

// What the player's aim does with big boxes: a big box on the floor offers
// unpacking; once unpacked, its furniture's ghost follows the aim, turns with
// the rotate buttons and is set up with the place button.
class BigBoxAim {
 public:
  // A big box looked at in the general pass. True when it ends the pass.
  static bool Offer(PlayerAim& aim, VornLinker& buttons, engine::GameObject& hit);
  // Every frame of the unpacking, with the carrying ray's hit.
  static void Step(PlayerAim& aim, VornLinker& buttons, const engine::RaycastHit& hit);

  // The buttons' handlers.
  static void Unpack(PlayerAim& aim, VornBox& box);   // UnpackItem
  static void Rotate(PlayerAim& aim, float degrees);  // RotateLeft (+90), RotateRight (-90)
  static void Place(PlayerAim& aim);                  // PlaceBtn: the furniture is set up
};
