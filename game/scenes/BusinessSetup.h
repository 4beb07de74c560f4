#pragma once

namespace engine {
class Engine;
}

class ComputerController;
class DayBook;
class VornController;

namespace game {

struct HudRefs;

// The business day: the day book (on its own object "DayBook") with the
// HUD's clock and the summary dialog, handed to the hub for the counting;
// the computer's ledger and stock pages, shown by their tabs in place of the
// other pages (the basket keeps its lines while they show). Call it after
// SetupComputer, before the scene starts.
DayBook& SetupBusiness(engine::Engine& engine, const HudRefs& hud, VornController& hub, ComputerController& computer);

}  // namespace game
