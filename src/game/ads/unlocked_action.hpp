#pragma once
// The ordinary action of a rewarded item, held back while the item is locked. A
// locked item's press is for its video only; bound to the item's button or tap in
// the content, Use() passes the call on once the lock component has gone.

#include <string>

#include "platform/script.hpp"

class UnlockedAction : public crumb::ScriptOf<UnlockedAction> {
public:
    static constexpr const char* kClassName = "UnlockedAction";
    static void describe(crumb::ScriptTable<UnlockedAction>& t);

    crumb::GameObject* target = nullptr;
    std::string method;
    int arg = 0;  // methods that take no number ignore it

    void Use();
    bool item_locked() const;
};
