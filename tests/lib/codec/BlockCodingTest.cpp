/*
 * Exercises the block format at three levels: the 24-bit header, the packing of residuals into
 * words, and whole streams of blocks closed by a stop header. Writing puts the header first and
 * then the residuals with the same width, count and channels; reading takes the header back and
 * passes it to a CBlockDecoder, which learns from it how many bits follow. One decoder has to read
 * a stream in order, because predictions reach into samples of earlier blocks. Literal bytes are
 * compared besides round trips, so an error that writer and reader share still shows.
 */
#include "SectionFixtures.h"

#include "lib/codec/vz1/BlockCoding.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace Quarn::Codec;
using namespace Quarn::Codec::VZ1;
using namespace Dufa::VeskSmp;

namespace {

using CodecTest::Bytes;

// The residuals of a block: each sample minus the prediction of the order from the channel's history.
std::vector<int32_t> Residuals(const std::vector<int32_t>& samples, size_t first, uint32_t count,
                               uint32_t order, uint32_t channels) {
    // The sums run in unsigned arithmetic, where overflow wraps instead of being undefined; the
    // casts back to signed are there for the same reason.
    std::vector<int32_t> residuals(count);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t n = first + i;
        uint32_t prediction = 0;
        for (uint32_t k = 0; k < order; ++k) {
            // History is taken from the same channel: in stereo at order 2, sample 5 is predicted
            // as 2 * samples[3] - samples[1]. Positions before the start count as 0, like the
            // history of a fresh decoder.
            const ptrdiff_t at = static_cast<ptrdiff_t>(n) - static_cast<ptrdiff_t>((k + 1) * channels);
            const int32_t past = at >= 0 ? samples[static_cast<size_t>(at)] : 0;
            prediction += static_cast<uint32_t>(CFilter::g_coeff[order][k]) * static_cast<uint32_t>(past);
        }
        residuals[i] = static_cast<int32_t>(static_cast<uint32_t>(samples[n]) - prediction);
    }
    return residuals;
}

// The count covers all channels together, so a stereo block of 64 holds 32 frames.
struct SBlock {
    uint32_t count, order, width;
};

} // namespace

TEST(BlockCoding, HeaderFieldsAndStopHeaders) {
    DOdiStreamMemory stream(std::vector<uint8_t>{0x00, 0x08, 0x81, 0x23});
    CBlockHdr hdr;
    hdr.Read(kSharc, stream);
    // From the top, 0x088123 splits into 1 bit linear, 4 bits width less one, 1 bit loop mark, 4
    // bits order and 14 bits count. The width field holds 1 and so means 2, and the low 14 bits
    // are 0x123, which is 291.
    EXPECT_FALSE(hdr.GetLinearMode());
    EXPECT_EQ(hdr.GetBitWidth(), 2u);
    EXPECT_FALSE(hdr.GetLoopMark());
    EXPECT_EQ(hdr.GetFilterOrder(), 2u);
    EXPECT_EQ(hdr.GetSampleCnt(), 291u);
    EXPECT_FALSE(hdr.IsStop());

    // A stop header has the linear bit set and a width field of 0, meaning width 1. Its count here
    // is one word's bits per channel: 32 for mono and 64 for stereo on kSharc, 24 for mono on
    // kFreescale.
    EXPECT_EQ(CBlockHdr::S_Stop(kSharc, 1).GetValue(), 0x800020u);
    EXPECT_EQ(CBlockHdr::S_Stop(kSharc, 2).GetValue(), 0x800040u);
    EXPECT_EQ(CBlockHdr::S_Stop(kFreescale, 1).GetValue(), 0x800018u);
    EXPECT_TRUE(CBlockHdr::S_Stop(kFreescale, 1).IsStop());
    // Neither the loop mark nor an unusual count keeps a header from being a stop, while the next
    // case shows that a linear block of width 2 is ordinary data.
    EXPECT_TRUE(CBlockHdr(true, true, 1, 0, 7).IsStop());
    EXPECT_FALSE(CBlockHdr(true, false, 2, 0, 32).IsStop());
    // All fields at their maximum fill the 24 bits exactly, so no two fields overlap and no gap is
    // left between them.
    EXPECT_EQ(CBlockHdr(true, true, 16, 15, 16383).GetValue(), 0xFFFFFFu);

    DOdiStreamMemory written;
    // The same value 0x24C064 takes four bytes with a leading zero on kSharc but three on
    // kFreescale, so a header must be read with the metric it was written with.
    CBlockHdr(false, true, 5, 3, 100).Write(kSharc, written);
    CBlockHdr(false, true, 5, 3, 100).Write(kFreescale, written);
    EXPECT_EQ(Bytes(written), (std::vector<uint8_t>{0x00, 0x24, 0xC0, 0x64, 0x24, 0xC0, 0x64}));
}

