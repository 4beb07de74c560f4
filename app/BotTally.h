#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {
class Engine;
}  // namespace engine

class VornController;

// The bot's figures: what it sold and was paid, what it spent, and why
// customers left without buying, read from the game's notices as a player
// reads them.
struct BotTally {
  double sales = 0;  // counter sales typed by the bot plus the employees' sales
  double spent = 0;  // orders and store expansions
  int served = 0;    // customers who left with their goods
  int closed = 0, empty = 0, full = 0, price = 0, waited = 0;
  int days = 0;      // business days played to their summary
  double wages = 0;  // paid to the hired restocker

  BotTally() = default;
  // The listener added to the hub knows this object by its address.
  BotTally(const BotTally&) = delete;
  BotTally& operator=(const BotTally&) = delete;

  // Listens to the scene's notices from now on (employee sales and the
  // customers' reasons for leaving), each one counted as it is due to show,
  // also one repeated while the same text is on screen.
  void ReadNotices(engine::Engine& engine);
  // The one-line summary of a run.
  std::string Summary(double cash, int level, double fps, double peakRssMb) const;

  // This process's peak and present resident memory, in MB.
  static double PeakRssMb();
  static double RssMb();

 private:
  void Count(const std::string& notice);
  engine::Ref<VornController> hub_;                                      // the one listened to
  std::shared_ptr<BotTally*> self_ = std::make_shared<BotTally*>(this);  // outlived by the listener
};
