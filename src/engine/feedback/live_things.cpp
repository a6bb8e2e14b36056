/*
 * Works out from the current state of a scene what a finger could use. live_things walks the
 * world's objects and keeps the buttons and colliders that a hit test at their own centre gives
 * back; drop_target answers for one item, from a setting first and by distance otherwise. Both
 * share the helpers that pick a collider and find its centre. SceneHints stands apart and keeps a
 * list of objects between calls.
 */
#include "engine/feedback/live_things.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.hpp"

namespace crumb {

namespace {

// A box collider wins over a polygon one when both qualify. With live_only false a disabled
// collider is still returned, but a removed one never is.
Collider* collider_of(const GameObject& obj, bool live_only) {
    for (Collider* c : {static_cast<Collider*>(obj.get<BoxCollider>()),
                        static_cast<Collider*>(obj.get<PolygonCollider>())}) {
        if (!c || c->is_removed()) continue;
        if (!live_only || c->is_active_and_enabled()) return c;
    }
    return nullptr;
}

bool takes_pointer(const GameObject& obj) {
    if (auto* b = obj.get<SpriteButton>(); b && b->enabled()) return true;
    for (auto& c : obj.components())
        if (c->kind() == ComponentKind::Script && !c->is_removed() && c->enabled()) return true;
    return false;
}

bool follows_pointer(const GameObject& obj) {
    for (auto& c : obj.components())
        if (c->kind() == ComponentKind::Script && !c->is_removed() && c->enabled() &&
            static_cast<const Script&>(*c).follows_pointer())
            return true;
    return false;
}

bool listed(const std::vector<std::string>& list, const GameObject& obj) {
    return std::find(list.begin(), list.end(), obj.name()) != list.end();
}

// Climbs the parent chain from obj, so an object counts as within itself.
bool within(const GameObject& obj, const GameObject& root) {
    for (const GameObject* o = &obj; o; o = o->transform().parent())
        if (o == &root) return true;
    return false;
}

}  // namespace

std::vector<std::string> setting_list(const World& world, std::string_view key) {
    std::vector<std::string> out;
    const std::string all = world.setting(key);
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t comma = all.find(',', start);
        if (comma == std::string::npos) comma = all.size();
        std::string item = all.substr(start, comma - start);
        // For an item of blanks only, this search returns npos and the erase empties it; the next
        // one then gets npos + 1, which is 0, and the empty item is dropped.
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (!item.empty()) out.push_back(std::move(item));
        start = comma + 1;
    }
    return out;
}

// The centre is the middle of the outline's bounding box, not its average point: x values 0, 0 and
// 6 give 3, not 2. out is left untouched when the result is false.
bool collider_centre(const GameObject& obj, bool live_only, Vec2& out) {
    Collider* c = collider_of(obj, live_only);
    if (!c) return false;
    auto outline = c->world_outline();
    if (outline.empty()) return false;
    float x0 = outline[0].x, x1 = x0, y0 = outline[0].y, y1 = y0;
    for (Vec2 p : outline) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    out = {(x0 + x1) / 2, (y0 + y1) / 2};
    return true;
}

std::vector<LiveThing> live_things(World& world) {
    std::vector<LiveThing> out;
    const auto never = setting_list(world, "hint.never");
    Camera& cam = world.main_camera();
    for (GameObject* o : world.objects()) {
        if (!o->active_in_hierarchy() || o->is_destroyed() || listed(never, *o)) continue;
        if (auto* button = o->get<UIButton>()) {
            Vec2 centre, size;
            if (button->enabled() && button->interactable &&
                world.ui_rect_on_screen(*o, centre, size) && world.on_picture(centre) &&
                world.ui_hit(centre) == o)
                out.push_back({o->id(), o->name(), centre, false, true});
            continue;
        }
        Collider* c = collider_of(*o, true);
        Vec2 centre;
        // The centre comes from the same collider as c, since both calls choose with live_only
        // true; the comparison with pick below depends on that.
        if (!c || c->is_trigger || !takes_pointer(*o) || !collider_centre(*o, true, centre))
            continue;
        const Vec3 s = cam.world_to_screen({centre.x, centre.y, 0});
        const Vec2 screen{s.x, s.y};
        // Only what a tap there would reach: not under a panel, not under another collider.
        if (!world.on_picture(screen) || world.ui_hit(screen) || world.physics().pick(centre) != c)
            continue;
        out.push_back({o->id(), o->name(), screen, follows_pointer(*o), false});
    }
    return out;
}

GameObject* drop_target(World& world, const GameObject& item) {
    for (const std::string* key : {&item.name(), &item.tag()}) {
        if (key->empty()) continue;
        // The name's setting comes before the tag's. A marked target settles the matter: if find
        // gives null, so does this function, with no search for the nearest volume.
        const std::string marked = world.setting("hint.drop." + *key);
        if (marked.empty()) continue;
        GameObject* t = world.find(marked);
        return t;
    }
    // Otherwise the nearest trigger volume with a script that is not part of the item.
    Vec2 from;
    if (!collider_centre(item, true, from)) return nullptr;
    GameObject* best = nullptr;
    float best_d = 0;
    for (GameObject* o : world.objects()) {
        // Both directions matter: a trigger on the item's own child or on a parent holding it
        // could otherwise win by being closest.
        if (!o->active_in_hierarchy() || o->is_destroyed() || within(*o, item) || within(item, *o))
            continue;
        Collider* c = collider_of(*o, true);
        Vec2 at;
        if (!c || !c->is_trigger || !takes_pointer(*o) || !collider_centre(*o, true, at)) continue;
        const float d = std::hypot(at.x - from.x, at.y - from.y);
        if (!best || d < best_d) best = o, best_d = d;
    }
    return best;
}

bool SceneHints::showing(World& world) {
    // m_hands holds plain pointers, so it must be rebuilt after a roster change before the loop
    // below reads it. The world's address is compared too, as another world may have the same
    // roster number.
    if (m_world != &world || m_roster != world.roster_version()) {
        m_world = &world;
        m_roster = world.roster_version();
        m_hands.clear();
        for (const GameObject* o : world.objects())
            if (o->name().starts_with("indicator")) m_hands.push_back(o);
    }
    for (const GameObject* o : m_hands) {
        if (!o->active_in_hierarchy()) continue;
        if (auto* r = o->get<SpriteRenderer>();
            r && r->is_active_and_enabled() && r->color.a > 0.05f)
            return true;
        if (auto* i = o->get<UIImage>(); i && i->is_active_and_enabled() && i->color.a > 0.05f)
            return true;
    }
    return false;
}

}  // namespace crumb
