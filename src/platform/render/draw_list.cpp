#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/render/screen_space.h"

namespace aj {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

/// One thing that sorts: a renderer's commands, or a sorting group's sorted contents.
struct Item {
    int layer = 1, order = 0;
    float z = 0;
    int seq = 0;
    size_t first = 0, count = 0;  // commands in the scratch list
    std::vector<Item> children;   // sorting group contents
};

bool drawsBefore(const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther (larger z) first
    return a.seq < b.seq;
}

class Builder {
public:
    Builder(World& w, const ViewMapping& m, DrawList& out) : world_(w), map_(m), out_(out) {}

    void collect(GameObject& o, std::vector<Item>& into) {
        if (!o.activeSelf()) return;
        if (auto* ui = o.get<ScreenSpaceRoot>(); ui && ui->enabled()) return;  // the UI pass draws it
        std::vector<Item>* target = &into;
        Item group;
        bool grouped = false;
        if (auto* g = o.get<SortingGroup>(); g && g->enabled()) {
            grouped = true;
            group.layer = sortingLayerIndex(g->sortingLayer);
            group.order = g->sortingOrder;
            group.z = o.position().z;
            group.seq = seq_++;
            target = &group.children;
        }
        for (const auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) addSprite(o, *s, *target);
            else if (auto* l = dynamic_cast<TextLabel*>(c.get())) addLabel(o, *l, *target);
            else if (auto* p = dynamic_cast<ParticleBurst*>(c.get())) addParticles(o, *p, *target);
        }
        for (GameObject* child : o.children()) collect(*child, *target);
        if (grouped) into.push_back(std::move(group));
    }

    void flatten(std::vector<Item>& items, bool top = false) {
        std::sort(items.begin(), items.end(), drawsBefore);
        for (Item& it : items) {
            const bool later = top && it.layer == kAboveUiLayer;
            flattenInto(it, later ? out_.aboveUi : out_.commands);
        }
    }

    void flattenInto(Item& it, std::vector<DrawCommand>& into) {
        into.insert(into.end(), scratch_.begin() + static_cast<long>(it.first),
                    scratch_.begin() + static_cast<long>(it.first + it.count));
        std::sort(it.children.begin(), it.children.end(), drawsBefore);
        for (Item& child : it.children) flattenInto(child, into);
    }

private:
    Item itemFor(const std::string& layer, int order, float z, size_t count) {
        Item it;
        it.layer = sortingLayerIndex(layer);
        it.order = order;
        it.z = z;
        it.seq = seq_++;
        it.first = scratch_.size() - count;
        it.count = count;
        return it;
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
        d.angle = -std::atan2(axis.y, axis.x) * kDegrees;
        d.flipX = mirrored;
        return d;
    }

    void addSprite(GameObject& o, const SpriteRenderer& s, std::vector<Item>& into) {
        if (s.sprite.empty() || s.color.a <= 0) return;
        DrawCommand d = quad(o, spriteWorldSize(world_, s.sprite));
        if (!onScreen(d.center, d.size)) return;
        d.sprite = s.sprite.name;
        d.color = s.color;
        d.flipX = d.flipX != s.flipX;
        d.flipY = s.flipY;
        scratch_.push_back(d);
        into.push_back(itemFor(s.sortingLayer, s.sortingOrder, o.position().z, 1));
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
        scratch_.push_back(d);
        into.push_back(itemFor(l.sortingLayer, l.sortingOrder, o.position().z, 1));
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
            scratch_.push_back(d);
            ++n;
        }
        if (n) into.push_back(itemFor(p.sortingLayer, p.sortingOrder, o.position().z, n));
    }

    World& world_;
    const ViewMapping& map_;
    DrawList& out_;
    std::vector<DrawCommand> scratch_;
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
    std::vector<Item> items;
    for (GameObject* root : w.roots()) b.collect(*root, items);
    b.flatten(items, true);
}

}  // namespace aj
