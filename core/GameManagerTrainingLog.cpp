// The monthly training log: one property list per month in the writable folder.
#include "core/GameManager.hpp"

#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/Value.hpp"
#include "engine/platform/Clock.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
template <class... Args>
std::string fmt(const char* f, Args... args)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, f, args...);
    return buf;
}

// Reads a number out of a fixed position. The check is needed because substr() throws when the
// position lies beyond the end; a short text gives 0 instead, as does a part without digits.
int numberAt(const std::string& s, std::size_t pos, std::size_t len)
{
    if (pos >= s.size())
        return 0;
    return std::atoi(s.substr(pos, len).c_str());
}

// A damaged log is kept beside the new one, never overwritten; false when it could not be kept.
bool moveAside(const std::string& path, const std::string& why)
{
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        const std::string target = path + ".damaged-" + std::to_string(n);
        if (std::filesystem::exists(target, ec))
            continue; // a name that cannot even be looked at is tried: the rename says why it fails
        std::filesystem::rename(path, target, ec);
        if (ec) {
            eng::Log::error("TrainingLog", "damaged log " + path + " (" + why + ") is left as it is, renaming it " +
                                               target + " failed: " + ec.message() + "; this play is not logged");
            return false;
        }
        eng::Log::warning("TrainingLog", "damaged log " + path + " (" + why + ") moved to " + target);
        return true;
    }
    eng::Log::error("TrainingLog", "damaged log " + path + " (" + why + ") is left as it is, no name is free "
                                   "to keep it under; this play is not logged");
    return false;
}

// A day's count one more, held at the limit instead of wrapping; a count
// below zero (a hand-edited log) starts again at 1, as plays number from 1.
int countPlusOne(int n)
{
    return n < INT_MAX ? std::max(n, 0) + 1 : INT_MAX;
}
} // namespace

// Zero padding gives fixed places: the year at 0, the month at 5 and the day at 8.
// SaveTrainingLog_1Play() relies on them.
std::string GameManager::TimeStampStr() const
{
    const eng::Clock::LocalTime t = eng::Clock::localNow();
    return fmt("%04d_%02d_%02d_%02d_%02d_%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

void GameManager::SaveTrainingLog_1Play(const std::string& date, int game, int playMode, int playMenu,
                                        int course, int hyoka, int syutudaiCnt, int seikaiCnt, float timeSec)
{
    const int year = numberAt(date, 0, 4);
    const int month = numberAt(date, 5, 2);
    const int day = numberAt(date, 8, 2);
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    const std::string path = fu.getWritablePath() + fmt("TrainingLog%04d_%02d.plist", year, month);
    const std::string dayKey = fmt("Log%02d_%02d", month, day);

    // The log is the writable folder's own file: read at its path, never searched among the resources.
    eng::ValueMap root;
    auto read = eng::FileUtils::readPlistAt(path);
    using State = eng::FileUtils::PlistAtPath::State;
    if (read.state == State::Read && read.value.getType() != eng::Value::Type::Map) {
        read.state = State::Damaged;
        read.reason = "the root is not a dictionary";
    }
    switch (read.state) {
    case State::Missing: break;
    case State::Read: root = std::move(read.value.asValueMap()); break;
    case State::Unreadable:
        // It may be fine (permissions): never overwritten, never moved.
        eng::Log::error("TrainingLog", "log " + path + " is unreadable (" + read.reason + "); this play is not logged");
        return;
    case State::Damaged:
        if (!moveAside(path, read.reason))
            return;
        break;
    }
    eng::ValueMap dayMap;
    if (auto it = root.find(dayKey); it != root.end())
        dayMap = it->second.asValueMap();

    auto text = [&](const char* key) -> eng::Value {
        auto it = dayMap.find(key);
        return it == dayMap.end() ? eng::Value() : it->second;
    };
    const int k = countPlusOne(text("TrainingCnt").asInt());
    dayMap["TrainingCnt"] = eng::Value(fmt("%d", k));
    const float total = text("TrainingTimeSec").asFloat() + timeSec;
    dayMap["TrainingTimeSec"] = eng::Value(fmt("%f", static_cast<double>(total)));

    dayMap[fmt("TrainingDate_%d", k)] = eng::Value(date);
    dayMap[fmt("Game_%d", k)] = eng::Value(fmt("%d", game));
    dayMap[fmt("PlayMode_%d", k)] = eng::Value(fmt("%d", playMode));
    dayMap[fmt("PlayMenu_%d", k)] = eng::Value(fmt("%d", playMenu));
    dayMap[fmt("PlayCrs_%d", k)] = eng::Value(fmt("%d", course));
    dayMap[fmt("SyutudaiCnt_%d", k)] = eng::Value(fmt("%d", syutudaiCnt));
    dayMap[fmt("SeikaiCnt_%d", k)] = eng::Value(fmt("%d", seikaiCnt));
    dayMap[fmt("Hyoka_%d", k)] = eng::Value(fmt("%d", hyoka));
    dayMap[fmt("TimeSec_%d", k)] = eng::Value(fmt("%f", static_cast<double>(timeSec)));

    root[dayKey] = eng::Value(std::move(dayMap));
    // The match end's frame already saves the settings: the log follows in a later frame.
    if (!fu.queueWriteToFile(root, path))
        eng::Log::warning("TrainingLog", "could not write " + path); // the match goes on
}
