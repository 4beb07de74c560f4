#pragma once

#include "engine/render/Renderer.h"

// Every layer number the game gives a meaning to. The targeting pass, the
// placement ghost and the box code test these; the scene builders set them.
namespace GameLayers {

inline constexpr int kDefault = 0;
// Trigger volumes with no picture (zones, the camera trigger): the targeting
// ray looks past them.
inline constexpr int kVolumes = 2;
// Where nothing may be set down (KeepClear): the ghosts and the drops test
// it; the targeting rays look through it.
inline constexpr int kKeepClear = 3;
inline constexpr int kSmallBox = 6;
inline constexpr int kStoreObject = 11;  // furniture a player may move
inline constexpr int kBigBox = 12;
inline constexpr int kStation = 15;  // doors and the computer
// The outline of a looked-at box; the renderer draws this layer last.
inline constexpr int kOutline = engine::Renderer::kOutlineLayer;

}  // namespace GameLayers
