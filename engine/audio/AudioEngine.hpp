#pragma once

#include "engine/audio/AudioBackend.hpp"

#include <memory>
#include <string>

namespace eng {

// Plays music and sound effects by resource name. Every play call gets a new
// id (ids start at 1 and are never reused), also when the file is missing:
// that is logged once per name and plays nothing.
//
// Without an installed backend everything is silent (tests run so); the
// program installs an SdlMixerAudioBackend at start-up and removes it
// (setBackend(nullptr)) before it shuts SDL down.
class AudioEngine {
public:
    static constexpr int kInvalidId = -1;

    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    static void stop(int id);
    static void stopAll();
    static void preload(const std::string& file);

    // Replaces the backend (null: silence). The old one is destroyed, which
    // stops what it plays. Ids keep counting on.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend* getBackend();
    // Forgets which missing files were already reported.
    static void resetReports();
    // Stops everything, removes the backend and starts the ids again from 1
    // (the engine reset).
    static void reset();
};

} // namespace eng
