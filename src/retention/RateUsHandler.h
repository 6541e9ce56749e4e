#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace sk::platform {
class IReview;
}

namespace sk {

// Hands a review request of the rating prompt (OnStartReview) to the platform's in-app
// review: asks for a review flow and, when one is given, launches it. Errors end silently.
class RateUsHandler : public engine::Component {
public:
    // review must outlive the handler.
    explicit RateUsHandler(platform::IReview& review);

    // Requests and launches one review flow.
    void StartReview();

    // Review flows requested and launched so far (for the harness and tests).
    int Requested() const { return _requested; }
    int Launched() const { return _launched; }

    // Lifecycle: Start listens for review requests.
    void Start() override;

private:
    platform::IReview& _review;
    int _requested = 0;
    int _launched = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace sk
