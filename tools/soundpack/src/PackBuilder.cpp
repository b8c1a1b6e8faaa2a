/*
 * Turns catalog jobs into MP3 files, remaking those whose output or stamp is missing or whose
 * stamp no longer matches the hash of its inputs. build picks the outdated jobs, puts a counter
 * and one status slot per job in shared memory, then forks workers that take jobs by raising the
 * counter. In a worker, makeOne runs render, the encoder and two atomic writes, with the stamp
 * last. The parent waits for its workers before it reads the slots, which are the sole report it
 * gets back from them.
 */
#include "PackBuilder.hpp"

#include "Effects.hpp"
#include "Mp3Encoder.hpp"
#include "Music.hpp"
#include "Recipe.hpp"
#include "Speaker.hpp"
#include "Pronunciation.hpp"

#include <espeak-ng/speak_lib.h>
#include <lame/lame.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Bump when a change to the synthesis should remake every file.
constexpr const char* kGeneratorVersion = "soundpack 3";

// Loops use this rate too; speech keeps the rate the speech library reports.
constexpr int kEffectRate = 44100;
constexpr int kEffectKbps = 96;
constexpr int kMusicKbps = 128;
constexpr int kVoiceKbps = 64;

// Takes bytes as unsigned char so that values from 0x80 up are not sign-extended into the high
// bits of h; the multiply wraps modulo 2^64. Stamps on disk hold results of this function, so
// altering it makes them all mismatch.
std::uint64_t fnv1a(const std::string& s)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// A file that cannot be opened reads as an empty string, without an error. An empty stamp can
// never equal a 16-digit hash, so it counts as out of date.
std::string readSmallFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes beside the target and renames, so a stopped run never leaves half a file under the real name.
bool writeAtomically(const fs::path& target, const void* data, std::size_t size, std::string& error)
{
    // The process id keeps two processes from sharing a temporary file, and staying in the
    // target's folder keeps the rename within one file system.
    const fs::path tmp = target.string() + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Closing first flushes the buffer, so the check below also catches a write that fails
        // only at that point, such as on a full disk.
        out.close();
        if (!out) {
            error = tmp.string() + ": cannot be written";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, target, ec);
    if (ec) {
        error = target.string() + ": cannot be replaced: " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

// Speech settings of a recipe ("speak voice=en pitch=40 rate=140 ...").
Speaker::Voice voiceOf(const Recipe& r)
{
    Speaker::Voice v;
    v.language = r.text("voice", "ko");
    v.rate = static_cast<int>(r.number("rate", 150));
    v.pitch = static_cast<int>(r.number("pitch", 50));
    v.range = static_cast<int>(r.number("range", 50));
    return v;
}

// The program itself is an input: new synthesis code remakes every file.
const std::string& selfHash()
{
    // Computed on first use and then kept, so a process reads its own executable once however many
    // jobs it hashes.
    static const std::string h = [] {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx",
                      static_cast<unsigned long long>(fnv1a(readSmallFile("/proc/self/exe"))));
        return std::string(hex);
    }();
    return h;
}

// Work shared by the worker processes: the next job to take and each job's outcome.
// The outcomes (0 not done, 1 made, 2 failed) follow the header in the same mapping.
struct SharedState {
    std::atomic<int> next;
};

} // namespace

// One exists per worker process and lives across its jobs, so the speech library is started at
// most once per worker, at its first spoken job.
class PackBuilder::Worker {
public:
    Speaker speaker;
};

// A "quieter" recipe is hashed as its resolved base recipe plus the gain, so editing the base
// sound also remakes the sounds derived from it. If it cannot be resolved, the raw recipe is
// hashed and render reports the error.
std::string PackBuilder::inputHash(const SoundJob& job) const
{
    std::string recipe = job.recipe;
    std::string base;
    double gain = 0;
    std::string error;
    Recipe r;
    if (Recipe::parse(job.recipe, r, error) && r.type() == "quieter" && catalog_.resolveQuieter(job, base, gain, error))
        recipe = base + "\n gain " + std::to_string(gain);
    std::ostringstream key;
    key << kGeneratorVersion << ' ' << selfHash() << '\n'
        << job.kind << '\n'
        << recipe << '\n'
        << job.text << '\n'
        << "speech " << ESPEAK_API_REVISION << " encoder " << get_lame_version();
    // Sixteen zero-padded hex digits and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(key.str())));
    return hex;
}

