/*
 * Covers the metadata record CMetaData and the texts for result codes. The record uses 0xFFFFFFFF
 * for unknown numbers and can get a missing checksum from a hook, which it asks when GetCRC is
 * called. A counting hook shows when that happens and when the stored value is used instead.
 */
#include "lib/foundation/filestream/MetaData.h"

#include <gtest/gtest.h>

using namespace Quarn::FileStream;

namespace {

// Answers with a fixed checksum and counts the requests. The tests keep it on the stack and the
// record holds only its address, so it must live as long as the record may ask it.
class CCountingHook : public CMetaData::ILazyCRC {
public:
    explicit CCountingHook(unsigned int crc) : m_crc(crc) {}
    EResult LazyCRC_GetCRC(unsigned int* crc) override {
        ++m_calls;
        *crc = m_crc;
        return EResult_Success;
    }
    int m_calls = 0;

private:
    unsigned int m_crc;
};

} // namespace

TEST(FileMetadata, NewRecordIsUnknownThroughout) {
    const CMetaData meta;
    for (unsigned int value : {meta.GetBank(), meta.GetEntry(), meta.GetCRC(), meta.GetSize(),
                               meta.GetVersion(), meta.GetCategory()})
        EXPECT_EQ(value, 0xFFFFFFFFu);
    EXPECT_FALSE(meta.GetDate().IsValid());
    EXPECT_TRUE(meta.GetName().empty());
    EXPECT_EQ(meta.GetFileType(), Quarn::FileSystem::CFileType::s_kInvalid);
    EXPECT_EQ(meta.GetLazyCRC(), &s_defaultHook);
}

TEST(FileMetadata, InitKeepsBankAndEntryAndSetsTheEpoch) {
    CMetaData meta(3, 7, "Piano", 0x1234, 100, Quarn::FileSystem::CFileType::s_kVSMP, wxDateTime::Now(), 400,
                   9);
    CCountingHook hook(1);
    // Installed before Init so that the checks below can show Init putting the default hook back.
    meta.SetLazyCRC(&hook);
    meta.Init();
    EXPECT_EQ(meta.GetBank(), 3u);
    EXPECT_EQ(meta.GetEntry(), 7u);
    EXPECT_TRUE(meta.GetName().empty());
    EXPECT_EQ(meta.GetSize(), 0xFFFFFFFFu);
    EXPECT_EQ(meta.GetVersion(), 0xFFFFFFFFu);
    EXPECT_EQ(meta.GetCategory(), 0xFFFFFFFFu);
    EXPECT_EQ(meta.GetFileType(), Quarn::FileSystem::CFileType::s_kInvalid);
    ASSERT_TRUE(meta.GetDate().IsValid());
    // Init leaves a valid date of 0, unlike a new record, whose date is invalid.
    EXPECT_EQ(meta.GetDate().GetValue(), 0);
    EXPECT_EQ(meta.GetLazyCRC(), &s_defaultHook);
    // Neither the old 0x1234 nor the hook's 1 may appear: both the stored checksum and the hook
    // are gone.
    EXPECT_EQ(meta.GetCRC(), 0xFFFFFFFFu);
}

TEST(FileMetadata, ChecksumIsAskedOnceFromTheHook) {
    CMetaData meta;
    EXPECT_EQ(meta.GetCRC(), 0xFFFFFFFFu); // the default hook has nothing
    EXPECT_EQ(meta.GetCRC(), 0xFFFFFFFFu);

    CCountingHook hook(0x1234);
    // The failed requests above were not remembered as an answer, so a hook installed later is
    // still asked.
    meta.SetLazyCRC(&hook);
    EXPECT_EQ(meta.GetCRC(), 0x1234u);
    EXPECT_EQ(meta.GetCRC(), 0x1234u);
    EXPECT_EQ(hook.m_calls, 1);

    meta.SetCRC(0xFFFFFFFF); // unknown again: the hook is asked once more
    EXPECT_EQ(meta.GetCRC(), 0x1234u);
    EXPECT_EQ(hook.m_calls, 2);

    // A checksum set by hand takes precedence, and the hook's count stays at 2.
    meta.SetCRC(77);
    EXPECT_EQ(meta.GetCRC(), 77u);
    EXPECT_EQ(hook.m_calls, 2);
}

TEST(FileMetadata, WithoutHookTheChecksumStaysUnknown) {
    CMetaData meta;
    // Null selects the default hook, so the record never holds a null one.
    meta.SetLazyCRC(nullptr);
    EXPECT_EQ(meta.GetLazyCRC(), &s_defaultHook);
    EXPECT_EQ(meta.GetCRC(), 0xFFFFFFFFu);
}

TEST(FileMetadata, ResultTexts) {
    EXPECT_EQ(GetErrorString(EResult_Success), "Success");
    EXPECT_EQ(GetErrorString(EResult_Checksum), "Checksum error (File seems broken)");
    EXPECT_EQ(GetErrorString(EResult_StreamWrite), "Undefined error");
    EXPECT_EQ(GetErrorString(EResult_TooSmall), "File is too small");
    EXPECT_EQ(GetErrorString(EResult_StreamType), "Stream type error");
    // Codes outside the known range, negative ones included, must give the fallback text.
    EXPECT_EQ(GetErrorString(static_cast<EResult>(19)), "Undefined error");
    EXPECT_EQ(GetErrorString(static_cast<EResult>(255)), "Undefined error");
    EXPECT_EQ(GetErrorString(static_cast<EResult>(-1)), "Undefined error");
}
