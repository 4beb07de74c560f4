// DATA/Resources/data.json as anything may have left it: reading and saving
// never crash, and a file the game cannot read is left exactly as it was.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "vornkit/VornBackend.h"

namespace {

// mkdtemp overwrites the trailing X's inside pattern's own buffer, so pattern has to be mutable.
// The result points into that buffer, and the returned path copies it before pattern is destroyed.
std::filesystem::path DataFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vm-fuzz-json-XXXXXX").string();
  const char* made = mkdtemp(pattern.data());
  if (!made) std::abort();
  std::filesystem::create_directories(VornBackend::DataScenePath(made).parent_path());
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path folder = DataFolder();
  const std::filesystem::path file = VornBackend::DataScenePath(folder);
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // backend opens the file.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  engine::Log log;
  log.SetEcho(false);
  const bool readable = VornBackend::DataItemsScene(log, folder).has_value();
  const bool saved = VornBackend::SaveDataScene(log, folder, {});
  // Loading and saving must agree on the same bytes. Reading comes first because a successful save
  // may replace them.
  if (readable != saved) std::abort();
  if (!saved) {
    std::ifstream in(file, std::ios::binary);
    if (std::string(std::istreambuf_iterator<char>(in), {}) != text) std::abort();
  }
  return 0;
}
