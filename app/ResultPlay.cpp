/*
 * Reads the colon-separated text of a finished battle into a ResultPlay, then copies it into the
 * shared GameManager. parse checks the field count first and each field in turn, giving up at the
 * first bad one with a message that repeats the expected form. apply is a separate step, so a
 * refused text leaves the game state untouched.
 */
#include "ResultPlay.hpp"

#include "core/GameManager.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Gives at least one part, and keeps empty ones: "" gives one empty part and "3::2" gives "3", ""
// and "2".
std::vector<std::string_view> split(std::string_view s, char sep)
{
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const auto at = s.find(sep, from);
        parts.push_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

// The whole text must be a number, so "5x" and "+5" fail as well as values outside lo to hi. `out`
// may already be written when this returns false.
bool toInt(std::string_view s, int lo, int hi, int& out)
{
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && out >= lo && out <= hi;
}

bool toSeconds(std::string_view s, float& out)
{
    // strtod needs a terminated string, which a view does not promise. It also reads "inf" and
    // "nan", hence the finite test.
    const std::string str(s);
    char* end = nullptr;
    const double v = std::strtod(str.c_str(), &end);
    if (str.empty() || end != str.c_str() + str.size() || !std::isfinite(v) || v < 0.0 || v > 1e6)
        return false;
    out = static_cast<float>(v);
    return true;
}

} // namespace

std::optional<ResultPlay> ResultPlay::parse(std::string_view text, std::string& error)
{
    const auto bad = [&](const char* what) {
        error = "--result-play " + std::string(text) + ": " + what +
                "; expected HYOKA:HITS:MISSES:CLRTIME[:RANK[:DUE-PUNCHED,...]], such as 3:24:2:83.5:0:5-5,7-9";
        return std::nullopt;
    };
    const std::vector<std::string_view> f = split(text, ':');
    if (f.size() < 4 || f.size() > 6)
        return bad("four to six fields");
    ResultPlay p;
    constexpr int kMany = 100000;
    if (!toInt(f[0], 0, 3, p.hyoka))
        return bad("stars are 0 to 3");
    if (!toInt(f[1], 0, kMany, p.hits) || !toInt(f[2], 0, kMany, p.misses))
        return bad("hits and misses are whole numbers from 0");
    if (!toSeconds(f[3], p.clrTime))
        return bad("the play time is seconds from 0");
    if (f.size() >= 5 && !toInt(f[4], 0, 3, p.newRecordRank))
        return bad("the time-attack rank is 0 to 3");
    // A trailing colon, as in "3:24:2:83.5:0:", means an empty log. Without the empty test, split
    // would give one empty record, which fails the check for two numbers.
    if (f.size() == 6 && !f[5].empty())
        for (std::string_view rec : split(f[5], ',')) {
            const std::vector<std::string_view> dp = split(rec, '-');
            int due = 0, punched = 0;
            if (dp.size() != 2 || !toInt(dp[0], 0, kMany, due) || !toInt(dp[1], 0, kMany, punched))
                return bad("each punch is DUE-PUNCHED letter numbers");
            p.punches.emplace_back(due, punched);
        }
    return p;
}

void ResultPlay::apply() const
{
    GameManager* gm = GameManager::sharedGameManager();
    gm->Hyoka = hyoka;
    gm->HitCnt = hits;
    gm->MisCnt = misses;
    gm->ClrTime = clrTime;
    gm->NewRecordRank = newRecordRank;
    // Punches logged earlier must go first, or they would mix with the ones added here.
    gm->KaitoPunchLogs.clear();
    for (const auto& [due, punched] : punches)
        gm->KaitoPunchLog_Add(due, punched);
}
