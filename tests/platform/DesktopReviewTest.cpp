/*
 * Runs the review flow against a recording URL opener and a fake network. Requests and launches
 * only queue work; Poll completes it and runs the callbacks, and a launch then opens the store
 * page.
 */
#include "platform/DesktopReview.h"

#include "platform/FakeReachability.h"
#include "platform/RecordingUrlOpener.h"

#include <gtest/gtest.h>

namespace sk::platform {
namespace {

class DesktopReviewTest : public ::testing::Test {
protected:
    RecordingUrlOpener urls;
    FakeReachability network;
};

TEST_F(DesktopReviewTest, RequestThenLaunchCompleteOnLaterPolls) {
    DesktopReview review(urls, network, "https://store.example/spoolknit");
    std::vector<std::string> steps;
    review.RequestReviewFlow([&](const ReviewRequestResult& result) {
        ASSERT_TRUE(result.Ok());
        steps.push_back("requested");
        // Launching from inside the request's callback is allowed. The info is read only after Ok
        // has been checked, as a failed request carries an error instead.
        review.LaunchReviewFlow(*result.info, [&] { steps.push_back("launched"); });
    });
    EXPECT_TRUE(steps.empty()) << "never inside the call";
    review.Poll();
    EXPECT_EQ(steps, std::vector<std::string>{"requested"});
    EXPECT_TRUE(urls.Opened().empty()) << "a launch started from a callback waits for the next poll";
    review.Poll();
    EXPECT_EQ(steps, (std::vector<std::string>{"requested", "launched"}));
    EXPECT_EQ(urls.Opened(), std::vector<std::string>{"https://store.example/spoolknit"});
    review.Poll();
    EXPECT_EQ(steps.size(), 2u) << "each completes once";
}

TEST_F(DesktopReviewTest, RequestFailsWithoutStorePageOrNetwork) {
    DesktopReview noPage(urls, network, "");
    DesktopReview page(urls, network, "https://store.example/spoolknit");
    std::vector<int> codes;
    const auto record = [&](const ReviewRequestResult& result) {
        EXPECT_FALSE(result.Ok());
        EXPECT_FALSE(result.error.empty());
        codes.push_back(result.errorCode);
    };
    noPage.RequestReviewFlow(record);
    noPage.Poll();
    // Taken offline only after the first request has completed, so each failure has a single cause
    // and the codes arrive in a known order.
    network.SetOverride(false);
    page.RequestReviewFlow(record);
    page.Poll();
    EXPECT_EQ(codes, (std::vector<int>{DesktopReview::kErrorNoStorePage, DesktopReview::kErrorNoNetwork}));
    EXPECT_TRUE(urls.Opened().empty());
}

} // namespace
} // namespace sk::platform
