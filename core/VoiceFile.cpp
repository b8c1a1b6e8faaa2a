/*
 * Turns a play mode, group and word number into the name of a voice clip and plays it.
 * VoiceFamilyOfMode picks the family, WordVoiceFile picks the name pattern for the group, and
 * PlayVoiceFile does the playing. An empty name stands for "no voice" throughout and is silently
 * ignored at the end.
 */
#include "core/VoiceFile.hpp"

#include "core/GameManager.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/data/FileUtils.hpp"

#include <cstdio>

VoiceFamily VoiceFamilyOfMode(int mode)
{
    switch (mode) {
    case 1: case 3: case 6: case 7: case 8: case 18: case 21:
        return Voice_Noun;
    case 4: case 14:
        return Voice_Verb;
    case 5: case 15:
        return Voice_Talk;
    default:
        return Voice_None;
    }
}

namespace {
// The pattern must contain exactly one %d, as the overload below needs two. The longest names
// built here stay well under 64 bytes even with eleven-character numbers.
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

const char* nounPattern(int g)
{
    if (g >= 1 && g <= 5)
        return "tango_%d.mp3";
    switch (g) {
    case 6: return "person_%d.mp3";
    case 7: return "building_%d.mp3";
    case 8: return "color_%d.mp3";
    case 9: return "leisure_%d.mp3";
    case 10: return "travel_%d.mp3";
    case 11: return "lodging_%d.mp3";
    case 12: return "tourism_%d.mp3";
    case 13: return "shopping1_%d.mp3";
    case 14: return "shopping2_%d.mp3";
    case 15: return "house_%d.mp3";
    default: return nullptr;
    }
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
        // Groups are renumbered from 1 within their series: group 14, word 7 gives
        // "number3_7.mp3". Calendar and time work the same way, so group 17 gives "calendar2" and
        // group 18 "time1".
        if (g >= 12 && g <= 15)
            return format("number%d_%d.mp3", g - 11, n);
        if (g == 16 || g == 17)
            return format("calendar%d_%d.mp3", g - 15, n);
        if (g == 18 || g == 19)
            return format("time%d_%d.mp3", g - 17, n);
        if (g == 21)
            return format("conjunction_%d.mp3", n);
        return "";
    // Talk clips are numbered across the whole family, so the group plays no part.
    case Voice_Talk:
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
    // The path serves only to check that the clip exists; playback is given the plain name.
    const std::string path = eng::FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty())
        return;
    eng::AudioEngine::play2d(name, false, 1.0f);
}
