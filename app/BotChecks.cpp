/*
 * Compares the scene with the saved records and with the bot's own sums, and describes the first
 * mismatch as text. Records and shelf counts are judged as they stand at the moment of the call.
 * Cash, visits and memory are judged over time: they keep their starting points in the object, so
 * the same object has to be asked again and again while the game runs.
 */
#include "app/BotChecks.h"

#include <cmath>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/BotTally.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"
#include "game/core/VornController.h"
#include "game/core/VornRef.h"
#include "game/core/WorldRecord.h"
#include "game/customers/NPC.h"
#include "game/stock/ShelfRecord.h"
#include "game/stock/TriggerShelf.h"
#include "game/stock/VornBox.h"
#include "game/stock/VornReference.h"
#include "game/stock/VornShelf.h"

namespace {

std::optional<RecordKey> KeyOf(std::string_view record) {
  const auto r = WorldRecord::Split(record);
  return r ? r->TryKey() : std::nullopt;
}

struct KeyOrder {
  bool operator()(const RecordKey& a, const RecordKey& b) const {
    // Two records that tie on all six fields are one key here, so they add up in one count.
    return std::tie(a.name, a.title, a.icon, a.used, a.count, a.instance) <
           std::tie(b.name, b.title, b.icon, b.used, b.count, b.instance);
  }
};

// The stored records by key, each key's count: read once for a check.
std::map<RecordKey, int, KeyOrder> CountByKey(const std::vector<std::string_view>& stored) {
  std::map<RecordKey, int, KeyOrder> counts;
  // A line whose key can't be read is left out of the counts but stays in the number of stored
  // lines, so the total in Records still notices it.
  for (std::string_view line : stored)
    if (const auto key = KeyOf(line)) ++counts[*key];
  return counts;
}

}  // namespace

std::string BotChecks::Check(engine::Engine& engine, double expectedCash) {
  // The list is built in full before the loop starts, so all five rules run on every call and the
  // timed ones keep their state up to date even when an earlier rule is broken.
  for (const std::string& broken :
       {Records(engine), Shelves(engine), Cash(engine, expectedCash), Visits(engine), Memory(engine)})
    if (!broken.empty()) return broken;
  return "";
}

std::string BotChecks::Records(engine::Engine& engine) const {
  const std::string text = engine.services().Get<engine::Preferences>().GetString(VornRef::ContainerGamePlay);
  // These are views, so the text they were split from stays in a local until the check is done.
  const std::vector<std::string_view> stored = WorldRecord::SplitLines(text);
  const auto counts = CountByKey(stored);
  std::size_t objects = 0;
  auto one = [&](std::string_view record, const std::string& what) -> std::string {
    ++objects;
    const auto key = KeyOf(record);
    const auto it = key ? counts.find(*key) : counts.end();
    // An unreadable key and a key with no record both give 0; a record stored twice gives 2. Only
    // exactly 1 passes.
    const int n = it == counts.end() ? 0 : it->second;
    return n == 1 ? "" : what + " has " + std::to_string(n) + " world records: " + std::string(record);
  };
  for (const VornBox* box : engine.scene().FindObjectsOfType<VornBox>())
    if (box->IsAdded)
      if (std::string broken = one(box->IDInformation, "a box"); !broken.empty()) return broken;
  for (const VornReference* piece : engine.scene().FindObjectsOfType<VornReference>())
    if (piece->IsAdded && !piece->IconItem.name.empty())
      if (std::string broken = one(piece->IDIInformation, "a store object"); !broken.empty()) return broken;
  // The lookups miss two cases that the totals catch: a record left behind by an object that is
  // gone, and two objects with equal keys sharing one record (1 record for 2 objects).
  if (stored.size() != objects)
    return std::to_string(stored.size()) + " world records for " + std::to_string(objects) + " boxes and store objects";
  return "";
}

