#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiEvent.h"
#include "game/core/IDayBook.h"
#include "game/core/ItemInfo.h"  // the good, a companion of the hub
#include "game/core/WorldRecordCache.h"

namespace engine {
class AudioSource;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class ComputerController;
class IPlayer;
class IStoreColor;
class VornLinker;
class VornMods;
class VornTransform;
class VornUI;
class Vorndata;
struct ManagerSpawning;

// The hub of the game scene. Every other behaviour finds it by type and
// reaches the panels, the buttons and the drop points through it. When it is
// created it applies the first-launch money and level; when it starts it wires
// the fixed HUD buttons, writes the other first-launch defaults, restores the
// saved store and sets the render scale; every late update shows the cash.
//
// It also owns the world records: one "/"-separated line per box or store
// object under the key "GamePlayContainers" (see WorldRecord). Each operation
// reads the stored text, changes it and writes it back at once, so calls in
// one frame see each other's results; a parsed copy spares re-parsing a text
// nobody else has changed (WorldRecordCache). An ID whose field 3 or 4 is not
// an integer ends the operation with VornParseError before anything is
// written; a stored record like that is left as it is and skipped.
class VornController : public engine::Behaviour {
 public:
  // Companions, taken from this object at start.
  VornUI* UIController = nullptr;
  Vorndata* DATAController = nullptr;
  VornLinker* LinkerController = nullptr;
  VornTransform* TransformController = nullptr;
  VornMods* ModsController = nullptr;
  // Found in the scene at start (the colour inactive one included).
  IPlayer* CharacterController = nullptr;
  IStoreColor* ColorManagement = nullptr;
  // Set by the stock's setup: the computer lives in a library above this one.
  ::ComputerController* ComputerController = nullptr;
  // Set by the business setup: counts the day's sales, outlays and lost customers.
  engine::Ref<IDayBook> DayBook;
  // The HUD.
  engine::ui::Text* NameStore = nullptr;
  engine::ui::Text* CashValue = nullptr;
  engine::ui::Text* StoreLevel = nullptr;
  engine::ui::Image* LevelValueFill = nullptr;
  engine::GameObject* NotificationPref = nullptr;      // inactive pop-up template with a text below it
  engine::GameObject* BoxOne = nullptr;                // blocker of the first expansion
  engine::GameObject* BoxTwo = nullptr;                // blocker of the second expansion
  std::vector<engine::GameObject*> OutlineCOMPO;       // switched together by SetOutline
  engine::Color NormalColor = engine::Color::green();  // placement ghost on a free spot
  engine::Color WrongColor = engine::Color::red();     // placement ghost on a blocked spot
  bool BlockTutorial = false;
  bool IsStartGame = false;
  bool IsEmptyShop = true;
  std::int32_t TotalItems = 0;
  float UpdatedItems = 200;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Takes the companions and the scene's single objects and wires the fixed buttons.
  void Init();
  // Opens the naming panel for a new store name (bound in the scene).
  void SetNameChange();
  // Flips the text "on"/"off" under "VornMusic" and the background music with it.
  void SetMusicMode();
  // Sets every OutlineCOMPO object active or inactive, touching only those that differ.
  void SetOutline(bool Status);
  // Shows the level and its bar; performs a pending level-up.
  void LevelInformations();

  // Shows each text as a short-lived pop-up, one after another, then delivers
  // every line of Items (the stock's IDelivery) before returning. A text
  // shown less than kRepeatSeconds ago is not shown again, and of more than
  // kMostToasts pop-ups the oldest gives way.
  void SpawnNotification(const std::vector<std::string>& Information,
                         const std::vector<ManagerSpawning>* Items = nullptr);
  // The timed pop-up routine started by SpawnNotification.
  engine::Coroutine LoadingSpawn(std::vector<std::string> Information);
  static constexpr float kRepeatSeconds = 3;
  static constexpr std::size_t kMostToasts = 3;
  // Raised with every text at the moment it is due to show, also one that a
  // pop-up of the same text still shows: readers that count notices (the
  // bot's tally) see each one.
  engine::ui::UiEvent<const std::string&> onNotice;

  // Restoring the saved store, in this order at start. LoadAllData hands
  // every readable world record, in stored order, to the scene's restorers
  // (IWorldRestorer); a record that cannot be read (a vector that is not
  // three numbers included) is logged and left stored. A record stored more
  // than once with its instance id is restored once; records past the
  // kMostRestored-th are kept but not restored.
  static constexpr std::size_t kMostRestored = 20000;
  void UpdateBoxsRoom();
  void LoadAllData();
  void InitColor();

  // Adds the record text ID unless a record with its key exists. On an empty
  // store ID is stored as it stands.
  void AddDataObject(const std::string& ID);
  // Moves every record of this object, goods, count and instance id (""
  // for records without one) to NewPos and NewRot (only what differs is
  // rewritten); records that cannot be read stay as they are, like every
  // other record that does not match.
  void SaveDataObject(const engine::GameObject& ModelObject, const std::string& NameIcon, const std::string& ItemTitle,
                      int TotalItems, engine::Vector3 NewPos, engine::Vector3 NewRot, const std::string& Instance = {});
  // Lowers the count of the record matching ID by Removed and gives the box's
  // count (CountItems) the new value.
  void UpdateDataObject(const std::string& ID, int Removed, std::int32_t& CountItems);
  // Deletes every record with the key of ID.
  void RemoveObject(const std::string& ID);
  // An instance id for a new object's record ("#" and a number no record
  // holds), which keeps two boxes of one order apart.
  std::string NewInstanceId();

  // The background music: the audio source on this object's first child.
  engine::AudioSource* MusicSource() const;

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Preferences& store() const;
  bool IsFirstLaunch() const;
  void FirstLaunchDefaults();
  void ShowPopup(const std::string& text);
  void ApplyRenderScale();

  WorldRecordCache records_;
  std::vector<std::pair<std::string, float>> toastsShown_;  // text, game time shown
};
