/*
 * Lays the saves out as two slots, A and B, that together form one JSON object, and picks the slot
 * to believe when reading. Each slot carries a sequence number, a length, a checksum and the
 * entries, padded to a fixed size. encode_slot builds one slot alone, so one can be overwritten
 * while the other stays whole; decode then takes the intact slot with the highest sequence number.
 * A text without the layout comes back from decode unchanged.
 */
#include "engine/store/store_slots.hpp"

#include <array>
#include <charconv>
#include <vector>

#include "platform/std_compat.hpp"

namespace crumb::store_slots {

namespace {

// The longest header: each number at its widest, and the comma before the entries.
constexpr std::size_t kHeaderMax = 96;

std::string key(char slot, std::string_view what) {
    return std::string("\"saves ") + slot + " " + std::string(what) + "\":";
}

// Slot A opens the object and slot B continues it, hence the comma: {"saves A seq": against
// ,"saves B seq":.
std::string lead(char slot) {
    return (slot == 'A' ? "{" : ",") + key(slot, "seq");
}

// The members of a JSON object's text: what stands between its braces.
std::string_view members(std::string_view object_text) {
    // The first opening and the last closing brace, so nested objects stay inside. An empty object
    // and a text without braces both give an empty result.
    const auto open = object_text.find('{');
    const auto close = object_text.rfind('}');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open)
        return {};
    std::string_view inside = object_text.substr(open + 1, close - open - 1);
    const auto first = inside.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = inside.find_last_not_of(" \t\r\n");
    return inside.substr(first, last - first + 1);
}

std::int32_t checksum(std::uint64_t seq, std::string_view entries) {
    // The sequence number and the length are covered too, so a damaged header number fails the
    // check just as damaged entries do.
    const std::string covered =
        "seq=" + std::to_string(seq) + " bytes=" + std::to_string(entries.size()) + "\n";
    // Signed, so the written number fits an int: 0xFFFFFFFF is written as -1.
    return static_cast<std::int32_t>(crc32(entries, crc32(covered)));
}

bool skip(std::string_view& in, std::string_view expected) {
    if (in.substr(0, expected.size()) != expected) return false;
    in.remove_prefix(expected.size());
    return true;
}

template <class T>
bool number(std::string_view& in, T& out) {
    auto [end, err] = compat::from_chars(in.data(), in.data() + in.size(), out);
    // No digits, or a number too large for T, fails and leaves `in` where it was.
    if (err != std::errc() || end == in.data()) return false;
    in.remove_prefix(static_cast<std::size_t>(end - in.data()));
    return true;
}

struct Slot {
    std::uint64_t seq = 0;
    std::string_view entries;
};

std::optional<Slot> read_slot(std::string_view in, char slot) {
    Slot s;
    std::size_t bytes = 0;
    std::int32_t crc = 0;
    if (!skip(in, lead(slot)) || !number(in, s.seq) || !skip(in, "," + key(slot, "bytes")) ||
        !number(in, bytes) || !skip(in, "," + key(slot, "crc")) || !number(in, crc))
        return std::nullopt;
    // encode_slot writes this comma only when entries follow.
    if (bytes > 0 && !skip(in, ",")) return std::nullopt;
    // The length is tested against what is left, so a slot cut short is refused here. Sequence
    // number 0 never counts as a written slot.
    if (bytes > in.size() || s.seq == 0 || s.seq > kMaxSeq) return std::nullopt;
    s.entries = in.substr(0, bytes);
    if (checksum(s.seq, s.entries) != crc) return std::nullopt;
    return s;
}

}  // namespace

// The table-driven CRC-32 with the reflected polynomial. Passing an earlier result as `crc`
// continues it: crc32(b, crc32(a)) equals the checksum of a followed by b, because the first
// inversion undoes the last one of the earlier call.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Compares with the keys as key() writes them, so the names are spelled in one place. It lets a
// caller tell the layout's own keys from entries.
bool layout_key(std::string_view k) {
    for (char slot : {'A', 'B'})
        for (const char* what : {"seq", "bytes", "crc"})
            if ("\"" + std::string(k) + "\":" == key(slot, what)) return true;
    return false;
}

