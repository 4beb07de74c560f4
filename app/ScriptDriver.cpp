/*
 * Turns a text script into checked commands and plays them against a running engine, one batch
 * before each frame. Load hands the text to Parse, which fills the command list through
 * ReadCommand and stops at the first bad line, so the code that runs commands can rely on argument
 * counts, key names and number ranges. From then on BeforeFrame is the driver: it runs commands
 * until one has to wait, quits or fails. The position in the list, the two kinds of pending wait
 * and the keys to release carry over from one call to the next. PictureWanted reads what
 * BeforeFrame has just left behind, so it must be asked after it, for the same frame.
 */
#include "app/ScriptDriver.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/BotHands.h"
#include "app/GameTimeLimit.h"
#include "engine/app/RunWindowed.h"
#include "engine/core/Engine.h"
#include "engine/core/InputExcerpt.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace {

struct VerbSpec {
  const char* verb;
  int minArgs;
  int maxArgs;
};

// A new verb needs an entry here and a branch in ScriptDriver::Run. With only the entry it would
// pass the check, fall through to the end of Run and count as done without doing anything.
constexpr VerbSpec kVerbs[] = {
    {"wait", 1, 1},       {"frames", 1, 1},      {"axis", 2, 2},  {"key", 2, 2},
    {"look-at", 1, 1},    {"press", 1, 1},       {"focus", 1, 1}, {"type", 1, 1},
    {"screenshot", 1, 1}, {"expect-pref", 2, 2}, {"quit", 0, 0},  {"stand-at", 1, 1},
};

const VerbSpec* FindVerb(const std::string& verb) {
  for (const auto& v : kVerbs)
    if (verb == v.verb) return &v;
  return nullptr;
}

// What a number too large or too small for a double reads as: infinite, or 0
// for one too close to it (1e-400). strtod knows which; the "C" locale keeps
// the point a point under any device locale.
double OutOfRange(const std::string& s) {
  // Made on the first call and kept for the life of the process.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtod_l(s.c_str(), nullptr, c);
}

// A number written out, or one too large for a double (then infinite); not NaN.
bool ParseNumber(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  // from_chars leaves out untouched when the value is out of range, which is why OutOfRange has to
  // supply it below.
  auto [p, ec] = std::from_chars(s.data(), end, out);
  // The whole word must be the number: "5s" stops at the s and is refused.
  if (p != end || s.empty()) return false;
  if (ec == std::errc::result_out_of_range) out = OutOfRange(s);
  return (ec == std::errc() || ec == std::errc::result_out_of_range) && !std::isnan(out);
}

std::string Quoted(const std::string& word) { return "'" + InputExcerpt(word) + "'"; }

// The first shown object of "NAME" or of "NAME|NAME|...", in that order: a
// script that cannot know which of them the game shows (a customer's card or
// cash) names them all.
engine::GameObject* FindFirstOf(engine::Engine& engine, const std::string& names) {
  // For "A|B" the pieces start at 0 and 2, then start becomes 4, past the size of 3, and the loop
  // ends. A trailing bar makes one more lookup, with an empty name.
  for (std::size_t start = 0; start <= names.size();) {
    std::size_t bar = names.find('|', start);
    if (bar == std::string::npos) bar = names.size();
    if (engine::GameObject* o = engine.scene().Find(std::string_view(names).substr(start, bar - start))) return o;
    start = bar + 1;
  }
  return nullptr;
}

// Letters and digits are found by offset, which needs A to Z and Num0 to Num9 to be consecutive in
// engine::Key. Both cases of a letter give the same key; the longer names must match exactly.
// Unknown marks a bad name, and ReadCommand refuses it, so later callers convert without checking.
engine::Key KeyFromName(const std::string& name) {
  using engine::Key;
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
    return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
    return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Num0) + (name[0] - '0'));
  static const std::pair<const char*, Key> named[] = {
      {"Up", Key::Up},
      {"Down", Key::Down},
      {"Left", Key::Left},
      {"Right", Key::Right},
      {"Space", Key::Space},
      {"Enter", Key::Enter},
      {"Escape", Key::Escape},
      {"Backspace", Key::Backspace},
      {"Tab", Key::Tab},
      {"Shift", Key::LeftShift},
      {"F11", Key::F11},
      {"F12", Key::F12},
      {"MouseLeft", Key::MouseLeft},
      {"MouseRight", Key::MouseRight},
  };
  for (const auto& [n, k] : named)
    if (name == n) return k;
  return Key::Unknown;
}

