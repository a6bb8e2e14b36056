/*
 * Makes text fit for one log line by walking it one UTF-8 character at a time. utf8_length decides
 * whether the bytes at a position form a valid character, and escaped copies it, writes it as an
 * escape, or stops at the size limit. The two public functions differ only in whether quotes and
 * backslashes are escaped and the result is wrapped in quotes.
 */
#include "engine/log/log_text.hpp"

#include <cstdio>

namespace crumb {

namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF are refused too).
std::size_t utf8_length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    // The smallest code point that needs n bytes. E0 80 80 decodes to 0, below the 0x800 set for
    // three bytes, so it is refused as overlong.
    unsigned min = 0;
    unsigned code = 0;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2, min = 0x80, code = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, min = 0x800, code = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, min = 0x10000, code = c & 0x07u;
    } else {
        // Lands here for continuation bytes, for C0 and C1, which could only begin overlong forms,
        // and for F5 and up, which lie past the last code point.
        return 0;
    }
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes (3 << 6) | 0x29,
        // which is 0xE9.
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

void append_hex(std::string& out, const char* format, unsigned value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, format, value);
    out += buf;
}

std::string escaped(std::string_view text, std::size_t max_bytes, bool in_quotes) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // The limit counts bytes written, escapes included, while the note gives the input's
        // length. With a limit of 4, "abcdef" becomes "abcd... (6 bytes)", but "abcd" ends the
        // loop first and gets no note. One character or escape may overrun the limit.
        if (out.size() >= max_bytes) {
            out += "... (" + std::to_string(text.size()) + " bytes)";
            return out;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t n = utf8_length(text, i);
        // Only the one bad byte is escaped and the scan resumes right after it, so valid text that
        // follows is kept.
        if (n == 0) {
            append_hex(out, "\\x%02x", c);
            ++i;
            continue;
        }
        if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // C1 controls: some terminals take U+009B as the start of an escape code.
            append_hex(out, "\\u%04x", static_cast<unsigned char>(text[i + 1]));
        } else if (n > 1) {
            out.append(text.substr(i, n));
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            append_hex(out, "\\x%02x", c);
        } else if (in_quotes && (c == '"' || c == '\\')) {
            out += '\\';
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(c);
        }
        i += n;
    }
    return out;
}

}  // namespace

std::string printable(std::string_view text, std::size_t max_bytes) {
    return escaped(text, max_bytes, false);
}

std::string quote_name(std::string_view text, std::size_t max_bytes) {
    return "\"" + escaped(text, max_bytes, true) + "\"";
}

}  // namespace crumb
