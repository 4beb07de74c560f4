#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/prefs/Preferences.h"
#include "vornkit/DataType.h"
#include "vornkit/VornEnums.h"

namespace engine {
class Animator;
class AudioSource;
class CharacterController;
class Collider;
class Engine;
class GameObject;
class Input;
class Rigidbody;
class Scene;
class Transform;
struct RaycastHit;
struct Sprite;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine
class ReferenceCourotine;

// The utility class of the game: key constants, the preference helpers and the
// two text encodings of the saved records. There are no globals, so the helpers
// take the store (or the log) as their first parameter.
class VornBackend {
 public:
  VornBackend() = delete;

  static inline const std::string SoundID = "VornSound";
  static inline const std::string MusicId = "VornMusic";
  static inline const std::string Effectid = "VornEffect";
  static inline const std::string LevelId = "LevelInformation";  // no operation uses it
  static inline const std::string TimeData = "TimeTravel";
  static inline const std::string ModeGameLauncher = "VornLauncher";

  // Stores Information under ID: stringV as it stands, floatV and IntV parsed
  // ("." separator on every device) and stored as numbers; any other mode stores
  // nothing. A text that is not a number throws VornParseError and stores nothing.
  static void SaveData(engine::Preferences& store, const std::string& ID, const std::string& Information,
                       Vornkit::Enum::DataType Mode);
  static std::string GetValueFromString(const engine::Preferences& store, const std::string& ID);
  static float GetValueFromFloat(const engine::Preferences& store, const std::string& ID);
  static std::int32_t GetValueFromInt(const engine::Preferences& store, const std::string& ID);

  // Reads the vector text form "(x, y, z)". Other than three parts: logs
  // "Invalid Vector3 string: " with the text and gives the zero vector. A part
  // that is not a number throws VornParseError.
  static engine::Vector3 StringToVector3(engine::Log& log, const std::string& s);
  // The same form read strictly: nullopt unless there are three parts and
  // every one is a number. What restores a saved object uses it, so that a
  // vector that cannot be read never puts the object at the origin.
  static std::optional<engine::Vector3> TryStringToVector3(std::string_view s);
  // Writes the vector text form: each coordinate with two decimals, rounded.
  static std::string Vector3ToString(engine::Vector3 v);

  // The first run of decimal digits in input (0 when there is none); a run too
  // long for 32 bits gives the largest 32-bit value.
  static std::int32_t ExtractNumberFromString(const std::string& input);

  // Sound settings (VornBackendSettings.cpp). A volume is a float 0 or 1 under
  // the mode's key (the HUD's music texts "on" and "off" read as 1 and 0); any
  // other mode reads 0 and stores nothing.
  static float GetVolume(const engine::Preferences& store, Vornkit::Enum::VolumeMode Mode);
  static void SetVolume(engine::Preferences& store, float Value, Vornkit::Enum::VolumeMode Mode);
  // Value 0 shows Inactive, 1 shows Active; any other value leaves Manager as it is.
  static void ChangeSpriteModeFromFloat(const engine::Sprite& Active, const engine::Sprite& Inactive,
                                        engine::ui::Image& Manager, float Value);
  // Loads a scene by build index relative to the active one (at the end of the frame).
  static void LoadSceneMode(engine::Engine& engine, Vornkit::Enum::SceneLoadMode Mode, int Value);

  // Walking and looking (VornBackendMotion.cpp).
  static engine::Vector3 InputAxis(const engine::Input& input, Vornkit::Enum::ModeSelection ModeInput);
  static engine::Vector3 DirectionMovingCharacterController(engine::CharacterController& controller,
                                                            engine::Transform& DirectionCamera, float speedMovement);
  static void CameraLooking(engine::Transform& Target, engine::Transform& Camera, float SmoothValue, float SensitiveX,
                            float SensitiveY, engine::Vector3 Offset, Vornkit::Enum::CameraMods Mode);
  // One ray from TargetObject (+ Offest) along Mode, against every layer not in layersToSkip.
  static engine::RaycastHit IsArrivedTarget(engine::Transform& TargetObject, Vornkit::Enum::MoveDirectoin Mode,
                                            float Distance, engine::Vector3 Offest, int layersToSkip);

