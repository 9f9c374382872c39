// The frames of the socket bus: what is sent decodes to itself, and what does not fit the
// rules is refused, however it is cut.
#include "lib/usb/socket/SocketFrame.h"

#include <gtest/gtest.h>

namespace {

using namespace Quarn::USB::Socket;

// Encode() writes a four-byte length in front of the body, while Decode() takes the body alone, so
// the prefix is cut off here.
std::vector<uint8_t> Body(const SFrame& frame) {
    std::vector<uint8_t> encoded = frame.Encode();
    return {encoded.begin() + 4, encoded.end()};
}

TEST(SocketFrameTest, AFrameDecodesToItself) {
    SFrame frame(EKind::kCompleted, 0x01020304);
    frame.Put32(7).Put8(2).Put16(0xBEEF).PutBytes({1, 2, 3});
    const std::vector<uint8_t> encoded = frame.Encode();
    // The header is four bytes of length, one of kind and four of sequence. The length comes low
    // byte first and counts what follows it, not itself, so three zero bytes after the first one
    // hold only while the body stays under 256 bytes.
    ASSERT_EQ(encoded.size(), 4u + 5u + frame.fields.size());
    EXPECT_EQ(std::vector<uint8_t>(encoded.begin(), encoded.begin() + 5),
              (std::vector<uint8_t>{static_cast<uint8_t>(encoded.size() - 4), 0, 0, 0,
                                    static_cast<uint8_t>(EKind::kCompleted)}));

    const std::optional<SFrame> decoded = SFrame::Decode(Body(frame));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->kind, EKind::kCompleted);
    EXPECT_EQ(decoded->sequence, 0x01020304u);
    CFieldReader fields(*decoded);
    EXPECT_EQ(fields.Get32(), 7u);
    EXPECT_EQ(fields.Get8(), 2u);
    EXPECT_EQ(fields.Get16(), 0xBEEFu);
    EXPECT_EQ(fields.GetBytes(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(fields.Done());
}

TEST(SocketFrameTest, BodiesTooShortOrOfNoKnownKindAreRefused) {
    // The first two bodies are shorter than the five bytes of kind and sequence. The next two are
    // long enough, but 0 and 13 are no kinds.
    for (const std::vector<uint8_t>& body : std::vector<std::vector<uint8_t>>{
             {}, {1, 0, 0, 0}, {0, 0, 0, 0, 0}, {13, 0, 0, 0, 0}, {0xFF, 1, 2, 3, 4, 5}})
        EXPECT_FALSE(SFrame::Decode(body)) << testing::PrintToString(body);
    // The smallest accepted body: kind 1, sequence 0 and no fields.
    EXPECT_TRUE(SFrame::Decode({1, 0, 0, 0, 0}));
}

TEST(SocketFrameTest, ReadingPastTheFieldsFailsAtEveryCut) {
    SFrame whole(EKind::kReply);
    whole.Put32(0).PutBytes({9, 8, 7, 6});
    // The cut stays below the full size, so at least one byte is missing in each round. With 0 to
    // 3 bytes Get32() already runs out; from 4 on it succeeds and GetBytes() fails.
    for (size_t cut = 0; cut < whole.fields.size(); ++cut) {
        SFrame frame(EKind::kReply);
        frame.fields.assign(whole.fields.begin(), whole.fields.begin() + static_cast<std::ptrdiff_t>(cut));
        CFieldReader fields(frame);
        // The values read are ignored: the reader remembers a failure, so asking once after both
        // reads is enough.
        fields.Get32();
        fields.GetBytes();
        EXPECT_FALSE(fields.Ok()) << cut;
        EXPECT_FALSE(fields.Done()) << cut;
    }
    // One byte too many is no failed read, so Ok() stays true. Done() is stricter and also wants
    // nothing left over.
    SFrame longer = whole;
    longer.Put8(0);
    CFieldReader fields(longer);
    fields.Get32();
    fields.GetBytes();
    EXPECT_TRUE(fields.Ok());
    EXPECT_FALSE(fields.Done());
}

} // namespace
