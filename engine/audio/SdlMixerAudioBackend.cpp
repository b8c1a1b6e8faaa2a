/*
 * Plays one-shot sounds from a cache of decoded chunks on mixer channels, and loops through the
 * mixer's single music stream. The first play or preload with a resolved path opens the device
 * through ensureOpen, and its outcome holds for the life of the object. channelOwner_ and musicId_
 * link the caller's ids to what the mixer runs, so stop and isPlaying work by looking the id up
 * there.
 */
#include "engine/audio/SdlMixerAudioBackend.hpp"

#include "engine/base/Log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <dlfcn.h>

namespace eng {

namespace {

constexpr const char* kTag = "Audio";

constexpr const char* kNoDevice = "no audio device: playing silent";

// The ALSA library prints its own lines for every device it cannot open (eight
// for a machine without sound). While the device is being opened its reports
// go nowhere; a failure is then said once, by us. SDL loads the library by
// this name, so the handler set here is the one SDL's ALSA driver meets.
class QuietAlsa {
public:
    using Handler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
    QuietAlsa()
    {
        lib_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        // Without the library or the symbol set_ stays null, and both constructor and destructor
        // leave the handler alone.
        if (lib_)
            set_ = reinterpret_cast<SetHandler>(dlsym(lib_, "snd_lib_error_set_handler"));
        if (set_)
            set_(&quiet);
    }
    ~QuietAlsa()
    {
        if (set_)
            set_(nullptr); // the library's own reports again
        if (lib_)
            dlclose(lib_);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using SetHandler = int (*)(Handler);
    static void quiet(const char*, int, const char*, int, const char*, ...) {}
    void* lib_ = nullptr;
    SetHandler set_ = nullptr;
};

int mixVolume(float volume)
{
    // NaN and infinities become 0 before the clamp, which would let NaN through to lround. With
    // MIX_MAX_VOLUME at 128, 0.5 gives 64, 0.3 gives 38 and 1.7 gives 128.
    const float v = std::clamp(std::isfinite(volume) ? volume : 0.f, 0.f, 1.f);
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

} // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend() = default;

SdlMixerAudioBackend::~SdlMixerAudioBackend()
{
    if (!open_)
        return;
    // Playback halts before any music or chunk is freed, as the mixer reads from them while it
    // plays.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_)
        Mix_FreeMusic(music_);
    for (auto& [path, cached] : chunks_)
        Mix_FreeChunk(cached.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    if (ownsAudioSubsystem_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::ensureOpen()
{
    if (tried_)
        return open_;
    // Set before the first attempt, so a failure is remembered too and later calls return false
    // without retrying or logging again.
    tried_ = true;
    // Tried once: without a device the whole run is silent.
    const QuietAlsa quiet;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::warning(kTag, kNoDevice);
            return false;
        }
        // Only a subsystem started here is shut down here; one that was already running is left to
        // its owner.
        ownsAudioSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(kTag, kNoDevice);
        Mix_Quit();
        if (ownsAudioSubsystem_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            ownsAudioSubsystem_ = false;
        }
        return false;
    }
    const int channels = Mix_AllocateChannels(kChannels);
    // Sized by the channel count the mixer reports, so each index is a valid channel.
    channelOwner_.assign(static_cast<std::size_t>(std::max(channels, 0)), 0);
    open_ = true;
    return true;
}

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& fullPath)
{
    if (auto it = chunks_.find(fullPath); it != chunks_.end()) {
        // splice moves the list node without invalidating iterators, so the stored age stays
        // valid.
        ages_.splice(ages_.begin(), ages_, it->second.age);
        return it->second.chunk;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        // Play and preload share this map: a bad file is tried again at each request but logged
        // once per path.
        if (!reportedFailures_[fullPath]) {
            reportedFailures_[fullPath] = true;
            Log::error(kTag, fullPath + ": cannot be decoded: " + Mix_GetError());
        }
        return nullptr;
    }
    // Runs before the new chunk is entered, so it cannot evict itself. At 96 entries one idle
    // chunk goes, and the insertion brings the count back to 96.
    evictIdle();
    ages_.push_front(fullPath);
    chunks_[fullPath] = CachedChunk{chunk, ages_.begin()};
    return chunk;
}

void SdlMixerAudioBackend::evictIdle()
{
    // Oldest first; a sound still playing on some channel is kept.
    auto it = ages_.end();
    while (chunks_.size() >= kMaxCachedSounds && it != ages_.begin()) {
        --it;
        auto found = chunks_.find(*it);
        bool busy = false;
        // Freeing a chunk that is playing would cut the sound off, so the walk moves on to the
        // next newer entry.
        for (int ch = 0; ch < int(channelOwner_.size()); ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == found->second.chunk)
                busy = true;
        if (busy)
            continue;
        Mix_FreeChunk(found->second.chunk);
        chunks_.erase(found);
        it = ages_.erase(it);
    }
}

void SdlMixerAudioBackend::play(int id, const std::string& file, const std::string& fullPath, bool loop,
                                float volume)
{
    // The path is tested first, so a missing file does not open the device.
    if (fullPath.empty() || !ensureOpen())
        return;
    if (loop) {
        // Loaded before the old loop is halted: if decoding fails, the current music plays on.
        Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
        if (!music) {
            if (!reportedFailures_[fullPath]) {
                reportedFailures_[fullPath] = true;
                Log::error(kTag, fullPath + ": cannot be decoded: " + Mix_GetError());
            }
            return;
        }
        if (music_) {
            Mix_HaltMusic();
            Mix_FreeMusic(music_);
        }
        music_ = music;
        musicId_ = id;
        Mix_VolumeMusic(mixVolume(volume));
        if (Mix_PlayMusic(music_, -1) != 0)
            Log::error(kTag, file + ": cannot be played: " + Mix_GetError());
        return;
    }
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (!chunk)
        return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        Log::debug(kTag, file + ": every channel is busy, not played");
        return;
    }
    // Volume belongs to the channel and outlasts a sound, so it is set for every play.
    Mix_Volume(channel, mixVolume(volume));
    // Overwrites the id of the sound that last used this channel, so a late stop of that id cannot
    // halt the new one.
    if (std::size_t(channel) < channelOwner_.size())
        channelOwner_[std::size_t(channel)] = id;
}

void SdlMixerAudioBackend::stop(int id)
{
    // 0 marks a free channel and no music, so it must not be matched as an id.
    if (!open_ || id <= 0)
        return;
    if (id == musicId_) {
        Mix_HaltMusic();
        // The music object stays loaded until the next loop replaces it or the destructor frees
        // it.
        musicId_ = 0;
        return;
    }
    for (std::size_t ch = 0; ch < channelOwner_.size(); ++ch)
        if (channelOwner_[ch] == id) {
            Mix_HaltChannel(int(ch));
            channelOwner_[ch] = 0;
        }
}

void SdlMixerAudioBackend::stopAll()
{
    if (!open_)
        return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    musicId_ = 0;
    std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
}

void SdlMixerAudioBackend::preload(const std::string& file, const std::string& fullPath)
{
    if (fullPath.empty() || !ensureOpen())
        return;
    static_cast<void>(chunkFor(fullPath));
}

bool SdlMixerAudioBackend::isPlaying(int id) const
{
    if (!open_ || id <= 0)
        return false;
    if (id == musicId_)
        return Mix_PlayingMusic() != 0;
    // An id stays in channelOwner_ after its sound ends, so the mixer is asked whether the channel
    // is still playing.
    for (std::size_t ch = 0; ch < channelOwner_.size(); ++ch)
        if (channelOwner_[ch] == id)
            return Mix_Playing(int(ch)) != 0;
    return false;
}

} // namespace eng
