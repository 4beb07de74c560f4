/*
 * Checks how settings widgets, preferences and audio sources follow one another. A slider or
 * toggle loads its stored value when it starts and writes a change to the preferences at once; the
 * audio component reads the preferences during a frame step, so volume checks come after a Step.
 * Sound cues are tested apart from that: a random pick from a set, and the click hooked onto
 * buttons found at start. The scenes here are built by hand on Headless, without the game core.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "game/core/VornAudioManager.h"
#include "game/customize/SliderMods.h"
#include "tests/storecore/StoreCoreScene.h"
#include "vornkit/VornAudio.h"
#include "vornkit/VornBackend.h"
#include "vornkit/VornVolumeData.h"

using engine::ui::UiFactory;
using storecore::Headless;
using Vornkit::Enum::VolumeMode;
using Vornkit::Modes::Mode;

namespace {

struct SliderScene : Headless {
  engine::Transform* canvas = &UiFactory::CreateCanvas(scene(), "Canvas").transform();
  SliderMods& Add(Mode mode) {
    engine::ui::Slider& slider = UiFactory::CreateSlider(scene(), "Slider", canvas, {}, {300, 40});
    auto& m = slider.gameObject().AddComponent<SliderMods>();
    // The mode is set before the first Step, because the slider loads the value for its mode in
    // that step.
    m.Manager = mode;
    return m;
  }
  static engine::ui::Slider& SliderOf(SliderMods& m) { return *m.gameObject().GetComponent<engine::ui::Slider>(); }
};

}  // namespace

TEST(SliderTest, SettingsStartInTheMiddleAndColoursAsStored) {
  SliderScene s;
  s.prefs->SetFloat("CashierLook", 0.8f);
  s.prefs->SetFloat("_Colorg", 0.25f);
  // The stored flag says whether the key must exist after start: a missing setting is written as
  // 0.5, while a missing colour is shown as 0 and left unwritten.
  struct Case {
    Mode mode;
    std::string key;
    float want;
    bool stored;
  };
  const std::vector<Case> cases = {
      {Mode::Resolution, "resolution", 0.5f, true}, {Mode::CashierLook, "CashierLook", 0.8f, true},
      {Mode::LookSensX, "LookXValue", 0.5f, true},  {Mode::LookSensY, "LookYValue", 0.5f, true},
      {Mode::ColorR, "_Colorr", 0.0f, false},       {Mode::ColorG, "_Colorg", 0.25f, true},
      {Mode::ColorB, "_Colorb", 0.0f, false}};
  std::vector<SliderMods*> mods;
  for (const Case& c : cases) mods.push_back(&s.Add(c.mode));
  s.Step();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].key);
    EXPECT_FLOAT_EQ(SliderScene::SliderOf(*mods[i]).value(), cases[i].want);
    EXPECT_EQ(s.prefs->HasKey(cases[i].key), cases[i].stored);
    EXPECT_FLOAT_EQ(s.prefs->GetFloat(cases[i].key), cases[i].want);
  }
}

TEST(SliderTest, MovingStoresAtOnceAndTheResolutionRescales) {
  SliderScene s;
  SliderMods& resolution = s.Add(Mode::Resolution);
  SliderMods& lookX = s.Add(Mode::LookSensX);
  SliderMods& red = s.Add(Mode::ColorR);
  s.Step();
  // SetValue leads to the change handler directly, so the preference and the render scale are up
  // to date without a further Step.
  SliderScene::SliderOf(resolution).SetValue(0.3f);
  EXPECT_FLOAT_EQ(s.prefs->GetFloat("resolution"), 0.3f);
  EXPECT_FLOAT_EQ(s.renderer->renderScale(), 0.8f);
  SliderScene::SliderOf(red).SetValue(0.6f);
  EXPECT_FLOAT_EQ(s.prefs->GetFloat("_Colorr"), 0.6f);
  // Dragged to 0, the look setting comes back in the middle at the next Init.
  SliderScene::SliderOf(lookX).SetValue(0);
  EXPECT_FLOAT_EQ(s.prefs->GetFloat("LookXValue"), 0);
  // Init takes a stored 0 as not set, writes 0.5 and moves the slider there.
  lookX.Init();
  EXPECT_FLOAT_EQ(SliderScene::SliderOf(lookX).value(), 0.5f);
  EXPECT_FLOAT_EQ(s.prefs->GetFloat("LookXValue"), 0.5f);
  // A mode outside the enumeration has no key: nothing is stored.
  SliderMods& odd = s.Add(static_cast<Mode>(9));
  s.Step();
  const long writes = s.prefs->writeCount();
  odd.ValueMoved(0.7f);
  EXPECT_EQ(s.prefs->writeCount(), writes);
}

namespace {

// A volume toggle with its icon child, and the music and click sources.
struct VolumeScene : Headless {
  engine::Sprite on{"on", std::make_shared<engine::Image>(), {}, {}, 0};
  engine::Sprite off{"off", std::make_shared<engine::Image>(), {}, {}, 0};
  engine::Transform* canvas = &UiFactory::CreateCanvas(scene(), "Canvas").transform();
  VornAudio* audio = nullptr;

  VornVolumeData& Toggle(VolumeMode mode) {
    engine::GameObject& o = UiFactory::CreateObject(scene(), "Toggle", canvas, {}, {80, 80});
    // The icon has to be the first child, since IconOf reads child 0. No Button is added here, so
    // the component has to add its own.
    UiFactory::CreateImage(scene(), "Icon", &o.transform(), engine::Color::white(), {}, {80, 80});
    auto& t = o.AddComponent<VornVolumeData>();
    t.ActiveIcon = on;
    t.InactiveIcon = off;
    t.Mode = mode;
    return t;
  }
  void AddAudio() {
    engine::GameObject& o = scene().Create("GameController");
    audio = &o.AddComponent<VornAudio>();
    audio->MusicBg = &storecore::AddSource(scene().Create("BackgroundMusic", &o.transform()), "music");
    audio->MusicBg->loop = true;
    audio->SoundClick = &storecore::AddSource(scene().Create("Click"), "click");
  }
  static std::string IconOf(VornVolumeData& t) {
    return t.transform().GetChild(0)->gameObject().GetComponent<engine::ui::Image>()->sprite.name;
  }
};

}  // namespace

TEST(VolumeTest, AFreshInstallShowsOffAndThePressTurnsTheMusicOn) {
  VolumeScene s;
  VornVolumeData& music = s.Toggle(VolumeMode::music);
  VornVolumeData& sound = s.Toggle(VolumeMode::sound);
  s.AddAudio();
  s.Step();
  EXPECT_EQ(VolumeScene::IconOf(music), "off");
  EXPECT_EQ(VolumeScene::IconOf(sound), "off");
  // With nothing stored the volume is 0, yet the music source plays: it is muted, not stopped, and
  // the later press just raises the volume.
  EXPECT_TRUE(s.audio->MusicBg->isPlaying());
  EXPECT_FLOAT_EQ(s.audio->MusicBg->volume, 0);
  EXPECT_FLOAT_EQ(s.audio->SoundClick->volume, 0);

  ASSERT_NE(music.gameObject().GetComponent<engine::ui::Button>(), nullptr);  // added when missing
  music.gameObject().GetComponent<engine::ui::Button>()->Press();
  // The toggle stores a float, whereas the sound button of the game core stores the texts "on" and
  // "off" under the same key.
  EXPECT_EQ(s.prefs->Kind("VornMusic"), engine::PrefKind::Float);
  EXPECT_FLOAT_EQ(s.prefs->GetFloat("VornMusic"), 1);
  EXPECT_EQ(VolumeScene::IconOf(music), "on");
  EXPECT_FLOAT_EQ(music.ModeTake, 1);
  // The press changed the preference and the icon; the audio source picks up the new value in the
  // following frame. The click volume stays 0, since the sound mode has a value of its own.
  s.Step();
  EXPECT_FLOAT_EQ(s.audio->MusicBg->volume, 1);
  EXPECT_FLOAT_EQ(s.audio->SoundClick->volume, 0);
  music.TakeAction();
  EXPECT_FLOAT_EQ(s.prefs->GetFloat("VornMusic"), 0);
  EXPECT_EQ(VolumeScene::IconOf(music), "off");
}

TEST(VolumeTest, TheHudMusicTextCountsAsOnOrOff) {
  VolumeScene s;
  s.prefs->SetString("VornMusic", "on");
  VornVolumeData& music = s.Toggle(VolumeMode::music);
  s.AddAudio();
  s.Step();
  EXPECT_FLOAT_EQ(music.ModeTake, 1);
  EXPECT_EQ(VolumeScene::IconOf(music), "on");
  EXPECT_FLOAT_EQ(s.audio->MusicBg->volume, 1);
  // Nothing tells the audio component of this change; it reads the key again during the step.
  s.prefs->SetString("VornMusic", "off");
  s.Step();
  EXPECT_FLOAT_EQ(s.audio->MusicBg->volume, 0);
}

TEST(VolumeTest, BackendVolumesAndIconsByMode) {
  VolumeScene s;
  engine::Preferences& prefs = *s.prefs;
  VornBackend::SetVolume(prefs, 1, VolumeMode::effect);
  EXPECT_FLOAT_EQ(prefs.GetFloat("VornEffect"), 1);
  EXPECT_FLOAT_EQ(VornBackend::GetVolume(prefs, VolumeMode::effect), 1);
  const long writes = s.prefs->writeCount();
  // 3 is not a mode the backend handles: setting it writes nothing and getting it returns 0.
  VornBackend::SetVolume(prefs, 1, static_cast<VolumeMode>(3));
  EXPECT_EQ(s.prefs->writeCount(), writes);
  EXPECT_FLOAT_EQ(VornBackend::GetVolume(prefs, static_cast<VolumeMode>(3)), 0);

  engine::ui::Image& image = UiFactory::CreateImage(s.scene(), "I", s.canvas, engine::Color::white(), {}, {10, 10});
  // The same image goes through the values in order: on still shows at 0.5 after 1, and off still
  // shows at 2 after 0.
  for (auto [value, shown] : {std::pair{0.0f, "off"}, {1.0f, "on"}, {0.5f, "on"}, {0.0f, "off"}, {2.0f, "off"}}) {
    VornBackend::ChangeSpriteModeFromFloat(s.on, s.off, image, value);
    EXPECT_EQ(image.sprite.name, shown) << value;
  }
}

TEST(SoundCueTest, SoundPlayPicksEachSourceOfASetAndNeverOutside) {
  Headless h;
  engine::GameObject& manager = h.scene().Create("AudioManager");
  auto& cues = manager.AddComponent<VornAudioManager>();
  std::vector<engine::AudioSource*> all;
  for (int i = 0; i < 6; ++i) all.push_back(&storecore::AddSource(h.scene().Create("Cue"), "cue"));
  h.Step();
  // The sets are the first one, two and three of six sources; the sources outside the set must
  // stay silent.
  for (std::size_t size : {1u, 2u, 3u}) {
    const std::vector<engine::AudioSource*> set(all.begin(), all.begin() + static_cast<long>(size));
    std::vector<int> tally(size, 0);
    const int draws = 3000;
    for (int n = 0; n < draws; ++n) {
      // Stopping all six first means that whatever plays afterwards was started by this one call.
      for (auto* a : all) a->Stop();
      cues.SoundPlay(set);
      int playing = 0;
      for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]->isPlaying()) {
          ++playing;
          ASSERT_LT(i, size);
          ++tally[i];
        }
      ASSERT_EQ(playing, 1);
    }
    // 3000 draws with a slack of 300: in a set of three each source should get about 1000, in a
    // set of two about 1500, and a lone source gets all 3000.
    for (int t : tally) EXPECT_NEAR(t, draws / static_cast<int>(size), draws / 10) << "set of " << size;
  }
  for (auto* a : all) a->Stop();
  cues.SoundPlay({});  // an empty set plays nothing
  for (auto* a : all) EXPECT_FALSE(a->isPlaying());
}

TEST(SoundCueTest, EveryButtonAtStartClicksAndLaterOnesDoNot) {
  Headless h;
  engine::Transform* canvas = &UiFactory::CreateCanvas(h.scene(), "Canvas").transform();
  engine::ui::Button& shown = UiFactory::CreateButton(h.scene(), "Shown", canvas, "a", {}, {100, 40});
  engine::ui::Button& hidden = UiFactory::CreateButton(h.scene(), "Hidden", canvas, "b", {}, {100, 40});
  // Hidden before the first Step, so the search for buttons at start has to reach inactive objects
  // too.
  hidden.gameObject().SetActive(false);
  auto& cues = h.scene().Create("AudioManager").AddComponent<VornAudioManager>();
  cues.ClickSound = &storecore::AddSource(h.scene().Create("Click"), "click");
  h.Step();
  shown.Press();
  EXPECT_TRUE(cues.ClickSound->isPlaying());
  cues.ClickSound->Stop();
  hidden.gameObject().SetActive(true);
  hidden.Press();
  EXPECT_TRUE(cues.ClickSound->isPlaying());
  cues.ClickSound->Stop();
  // Created after the cue manager has started, so no click is hooked to it, even after another
  // Step.
  engine::ui::Button& later = UiFactory::CreateButton(h.scene(), "Later", canvas, "c", {}, {100, 40});
  h.Step();
  later.Press();
  EXPECT_FALSE(cues.ClickSound->isPlaying());
  // The click source gone with its scene: old buttons stay silent and safe.
  h.scene().Destroy(cues.ClickSound->gameObject());
  h.Step();
  EXPECT_TRUE(shown.Press());
}
