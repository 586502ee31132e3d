#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/render/particle_burst.h"
#include "platform/render/screen_space.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"

namespace aj {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

using Item = DrawScratch::Item;

bool drawsBefore(const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther (larger z) first
    return a.seq < b.seq;
}

/// Builds the world's draws in two passes: the first collects what sorts, with its keys; the
/// second writes each command once, straight into the list in drawing order.
class Builder {
public:
    Builder(World& w, const ViewMapping& m, DrawList& out)
        : world_(w), catalog_(w.system<SpriteCatalog>()), map_(m), out_(out), scratch_(out.scratch) {
        scratch_.grouped.clear();
        level(0).clear();
    }

    /// Collects `o`'s subtree into the items of sorting-group depth `depth`.
    void collect(GameObject& o, size_t depth) {
        if (!o.activeSelf()) return;
        const auto& screenRoots = scratch_.screenRoots;  // the UI pass draws these
        if (std::find(screenRoots.begin(), screenRoots.end(), &o) != screenRoots.end()) return;
        size_t into = depth;
        Item group;
        auto* g = o.get<SortingGroup>();
        const bool grouped = g && g->enabled();
        if (grouped) {
            group = key(o, *g, g->sortingLayer, g->sortingOrder);
            into = depth + 1;
            level(into).clear();
        }
        for (const auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (auto* s = c->as<SpriteRenderer>()) {
                if (!s->sprite.empty() && s->color.a > 0)
                    level(into).push_back(key(o, *s, s->sortingLayer, s->sortingOrder));
            } else if (auto* l = c->as<TextLabel>()) {
                if (!l->text.empty() && l->color.a > 0)
                    level(into).push_back(key(o, *l, l->sortingLayer, l->sortingOrder));
            } else if (auto* p = c->as<ParticleBurst>()) {
                if (p->isPlaying()) level(into).push_back(key(o, *p, p->sortingLayer, p->sortingOrder));
            }
        }
        for (GameObject* child : o.children()) collect(*child, into);
        if (!grouped) return;
        // The group's contents, sorted, sort as one item.
        std::vector<Item>& inner = level(into);
        std::sort(inner.begin(), inner.end(), drawsBefore);
        group.first = static_cast<uint32_t>(scratch_.grouped.size());
        group.count = static_cast<uint32_t>(inner.size());
        scratch_.grouped.insert(scratch_.grouped.end(), inner.begin(), inner.end());
        level(depth).push_back(group);
    }

    /// Sorts the top level (or keeps last frame's order when no key changed) and writes it.
    void emitTop() {
        std::vector<Item>& top = level(0);
        std::vector<uint32_t>& order = scratch_.topOrder;
        if (top != scratch_.lastTop) {
            order.resize(top.size());
            for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
            std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return drawsBefore(top[a], top[b]); });
            scratch_.lastTop = top;
        }
        for (uint32_t i : order) {
            const Item& it = top[i];
            emit(it, it.layer == kAboveUiLayer ? out_.aboveUi : out_.commands);
        }
    }

