#pragma once
// Reading the store file's text: a JSON object of ints. One damaged entry (a value
// of the wrong kind, an int that does not fit, a key that is not UTF-8) costs only
// itself; the other entries are still read, so an earned unlock is never lost to a
// damaged neighbour. Only a text that is not a JSON object at all is lost whole.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

using StoreValues = std::map<std::string, int, std::less<>>;

struct StoreEntries {
    StoreValues values;
    // One line per entry that was dropped, naming its key.
    std::vector<std::string> dropped;
    // Why nothing could be read, e.g. "not valid JSON (line 2, column 10)".
    std::optional<std::string> unreadable;

    bool damaged() const { return unreadable || !dropped.empty(); }
};

StoreEntries read_store_entries(std::string_view text);

// The text that read_store_entries reads back as exactly the values whose keys are
// UTF-8 (nlohmann cannot write the others; they live in memory only).
std::string write_store_entries(const StoreValues& values);
bool writable_key(std::string_view key);

}  // namespace crumb
