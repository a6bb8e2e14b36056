#include "backend/sdl/scene_renderer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "backend/sdl/debug_overlay.hpp"
#include "backend/sdl/memory_policy.hpp"
#include "backend/sdl/ui_drawer.hpp"
#include "engine/scene/world.hpp"

namespace crumb::sdl {

namespace {
using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, ParticleFields& particles,
                             const std::string& font_file)
    : m_renderer(renderer),
      m_particles(particles),
      m_sprites(renderer),
      m_text(renderer, font_file),
      m_quirks(detect_driver_quirks(renderer)),
      m_compositor(renderer, m_quirks) {}

void SceneRenderer::resized() {
    m_sprites.clear();
    m_text.clear();
    m_compositor.release();
}

bool SceneRenderer::prepare_sprite(const GameObject& obj, const SpriteRenderer& r,
                                   const ScreenMap& map, Prepared& out) {
    const Sprite& sprite = *r.sprite;
    const float w = r.size.x != 0 ? r.size.x : sprite.width;
    const float h = r.size.y != 0 ? r.size.y : sprite.height;
    out.quad = map.quad(obj.transform().local_to_world(), w, h);
    const float pw = out.quad.width(), ph = out.quad.height();
    if (pw < 0.25f || ph < 0.25f || r.color.a <= 0) return false;
    out.texture = m_sprites.get(sprite, pw, ph);
    if (!out.texture) return false;
    out.color = to_sdl(r.color);
    if (r.flip_x) std::swap(out.uv.u0, out.uv.u1);
    if (r.flip_y) std::swap(out.uv.v0, out.uv.v1);
    return true;
}

namespace {
bool hangs_from(const GameObject* obj, const GameObject* root) {
    for (; obj; obj = obj->transform().parent())
        if (obj == root) return true;
    return false;
}
}  // namespace

void SceneRenderer::collect(World& world, const ScreenMap& map, const GameObject* only) {
    m_items.clear();
    m_masks.clear();
    std::unordered_set<ComponentId> live_systems;
    std::size_t seq = 0;
    for (GameObject* obj : world.objects()) {
        ++seq;
        if (!obj->active_in_hierarchy()) continue;
        if (only && !hangs_from(obj, only)) continue;
        const float z = obj->transform().position().z;
        for (const auto& c : obj->components()) {
            if (c->is_removed() || !c->enabled()) continue;
            Prepared p;
            p.z = z;
            p.seq = seq;
            if (c->kind() == ComponentKind::SpriteRenderer) {
                const auto& r = static_cast<const SpriteRenderer&>(*c);
                if (!r.sprite || !prepare_sprite(*obj, r, map, p)) continue;
                p.order = r.sorting_order;
                p.mask = r.mask_interaction;
                m_items.push_back(p);
            } else if (c->kind() == ComponentKind::SpriteMask) {
                const auto& m = static_cast<const SpriteMask&>(*c);
                if (!m.sprite) continue;
                const float w = m.size.x != 0 ? m.size.x : m.sprite->width;
                const float h = m.size.y != 0 ? m.size.y : m.sprite->height;
                MaskShape shape;
                shape.quad = map.quad(obj->transform().local_to_world(), w, h);
                shape.texture =
                    m_sprites.get(*m.sprite, shape.quad.width(), shape.quad.height(), true);
                if (shape.texture) m_masks.push_back(shape);
            } else if (c->kind() == ComponentKind::ParticleSystem && !only) {
                const auto& s = static_cast<const ParticleSystem&>(*c);
                live_systems.insert(s.id());
                p.emitter = m_particles.advance(s, world.time());
                if (!p.emitter || p.emitter->particles().empty()) continue;
                p.system = &s;
                p.order = s.sorting_order;
                m_items.push_back(p);
            }
        }
    }
    if (!only) m_particles.keep_only(live_systems);
    // Lower sorting order first; within one order the farther object (larger z,
    // the camera looks along +z) first; then scene order.
    std::stable_sort(m_items.begin(), m_items.end(), [](const Prepared& a, const Prepared& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.z > b.z;
    });
}

void SceneRenderer::draw_sprite(const Prepared& p, bool black) {
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    SDL_Color c = black ? SDL_Color{0, 0, 0, p.color.a} : p.color;
    draw_quad(m_renderer, p.texture, p.quad, c, p.uv);
}

namespace {
// A particle's size is the larger side of its picture; a dot is round.
SDL_FPoint particle_box(const Sprite* sprite, float size) {
    if (!sprite) return {size, size};
    float aspect = sprite->width / std::max(1e-3f, sprite->height);
    return aspect > 1 ? SDL_FPoint{size, size / aspect} : SDL_FPoint{size * aspect, size};
}
}  // namespace

void SceneRenderer::draw_particles(const Prepared& p, const ScreenMap& map) {
    const ParticleSystem& s = *p.system;
    const auto& particles = p.emitter->particles();
    const float ppu = map.pixels_per_unit();
    SDL_Texture* texture = m_sprites.dot();
    if (s.sprite) {
        float biggest = 0;
        for (const Particle& q : particles) biggest = std::max(biggest, q.size);
        SDL_FPoint box = particle_box(s.sprite, biggest * ppu);
        texture = m_sprites.get(*s.sprite, box.x, box.y);
    }
    if (!texture) return;
    m_vertices.clear();
    m_indices.clear();
    for (const Particle& q : particles) {
        Color c = s.start_color;
        c.a *= ParticleEmitter::fade(q);
        SDL_FPoint box = particle_box(s.sprite, ParticleEmitter::drawn_size(q) * ppu);
        SDL_FPoint centre = map.to_pixels({q.position.x, q.position.y, 0});
        const Quad quad = rect_quad(centre, box.x, box.y, s.sprite ? q.rotation : 0);
        append_quad(m_vertices, m_indices, quad, to_sdl(c));
        if (m_record) m_record->add(texture, quad, to_sdl(c));
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_renderer, texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
}

void SceneRenderer::prepare_masks(int width, int height, const ScreenMap& map) {
    const auto started = Clock::now();
    const SDL_Rect& view = map.viewport();
    m_runs.clear();
    m_masks_ready = false;
    SDL_FRect under{0, 0, 0, 0};
    for (std::size_t i = 0; i < m_items.size();) {
        const Prepared& p = m_items[i];
        if (p.system || p.mask == MaskInteraction::None) {
            ++i;
            continue;
        }
        MaskedRun run;
        run.begin = i;
        SDL_FRect box = p.quad.bounds();
        for (run.end = i + 1; run.end < m_items.size() && !m_items[run.end].system &&
                              m_items[run.end].mask == p.mask;
             ++run.end) {
            SDL_FRect b = m_items[run.end].quad.bounds();
            SDL_UnionFRect(&box, &b, &box);
        }
        run.box = enclosing(box);
        run.shows = intersect(run.box, view, run.area);
        if (m_runs.empty())
            under = box;
        else
            SDL_UnionFRect(&under, &box, &under);
        m_runs.push_back(run);
        i = run.end;
    }
    // With no mask switched on (a colouring scene before the first stroke) there is
    // nothing to compose: "inside" sprites show nothing and "outside" ones all.
    // The coverage is read only under masked sprites, so it is made only there.
    SDL_Rect under_masked{0, 0, 0, 0};
    if (m_runs.empty() || m_masks.empty() || !intersect(enclosing(under), view, under_masked)) {
        m_compositor.forget_masks();
        m_mask_ms = ms_since(started);
        return;
    }
    m_compositor.begin_offscreen();
    // The coverage pictures are kept while the masks and this area stand still.
    m_masks_ready = m_compositor.build(width, height, under_masked, m_masks);
    std::size_t slot = 0;
    for (MaskedRun& run : m_runs) {
        const bool outside = m_items[run.begin].mask == MaskInteraction::VisibleOutsideMask;
        // No mask touches the run: shown outside the masks is shown whole.
        SDL_Rect masked;
        run.whole = outside && !intersect(run.box, m_compositor.covered(), masked);
        if (!m_masks_ready || run.whole || !run.shows || !m_compositor.composes_ahead()) continue;
        run.slot = slot++;
        const std::size_t from = run.begin, to = run.end;
        if (!m_compositor.compose_ahead(run.slot, run.area, !outside, run_key(from, to),
                                        [&](bool black) {
                                            for (std::size_t k = from; k < to; ++k)
                                                draw_sprite(m_items[k], black);
                                        }))
            m_masks_ready = false;
    }
    m_compositor.end_offscreen();
    m_mask_ms = ms_since(started);
}

void SceneRenderer::draw_items(const ScreenMap& map) {
    const auto started = Clock::now();
    const bool no_masks = m_masks.empty();
    double in_masks = m_mask_ms;
    if (m_record && m_masks_ready)
        for (const MaskShape& m : m_masks) m_record->add_mask(m.texture, m.quad);
    std::size_t next_run = 0;
    for (std::size_t i = 0; i < m_items.size();) {
        const Prepared& p = m_items[i];
        if (m_record && !p.system) m_record->add(p.texture, p.quad, p.color, p.uv, p.mask);
        if (p.system) {
            draw_particles(p, map);
            ++i;
            continue;
        }
        if (p.mask != MaskInteraction::None && no_masks) {
            if (p.mask == MaskInteraction::VisibleOutsideMask) draw_sprite(p, false);
            ++i;
            continue;
        }
        if (p.mask == MaskInteraction::None || !m_masks_ready) {
            // Without scratch pictures a masked sprite is drawn plainly rather than lost.
            draw_sprite(p, false);
            ++i;
            continue;
        }
        while (next_run < m_runs.size() && m_runs[next_run].begin < i) ++next_run;
        const MaskedRun& run = m_runs[next_run];
        const std::size_t end = run.end;
        for (std::size_t k = i + 1; m_record && k < end; ++k)
            m_record->add(m_items[k].texture, m_items[k].quad, m_items[k].color, m_items[k].uv,
                          m_items[k].mask);
        const auto run_started = Clock::now();
        if (run.whole) {
            for (std::size_t k = i; k < end; ++k) draw_sprite(m_items[k], false);
        } else if (run.shows && m_compositor.composes_ahead()) {
            m_compositor.stamp_ahead(run.slot);
        } else if (run.shows) {
            m_compositor.composite(run.area, p.mask == MaskInteraction::VisibleInsideMask,
                                   run_key(i, end), [&](bool black) {
                                       for (std::size_t k = i; k < end; ++k)
                                           draw_sprite(m_items[k], black);
                                   });
        }
        in_masks += ms_since(run_started);
        i = end;
    }
    m_phases.world = ms_since(started) + m_mask_ms - in_masks;
    m_phases.masks = in_masks;
}

const std::string& SceneRenderer::run_key(std::size_t from, std::size_t to) {
    // Exactly what the run's pictures draw, byte for byte: equal keys, equal pixels.
    m_run_key.clear();
    for (std::size_t k = from; k < to; ++k) {
        const Prepared& p = m_items[k];
        m_run_key.append(reinterpret_cast<const char*>(&p.texture), sizeof p.texture);
        m_run_key.append(reinterpret_cast<const char*>(&p.quad), sizeof p.quad);
        m_run_key.append(reinterpret_cast<const char*>(&p.color), sizeof p.color);
        m_run_key.append(reinterpret_cast<const char*>(&p.uv), sizeof p.uv);
    }
    return m_run_key;
}

void SceneRenderer::draw_pointer(World& world, const ScreenMap& map) {
    SDL_Texture* dot = m_sprites.dot();
    if (!dot) return;
    const PointerState& p = world.pointer();
    SDL_FPoint at = map.from_y_up({p.position.x, p.position.y});
    float size = std::max(18.0f, map.viewport().h / 22.0f);
    SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_BLEND);
    draw_quad(m_renderer, dot, rect_quad(at, size * 1.3f, size * 1.3f), {40, 30, 25, 200});
    SDL_Color fill = p.held ? SDL_Color{255, 140, 60, 255} : SDL_Color{255, 255, 255, 255};
    draw_quad(m_renderer, dot, rect_quad(at, size, size), fill);
}

void SceneRenderer::draw_veil(const ScreenMap& map) {
    const SDL_Rect& v = map.viewport();
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, 30, 20, 15, 110);
    SDL_RenderFillRect(m_renderer, &v);
    // Two rounded-looking bars: the pause sign a child knows from videos.
    const float h = v.h * 0.18f, w = h * 0.3f;
    const float cx = v.x + v.w / 2.0f, cy = v.y + v.h / 2.0f;
    SDL_SetRenderDrawColor(m_renderer, 255, 255, 255, 230);
    for (float dx : {-w * 0.9f, w * 0.9f}) {
        SDL_FRect bar{cx + dx - w / 2, cy - h / 2, w, h};
        SDL_RenderFillRectF(m_renderer, &bar);
    }
}

