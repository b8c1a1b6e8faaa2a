#pragma once

#include <string>

// Voice families of the play modes: which set of word voices a mode speaks.
enum VoiceFamily { Voice_None = 0, Voice_Noun = 1, Voice_Verb = 2, Voice_Talk = 3 };

VoiceFamily VoiceFamilyOfMode(int mode);

// File name of word number n of group g in the family; "" when the group has no voices.
std::string WordVoiceFile(VoiceFamily family, int group, int n);

// File name of a letter's voice: "yomi_%d.mp3".
std::string LetterVoiceFile(int letterNum);

// Plays a voice once at full volume when sound effects are on and the file exists.
void PlayVoiceFile(const std::string& name);
