/*
 * Builds the stage on which the in-process tests of these screens run: small pictures, link and
 * catalogue files written to disk, and a stub scene for every route. A test puts a screen on the
 * stage, sends it touches through the event dispatcher, lets time pass and reads the nodes. A
 * route the screen asks for ends up in the shared list of asked routes instead of opening a real
 * screen. The base stage must be set up first and torn down last, since the pictures and the
 * routes' clean-up depend on that order.
 */
#pragma once

#include "core/Routes.hpp"
#include "engine/data/PlistWriter.hpp"
#include "engine/director/TransitionCrossFade.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/fighters/FighterStage.hpp"

#include <fstream>
#include <string>
#include <vector>

namespace infotest {

// The prefixes are completed with an id or a page name, while StickerShopUrl is a whole link. Each
// call returns a new map, so a test can spoil one key in its copy and write that out.
inline eng::ValueMap links()
{
    return {{"AppStorePrefix", eng::Value("https://apps.example.com/ios/id")},
            {"GooglePlayPrefix", eng::Value("https://apps.example.com/android?id=")},
            {"AmazonPrefix_ja", eng::Value("https://shop.example.com/jp/dp/")},
            {"AmazonPrefix", eng::Value("https://shop.example.com/intl/dp/")},
            {"SitePrefix", eng::Value("https://dorv.example.com/apps/")},
            {"StickerShopUrl", eng::Value("https://stickers.example.com/dorv/set")}};
}
// A catalogue entry with every key; `n` numbers its ids and icon.
inline eng::ValueMap entry(int n, const std::string& genre, const std::string& type = "APP",
                           const std::string& sale = "free")
{
    const std::string k = std::to_string(n);
    // For n = 3 the ids are 100003, com.example.app3 and B003. The value of pc depends on the
    // type: app3 is a page name for an APP, whereas a STAMP gets a whole https link ending in
    // set3.
    return {{"No", eng::Value(n)},
            {"iconpath", eng::Value("Icon_test" + k)},
            {"title_ja", eng::Value("タイトル" + k)},
            {"title_en", eng::Value("Title " + k)},
            {"info_ja", eng::Value("紹介" + k)},
            {"info_en", eng::Value("Intro " + k)},
            {"genre", eng::Value(genre)},
            {"type", eng::Value(type)},
            {"sale", eng::Value(sale)},
            {"pc", eng::Value(type == "STAMP" ? "https://stickers.example.com/set" + k : "app" + k)},
            {"ios", eng::Value("10000" + k)},
            {"android", eng::Value("com.example.app" + k)},
            {"amazon", eng::Value("B00" + k)}};
}

// A 640 x 960 stage with the pictures of the maker's-apps, slide-show,
// sticker and privacy screens (tiny, known sizes), a catalogue of the test's
// own, and routes that count the scenes they are asked for.
class InfoStage : public fightertest::FighterStage {
protected:
    void SetUp() override
    {
        // Must come first, because the lines below add to the pictures the base stage sets up.
        fightertest::FighterStage::SetUp();
        for (const auto& p : std::vector<testsupport::FixturePicture>{
                 {"Bg_DorvAppWhite.png", 32, 32},     {"Mrk_BtnExit.png", 130, 70},
                 {"Mrk_BtnQuit.png", 130, 70},        {"Mrk_dorvAppTitle.png", 500, 80},
                 {"Mrk_dorvAppTitle_en.png", 500, 80}, {"Bg_white.png", 32, 32},
                 {"Mrk_mondaiYajirusi2.png", 70, 90}, {"Mrk_mondaiYajirusi3.png", 70, 90},
                 {"Title_RunelSlide0001.png", 500, 80}, {"Title_RunelSlide0002.png", 500, 80},
                 {"Bg_LineSticker.png", 640, 960},    {"LineStoreBtn.png", 360, 90},
                 {"Msg_PrivacyPolicy0001.png", 560, 1200}, {"Msg_PrivacyPolicy0002.png", 560, 1400}})
            pictures->add(p.name, p.width, p.height);
        // Slides exist for the Japanese and English names only. A test that shows slides in
        // another language would have to add its pictures first.
        for (int n = 1; n <= 14; ++n) {
            pictures->add(slide("Slide_RunelYomi", n), 560, 760);
            pictures->add(slide("Slide_RunelYomi_en", n), 560, 760);
        }
        // Numbers below ten are padded to two digits, as in 09 and 10. All 40 samples are there,
        // so the carousel can run through to its wrap.
        for (int n = 1; n <= 40; ++n)
            pictures->add((n < 10 ? "lineSample_Runel0" : "lineSample_Runel") + std::to_string(n) + ".png", 240, 240);
        std::vector<testsupport::FixtureFrame> dorv;
        // Genre buttons run from 2 to 9, while the genre labels below run from 0 to 9, so the two
        // loops cannot be merged.
        for (int g = 2; g <= 9; ++g) {
            dorv.push_back({"Mrk_genreBtn000" + std::to_string(g), 120, 50});
            dorv.push_back({"Mrk_genreBtn_en000" + std::to_string(g), 120, 50});
        }
        for (int g = 0; g <= 9; ++g) {
            dorv.push_back({"Mrk_dorv_genre000" + std::to_string(g), 100, 36});
            dorv.push_back({"Mrk_dorv_genre_en000" + std::to_string(g), 100, 36});
        }
        pictures->addSheet("DorvApp.plist", dorv);
        std::vector<testsupport::FixtureFrame> neko;
        // The padding keeps the number after Neko1 at four digits: 7 gives Neko10007 and 12 gives
        // Neko10012.
        for (int f = 0; f < 20; ++f)
            neko.push_back({"Neko1" + std::string(f < 10 ? "000" : "00") + std::to_string(f), 120, 120});
        pictures->addSheet("Neko1.plist", neko);
        std::vector<testsupport::FixtureFrame> second;
        for (int f = 10000; f < 10024; ++f)
            second.push_back({"Mrk_second" + std::to_string(f), 100, 140});
        pictures->addSheet("Mrk_second1.plist", second);
        writeLinks(links());

        // Every route gets a stub that notes the request and returns an empty scene, so a fade can
        // run to its end without building the real screen. The route is captured by value because
        // the loop variable is gone when the stub runs.
        Routes::clear();
        for (int i = 0; i < Routes::kCount; ++i) {
            const Route r = Routes::at(i);
            Routes::set(r, [this, r] {
                asked.push_back(r);
                return eng::Scene::create();
            });
        }
    }

