#pragma once
// Reading hand-written content files: JSON read with nlohmann-json's SAX parser,
// comments allowed, into a compact tree of our own (a scene of thousands of objects
// must load in a few milliseconds; syntax errors give their line and column), and
// typed reads that name the place of a bad value in every message.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_error.hpp"
#include "platform/math.hpp"

namespace crumb::content {

struct Member;

// One value of a parsed document. Values, keys and strings live as long as their
// Document; objects keep their members in the order the author wrote them.
class Value {
public:
    enum class Type : std::uint8_t { Null, Bool, Number, String, Array, Object };

    Type type() const { return m_type; }
    bool is_null() const { return m_type == Type::Null; }
    bool is_bool() const { return m_type == Type::Bool; }
    bool is_number() const { return m_type == Type::Number; }
    bool is_string() const { return m_type == Type::String; }
    bool is_array() const { return m_type == Type::Array; }
    bool is_object() const { return m_type == Type::Object; }

    bool boolean() const { return m_bool; }
    double number() const { return m_number; }
    std::string_view str() const { return {m_chars, m_size}; }
    // Items of an array or members of an object.
    std::size_t size() const { return m_size; }
    const Value& operator[](std::size_t i) const { return m_items[i]; }
    std::span<const Value> items() const { return {m_items, m_size}; }
    inline std::span<const Member> members() const;
    // The member's value, or null when the object has no such key.
    const Value* find(std::string_view key) const;

private:
    friend class Builder;
    Type m_type = Type::Null;
    bool m_bool = false;
    std::uint32_t m_size = 0;
    union {
        double m_number = 0;
        const char* m_chars;
        const Value* m_items;
        const Member* m_members;
    };
};

struct Member {
    std::string_view key;
    Value value;
};

inline std::span<const Member> Value::members() const {
    return {m_members, m_size};
}

// Where a value sits in a file, as a chain of frames on the stack; formatted only
// when something is refused, e.g. `objects[3] "Milk1" > components > sprite > sprite`.
struct Where {
    const Where* up = nullptr;
    std::string_view key;               // field or list name; "" for a template's root
    int index = -1;                     // item of the list named by key
    std::string_view label;             // name of the object, state or class, quoted
    const std::string* file = nullptr;  // the root frame's file, as shown to authors

    static Where root(const std::string& file) {
        Where w;
        w.file = &file;
        return w;
    }
    Where at(std::string_view k) const {
        Where w;
        w.up = this;
        w.key = k;
        return w;
    }
    Where item(std::string_view list, int i) const {
        Where w = at(list);
        w.index = i;
        return w;
    }
    // The frame of item i of the list this frame names: `position[2]`.
    Where element(int i) const {
        if (!up) return item("", i);
        Where w = *this;
        w.index = i;
        w.label = {};
        return w;
    }
    const std::string& file_name() const;
    std::string place() const;  // "top level" for the root itself
    // "FILE: PLACE: " for messages that are completed later.
    std::string prefix() const { return file_name() + ": " + place() + ": "; }
};

[[noreturn]] void fail(const Where& w, std::string_view problem);

// A parsed file. Syntax errors ("FILE: line 3, column 18: ...") and keys given
// twice in one object are refused. Comments (// and /* */) are allowed, as authors
// like to leave notes.
class Document {
public:
    // `file` is the name messages show. A template's root object is shown by its
    // "name", or else by `root_label`; a scene's root is the "top level".
    Document(std::string text, std::string file, std::string root_label = {});
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    static std::unique_ptr<Document> read(const std::string& path, std::string file,
                                          std::string root_label = {});

    const Value& root() const { return m_root; }
    const std::string& file() const { return m_file; }
    // The frame of the root value, for reads that may fail.
    const Where& root_where() const { return m_top ? *m_top : m_root_frame; }
    // "FILE: PLACE" of a value of this document, found by searching: only refusals
    // need it, so references remember their value rather than their place.
    std::string place_of(const Value* v) const;

private:
    friend class Builder;
    std::string m_file;
    std::string m_root_label;
    Where m_root_frame;
    std::unique_ptr<Where> m_top;
    Value m_root;
    std::unique_ptr<const char[]> m_chars;  // the text of every string and key
    std::deque<std::string> m_strings;      // any that did not fit there
    std::vector<std::unique_ptr<Value[]>> m_value_blocks;
    std::vector<std::unique_ptr<Member[]>> m_member_blocks;
};

// A number as authors write it: 1, 0.5, 1e-05.
std::string number_text(double d);
// A short description of a value for "expected ..., got ..." messages.
std::string describe(const Value& v);
[[noreturn]] void wrong_type(const Value& v, const Where& w, std::string_view expected);

void check_object(const Value& v, const Where& w);
void check_array(const Value& v, const Where& w);
// Refuses any key not in `known`.
void check_keys(const Value& v, const Where& w, std::initializer_list<std::string_view> known);

// No number a float is read into goes beyond this either way (the refusal says so).
constexpr double kLargestNumber = 1000000;
float read_number(const Value& v, const Where& w);
int read_int(const Value& v, const Where& w);
bool read_bool(const Value& v, const Where& w);
std::string_view read_string(const Value& v, const Where& w);
// [x, y] or [x, y, z]; a missing z is `z`.
Vec3 read_vec3(const Value& v, const Where& w, float z = 0);
Vec2 read_vec2(const Value& v, const Where& w);
// [r, g, b], [r, g, b, a] (each 0..1) or "#rrggbb" / "#rrggbbaa".
Color read_color(const Value& v, const Where& w);

}  // namespace crumb::content
