// The delayed invalidation: reports coalesced while they keep coming, handed over once
// quiet, and retried while the receiver is busy. The timer is driven by hand.
#include "lib/protocolmanager/DelayedInvalidate.h"

#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

namespace {

using Quarn::FileManager::SFileSpec;
using Quarn::ProtocolManager::CInvalidate;
using Quarn::ProtocolManager::IInvalidate;
using Quarn::ProtocolManager::SInvalidate;

// Writes down every offer, including those it refuses, so the tests can count attempts as well as
// deliveries. Clearing the flag plays a receiver that is busy.
class CReceiver : public IInvalidate {
public:
    bool Invalidate_OnSend(const std::vector<SInvalidate>& list) override {
        offers.push_back(list);
        return takes;
    }
    std::vector<std::vector<SInvalidate>> offers;
    bool takes = true;
};

// "P3" for a partition, "3/1/7" for a file.
std::vector<std::string> Describe(const std::vector<SInvalidate>& list) {
    std::vector<std::string> items;
    for (const SInvalidate& item : list)
        items.push_back(item.isPartition
                            ? "P" + std::to_string(item.spec.partition)
                            : std::to_string(item.spec.partition) + "/" + std::to_string(item.spec.bank) +
                                  "/" + std::to_string(item.spec.location));
    return items;
}

class DelayedInvalidateTest : public testing::Test {
protected:
    // The timer must be one-shot: each wait is started anew, with the normal delay after a report
    // or the retry delay after a refusal.
    void ExpectWaiting(int ms) {
        EXPECT_TRUE(invalidate.IsRunning());
        EXPECT_EQ(invalidate.GetInterval(), ms);
        EXPECT_TRUE(invalidate.IsOneShot());
    }

    // The timer needs the toolkit running before it is made.
    struct SToolkit {
        SToolkit() { TestSupport::EnsureToolkit(); }
    } toolkit;
    // The receiver is passed by reference, so it is declared before the object that uses it and
    // outlives it.
    CReceiver receiver;
    CInvalidate invalidate{receiver};
};

TEST_F(DelayedInvalidateTest, FileReportsAreHandedOverTogetherOnceQuiet) {
    invalidate.Enqueue(SFileSpec{3, 1, 7});
    invalidate.Enqueue(SFileSpec{3, 1, 8});
    invalidate.Enqueue(SFileSpec{3, 2, 0});
    ExpectWaiting(CInvalidate::kDelayMs);
    // Reporting alone must not reach the receiver; only the expiry, called by hand next, hands the
    // list over.
    EXPECT_TRUE(receiver.offers.empty());
    invalidate.Notify();
    ASSERT_EQ(receiver.offers.size(), 1u);
    EXPECT_EQ(Describe(receiver.offers[0]), (std::vector<std::string>{"3/1/7", "3/1/8", "3/2/0"}));
}

TEST_F(DelayedInvalidateTest, APartitionCoversItsFilesBeforeAndAfter) {
    invalidate.Enqueue(SFileSpec{3, 1, 7});
    invalidate.Enqueue(SFileSpec{4, 0, 1});
    invalidate.Enqueue(SFileSpec{3, 1, 8});
    // Reporting the whole partition removes its files 3/1/7 and 3/1/8, which are already waiting,
    // and keeps 4/0/1. The later file 3/5/5 and the repeated 3 are then covered and add nothing,
    // which leaves "4/0/1" and "P3".
    invalidate.Enqueue(3);
    invalidate.Enqueue(SFileSpec{3, 5, 5});
    invalidate.Enqueue(3);
    EXPECT_EQ(Describe(invalidate.GetPending()), (std::vector<std::string>{"4/0/1", "P3"}));
    EXPECT_TRUE(invalidate.IsEnqueued(3));
    // The question is about an entry of its own, not about coverage: the file is gone from the
    // list, so the answer is false although its partition is waiting.
    EXPECT_FALSE(invalidate.IsEnqueued(SFileSpec{3, 1, 7}));
    EXPECT_TRUE(invalidate.IsEnqueued(SFileSpec{4, 0, 1}));
}

TEST_F(DelayedInvalidateTest, TheSameFileIsPendingOnce) {
    invalidate.Enqueue(SFileSpec{1, 2, 3});
    invalidate.Enqueue(SFileSpec{1, 2, 3});
    EXPECT_EQ(invalidate.GetPending().size(), 1u);
}

TEST_F(DelayedInvalidateTest, ARefusedHandOverIsRetriedLaterAndLosesNothing) {
    receiver.takes = false;
    invalidate.Enqueue(2);
    // The refused list stays pending, and the timer starts again with the retry delay instead of
    // the first one.
    invalidate.Notify();
    ExpectWaiting(CInvalidate::kRetryMs);
    EXPECT_TRUE(invalidate.IsPending());
    // Sending directly while refused answers false and also waits for another retry. With the two
    // expiries this makes three offers, so the accepted one has index 2.
    EXPECT_FALSE(invalidate.Send());
    ExpectWaiting(CInvalidate::kRetryMs);
    receiver.takes = true;
    invalidate.Notify();
    ASSERT_EQ(receiver.offers.size(), 3u);
    EXPECT_EQ(Describe(receiver.offers[2]), (std::vector<std::string>{"P2"}));
}

TEST_F(DelayedInvalidateTest, NothingPendingOffersNothing) {
    // False also means that there was nothing to send, so it does not by itself tell of a refusal.
    EXPECT_FALSE(invalidate.Send());
    invalidate.Notify();
    EXPECT_TRUE(receiver.offers.empty());
    EXPECT_FALSE(invalidate.IsRunning());
}

TEST_F(DelayedInvalidateTest, ResetDropsEverythingAndStopsTheTimer) {
    invalidate.Enqueue(1);
    invalidate.Reset();
    EXPECT_FALSE(invalidate.IsPending());
    EXPECT_FALSE(invalidate.IsRunning());
    // An expiry that still arrives after the reset finds an empty list and must not offer it.
    invalidate.Notify();
    EXPECT_TRUE(receiver.offers.empty());
}

} // namespace
