#pragma once

namespace engine {

class Engine;
class Renderer;

// Provides the rendering services in one call: the Renderer (the OpenGL
// backend, or the null one when headless), the SpriteLibrary and the shared
// DrawList2D that the UI fills. Services already provided are kept.
Renderer& InstallRendering(Engine& engine, bool headless);

}  // namespace engine
