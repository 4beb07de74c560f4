/*
 * Turns the notices a VornController raises into the counts and sales of a run and formats them as
 * one line. ReadNotices hooks a listener onto the hub it finds, and each notice then goes to
 * Count, which compares the text and updates at most one kind of outcome. The memory figures are
 * read from the process's own status.
 */
#include "app/BotTally.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/core/VornController.h"
#include "vornkit/NumberText.h"

namespace {

constexpr std::string_view kEmployeeSale = "员工售出: $";
constexpr std::string_view kPriceTooHigh = " 价格对我来说太高了！你不可能在这里做";

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// A line of /proc/self/status such as "VmHWM:  123456 kB", in MB.
double StatusMb(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::strtod(line.c_str() + field.size(), nullptr) / 1024.0;
  // Also the result when the file can't be opened, so 0 means not known.
  return 0;
}

}  // namespace

void BotTally::ReadNotices(engine::Engine& engine) {
  // While a hub is held a further call does nothing, otherwise each notice would be counted twice.
  if (hub_) return;
  hub_ = engine.scene().FindObjectOfType<VornController>(true);
  if (!hub_) return;
  // The listener may outlive this tally: lock() then gives null and the notice is dropped.
  hub_->onNotice.AddListener([tally = std::weak_ptr<BotTally*>(self_)](const std::string& notice) {
    if (auto alive = tally.lock()) (*alive)->Count(notice);
  });
}

void BotTally::Count(const std::string& notice) {
  if (notice.rfind(kEmployeeSale, 0) == 0) {
    // An amount that can't be read adds 0, yet the customer still counts as served.
    sales += NumberText::TryParseFloat(std::string_view(notice).substr(kEmployeeSale.size())).value_or(0);
    ++served;
  } else if (notice == "晚些时候商店关门了！") {
    ++closed;
  } else if (notice == "回头看商店空了！") {
    ++empty;
  } else if (notice == "稍后存储完整的组合") {
    ++full;
  } else if (EndsWith(notice, kPriceTooHigh)) {
    ++price;
  }
}

std::string BotTally::Summary(double cash, int level, double fps, double peakRssMb) const {
  char line[256];
  std::snprintf(line, sizeof line,
                "sales %.2f served %d turned-away closed %d empty %d full %d price %d waited %d cash %.2f level %d "
                "fps %.0f peak-rss-mb %.0f days %d wages %.2f",
                sales, served, closed, empty, full, price, waited, cash, level, fps, peakRssMb, days, wages);
  return line;
}

double BotTally::PeakRssMb() { return StatusMb("VmHWM:"); }
double BotTally::RssMb() { return StatusMb("VmRSS:"); }
