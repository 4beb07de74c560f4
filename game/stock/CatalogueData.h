#pragma once

#include <string_view>
#include <vector>

#include "game/art/FurnitureKind.h"
#include "game/art/ProductLook.h"

namespace game {

// How an entry reaches the store: goods in small delivery boxes, furniture in
// a big box to unpack in place, decorations dropped in the back room.
enum class Delivery { SmallBox, BigBox, Placeable };

// One entry of the catalogue as plain data: what the ordering computer shows
// and what the builder makes the entry's model and icon from.
struct CatalogueEntry {
  std::string_view name;         // the identity in box records and shelf rows
  std::string_view description;  // one line
  // The icon's name, the key of the shelf records; also the name of the
  // entry's template, which world records of furniture keep. No "/".
  std::string_view icon;
  float price = 0;  // purchase price, also the market price of the price dialog
  int level = 1;    // store level from which it can be ordered
  Delivery delivery = Delivery::SmallBox;
  ProductLook look;                                // goods
  FurnitureKind furniture = FurnitureKind::Shelf;  // big boxes and decorations
};

struct CatalogueCategory {
  std::string_view title;               // the category's tab
  std::vector<CatalogueEntry> entries;  // in display order
};

// The game's catalogue, category by category in the computer's order.
//
// The prices are made for a first launch's cash: one order of a shelf unit
// and boxes enough to fill it costs well under 700. A good sold at its market
// price only gives back what it cost, so the profit is the player's mark-up;
// SuggestedPrice is the mark-up a new player can type and the price dialog
// accepts. Purchase prices are whole multiples of 0.5, so every suggested
// price and every sum of them is exact in a float and a customer's total
// types back at the terminal as it shows.
//
// The levels spread the catalogue over the first two to three hours of good
// play (a store gains about one to two levels a minute): something unlocks
// every kUnlockStep levels at the most, and later goods are dearer, so a
// grown store earns more from each customer.
class CatalogueData {
 public:
  static constexpr float kMarkup = 1.5f;
  static constexpr int kUnlockStep = 8;  // the most store levels between two unlocks

  static const std::vector<CatalogueCategory>& Categories();
  // kMarkup times the good's price: a profit, inside the price dialog's
  // factor of 1.7.
  static float SuggestedPrice(const CatalogueEntry& good) { return good.price * kMarkup; }
};

}  // namespace game
