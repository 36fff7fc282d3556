/*
 * Parses the plain-http addresses the viewer fetches, after turning every backslash into a slash.
 * readWebUrl splits the address into scheme, host, port and path and reports a kind of fault.
 * parseWebUrl turns that fault into an exception, and hostOfUrl turns it into an empty host.
 * dayFileUrl builds a day file's address from the base in the same way.
 */
#include "WebUrl.h"

#include <algorithm>
#include <cctype>

#include "base/Errors.h"

namespace lumetra {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string slashed(std::string s) {
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

}  // namespace

std::string dayFileUrl(const std::string& baseUrl, const std::string& fileName) {
    return slashed(baseUrl + "\\" + fileName);
}

namespace {

enum class UrlFault { None, Https, NotHttp };

UrlFault readWebUrl(const std::string& url, WebUrl& out) {
    const auto schemeEnd = url.find("://");
    const std::string scheme = schemeEnd == std::string::npos ? "" : lower(url.substr(0, schemeEnd));
    if (scheme == "https") return UrlFault::Https;
    // A missing "://" leaves the scheme empty and returns here, so the offsets below are never
    // computed from npos.
    if (scheme != "http") return UrlFault::NotHttp;

    const std::size_t authorityStart = schemeEnd + 3;
    const std::size_t pathStart = std::min(url.find('/', authorityStart), url.size());
    std::string authority = url.substr(authorityStart, pathStart - authorityStart);
    // Credentials in the address are never sent.
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);

    std::string portText;
    const auto bracket = authority.find(']');
    // The colon is looked for only after a closing bracket, so a bracketed IPv6 host such as
    // [::1]:8080 keeps its inner colons and yields port 8080.
    const auto colon = authority.find(':', bracket == std::string::npos ? 0 : bracket);
    if (colon != std::string::npos) {
        portText = authority.substr(colon + 1);
        authority.resize(colon);
    }
    out.host = authority;
    if (out.host.empty() || out.host.find_first_of(" \t") != std::string::npos) return UrlFault::NotHttp;
    if (!portText.empty()) {
        // At most five digits are checked before stoi; 0 and 65536 pass this check and are then
        // refused by the range test.
        if (portText.size() > 5 ||
            !std::all_of(portText.begin(), portText.end(), [](unsigned char c) { return std::isdigit(c); }))
            return UrlFault::NotHttp;
        out.port = std::stoi(portText);  // at most five digits: no throw
        if (out.port < 1 || out.port > 65535) return UrlFault::NotHttp;
    }
    // Without a slash after the host, the path is "/".
    out.path = pathStart < url.size() ? url.substr(pathStart) : "/";
    return UrlFault::None;
}

}  // namespace

WebUrl parseWebUrl(const std::string& rawUrl) {
    const std::string url = slashed(rawUrl);
    WebUrl out;
    switch (readWebUrl(url, out)) {
        case UrlFault::Https:
            throw LumetraError(msg::HttpsNotSupported);
        case UrlFault::NotHttp:
            fail(msg::NotAnHttpUrl, url);
        case UrlFault::None:
            break;
    }
    return out;
}

std::string hostOfUrl(const std::string& url) {
    WebUrl out;
    return readWebUrl(slashed(url), out) == UrlFault::None ? out.host : std::string();
}

}  // namespace lumetra
