#include "platform/render/sdl_painter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include <SDL.h>

#include "platform/render/sprite_catalog.h"

namespace aj {

namespace {
Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

constexpr float kRadians = 3.14159265358979f / 180.0f;

bool isSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

/// The texture pixels a uv part (y up, 0..1) covers; a mirrored quad shows the mirrored part.
SDL_Rect sourceRect(const DrawCommand& d, int tw, int th) {
    if (d.uv.x == 0 && d.uv.y == 0 && d.uv.w == 1 && d.uv.h == 1) return {0, 0, tw, th};
    Rect uv = d.uv;
    if (d.flipX) uv.x = 1 - uv.x - uv.w;
    if (d.flipY) uv.y = 1 - uv.y - uv.h;
    const int x = std::clamp(static_cast<int>(std::lround(uv.x * tw)), 0, tw - 1);
    const int y = std::clamp(static_cast<int>(std::lround((1 - uv.y - uv.h) * th)), 0, th - 1);
    return {x, y, std::clamp(static_cast<int>(std::lround(uv.w * tw)), 1, tw - x),
            std::clamp(static_cast<int>(std::lround(uv.h * th)), 1, th - y)};
}

/// The software copy a sprite draw uses: its size, mirroring and tint baked in, so SDL blits it
/// 1:1 on its fast path (turned sprites still go through SDL's own turning). None: too small.
std::optional<SdlTextures::Baked> bakedFor(const DrawCommand& d, int tw, int th) {
    if (d.size.x < 1 || d.size.y < 1) return std::nullopt;
    const SDL_Rect src = sourceRect(d, tw, th);
    SdlTextures::Baked b;
    b.sx = src.x, b.sy = src.y, b.sw = src.w, b.sh = src.h;
    // Edges round to whole pixels on their own, so sprites that meet in the world meet on screen
    // (sizes rounded separately left one-pixel seams between neighbouring tiles).
    b.w = static_cast<int>(std::floor(d.center.x + d.size.x / 2 + 0.5f) - std::floor(d.center.x - d.size.x / 2 + 0.5f));
    b.h = static_cast<int>(std::floor(d.center.y + d.size.y / 2 + 0.5f) - std::floor(d.center.y - d.size.y / 2 + 0.5f));
    if (b.w < 1 || b.h < 1) return std::nullopt;
    b.flipX = d.flipX;
    b.flipY = d.flipY;
    // 6 bits a channel: a fade makes a few dozen copies, not one per frame.
    auto q = [](float v) { return static_cast<uint32_t>(channel(v) & 0xFC) | (channel(v) >> 6); };
    b.tint = (q(d.color.r) << 24) | (q(d.color.g) << 16) | (q(d.color.b) << 8) | q(d.color.a);
    return b;
}

/// The sprite's number: the one the command carries, else found by its name.
uint32_t spriteOf(const SpriteCatalog& catalog, const DrawCommand& d) {
    return d.spriteId ? d.spriteId : catalog.spriteId(d.sprite);
}

SdlTextures::Detail detailOf(const SpriteCatalog& catalog, const DrawCommand& d) {
    return SdlTextures::detailFor(catalog, spriteOf(catalog, d), d.size.x, d.size.y, d.uv.w, d.uv.h);
}

/// Whether a sprite draw covers any area: one of none loads no picture (a sprite growing from
/// nothing is read once it shows).
bool drawsSomething(const DrawCommand& d) { return d.size.x > 0 && d.size.y > 0; }

/// Adds the copy a sprite draw needs of a picture of w x h pixels: the whole picture at its own
/// size for a draw that cannot use a copy (so the picture itself is kept); none for a draw of
/// nothing.
void addCopyFor(const DrawCommand& d, int w, int h, std::vector<SdlTextures::Baked>& copies) {
    if (!drawsSomething(d)) return;
    if (auto b = bakedFor(d, w, h)) copies.push_back(*b);
    else copies.push_back({0, 0, w, h, w, h});
}

SdlText::Request textFor(const DrawCommand& d) {
    return {std::string(d.text), static_cast<int>(std::lround(d.fontPixels)), d.bold,
            d.wrap ? static_cast<int>(d.size.x) : 0, alignX(d.align)};
}
}  // namespace

std::future<SdlPainter::Prepared> SdlPainter::prepare(const SpriteCatalog& catalog,
                                                      const std::filesystem::path& fontsDir, const DrawList& list,
                                                      std::shared_future<bool> software) {
    SdlTextures::Wanted wanted;
    std::map<std::string, std::vector<DrawCommand>> draws;
    std::vector<SdlText::Request> texts;
    for (const DrawCommand& d : list.commands) {
        if (d.kind == DrawCommand::Kind::Sprite && drawsSomething(d)) {
            wanted.emplace_back(d.sprite, detailOf(catalog, d));
            draws[wanted.back().first].push_back(d);  // read for sizes only, never for its names
        } else if (d.kind == DrawCommand::Kind::Text) {
            texts.push_back(textFor(d));
        }
    }
    return std::async(std::launch::async, [&catalog, fontsDir, wanted = std::move(wanted), draws = std::move(draws),
                                           texts = std::move(texts), software]() mutable {
        Prepared p;
        std::thread text([&] { p.text = SdlText::render(fontsDir, texts); });
        p.sprites = SdlTextures::decodeAll(catalog, std::move(wanted), [&](const std::string& name, int w, int h) {
            std::vector<SdlTextures::Baked> copies;
            if (!software.get()) return copies;
            for (const DrawCommand& d : draws.at(name)) addCopyFor(d, w, h, copies);
            return copies;
        });
        text.join();
        return p;
    });
}

void SdlPainter::adopt(Prepared prepared) {
    textures_.adopt(std::move(prepared.sprites));
    text_.adopt(std::move(prepared.text));
}

SdlPainter::SdlPainter(SDL_Renderer* renderer, const SpriteCatalog& catalog, const std::filesystem::path& fontsDir)
    : renderer_(renderer), software_(isSoftware(renderer)), textures_(renderer, catalog, software_),
      text_(renderer, fontsDir) {}

Vec2 SdlPainter::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlPainter::fillBackground(const DrawList& list, bool clearFirst) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const Viewport& v = list.viewport;
    if (clearFirst) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        if (region_) {
            const SDL_Rect r{region_->x, region_->y, region_->w, region_->h};
            SDL_RenderFillRect(renderer_, &r);
        } else {
            SDL_RenderClear(renderer_);
        }
    }
    const SDL_FRect view{v.x, v.y, v.width, v.height};
    SDL_SetRenderDrawColor(renderer_, channel(list.background.r), channel(list.background.g),
                           channel(list.background.b), 255);
    SDL_RenderFillRectF(renderer_, &view);
}

