#include "engine/content/json_reader.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>

namespace crumb::content {

// --- places --------------------------------------------------------------------------

const std::string& Where::file_name() const {
    const Where* w = this;
    while (w->up) w = w->up;
    static const std::string unknown = "?";
    return w->file ? *w->file : unknown;
}

std::string Where::place() const {
    std::vector<const Where*> chain;
    for (const Where* w = this; w->up; w = w->up) chain.push_back(w);
    if (chain.empty()) return "top level";
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Where& w = **it;
        if (!out.empty()) out += " > ";
        out += w.key;
        if (w.index >= 0) out.append("[").append(std::to_string(w.index)).append("]");
        if (!w.label.empty()) {
            if (!w.key.empty() || w.index >= 0) out += ' ';
            out.append("\"").append(w.label).append("\"");
        }
    }
    return out;
}

void fail(const Where& w, std::string_view problem) {
    throw ContentError(w.prefix() + std::string(problem));
}

// --- values ----------------------------------------------------------------------------

const Value* Value::find(std::string_view key) const {
    if (m_type != Type::Object) return nullptr;
    for (const Member& m : members())
        if (m.key == key) return &m.value;
    return nullptr;
}

namespace {

// Items of lists and the roots of templates are shown by their name (objects,
// states) or class (scripts), as the loader shows them.
bool labelled(const Where& w, const Where* top) {
    return w.index >= 0 || &w == top;
}

void take_label(Where& self, std::string_view key, const Value& v, bool& named) {
    if (!v.is_string()) return;
    if (key == "name") {
        self.label = v.str();
        named = true;
    } else if (key == "class" && !named) {
        self.label = v.str();
    }
}

constexpr int kMaxDepth = 200;

}  // namespace

class Parser {
public:
    explicit Parser(Document& doc)
        : m_doc(doc),
          m_begin(doc.m_text.data()),
          m_p(m_begin),
          m_end(m_begin + doc.m_text.size()) {}

