#pragma once
// What a parent would see as a layout fault in a frame: a button drawn over the
// picture of another object (a piece, a bowl, a tray), or over furniture painted
// into a backdrop (a shelf, a clock, the jars), and a picture of the scene that
// runs off the frame while it rests there. Backdrops (pictures wider or taller than
// most of the frame) are neither; the furniture painted into one is marked in its
// picture file by the art generators, one comment a piece of furniture:
//   <!-- keep clear "clock" 1081 211 1259 389 -->   (its box in picture units)

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/world.hpp"

namespace crumb::testing {

struct ScreenBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0); }
    ScreenBox meet(const ScreenBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

class LayoutCheck {
public:
    // A button covering more than this share of another picture's box, or that
    // much of its own box lying on it, sits on it.
    static constexpr float kCovered = 0.08f;
    // Pictures this much of the frame's width or height wide are backdrops.
    static constexpr float kBackdrop = 0.6f;
    // A resting picture may reach this share of its size past the frame's edge.
    static constexpr float kPastEdge = 0.15f;

    // Adds what is wrong in the world's current frame to `found` (one line each).
    void look(World& world, std::set<std::string>& found) {
        const ScreenBox frame = picture(world);
        const float fw = frame.x1 - frame.x0, fh = frame.y1 - frame.y0;
        std::vector<Pic> pictures, buttons;
        std::vector<const GameObject*> backdrops;
        for (GameObject* o : world.objects()) {
            if (!o->active_in_hierarchy() || o->is_destroyed()) continue;
            ScreenBox b;
            auto* r = o->get<SpriteRenderer>();
            if (r && r->is_active_and_enabled() && r->sprite && r->color.a > 0.3f &&
                world_box(world, *o, *r, b)) {
                // A sprite button in the world is a button; other pictures are what it may cover.
                auto* tap = o->get<SpriteButton>();
                const bool inside =
                    b.x0 >= frame.x0 && b.x1 <= frame.x1 && b.y0 >= frame.y0 && b.y1 <= frame.y1;
                if (tap && tap->enabled() && inside)
                    buttons.push_back({o, b});
                else if (b.x1 - b.x0 < kBackdrop * fw && b.y1 - b.y0 < kBackdrop * fh)
                    pictures.push_back({o, b});
                else
                    backdrops.push_back(o);
                for (const Painted& p : painted_in(*r->sprite)) {
                    ScreenBox area;
                    if (world_box(world, *o, *r, p.x0, p.y0, p.x1, p.y1, area))
                        pictures.push_back({o, area, &p.name});
                }
            }
            if (auto* button = o->get<UIButton>(); button && button->enabled() && visible_ui(*o)) {
                Vec2 c, s;
                if (world.ui_rect_on_screen(*o, c, s) && world.on_picture(c))
                    buttons.push_back(
                        {o, {c.x - s.x / 2, c.y - s.y / 2, c.x + s.x / 2, c.y + s.y / 2}});
            }
        }
        // Only what rests counts: a cone carried over a button is where the child put it.
        std::map<ObjectId, ScreenBox> now;
        for (const Pic& p : pictures)
            if (!p.painted) now[p.obj->id()] = p.box;
        // Painted furniture rests while its backdrop does.
        for (const GameObject* o : backdrops) {
            ScreenBox b;
            if (auto* r = o->get<SpriteRenderer>(); r && world_box(world, *o, *r, b))
                now[o->id()] = b;
        }
        for (const Pic& b : buttons) now[b.obj->id()] = b.box;
        auto resting = [&](const Pic& p) {
            auto was = m_last.find(p.obj->id());
            // By the centre: a pulsing button rests where it pulses.
            auto centre = [](const ScreenBox& b) {
                return Vec2{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
            };
            if (was == m_last.end()) return false;
            const Vec2 a = centre(was->second), c = centre(p.painted ? now[p.obj->id()] : p.box);
            return std::fabs(a.x - c.x) <= 0.5f && std::fabs(a.y - c.y) <= 0.5f;
        };
        for (const Pic& b : buttons) {
            if (!resting(b)) continue;
            // A button on a panel stands on the panel, which hides the wall behind it.
            const bool on_panel = std::any_of(pictures.begin(), pictures.end(), [&](const Pic& p) {
                return !p.painted && !related(*b.obj, *p.obj) && !hint_hand(*p.obj) &&
                       holds(p.box, b.box);
            });
            for (const Pic& p : pictures) {
                // A shelf painted round a button is still under it: only real panels hold one.
                if (!resting(p) || related(*b.obj, *p.obj) || hint_hand(*p.obj) ||
                    (p.painted ? on_panel : holds(p.box, b.box)))
                    continue;
                const float common = b.box.meet(p.box).area();
                if (common > kCovered * p.box.area() || common > kCovered * b.box.area())
                    found.insert(world.scene_name() + ": button \"" + b.obj->name() +
                                 "\" lies over \"" + p.shown_name() + "\"");
            }
        }
        // Off the frame, and resting.
        for (const Pic& p : pictures) {
            if (!resting(p) || p.painted) continue;
            const float w = p.box.x1 - p.box.x0, h = p.box.y1 - p.box.y0;
            const bool entirely_out = p.box.x1 <= frame.x0 || p.box.x0 >= frame.x1 ||
                                      p.box.y1 <= frame.y0 || p.box.y0 >= frame.y1;
            if (entirely_out) continue;  // parked off the picture, waiting to slide in
            const char* side = p.box.y1 > frame.y1 + kPastEdge * h   ? "top"
                               : p.box.y0 < frame.y0 - kPastEdge * h ? "bottom"
                               : p.box.x0 < frame.x0 - kPastEdge * w ? "left"
                               : p.box.x1 > frame.x1 + kPastEdge * w ? "right"
                                                                     : nullptr;
            if (side)
                found.insert(world.scene_name() + ": \"" + p.obj->name() + "\" runs off the " +
                             side);
        }
        // A button the child should tap stands whole in the picture.
        for (const Pic& b : buttons) {
            if (!resting(b)) continue;
            constexpr float kSlack = 2;
            const char* side = b.box.y1 > frame.y1 + kSlack   ? "top"
                               : b.box.y0 < frame.y0 - kSlack ? "bottom"
                               : b.box.x0 < frame.x0 - kSlack ? "left"
                               : b.box.x1 > frame.x1 + kSlack ? "right"
                                                              : nullptr;
            if (side)
                found.insert(world.scene_name() + ": button \"" + b.obj->name() +
                             "\" runs off the " + side);
        }
        m_last = std::move(now);
    }

    // A piece of furniture painted into a picture, in the picture's own units (y down).
    struct Painted {
        std::string name;
        float x0, y0, x1, y1;
    };
    // The keep-clear marks of a picture file, read once a file.
    const std::vector<Painted>& painted_in(const Sprite& sprite) {
        auto [it, fresh] = m_painted.try_emplace(sprite.path);
        if (!fresh) return it->second;
        std::ifstream in(sprite.path);
        std::stringstream text;
        text << in.rdbuf();
        static const std::regex kMark(
            R"re(<!-- keep clear "([^"]+)" (-?[0-9.]+) (-?[0-9.]+) (-?[0-9.]+) (-?[0-9.]+) -->)re");
        const std::string all = text.str();
        for (std::sregex_iterator m(all.begin(), all.end(), kMark), end; m != end; ++m)
            it->second.push_back({(*m)[1], std::stof((*m)[2]), std::stof((*m)[3]),
                                  std::stof((*m)[4]), std::stof((*m)[5])});
        return it->second;
    }

private:
    struct Pic {
        const GameObject* obj;
        ScreenBox box;
        const std::string* furniture = nullptr;  // painted into obj's picture
        bool painted = false;
        Pic(const GameObject* o, ScreenBox b, const std::string* f = nullptr)
            : obj(o), box(b), furniture(f), painted(f != nullptr) {}
        std::string shown_name() const {
            return painted ? obj->name() + "'s " + *furniture : obj->name();
        }
    };
    // A hint hand is meant to lie over what it points at.
    static bool hint_hand(const GameObject& o) {
        return o.name().starts_with("indicator") || o.name().starts_with("hand");
    }
    // The panel, plate or bar a button stands on holds it whole.
    static bool holds(const ScreenBox& outer, const ScreenBox& inner) {
        constexpr float kSlack = 2;
        return outer.x0 <= inner.x0 + kSlack && outer.y0 <= inner.y0 + kSlack &&
               outer.x1 >= inner.x1 - kSlack && outer.y1 >= inner.y1 - kSlack;
    }
    // A button's own parts (its picture, its label) and what carries it are not in its way.
    static bool related(const GameObject& a, const GameObject& b) {
        for (const GameObject* o = &a; o; o = o->transform().parent())
            if (o == &b) return true;
        for (const GameObject* o = &b; o; o = o->transform().parent())
            if (o == &a) return true;
        return false;
    }
    static bool visible_ui(const GameObject& o) {
        auto* i = o.get<UIImage>();
        return i && i->is_active_and_enabled() && i->sprite && i->color.a > 0.3f;
    }
    static ScreenBox picture(World& world) {
        Camera& cam = world.main_camera();
        const Vec3 c = cam.game_object().transform().position();
        const float h = cam.orthographic_size, w = h * cam.aspect;
        const Vec3 a = cam.world_to_screen({c.x - w, c.y - h, 0}),
                   b = cam.world_to_screen({c.x + w, c.y + h, 0});
        return {a.x, a.y, b.x, b.y};
    }
    static bool world_box(World& world, const GameObject& o, const SpriteRenderer& r,
                          ScreenBox& out) {
        const float pw = r.sprite->width * kPictureUnitsPerWorldUnit,
                    ph = r.sprite->height * kPictureUnitsPerWorldUnit;
        return world_box(world, o, r, 0, 0, pw, ph, out);
    }
    // The screen box of the part (x0, y0)-(x1, y1) of the picture, in picture units, y down.
    static bool world_box(World& world, const GameObject& o, const SpriteRenderer& r, float x0,
                          float y0, float x1, float y1, ScreenBox& out) {
        const float w = r.size.x != 0 ? r.size.x : r.sprite->width;
        const float h = r.size.y != 0 ? r.size.y : r.sprite->height;
        if (w <= 0 || h <= 0) return false;
        const float pw = r.sprite->width * kPictureUnitsPerWorldUnit,
                    ph = r.sprite->height * kPictureUnitsPerWorldUnit;
        const float lx0 = (x0 / pw - 0.5f) * w, lx1 = (x1 / pw - 0.5f) * w;
        const float ly0 = (0.5f - y1 / ph) * h, ly1 = (0.5f - y0 / ph) * h;
        Camera& cam = world.main_camera();
        bool first = true;
        for (Vec3 corner :
             {Vec3{lx0, ly0, 0}, Vec3{lx1, ly0, 0}, Vec3{lx0, ly1, 0}, Vec3{lx1, ly1, 0}}) {
            const Vec3 s = cam.world_to_screen(o.transform().transform_point(corner));
            if (first) out = {s.x, s.y, s.x, s.y};
            first = false;
            out = {std::min(out.x0, s.x), std::min(out.y0, s.y), std::max(out.x1, s.x),
                   std::max(out.y1, s.y)};
        }
        return out.x1 - out.x0 > 1 && out.y1 - out.y0 > 1;
    }

    std::map<ObjectId, ScreenBox> m_last;
    std::map<std::string, std::vector<Painted>> m_painted;
};

}  // namespace crumb::testing