// Arguments of the other verbs are split at blanks, so "press Big Button" has two and fails the
// count.
bool TakesTheRestOfTheLine(const std::string& verb) {
  return verb == "type" || verb == "look-at" || verb == "stand-at";
}

// Reads the numbers of wait, frames and axis into c.number; "" or why not.
std::string ReadNumber(ScriptDriver::Command& c) {
  // The range test needs ParseNumber to have refused NaN, since every comparison with NaN is false
  // and it would pass. An infinite value gets through ParseNumber and is reported here as out of
  // range.
  if (c.verb == "wait") {
    if (!ParseNumber(c.args[0], c.number)) return Quoted(c.args[0]) + " is not a number of seconds";
    if (c.number < 0 || c.number > kLongestGameSeconds)
      return Quoted(c.args[0]) + " is out of range: a wait is 0 to 86400 seconds";
  } else if (c.verb == "frames") {
    if (!ParseNumber(c.args[0], c.number)) return Quoted(c.args[0]) + " is not a number of frames";
    if (c.number < 0 || c.number > static_cast<double>(kLongestGameFrames))
      return Quoted(c.args[0]) + " is out of range: frames takes 0 to 5184000";
    if (c.number != std::floor(c.number)) return Quoted(c.args[0]) + " is not a whole number of frames";
  } else if (c.verb == "axis") {
    if (!ParseNumber(c.args[1], c.number)) return Quoted(c.args[1]) + " is not a number";
    if (std::fabs(c.number) > 1) return Quoted(c.args[1]) + " is out of range: an axis is held at -1 to 1";
  }
  return "";
}

// Reads one line into c (no verb for a blank line or a comment); "" or why it is wrong.
std::string ReadCommand(const std::string& raw, ScriptDriver::Command& c) {
  std::istringstream words(raw);
  if (!(words >> c.verb) || c.verb[0] == '#') {
    c.verb.clear();
    return "";
  }
  const VerbSpec* shape = FindVerb(c.verb);
  if (!shape) return "unknown command " + Quoted(c.verb);
  if (TakesTheRestOfTheLine(c.verb)) {
    // Everything after the verb and one blank, spaces included: a text to
    // type, or an object's name such as "Interactive Box".
    const auto at = raw.find(c.verb) + c.verb.size();
    // Only blanks can stand before the verb, so the first match is the verb itself. "type  hi"
    // with two blanks keeps the second one and types " hi"; a bare "type" gets one empty argument
    // and is accepted.
    c.args.push_back(at < raw.size() ? raw.substr(at + 1) : std::string());
    if (c.verb != "type") {
      std::string& name = c.args[0];
      // If the name is all blanks, find_last_not_of gives npos, and npos + 1 wraps to 0, so
      // everything is erased. The argument is then dropped and the count check below reports it as
      // missing.
      name.erase(name.find_last_not_of(" \t\r") + 1);
      name.erase(0, name.find_first_not_of(" \t"));
      if (name.empty()) c.args.clear();
    }
  } else {
    for (std::string w; words >> w;) c.args.push_back(w);
  }
  const int n = static_cast<int>(c.args.size());
  // Has to come before the key check and ReadNumber, which index args without looking at its size.
  if (n < shape->minArgs || n > shape->maxArgs)
    return "'" + c.verb + "' takes " + std::to_string(shape->minArgs) +
           (shape->maxArgs != shape->minArgs ? " to " + std::to_string(shape->maxArgs) : "") + " argument(s)";
  if (c.verb == "key") {
    if (KeyFromName(c.args[0]) == engine::Key::Unknown) return "unknown key " + Quoted(c.args[0]);
    if (c.args[1] != "down" && c.args[1] != "up" && c.args[1] != "tap")
      return "a key goes down, up or tap, not " + Quoted(c.args[1]);
  }
  return ReadNumber(c);
}

}  // namespace

bool ScriptDriver::Load(const std::filesystem::path& file, std::string& error) {
  const std::string name = InputExcerpt(file.string(), std::string::npos);
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    error = name + ": cannot read the script: it is a folder";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  // An empty file sets the fail bit on text, not on in, so it loads as a script with no commands.
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    error = name + ": cannot read the script";
    return false;
  }
  return Parse(text.str(), name, error);
}

