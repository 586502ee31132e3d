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

const DrawCommand kSprite{};  // copied whole into place: fewer, wider stores than its defaults one by one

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
          base_(out.commands.size()) {
        scratch_.grouped.clear();
        level(0).clear();
    }

    /// Lists what `o`'s subtree draws, in scene order, as steps: the walk's findings (which
    /// objects are shown, which components draw, where sorting groups open) hold until the tree's
    /// shape changes.
    static void findSteps(const GameObject& o, DrawScratch& scratch) {
        if (!o.activeSelf()) return;
        const auto& screenRoots = scratch.screenRoots;  // the UI pass draws these
        if (std::find(screenRoots.begin(), screenRoots.end(), &o) != screenRoots.end()) return;
        using Kind = DrawScratch::Step::Kind;
        const auto* g = o.get<SortingGroup>();
        const bool grouped = g && g->enabled();
        if (grouped) scratch.steps.push_back({&o, g, Kind::GroupStart});
        for (const auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (c->as<SpriteRenderer>()) scratch.steps.push_back({&o, c.get(), Kind::Sprite});
            else if (c->as<TextLabel>()) scratch.steps.push_back({&o, c.get(), Kind::Label});
            else if (c->as<ParticleBurst>()) scratch.steps.push_back({&o, c.get(), Kind::Particles});
        }
        for (const GameObject* child : o.children()) findSteps(*child, scratch);
        if (grouped) scratch.steps.push_back({&o, g, Kind::GroupEnd});
    }

    /// Collects the steps' draws into the items of each sorting-group depth.
    void collect() {
        using Kind = DrawScratch::Step::Kind;
        std::vector<Item>& open = scratch_.openGroups;
        open.clear();
        Sink to = sinkAt(0);
        for (const DrawScratch::Step& step : scratch_.steps) {
            const size_t depth = open.size();
            switch (step.kind) {
                case Kind::Sprite:
                    addSprite(*step.object, *static_cast<const SpriteRenderer*>(step.component), to);
                    break;
                case Kind::Label: addLabel(*step.object, *static_cast<const TextLabel*>(step.component), to); break;
                case Kind::Particles:
                    addParticles(*step.object, *static_cast<const ParticleBurst*>(step.component), to);
                    break;
                case Kind::GroupStart: {
                    const auto& g = *static_cast<const SortingGroup*>(step.component);
                    Item& group = open.emplace_back();
                    group.layer = g.sortingLayer.index();
                    group.order = g.sortingOrder;
                    group.z = step.object->position().z;
                    group.seq = seq_++;
                    level(depth + 1).clear();
                    to = sinkAt(depth + 1);
                    break;
                }
                case Kind::GroupEnd: {
                    // The group's contents, sorted, become one run of commands that sorts as the group.
                    Item group = open.back();
                    open.pop_back();
                    std::vector<Item>& inner = level(depth);
                    std::sort(inner.begin(), inner.end(), drawsBefore);
                    std::vector<DrawCommand>& into = sink(depth - 1);
                    group.first = static_cast<uint32_t>(into.size());
                    for (const Item& it : inner) appendRun(it, scratch_.grouped, into);
                    group.count = static_cast<uint32_t>(into.size() - group.first);
                    to = sinkAt(depth - 1);
                    putItem(to, group);
                    break;
                }
            }
        }
    }

    /// Puts the top level in drawing order: sorted anew only when a key changed, and left as
    /// written when the scene order already is the drawing order.
    void emitTop() {
        std::vector<Item>& top = scratch_.lastTop;
        std::vector<uint32_t>& order = scratch_.topOrder;
        if (!topSame_ || topCount_ != top.size()) {
            top = level(0);  // a copy, so neither buffer grows again once it has held the most items
            order.resize(top.size());
            for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
            std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return drawsBefore(top[a], top[b]); });
            scratch_.topInSceneOrder =
                std::is_sorted(order.begin(), order.end()) &&
                std::none_of(top.begin(), top.end(), [](const Item& it) { return it.layer == kAboveUiLayer; });
        }
        if (scratch_.topInSceneOrder) return;
        std::vector<DrawCommand>& sorted = scratch_.sorted;
        const DrawCommand* written = out_.commands.data();
        // Sized once and filled through a pointer: most runs are one command, and an insert per
        // run costs more than the copy. Last frame's list is this buffer, so sizing it seldom
        // constructs anything.
        sorted.resize(out_.commands.size());
        DrawCommand* at = std::copy(written, written + base_, sorted.data());
        for (uint32_t i : order) {
            const Item& it = top[i];
            if (it.layer == kAboveUiLayer)
                out_.aboveUi.insert(out_.aboveUi.end(), written + it.first, written + it.first + it.count);
            else at = std::copy(written + it.first, written + it.first + it.count, at);
        }
        sorted.resize(static_cast<size_t>(at - sorted.data()));
        out_.commands.swap(sorted);
    }

