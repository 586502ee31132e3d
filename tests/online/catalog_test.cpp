// The catalog as the maker's service sends it, and the names as the panel shows them.
#include <gtest/gtest.h>

#include "online/catalog.h"
#include "online/display_name.h"

namespace aj {
namespace {

// Feeds readCatalog and displayName literal bytes and compares the results, with no scene or
// server involved. The catalog rows separate a body that yields no catalog, where just the stated
// reason is checked, from one cut short at a bad element, where the games before it are kept. A
// second test covers string escapes and the size limits. The last table fixes upper-casing byte
// for byte in UTF-8.
struct CatalogCase {
    const char* what;
    std::string body;
    // When false, ids and cutShort are not looked at; a reason must be given instead.
    bool isCatalog;
    std::vector<int> ids;
    // True when reading stopped early: ids "1", "x1", "2" give {1}, and the usable 2 after the bad
    // one is not kept.
    bool cutShort;
};

TEST(CatalogTest, ReadsWhatIsThereAndStopsAtTheFirstUnusableElement) {
    // Faults in the JSON itself refuse the whole body: 1e999 in the second element loses the good
    // first one too, while "x1" there keeps it.
    const std::vector<CatalogCase> cases = {
        {"two games", R"([{"id":"28","name":"a"},{"id":"3","name":"b","extra":1}])", true, {28, 3}, false},
        {"empty array", "[]", true, {}, false},
        {"leading zeros", R"([{"id":"028"}])", true, {28}, false},
        {"number ids", R"([{"id":7}])", true, {7}, false},
        {"not JSON", "<html>oops</html>", false, {}, false},
        {"an object, not an array", R"({"id":"1"})", false, {}, false},
        {"unreadable id ends the build", R"([{"id":"1"},{"id":"x1"},{"id":"2"}])", true, {1}, true},
        {"missing id", R"([{"id":"1"},{"name":"n"}])", true, {1}, true},
        {"element not an object", R"([{"id":"4"},[1,2]])", true, {4}, true},
        {"number out of range", R"([{"id":"1"},{"id":1e999}])", false, {}, false},
        {"truncated", R"([{"id":"1"},{"id":)", false, {}, false},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so a reason left by an earlier row cannot satisfy the check below.
        std::string why;
        const auto catalog = readCatalog(c.body, why);
        ASSERT_EQ(catalog.has_value(), c.isCatalog) << c.what;
        if (!catalog) {
            EXPECT_FALSE(why.empty()) << c.what;
            continue;
        }
        std::vector<int> ids;
        for (const auto& g : catalog->games) ids.push_back(g.id);
        EXPECT_EQ(ids, c.ids) << c.what;
        EXPECT_EQ(catalog->cutShort, c.cutShort) << c.what;
    }
}

TEST(CatalogTest, EscapesAreDecodedOnceAndLimitsHold) {
    std::string why;
    auto c = readCatalog(R"([{"id":"1","name":"\u0130zmir \"Kids\" a\\b","android":"https://x.test/?q=\u0022"}])", why);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->games[0].name, "\xC4\xB0zmir \"Kids\" a\\b");
    EXPECT_EQ(c->games[0].android, "https://x.test/?q=\"");

    std::string many = "[";
    for (int i = 0; i < 150; ++i) many += std::string(i ? "," : "") + R"({"id":")" + std::to_string(i) + R"("})";
    c = readCatalog(many + "]", why);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->games.size(), kCatalogMaxGames);
    // Reaching the cap and meeting a bad element are reported separately, so a long but
    // well-formed list sets capped alone.
    EXPECT_TRUE(c->capped);
    EXPECT_FALSE(c->cutShort) << "every element read was usable";

    EXPECT_FALSE(readCatalog(std::string(kCatalogMaxBytes + 1, ' '), why));
}

TEST(DisplayNameTest, DottedCapitalsWhateverTheLocale) {
    // The literal for KİDS is split because a hex escape takes every hex digit that follows:
    // unsplit, the D would be read as part of \xB0. Output may be longer than input, as when sharp
    // s becomes SS.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"istanbul", "\xC4\xB0STANBUL"},
        {"\xC4\xB1l\xC4\xB1k", "ILIK"},  // ılık
        {"kids",
         "K\xC4\xB0"
         "DS"},
        {"Caf\xC3\xA9 \xC3\xA7ocuk", "CAF\xC3\x89 \xC3\x87OCUK"},
        {"\xC3\xB6\xC4\x9F\xC3\xBC\xC5\x9F", "\xC3\x96\xC4\x9E\xC3\x9C\xC5\x9E"},  // öğüş
        {"\xD0\xBC\xD0\xB8\xD1\x80", "\xD0\x9C\xD0\x98\xD0\xA0"},                  // мир
        {"ABC 123!", "ABC 123!"},
        {"bad \xFF byte", "BAD \xEF\xBF\xBD BYTE"},
        // The full case mapping, code point by code point.
        {"\xCE\xAC\xCE\xBB\xCF\x86\xCE\xB1", "\xCE\x86\xCE\x9B\xCE\xA6\xCE\x91"},  // άλφα, accented Greek
        {"\xCE\x90 \xCF\x82", "\xCE\x99\xCC\x88\xCC\x81 \xCE\xA3"},                // ΐ becomes three; final sigma
        {"ph\xE1\xBB\x9F b\xC3\xB2", "PH\xE1\xBB\x9E B\xC3\x92"},                  // phở bò
        {"ti\xE1\xBA\xBFng vi\xE1\xBB\x87t", "T\xC4\xB0\xE1\xBA\xBENG V\xC4\xB0\xE1\xBB\x86T"},  // tiếng việt
        {"\xC7\x86 \xC7\x85 \xC7\x89", "\xC7\x84 \xC7\x84 \xC7\x87"},                            // digraphs ǆ ǅ ǉ
        {"\xEF\xAC\x82 \xC3\x9F", "FL SS"},                                                // ligature ﬂ, sharp s
        {"\xEF\xBD\x81\xEF\xBD\x82\xEF\xBD\x83", "\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3"},  // full-width ａｂｃ
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(displayName(in), out) << in;
}

}  // namespace
}  // namespace aj
