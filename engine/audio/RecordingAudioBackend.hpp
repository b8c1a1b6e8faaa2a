#pragma once

#include "engine/audio/AudioBackend.hpp"

#include <string>
#include <vector>

namespace eng {

// Plays nothing and lists every call, for tests.
class RecordingAudioBackend : public AudioBackend {
public:
    enum class Op { Play, Stop, StopAll, Preload };
    struct Call {
        Op op = Op::Play;
        std::string file;  // play, preload
        bool loop = false; // play
        float volume = 0.f; // play
        int id = 0;        // play, stop
        bool found = false; // play, preload: the file exists
    };

    // Installs a new recording backend in the audio engine and returns it
    // (owned by the engine until the next setBackend).
    static RecordingAudioBackend& install();

    void play(int id, const std::string& file, const std::string& fullPath, bool loop, float volume) override;
    void stop(int id) override;
    void stopAll() override;
    void preload(const std::string& file, const std::string& fullPath) override;

    const std::vector<Call>& calls() const { return calls_; }
    // Only the play calls, in order.
    std::vector<Call> plays() const;
    // Files of the play calls, in order.
    std::vector<std::string> playedFiles() const;
    void clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

} // namespace eng
