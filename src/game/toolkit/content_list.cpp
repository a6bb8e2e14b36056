/*
 * Looks up an object by index and reports a content error when there is none to return.
 */
#include "game/toolkit/content_list.hpp"

using namespace crumb;

namespace content_list {

GameObject* object(Context& ctx, const std::vector<GameObject*>& list, std::string_view field,
                   int index, std::string_view missing) {
    // The range is tested before the slot is read, so a negative index never reaches the cast.
    if (index >= 0 && index < static_cast<int>(list.size()) &&
        list[static_cast<std::size_t>(index)])
        return list[static_cast<std::size_t>(index)];
    ctx.content_error(field, std::to_string(index), missing);
    return nullptr;
}

}  // namespace content_list
