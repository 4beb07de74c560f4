#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

// A showroom of the art kit for checking it by eye: a tiled floor and walls,
// a camera and a sun, every figure in its poses (frozen mid-motion, one
// walking), every prop (stocked shelves, open box and dumpster, both sign
// states) and a board with every icon. Registers the icons in the
// SpriteLibrary when the engine has one. Returns the root object.
engine::GameObject& BuildArtGallery(engine::Engine& engine);

}  // namespace game
