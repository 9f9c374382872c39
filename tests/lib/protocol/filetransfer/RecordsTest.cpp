// The host's records of files, banks and partitions.
#include "lib/protocol/filetransfer/FilePtrList.h"
#include "lib/protocol/filetransfer/PartProps.h"

#include <gtest/gtest.h>

using namespace Quarn::Protocol::FileTransfer;

namespace {

TEST(FileRecordTest, DefaultHasNoAddressAndUnreadDependencies) {
    const CFile file;
    EXPECT_EQ(file.GetSpec(), SFileSpec());
    EXPECT_EQ(file.GetDepState(), CFile::kDepsUnread);
    EXPECT_EQ(file.GetFlag(), CFile::kNoFlag);
}

TEST(FileRecordTest, MetadataCopyLosesItsAddressUntilSet) {
    Quarn::FileStream::CMetaData metadata;
    metadata.SetBank(3);
    metadata.SetEntry(4);
    metadata.SetName("Organ");
    CFile file(metadata);
    EXPECT_EQ(file.GetSpec(), SFileSpec());
    EXPECT_EQ(file.GetMetaData().GetName(), "Organ");
    file.SetSpec(SFileSpec(1, 3, 4));
    EXPECT_EQ(file.GetSpec(), SFileSpec(1, 3, 4));
}

TEST(FileRecordTest, FullConstructorCopyAndInit) {
    CFile file(SFileSpec(2, 5, 7), "Strings", 0x1234, 2048, Quarn::FileSystem::CFileType("vsmp"),
               wxDateTime(), 400, 9, 0xAA, Dufa::Protocol::FileTransfer::kFileStatusUnreadable);
    file.SetDeps({Dufa::Protocol::FileTransfer::SDepSpec(SFileSpec(1, 1, 1))});
    file.SetUserData(42);
    const CFile copy(file);
    EXPECT_EQ(copy.GetSpec(), SFileSpec(2, 5, 7));
    EXPECT_EQ(copy.GetMetaData().GetCRC(), 0x1234u);
    EXPECT_EQ(copy.GetAttrUser(), 0xAAu);
    EXPECT_EQ(copy.GetStatus(), Dufa::Protocol::FileTransfer::kFileStatusUnreadable);
    EXPECT_EQ(copy.GetUserData(), 42u);
    ASSERT_EQ(copy.GetDeps().size(), 1u);

    file.Init();
    EXPECT_EQ(file.GetSpec(), SFileSpec());
    EXPECT_EQ(file.GetUserData(), 0u);
    EXPECT_EQ(file.GetMetaData().GetName(), "Strings");
    EXPECT_EQ(file.GetDeps().size(), 1u);
}

TEST(FileRecordTest, FlagTexts) {
    CFile file;
    file.SetUserData(42);
    EXPECT_EQ(file.GetFlagString(CFile::kNoFlag), "No flag");
    EXPECT_EQ(file.GetFlagString(CFile::kQueued), "Queued");
    EXPECT_EQ(file.GetFlagString(CFile::kCleaning), "Cleaning...");
    EXPECT_EQ(file.GetFlagString(CFile::kDownloading), "Downloading... (42%)");
    EXPECT_EQ(file.GetFlagString(CFile::kCompleted), "Completed");
    EXPECT_EQ(file.GetFlagString(CFile::EFlag(9)), "Unknown flag: 9");
}

TEST(FileRecordTest, SizeTexts) {
    const std::pair<unsigned int, const char*> cases[] = {
        {0, "0 B"},          {1024, "1024 B"},    {1025, "1 KB"},       {2048, "2 KB"},
        {1000000, "977 KB"}, {1000001, "1.0 MB"}, {10000000, "9.5 MB"},
    };
    for (const auto& [size, text] : cases) {
        CFile file;
        file.GetMetaData().SetSize(size);
        EXPECT_EQ(file.GetFormattedSizeString(), text) << size;
    }
}

TEST(FilePtrListTest, KeepsTheFirstRecordOfAnAddressInAddressOrder) {
    CFile first(SFileSpec(0, 2, 0)), second(SFileSpec(0, 2, 0)), a(SFileSpec(1, 0, 0)), b(SFileSpec(0, 1, 5)),
        c(SFileSpec(0, 1, 0));
    CFilePtrList list;
    for (CFile* file : {&first, &second, &a, &b, &c})
        list.Add(file);
    EXPECT_EQ(list.GetCnt(), 4u);
    EXPECT_EQ(list.Find(SFileSpec(0, 2, 0)), &first);
    std::vector<SFileSpec> order;
    for (auto it = list.Begin(); it != list.End(); ++it)
        order.push_back(it->first);
    EXPECT_EQ(order, (std::vector<SFileSpec>{{0, 1, 0}, {0, 1, 5}, {0, 2, 0}, {1, 0, 0}}));
    EXPECT_EQ(list.RBegin()->second, &a);

    list.Erase(SFileSpec(7, 7, 7));
    EXPECT_EQ(list.GetCnt(), 4u);
    list.Erase(SFileSpec(1, 0, 0));
    EXPECT_EQ(list.Find(SFileSpec(1, 0, 0)), nullptr);
    list.Clear();
    EXPECT_EQ(list.GetCnt(), 0u);
}

TEST(FilePtrListTest, CopyMakesOwnRecordsThatFreeDestroys) {
    CFile original(SFileSpec(0, 1, 2));
    CFilePtrList source;
    source.Add(&original);
    CFilePtrList copy;
    copy.Copy(source);
    copy.Copy(source); // present entries stay
    ASSERT_EQ(copy.GetCnt(), 1u);
    EXPECT_NE(copy.Find(SFileSpec(0, 1, 2)), &original);
    copy.Free();
    EXPECT_EQ(copy.GetCnt(), 0u);
}

TEST(BankPropsTest, FileSystemNamesAreSafeFolderNames) {
    CBankProps bank;
    EXPECT_EQ(bank.GetEntryCnt(), 0u);
    EXPECT_EQ(bank.GetBankName_UI(), "Undefined");
    EXPECT_EQ(bank.GetBankName_FS(), "Undefined");
    bank.SetBankName_UI("A/B");
    EXPECT_EQ(bank.GetBankName_FS(), "Undefined");

    const std::pair<const char*, const char*> cases[] = {
        {"Pads/Strings", "Pads_Strings"}, {"a/b/c", "a_b_c"}, {"..", "__"}, {".", "_"},
        {"Tab\tBank", "Tab_Bank"},
    };
    for (const auto& [name, fs] : cases) {
        bank.SetBankName(name);
        EXPECT_EQ(bank.GetBankName_UI(), name);
        EXPECT_EQ(bank.GetBankName_FS(), fs) << name;
    }
}

TEST(PartPropsTest, Defaults) {
    const CPartInfo info;
    EXPECT_EQ(info.index, -1);
    EXPECT_EQ(info.props.name, "Undefined");
    EXPECT_EQ(info.props.banks[31].GetBankName_UI(), "Undefined");
    EXPECT_FALSE(info.props.flagLast);
}

} // namespace
