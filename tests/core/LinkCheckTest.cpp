/*
 * Checks which links may be opened, first on the predicate isOpenableLink() and then on
 * NativeCodeLauncher, which passes a link to the shell or logs an error.
 */
#include "core/LinkCheck.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "engine/base/Log.hpp"
#include "tests/support/CoreFixture.hpp"

#include <gtest/gtest.h>

namespace {

struct LinkCase {
    const char* url;
    bool openable;
};

// A link must pass every rule, so most refused rows break just one. The host is checked label by
// label, which refuses an empty label or a leading hyphen, and a port must be all digits: 8443
// passes, 80x does not. Blanks, quotes and control characters are refused in the path as well as
// in the host.
TEST(LinkCheck, OnlyAbsoluteHttpsLinksWithAHostAreOpened)
{
    const LinkCase cases[] = {
        {"https://apps.example.com/android/details?id=com.example.app", true},
        {"https://example.com", true},
        {"https://shop.example.com:8443/jp/dp/B00", true},
        {"https://a.example/b", true},
        {"http://example.com/", false},            // not https
        {"http://a.example/b", false},
        {"javascript:alert(1)", false},            // another scheme
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https:///path", false},                  // no host
        {"https://", false},
        {"https://user@example.com/", false},      // a user part hides the host
        {"https://exa mple.com/", false},          // blank
        {"https://example.com/a\nb", false},       // control character
        {"https://a.example/\n", false},
        {"https://example.com/\"onload", false},   // quote
        {"https://-example.com/", false},
        {"https://example..com/", false},
        {"https://example.com:80x/", false},       // bad port
        {"HTTPS://example.com/", false},           // the scheme is written as the game writes it
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linkcheck::isOpenableLink(c.url), c.openable) << c.url;
}

class LauncherLinkTest : public testsupport::CoreTest {};

// Every link goes through the launcher: what is not openable never reaches the shell.
TEST_F(LauncherLinkTest, TheLauncherHandsOnOnlyOpenableLinks)
{
    std::vector<std::string> errors;
    // The sink writes into a local vector, so the old one is put back before the test ends.
    auto old = eng::Log::setSink([&](eng::LogLevel l, std::string_view tag, std::string_view msg) {
        if (l == eng::LogLevel::Error)
            errors.push_back(std::string(tag) + ": " + std::string(msg));
    });
    NativeCodeLauncher::launchUrl("javascript:alert(1)");
    NativeCodeLauncher::launchUrl("https://example.com/a b");
    NativeCodeLauncher::launchUrl("https://example.com/ok");
    eng::Log::setSink(old);
    EXPECT_EQ(shellCalls, std::vector<std::string>{"launchUrl https://example.com/ok"});
    // Two of the three links are refused, and each refusal leaves one error.
    EXPECT_EQ(errors.size(), 2u);
    // rfind() with position 0 can match only at the start, so this tests the tag that the sink put
    // before the message.
    for (const std::string& e : errors)
        EXPECT_EQ(e.rfind("BrowserLauncher: ", 0), 0u) << e;
}

} // namespace
