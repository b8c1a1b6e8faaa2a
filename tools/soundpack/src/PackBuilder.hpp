#pragma once

#include "Catalog.hpp"
#include "Dsp.hpp"

#include <string>
#include <vector>

// Makes the files of a catalog into a folder, skipping those whose inputs have not changed since
// they were made, and spreading the rest over worker processes.
class PackBuilder {
public:
    struct Options {
        std::string outDir;   // where the .mp3 files go
        std::string stampDir; // one small file per output holding the hash of its inputs
        int jobs = 1;
        bool quiet = false;
    };
    struct Summary {
        int made = 0, upToDate = 0, failed = 0;
        int removed = 0; // files of sounds the tables no longer have
    };

    PackBuilder(const Catalog& catalog, Options options) : catalog_(catalog), options_(std::move(options)) {}

    // Builds the selected jobs (all when `only` is empty). Returns false when any failed.
    [[nodiscard]] bool build(const std::vector<std::string>& only, Summary& summary);

    // Hash of everything an output is made from; a changed hash means the file is made again.
    std::string inputHash(const SoundJob& job) const;

private:
    class Worker;
    // Deletes outputs made earlier whose rows are gone; returns how many.
    int removeStale() const;
    [[nodiscard]] bool makeOne(const SoundJob& job, Worker& worker, std::string& error) const;
    [[nodiscard]] bool render(const SoundJob& job, Worker& worker, dsp::Buffer& samples, int& rate, int& kbps,
                              std::string& error) const;

    const Catalog& catalog_;
    Options options_;
};
