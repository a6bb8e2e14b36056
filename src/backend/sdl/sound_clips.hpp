#pragma once
// The sounds a component may play, so they can be decoded before they are played:
// an audio source's own clip, and the clips a script's class names among its
// content fields (one-shots it plays through a source, such as a button's click).

#include "platform/components.hpp"
#include "platform/script.hpp"

namespace crumb::sdl {

template <class F>
void each_clip(const Component& c, F&& each) {
    if (c.kind() == ComponentKind::AudioSource) {
        if (const AudioClip* clip = static_cast<const AudioSource&>(c).clip) each(*clip);
        return;
    }
    if (c.kind() != ComponentKind::Script) return;
    // The field table gives a field's address from a script it may change; it is only read.
    auto& script = const_cast<Script&>(static_cast<const Script&>(c));
    for (const FieldSlot& field : script.script_class().fields)
        if (field.kind == FieldKind::AudioClip)
            if (const AudioClip* clip = *static_cast<const AudioClip**>(field.address(script)))
                each(*clip);
}

}  // namespace crumb::sdl
