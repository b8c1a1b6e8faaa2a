// The maker's-apps, slide-show, sticker and privacy screens as a player uses
// them: the desktop program headless, taps at the places the node tree gives,
// and what the event log shows.
#include "tests/support/ProgramRun.hpp"
#include "tests/support/TreeDump.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testsupport::DumpNode;
using testsupport::DumpReader;

// The tests start the program at least twice: one run dumps the node tree, the test reads tap
// points from it, and a later run replays taps there at given seconds. A point carries over only
// as long as the later run lays out the screen alike.
class InfoProgram : public ProgramRun {
protected:
    // The run lasts two frames longer than t at 60 frames a second, so the moment of the dump is
    // reached before the program ends: t = 0.5 gives 32 frames. The options may also hold taps and
    // --event-log, so one run can yield both a tree and a log.
    DumpNode treeAt(const std::string& args, double t, const std::string& name = "tree.json")
    {
        const std::string T = std::to_string(t);
        EXPECT_EQ(run("--headless " + args + " --dump-tree-at " + T + ":" + name + " --frames " +
                      std::to_string(int(t * 60) + 2)),
                  0)
            << err();
        auto tree = DumpReader::fromFile(file(name));
        EXPECT_TRUE(tree) << "no tree at " << T;
        // A missing tree has already been recorded as a failure. The empty node lets the caller go
        // on to its own ASSERT, where the lookup finds nothing and stops the test.
        return tree ? *tree : DumpNode{};
    }
    // Gives the option text with a leading space, so that several taps can be strung together. A
    // null node is not dereferenced but turned into the text --tap-missing.
    static std::string tapAt(double t, const DumpNode* n)
    {
        return n ? " --tap " + std::to_string(t) + ":" + n->tapPoint() : std::string(" --tap-missing");
    }
    // The details ("route title") of the events of a kind.
    std::vector<std::string> detail(const std::string& kind, const std::string& log = "ev.txt") const
    {
        // Cuts the text up to and including the first space, which leaves the kind at the front,
        // as in "route title". A line without a space is kept whole, because npos + 1 wraps to 0.
        std::vector<std::string> out;
        for (const std::string& l : events(log, kind))
            out.push_back(l.substr(l.find(' ') + 1));
        return out;
    }
    // The button of the screen's menu child whose tag (or z) matches.
    static const DumpNode* itemOf(const DumpNode* menu)
    {
        // Takes the first child, which suits menus that hold one button. A null or empty menu
        // gives null, which tapAt accepts.
        return menu && !menu->children.empty() ? &menu->children.front() : nullptr;
    }
    // Looks at direct children only and keeps their order, on which callers rely when they pick a
    // menu by index. The pointers lead into the dumped tree and are valid only while that DumpNode
    // lives.
    static std::vector<const DumpNode*> menusAtZ(const DumpNode* screen, int z)
    {
        std::vector<const DumpNode*> out;
        if (screen)
            for (const DumpNode& c : screen->children)
                if (c.cls == "Menu" && c.z == z)
                    out.push_back(&c);
        return out;
    }
};

TEST_F(InfoProgram, AppsGenreFilterAndExitOncePerDoubleTap)
{
    const DumpNode tree = treeAt("--start apps --lang en", 0.5);
    const DumpNode* screen = tree.byClass("DorvApp");
    ASSERT_TRUE(screen);
    // The order of these menus matters: genres[2] is tapped below as the English one.
    const auto genres = menusAtZ(screen, 50);
    ASSERT_EQ(genres.size(), 8u);
    const DumpNode* rows = screen->byTag(201);
    ASSERT_TRUE(rows);
    // The icons of the rows carry the tags 1000 to 1009, so counting tags in that range counts the
    // entries on show: ten without a filter, one after it.
    EXPECT_EQ(rows->findAll([](const DumpNode& n) { return n.tag >= 1000 && n.tag < 1010; }).size(), 10u);
    // Kept as the measure of the first row place, to be compared with the intro that moves there
    // once the filter is on.
    const DumpNode* firstIntro = screen->byTag(5000);
    ASSERT_TRUE(firstIntro);

    // English (tag 2) shows its one entry in the first row place; exit twice leaves once.
    const DumpNode* exitItem = itemOf(menusAtZ(screen, 40).front());
    const DumpNode after = treeAt("--start apps --lang en" + tapAt(0.5, itemOf(genres[2])), 1.0);
    const DumpNode* filtered = after.byClass("DorvApp");
    ASSERT_TRUE(filtered);
    EXPECT_EQ(filtered->findAll([](const DumpNode& n) { return n.tag >= 1000 && n.tag < 1010; }).size(), 1u);
    // The entry keeps its own tag, 5004, when the filter moves it up. Looking for 5000 here would
    // miss it.
    const DumpNode* intro = filtered->byTag(5004);
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->text, "Spell English words\nto beat your rival.");
    // The centres are compared, not the lower edges, since two intro texts may differ in height
    // and still sit in the same row place.
    EXPECT_FLOAT_EQ(intro->y + intro->h / 2, firstIntro->y + firstIntro->h / 2);
    ASSERT_EQ(run("--headless --start apps --lang en --event-log ev.txt" + tapAt(0.5, itemOf(genres[2])) +
                  tapAt(1.2, exitItem) + tapAt(1.3, exitItem) + " --frames 150"),
              0);
    // The exit taps come 0.1 s apart, at 1.2 and 1.3 s. One route in the log shows that the second
    // tap asked for nothing more, and 150 frames (2.5 s) leave time for the title scene to appear.
    EXPECT_EQ(detail("route"), std::vector<std::string>{"route title"});
    EXPECT_EQ(detail("scene"), (std::vector<std::string>{"scene DorvApp", "scene OpeningLayer"}));
    EXPECT_EQ(detail("track").back(), "track Runel OpeningLayer");
}

