/*
 * Paints a draw list with OpenGL ES 2, turning each visible command into a textured quad of two
 * triangles. Quads collect in one batch while they share a texture and a clip; a change of either,
 * or the end of the frame, sends the batch, which keeps the list's back-to-front order. Text is
 * first rendered to a texture and then drawn as a quad too. The constructor sets up the buffer,
 * vertex layout and blending once, and paint() relies on them still being in place.
 */
#include "platform/render/web_painter.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/frame_damage.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/text_align.h"

namespace aj {

namespace {

constexpr float kRadians = 3.14159265358979f / 180.0f;

// Positions arrive in output pixels with y down and leave in clip space with y up: on an 800 x 600
// screen (400, 0) becomes (0, 1), the middle of the top edge.
const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 texel;
attribute vec4 tint;
uniform vec2 screen;
varying vec2 uv;
varying vec4 colour;
void main() {
  uv = texel;
  colour = tint;
  gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
})";

const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 uv;
varying vec4 colour;
void main() { gl_FragColor = texture2D(picture, uv) * colour; })";

unsigned compile(unsigned kind, const char* source) {
    const unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char why[512] = {};
        glGetShaderInfoLog(s, sizeof why, nullptr, why);
        log().error(std::string("drawing: a shader does not compile: ") + why);
    }
    return s;
}

}  // namespace

