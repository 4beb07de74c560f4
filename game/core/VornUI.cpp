/*
 * Switches the tutorial pages; both ways through SetTutorialFirstTime end in ShowSecondPage, at
 * once or by way of the coroutine.
 */
#include "game/core/VornUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/AdManager.h"

namespace {
void Show(engine::GameObject* o, bool active) {
  if (o) o->SetActive(active);
}
}  // namespace

void VornUI::SetTutorialFirstTime(bool Mode) {
  if (Mode) {
    Show(PanelTutorial0, true);
    StartCoroutine(LoadingAction());
    // LoadingAction calls ShowSecondPage itself; going on here would ask for the interstitial
    // twice.
    return;
  }
  ShowSecondPage();
}

engine::Coroutine VornUI::LoadingAction() {
  co_await engine::Seconds(2);
  Show(PanelTutorial0, false);
  ShowSecondPage();
}

void VornUI::ShowSecondPage() {
  Show(PanelTutorial1, true);
  engine().log().Info("教学");
  if (AdManager* ads = AdManager::Instance(engine())) ads->ShowAD();
}
