#pragma once

#include <string>

// What the speech library is given to say, where its own reading of Korean falls short.

// The speech library says the tense consonants (ㄲ ㄸ ㅃ ㅆ ㅉ) almost or exactly like the plain ones, so
// 사 and 싸 came out as one sound. A tense syllable is said with a raised, pressed onset: the text is
// marked up so that each syllable with a tense initial is spoken higher and a little quicker, the cue a
// listener hears in Seoul speech. Text without one comes back unchanged.
std::string markTenseSyllables(const std::string& utf8);

// A word or letter said on its own, as a learner hears it from a teacher: the speech library read
// plain text with its pitch sinking to the floor of the voice and staying flat there over the last
// syllable. Given as marked-up text instead, it keeps a speaking pitch and ends on a short fall; the
// last syllable starts a little higher (+15 %), so it falls about four semitones. Tense syllables are
// marked as markTenseSyllables does. Text without a syllable comes back unchanged.
std::string sayAlone(const std::string& utf8);

// True for a precomposed Hangul syllable whose initial consonant is tense.
bool isTenseSyllable(char32_t c);

// A letter said on its own ends on one of the seven sounds a final consonant can have (낮 and 낟 end
// alike, 덟 ends in ㄹ). The library skips that rule for double finals and says the others so much
// alike that 낚 and 낮 came out as one sound, so a letter voice is spoken from the syllable with its
// final's sound: 낮 as 낟, 덟 as 덜, 읽 as 익. Anything but a precomposed syllable stays as it is.
std::string spokenLetter(const std::string& utf8);
