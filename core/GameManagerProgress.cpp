// Stored progress and records: stars, time-attack top three, hard-mode flags,
// ten-play history, play counts, last play, page positions, first-start news.
#include "core/GameManager.hpp"
#include "core/PlayModes.hpp"

#include "engine/data/SettingsStore.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace {
eng::SettingsStore& store()
{
    return eng::SettingsStore::getInstance();
}

// The arguments must match the format, with strings passed as c_str(). Text past 127 characters is
// cut, so a longer key would lose its end.
template <class... Args>
std::string fmt(const char* f, Args... args)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, f, args...);
    return buf;
}

// '2' gives 2; a character outside '0' to '3' counts as no stars.
int starOf(char c)
{
    return (c >= '0' && c <= '3') ? c - '0' : 0;
}

// With prefix "P", kind "hit", course 3 and slot 1 the key is "P_hit_lv_3_1". Slot 1 is the newest
// play, slot 10 the oldest kept. Changing the pattern would cut off the history already stored.
std::string historyKey(const char* kind, const std::string& prefix, int course, int slot)
{
    return fmt("%s_%s_lv_%d_%d", prefix.c_str(), kind, course, slot);
}
} // namespace

std::string GameManager::modeStr(int mode) { return PlayModes::recordPrefix(mode); }

namespace {
// Star-string key of a mode under the current round time; "" for a mode without prefix.
std::string starKey(int mode, int roundTimeType, int levelNum, int roundSeconds)
{
    // The empty prefix has to be ruled out before the result of PlayModes::find is dereferenced
    // below.
    const std::string prefix = GameManager::modeStr(mode);
    if (prefix.empty())
        return "";
    static const char* const letters[] = {"A", "B", "C", "D"};
    // Levels 2 to 4 give B to D, and any other level gives A: level 3 reads letters[2], "C".
    const char* letter = levelNum >= 2 && levelNum <= 4 ? letters[levelNum - 1] : "A";
    bool withSeconds = false;
    // Under UnlessLongest, type 0 (RoundTime_120) keeps the key without seconds and the shorter
    // rounds add them. For prefix "P", level 2 and 60 seconds that makes "P_B" into "P_B_60", so
    // each round time has its own stars.
    switch (PlayModes::find(mode)->roundKey) {
    case PlayModes::RoundKey::UnlessLongest: withSeconds = roundTimeType != 0; break;
    case PlayModes::RoundKey::Always: withSeconds = true; break;
    case PlayModes::RoundKey::Never: break;
    }
    if (withSeconds)
        return fmt("%s_%s_%d", prefix.c_str(), letter, roundSeconds);
    return fmt("%s_%s", prefix.c_str(), letter);
}
} // namespace

// The mode is the caller's, but round time and level are the current settings, so the same mode
// can give another list after a settings change.
std::string GameManager::getMissionList(int mode)
{
    const std::string key = starKey(mode, RoundTimeType, LevelNum, GetRoundTime());
    std::string value = store().getStringForKey(key, "");
    // The first read also writes: 21 zeros are stored, so later reads find a full string.
    if (value.empty()) {
        value.assign(21, '0');
        store().setStringForKey(key, value);
    }
    return value;
}

int GameManager::GetHyoka(int mode, int course)
{
    const std::string s = getMissionList(mode);
    // The course is a zero-based position in the string: 21 characters serve courses 0 to 20, and
    // anything outside has 0 stars.
    if (course < 0 || static_cast<std::size_t>(course) + 1 > s.size())
        return 0;
    return starOf(s[static_cast<std::size_t>(course)]);
}

// Rewrites one character of the mode's star string, under the same key that getMissionList reads
// for the current settings.
void GameManager::Save_Hyoka()
{
    const std::string key = starKey(PlayMode, RoundTimeType, LevelNum, GetRoundTime());
    if (key.empty() || CrsNum < 0)
        return;
    const std::size_t n = PlayMode == Mode_Training ? 45 : PlayMode == Mode_Sparring ? 21 : 20;
    const std::size_t crs = static_cast<std::size_t>(CrsNum);
    std::string s = store().getStringForKey(key, "");
    // Pad to the floor, and far enough to hold the course (a longer course list
    // would otherwise write past the end).
    const std::size_t wanted = std::max(n + 1, crs + 1);
    // Only ever grows the string, so stars of other courses survive. In training an empty string
    // becomes 46 zeros, while one of 45 characters stays as it is for course 10.
    if (s.size() < n || s.size() < crs + 1)
        s.resize(std::max(s.size(), wanted), '0');
    const int current = starOf(s[crs]);
    if (Hyoka <= current)
        return; // stars never go down
    s[crs] = static_cast<char>('0' + std::clamp(Hyoka, 0, 9));
    store().setStringForKey(key, s);
}

