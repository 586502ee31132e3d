/*
 * Runs coroutines between frames: start() takes one to its first wait, the awaiter writes a wake
 * condition into the coroutine's promise, and resume() tests that condition on later ticks.
 * Awaiters have no reference to their scheduler, so the clock reaches them through a file-wide
 * variable set before a coroutine runs. While anything is running, cancel() only marks entries;
 * they are freed once the running count is back to zero.
 */
#include "platform/sequence/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/log.h"

namespace aj {

namespace {
SchedulerClock g_clock;                // the clock of the scheduler now running a routine; awaiters read it
constexpr double kTimeEpsilon = 1e-6;  // keeps a 1 s wait at 60 Hz from slipping a frame
}  // namespace

// The exception is logged and goes no further: the coroutine moves on to its final suspend point,
// so done() holds and the scheduler frees it like one that finished.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log().error(std::string("timed sequence stopped by an exception: ") + e.what());
    } catch (...) {
        log().error("timed sequence stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void TimeAwaiter::await_suspend(Routine::Handle h) const noexcept {
    WakeCondition& w = h.promise().wake;
    w.kind = kind;
    w.afterFrame = g_clock.frame;
    w.pollable = nullptr;
    w.until = (kind == WakeCondition::Kind::Real ? g_clock.real : g_clock.scaled) + seconds;
}

void PollAwaiter::await_suspend(Routine::Handle h) const noexcept {
    WakeCondition& w = h.promise().wake;
    w.kind = kind;
    w.afterFrame = g_clock.frame - 1;  // a finished download may resume in the next tick already
    w.pollable = pollable;
}

Scheduler::~Scheduler() { cancelAll(); }

void Scheduler::start(uint64_t owner, Routine r) {
    // From here the scheduler owns the coroutine and has to destroy it.
    Routine::Handle h = r.release();
    if (!h) return;
    g_clock = clock_;
    ++running_;
    h.resume();
    --running_;
    if (h.done()) {
        h.destroy();
    } else {
        entries_.push_back({owner, h});
    }
    // When a running routine started this one, the count is still above zero and the outer call
    // does the freeing, because erasing now would shift entries under its loop.
    if (running_ == 0) freeCancelled();
}

bool Scheduler::due(const WakeCondition& w, const SchedulerClock& c) const {
    // A timed wait begun in frame 10 stores 10 and can pass from frame 11 on; a poll stores 9 and
    // can pass in frame 10.
    if (c.frame <= w.afterFrame) return false;
    switch (w.kind) {
        case WakeCondition::Kind::Frame: return true;
        case WakeCondition::Kind::Scaled: return c.scaled + kTimeEpsilon >= w.until;
        case WakeCondition::Kind::Real: return c.real + kTimeEpsilon >= w.until;
        case WakeCondition::Kind::Poll:
        case WakeCondition::Kind::Signal: return w.pollable == nullptr || w.pollable->isDone();
    }
    return true;
}

void Scheduler::resume(const SchedulerClock& clock, bool signalsOnly) {
    clock_ = clock;
    ++running_;
    const size_t n = entries_.size();
    // Entries are reached by index, not by reference or iterator, because a resumed routine may
    // append and so move the vector.
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Routine::Handle h = entries_[i].handle;
        if (!h || entries_[i].cancelled) continue;
        const WakeCondition& wake = h.promise().wake;
        if ((signalsOnly && wake.kind != WakeCondition::Kind::Signal) || !due(wake, clock)) continue;
        g_clock = clock_;  // a routine may have started one of another world meanwhile
        h.resume();        // may start routines (appended) or cancel any, this one included
        if (entries_[i].cancelled || h.done()) {
            h.destroy();
            // The slot stays, with an empty handle, so that indexes hold until freeCancelled()
            // erases it.
            entries_[i].handle = {};
        }
    }
    --running_;
    if (running_ == 0) freeCancelled();
}

void Scheduler::freeCancelled() {
    for (auto& e : entries_) {
        if (!e.cancelled) continue;
        if (e.handle) e.handle.destroy();
        e.handle = {};
    }
    // Takes finished routines too, since their handles were emptied in resume().
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void Scheduler::cancel(uint64_t owner) {
    for (auto& e : entries_) {
        if (e.owner != owner || !e.handle) continue;
        e.cancelled = true;  // it may be the routine running now: free it once nothing runs
    }
    if (running_ == 0) freeCancelled();
}

void Scheduler::cancelAll() {
    // Destroys at once, without the delay cancel() has, so none of these routines may be running:
    // a coroutine may be destroyed only while suspended.
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
}

size_t Scheduler::countOf(uint64_t owner) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [owner](const Entry& e) {
        return e.handle && !e.cancelled && e.owner == owner;
    }));
}

}  // namespace aj
