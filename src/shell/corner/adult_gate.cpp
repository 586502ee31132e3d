/*
 * Asks two sums in a row on a sliding panel and switches on `opens` once both are typed correctly.
 * openPanel draws the first sum, Key collects the digits and judges on the second one, and a wrong
 * answer goes through lock and closePanel. The lock's end and the next lock's length live in the
 * settings store, so every gate of a world shares them, while the sum, the typed digits and the
 * count belong to the one object.
 */
#include "shell/corner/adult_gate.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/system.h"
#include "platform/core/world.h"
#include "platform/storage/settings.h"
#include "platform/storage/storage.h"
#include "platform/tween/tween.h"

namespace aj {

namespace {

Vec3 positionOf(const GameObject* o) { return o ? o->position() : Vec3{}; }

/// Two different digits: a finger that hammers one key never types the answer.
bool answerable(int sum) { return sum >= 10 && sum <= 99 && sum / 10 != sum % 10; }

Settings& settingsOf(World& w) { return w.system<Storage>().settings(); }

// Text that is not wholly a number, such as "12x" or nothing at all, reads as 0; that end is long
// past, so the question counts as open.
double storedUntil(World& w) {
    const std::string text = settingsOf(w).getText(AdultGate::kLockedUntilKey);
    long long v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc{} || p != text.data() + text.size()) return 0;
    return static_cast<double>(v);
}

}  // namespace

double gateClockNow(World& w) { return w.wallClockNow(); }

GameObject* AdultGate::panel() const { return kPanel.in(&gameObject()); }

GameObject* AdultGate::frame() const { return kFrame.in(&gameObject()); }

bool AdultGate::frameSliding() const {
    const GameObject* f = frame();
    return f && isTweening(*f);
}

bool AdultGate::locked() const {
    World& w = world();
    const double now = gateClockNow(w);
    const double until = storedUntil(w);
    // A lock further off than the longest one is a clock set back (or a hand-edited file): it
    // counts as the longest from now, so the question is never shut for good.
    if (until - now > kLongestLockSeconds) {
        // Although const, this query rewrites the stored end here, so merely asking can change the
        // settings.
        settingsOf(w).setText(kLockedUntilKey,
                              std::to_string(static_cast<long long>(std::ceil(now + kLongestLockSeconds))));
        log().warning("adult question: stored lock lay too far ahead; it now ends in " +
                      std::to_string(static_cast<int>(kLongestLockSeconds)) + " s");
        return true;
    }
    return now < until;
}

void AdultGate::openPanel() {
    // The panel stays active until the closing slide has ended, so a call during that slide does
    // nothing either.
    if (locked() || (panel() && panel()->activeSelf())) return;
    sumsAnswered_ = 0;
    ask();
    if (GameObject* p = panel()) p->setActive(true);
    if (GameObject* f = frame()) moveTo(*f, positionOf(up), {.duration = kOpenSeconds, .ease = Ease::Linear});
}

void AdultGate::ask() {
    Random& random = world().random();
    // Draws again until the sum fits: 20 + 24 = 44 repeats its digit and is dropped, 34 + 25 = 59
    // stands.
    do {
        a_ = random.range(10, 50);
        b_ = random.range(10, 50);
    } while (!answerable(a_ + b_));
    typed_.clear();
    showQuestion();
}

void AdultGate::showQuestion() {
    if (!question) return;
    std::string answer = typed_;
    answer.append(static_cast<size_t>(kDigits) - typed_.size(), '?');
    question->text = std::to_string(a_) + " + " + std::to_string(b_) + " = " + answer;
}

void AdultGate::Key(int digit) {
    if (frameSliding() || !panel() || !panel()->activeSelf() || digit < 0 || digit > 9) return;
    typed_ += static_cast<char>('0' + digit);
    showQuestion();
    if (typed_.size() < static_cast<size_t>(kDigits)) return;
    if (std::stoi(typed_) != a_ + b_) {
        lock();
        closePanel();
        return;
    }
    // The first right sum makes the count 1, below 2, so another is asked; the second makes it 2
    // and goes on to open.
    if (++sumsAnswered_ < kSumsToPass) {
        ask();
        return;
    }
    // A pass skips the closing slide; the frame is put at `down` at once, so the next opening
    // slides up from there.
    if (GameObject* f = frame()) {
        stopTweens(*f);
        f->setPosition(positionOf(down));
    }
    finishPanel();
    // A pass ends the doubling: the next wrong answer locks for 30 s again.
    settingsOf(world()).setInt(kNextLockKey, static_cast<int>(kLockSeconds));
    if (opens) opens->setActive(true);
}

void AdultGate::lock() {
    Settings& s = settingsOf(world());
    // A stored length outside 30..480 is pulled into that range. Wrong answers without a pass
    // between them lock for 30, 60, 120, 240, 480 and then 480 s each time.
    const double length = std::clamp(static_cast<double>(s.getInt(kNextLockKey, static_cast<int>(kLockSeconds))),
                                     kLockSeconds, kLongestLockSeconds);
    s.setText(kLockedUntilKey, std::to_string(static_cast<long long>(std::ceil(gateClockNow(world()) + length))));
    s.setInt(kNextLockKey, static_cast<int>(std::min(length * 2, kLongestLockSeconds)));
}

void AdultGate::closePanel() {
    if (GameObject* f = frame())
        moveTo(*f, positionOf(down),
               {.duration = kCloseSeconds, .ease = Ease::Linear, .onComplete = {&gameObject(), "finishPanel"}});
}

void AdultGate::finishPanel() {
    if (GameObject* p = panel()) p->setActive(false);
}

}  // namespace aj