// Fills samples and sets the rate and bit rate that go with them. A "quieter" recipe is first
// replaced by its base, so the branches below see the base's type and settings, with gain holding
// the difference.
bool PackBuilder::render(const SoundJob& job, Worker& worker, dsp::Buffer& samples, int& rate, int& kbps,
                         std::string& error) const
{
    Recipe r;
    if (!Recipe::parse(job.recipe, r, error))
        return false;
    double gain = 1.0;
    if (r.type() == "quieter") {
        std::string base;
        if (!catalog_.resolveQuieter(job, base, gain, error) || !Recipe::parse(base, r, error))
            return false;
    }

    if (job.kind == "voice") {
        // Letters and words for a learner: a little slower than talking speed.
        Speaker::Voice v;
        v.language = "ko";
        const bool letter = r.text("kind", "word") == "letter";
        v.rate = letter ? 120 : 135;
        // The final consonant is replaced before the markup is added, because spokenLetter changes
        // only a lone syllable and would return marked-up text as it is.
        const std::string said = sayAlone(letter ? spokenLetter(job.text) : job.text);
        if (!worker.speaker.speak(said, v, samples, error))
            return false;
        // Read after speak, since the speaker learns the library's real rate only when it starts.
        rate = static_cast<int>(worker.speaker.sampleRate());
        kbps = kVoiceKbps;
        // Trimming comes before the fades, so that they shape the edges of the speech and not
        // silence that is then cut away.
        dsp::trimSilence(samples, rate, 0.01f, 0.04);
        if (samples.empty()) {
            error = "speech of \"" + job.text + "\" is silent";
            return false;
        }
        dsp::normalize(samples, 0.89f);
        dsp::fadeEnds(samples, rate, 0.005, 0.02);
        return true;
    }

    if (r.type() == "loop") {
        rate = kEffectRate;
        kbps = kMusicKbps;
        return renderLoop(r, rate, samples, error);
    }

    if (r.type() == "speak") {
        const std::string text = r.text("text", "");
        // At least one layer is spoken, even for a zero or negative setting.
        const int layers = std::max(1, static_cast<int>(r.number("layers", 1)));
        const double spread = r.number("spread", 8);
        samples.clear();
        for (int l = 0; l < layers; ++l) {
            Speaker::Voice v = voiceOf(r);
            // Offsets are centred on the recipe's pitch: 3 layers with spread 8 and pitch 50 give
            // 42, 50 and 58. Each further layer is also 7 words per minute faster.
            v.pitch = std::clamp(v.pitch + static_cast<int>(spread * (l - (layers - 1) / 2.0)), 0, 99);
            v.rate += l * 7;
            dsp::Buffer one;
            if (!worker.speaker.speak(text, v, one, error))
                return false;
            dsp::trimSilence(one, worker.speaker.sampleRate(), 0.01f, 0.02);
            // Layers start a little apart so they sound like several people, not one louder one.
            const long at = static_cast<long>(l * 0.021 * worker.speaker.sampleRate());
            if (samples.size() < one.size() + at)
                samples.resize(one.size() + at, 0.0f);
            // Dividing by the square root of the layer count keeps the combined power of unrelated
            // voices about level; 4 layers are mixed at 0.5 each.
            dsp::mixInto(samples, one, at, 1.0f / std::sqrt(static_cast<float>(layers)), false);
        }
        rate = static_cast<int>(worker.speaker.sampleRate());
        kbps = kVoiceKbps;
        // The echo needs exactly three numbers; any other count leaves the sound dry.
        const std::vector<double> e = r.numbers("echo");
        if (e.size() == 3)
            dsp::echo(samples, rate, e[0], static_cast<float>(e[1]), static_cast<int>(e[2]));
        if (r.has("drive"))
            dsp::softClip(samples, static_cast<float>(r.number("drive", 1.0)));
        // The gain is part of the target level: peak 0.89 with gain 0.5 asks for 0.445.
        // Normalizing after the echo and the clipping lets the level account for both.
        dsp::normalize(samples, static_cast<float>(r.number("peak", 0.89)) * static_cast<float>(gain));
        dsp::fadeEnds(samples, rate, 0.004, 0.03);
        return true;
    }

    rate = kEffectRate;
    kbps = kEffectKbps;
    if (!renderEffect(r, rate, samples, error))
        return false;
    dsp::scale(samples, static_cast<float>(gain));
    return true;
}

// The stamp is written only after the sound is in place. A run stopped between the two leaves the
// earlier stamp or none, and not a new stamp beside an old sound.
bool PackBuilder::makeOne(const SoundJob& job, Worker& worker, std::string& error) const
{
    dsp::Buffer samples;
    int rate = kEffectRate, kbps = kEffectKbps;
    if (!render(job, worker, samples, rate, kbps, error))
        return false;
    std::vector<unsigned char> mp3;
    if (!encodeMp3(samples, rate, kbps, mp3, error))
        return false;
    if (!writeAtomically(fs::path(options_.outDir) / job.file, mp3.data(), mp3.size(), error))
        return false;
    const std::string hash = inputHash(job);
    return writeAtomically(fs::path(options_.stampDir) / (job.file + ".hash"), hash.data(), hash.size(), error);
}