    void run() {
        if (m_end - m_p >= 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0) m_p += 3;
        skip_space();
        if (m_p == m_end) syntax("the file is empty");
        m_doc.m_root = value(m_doc.root_where(), 0);
        skip_space();
        if (m_p != m_end)
            syntax("expected the end of the file after the last value, found " + found());
    }

private:
    [[noreturn]] void syntax(const std::string& problem) { syntax_at(m_p, problem); }
    [[noreturn]] void syntax_at(const char* at, const std::string& problem) {
        int line = 1;
        const char* line_start = m_begin;
        for (const char* c = m_begin; c < at; ++c)
            if (*c == '\n') {
                ++line;
                line_start = c + 1;
            }
        int column = 1;
        for (const char* c = line_start; c < at; ++c)
            if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) ++column;  // characters, not bytes
        throw ContentError(m_doc.m_file + ": line " + std::to_string(line) + ", column " +
                           std::to_string(column) + ": " + problem);
    }
    std::string found() const {
        if (m_p == m_end) return "the end of the file";
        unsigned char c = static_cast<unsigned char>(*m_p);
        if (c == '\n' || c == '\r') return "the end of the line";
        if (c >= 0x20 && c < 0x7f) {
            // A whole word reads better: 'True' rather than 'T'.
            const char* e = m_p;
            while (e < m_end && (std::isalnum(static_cast<unsigned char>(*e)) || *e == '_')) ++e;
            if (e == m_p) e = m_p + 1;
            std::string word = "'";
            word.append(m_p, e).append("'");
            return word;
        }
        char buf[16];
        std::snprintf(buf, sizeof buf, "a byte 0x%02X", c);
        return buf;
    }

    void skip_space() {
        while (m_p < m_end) {
            char c = *m_p;
            if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
                ++m_p;
            } else if (c == '/' && m_p + 1 < m_end && m_p[1] == '/') {
                while (m_p < m_end && *m_p != '\n') ++m_p;
            } else if (c == '/' && m_p + 1 < m_end && m_p[1] == '*') {
                const char* start = m_p;
                m_p += 2;
                while (m_p + 1 < m_end && !(m_p[0] == '*' && m_p[1] == '/')) ++m_p;
                if (m_p + 1 >= m_end) syntax_at(start, "a /* comment is never closed");
                m_p += 2;
            } else {
                return;
            }
        }
    }

    Value value(const Where& w, int depth) {
        if (depth > kMaxDepth) syntax("the values are nested too deeply");
        if (m_p == m_end) syntax("expected a value, found the end of the file");
        switch (*m_p) {
            case '{':
                return object(w, depth);
            case '[':
                return array(w, depth);
            case '"': {
                Value v;
                v.m_type = Value::Type::String;
                std::string_view s = string();
                v.m_chars = s.data();
                v.m_size = static_cast<std::uint32_t>(s.size());
                return v;
            }
            case 't':
                return word("true", Value::Type::Bool, true);
            case 'f':
                return word("false", Value::Type::Bool, false);
            case 'n':
                return word("null", Value::Type::Null, false);
            default:
                if (*m_p == '-' || (*m_p >= '0' && *m_p <= '9')) return number();
                syntax("expected a value, found " + found());
        }
    }

    Value word(std::string_view text, Value::Type type, bool b) {
        if (static_cast<std::size_t>(m_end - m_p) < text.size() ||
            std::string_view(m_p, text.size()) != text ||
            (m_p + text.size() < m_end &&
             std::isalnum(static_cast<unsigned char>(m_p[text.size()]))))
            syntax("expected a value, found " + found());
        m_p += text.size();
        Value v;
        v.m_type = type;
        v.m_bool = b;
        return v;
    }

    Value number() {
        const char* start = m_p;
        const char* p = m_p;
        auto digits = [&] {
            const char* d = p;
            while (p < m_end && *p >= '0' && *p <= '9') ++p;
            return p > d;
        };
        if (*p == '-') ++p;
        if (p < m_end && *p == '0') {
            ++p;
        } else if (!digits()) {
            syntax_at(start, "a number needs digits after '-'");
        }
        if (p < m_end && *p == '.') {
            ++p;
            if (!digits()) syntax_at(start, "a number needs digits after its '.'");
        }
        if (p < m_end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p < m_end && (*p == '+' || *p == '-')) ++p;
            if (!digits()) syntax_at(start, "a number needs digits in its exponent");
        }
        if (p < m_end && (std::isalnum(static_cast<unsigned char>(*p)) || *p == '.'))
            syntax_at(start,
                      "this number is not written as JSON numbers are (like 12, -0.5 or 1e3)");
        Value v;
        v.m_type = Value::Type::Number;
        auto [end, ec] = std::from_chars(start, p, v.m_number);
        if (ec != std::errc() || end != p) syntax_at(start, "this number is too large");
        m_p = p;
        return v;
    }

    static void append_utf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    std::uint32_t hex4(const char* at) {
        if (m_end - at < 4) syntax_at(at - 2, "a \\u escape needs four hex digits");
        std::uint32_t cp = 0;
        for (int i = 0; i < 4; ++i) {
            char c = at[i];
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            if (d < 0) syntax_at(at - 2, "a \\u escape needs four hex digits");
            cp = cp * 16 + static_cast<std::uint32_t>(d);
        }
        return cp;
    }

    // Text without escapes stays where it is in the file.
    std::string_view string() {
        const char* open = m_p++;
        const char* start = m_p;
        while (m_p < m_end && *m_p != '"' && *m_p != '\\' &&
               static_cast<unsigned char>(*m_p) >= 0x20)
            ++m_p;
        if (m_p < m_end && *m_p == '"') return {start, static_cast<std::size_t>(m_p++ - start)};
        std::string out(start, m_p);
        while (true) {
            if (m_p == m_end) syntax_at(open, "this string is never closed");
            char c = *m_p;
            if (c == '"') break;
            if (static_cast<unsigned char>(c) < 0x20)
                syntax(c == '\n'
                           ? "this string is not closed on its line"
                           : "a string cannot hold control characters; write them as \\n, \\t ...");
            if (c != '\\') {
                out += c;
                ++m_p;
                continue;
            }
            if (m_p + 1 >= m_end) syntax_at(open, "this string is never closed");
            char e = m_p[1];
            m_p += 2;
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t cp = hex4(m_p);
                    m_p += 4;
                    if (cp >= 0xD800 && cp < 0xDC00 && m_end - m_p >= 6 && m_p[0] == '\\' &&
                        m_p[1] == 'u') {
                        std::uint32_t low = hex4(m_p + 2);
                        if (low >= 0xDC00 && low < 0xE000) {
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                            m_p += 6;
                        }
                    }
                    append_utf8(out, cp);
                    break;
                }
                default:
                    m_p -= 2;
                    syntax("unknown escape '\\" + std::string(1, e) + "' in a string");
            }
        }
        ++m_p;
        m_doc.m_strings.push_back(std::move(out));
        return m_doc.m_strings.back();
    }

    template <class T>
    static const T* keep(std::vector<std::unique_ptr<T[]>>& blocks, std::size_t& used,
                         std::size_t& capacity, const T* first, std::size_t n) {
        if (n == 0) return nullptr;
        if (blocks.empty() || capacity - used < n) {
            capacity = std::max<std::size_t>(n, 1024);
            blocks.push_back(std::make_unique<T[]>(capacity));
            used = 0;
        }
        T* out = blocks.back().get() + used;
        std::copy(first, first + n, out);
        used += n;
        return out;
    }

    Value object(const Where& w, int depth) {
        ++m_p;  // {
        Where self = w;
        const bool label = labelled(w, m_doc.m_top.get());
        bool named = false;
        const std::size_t base = m_members.size();
        skip_space();
        if (m_p < m_end && *m_p == '}') {
            ++m_p;
        } else {
            while (true) {
                skip_space();
                if (m_p == m_end || *m_p != '"')
                    syntax("expected a field name in double quotes, found " + found());
                std::string_view key = string();
                for (std::size_t i = base; i < m_members.size(); ++i)
                    if (m_members[i].key == key)
                        fail(self, "field \"" + std::string(key) + "\" is given twice");
                skip_space();
                if (m_p == m_end || *m_p != ':')
                    syntax("expected ':' after \"" + std::string(key) + "\", found " + found());
                ++m_p;
                skip_space();
                Where at = self.at(key);
                Value v = value(at, depth + 1);
                if (label) take_label(self, key, v, named);
                m_members.push_back({key, v});
                skip_space();
                if (m_p < m_end && *m_p == ',') {
                    ++m_p;
                    continue;
                }
                if (m_p < m_end && *m_p == '}') {
                    ++m_p;
                    break;
                }
                syntax("expected ',' or '}' after a field, found " + found());
            }
        }
        Value v;
        v.m_type = Value::Type::Object;
        v.m_size = static_cast<std::uint32_t>(m_members.size() - base);
        v.m_members = keep(m_doc.m_member_blocks, m_members_used, m_members_capacity,
                           m_members.data() + base, v.m_size);
        m_members.resize(base);
        return v;
    }

    Value array(const Where& w, int depth) {
        ++m_p;  // [
        const std::size_t base = m_items.size();
        skip_space();
        if (m_p < m_end && *m_p == ']') {
            ++m_p;
        } else {
            while (true) {
                skip_space();
                Where at = w.element(static_cast<int>(m_items.size() - base));
                Value v = value(at, depth + 1);
                m_items.push_back(v);
                skip_space();
                if (m_p < m_end && *m_p == ',') {
                    ++m_p;
                    continue;
                }
                if (m_p < m_end && *m_p == ']') {
                    ++m_p;
                    break;
                }
                syntax("expected ',' or ']' after a list item, found " + found());
            }
        }
        Value v;
        v.m_type = Value::Type::Array;
        v.m_size = static_cast<std::uint32_t>(m_items.size() - base);
        v.m_items = keep(m_doc.m_value_blocks, m_items_used, m_items_capacity,
                         m_items.data() + base, v.m_size);
        m_items.resize(base);
        return v;
    }

    Document& m_doc;
    const char* m_begin;
    const char* m_p;
    const char* m_end;
    // Items and members of the lists and objects still open, moved into the
    // document's blocks when they close.
    std::vector<Value> m_items;
    std::vector<Member> m_members;
    std::size_t m_items_used = 0, m_items_capacity = 0;
    std::size_t m_members_used = 0, m_members_capacity = 0;
};

