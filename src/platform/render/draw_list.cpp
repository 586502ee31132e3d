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

class Builder {
public:
    Builder(World& w, const ViewMapping& m, DrawList& out)
        : world_(w), catalog_(w.system<SpriteCatalog>()), map_(m), out_(out), scratch_(out.scratch),
          commands_(out.scratch.commands) {
        commands_.clear();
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
            group.layer = sortingLayerIndex(g->sortingLayer);
            group.order = g->sortingOrder;
            group.z = o.position().z;
            group.seq = seq_++;
            into = depth + 1;
            level(into).clear();
        }
        for (const auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (auto* s = c->as<SpriteRenderer>()) addSprite(o, *s, level(into));
            else if (auto* l = c->as<TextLabel>()) addLabel(o, *l, level(into));
            else if (auto* p = c->as<ParticleBurst>()) addParticles(o, *p, level(into));
        }
        for (GameObject* child : o.children()) collect(*child, into);
        if (!grouped) return;
        // The group's contents, sorted, become one run of commands that sorts as the group.
        std::vector<Item>& inner = level(into);
        std::sort(inner.begin(), inner.end(), drawsBefore);
        group.first = commands_.size();
        for (const Item& it : inner) appendRun(it, commands_);
        group.count = commands_.size() - group.first;
        level(depth).push_back(group);
    }

    /// Sorts the top level (or keeps last frame's order when no key changed) and emits it.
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
            appendRun(it, it.layer == kAboveUiLayer ? out_.aboveUi : out_.commands);
        }
    }

    std::vector<Item>& level(size_t depth) {
        if (scratch_.levels.size() <= depth) scratch_.levels.resize(depth + 1);
        return scratch_.levels[depth];
    }

private:
    void appendRun(const Item& it, std::vector<DrawCommand>& into) const {
        if (it.count == 1) return into.push_back(commands_[it.first]);  // most runs: one sprite
        into.insert(into.end(), commands_.begin() + static_cast<long>(it.first),
                    commands_.begin() + static_cast<long>(it.first + it.count));
    }

    /// An item for the last `count` commands, built where it is stored (a copy through the
    /// stack stalls on reading back what was just written).
    void addItem(std::vector<Item>& into, const std::string& layer, int order, float z, size_t count) {
        Item& it = into.emplace_back();
        it.layer = sortingLayerIndex(layer);
        it.order = order;
        it.z = z;
        it.seq = seq_++;
        it.first = commands_.size() - count;
        it.count = count;
    }

    bool onScreen(Vec2 c, Vec2 size) const {
        const float r = 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
        const Viewport& v = map_.viewport;
        return c.x + r >= v.x && c.x - r <= v.x + v.width && c.y + r >= v.y && c.y - r <= v.y + v.height;
    }

    /// Places a quad of `local` world size at the object's world matrix.
    DrawCommand quad(const GameObject& o, Vec2 local) const {
        const Affine2& m = o.worldMatrix();
        const Vec2 ex = m.applyLinear({1, 0}), ey = m.applyLinear({0, 1});
        const bool mirrored = m.det() < 0;
        const Vec2 axis = mirrored ? ex * -1.0f : ex;
        DrawCommand d;
        d.center = map_.toScreen({m.tx, m.ty});
        d.size = {ex.length() * local.x / map_.unitsPerPixel, ey.length() * local.y / map_.unitsPerPixel};
        d.angle = axis.y == 0 && axis.x > 0 ? 0.0f : -std::atan2(axis.y, axis.x) * kDegrees;  // most never turn
        d.flipX = mirrored;
        return d;
    }

    void addSprite(GameObject& o, const SpriteRenderer& s, std::vector<Item>& into) {
        if (s.sprite.empty() || s.color.a <= 0) return;
        DrawCommand d = quad(o, s.worldSize(catalog_));
        if (!onScreen(d.center, d.size)) return;
        d.sprite = s.sprite.name;
        d.color = s.color;
        d.flipX = d.flipX != s.flipX;
        d.flipY = s.flipY;
        commands_.push_back(d);
        addItem(into, s.sortingLayer, s.sortingOrder, o.position().z, 1);
    }

    void addLabel(GameObject& o, const TextLabel& l, std::vector<Item>& into) {
        if (l.text.empty() || l.color.a <= 0) return;
        DrawCommand d = quad(o, {0, l.characterSize});
        d.kind = DrawCommand::Kind::Text;
        d.fontPixels = d.size.y;
        d.size = {0, 0};
        d.text = l.text;
        d.bold = l.bold;
        d.align = l.anchor;
        d.color = l.color;
        commands_.push_back(d);
        addItem(into, l.sortingLayer, l.sortingOrder, o.position().z, 1);
    }

    void addParticles(GameObject& o, const ParticleBurst& p, std::vector<Item>& into) {
        if (!p.isPlaying()) return;
        size_t n = 0;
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
            commands_.push_back(d);
            ++n;
        }
        if (n) addItem(into, p.sortingLayer, p.sortingOrder, o.position().z, n);
    }

    World& world_;
    const SpriteCatalog& catalog_;
    const ViewMapping& map_;
    DrawList& out_;
    DrawScratch& scratch_;
    std::vector<DrawCommand>& commands_;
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
    b.level(0).clear();
    std::vector<const GameObject*>& screenRoots = out.scratch.screenRoots;
    screenRoots.clear();
    if (auto* roots = w.findSystem<ScreenSpaceRoots>())
        for (const ScreenSpaceRoot* r : roots->list)
            if (r->enabled() && r->gameObject().get<ScreenSpaceRoot>() == r) screenRoots.push_back(&r->gameObject());
    for (GameObject* root : w.roots()) b.collect(*root, 0);
    b.emitTop();
}

}  // namespace aj
