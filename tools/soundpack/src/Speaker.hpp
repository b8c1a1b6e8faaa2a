#pragma once

#include "Dsp.hpp"

#include <string>

// Speaks text with the speech library into a buffer. The library keeps global state and is not
// thread-safe: use one Speaker per process (the pack runs its speech in worker processes). Each
// utterance is spoken in a short-lived child process so that no utterance depends on the last.
class Speaker {
public:
    Speaker() = default;
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker();

    struct Voice {
        std::string language = "ko";
        int rate = 150;  // words per minute
        int pitch = 50;  // 0-100
        int range = 50;  // pitch range 0-100
    };

    // Speaks `text` (UTF-8); on success `out` holds the samples at sampleRate().
    [[nodiscard]] bool speak(const std::string& text, const Voice& voice, dsp::Buffer& out, std::string& error);
    double sampleRate() const { return rate_; }

private:
    [[nodiscard]] bool start(std::string& error);
    bool started_ = false;
    double rate_ = 22050;
};
