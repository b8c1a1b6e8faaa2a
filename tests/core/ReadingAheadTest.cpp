#include "tests/support/CoreFixture.hpp"

#include "core/Routes.hpp"
#include "core/TangoDataControl.hpp"
#include "engine/scene/Scene.hpp"

#include <algorithm>

namespace {

using testsupport::CoreTest;

// A screen reading ahead what the next one parses: one file a frame (so no
// frame of its own stalls), each once, and then nothing more.
TEST_F(CoreTest, ReadingAheadReadsOneFileAFrameThenStops)
{
    for (const char* f : {"a.plist", "b.plist", "c.plist"})
        writeTable(f, {testsupport::wordRow(1, 1, 1, "가", "カ", "ga", "x")});
    std::vector<std::string> looked;
    eng::FileUtils::getInstance().setLookupObserver(
        [&](const std::string& name, bool) { looked.push_back(name); });
    eng::Director& d = eng::Director::getInstance();
    d.runWithScene(Routes::readingAhead(eng::Scene::create(), {"a.plist", "b.plist", "c.plist"}));
    std::vector<std::vector<std::string>> perFrame;
    for (int i = 0; i < 6; ++i) {
        looked.clear();
        d.step(1.f / 60.f);
        perFrame.push_back(looked);
    }
    eng::FileUtils::getInstance().setLookupObserver(nullptr);
    const std::vector<std::vector<std::string>> expected = {{"a.plist"}, {"b.plist"}, {"c.plist"}, {}, {}, {}};
    EXPECT_EQ(perFrame, expected);
}

// The dictionary's lists are the same in every language but Spanish, which
// has fewer: reading the English ones ahead covers all.
TEST(DicListFiles, EnglishCoversEveryLanguage)
{
    const auto all = TangoDataControl::DicListFiles(Lang_English);
    for (int lang : {Lang_Japanese, Lang_French, Lang_Spanish})
        for (const char* f : TangoDataControl::DicListFiles(lang))
            EXPECT_NE(std::find_if(all.begin(), all.end(), [&](const char* g) { return std::string(g) == f; }),
                      all.end())
                << f;
}

} // namespace
