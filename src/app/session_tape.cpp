/*
 * Holds the conversions and measurements that recording and replaying must do identically.
 * pointerEvent() and pixelsOf() are inverses over the same viewport, feedEvent() turns a recorded
 * event back into calls on the pointer, and worldDigest() folds object state and stored progress
 * into one 64-bit number. Changing what is hashed, or in what order, makes the digests of existing
 * records differ.
 */
#include "app/session_tape.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/storage/storage.h"
#include "shell/corner/kept_journey.h"
#include "shell/progress/data_manager.h"

namespace aj {

namespace {

constexpr double kDesignHeight = 1536;

struct Digest {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        // Multiplying after each byte makes the order of bytes count. The product wraps at 64
        // bits, which is well defined for unsigned numbers.
        for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
    }
    void text(const std::string& s) { bytes(s.data(), s.size() + 1); }  // with its end, so "ab","c" != "a","bc"
    void real(float f) {
        if (f == 0) f = 0;  // -0 and 0 are the same place
        bytes(&f, sizeof f);
    }
};

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

RecordEvent pointerEvent(long long frame, Pointer::Feed kind, Vec2 pixels, Vec2 screen) {
    RecordEvent e;
    e.frame = frame;
    // A screen event keeps raw pixels, since feedEvent() hands its numbers to setScreenSize()
    // unconverted.
    if (kind == Pointer::Feed::Screen) {
        e.kind = RecordEvent::Kind::Screen;
        e.x = pixels.x, e.y = pixels.y;
        return e;
    }
    e.kind = kind == Pointer::Feed::Down ? RecordEvent::Kind::Down
             : kind == Pointer::Feed::Up ? RecordEvent::Kind::Up
                                         : RecordEvent::Kind::Move;
    const Viewport v = Camera::viewport(screen);
    // In a viewport 768 high that starts at x 100, k is 2 and pixel 150 becomes 100 units;
    // pixelsOf() then takes 100 * 0.5 + 100 back to 150.
    const double k = kDesignHeight / v.height;
    e.x = (double(pixels.x) - v.x) * k;
    e.y = (double(pixels.y) - v.y) * k;
    return e;
}

Vec2 pixelsOf(const RecordEvent& e, Vec2 screen) {
    const Viewport v = Camera::viewport(screen);
    const double k = v.height / kDesignHeight;
    return {static_cast<float>(v.x + e.x * k), static_cast<float>(v.y + e.y * k)};
}

void feedEvent(World& w, const RecordEvent& e) {
    Pointer& p = w.pointer();
    switch (e.kind) {
        // The screen size is asked for at each event, so a press that follows a screen change is
        // placed by the new size.
        case RecordEvent::Kind::Down: p.press(pixelsOf(e, p.screenSize())); break;
        case RecordEvent::Kind::Move: p.move(pixelsOf(e, p.screenSize())); break;
        case RecordEvent::Kind::Up: p.release(pixelsOf(e, p.screenSize())); break;
        case RecordEvent::Kind::Screen: p.setScreenSize({static_cast<float>(e.x), static_cast<float>(e.y)}); break;
        default: break;
    }
}

uint64_t worldDigest(World& w) {
    Digest d;
    d.text(w.currentScene());
    // Objects are hashed in the order they are visited, so two worlds match only if they also
    // visit them in the same order.
    w.forEachObject([&](GameObject& o) {
        d.text(o.name());
        const bool active = o.activeInHierarchy();
        d.bytes(&active, 1);
        const Vec3 p = o.position();
        d.real(p.x), d.real(p.y), d.real(p.z);
    });
    const auto& dir = w.system<Storage>().dataDir();
    if (!dir.empty()) d.text(contents(dir / DataManager::kFileName));
    return d.h;
}

std::vector<RecordedFile> sessionFiles(const std::filesystem::path& dataDir) {
    std::vector<RecordedFile> files;
    // The kept journey too: the corner offers its undo only where that file is.
    for (const char* name : {"settings.txt", DataManager::kFileName, kKeptJourneyFile}) {
        std::error_code ec;
        // With the error code, a file that is missing or cannot be examined is left out of the
        // list instead of throwing.
        if (std::filesystem::is_regular_file(dataDir / name, ec)) files.push_back({name, contents(dataDir / name)});
    }
    return files;
}

}  // namespace aj
