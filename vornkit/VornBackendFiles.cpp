// The scene data file of VornBackend: DATA/Resources/data.json, read and
// written as JSON.

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "vornkit/VornBackend.h"

namespace {

// The sample record the file starts with, and the name its second save gives it.
const std::string kSampleName = "张伟";
const std::string kRenamedSample = "李娜";
constexpr int kSampleAge = 30;

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// Through a file beside it, so that a failed write leaves the old file whole.
bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  const std::filesystem::path fresh = path.string() + ".new";
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    if (!(out << text) || !out.flush()) return false;
  }
  std::filesystem::rename(fresh, path, ec);
  if (ec) std::filesystem::remove(fresh, ec);
  return !ec;
}

// The document in the file, or nothing (logged) when it cannot be read or is not JSON.
std::optional<nlohmann::json> ReadJson(engine::Log& log, const std::filesystem::path& path) {
  const std::optional<std::string> text = ReadText(path);
  if (!text) {
    log.Error("Cannot read " + path.string());
    return std::nullopt;
  }
  nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
  if (document.is_discarded()) {
    log.Error(path.string() + " is not valid JSON");
    return std::nullopt;
  }
  return document;
}

}  // namespace

std::filesystem::path VornBackend::DataScenePath(const std::filesystem::path& dataFolder) {
  return dataFolder / "Resources" / "data.json";
}

std::optional<nlohmann::json> VornBackend::DataItemsScene(engine::Log& log, const std::filesystem::path& dataFolder) {
  const std::filesystem::path path = DataScenePath(dataFolder);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  return ReadJson(log, path);
}

bool VornBackend::SaveDataScene(engine::Log& log, const std::filesystem::path& dataFolder,
                                const std::vector<engine::GameObject*>& /*ListObject*/) {
  const std::filesystem::path path = DataScenePath(dataFolder);
  std::error_code ec;
  nlohmann::json document = {{"name", kSampleName}, {"age", kSampleAge}};
  if (std::filesystem::exists(path, ec)) {
    std::optional<nlohmann::json> old = ReadJson(log, path);
    if (!old) return false;  // a file we cannot read is left as it is
    document = std::move(*old);
    if (document.is_object() && document.value("name", nlohmann::json()) == kSampleName)
      document["name"] = kRenamedSample;
  }
  if (WriteText(path, document.dump(2))) return true;
  log.Error("Cannot write " + path.string());
  return false;
}
