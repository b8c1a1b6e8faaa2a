#pragma once

#include "engine/audio/AudioBackend.hpp"

#include <list>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// Plays through SDL_mixer. The sound device is opened at the first call; when
// none can be opened everything stays silent (logged once).
//
// Looping sounds are streamed as music, one at a time: a new loop replaces the
// one playing. Sounds played once are decoded whole and kept (a bounded number
// of them) for the next time; preload decodes one ahead.
class SdlMixerAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr std::size_t kMaxCachedSounds = 96;

    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    void play(int id, const std::string& file, const std::string& fullPath, bool loop, float volume) override;
    void stop(int id) override;
    void stopAll() override;
    void preload(const std::string& file, const std::string& fullPath) override;

    // Opens the device if not yet tried; false when there is none (silent).
    bool ensureOpen();
    bool isOpen() const { return open_; }
    // Whether the sound of `id` is still playing.
    bool isPlaying(int id) const;
    std::size_t getCachedSoundCount() const { return chunks_.size(); }

private:
    Mix_Chunk* chunkFor(const std::string& fullPath);
    void evictIdle();

    bool tried_ = false;
    bool open_ = false;
    bool ownsAudioSubsystem_ = false;

    struct CachedChunk {
        Mix_Chunk* chunk = nullptr;
        std::list<std::string>::iterator age;
    };
    std::map<std::string, CachedChunk> chunks_;
    std::list<std::string> ages_; // most recently used first
    std::vector<int> channelOwner_; // id playing on each channel, 0 for none

    Mix_Music* music_ = nullptr;
    int musicId_ = 0;
    std::map<std::string, bool> reportedFailures_;
};

} // namespace eng