bool ScriptDriver::Parse(const std::string& text, const std::string& sourceName, std::string& error) {
  source_ = sourceName;
  commands_.clear();
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
  std::string raw;
  // Blank lines and comments are counted too, so the number in an error matches the line in the
  // file.
  for (int lineNo = 1; std::getline(lines, raw); ++lineNo) {
    // Load opens the file in binary mode, so a CRLF ending leaves its \r here; "type" would
    // otherwise send it along with the text.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Command c;
    c.line = lineNo;
    const std::string why = ReadCommand(raw, c);
    if (!why.empty()) {
      error = sourceName + ":" + std::to_string(lineNo) + ": " + why;
      return false;
    }
    if (!c.verb.empty()) commands_.push_back(std::move(c));
  }
  next_ = 0;
  return true;
}

// A wait is rounded up to whole frames plus one. "wait 0.5" and "frames 10" at 60 frames a second
// give 601 + 31 + 10 = 642.
long ScriptDriver::FrameBudget() const {
  long frames = kGraceFrames + 1;
  for (const Command& c : commands_) {
    if (c.verb == "wait") frames += static_cast<long>(std::ceil(c.number * kFramesPerSecond)) + 1;
    if (c.verb == "frames") frames += static_cast<long>(c.number);
  }
  return frames;
}

void ScriptDriver::Interrupted(const std::string& why) {
  // Past this check the index below is in range: with no wait pending, next_ is less than the
  // size, and a pending wait means a command has already run, so next_ is at least 1.
  if (ended()) return;
  // The command being waited on, or else the next one to run.
  Fail(commands_[waiting() ? next_ - 1 : next_], why);
}

// Returns false so that a command can end with "return Fail(...)", which also stops the loop in
// BeforeFrame.
bool ScriptDriver::Fail(const Command& c, const std::string& why) {
  failed_ = true;
  error_ = source_ + ":" + std::to_string(c.line) + ": " + why;
  return false;
}

bool ScriptDriver::BeforeFrame(engine::Engine& engine) {
  auto* input = engine.services().Find<engine::Input>();
  // A tapped key goes up one frame after it went down.
  for (const auto& k : tappedKeys_)
    if (input) input->SetKey(KeyFromName(k), false);
  tappedKeys_.clear();

  ranCommands_ = false;
  if (waitFrames_ > 0) {
    --waitFrames_;
    return true;
  }
  // A negative value means no timed wait; 0 is a valid end time.
  if (waitUntil_ >= 0) {
    // The small slack absorbs rounding in the clock, which could otherwise cost the wait an extra
    // frame.
    if (engine.time().realtimeSinceStartup + 1e-6 < waitUntil_) return true;
    waitUntil_ = -1;
  }
  ranCommands_ = next_ < commands_.size();
  while (next_ < commands_.size() && !failed_ && !quit_) {
    // next_ moves on before the command runs, so during a wait the command waited on is at next_ -
    // 1, where Interrupted looks for it.
    const Command& c = commands_[next_++];
    // Commands that return true share a frame: a press followed by a focus both happen before the
    // same step.
    if (!Run(engine, c)) break;
  }
  if (failed_ || quit_) return false;
  // The script ends once its last command had its frames.
  return next_ < commands_.size() || waitFrames_ > 0 || waitUntil_ >= 0;
}

// With "frames 3" the first frame is drawn because commands ran, the second is skipped with
// waitFrames_ at 1, and the third is drawn with it at 0, just before the next command.
bool ScriptDriver::PictureWanted(const engine::Engine& engine) const {
  if (ranCommands_) return true;
  if (waitFrames_ > 0) return false;
  // A frame is 1/60 s in a scripted run; one more is drawn when the wait ends close to a frame's edge.
  constexpr double kTwoFrames = 2.0 / kFramesPerSecond;
  return waitUntil_ < 0 || engine.time().realtimeSinceStartup + kTwoFrames >= waitUntil_;
}

// False also covers quit and failure; BeforeFrame tells these from a wait by failed_ and quit_.
bool ScriptDriver::Run(engine::Engine& engine, const Command& c) {
  auto* input = engine.services().Find<engine::Input>();
  if (c.verb == "wait") {
    // Unscaled time: a wait ends under the pause menu too, as a player's does.
    waitUntil_ = engine.time().realtimeSinceStartup + c.number;
    return false;
  }
  if (c.verb == "frames") {
    // This frame counts as the first one.
    waitFrames_ = std::max(0L, static_cast<long>(c.number) - 1);
    return false;
  }
  if (c.verb == "quit") {
    quit_ = true;
    return false;
  }
  if (c.verb == "look-at") return LookAt(engine, c);
  if (c.verb == "stand-at") return StandAt(engine, c);
  if (c.verb == "press") return Press(engine, c);
  if (c.verb == "focus") return Focus(engine, c);
  if (c.verb == "expect-pref") return ExpectPref(engine, c);
  if (c.verb == "screenshot") {
    if (!engine::TakeScreenshot(engine, c.args[0]))
      return Fail(c, "the screenshot " + InputExcerpt(c.args[0]) + " was not saved");
    return true;
  }
  // Checked only here, so the verbs above also work in a game without an input service.
  if (!input) return Fail(c, "the game has no input service");
  if (c.verb == "axis") {
    input->SetVirtualAxis(c.args[0], static_cast<float>(c.number));
  } else if (c.verb == "key") {
    // Both "down" and "tap" press the key. After "down" it is left to the script to send "up";
    // only a tap is queued for release.
    input->SetKey(KeyFromName(c.args[0]), c.args[1] != "up");
    if (c.args[1] == "tap") tappedKeys_.push_back(c.args[0]);
  } else if (c.verb == "type") {
    input->AddText(c.args[0]);
  }
  return true;
}

