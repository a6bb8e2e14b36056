#pragma once
// The game's content folder: scenes, templates, pictures, sounds and settings.
//
//     content/scenes/<scene>.json       one scene per file ("Scene3.1.json")
//     content/templates/<name>.json     one object tree each, for instantiate()
//     content/pictures/<name>.svg
//     content/sounds/<name>.wav | .ogg
//     content/settings/settings.json    a flat object of strings
//
// The file format is described in docs/content-format.md.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/json_reader.hpp"
#include "engine/content/scene_source.hpp"
#include "platform/ads.hpp"
#include "platform/resources.hpp"

namespace crumb {

class ScriptRegistry;

class ContentStore final : public SceneSource {
public:
    // Reads the settings file at once; throws ContentError when it is refused.
    explicit ContentStore(std::filesystem::path root);
    ~ContentStore() override;

    bool has_scene(std::string_view name) const override;
    void build_scene(World& world, std::string_view name) override;
    GameObject* build_template(World& world, std::string_view name, GameObject* parent) override;
    std::string setting(std::string_view key) const override;

    bool has_template(std::string_view name) const;
    std::vector<std::string> scene_names() const;  // sorted
    std::vector<std::string> template_names() const;

    // Builds every scene and template into a scratch world (its scripts never wake,
    // so the networks it is lent hear nothing) and returns the first refusal, or ""
    // when all of the content is good.
    std::string check_all(const ScriptRegistry& scripts, AdService& ads);

    // Pictures and sounds by their content names, made once for the store's life.
    // Null, with the reason in `problem`, when the file is missing or unreadable.
    const Sprite* sprite(std::string_view name, std::string& problem);
    const AudioClip* audio_clip(std::string_view name, std::string& problem);

    const std::filesystem::path& root() const { return m_root; }
    // A content path as messages show it: relative to the folder above the root.
    std::string shown(const std::filesystem::path& inside_root) const;

private:
    std::filesystem::path scene_path(std::string_view name) const;
    std::filesystem::path template_path(std::string_view name) const;
    const content::Document& scene_document(std::string_view name);
    const content::Document* template_document(std::string_view name);
    std::vector<std::string> names_in(std::string_view folder) const;

    std::filesystem::path m_root;  // absolute
    std::string m_shown_root;      // the root's own folder name, as messages show it
    std::map<std::string, std::string, std::less<>> m_settings;
    std::unordered_map<std::string, std::unique_ptr<Sprite>> m_sprites;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> m_clips;
    // Parsed files; content does not change while the game runs.
    std::unordered_map<std::string, std::unique_ptr<content::Document>> m_scenes;
    std::unordered_map<std::string, std::unique_ptr<content::Document>> m_templates;
};

}  // namespace crumb
