/*
 * Gives sounds their ids, finds their files and forwards the calls to a replaceable backend. The
 * backend, the last id and the names already reported missing sit in one shared state. Ids,
 * lookups, warnings and trace events work the same with no backend installed; only the forwarding
 * is skipped.
 */
#include "engine/audio/AudioEngine.hpp"

#include "engine/base/EventTrace.hpp"

#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"

#include <set>

namespace eng {

namespace {

struct EngineState {
    std::unique_ptr<AudioBackend> backend;
    int lastId = 0;
    std::set<std::string> reportedMissing;
};

EngineState& state()
{
    // Built at first use, so it does not depend on the order of static initialisation.
    static EngineState s;
    return s;
}

std::string resolve(const std::string& file)
{
    EngineState& s = state();
    // An empty name skips the lookup and counts as missing.
    std::string path = file.empty() ? std::string() : FileUtils::getInstance().fullPathForFilename(file);
    // insert() reports true only for a new name, so a missing sound played every frame warns once.
    if (path.empty() && s.reportedMissing.insert(file).second)
        Log::warning("AudioEngine", "sound not found: \"" + file + "\"; it stays silent");
    return path;
}

} // namespace

int AudioEngine::play2d(const std::string& file, bool loop, float volume)
{
    EngineState& s = state();
    const int id = ++s.lastId;
    const std::string path = resolve(file);
    // The test avoids building the detail string when nobody listens.
    if (EventTrace::active())
        EventTrace::emit(loop ? "loop" : "play", std::to_string(id) + " " + file);
    if (s.backend)
        s.backend->play(id, file, path, loop, volume);
    return id;
}

void AudioEngine::stop(int id)
{
    if (EventTrace::active())
        EventTrace::emit("stop", std::to_string(id));
    if (AudioBackend* b = state().backend.get())
        b->stop(id);
}

void AudioEngine::stopAll()
{
    EventTrace::emit("stopall", "");
    if (AudioBackend* b = state().backend.get())
        b->stopAll();
}

void AudioEngine::preload(const std::string& file)
{
    const std::string path = resolve(file);
    if (AudioBackend* b = state().backend.get())
        b->preload(file, path);
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    // The new backend is in place before the old one is destroyed, so getBackend() does not return
    // a dying object.
    std::unique_ptr<AudioBackend> old = std::move(state().backend);
    state().backend = std::move(backend);
    old.reset();
}

AudioBackend* AudioEngine::getBackend()
{
    return state().backend.get();
}

void AudioEngine::resetReports()
{
    state().reportedMissing.clear();
}

void AudioEngine::reset()
{
    // Must come first, while the backend is still there to receive it.
    stopAll();
    setBackend(nullptr);
    state().lastId = 0;
    state().reportedMissing.clear();
}

} // namespace eng
