/*
 * Translates the browser's mouse and touch events on the canvas into press, move and release calls
 * on a single Pointer. listen() registers the handlers with the feed as their user data; they
 * unpack each event and call mouse() or touch(), which scale the position before passing it on.
 * Touches are narrowed to one finger, remembered from its start to its end or cancel.
 */
#include "app/web_pointer_feed.h"

#include <emscripten/html5.h>

#include "platform/input/pointer.h"

namespace aj {

namespace {

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* feed) {
    static_cast<WebPointerFeed*>(feed)->mouse(type, static_cast<float>(e->targetX), static_cast<float>(e->targetY),
                                              e->button);
    return EM_TRUE;  // no text selection, no drag of the canvas picture
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* feed) {
    WebPointerFeed::Touch touches[32];
    // Touches beyond the array's 32 are left out.
    const int n = e->numTouches < 32 ? e->numTouches : 32;
    for (int i = 0; i < n; ++i)
        touches[i] = {e->touches[i].identifier, static_cast<float>(e->touches[i].targetX),
                      static_cast<float>(e->touches[i].targetY), e->touches[i].isChanged != 0};
    static_cast<WebPointerFeed*>(feed)->touch(type, touches, n);
    return EM_TRUE;  // no scrolling, zooming, long-press menu, nor mouse events made up from the touch
}

/// Sets (or with null, clears) the feed's handlers on the canvas.
void listen(const char* canvas, WebPointerFeed* feed) {
    using Mouse = decltype(&emscripten_set_mousedown_callback_on_thread);
    using Touch = decltype(&emscripten_set_touchstart_callback_on_thread);
    // The shorter Emscripten names without _on_thread are macros, so the loops take the functions
    // behind them and have to pass the thread themselves.
    const auto thread = EM_CALLBACK_THREAD_CONTEXT_CALLING_THREAD;
    for (Mouse set : {emscripten_set_mousedown_callback_on_thread, emscripten_set_mouseup_callback_on_thread,
                      emscripten_set_mousemove_callback_on_thread})
        set(canvas, feed, EM_TRUE, feed ? onMouse : nullptr, thread);
    for (Touch set : {emscripten_set_touchstart_callback_on_thread, emscripten_set_touchmove_callback_on_thread,
                      emscripten_set_touchend_callback_on_thread, emscripten_set_touchcancel_callback_on_thread})
        set(canvas, feed, EM_TRUE, feed ? onTouch : nullptr, thread);
}

}  // namespace

WebPointerFeed::WebPointerFeed(const char* canvas, Pointer& pointer) : canvas_(canvas), pointer_(pointer) {
    // The browser holds this address until the destructor clears the handlers, so the feed must
    // stay where it was built.
    listen(canvas, this);
}

WebPointerFeed::~WebPointerFeed() { listen(canvas_, nullptr); }

void WebPointerFeed::mouse(int type, float x, float y, int button) {
    // Positions arrive in CSS pixels; with a scale of 2, x 150 becomes 300.
    const Vec2 at{x * scale_, y * scale_};
    // Moves pass with or without a button held, while press and release answer to button 0, the
    // main one, alone.
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) pointer_.move(at);
    else if (button == 0 && type == EMSCRIPTEN_EVENT_MOUSEDOWN) pointer_.press(at);
    else if (button == 0 && type == EMSCRIPTEN_EVENT_MOUSEUP) pointer_.release(at);
}

void WebPointerFeed::touch(int type, const Touch* touches, int count) {
    for (int i = 0; i < count; ++i) {
        const Touch& t = touches[i];
        // A touch event also lists fingers that did nothing, so those are skipped.
        if (!t.changed) continue;
        const Vec2 at{t.x * scale_, t.y * scale_};
        // With finger 4 down, a start from finger 7 fails both tests and is ignored. Lifting 4
        // does not hand over to 7, which has to touch down anew.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !fingerDown_) {
            fingerDown_ = true;
            finger_ = t.id;
            pointer_.press(at);
        } else if (fingerDown_ && t.id == finger_) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                pointer_.move(at);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                // A cancel ends the touch as a lift does; otherwise the pointer would stay pressed
                // and later fingers would be refused.
                fingerDown_ = false;
                pointer_.release(at);
            }
        }
    }
}

}  // namespace aj
