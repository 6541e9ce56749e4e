#pragma once

#include "platform/IReview.h"

#include <string>
#include <vector>

namespace sk::platform {

class IReachability;
class IUrlOpener;

// Desktop in-app review: a request succeeds when a store page address is set and
// the network is available; launching opens the store page in the browser. Both
// complete on the next Poll.
class DesktopReview : public IReview {
public:
    DesktopReview(IUrlOpener& urlOpener, const IReachability& reachability, std::string storePageUrl);

    void RequestReviewFlow(RequestCallback onDone) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone) override;
    void Poll() override;

    // Error codes of a failed request.
    static constexpr int kErrorNoStorePage = 1;
    static constexpr int kErrorNoNetwork = 2;

private:
    struct Launch {
        ReviewInfo info;
        LaunchCallback onDone;
    };

    IUrlOpener& _urlOpener;
    const IReachability& _reachability;
    std::string _storePageUrl;
    std::vector<RequestCallback> _requests;
    std::vector<Launch> _launches;
};

} // namespace sk::platform
