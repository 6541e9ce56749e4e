/*
 * Queues review requests and launches, and answers them only in Poll, as a service that completes
 * later would. Scripted results are used up in order, one per request.
 */
#include "platform/ScriptedReview.h"

#include <utility>

namespace sk::platform {

void ScriptedReview::RequestReviewFlow(RequestCallback onDone) {
    ++_requestCount;
    _requests.push_back(std::move(onDone));
}

void ScriptedReview::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone) {
    _launches.push_back({info, std::move(onDone)});
}

void ScriptedReview::ScriptRequestError(int errorCode, std::string error) {
    ReviewRequestResult result;
    result.errorCode = errorCode;
    result.error = std::move(error);
    _script.push_back(std::move(result));
}

void ScriptedReview::Poll() {
    // Both queues are emptied before any callback runs, so a callback may safely queue more work.
    // A launch asked for by a request callback therefore waits for the next Poll.
    std::vector<RequestCallback> requests = std::exchange(_requests, {});
    std::vector<Launch> launches = std::exchange(_launches, {});
    for (RequestCallback& onDone : requests) {
        ReviewRequestResult result;
        if (_script.empty()) {
            result.info = ReviewInfo{"https://store.example/spoolknit"};
        } else {
            // A request without a callback still uses up its scripted result.
            result = std::move(_script.front());
            _script.pop_front();
        }
        if (onDone) {
            onDone(result);
        }
    }
    for (Launch& launch : launches) {
        _launched.push_back(launch.info);
        if (launch.onDone) {
            launch.onDone();
        }
    }
}

} // namespace sk::platform