WebPainter::WebPainter(const SpriteCatalog& catalog, const std::filesystem::path& fontsDir)
    : textures_(catalog), text_(fontsDir) {
    program_ = glCreateProgram();
    glAttachShader(program_, compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program_, compile(GL_FRAGMENT_SHADER, kFragmentShader));
    // Locations take effect at linking, so they are bound before it; the attribute pointers below
    // use the same numbers.
    glBindAttribLocation(program_, 0, "position");
    glBindAttribLocation(program_, 1, "texel");
    glBindAttribLocation(program_, 2, "tint");
    glLinkProgram(program_);
    glUseProgram(program_);
    screenUniform_ = glGetUniformLocation(program_, "screen");
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    for (unsigned i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    // Each pointer keeps the buffer bound at this moment, so the buffer comes first. Offsets are
    // in bytes: two floats of position, two of texel, then four of tint.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(16));
    // Textures are premultiplied; the result is SDL's "blend" mode.
    glEnable(GL_BLEND);
    // Source colours already carry their alpha: white at half alpha is 0.5, and over 0.2 it gives
    // 0.5 + 0.2 * 0.5 = 0.6.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

WebPainter::~WebPainter() {
    glDeleteBuffers(1, &buffer_);
    glDeleteProgram(program_);
}

void WebPainter::flush() {
    if (batch_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    batch_.clear();
}

void WebPainter::setClip(const DrawList& list, int clip) {
    // The scissor applies when GL draws, so quads queued under the old clip must go out first.
    flush();
    if (clip < 0) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect c = clipRectOf(list, clip);
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom.
    glScissor(c.x, static_cast<int>(output_.y) - c.y - c.h, std::max(0, c.w), std::max(0, c.h));
}

void WebPainter::quad(const WebTexture& t, const DrawCommand& d) {
    if (d.size.x <= 0 || d.size.y <= 0) return;
    // The flush must come before the assignment, as it draws the waiting quads with the old
    // texture.
    if (t.id != batchTexture_) flush(), batchTexture_ = t.id;
    // The part of the picture (uv has y up), mirrored as SDL mirrors: the mirrored part, drawn flipped.
    float u0 = d.uv.x, u1 = d.uv.x + d.uv.w;
    float v0 = 1 - (d.uv.y + d.uv.h), v1 = 1 - d.uv.y;  // top and bottom rows
    // With uv.x 0 and width 0.25 this reads from 1 down to 0.75, the right quarter of the picture
    // backwards.
    if (d.flipX) u0 = 1 - d.uv.x, u1 = 1 - d.uv.x - d.uv.w;
    if (d.flipY) v0 = d.uv.y + d.uv.h, v1 = d.uv.y;
    const float angle = std::fabs(d.angle) < 0.01f ? 0.0f : d.angle * kRadians;
    const float c = std::cos(angle), s = std::sin(angle);
    const float hw = d.size.x / 2, hh = d.size.y / 2;
    const Color k = d.color;
    const float a = std::clamp(k.a, 0.0f, 1.0f);
    auto corner = [&](float x, float y, float u, float v) {
        // With y down, a positive angle turns clockwise on screen. The tint is multiplied by its
        // alpha here to match the premultiplied textures.
        return Vertex{d.center.x + x * c - y * s, d.center.y + x * s + y * c, u, v, k.r * a, k.g * a, k.b * a, a};
    };
    const Vertex tl = corner(-hw, -hh, u0, v0), tr = corner(hw, -hh, u1, v0);
    const Vertex bl = corner(-hw, hh, u0, v1), br = corner(hw, hh, u1, v1);
    batch_.insert(batch_.end(), {tl, tr, bl, tr, br, bl});
}

void WebPainter::drawText(const DrawCommand& d) {
    // The font size is rounded to whole pixels; a wrap width of 0 is passed for text that does not
    // wrap.
    const WebTextTexture tt = text_.get(d.text, static_cast<int>(std::lround(d.fontPixels)), d.bold,
                                        d.wrap ? static_cast<int>(d.size.x) : 0, alignX(d.align));
    if (!tt.texture.id) return;
    // The text's own rect, placed by the alignment inside the box (or on its anchor point),
    // then turned about the box centre with it.
    const float ax = alignX(d.align), ay = alignY(d.align);
    // Offset of the text's centre from the box's: 80 wide text in a 200 wide box gives -60 at the
    // left and 0 in the middle. In a box of no width, left gives 40, so the text starts on the
    // point.
    const float ox = -d.size.x / 2 + ax * (d.size.x - tt.width) + tt.width / 2.0f;
    const float oy = -d.size.y / 2 + ay * (d.size.y - tt.height) + tt.height / 2.0f;
    const float c = std::cos(d.angle * kRadians), s = std::sin(d.angle * kRadians);
    DrawCommand q = d;
    q.center = {d.center.x + ox * c - oy * s, d.center.y + ox * s + oy * c};
    q.size = {static_cast<float>(tt.width), static_cast<float>(tt.height)};
    // The whole text texture is shown, and text is not mirrored even if the command asks for it.
    q.uv = {0, 0, 1, 1};
    q.flipX = q.flipY = false;
    quad(tt.texture, q);
}

void WebPainter::paint(const DrawList& list, Vec2 output) {
    // setClip() needs the output height to turn rows over.
    output_ = output;
    glViewport(0, 0, static_cast<int>(output.x), static_cast<int>(output.y));
    glUseProgram(program_);
    glUniform2f(screenUniform_, output.x, output.y);
    // A scissor still enabled would limit the clear as well.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawCommand background;
    background.kind = DrawCommand::Kind::Fill;
    background.center = {list.viewport.x + list.viewport.width / 2, list.viewport.y + list.viewport.height / 2};
    background.size = {list.viewport.width, list.viewport.height};
    background.color = {list.background.r, list.background.g, list.background.b, 1};
    // Covers the viewport only; what lies outside it keeps the black of the clear.
    quad(textures_.white(), background);
    int clip = -1;
    for (const DrawCommand& d : list.commands) {
        if (d.clip != clip) setClip(list, clip = d.clip);
        switch (d.kind) {
            case DrawCommand::Kind::Sprite:
                // Checked before quad() does so, so that no texture is requested for a sprite
                // without area.
                if (d.size.x > 0 && d.size.y > 0) quad(textures_.sprite(d.sprite, d.size.x, d.size.y, d.uv.w, d.uv.h), d);
                break;
            case DrawCommand::Kind::Fill: quad(textures_.white(), d); break;
            case DrawCommand::Kind::Dot: quad(textures_.dot(), d); break;
            case DrawCommand::Kind::Text: drawText(d); break;
        }
    }
    // The last batch has no later change of texture or clip to send it.
    flush();
    glDisable(GL_SCISSOR_TEST);
    text_.endFrame();
    const bool sceneChanged = list.scene != scene_;
    if (sceneChanged) scene_ = list.scene;
    textures_.endFrame(sceneChanged);
}

}  // namespace aj
