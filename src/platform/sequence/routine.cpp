/*
 * Runs chains of coroutines in which a parent owns the child it awaits and only the innermost one
 * is waiting. An awaiter writes a wake condition into its routine's promise, the scheduler arms it
 * from its clock, and a later tick or signal resumes that routine once it is due. A finished child
 * passes control straight to its parent, which collects the outcome and frees it. Since a
 * coroutine must not be destroyed while it runs, cancel only marks, and freeCancelled does the
 * work when running_ is back at 0.
 */
#include "platform/sequence/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/log.h"

namespace aj {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // keeps a 1 s wait at 60 Hz from slipping a frame

// The innermost routine's wake condition stands for the whole chain; the parents above it are
// suspended on their children.
Routine::Handle leafOf(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

bool anyCancelled(Routine::Handle h) {
    for (; h; h = h.promise().child)
        if (h.promise().cancelled) return true;
    return false;
}
}  // namespace

// Called while the exception is being handled, which is what lets the bare throw recover it. The
// routine then goes on to its final suspend, so a waiting parent still resumes and reads Ended
// from the failed flag.
void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        log().error(std::string("timed sequence stopped by an exception: ") + e.what());
    } catch (...) {
        log().error("timed sequence stopped by an unknown exception");
    }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) const noexcept {
    // A finished child hands control straight back to its parent, in the same frame.
    if (Handle parent = h.promise().parent) return parent;
    // A routine without a parent returns control to whoever resumed it, start or resumeEntry.
    return std::noop_coroutine();
}

// The links must be set before the child runs, as it may finish without waiting and its final
// suspend looks for the parent at once. From here the parent's promise owns the child. The outcome
// is reset because an earlier child may have left Ended there.
std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle p) noexcept {
    parent = p;
    p.promise().child = child;
    p.promise().childOutcome = Outcome::Completed;
    child.promise().parent = p;
    return child;  // runs at once, up to its first wait
}

Outcome Routine::Awaiter::await_resume() noexcept {
    // An empty routine never suspended the parent, so `parent` is unset and must not be touched.
    if (!child) return Outcome::Ended;
    // Either the child finished (it sits at its final suspend) or the scheduler took it away.
    auto& self = parent.promise();
    Outcome out = self.childOutcome;
    if (self.child) {
        if (self.child.promise().failed) out = Outcome::Ended;
        self.child.destroy();
        // Cleared after the destroy, or the parent's promise would destroy the child a second time
        // and leafOf would walk into it.
        self.child = {};
    }
    return out;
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
    // Replaces the whole condition, which also resets `armed`, so the scheduler gives the new wait
    // its own start.
    w = {.kind = kind, .seconds = seconds};
}

void PollAwaiter::await_suspend(Routine::Handle h) const noexcept {
    WakeCondition& w = h.promise().wake;
    w = {.kind = kind, .pollable = pollable};
}

Scheduler::~Scheduler() { cancelAll(); }

// Reads clock_, which must already hold the current frame. In frame 10 a timed wait gets
// afterFrame 10 and is due from 11 on, while a poll or signal gets 9 and may still resume in 10.
// An armed wait keeps its start.
void Scheduler::arm(Routine::Handle root) {
    WakeCondition& w = leafOf(root).promise().wake;
    if (w.armed) return;
    w.armed = true;
    if (w.kind == WakeCondition::Kind::Poll || w.kind == WakeCondition::Kind::Signal) {
        w.afterFrame = clock_.frame - 1;  // a finished download may resume in the next tick already
        return;
    }
    w.afterFrame = clock_.frame;
    w.until = (w.kind == WakeCondition::Kind::Real ? clock_.real : clock_.scaled) + w.seconds;
}

void Scheduler::start(uint64_t owner, Routine r) {
    Routine::Handle h = r.release();
    if (!h) return;
    // While this is above 0 nothing marked as cancelled is freed, since the code below may cancel
    // a routine that is still on the call stack.
    ++running_;
    h.resume();
    --running_;
    if (h.done()) {
        h.destroy();
    } else {
        arm(h);
        entries_.push_back({owner, h});
    }
    if (running_ == 0) freeCancelled();
}

