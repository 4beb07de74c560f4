/*
 * Builds the rewarded-video dialog and runs its countdown. Create() assembles the hidden panel and
 * wires its parts into the behaviour, which sits on the canvas rather than on the panel it shows
 * and hides. PlayRewarded() sets rewarding_ and starts the coroutine; the coroutine hides the
 * panel, clears the flag and only then reports to the bridge.
 */
#include "game/shell/AdvertPanels.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/AdManager.h"
#include "game/core/ModalPanel.h"

using engine::Color;
using engine::Vector2;
using engine::ui::UiFactory;

namespace {

// A full-screen dimmer that also keeps the pointer off the game below, with a card in the middle.
engine::Transform& Backdrop(engine::Scene& scene, const char* name, engine::Transform* parent) {
  engine::ui::Image& shade = UiFactory::CreateImage(scene, name, parent, Color(0, 0, 0, 0.75f), {}, {});
  shade.gameObject().GetComponent<engine::ui::RectTransform>()->Stretch();
  engine::ui::Image& card =
      UiFactory::CreateImage(scene, "Card", &shade.transform(), Color::Hex(0xFFF4E0), {0, 0}, {900, 560});
  UiFactory::CreateText(scene, "Title", &card.transform(), "广告", 56, {0, 200}, {800, 90},
                        engine::ui::TextAnchor::MiddleCenter, Color::Hex(0xC0392B));
  // Callers get the card, not the shade, so what they add is laid out relative to the card.
  return card.transform();
}

}  // namespace

AdvertPanels& AdvertPanels::Create(engine::Engine& engine) {
  engine::Scene& scene = engine.scene();
  engine::SceneBatch batch(scene);
  engine::ui::Canvas& canvas = UiFactory::CreateCanvas(scene, "AdvertCanvas", 1000);
  engine::Transform* root = &canvas.transform();

  engine::Transform& video = Backdrop(scene, "AdvertRewarded", root);
  engine::ui::Text& title = UiFactory::CreateText(scene, "RewardTitle", &video, "观看视频", 44, {0, 40}, {820, 120},
                                                  engine::ui::TextAnchor::MiddleCenter, Color::Hex(0x333333));
  engine::ui::Text& countdown = UiFactory::CreateText(scene, "Countdown", &video, "", 72, {0, -150}, {400, 120},
                                                      engine::ui::TextAnchor::MiddleCenter, Color::Hex(0xC0392B));

  auto& panels = canvas.gameObject().AddComponent<AdvertPanels>();
  // Backdrop() returned the card, whose parent is the full-screen shade; toggling the shade hides
  // the dimmer and everything on the card together.
  panels.PanelRewarded = &video.parent()->gameObject();
  panels.RewardTitle = &title;
  panels.Countdown = &countdown;
  // Watching is a dialog: keys and the player wait until it ends.
  panels.PanelRewarded->AddComponent<ModalPanel>().ClosesOnEscape = false;
  panels.PanelRewarded->SetActive(false);
  // Kept with the bridge across scene changes.
  scene.DontDestroyOnLoad(canvas.gameObject());
  return panels;
}

bool AdvertPanels::PlayRewarded(const std::string& reward, float seconds) {
  // The flag stays set for the whole countdown, so a second request cannot restart it or earn a
  // second reward.
  if (rewarding_ || !PanelRewarded) return false;
  rewarding_ = true;
  // The length is rounded up to whole seconds: 5 reads "观看视频 5 秒", and 4.2 would read 5 as well.
  // Only the reward named "GetMoney" adds the $200 ending; the text itself pays nothing out.
  if (RewardTitle)
    RewardTitle->text = "观看视频 " + std::to_string(static_cast<int>(std::ceil(seconds))) + " 秒" +
                        (reward == "GetMoney" ? "后获得 $200" : "");
  PanelRewarded->SetActive(true);
  StartCoroutine(Rewarded(reward, seconds));
  return true;
}

// The reward is taken by value because the coroutine outlives the call that starts it, and a
// reference to the caller's string could dangle by the end.
engine::Coroutine AdvertPanels::Rewarded(std::string reward, float seconds) {
  // A fixed end time keeps uneven frame lengths from adding up to an error, as counting frames
  // would.
  const float end = engine().time().time + seconds;
  for (;;) {
    const float left = end - engine().time().time;
    if (left <= 0) break;
    // Rounding up shows 5 while 4.2 seconds are left and 1 while 0.3 are left, so the countdown
    // never displays 0.
    if (Countdown) Countdown->text = std::to_string(static_cast<int>(std::ceil(left)));
    co_await engine::NextFrame();
  }
  PanelRewarded->SetActive(false);
  // Cleared before the report, so a handler of the reward can already request another video.
  rewarding_ = false;
  // The hosting side's report of a watched video.
  if (AdManager* bridge = AdManager::Instance(engine())) bridge->showRewardedVideo(reward);
}

void AdvertPanels::Fields(engine::FieldVisitor& f) {
  f.Field("PanelRewarded", PanelRewarded);
  f.Field("RewardTitle", RewardTitle);
  f.Field("Countdown", Countdown);
}