Document::Document(std::string text, std::string file, std::string root_label)
    : m_text(std::move(text)), m_file(std::move(file)), m_root_label(std::move(root_label)) {
    m_root_frame = Where::root(m_file);
    if (!m_root_label.empty()) {
        m_top = std::make_unique<Where>(m_root_frame.at(""));
        m_top->label = m_root_label;
    }
    Parser(*this).run();
}

Document::~Document() = default;

std::unique_ptr<Document> Document::read(const std::string& path, std::string file,
                                         std::string root_label) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw ContentError(file + ": top level: the file cannot be read");
    std::string text(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!in) throw ContentError(file + ": top level: the file cannot be read");
    return std::make_unique<Document>(std::move(text), std::move(file), std::move(root_label));
}

namespace {
bool search(const Value& v, const Where& w, const Where* top, const Value* target,
            std::string& out) {
    if (&v == target) {
        out = w.file_name() + ": " + w.place();
        return true;
    }
    if (v.is_object()) {
        Where self = w;
        bool named = false;
        if (labelled(w, top))
            for (const Member& m : v.members()) take_label(self, m.key, m.value, named);
        for (const Member& m : v.members()) {
            Where at = self.at(m.key);
            if (search(m.value, at, top, target, out)) return true;
        }
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i) {
            Where at = w.element(static_cast<int>(i));
            if (search(v[i], at, top, target, out)) return true;
        }
    }
    return false;
}
}  // namespace

