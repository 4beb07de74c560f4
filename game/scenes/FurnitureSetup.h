#pragma once

namespace engine {
class Engine;
}  // namespace engine

class VornController;

namespace game {

struct HudRefs;

// Makes the catalogue's store objects placeable and movable: each template
// gets its VornReference and a placement ghost template, and the hub a
// restorer for placed objects. Furniture with rows becomes a shelf unit
// (ShelfFitting); the price panel gets its dialog and the hub the filling of
// rows from boxes. Runs after the ordering computer is built; a second call
// changes nothing.
void SetupFurniture(engine::Engine& engine, const HudRefs& hud, VornController& hub);

}  // namespace game
