#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/core/VornAudioManager.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/core/VornMods.h"
#include "game/core/VornTransform.h"
#include "game/core/VornUI.h"
#include "game/core/Vorndata.h"
#include "game/customize/SliderMods.h"
#include "game/player/VornCharacter.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/StoreBuilder.h"
#include "game/scenes/StoreSetup.h"

namespace storecore {

// A one-second clip, so that a source reads as playing right after Play.
inline std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
  return std::make_shared<engine::AudioClip>(name, std::vector<float>(8000, 0.0f), 1, 8000);
}

inline engine::AudioSource& AddSource(engine::GameObject& o, const std::string& clip) {
  auto& s = o.AddComponent<engine::AudioSource>();
  s.clip = Clip(clip);
  return s;
}

// A headless engine with a store in memory, the UI and the null renderer.
struct Headless {
  engine::Engine engine{engine::EngineConfig{3, false}};
  std::shared_ptr<engine::MemoryPreferences> prefs;
  std::shared_ptr<engine::NullRenderer> renderer = std::make_shared<engine::NullRenderer>();

  explicit Headless(std::shared_ptr<engine::MemoryPreferences> store = std::make_shared<engine::MemoryPreferences>())
      : prefs(std::move(store)) {
    engine.Provide<engine::Preferences>(prefs);
    engine.Provide<engine::Input>(std::make_shared<engine::Input>());
    engine.Provide<engine::ui::UiSystem>(std::make_shared<engine::ui::UiSystem>(engine));
    engine.Provide<engine::Renderer>(renderer);
  }
  engine::Scene& scene() { return engine.scene(); }
  void Step(int frames = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) engine.Step(dt);
  }
  // Steps frames of dt until at least seconds of game time have passed.
  void Run(float seconds, float dt = 0.05f) {
    const float end = engine.time().time + seconds;
    while (engine.time().time < end) engine.Step(dt);
  }
};

// The game scene's core, wired by the game's own setup: the controller object
// with its companions and music, the HUD texts, the fixed buttons, the panels, the
// notification template, two settings sliders, the level-up sound, the flags.
struct GameCore : Headless {
  engine::GameObject* controllerObject = nullptr;
  VornController* controller = nullptr;
  VornUI* ui = nullptr;
  VornLinker* linker = nullptr;
  VornMods* mods = nullptr;
  engine::AudioSource* music = nullptr;
  engine::AudioSource* levelUp = nullptr;
  engine::GameObject* notifications = nullptr;
  BooleanManager* flags = nullptr;
  game::HudRefs hud;
  std::vector<SliderMods*> sliders;

  explicit GameCore(std::shared_ptr<engine::MemoryPreferences> store = std::make_shared<engine::MemoryPreferences>(),
                    bool blockTutorial = false)
      : Headless(std::move(store)) {
    engine::Scene& s = scene();
    engine::SceneBatch batch(s);
    flags = &s.Create("Player").AddComponent<BooleanManager>();

    BuildHud();
    const game::ControllerRefs c = game::SetupController(engine, hud, game::StoreRefs{}, nullptr);
    controllerObject = c.object;
    controller = c.controller;
    ui = c.ui;
    linker = c.linker;
    mods = c.mods;
    music = controllerObject->transform().GetChild(0)->gameObject().GetComponent<engine::AudioSource>();
    controller->BlockTutorial = blockTutorial;
    // The settings panel's sliders, inactive with their panel.
    for (auto mode : {Vornkit::Modes::Mode::Resolution, Vornkit::Modes::Mode::LookSensX}) {
      engine::ui::Slider& slider =
          engine::ui::UiFactory::CreateSlider(s, "Slider", &ui->PanelSettings->transform(), {}, {300, 40});
      auto& m = slider.gameObject().AddComponent<SliderMods>();
      m.Manager = mode;
      sliders.push_back(&m);
    }
  }

  // The live pop-ups: the template's copies under the holder.
  std::vector<std::string> Popups() const {
    std::vector<std::string> out;
    for (engine::Transform* child : notifications->transform().children()) {
      engine::GameObject& o = child->gameObject();
      if (&o == controller->NotificationPref || o.isDestroyed()) continue;
      auto* text = o.GetComponentInChildren<engine::ui::Text>(true);
      out.push_back(text ? text->text : "?");
    }
    return out;
  }

 private:
  // A HUD of the texts, the fixed buttons, the panels and the notification
  // template, which the game's setup wires to the controller.
  void BuildHud() {
    using engine::ui::UiFactory;
    engine::Scene& s = scene();
    levelUp = &AddSource(s.Create("WinsoundNextLevel"), "win");

    engine::Transform* canvas = &UiFactory::CreateCanvas(s, "Canvas").transform();
    hud.NameStore = &UiFactory::CreateText(s, "NameStore", canvas, "", 30, {0, 500}, {400, 60});
    hud.CashValue = &UiFactory::CreateText(s, "CashValue", canvas, "", 30, {0, 440}, {400, 60});
    hud.StoreLevel = &UiFactory::CreateText(s, "StoreLevel", canvas, "", 30, {0, 380}, {400, 60});
    hud.LevelValueFill =
        &UiFactory::CreateImage(s, "LevelValueFill", canvas, engine::Color::green(), {0, 330}, {400, 20});
    hud.LevelValueFill->fillAmount = 0.5f;  // the scene's value, replaced at first launch

    int y = 0;
    const auto button = [&](const char* name) {
      y += 70;
      return &UiFactory::CreateButton(s, name, canvas, name, {-800, 300.0f - static_cast<float>(y)}, {200, 60});
    };
    hud.TurnOff = button("TurnOff");
    hud.SettingBtn = button("SettingBtn");
    hud.TutorialBtn = button("TutorialBtn");
    hud.ActiveEraser = button("ActiveEraser");
    hud.EmptyHand = button("EmptyHand");
    hud.SoundBtn = button("SoundBtn");

    const auto panel = [&](const char* name) {
      engine::GameObject& p = UiFactory::CreateObject(s, name, canvas, {}, {800, 600});
      p.SetActive(false);
      return &p;
    };
    hud.PanelLoginName = panel("PanelLoginName");
    hud.PanelComputer = panel("PanelComputer");
    hud.PanelSettings = panel("PanelSettings");
    hud.PanelTutorial0 = panel("PanelTutorial0");
    hud.PanelTutorial1 = panel("PanelTutorial1");

    notifications = &UiFactory::CreateObject(s, "Notifications", canvas, {0, 200}, {600, 400});
    engine::GameObject& pref =
        UiFactory::CreateObject(s, "NotificationPref", &notifications->transform(), {}, {600, 60});
    pref.transform().SetLocalScale({0.9f, 0.9f, 1});
    UiFactory::CreateText(s, "Text", &pref.transform(), "", 28, {}, {600, 60});
    pref.SetActive(false);
    hud.NotificationPref = &pref;
  }
};

}  // namespace storecore
