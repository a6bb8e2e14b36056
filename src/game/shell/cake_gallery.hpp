#pragma once
// The main menu's gallery of the cakes the child has made: the pictures the
// decoration scene keeps (the album "cakes"), shown big one at a time, newest
// first, with arrows between them and a button back to the menu. Nothing in it
// leads out of the game.

#include <optional>
#include <vector>

#include "platform/game_object.hpp"
#include "platform/resources.hpp"
#include "platform/script.hpp"

class CakeGallery : public crumb::ScriptOf<CakeGallery> {
public:
    static constexpr const char* kClassName = "CakeGallery";
    static void describe(crumb::ScriptTable<CakeGallery>& t);
    static constexpr const char* kAlbum = "cakes";

    crumb::GameObject* galleryCanvas = nullptr;
    crumb::GameObject* picture = nullptr;   // its image shows the cake
    crumb::GameObject* previous = nullptr;  // the arrows, shown when there are more
    crumb::GameObject* following = nullptr;
    crumb::GameObject* nothingYet = nullptr;  // shown while the album is empty

    void open();
    void close();
    void next();
    void back();

    int shown() const { return m_at; }
    std::size_t count() const { return m_pictures.size(); }

private:
    void show();
    void fit(const crumb::Sprite& cake);
    std::vector<const crumb::Sprite*> m_pictures;
    std::optional<crumb::Vec2> m_window;  // the picture's box as the content gives it
    int m_at = 0;
};
