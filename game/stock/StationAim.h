#pragma once

namespace engine {
class GameObject;
}  // namespace engine

class Door;
class PlayerAim;
class VornLinker;

// What the player's aim does with the stations (layer 15): a door offers the
// interact button to open or close it (the sign door opens and closes the
// store), the ordering computer offers using it. Anything else takes the
// interact button away: it belongs to what is aimed at now.
class StationAim {
 public:
  // The station step, with the layer of what the pass first hit.
  static void Step(PlayerAim& aim, VornLinker& buttons, int layer, engine::GameObject* hit);

  // The interact button's handlers.
  static void SetComputer(PlayerAim& aim);
  static void SetDoor(Door& door);
};
