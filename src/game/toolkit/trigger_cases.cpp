/*
 * Tests one row of a case table: the trigger's own object must match first, and only then is the
 * entering item compared by name, tag or name prefix.
 */
#include "game/toolkit/trigger_cases.hpp"

namespace trigger {

bool applies(std::string_view trigger, By by, std::string_view other, const crumb::GameObject& self,
             const crumb::GameObject& item) {
    // "#candle" is any trigger whose own object is tagged "candle".
    const bool own_tag = trigger.starts_with('#');
    if (own_tag ? self.tag() != trigger.substr(1) : self.name() != trigger) return false;
    switch (by) {
        case By::Anything:
            return true;
        case By::Name:
            return item.name() == other;
        case By::Tag:
            return item.tag() == other;
        case By::NameStart:
            return item.name().starts_with(other);
    }
    // Reached only if `by` holds none of the enumerators above; such a case never applies.
    return false;
}

}  // namespace trigger
