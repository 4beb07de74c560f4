#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "vornkit/VornEnums.h"

namespace engine {
class GameObject;
class Transform;
struct Sprite;
namespace ui {
class Button;
class Image;
class Slider;
}  // namespace ui
}  // namespace engine

namespace game {

class HudWidgets;

// A settings slider and the SliderMods `Mode` number it is meant for
// (0 Resolution, 1 CashierLook, 2 LookSensX, 3 LookSensY, 4-6 ColorR/G/B).
struct ModeSlider {
  engine::ui::Slider* slider = nullptr;
  std::int32_t mode = 0;
};

// A volume toggle: the button for VornVolumeData, its mode, the image of its
// first child (where the on/off icon goes) and the two icons.
struct VolumeToggle {
  engine::ui::Button* button = nullptr;
  Vornkit::Enum::VolumeMode mode = Vornkit::Enum::VolumeMode::music;
  engine::ui::Image* icon = nullptr;
  const engine::Sprite* iconOn = nullptr;
  const engine::Sprite* iconOff = nullptr;
};

// The settings dialog "PanelSettings", the same in the menu and in the store:
// sliders Resolution, CashierLook, LookSensX, LookSensY, the volume toggles
// music, sound, effect, the full-screen switch and the close button.
struct SettingsControls {
  std::array<ModeSlider, 4> SettingSliders{};
  std::array<VolumeToggle, 3> VolumeToggles{};
  VolumeToggle FullScreen;  // its mode is unused
  engine::ui::Button* SettingsClose = nullptr;
};

// Builds the dialog under root, hidden, and returns it. Its close button hides it.
engine::GameObject& BuildSettingsPanel(const HudWidgets& w, engine::Transform* root, SettingsControls& out);

// Gives the toggles their VornVolumeData and the sliders their SliderMods,
// which load the stored values when they start.
void WireSettings(const SettingsControls& controls);
void WireSliders(std::span<const ModeSlider> sliders);

}  // namespace game
