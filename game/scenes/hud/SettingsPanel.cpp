/*
 * Builds the settings dialog and, as a separate step, attaches the components that make its
 * controls work. BuildSettingsPanel creates the widgets and records pointers to them in the
 * caller's SettingsControls. WireSettings then reads that struct, so it has to run after the
 * build, while the widgets still exist. Entries whose button or slider is null are skipped when
 * wiring. WireSliders also works alone, on whatever span of sliders it is given.
 */
#include "game/scenes/hud/SettingsPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/Palette.h"
#include "game/customize/SliderMods.h"
#include "game/scenes/hud/FullScreenToggle.h"
#include "game/scenes/hud/HudPanel.h"
#include "game/scenes/hud/HudSprites.h"
#include "game/scenes/hud/HudWidgets.h"
#include "vornkit/VornVolumeData.h"

namespace game {

using engine::Color;
using engine::Transform;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::TextAnchor;
using W = HudWidgets;

namespace {

void BuildSliders(const W& w, Transform* frame, SettingsControls& c) {
  struct Row {
    const char* name;
    const char* label;
    std::int32_t mode;
  };
  const Row rows[] = {{"SliderResolution", "分辨率", 0},
                      {"SliderCashierLook", "收银台视角灵敏度", 1},
                      {"SliderLookX", "视角灵敏度 X", 2},
                      {"SliderLookY", "视角灵敏度 Y", 3}};
  float y = -160;
  // The array in SettingsControls sets the number of passes, so rows needs at least as many
  // entries. Rows hang from the top edge, 100 units apart: y is -160, -260, -360, then -460.
  for (std::size_t i = 0; i < c.SettingSliders.size(); ++i, y -= 100) {
    Text& label =
        w.Label(std::string(rows[i].name) + "Label", frame, rows[i].label, 32, W::kInk, TextAnchor::MiddleLeft);
    W::Place(label.gameObject(), {0, 1}, {0, 0.5f}, {56, y}, {340, 60});
    auto& slider = w.SliderBar(rows[i].name, frame, Palette::SignBlue, {460, 48});
    W::Place(slider.gameObject(), {1, 1}, {1, 0.5f}, {-64, y}, {460, 48});
    // A middle position to start from, set without notifying listeners; the SliderMods added in
    // WireSliders brings in the stored value later.
    slider.SetValueWithoutNotify(0.5f);
    c.SettingSliders[i] = {&slider, rows[i].mode};
  }
}

// A switch: an invisible hit area with its label on the left and the on/off
// icon, its first child, on the right.
engine::ui::Button& Switch(const W& w, Transform* frame, const char* name, const char* label, engine::Vector2 at,
                           Image*& icon) {
  Image& hit = w.Picture(name, frame, "", Color(1, 1, 1, 0));
  W::Place(hit.gameObject(), {0, 1}, {0, 0.5f}, at, {262, 76});
  auto& button = hit.gameObject().AddComponent<engine::ui::Button>();
  icon = &w.Picture("Icon", &hit.transform(), HudSprites::kSwitchOff, Color::white());
  // The icon takes no raycasts, so a press on it reaches the hit area that carries the button.
  icon->raycastTarget = false;
  // Both state sprites fill the same 112 by 56 box, whatever their own proportions.
  icon->preserveAspect = false;
  W::Place(icon->gameObject(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {112, 56});
  // The hit area is fully transparent, so the button's visual feedback has to go to the icon.
  button.targetGraphic = icon;
  // Created after the icon, which has to stay the first child.
  Text& text = w.Label("Label", &hit.transform(), label, 32, W::kInk, TextAnchor::MiddleLeft);
  W::Place(text.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {130, 60});
  return button;
}

void BuildToggles(const W& w, Transform* frame, SettingsControls& c) {
  struct Toggle {
    const char* name;
    const char* label;
    Vornkit::Enum::VolumeMode mode;
  };
  const Toggle toggles[] = {{"MusicToggle", "音乐", Vornkit::Enum::VolumeMode::music},
                            {"SoundToggle", "音效", Vornkit::Enum::VolumeMode::sound},
                            {"EffectToggle", "特效", Vornkit::Enum::VolumeMode::effect}};
  const engine::Sprite* on = w.Find(HudSprites::kSwitchOn);
  const engine::Sprite* off = w.Find(HudSprites::kSwitchOff);
  // Switches start at x 56, 346 and 636. Each is 262 wide, which leaves 28 between neighbours and
  // ends the last at 898, inside the dialog's 960.
  for (std::size_t i = 0; i < c.VolumeToggles.size(); ++i) {
    Image* icon = nullptr;
    // The icon must be the first child: the volume toggle shows its state there.
    engine::ui::Button& button =
        Switch(w, frame, toggles[i].name, toggles[i].label, {56 + static_cast<float>(i) * 290, -580}, icon);
    c.VolumeToggles[i] = {&button, toggles[i].mode, icon, on, off};
  }
  Image* icon = nullptr;
  engine::ui::Button& full = Switch(w, frame, "FullScreenToggle", "全屏", {56, -676}, icon);
  // Kept outside the VolumeToggles array, so the loop in WireSettings doesn't give this switch a
  // VornVolumeData.
  c.FullScreen = {&full, Vornkit::Enum::VolumeMode::music, icon, on, off};
}

}  // namespace

engine::GameObject& BuildSettingsPanel(const W& w, Transform* root, SettingsControls& c) {
  engine::GameObject& panel = w.Dialog("PanelSettings", root, "设置", {960, 830});
  // The controls go on the dialog's first child, not on the panel itself, so this relies on the
  // child order that Dialog creates.
  Transform* frame = panel.transform().GetChild(0);
  c.SettingsClose = &w.CloseButton("SettingsClose", frame, 76);
  W::Place(c.SettingsClose->gameObject(), {1, 1}, {0.5f, 0.5f}, {-64, -62}, {76, 76});
  w.KeyHint(*c.SettingsClose, engine::Key::Escape, "", {});  // an "X" needs no hint
  c.SettingsClose->onClick.AddPersistentListener(&HudPanel::Of(panel), &HudPanel::Hide);
  BuildSliders(w, frame, c);
  BuildToggles(w, frame, c);
  Text& note = w.Label("Note", frame, "设置会自动保存", 24, W::kInkSoft);
  W::Place(note.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 28}, {600, 36});
  return panel;
}

// Call this once per built dialog: each call adds new components, and a second Flip listener would
// also run on the same click.
void WireSettings(const SettingsControls& controls) {
  for (const VolumeToggle& t : controls.VolumeToggles) {
    if (!t.button) continue;
    auto& volume = t.button->gameObject().AddComponent<VornVolumeData>();
    volume.Mode = t.mode;
    // The sprite pointers may be null, so each is checked before it is dereferenced; a missing one
    // leaves the component's own icon unchanged.
    if (t.iconOn) volume.ActiveIcon = *t.iconOn;
    if (t.iconOff) volume.InactiveIcon = *t.iconOff;
  }
  if (const VolumeToggle& f = controls.FullScreen; f.button) {
    auto& toggle = f.button->gameObject().AddComponent<FullScreenToggle>();
    // This component is handed its icon image directly, while the volume toggle works from the
    // button's first child.
    toggle.Icon = f.icon;
    toggle.IconOn = f.iconOn;
    toggle.IconOff = f.iconOff;
    f.button->onClick.AddPersistentListener(&toggle, &FullScreenToggle::Flip);
  }
  WireSliders(controls.SettingSliders);
}

void WireSliders(std::span<const ModeSlider> sliders) {
  // The mode number is cast without a check, so callers must pass one that Mode defines.
  for (const ModeSlider& s : sliders)
    if (s.slider) s.slider->gameObject().AddComponent<SliderMods>().Manager = static_cast<Vornkit::Modes::Mode>(s.mode);
}

}  // namespace game
