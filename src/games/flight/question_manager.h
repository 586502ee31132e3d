#pragma once
// A small sum that stands before the grown-ups' more-games panel: openPanel asks a new question
// with three answer buttons. The right answer opens the panel at once; a wrong one slides the
// question away. Its object holds the question panel (hidden while closed), and the panel the
// frame that slides between `down` and `up`.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/held.h"
#include "platform/core/name_check.h"
#include "platform/core/registry.h"
#include "platform/sequence/routine.h"
#include "platform/ui/text.h"

namespace aj {

class QuestionManager : public Component {
public:
    static constexpr float kOpenSeconds = 1;
    static constexpr float kCloseSeconds = 0.5f;
    /// Sums answered right in a row before the panel opens: a random tap passes 1 time in 27.
    static constexpr int kSumsToPass = 3;
    /// Real seconds for which a wrong answer keeps the question from opening again; each
    /// further wrong answer before a pass doubles it, up to kLongestLockSeconds, so a child who
    /// keeps tapping gets ever fewer tries.
    static constexpr double kLockSeconds = 30;
    static constexpr double kLongestLockSeconds = 8 * 60;
    /// Under the manager's own object; checked at load.
    static constexpr ChildRole kPanel{"question panel", 0};
    static constexpr ChildRole kFrame{"question frame", 0, 0};

    Held<Text> question;               ///< shows "a + b"
    std::vector<Held<Text>> textList;  ///< the three answers; each label's parent has the button
    Held<GameObject> moreGamesPanel;
    Held<GameObject> up;    ///< the frame's open position
    Held<GameObject> down;  ///< the frame's closed position

    template <class Self>
    static void describe(TypeBuilder<Self>& t) {
        t.field("question", &Self::question)
            .field("textList", &Self::textList)
            .field("moreGamesPanel", &Self::moreGamesPanel)
            .field("up", &Self::up)
            .field("down", &Self::down)
            .method("openPanel", &Self::openPanel)
            .method("closePanel", &Self::closePanel)
            .method("finishPanel", &Self::finishPanel)
            .method("correctAnswer", &Self::correctAnswer)
            .method("wrongAnswer", &Self::wrongAnswer)
            .checkNames([](const Self& c, NameCheck& n) { n.roles("its object", &c.gameObject(), {kPanel, kFrame}); });
    }

    /// A new question; the panel shows and its frame slides up in 1 s. Nothing while a wrong
    /// answer's lock lasts or the panel is already open.
    void openPanel();
    /// The frame slides down in 0.5 s, then the panel hides.
    void closePanel();
    void finishPanel();
    /// After the first and second right sums the next sum is asked; after the third the frame
    /// goes down at once, the panel hides and the more-games panel shows.
    void correctAnswer();
    /// Closes the question and locks it: kLockSeconds, doubled for each wrong answer since the
    /// last pass.
    void wrongAnswer();
    /// Whether a wrong answer keeps the question closed now.
    bool locked() const;
    int sumsAnswered() const { return sumsAnswered_; }

    /// The sum's two numbers, as last asked.
    int a() const { return a_; }
    int b() const { return b_; }

private:
    Routine SlideDown(GameObject& f);
    /// a in 1..8, b in 1..9-a; two other answers in 1..9, all three different; the right one
    /// at a random button, which alone calls correctAnswer, the others wrongAnswer.
    void setQuestions();
    GameObject* panel() const;
    GameObject* frame() const;
    /// Answers count only while the frame stands still.
    bool frameSliding() const;
    int sumsAnswered_ = 0;
    int a_ = 0;
    int b_ = 0;
};

}  // namespace aj
