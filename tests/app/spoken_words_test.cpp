// What the announcer asks is on screen when it is asked: the words of every spoken clip, read
// from the clip list, are held against the scene at the moment the clip starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "shell/shell_support.h"

namespace aj::test {
namespace {

std::map<std::string, std::string> spokenWords() {
    std::ifstream in(fixturesDir() / ".." / ".." / "assets" / "audio" / "clips.json");
    const nlohmann::json list = nlohmann::json::parse(in);
    std::map<std::string, std::string> words;
    for (const auto& clip : list.at("clips")) {
        if (clip.at("kind") != "speech") continue;
        std::string text = clip.at("text");
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        words[clip.at("name")] = text;
    }
    return words;
}

/// A word the voice may say only while `holds` is true of the scene.
struct Claim {
    const char* word;
    std::function<bool(SceneHarness&)> holds;
};

bool comingOrShown(SceneHarness& h, const char* target, const char* shownAt) {
    const GameObject& o = h.get(target);
    return isTweening(o) || (o.position() - h.get(shownAt).position()).length() < 0.05f;
}

TEST(SpokenWords, EveryAskNamesWhatIsOnScreenAtThatMoment) {
    const auto words = spokenWords();
    struct Case {
        const char* scene;
        double seconds;  ///< long enough for the first ask of the first turn
        std::vector<Claim> claims;
        const char* mustHear;  ///< a word some clip says in the scene: the ask is there
    };
    const Case cases[] = {
        {"Weight Check Scene",
         10,
         {{"heavy", [](SceneHarness& h) { return std::stoi(h.get("ScaleScreen/Reading").get<Text>()->text) > 20; }},
          {"basket", [](SceneHarness& h) { return comingOrShown(h, "Basket", "Marks/BasketFinalPos"); }},
          {"tray", [](SceneHarness&) { return false; }}},
         "weigh"},
        {"Security Check Scene",
         20,
         {{"tray", [](SceneHarness& h) { return comingOrShown(h, "Basket", "Marks/BasketShown"); }},
          {"basket", [](SceneHarness&) { return false; }}},  // its target is a tray
         "tray"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        SceneHarness h;
        RecordingAudio& audio = recordAudio(h.world());
        h.load(c.scene);
        size_t seen = 0;
        bool heard = false;
        for (double t = 0; t < c.seconds; t += 1.0 / 60) {
            h.frame();
            for (; seen < audio.plays.size(); ++seen) {
                const auto it = words.find(audio.plays[seen].clip);
                if (it == words.end()) continue;
                heard = heard || it->second.find(c.mustHear) != std::string::npos;
                for (const Claim& claim : c.claims) {
                    if (it->second.find(claim.word) == std::string::npos) continue;
                    EXPECT_TRUE(claim.holds(h))
                        << "\"" << it->second << "\" at " << audio.plays[seen].at << " s says " << claim.word;
                }
            }
        }
        EXPECT_TRUE(heard) << "no clip says \"" << c.mustHear << "\"";
    }
}

}  // namespace
}  // namespace aj::test
