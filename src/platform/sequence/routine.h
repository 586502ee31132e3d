#pragma once
// Timed sequences as C++20 coroutines. A Routine is started by its owner's scheduler, runs at once
// up to its first wait, and is resumed between frames when its wait is over:
//
//   Routine Delay() { co_await wait(2.0f); load("Level"); }
//
// A routine awaits another routine as it awaits a wait or a tween: the child runs at once up to
// its first wait, and the parent goes on when the child has finished:
//
//   Routine Turn() {
//       co_await WalkIn(passenger);                   // a child: owned by this routine
//       if (co_await moveTo(bag, belt) == Outcome::Completed) Weigh(bag);
//   }
//
// A wait always lasts at least one frame. Destroying the owner ends its routines, children too;
// a child whose own component goes first ends quietly and its parent reads Outcome::Ended.
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace aj {

/// How an awaited step ended: it ran to its end, or it was stopped, replaced or lost its object.
enum class Outcome : uint8_t { Completed, Ended };

/// Anything a routine can wait for that finishes on its own (a download, say).
class Pollable {
public:
    virtual ~Pollable() = default;
    virtual bool isDone() const = 0;
};

struct WakeCondition {
    /// Poll resumes in the scheduler's next tick; Signal also right after the frame's systems
    /// ran (what a tween's end is noticed in), so the sequence goes on in that same frame.
    enum class Kind { Frame, Scaled, Real, Poll, Signal };
    Kind kind = Kind::Frame;
    double seconds = 0;        ///< Scaled/Real: length of the wait, as asked
    double until = 0;          ///< Scaled/Real: clock value to reach
    long long afterFrame = 0;  ///< never resume in or before this frame
    const Pollable* pollable = nullptr;
    const void* signal = nullptr;  ///< Signal: what resumeSignalled names (a tween's state)
    bool armed = false;  ///< until/afterFrame are set (by the scheduler, from its clock)
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WakeCondition wake;
        uint64_t owner = 0;       ///< the component whose member this is (0: none known)
        Handle parent;            ///< the routine awaiting this one, if any
        Handle child;             ///< the routine this one awaits; owned
        Outcome childOutcome = Outcome::Completed;
        bool cancelled = false;   ///< its owner went: ended once nothing runs
        bool failed = false;      ///< stopped by an exception

        promise_type() = default;
        /// A member routine of a component knows its owner, so it ends with it even as a child.
        template <class Self, class... Args>
            requires requires(const Self& s) {
                { s.uid() } -> std::convertible_to<uint64_t>;
            }
        explicit promise_type(const Self& self, const Args&...) : owner(self.uid()) {}
        ~promise_type() {
            if (child) child.destroy();
        }

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) const noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    /// What `co_await child` waits on: the child is taken over by the awaiting routine.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        Outcome await_resume() noexcept;
        Handle parent;
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over (to a scheduler).
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    /// Runs it as a child of the awaiting routine; an empty routine reads as ended at once.
    Awaiter operator co_await() && noexcept { return Awaiter{release()}; }

private:
    Handle handle_;
};

/// The clocks and frame counter waits are measured on; set by the scheduler's owner each frame.
struct SchedulerClock {
    double scaled = 0;
    double real = 0;
    long long frame = 0;
};

struct TimeAwaiter {
    WakeCondition::Kind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    Outcome await_resume() const noexcept { return Outcome::Completed; }
};

struct PollAwaiter {
    const Pollable* pollable;
    WakeCondition::Kind kind = WakeCondition::Kind::Poll;
    bool await_ready() const noexcept { return pollable == nullptr || pollable->isDone(); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled time (frozen while the time scale is 0).
inline TimeAwaiter wait(float seconds) { return {WakeCondition::Kind::Scaled, seconds}; }
/// Waits `seconds` of real time, whatever the time scale.
inline TimeAwaiter waitRealtime(float seconds) { return {WakeCondition::Kind::Real, seconds}; }
/// Resumes in the next frame.
inline TimeAwaiter nextFrame() { return {WakeCondition::Kind::Frame, 0}; }
/// Resumes once `p` reports done (at the earliest the next frame, unless it is done already).
inline PollAwaiter waitFor(const Pollable& p) { return {&p}; }

/// Runs routines for owners identified by a number. Owners must cancel their routines when they
/// go away; the scheduler never touches an owner.
class Scheduler {
public:
    ~Scheduler();

    /// The clock that waits started from now on measure from (the owner sets it each frame).
    void setClock(const SchedulerClock& clock) { clock_ = clock; }
    /// Runs `r` at once up to its first wait; keeps it if it is not finished.
    void start(uint64_t owner, Routine r);
    /// Resumes every routine whose wait is over at `clock`. Routines started meanwhile
    /// are only considered from the next tick on.
    void tick(const SchedulerClock& clock) { resume(clock, false); }
    /// Resumes only routines waiting on a signal that came this frame (a tween that ended).
    void tickSignals(const SchedulerClock& clock) { resume(clock, true); }
    /// Resumes at once the routines waiting on `signal`, if it is done: a tween that completes
    /// goes on with its awaiting routine right where its completion call would run.
    void resumeSignalled(const void* signal);
    /// Ends every routine of `owner`, and every child routine that is a member of it.
    void cancel(uint64_t owner);
    void cancelAll();
    size_t count() const { return entries_.size(); }
    size_t countOf(uint64_t owner) const;

private:
    struct Entry {
        uint64_t owner;
        Routine::Handle handle;
        bool cancelled = false;  // freed once it is no longer running
    };
    void resume(const SchedulerClock& clock, bool signalsOnly);
    /// Resumes entry `i`'s chain at its innermost routine and tidies up after it.
    void resumeEntry(size_t i, Routine::Handle leaf);
    /// Gives the wait the routine chain now stands on its start time.
    void arm(Routine::Handle root);
    bool due(const WakeCondition& w, const SchedulerClock& c) const;
    void freeCancelled();
    std::vector<Entry> entries_;
    SchedulerClock clock_;
    int running_ = 0;  // routines being resumed right now (nested when one starts another)
    bool childCancelled_ = false;  // a cancelled child waits to be freed
};

}  // namespace aj
