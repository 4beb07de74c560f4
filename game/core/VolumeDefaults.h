#pragma once

namespace engine {
class Preferences;
}

// Until the store's first launch is done, music, sounds and effects are on
// wherever no choice is stored: a missing volume key reads as silence, and
// a new player should hear the game. A stored choice is never overwritten.
void WriteFirstLaunchVolumes(engine::Preferences& prefs);
