#pragma once

#include <string>

#include "engine/core/Object.h"
#include "vornkit/IAdvertHost.h"

namespace engine {
class Engine;
}

class AdvertPanels;

// The stand-in for the hosting activity's advert network, called by the
// bridge by method name. A desktop has no advert network: every interstitial
// request is answered at once with "none shown" (logged and counted), and
// nothing covers the game. A rewarded video, which the player asks for, is a
// panel counting down kRewardSeconds, after which the reward is reported to
// the bridge through showRewardedVideo. The panel is built on first use on a
// canvas of its own that survives scene changes.
class AdvertService : public Vornkit::Intefaces::IAdvertHost {
 public:
  static constexpr float kRewardSeconds = 5;

  explicit AdvertService(engine::Engine& engine) : engine_(engine) {}

  // Provides a new service to the engine and returns it.
  static AdvertService& Install(engine::Engine& engine);

  // Calls a method by its name: "showInterisitial" without argument,
  // "showRewardedVideo" with the reward name. False for an unknown name.
  bool Call(const std::string& method, const std::string& argument = {}) override;
  void showInterisitial();
  void showRewardedVideo(const std::string& reward);

  // The panels, built when first needed.
  AdvertPanels& panels();
  // Interstitial requests, every one answered "none shown".
  int interstitialsRequested() const { return interstitialRequests_; }
  int rewardedRequested() const { return rewardedRequests_; }

 private:
  engine::Engine& engine_;
  engine::Ref<AdvertPanels> panels_;
  int interstitialRequests_ = 0;
  int rewardedRequests_ = 0;
};
