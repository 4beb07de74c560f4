#pragma once

#include <string>
#include <string_view>

namespace engine {
class SpriteLibrary;
}

namespace game {

// The HUD's own pictures, drawn in code: nine-slice frames (rounded panels,
// pills, round buttons) and white line icons that an Image's colour tints.
// Register puts them into the SpriteLibrary under the names below; existing
// sprites of the same name are replaced, so a second call is harmless.
class HudSprites {
 public:
  // Frames.
  static constexpr const char* kPanel = "hud/panel";         // rounded rectangle, nine-slice
  static constexpr const char* kPill = "hud/pill";           // round ends at 40 units high, nine-slice
  static constexpr const char* kBar = "hud/bar";             // round ends at 24 units high, nine-slice
  static constexpr const char* kCircle = "hud/circle";       // filled disc
  static constexpr const char* kRing = "hud/ring";           // outline of a disc
  static constexpr const char* kSwitchOn = "hud/switch_on";  // coloured on/off switch
  static constexpr const char* kSwitchOff = "hud/switch_off";

  // Icons (white on transparent). The names end in what they show.
  static constexpr const char* kIconPrefix = "hud/icon_";
  static constexpr std::string_view kIcons[] = {"settings",    "tutorial",     "music",  "eraser", "hand", "shop",
                                                "customize",   "interact",     "pickup", "info",   "drop", "unpack",
                                                "rotate_left", "rotate_right", "place",  "move",   "fill", "price",
                                                "leave",       "power",        "close",  "pencil", "next"};

  static std::string IconName(std::string_view what) { return std::string(kIconPrefix) + std::string(what); }
  // The art kit's icon for the same thing ("icon_interact", ...), or "" where
  // the kit has none.
  static std::string_view KitIconName(std::string_view what);
  // Registers the frames and our icons, and the art kit's HUD icons unless
  // they are there already.
  static void Register(engine::SpriteLibrary& library);
};

}  // namespace game
