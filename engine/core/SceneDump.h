#pragma once

#include <string>

namespace engine {

class Scene;

// The scene tree as JSON: every live object with its name, path, active
// state, layer, world position and euler angles, and each component with the
// fields it declares.
std::string DumpSceneJson(const Scene& scene);

}  // namespace engine
