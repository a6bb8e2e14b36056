/*
 * Turns content names into files under one root folder, and those files into parsed documents,
 * sprites and clips. The constructor fixes the root and loads the settings; the rest is loaded
 * when first asked for and kept in maps that nothing is erased from, so returned pointers and
 * references last as long as the store. Building a scene or template fetches its document and
 * hands it to a SceneLoader together with this store. Refused documents throw ContentError, while
 * pictures and sounds return null and fill in `problem`. check_all goes through the same build
 * calls, so it fills the same maps.
 */
#include "engine/content/content_store.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/content/scene_loader.hpp"
#include "engine/log/log_text.hpp"
#include "engine/log/stream_log.hpp"
#include "engine/null_backend.hpp"
#include "engine/picture/svg_check.hpp"
#include "engine/scene/world.hpp"

namespace crumb {

namespace fs = std::filesystem;
using content::Document;

namespace {

// A name that stays inside its folder: no separators, not hidden.
bool plain_name(std::string_view name) {
    // Refusing a leading dot also rules out "." and "..". The backslash is refused on every
    // platform, though only some treat it as a separator.
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos;
}

// Pictures may sit in folders under pictures/ ("bed/base_pink"): each step of the
// name must be a plain name, so none can climb out of the folder.
bool picture_name(std::string_view name) {
    for (std::size_t start = 0;;) {
        // For "bed/base_pink" the first slash is at 3, so "bed" is tested and start becomes 4; the
        // next search finds none and "base_pink" is the last step. "a//b" and "a/" fail, because
        // they contain an empty step.
        std::size_t slash = name.find('/', start);
        if (!plain_name(name.substr(start, slash - start))) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

bool is_file(const fs::path& p) {
    // The error_code overload makes a failed lookup count as "not a file" instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The attribute `name` of an SVG's root tag, or "".
std::string svg_attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // Whitespace must come before the name, or "width" would match inside "stroke-width".
        bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t p = at + name.size();
        // Moving on before the checks below lets each `continue` resume the search after this
        // match instead of finding it again.
        at = p;
        if (!starts) continue;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        char quote = tag[p++];
        auto end = tag.find(quote, p);
        if (end == std::string_view::npos) return {};
        return std::string(tag.substr(p, end - p));
    }
    return {};
}

// No number in a picture goes beyond this (infinity, 1e39 and the like are refused).
constexpr float kLargestPicture = picture::Limits::kMaxNumber;

// A length in picture units: a plain number or one in px.
bool svg_length(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // What strtof left unread, up to the end of `text`: "24px" leaves "px" and passes, while "50%"
    // leaves "%" and "24 px" leaves " px", and both are refused.
    std::string_view rest(end);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
        rest.remove_suffix(1);
    // The first test refuses text with no number at all. NaN fails `out > 0` and infinity fails
    // the upper limit. `out` has been written even when the answer is false.
    return end != text.c_str() && (rest.empty() || rest == "px") && out > 0 &&
           out <= kLargestPicture;
}

// Reads the picture's size from its viewBox, or else its width and height.
bool svg_size(const fs::path& path, float& width, float& height, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot be read";
        return false;
    }
    std::ostringstream text;
    // An empty file gives an empty string, which is then refused for having no <svg> tag.
    text << in.rdbuf();
    const std::string s = text.str();
    std::size_t open = s.find("<svg");
    // Skips longer tag names that merely begin with "<svg": the next character must be whitespace
    // or '>'.
    while (open != std::string::npos && open + 4 < s.size() &&
           !std::isspace(static_cast<unsigned char>(s[open + 4])) && s[open + 4] != '>')
        open = s.find("<svg", open + 4);
    if (open == std::string::npos) {
        problem = "is not an SVG picture (no <svg> tag)";
        return false;
    }
    std::size_t close = s.find('>', open);
    std::string_view tag = std::string_view(s).substr(
        open, close == std::string::npos ? std::string::npos : close - open);
    std::string box = svg_attribute(tag, "viewBox");
    // A viewBox that is present decides the matter: a bad one is refused, even when width and
    // height would do.
    if (!box.empty()) {
        // Commas and spaces both separate the numbers, so "0,0,24,24" is read as "0 0 24 24",
        // giving a size of 24 by 24.
        for (char& c : box)
            if (c == ',') c = ' ';
        std::istringstream parts(box);
        float x, y, w, h;
        if (parts >> x >> y >> w >> h && w > 0 && h > 0 && w <= kLargestPicture &&
            h <= kLargestPicture && std::abs(x) <= kLargestPicture &&
            std::abs(y) <= kLargestPicture) {
            width = w;
            height = h;
            return true;
        }
        problem = "has a viewBox that is not four numbers with a positive size up to " +
                  content::number_text(kLargestPicture);
        return false;
    }
    if (svg_length(svg_attribute(tag, "width"), width) &&
        svg_length(svg_attribute(tag, "height"), height))
        return true;
    problem = "has no size: it needs a viewBox, or a width and height in px";
    return false;
}

// The scratch world of check_all keeps nothing.
class NoStore : public KeyValueStore {
public:
    int get_int(std::string_view, int fallback) const override { return fallback; }
    bool has_key(std::string_view) const override { return false; }
    void set_int(std::string_view, int) override {}
    void flush() override {}
};

}  // namespace

ContentStore::ContentStore(fs::path root) {
    std::error_code ec;
    fs::path abs = fs::absolute(root, ec);
    m_root = (ec ? root : abs).lexically_normal();
    // "content/" keeps its trailing slash when normalized and then has an empty filename; the
    // parent path is "content", which gives messages a folder name to show.
    if (m_root.filename().empty()) m_root = m_root.parent_path();
    m_shown_root = m_root.filename().string();

    fs::path settings = m_root / "settings" / "settings.json";
    // The settings file is optional: without it every setting reads as "".
    if (!is_file(settings)) return;
    auto doc = Document::read(settings.string(), shown(fs::path("settings") / "settings.json"));
    const content::Where& root_at = doc->root_where();
    content::check_object(doc->root(), root_at);
    for (const content::Member& m : doc->root().members()) {
        content::Where at = root_at.at(m.key);
        // true and false may be written bare, as JSON has them; they read as text.
        std::string value = m.value.is_bool() ? (m.value.boolean() ? "true" : "false")
                                              : std::string(content::read_string(m.value, at));
        // Key and value are copied because the document they point into is gone when the
        // constructor ends.
        m_settings.emplace(std::string(m.key), std::move(value));
    }
}

ContentStore::~ContentStore() = default;

std::string ContentStore::shown(const fs::path& inside_root) const {
    // The generic form uses forward slashes on every platform, so messages read the same
    // everywhere.
    return (fs::path(m_shown_root) / inside_root).generic_string();
}

fs::path ContentStore::scene_path(std::string_view name) const {
    // The extension is appended as text, since scene names may contain dots: replacing the
    // extension of "Scene3.1" would give "Scene3.json".
    return m_root / "scenes" / (std::string(name) + ".json");
}

fs::path ContentStore::template_path(std::string_view name) const {
    return m_root / "templates" / (std::string(name) + ".json");
}

bool ContentStore::has_scene(std::string_view name) const {
    return plain_name(name) && is_file(scene_path(name));
}

bool ContentStore::has_template(std::string_view name) const {
    return plain_name(name) && is_file(template_path(name));
}

std::vector<std::string> ContentStore::names_in(std::string_view folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that is missing or cannot be opened sets `ec` and gives an empty list, not an
    // exception.
    for (fs::directory_iterator it(m_root / folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        // stem() drops only the last extension, so "Scene3.1.json" is listed as "Scene3.1".
        if (p.extension() == ".json" && is_file(p) && plain_name(p.filename().string()))
            names.push_back(p.stem().string());
    }
    // Directory order is unspecified; sorting makes check_all report the same first refusal on
    // every run.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ContentStore::scene_names() const {
    return names_in("scenes");
}
std::vector<std::string> ContentStore::template_names() const {
    return names_in("templates");
}

std::string ContentStore::setting(std::string_view key) const {
    auto it = m_settings.find(key);
    return it == m_settings.end() ? std::string() : it->second;
}

const Document& ContentStore::scene_document(std::string_view name) {
    std::string key(name);
    if (auto it = m_scenes.find(key); it != m_scenes.end()) return *it->second;
    std::string file = shown(fs::path("scenes") / (key + ".json"));
    if (!has_scene(name)) throw ContentError(file + ": top level: there is no such scene file");
    auto doc = Document::read(scene_path(name).string(), std::move(file));
    // The document sits behind a unique_ptr, so the reference survives the map growing while other
    // scenes load. A read that throws stores nothing, and the next call tries again.
    return *m_scenes.emplace(std::move(key), std::move(doc)).first->second;
}

const Document* ContentStore::template_document(std::string_view name) {
    std::string key(name);
    if (auto it = m_templates.find(key); it != m_templates.end()) return it->second.get();
    // Unlike a missing scene, a missing template is not an error here; the null is passed on by
    // build_template. A template file that is refused still throws.
    if (!has_template(name)) return nullptr;
    // The root of a template is shown by the template's name when it has none of its own.
    auto doc = Document::read(template_path(name).string(),
                              shown(fs::path("templates") / (key + ".json")), key);
    return m_templates.emplace(std::move(key), std::move(doc)).first->second.get();
}

void ContentStore::build_scene(World& world, std::string_view name) {
    SceneLoader(*this, world, scene_document(name)).build_scene();
}

GameObject* ContentStore::build_template(World& world, std::string_view name, GameObject* parent) {
    const Document* doc = template_document(name);
    if (!doc) return nullptr;
    return &SceneLoader(*this, world, *doc).build_template(name, parent);
}

const Sprite* ContentStore::sprite(std::string_view name, std::string& problem) {
    std::string key(name);
    if (auto it = m_sprites.find(key); it != m_sprites.end()) return it->second.get();
    fs::path inside = fs::path("pictures") / (key + ".svg");
    // The name is tested before the disk is touched. Failures are not remembered, so a later call
    // looks again.
    if (!picture_name(name) || !is_file(m_root / inside)) {
        problem = "no picture " + quote_name(key) + " (" + shown(inside) + ")";
        return nullptr;
    }
    float w = 0, h = 0;
    std::string why;
    if (!svg_size(m_root / inside, w, h, why)) {
        problem = "the picture " + shown(inside) + " " + why;
        return nullptr;
    }
    auto s = std::make_unique<Sprite>();
    s->name = key;
    s->path = (m_root / inside).string();
    s->width = w / kPictureUnitsPerWorldUnit;
    s->height = h / kPictureUnitsPerWorldUnit;
    return m_sprites.emplace(std::move(key), std::move(s)).first->second.get();
}

const AudioClip* ContentStore::audio_clip(std::string_view name, std::string& problem) {
    std::string key(name);
    if (auto it = m_clips.find(key); it != m_clips.end()) return it->second.get();
    fs::path found;
    if (plain_name(name)) {
        // When both files exist the .wav wins. Sounds take plain names only, with no subfolders as
        // pictures have.
        for (const char* ext : {".wav", ".ogg"}) {
            fs::path p = m_root / "sounds" / (key + ext);
            if (is_file(p)) {
                found = p;
                break;
            }
        }
    }
    if (found.empty()) {
        problem = "no sound " + quote_name(key) + " (" +
                  shown(fs::path("sounds") / (key + ".wav")) + " or .ogg)";
        return nullptr;
    }
    auto c = std::make_unique<AudioClip>();
    c->name = key;
    // Only the path is recorded; the sound file itself is not opened here.
    c->path = found.string();
    return m_clips.emplace(std::move(key), std::move(c)).first->second.get();
}

std::string ContentStore::check_all(const ScriptRegistry& scripts, AdService& ads) {
    std::ostringstream sink;
    StreamLog log(sink);
    NoStore store;
    NullBackend backend;
    auto check = [&](auto&& build) -> std::string {
        // Each scene or template gets a fresh world, so objects built for one cannot affect the
        // check of the next.
        World world(log, store, backend, scripts, this, ads);
        // The build is never closed, so no script of the scratch world wakes up.
        world.begin_build();
        try {
            build(world);
        } catch (const ContentError& e) {
            // Only ContentError becomes a result; any other exception leaves check_all. The text
            // is copied into the returned string before the exception is destroyed.
            return e.what();
        }
        return {};
    };
    for (const std::string& name : scene_names()) {
        std::string error = check([&](World& w) { build_scene(w, name); });
        if (!error.empty()) return error;
    }
    for (const std::string& name : template_names()) {
        std::string error = check([&](World& w) { build_template(w, name, nullptr); });
        if (!error.empty()) return error;
    }
    return {};
}

}  // namespace crumb