  // The general helpers below are the library's own; the game calls none of them.
  using Clock = std::chrono::system_clock;

  // Calendar texts (VornBackendDates.cpp). Names are those of the process
  // locale (LC_TIME); "now" is read on the local clock.
  static std::vector<std::string> ListYears(int startYear, int endYear);
  static std::vector<std::string> ListMonths();
  // "1" up to the length of the named month in now's year. A name that is not
  // one of ListMonths() throws std::invalid_argument("Invalid month name").
  static std::vector<std::string> ListDays(const std::string& monthName, Clock::time_point now = Clock::now());
  // daysInMonth week-day names from now's day on, joined by ", ".
  static std::string GetDaysOfWeekAsString(int daysInMonth, Clock::time_point now = Clock::now());
  // 0 is Sunday, 6 Saturday; other numbers count on around the week.
  static std::string GetDayNameByNumber(int dayNumber);
  static std::string CurrentYear(Clock::time_point now = Clock::now());
  static std::string CurrentMonth(Clock::time_point now = Clock::now());
  static std::string CurrentDay(Clock::time_point now = Clock::now());

  // The saved time of day under TimeData (VornBackendClock.cpp), "HH:mm:ss".
  static void SaveTime(engine::Preferences& store, Clock::time_point now = Clock::now());
  static std::string GetSavedTime(const engine::Preferences& store);
  static std::string CurrentTime(Clock::time_point now = Clock::now());
  // now minus the saved time of day on now's date: negative when that time is
  // later in the day than now. A saved text that is no time throws VornParseError.
  static std::chrono::seconds CalculateTimeDifference(const engine::Preferences& store,
                                                      Clock::time_point now = Clock::now());
  // "Finish" once a day has passed since the saved time, else what is left of
  // the day as "HH:mm:ss".
  static std::string TimeLeft(const engine::Preferences& store, Clock::time_point now = Clock::now());

  // Stores DataValue under DataMode, then DataMode under Parameter, as texts.
  static void SaveInfroamtion(engine::Preferences& store, const std::string& DataMode, const std::string& DataValue,
                              const std::string& Parameter);
  // 999 -> "999", 1500 -> "1.5K", 2500000 -> "2.5M": thousands, millions,
  // billions, trillions with at most one decimal (".").
  static std::string FormatNumber(int number);
  static void LogInfo(engine::Log& log, const std::string& msg);

  // Advert stand-ins (VornBackendAds.cpp): they log what was asked; only the
  // reward one says yes.
  static bool ShowRewardAds(engine::Log& log);
  static bool ShowBannerAds(engine::Log& log);
  static bool ShowIntertitialAds(engine::Log& log);
  static bool inisilizeAds(engine::Log& log);

  // DATA/Resources/data.json (VornBackendFiles.cpp). DataItemsScene gives the
  // document when the file exists; a file that is not JSON is logged and
  // gives nothing. SaveDataScene writes the sample person record, or renames
  // the sample person in the file that is there; it leaves a file that is not
  // JSON as it is (logged) and returns false, as it does when it cannot write.
  // ListObject is not read.
  static std::filesystem::path DataScenePath(const std::filesystem::path& dataFolder);
  static std::optional<nlohmann::json> DataItemsScene(engine::Log& log, const std::filesystem::path& dataFolder);
  static bool SaveDataScene(engine::Log& log, const std::filesystem::path& dataFolder,
                            const std::vector<engine::GameObject*>& ListObject);

  // The web page of the latest release of owner/repo (VornBackendWeb.cpp),
  // asked of the release service at host (http or https only) and waited for.
  // A failure is logged as "Failed to fetch latest release. Error: ..." and
  // gives "".
  static inline const std::string ReleaseHost = "https://api.github.com";
  static inline const std::chrono::milliseconds ReleaseTimeout{10000};
  static std::string GetLastVersionUrl(engine::Log& log, const std::string& owner, const std::string& repo,
                                       const std::string& host = ReleaseHost,
                                       std::chrono::milliseconds timeout = ReleaseTimeout);

