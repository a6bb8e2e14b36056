#include "game/shell/cake_gallery.hpp"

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

void CakeGallery::show() {
    const bool any = !m_pictures.empty();
    if (picture) {
        picture->set_active(any);
        if (auto* image = picture->get<UIImage>(); image && any)
            image->sprite = m_pictures[static_cast<std::size_t>(m_at)];
    }
    if (nothingYet) nothingYet->set_active(!any);
    for (GameObject* arrow : {previous, following})
        if (arrow) arrow->set_active(m_pictures.size() > 1);
}
