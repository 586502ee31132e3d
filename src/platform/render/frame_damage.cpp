/*
 * Finds what to repaint by matching this frame's draw commands against a kept copy of the last
 * frame's. update() walks both lists in order, and a command without a partner on either side adds
 * its bounds to the damage. mergeRegions() then joins those rectangles and settles how much of the
 * screen is affected. Kept commands, names and bounds each have a current and a next buffer,
 * swapped once the walk is over.
 */
#include "platform/render/frame_damage.h"

#include <algorithm>
#include <cmath>

namespace aj {

namespace {

/// How far ahead the matching looks for a command that moved in the list (one inserted or
/// removed before it); beyond that both sides count as changed, which is safe, only slower.
constexpr uint32_t kLookAhead = 8;

// Fields are listed by hand: one added to DrawCommand must be added here too, or a change in it
// leaves old pixels on screen.
bool sameFields(const DrawCommand& a, const DrawCommand& b) {
    // Every field of DrawCommand but the clip index and the string views (compared by the caller).
    return a.kind == b.kind && a.center == b.center && a.size == b.size && a.angle == b.angle && a.flipX == b.flipX &&
           a.flipY == b.flipY && a.uv == b.uv && a.color == b.color && a.fontPixels == b.fontPixels &&
           a.bold == b.bold && a.wrap == b.wrap && a.align == b.align;
}

}  // namespace

PixelRect PixelRect::intersect(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that merely touch, such as x 0..10 and 10..20, give the empty rectangle.
    return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}

PixelRect PixelRect::unite(const PixelRect& o) const {
    // An empty side is skipped, since its zero corner would stretch the union to the screen's
    // origin.
    if (empty()) return o;
    if (o.empty()) return *this;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect clipRectOf(const DrawList& list, int clip) {
    const Viewport& v = list.viewport;
    const PixelRect view{static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
                         static_cast<int>(std::lround(v.width)), static_cast<int>(std::lround(v.height))};
    // An index outside the list means the whole viewport, as -1 does.
    if (clip < 0 || clip >= static_cast<int>(list.clips.size())) return view;
    const Rect& c = list.clips[static_cast<size_t>(clip)];
    const PixelRect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                      static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
    return r.intersect(view);
}

// Reads the names through names_, so it works for last frame's commands only and must run before
// update() swaps the buffers.
bool FrameDamage::same(const DrawCommand& d, const PixelRect& clip, const Kept& k) const {
    return clip == k.clip && sameFields(d, k.look) &&
           d.sprite == std::string_view(names_.data() + k.spriteAt, k.spriteLen) &&
           d.text == std::string_view(names_.data() + k.textAt, k.textLen);
}

// Copies the text because the command's views may not outlive the frame's scene. Offsets are
// stored instead of pointers, as `names` can reallocate while it grows.
void FrameDamage::keep(const DrawCommand& d, const PixelRect& clip, std::vector<Kept>& into, std::string& names) const {
    Kept k;
    k.look = d;
    k.look.sprite = {};
    k.look.text = {};
    k.clip = clip;
    k.spriteAt = static_cast<uint32_t>(names.size());
    k.spriteLen = static_cast<uint32_t>(d.sprite.size());
    names.append(d.sprite);
    k.textAt = static_cast<uint32_t>(names.size());
    k.textLen = static_cast<uint32_t>(d.text.size());
    names.append(d.text);
    into.push_back(k);
}

void FrameDamage::addRegion(const PixelRect& r) {
    if (!r.empty()) damage_.regions.push_back(r);
}

void FrameDamage::mergeRegions(Vec2 output) {
    std::vector<PixelRect>& rs = damage_.regions;
    const PixelRect screen{0, 0, static_cast<int>(output.x), static_cast<int>(output.y)};
    for (PixelRect& r : rs) r = r.intersect(screen);
    std::erase_if(rs, [](const PixelRect& r) { return r.empty(); });
    // Neighbours merge when their union wastes little; afterwards no two overlap.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < rs.size() && !merged; ++a)
            for (size_t b = a + 1; b < rs.size() && !merged; ++b) {
                const PixelRect u = rs[a].unite(rs[b]);
                // Two 100 x 100 squares 10 pixels apart have a union of 21000, under the limit of
                // 20000 * 5 / 4 + 4096 = 29096, and merge; 100 apart it is 30000 and they stay
                // separate.
                if (rs[a].overlaps(rs[b]) || u.area() <= (rs[a].area() + rs[b].area()) * 5 / 4 + 4096) {
                    rs[a] = u;
                    rs.erase(rs.begin() + static_cast<long>(b));
                    // Ends both loops and starts over, since the grown rectangle may now reach one
                    // already passed. Each merge removes a region, so this terminates.
                    merged = true;
                }
            }
    }
    // The single bounding rectangle can be far larger than its parts, so this comes before the
    // area test.
    if (rs.size() > kMaxRegions) {
        PixelRect all;
        for (const PixelRect& r : rs) all = all.unite(r);
        rs.assign(1, all);
    }
    // No two regions overlap by now, so the sum counts no pixel twice.
    long long area = 0;
    for (const PixelRect& r : rs) area += r.area();
    if (static_cast<double>(area) > kFullShare * static_cast<double>(screen.area())) damage_.kind = Damage::Kind::Full;
    else damage_.kind = rs.empty() ? Damage::Kind::None : Damage::Kind::Regions;
}

const Damage& FrameDamage::update(const DrawList& list, Vec2 output, uint64_t pictures, const Measure& measure) {
    const Viewport& v = list.viewport;
    // Must be worked out before the stored state below is overwritten.
    const bool full = !valid_ || output != output_ || pictures != pictures_ || v.x != viewport_.x ||
                      v.y != viewport_.y || v.width != viewport_.width || v.height != viewport_.height ||
                      list.background != background_;
    valid_ = true;
    output_ = output;
    pictures_ = pictures;
    viewport_ = v;
    background_ = list.background;
    damage_.regions.clear();
    damage_.fresh.clear();
    next_.clear();
    nextNames_.clear();
    const auto& now = list.commands;
    // On a full repaint nothing counts as old, so every command is measured and kept afresh for
    // the next comparison.
    const size_t n = now.size(), old = full ? 0 : kept_.size();
    nextBounds_.assign(n, PixelRect{});
    auto clipOf = [&](size_t j) { return clipRectOf(list, now[j].clip); };
    auto fresh = [&](size_t j, const PixelRect& clip) {
        nextBounds_[j] = measure(now[j]).intersect(clip);
        addRegion(nextBounds_[j]);
        damage_.fresh.push_back(static_cast<uint32_t>(j));
        keep(now[j], clip, next_, nextNames_);
    };
    size_t i = 0, j = 0;
    while (j < n) {
        const PixelRect clip = clipOf(j);
        if (i >= old) {
            fresh(j++, clip);
            continue;
        }
        if (same(now[j], clip, kept_[i])) {
            // An unchanged command takes over its old bounds without being measured; bounds_ runs
            // parallel to kept_.
            nextBounds_[j] = bounds_[i++];
            keep(now[j++], clip, next_, nextNames_);
            continue;
        }
        // Removed before it (last frame's next few hold it), or inserted (this frame's next few
        // hold last frame's command): the nearer resync wins.
        uint32_t removed = 0, inserted = 0;
        for (uint32_t k = 1; k <= kLookAhead && !removed && i + k < old; ++k)
            if (same(now[j], clip, kept_[i + k])) removed = k;
        for (uint32_t k = 1; k <= kLookAhead && !inserted && j + k < n; ++k)
            if (same(now[j + k], clipOf(j + k), kept_[i])) inserted = k;
        // Last frame A B C, now A C: C is found one ahead in the old list, so only B's old place
        // is damaged. Last A C, now A B C: B is fresh and C matches next. On a tie the removal
        // wins, so A B turning into B A damages A's old and new places.
        if (removed && (!inserted || removed <= inserted)) {
            for (uint32_t k = 0; k < removed; ++k) addRegion(bounds_[i++]);
        } else if (inserted) {
            for (uint32_t k = 0; k < inserted; ++k, ++j) fresh(j, clipOf(j));
        } else {
            // Changed in place: the old pixels must be cleared and the new ones painted.
            addRegion(bounds_[i++]);
            fresh(j++, clip);
        }
    }
    // Old commands left over have vanished from the end of the list, and what they covered needs
    // repainting.
    for (; i < old; ++i) addRegion(bounds_[i]);
    // All three swap together, as bounds and name offsets belong to the kept commands. The old
    // buffers keep their storage for the next call.
    std::swap(kept_, next_);
    std::swap(names_, nextNames_);
    std::swap(bounds_, nextBounds_);
    if (full) {
        damage_.kind = Damage::Kind::Full;
        damage_.regions.clear();
    } else {
        mergeRegions(output);
    }
    return damage_;
}

}  // namespace aj
