/*
 * Answers which language and platform the game runs on. An override, if one is set, wins over the
 * environment variables for the language and over the build target for the platform.
 */
#include "engine/platform/Device.hpp"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace eng {

namespace {

// An empty optional means no override. A plain value could not say that, because 0 is already
// English.
std::optional<LanguageType>& languageOverride()
{
    static std::optional<LanguageType> v;
    return v;
}

std::optional<TargetPlatform>& platformOverride()
{
    static std::optional<TargetPlatform> v;
    return v;
}

struct LocaleCode {
    const char* code;
    LanguageType language;
};

// Codes are lower case, as languageFromLocale compares them after lowering its input. Norwegian is
// listed under two codes.
constexpr LocaleCode kCodes[] = {
    {"en", LanguageType::English},   {"zh", LanguageType::Chinese},    {"fr", LanguageType::French},
    {"it", LanguageType::Italian},   {"de", LanguageType::German},     {"es", LanguageType::Spanish},
    {"nl", LanguageType::Dutch},     {"ru", LanguageType::Russian},    {"ko", LanguageType::Korean},
    {"ja", LanguageType::Japanese},  {"hu", LanguageType::Hungarian},  {"pt", LanguageType::Portuguese},
    {"ar", LanguageType::Arabic},    {"nb", LanguageType::Norwegian},  {"no", LanguageType::Norwegian},
    {"pl", LanguageType::Polish},    {"tr", LanguageType::Turkish},    {"uk", LanguageType::Ukrainian},
    {"ro", LanguageType::Romanian},  {"bg", LanguageType::Bulgarian},
};

// The first variable that is set and not empty decides alone, even if its language is unknown:
// LC_ALL=C with LANG=ja_JP.UTF-8 gives English, not Japanese.
LanguageType languageFromEnvironment()
{
    // POSIX precedence for messages: LC_ALL, then LC_MESSAGES, then LANG.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v)
            return Device::languageFromLocale(v);
    }
    return LanguageType::English;
}

} // namespace

LanguageType Device::languageFromLocale(const char* locale)
{
    if (!locale)
        return LanguageType::English;
    // The language is the part before '_', '-', '.' or '@' ("ja_JP.UTF-8", "pt-BR").
    std::string code;
    for (const char* p = locale; *p && *p != '_' && *p != '-' && *p != '.' && *p != '@'; ++p)
        code += static_cast<char>(*p >= 'A' && *p <= 'Z' ? *p - 'A' + 'a' : *p);
    // The whole code must match: "PT-br" is cut and lowered to "pt" and gives Portuguese, while
    // "fra" does not match "fr" and falls through to English.
    for (const auto& c : kCodes)
        if (code == c.code)
            return c.language;
    return LanguageType::English;
}

LanguageType Device::getCurrentLanguage()
{
    if (languageOverride())
        return *languageOverride();
    return languageFromEnvironment();
}

void Device::setCurrentLanguage(LanguageType language)
{
    languageOverride() = language;
}

void Device::setCurrentLanguage(int languageNumber)
{
    // The number is stored as given, so getCurrentLanguageNumber() returns the same number even if
    // no enumerator has it.
    languageOverride() = static_cast<LanguageType>(languageNumber);
}

void Device::resetCurrentLanguage()
{
    languageOverride().reset();
}

TargetPlatform Device::getTargetPlatform()
{
    if (platformOverride())
        return *platformOverride();
#if defined(__ANDROID__)
    return TargetPlatform::Android;
#elif defined(_WIN32)
    return TargetPlatform::Windows;
#elif defined(__APPLE__)
    return TargetPlatform::Mac;
#else
    return TargetPlatform::Linux;
#endif
}

void Device::setTargetPlatform(TargetPlatform platform)
{
    platformOverride() = platform;
}

void Device::resetTargetPlatform()
{
    platformOverride().reset();
}

} // namespace eng
