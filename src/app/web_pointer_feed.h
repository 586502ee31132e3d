#pragma once
// Feeds the pointer from the page's mouse and touch events on the game's canvas: the left
// button, and the first finger down until it lifts (further fingers are ignored, as on the
// desktop). The events are taken, so the page neither scrolls, zooms, selects nor opens its
// long-press menu.
#include "platform/core/math.h"

namespace aj {

class Pointer;

class WebPointerFeed {
public:
    /// Listens on `canvas` (a CSS selector) for as long as the feed lives.
    WebPointerFeed(const char* canvas, Pointer& pointer);
    ~WebPointerFeed();
    WebPointerFeed(const WebPointerFeed&) = delete;
    WebPointerFeed& operator=(const WebPointerFeed&) = delete;

    /// Drawing-buffer pixels per CSS pixel of the canvas (its device pixel ratio), set each frame.
    void setScale(float scale) { scale_ = scale; }

    // Called by the event handlers; positions in CSS pixels of the canvas.
    void mouse(int type, float x, float y, int button);
    struct Touch {
        long id;
        float x, y;
        bool changed;
    };
    void touch(int type, const Touch* touches, int count);

private:
    const char* canvas_;
    Pointer& pointer_;
    float scale_ = 1;
    bool fingerDown_ = false;
    long finger_ = 0;
};

}  // namespace aj