private:
    std::vector<Item>& level(size_t depth) {
        if (scratch_.levels.size() <= depth) scratch_.levels.resize(depth + 1);
        return scratch_.levels[depth];
    }

    Item key(GameObject& o, const Component& source, const std::string& layer, int order) {
        Item it;
        it.layer = sortingLayerIndex(layer);
        it.order = order;
        it.z = o.position().z;
        it.seq = seq_++;
        it.source = &source;
        return it;
    }

    void emit(const Item& it, std::vector<DrawCommand>& into) {
        GameObject& o = it.source->gameObject();
        if (auto* s = it.source->as<SpriteRenderer>()) addSprite(o, *s, into);
        else if (auto* l = it.source->as<TextLabel>()) addLabel(o, *l, into);
        else if (auto* p = it.source->as<ParticleBurst>()) addParticles(*p, into);
        else
            for (uint32_t i = it.first; i < it.first + it.count; ++i) emit(scratch_.grouped[i], into);
    }

    /// Whether the circle around a quad of `size` at `c` reaches the viewport (squared, so no
    /// square root per sprite).
    bool onScreen(Vec2 c, Vec2 size) const {
        const Viewport& v = map_.viewport;
        const float r2 = 0.25f * (size.x * size.x + size.y * size.y);
        const float dx = std::max({v.x - c.x, c.x - (v.x + v.width), 0.0f});
        const float dy = std::max({v.y - c.y, c.y - (v.y + v.height), 0.0f});
        return dx * dx <= r2 && dy * dy <= r2;
    }

    /// Where a quad of `local` world size lies on screen at the object's world matrix.
    struct Quad {
        Vec2 center, size;
        float angle;
        bool mirrored;
    };
    Quad quad(const GameObject& o, Vec2 local) const {
        const Affine2& m = o.worldMatrix();
        const Vec2 ex = m.applyLinear({1, 0}), ey = m.applyLinear({0, 1});
        const bool mirrored = m.det() < 0;
        const Vec2 axis = mirrored ? ex * -1.0f : ex;
        // An unturned axis's length is its one coordinate (exactly what the root gives).
        const float xLength = ex.y == 0 ? std::fabs(ex.x) : ex.length();
        const float yLength = ey.x == 0 ? std::fabs(ey.y) : ey.length();
        return {map_.toScreen({m.tx, m.ty}),
                {xLength * local.x / map_.unitsPerPixel, yLength * local.y / map_.unitsPerPixel},
                axis.y == 0 && axis.x > 0 ? 0.0f : -std::atan2(axis.y, axis.x) * kDegrees,  // most never turn
                mirrored};
    }

    // Commands are filled in where they are stored: one built on the stack and copied stalls
    // on reading back its small fields.
    void addSprite(const GameObject& o, const SpriteRenderer& s, std::vector<DrawCommand>& into) const {
        const Quad q = quad(o, s.worldSize(catalog_));
        if (!onScreen(q.center, q.size)) return;
        DrawCommand& d = into.emplace_back();
        d.center = q.center;
        d.size = q.size;
        d.angle = q.angle;
        d.sprite = s.sprite.name;
        d.color = s.color;
        d.flipX = q.mirrored != s.flipX;
        d.flipY = s.flipY;
    }

    void addLabel(const GameObject& o, const TextLabel& l, std::vector<DrawCommand>& into) const {
        const Quad q = quad(o, {0, l.characterSize});
        DrawCommand& d = into.emplace_back();
        d.kind = DrawCommand::Kind::Text;
        d.center = q.center;
        d.size = {0, 0};
        d.angle = q.angle;
        d.flipX = q.mirrored;
        d.fontPixels = q.size.y;
        d.text = l.text;
        d.bold = l.bold;
        d.align = l.anchor;
        d.color = l.color;
    }

    void addParticles(const ParticleBurst& p, std::vector<DrawCommand>& into) const {
        for (const auto& particle : p.particles()) {
            DrawCommand d;
            d.kind = p.sprite.empty() ? DrawCommand::Kind::Dot : DrawCommand::Kind::Sprite;
            d.sprite = p.sprite.name;
            d.center = map_.toScreen(particle.position);
            const float px = p.sizeAt(particle) / map_.unitsPerPixel;
            d.size = {px, px};
            d.color = p.colorAt(particle);
            if (p.sprite.empty() == false) {
                const Vec2 ws = spriteWorldSize(world_, p.sprite);  // keep the sprite's aspect
                if (ws.x > 0 && ws.y > 0) d.size.y = px * ws.y / ws.x;
            }
            if (d.color.a <= 0 || !onScreen(d.center, d.size)) continue;
            into.push_back(d);
        }
    }

    World& world_;
    const SpriteCatalog& catalog_;
    const ViewMapping& map_;
    DrawList& out_;
    DrawScratch& scratch_;
    int seq_ = 0;
};

}  // namespace

ViewMapping viewMapping(World& w, Vec2 screenSize) {
    ViewMapping m;
    m.viewport = Camera::viewport(screenSize);
    if (Camera* cam = Camera::main(w)) {
        m.center = cam->gameObject().position().xy();
        m.unitsPerPixel = cam->unitsPerPixel(screenSize);
        m.background = cam->background;
    } else {
        m.unitsPerPixel = 2 * 7.68f / m.viewport.height;
    }
    return m;
}

void buildWorldDraws(World& w, Vec2 screenSize, DrawList& out) {
    const ViewMapping map = viewMapping(w, screenSize);
    out.viewport = map.viewport;
    out.background = map.background;
    Builder b(w, map, out);
    std::vector<const GameObject*>& screenRoots = out.scratch.screenRoots;
    screenRoots.clear();
    if (auto* roots = w.findSystem<ScreenSpaceRoots>())
        for (const ScreenSpaceRoot* r : roots->list)
            if (r->enabled() && r->gameObject().get<ScreenSpaceRoot>() == r) screenRoots.push_back(&r->gameObject());
    for (GameObject* root : w.roots()) b.collect(*root, 0);
    b.emitTop();
}

}  // namespace aj
