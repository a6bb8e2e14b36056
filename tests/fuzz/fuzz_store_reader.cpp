// libFuzzer target: the store file's reader, its two-slot layout and the JSON
// inside. Whatever the bytes, reading never crashes, and the entries it keeps are
// written in slots and read back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/store/store_entries.hpp"
#include "engine/store/store_slots.hpp"

using namespace crumb;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const store_slots::Decoded slots = store_slots::decode(bytes);
    if (slots.unreadable) return 0;
    const StoreEntries entries = read_store_entries(slots.text);
    if (entries.unreadable && !entries.values.empty()) std::abort();

    StoreValues writable;
    for (const auto& [key, value] : entries.values)
        if (writable_key(key)) writable.emplace(key, value);
    const std::string text = write_store_entries(entries.values);
    const auto slot_bytes = store_slots::slot_bytes_for(text, 1 << 20);
    if (!slot_bytes) std::abort();
    const std::uint64_t seq = slots.seq % store_slots::kMaxSeq + 1;
    const store_slots::Decoded again_slots =
        store_slots::decode(store_slots::encode_file(text, seq, *slot_bytes));
    if (again_slots.unreadable || again_slots.seq != seq) std::abort();
    const StoreEntries again = read_store_entries(again_slots.text);
    if (again.damaged() || again.values != writable) std::abort();
    return 0;
}