void SdlPainter::paint(const DrawList& list) {
    region_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Viewport& v = list.viewport;
    const Vec2 out = outputSize();
    const bool bars = v.x > 0 || v.y > 0 || v.x + v.width < out.x || v.y + v.height < out.y;
    // GPUs clear for free (and tiled ones prefer it); software pays a full fill
    fillBackground(list, bars || !software_);
    std::vector<std::pair<uint32_t, SdlTextures::Detail>>& wanted = wanted_;
    wanted.clear();
    for (const DrawCommand& d : list.commands)
        if (d.kind == DrawCommand::Kind::Sprite && drawsSomething(d))
            wanted.emplace_back(spriteOf(textures_.catalog(), d), detailOf(textures_.catalog(), d));
    textures_.prefetch(wanted, [&list](const std::string& name, int w, int h) {
        std::vector<SdlTextures::Baked> copies;
        for (const DrawCommand& d : list.commands)
            if (d.kind == DrawCommand::Kind::Sprite && d.sprite == name) addCopyFor(d, w, h, copies);
        return copies;
    });
    drawCommands(list, nullptr, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    text_.endFrame();
    const bool sceneChanged = list.scene != scene_;
    if (sceneChanged) scene_ = list.scene;
    textures_.endFrame(SdlTextures::Paint::Whole, sceneChanged);
}

bool SdlPainter::paintRegions(const DrawList& list, const std::vector<PixelRect>& regions,
                              const std::vector<PixelRect>& bounds) {
    const Viewport& v = list.viewport;
    const Vec2 out = outputSize();
    const bool bars = v.x > 0 || v.y > 0 || v.x + v.width < out.x || v.y + v.height < out.y;
    regionExact_ = true;
    for (const PixelRect& r : regions) {
        region_ = &r;
        const SDL_Rect clip{r.x, r.y, r.w, r.h};
        SDL_RenderSetClipRect(renderer_, &clip);
        fillBackground(list, bars);
        drawCommands(list, &r, &bounds);
        if (!regionExact_) break;
    }
    region_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Text not drawn this time is still on screen: keep its texture.
    for (const DrawCommand& d : list.commands)
        if (d.kind == DrawCommand::Kind::Text) {
            const SdlText::Request t = textFor(d);
            text_.get(t.text, t.pixels, t.bold, t.wrapWidth, t.alignX);
        }
    text_.endFrame();
    if (!regionExact_) return false;  // the whole paint that follows ends the frame
    // A sprite drawn at a new size lets go of the sizes it left behind, but not of one a draw of
    // the same picture outside the regions still shows.
    const SpriteCatalog& catalog = textures_.catalog();
    for (const uint32_t sprite : textures_.resized())
        for (const DrawCommand& d : list.commands)
            if (d.kind == DrawCommand::Kind::Sprite && drawsSomething(d) && spriteOf(catalog, d) == sprite)
                textures_.keepCopy(sprite, detailOf(catalog, d), [&d](int w, int h) { return bakedFor(d, w, h); });
    textures_.endFrame(SdlTextures::Paint::Regions);
    return true;
}

void SdlPainter::prefetch(const DrawList& list, const std::vector<uint32_t>& which) {
    std::vector<std::pair<uint32_t, SdlTextures::Detail>> wanted;
    for (uint32_t i : which) {
        const DrawCommand& d = list.commands[i];
        if (d.kind == DrawCommand::Kind::Sprite && drawsSomething(d))
            wanted.emplace_back(spriteOf(textures_.catalog(), d), detailOf(textures_.catalog(), d));
    }
    if (wanted.empty()) return;
    textures_.prefetch(wanted, [&](const std::string& name, int w, int h) {
        std::vector<SdlTextures::Baked> copies;
        for (uint32_t i : which) {
            const DrawCommand& d = list.commands[i];
            if (d.kind == DrawCommand::Kind::Sprite && d.sprite == name) addCopyFor(d, w, h, copies);
        }
        return copies;
    });
}

PixelRect SdlPainter::bounds(const DrawCommand& d) {
    DrawCommand q = d;
    if (d.kind == DrawCommand::Kind::Text) {
        const SdlText::Request r = textFor(d);
        const TextTexture tt = text_.get(r.text, r.pixels, r.bold, r.wrapWidth, r.alignX);
        if (!tt.texture) return {};
        q = textQuad(d, tt);
    }
    if (q.size.x <= 0 || q.size.y <= 0) return {};
    const float a = std::fabs(q.angle) < 0.01f ? 0.0f : q.angle * kRadians;
    const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    const float hw = (q.size.x * c + q.size.y * s) / 2, hh = (q.size.x * s + q.size.y * c) / 2;
    // Whole pixels outward, and a margin for the rounding of edges (and for turning and its filtering).
    const int kMargin = a == 0 ? 1 : 3;
    const int x0 = static_cast<int>(std::floor(q.center.x - hw)) - kMargin;
    const int y0 = static_cast<int>(std::floor(q.center.y - hh)) - kMargin;
    const int x1 = static_cast<int>(std::ceil(q.center.x + hw)) + kMargin;
    const int y1 = static_cast<int>(std::ceil(q.center.y + hh)) + kMargin;
    return {x0, y0, x1 - x0, y1 - y0};
}

void SdlPainter::drawCommands(const DrawList& list, const PixelRect* region, const std::vector<PixelRect>* bounds) {
    int clip = -2;
    bool hidden = false;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& d = list.commands[i];
        if (region && !(*bounds)[i].overlaps(*region)) continue;
        if (d.clip != clip) {
            clip = d.clip;
            PixelRect c = clipRectOf(list, clip);
            if (region) c = c.intersect(*region);
            // SDL takes an empty clip for none at all.
            hidden = c.empty();
            clip_ = c;
            const SDL_Rect r{c.x, c.y, c.w, c.h};
            if (!hidden) SDL_RenderSetClipRect(renderer_, &r);
        }
        if (hidden) continue;
        switch (d.kind) {
            case DrawCommand::Kind::Sprite: drawSprite(d); break;
            case DrawCommand::Kind::Fill: drawFill(d); break;
            case DrawCommand::Kind::Dot: drawQuad(textures_.dot(), d); break;
            case DrawCommand::Kind::Text: drawText(d); break;
        }
    }
}

