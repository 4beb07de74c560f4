#pragma once

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

class Scrolling;

namespace game {

class HudWidgets;

// The menu's carousel of playing tips: a glass strip with one card per tip,
// swiped with a finger or the mouse, or stepped with its two arrows (and the
// Left and Right keys). Anchored at the bottom right of `parent`, clear of the
// menu card in landscape and in portrait.
class MenuTips {
 public:
  // Builds it under parent; the arrows click with `click` when there is one.
  static Scrolling& Build(const HudWidgets& w, engine::Transform* parent, engine::AudioSource* click);
};

}  // namespace game