std::string Document::place_of(const Value* v) const {
    std::string out;
    if (!search(m_root, root_where(), m_top.get(), v, out)) out = m_file + ": top level";
    return out;
}

// --- typed reads ----------------------------------------------------------------------------

std::string number_text(double d) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

namespace {
// Compact JSON for messages, cut short when long.
void write_text(const Value& v, std::string& out) {
    if (out.size() > 40) return;
    switch (v.type()) {
        case Value::Type::Null:
            out += "null";
            break;
        case Value::Type::Bool:
            out += v.boolean() ? "true" : "false";
            break;
        case Value::Type::Number:
            out += number_text(v.number());
            break;
        case Value::Type::String:
            out.append("\"").append(v.str()).append("\"");
            break;
        case Value::Type::Array:
            out += '[';
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (i) out += ", ";
                write_text(v[i], out);
            }
            out += ']';
            break;
        case Value::Type::Object:
            out += "{...}";
            break;
    }
}
}  // namespace

std::string describe(const Value& v) {
    switch (v.type()) {
        case Value::Type::Array:
            return "a list";
        case Value::Type::Object:
            return "an object";
        case Value::Type::String:
            if (v.str().size() > 40) return "\"" + std::string(v.str().substr(0, 37)) + "...\"";
            [[fallthrough]];
        default: {
            std::string out;
            write_text(v, out);
            return out;
        }
    }
}

void wrong_type(const Value& v, const Where& w, std::string_view expected) {
    fail(w, "expected " + std::string(expected) + ", got " + describe(v));
}

void check_object(const Value& v, const Where& w) {
    if (!v.is_object()) wrong_type(v, w, "an object { ... }");
}

void check_array(const Value& v, const Where& w) {
    if (!v.is_array()) wrong_type(v, w, "a list [ ... ]");
}

void check_keys(const Value& v, const Where& w, std::initializer_list<std::string_view> known) {
    check_object(v, w);
    for (const Member& m : v.members()) {
        bool ok = false;
        for (auto k : known)
            if (k == m.key) {
                ok = true;
                break;
            }
        if (ok) continue;
        std::string list;
        for (auto k : known) {
            if (!list.empty()) list += ", ";
            list += k;
        }
        fail(w, "unknown field \"" + std::string(m.key) + "\" (known: " + list + ")");
    }
}

float read_number(const Value& v, const Where& w) {
    if (!v.is_number()) wrong_type(v, w, "a number");
    return static_cast<float>(v.number());
}

int read_int(const Value& v, const Where& w) {
    if (!v.is_number()) wrong_type(v, w, "a whole number");
    double d = v.number();
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        wrong_type(v, w, "a whole number");
    return static_cast<int>(d);
}

bool read_bool(const Value& v, const Where& w) {
    if (!v.is_bool()) wrong_type(v, w, "true or false");
    return v.boolean();
}

std::string_view read_string(const Value& v, const Where& w) {
    if (!v.is_string()) wrong_type(v, w, "a string");
    return v.str();
}

Vec3 read_vec3(const Value& v, const Where& w, float z) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3 || !v[0].is_number() || !v[1].is_number() ||
        (v.size() == 3 && !v[2].is_number()))
        wrong_type(v, w, "[x, y] or [x, y, z]");
    return {static_cast<float>(v[0].number()), static_cast<float>(v[1].number()),
            v.size() == 3 ? static_cast<float>(v[2].number()) : z};
}

Vec2 read_vec2(const Value& v, const Where& w) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        wrong_type(v, w, "[x, y]");
    return {static_cast<float>(v[0].number()), static_cast<float>(v[1].number())};
}

namespace {
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color read_color(const Value& v, const Where& w) {
    constexpr std::string_view kExpected = "a colour [r, g, b, a] (0 to 1) or \"#rrggbb[aa]\"";
    if (v.is_string()) {
        std::string_view s = v.str();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') wrong_type(v, w, kExpected);
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 1, n = 0; i < s.size(); i += 2, ++n) {
            int hi = hex_digit(s[i]), lo = hex_digit(s[i + 1]);
            if (hi < 0 || lo < 0) wrong_type(v, w, kExpected);
            c[n] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {c[0], c[1], c[2], c[3]};
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4) wrong_type(v, w, kExpected);
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) wrong_type(v, w, kExpected);
        c[i] = static_cast<float>(v[i].number());
        if (c[i] < 0 || c[i] > 1) fail(w, "colour parts go from 0 to 1, got " + describe(v[i]));
    }
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace crumb::content
