#pragma once

#include "platform/IReview.h"

#include <deque>
#include <vector>

namespace sk::platform {

// Review double: requests complete on the next Poll with the scripted results in
// order (a success with "https://store.example/spoolknit" once the script is used
// up); launches are recorded and complete on the next Poll.
class ScriptedReview : public IReview {
public:
    void RequestReviewFlow(RequestCallback onDone) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone) override;
    void Poll() override;

    // Queues the result of a later request.
    void ScriptRequestResult(ReviewRequestResult result) { _script.push_back(std::move(result)); }
    // Queues a failed request with the given code and text.
    void ScriptRequestError(int errorCode, std::string error);

    // How many requests were made.
    int RequestCount() const { return _requestCount; }
    // The review info of every launch, oldest first.
    const std::vector<ReviewInfo>& Launched() const { return _launched; }
    // Requests and launches not yet completed.
    bool HasPending() const { return !_requests.empty() || !_launches.empty(); }

private:
    struct Launch {
        ReviewInfo info;
        LaunchCallback onDone;
    };

    std::deque<ReviewRequestResult> _script;
    std::vector<RequestCallback> _requests;
    std::vector<Launch> _launches;
    std::vector<ReviewInfo> _launched;
    int _requestCount = 0;
};

} // namespace sk::platform
