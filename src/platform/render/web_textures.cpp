/*
 * Loads sprite pictures into GL textures on demand and holds them by name until a scene change
 * finds them undrawn. A call to sprite decides whether the half-size picture is enough, lets load
 * find and decode the pixels, and stamps the entry with the current frame number. That stamp is
 * what endFrame compares before it moves the number on, so it belongs after the frame's last
 * sprite call. Creating, swapping and deleting textures all need the GL context current.
 */
#include "platform/render/web_textures.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/image_decode.h"
#include "platform/render/sprite_catalog.h"

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#define QOI_IMPLEMENTATION
#define QOI_NO_STDIO
#include <qoi.h>
#pragma clang diagnostic pop

namespace aj {

namespace {

std::vector<uint8_t> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The size test comes first, so the four bytes are there to be compared; 14 bytes is the length of
// a QOI header.
bool isQoi(const std::vector<uint8_t>& b) { return b.size() > 14 && b[0] == 'q' && b[1] == 'o' && b[2] == 'i' && b[3] == 'f'; }

/// Decoded RGBA pixels of a QOI or PNG file; empty with the reason in `error` when unreadable.
ImageData decodeFile(const std::filesystem::path& p, std::string& error) {
    const std::vector<uint8_t> bytes = readFile(p);
    if (bytes.empty()) return error = "missing or empty file " + p.filename().string(), ImageData{};
    if (isQoi(bytes)) {
        qoi_desc desc{};
        // Asking for 4 channels gives RGBA even for a file stored as RGB. The buffer is malloc'ed
        // by the library, so it is copied and then freed here.
        void* px = qoi_decode(bytes.data(), static_cast<int>(bytes.size()), &desc, 4);
        if (!px) return error = "damaged QOI file", ImageData{};
        ImageData out;
        out.width = static_cast<int>(desc.width);
        out.height = static_cast<int>(desc.height);
        const auto* b = static_cast<const uint8_t*>(px);
        out.rgba.assign(b, b + static_cast<size_t>(out.width) * out.height * 4);
        std::free(px);
        return out;
    }
    if (auto img = decodeImage(bytes, error)) return std::move(*img);
    return {};
}

}  // namespace

// Changes the caller's pixels in place and leaves the new texture bound. Adding 127 rounds to
// nearest: colour 100 at alpha 127 gives 12827 / 255 = 50, where plain division would give 49.
WebTexture makeWebTexture(int w, int h, uint8_t* rgba) {
    // Premultiplied, so linear filtering at transparent edges blends no black in.
    for (size_t i = 0, n = static_cast<size_t>(w) * h * 4; i < n; i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
    }
    WebTexture t{0, w, h};
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // No mipmaps and clamped edges: WebGL 1 samples a texture whose sides are not powers of two
    // only under these settings, and text and sprites come in arbitrary sizes.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return t;
}

WebTextures::WebTextures(const SpriteCatalog& catalog) : catalog_(catalog) {
    uint8_t white[4] = {255, 255, 255, 255}, magenta[4] = {255, 0, 255, 255};
    white_ = makeWebTexture(1, 1, white);
    standIn_ = makeWebTexture(1, 1, magenta);
    constexpr int n = 32;
    std::vector<uint8_t> px(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance of the pixel's centre from the middle, 1 at the rim. Alpha stays full up to
            // 5/6 of the radius and falls to 0 over the last sixth.
            const float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f) / (n / 2.0f);
            px[(y * n + x) * 4 + 3] = static_cast<uint8_t>(std::clamp((1.0f - d) * 6.0f, 0.0f, 1.0f) * 255);
        }
    dot_ = makeWebTexture(n, n, px.data());
}

WebTextures::~WebTextures() {
    for (auto& [name, e] : byName_)
        if (!e.standIn) glDeleteTextures(1, &e.t.id);
    for (WebTexture t : {white_, dot_, standIn_}) glDeleteTextures(1, &t.id);
}

WebTextures::Entry WebTextures::load(const std::string& name, bool half) {
    Entry e;
    e.half = half;
    std::string error;
    // Pictures decoded at run time (downloads) have no file.
    const ImageData* added = catalog_.image(name);
    // A copy even for a picture from the catalog, because makeWebTexture premultiplies in place
    // and a later load must find straight pixels again.
    ImageData img = added ? *added : decodeFile(catalog_.file(name, half), error);
    if (img.width == 0 && catalog_.find(name)) {  // the build's QOI is damaged: its PNG then
        const std::filesystem::path png = catalog_.file(name).parent_path() / (name + ".png");
        std::string pngError;
        img = decodeFile(png, pngError);
        e.half = false;
    }
    if (img.width == 0) {
        log().warning("sprite '" + name + "' cannot be loaded (" + error + "); drawn as a stand-in");
        // Kept by sprite like a loaded picture, so the file is not read again at each draw; half
        // is false so that a larger size does not trigger a reload either.
        e.t = standIn_;
        e.standIn = true;
        e.half = false;
        return e;
    }
    e.t = makeWebTexture(img.width, img.height, img.rgba.data());
    return e;
}

WebTexture WebTextures::sprite(std::string_view name, float w, float h, float partW, float partH) {
    const std::string key(name);
    // The half picture serves while the drawn part has enough pixels in it: with halfWidth 64 and
    // partW 0.5, a width of 33 fits and 34 does not. Signs are ignored.
    const SpriteInfo* info = catalog_.find(key);
    // A pixel of slack: drawn sizes are rounded floats.
    const bool halfFits = info && !info->halfFile.empty() && std::fabs(w) <= std::fabs(partW) * info->halfWidth + 1 &&
                          std::fabs(h) <= std::fabs(partH) * info->halfHeight + 1;
    auto it = byName_.find(key);
    if (it == byName_.end()) {
        it = byName_.emplace(key, load(key, halfFits)).first;
    } else if (it->second.half && !halfFits) {
        Entry whole = load(key, false);
        if (!whole.standIn) {
            // The entry owned the half texture, so a WebTexture returned for this sprite before
            // the swap is no longer valid.
            glDeleteTextures(1, &it->second.t.id);
            it->second = whole;
        } else {
            it->second.half = false;  // the half stays; asking again would read again
        }
    }
    it->second.drawn = frame_;
    return it->second.t;
}

void WebTextures::endFrame(bool sceneChanged) {
    if (sceneChanged)
        std::erase_if(byName_, [this](auto& kv) {
            if (kv.second.drawn == frame_) return false;
            if (!kv.second.standIn) glDeleteTextures(1, &kv.second.t.id);
            return true;
        });
    // Must follow the comparison above, or the sprites just drawn would look stale.
    ++frame_;
}

}  // namespace aj
