#pragma once

#include <string>

namespace Vornkit::Intefaces {

// The hosting activity's advert side, called by method name the way a bridge
// calls into a host it cannot link against ("showInterisitial",
// "showRewardedVideo"). The host reports a watched video back to the bridge.
class IAdvertHost {
 public:
  virtual ~IAdvertHost() = default;
  // False for a method the host does not have.
  virtual bool Call(const std::string& method, const std::string& argument = {}) = 0;
};

}  // namespace Vornkit::Intefaces
