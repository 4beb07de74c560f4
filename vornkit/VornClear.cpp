/*
 * Rewrites part of an object's name in place.
 */
#include "vornkit/VornClear.h"

#include <string>

#include "engine/core/GameObject.h"

void VornClear::ClearController(engine::GameObject& object) {
  static constexpr std::string_view kOld = "CF2", kNew = "Vorn";
  std::string& name = object.name;
  // The search resumes behind the inserted text: "CF2CF2" becomes "VornVorn".
  for (auto at = name.find(kOld); at != std::string::npos; at = name.find(kOld, at + kNew.size()))
    name.replace(at, kOld.size(), kNew);
}
