#include "engine/physics/physics.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/convex_pieces.hpp"
#include "platform/game_object.hpp"

namespace crumb {

namespace {

// Rounds of one detect(): the first, then follow-ups for what enter callbacks
// moved or switched. Whatever is still changing waits for the next call, so two
// triggers throwing an object at each other cannot hang a frame.
constexpr int kMaxRounds = 4;

bool live(const Collider& c) {
    return c.is_active_and_enabled() && !c.game_object().is_destroyed();
}

int sorting_order_of(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->transform().parent())
        if (auto* r = o->get<SpriteRenderer>()) return r->sorting_order;
    return 0;
}

}  // namespace

struct Physics::Impl {
    struct Body {
        Collider* collider = nullptr;  // null while the slot is free
        std::uint32_t generation = 0;  // bumped when the slot is freed
        std::int32_t proxy = b2_nullNode;
        bool queued = false;
        b2AABB box{};                         // tight bounds of the outline
        std::vector<b2PolygonShape> pieces;   // empty: touches nothing
        std::vector<std::uint32_t> contacts;  // bodies it currently overlaps
    };
    struct Pending {
        std::uint32_t trigger, other;
        std::uint32_t trigger_gen, other_gen;
    };

    EnterFn on_enter;
    b2DynamicTree tree;
    std::vector<Body> bodies;
    std::vector<std::uint32_t> free_slots;
    std::unordered_map<const Collider*, std::uint32_t> index;
    std::vector<std::uint32_t> changed;     // in the order they were marked
    std::vector<std::uint32_t> work;        // the batch being processed
    std::vector<std::uint32_t> candidates;  // tree hits of one body
    std::vector<Pending> pending;
    ConvexPieces splitter;
    std::size_t proxies = 0;
    bool detecting = false;

    static void* tag(std::uint32_t i) { return reinterpret_cast<void*>(std::uintptr_t{i} + 1); }
    std::uint32_t body_of(std::int32_t proxy) const {
        return static_cast<std::uint32_t>(
            reinterpret_cast<std::uintptr_t>(tree.GetUserData(proxy)) - 1);
    }
    bool current(std::uint32_t i, std::uint32_t gen) const {
        return i < bodies.size() && bodies[i].collider && bodies[i].generation == gen;
    }

    static bool pairable(const Body& a, const Body& b) {
        return &a.collider->game_object() != &b.collider->game_object() &&
               (a.collider->is_trigger || b.collider->is_trigger);
    }

    // Separating axes of two convex pieces: they overlap (touching included) unless
    // some edge normal of either separates them. GJK (b2TestOverlap on shapes)
    // misses some symmetric corner overlaps, which shows as a contact ending and
    // starting again while the shapes still overlap.
    static bool separated_along(const b2PolygonShape& p, const b2PolygonShape& q) {
        for (int32 i = 0; i < p.m_count; ++i) {
            const b2Vec2 n = p.m_normals[i];
            float p_max = b2Dot(n, p.m_vertices[i]);  // p lies behind its own edge
            float q_min = b2Dot(n, q.m_vertices[0]);
            for (int32 k = 1; k < q.m_count; ++k)
                q_min = std::min(q_min, b2Dot(n, q.m_vertices[k]));
            if (q_min > p_max) return true;
        }
        return false;
    }
    static bool pieces_overlap(const b2PolygonShape& p, const b2PolygonShape& q) {
        return !separated_along(p, q) && !separated_along(q, p);
    }

    static bool overlap(const Body& a, const Body& b) {
        if (!b2TestOverlap(a.box, b.box)) return false;
        for (const auto& pa : a.pieces)
            for (const auto& pb : b.pieces)
                if (pieces_overlap(pa, pb)) return true;
        return false;
    }

