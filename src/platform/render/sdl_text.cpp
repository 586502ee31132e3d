#include "platform/render/sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/log.h"

namespace aj {

namespace {
std::filesystem::path findFont(const std::filesystem::path& dir, const char* file) {
    for (const auto& p : {dir / file, std::filesystem::path("/usr/share/fonts/truetype/andika") / file}) {
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p;
    }
    return {};
}
}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, std::filesystem::path fontsDir) : renderer_(renderer) {
    if (!TTF_WasInit()) TTF_Init();
    files_[0] = findFont(fontsDir, "Andika-Regular.ttf");
    files_[1] = findFont(fontsDir, "Andika-Bold.ttf");
    if (files_[1].empty()) files_[1] = files_[0];
}

SdlText::~SdlText() {
    for (auto& [k, e] : cache_)
        if (e.t.texture) SDL_DestroyTexture(e.t.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* SdlText::font(int pixels, bool bold) {
    auto key = std::make_pair(pixels, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const auto& file = files_[bold ? 1 : 0];
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.string().c_str(), pixels);
    if (!f && !reported_) {
        reported_ = true;
        log().error("the Andika font cannot be opened (" + std::string(file.empty() ? "not found" : TTF_GetError()) +
                    "); text is not drawn");
    }
    fonts_[key] = f;
    return f;
}

TextTexture SdlText::get(std::string_view text, int pixels, bool bold, int wrapWidth, float alignX) {
    if (text.empty() || pixels <= 0) return {};
    pixels = std::min(pixels, 1024);
    const int align = alignX < 0.25f ? TTF_WRAPPED_ALIGN_LEFT : alignX > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT
                                                                               : TTF_WRAPPED_ALIGN_CENTER;
    Key key{std::string(text), pixels, bold, wrapWidth, align};
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.used = true;
        return it->second.t;
    }
    TextTexture out;
    if (TTF_Font* f = font(pixels, bold)) {  // TTF point sizes are at 72 dpi: one point, one pixel
        TTF_SetFontWrappedAlign(f, align);
        const std::string s(text);
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255},
                                                              static_cast<Uint32>(std::max(0, wrapWidth)));
        if (surface) {
            out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            out.width = surface->w;
            out.height = surface->h;
            SDL_FreeSurface(surface);
            if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        }
    }
    cache_[key] = {out, true};
    return out;
}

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
