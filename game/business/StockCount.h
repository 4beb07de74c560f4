#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

class ComputerController;
struct DayRecord;

// One good the store holds, as the stock view lists it.
struct StockLine {
  std::string name;
  int onShelves = 0;
  int inBoxes = 0;  // in the delivery boxes, wherever they stand
  int soldToday = 0;
  int freeSlots = 0;                // room left on the rows that hold it
  std::vector<std::string> prices;  // the rows' prices, each once, in row order
  float market = 0;                 // the catalogue's price
};

// The store's stock counted from the rows' slots and the boxes' slots, with
// what sold today: every good on a shelf, in a box or sold today, what runs
// out first at the top (the fewest on the shelves for what sells; a good
// that sold nothing today comes after those that did with as many left).
class StockCount {
 public:
  StockCount() = delete;

  static std::vector<StockLine> Count(engine::Scene& scene, const DayRecord& today,
                                      const ComputerController* catalogue);
  // Rows that hold no good, ready for a new one.
  static int FreeRows(engine::Scene& scene);
};
