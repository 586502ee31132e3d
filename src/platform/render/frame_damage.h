#pragma once
// What changed on screen between the frame last painted and this one: nothing, a few rectangles
// (the old and the new place of every draw that changed, merged), or all of it. Exact by
// construction: a draw command counts as unchanged only when every field that reaches the
// painter is equal, and matched commands keep their order, so outside the rectangles every
// pixel is covered by the same draws, in the same order, as last frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"

namespace aj {

/// Whole screen pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    bool overlaps(const PixelRect& o) const {
        return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    PixelRect intersect(const PixelRect& o) const;
    PixelRect unite(const PixelRect& o) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// The pixels a command may touch: its clip (a clip of the list, or the viewport), as painted.
PixelRect clipRectOf(const DrawList& list, int clip);

struct Damage {
    enum class Kind : uint8_t { None, Regions, Full };
    Kind kind = Kind::Full;
    std::vector<PixelRect> regions;  ///< Regions: disjoint, to repaint and present
    /// Commands of this frame that differ from last frame's (the rest are drawn as before).
    std::vector<uint32_t> fresh;
};

class FrameDamage {
public:
    /// Pixels a command paints at most, before its clip; asked only of commands that changed.
    using Measure = std::function<PixelRect(const DrawCommand&)>;

    /// Compares `list`, drawn on a screen of `output` pixels, with the frame last given, and
    /// keeps it for the next call. `pictures` is a number that grows whenever a picture may look
    /// different under the same name; any change of it, of the viewport, background or output
    /// repaints everything.
    const Damage& update(const DrawList& list, Vec2 output, uint64_t pictures, const Measure& measure);
    /// The next update repaints everything (the window was exposed, or what it shows was lost).
    void invalidate() { valid_ = false; }
    /// This frame's commands' painted pixels (clipped), in the order of `list.commands`.
    const std::vector<PixelRect>& bounds() const { return bounds_; }

    /// Above this share of the screen a full repaint is cheaper than many small ones.
    static constexpr double kFullShare = 0.4;
    static constexpr size_t kMaxRegions = 12;

private:
    struct Kept {
        DrawCommand look;  ///< string views cleared; their text is in names_
        uint32_t spriteAt = 0, spriteLen = 0, textAt = 0, textLen = 0;
        PixelRect clip;
    };
    bool same(const DrawCommand& d, const PixelRect& clip, const Kept& k) const;
    void keep(const DrawCommand& d, const PixelRect& clip, std::vector<Kept>& into, std::string& names) const;
    void addRegion(const PixelRect& r);
    void mergeRegions(Vec2 output);

    std::vector<Kept> kept_, next_;
    std::string names_, nextNames_;
    std::vector<PixelRect> bounds_, nextBounds_;
    Viewport viewport_;
    Color background_;
    Vec2 output_{};
    uint64_t pictures_ = 0;
    bool valid_ = false;
    Damage damage_;
};

}  // namespace aj
