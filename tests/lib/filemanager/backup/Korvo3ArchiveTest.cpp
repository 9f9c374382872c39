// A Korvo 3 whose content version differs from the archive's: the model's hook converts the
// archive's program banks while the backup feature unpacks it, before anything is restored.
#include "tests/lib/filemanager/backup/BackupFixture.h"

#include "lib/filemanager/base/BackupMeta.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "tests/lib/foundation/filestream/ContainerFixtures.h"

#include <filesystem>

namespace BackupTest {

namespace {

namespace fs = std::filesystem;
using namespace Quarn::FileManager::Feature::Backup;

// The instrument as a Korvo 3 of content version 5.
class Korvo3ArchiveTest : public BackupTest {
protected:
    // The ids and versions are set on the model before it connects, because the product object
    // follows from what the instrument reports at that point.
    void ConnectKorvo3() {
        SModel model = Instrument();
        model.productId = kKorvo3Id;
        model.osVersion = 300;
        model.contentVersion = 5;
        ConnectBackup(model);
    }
};

TEST_F(Korvo3ArchiveTest, AnArchiveOfTheOtherContentVersionHasItsProgramBanksConverted) {
    ConnectKorvo3();
    ASSERT_FALSE(HasFatalFailure());
    // Checked before anything is packed: if another product were selected, its hook would run
    // instead and the later failures would mislead.
    ASSERT_EQ(Quarn::Product::Get()->GetName(), "Vesk Korvo 3");
    ASSERT_EQ(Quarn::Product::Get()->ContentVersion_Get(), 5u);

    // An archive of content version 4: banks of 50 programs, where the instrument has 25.
    const fs::path packed = m_scratch.Path() / "packed";
    // Bank 7 with entry 49 is the last program of "Bank H" when banks hold 50. Its running number
    // is 7 * 50 + 49 = 399, and in banks of 25 that is 399 / 25 = 15, remainder 24. So the file
    // belongs in "Bank P", entry 24, as the checks at the end expect.
    TestSupport::WriteFileBytes(packed / "Program" / "Bank H" / "Strings.vk3f",
                                ContainerFixtures::MakeTBIN({.type = "vk3f", .bank = 7, .entry = 49}));
    CMetaOut meta(wxString::FromUTF8((packed / "meta.xml").string()));
    // The fields from the backup format version up to the last one are set to 1, except the
    // content version. That one is 4 against the instrument's 5, and the difference is what calls
    // the conversion up.
    for (uint32_t field = kFieldBackupFormatVersion; field < kFieldCnt; ++field)
        meta.Set(static_cast<EField>(field), field == kFieldProductContentVersion ? 4 : 1);
    ASSERT_TRUE(meta.Save());
    wxArrayString folders, files;
    Quarn::FileSystem::Fix_GetAllDirsAndFiles(wxString::FromUTF8(packed.string()), folders, files);
    const std::string archive = m_scratch / "Korvo.vk3b";
    Quarn::Zip::CArchive zip(wxString::FromUTF8(archive), Backup());
    ASSERT_EQ(zip.Zip(files, wxString::FromUTF8(packed.string())), Quarn::Zip::CArchive::s_kDone);

    const fs::path folder = m_scratch.Path() / "unpacked";
    ASSERT_EQ(Backup().Extract(wxString::FromUTF8(archive), wxString::FromUTF8(folder.string())),
              CBackup::kSuccess);
    // Reports what the archive was written with, not the version its files have after the
    // conversion.
    EXPECT_EQ(Backup().GetArchiveContentVersion(), 4u);
    const fs::path moved = folder / "Program" / "Bank P" / "Strings.vk3f";
    ASSERT_TRUE(fs::exists(moved));
    // The only program of the old bank has moved, so the emptied folder must be gone too; left
    // behind it would look like a bank of the archive.
    EXPECT_FALSE(fs::exists(folder / "Program" / "Bank H"));
    Quarn::FileStream::CMetaData stored;
    // The file is opened again because moving it is half the work: the location in its header must
    // agree with the new folder.
    EXPECT_EQ(ContainerFixtures::Open(wxString::FromUTF8(moved.string()), stored).result,
              Quarn::FileStream::EResult_Success);
    EXPECT_EQ(stored.GetBank(), 15u);
    EXPECT_EQ(stored.GetEntry(), 24u);
}

TEST_F(Korvo3ArchiveTest, AnArchiveTheModelRejectsIsAnArchiveError) {
    ConnectKorvo3();
    ASSERT_FALSE(HasFatalFailure());
    const fs::path packed = m_scratch.Path() / "packed";
    CMetaOut meta(wxString::FromUTF8((packed / "meta.xml").string()));
    // Needed here since no program file is written first; Save() would have no folder to put the
    // description in.
    fs::create_directories(packed);
    // Content version 2 is one the model's hook does not accept, in contrast to version 4 in the
    // test above.
    for (uint32_t field = kFieldBackupFormatVersion; field < kFieldCnt; ++field)
        meta.Set(static_cast<EField>(field), field == kFieldProductContentVersion ? 2 : 1);
    ASSERT_TRUE(meta.Save());
    const std::string archive = m_scratch / "Old.vk3b";
    Quarn::Zip::CArchive zip(wxString::FromUTF8(archive), Backup());
    // The description is the whole archive, so the refusal can come from the version alone and not
    // from a program file.
    ASSERT_EQ(zip.Zip(wxArrayString(1, wxString::FromUTF8((packed / "meta.xml").string())),
                      wxString::FromUTF8(packed.string())),
              Quarn::Zip::CArchive::s_kDone);
    EXPECT_EQ(Backup().Extract(wxString::FromUTF8(archive), wxString::FromUTF8((m_scratch / "out"))),
              CBackup::kArchiveError);
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(m_script.boxes[0].caption, "Archive Error");
    // The text is compared with what the product itself reports for the archive, so the box passes
    // the model's reason on unchanged.
    EXPECT_EQ(m_script.boxes[0].message, Quarn::Product::Get()->Archive_GetResultString());
    EXPECT_EQ(m_script.boxes[0].style, wxOK | wxICON_ERROR);
}

} // namespace

} // namespace BackupTest
