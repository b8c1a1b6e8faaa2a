// A machine without a sound device: the mixer says so in one line on stderr,
// whatever the audio library would print, and plays silently.
#include "engine/audio/SdlMixerAudioBackend.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Env {
    const char* driver;
    const char* device; // AUDIODEV, or null
};

class NoAudioDevice : public ::testing::TestWithParam<Env> {
protected:
    void SetUp() override
    {
        // The audio subsystem starts again under the test's driver.
        if (SDL_WasInit(SDL_INIT_AUDIO))
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        for (const char* name : {"SDL_AUDIODRIVER", "AUDIODEV"})
            if (const char* v = std::getenv(name))
                saved_.emplace_back(name, v);
        setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
        if (GetParam().device)
            setenv("AUDIODEV", GetParam().device, 1);
        else
            unsetenv("AUDIODEV");
    }
    void TearDown() override
    {
        unsetenv("AUDIODEV");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const auto& [name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
    }

    // What the block wrote to the process's stderr, by whichever library.
    template <class F>
    static std::string stderrOf(F&& f)
    {
        char path[] = "/tmp/dorv-stderr-XXXXXX";
        const int file = mkstemp(path);
        std::fflush(stderr);
        const int saved = dup(2);
        dup2(file, 2);
        f();
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        close(file);
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        unlink(path);
        return s.str();
    }

    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_P(NoAudioDevice, SaysSoOnceAndStaysSilent)
{
    bool open = true;
    const std::string err = stderrOf([&] {
        eng::SdlMixerAudioBackend mixer;
        // Every sound of the run asks again; only the first tries the device.
        for (int id = 1; id <= 5; ++id) {
            mixer.play(id, "a.mp3", "/nonexistent/a.mp3", id % 2 == 0, 1.f);
            mixer.preload("b.mp3", "/nonexistent/b.mp3");
        }
        mixer.stopAll();
        open = mixer.isOpen() || mixer.isPlaying(1);
    });
    EXPECT_FALSE(open);
    EXPECT_EQ(err, "W/Audio: no audio device: playing silent\n");
}

INSTANTIATE_TEST_SUITE_P(Drivers, NoAudioDevice,
                         ::testing::Values(Env{"dorv-no-such-driver", nullptr},
                                           Env{"alsa", "dorv-no-such-device"}),
                         [](const ::testing::TestParamInfo<Env>& info) {
                             return info.param.device ? std::string("DeviceMissing") : std::string("DriverMissing");
                         });

} // namespace
