// Names a scene file gives as text are checked as it loads: one line per bad name, naming the
// object and the name, and none for names spelt right or left out.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/log.h"
#include "probe.h"
#include "support/scene_harness.h"

namespace aj {
namespace {

TEST(NameCheck, EachBadNameGivesOneLineAtLoadNamingTheObject) {
    test::SceneHarness h{{.extraTypes = test::registerProbe}};
    h.expectLog("unknown name");
    h.expectLog("unknown method");
    h.loadFixture("platform/names_bad.json");

    std::vector<std::string> lines;
    for (const std::string& l : log().lines())
        if (l.find("unknown name") != std::string::npos || l.find("unknown method") != std::string::npos)
            lines.push_back(l);
    const struct {
        const char* object;
        const char* name;
    } expected[] = {
        {"Bad/Layer", "'Foregrund'"}, {"Bad/Ease", "'easeOutBonk'"}, {"Bad/Loop", "'yoyo'"},
        {"Bad/Done", "'Pong'"},       {"Bad/Click", "'Pnig'"},
    };
    EXPECT_EQ(lines.size(), std::size(expected));
    for (const auto& e : expected) {
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(e.object) != std::string::npos && l.find(e.name) != std::string::npos;
        });
        EXPECT_TRUE(found) << e.object << " " << e.name;
    }
    for (const std::string& l : lines) {
        EXPECT_EQ(l.find("of 'Good' in"), std::string::npos) << l;  // nothing on the good ones
        EXPECT_EQ(l.find("of 'Defaults' in"), std::string::npos) << l;
    }
}

}  // namespace
}  // namespace aj
