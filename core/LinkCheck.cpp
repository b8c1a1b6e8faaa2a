/*
 * Judges a link by its text alone: length and scheme, then each byte, then the host and port cut
 * from the rest. The first failed test ends the check with false.
 */
#include "core/LinkCheck.hpp"

#include <algorithm>

namespace linkcheck {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

template <class Pred>
bool allOf(std::string_view s, Pred p)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), p);
}

} // namespace

bool isOpenableLink(std::string_view url)
{
    constexpr std::string_view scheme = "https://";
    if (url.size() > 2000 || url.substr(0, scheme.size()) != scheme)
        return false;
    // Read as unsigned, bytes from 0x80 up stay above 0x20 and pass here; in the host, the letter
    // test below still refuses them.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`')
            return false;
    const std::string_view rest = url.substr(scheme.size());
    const std::size_t end = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view host = rest.substr(0, end);
    if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        const std::string_view port = host.substr(colon + 1);
        if (port.size() > 5 || !allOf(port, isDigit))
            return false;
        host = host.substr(0, colon);
    }
    // No user part ("@"), no empty labels, letters and digits at both ends.
    if (!allOf(host, [](char c) { return isAlnum(c) || c == '-' || c == '.'; }))
        return false;
    // front() and back() need a non-empty host, which allOf has just ensured.
    return isAlnum(host.front()) && isAlnum(host.back()) && host.find("..") == std::string_view::npos;
}

} // namespace linkcheck
