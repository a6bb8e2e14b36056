#include "game/shell/cake_gallery.hpp"

#include <algorithm>

#include "game/ads/banner_request.hpp"
#include "platform/components.hpp"
#include "platform/context.hpp"

using namespace crumb;

void CakeGallery::describe(ScriptTable<CakeGallery>& t) {
    t.field("galleryCanvas", &CakeGallery::galleryCanvas);
    t.field("picture", &CakeGallery::picture);
    t.field("previous", &CakeGallery::previous);
    t.field("following", &CakeGallery::following);
    t.field("nothingYet", &CakeGallery::nothingYet);
    t.method("open", &CakeGallery::open);
    t.method("close", &CakeGallery::close);
    t.method("next", &CakeGallery::next);
    t.method("back", &CakeGallery::back);
}

void CakeGallery::open() {
    // Read afresh each time: a cake made since is there, a file gone is not.
    m_pictures = ctx().kept_pictures(kAlbum);
    m_at = static_cast<int>(m_pictures.size()) - 1;  // the newest
    if (galleryCanvas) galleryCanvas->set_active(true);
    // The menu's banner would lie over the cakes and take the child's presses.
    ads::cover_banner(ctx(), true);
    show();
}

void CakeGallery::close() {
    if (galleryCanvas) galleryCanvas->set_active(false);
    ads::cover_banner(ctx(), false);
}

void CakeGallery::next() {
    if (m_pictures.empty()) return;
    m_at = (m_at + 1) % static_cast<int>(m_pictures.size());
    show();
}

void CakeGallery::back() {
    if (m_pictures.empty()) return;
    const int n = static_cast<int>(m_pictures.size());
    m_at = (m_at + n - 1) % n;
    show();
}

// Each picture is cut to its cake, so each has its own shape: shown whole, as big
// as the window the content gives the picture holds it.
void CakeGallery::fit(const Sprite& cake) {
    auto* rect = picture->get<UIRect>();
    if (!rect || cake.width <= 0 || cake.height <= 0) return;
    if (!m_window) m_window = rect->size;
    const float k = std::min(m_window->x / cake.width, m_window->y / cake.height);
    rect->size = {cake.width * k, cake.height * k};
}

void CakeGallery::show() {
    const bool any = !m_pictures.empty();
    if (picture) {
        picture->set_active(any);
        if (auto* image = picture->get<UIImage>(); image && any) {
            const Sprite* cake = m_pictures[static_cast<std::size_t>(m_at)];
            image->sprite = cake;
            fit(*cake);
        }
    }
    if (nothingYet) nothingYet->set_active(!any);
    for (GameObject* arrow : {previous, following})
        if (arrow) arrow->set_active(m_pictures.size() > 1);
}
