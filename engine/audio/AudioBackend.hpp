#pragma once

#include <string>

namespace eng {

// What the audio engine hands its sounds to. The engine picks the ids and
// resolves the files; a backend only plays, stops and preloads.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // `file` is the name the game asked for, `fullPath` where it was found,
    // or "" when it was not (the call is still made so that it can be
    // recorded; nothing is to be played).
    virtual void play(int id, const std::string& file, const std::string& fullPath, bool loop,
                      float volume) = 0;
    // Stopping an id that has ended or was never played does nothing.
    virtual void stop(int id) = 0;
    virtual void stopAll() = 0;
    virtual void preload(const std::string& file, const std::string& fullPath) = 0;
};

} // namespace eng