std::string BotChecks::Shelves(engine::Engine& engine) const {
  const auto& prefs = engine.services().Get<engine::Preferences>();
  int store = 0;
  // The counts are checked from the bottom up: filled slots against the row's counter, the rows'
  // counters against the unit's, and the units' against the store's.
  for (const VornShelf* unit : engine.scene().FindObjectsOfType<VornShelf>()) {
    int inUnit = 0;
    // A unit picked at, or not yet recorded, has no slot records to hold to.
    const std::string text = unit->IsOnUse ? std::string() : unit->RecordText();
    const std::string prefix = text.empty() ? std::string() : TriggerShelf::IDInformation(text);
    for (const engine::Ref<TriggerShelf>& row : unit->Shelfs) {
      int held = 0;
      for (const engine::Ref<engine::Transform>& slot : row->SlotsMenu) {
        const bool holds = TriggerShelf::Holds(*slot);
        held += holds;
        if (text.empty()) continue;
        const auto record = ShelfRecord::Parse(
            prefs.PeekString(ShelfRecord::Key(prefix, slot->gameObject().name, unit->gameObject().name)));
        // A missing or unreadable record reads as empty, so it is a mismatch only for a slot that
        // holds a good.
        if (holds != (record && record->active))
          return "the record of " + slot->gameObject().path() + " says " + (holds ? "empty" : "stocked");
      }
      // A customer picking at the unit has the good in hand before the row lets it go.
      if (!unit->IsOnUse && held != row->TotalItems)
        return row->gameObject().path() + " counts " + std::to_string(row->TotalItems) + " goods and holds " +
               std::to_string(held);
      // This adds the row's counter, not the goods seen in its slots, so the unit's sum can be
      // checked even while a customer is picking there.
      inUnit += row->TotalItems;
    }
    if (inUnit != unit->TotalItems)
      return unit->gameObject().name + " counts " + std::to_string(unit->TotalItems) + ", its rows " +
             std::to_string(inUnit);
    store += unit->TotalItems;
  }
  const auto* hub = engine.scene().FindObjectOfType<VornController>(true);
  if (hub && hub->TotalItems != store)
    return "the store counts " + std::to_string(hub->TotalItems) + " goods, its units " + std::to_string(store);
  return "";
}

std::string BotChecks::Cash(engine::Engine& engine, double expected) {
  // The tolerance grows with the sum: at 5000 it is 0.01 + 0.005, so 0.015.
  const double cash = engine.services().Get<engine::Preferences>().GetFloat(VornRef::CashValue);
  // The cash is a float: a sale of cents after thousands is rounded a little.
  if (std::fabs(cash - expected) <= 0.01 + std::fabs(expected) * 1e-6) {
    // Agreement ends the wait, so a later difference gets its full time again.
    cashDiffersSince_ = -1;
    return "";
  }
  const double now = engine.time().time;
  // Only the first differing check sets the start. A difference first seen at 100 s is reported
  // from 101.5 s on, unless a check in between finds the sums equal.
  if (cashDiffersSince_ < 0) cashDiffersSince_ = now;
  if (now - cashDiffersSince_ < kNoticeSeconds) return "";
  return "the cash is " + std::to_string(cash) + ", the sales and spending make " + std::to_string(expected);
}

std::string BotChecks::Visits(engine::Engine& engine) {
  const double now = engine.time().time;
  // The map is rebuilt from the customers found now, which drops those who left and keeps it from
  // growing. A visit is timed from the first check that saw the customer. When a visit is too long
  // the old map stays, so the next check still finds it too long.
  std::map<std::uint64_t, double> still;
  for (const NPC* customer : engine.scene().FindObjectsOfType<NPC>()) {
    const auto it = arrived_.find(customer->instanceId());
    const double since = it == arrived_.end() ? now : it->second;
    if (now - since > kLongestVisit)
      return "a customer has been in the store for " + std::to_string(static_cast<int>(now - since)) + " s";
    still[customer->instanceId()] = since;
  }
  arrived_ = std::move(still);
  return "";
}

std::string BotChecks::Memory(engine::Engine& engine) {
  if (engine.time().time < kSettledSeconds) return "";
  const double now = BotTally::RssMb();
  // The first reading above zero after the settling time becomes the fixed base. From 200 MB the
  // limit is 200 * 1.5 + 64 = 364 MB.
  if (settledMb_ <= 0) settledMb_ = now;
  if (now > settledMb_ * 1.5 + 64)
    return "the memory grew from " + std::to_string(static_cast<int>(settledMb_)) + " MB to " +
           std::to_string(static_cast<int>(now)) + " MB";
  return "";
}
