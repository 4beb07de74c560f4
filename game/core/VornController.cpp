#include "game/core/VornController.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Engine.h"
#include "game/core/VornRef.h"
#include "game/core/WorldRecord.h"
#include "game/stock/VornBox.h"
#include "vornkit/VornBackend.h"

using Vornkit::Enum::DataType;

namespace {

// An ID the operations accept: seven fields, a name, and no line break (which
// would split it into two records on the next read).
std::optional<WorldRecord> ParseId(const std::string& ID) {
  if (ID.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  auto id = WorldRecord::Split(ID);
  if (!id || id->name().empty()) return std::nullopt;
  return id;
}

void Append(std::string& out, std::string_view line) {
  if (!out.empty()) out += '\n';
  out += line;
}

std::string Join(const std::vector<std::string_view>& lines) {
  std::string out;
  for (std::string_view l : lines) Append(out, l);
  return out;
}

}  // namespace

engine::Preferences& VornController::store() const { return engine().services().Get<engine::Preferences>(); }

void VornController::AddDataObject(const std::string& ID) {
  engine::Preferences& prefs = store();
  const std::string text = prefs.GetString(VornRef::ContainerGamePlay);
  const std::vector<std::string_view> lines = WorldRecord::SplitLines(text);
  if (lines.empty()) {
    VornBackend::SaveData(prefs, VornRef::ContainerGamePlay, ID, DataType::stringV);
    return;
  }
  if (ID.empty()) return;
  const std::optional<WorldRecord> id = ParseId(ID);
  if (!id) return;
  const RecordKey key = id->key();
  const bool exists = std::any_of(lines.begin(), lines.end(), [&](std::string_view line) {
    const auto r = WorldRecord::Split(line);
    return r && r->TryKey() == key;
  });
  std::string out = Join(lines);
  if (!exists) Append(out, ID);
  VornBackend::SaveData(prefs, VornRef::ContainerGamePlay, out, DataType::stringV);
}

void VornController::SaveDataObject(const engine::GameObject& ModelObject, const std::string& NameIcon,
                                    const std::string& ItemTitle, int totalItems, engine::Vector3 NewPos,
                                    engine::Vector3 NewRot) {
  engine::Preferences& prefs = store();
  engine::Log& log = engine().log();
  const std::string text = prefs.GetString(VornRef::ContainerGamePlay);
  std::string out;
  out.reserve(text.size() + 64);
  for (std::string_view line : WorldRecord::SplitLines(text)) {
    const auto r = WorldRecord::Split(line);
    if (!r) continue;  // a malformed record is dropped here
    const std::int32_t used = r->used();
    const std::int32_t count = r->count();
    const bool match =
        r->name() == ModelObject.name && r->title() == ItemTitle && r->icon() == NameIcon && count == totalItems;
    if (!match) {
      Append(out, line);
      continue;
    }
    // Vector3's == is "squared distance below 1e-10".
    const bool samePos = VornBackend::StringToVector3(log, std::string(r->position())) == NewPos;
    const bool sameRot = VornBackend::StringToVector3(log, std::string(r->rotation())) == NewRot;
    if (samePos && sameRot) {
      Append(out, line);
      continue;
    }
    const std::string pos = samePos ? std::string(r->position()) : VornBackend::Vector3ToString(NewPos);
    const std::string rot = sameRot ? std::string(r->rotation()) : VornBackend::Vector3ToString(NewRot);
    Append(out, WorldRecord::Compose(r->name(), r->title(), r->icon(), used, count, pos, rot));
  }
  VornBackend::SaveData(prefs, VornRef::ContainerGamePlay, out, DataType::stringV);
}

void VornController::UpdateDataObject(const std::string& ID, int Removed, VornBox& Box) {
  engine::Preferences& prefs = store();
  engine::Log& log = engine().log();
  const std::string text = prefs.GetString(VornRef::ContainerGamePlay);
  std::vector<std::string_view> lines = WorldRecord::SplitLines(text);
  if (lines.empty() || ID.empty()) return;
  const std::optional<WorldRecord> id = ParseId(ID);
  if (!id) return;
  const RecordKey key = id->key();
  // Computed wide and clamped: a count never wraps around.
  const std::int64_t wide = static_cast<std::int64_t>(key.count) - Removed;
  const auto newCount = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      wide, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  const std::string updated = WorldRecord::Compose(
      key.name, key.title, key.icon, key.used, newCount,
      VornBackend::Vector3ToString(VornBackend::StringToVector3(log, std::string(id->position()))),
      VornBackend::Vector3ToString(VornBackend::StringToVector3(log, std::string(id->rotation()))));
  for (std::string_view& line : lines) {
    const auto r = WorldRecord::Split(line);
    if (!r) continue;
    if (r->key() != key) continue;
    Box.CountItems = newCount;
    line = updated;
    VornBackend::SaveData(prefs, VornRef::ContainerGamePlay, Join(lines), DataType::stringV);
    return;
  }
}

void VornController::RemoveObject(const std::string& ID) {
  engine::Preferences& prefs = store();
  const std::string text = prefs.GetString(VornRef::ContainerGamePlay);
  const std::vector<std::string_view> lines = WorldRecord::SplitLines(text);
  if (lines.empty() || ID.empty()) return;
  const std::optional<WorldRecord> id = ParseId(ID);
  if (!id) return;
  const RecordKey key = id->key();
  std::string out;
  out.reserve(text.size());
  for (std::string_view line : lines) {
    const auto r = WorldRecord::Split(line);
    if (r && r->TryKey() == key) continue;
    Append(out, line);
  }
  VornBackend::SaveData(prefs, VornRef::ContainerGamePlay, out, DataType::stringV);
}