TEST_F(InfoProgram, AppsCatTapPlaysItsSoundAndAMood)
{
    // The three runs of this test share seed 3, so that the cat's random choices repeat and a
    // difference between the pictures can be put down to the tap.
    const DumpNode tree = treeAt("--start apps --seed 3", 0.5);
    const DumpNode* cat = tree.byClass("NekoSprite");
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->picture, "Neko10000");
    // The tap comes at 2.5 s and the tree half a second later, late enough for the jump to have
    // ended while the mood picture still shows.
    const DumpNode later = treeAt("--start apps --seed 3 --event-log ev.txt" + tapAt(2.5, cat), 3.0);
    const std::vector<std::string> plays = detail("play");
    ASSERT_FALSE(plays.empty());
    EXPECT_NE(plays.back().find("se_tap.mp3"), std::string::npos);
    const DumpNode* moved = later.byClass("NekoSprite");
    // The control run: same seed, same moment, no tap. Without it a changed picture could just as
    // well be the cat's ordinary talk.
    const DumpNode quiet = treeAt("--start apps --seed 3", 3.0);
    const DumpNode* untouched = quiet.byClass("NekoSprite");
    ASSERT_TRUE(moved && untouched);
    EXPECT_EQ(untouched->picture, "Neko10003"); // still talking, second round
    EXPECT_NE(moved->picture, untouched->picture);  // a mood took over
    EXPECT_FLOAT_EQ(moved->y, cat->y);              // the jump is over
}

TEST_F(InfoProgram, AppsLinkOpenedWhenCheckedAndRefusedWithALogLineOtherwise)
{
    const DumpNode tree = treeAt("--start apps --lang en", 0.5);
    const DumpNode* icon = itemOf(tree.byTag(1000));
    ASSERT_TRUE(icon);
    ASSERT_EQ(run("--headless --start apps --lang en --event-log ev.txt" + tapAt(0.5, icon) + " --frames 60"), 0);
    // The whole list is compared, so an extra or repeated launch would fail as well as a wrong
    // link.
    EXPECT_EQ(detail("shell"), (std::vector<std::string>{"shell startAdmob",
                                                          "shell launchUrl https://apps.example.com/android/details?id=com.example.dorv.app01"}));
    EXPECT_EQ(detail("track").back(), "track Runel DorvApp ->Hangul Cards");

    // A catalogue of the test's own: a sticker set with another scheme, an app with a bad package id.
    const std::string res = file("res/Published-iOS/resources-iphonehd");
    std::filesystem::create_directories(res);
    // Builds the plist text by hand, so values must already be escaped for XML. The number is put
    // after a fixed 0, which gives Icon_dorvapp01 for 1 and suits one-digit numbers only.
    auto entry = [](int no, const char* type, const char* pc, const char* android) {
        return "<dict><key>No</key><integer>" + std::to_string(no) +
               "</integer><key>iconpath</key><string>Icon_dorvapp0" + std::to_string(no) +
               "</string><key>title_en</key><string>T</string><key>info_en</key><string>I</string>"
               "<key>genre</key><string>ASOBI</string><key>type</key><string>" +
               type + "</string><key>pc</key><string>" + pc + "</string><key>android</key><string>" + android +
               "</string><key>sale</key><string>free</string></dict>";
    };
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program starts and reads it. The &amp; in the second entry reaches the program as
    // a plain &, as the last message below shows.
    std::ofstream(res + "/dorvapp.plist") << "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>"
                                          << entry(1, "STAMP", "javascript:alert(1)", "com.example.a")
                                          << entry(2, "APP", "app02", "com.example&amp;x=1") << "</array></plist>";
    const std::string own = "--start apps --lang en --resources '" + file("res") + "'";
    const DumpNode bad = treeAt(own, 0.5);
    const DumpNode* first = itemOf(bad.byTag(1000));
    const DumpNode* second = itemOf(bad.byTag(1001));
    ASSERT_TRUE(first && second);
    // Both icons are tapped in one run, half a second apart, so the log must show two refusals and
    // no launch.
    ASSERT_EQ(run("--headless " + own + " --event-log ev.txt" + tapAt(0.5, first) + tapAt(1.0, second) +
                  " --frames 90"),
              0);
    EXPECT_EQ(detail("shell"), std::vector<std::string>{"shell startAdmob"});
    EXPECT_NE(err().find("refused link of catalogue entry 1: \"javascript:alert(1)\""), std::string::npos) << err();
    // The two refusals quote different things. The STAMP entry has a whole link under pc, which is
    // quoted as it stands; the APP entry needs its android id joined to a prefix, and a bad id
    // leaves an empty link. The id itself is named in a message of its own, checked next.
    EXPECT_NE(err().find("refused link of catalogue entry 2: \"\""), std::string::npos) << err();
    EXPECT_NE(err().find("key \"android\" \"com.example&x=1\" is not a package id"), std::string::npos) << err();
}