void SdlPainter::drawSprite(const DrawCommand& d) {
    if (!drawsSomething(d)) return;
    const uint32_t sprite = spriteOf(textures_.catalog(), d);
    const auto detail = textures_.detailFor(sprite, d.size.x, d.size.y, d.uv.w, d.uv.h);
    if (software_) {
        const auto [tw, th] = textures_.size(sprite, detail);
        if (const auto b = bakedFor(d, tw, th))
            if (const SdlTextures::Copy copy = textures_.baked(sprite, detail, *b)) {
                // Whole pixels, so the software renderer blits instead of scaling.
                const int x0 = static_cast<int>(std::floor(d.center.x - d.size.x / 2 + 0.5f));
                const int y0 = static_cast<int>(std::floor(d.center.y - d.size.y / 2 + 0.5f));
                if (copy.packed) return drawPacked(*copy.packed, copy.opaque, x0, y0);
                DrawCommand exact = d;
                exact.uv = {0, 0, 1, 1};
                exact.flipX = exact.flipY = false;
                exact.color = kWhite;
                exact.size = {static_cast<float>(b->w), static_cast<float>(b->h)};
                exact.center = {static_cast<float>(x0) + b->w / 2.0f, static_cast<float>(y0) + b->h / 2.0f};
                drawQuad(copy.texture, exact, true);
                return;
            }
    }
    if (software_ && drawOversized(sprite, detail, d)) return;
    drawQuad(textures_.sprite(sprite, detail), d);
}