// Ranks run from 1 to 3 for the current course; 0 means that no time is stored yet.
float GameManager::LoadTimeAttackRecord(int rank)
{
    return store().getFloatForKey(fmt("timeAttackRecord%d_%d", CrsNum, rank), 0.f);
}

// Returns the rank the time reached, or 0 when it is not among the best three. Lower is better,
// and a time equal to a stored one does not displace it but is tried at the next rank.
int GameManager::SetNewRecord_TimeAttack(float t)
{
    const float r1 = LoadTimeAttackRecord(1);
    const float r2 = LoadTimeAttackRecord(2);
    const float r3 = LoadTimeAttackRecord(3);
    int k = 0;
    // An empty rank is always free to take: with 50, 0, 0 stored, a time of 55 gets rank 2.
    if (r1 > t || r1 == 0.f)
        k = 1;
    else if (r2 > t || r2 == 0.f)
        k = 2;
    else if (r3 > t || r3 == 0.f)
        k = 3;
    if (k == 0)
        return 0;
    auto put = [&](int rank, float v) {
        store().setFloatForKey(fmt("timeAttackRecord%d_%d", CrsNum, rank), v);
    };
    // The slower times move down one rank, using the values read before any write. With 50, 60, 70
    // stored, 55 takes rank 2 and leaves 50, 55, 60.
    if (k == 1) {
        put(3, r2);
        put(2, r1);
        put(1, t);
    } else if (k == 2) {
        put(3, r2);
        put(2, t);
    } else {
        put(3, t);
    }
    return k;
}

// The first argument is ignored: the flag belongs to the course alone. A course never saved loads
// as false.
void GameManager::SaveLockInfo_HardMode(int, int course, bool open)
{
    store().setBoolForKey(fmt("challengeHard_%d", course), open);
}

bool GameManager::LoadLockInfo_HardMode(int, int course)
{
    return store().getBoolForKey(fmt("challengeHard_%d", course), false);
}

void GameManager::SaveLabelViewInfo_HardMode(int, int course, bool shown)
{
    store().setBoolForKey(fmt("challengeHard_Show_%d", course), shown);
}

bool GameManager::LoadLabelViewInfo_HardMode(int, int course)
{
    return store().getBoolForKey(fmt("challengeHard_Show_%d", course), false);
}

// Pushes the finished play into slot 1 of its mode and course. Call it once per play, as a second
// call would enter the same play twice.
void GameManager::Save_PunchRecord()
{
    const std::string prefix = modeStr(PlayMode);
    // Goes from the old end down, so each slot is copied on before it is overwritten; counting
    // upwards would spread slot 1 over them all. The play in slot 10 drops out.
    for (int s = 9; s >= 1; --s) {
        const int hits = store().getIntegerForKey(historyKey("hit", prefix, CrsNum, s), 0);
        const int misses = store().getIntegerForKey(historyKey("mis", prefix, CrsNum, s), 0);
        const float time = store().getFloatForKey(historyKey("clr", prefix, CrsNum, s), 999.9f);
        store().setIntegerForKey(historyKey("hit", prefix, CrsNum, s + 1), hits);
        store().setIntegerForKey(historyKey("mis", prefix, CrsNum, s + 1), misses);
        store().setFloatForKey(historyKey("clr", prefix, CrsNum, s + 1), time);
    }
    store().setIntegerForKey(historyKey("hit", prefix, CrsNum, 1), HitCnt);
    store().setIntegerForKey(historyKey("mis", prefix, CrsNum, 1), MisCnt);
    store().setFloatForKey(historyKey("clr", prefix, CrsNum, 1), ClrTime);
}

namespace {
// Hits over all punches in percent; the sum is taken wide, as stored counts may be at the int limit.
float accuracyOf(int hits, int misses)
{
    const long long all = static_cast<long long>(hits) + misses;
    if (all <= 0)
        return 0.f;
    // 45 hits and 5 misses give 45 / 50 * 100 = 90.
    return static_cast<float>(hits) / static_cast<float>(all) * 100.f;
}
} // namespace