Decoded decode(std::string_view file) {
    Decoded d;
    // A file of another size than two whole slots was cut or grown by something
    // else; its first slot may still be whole, and its second still start on a block.
    const bool two = !file.empty() && file.size() % (2 * kBlockBytes) == 0;
    const std::size_t slot_bytes = two ? file.size() / 2 : file.size();
    std::vector<std::size_t> b_offsets;
    if (two) b_offsets.push_back(slot_bytes);
    for (std::size_t at = kBlockBytes; !two && at < file.size(); at += kBlockBytes)
        if (file.substr(at, lead('B').size()) == lead('B')) b_offsets.push_back(at);

    std::optional<Slot> best;
    auto consider = [&](std::optional<Slot> s, std::size_t offset) {
        // On equal sequence numbers the earlier candidate stays, so a file fresh from encode_file
        // is read from slot A.
        if (!s || (best && s->seq <= best->seq)) return;
        best = s;
        d.current_offset = offset;
    };
    const bool starts_as_slots = file.substr(0, lead('A').size()) == lead('A');
    // Cut at the slot's end, so that a wrong length in A cannot reach into B.
    if (starts_as_slots) consider(read_slot(file.substr(0, slot_bytes), 'A'), 0);
    for (std::size_t at : b_offsets) consider(read_slot(file.substr(at), 'B'), at);
    // A file whose start is damaged is still ours when its slot B is intact.
    if (!starts_as_slots && !best) {
        d.text = std::string(file);
        return d;
    }
    d.format = Decoded::Format::Slots;
    // The start looks like slots but no checksum holds; the text is left empty rather than guessed
    // at.
    if (!best) {
        d.unreadable = "neither copy of the saves in it is intact";
        return d;
    }
    // The braces are put back around the entries alone, so the result is an ordinary object
    // without the layout keys.
    d.text = "{" + std::string(best->entries) + "}";
    d.seq = best->seq;
    // 0 says that the file does not have two slots of a known size.
    d.slot_bytes = two ? slot_bytes : 0;
    if (!two) {
        d.damaged = std::to_string(file.size()) +
                    " bytes long, not its two copies of the saves; the intact copy is read";
    }
    return d;
}

bool fits(std::string_view object_text, std::size_t slot_bytes) {
    // The header, and slot B's closing brace and newline.
    return members(object_text).size() + kHeaderMax + 2 <= slot_bytes;
}

// True when the entries could not double and still fit. In a slot of 4096 bytes, 3998 bytes of
// entries fit, but 2000 are already crowded: 2 * 2000 + 98 is 4098.
bool crowded(std::string_view object_text, std::size_t slot_bytes) {
    return members(object_text).size() * 2 + kHeaderMax + 2 > slot_bytes;
}

std::optional<std::size_t> slot_bytes_for(std::string_view object_text,
                                          std::size_t max_file_bytes) {
    // Half the file limit, rounded down to whole blocks. The slot doubles until it is roomy or the
    // next doubling would pass this; a crowded slot is still accepted then if the entries fit.
    const std::size_t largest = max_file_bytes / 2 / kBlockBytes * kBlockBytes;
    std::size_t slot = kBlockBytes;
    while (crowded(object_text, slot) && slot * 2 <= largest) slot *= 2;
    if (!fits(object_text, slot)) return std::nullopt;
    return slot;
}

std::string encode_slot(std::string_view object_text, std::uint64_t seq, std::size_t offset,
                        std::size_t slot_bytes) {
    const char slot_name = offset == 0 ? 'A' : 'B';
    const std::string_view entries = members(object_text);
    std::string slot = lead(slot_name) + std::to_string(seq) + "," + key(slot_name, "bytes") +
                       std::to_string(entries.size()) + "," + key(slot_name, "crc") +
                       std::to_string(checksum(seq, entries));
    if (!entries.empty()) {
        slot += ',';
        slot += entries;
    }
    const std::string end = slot_name == 'A' ? "\n" : "\n}\n";
    // Spaces between JSON tokens mean nothing, so the padded file still parses as one object.
    // Entries that do not fit are not cut: the slot comes out longer than slot_bytes, so check
    // fits() first.
    if (slot.size() + end.size() < slot_bytes) slot.resize(slot_bytes - end.size(), ' ');
    slot += end;
    return slot;
}

// Both slots get the same number and entries, so either one alone can restore the saves.
std::string encode_file(std::string_view object_text, std::uint64_t seq, std::size_t slot_bytes) {
    return encode_slot(object_text, seq, 0, slot_bytes) +
           encode_slot(object_text, seq, slot_bytes, slot_bytes);
}

}  // namespace crumb::store_slots