void SdlPainter::TextureFree::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

bool SdlPainter::drawOversized(uint32_t sprite, SdlTextures::Detail detail, const DrawCommand& d) {
    if (std::fabs(d.angle) >= 0.01f || d.flipX || d.flipY) return false;
    SDL_Texture* t = textures_.sprite(sprite, detail);
    if (t == textures_.standIn()) return false;
    Uint32 format = 0;
    int tw = 0, th = 0;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_QueryTexture(t, &format, nullptr, &tw, &th);
    SDL_GetTextureScaleMode(t, &scale);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const SDL_Rect from = sourceRect(d, tw, th);
    const Oversized draw{t,
                         textures_.generation(),
                         {from.x, from.y, from.w, from.h},
                         {static_cast<int>(d.center.x - d.size.x / 2), static_cast<int>(d.center.y - d.size.y / 2),
                          static_cast<int>(d.size.x), static_cast<int>(d.size.y)}};
    // SDL scales such a draw (one past the target's edges) whole into a picture of its own each
    // time, then blits that 1:1; only its on-screen part is ever seen.
    const bool past = draw.dst.x < 0 || draw.dst.y < 0 || draw.dst.x + draw.dst.w > ow || draw.dst.y + draw.dst.h > oh;
    const bool scaled = draw.dst.w != draw.src.w || draw.dst.h != draw.src.h;
    if (!past || !scaled || format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (!(draw == oversizedKept_)) {
        const bool again = draw == oversizedSeen_;
        oversizedSeen_ = draw;
        if (!again) return false;  // moving or zooming: nothing to keep
        SDL_Surface* pixels = textures_.pixels(sprite, detail);
        if (!pixels || pixels->w != tw || pixels->h != th) return false;
        const PixelRect at = draw.dst.intersect({0, 0, ow, oh});
        if (at.empty()) return false;
        SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, draw.dst.w, draw.dst.h, 32, format));
        if (!whole) return false;
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetSurfaceBlendMode(pixels, &mode);
        SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
        SDL_Rect src = from, all{0, 0, draw.dst.w, draw.dst.h};
        // Unblended, unclipped and of one format, these are the very calls SDL's own scaling makes.
        const int scaledOk = scale == SDL_ScaleModeNearest ? SDL_BlitScaled(pixels, &src, whole.get(), &all)
                                                           : SDL_SoftStretchLinear(pixels, &src, whole.get(), &all);
        SDL_SetSurfaceBlendMode(pixels, mode);
        if (scaledOk != 0) return false;
        SDL_Texture* part = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, at.w, at.h);
        if (!part) return false;
        const auto* row =
            static_cast<const uint8_t*>(whole->pixels) + (at.y - draw.dst.y) * whole->pitch + (at.x - draw.dst.x) * 4;
        SDL_UpdateTexture(part, nullptr, row, whole->pitch);
        SDL_BlendMode drawn = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(t, &drawn);
        SDL_SetTextureBlendMode(part, drawn);
        oversizedPart_.reset(part);
        oversizedKept_ = draw;
        oversizedAt_ = at;
    }
    DrawCommand exact = d;
    exact.uv = {0, 0, 1, 1};
    exact.size = {static_cast<float>(oversizedAt_.w), static_cast<float>(oversizedAt_.h)};
    exact.center = {oversizedAt_.x + oversizedAt_.w / 2.0f, oversizedAt_.y + oversizedAt_.h / 2.0f};
    drawQuad(oversizedPart_.get(), exact, true);
    return true;
}

