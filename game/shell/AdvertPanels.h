#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

namespace engine {
class Engine;
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// The two advert panels on their own canvas "AdvertCanvas", drawn above
// everything and kept across scene changes: the house advert (closable, and
// closing itself after kInterstitialSeconds) and the rewarded video (a
// countdown, then the reward goes to the bridge).
class AdvertPanels : public engine::Behaviour {
 public:
  static constexpr float kInterstitialSeconds = 4;

  engine::GameObject* PanelInterstitial = nullptr;
  engine::ui::Button* BtnClose = nullptr;
  engine::GameObject* PanelRewarded = nullptr;
  engine::ui::Text* RewardTitle = nullptr;
  engine::ui::Text* Countdown = nullptr;

  // Builds the canvas and both panels (hidden) and returns their behaviour.
  static AdvertPanels& Create(engine::Engine& engine);

  void Awake() override;
  void ShowInterstitial();
  void CloseInterstitial();
  // Counts down seconds, then reports the reward to the bridge. A request
  // while a video runs is ignored; false then.
  bool PlayRewarded(const std::string& reward, float seconds);
  bool isRewardedPlaying() const { return rewarding_; }

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Coroutine CloseLater(int ticket);
  engine::Coroutine Rewarded(std::string reward, float seconds);
  int interstitialTicket_ = 0;
  bool rewarding_ = false;
};
