#pragma once
// The device's key-value store of ints. Every change is on disk when set_int returns.

#include <string>
#include <string_view>

namespace crumb {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual int get_int(std::string_view key, int fallback = 0) const = 0;
    virtual bool has_key(std::string_view key) const = 0;
    virtual void set_int(std::string_view key, int value) = 0;
    virtual void flush() = 0;
};

}  // namespace crumb
