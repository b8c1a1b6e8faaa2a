/*
 * Exercises the static AudioEngine front end with a recording backend and with the SDL mixer
 * backend, then drives the mixer directly with no usable audio driver. The fixture points the
 * shared FileUtils at a temporary folder of generated silent MP3s and captures log lines, so tests
 * can compare calls, ids and messages. Calls go through AudioEngine, which hands out the id and
 * passes the request to the installed backend. Backend, search paths and report state are
 * process-wide, so they are put back or reset around each test.
 */
#include "engine/audio/AudioEngine.hpp"
#include "engine/audio/RecordingAudioBackend.hpp"
#include "engine/audio/SdlMixerAudioBackend.hpp"
#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"
#include "tests/support/Scratch.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace eng;
using Op = RecordingAudioBackend::Op;

namespace {

// A valid MPEG-1 layer III stream of silent frames (mono, 44.1 kHz, 128 kbit/s):
// an all-zero side info and main data decode to silence.
void writeSilentMp3(const std::string& path, int frames)
{
    std::ofstream out(path, std::ios::binary);
    // Integer division drops the fraction: 18432000 / 44100 is about 417.96, giving 417. Each
    // frame written must have exactly this length, because a decoder looks for the next header
    // right after it.
    const int frameBytes = 144 * 128000 / 44100; // 417, no padding
    std::vector<char> frame(std::size_t(frameBytes), 0);
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0xC0);
    for (int i = 0; i < frames; ++i)
        out.write(frame.data(), std::streamsize(frame.size()));
}

// SetUp saves the FileUtils settings before replacing them, and TearDown restores them, so later
// tests in the process see the paths they expect.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileUtils& fu = FileUtils::getInstance();
        savedRoots_ = fu.getResourceRoots();
        savedSearch_ = fu.getSearchPaths();
        savedResolutions_ = fu.getSearchResolutionsOrder();
        temp_.emplace("dorv-audio");
        dir_ = temp_->path();
        fu.setResourceRoots({dir_});
        fu.setSearchPaths({});
        fu.setSearchResolutionsOrder({});
        // Purged after the paths change, so no lookup remembered from the earlier roots can answer
        // for this folder.
        fu.purgeCachedEntries();
        writeSilentMp3(dir_ + "/button26.mp3", 10);
        writeSilentMp3(dir_ + "/box_bgm1.mp3", 40);
        // Reports are logged once, so a report made by an earlier test could otherwise suppress
        // the line that this one counts.
        AudioEngine::resetReports();
        capture_.emplace(logged_);
    }

    void TearDown() override
    {
        // The backend goes first, while the sound files and the log capture still exist; the
        // folder is removed last.
        AudioEngine::setBackend(nullptr);
        capture_.reset();
        FileUtils& fu = FileUtils::getInstance();
        fu.setResourceRoots(savedRoots_);
        fu.setSearchPaths(savedSearch_);
        fu.setSearchResolutionsOrder(savedResolutions_);
        fu.purgeCachedEntries();
        temp_.reset();
    }

    int loggedCount(const std::string& text) const { return testsupport::LogCapture::count(logged_, text); }

    std::string dir_;
    std::vector<std::string> logged_;

private:
    std::optional<testsupport::TempFolder> temp_;
    std::optional<testsupport::LogCapture> capture_;
    std::vector<std::string> savedRoots_, savedSearch_, savedResolutions_;
};

TEST_F(AudioEngineTest, RecordsEveryCallWithItsIdFileLoopAndVolume)
{
    RecordingAudioBackend& rec = RecordingAudioBackend::install();
    AudioEngine::preload("button26.mp3");
    const int music = AudioEngine::play2d("box_bgm1.mp3", true, 0.6f);
    const int effect = AudioEngine::play2d("button26.mp3");
    AudioEngine::stop(music);
    AudioEngine::stopAll();

    const std::vector<RecordingAudioBackend::Call>& calls = rec.calls();
    // Stops the test here if the count is wrong, since the indexing below would run past the end.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].op, Op::Preload);
    EXPECT_EQ(calls[0].file, "button26.mp3");
    EXPECT_TRUE(calls[0].found);
    EXPECT_EQ(calls[1].op, Op::Play);
    EXPECT_EQ(calls[1].file, "box_bgm1.mp3");
    EXPECT_TRUE(calls[1].loop);
    EXPECT_FLOAT_EQ(calls[1].volume, 0.6f);
    EXPECT_EQ(calls[1].id, music);
    EXPECT_EQ(calls[2].file, "button26.mp3");
    EXPECT_FALSE(calls[2].loop);
    EXPECT_FLOAT_EQ(calls[2].volume, 1.0f);
    EXPECT_EQ(calls[2].id, effect);
    EXPECT_EQ(calls[3].op, Op::Stop);
    EXPECT_EQ(calls[3].id, music);
    EXPECT_EQ(calls[4].op, Op::StopAll);
    // Preloading does not count as playing: button26.mp3 appears once, for its play2d call, and
    // after the music that started earlier.
    EXPECT_EQ(rec.playedFiles(), (std::vector<std::string>{"box_bgm1.mp3", "button26.mp3"}));
}

