#pragma once

namespace engine {
class Engine;
}  // namespace engine

class VornController;

namespace game {

// Makes the catalogue's store objects placeable and movable: each template
// gets its VornReference and a placement ghost template, and the hub a
// restorer for placed objects. Runs after the ordering computer is built;
// a second call changes nothing.
void SetupFurniture(engine::Engine& engine, VornController& hub);

}  // namespace game
