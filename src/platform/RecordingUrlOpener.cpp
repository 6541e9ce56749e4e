/*
 * Sorts each address into the opened or refused list by asking WebUrl; nothing is launched.
 */
#include "platform/RecordingUrlOpener.h"

#include "platform/WebUrl.h"

namespace sk::platform {

bool RecordingUrlOpener::Open(const std::string& url) {
    if (!WebUrl::IsAllowed(url)) {
        _refused.push_back(url);
        return false;
    }
    _opened.push_back(url);
    return true;
}

} // namespace sk::platform