private:
    std::vector<Item>& level(size_t depth) {
        if (scratch_.levels.size() <= depth) scratch_.levels.resize(depth + 1);
        return scratch_.levels[depth];
    }

    /// Where the commands of depth `depth` are written: the list itself for the top level.
    std::vector<DrawCommand>& sink(size_t depth) { return depth == 0 ? out_.commands : scratch_.grouped; }
    /// Where one depth's draws go: its commands and its items, found once per change of depth
    /// rather than per draw (valid until the next level() call).
    struct Sink {
        std::vector<DrawCommand>* commands;
        std::vector<Item>* items;
        bool top;
    };
    Sink sinkAt(size_t depth) { return {&sink(depth), &level(depth), depth == 0}; }

    /// Copies a group member's run; `from` may be `into` (a nested group), so it goes by index
    /// (push_back copies an element of its own vector safely, a range insert does not).
    static void appendRun(const Item& it, const std::vector<DrawCommand>& from, std::vector<DrawCommand>& into) {
        for (uint32_t i = it.first; i < it.first + it.count; ++i) into.push_back(from[i]);
    }

    /// An item for the last `count` commands written to `to`.
    void addItem(Sink to, const SortingLayerName& layer, int order, float z, size_t count) {
        putItem(to, {layer.index(), order, z, seq_++, static_cast<uint32_t>(to.commands->size() - count),
                     static_cast<uint32_t>(count)});
    }

    void putItem(Sink to, const Item& it) {
        if (!to.top) return to.items->push_back(it);
        // A top level like last frame's (the common case) is only compared, not written again.
        const std::vector<Item>& last = scratch_.lastTop;
        if (topSame_) {
            if (topCount_ < last.size() && last[topCount_] == it) {
                ++topCount_;
                return;
            }
            topSame_ = false;
            to.items->assign(last.begin(), last.begin() + static_cast<ptrdiff_t>(topCount_));
        }
        to.items->push_back(it);
        ++topCount_;
    }

    /// Whether the circle around a quad of `size` at `c` reaches the viewport (squared, so no
    /// square root per sprite).
    bool onScreen(Vec2 c, Vec2 size) const {
        const Viewport& v = map_.viewport;
        const float r2 = 0.25f * (size.x * size.x + size.y * size.y);
        // Pairwise, as the list form would compare, but without its loop over a list.
        const float dx = std::max(std::max(v.x - c.x, c.x - (v.x + v.width)), 0.0f);
        const float dy = std::max(std::max(v.y - c.y, c.y - (v.y + v.height)), 0.0f);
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
        // The matrix's columns are the object's own x and y axes on the world plane.
        const Vec2 ex{m.a, m.b}, ey{m.c, m.d};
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
    void addSprite(const GameObject& o, const SpriteRenderer& s, Sink to) {
        if (s.sprite.empty() || s.color.a <= 0) return;
        const SpriteRenderer::Resolved& look = s.resolved(catalog_);
        const Quad q = quad(o, look.size);
        if (!onScreen(q.center, q.size)) return;
        DrawCommand& d = to.commands->emplace_back(kSprite);
        d.center = q.center;
        d.size = q.size;
        d.angle = q.angle;
        d.sprite = s.sprite.name;
        d.spriteId = look.id;
        d.color = s.color;
        d.flipX = q.mirrored != s.flipX;
        d.flipY = s.flipY;
        addItem(to, s.sortingLayer, s.sortingOrder, o.position().z, 1);
    }

    void addLabel(const GameObject& o, const TextLabel& l, Sink to) {
        if (l.text.empty() || l.color.a <= 0) return;
        const Quad q = quad(o, {0, l.characterSize});
        DrawCommand& d = to.commands->emplace_back();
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
        addItem(to, l.sortingLayer, l.sortingOrder, o.position().z, 1);
    }

    void addParticles(const GameObject& o, const ParticleBurst& p, Sink sink) {
        if (!p.isPlaying()) return;
        std::vector<DrawCommand>& to = *sink.commands;
        const uint32_t sprite = catalog_.spriteId(p.sprite.name);
        size_t n = 0;
        for (const auto& particle : p.particles()) {
            DrawCommand d;
            d.kind = p.sprite.empty() ? DrawCommand::Kind::Dot : DrawCommand::Kind::Sprite;
            d.sprite = p.sprite.name;
            d.spriteId = sprite;
            d.center = map_.toScreen(particle.position);
            const float px = p.sizeAt(particle) / map_.unitsPerPixel;
            d.size = {px, px};
            d.color = p.colorAt(particle);
            if (p.sprite.empty() == false) {
                const Vec2 ws = spriteWorldSize(world_, p.sprite);  // keep the sprite's aspect
                if (ws.x > 0 && ws.y > 0) d.size.y = px * ws.y / ws.x;
            }
            if (d.color.a <= 0 || !onScreen(d.center, d.size)) continue;
            to.push_back(d);
            ++n;
        }
        if (n) addItem(sink, p.sortingLayer, p.sortingOrder, o.position().z, n);
    }

    World& world_;
    const SpriteCatalog& catalog_;
    const ViewMapping& map_;
    DrawList& out_;
    DrawScratch& scratch_;
    size_t base_;  ///< commands the list held before this pass
    int seq_ = 0;
    bool topSame_ = true;  ///< the top level's items so far are last frame's
    size_t topCount_ = 0;  ///< top-level items so far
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
    DrawScratch& scratch = out.scratch;
    if (scratch.stepsFor != w.structureVersion() || scratch.stepsScreenRoots != screenRoots) {
        scratch.steps.clear();
        for (const GameObject* root : w.roots()) Builder::findSteps(*root, scratch);
        scratch.stepsFor = w.structureVersion();
        scratch.stepsScreenRoots = screenRoots;
    }
    b.collect();
    b.emitTop();
}

}  // namespace aj
