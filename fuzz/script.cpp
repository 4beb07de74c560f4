// The --script file as anyone may write it: the parser either takes the text
// or says why in one error, and never crashes on it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScriptDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ScriptDriver script;
  std::string error;
  const bool parsed = script.Parse(text, "fuzz.txt", error);
  if (!parsed && error.empty()) std::abort();
  return 0;
}
