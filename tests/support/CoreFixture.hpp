#pragma once

#include "core/GameManager.hpp"
#include "core/PlatformShell.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/audio/RecordingAudioBackend.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/PlistWriter.hpp"
#include "engine/data/SettingsStore.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/EngineReset.hpp"
#include "engine/director/GLView.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/EngineRandom.hpp"
#include "engine/platform/RandomSource.hpp"
#include "tests/support/Scratch.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace testsupport {

// Shell that only records what the game asked of it.
class RecordingShell : public PlatformShell {
public:
    // Not owned: the list belongs to the fixture and must outlive the shell, which is why TearDown
    // takes the shell away while the fixture still exists.
    std::vector<std::string>* calls;
    explicit RecordingShell(std::vector<std::string>* c) : calls(c) {}
    void launchUrl(const char* url) override { calls->push_back(std::string("launchUrl ") + url); }
    void startAdmob() override { calls->push_back("startAdmob"); }
    void ResumeAd() override { calls->push_back("ResumeAd"); }
    void stopAd() override { calls->push_back("stopAd"); }
    void readyInter() override { calls->push_back("readyInter"); }
    void showAdmobInter() override { calls->push_back("showAdmobInter"); }
};

// A fresh game state per test: its own settings file, writable folder and
// resource root (tables are written by the test), a recording audio backend
// and shell, an English Linux device.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder comes first, since the settings path, the resource root and the writable path
        // below are all built from it.
        temp.emplace("dorv-core");
        root = temp->path();
        std::filesystem::create_directories(resDir());
        std::filesystem::create_directories(root + "/w");
        GameManager::resetForTests();
        eng::resetEngine();
        eng::SettingsStore::resetForTests(root + "/w/settings.plist");
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        // Root, search path and resolution folder together spell resDir(). Change one of the three
        // and the files a test writes are no longer where the lookup goes.
        fu.setResourceRoots({root + "/res"});
        fu.setSearchPaths({"Published-iOS"});
        fu.setSearchResolutionsOrder({"resources-iphonehd"});
        fu.setWritablePath(root + "/w/");
        eng::Device::setCurrentLanguage(eng::LanguageType::English);
        eng::Device::setTargetPlatform(eng::TargetPlatform::Android);
        audio = &eng::RecordingAudioBackend::install();
        PlatformShell::set(std::make_unique<RecordingShell>(&shellCalls));
        // Both generators start from the same fixed seed in each test, so a test's draws do not
        // depend on which tests ran before it.
        eng::RandomSource::seedDefault(7);
        eng::EngineRandom::seed(7);
        GameManager::resetForTests();
    }

    void TearDown() override
    {
        // The game state lets go of engine objects before the engine is reset.
        GameManager::resetForTests();
        // Drained after the game state is gone and before the engine reset, so objects waiting in
        // the pool are released while the engine is still set up.
        eng::AutoreleasePool::current().drain();
        PlatformShell::set(nullptr);
        eng::resetEngine();
        temp.reset();
    }

    std::string resDir() const { return root + "/res/Published-iOS/resources-iphonehd"; }

    // Writes a property list whose root is an array of dictionaries.
    void writeTable(const std::string& name, const std::vector<eng::ValueMap>& rows)
    {
        eng::ValueVector v;
        for (const auto& r : rows)
            v.emplace_back(r);
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the lookup cache is emptied.
        std::ofstream(resDir() + "/" + name) << *eng::PlistWriter::toXml(eng::Value(v));
        eng::FileUtils::getInstance().purgeCachedEntries();
    }

    void touchResource(const std::string& name)
    {
        std::ofstream(resDir() + "/" + name) << "x";
        // Without this, a name looked up before the file existed could keep its old result.
        eng::FileUtils::getInstance().purgeCachedEntries();
    }

    // Simulates a restart: the game quits (saving its settings, as the program
    // does), and the next sharedGameManager() reads the stored settings again.
    void restart()
    {
        // Must come before the store is reopened on the same path, or the new store would read
        // settings from before the last changes. Folder, tables and shellCalls stay as they are.
        eng::SettingsStore::flushIfOpen();
        GameManager::resetForTests();
        eng::SettingsStore::resetForTests(root + "/w/settings.plist");
    }

    GameManager* gm() { return GameManager::sharedGameManager(); }

    std::optional<testsupport::TempFolder> temp;
    std::string root;
    eng::RecordingAudioBackend* audio = nullptr;
    std::vector<std::string> shellCalls;
};

// One row for writeTable(). The keys are the column names of the table, so their spelling and case
// count.
inline eng::ValueMap letterRow(int no, const std::string& runel, const std::string& kana, const std::string& roma,
                               int sno, int bno, int sno2)
{
    return {{"No", eng::Value(no)},     {"Runel", eng::Value(runel)}, {"Kana", eng::Value(kana)},
            {"Roma", eng::Value(roma)}, {"Sno", eng::Value(sno)},     {"Bno", eng::Value(bno)},
            {"Sno2", eng::Value(sno2)}};
}

// Takes no kana: it is made from the roma, so "ga" gives "kga", which a test can tell apart from
// the roma itself.
inline eng::ValueMap hangiriRow(int no, int mojiNum, const std::string& runel, const std::string& roma, int sno,
                                int bno)
{
    return {{"No", eng::Value(no)},     {"MojiNum", eng::Value(mojiNum)}, {"Runel", eng::Value(runel)},
            {"Kana", eng::Value("k" + roma)}, {"Roma", eng::Value(roma)}, {"Sno", eng::Value(sno)},
            {"Bno", eng::Value(bno)}};
}

// One meaning fills four columns with different prefixes: "dog" becomes "ja:dog", "en:dog",
// "fr:dog" and "es:dog". A test can then see from the text which column was used.
inline eng::ValueMap wordRow(int no, int gno, int mode, const std::string& runel, const std::string& kana,
                             const std::string& roma, const std::string& meaning)
{
    return {{"No", eng::Value(no)},          {"Gno", eng::Value(gno)},
            {"Mode", eng::Value(mode)},      {"Runel", eng::Value(runel)},
            {"Kana", eng::Value(kana)},      {"Roma", eng::Value(roma)},
            {"Imi", eng::Value("ja:" + meaning)}, {"English", eng::Value("en:" + meaning)},
            {"French", eng::Value("fr:" + meaning)}, {"Spanish", eng::Value("es:" + meaning)}};
}

} // namespace testsupport
