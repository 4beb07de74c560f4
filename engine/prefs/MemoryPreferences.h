#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/prefs/Preferences.h"

namespace engine {

// A store that lives in memory only: tests, and runs that must not touch disk.
class MemoryPreferences final : public Preferences {
 public:
  std::vector<std::string> Keys() const override;
  // Number of writes so far (tests use it to prove that nothing was written).
  long writeCount() const { return writes_; }

 protected:
  const PrefValue* Find(std::string_view key) const override;
  void Store(std::string_view key, PrefValue value) override;

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
  long writes_ = 0;
};

}  // namespace engine
