#include "retention/RateUsHandler.h"

#include "platform/IReview.h"
#include "retention/RetentionEvents.h"

#include <memory>

namespace sk {

RateUsHandler::RateUsHandler(platform::IReview& review) : _review(review) {}

void RateUsHandler::StartReview() {
    ++_requested;
    // The callbacks may outlive the handler: they hold a weak flag of its life.
    std::weak_ptr<bool> alive = _alive;
    _review.RequestReviewFlow([this, alive](const platform::ReviewRequestResult& result) {
        if (alive.expired() || !result.Ok()) return;
        _review.LaunchReviewFlow(*result.info, [this, alive] {
            if (!alive.expired()) ++_launched;
        });
    });
}

void RateUsHandler::Start() {
    Connect<events::OnStartReview>([this](const events::OnStartReview&) { StartReview(); });
}

} // namespace sk
