#pragma once

namespace engine {
class GameObject;
}  // namespace engine

class PlayerAim;
class TriggerShelf;
class VornLinker;

// What the player's aim does with shelf units: a price tag of a row with
// goods offers changing the price; while a box is carried, a row offers
// filling (its selection toggle shows) and the rest of a unit only takes the
// drop marker away.
class ShelfAim {
 public:
  // A row, a unit, a tag or a tag's part.
  static bool IsShelfPart(const engine::GameObject& o);
  // The price-tag step of the general pass. True when hit is a tag: the pass
  // then goes on to the stations.
  static bool Tag(PlayerAim& aim, VornLinker& buttons, engine::GameObject& hit);
  // A shelf part aimed at while a box is carried.
  static void Carrying(PlayerAim& aim, VornLinker& buttons, engine::GameObject& target);
  // Looking away from the shelves: no fill offered, every shown toggle off.
  static void LeaveShelves(PlayerAim& aim, VornLinker& buttons);
  // The fill button: empties the carried box into row, or says why not.
  static void FillShelf(PlayerAim& aim, TriggerShelf& row);
  // The change-price button: the price dialog for row.
  static void ChangePrice(PlayerAim& aim, TriggerShelf& row);
};
