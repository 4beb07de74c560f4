#pragma once

namespace engine {
class AudioSource;
class Engine;
}  // namespace engine

class ComputerController;
class VornController;

namespace game {

struct HudRefs;

// The ordering computer: the catalogue built into the scene, one category
// button per catalogue tab with its items, and the computer screen's
// ComputerController (the one on PanelComputer, added if missing) wired to
// the screen, to the hub and to the HUD's Shop and Customization buttons,
// which open the screen on its ordering and its customisation page; the
// customisation page's entries (VornCustomize: the two expansions and the
// colour) with their prices and unlock levels. click
// is the button click, given to the entries' buttons, which are created
// after the click is handed out to the scene's buttons. Call it before the
// scene starts.
ComputerController& SetupComputer(engine::Engine& engine, const HudRefs& hud, VornController& hub,
                                  engine::AudioSource* click);

}  // namespace game
