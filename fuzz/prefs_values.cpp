// A saved text read as a number, the way the preferences read a key of
// another kind and the game reads its number fields: never a value that is
// not finite, never a crash.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/prefs/MemoryPreferences.h"
#include "vornkit/NumberText.h"
#include "vornkit/VornBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  double plain = 0;
  if (engine::Preferences::ParsePlainNumber(text, plain) && !std::isfinite(plain)) std::abort();
  engine::MemoryPreferences prefs;
  prefs.SetString("key", text);
  if (!std::isfinite(prefs.GetFloat("key"))) std::abort();
  (void)prefs.GetInt("key");
  if (prefs.GetString("key") != text || prefs.PeekString("key") != text) std::abort();
  if (const auto f = NumberText::TryParseFloat(text); f && !std::isfinite(*f)) std::abort();
  (void)NumberText::TryParseInt(text);
  if (VornBackend::ExtractNumberFromString(text) < 0) std::abort();
  return 0;
}
