#pragma once
// Paints a DrawList with the page's WebGL context, in the desktop painter's order and geometry:
// the letterbox black, the viewport in the background colour, then each command, tinted and
// blended as SDL blends, cut to its clip. Quads sharing a texture and a clip go in one draw call.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/web_text.h"
#include "platform/render/web_textures.h"

namespace aj {

class SpriteCatalog;

class WebPainter {
public:
    /// Needs the context current; `fontsDir` holds the Andika font files.
    WebPainter(const SpriteCatalog& catalog, const std::filesystem::path& fontsDir);
    ~WebPainter();
    WebPainter(const WebPainter&) = delete;
    WebPainter& operator=(const WebPainter&) = delete;

    /// Paints the whole frame onto a drawing buffer of `output` pixels.
    void paint(const DrawList& list, Vec2 output);
    WebTextures& textures() { return textures_; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    void quad(const WebTexture& t, const DrawCommand& d);
    void drawText(const DrawCommand& d);
    void flush();
    void setClip(const DrawList& list, int clip);
    WebTextures textures_;
    WebText text_;
    unsigned program_ = 0, buffer_ = 0;
    int screenUniform_ = -1;
    std::vector<Vertex> batch_;
    unsigned batchTexture_ = 0;
    Vec2 output_{};
    std::string scene_;
};

}  // namespace aj
