/*
 * Works out what the bot has earned and formats the balance part of its summary line. Goods still
 * in the store are valued at their catalogue price and taken off the cost of all goods bought, so
 * stock in hand does not count as a loss.
 */
#include "app/BotBalance.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/core/ItemInfo.h"
#include "game/core/VornController.h"
#include "game/stock/ComputerController.h"

namespace {

double StockValue(engine::Engine& engine) {
  const auto* hub = engine.scene().FindObjectOfType<VornController>(true);
  const ComputerController* catalogue = hub ? hub->ComputerController : nullptr;
  // With no catalogue the stock counts as worth nothing, and every good bought weighs on the
  // profit.
  if (!catalogue) return 0;
  double value = 0;
  // A good sold by an employee stays hidden on its counter: it is no stock.
  for (const ItemInfo* good : engine.scene().FindObjectsOfType<ItemInfo>())
    if (const ShopItem* entry = catalogue->ItemByIcon(good->IconItem)) value += entry->PriceItem;
  return value;
}

std::string Minute(double minute) {
  // A room not bought yet still has its starting -1.
  if (minute < 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", minute);
  return text;
}

}  // namespace

double BotBalance::Profit(engine::Engine& engine, double sales) const {
  // With sales of 50, goods bought for 100 and 70 of them left, the profit is 50 - 30 = 20.
  return sales - (goodsBought - StockValue(engine));
}

std::string BotBalance::Fields(engine::Engine& engine, double sales) const {
  char text[96];
  std::snprintf(text, sizeof text, " markup %.2f profit %.2f room-1-minute ", markup, Profit(engine, sales));
  return text + Minute(roomMinute[0]) + " room-2-minute " + Minute(roomMinute[1]);
}
