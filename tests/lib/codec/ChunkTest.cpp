/*
 * Checks how a chunk turns samples into residuals for the orders it offers, measures the bits they
 * need and picks the best order. The residuals of an order are the differences of the order below,
 * taken within a channel. An SDiffState passed to the constructor carries the last values from one
 * chunk to the next, so chunks of a stroke must be built in order with the same state.
 */
#include "lib/codec/vz1/Chunk.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quarn::Codec::VZ1;

namespace {

std::vector<int32_t> Residuals(const CChunk& chunk, int32_t order) {
    const int32_t* values = chunk.GetResiduals(order);
    return std::vector<int32_t>(values, values + chunk.GetSampleCnt());
}

} // namespace

TEST(Chunk, ResidualsAreDifferencesPerChannelAndWidthsAtLeastTwo) {
    // A new state counts as silence before the stroke, which is why the first left residual stays
    // 1 at all orders.
    SDiffState state;
    // Stereo: left 1, 4, 9 (squares), right 0, 0, 0.
    const std::vector<int32_t> samples = {1, 0, 4, 0, 9, 0};
    CChunk chunk(samples.data(), 6, 2, state);
    EXPECT_EQ(Residuals(chunk, 0), samples);
    EXPECT_EQ(Residuals(chunk, 1), (std::vector<int32_t>{1, 0, 3, 0, 5, 0}));
    EXPECT_EQ(Residuals(chunk, 2), (std::vector<int32_t>{1, 0, 2, 0, 2, 0}));
    EXPECT_EQ(Residuals(chunk, 3), (std::vector<int32_t>{1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(Residuals(chunk, 4), (std::vector<int32_t>{1, 0, 0, 0, -1, 0}));
    // The largest value 9 needs 4 bits and a sign bit; at order 1 the largest is 5, which needs
    // one bit less.
    EXPECT_EQ(chunk.GetWidth(0), 5);
    EXPECT_EQ(chunk.GetWidth(1), 4);
    EXPECT_EQ(chunk.GetWidth(3), 2) << "width never goes below 2";
    EXPECT_EQ(chunk.GetWidth(4), 2);
    EXPECT_EQ(chunk.GetBestWidth(), 2);
    EXPECT_EQ(chunk.GetBestOrder(), 3) << "ties keep the lower order";
}

TEST(Chunk, HistoryRunsAcrossChunksAsIfTheStrokeWereOneChunk) {
    std::vector<int32_t> samples;
    for (int32_t i = 0; i < 30; ++i)
        samples.push_back((i * i * 7) % 101 - 50);
    for (unsigned channels : {1u, 2u}) {
        SDiffState whole;
        CChunk all(samples.data(), 30, channels, whole);
        SDiffState split;
        // Odd split sizes: a chunk always starts at channel 0, so stereo splits stay even.
        const unsigned sizes[] = {channels * 3, channels * 5, 30 - channels * 8};
        unsigned at = 0;
        for (unsigned size : sizes) {
            CChunk part(samples.data() + at, size, channels, split);
            for (int32_t order = 0; order < CChunk::kOrderCnt; ++order)
                EXPECT_EQ(Residuals(part, order), std::vector<int32_t>(all.GetResiduals(order) + at,
                                                                       all.GetResiduals(order) + at + size))
                    << "channels " << channels << " order " << order << " at " << at;
            at += size;
        }
        // Equal residuals could still hide a wrong state after the last part, which would harm the
        // chunk that follows.
        EXPECT_EQ(split.m_last, whole.m_last);
    }
}

TEST(Chunk, ExtremesWrapAndVeryWideChunksKeepOrderZero) {
    SDiffState state;
    const std::vector<int32_t> samples = {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
    // With silence before it, the first residual is INT32_MAX at all orders, so none of them gets
    // below 32 bits.
    CChunk chunk(samples.data(), 4, 1, state);
    EXPECT_EQ(Residuals(chunk, 1)[1], 1) << "INT32_MIN - INT32_MAX wraps to 1";
    EXPECT_EQ(chunk.GetWidth(0), 32);
    EXPECT_EQ(chunk.GetBestWidth(), 24) << "no order below the largest source depth: order 0 at 24";
    EXPECT_EQ(chunk.GetBestOrder(), 0);
}
