#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Preferences;
}  // namespace engine

class Restocker;
struct DayRecord;

// The store's hired help: a restocker, hired and dismissed at the computer's
// customisation page from store level kLevel on, for kWage a day, paid when
// the day ends (DayBook) as a cost of that day. A store whose cash cannot pay
// the wage keeps the restocker for the day and is told so; nothing goes below
// zero. Whether one is hired, and where it stood, is saved; a restart puts
// it back to work.
class Staff : public engine::Behaviour {
 public:
  static constexpr const char* kHiredKey = "RestockerHired";
  static constexpr const char* kSpotKey = "RestockerSpot";
  static constexpr float kWage = 60;
  static constexpr int kLevel = 3;
  static constexpr float kSaveSpotSeconds = 2;

  engine::GameObject* Template = nullptr;  // the restocker figure, hidden
  engine::GameObject* HireButton = nullptr;
  engine::GameObject* DismissButton = nullptr;
  engine::GameObject* LockNote = nullptr;  // while the level is too low

  void Start() override;
  void Update() override;

  void Hire();
  void Dismiss();
  bool Hired() const;
  Restocker* Worker() const { return worker_.get(); }
  // The day's wage, from the cash into the day's costs; false when the cash cannot pay it.
  bool PayWage(DayRecord& day);
  // Shows hire or dismiss, or the lock below the level.
  void ShowButtons();

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Preferences& prefs() const;
  void Spawn();

  engine::Ref<Restocker> worker_;
  float sinceSave_ = 0;
};
