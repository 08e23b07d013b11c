/*
 * Checks an address, passes it to the subclass's OpenChecked and logs the outcome; Open makes the
 * check before any subclass is called.
 */
#include "platform/url_opener.h"

#include <SDL.h>

#include <algorithm>

#include "log/log.h"

namespace eng {

bool UrlOpener::IsAllowed(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    // The scheme alone is refused, and capitals do not match. The unsigned cast below keeps UTF-8
    // bytes from comparing as negative and being taken for control characters.
    if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
    // No spaces or control characters: one plain address.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 127; });
}

bool UrlOpener::Open(std::string_view url, Log& log) {
    if (!IsAllowed(url)) {
        log.Warning("[Browser] not an https address, not opened: " + std::string(url));
        return false;
    }
    if (!OpenChecked(std::string(url))) {
        log.Warning("[Browser] the system could not open " + std::string(url));
        return false;
    }
    log.Info("[Browser] opened " + std::string(url));
    return true;
}

bool SystemUrlOpener::OpenChecked(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace eng