// Aims once at the object's present position; nothing here follows it if it moves later.
bool ScriptDriver::LookAt(engine::Engine& engine, const Command& c) {
  engine::GameObject* target = FindFirstOf(engine, c.args[0]);
  if (!target) return Fail(c, "no active object named " + InputExcerpt(c.args[0]));
  engine::Camera* camera = engine::Camera::main(engine.scene());
  if (!camera) return Fail(c, "the scene has no camera");
  camera->transform().LookAt(target->transform().position());
  return true;
}

bool ScriptDriver::StandAt(engine::Engine& engine, const Command& c) {
  engine::GameObject* target = FindFirstOf(engine, c.args[0]);
  if (!target) return Fail(c, "no active object named " + InputExcerpt(c.args[0]));
  auto* body = engine.scene().FindObjectOfType<engine::CharacterController>();
  if (!body) return Fail(c, "the scene has no player to move");
  // Walks up to it from where the player is, as a player would.
  BotHands(engine).WalkUpTo(target->transform().position(), body->transform().position(), kStandDistance);
  // Looks the target up again and needs a camera, so the command can still fail after the player
  // has been moved.
  return LookAt(engine, c);
}

// The argument is one exact name; lists with "|" are understood only by look-at and stand-at. A
// missing object and one without a Button give the same error.
bool ScriptDriver::Press(engine::Engine& engine, const Command& c) {
  engine::GameObject* object = engine.scene().Find(c.args[0]);
  auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
  if (!button) return Fail(c, "no visible button named " + InputExcerpt(c.args[0]));
  if (!button->IsInteractable()) return Fail(c, "the button " + InputExcerpt(c.args[0]) + " is not interactable");
  button->Press();
  return true;
}

// "type" names no field of its own, so a script chooses one with this command first.
bool ScriptDriver::Focus(engine::Engine& engine, const Command& c) {
  engine::GameObject* object = engine.scene().Find(c.args[0]);
  auto* field = object ? object->GetComponent<engine::ui::InputField>() : nullptr;
  if (!field) return Fail(c, "no visible input field named " + InputExcerpt(c.args[0]));
  field->ActivateInputField();
  return true;
}

// The stored kind decides the comparison. Text and whole numbers must match character for
// character, so a stored 5 does not match "5.0" or "05".
bool ScriptDriver::ExpectPref(engine::Engine& engine, const Command& c) {
  auto* store = engine.services().Find<engine::Preferences>();
  if (!store) return Fail(c, "the game has no preferences store");
  const std::string& key = c.args[0];
  const std::string& want = c.args[1];
  std::string have;
  switch (store->Kind(key)) {
    case engine::PrefKind::Missing:
      return Fail(c, "the key " + InputExcerpt(key) + " is missing (expected " + InputExcerpt(want) + ")");
    case engine::PrefKind::Text:
      have = store->GetString(key);
      break;
    case engine::PrefKind::Float: {
      double w = 0;
      const float f = store->GetFloat(key);
      // The tolerance is needed because a stored 0.1f is about 0.1000000015 as a double, not 0.1.
      // An infinite value fails this test, as infinity minus infinity is NaN, and is matched by
      // its text "inf" below.
      if (ParseNumber(want, w) && std::fabs(static_cast<double>(f) - w) < 1e-4) return true;
      have = std::to_string(f);
      break;
    }
    case engine::PrefKind::Int:
      have = std::to_string(store->GetInt(key));
      break;
  }
  if (have != want)
    return Fail(c,
                "the key " + InputExcerpt(key) + " holds " + InputExcerpt(have) + ", expected " + InputExcerpt(want));
  return true;
}