void SdlPainter::drawPacked(const PackedCopy& copy, bool opaque, int x0, int y0) {
    SDL_Texture* tile = textures_.tile();
    if (!tile) return;
    SDL_SetTextureColorMod(tile, 255, 255, 255);
    SDL_SetTextureAlphaMod(tile, 255);
    SDL_SetTextureBlendMode(tile, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Only the tiles inside the clip are unpacked: a region repaint touches a few.
    constexpr int tw = PackedCopy::kTileWidth, th = PackedCopy::kTileHeight;
    const PixelRect seen = PixelRect{x0, y0, copy.width(), copy.height()}.intersect(clip_);
    if (seen.empty()) return;
    for (int ty = (seen.y - y0) / th; ty * th < seen.y + seen.h - y0; ++ty)
        for (int tx = (seen.x - x0) / tw; tx * tw < seen.x + seen.w - x0; ++tx) {
            void* pixels = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(tile, nullptr, &pixels, &pitch) != 0) return;
            copy.unpack(tx, ty, static_cast<uint32_t*>(pixels), pitch / 4);
            SDL_UnlockTexture(tile);
            const SDL_Rect src{0, 0, std::min(tw, copy.width() - tx * tw), std::min(th, copy.height() - ty * th)};
            const SDL_Rect dst{x0 + tx * tw, y0 + ty * th, src.w, src.h};
            SDL_RenderCopy(renderer_, tile, &src, &dst);
        }
}

