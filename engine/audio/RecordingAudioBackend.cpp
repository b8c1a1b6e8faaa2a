/*
 * Appends one record per backend call to a single list, which can be read whole or filtered down
 * to the plays. The engine owns the installed object; the caller only borrows a reference.
 */
#include "engine/audio/RecordingAudioBackend.hpp"

#include "engine/audio/AudioEngine.hpp"

#include <memory>

namespace eng {

RecordingAudioBackend& RecordingAudioBackend::install()
{
    auto backend = std::make_unique<RecordingAudioBackend>();
    // Taken before the move, which leaves the pointer null; the object itself stays where it is.
    RecordingAudioBackend& ref = *backend;
    AudioEngine::setBackend(std::move(backend));
    return ref;
}

void RecordingAudioBackend::play(int id, const std::string& file, const std::string& fullPath, bool loop,
                                 float volume)
{
    // An empty path means that the file was not found; the call is recorded all the same.
    calls_.push_back(Call{Op::Play, file, loop, volume, id, !fullPath.empty()});
}

void RecordingAudioBackend::stop(int id)
{
    calls_.push_back(Call{Op::Stop, {}, false, 0.f, id, false});
}

void RecordingAudioBackend::stopAll()
{
    // Id 0 stands for no id, as the engine counts from 1.
    calls_.push_back(Call{Op::StopAll, {}, false, 0.f, 0, false});
}

void RecordingAudioBackend::preload(const std::string& file, const std::string& fullPath)
{
    calls_.push_back(Call{Op::Preload, file, false, 0.f, 0, !fullPath.empty()});
}

std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::plays() const
{
    // Returns copies, so a later clear() does not affect them.
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.op == Op::Play)
            out.push_back(c);
    return out;
}

std::vector<std::string> RecordingAudioBackend::playedFiles() const
{
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (c.op == Op::Play)
            out.push_back(c.file);
    return out;
}

} // namespace eng
