/*
 * Passes the start button's click on as a next-scene load.
 */
#include "game/shell/VornMain.h"

#include "engine/core/Engine.h"
#include "vornkit/VornBackend.h"

void VornMain::StartGame() { VornBackend::LoadSceneMode(engine(), Vornkit::Enum::SceneLoadMode::next, 0); }