    // The stubs hold a pointer to this fixture, so they are dropped before it goes. A route left
    // behind would write to a dead object in a later test.
    void TearDown() override
    {
        Routes::clear();
        fightertest::FighterStage::TearDown();
    }

    // Pads to four digits: 3 gives 0003 and 14 gives 0014. It is right for 1 to 99 only.
    static std::string slide(const std::string& stem, int n)
    {
        return stem + (n < 10 ? "000" : "00") + std::to_string(n) + ".png";
    }

    void writeLinks(const eng::ValueMap& map) { writeFile("deploy_links.plist", eng::Value(map)); }

    // Writes the catalogue and an icon per entry.
    void writeCatalogue(const std::vector<eng::ValueMap>& rows, bool icons = true)
    {
        // With icons on, each row must have an iconpath, from which the picture name is made.
        // Passing false writes the catalogue alone and leaves the icons missing.
        eng::ValueVector v;
        for (const auto& r : rows) {
            v.emplace_back(r);
            if (icons)
                pictures->add(r.at("iconpath").asString() + ".png", 120, 120);
        }
        writeFile("dorvapp.plist", eng::Value(v));
    }
    void writeFile(const std::string& name, const eng::Value& v)
    {
        // The temporary stream closes the file at the end of this statement. Only then is the
        // cache of looked-up files emptied, so that the next read finds the new content even when
        // a test rewrites a file halfway through.
        std::ofstream(pictures->path(name)) << *eng::PlistWriter::toXml(v);
        eng::FileUtils::getInstance().purgeCachedEntries();
    }

    // Runs a screen scene (made by its scene()) as the running scene.
    template <class Screen>
    Screen* show(eng::Scene* s)
    {
        eng::Director::getInstance().replaceScene(s);
        frames(2);
        // The screen is expected as the first child of its scene, which must therefore have one.
        // The result is null when that child is of another type.
        return dynamic_cast<Screen*>(s->getChildren().front().get());
    }

    // Press and release at one point, with no move between. A different id stands for a second
    // finger.
    static void tap(eng::Vec2 p, int id = 1)
    {
        eng::EventDispatcher::getInstance().touchBegan(id, p);
        eng::EventDispatcher::getInstance().touchEnded(id, p);
    }
    static eng::Vec2 worldCentre(const eng::Node* n)
    {
        // The bounding box is in the parent's coordinates, so the parent converts it, not the node
        // itself. A node without a parent is taken to be in world coordinates already.
        const eng::Rect r = n->getBoundingBox();
        const eng::Vec2 local(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
        return n->getParent() ? n->getParent()->convertToWorldSpace(local) : local;
    }
    static eng::Node* menuItem(eng::Node* menu) { return menu ? menu->getChildren().front().get() : nullptr; }

    // The length of the cross-fade running now; 0 when none runs.
    static float fadeNow()
    {
        // While a cross-fade runs, the transition itself is the running scene, so the cast
        // succeeds only during that time.
        auto* t = dynamic_cast<eng::TransitionCrossFade*>(eng::Director::getInstance().getRunningScene());
        return t ? t->getDuration() : 0.f;
    }

    int askedCount(Route r) const
    {
        int n = 0;
        for (Route a : asked)
            n += a == r;
        return n;
    }

    // Routes in the order they were asked for, repeats included, so comparing with a list of one
    // also proves that a double tap left once.
    std::vector<Route> asked;
};

} // namespace infotest
