#pragma once
// The adult's question before the grown-ups' corner and the more-games panel: two sums of two
// two-digit numbers in a row, each answered by typing its two-digit result on a keypad of the ten
// digits. A random tap picks the right digit 1 time in 10, so random tapping passes about once in
// 10 000 openings; the answers never repeat a digit, so a finger that hammers one key never
// passes. A wrong answer closes the question and locks every question for 30 s, doubled for each
// further wrong answer before a pass; the lock is kept in the settings file, against the wall
// clock, so a restart does not lift it.
//
// Child 0 is the panel (hidden while closed), its child 0 the frame that slides between `down`
// and `up`. The keys call Key(digit) by name.
#include "platform/core/child_role.h"
#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/name_check.h"
#include "platform/core/registry.h"
#include "platform/ui/text.h"

namespace aj {

class World;

class AdultGate : public Component {
public:
    static constexpr float kOpenSeconds = 1;
    static constexpr float kCloseSeconds = 0.5f;
    static constexpr int kSumsToPass = 2;
    static constexpr int kDigits = 2;
    static constexpr double kLockSeconds = 30;
    static constexpr double kLongestLockSeconds = 8 * 60;
    /// Settings keys: the lock's end in wall-clock seconds, and the length of the next lock.
    static constexpr const char* kLockedUntilKey = "QuestionLockedUntil";
    static constexpr const char* kNextLockKey = "QuestionNextLock";

    Held<Text> question;  ///< "34 + 25 = ??", the typed digits replacing the marks
    Held<GameObject> opens;
    Held<GameObject> up;    ///< the frame's open position
    Held<GameObject> down;  ///< the frame's closed position
    static constexpr ChildRole kPanel{"question panel", 0};
    static constexpr ChildRole kFrame{"question frame", 0, 0};  ///< slides between up and down

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("question", &Self::question)
            .field("opens", &Self::opens)
            .field("up", &Self::up)
            .field("down", &Self::down)
            .method("openPanel", &Self::openPanel)
            .method("closePanel", &Self::closePanel)
            .method("finishPanel", &Self::finishPanel)
            .method("Key", &Self::Key)
            .checkNames([](const Self& c, NameCheck& n) {
                n.roles("its object", &c.gameObject(), {kPanel, kFrame});
            });
    }

    /// A new first sum; the panel shows and its frame slides up in 1 s. Nothing while locked or
    /// already open.
    void openPanel();
    /// The frame slides down in 0.5 s, then the panel hides.
    void closePanel();
    void finishPanel();
    /// A key of the keypad. The second digit decides: right asks the next sum or, after the
    /// last, opens `opens` at once; wrong closes and locks. Ignored while the frame slides.
    void Key(int digit);

    bool locked() const;
    int sumsAnswered() const { return sumsAnswered_; }
    /// The sum now asked and what has been typed of its answer.
    int a() const { return a_; }
    int b() const { return b_; }
    const std::string& typed() const { return typed_; }

private:
    void ask();
    void showQuestion();
    void lock();
    GameObject* panel() const;
    GameObject* frame() const;
    bool frameSliding() const;

    int sumsAnswered_ = 0;
    int a_ = 0;
    int b_ = 0;
    std::string typed_;
};

/// Wall-clock seconds as this run sees them: the clock at the world's start plus its real time
/// since, so a stored lock counts on across restarts and tests can step it.
double gateClockNow(World& w);

}  // namespace aj