float GameManager::Kekka_CurrentAccuracy() const
{
    return accuracyOf(HitCnt, MisCnt);
}

// Hits per minute, with ClrTime in seconds: 30 hits in 45 seconds give 40. No hits or no time
// gives 0, which also avoids dividing by zero.
float GameManager::Kekka_CurrentSpeed() const
{
    if (HitCnt >= 1 && ClrTime > 0.f)
        return static_cast<float>(HitCnt) * 60.f / ClrTime;
    return 0.f;
}

// Works on the stored history of the current mode and course. A slot never filled has no punches
// and so gives 0.
float GameManager::Kekka_Accuracy(int slot)
{
    if (slot < 1 || slot > 10)
        return 0.f;
    const std::string prefix = modeStr(PlayMode);
    const int hits = store().getIntegerForKey(historyKey("hit", prefix, CrsNum, slot), 0);
    const int misses = store().getIntegerForKey(historyKey("mis", prefix, CrsNum, slot), 0);
    return accuracyOf(hits, misses);
}

float GameManager::Kekka_Speed(int slot)
{
    if (slot < 1 || slot > 10)
        return 0.f;
    const std::string prefix = modeStr(PlayMode);
    const int hits = store().getIntegerForKey(historyKey("hit", prefix, CrsNum, slot), 0);
    const float time = store().getFloatForKey(historyKey("clr", prefix, CrsNum, slot), 999.9f);
    // An unused slot reads 0 hits and ends at 0, whatever its default time.
    if (time > 0.f && hits >= 1)
        return static_cast<float>(hits) * 60.f / time;
    return 0.f;
}

// Looks at slot 2, so it tells of an earlier play only once Save_PunchRecord has put the current
// one in slot 1. An earlier play without a single punch counts as none.
bool GameManager::Kekka_Zenkai_Ari()
{
    const std::string prefix = modeStr(PlayMode);
    return store().getIntegerForKey(historyKey("hit", prefix, CrsNum, 2), 0) != 0 ||
           store().getIntegerForKey(historyKey("mis", prefix, CrsNum, 2), 0) != 0;
}

int GameManager::PlayedCnt(int course)
{
    return store().getIntegerForKey(fmt("Box_PlayCnt_%d_%d", PlayMode, course), 0);
}

void GameManager::Played(int course)
{
    // Held at the limit: a count past it reads as the limit, and never wraps.
    const int n = PlayedCnt(course);
    store().setIntegerForKey(fmt("Box_PlayCnt_%d_%d", PlayMode, course), n < INT_MAX ? n + 1 : INT_MAX);
}

void GameManager::SetPlayedCnt(int course, int count)
{
    store().setIntegerForKey(fmt("Box_PlayCnt_%d_%d", PlayMode, course), count);
}

void GameManager::SetLastPlayMode(int mode)
{
    store().setIntegerForKey("Box_LastPlayMode", mode);
}

// The course is kept per mode, the mode only once. LastPlay_Crs therefore answers for the current
// PlayMode, which need not be the mode played last.
void GameManager::SetLastPlay_Crs(int course)
{
    SetLastPlayMode(PlayMode);
    store().setIntegerForKey(fmt("Box_LastPlayCrs_%d", PlayMode), course);
}

// 0 is no PlayModeType value, so it means that nothing has been played yet.
int GameManager::LastPlayMode()
{
    return store().getIntegerForKey("Box_LastPlayMode", 0);
}

int GameManager::LastPlay_Crs()
{
    return store().getIntegerForKey(fmt("Box_LastPlayCrs_%d", PlayMode), 0);
}

int GameManager::Load_PagePos()
{
    return store().getIntegerForKey(fmt("Box_PagePos_%d", PlayMode), 0);
}

void GameManager::Save_PagePos(int page)
{
    store().setIntegerForKey(fmt("Box_PagePos_%d", PlayMode), page);
}

// True until SetEnable_Menu_Started stores false.
bool GameManager::Is_News_Start()
{
    return store().getBoolForKey("MenuEnable_Start", true);
}

void GameManager::SetEnable_Menu_Started()
{
    store().setBoolForKey("MenuEnable_Start", false);
}
