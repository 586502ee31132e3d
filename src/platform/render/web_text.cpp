/*
 * Turns a string into one white texture whose alpha is the glyph coverage, and keeps it while it
 * is still being asked for. A request is looked up in the cache first; on a miss the text is
 * decoded, broken into lines and measured, then its glyphs are drawn into one alpha buffer that
 * goes to makeWebTexture. Measuring and drawing move the pen alike, so lines fit the width
 * computed for them. The cache owns the textures: endFrame deletes the unused ones, and both it
 * and the destructor need the GL context current.
 */
#include "platform/render/web_text.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma clang diagnostic pop

namespace aj {

// stb_truetype keeps a pointer into the file's bytes, not a copy, so the vector in files_ must
// stay unchanged while the Font lives.
struct WebText::Font {
    stbtt_fontinfo info;
};

namespace {

// Decodes UTF-8: the lead byte gives the length n, and its low bits start the code point. For C3
// A9, n is 2, C3 & 1F is 3, and (3 << 6) | 29 gives E9, an e with an acute accent. The bound check
// in the inner loop stops a sequence cut off by the end of the text.
std::vector<uint32_t> codepoints(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<uint8_t>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

/// Font units to pixels as FreeType's 26.6 ceiling does, so heights match the desktop's.
int ceilPixels(float units, float scale) { return static_cast<int>(std::ceil(units * scale - 1e-4f)); }

struct Layout {
    const stbtt_fontinfo* font;
    float scale;
    // Kerning is added between neighbours only. The pen in get must advance by the same sums, or
    // centred and right-aligned lines would be misplaced.
    float width(const std::vector<uint32_t>& line) const {
        float w = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(font, static_cast<int>(line[i]), &advance, &bearing);
            w += advance * scale;
            if (i + 1 < line.size())
                w += stbtt_GetCodepointKernAdvance(font, static_cast<int>(line[i]), static_cast<int>(line[i + 1])) * scale;
        }
        return w;
    }
    /// Lines of the text: its own breaks, and breaks at spaces where a line would pass `wrap`.
    std::vector<std::vector<uint32_t>> lines(const std::vector<uint32_t>& text, int wrap) const {
        std::vector<std::vector<uint32_t>> out(1);
        std::vector<uint32_t> word;
        auto flushWord = [&] {
            auto& line = out.back();
            std::vector<uint32_t> joined = line;
            if (!joined.empty()) joined.push_back(' ');
            joined.insert(joined.end(), word.begin(), word.end());
            if (wrap > 0 && !line.empty() && width(joined) > wrap) out.push_back(word);
            else line = std::move(joined);
            word.clear();
        };
        for (uint32_t c : text) {
            if (c == '\n') {
                flushWord();
                // Opened even when nothing follows, so two breaks in a row leave an empty line
                // between them.
                out.emplace_back();
            } else if (c == ' ' && wrap > 0) {
                flushWord();
            } else {
                // Without a wrap width spaces land here too, so the whole line is one word and
                // keeps its spaces.
                word.push_back(c);
            }
        }
        flushWord();
        return out;
    }
};

}  // namespace

WebText::WebText(const std::filesystem::path& fontsDir) : fontsDir_(fontsDir) {}

const std::vector<uint8_t>& WebText::fontFile(bool bold) {
    std::vector<uint8_t>& file = files_[bold ? 1 : 0];
    if (file.empty()) {
        std::ifstream in(fontsDir_ / (bold ? "Andika-Bold.ttf" : "Andika-Regular.ttf"), std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Bold falls back to the regular file. An empty file is not remembered as such: the next call
    // tries to read it again.
    return bold && file.empty() ? fontFile(false) : file;
}

WebText::~WebText() {
    for (auto& [k, e] : cache_)
        if (e.t.texture.id) glDeleteTextures(1, &e.t.texture.id);
    for (Font* f : fonts_) delete f;
}

WebText::Font* WebText::font(bool bold) {
    Font*& f = fonts_[bold ? 1 : 0];
    if (f) return f;
    const auto& file = fontFile(bold);
    auto* made = new Font;
    if (file.empty() || !stbtt_InitFont(&made->info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
        delete made;
        if (!reported_) log().error("the Andika font cannot be opened; text is not drawn");
        reported_ = true;
        return nullptr;
    }
    return f = made;
}

WebTextTexture WebText::get(std::string_view text, int pixels, bool bold, int wrapWidth, float alignX) {
    if (text.empty() || pixels <= 0) return {};
    pixels = std::min(pixels, 1024);
    // Three steps instead of the raw float, so nearly equal alignments share one cache entry; 0.25
    // and 0.75 themselves count as centre.
    const int align = alignX < 0.25f ? 0 : alignX > 0.75f ? 2 : 1;
    Key key{std::string(text), pixels, bold, wrapWidth, align};
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.used = true;
        return it->second.t;
    }
    WebTextTexture out;
    if (Font* f = font(bold)) {
        const stbtt_fontinfo* info = &f->info;
        const float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixels));
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
        // Descent is negative below the baseline, hence the subtraction. With ascent 900, descent
        // -300, gap 100 and scale 0.02, top is 18, height 24 and skip 26, so three lines take 24 +
        // 2 * 26 = 76 pixels.
        const int top = ceilPixels(static_cast<float>(ascent), scale);
        const int height = ceilPixels(static_cast<float>(ascent - descent), scale);
        const int skip = ceilPixels(static_cast<float>(ascent - descent + gap), scale);
        const Layout layout{info, scale};
        const auto lines = layout.lines(codepoints(text), wrapWidth);
        std::vector<float> widths;
        float widest = 0;
        for (const auto& l : lines) widest = std::max(widest, widths.emplace_back(layout.width(l)));
        // At least one pixel wide, as a text of line breaks alone measures 0.
        out.width = std::max(1, static_cast<int>(std::ceil(widest)));
        out.height = height + skip * static_cast<int>(lines.size() - 1);
        std::vector<uint8_t> alpha(static_cast<size_t>(out.width) * out.height, 0);
        std::vector<uint8_t> glyph;
        for (size_t li = 0; li < lines.size(); ++li) {
            float x = (out.width - widths[li]) * (align / 2.0f);
            const int baseline = top + skip * static_cast<int>(li);
            const auto& line = lines[li];
            for (size_t i = 0; i < line.size(); ++i) {
                const int cp = static_cast<int>(line[i]);
                // The fraction of the pen position is rendered into the glyph and the whole part
                // places its bitmap, so rounding errors do not add up along the line.
                const float shift = x - std::floor(x);
                int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                stbtt_GetCodepointBitmapBoxSubpixel(info, cp, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
                const int gw = x1 - x0, gh = y1 - y0;
                if (gw > 0 && gh > 0) {
                    glyph.assign(static_cast<size_t>(gw) * gh, 0);
                    stbtt_MakeCodepointBitmapSubpixel(info, glyph.data(), gw, gh, gw, scale, scale, shift, 0, cp);
                    const int ox = static_cast<int>(std::floor(x)) + x0, oy = baseline + y0;
                    for (int gy = 0; gy < gh; ++gy)
                        for (int gx = 0; gx < gw; ++gx) {
                            const int px = ox + gx, py = oy + gy;
                            if (px < 0 || py < 0 || px >= out.width || py >= out.height) continue;
                            uint8_t& a = alpha[static_cast<size_t>(py) * out.width + px];
                            // Boxes of neighbouring glyphs can overlap; taking the larger value
                            // keeps the empty corner of one from erasing the other.
                            a = std::max(a, glyph[static_cast<size_t>(gy) * gw + gx]);
                        }
                }
                int advance = 0, bearing = 0;
                stbtt_GetCodepointHMetrics(info, cp, &advance, &bearing);
                x += advance * scale;
                if (i + 1 < line.size()) x += stbtt_GetCodepointKernAdvance(info, cp, static_cast<int>(line[i + 1])) * scale;
            }
        }
        // White with the coverage as straight alpha; makeWebTexture does the premultiplying.
        std::vector<uint8_t> rgba(alpha.size() * 4, 255);
        for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
        out.texture = makeWebTexture(out.width, out.height, rgba.data());
    }
    cache_[key] = {out, true};
    return out;
}

// Clears the flag of each entry it keeps, so a text last asked for in one frame survives that
// frame's call and is deleted by the next.
void WebText::endFrame() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (!it->second.used) {
            if (it->second.t.texture.id) glDeleteTextures(1, &it->second.t.texture.id);
            it = cache_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace aj
