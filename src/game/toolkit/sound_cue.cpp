/*
 * Plays the configured sound through SharedClass, which reports a missing object.
 */
#include "game/toolkit/sound_cue.hpp"

#include "game/toolkit/shared_class.hpp"

void SoundCue::PlaySound() {
    SharedClass::play_sound(ctx(), sound);
}
