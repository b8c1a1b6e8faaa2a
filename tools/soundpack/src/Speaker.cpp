#include "Speaker.hpp"

#include <espeak-ng/speak_lib.h>

#include <cstring>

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

bool Speaker::speak(const std::string& text, const Voice& voice, dsp::Buffer& out, std::string& error)
{
    out.clear();
    if (!start(error))
        return false;
    if (espeak_SetVoiceByName(voice.language.c_str()) != EE_OK) {
        error = "speech voice \"" + voice.language + "\" not found";
        return false;
    }
    espeak_SetParameter(espeakRATE, voice.rate, 0);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_SetParameter(espeakRANGE, voice.range, 0);
    gTarget = &out;
    const espeak_ERROR rc = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                         espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    gTarget = nullptr;
    if (rc != EE_OK) {
        error = "speech of \"" + text + "\" failed";
        return false;
    }
    if (out.empty()) {
        error = "speech of \"" + text + "\" gave no sound";
        return false;
    }
    return true;
}