TEST_F(AudioEngineTest, IdsAreNeverReusedWhateverHappens)
{
    std::set<int> seen;
    const auto fresh = [&](int id) {
        EXPECT_GT(id, 0);
        // insert reports false in second when the id is already in the set, which exposes a
        // repeat.
        EXPECT_TRUE(seen.insert(id).second) << "id " << id << " handed out twice";
    };
    // No backend, a recording one, a missing file, stops in between, a backend swap.
    for (int i = 0; i < 3; ++i)
        fresh(AudioEngine::play2d("button26.mp3"));
    RecordingAudioBackend::install();
    for (int i = 0; i < 3; ++i) {
        const int id = AudioEngine::play2d(i == 1 ? "missing.mp3" : "box_bgm1.mp3", true, 0.6f);
        fresh(id);
        AudioEngine::stop(id);
    }
    AudioEngine::stopAll();
    RecordingAudioBackend::install();
    fresh(AudioEngine::play2d("button26.mp3"));
    // Three ids without a backend, three with the first recorder and one after the swap make
    // seven.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_LT(*seen.begin(), *seen.rbegin());
}

TEST_F(AudioEngineTest, MissingFileGetsAnIdIsLoggedOnceAndPlaysNothing)
{
    RecordingAudioBackend& rec = RecordingAudioBackend::install();
    const int a = AudioEngine::play2d("yomi_999.mp3");
    const int b = AudioEngine::play2d("yomi_999.mp3");
    AudioEngine::preload("yomi_999.mp3");
    EXPECT_NE(a, b);
    EXPECT_EQ(loggedCount("yomi_999.mp3"), 1);
    // The two play2d calls are recorded even though the file is missing; the preload is not among
    // them.
    ASSERT_EQ(rec.plays().size(), 2u);
    EXPECT_FALSE(rec.plays()[0].found);
    EXPECT_EQ(rec.plays()[0].file, "yomi_999.mp3");

    // The real backend is handed the same call and stays silent without opening anything.
    auto mixer = std::make_unique<SdlMixerAudioBackend>();
    // Taken before the move empties mixer. AudioEngine owns the backend from then on, so m is
    // valid only until the backend is replaced.
    SdlMixerAudioBackend* m = mixer.get();
    AudioEngine::setBackend(std::move(mixer));
    const int c = AudioEngine::play2d("yomi_999.mp3");
    EXPECT_FALSE(m->isOpen());
    EXPECT_FALSE(m->isPlaying(c));
}

TEST_F(AudioEngineTest, MixerPlaysMp3OnceAndLoopingAndStopsById)
{
    // The dummy driver (set by the test main) plays into nothing.
    auto mixer = std::make_unique<SdlMixerAudioBackend>();
    SdlMixerAudioBackend* m = mixer.get();
    AudioEngine::setBackend(std::move(mixer));
    AudioEngine::preload("button26.mp3");
    // The preload alone must have opened the device, as nothing has been played yet.
    ASSERT_TRUE(m->isOpen()) << SDL_GetError();
    EXPECT_EQ(m->getCachedSoundCount(), 1u) << "MP3 decodes as an effect";

    const int music = AudioEngine::play2d("box_bgm1.mp3", true, 0.6f);
    const int effect = AudioEngine::play2d("button26.mp3", false, 1.0f);
    EXPECT_TRUE(m->isPlaying(music)) << "MP3 streams as music";
    EXPECT_TRUE(m->isPlaying(effect));
    // The looping track is streamed and adds nothing to this count.
    EXPECT_EQ(m->getCachedSoundCount(), 1u) << "the preloaded sound is reused";

    AudioEngine::stop(effect);
    EXPECT_FALSE(m->isPlaying(effect));
    EXPECT_TRUE(m->isPlaying(music));

    // A new loop replaces the old one; stopping the old id leaves the new one alone.
    const int again = AudioEngine::play2d("box_bgm1.mp3", true, 0.6f);
    // Here music is the id of the replaced loop, so the mixer has to compare ids rather than stop
    // whatever music is current.
    AudioEngine::stop(music);
    EXPECT_TRUE(m->isPlaying(again));
    AudioEngine::stopAll();
    EXPECT_FALSE(m->isPlaying(again));
    AudioEngine::stop(12345); // unknown: nothing happens
}

TEST_F(AudioEngineTest, WithoutADeviceTheMixerFallsBackToSilenceLoggedOnce)
{
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer from getenv; afterwards previous serves
    // only as a null test.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlMixerAudioBackend mixer;
        // Both files exist, so the silence comes from the driver and not from a failed lookup. The
        // ids are chosen by hand because AudioEngine is bypassed.
        mixer.play(1, "button26.mp3", dir_ + "/button26.mp3", false, 1.f);
        mixer.play(2, "box_bgm1.mp3", dir_ + "/box_bgm1.mp3", true, 0.6f);
        mixer.stop(2);
        mixer.stopAll();
        EXPECT_FALSE(mixer.isOpen());
        EXPECT_FALSE(mixer.isPlaying(1));
    }
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    // One effect and one loop were requested, yet a single line is expected for both.
    EXPECT_EQ(loggedCount("no audio device"), 1);
}

} // namespace
