/*
 * Turns strings into white textures through SDL_ttf and caches them by text, size, style, wrap
 * width and alignment. get() looks in the cache, then opens the font if needed, renders a surface
 * and uploads it. render() does the same up to the surface, without a renderer or an SdlText, and
 * adopt() uploads its results into the same cache. endFrame() is what empties the cache, so it has
 * to run once a frame after the draws.
 */
#include "platform/render/sdl_text.h"

#include <algorithm>
#include <utility>

#include <SDL.h>

#include "platform/core/bounded_read.h"
#include "platform/core/log.h"
#include "platform/render/sdl_ttf_library.h"

namespace aj {

namespace {
// The first path that exists wins, fontsDir before the system's. The error_code overload makes a
// failed lookup count as absent instead of throwing; an empty path means no font.
std::filesystem::path findFont(const std::filesystem::path& dir, const char* file) {
    for (const auto& p : {dir / file, std::filesystem::path("/usr/share/fonts/truetype/andika") / file}) {
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p;
    }
    return {};
}
}  // namespace

std::array<std::filesystem::path, 2> SdlText::fontFiles(const std::filesystem::path& fontsDir) {
    std::array<std::filesystem::path, 2> files{findFont(fontsDir, "Andika-Regular.ttf"),
                                               findFont(fontsDir, "Andika-Bold.ttf")};
    // Without a bold file, bold text is drawn in the regular one.
    if (files[1].empty()) files[1] = files[0];
    return files;
}

SdlText::SdlText(SDL_Renderer* renderer, std::filesystem::path fontsDir)
    : renderer_(renderer), files_(fontFiles(fontsDir)) {}

// The renderer must still exist here: destroying it would already have destroyed the textures.
SdlText::~SdlText() {
    for (auto& [k, e] : cache_)
        if (e.t.texture) SDL_DestroyTexture(e.t.texture);
    for (auto& [k, f] : fonts_)
        if (f) sdlTtf()->closeFont(f);  // loaded: it opened the font
}

TTF_Font* SdlText::open(const std::filesystem::path& file, int pixels) {
    // TTF point sizes are at 72 dpi: one point, one pixel.
    const SdlTtfLibrary* ttf = file.empty() ? nullptr : sdlTtf();
    if (!ttf) return nullptr;
    // The reason goes into SDL's error string because font() logs SDL_GetError().
    if (auto refusal = refuseToOpen(file, read_cap::kFont)) {
        SDL_SetError("%s", refusal->c_str());
        return nullptr;
    }
    return ttf->openFont(file.string().c_str(), pixels);
}

// A failed open is stored as null, so the same size and style is not tried again at each draw, and
// one failure is logged for the whole object.
TTF_Font* SdlText::font(int pixels, bool bold) {
    auto key = std::make_pair(pixels, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const auto& file = files_[bold ? 1 : 0];
    TTF_Font* f = open(file, pixels);
    if (!f && !reported_) {
        reported_ = true;
        log().error("the Andika font cannot be opened (" + std::string(file.empty() ? "not found" : SDL_GetError()) +
                    "); text is not drawn");
    }
    fonts_[key] = f;
    return f;
}

bool SdlText::keyOf(std::string_view text, int pixels, bool bold, int wrapWidth, float alignX, Key& key) {
    if (text.empty() || pixels <= 0) return false;
    // Three alignments stand in for the continuous alignX: 0.2 gives left, 0.25 to 0.75 centre,
    // 0.8 right.
    const int align = alignX < 0.25f   ? TTF_WRAPPED_ALIGN_LEFT
                      : alignX > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT
                                       : TTF_WRAPPED_ALIGN_CENTER;
    // Sizes are capped at 1024, so fonts must be opened at the key's size, not the caller's.
    key = Key{std::string(text), std::min(pixels, 1024), bold, wrapWidth, align};
    return true;
}

// Alignment is state of the font, which many texts share, so it is set before each rendering.
// White pixels let the texture's colour tint give any colour; a negative wrap width is raised to 0
// lest it turn into a huge unsigned one.
SDL_Surface* SdlText::renderKey(TTF_Font* f, const Key& key) {
    const SdlTtfLibrary* ttf = sdlTtf();  // loaded: it opened the font
    ttf->setFontWrappedAlign(f, std::get<4>(key));
    return ttf->renderUtf8BlendedWrapped(f, std::get<0>(key).c_str(), SDL_Color{255, 255, 255, 255},
                                         static_cast<Uint32>(std::max(0, std::get<3>(key))));
}

TextTexture SdlText::textureOf(SDL_Surface* surface) {
    TextTexture out;
    if (!surface) return out;
    out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    out.width = surface->w;
    out.height = surface->h;
    if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    return out;
}

TextTexture SdlText::get(std::string_view text, int pixels, bool bold, int wrapWidth, float alignX) {
    Key key;
    if (!keyOf(text, pixels, bold, wrapWidth, alignX, key)) return {};
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.used = true;
        return it->second.t;
    }
    TextTexture out;
    if (TTF_Font* f = font(std::get<1>(key), bold)) {
        SDL_Surface* surface = renderKey(f, key);
        out = textureOf(surface);
        if (surface) SDL_FreeSurface(surface);
    }
    // A text that gave no texture is cached as well, so it is not rendered again on each draw.
    cache_[key] = {out, true};
    return out;
}

SdlText::Rendered SdlText::render(const std::filesystem::path& fontsDir, const std::vector<Request>& requests) {
    Rendered r;
    if (requests.empty() || !sdlTtf()) return r;
    const auto files = fontFiles(fontsDir);
    for (const Request& q : requests) {
        Key key;
        if (!keyOf(q.text, q.pixels, q.bold, q.wrapWidth, q.alignX, key)) continue;
        const auto fontKey = std::make_pair(std::get<1>(key), q.bold);
        auto it = r.fonts.find(fontKey);
        // A null font is stored too, so each size and style is opened once however many requests
        // share it.
        if (it == r.fonts.end()) it = r.fonts.emplace(fontKey, open(files[q.bold ? 1 : 0], fontKey.first)).first;
        if (!it->second) continue;  // reported when the frame draws
        SDL_Surface* surface = renderKey(it->second, key);
        r.texts.emplace_back(std::move(key), surface);
    }
    return r;
}

// Takes over the fonts this object lacks and nulls them in `rendered`, whose destructor closes the
// rest and frees all surfaces. Failed fonts are not taken, so font() tries them itself and
// reports.
void SdlText::adopt(Rendered rendered) {
    for (auto& [k, f] : rendered.fonts) {
        if (f && !fonts_.count(k)) fonts_[k] = std::exchange(f, nullptr);
    }
    for (auto& [key, surface] : rendered.texts) {
        if (!cache_.count(key)) cache_[key] = {textureOf(surface), true};
    }
}

// A moved-from container may still hold its elements; clearing it keeps the two destructors from
// freeing the same fonts and surfaces.
SdlText::Rendered::Rendered(Rendered&& o) noexcept : fonts(std::move(o.fonts)), texts(std::move(o.texts)) {
    o.fonts.clear();
    o.texts.clear();
}

// What this object held moves to `o`, whose destructor frees it.
SdlText::Rendered& SdlText::Rendered::operator=(Rendered&& o) noexcept {
    std::swap(fonts, o.fonts);
    std::swap(texts, o.texts);
    return *this;
}

SdlText::Rendered::~Rendered() {
    for (auto& [k, s] : texts)
        if (s) SDL_FreeSurface(s);
    for (auto& [k, f] : fonts)
        if (f) sdlTtf()->closeFont(f);
}

// Clearing `used` gives an entry one more frame: if no get() sets it again before the next call,
// the entry goes.
void SdlText::endFrame() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (!it->second.used) {
            if (it->second.t.texture) SDL_DestroyTexture(it->second.t.texture);
            it = cache_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace aj
