#include "lib/filemanager/Progress.h"

#include <gtest/gtest.h>

using namespace Quarn::FileManager;
using namespace Quarn::FileManager::Queue;

namespace {

constexpr double kUnknown = CProgress::kUnknownRate;

std::unique_ptr<CEntry> Download(uint32_t partition, uint32_t blocks) {
    return std::make_unique<CDownload>(SFileSpec(partition, 0, 0), blocks, CLocalFilePtr());
}

} // namespace

TEST(QueueProgress, StepsWithoutBlocksCountAsShares) {
    CProgress progress;
    CQueue queue(&progress);
    for (int i = 0; i < 3; ++i)
        queue.Enqueue(std::make_unique<CDelete>(SFileSpec(0, 0, i), 4));
    ICallback::SInfo info;
    info.isTimeKnown = true;
    const double expected[] = {33.0, 66.0, 100.0};
    for (const double percent : expected) {
        queue.Dequeue();
        progress.Get(0, info);
        EXPECT_EQ(info.percentQueue, percent);
        EXPECT_FALSE(info.isTimeKnown);
    }
    EXPECT_FALSE(progress.IsBlockBased());
}

TEST(QueueProgress, OneDownloadHalfWay) {
    CProgress progress;
    progress.OnConnect_SetBlockSize(1, 1024);
    CQueue queue(&progress);
    queue.Enqueue(Download(1, 100));
    const std::unique_ptr<CEntry> current = queue.Dequeue();
    EXPECT_EQ(progress.GetCnt(CProgress::kBlockDownload, 1), 0u);
    EXPECT_EQ(progress.GetCnt(CProgress::kBlockTotal, 1), 100u);

    ICallback::SInfo info;
    progress.Get(*current, 50.0, 200.0, info);
    EXPECT_EQ(info.percentFile, 50.0);
    EXPECT_EQ(info.rateKBps, 200.0);
    EXPECT_DOUBLE_EQ(info.percentQueue, 50.0);
    EXPECT_TRUE(info.isTimeKnown);
    EXPECT_DOUBLE_EQ(info.remainingSeconds, 0.25);

    CProgress::SRate rates;
    progress.RateCache_Get(CProgress::kRateDownload, 1, kUnknown, rates);
    EXPECT_EQ(rates.rates[CProgress::kRateDownload], 200.0);
    EXPECT_EQ(rates.rates[CProgress::kRateUpload], kUnknown);
    progress.RateCache_Get(CProgress::kRateDownload, 1, 200.0, rates);
    EXPECT_DOUBLE_EQ(rates.rates[CProgress::kRateUpload], 442.0 / 480.0 * 200.0);
    EXPECT_DOUBLE_EQ(rates.rates[CProgress::kRateErase], 475.0 / 480.0 * 200.0);
    EXPECT_DOUBLE_EQ(rates.rates[CProgress::kRateFormat], 530.0 / 480.0 * 200.0);
}

TEST(QueueProgress, NoMeasuredRateGivesNoTime) {
    CProgress progress;
    progress.OnConnect_SetBlockSize(0, 512);
    CQueue queue(&progress);
    queue.Enqueue(Download(0, 10));
    const std::unique_ptr<CEntry> current = queue.Dequeue();
    ICallback::SInfo info;
    info.remainingSeconds = 9.0;
    progress.Get(*current, 0.0, kUnknown, info);
    EXPECT_FALSE(info.isTimeKnown);
    EXPECT_EQ(info.remainingSeconds, 9.0);
    EXPECT_DOUBLE_EQ(info.percentQueue, 0.0);
}

TEST(QueueProgress, RemovedUnexecutedLowersTheTotal) {
    CProgress progress;
    progress.OnConnect_SetBlockSize(2, 100);
    CQueue queue(&progress);
    queue.Enqueue(Download(2, 10));
    queue.Enqueue(std::make_unique<CDownload>(SFileSpec(2, 0, 1), 30, CLocalFilePtr()));
    queue.Enqueue(std::make_unique<CErase>(2, 10));
    queue.Remove(queue.Find(SFileSpec(2, 0, 1)));
    EXPECT_EQ(progress.GetCnt(CProgress::kBlockTotal, 2), 20u);
    const std::unique_ptr<CEntry> done = queue.Dequeue();
    ICallback::SInfo info;
    progress.Get(2, info);
    EXPECT_DOUBLE_EQ(info.percentQueue, 50.0);
    EXPECT_FALSE(info.isTimeKnown);

    progress.Hack_DecreaseEraseBlockCnt(2, 4);
    EXPECT_EQ(progress.GetCnt(CProgress::kBlockErase, 2), 6u);
    EXPECT_EQ(progress.GetCnt(CProgress::kBlockTotal, 2), 16u);
}

TEST(QueueProgress, PartitionsOfUnknownSizeAreLeftOut) {
    CProgress progress;
    CQueue queue(&progress);
    queue.Enqueue(Download(3, 10));
    const std::unique_ptr<CEntry> current = queue.Dequeue();
    ICallback::SInfo info;
    progress.Get(*current, 40.0, 100.0, info);
    EXPECT_EQ(info.percentQueue, 0.0); // nothing to measure against, and no division by zero
    EXPECT_TRUE(info.isTimeKnown);
    EXPECT_EQ(info.remainingSeconds, 0.0);
}

TEST(QueueProgress, UploadRowsAndNames) {
    CProgress progress;
    CQueue queue(&progress);
    queue.Enqueue(std::make_unique<CUploadStream>(SFileSpec(5, 0, 0), 7, std::make_unique<CFile>(), nullptr));
    queue.Enqueue(std::make_unique<CFormat>(5, 3));
    EXPECT_EQ(progress.GetCnt(CProgress::kBlockUpload, 5), 7u);
    EXPECT_EQ(progress.GetCnt(CProgress::kBlockFormat, 5), 3u);
    EXPECT_EQ(progress.GetCnt(static_cast<CProgress::EBlock>(5), 5), 0u);
    queue.OnCreate();
    EXPECT_FALSE(progress.IsBlockBased());
    EXPECT_EQ(progress.GetCnt(CProgress::kBlockTotal, 5), 0u);

    EXPECT_EQ(CProgress::GetRateName(CProgress::kRateErase), "Erase");
    EXPECT_EQ(CProgress::GetRateName(static_cast<CProgress::ERate>(7)), "Unknown");
    EXPECT_EQ(CProgress::GetRate(kUploadTempFile), CProgress::kRateUpload);
    EXPECT_EQ(CProgress::GetRate(kDelete), CProgress::kNoRate);
    EXPECT_FALSE(IsBlockEntry(kDelete));
}
