#include "Speaker.hpp"

#include <espeak-ng/speak_lib.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
dsp::Buffer* gTarget = nullptr;

int collect(short* wav, int count, espeak_EVENT*)
{
    if (wav && gTarget)
        for (int i = 0; i < count; ++i)
            gTarget->push_back(wav[i] / 32768.0f);
    return 0;
}
} // namespace

Speaker::~Speaker()
{
    if (started_)
        espeak_Terminate();
}

bool Speaker::start(std::string& error)
{
    if (started_)
        return true;
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        error = "speech library could not start (voice data missing?)";
        return false;
    }
    rate_ = rate;
    espeak_SetSynthCallback(collect);
    started_ = true;
    return true;
}

namespace {
// Runs in a child process: speaks, streams the samples to `fd` and returns the exit status.
int speakInto(int fd, const std::string& text, const Speaker::Voice& voice)
{
    if (espeak_SetVoiceByName(voice.language.c_str()) != EE_OK)
        return 3;
    espeak_SetParameter(espeakRATE, voice.rate, 0);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_SetParameter(espeakRANGE, voice.range, 0);
    dsp::Buffer samples;
    gTarget = &samples;
    std::srand(1);
    // Marked-up text (tense syllables) goes in as SSML.
    const unsigned flags = espeakCHARS_UTF8 | (text.rfind("<speak>", 0) == 0 ? espeakSSML : 0u);
    const espeak_ERROR rc = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, flags, nullptr, nullptr);
    espeak_Synchronize();
    gTarget = nullptr;
    if (rc != EE_OK)
        return 4;
    const char* p = reinterpret_cast<const char*>(samples.data());
    std::size_t left = samples.size() * sizeof(float);
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 5;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}
} // namespace

bool Speaker::speak(const std::string& text, const Voice& voice, dsp::Buffer& out, std::string& error)
{
    out.clear();
    if (!start(error))
        return false;
    // The library carries state from one utterance to the next, so the same word would come out
    // differently depending on what this process said before. Each utterance is spoken in a child
    // of the freshly started library instead: every word sounds the same whatever the order.
    int fds[2];
    if (pipe(fds) != 0) {
        error = "cannot open a pipe for speech";
        return false;
    }
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        error = "cannot start a speech process";
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        const int status = speakInto(fds[1], text, voice);
        close(fds[1]);
        _exit(status);
    }
    close(fds[1]);
    std::vector<char> bytes;
    char buf[65536];
    while (true) {
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.insert(bytes.end(), buf, buf + n);
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        error = code == 3 ? "speech voice \"" + voice.language + "\" not found"
                          : "speech of \"" + text + "\" failed (" + std::to_string(code) + ")";
        return false;
    }
    out.resize(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    if (out.empty()) {
        error = "speech of \"" + text + "\" gave no sound";
        return false;
    }
    return true;
}