bool Scheduler::due(const WakeCondition& w, const SchedulerClock& c) const {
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
    // Routines started during the loop are appended beyond n and wait for the next tick. Entries
    // are reached by index because appending can move the vector's storage.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Routine::Handle h = entries_[i].handle;
        if (!h || entries_[i].cancelled) continue;
        if (anyCancelled(h)) continue;  // freed below, once nothing runs
        Routine::Handle leaf = leafOf(h);
        const WakeCondition& wake = leaf.promise().wake;
        if ((signalsOnly && wake.kind != WakeCondition::Kind::Signal) || !due(wake, clock)) continue;
        // Set again for each routine, so its next wait is armed from this tick even if an earlier
        // one led to a setClock call.
        clock_ = clock;
        resumeEntry(i, leaf);
    }
    --running_;
    if (running_ == 0) freeCancelled();
}

void Scheduler::resumeEntry(size_t i, Routine::Handle leaf) {
    Routine::Handle h = entries_[i].handle;
    leaf.resume();  // may start routines (appended) or cancel any, this one included
    if (entries_[i].cancelled || h.done()) {
        h.destroy();
        entries_[i].handle = {};
    } else {
        // The chain may have a different innermost routine by now, so arm looks it up afresh from
        // the root.
        arm(h);
    }
}

// Needs both the matching signal and a pollable that is done; otherwise the routine is left for a
// later tick. Works on the clock last set, in whose frame a signal wait may already resume.
void Scheduler::resumeSignalled(const void* signal) {
    ++running_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Routine::Handle h = entries_[i].handle;
        if (!h || entries_[i].cancelled || anyCancelled(h)) continue;
        Routine::Handle leaf = leafOf(h);
        const WakeCondition& wake = leaf.promise().wake;
        if (wake.kind != WakeCondition::Kind::Signal || wake.signal != signal || !due(wake, clock_)) continue;
        resumeEntry(i, leaf);
    }
    --running_;
    if (running_ == 0) freeCancelled();
}

void Scheduler::freeCancelled() {
    for (auto& e : entries_) {
        if (e.cancelled || (e.handle && e.handle.promise().cancelled)) {
            if (e.handle) e.handle.destroy();
            e.handle = {};
        }
    }
    // Empty entries must go before the chains are walked below, where each handle is used without
    // a check.
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
    if (!childCancelled_) return;
    childCancelled_ = false;
    // The topmost cancelled link of each chain goes, with its children; its parent goes on with
    // Ended in the next tick.
    for (auto& e : entries_) {
        for (Routine::Handle p = e.handle; p.promise().child; p = p.promise().child) {
            Routine::Handle c = p.promise().child;
            if (!c.promise().cancelled) continue;
            c.destroy();
            auto& parent = p.promise();
            // Unlinked so that the parent does not destroy it again; await_resume takes the
            // missing child and the Ended outcome as its result.
            parent.child = {};
            parent.childOutcome = Outcome::Ended;
            parent.wake = {.kind = WakeCondition::Kind::Frame, .afterFrame = clock_.frame, .armed = true};
            break;
        }
    }
}

// Matches both the owner given to start and the owner in each promise. If owner 3 started a chain
// whose child belongs to 7, cancelling 3 ends all of it, while cancelling 7 ends the child and
// lets the parent go on.
void Scheduler::cancel(uint64_t owner) {
    for (auto& e : entries_) {
        if (!e.handle) continue;
        // It may be the routine running now: free it once nothing runs.
        if (e.owner == owner) e.cancelled = true;
        for (Routine::Handle p = e.handle; p; p = p.promise().child) {
            if (p.promise().owner != owner) continue;
            p.promise().cancelled = true;
            if (p != e.handle) childCancelled_ = true;
        }
    }
    if (running_ == 0) freeCancelled();
}

// Destroys at once instead of marking, so it is for use from outside the routines. Children go
// with their root through the promise's destructor.
void Scheduler::cancelAll() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
    childCancelled_ = false;
}

// Counts by the owner given to start; children are not counted, nor are cancelled entries still
// waiting to be freed, which count() includes.
size_t Scheduler::countOf(uint64_t owner) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [owner](const Entry& e) {
        return e.handle && !e.cancelled && e.owner == owner;
    }));
}

}  // namespace aj
