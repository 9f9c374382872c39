// File-transfer messages at every protocol version, their dispatch, and the refusal of
// bodies that do not hold what they claim.
#include "tests/lib/protocol/ProtocolPeers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace ProtocolTest;

namespace {

const uint8_t kData[] = {0xDE, 0xAD, 0xBE, 0xEF, 0x01};

template <typename TEntry> void FillList(TEntry& entries, uint32_t& count) {
    count = 3;
    for (unsigned int i = 0; i < count; ++i) {
        auto& entry = entries[i];
        FT::SetName(entry.name, ("Entry " + std::to_string(i)).c_str());
        if constexpr (requires { entry.entryCount; })
            entry.entryCount = 10 + i;
        if constexpr (requires { entry.blockSize; }) {
            entry.blockSize = 4096;
            entry.fileOverhead = 12 + i;
            entry.writeAlign = 512;
            entry.spare = 0xA5A5A5A5;
            entry.flags[i] = true;
            entry.flags[8] = true;
            entry.flagLast = i == 1;
            entry.eraseSupported = true;
            entry.depsSupported = i != 2;
            entry.crcValid = true;
        }
    }
}

// A message of the type with every field set to something other than its default.
template <typename TMsg> Bytes Filled(FT::CFileTransferBase* protocol) {
    TMsg msg(protocol);
    uint32_t value = 0x01020300;
    const auto next = [&value] { return ++value; };
    if constexpr (requires { msg.result; })
        msg.result = 0;
    if constexpr (requires { msg.partition; })
        msg.partition = next();
    if constexpr (requires { msg.bank; })
        msg.bank = next();
    if constexpr (requires { msg.location; })
        msg.location = next();
    if constexpr (requires { msg.srcBank; }) {
        msg.srcBank = next();
        msg.srcLocation = next();
        msg.dstBank = next();
        msg.dstLocation = next();
    }
    if constexpr (requires { msg.size; }) {
        msg.size = next();
        msg.type = next();
        msg.date = next();
        msg.category = next();
    }
    if constexpr (requires { msg.attrUser; }) {
        msg.version = next();
        msg.attrUser = next();
        msg.status = next();
        msg.crc = next();
    }
    if constexpr (requires { msg.name; })
        FT::SetName(msg.name, "Grand Piano");
    if constexpr (requires { msg.data; }) {
        msg.offset = next();
        msg.data = kData;
        msg.length = sizeof kData;
    } else if constexpr (requires { msg.offset; }) {
        msg.offset = next();
        msg.length = next();
    }
    if constexpr (requires { msg.entries; })
        FillList(msg.entries, msg.count);
    if constexpr (requires { msg.deps; }) {
        msg.count = 2;
        msg.deps[0] = FT::SDepSpec(FT::SFileSpec(1, 2, 3));
        msg.deps[1].defined = true;
        msg.deps[1].status = 3;
        msg.deps[1].soundId = 77;
        FT::SetName(msg.deps[1].name, "Strings");
    }
    if constexpr (requires { msg.fileCount; }) {
        msg.fileCount = next();
        msg.freeBlocks = next();
        msg.otherBlocks1 = next();
        msg.deletedBlocks = next();
        msg.otherBlocks2 = next();
    }
    if constexpr (requires { msg.total; }) {
        msg.total = 100;
        msg.done = 20;
        msg.busy = 1;
    }
    if constexpr (requires { msg.reserved; })
        msg.reserved = 0;
    if constexpr (requires { msg.blockCount; })
        msg.blockCount = next();
    if constexpr (requires { msg.enable; })
        msg.enable = false;
    if constexpr (requires { msg.contentVersion; })
        msg.contentVersion = next();
    return Frame(msg);
}

struct SCase {
    FT::EMsgID id;
    EHandler handler;
    const std::type_info* type;
    Bytes (*frame)(FT::CFileTransferBase*);
};

#define CASE(handler, name)                                                                                  \
    { FT::k##name, handler, &typeid(FT::C##name), &Filled<FT::C##name> }
const SCase kCases[] = {
    CASE(kRequest, QryPartList),
    CASE(kReply, RpyPartList),
    CASE(kRequest, QryBankList),
    CASE(kReply, RpyBankList),
    CASE(kRequest, ReqBegin),
    CASE(kReply, AckBegin),
    CASE(kRequest, ReqEnd),
    CASE(kReply, AckEnd),
    CASE(kRequest, QryPartState),
    CASE(kReply, RpyPartState),
    CASE(kRequest, ReqFileCreate),
    CASE(kReply, AckFileCreate),
    CASE(kRequest, ReqFileOpen),
    CASE(kReply, AckFileOpen),
    CASE(kRequest, ReqFileClose),
    CASE(kReply, AckFileClose),
    CASE(kRequest, ReqFileWrite),
    CASE(kReply, AckFileWrite),
    CASE(kRequest, ReqFileRead),
    CASE(kReply, AckFileRead),
    CASE(kRequest, ReqFileDelete),
    CASE(kReply, AckFileDelete),
    CASE(kRequest, ReqFileCopy),
    CASE(kReply, AckFileCopy),
    CASE(kRequest, ReqFileMove),
    CASE(kReply, AckFileMove),
    CASE(kRequest, ReqFileSwap),
    CASE(kReply, AckFileSwap),
    CASE(kRequest, ReqFileRename),
    CASE(kReply, AckFileRename),
    CASE(kRequest, QryFileInfo),
    CASE(kReply, RpyFileInfo),
    CASE(kRequest, QryFileIterate),
    CASE(kReply, RpyFileIterate),
    CASE(kRequest, ReqEraseBlock),
    CASE(kReply, AckEraseBlock),
    CASE(kRequest, ReqEraseAll),
    CASE(kReply, AckEraseAll),
    CASE(kRequest, QryEraseStatus),
    CASE(kReply, RpyEraseStatus),
    CASE(kRequest, QryFileGetDependency),
    CASE(kReply, RpyFileGetDependency),
    CASE(kInvalidate, InvalidatePart),
    CASE(kInvalidate, InvalidateBank),
    CASE(kInvalidate, InvalidateFile),
    CASE(kRequest, ReqInvalidateEnable),
    CASE(kReply, AckInvalidateEnable),
    CASE(kRequest, ReqFileSetFocus),
    CASE(kReply, AckFileSetFocus),
    CASE(kRequest, QryFileGetFocus),
    CASE(kReply, RpyFileGetFocus),
    CASE(kRequest, ReqFileSetCategory),
    CASE(kReply, AckFileSetCategory),
    CASE(kRequest, ReqFileSetDependency),
    CASE(kReply, AckFileSetDependency),
    CASE(kRequest, ReqEraseCancel),
    CASE(kReply, AckEraseCancel),
    CASE(kRequest, ReqReset),
    CASE(kReply, AckReset),
    CASE(kRequest, ReqFileConvert),
    CASE(kReply, AckFileConvert),
    CASE(kRequest, QryContentVersion),
    CASE(kReply, RpyContentVersion),
};
#undef CASE

class FileTransferVersionTest : public testing::TestWithParam<FT::EVersion> {
protected:
    CTestPort port;
    CFileTransferRecorder ft{&port, GetParam()};
};

// Every message written, received, handed to its handler and written again gives the
// same frame; the header carries the protocol object's version.
TEST_P(FileTransferVersionTest, EveryMessageRoundTrips) {
    static_assert(std::size(kCases) == FT::kMsgIDCount);
    for (const SCase& c : kCases) {
        const Bytes frame = c.frame(&ft);
        EXPECT_EQ(frame[11], GetParam());
        EXPECT_EQ(frame[15], c.id);
        const int before = ft.record.calls;
        ASSERT_EQ(Receive(port, frame), 0);
        ASSERT_EQ(ft.record.calls, before + 1) << c.id;
        EXPECT_EQ(ft.record.handler, c.handler) << c.id;
        EXPECT_EQ(ft.record.type, c.type) << c.id;
        EXPECT_EQ(Frame(*ft.record.message), frame) << c.id;
    }
}

// Every cut of a body makes the frame reach nobody (except the cut to nothing of a
// message without a body).
TEST_P(FileTransferVersionTest, TruncatedBodiesAreDropped) {
    for (const SCase& c : kCases) {
        const Bytes body = Body(c.frame(&ft));
        for (size_t cut = 0; cut < body.size(); ++cut) {
            const int before = ft.record.calls;
            ASSERT_EQ(Receive(port, MakeFrame(12, GetParam(), c.id, Bytes(body.begin(), body.begin() + cut))),
                      0);
            EXPECT_EQ(ft.record.calls, before) << c.id << " cut to " << cut;
        }
    }
}

TEST_P(FileTransferVersionTest, PartitionEntryFlagsFollowTheVersion) {
    FT::CRpyPartList list(&ft);
    list.result = 0;
    list.count = 1;
    const size_t flags = GetParam() >= 10 ? 13 : GetParam() >= 5 ? 12 : 10;
    EXPECT_EQ(Body(Frame(list)).size(), 4u + 1u + 4u + 16u + flags);

    FT::CRpyFileInfo info(&ft);
    const size_t tail = GetParam() >= 10 ? 8 : GetParam() >= 4 ? 4 : 0;
    EXPECT_EQ(Body(Frame(info)).size(), 12u + 20u + 4u + 4u + tail);
}

INSTANTIATE_TEST_SUITE_P(Versions, FileTransferVersionTest,
                         testing::Values(FT::kVersion3, FT::kVersion4, FT::kVersion5, FT::kVersion6,
                                         FT::kVersion7, FT::kVersion8, FT::kVersion9, FT::kVersion10));

struct FileTransferTest : testing::Test {
    CTestPort port;
    CFileTransferRecorder ft{&port, FT::kVersion10};

    // The message a received body decodes to at the protocol object's version.
    template <typename TMsg> const TMsg* Decode(FT::EMsgID id, const Bytes& body) {
        ft.record = {};
        Receive(port, MakeFrame(12, ft.GetVersion(), id, body));
        return ft.record.calls ? &ft.record.As<TMsg>() : nullptr;
    }
};

Bytes U32(uint32_t value) {
    return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

TEST_F(FileTransferTest, Bodies) {
    FT::CRpyBankList banks(&ft);
    banks.result = 0;
    banks.partition = 3;
    banks.count = 2;
    FT::SetName(banks.entries[0].name, "A");
    banks.entries[0].entryCount = 10;
    FT::SetName(banks.entries[1].name, "B");
    EXPECT_EQ(Body(Frame(banks)), Join({U32(0), U32(3), {2}, U32(1), {'A'}, U32(10), U32(1), {'B'}, U32(0)}));

    FT::CReqFileCreate create(&ft);
    create.bank = 2;
    create.location = 5;
    create.size = 1000;
    create.type = 1;
    create.date = 0xFFFFFFFF;
    create.category = 7;
    FT::SetName(create.name, "Piano");
    EXPECT_EQ(
        Body(Frame(create)),
        Join(
            {U32(2), U32(5), U32(1000), U32(1), U32(0xFFFFFFFF), U32(7), U32(5), {'P', 'i', 'a', 'n', 'o'}}));

    FT::CReqFileWrite write(&ft);
    EXPECT_EQ(Body(Frame(write)).size(), 16u);
    write.data = kData;
    write.length = 3;
    EXPECT_EQ(Body(Frame(write)),
              Join({U32(0xFFFFFFFF), U32(0xFFFFFFFF), U32(0), U32(3), {0xDE, 0xAD, 0xBE}}));

    EXPECT_EQ(Body(Frame(FT::CAckFileSwap(&ft))), U32(18));
    EXPECT_EQ(Body(Frame(FT::CReqFileRename(&ft))), Join({U32(0xFFFFFFFF), U32(0xFFFFFFFF), U32(0)}));
    EXPECT_EQ(Body(Frame(FT::CRpyPartList(&ft))), Join({U32(18), {0}}));
    EXPECT_EQ(Frame(FT::CReqEnd(&ft)).size(), 18u);
    EXPECT_EQ(Frame(FT::CReqReset(&ft)).size(), 18u);

    FT::CReqInvalidateEnable enable(&ft);
    enable.partition = 4;
    enable.enable = false;
    EXPECT_EQ(Body(Frame(enable)), Join({U32(4), U32(0)}));
    EXPECT_EQ(Body(Frame(FT::CRpyContentVersion(&ft, 0x0A0B0C0D))), U32(0x0A0B0C0D));
    EXPECT_EQ(Body(Frame(FT::CRpyFileGetDependency(&ft))),
              Join({U32(18), U32(0xFFFFFFFF), U32(0xFFFFFFFF), U32(0)}));
}

TEST_F(FileTransferTest, AckFileReadWrittenInTwoStepsEqualsOneWrite) {
    FT::CAckFileRead reply(&ft);
    reply.result = 0;
    reply.data = kData;
    reply.length = sizeof kData;
    Bytes buffer(64);
    Dufa::CBitStreamO out(buffer.data(), 64 * 8);
    const unsigned int pre = reply.WritePre(&out);
    EXPECT_EQ(pre, 16u + 20u);
    std::memcpy(buffer.data() + pre, kData, sizeof kData);
    out.SetPos((pre + sizeof kData) * 8);
    buffer.resize(reply.WritePost(&out));
    EXPECT_EQ(buffer, Frame(reply));
}

TEST_F(FileTransferTest, RepliesTakeTheAddressOfTheirRequest) {
    FT::CQryFileInfo query(&ft);
    query.bank = 4;
    query.location = 8;
    const FT::CRpyFileInfo reply(&ft, &query);
    EXPECT_EQ(reply.bank, 4u);
    EXPECT_EQ(reply.location, 8u);
    EXPECT_EQ(reply.result, 18u);
    const FT::CRpyFileInfo unanswered(&ft);
    EXPECT_EQ(unanswered.bank, FT::kNone);
    EXPECT_EQ(unanswered.category, FT::kNone);
    EXPECT_EQ(FT::CRpyEraseStatus(&ft).busy, 2u);
    EXPECT_TRUE(FT::CReqInvalidateEnable(&ft).enable);
}

TEST_F(FileTransferTest, DependencyEntriesGrowByTwelveBytesFromVersion9) {
    FT::CReqFileSetDependency request(&ft);
    request.count = 1;
    request.deps[0] = FT::SDepSpec(FT::SFileSpec(2, 5, 7));
    ft.SetVersion(8);
    const Bytes v8 = Body(Frame(request));
    EXPECT_EQ(v8, Join({U32(0xFFFFFFFF), U32(0xFFFFFFFF), U32(1), {1}, U32(0), U32(2), U32(0), U32(0)}));
    ft.SetVersion(9);
    EXPECT_EQ(Body(Frame(request)), Join({v8, U32(1), U32(5), U32(7)}));
}

TEST_F(FileTransferTest, DependencyCountBeyondEightIsCut) {
    ft.SetVersion(8);
    Bytes body = Join({U32(0), U32(1), U32(2), U32(10)});
    for (uint8_t i = 0; i < 10; ++i)
        body = Join({body, {2}, U32(0), U32(i), U32(0), U32(0)});
    const auto* reply = Decode<FT::CRpyFileGetDependency>(FT::kRpyFileGetDependency, body);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->count, 8u);
    EXPECT_EQ(reply->deps[7].partition, 7u);
    EXPECT_FALSE(reply->deps[0].defined); // only the byte 1 means defined
}

TEST_F(FileTransferTest, LongNamesKeep127BytesAndTheNextFieldStaysAligned) {
    const Bytes name(130, 'n');
    const auto* info = Decode<FT::CRpyFileInfo>(
        FT::kRpyFileInfo, Join({U32(0), U32(1), U32(2), U32(3), U32(4), U32(5), U32(6), U32(7), U32(130),
                                name, U32(0xAABBCCDD), U32(9), U32(10)}));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(std::string(info->name), std::string(127, 'n'));
    EXPECT_EQ(info->attrUser, 0xAABBCCDDu);
    EXPECT_EQ(info->crc, 10u);

    FT::CRpyFileInfo named(&ft);
    const std::string name127(127, 'x');
    FT::SetName(named.name, name127.c_str());
    ASSERT_EQ(Receive(port, Frame(named)), 0);
    EXPECT_EQ(std::string(ft.record.As<FT::CRpyFileInfo>().name), name127);
}

TEST_F(FileTransferTest, DamagedBodiesReachNobody) {
    const Bytes partitionEntry = Join({U32(1), {'P'}, U32(0), U32(0), U32(0), U32(0), Bytes(13, 0)});
    Bytes fullList = Join({U32(0), {33}});
    for (int i = 0; i < 33; ++i)
        fullList = Join({fullList, partitionEntry});
    struct SCase {
        const char* what;
        FT::EMsgID id;
        Bytes body;
    };
    const SCase cases[] = {
        {"write data beyond the body", FT::kReqFileWrite, Join({U32(0), U32(0), U32(0), U32(4), {1, 2, 3}})},
        {"read data length near 4 GiB", FT::kAckFileRead,
         Join({U32(0), U32(0), U32(0), U32(0), U32(0xFFFFFFFF)})},
        {"name beyond the body", FT::kReqFileRename, Join({U32(0), U32(0), U32(200), Bytes(100, 'a')})},
        {"33 partitions", FT::kRpyPartList, fullList},
        {"33 banks", FT::kRpyBankList, Join({U32(0), U32(0), {33}})},
    };
    for (const SCase& c : cases)
        EXPECT_EQ((Decode<Dufa::Port::CMsgBase>(c.id, c.body)), nullptr) << c.what;
}

TEST_F(FileTransferTest, ReceivedDataStaysInTheFrame) {
    const Bytes frame =
        MakeFrame(12, 10, FT::kAckFileRead, Join({U32(0), U32(1), U32(2), U32(64), U32(3), {7, 8, 9}}));
    ASSERT_EQ(Receive(port, frame), 0);
    const auto& reply = ft.record.As<FT::CAckFileRead>();
    EXPECT_EQ(reply.data, frame.data() + 16 + 20);
    EXPECT_EQ(reply.length, 3u);
    EXPECT_EQ(reply.offset, 64u);
}

TEST_F(FileTransferTest, UnsupportedVersionsAndUnknownIdsReachNobody) {
    for (const unsigned int version : {0u, 2u, 11u, 0xFFFFFFFFu})
        Receive(port, MakeFrame(12, version, FT::kQryPartList, {}));
    Receive(port, MakeFrame(12, 3, 63, {}));
    EXPECT_EQ(ft.record.calls, 0);
    EXPECT_FALSE(FT::IsSupported(2));
    EXPECT_TRUE(FT::IsSupported(3));
    EXPECT_TRUE(FT::IsSupported(10));
    EXPECT_FALSE(FT::IsSupported(11));
}

TEST_F(FileTransferTest, ReceivedLayoutFollowsTheProtocolObjectNotTheHeader) {
    ft.SetVersion(4);
    const auto* info =
        Decode<FT::CRpyFileInfo>(FT::kRpyFileInfo, Join({U32(0), U32(1), U32(2), U32(3), U32(4), U32(5),
                                                         U32(6), U32(7), U32(0), U32(8), U32(9), U32(10)}));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->status, 9u);
    EXPECT_EQ(info->crc, 0u);
}

TEST(FileTransferTypesTest, ErrorTexts) {
    struct SCase {
        uint32_t code;
        const char* text;
    };
    const SCase cases[] = {{0, "Success"},
                           {18, "Internal error"},
                           {19, "Too many dependencies error"},
                           {33, "FFSChecksumError"},
                           {35, "Unknown error"},
                           {38, "File close error (File incomplete)"},
                           {51, "USB unknown error"},
                           {52, "Unknown error"},
                           {0xFFFFFFFF, "Unknown error"}};
    for (const SCase& c : cases)
        EXPECT_STREQ(FT::GetErrorString(FT::EResult(c.code)), c.text) << c.code;
}

TEST(FileTransferTypesTest, FileSpecsOrderUnsigned) {
    EXPECT_EQ(FT::SFileSpec(), FT::SFileSpec(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF));
    EXPECT_LT(FT::SFileSpec(1, 2, 3), FT::SFileSpec(1, 3, 0));
    EXPECT_LT(FT::SFileSpec(1, 2, 3), FT::SFileSpec(1, 2));
    EXPECT_FALSE(FT::SFileSpec(1, 2) < FT::SFileSpec(1, 2, 3));
    EXPECT_NE(FT::SFileSpec(1), FT::SFileSpec(1, 0));
}

TEST(FileTransferTypesTest, DependencyEntriesFromAddressesAndCopies) {
    const FT::SDepSpec dep{FT::SFileSpec(2, 5, 7)};
    const FT::SDepSpec copy(dep);
    for (const FT::SDepSpec* d : {&dep, &copy}) {
        EXPECT_TRUE(d->defined);
        EXPECT_EQ(d->status, 0u);
        EXPECT_EQ(d->kind, 1u);
        EXPECT_EQ(d->partition, 2u);
        EXPECT_EQ(d->bank, 5u);
        EXPECT_EQ(d->location, 7u);
        EXPECT_STREQ(d->name, "");
    }
    FT::SDepSpec_v1 old;
    old.defined = true;
    std::memset(old.name, 'z', sizeof old.name); // no terminator
    const FT::SDepSpec widened(old);
    EXPECT_EQ(std::string(widened.name), std::string(127, 'z'));
    EXPECT_EQ(widened.kind, 0u);
    EXPECT_EQ(widened.bank, FT::kNone);
    EXPECT_EQ(FT::SDepSpec().status, 4u);
}

} // namespace