TEST(BlockCoding, CoefficientRowsAreBinomial) {
    for (uint32_t order = 0; order < kFilterOrderCnt; ++order) {
        int32_t binomial = 1; // C(order, k + 1), built up step by step
        for (uint32_t k = 0; k < 7; ++k) {
            // The division leaves no remainder at any step as long as the multiplication comes
            // first. For order 4 the values run 4, 6, 4, 1, which with alternating signs gives the
            // row 4, -6, 4, -1.
            binomial =
                k < order ? binomial * static_cast<int32_t>(order - k) / static_cast<int32_t>(k + 1) : 0;
            EXPECT_EQ(CFilter::g_coeff[order][k], (k % 2 ? -1 : 1) * binomial) << order << "/" << k;
        }
    }
    EXPECT_EQ(CFilter::g_coeff[4][3], -1);
    CFilter filter;
    filter.SetOrder(2);
    filter.Put(10);
    filter.Put(13);
    // Order 2 continues the line through the last two values: 2 * 13 - 10 predicts 16, and the
    // residual 1 makes it 17. Tick also stores its result, so the newest value sits at index 31
    // and 13 has moved down to 30.
    EXPECT_EQ(filter.Tick(1), 2 * 13 - 10 + 1);
    EXPECT_EQ(filter.GetAt(31), 17);
    EXPECT_EQ(filter.GetAt(30), 13);
}

TEST(BlockCoding, SequentialPackingWordCountsAndZeroFill) {
    // Three bits times 32 samples fill three 32-bit words exactly. Seven bits times 5 are 35 bits,
    // which round up to two words whether a word has 32 or 24 bits.
    EXPECT_EQ(GetResidualWordCnt(kSharc, 3, 32, 1), 3u);
    EXPECT_EQ(GetResidualWordCnt(kSharc, 7, 5, 1), 2u);
    EXPECT_EQ(GetResidualWordCnt(kFreescale, 7, 5, 1), 2u);
    EXPECT_EQ(GetResidualWordCnt(kSharc_v4, 3, 64, 2), 6u);

    // 63 and -64 are the two ends of the signed 7-bit range, so a slip in masking or sign
    // extension would change them.
    const int32_t residuals[5] = {-1, 63, -64, 0, -1};
    DOdiStreamMemory stream;
    EXPECT_EQ(WriteResiduals(kSharc, stream, 7, residuals, 5, 1), 2u);
    // 1111111 0111111 1000000 0000000 1111 | 111 and 29 zero bits
    EXPECT_EQ(Bytes(stream), (std::vector<uint8_t>{0xFE, 0xFE, 0x00, 0x0F, 0xE0, 0x00, 0x00, 0x00}));

    Util::DOdiStreamRef view(stream);
    CBlockDecoder decoder(kSharc, 1);
    // At order 0 nothing is predicted, so the decoded samples must equal the residuals themselves.
    const int32_t* decoded = decoder.DecodeSamples(CBlockHdr(false, false, 7, 0, 5), view, view.GetSize());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(std::vector<int32_t>(decoded, decoded + 5), std::vector<int32_t>(residuals, residuals + 5));
    // The reader has to pass the 29 padding bits too, or the next header would be read from the
    // middle of a word.
    EXPECT_EQ(view.Tell(), 8u);
}

