#pragma once

namespace game {

// The store furniture and decorations the art kit builds by kind
// (PropFactory::Furniture) and draws as catalogue icons
// (IconFactory::FurnitureIcon). The tall shelf is a shelf unit of five rows.
enum class FurnitureKind { Shelf, TallShelf, Fridge, Freezer, Plant, FlowerPot, TrashBin };
inline constexpr int kFurnitureKindCount = 7;

}  // namespace game