TEST_F(InfoProgram, SlidesCountdownArrowsAtTheEndsSecondAndQuitToTheTrainingMenu)
{
    // The pages are not there from the start: at 0.1 s the countdown still runs, at 0.4 s the
    // PageView exists.
    EXPECT_FALSE(treeAt("--start slides", 0.1).byClass("PageView"));
    const DumpNode tree = treeAt("--start slides --lang fr", 0.4);
    const DumpNode* screen = tree.byClass("SetumeiSlideScene");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->byClass("PageView"));
    EXPECT_TRUE(screen->byPicture("Slide_RunelYomi_fr0001.png"));
    EXPECT_TRUE(screen->byPicture("Slide_RunelYomi_fr0014.png"));
    const DumpNode* next = itemOf(screen->byTag(961));
    const DumpNode* back = itemOf(screen->byTag(981));
    const DumpNode* second = screen->byClass("SecondSprite");
    ASSERT_TRUE(next && back && second);
    // Slides 1 and 14 are in the tree at the same time, so finding a picture does not tell which
    // one is on show. The x range from 0 to 320 picks the slide on the visible page and leaves out
    // those a page width to either side. With no match the empty string makes the comparison fail.
    auto shownSlide = [](const DumpNode& t) {
        const DumpNode* s = t.find([](const DumpNode& n) {
            return n.picture.rfind("Slide_RunelYomi", 0) == 0 && n.x > 0 && n.x < 320;
        });
        return s ? s->picture : std::string();
    };
    EXPECT_EQ(shownSlide(tree), "Slide_RunelYomi_fr0001.png");
    // The back arrow on slide 1 turns nothing, and the second talks gladly anyway.
    const DumpNode atStart = treeAt("--start slides --lang fr" + tapAt(0.5, back), 0.9);
    // The arrow acts 0.3 s after its tap at 0.5 s, so this tree, taken at 0.9 s, shows the talk
    // 0.1 s after it began.
    EXPECT_EQ(shownSlide(atStart), "Slide_RunelYomi_fr0001.png");
    EXPECT_EQ(atStart.byClass("SecondSprite")->picture, "Mrk_second10010");
    // Two nexts: slide 3, the second in its plain talk after the page comes to rest.
    const DumpNode turned = treeAt("--start slides --lang fr" + tapAt(0.5, next) + tapAt(1.0, next), 1.65);
    // The second arrow tap acts at about 1.3 s, which leaves some 0.35 s for the page to come to
    // rest before the tree is taken at 1.65 s.
    EXPECT_EQ(shownSlide(turned), "Slide_RunelYomi_fr0003.png");
    EXPECT_EQ(turned.byClass("SecondSprite")->picture, "Mrk_second10000");

    // The quit menu is told apart by having no tag of its own, a negative value, while the arrow
    // menus are found by 961 and 981.
    const DumpNode* quit = nullptr;
    for (const DumpNode* m : menusAtZ(screen, 50))
        if (m->tag < 0)
            quit = itemOf(m);
    ASSERT_TRUE(quit);
    ASSERT_EQ(run("--headless --start slides --event-log ev.txt" + tapAt(0.5, quit) + tapAt(0.6, quit) +
                  " --frames 120"),
              0);
    EXPECT_EQ(detail("route"), std::vector<std::string>{"route menu"});
    EXPECT_EQ(detail("scene"), (std::vector<std::string>{"scene SetumeiSlideScene", "scene TrainingMenuScene"}));
}

