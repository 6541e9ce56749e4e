/*
 * Queues review requests and launches and carries them out in Poll, so neither callback runs
 * inside the call that asked for it. Store page and network are checked at that Poll, not when the
 * request was made. Requests are answered before launches open the page, whichever was queued
 * first.
 */
#include "platform/DesktopReview.h"

#include "platform/IReachability.h"
#include "platform/IUrlOpener.h"
#include "platform/Log.h"

#include <utility>

namespace sk::platform {

DesktopReview::DesktopReview(IUrlOpener& urlOpener, const IReachability& reachability, std::string storePageUrl)
    : _urlOpener(urlOpener), _reachability(reachability), _storePageUrl(std::move(storePageUrl)) {}

void DesktopReview::RequestReviewFlow(RequestCallback onDone) { _requests.push_back(std::move(onDone)); }

void DesktopReview::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone) {
    _launches.push_back({info, std::move(onDone)});
}

void DesktopReview::Poll() {
    // Taken first, so operations started from a callback wait for the next Poll.
    std::vector<RequestCallback> requests = std::exchange(_requests, {});
    // Emptying both queues up front also keeps the loops valid, since a callback may push into the
    // members while they run. A launch started from a request callback therefore opens one Poll
    // later.
    std::vector<Launch> launches = std::exchange(_launches, {});
    for (RequestCallback& onDone : requests) {
        ReviewRequestResult result;
        if (_storePageUrl.empty()) {
            result.errorCode = kErrorNoStorePage;
            result.error = "no store page is set";
        } else if (!_reachability.IsNetworkAvailable()) {
            result.errorCode = kErrorNoNetwork;
            result.error = "no network";
        } else {
            result.info = ReviewInfo{_storePageUrl};
        }
        if (!result.Ok()) {
            Log::Info("review request failed: " + result.error);
        }
        if (onDone) {
            onDone(result);
        }
    }
    for (Launch& launch : launches) {
        // The result of Open is not looked at, so onDone runs even when no page opened.
        _urlOpener.Open(launch.info.storePageUrl);
        if (launch.onDone) {
            launch.onDone();
        }
    }
}

} // namespace sk::platform
