/*
 * Keeps the hired restocker in step with two saved preferences, one for whether it is hired and
 * one for where it last stood. Hire and Dismiss write the first, then create or remove the figure
 * and refresh the buttons, which read it back. Start runs the same Spawn when the saved state says
 * hired, so a restart and a fresh hire take one path. PayWage moves money from the saved cash into
 * the day record it is given.
 */
#include "game/business/Staff.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Preferences.h"
#include "game/business/DayRecord.h"
#include "game/business/Restocker.h"
#include "game/core/VornController.h"
#include "game/core/VornRef.h"
#include "vornkit/VornBackend.h"
#include "vornkit/VornParseError.h"

namespace {

void Show(engine::GameObject* o, bool shown) {
  if (o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

engine::Preferences& Staff::prefs() const { return engine().services().Get<engine::Preferences>(); }

// A key never written does not read "yes", so a new game starts without a restocker.
bool Staff::Hired() const { return prefs().GetString(kHiredKey) == "yes"; }

void Staff::Start() {
  if (Hired()) Spawn();
  ShowButtons();
}

void Staff::Update() {
  if (!worker_) return;
  sinceSave_ += engine().time().deltaTime;
  if (sinceSave_ < kSaveSpotSeconds) return;
  sinceSave_ = 0;
  prefs().SetString(kSpotKey, VornBackend::Vector3ToString(worker_->transform().position()));
}

// Does nothing while a worker exists, so there is one figure at most. The copy is placed before it
// is activated because Restocker::Start warps its agent to wherever the figure then stands.
void Staff::Spawn() {
  if (worker_ || !Template) return;
  engine::Vector3 at = Template->transform().position();
  const std::string saved = prefs().GetString(kSpotKey);
  if (!saved.empty()) {
    try {
      at = VornBackend::StringToVector3(engine().log(), saved);
    } catch (const VornParseError&) {
      // The throw comes before the assignment, so the template's own position stays in use.
      engine().log().Warning("Restocker: its saved spot does not read; it starts at its own");
    }
  }
  engine::GameObject& figure = scene().Instantiate(*Template, Template->transform().parent());
  figure.name = "Restocker";
  figure.transform().SetPosition(at);
  figure.SetActive(true);
  worker_ = figure.GetComponent<Restocker>();
}

void Staff::Hire() {
  if (Hired()) return;
  prefs().SetString(kHiredKey, "yes");
  Spawn();
  ShowButtons();
}

void Staff::Dismiss() {
  if (!Hired()) return;
  prefs().SetString(kHiredKey, "no");
  if (Restocker* worker = worker_.get()) {
    worker->PutDown();  // the box it carries stays in the store
    scene().Destroy(worker->gameObject());
  }
  worker_ = nullptr;
  ShowButtons();
}

// True also when nobody is hired, as nothing is owed. With a wage of 60, cash of 100 becomes 40
// and cash of exactly 60 becomes 0, while 59 is left untouched and gives false. Each call charges
// again, so call it once per day.
bool Staff::PayWage(DayRecord& day) {
  if (!Hired()) return true;
  const float cash = prefs().GetFloat(VornRef::CashValue);
  auto* hub = scene().FindObjectOfType<VornController>(true);
  if (cash < kWage) {
    if (hub) hub->SpawnNotification({"余额不足，理货员今天的工资没有付"});
    return false;
  }
  prefs().SetFloat(VornRef::CashValue, cash - kWage);
  day.wages += kWage;
  return true;
}

void Staff::ShowButtons() {
  // One of the three objects shows at a time; below the level the dismiss button is hidden too,
  // even with a restocker hired.
  const bool open = VornBackend::GetValueFromFloat(prefs(), VornRef::StoreLevel) >= static_cast<float>(kLevel);
  Show(LockNote, !open);
  Show(HireButton, open && !Hired());
  Show(DismissButton, open && Hired());
}

void Staff::Fields(engine::FieldVisitor& f) {
  f.Field("Template", Template);
  f.Field("HireButton", HireButton);
  f.Field("DismissButton", DismissButton);
  f.Field("LockNote", LockNote);
}
