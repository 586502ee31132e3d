/*
 * Builds a small assets folder on disk, runs a world on it and paints that world into an offscreen
 * surface whose pixels tests can read. The folder is made once per process and shared by every kit
 * in it, while each kit has its own harness, target and painter. A test adds sprites, calls
 * render(), then reads pixels; a change to the world shows up only after another render(). World
 * points reach pixels through the main camera and the target's size.
 */
#include "platform/render/render_test_kit.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>
#include <fstream>
#include <sstream>

#include "platform/render/camera.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_draw.h"

namespace aj::test {

namespace {
// Colours are 0xAARRGGBB, matching the surface format. With an odd side the right part takes the
// extra column, so no column stays unpainted.
void writePng(const std::filesystem::path& file, Uint32 left, Uint32 right, int side = 100) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect l{0, 0, side / 2, side}, r{side / 2, 0, side - side / 2, side};
    SDL_FillRect(s, &l, left);
    SDL_FillRect(s, &r, right);
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}
}  // namespace

std::filesystem::path makeKitAssets() {
    // The static's initialiser runs on the first call alone; later calls return the same path. The
    // process id in the name keeps test processes running side by side out of each other's files.
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("aj-render-kit-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "sprites");
        const std::map<std::string, std::pair<Uint32, Uint32>> colours = {{"red", {0xFFFF0000, 0xFFFF0000}},
                                                                          {"green", {0xFF00FF00, 0xFF00FF00}},
                                                                          {"blue", {0xFF0000FF, 0xFF0000FF}},
                                                                          {"white", {0xFFFFFFFF, 0xFFFFFFFF}},
                                                                          {"halves", {0xFFFF0000, 0xFF0000FF}}};
        std::ostringstream index;
        index << "{\"sprites\": {";
        for (const auto& [name, c] : colours) {
            writePng(d / "sprites" / (name + ".png"), c.first, c.second);
            // Each entry ends with a comma, so the last one written, "missing", must close the
            // JSON without one.
            index << "\"" << name << "\": {\"w\": 100, \"h\": 100, \"ppu\": 100, \"folder\": \"kit\"},";
        }
        writePng(d / "sprites" / "detail.png", 0xFFFF0000, 0xFFFF0000);
        // The two pictures differ in colour, so a single pixel tells which of them was drawn.
        writePng(d / "sprites" / "detail.half.png", 0xFF00FF00, 0xFF00FF00, 50);
        index << "\"detail\": {\"w\": 100, \"h\": 100, \"ppu\": 100, \"folder\": \"kit\", "
              << "\"half\": {\"file\": \"detail.half.png\", \"w\": 50, \"h\": 50}},";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(d / "sprites" / "broken.png") << "not a picture";
        index << "\"broken\": {\"w\": 100, \"h\": 100, \"ppu\": 100, \"folder\": \"bad\"},"
              << "\"missing\": {\"w\": 100, \"h\": 100, \"ppu\": 100, \"folder\": \"bad\"}}}";
        std::ofstream(d / "sprites" / "index.json") << index.str();
        return d;
    }();
    return dir;
}

RenderKit::RenderKit(int width, int height) {
    HarnessDef def;
    def.assetsDir = makeKitAssets();
    harness_ = std::make_unique<SceneHarness>(def);
    target_ = std::make_unique<SdlOffscreen>(width, height);
    world().pointer().setScreenSize(target_->size());
    camera_ = &world().create("Camera");
    camera_->setTag("MainCamera");
    auto& cam = camera_->add<Camera>();
    // Half the view's height in world units: 10 units over the default 300 pixels make 30 pixels a
    // unit.
    cam.orthographicSize = 5;
    cam.background = {0, 0, 0, 1};
}

GameObject& RenderKit::sprite(const std::string& name, const std::string& sprite, Vec3 position, int order,
                              const std::string& layer) {
    GameObject& o = world().create(name);
    o.setPosition(position);
    auto& r = o.add<SpriteRenderer>();
    r.sprite = {sprite};
    r.sortingOrder = order;
    r.sortingLayer = layer;
    return o;
}

// Defined here because the header only forward-declares SdlPainter, and unique_ptr needs the full
// type to delete it. The painter, declared last of the three owners, goes before the target whose
// renderer it uses.
RenderKit::~RenderKit() = default;

void RenderKit::render() {
    // Made on the first render and then kept, so later frames meet whatever it already holds.
    // Fonts come from the build's assets, as the kit's folder has none.
    if (!painter_)
        painter_ = std::make_unique<SdlPainter>(target_->renderer(), world().system<SpriteCatalog>(),
                                                buildAssetsDir() / "fonts");
    DrawList list;
    buildFrame(world(), target_->size(), list);
    painter_->paint(list);
}

Color RenderKit::pixelAt(Vec2 w) {
    const Vec2 s = Camera::main(world())->worldToScreen(w, target_->size());
    return pixel(static_cast<int>(s.x), static_cast<int>(s.y));
}

bool near(Color a, Color b, float t) {
    return std::fabs(a.r - b.r) <= t && std::fabs(a.g - b.g) <= t && std::fabs(a.b - b.b) <= t;
}

std::string str(Color c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return buf;
}

// Rows are stepped by pitch, since they may be padded. Pixels are compared as 32-bit values, alpha
// included, and `b` must be at least as large as `a`.
size_t differingPixels(SDL_Surface* a, SDL_Surface* b) {
    size_t n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) n += ra[x] != rb[x];
    }
    return n;
}

}  // namespace aj::test
