#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the battle hands the result screen, for a run that starts on it
// (--result-play HYOKA:HITS:MISSES:CLRTIME[:RANK[:LOG]]): the stars, the hit
// and miss counts, the play time, the time-attack rank and the punch log, LOG
// being "due-punched" letter numbers separated by commas (a wrong punch where
// they differ). The history and records stay as stored (seed them with --set).
struct ResultPlay {
    int hyoka = 0;
    int hits = 0;
    int misses = 0;
    float clrTime = 0.f;
    int newRecordRank = 0;
    std::vector<std::pair<int, int>> punches; // due, punched

    // nullopt and one line in `error` on a malformed value.
    static std::optional<ResultPlay> parse(std::string_view text, std::string& error);
    // Into GameManager, as the battle leaves it.
    void apply() const;
};
