// Makes every sound the game plays: synthesized effects and music loops, the announcer's words
// and the letter and word voices, as MP3 files under <out>/Published-iOS/resources-iphonehd/.
#include "Catalog.hpp"
#include "PackBuilder.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

void usage()
{
    std::fprintf(stderr,
                 "usage: soundpack_gen --sounds TABLE --voices RULES --content DIR --out ROOT\n"
                 "                     [--stamps DIR] [--jobs N] [--only FILE]... [--list] [--quiet]\n"
                 "  --sounds   table of effects, music and announcer words (name, kind, recipe)\n"
                 "  --voices   which word lists speak which voice files\n"
                 "  --content  folder of the letter tables and word lists\n"
                 "  --out      resource root; files go to ROOT/Published-iOS/resources-iphonehd\n"
                 "  --stamps   where the input hashes are kept (default ROOT/.soundpack)\n"
                 "  --jobs     worker processes (default: half the cores)\n"
                 "  --only     make only this file (repeatable)\n"
                 "  --list     print file, kind and spoken text of every output and stop\n");
}

} // namespace

// Exit status is 0 when all went well, 1 when a table could not be loaded or a job failed, and 2
// when the command line was wrong.
int main(int argc, char** argv)
{
    std::string sounds, voices, content, out, stamps;
    std::vector<std::string> only;
    // 0 stands for "not given" and is replaced after the options are read. Half of 8 cores gives 4
    // processes; one core, or a count the system reports as 0, still gives 1.
    int jobs = 0;
    bool list = false, quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the current option and moves i onto it, so the loop does not
        // read the value as an option of its own.
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "soundpack: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            dst = argv[++i];
        };
        std::string v;
        if (a == "--sounds")
            value(sounds);
        else if (a == "--voices")
            value(voices);
        else if (a == "--content")
            value(content);
        else if (a == "--out")
            value(out);
        else if (a == "--stamps")
            value(stamps);
        else if (a == "--jobs") {
            value(v);
            // A value that is not a number reads as 0 and so falls back to the default count.
            jobs = std::atoi(v.c_str());
        } else if (a == "--only") {
            value(v);
            only.push_back(v);
        } else if (a == "--list")
            list = true;
        else if (a == "--quiet")
            quiet = true;
        else {
            usage();
            return 2;
        }
    }
    // --list returns before any output path is built, so it is the one mode that works without
    // --out.
    if (sounds.empty() || voices.empty() || content.empty() || (out.empty() && !list)) {
        usage();
        return 2;
    }
    // The picture pack is made at the same time in a build: each takes half the cores.
    if (jobs <= 0)
        jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency() / 2));

    // A steady clock keeps the reported time right when the system time is changed during a run;
    // loading the tables counts towards it.
    const auto started = std::chrono::steady_clock::now();
    Catalog catalog;
    std::string error;
    // The chain stops at the first step that fails, so the message printed is the one that step
    // left in error.
    if (!catalog.loadSoundTable(sounds, error) || !catalog.loadVoiceRules(voices, error) ||
        !catalog.addVoices(content, error)) {
        std::fprintf(stderr, "soundpack: %s\n", error.c_str());
        return 1;
    }
    // Warnings go to stderr, which leaves stdout to the tab-separated rows of --list.
    if (!quiet)
        for (const std::string& w : catalog.warnings())
            std::fprintf(stderr, "soundpack: warning: %s\n", w.c_str());
    if (list) {
        for (const SoundJob& job : catalog.jobs())
            std::printf("%s\t%s\t%s\n", job.file.c_str(), job.kind.c_str(), job.text.c_str());
        return 0;
    }
    // Names must match a job's file exactly, ".mp3" included. Checking them all before the build
    // means a misspelled name ends the run before anything is made.
    for (const std::string& name : only) {
        bool known = false;
        for (const SoundJob& job : catalog.jobs())
            known = known || job.file == name;
        if (!known) {
            std::fprintf(stderr, "soundpack: --only %s: no such file in the pack\n", name.c_str());
            return 2;
        }
    }

    PackBuilder::Options options;
    options.outDir = (std::filesystem::path(out) / "Published-iOS" / "resources-iphonehd").string();
    options.stampDir = stamps.empty() ? (std::filesystem::path(out) / ".soundpack").string() : stamps;
    options.jobs = jobs;
    options.quiet = quiet;
    // The builder keeps a reference to the catalog, not a copy, so the catalog must outlive it.
    PackBuilder builder(catalog, options);
    PackBuilder::Summary summary;
    const bool ok = builder.build(only, summary);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Printed even with --quiet; the generator tests search the output for the counts in this
    // wording.
    std::printf("soundpack: %d made, %d up to date, %d failed in %.1f s with %d processes\n", summary.made,
                summary.upToDate, summary.failed, seconds, jobs);
    if (summary.removed > 0)
        std::printf("soundpack: removed %d files no table asks for any more\n", summary.removed);
    return ok ? 0 : 1;
}