TEST(BlockCoding, PerChannelPackingAlternatesTheChannelsWords) {
    std::vector<int32_t> residuals(64);
    for (size_t i = 0; i < residuals.size(); i += 2)
        residuals[i] = -1; // channel 0 all ones, channel 1 all zeros
    DOdiStreamMemory stream;
    // Each channel has 32 values of 2 bits, which makes two words; the words are then written in
    // turn, one of channel 0 and one of channel 1.
    EXPECT_EQ(WriteResiduals(kSharc_v4, stream, 2, residuals.data(), 64, 2), 4u);
    EXPECT_EQ(Bytes(stream),
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
    // Without per-channel packing the same block is sequential.
    DOdiStreamMemory sequential;
    WriteResiduals(kSharc, sequential, 2, residuals.data(), 64, 2);
    // Samples alternate within the word here: 11 00 11 00 is 0xCC.
    EXPECT_EQ(Bytes(sequential)[0], 0xCC);
}

TEST(BlockCoding, BlocksDecodeBackToTheSamplesAcrossBlocks) {
    const SMetric* metrics[] = {&kSharc, &kSharc_v4, &kFreescale, &kVoid};
    // All counts are even so that they also form whole stereo frames. The block of 2 is shorter
    // than its order 3 and must lean on earlier blocks, 30 samples of 12 bits leave a 32-bit word
    // partly filled, and 16382 is the largest even count the 14-bit field can hold.
    const std::vector<SBlock> blocks = {{64, 0, 16}, {96, 1, 14}, {30, 2, 12}, {128, 4, 14}, {62, 7, 16},
                                        {2, 3, 16},  {40, 5, 16}, {4, 6, 16},  {50, 6, 16},  {16382, 1, 13}};
    // The fixed seed makes a failure repeatable.
    std::mt19937 rng(7);
    for (const SMetric* metric : metrics) {
        for (uint32_t channels : {1u, 2u}) {
            // A slow wave with a little noise, so that differences stay within the widths above.
            std::vector<int32_t> samples;
            for (const SBlock& block : blocks)
                for (uint32_t i = 0; i < block.count; ++i)
                    samples.push_back(static_cast<int32_t>(std::sin(samples.size() * 0.001) * 1500) +
                                      static_cast<int32_t>(rng() % 5) - 2);
            DOdiStreamMemory coded;
            size_t first = 0;
            for (const SBlock& block : blocks) {
                CBlockHdr(false, false, block.width, block.order, block.count).Write(*metric, coded);
                const auto residuals = Residuals(samples, first, block.count, block.order, channels);
                WriteResiduals(*metric, coded, block.width, residuals.data(), block.count, channels);
                first += block.count;
            }
            // The reading loop below ends on this header alone, so the stream must carry it.
            CBlockHdr::S_Stop(*metric, channels).Write(*metric, coded);

            // Skipping the blocks by their headers alone lands where decoding them does.
            Util::DOdiStreamRef skipped(coded);
            // Skipping works on a const decoder, so it adds nothing to the history; a decoder that
            // skipped a block could not predict the following one from it.
            const CBlockDecoder skipper(*metric, channels);
            for (const SBlock& block : blocks) {
                CBlockHdr hdr;
                hdr.Read(*metric, skipped);
                ASSERT_EQ(hdr.GetSampleCnt(), block.count);
                ASSERT_TRUE(skipper.SkipSamples(hdr, skipped, skipped.GetSize()));
            }
            CBlockHdr stop;
            stop.Read(*metric, skipped);
            EXPECT_TRUE(stop.IsStop());
            EXPECT_EQ(skipped.Tell(), skipped.GetSize());

            Util::DOdiStreamRef view(coded);
            CBlockDecoder decoder(*metric, channels);
            std::vector<int32_t> decoded;
            for (;;) {
                CBlockHdr hdr;
                hdr.Read(*metric, view);
                if (hdr.IsStop())
                    break;
                const int32_t* values = decoder.DecodeSamples(hdr, view, view.GetSize());
                ASSERT_NE(values, nullptr);
                decoded.insert(decoded.end(), values, values + hdr.GetSampleCnt());
            }
            EXPECT_EQ(decoded, samples) << metric->m_wordBits << " bits, " << channels << " channels";
            EXPECT_EQ(view.Tell(), view.GetSize());
        }
    }
}

TEST(BlockCoding, DamagedBlocksAreRefused) {
    DOdiStreamMemory coded;
    coded.PutZeros(64);
    Util::DOdiStreamRef view(coded);
    CBlockDecoder stereo(kSharc, 2);
    EXPECT_EQ(stereo.DecodeSamples(CBlockHdr(false, false, 4, 8, 4), view, 64), nullptr); // no coefficients
    EXPECT_EQ(stereo.DecodeSamples(CBlockHdr(false, false, 4, 1, 3), view, 64), nullptr); // partial frame
    EXPECT_EQ(stereo.DecodeSamples(CBlockHdr(false, false, 16, 1, 64), view, 64),
              nullptr); // 128 bytes needed
    // The refusals above must have left the position at 0 as well, since the first check of Tell
    // here would otherwise fail.
    for (const CBlockHdr& damaged : {CBlockHdr(false, false, 4, 8, 4), CBlockHdr(false, false, 4, 1, 3),
                                     CBlockHdr(false, false, 16, 1, 64)}) {
        EXPECT_FALSE(stereo.SkipSamples(damaged, view, 64));
        EXPECT_EQ(view.Tell(), 0u) << "a damaged block is not skipped";
    }
    // 32 samples of 16 bits are exactly the 64 bytes present, so the size limit itself is still
    // accepted.
    EXPECT_NE(stereo.DecodeSamples(CBlockHdr(false, false, 16, 1, 32), view, 64), nullptr);
    EXPECT_EQ(view.Tell(), 64u);
    CBlockDecoder many(kSharc, 3);
    // Rewinding rules out a lack of data: three samples form one whole frame of three channels, so
    // the refusal comes from the channel count.
    view.Seek(0);
    EXPECT_EQ(many.DecodeSamples(CBlockHdr(false, false, 4, 1, 3), view, 64), nullptr);
}

TEST(BlockCoding, FormatPeekAndMetrics) {
    struct Case {
        std::vector<uint8_t> bytes;
        EFormat format;
    };
    const Case cases[] = {
        {{'V', 'S', 'M', 'P', 0, 0, 0, 40}, kFormat4},
        {{'V', 'S', 'M', 'P', 0, 0, 0, 30}, kFormat3},
        {{'V', 'S', 'M', 'P', 0, 0, 0, 35}, kFormatNone},
        {{'V', 'Z', 'S', 0, 11}, kFormat2},
        {{'V', 'Z', 'S', 0, 8}, kFormat1},
        {{'V', 'Z', 'S', 0, 9}, kFormatNone},
        {{'V', 'Z', 'X', 0, 8}, kFormatNone},
        {{}, kFormatNone},
    };
    for (const Case& c : cases) {
        // The leading 0xAA is read first, so the peek starts at position 1 and has to return
        // there, even when nothing follows it.
        std::vector<uint8_t> bytes = {0xAA};
        bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
        DOdiStreamMemory stream(bytes);
        stream.GetU8();
        EXPECT_EQ(PeekFormat(stream), c.format);
        EXPECT_EQ(stream.Tell(), 1u);
    }

    // Addresses are compared because the result must be the shared metric object itself. In these
    // cases kFormat1 and kFormat2 give kFreescale whatever metric is asked for, while kFormat3 and
    // kFormat4 follow the request.
    EXPECT_EQ(&GetEncodeMetric(SCodec(kFormat1, kSubFormatA, kMetric32, 0)), &kFreescale);
    EXPECT_EQ(&GetEncodeMetric(SCodec(kFormat2, kSubFormatA, kMetricVoid, 0)), &kFreescale);
    EXPECT_EQ(&GetEncodeMetric(SCodec(kFormat3, kSubFormatA, kMetric24, 0)), &kFreescale);
    EXPECT_EQ(&GetEncodeMetric(SCodec(kFormat3, kSubFormatA, kMetric32, 0)), &kSharc);
    EXPECT_EQ(&GetEncodeMetric(SCodec(kFormat4, kSubFormatA, kMetric32, 0)), &kSharc_v4);
    EXPECT_EQ(&GetEncodeMetric(SCodec(kFormat4, kSubFormatA, kMetricVoid, 0)), &kVoid);
    EXPECT_EQ(&GetEncodeMetric(SCodec()), &kVoid);
    EXPECT_DOUBLE_EQ(kSharc_v4.m_lowestDensityMono, 2.0526315789473686);
    EXPECT_DOUBLE_EQ(kSharc_v4.m_lowestDensityStereo, 2.108108108108108);
}
