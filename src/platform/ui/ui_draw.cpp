/*
 * Turns the UI tree into draw commands, and puts a whole frame together in order: world, UI, then
 * the aboveUi commands. walkUi hands over each visible node with its layout and clip; every
 * enabled image, raw image or text on it goes through its own draw function, which appends at most
 * one command. Those functions share quadOver for placement and clipIndex for clipping, and the
 * command list keeps the order of the walk.
 */
#include "platform/ui/ui_draw.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/sprite_catalog.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_walk.h"

namespace aj {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// A quad over `part` of the node's local rect, and whether it is mirrored.
DrawCommand quadOver(const UiNode& n, const Rect& part, Vec2 screenSize) {
    Vec2 c[4];
    nodeCorners(n, part, screenSize, c);  // bl, br, tr, tl
    DrawCommand d;
    d.center = (c[0] + c[2]) * 0.5f;
    const Vec2 ex = c[1] - c[0], ey = c[3] - c[0];  // screen y runs down, so ey points up on screen
    d.size = {ex.length(), ey.length()};
    // The cross product's sign tells mirroring from turning. A plain 100 x 50 rect has ex (100, 0)
    // and ey (0, -50), giving -5000; with x scaled by -1, ex is (-100, 0) and the result +5000.
    // Negating ex then keeps the angle at 0 and leaves the mirroring to flipX.
    const bool mirrored = (ex.x * ey.y - ex.y * ey.x) > 0;  // a plain rect has a negative cross here
    const Vec2 axis = mirrored ? ex * -1.0f : ex;
    d.angle = std::atan2(axis.y, axis.x) * kDegrees;
    d.flipX = mirrored;
    return d;
}

/// `rect` shrunk to the aspect of a w x h picture, centred.
Rect fitted(const Rect& rect, float w, float h) {
    if (w <= 0 || h <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    // The smaller ratio makes both sides fit: a 50 x 50 picture in a 200 x 100 rect gets k = 2, so
    // 100 x 100 with 50 free on each side.
    const float k = std::min(rect.w / w, rect.h / h);
    const float fw = w * k, fh = h * k;
    return {rect.x + (rect.w - fw) / 2, rect.y + (rect.h - fh) / 2, fw, fh};
}

// Index of the clip in out.clips, or -1 for none. Only the last entry is compared, which suffices
// for neighbours in the walk sharing a viewport; a clip returning later is stored again.
int clipIndex(DrawList& out, const std::optional<Rect>& clip) {
    if (!clip) return -1;
    if (!out.clips.empty() && out.clips.back() == *clip) return static_cast<int>(out.clips.size()) - 1;
    out.clips.push_back(*clip);
    return static_cast<int>(out.clips.size()) - 1;
}

Color buttonTint(const GameObject& o) {
    auto* b = o.get<Button>();
    if (!b || !b->enabled()) return kWhite;
    if (!b->interactable) return b->disabledColor;
    return b->isPressed() ? b->pressedColor : kWhite;
}

void drawImage(World& w, const UiNode& n, const Image& im, Vec2 screen, DrawList& out) {
    const Color color = times(im.color, buttonTint(*n.object));
    if (color.a <= 0 || im.fillAmount <= 0) return;
    Rect rect = n.layout.rect;
    if (im.preserveAspect && !im.sprite.empty()) {
        const Vec2 s = spriteWorldSize(w, im.sprite);
        rect = fitted(rect, s.x, s.y);
    }
    // The same fraction cuts both the rect and the uv, so a half-filled picture is cropped, not
    // squeezed. It applies after the aspect fit.
    const Rect f = im.filledPart();
    const Rect part{rect.x + f.x * rect.w, rect.y + f.y * rect.h, f.w * rect.w, f.h * rect.h};
    DrawCommand d = quadOver(n, part, screen);
    d.kind = im.sprite.empty() ? DrawCommand::Kind::Fill : DrawCommand::Kind::Sprite;
    d.sprite = im.sprite.name;
    if (d.kind == DrawCommand::Kind::Sprite) {
        d.uv = f;  // a plain fill's part is its rect alone
        d.spriteId = w.system<SpriteCatalog>().spriteId(d.sprite);
    }
    d.color = color;
    d.clip = clipIndex(out, n.clip);
    out.commands.push_back(d);
}

void drawRaw(const UiNode& n, const RawImage& im, Vec2 screen, DrawList& out) {
    if (im.color.a <= 0) return;
    DrawCommand d = quadOver(n, n.layout.rect, screen);
    d.kind = im.texture.empty() ? DrawCommand::Kind::Fill : DrawCommand::Kind::Sprite;
    d.sprite = im.texture.name;
    if (d.kind == DrawCommand::Kind::Sprite) d.uv = im.uvRect;
    d.color = times(im.color, buttonTint(*n.object));
    d.clip = clipIndex(out, n.clip);
    out.commands.push_back(d);
}

void drawText(const UiNode& n, const Text& t, Vec2 screen, DrawList& out) {
    if (t.text.empty() || t.color.a <= 0) return;
    DrawCommand d = quadOver(n, n.layout.rect, screen);
    d.kind = DrawCommand::Kind::Text;
    d.text = t.text;
    // The quotient is the element's own vertical scaling: with fontSize 64, factor 0.5, a rect 100
    // high and a quad 100 pixels high, it is 100 / 50 = 2, giving 64 pixels. The lower bound
    // avoids dividing by zero on a flat rect.
    d.fontPixels = t.fontSize * n.canvas->scaleFactor(screen) *
                   (d.size.y / std::max(1e-3f, n.layout.rect.h * n.canvas->scaleFactor(screen)));
    d.bold = t.bold;
    d.wrap = t.wrap;
    d.align = t.alignment;
    d.color = t.color;
    d.clip = clipIndex(out, n.clip);
    out.commands.push_back(d);
}

}  // namespace

void buildUiDraws(World& w, Vec2 screenSize, DrawList& out) {
    walkUi(w, screenSize, [&](const UiNode& n) {
        for (const auto& c : n.object->components()) {
            if (!c->enabled()) continue;
            if (auto* im = c->as<Image>()) drawImage(w, n, *im, screenSize, out);
            else if (auto* raw = c->as<RawImage>()) drawRaw(n, *raw, screenSize, out);
            else if (auto* t = c->as<Text>()) drawText(n, *t, screenSize, out);
        }
    });
}

void buildFrame(World& w, Vec2 screenSize, DrawList& out) {
    out.clear();
    out.scene = w.currentScene();
    buildWorldDraws(w, screenSize, out);
    buildUiDraws(w, screenSize, out);
    out.commands.insert(out.commands.end(), out.aboveUi.begin(), out.aboveUi.end());
}

}  // namespace aj