void SdlPainter::drawFill(const DrawCommand& d) {
    if (d.size.x <= 0 || d.size.y <= 0) return;
    if (std::fabs(d.angle) >= 0.01f || d.flipX || d.flipY) return drawQuad(textures_.white(), d);
    // The fill is its one-pixel picture stretched. SDL cuts a stretched copy at the clip by
    // working out which source pixels stay, and for a clip that holds no source pixel's centre
    // (a small region of a full-screen dim) none stay and nothing is drawn. Cut by hand, in
    // whole pixels, so the copy lies inside the clip and every paint covers the same pixels.
    const int x0 = static_cast<int>(std::lround(d.center.x - d.size.x / 2));
    const int y0 = static_cast<int>(std::lround(d.center.y - d.size.y / 2));
    const int x1 = static_cast<int>(std::lround(d.center.x + d.size.x / 2));
    const int y1 = static_cast<int>(std::lround(d.center.y + d.size.y / 2));
    const PixelRect cut = PixelRect{x0, y0, x1 - x0, y1 - y0}.intersect(clip_);
    if (cut.empty()) return;
    SDL_Texture* t = textures_.white();
    SDL_SetTextureColorMod(t, channel(d.color.r), channel(d.color.g), channel(d.color.b));
    SDL_SetTextureAlphaMod(t, channel(d.color.a));
    const SDL_Rect src{0, 0, 1, 1}, dst{cut.x, cut.y, cut.w, cut.h};
    SDL_RenderCopy(renderer_, t, &src, &dst);
}

void SdlPainter::drawQuad(SDL_Texture* t, const DrawCommand& d, bool exactSize) {
    if (!t || d.size.x <= 0 || d.size.y <= 0) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    const SDL_Rect src = exactSize ? SDL_Rect{0, 0, tw, th} : sourceRect(d, tw, th);
    SDL_SetTextureColorMod(t, channel(d.color.r), channel(d.color.g), channel(d.color.b));
    SDL_SetTextureAlphaMod(t, channel(d.color.a));
    // An opaque picture draws unblended unless it is faded.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &mode);
    const bool fade = mode == SDL_BLENDMODE_NONE && d.color.a < 1;
    if (fade) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{d.center.x - d.size.x / 2, d.center.y - d.size.y / 2, d.size.x, d.size.y};
    const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    const double angle = std::fabs(d.angle) < 0.01f ? 0.0 : d.angle;
    if (region_ && angle == 0 && flip == 0 && t != textures_.white() &&
        (dst.w != static_cast<float>(src.w) || dst.h != static_cast<float>(src.h))) {
        // A scaled blit cut at the region's edge samples its picture differently than uncut.
        const bool inside = dst.x >= region_->x && dst.y >= region_->y && dst.x + dst.w <= region_->x + region_->w &&
                            dst.y + dst.h <= region_->y + region_->h;
        if (!inside) regionExact_ = false;
    }
    if (angle == 0 && flip == 0) SDL_RenderCopyF(renderer_, t, &src, &dst);
    else SDL_RenderCopyExF(renderer_, t, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    if (fade) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
}

DrawCommand SdlPainter::textQuad(const DrawCommand& d, const TextTexture& tt) const {
    // The text's own rect, placed by the alignment inside the box (or on its anchor point),
    // then turned about the box centre with it.
    const float ax = alignX(d.align), ay = alignY(d.align);
    const Vec2 box = d.size;
    const float ox = -box.x / 2 + ax * (box.x - tt.width) + tt.width / 2.0f;
    const float oy = -box.y / 2 + ay * (box.y - tt.height) + tt.height / 2.0f;
    const float c = std::cos(d.angle * kRadians), s = std::sin(d.angle * kRadians);
    DrawCommand q = d;
    q.center = {d.center.x + ox * c - oy * s, d.center.y + ox * s + oy * c};
    q.size = {static_cast<float>(tt.width), static_cast<float>(tt.height)};
    q.uv = {0, 0, 1, 1};
    return q;
}

void SdlPainter::drawText(const DrawCommand& d) {
    const SdlText::Request r = textFor(d);
    const TextTexture tt = text_.get(r.text, r.pixels, r.bold, r.wrapWidth, r.alignX);
    if (!tt.texture) return;
    drawQuad(tt.texture, textQuad(d, tt));
}

}  // namespace aj
