#pragma once

#include <array>
#include <string>

namespace engine {
class Engine;
}

// The bot's figures for balancing the game: the price factor it plays at,
// what its goods cost and the game minute it bought each expansion room.
struct BotBalance {
  // The factor that earned the most in an hour among those at which the
  // store serves more customers than it turns away (README, "Balance").
  static constexpr float kBestMarkup = 1.6f;

  float markup = kBestMarkup;
  double goodsBought = 0;  // orders of goods, at their market price
  std::array<double, 2> roomMinute{-1, -1};

  // Sales less what the goods sold cost: the goods bought less those still
  // in the store (on the shelves, in boxes, in baskets) at their market price.
  double Profit(engine::Engine& engine, double sales) const;
  // The summary line's balance fields, each led by a blank.
  std::string Fields(engine::Engine& engine, double sales) const;
};
