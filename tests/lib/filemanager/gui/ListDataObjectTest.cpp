// The drag block of rows dragged between panes: the big-endian words the sender writes and
// the lengths and counts the receiver takes or refuses.
#include "lib/filemanager/gui/ListDataObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Quarn::FileManager::View::IDListDataObject;

// Writes each word high byte first and then appends extra filler bytes that complete no word.
// Block({7}, 3) gives 00 00 00 07 EE EE EE, seven bytes, one short of a two-word header.
std::vector<uint8_t> Block(std::initializer_list<uint32_t> words, size_t extra = 0) {
    std::vector<uint8_t> bytes;
    for (const uint32_t word : words)
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(word >> shift));
    bytes.resize(bytes.size() + extra, 0xEE);
    return bytes;
}

TEST(IDListDataObject, SenderWritesPartitionCountAndEveryRowBigEndian) {
    IDListDataObject data(3);
    EXPECT_EQ(data.GetFormat().GetId(), "public.text");
    // The partition and the row count take 8 bytes even without rows, and each Add brings 8 more,
    // so two rows make 8 + 2 * 8 = 24.
    EXPECT_EQ(data.GetDataSize(), 8u);
    data.Add(1, 5);
    data.Add(2, 0);
    ASSERT_EQ(data.GetDataSize(), 24u);
    std::vector<uint8_t> bytes(data.GetDataSize());
    EXPECT_TRUE(data.GetDataHere(bytes.data()));
    EXPECT_EQ(bytes,
              (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0, 0}));
    ASSERT_EQ(data.GetSpecList().size(), 2u);
    EXPECT_EQ(data.GetSpecList()[1].partition, 3u);
}

TEST(IDListDataObject, ReceiverTakesOnlyBlocksWhoseCountFitsTheLength) {
    // A block is taken when its length is at least 8 + 8 * count, and bytes past that are ignored.
    // {9, 1, 2, 3} with one extra byte has 17 and needs 16; {6, 2, 1, 1} has 16 and needs 24. With
    // a count of 0xFFFFFFFF the sum wraps to 0 in 32 bits, so this case catches a length check
    // done in that width.
    const struct {
        const char* what;
        std::vector<uint8_t> block;
        bool taken;
        uint32_t partition;
        std::vector<std::pair<uint32_t, uint32_t>> rows;
    } cases[] = {
        {"shorter than two words", Block({7}, 3), false, 0xFFFFFFFF, {}},
        {"no rows", Block({4, 0}), true, 4, {}},
        {"no rows and seven bytes more", Block({4, 0}, 7), true, 4, {}},
        {"one row and a byte more", Block({9, 1, 2, 3}, 1), true, 9, {{2, 3}}},
        {"two rows announced, one there", Block({6, 2, 1, 1}), false, 6, {}},
        {"count beyond the length", Block({5, 0xFFFFFFFF}), false, 5, {}},
        {"two rows", Block({1, 2, 0, 4, 3, 0}), true, 1, {{0, 4}, {3, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IDListDataObject data;
        EXPECT_EQ(data.SetData(c.block.size(), c.block.data()), c.taken);
        EXPECT_EQ(data.GetPartition(), c.partition) << "the partition word stays even when refused";
        std::vector<std::pair<uint32_t, uint32_t>> rows;
        for (const auto& spec : data.GetSpecList()) {
            EXPECT_EQ(spec.partition, c.partition);
            rows.emplace_back(spec.bank, spec.location);
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(data.IsValid(), c.taken);
        EXPECT_FALSE(data.IsValid()) << "reading the flag clears it";
    }
}

TEST(IDListDataObject, RefusedBlockLeavesTheFlagOfAnEarlierOne) {
    IDListDataObject data;
    const auto good = Block({2, 1, 0, 7});
    // Two rows need 24 bytes and this block has 16. The refusal empties the list but leaves the
    // flag set by the good block, so a true flag can go with no rows.
    const auto bad = Block({3, 2, 0, 7});
    ASSERT_TRUE(data.SetData(good.size(), good.data()));
    EXPECT_FALSE(data.SetData(bad.size(), bad.data()));
    EXPECT_TRUE(data.GetSpecList().empty());
    EXPECT_TRUE(data.IsValid());
}

} // namespace