void SceneRenderer::prepare_ahead(World& next, const std::string& name, int width, int height) {
    m_sprites.drop_ahead();
    m_ahead = name;
    ScreenMap map(next.main_camera(), width, height);
    m_sprites.set_gathering(true);
    for (GameObject* obj : next.objects()) {
        if (!obj->active_in_hierarchy()) continue;
        for (const auto& c : obj->components()) {
            if (c->is_removed() || !c->enabled()) continue;
            if (c->kind() == ComponentKind::SpriteRenderer) {
                const auto& r = static_cast<const SpriteRenderer&>(*c);
                Prepared unused;
                if (r.sprite) prepare_sprite(*obj, r, map, unused);
            } else if (c->kind() == ComponentKind::SpriteMask) {
                const auto& m = static_cast<const SpriteMask&>(*c);
                if (!m.sprite) continue;
                const float w = m.size.x != 0 ? m.size.x : m.sprite->width;
                const float h = m.size.y != 0 ? m.size.y : m.sprite->height;
                Quad quad = map.quad(obj->transform().local_to_world(), w, h);
                m_sprites.get(*m.sprite, quad.width(), quad.height(), true);
            }
        }
    }
    // The canvases' pictures are met while drawing them; the frame that follows
    // clears the screen before it draws.
    draw_canvases(m_renderer, next, map, m_sprites, m_text, nullptr, nullptr);
    m_sprites.set_gathering(false);
    m_sprites.keep_gathered_for_later();
}

