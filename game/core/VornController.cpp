#include "game/core/VornController.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BooleanManager.h"
#include "game/core/IDelivery.h"
#include "game/core/IPlayer.h"
#include "game/core/ISettingSlider.h"
#include "game/core/IStoreColor.h"
#include "game/core/IWorldRestorer.h"
#include "game/core/LoginPanel.h"
#include "game/core/StoreName.h"
#include "game/core/VolumeDefaults.h"
#include "game/core/VornLinker.h"
#include "game/core/VornMods.h"
#include "game/core/VornRef.h"
#include "game/core/VornTransform.h"
#include "game/core/VornUI.h"
#include "game/core/Vorndata.h"
#include "game/core/WorldRecord.h"
#include "vornkit/NumberText.h"
#include "vornkit/VornBackend.h"
#include "vornkit/VornParseError.h"

using Vornkit::Enum::DataType;

namespace {

using Health = WorldRecordCache::Health;

// An ID the operations accept: seven fields, a name, and no line break (which
// would split it into two records on the next read).
std::optional<WorldRecord> ParseId(const std::string& ID) {
  if (ID.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  auto id = WorldRecord::Split(ID);
  if (!id || id->name().empty()) return std::nullopt;
  return id;
}

}  // namespace

engine::Preferences& VornController::store() const { return engine().services().Get<engine::Preferences>(); }

// ---- Start, first launch and the HUD ----

namespace {

// A click handler that does nothing once the controller is gone.
void AddHandler(engine::ui::Button* button, VornController& self, std::function<void(VornController&)> action) {
  if (!button) return;
  engine::Ref<VornController> ref(&self);
  // The action receives the controller as an argument and captures no pointer to it, so the weak
  // reference checked at each click is its only way in.
  button->onClick.AddListener([ref, action = std::move(action)] {
    if (VornController* c = ref.get()) action(*c);
  });
}

void SetActive(engine::GameObject* o, bool active) {
  if (o) o->SetActive(active);
}

// A first-launch default: the player may already have chosen (the menu's
// settings come before the first store), and a choice is never overwritten.
void SaveDefault(engine::Preferences& prefs, const std::string& key, const std::string& value, DataType type) {
  // Tests that the key is present, not what it holds: music already set to "off" in the menu stays
  // "off".
  if (!prefs.HasKey(key)) VornBackend::SaveData(prefs, key, value, type);
}

// Names in the log, once, a fixed key that holds another kind than its
// readers expect, and keeps a copy of a value they cannot read ("VornMusic"
// carries two kinds and is not checked).
void CheckSavedKinds(engine::Preferences& prefs, engine::Log& log) {
  using engine::PrefKind;
  const std::pair<const std::string&, PrefKind> keys[] = {
      {VornBackend::ModeGameLauncher, PrefKind::Text}, {VornRef::NameStore, PrefKind::Text},
      {VornRef::CashValue, PrefKind::Float},           {VornRef::StoreLevel, PrefKind::Float},
      {VornRef::LevelPickedValue, PrefKind::Float},    {VornRef::ContainerGamePlay, PrefKind::Text},
      {VornRef::ExpandBoxOne, PrefKind::Text},         {VornRef::ExpandBoxTwo, PrefKind::Text},
      {VornRef::ValueResolution, PrefKind::Float},     {VornRef::ValueLookX, PrefKind::Float},
      {VornRef::ValueLookY, PrefKind::Float},          {VornRef::ValueCashier, PrefKind::Float},
      {VornBackend::SoundID, PrefKind::Float},         {VornBackend::Effectid, PrefKind::Float},
      {VornBackend::TimeData, PrefKind::Text}};
  for (const auto& [key, kind] : keys) prefs.CheckKind(key, kind, log);
  for (const char* channel : {"r", "g", "b", "a"}) prefs.CheckKind(VornRef::ColorMode + channel, PrefKind::Float, log);
}

}  // namespace

// Awake and Start both ask this, so the marker must stay unwritten between them or Start would
// skip FirstLaunchDefaults.
bool VornController::IsFirstLaunch() const {
  return VornBackend::GetValueFromString(store(), VornBackend::ModeGameLauncher).empty();
}

void VornController::Awake() {
  CheckSavedKinds(store(), engine().log());
  if (IsFirstLaunch()) {
    SaveDefault(store(), VornRef::CashValue, "700", DataType::floatV);
    SaveDefault(store(), VornRef::StoreLevel, "1", DataType::floatV);
    // Before anything starts, so the volume toggles show what plays from the first frame.
    WriteFirstLaunchVolumes(store());
    if (LevelValueFill) LevelValueFill->fillAmount = 0;
  }
  LevelInformations();
}

void VornController::Start() {
  // Must come first: it fetches UIController, which FirstLaunchDefaults needs to open the
  // tutorial.
  Init();
  if (IsFirstLaunch())
    FirstLaunchDefaults();
  else
    IsStartGame = true;
  UpdateBoxsRoom();
  LoadAllData();
  // Needs the colour keys, which a first launch has only just written.
  InitColor();
  ApplyRenderScale();
}

void VornController::FirstLaunchDefaults() {
  engine::Preferences& prefs = store();
  SaveDefault(prefs, VornRef::NameStore, "超市", DataType::stringV);
  if (auto* flags = scene().FindObjectOfType<BooleanManager>()) flags->IsStoreStart = true;
  if (NameStore) NameStore->text = StoreName::Read(prefs);
  if (!BlockTutorial && UIController) UIController->SetTutorialFirstTime(true);
  // A red store.
  SaveDefault(prefs, VornRef::ColorMode + "r", "1", DataType::floatV);
  SaveDefault(prefs, VornRef::ColorMode + "g", "0", DataType::floatV);
  SaveDefault(prefs, VornRef::ColorMode + "b", "0", DataType::floatV);
  SaveDefault(prefs, VornRef::ColorMode + "a", "1", DataType::floatV);
  for (ISettingSlider* slider : scene().FindObjectsOfType<ISettingSlider>(true)) slider->Init();
  // Written last: a first launch cut short is repeated in full at the next start.
  VornBackend::SaveData(prefs, VornBackend::ModeGameLauncher, "done", DataType::stringV);
}

void VornController::Init() {
  engine::GameObject& self = gameObject();
  UIController = self.GetComponent<VornUI>();
  DATAController = self.GetComponent<Vorndata>();
  LinkerController = self.GetComponent<VornLinker>();
  TransformController = self.GetComponent<VornTransform>();
  ModsController = self.GetComponent<VornMods>();
  ColorManagement = scene().FindObjectOfType<IStoreColor>(true);
  CharacterController = scene().FindObjectOfType<IPlayer>();

  if (VornLinker* l = LinkerController) {
    AddHandler(l->TurnOff, *this, [](VornController& c) {
      if (c.UIController) SetActive(c.UIController->PanelComputer, false);
    });
    AddHandler(l->SettingBtn, *this, [](VornController& c) {
      if (c.UIController) SetActive(c.UIController->PanelSettings, true);
    });
    AddHandler(l->TutorialBtn, *this, [](VornController& c) {
      if (c.UIController) c.UIController->SetTutorialFirstTime(false);
    });
    AddHandler(l->EmptyHand, *this, [](VornController& c) {
      if (c.CharacterController) c.CharacterController->SetEraser(false);
    });
    AddHandler(l->ActiveEraser, *this, [](VornController& c) {
      if (c.CharacterController) c.CharacterController->SetEraser(true);
    });
    AddHandler(l->SoundBtn, *this, [](VornController& c) { c.SetMusicMode(); });
  }

  if (VornBackend::GetValueFromString(store(), VornBackend::MusicId) == "off")
    if (engine::AudioSource* music = MusicSource()) music->volume = 0;
  if (StoreName::IsCut(store()))
    engine().log().Warning("The saved store name is longer than " + std::to_string(StoreName::kLongest) +
                           " characters or not all text; it is shown as " + StoreName::Read(store()));
  if (NameStore) NameStore->text = StoreName::Read(store());
}

// Depends on child order: putting another object first disconnects the music without an error,
// because the callers accept null.
engine::AudioSource* VornController::MusicSource() const {
  engine::Transform* first = transform().GetChild(0);
  return first ? first->gameObject().GetComponent<engine::AudioSource>() : nullptr;
}

// The stored value is shifted by 0.5, so 0 gives a scale of 0.5 and 0.5 gives full scale.
void VornController::ApplyRenderScale() {
  if (auto* renderer = engine().services().Find<engine::Renderer>())
    renderer->SetRenderScale(VornBackend::GetValueFromFloat(store(), VornRef::ValueResolution) + 0.5f);
}

void VornController::LateUpdate() {
  // A count below zero is treated as empty too.
  IsEmptyShop = TotalItems <= 0;
  if (CashValue)
    CashValue->text = NumberText::FormatFixed2(VornBackend::GetValueFromFloat(store(), VornRef::CashValue)) + "$";
}

// The source is muted, not stopped, so the track runs on and is heard again from wherever it has
// got to. The choice is saved even when there is no music source, and a stored text other than
// "on" or "off" changes nothing.
void VornController::SetMusicMode() {
  const std::string mode = VornBackend::GetValueFromString(store(), VornBackend::MusicId);
  engine::AudioSource* music = MusicSource();
  if (mode == "on") {
    if (music) music->volume = 0;
    VornBackend::SaveData(store(), VornBackend::MusicId, "off", DataType::stringV);
  } else if (mode == "off") {
    if (music) music->volume = 1;
    VornBackend::SaveData(store(), VornBackend::MusicId, "on", DataType::stringV);
  }
}

void VornController::SetNameChange() {
  BlockTutorial = true;
  // This may be called before Start has run Init, so the companion is fetched here when it is
  // still null.
  if (!UIController) UIController = gameObject().GetComponent<VornUI>();
  if (!UIController || !UIController->PanelLoginName) return;
  UIController->PanelLoginName->SetActive(true);
  UIController->PanelLoginName->AddComponent<LoginPanel>();
}

void VornController::SetOutline(bool Status) {
  for (engine::GameObject* o : OutlineCOMPO)
    if (o && o->activeSelf() != Status) o->SetActive(Status);
}

void VornController::LevelInformations() {
  engine::Preferences& prefs = store();
  const float progress = VornBackend::GetValueFromFloat(prefs, VornRef::LevelPickedValue);
  if (LevelValueFill) LevelValueFill->fillAmount = progress / UpdatedItems;
  float level = VornBackend::GetValueFromFloat(prefs, VornRef::StoreLevel);
  if (progress >= 1) {
    if (engine::GameObject* cue = scene().Find("WinsoundNextLevel"))
      if (auto* sound = cue->GetComponent<engine::AudioSource>()) sound->Play();
    level += 1;
    prefs.SetFloat(VornRef::StoreLevel, level);
    if (StoreLevel) StoreLevel->text = "商店级别" + NumberText::FormatGeneral(level);
    // Uses up the level-up: with the progress back at 0, the next call shows the new level without
    // raising it again.
    prefs.SetFloat(VornRef::LevelPickedValue, 0);
    return;
  }
  if (StoreLevel) StoreLevel->text = "商店级别" + NumberText::FormatGeneral(level);
}

// ---- Notifications ----

void VornController::SpawnNotification(const std::vector<std::string>& Information,
                                       const std::vector<ManagerSpawning>* Items) {
  // Only starts the pop-ups; their waits run on after this method has returned, while the delivery
  // below does not wait for them.
  StartCoroutine(LoadingSpawn(Information));
  if (!Items) return;
  if (IDelivery* delivery = scene().FindObjectOfType<IDelivery>(true)) delivery->Deliver(*Items);
}

// Information is taken by value so that the coroutine owns its copy: the caller's vector may be
// gone after the first wait.
engine::Coroutine VornController::LoadingSpawn(std::vector<std::string> Information) {
  std::string suffix;
  // Two or more texts are treated as a list of ordered goods, a single one as a plain message. For
  // {"A", "B"} the heading shows at once, "A 抵达" after 0.3 seconds and "B 抵达" after 0.6; {"A"}
  // alone shows just "A" after 0.3.
  if (Information.size() >= 2) {
    ShowPopup("订购的商品");
    suffix = " 抵达";
  }
  for (const std::string& text : Information) {
    co_await engine::Seconds(0.3f);
    ShowPopup(text + suffix);
  }
}

void VornController::ShowPopup(const std::string& text) {
  onNotice.Invoke(engine().log(), text);
  if (!NotificationPref) return;
  // Drawn for every notice, shown or not: what the screen shows never
  // changes the game's random numbers (customers, prices, the bot's runs).
  const float life = engine().random().Float(0.7f, 1.7f);
  const float now = engine().time().time;
  std::erase_if(toastsShown_, [now](const auto& shown) { return now - shown.second >= kRepeatSeconds; });
  if (std::any_of(toastsShown_.begin(), toastsShown_.end(), [&](const auto& shown) { return shown.first == text; }))
    return;
  toastsShown_.emplace_back(text, now);
  engine::Transform* parent = NotificationPref->transform().parent();
  // Under the template's parent with the template's local values: the same
  // world place and the same local scale.
  engine::GameObject& popup = scene().Instantiate(*NotificationPref, parent);
  popup.transform().SetLocalScale(NotificationPref->transform().localScale());
  if (auto* label = popup.GetComponentInChildren<engine::ui::Text>(true)) label->text = text;
  popup.SetActive(true);
  scene().Destroy(popup, life);
  if (!parent) return;
  std::vector<engine::GameObject*> alive;
  for (engine::Transform* t : parent->children())
    if (&t->gameObject() != NotificationPref && !t->gameObject().isDestroyed()) alive.push_back(&t->gameObject());
  // The oldest come first.
  for (std::size_t i = 0; i + kMostToasts < alive.size(); ++i) scene().Destroy(*alive[i]);
}

// ---- Restoring the saved store ----

void VornController::UpdateBoxsRoom() {
  // Only "done" hides a blocker; otherwise it stays as the scene has it.
  if (VornBackend::GetValueFromString(store(), VornRef::ExpandBoxOne) == "done") SetActive(BoxOne, false);
  if (VornBackend::GetValueFromString(store(), VornRef::ExpandBoxTwo) == "done") SetActive(BoxTwo, false);
}

namespace {

// What the restore passed over, told in one log line per reason.
struct Skipped {
  std::size_t count = 0;
  std::string first;
  void Add(std::string_view line) {
    if (count++ == 0) first = line.substr(0, 80);
  }
  void Report(engine::Log& log, const std::string& what) const {
    if (count > 0) log.Error(std::to_string(count) + " world record(s) " + what + "; the first: " + first);
  }
};

}  // namespace

void VornController::LoadAllData() {
  const std::vector<IWorldRestorer*> restorers = scene().FindObjectsOfType<IWorldRestorer>(true);
  if (restorers.empty()) return;
  engine::Log& log = engine().log();
  // A copy: nothing restored may change the list being walked.
  const std::vector<WorldRecordCache::Entry> records = records_.Read(store(), log);
  std::unordered_set<std::string_view> restored;  // the records with an instance id
  Skipped badVector, twice, beyond;
  std::size_t count = 0;
  for (const WorldRecordCache::Entry& e : records) {
    // Records that cannot be read were logged when read; they stay stored as they are.
    if (e.health != Health::Sound) continue;
    const WorldRecord r = *WorldRecord::Split(e.line);
    const auto position = VornBackend::TryStringToVector3(r.position());
    const auto rotation = VornBackend::TryStringToVector3(r.rotation());
    if (!position || !rotation) {
      badVector.Add(e.line);
      continue;
    }
    // A record written twice is one object, not two in one place.
    if (!r.instance().empty() && !restored.insert(e.line).second) {
      twice.Add(e.line);
      continue;
    }
    if (++count > kMostRestored) {
      beyond.Add(e.line);
      continue;
    }
    for (IWorldRestorer* restorer : restorers) restorer->Restore(r, *position, *rotation);
  }
  badVector.Report(log, "not restored: a position or rotation is not three numbers");
  twice.Report(log, "stored more than once with one instance id, restored once");
  beyond.Report(log, "kept but not restored: a store holds at most " + std::to_string(kMostRestored) + " objects");
}

void VornController::InitColor() {
  if (!ColorManagement) return;
  const engine::Preferences& prefs = store();
  // The colour is applied opaque: alpha is given as 1 and the stored "a" is not read here.
  ColorManagement->ApplyColor({VornBackend::GetValueFromFloat(prefs, VornRef::ColorMode + "r"),
                               VornBackend::GetValueFromFloat(prefs, VornRef::ColorMode + "g"),
                               VornBackend::GetValueFromFloat(prefs, VornRef::ColorMode + "b"), 1});
}

// ComputerController and records_ are left out: the first is assigned by other code, the second is
// rebuilt from the stored text.
void VornController::Fields(engine::FieldVisitor& f) {
  f.Field("UIController", UIController);
  f.Field("DATAController", DATAController);
  f.Field("LinkerController", LinkerController);
  f.Field("TransformController", TransformController);
  f.Field("ModsController", ModsController);
  f.Field("CharacterController", CharacterController);
  f.Field("ColorManagement", ColorManagement);
  f.Field("NameStore", NameStore);
  f.Field("CashValue", CashValue);
  f.Field("StoreLevel", StoreLevel);
  f.Field("LevelValueFill", LevelValueFill);
  f.Field("NotificationPref", NotificationPref);
  f.Field("BoxOne", BoxOne);
  f.Field("BoxTwo", BoxTwo);
  f.Field("OutlineCOMPO", OutlineCOMPO);
  f.Field("NormalColor", NormalColor);
  f.Field("WrongColor", WrongColor);
  f.Field("BlockTutorial", BlockTutorial);
  f.Field("IsStartGame", IsStartGame);
  f.Field("IsEmptyShop", IsEmptyShop);
  f.Field("TotalItems", TotalItems);
  f.Field("UpdatedItems", UpdatedItems);
}

namespace {

// Whether entry e is a sound record of key; the line is split again to rule
// out two keys with one hash.
bool HasKey(const WorldRecordCache::Entry& e, std::size_t hash, const RecordKey& key) {
  // The cheap tests come first, so a line is split only when its hash already matches.
  if (e.health != Health::Sound || e.keyHash != hash) return false;
  const auto r = WorldRecord::Split(e.line);
  // TryKey() yields no key when a number field does not parse, and an empty optional never equals
  // a key, so such a record is passed over without an exception.
  return r && r->TryKey() == key;
}

}  // namespace

void VornController::AddDataObject(const std::string& ID) {
  engine::Preferences& prefs = store();
  engine::Log& log = engine().log();
  const std::vector<WorldRecordCache::Entry>& records = records_.Read(prefs, log);
  if (records.empty()) {
    records_.WriteText(prefs, log, ID);
    return;
  }
  if (ID.empty()) return;
  const std::optional<WorldRecord> id = ParseId(ID);
  if (!id) return;
  const RecordKey key = id->key();
  const std::size_t hash = WorldRecordCache::KeyHash(key);
  const std::vector<std::size_t> same = records_.WithKey(hash);
  if (std::none_of(same.begin(), same.end(), [&](std::size_t i) { return HasKey(records[i], hash, key); }))
    records_.Append(ID);
  records_.Write(prefs);
}

void VornController::SaveDataObject(const engine::GameObject& ModelObject, const std::string& NameIcon,
                                    const std::string& ItemTitle, int totalItems, engine::Vector3 NewPos,
                                    engine::Vector3 NewRot, const std::string& Instance) {
  engine::Preferences& prefs = store();
  engine::Log& log = engine().log();
  const std::vector<WorldRecordCache::Entry>& records = records_.Read(prefs, log);
  const std::size_t hash = WorldRecordCache::PlaceHash(ModelObject.name, ItemTitle, NameIcon, totalItems, Instance);
  // Every change is worked out before any is made: a vector that does not
  // parse ends the call with the records as they were. Records that cannot
  // be read are kept as they are (they were logged when read).
  std::vector<std::pair<std::size_t, std::string>> rewrites;
  for (std::size_t i : records_.AtPlace(hash)) {
    const WorldRecordCache::Entry& e = records[i];
    const WorldRecord r = *WorldRecord::Split(e.line);
    if (r.name() != ModelObject.name || r.title() != ItemTitle || r.icon() != NameIcon || r.count() != totalItems ||
        r.instance() != Instance)
      continue;
    // Vector3's == is "squared distance below 1e-10".
    const bool samePos = VornBackend::StringToVector3(log, std::string(r.position())) == NewPos;
    const bool sameRot = VornBackend::StringToVector3(log, std::string(r.rotation())) == NewRot;
    if (samePos && sameRot) continue;
    const std::string pos = samePos ? std::string(r.position()) : VornBackend::Vector3ToString(NewPos);
    const std::string rot = sameRot ? std::string(r.rotation()) : VornBackend::Vector3ToString(NewRot);
    rewrites.emplace_back(
        i, WorldRecord::Compose(r.name(), r.title(), r.icon(), r.used(), r.count(), pos, rot, r.instance()));
  }
  for (auto& [i, line] : rewrites) records_.Replace(i, std::move(line));
  records_.Write(prefs);
}

void VornController::UpdateDataObject(const std::string& ID, int Removed, std::int32_t& CountItems) {
  engine::Preferences& prefs = store();
  engine::Log& log = engine().log();
  const std::vector<WorldRecordCache::Entry>& records = records_.Read(prefs, log);
  if (records.empty() || ID.empty()) return;
  const std::optional<WorldRecord> id = ParseId(ID);
  if (!id) return;
  const RecordKey key = id->key();
  // Computed wide and clamped: a count never wraps around.
  const std::int64_t wide = static_cast<std::int64_t>(key.count) - Removed;
  const auto newCount = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      wide, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  std::string updated = WorldRecord::Compose(
      key.name, key.title, key.icon, key.used, newCount,
      VornBackend::Vector3ToString(VornBackend::StringToVector3(log, std::string(id->position()))),
      VornBackend::Vector3ToString(VornBackend::StringToVector3(log, std::string(id->rotation()))), key.instance);
  const std::size_t hash = WorldRecordCache::KeyHash(key);
  for (std::size_t i : records_.WithKey(hash)) {
    if (!HasKey(records[i], hash, key)) continue;
    CountItems = newCount;
    records_.Replace(i, std::move(updated));
    records_.Write(prefs);
    return;
  }
}

void VornController::RemoveObject(const std::string& ID) {
  engine::Preferences& prefs = store();
  const std::vector<WorldRecordCache::Entry>& records = records_.Read(prefs, engine().log());
  if (records.empty() || ID.empty()) return;
  const std::optional<WorldRecord> id = ParseId(ID);
  if (!id) return;
  const RecordKey key = id->key();
  const std::size_t hash = WorldRecordCache::KeyHash(key);
  const std::vector<std::size_t> same = records_.WithKey(hash);
  for (auto i = same.rbegin(); i != same.rend(); ++i)
    if (HasKey(records[*i], hash, key)) records_.Erase(*i);
  records_.Write(prefs);
}

std::string VornController::NewInstanceId() { return records_.NewInstanceId(store(), engine().log()); }
