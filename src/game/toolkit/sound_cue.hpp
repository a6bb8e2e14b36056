#pragma once
// Lets a content animation start a sound at one of its frames: an event calls
// PlaySound, which plays the audio source of the object named in `sound`.

#include <string>

#include "platform/script.hpp"

class SoundCue : public crumb::ScriptOf<SoundCue> {
public:
    static constexpr const char* kClassName = "SoundCue";
    static void describe(crumb::ScriptTable<SoundCue>& t) {
        t.field("sound", &SoundCue::sound);
        t.method("PlaySound", &SoundCue::PlaySound);
    }
    std::string sound;
    void PlaySound();
};
