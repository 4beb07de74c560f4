/*
 * Keeps preferences in a sorted map, so Keys lists them in key order and nothing outlives the
 * object.
 */
#include "engine/prefs/MemoryPreferences.h"

namespace engine {

std::vector<std::string> MemoryPreferences::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [k, v] : values_) keys.push_back(k);
  return keys;
}

const PrefValue* MemoryPreferences::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void MemoryPreferences::Store(std::string_view key, PrefValue value) {
  // Counts every call, even one that stores an equal value.
  ++writes_;
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

}  // namespace engine
