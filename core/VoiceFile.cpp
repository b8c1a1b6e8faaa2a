/*
 * Turns a word's voice family, group and number into an mp3 file name and plays voices by name. An
 * empty name means "no voice" throughout: WordVoiceFile() returns it for groups without one, and
 * PlayVoiceFile() ignores it, so the result can be passed on unchecked.
 */
#include "core/VoiceFile.hpp"

#include "core/GameManager.hpp"
#include "core/PlayModes.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/data/FileUtils.hpp"

#include <cstdio>

VoiceFamily VoiceFamilyOfMode(int mode) { return PlayModes::voiceOf(mode); }

namespace {
// fmt must hold exactly one %d. The buffer cuts names off at 63 characters.
std::string format(const char* fmt, int a)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a);
    return buf;
}

std::string format(const char* fmt, int a, int b)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

// Groups 1 to 5 share one pattern, so their voices differ by word number alone.
const char* nounPattern(int g)
{
    if (g >= 1 && g <= 5)
        return "tango_%d.mp3";
    // Groups 6 to 15.
    static const char* const themed[] = {"person_%d.mp3",  "building_%d.mp3",  "color_%d.mp3",     "leisure_%d.mp3",
                                         "travel_%d.mp3",  "lodging_%d.mp3",   "tourism_%d.mp3",   "shopping1_%d.mp3",
                                         "shopping2_%d.mp3", "house_%d.mp3"};
    // Group 8, for example, takes themed[2], "color_%d.mp3".
    if (g >= 6 && g <= 15)
        return themed[g - 6];
    return nullptr;
}
} // namespace

std::string WordVoiceFile(VoiceFamily family, int g, int n)
{
    switch (family) {
    case Voice_Noun: {
        const char* p = nounPattern(g);
        return p ? format(p, n) : "";
    }
    case Voice_Verb:
        if (g >= 1 && g <= 5)
            return format("kihon_%d.mp3", n);
        if ((g >= 6 && g <= 10) || g == 20)
            return format("keiyo_%d.mp3", n);
        if (g == 11)
            return format("kosoado_%d.mp3", n);
        // The file series count from 1, hence the offsets here and below: group 14, word 5 gives
        // "number3_5.mp3".
        if (g >= 12 && g <= 15)
            return format("number%d_%d.mp3", g - 11, n);
        if (g == 16 || g == 17)
            return format("calendar%d_%d.mp3", g - 15, n);
        if (g == 18 || g == 19)
            return format("time%d_%d.mp3", g - 17, n);
        if (g == 21)
            return format("conjunction_%d.mp3", n);
        return "";
    case Voice_Talk:
        // Talk voices have a single series, so the group is ignored.
        return format("talk_%d.mp3", n);
    case Voice_None:
        break;
    }
    return "";
}

std::string LetterVoiceFile(int letterNum)
{
    return format("yomi_%d.mp3", letterNum);
}

void PlayVoiceFile(const std::string& name)
{
    if (name.empty() || !GameManager::sharedGameManager()->SoundStatus)
        return;
    // The path serves only to test that the file exists; playback is given the name.
    const std::string path = eng::FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty())
        return;
    eng::AudioEngine::play2d(name, false, 1.0f);
}
