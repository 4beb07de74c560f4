#pragma once

namespace engine {

class Engine;
class GameObject;

// A small lit scene for checking the renderer by eye: a floor, two walls, a
// few coloured primitives, a composed shelf, a glowing sign, an outlined box,
// a camera tagged "MainCamera" and a sun. Returns the root object.
GameObject& BuildRenderTestScene(Engine& engine);

}  // namespace engine