void SceneRenderer::draw(World& world, int width, int height, const DrawOptions& options) {
    // A new scene: what the last one needed goes, unless this first frame uses it
    // too (a cake kept across scenes, the hint hands).
    const bool new_scene = world.scene_name() != m_scene;
    if (new_scene) m_compositor.release();
    const auto started = Clock::now();
    m_compositor.next_frame();
    m_sprites.set_gathering(true);
    draw_once(world, width, height, options);
    m_sprites.set_gathering(false);
    // The old scene's pictures go before the new ones are made, so the two sets
    // are never held at once.
    if (new_scene) m_sprites.release_unused();
    // New pictures were met (a scene's first frame): they are made together, on
    // several threads, and the frame is drawn again with all of them.
    // The game's very first frame draws its large pictures coarse, to show sooner;
    // they are made at their own size over the frames that follow.
    const bool very_first = std::exchange(m_first_frame, false);
    if (m_sprites.rasterise_gathered(very_first) > 0) draw_once(world, width, height, options);
    if (new_scene) {
        m_scene = world.scene_name();
        return_freed_memory();
    }
    // The next scene's pictures, in what is left of this frame's share; once it has
    // opened, its first frame made whatever it still lacked.
    if (!m_ahead.empty() && world.scene_name() == m_ahead) {
        m_sprites.drop_ahead();
        m_ahead.clear();
    }
    // (Not in the very first frame: it is to show as soon as it can.)
    if (!very_first && m_sprites.waiting_ahead() > 0)
        m_sprites.rasterise_ahead(kAheadBudgetMs -
                                  ms_since(options.frame_started.value_or(started)));
    m_sprites.end_frame();
    m_text.end_frame();
}

