#pragma once
// Entries of the lists a scene's content hands its script (pictures by fruit,
// panels by kind), taken by index. An index the list has no entry for is a
// content error, reported under the list's field with what was missing, and the
// caller skips the step that needed it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/context.hpp"
#include "platform/game_object.hpp"

namespace content_list {

template <class T>
const T* entry(crumb::Context& ctx, const std::vector<T>& list, std::string_view field, int index,
               std::string_view missing) {
    if (index >= 0 && index < static_cast<int>(list.size()))
        return &list[static_cast<std::size_t>(index)];
    ctx.content_error(field, std::to_string(index), missing);
    return nullptr;
}

// An object list's entry; a slot the content left empty counts as missing.
crumb::GameObject* object(crumb::Context& ctx, const std::vector<crumb::GameObject*>& list,
                          std::string_view field, int index, std::string_view missing);

}  // namespace content_list
