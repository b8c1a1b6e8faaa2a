#pragma once

#include <map>
#include <string>
#include <vector>

// One file of the pack and what it is made from.
struct SoundJob {
    std::string file;   // e.g. "gong1.mp3"
    std::string kind;   // "effect", "music", "announcer" or "voice"
    std::string recipe; // recipe row; for voices the speech settings
    std::string text;   // words to speak (voices)
    std::string origin; // where it came from, for messages
};

// Every file the pack makes: the rows of the sound table, then the letter and word voices read from
// the committed letter tables and word lists.
class Catalog {
public:
    // Reads the sound table. Returns false with a message naming file and line on bad rows.
    [[nodiscard]] bool loadSoundTable(const std::string& path, std::string& error);
    // Reads the voice-file rules (which modes speak which family, which groups give which names).
    [[nodiscard]] bool loadVoiceRules(const std::string& path, std::string& error);
    // Reads the letter table, split letters and word lists in `contentDir` and adds their voices.
    [[nodiscard]] bool addVoices(const std::string& contentDir, std::string& error);

    const std::vector<SoundJob>& jobs() const { return jobs_; }
    const std::vector<std::string>& warnings() const { return warnings_; }

    // Voice file of word number n of group g in a list of mode `mode`; "" when it has none.
    std::string wordVoiceFile(int mode, int group, int n) const;

    // The recipe of a "quieter" row made concrete: the louder sound's recipe and the gain.
    [[nodiscard]] bool resolveQuieter(const SoundJob& job, std::string& baseRecipe, double& gain,
                                      std::string& error) const;

private:
    struct FileRule {
        std::string family;
        int first = 0, last = 0;
        std::string pattern;
        int offset = -1; // when >= 0 the pattern takes (group - offset) before the word number
    };
    [[nodiscard]] bool addJob(SoundJob job, std::string& error);

    std::vector<SoundJob> jobs_;
    std::map<std::string, std::size_t> byFile_;
    std::map<int, std::string> modeFamily_;
    std::vector<FileRule> fileRules_;
    std::vector<std::string> warnings_;
};
