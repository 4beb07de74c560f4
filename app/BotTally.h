#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

class VornController;

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// The bot's figures: what it sold and was paid, what it spent, and why
// customers left without buying, read from the game's notices as a player
// reads them.
struct BotTally {
  double sales = 0;  // counter sales typed by the bot plus the employees' sales
  double spent = 0;  // orders and store expansions
  int served = 0;    // customers who left with their goods
  int closed = 0, empty = 0, full = 0, price = 0, waited = 0;
  int tooLong = 0;   // customers who left unhappy (price or patience)
  int days = 0;      // business days played to their summary
  double wages = 0;  // paid to the hired restocker

  // Reads the notices shown since the last call (employee sales and the
  // customers' reasons for leaving).
  void ReadNotices(engine::Engine& engine);
  // The one-line summary of a run.
  std::string Summary(double cash, int level, double fps, double peakRssMb) const;

  // This process's peak and present resident memory, in MB.
  static double PeakRssMb();
  static double RssMb();

 private:
  void Count(const std::string& notice);
  std::vector<engine::GameObject*> seen_;
  engine::Ref<VornController> hub_;  // found once per scene
};
