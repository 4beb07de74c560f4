// The scene data file of VornBackend: DATA/Resources/data.json, read and
// written as JSON.

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <system_error>

#include "vornkit/VornBackend.h"

namespace {

// The sample record the file starts with, and the name its second save gives it.
const std::string kSampleName = "张伟";
const std::string kRenamedSample = "李娜";
constexpr int kSampleAge = 30;

// The file holds one small record: a larger or deeper document is not ours,
// and its parse, copy and write would recurse once per level.
constexpr std::uintmax_t kLargestFile = 1 << 20;
constexpr int kDeepestNesting = 64;

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// How deep the arrays and objects of a JSON text nest, strings skipped; it
// stops counting past limit.
int Nesting(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) break;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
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
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > kLargestFile) {
    log.Error(path.string() + " is larger than " + std::to_string(kLargestFile) + " bytes; it is left as it is");
    return std::nullopt;
  }
  const std::optional<std::string> text = ReadText(path);
  if (!text) {
    log.Error("Cannot read " + path.string());
    return std::nullopt;
  }
  if (Nesting(*text, kDeepestNesting) > kDeepestNesting) {
    log.Error(path.string() + " nests deeper than " + std::to_string(kDeepestNesting) +
              " levels of arrays and objects; it is left as it is");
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
