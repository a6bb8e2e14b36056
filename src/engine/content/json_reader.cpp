#include "engine/content/json_reader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/log/log_text.hpp"
#include "platform/std_compat.hpp"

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
        out += printable(w.key);
        if (w.index >= 0) out.append("[").append(std::to_string(w.index)).append("]");
        if (!w.label.empty()) {
            if (!w.key.empty() || w.index >= 0) out += ' ';
            out += quote_name(w.label);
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

constexpr std::size_t kMaxDepth = 200;

// Line and column of a byte, counting characters rather than bytes in the column,
// since authors see characters.
std::string line_and_column(std::string_view text, std::size_t at) {
    int line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    int column = 1;
    for (std::size_t i = line_start; i < at; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where the token nlohmann echoes as `token` starts, `end` being the byte after its
// last: the echo writes control characters as <U+000A>, so it is matched against
// the text from the back. `end` when they disagree.
std::size_t token_start(std::string_view text, std::size_t end, std::string_view token) {
    std::size_t j = end, i = token.size();
    while (i > 0 && j > 0) {
        const unsigned char c = static_cast<unsigned char>(text[j - 1]);
        if (c <= 0x1F) {
            if (i < 8 || token.substr(i - 8, 3) != "<U+") return end;
            i -= 8;
        } else {
            if (token[i - 1] != text[j - 1]) return end;
            --i;
        }
        --j;
    }
    return i == 0 ? j : end;
}

// The /* that is never closed. nlohmann's echo runs from the last string or number
// it read, `from`, so past that string no quotes hide a /*.
std::size_t open_comment(std::string_view text, std::size_t from) {
    std::size_t i = from;
    if (i < text.size() && text[i] == '"') {
        for (++i; i < text.size() && text[i] != '"'; ++i)
            if (text[i] == '\\') ++i;
        ++i;
    }
    while ((i = text.find('/', i)) != std::string_view::npos && i + 1 < text.size()) {
        if (text[i + 1] == '/') {
            i = text.find('\n', i);
            if (i == std::string_view::npos) break;
        } else if (text[i + 1] == '*') {
            std::size_t close = text.find("*/", i + 2);
            if (close == std::string_view::npos) return i;
            i = close + 2;
        } else {
            ++i;
        }
    }
    return from;
}

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// A syntax error as we show it: the byte to point at, and nlohmann's words without
// its own "parse error at line 1, column 3", whose column counts bytes and which
// puts a bad newline at column 0 of the next line.
struct Syntax {
    std::size_t at;
    std::string problem;
};

Syntax syntax_error(std::string_view text, std::size_t position, const std::string& token,
                    std::string_view what) {
    std::string problem(what);
    if (problem.rfind("[json.exception.", 0) == 0) {
        std::size_t close = problem.find("] ");
        if (close != std::string::npos) problem.erase(0, close + 2);
    }
    if (problem.rfind("parse error", 0) == 0) {
        std::size_t colon = problem.find(": ");
        if (colon != std::string::npos) problem.erase(0, colon + 2);
    }
    // The echo repeats what came before the bad spot ('"ok": T'), which misleads.
    const std::string echo = "; last read: '" + token + "'";
    const std::size_t echoed = problem.find(echo);
    const bool lexer = echoed != std::string::npos;
    if (lexer) problem.erase(echoed, echo.size());

    // nlohmann's position is the count of characters read, the end of the input
    // read once more when the text ran out.
    const std::size_t end = std::min(position, text.size());
    const std::size_t last = end > 0 ? end - 1 : 0;
    auto has = [&](std::string_view part) { return problem.find(part) != std::string::npos; };
    std::size_t at = last;
    if (!lexer) {
        if (has("unexpected end of input")) {
            at = text.size();
        } else if (has("unexpected string literal") || has("unexpected number literal") ||
                   has("number overflow")) {
            at = token_start(text, end, token);
        } else if (has("unexpected true literal") || has("unexpected null literal")) {
            at = end >= 4 ? end - 4 : 0;
        } else if (has("unexpected false literal")) {
            at = end >= 5 ? end - 5 : 0;
        }
    } else if (has("invalid literal")) {
        // `nul}` is refused at the '}': point at the word, and show it.
        while (at > 0 && is_letter(text[at - 1])) --at;
        std::size_t word_end = at;
        while (word_end < text.size() &&
               (is_letter(text[word_end]) || (text[word_end] >= '0' && text[word_end] <= '9')))
            ++word_end;
        if (word_end == at && at < text.size()) {
            ++word_end;  // one character, which may take several bytes
            while (word_end < text.size() &&
                   (static_cast<unsigned char>(text[word_end]) & 0xC0) == 0x80)
                ++word_end;
        }
        std::string_view word = text.substr(at, word_end - at);
        const std::string shown = word == "'" ? "\"'\"" : "'" + std::string(word) + "'";
        problem.insert(problem.find("invalid literal") + 15, " " + shown);
    } else if (has("'\\u'") || has("surrogate")) {
        // At the escape rather than the character after it.
        const std::size_t escape = text.rfind("\\u", last);
        if (escape != std::string_view::npos) at = escape;
    } else if (has("invalid number") || has("missing closing quote")) {
        at = token_start(text, end, token);
    } else if (has("missing closing '*/'")) {
        at = open_comment(text, token_start(text, end, token));
    } else if (has("expecting '/' or '*' after '/'")) {
        at = end >= 2 ? end - 2 : 0;
    } else if (has("invalid BOM")) {
        at = 0;
    }
    return {std::min(at, text.size()), problem};
}

}  // namespace

// Builds the document from nlohmann's SAX events: the values of an object or list
// wait on a stack until it closes, then move into the document's blocks in one
// piece, so a document is a few large allocations rather than one per value.
class Builder {
public:
    using json = nlohmann::json;

    Builder(Document& doc, std::string_view text)
        : m_doc(doc), m_text(text), m_chars(new char[text.size()]), m_chars_left(text.size()) {
        m_doc.m_chars = std::unique_ptr<const char[]>(m_chars);
        m_open.reserve(kMaxDepth);
    }

    void run() {
        json::sax_parse(m_text, this, json::input_format_t::json, /*strict=*/true,
                        /*ignore_comments=*/true);
    }

    // --- the SAX interface ---
    bool null() { return add({}); }
    bool boolean(bool b) {
        Value v;
        v.m_type = Value::Type::Bool;
        v.m_bool = b;
        return add(v);
    }
    bool number_integer(json::number_integer_t n) { return number(static_cast<double>(n)); }
    bool number_unsigned(json::number_unsigned_t n) { return number(static_cast<double>(n)); }
    bool number_float(json::number_float_t n, const json::string_t&) { return number(n); }
    bool string(json::string_t& s) {
        Value v;
        v.m_type = Value::Type::String;
        std::string_view kept = keep_chars(s);
        v.m_chars = kept.data();
        v.m_size = static_cast<std::uint32_t>(kept.size());
        return add(v);
    }
    bool binary(json::binary_t&) { return false; }  // only the binary formats have these

    bool start_object(std::size_t) { return open(true); }
    bool key(json::string_t& s) {
        Open& o = m_open.back();
        if (given_before(o, s)) fail(o.frame, "field " + quote_name(s) + " is given twice");
        o.key = keep_chars(s);
        if (o.keys) o.keys->insert(o.key);
        return true;
    }
    bool end_object() {
        const std::size_t base = m_open.back().base;
        Value v;
        v.m_type = Value::Type::Object;
        v.m_size = static_cast<std::uint32_t>(m_members.size() - base);
        v.m_members = keep(m_doc.m_member_blocks, m_members_used, m_members_capacity,
                           m_members.data() + base, v.m_size);
        m_members.resize(base);
        m_open.pop_back();
        return add(v);
    }

    bool start_array(std::size_t) { return open(false); }
    bool end_array() {
        const std::size_t base = m_open.back().base;
        Value v;
        v.m_type = Value::Type::Array;
        v.m_size = static_cast<std::uint32_t>(m_items.size() - base);
        v.m_items = keep(m_doc.m_value_blocks, m_items_used, m_items_capacity,
                         m_items.data() + base, v.m_size);
        m_items.resize(base);
        m_open.pop_back();
        return add(v);
    }

    bool parse_error(std::size_t position, const std::string& token, const json::exception& e) {
        Syntax s = syntax_error(m_text, position, token, e.what());
        throw ContentError(m_doc.m_file + ": " + line_and_column(m_text, s.at) + ": " + s.problem);
    }

private:
    // An object or list still open, with the frame its refusals are shown at.
    struct Open {
        Where frame;  // an object's own, labelled by its name once read; a list's own
        bool object;
        bool labelled;
        bool named = false;
        std::size_t base;      // its first member or item in m_members or m_items
        std::string_view key;  // the member being read
        // The keys so far, once there are too many to compare one by one.
        std::unique_ptr<std::unordered_set<std::string_view>> keys;
    };

    // Objects of a few keys are compared key by key; past that a set keeps the
    // check linear, as an object of 200,000 keys would otherwise take seconds.
    bool given_before(Open& o, std::string_view key) {
        constexpr std::size_t kCompareUpTo = 16;
        if (o.keys) return o.keys->contains(key);
        const std::size_t count = m_members.size() - o.base;
        if (count >= kCompareUpTo) {
            o.keys = std::make_unique<std::unordered_set<std::string_view>>();
            for (std::size_t i = o.base; i < m_members.size(); ++i)
                o.keys->insert(m_members[i].key);
            return o.keys->contains(key);
        }
        for (std::size_t i = o.base; i < m_members.size(); ++i)
            if (m_members[i].key == key) return true;
        return false;
    }

    bool number(double d) {
        Value v;
        v.m_type = Value::Type::Number;
        v.m_number = d;
        return add(v);
    }

    // The frame of the value about to start.
    Where next_frame() const {
        if (m_open.empty()) return m_doc.root_where();
        const Open& o = m_open.back();
        if (o.object) return o.frame.at(o.key);
        return o.frame.element(static_cast<int>(m_items.size() - o.base));
    }

    bool open(bool object) {
        Where w = next_frame();
        if (m_open.size() >= kMaxDepth)
            fail(w, "values are nested more than " + std::to_string(kMaxDepth) + " deep");
        // Items of lists and the root of a template are shown by their name.
        const bool label =
            m_open.empty() ? labelled(m_doc.root_where(), m_doc.m_top.get()) : labelled(w, nullptr);
        m_open.push_back(
            {w, object, label, false, object ? m_members.size() : m_items.size(), {}, nullptr});
        return true;
    }

    bool add(const Value& v) {
        if (m_open.empty()) {
            m_doc.m_root = v;
            return true;
        }
        Open& o = m_open.back();
        if (!o.object) {
            m_items.push_back(v);
            return true;
        }
        if (o.labelled) take_label(o.frame, o.key, v, o.named);
        m_members.push_back({o.key, v});
        return true;
    }

    // Strings and keys, unescaped, never take more bytes than their quoted text, so
    // all of them fit in one buffer the size of the file.
    std::string_view keep_chars(const std::string& s) {
        if (s.size() > m_chars_left) {
            m_doc.m_strings.push_back(s);
            return m_doc.m_strings.back();
        }
        char* out = m_chars + (m_text.size() - m_chars_left);
        std::memcpy(out, s.data(), s.size());
        m_chars_left -= s.size();
        return {out, s.size()};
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

    Document& m_doc;
    std::string_view m_text;
    char* m_chars;  // owned by the document
    std::size_t m_chars_left;
    // Open objects and lists. The frames of the values inside point at the frames
    // of those around them, so this never grows past the room reserved.
    std::vector<Open> m_open;
    std::vector<Value> m_items;
    std::vector<Member> m_members;
    std::size_t m_items_used = 0, m_items_capacity = 0;
    std::size_t m_members_used = 0, m_members_capacity = 0;
};

Document::Document(std::string text, std::string file, std::string root_label)
    : m_file(std::move(file)), m_root_label(std::move(root_label)) {
    m_root_frame = Where::root(m_file);
    if (!m_root_label.empty()) {
        m_top = std::make_unique<Where>(m_root_frame.at(""));
        m_top->label = m_root_label;
    }
    Builder(*this, text).run();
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
    auto [end, ec] = compat::to_chars(buf, buf + sizeof buf, d);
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
            out += quote_name(v.str(), 40);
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
        fail(w, "unknown field " + quote_name(m.key) + " (known: " + list + ")");
    }
}

namespace {
// Every number the content holds as a float stays well inside a float's range, so
// 1e39 never turns into infinity on the way in.
float bounded(const Value& n, const Where& w) {
    const double d = n.number();
    if (!(std::abs(d) <= kLargestNumber))
        fail(w, "numbers go from -1000000 to 1000000, got " + describe(n));
    return static_cast<float>(d);
}
}  // namespace

float read_number(const Value& v, const Where& w) {
    if (!v.is_number()) wrong_type(v, w, "a number");
    return bounded(v, w);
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
    return {bounded(v[0], w), bounded(v[1], w), v.size() == 3 ? bounded(v[2], w) : z};
}

Vec2 read_vec2(const Value& v, const Where& w) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        wrong_type(v, w, "[x, y]");
    return {bounded(v[0], w), bounded(v[1], w)};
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