    bool linked(const Body& a, std::uint32_t b) const {
        return std::find(a.contacts.begin(), a.contacts.end(), b) != a.contacts.end();
    }
    static void erase_one(std::vector<std::uint32_t>& v, std::uint32_t x) {
        auto it = std::find(v.begin(), v.end(), x);
        if (it == v.end()) return;
        *it = v.back();
        v.pop_back();
    }
    void unlink_all(std::uint32_t i) {
        for (std::uint32_t other : bodies[i].contacts) erase_one(bodies[other].contacts, i);
        bodies[i].contacts.clear();
    }
    void drop_proxy(Body& b) {
        if (b.proxy == b2_nullNode) return;
        tree.DestroyProxy(b.proxy);
        b.proxy = b2_nullNode;
        --proxies;
    }

    // Brings the body's shapes and tree entry up to date with its collider; a
    // collider that cannot touch anything leaves the tree and all its overlaps.
    void refresh(std::uint32_t i) {
        Body& b = bodies[i];
        b.pieces.clear();
        b2AABB old = b.box;
        bool ok = live(*b.collider);
        if (ok) {
            std::vector<Vec2> outline = b.collider->world_outline();
            ok = splitter.build(outline, b.pieces, b.box);
        }
        if (!ok) {
            b.pieces.clear();
            drop_proxy(b);
            unlink_all(i);
            return;
        }
        if (b.proxy == b2_nullNode) {
            b.proxy = tree.CreateProxy(b.box, tag(i));
            ++proxies;
        } else {
            tree.MoveProxy(b.proxy, b.box, b.box.GetCenter() - old.GetCenter());
        }
    }

    // Ends the overlaps of a changed body that no longer hold and queues its new
    // ones, ordered by the other collider's id so headless runs repeat exactly.
    void find_contacts(std::uint32_t i) {
        if (bodies[i].pieces.empty()) return;
        for (std::size_t k = bodies[i].contacts.size(); k-- > 0;) {
            std::uint32_t o = bodies[i].contacts[k];
            const Body& a = bodies[i];
            const Body& b = bodies[o];
            if (b.pieces.empty() || !live(*b.collider) || !pairable(a, b) || !overlap(a, b)) {
                bodies[i].contacts[k] = bodies[i].contacts.back();
                bodies[i].contacts.pop_back();
                erase_one(bodies[o].contacts, i);
            }
        }

        candidates.clear();
        struct Collect {
            Impl* m;
            std::uint32_t self;
            bool QueryCallback(std::int32_t proxy) {
                std::uint32_t o = m->body_of(proxy);
                if (o != self) m->candidates.push_back(o);
                return true;
            }
        } collect{this, i};
        tree.Query(&collect, bodies[i].box);
        std::sort(candidates.begin(), candidates.end(), [this](std::uint32_t x, std::uint32_t y) {
            return bodies[x].collider->id() < bodies[y].collider->id();
        });

        for (std::uint32_t o : candidates) {
            Body& a = bodies[i];
            Body& b = bodies[o];
            if (!pairable(a, b) || linked(a, o) || !live(*b.collider) || !overlap(a, b)) continue;
            a.contacts.push_back(o);
            b.contacts.push_back(i);
            // Two triggers: the older collider is named the trigger.
            bool a_first = a.collider->is_trigger &&
                           (!b.collider->is_trigger || a.collider->id() < b.collider->id());
            std::uint32_t t = a_first ? i : o, other = a_first ? o : i;
            pending.push_back({t, other, bodies[t].generation, bodies[other].generation});
        }
    }

    void report() {
        // Indexes, not iterators: a callback may clear everything.
        for (std::size_t k = 0; k < pending.size(); ++k) {
            Pending p = pending[k];
            if (!current(p.trigger, p.trigger_gen) || !current(p.other, p.other_gen)) continue;
            Collider* t = bodies[p.trigger].collider;
            Collider* o = bodies[p.other].collider;
            // An earlier callback may have switched one of them off or ended the pair.
            if (!live(*t) || !live(*o) || !linked(bodies[p.trigger], p.other)) continue;
            on_enter(*t, *o);
        }
        pending.clear();
    }