  // Bodies, rays and poses (VornBackendBody.cpp).
  // Joystick walking for a physics body: turns directionPlayer towards the
  // stick and drives the body along its facing; at rest a grounded body stops
  // (kinematic) and one in the air falls at 5 units a second. Gives zero.
  static engine::Vector3 DirectionMovingRigidbody(engine::Rigidbody& rb, engine::Transform& directionPlayer,
                                                  float speedMovement);
  // The identity, whatever the direction.
  static engine::Quaternion RotationTarget(engine::Vector3 Direction);
  // 10 units from the obstacle along the world axis nearest to its facing.
  static engine::Vector3 CalculateTargetPosition(const engine::Transform& obstacle);
  // Something within 0.1 straight below.
  static bool IsGrounded(engine::Transform& PointTarget);
  // Something within 1 straight ahead.
  static bool IsObstacleFacing(engine::Transform& directionPlayer);
  // 21 rays of 10 units, -20 to +20 degrees about the vertical, from 2 ahead of
  // and 1 above Parent's local position: does one hit the player (tagged
  // "Player" or carrying Vornkit::Helper::VornCharacter)?
  static bool CheckingManagementDistination(engine::Transform& Parent);
  // The collider a forward ray hits when its object's name (or tag) is FindingType.
  static engine::Collider* FindRayCheckingColliders(float DistanceRay, const std::string& FindingType,
                                                    engine::Transform& PointStart, Vornkit::Enum::FindingMode Mode);
  // Half the summed deflection of the movement stick's two axes.
  static float MovementSpeedAnim(const engine::Input& input);
  // Target between the two points, back and forth moveSpeed times per two seconds of game time.
  static void MoveObjectLoop(engine::Transform& Target, float moveSpeed, engine::Vector3 StartPos,
                             engine::Vector3 EndPos);
  static void APTransform(Vornkit::Enum::ModeTransform Mode, const engine::Transform& Parent,
                          engine::Transform& Target);
  // Seconds of the clip so named that the first layer plays now; 0 without one.
  static float GetAnimationLength(const engine::Animator* animator, const std::string& animationClipName);
  // Sets a parameter (float, integer truncated toward zero, bool true exactly
  // at 1) or, in normal mode, the playback speed and then plays the state.
  // An inactive object or a disabled animator only logs and changes nothing.
  static void StartAnimation(engine::Animator& anim, const std::string& Animation, float Speed,
                             Vornkit::Enum::AnimationMode Mode);

  // Scene look-ups and changes (VornBackendScene.cpp).
  static std::vector<engine::ui::Button*> FindAllButtons(const engine::Scene& scene);
  static std::vector<engine::AudioSource*> FindAllSources(const engine::Scene& scene);
  static std::vector<engine::GameObject*> FindAllObjectWithTag(const engine::Scene& scene, const std::string& tag);
  static engine::GameObject* FindObjectWithTag(const engine::Scene& scene, const std::string& Tag);
  static engine::GameObject* FindObjectWithName(const engine::Scene& scene, const std::string& Name);
  static void ActionWindow(engine::GameObject& OBJ);
  // The walkable path from Player to Target as its corners; empty when it has
  // fewer than two (there is no way, or nothing to walk).
  static std::vector<engine::Vector3> SetTargetDirection(const engine::Transform& Target,
                                                         const engine::Transform& Player);
  // Nameless, untagged, on layer 0 and inactive at once; destroyed at the end of the frame.
  static void DestroyItem(engine::GameObject& OBJ);
  // Destroys OBJ Time seconds from now through a counter object of its own.
  static ReferenceCourotine& StartTiming(engine::GameObject& OBJ, float Time);
  // Removes the navigation obstacles of every "TSP_Rug..." object, inactive ones too.
  static void SearchObjectsFixation(engine::Scene& scene);
};
