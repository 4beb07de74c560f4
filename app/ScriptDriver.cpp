#include "app/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/app/RunWindowed.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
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

constexpr VerbSpec kVerbs[] = {
    {"wait", 1, 1},  {"frames", 1, 1}, {"axis", 2, 2},       {"key", 2, 2},         {"look-at", 1, 1}, {"press", 1, 1},
    {"focus", 1, 1}, {"type", 1, 1},   {"screenshot", 1, 1}, {"expect-pref", 2, 2}, {"quit", 0, 0},
};

const VerbSpec* FindVerb(const std::string& verb) {
  for (const auto& v : kVerbs)
    if (verb == v.verb) return &v;
  return nullptr;
}

bool ParseDouble(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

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

}  // namespace

bool ScriptDriver::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot read the script";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string(), error);
}

bool ScriptDriver::Parse(const std::string& text, const std::string& sourceName, std::string& error) {
  source_ = sourceName;
  commands_.clear();
  std::istringstream lines(text);
  std::string raw;
  for (int lineNo = 1; std::getline(lines, raw); ++lineNo) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::istringstream words(raw);
    Command c;
    c.line = lineNo;
    if (!(words >> c.verb) || c.verb[0] == '#') continue;
    const std::string where = sourceName + ":" + std::to_string(lineNo) + ": ";
    const VerbSpec* shape = FindVerb(c.verb);
    if (!shape) {
      error = where + "unknown command '" + c.verb + "'";
      return false;
    }
    if (c.verb == "type") {
      // Everything after "type " is the text, spaces included.
      const auto at = raw.find("type") + 4;
      c.args.push_back(at < raw.size() ? raw.substr(at + 1) : std::string());
    } else {
      for (std::string w; words >> w;) c.args.push_back(w);
    }
    const int n = static_cast<int>(c.args.size());
    if (n < shape->minArgs || n > shape->maxArgs) {
      error = where + "'" + c.verb + "' takes " + std::to_string(shape->minArgs) +
              (shape->maxArgs != shape->minArgs ? " to " + std::to_string(shape->maxArgs) : "") + " argument(s)";
      return false;
    }
    double number = 0;
    if ((c.verb == "wait" || c.verb == "frames") && (!ParseDouble(c.args[0], number) || number < 0)) {
      error = where + "'" + c.args[0] + "' is not a number of " + (c.verb == "wait" ? "seconds" : "frames");
      return false;
    }
    if (c.verb == "axis" && !ParseDouble(c.args[1], number)) {
      error = where + "'" + c.args[1] + "' is not a number";
      return false;
    }
    if (c.verb == "key") {
      if (KeyFromName(c.args[0]) == engine::Key::Unknown) {
        error = where + "unknown key '" + c.args[0] + "'";
        return false;
      }
      if (c.args[1] != "down" && c.args[1] != "up" && c.args[1] != "tap") {
        error = where + "a key goes down, up or tap, not '" + c.args[1] + "'";
        return false;
      }
    }
    commands_.push_back(std::move(c));
  }
  next_ = 0;
  return true;
}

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

  if (waitFrames_ > 0) {
    --waitFrames_;
    return true;
  }
  if (waitUntil_ >= 0) {
    if (engine.time().time + 1e-6 < waitUntil_) return true;
    waitUntil_ = -1;
  }
  while (next_ < commands_.size() && !failed_ && !quit_) {
    const Command& c = commands_[next_++];
    if (!Run(engine, c)) break;
  }
  if (failed_ || quit_) return false;
  // The script ends once its last command had its frames.
  return next_ < commands_.size() || waitFrames_ > 0 || waitUntil_ >= 0;
}

bool ScriptDriver::Run(engine::Engine& engine, const Command& c) {
  auto* input = engine.services().Find<engine::Input>();
  double number = 0;
  if (c.verb == "wait") {
    ParseDouble(c.args[0], number);
    waitUntil_ = engine.time().time + number;
    return false;
  }
  if (c.verb == "frames") {
    ParseDouble(c.args[0], number);
    // This frame counts as the first one.
    waitFrames_ = std::max(0L, static_cast<long>(number) - 1);
    return false;
  }
  if (c.verb == "quit") {
    quit_ = true;
    return false;
  }
  if (c.verb == "look-at") return LookAt(engine, c);
  if (c.verb == "press") return Press(engine, c);
  if (c.verb == "focus") return Focus(engine, c);
  if (c.verb == "expect-pref") return ExpectPref(engine, c);
  if (c.verb == "screenshot") {
    if (!engine::TakeScreenshot(engine, c.args[0])) return Fail(c, "the screenshot " + c.args[0] + " was not saved");
    return true;
  }
  if (!input) return Fail(c, "the game has no input service");
  if (c.verb == "axis") {
    ParseDouble(c.args[1], number);
    input->SetVirtualAxis(c.args[0], static_cast<float>(number));
  } else if (c.verb == "key") {
    input->SetKey(KeyFromName(c.args[0]), c.args[1] != "up");
    if (c.args[1] == "tap") tappedKeys_.push_back(c.args[0]);
  } else if (c.verb == "type") {
    input->AddText(c.args[0]);
  }
  return true;
}

bool ScriptDriver::LookAt(engine::Engine& engine, const Command& c) {
  engine::GameObject* target = engine.scene().Find(c.args[0]);
  if (!target) return Fail(c, "no active object named " + c.args[0]);
  engine::Camera* camera = engine::Camera::main(engine.scene());
  if (!camera) return Fail(c, "the scene has no camera");
  camera->transform().LookAt(target->transform().position());
  return true;
}

bool ScriptDriver::Press(engine::Engine& engine, const Command& c) {
  engine::GameObject* object = engine.scene().Find(c.args[0]);
  auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
  if (!button) return Fail(c, "no visible button named " + c.args[0]);
  if (!button->IsInteractable()) return Fail(c, "the button " + c.args[0] + " is not interactable");
  button->Press();
  return true;
}

bool ScriptDriver::Focus(engine::Engine& engine, const Command& c) {
  engine::GameObject* object = engine.scene().Find(c.args[0]);
  auto* field = object ? object->GetComponent<engine::ui::InputField>() : nullptr;
  if (!field) return Fail(c, "no visible input field named " + c.args[0]);
  field->ActivateInputField();
  return true;
}

bool ScriptDriver::ExpectPref(engine::Engine& engine, const Command& c) {
  auto* store = engine.services().Find<engine::Preferences>();
  if (!store) return Fail(c, "the game has no preferences store");
  const std::string& key = c.args[0];
  const std::string& want = c.args[1];
  std::string have;
  switch (store->Kind(key)) {
    case engine::PrefKind::Missing:
      return Fail(c, "the key " + key + " is missing (expected " + want + ")");
    case engine::PrefKind::Text:
      have = store->GetString(key);
      break;
    case engine::PrefKind::Float: {
      double w = 0;
      const float f = store->GetFloat(key);
      if (ParseDouble(want, w) && std::fabs(static_cast<double>(f) - w) < 1e-4) return true;
      have = std::to_string(f);
      break;
    }
    case engine::PrefKind::Int:
      have = std::to_string(store->GetInt(key));
      break;
  }
  if (have != want) return Fail(c, "the key " + key + " holds " + have + ", expected " + want);
  return true;
}
