/*
 * Passes advert requests to the host service and pays the reward into the stored cash. Awake puts
 * the first bridge into a service slot, which Instance reads. Requests do nothing when no host is
 * provided.
 */
#include "game/core/AdManager.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "game/core/VornRef.h"
#include "vornkit/IAdvertHost.h"

AdManager* AdManager::Instance(engine::Engine& engine) {
  const Slot* slot = engine.services().Find<Slot>();
  return slot ? slot->bridge.get() : nullptr;
}

void AdManager::Awake() {
  engine::Services& services = engine().services();
  Slot* slot = services.Find<Slot>();
  if (!slot) {
    auto fresh = std::make_shared<Slot>();
    slot = fresh.get();
    services.Provide<Slot>(std::move(fresh));
  }
  // Returning here leaves the slot on the first bridge, and the duplicate never reaches
  // DontDestroyOnLoad.
  if (slot->bridge && slot->bridge.get() != this) {
    scene().Destroy(gameObject());
    return;
  }
  slot->bridge = this;
  scene().DontDestroyOnLoad(gameObject());
}

void AdManager::ShowAD() {
  if (auto* host = engine().services().Find<Vornkit::Intefaces::IAdvertHost>()) host->Call("showInterisitial");
}

void AdManager::ShowVideo(const std::string& index) {
  if (auto* host = engine().services().Find<Vornkit::Intefaces::IAdvertHost>()) host->Call("showRewardedVideo", index);
}

void AdManager::showRewardedVideo(const std::string& index) {
  if (index != "GetMoney") return;
  // Adds to the stored value, so 50 becomes 250; without preferences the reward is dropped.
  if (auto* prefs = engine().services().Find<engine::Preferences>())
    prefs->SetFloat(VornRef::CashValue, prefs->GetFloat(VornRef::CashValue) + 200);
}
