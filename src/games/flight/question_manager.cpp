/*
 * Asks addition sums with three answers and opens moreGamesPanel after enough right ones.
 * openPanel starts the count and slides the frame in, and setQuestions wires the answer buttons to
 * correctAnswer or wrongAnswer by method name. A wrong answer sets a lock and slides the frame
 * away, and openPanel does nothing until the lock has run out.
 */
#include "games/flight/question_manager.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/system.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace aj {

namespace {
// In real time and kept by the world, so leaving and reopening the menu does not lift the lock.
struct QuestionLock final : System {
    explicit QuestionLock(World&) {}
    // Lies before any running time, so the panel is unlocked at first.
    double until = -1;
    double nextLock = QuestionManager::kLockSeconds;
};

Vec3 positionOf(const GameObject* o) { return o ? o->position() : Vec3{}; }

/// The button on `label`'s parent calls `method` on `target` and nothing else.
void answerWith(Text* label, GameObject& target, const char* method) {
    GameObject* holder = label ? label->gameObject().parent() : nullptr;
    auto* button = holder ? holder->get<Button>() : nullptr;
    if (!button) return;
    // The same label may be right in one sum and wrong in the next, so the old listener has to go
    // first.
    button->removeAllListeners();
    button->addListener({&target, method, {}});
}
}  // namespace

GameObject* QuestionManager::panel() const { return kPanel.in(&gameObject()); }

GameObject* QuestionManager::frame() const { return kFrame.in(&gameObject()); }

bool QuestionManager::frameSliding() const {
    const GameObject* f = frame();
    return f && isTweening(*f);
}

bool QuestionManager::locked() const { return world().time().unscaledTime < world().system<QuestionLock>().until; }

void QuestionManager::openPanel() {
    // The panel stays active while its frame slides down, so it cannot be reopened in the middle
    // of closing.
    if (locked() || (panel() && panel()->activeSelf())) return;
    sumsAnswered_ = 0;
    setQuestions();
    if (GameObject* p = panel()) p->setActive(true);
    if (GameObject* f = frame()) moveTo(*f, positionOf(up), {.duration = kOpenSeconds, .ease = Ease::Linear});
}

void QuestionManager::setQuestions() {
    Random& random = world().random();
    a_ = random.range(1, 9);
    // The upper bound is exclusive, so the sum is at most 9: with a_ = 8, b_ can only be 1.
    b_ = random.range(1, 10 - a_);
    const int sum = a_ + b_;
    // Wrong answers come from 1 to 9 like the sum. At most two values are barred, so both loops
    // find a free one.
    int c = random.range(1, 10);
    while (c == sum) c = random.range(1, 10);
    int d = random.range(1, 10);
    while (d == sum || d == c) d = random.range(1, 10);
    if (question) question->text = std::to_string(a_) + " + " + std::to_string(b_);
    if (textList.size() < 3) return;  // the scene gives three answers

    const size_t k = static_cast<size_t>(random.range(0, 3));
    Text* right = textList[k];
    // Taking the right label out leaves the two wrong ones at 0 and 1. With k = 1, labels A, B, C
    // become A, C, and B is put back at the end, so the list keeps its size for the next sum.
    textList.erase(textList.begin() + static_cast<std::ptrdiff_t>(k));
    if (right) right->text = std::to_string(sum);
    answerWith(right, gameObject(), "correctAnswer");
    const int wrong[2] = {c, d};
    for (size_t i = 0; i < 2; ++i) {
        if (textList[i]) textList[i]->text = std::to_string(wrong[i]);
        answerWith(textList[i], gameObject(), "wrongAnswer");
    }
    textList.push_back(right);
}

void QuestionManager::closePanel() {
    if (GameObject* f = frame()) startRoutine(SlideDown(*f));
}

// The question's frame slides down; once there, the panel goes.
Routine QuestionManager::SlideDown(GameObject& f) {
    const TweenHandle slide = moveTo(f, positionOf(down), {.duration = kCloseSeconds, .ease = Ease::Linear});
    if (co_await slide == Outcome::Completed) finishPanel();
}

void QuestionManager::finishPanel() {
    if (GameObject* p = panel()) p->setActive(false);
}

void QuestionManager::wrongAnswer() {
    // Taps during a slide are ignored, so a second tap on a closing frame does not lengthen the
    // lock again.
    if (frameSliding()) return;
    QuestionLock& lock = world().system<QuestionLock>();
    lock.until = world().time().unscaledTime + lock.nextLock;
    // Each wrong answer doubles the following lock up to the longest one; passing the sums sets it
    // back to the first length.
    lock.nextLock = std::min(lock.nextLock * 2, kLongestLockSeconds);
    closePanel();
}

void QuestionManager::correctAnswer() {
    if (frameSliding()) return;
    if (++sumsAnswered_ < kSumsToPass) {
        setQuestions();
        return;
    }
    if (GameObject* f = frame()) {
        stopTweens(*f);
        // The frame jumps down without a slide, so that the next openPanel can slide it in from
        // there.
        f->setPosition(positionOf(down));
    }
    finishPanel();
    world().system<QuestionLock>().nextLock = kLockSeconds;
    if (moreGamesPanel) moreGamesPanel->setActive(true);
}

}  // namespace aj
