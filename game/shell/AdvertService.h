#pragma once

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "vornkit/IAdvertHost.h"

namespace engine {
class Engine;
}

class AdvertPanels;

// The stand-in for the hosting activity's advert network, called by the
// bridge by method name. Interstitials are a short closable house advert,
// paced here: at most one every kInterstitialInterval seconds. A rewarded
// video is a panel counting down kRewardSeconds, after which the reward is
// reported to the bridge through showRewardedVideo. The panels are built on
// first use on a canvas of their own that survives scene changes.
class AdvertService : public Vornkit::Intefaces::IAdvertHost {
 public:
  static constexpr float kInterstitialInterval = 180;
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
  int interstitialsRequested() const { return interstitialRequests_; }
  int interstitialsShown() const { return interstitials_; }
  int rewardedRequested() const { return rewardedRequests_; }

 private:
  engine::Engine& engine_;
  engine::Ref<AdvertPanels> panels_;
  std::optional<float> lastInterstitial_;
  int interstitialRequests_ = 0;
  int interstitials_ = 0;
  int rewardedRequests_ = 0;
};
