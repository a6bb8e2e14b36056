#pragma once
// The layout of the store file: a file of fixed size holding two copies ("slots")
// of the saves, each with a sequence number and a checksum. A save writes the
// older slot in place, so it needs no new disk blocks (a full disk still takes an
// unlock) and a write cut short at any byte leaves the newer slot intact.
//
// The whole file is still one JSON object of ints, which earlier versions of the
// game read as they always did (the later slot's values win there):
//
//   {"saves A seq":12,"saves A bytes":30,"saves A crc":-1325463142,"bonus heart":1,...
//   (spaces up to the end of slot A)
//   ,"saves B seq":11,"saves B bytes":15,"saves B crc":99012312,"bonus heart":1
//   (spaces) }
//
// A file that does not start with slot A's header is the JSON text those versions
// wrote; it is read as it is and rewritten in slots.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace crumb::store_slots {

// A slot is a whole number of disk blocks so that writing one never touches the other.
inline constexpr std::size_t kBlockBytes = 4096;

struct Decoded {
    enum class Format { Slots, Legacy };
    Format format = Format::Legacy;
    // A JSON object: the newest intact slot's entries (or the whole legacy file).
    std::string text;
    std::uint64_t seq = 0;
    // Where the newest intact slot starts, and the size of each slot (0 when the
    // file is not two whole slots and must be written anew).
    std::size_t current_offset = 0;
    std::size_t slot_bytes = 0;
    // For Slots: why no slot could be used.
    std::optional<std::string> unreadable;
    // For Slots: what is wrong with a file that still holds an intact slot, when that
    // is more than a save cut short (which costs the slot it was writing and no more).
    std::optional<std::string> damaged;
};

Decoded decode(std::string_view file_bytes);

// The header's own keys, which an earlier version may have copied among the
// entries; they are never the game's.
bool layout_key(std::string_view key);

// The largest sequence number a slot holds (an int, for earlier versions' sake).
inline constexpr std::uint64_t kMaxSeq = 0x7fffffff;

// Slot size that holds `object_text` with at least as much room again to grow, so
// the next saves fit in place; nullopt when it is too large for a store file.
std::optional<std::size_t> slot_bytes_for(std::string_view object_text, std::size_t max_file_bytes);
// Whether the entries of `object_text` fit in slots of this size at all.
bool fits(std::string_view object_text, std::size_t slot_bytes);
// Whether slots of this size should grow before the next save.
bool crowded(std::string_view object_text, std::size_t slot_bytes);

// Slot A (offset 0) or slot B (offset slot_bytes) of exactly `slot_bytes` bytes,
// holding the entries of the JSON object `object_text`.
std::string encode_slot(std::string_view object_text, std::uint64_t seq, std::size_t offset,
                        std::size_t slot_bytes);
// A whole new file: both slots hold the entries.
std::string encode_file(std::string_view object_text, std::uint64_t seq, std::size_t slot_bytes);

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace crumb::store_slots
