#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class Transform;
}

class PriceDialog;
class TriggerShelf;
class VornBox;

// Empties a carried box into a shelf row: the goods fly one after another
// from where the box was into the row's free slots, shrinking on the way and
// growing to full size in the slot, each with a sound. It runs on the hub's
// object, so it goes on when the box is put down or moved.
//
// The goods belong to their slots from the start (hidden until their turn),
// the box's record is lowered at once and the row's records are written in
// the same frame, with the market price while the row has none: what left the
// box is on the shelf in the save even if the game ends before the goods land
// or before a price is confirmed. A row that had no price then asks for one.
// The player's own fill ends with a notice (or the price dialog); the hired
// help's fill (ForPlayer false) shows the flight and plays the sounds only.
class ShelfFilling : public engine::Behaviour {
 public:
  engine::Ref<PriceDialog> Prices;

  // Items: the box's goods in slot order; Solts: the row's free slots in order.
  void SetSmoothTransform(const std::vector<engine::Transform*>& Items, const std::vector<engine::Transform*>& Solts,
                          VornBox& Box, TriggerShelf& Shelf, bool ForPlayer = true);

  void Fields(engine::FieldVisitor& f) override;

 private:
  // What the fill needs of the box, taken when it starts.
  struct Delivered {
    engine::Sprite icon;
    float price = 0;
    bool rowHadPrice = false;
    bool forPlayer = true;
  };
  using Refs = std::vector<engine::Ref<engine::Transform>>;

  engine::Coroutine LoadingPosition(Refs Items, Refs Solts, int ElementsToProcess, Delivered box,
                                    engine::Ref<TriggerShelf> Shelf);
  engine::Coroutine Fly(engine::Ref<engine::Transform> item, engine::Ref<engine::Transform> slot);
  void HandOverPrice(TriggerShelf& shelf, const Delivered& box);
};
