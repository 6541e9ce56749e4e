#pragma once

#include <functional>
#include <optional>
#include <string>

namespace sk::platform {

// What a successful review-flow request hands back; passed to LaunchReviewFlow.
struct ReviewInfo {
    std::string storePageUrl; // the page the flow leads to
};

// Outcome of a review-flow request: review info, or an error code and text.
struct ReviewRequestResult {
    std::optional<ReviewInfo> info;
    int errorCode = 0; // 0 with info; non-zero on error
    std::string error;

    bool Ok() const { return info.has_value(); }
};

// The platform's in-app review. Both operations complete later, on a later
// Poll() (one per frame), never inside the call.
class IReview {
public:
    using RequestCallback = std::function<void(const ReviewRequestResult&)>;
    using LaunchCallback = std::function<void()>;

    virtual ~IReview() = default;

    // Asks for a review flow; onDone gets review info or an error.
    virtual void RequestReviewFlow(RequestCallback onDone) = 0;
    // Shows the review flow described by info; onDone runs when it has finished
    // (the game does not learn whether a review was left).
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone) = 0;
    // Completes the operations started before this call; called by the app once
    // per frame. Operations started from a callback complete on a later Poll.
    virtual void Poll() = 0;
};

} // namespace sk::platform
