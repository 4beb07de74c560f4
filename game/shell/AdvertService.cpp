/*
 * Answers advert calls by method name: interstitials are only counted and logged, rewarded videos
 * go on to AdvertPanels, which is created on first use and kept in panels_.
 */
#include "game/shell/AdvertService.h"

#include <memory>

#include "engine/core/Engine.h"
#include "game/shell/AdvertPanels.h"

AdvertService& AdvertService::Install(engine::Engine& engine) {
  auto service = std::make_shared<AdvertService>(engine);
  // One shared object is registered under both types, so users of the interface and of the
  // concrete class see the same counters and panels.
  engine.services().Provide<AdvertService>(service);
  engine.services().Provide<Vornkit::Intefaces::IAdvertHost>(service);
  return *service;
}

bool AdvertService::Call(const std::string& method, const std::string& argument) {
  if (method == "showInterisitial") {
    showInterisitial();
    return true;
  }
  if (method == "showRewardedVideo") {
    showRewardedVideo(argument);
    return true;
  }
  engine_.log().Error("No advert method named " + method);
  return false;
}

AdvertPanels& AdvertService::panels() {
  if (!panels_) panels_ = &AdvertPanels::Create(engine_);
  return *panels_;
}

void AdvertService::showInterisitial() {
  ++interstitialRequests_;
  engine_.log().Info("Interstitial advert requested: none shown (no advert network on the desktop)");
}

void AdvertService::showRewardedVideo(const std::string& reward) {
  // Counted before PlayRewarded() can refuse, so requests made during a running video are
  // included.
  ++rewardedRequests_;
  panels().PlayRewarded(reward, kRewardSeconds);
}
