// Advert stand-ins of VornBackend. The game's adverts go through the advert
// bridge; these only say in the log what was asked.

#include "vornkit/VornBackend.h"

bool VornBackend::ShowRewardAds(engine::Log& log) {
  log.Info("Show Ads Reward");
  return true;
}

bool VornBackend::ShowBannerAds(engine::Log& log) {
  log.Info("Show Banner; False");
  return false;
}

bool VornBackend::ShowIntertitialAds(engine::Log& log) {
  log.Info("Show Intertitial; False");
  return false;
}

bool VornBackend::inisilizeAds(engine::Log& log) {
  log.Info("Inisilize Ads; False");
  return false;
}
