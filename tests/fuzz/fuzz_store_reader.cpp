// libFuzzer target: the store file's reader. Whatever the bytes, reading never
// crashes, and the entries it keeps are written and read back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/store/store_entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const crumb::StoreEntries entries = crumb::read_store_entries(text);
    if (entries.unreadable && !entries.values.empty()) std::abort();

    crumb::StoreValues writable;
    for (const auto& [key, value] : entries.values)
        if (crumb::writable_key(key)) writable.emplace(key, value);
    const crumb::StoreEntries again =
        crumb::read_store_entries(crumb::write_store_entries(entries.values));
    if (again.damaged() || again.values != writable) std::abort();
    return 0;
}
