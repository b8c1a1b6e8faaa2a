#pragma once

namespace eng {

// Device languages in the engine's numbering; stored settings and game logic
// compare these numbers, so the values never change.
enum class LanguageType : int {
    English = 0,
    Chinese = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Dutch = 6,
    Russian = 7,
    Korean = 8,
    Japanese = 9,
    Hungarian = 10,
    Portuguese = 11,
    Arabic = 12,
    Norwegian = 13,
    Polish = 14,
    Turkish = 15,
    Ukrainian = 16,
    Romanian = 17,
    Bulgarian = 18,
};

// Target platforms in the engine's numbering (4 and 5 are the two iOS platforms).
enum class TargetPlatform : int {
    Windows = 0,
    Linux = 1,
    Mac = 2,
    Android = 3,
    IPhone = 4,
    IPad = 5,
};

// Device queries. On the desktop the language comes from LC_ALL, LC_MESSAGES or
// LANG (first one set; "ja_JP.UTF-8" is Japanese, unknown or "C" is English) and
// the platform is Linux; both can be overridden (tests, the desktop's options).
class Device {
public:
    static LanguageType getCurrentLanguage();
    static int getCurrentLanguageNumber() { return static_cast<int>(getCurrentLanguage()); }
    static void setCurrentLanguage(LanguageType language);
    static void setCurrentLanguage(int languageNumber);
    // Forgets an override: the language is read from the environment again.
    static void resetCurrentLanguage();
    // Maps a locale name such as "fr_FR.UTF-8" or "es" to a language.
    static LanguageType languageFromLocale(const char* locale);

    static TargetPlatform getTargetPlatform();
    static int getTargetPlatformNumber() { return static_cast<int>(getTargetPlatform()); }
    static void setTargetPlatform(TargetPlatform platform);
    static void resetTargetPlatform();
};

} // namespace eng
