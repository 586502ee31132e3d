#pragma once
// What one frame draws, in order, in screen pixels: built from the scene without any back end
// (so the order is testable on its own), then painted by a back end (sdl_painter.h).
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/camera.h"
#include "platform/render/rect.h"
#include "platform/render/text_align.h"

namespace aj {

class Component;
class GameObject;
class World;

struct DrawCommand {
    // Largest fields first, so little of a command is padding: the draw list writes a
    // thousand of them a frame.
    std::string_view sprite;  ///< Sprite: its name (valid while the frame's scene stands)
    std::string_view text;    ///< Text
    Vec2 center{};            ///< screen pixels
    Vec2 size{};              ///< screen pixels, unflipped; Text: the box (0 wide: fit the text)
    Rect uv{0, 0, 1, 1};      ///< part of the texture drawn, 0..1 with y up
    Color color = kWhite;
    float angle = 0;        ///< degrees, clockwise on screen
    int clip = -1;          ///< index into DrawList::clips; -1: unclipped
    float fontPixels = 0;   ///< Text: em size in screen pixels
    uint32_t spriteId = 0;  ///< Sprite: its number in the sprite catalog; 0: found by its name
    enum class Kind : uint8_t { Sprite, Fill, Dot, Text };
    Kind kind = Kind::Sprite;
    bool flipX = false, flipY = false;
    bool bold = false;                          ///< Text
    bool wrap = false;                          ///< Text: break lines at size.x
    TextAlign align = TextAlign::MiddleCenter;  ///< Text: where it sits in its box (or on center)
};

/// What the world pass keeps from frame to frame: its storage, so a steady frame allocates
/// nothing; what draws, in scene order, kept while the tree's shape holds; and the last frame's
/// drawing order, kept while no sorting key changes.
struct DrawScratch {
    /// One step of the walk over what draws: a renderer, or where a sorting group opens or closes.
    struct Step {
        enum class Kind : uint8_t { Sprite, Label, Particles, GroupStart, GroupEnd };
        const GameObject* object = nullptr;
        const Component* component = nullptr;
        Kind kind = Kind::Sprite;
    };
    std::vector<Step> steps;
    uint64_t stepsFor = 0;                            ///< the world's structure version they were found at
    std::vector<const GameObject*> stepsScreenRoots;  ///< and the UI's roots then

    /// One thing that sorts: a renderer's commands, or a sorting group's sorted contents.
    struct Item {
        int layer = 1, order = 0;
        float z = 0;
        int seq = 0;
        uint32_t first = 0, count = 0;  ///< its commands in the list (top level) or in `grouped`
        bool operator==(const Item&) const = default;
    };
    /// Top-level commands are written straight into the list, in scene order (which walks the
    /// objects in memory order), those inside sorting groups here; `sorted` takes the list's
    /// place when the scene order is not the drawing order.
    std::vector<DrawCommand> grouped, sorted;
    std::vector<std::vector<Item>> levels;       ///< items of each sorting-group depth, top level first
    std::vector<Item> lastTop;                   ///< last frame's top-level items, in scene order
    std::vector<uint32_t> topOrder;              ///< and the order they were drawn in
    bool topInSceneOrder = false;                ///< that order is the scene order, none above the UI
    std::vector<const GameObject*> screenRoots;  ///< objects whose subtree the UI pass draws
    std::vector<Item> openGroups;                ///< sorting groups the steps are inside, outermost first
};

struct DrawList {
    std::string_view scene;  ///< the scene drawn (the world's current one)
    Viewport viewport;       ///< the camera's part of the screen; outside it is black
    Color background{0, 0, 0, 1};
    std::vector<DrawCommand> commands;
    std::vector<Rect> clips;  ///< screen pixels
    /// World draws of the AboveUi layer, held back until the UI has been drawn.
    std::vector<DrawCommand> aboveUi;
    DrawScratch scratch;  ///< kept by clear()
    void clear() {
        commands.clear();
        clips.clear();
        aboveUi.clear();
    }
};

/// How the world maps to the screen this frame: the main camera's view, or the default one
/// (orthographic size 7.68 at the origin) without a camera.
struct ViewMapping {
    Viewport viewport;
    Vec2 center{};  ///< world point at the viewport's centre
    float unitsPerPixel = 0.01f;
    Color background{0.56f, 0.83f, 1.0f, 1.0f};
    Vec2 toScreen(Vec2 w) const {
        return {viewport.x + viewport.width / 2 + (w.x - center.x) / unitsPerPixel,
                viewport.y + viewport.height / 2 - (w.y - center.y) / unitsPerPixel};
    }
};
ViewMapping viewMapping(World& w, Vec2 screenSize);

/// Appends the world's sprites, text labels and particles in drawing order (sorting layer,
/// sorting order, farther z first, scene order; sorting groups as units). UI subtrees are left
/// to the UI pass. Top-level draws of the AboveUi layer go to out.aboveUi instead.
void buildWorldDraws(World& w, Vec2 screenSize, DrawList& out);

}  // namespace aj