void SceneRenderer::draw_once(World& world, int width, int height, const DrawOptions& options) {
    Camera& camera = world.main_camera();
    ScreenMap map(camera, width, height);
    const SDL_Rect& view = map.viewport();

    const SDL_Color bg = to_sdl(camera.background);
    if (m_record) m_record->begin(bg, view);
    auto started = Clock::now();
    collect(world, map, options.only);
    m_phases.prepare = ms_since(started);
    // Masks first, off the screen, so that the screen's drawing goes on unbroken.
    prepare_masks(width, height, map);

    SDL_RenderSetViewport(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(m_renderer, &view);
    // Nothing strays into the letterbox bars, in world or canvas.
    SDL_RenderSetClipRect(m_renderer, &view);
    draw_items(map);
    started = Clock::now();
    // The parental gate goes over everything, the ads too, so that nothing but its
    // own buttons looks as if it could be tapped.
    const GameObject* gate = world.parental_gate();
    if (!options.only) draw_canvases(m_renderer, world, map, m_sprites, m_text, m_record, gate);
    if (options.overlays) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        options.overlays();
        SDL_RenderSetClipRect(m_renderer, &view);
    }
    if (gate && gate->get<Canvas>() && !options.only) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        draw_canvas(m_renderer, world, map, m_sprites, m_text, m_record, *gate);
        SDL_RenderSetClipRect(m_renderer, &view);
    }
    m_phases.canvases = ms_since(started);
    if (options.debug) draw_debug_overlay(m_renderer, world, map, m_text, options.status);
    if (options.paused) draw_veil(map);
    if (options.show_pointer) draw_pointer(world, map);

    SDL_RenderSetClipRect(m_renderer, nullptr);
}

}  // namespace crumb::sdl