    struct PickKey {
        int order;
        float z;
        ObjectId object;
        ComponentId component;
        bool above(const PickKey& o) const {
            if (order != o.order) return order > o.order;
            if (z != o.z) return z < o.z;
            if (object != o.object) return object > o.object;
            return component > o.component;
        }
    };
};

Physics::Physics(EnterFn on_enter) : m(std::make_unique<Impl>()) {
    m->on_enter = std::move(on_enter);
}

Physics::~Physics() = default;

void Physics::mark_changed(Collider& c) {
    auto it = m->index.find(&c);
    if (it == m->index.end()) {
        if (c.is_removed()) return;  // on its way out; remove() follows
        std::uint32_t i;
        if (!m->free_slots.empty()) {
            i = m->free_slots.back();
            m->free_slots.pop_back();
        } else {
            i = static_cast<std::uint32_t>(m->bodies.size());
            m->bodies.emplace_back();
        }
        m->bodies[i].collider = &c;
        it = m->index.emplace(&c, i).first;
    }
    Impl::Body& b = m->bodies[it->second];
    if (b.queued) return;
    b.queued = true;
    m->changed.push_back(it->second);
}

void Physics::remove(Collider& c) {
    auto it = m->index.find(&c);
    if (it == m->index.end()) return;
    std::uint32_t i = it->second;
    m->index.erase(it);
    m->unlink_all(i);
    Impl::Body& b = m->bodies[i];
    m->drop_proxy(b);
    b.collider = nullptr;
    b.queued = false;  // stale queue entries skip unqueued bodies
    b.pieces.clear();
    ++b.generation;
    m->free_slots.push_back(i);
}

void Physics::detect() {
    if (m->detecting) return;
    m->detecting = true;
    for (int round = 0; round < kMaxRounds && !m->changed.empty(); ++round) {
        m->work.swap(m->changed);
        m->changed.clear();
        // Each body once, in the order it was first marked.
        std::size_t kept = 0;
        for (std::uint32_t i : m->work) {
            Impl::Body& b = m->bodies[i];
            if (!b.queued || !b.collider) continue;
            b.queued = false;
            m->work[kept++] = i;
        }
        m->work.resize(kept);
        // All shapes first, so two bodies that moved together meet where they are now.
        for (std::uint32_t i : m->work) m->refresh(i);
        for (std::uint32_t i : m->work) m->find_contacts(i);
        m->report();
    }
    m->detecting = false;
}

Collider* Physics::pick(Vec2 world_point) const {
    Collider* best = nullptr;
    Impl::PickKey best_key{};
    auto consider = [&](std::uint32_t i) {
        Collider* c = m->bodies[i].collider;
        if (!c || c == best || !live(*c) || !c->contains_world_point(world_point)) return;
        const GameObject& obj = c->game_object();
        Impl::PickKey key{sorting_order_of(obj), obj.transform().position().z, obj.id(), c->id()};
        if (!best || key.above(best_key)) {
            best = c;
            best_key = key;
        }
    };
    struct Hits {
        const Impl* m;
        decltype(consider)& f;
        bool QueryCallback(std::int32_t proxy) {
            f(m->body_of(proxy));
            return true;
        }
    } hits{m.get(), consider};
    constexpr float kReach = 1e-4f;
    b2AABB box;
    box.lowerBound = {world_point.x - kReach, world_point.y - kReach};
    box.upperBound = {world_point.x + kReach, world_point.y + kReach};
    m->tree.Query(&hits, box);
    // Colliders changed since the last detect() may not be where the tree has them:
    // the press that opens a scene comes before its first pass.
    for (std::uint32_t i : m->changed) consider(i);
    return best;
}

void Physics::clear() {
    for (auto& b : m->bodies) m->drop_proxy(b);
    m->bodies.clear();
    m->free_slots.clear();
    m->index.clear();
    m->changed.clear();
    m->work.clear();
    m->pending.clear();
}

std::size_t Physics::proxy_count() const {
    return m->proxies;
}

}  // namespace crumb