// Compares stamps with the whole catalog. Cutting the 5 characters of ".hash" gives the output's
// name, so "a.mp3.hash" leads to "a.mp3". The count is of stale stamps found, whether or not each
// deletion succeeded.
int PackBuilder::removeStale() const
{
    // Only files this tool made have a stamp, so files of other tools in the folder are left alone.
    std::set<std::string> wanted;
    for (const SoundJob& job : catalog_.jobs())
        wanted.insert(job.file + ".hash");
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(options_.stampDir, ec)) {
        const std::string stamp = entry.path().filename().string();
        if (entry.path().extension() != ".hash" || wanted.count(stamp))
            continue;
        fs::remove(fs::path(options_.outDir) / stamp.substr(0, stamp.size() - 5), ec);
        fs::remove(entry.path(), ec);
        ++removed;
    }
    return removed;
}

bool PackBuilder::build(const std::vector<std::string>& only, Summary& summary)
{
    summary = Summary();
    std::error_code ec;
    fs::create_directories(options_.outDir, ec);
    fs::create_directories(options_.stampDir, ec);
    if (!fs::is_directory(options_.outDir) || !fs::is_directory(options_.stampDir)) {
        std::fprintf(stderr, "soundpack: cannot make %s or %s\n", options_.outDir.c_str(), options_.stampDir.c_str());
        return false;
    }

    // A run limited to selected files deletes nothing.
    if (only.empty())
        summary.removed = removeStale();

    std::vector<const SoundJob*> todo;
    for (const SoundJob& job : catalog_.jobs()) {
        if (!only.empty() && std::find(only.begin(), only.end(), job.file) == only.end())
            continue;
        const fs::path out = fs::path(options_.outDir) / job.file;
        const fs::path stamp = fs::path(options_.stampDir) / (job.file + ".hash");
        if (fs::exists(out) && fs::exists(stamp) && readSmallFile(stamp) == inputHash(job)) {
            ++summary.upToDate;
            continue;
        }
        todo.push_back(&job);
    }
    if (todo.empty())
        return true;
    // Long pieces first so no worker is left with one at the end.
    std::stable_sort(todo.begin(), todo.end(), [](const SoundJob* a, const SoundJob* b) {
        auto weight = [](const SoundJob* j) { return j->kind == "music" ? 0 : j->kind == "voice" ? 2 : 1; };
        return weight(a) < weight(b);
    });

    const int count = static_cast<int>(todo.size());
    const std::size_t bytes = sizeof(SharedState) + sizeof(std::atomic<int>) * count;
    // The mapping must be shared and made before the forks; with a private one, each worker would
    // raise its own counter and the parent would never see an outcome.
    void* mem = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) {
        std::fprintf(stderr, "soundpack: cannot share work between processes\n");
        return false;
    }
    auto* shared = new (mem) SharedState;
    shared->next.store(0);
    auto* status = reinterpret_cast<std::atomic<int>*>(static_cast<char*>(mem) + sizeof(SharedState));
    for (int i = 0; i < count; ++i)
        new (&status[i]) std::atomic<int>(0);

    // Text still buffered at the fork would be copied into each child and could be printed more
    // than once.
    std::fflush(stdout);
    std::fflush(stderr);
    // With 3 files to make, 8 jobs become 3 workers, and 0 becomes 1. The early return above
    // guarantees count is at least 1, as clamp needs.
    const int workers = std::clamp(options_.jobs, 1, count);
    std::vector<pid_t> pids;
    for (int w = 0; w < workers; ++w) {
        const pid_t pid = fork();
        if (pid < 0) {
            std::fprintf(stderr, "soundpack: cannot start a worker process\n");
            // Workers already running still take all the jobs. If none started, every slot stays 0
            // and all jobs count as failed.
            break;
        }
        if (pid == 0) {
            // The speech library is not thread-safe; each process has its own copy.
            Worker worker;
            // fetch_add hands each index to one worker. Each worker stops at its first index past
            // the end, so 10 jobs and 4 workers can leave the counter at 14.
            for (int i = shared->next.fetch_add(1); i < count; i = shared->next.fetch_add(1)) {
                std::string error;
                const bool ok = makeOne(*todo[i], worker, error);
                if (!ok)
                    std::fprintf(stderr, "soundpack: %s (%s): %s\n", todo[i]->file.c_str(), todo[i]->origin.c_str(),
                                 error.c_str());
                status[i].store(ok ? 1 : 2);
            }
            std::fflush(stderr);
            // _exit skips exit handlers and destructors inherited from the parent, and does not
            // flush stdio, hence the flush before it.
            _exit(0);
        }
        pids.push_back(pid);
    }
    for (pid_t pid : pids) {
        int st = 0;
        // A signal can interrupt the wait, so it is repeated; the slots are final only once every
        // worker has ended.
        while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
        }
    }
    for (int i = 0; i < count; ++i) {
        const int st = status[i].load();
        if (st == 1) {
            ++summary.made;
        } else {
            ++summary.failed;
            // A slot still at 0 means no worker finished the job, for example because one crashed
            // while making it; a status of 2 was already reported by the worker.
            if (st == 0)
                std::fprintf(stderr, "soundpack: %s: its worker stopped before making it\n", todo[i]->file.c_str());
        }
    }
    munmap(mem, bytes);
    return summary.failed == 0;
}
