#include "engine/store/store_entries.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/log/log_text.hpp"

namespace crumb {

namespace {

using nlohmann::json;

bool valid_utf8_at(std::string_view text, std::size_t i, std::size_t& length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    length = 1;
    if (c < 0x80) return true;
    std::size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
    if (n == 0 || i + n > text.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return false;
    // Overlong forms and surrogates, which nlohmann refuses too.
    const unsigned char second = byte(i + 1);
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second >= 0xA0) ||
        (c == 0xF0 && second < 0x90) || (c == 0xF4 && second >= 0x90))
        return false;
    length = n;
    return true;
}

// nlohmann refuses a whole document for one string that is not UTF-8. The bytes
// that are not are replaced by '?' in a copy, and the strings that held them are
// remembered by their order in the text, which is the order the parser reports them.
// Each broken string is kept as written, escapes and all, to be shown in messages.
std::string mend_strings(std::string_view text, std::map<std::size_t, std::string>& broken) {
    std::string out(text);
    bool in_string = false;
    std::size_t ordinal = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (!in_string) {
            if (c == '"') in_string = true, start = i + 1;
            continue;
        }
        if (c == '\\') {
            ++i;
        } else if (c == '"') {
            in_string = false;
            if (auto it = broken.find(ordinal); it != broken.end())
                it->second = text.substr(start, i - start);
            ++ordinal;
        } else if (std::size_t n = 1; !valid_utf8_at(out, i, n)) {
            out[i] = '?';
            broken.emplace(ordinal, std::string());
        } else {
            i += n - 1;
        }
    }
    return out;
}

// nlohmann reports the offset of the last byte it read; people editing the file by hand
// want a line and column.
std::string position_of(std::string_view text, std::size_t byte) {
    std::size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    std::size_t line = 1, line_start = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(end - line_start + 1);
}

// The entries of the top-level object, each checked on its own.
class EntryReader {
public:
    EntryReader(StoreEntries& out, std::string_view text,
                const std::map<std::size_t, std::string>& broken)
        : m_out(out), m_text(text), m_broken(broken) {}

    bool null() { return other("null"); }
    bool boolean(bool) { return other("boolean"); }
    bool number_integer(json::number_integer_t n) {
        if (n >= INT_MIN && n <= INT_MAX) return entry(static_cast<int>(n));
        return other(std::to_string(n));
    }
    bool number_unsigned(json::number_unsigned_t n) {
        if (n <= static_cast<json::number_unsigned_t>(INT_MAX)) return entry(static_cast<int>(n));
        return other(std::to_string(n));
    }
    bool number_float(json::number_float_t, const json::string_t& written) {
        return other(written);
    }
    bool string(json::string_t&) {
        ++m_strings;
        return other("string");
    }
    bool binary(json::binary_t&) { return other("binary"); }

    bool start_object(std::size_t) {
        if (m_depth == 1) other("object");
        ++m_depth;
        return true;
    }
    bool end_object() {
        --m_depth;
        return true;
    }
    bool start_array(std::size_t) {
        if (m_depth == 0) return not_an_object("array");
        if (m_depth == 1) other("array");
        ++m_depth;
        return true;
    }
    bool end_array() {
        --m_depth;
        return true;
    }
    bool key(json::string_t& k) {
        auto broken = m_broken.find(m_strings++);
        if (m_depth != 1) return true;
        m_key = k;
        m_key_broken = broken != m_broken.end();
        if (m_key_broken) m_key_as_written = broken->second;
        return true;
    }
    bool parse_error(std::size_t byte, const std::string&, const json::exception&) {
        m_out.unreadable = "not valid JSON (" + position_of(m_text, byte) + ")";
        return false;
    }

private:
    bool not_an_object(const std::string& found) {
        m_out.unreadable = "not a JSON object (found " + found + ")";
        return false;
    }
    // A value that is not an int: at the top it is the whole file, inside the
    // object one dropped entry, deeper part of an entry already dropped.
    bool other(const std::string& found) {
        if (m_depth == 0) {
            const bool number =
                !found.empty() &&
                (found[0] == '-' || std::isdigit(static_cast<unsigned char>(found[0])) != 0);
            return not_an_object(number ? "number" : found);
        }
        if (m_depth == 1 && !drop_broken_key())
            m_out.dropped.push_back("value of " + quote_name(m_key) + " is not an int (found " +
                                    printable(found, 40) + ")");
        return true;
    }
    bool entry(int value) {
        if (m_depth == 0) return not_an_object("number");
        if (m_depth > 1 || drop_broken_key()) return true;
        m_out.values.insert_or_assign(m_key, value);
        return true;
    }
    bool drop_broken_key() {
        if (!m_key_broken) return false;
        // As written in the file, its escapes still escaped.
        m_out.dropped.push_back("key \"" + printable(m_key_as_written) + "\" is not UTF-8");
        return true;
    }

    StoreEntries& m_out;
    std::string_view m_text;
    const std::map<std::size_t, std::string>& m_broken;
    std::size_t m_strings = 0;
    int m_depth = 0;
    std::string m_key;
    bool m_key_broken = false;
    std::string m_key_as_written;
};

}  // namespace

StoreEntries read_store_entries(std::string_view text) {
    StoreEntries out;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        out.unreadable = "empty, not valid JSON";
        return out;
    }
    std::map<std::size_t, std::string> broken;
    const std::string mended = mend_strings(text, broken);
    EntryReader reader(out, text, broken);
    json::sax_parse(mended, &reader, json::input_format_t::json, /*strict=*/true);
    if (out.unreadable) {
        out.values.clear();
        out.dropped.clear();
    }
    return out;
}

bool writable_key(std::string_view key) {
    for (std::size_t i = 0, n = 1; i < key.size(); i += n)
        if (!valid_utf8_at(key, i, n)) return false;
    return true;
}

std::string write_store_entries(const StoreValues& values) {
    json doc = json::object();
    for (const auto& [key, value] : values)
        if (writable_key(key)) doc[key] = value;
    return doc.dump(2) + "\n";
}

}  // namespace crumb
