// The world records as a damaged or hostile save may hold them: the restore,
// then every record operation with each stored line as its ID. Whatever the
// text, nothing crashes, every record that cannot be read is still stored
// afterwards, and every instance id handed out is one a record can hold.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPreferences.h"
#include "game/core/IWorldRestorer.h"
#include "game/core/VornController.h"
#include "game/core/VornRef.h"
#include "game/core/WorldRecord.h"
#include "vornkit/NumberText.h"
#include "vornkit/VornParseError.h"

namespace {

constexpr std::size_t kMostOperations = 16;

class CheckingRestorer : public IWorldRestorer {
 public:
  void Restore(const WorldRecord& record, engine::Vector3, engine::Vector3) override {
    if (record.line().size() > WorldRecordCache::kLongestRecord) std::abort();
  }
};

struct World {
  engine::Engine engine{engine::EngineConfig{1, false}};
  std::shared_ptr<engine::MemoryPreferences> prefs = std::make_shared<engine::MemoryPreferences>();
  VornController* controller = nullptr;
  engine::GameObject* box = nullptr;

  World() {
    engine.log().SetEcho(false);
    engine.Provide<engine::Preferences>(prefs);
    controller = &engine.scene().Create("Controller").AddComponent<VornController>();
    engine.scene().Create("Restorer").AddComponent<CheckingRestorer>();
    box = &engine.scene().Create("Interactive Box");
  }
};

bool Readable(std::string_view line) {
  return line.size() <= WorldRecordCache::kLongestRecord && WorldRecord::Split(line).has_value();
}

void Operate(World& w, const std::string& id) {
  try {
    w.controller->AddDataObject(id);
    if (const auto r = WorldRecord::Split(id)) {
      w.box->name = std::string(r->name());
      const int count = NumberText::TryParseInt(r->field(4)).value_or(0);
      w.controller->SaveDataObject(*w.box, std::string(r->icon()), std::string(r->title()), count, {1, 2, 3},
                                   {0, 90, 0}, std::string(r->instance()));
    }
    std::int32_t count = 0;
    w.controller->UpdateDataObject(id, 1, count);
    w.controller->RemoveObject(id);
  } catch (const VornParseError&) {
    // A field 3 or 4 that is not a number ends the operation, as it should.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World w;
  w.engine.log().Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  w.prefs->SetString(VornRef::ContainerGamePlay, text);
  w.controller->LoadAllData();
  if (!WorldRecord::IsInstanceId(w.controller->NewInstanceId())) std::abort();

  const std::vector<std::string_view> lines = WorldRecord::SplitLines(text);
  std::vector<std::string> unread;
  for (std::string_view line : lines)
    if (!Readable(line)) unread.emplace_back(line);
  for (std::size_t i = 0; i < lines.size() && i < kMostOperations; ++i) Operate(w, std::string(lines[i]));

  const std::string after = w.prefs->GetString(VornRef::ContainerGamePlay);
  for (const std::string& line : unread)
    if (after.find(line) == std::string::npos) std::abort();
  for (std::string_view line : WorldRecord::SplitLines(after))
    if (const auto r = WorldRecord::Split(line);
        r && !r->instance().empty() && !WorldRecord::IsInstanceId(r->instance()))
      std::abort();
  return 0;
}
