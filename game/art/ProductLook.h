#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace game {

// New kinds go at the end: the mesh keys store the kind's number.
enum class ProductKind { Bottle, Carton, Can, Box, Fruit, Jar, Bag, Tub, Tube, Roll };
inline constexpr int kProductKindCount = 10;

// How one catalogue item looks, on the shelf and as its icon. A product mesh
// stands on its pivot (the centre of its bottom), its label faces +Z, and it
// measures about 0.05 to 0.25 units (size() tells exactly), so it fits a shelf
// slot at scale 1.3, a counter slot at 1 and a box slot at 0.37.
struct ProductLook {
  ProductKind kind = ProductKind::Box;
  engine::Color body;    // the main colour (bottle liquid, carton, can, box, fruit skin, tub, tube, paper)
  engine::Color accent;  // cap, lid, top band, leaf, the wrap round a pack of rolls
  engine::Color label;   // the label band
  float scale = 1.0f;    // 0.8 .. 1.2 of the kind's base size

  // Width, height and depth of the mesh, in units.
  engine::Vector3 size() const;
  // Cache key: looks with the same key share one mesh.
  std::string Key() const;
  engine::Mesh BuildMesh() const;

  // A look for a product name: words in the name choose the kind ("水",
  // "water", "牛奶", "milk", "可乐", "cola", "苹果", "apple", ...) and the
  // colours, the rest of the name varies them; the same name always gives the
  // same look. Unknown names get a box in a colour drawn from the name.
  static ProductLook ForName(std::string_view name);
  // A table of distinct looks for a catalogue built by index (any int; it wraps).
  static ProductLook ForIndex(int index);
  static constexpr int kTableSize = 24;
};

}  // namespace game
