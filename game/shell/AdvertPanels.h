#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

namespace engine {
class Engine;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

// The rewarded-video panel on its own canvas "AdvertCanvas", drawn above
// everything and kept across scene changes: a countdown, then the reward goes
// to the bridge. While it runs it is the top dialog.
class AdvertPanels : public engine::Behaviour {
 public:
  engine::GameObject* PanelRewarded = nullptr;
  engine::ui::Text* RewardTitle = nullptr;
  engine::ui::Text* Countdown = nullptr;

  // Builds the canvas and the panel (hidden) and returns their behaviour.
  static AdvertPanels& Create(engine::Engine& engine);

  // Counts down seconds, then reports the reward to the bridge. A request
  // while a video runs is ignored; false then.
  bool PlayRewarded(const std::string& reward, float seconds);
  bool isRewardedPlaying() const { return rewarding_; }

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Coroutine Rewarded(std::string reward, float seconds);
  bool rewarding_ = false;
};
