#pragma once

namespace engine {
class GameObject;
}

// Makes a piece of furniture with rows ("Row0", "Row1", ... each with its
// "Slot" children, "PriceBG" tag and "Toggle" highlight, as the art kit
// builds them) a shelf unit: a VornShelf on the root, a TriggerShelf on each
// row. Each row gets a trigger volume over its goods that reaches a little out
// of the unit's front (and over a chest's lid), and each tag plate one that
// reaches further, so that the aim finds the tag first, then the row, before
// the unit's own collider. Rows and tags are store objects (layer 11): a look
// at the shelf's front offers to move the unit. Pieces without rows are left
// as they are; equipping twice changes nothing.
class ShelfFitting {
 public:
  // False when the piece has no rows or no box collider on its root.
  static bool Equip(engine::GameObject& unit);
};