TEST_F(InfoProgram, StickersCarouselStoreLinkBackKeyAndAds)
{
    const DumpNode tree = treeAt("--start stickers --lang ja", 0.5);
    const DumpNode* screen = tree.byClass("IntroStickerScene");
    ASSERT_TRUE(screen);
    const DumpNode* sample = screen->byTag(1000);
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->picture, "lineSample_Runel01.png");
    EXPECT_EQ(screen->byTag(3000)->text, "(1)");
    // The first change comes after 3 s and the next 5 s later, at 8 s. Both trees are taken 0.3 s
    // after the change.
    EXPECT_EQ(treeAt("--start stickers", 3.3).byTag(1000)->picture, "lineSample_Runel02.png");
    EXPECT_EQ(treeAt("--start stickers", 8.3).byTag(1000)->picture, "lineSample_Runel03.png");
    // A double tap on the sample shows the next one once.
    EXPECT_EQ(treeAt("--start stickers" + tapAt(1.0, sample) + tapAt(1.1, sample), 1.8).byTag(1000)->picture,
              "lineSample_Runel02.png");

    const DumpNode* store = itemOf(screen->byTag(130));
    ASSERT_TRUE(store);
    ASSERT_EQ(run("--headless --start stickers --event-log ev.txt" + tapAt(0.5, store) +
                  " --back-at 1.5 --back-at 1.6 --frames 150"),
              0);
    // The order is part of the check. One startAdmob comes at program start and one with the
    // title, as in the privacy test below; stopAd and ResumeAd are the sticker screen's own, and
    // ResumeAd comes last, after the title's call.
    EXPECT_EQ(detail("shell"), (std::vector<std::string>{"shell startAdmob", "shell stopAd",
                                                          "shell launchUrl https://stickers.example.com/dorv/boxing-cat",
                                                          "shell startAdmob", "shell ResumeAd"}));
    EXPECT_EQ(detail("route"), std::vector<std::string>{"route title"});
    EXPECT_EQ(detail("scene"), (std::vector<std::string>{"scene IntroStickerScene", "scene OpeningLayer"}));
}

TEST_F(InfoProgram, PrivacyQuitAndBackKeyLeaveOnceAndTheAdsAreLeftAlone)
{
    // Japanese has its own policy picture and English the second one. The upper edge must lie at
    // the same height for both, whatever the height of the picture.
    for (const char* lang : {"ja", "en"}) {
        const DumpNode tree = treeAt(std::string("--start privacy --lang ") + lang, 0.5);
        const DumpNode* policy = tree.byTag(100);
        ASSERT_TRUE(policy);
        EXPECT_EQ(policy->picture, std::string(lang) == "ja" ? "Msg_PrivacyPolicy0001.png" : "Msg_PrivacyPolicy0002.png");
        // Its upper edge 1.5 quit-button heights under the 100-unit band.
        EXPECT_FLOAT_EQ(policy->y + policy->h, 1136.f - 100.f - 105.f);
    }
    const DumpNode tree = treeAt("--start privacy", 0.5);
    const DumpNode* quit = itemOf(menusAtZ(tree.byClass("PrivacyPolicyScene"), 40).front());
    ASSERT_TRUE(quit);
    // The back key comes 0.1 s after the tap, before the quit button has acted, so two requests to
    // leave compete and one route must result.
    ASSERT_EQ(run("--headless --start privacy --event-log ev.txt" + tapAt(0.5, quit) + " --back-at 0.6 --frames 120"),
              0);
    EXPECT_EQ(detail("route"), std::vector<std::string>{"route title"});
    EXPECT_EQ(detail("scene"), (std::vector<std::string>{"scene PrivacyPolicyScene", "scene OpeningLayer"}));
    // Neither stopAd nor ResumeAd may appear here. The second startAdmob comes with the title
    // scene.
    EXPECT_EQ(detail("shell"), (std::vector<std::string>{"shell startAdmob", "shell startAdmob"}));
}

} // namespace
