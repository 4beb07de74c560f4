#include "game/shell/AdvertService.h"

#include <memory>

#include "engine/core/Engine.h"
#include "game/shell/AdvertPanels.h"

AdvertService& AdvertService::Install(engine::Engine& engine) {
  auto service = std::make_shared<AdvertService>(engine);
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
  const float now = engine_.time().realtimeSinceStartup;
  if (lastInterstitial_ && now - *lastInterstitial_ < kInterstitialInterval) return;
  AdvertPanels& p = panels();
  // A running video keeps the screen; the request does not count then.
  if (p.isRewardedPlaying()) return;
  lastInterstitial_ = now;
  ++interstitials_;
  p.ShowInterstitial();
}

void AdvertService::showRewardedVideo(const std::string& reward) {
  ++rewardedRequests_;
  AdvertPanels& p = panels();
  p.CloseInterstitial();
  p.PlayRewarded(reward, kRewardSeconds);
}
