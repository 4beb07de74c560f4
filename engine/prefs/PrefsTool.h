#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

// The save inspector behind "vornmart --data-dir DIR prefs ...":
//   dump                          every key, one line each: key, kind, value (tab-separated;
//                                 "\" written as \\, tab and line breaks as \t \n \r, NUL as
//                                 \0, any other control byte or byte that is not UTF-8 as \xNN)
//   get KEY                       the value alone (exit 1 when the key is missing)
//   set KEY text|float|int VALUE  stores the value; a number that does not parse is
//                                 refused before anything is opened
// Exit codes: 0 done, 1 the save cannot be used or the key is missing, 2 bad arguments.
int RunPrefsTool(const std::filesystem::path& dataDir, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err);

}  // namespace engine
