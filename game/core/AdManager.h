#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
}

// The advert bridge: asks the advert host (the hosting activity, or the
// desktop's stand-in) for interstitials and rewarded videos, and is told when a rewarded
// video has been watched. One per process: the first one created keeps itself
// across scene changes; any later one destroys its own object.
class AdManager : public engine::Behaviour {
 public:
  // The bridge in use, or null. Kept in a service slot, since there are no globals.
  static AdManager* Instance(engine::Engine& engine);

  void Awake() override;

  // Asks for an interstitial advert.
  void ShowAD();
  // Asks for a rewarded video for the reward index.
  void ShowVideo(const std::string& index);
  // The report of a watched rewarded video: "GetMoney" adds 200 to the cash.
  void showRewardedVideo(const std::string& index);

  // The service slot behind Instance.
  struct Slot {
    engine::Ref<AdManager> bridge;
  };
};
