/*
 * Checks how a model keeps its partitions, finds them by name or by the index an instrument
 * reports, describes files and judges unpacked archives. Failed lookups return placeholder objects
 * instead of null, so the tests compare addresses. The index table is filled by OnConnect, which
 * matches the reported names against the partitions registered earlier. An archive check leaves
 * its result text in the model, where the next check replaces it.
 */
#include "ConnectionStub.h"

#include "lib/product/PartitionKinds.h"
#include "lib/product/ProductBase.h"

#include <gtest/gtest.h>

using namespace Quarn::Product;
using Quarn::FileSystem::CFileExtension;
using Quarn::FileSystem::CFileType;
using Quarn::FileSystem::CFolder;

namespace {

// A small model with a piano, a sample library and a program partition with a bundle.
class CTestModel : public CProductBase {
public:
    // The capabilities are, in order, id, OS version, build, protocol version and model number.
    CTestModel() : CProductBase("Vesk Test", SCaps{57, 120, 3, 10, 1}) {
        backupExt = CFileExtension("vtb");
        backupDesc = "Vesk Test Backup";
        Add(std::make_unique<SPartitionPianoV6>());
        Add(std::make_unique<SPartitionSampLibV4>());
        auto program =
            std::make_unique<SPartitionProgram>(CFileSpec(CFileExtension("vtp"), CFileType(wxString("vtp"))));
        // The bundle is added while the local pointer still owns the partition. After the move
        // below that pointer is null.
        program->AddAsym(CBundleInfo("Program Bundle", CFileExtension("vtpb")));
        Add(std::move(program));
    }
};

} // namespace

TEST(ProductBase, PartitionsByNameAndPlaceholders) {
    CTestModel model;
    EXPECT_EQ(model.GetPartitions().size(), 3u);
    EXPECT_EQ(model.GetPartitionByName("Zezud")->GetType(), kPartitionPiano);
    // Names must match exactly: "zezud" differs from "Zezud" only in case and still misses, as do
    // the empty name and one that was not registered.
    for (const wxString& missing : {wxString(), wxString("zezud"), wxString("Live")}) {
        EXPECT_EQ(model.GetPartitionByName(missing), &g_dummyPartNonConst) << missing;
        EXPECT_FALSE(model.IsPartitionSupported(missing)) << missing;
        EXPECT_EQ(model.Get(missing), &g_dummyPartNonConst) << missing;
    }
    EXPECT_TRUE(model.IsPartitionSupported("Samp Lib"));
    // The answer is true here with a sample library registered and false for the bare model at the
    // end, which has no partitions.
    EXPECT_TRUE(model.IsSamplesSupported());

    // A second partition of a taken name is not registered.
    auto again = std::make_unique<SPartitionSampLibV3>();
    model.Add(std::move(again));
    // The second partition would have brought the extension vsmp3, so vsmp4 proves that the first
    // registration was kept.
    EXPECT_EQ(model.GetPartitionByName("Samp Lib")->fileSpecs[0].GetExt().GetString(), "vsmp4");

    // Before the first connection every index gives the placeholder.
    EXPECT_EQ(model.GetPartition(0), &g_dummyPart);
    EXPECT_EQ(g_dummyPart.GetType(), kPartitionNative);
    EXPECT_TRUE(g_dummyPart.GetName().empty());
    // The placeholder has no name, file specs or checks, but it does have a noun, so texts can
    // still be built with it.
    EXPECT_EQ(g_dummyPart.GetEntityName(), "file");
    EXPECT_EQ(g_dummyPart.fileSpecs.GetCnt(), 0u);
    EXPECT_EQ(g_dummyPart.checks.GetCnt(), 0u);

    CProductBase bare("Bare", SCaps{});
    EXPECT_FALSE(bare.IsSamplesSupported());
}

TEST(ProductBase, ConnectMatchesReportedPartitionNamesExactly) {
    CTestModel model;
    // The position of a name in this list becomes its partition index.
    const ProductTest::CConnection connection({"RAMFS", "Samp Lib", "Program", "zezud", "Zezud"});
    model.OnConnect(connection);
    // A name without a partner keeps its place and gets a placeholder, so later indexes do not
    // shift: "Samp Lib" stays at 1 although "RAMFS" at 0 is unknown.
    const SPartition* expected[] = {&g_dummyPartNonConst, model.Get("Samp Lib"), model.Get("Program"),
                                    &g_dummyPartNonConst, model.Get("Zezud")};
    for (uint32_t index = 0; index < 5; ++index)
        EXPECT_EQ(model.GetPartition(index), expected[index]) << index;
    // Five names fill the indexes 0 to 4. Anything beyond is answered with a placeholder instead
    // of being read from the table.
    EXPECT_EQ(model.GetPartition(5), &g_dummyPart);
    EXPECT_EQ(model.GetPartition(0xFFFFFFFF), &g_dummyPart);

    // The next connection rebuilds the table.
    model.OnConnect(ProductTest::CConnection({"Zezud"}));
    EXPECT_EQ(model.GetPartition(0), model.Get("Zezud"));
    // Index 1 held the sample library during the previous connection, so this shows that no old
    // entry survives a shorter list.
    EXPECT_EQ(model.GetPartition(1), &g_dummyPart);
}

TEST(ProductBase, FileDescriptions) {
    const CTestModel model;
    struct Case {
        const char* ext;
        const char* desc;
    };
    // The text is the model name followed by the capitalised noun or the bundle description. The
    // backup text is used as it was set, and an unknown extension is repeated in the answer. Case
    // does not matter in the lookup.
    for (const Case& c : {Case{"vtp", "Vesk Test Program"}, Case{"VTP", "Vesk Test Program"},
                          Case{"vtpb", "Vesk Test Program Bundle"}, Case{"vsmp4", "Vesk Test Sample"},
                          Case{"vpno", "Vesk Test Piano"}, Case{"vtb", "Vesk Test Backup"},
                          Case{"wav", "Unsupported File Extension: wav"}})
        EXPECT_EQ(model.GetFileDesc(CFileExtension(c.ext)), c.desc) << c.ext;
    // Types name the partition's noun as it is, in the first partition in name order that knows them.
    EXPECT_EQ(model.GetFileDesc(CFileType::s_kVSMP), "Vesk Test sample");
    EXPECT_EQ(model.GetFileDesc(CFileType::s_kVPNO), "Vesk Test piano");
    EXPECT_EQ(model.GetFileDesc(CFileType(wxString("XXXX"))), "Unknown File Type: XXXX");
}

TEST(ProductBase, SetExtensionVersionReplacesTheWindow) {
    CTestModel model;
    // An unknown partition name is refused with false before any valid change is tried.
    EXPECT_FALSE(model.SetExtensionVersion("Live", CFileExtension("vpno"), 400, 499, "4.x"));
    EXPECT_TRUE(model.SetExtensionVersion("Zezud", CFileExtension("vpno"), 400, 499, "4.x"));
    const CFileSpecList& specs = model.GetPartitionByName("Zezud")->fileSpecs;
    // The new window is placed behind the 6.x one, so the list still has two entries. The
    // assertion protects the two index accesses that follow.
    ASSERT_EQ(specs.GetCnt(), 2u);
    EXPECT_EQ(specs[0].GetVersionInfo(), "6.x");
    EXPECT_EQ(specs[1].GetVersionInfo(), "4.x");
    // 450 lies within the new window of 400 to 499. 550 lies in neither remaining window, and as
    // the type is known the answer concerns the version.
    EXPECT_EQ(specs.GetSupported(CFileType::s_kVPNO, 450), CFileSpecList::kSupported);
    EXPECT_EQ(specs.GetSupported(CFileType::s_kVPNO, 550), CFileSpecList::kVersionNotSupported);

    // An extension the partition does not have is only added.
    EXPECT_TRUE(model.SetExtensionVersion("Program", CFileExtension("vtq"), 0, 99, "old"));
    EXPECT_EQ(model.GetPartitionByName("Program")->fileSpecs.GetCnt(), 2u);
}

TEST(ProductBase, BaseAnswers) {
    CTestModel model;
    // The vector starts with contents so that the test can tell replacing from appending: only the
    // single value 0xFFFFFFFF may remain.
    std::vector<Quarn::SoundLibrary::CategoryID> categories{1, 2, 3};
    EXPECT_EQ(model.BankToCategories(kCategoryInstrumentSampLib, 4, categories), 0);
    EXPECT_EQ(categories, std::vector<Quarn::SoundLibrary::CategoryID>{0xFFFFFFFF});
    // The base class answers no to these optional features, so a model that offers one has to say
    // so itself.
    EXPECT_FALSE(model.Bundle_IsMultiBankDownloadOk(3));
    EXPECT_FALSE(model.IsOrganizeUniqueNamesEnabled());
    EXPECT_FALSE(model.IsFileCacheSupported());
    EXPECT_FALSE(model.IsSampleEditor3Supported());
    EXPECT_FALSE(model.IsTranscode(Quarn::FileSystem::CFile("/tmp/a.vsmp3")));
    EXPECT_EQ(model.SetModel(7), 0);
    EXPECT_EQ(model.GetExt_Backup().GetString(), "vtb");
    EXPECT_EQ(model.GetDesc_Backup(), "Vesk Test Backup");
    EXPECT_EQ(model.GetCaps().protocolVersion, 10u);
    // The addresses are compared, because the base class hands out the shared default converter.
    EXPECT_EQ(model.GetLocationConverter(), &Quarn::FileStream::IConvert::GetDefault());
    EXPECT_FALSE(model.GetSetListInfo().isSupported);
    EXPECT_EQ(model.GetSetListInfo().setListMode, 0u);
    // The content version starts at 0 and only a matching archive version counts as supported.
    EXPECT_TRUE(model.ContentVersion_IsSupported(0));
    EXPECT_FALSE(model.ContentVersion_IsSupported(1));
    EXPECT_EQ(model.ContentVersion_Get(), 0u);
    model.ContentVersion_Set(4);
    EXPECT_EQ(model.ContentVersion_Get(), 4u);
    EXPECT_EQ(model.Archive_GetResultString(), "Success");
}

TEST(ProductBase, ArchivesAreCheckedAgainstTheContentVersion) {
    CTestModel model;
    // The folder does not have to exist, since the results below depend only on the archive kind
    // and version.
    const CFolder folder("/nonexistent");
    const wxString backupMismatch =
        "The backup archive you have selected does not match the content version of the connected instrument "
        "(archive is v2, instrument is v0).\n\nMake sure you are using the latest version of both Vesk Sound "
        "Manager and the instrument OS.\n\nDownload the latest software from " +
        wxString(kMakerWebAddress) + ".";
    EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, folder, 2), 1);
    EXPECT_EQ(model.Archive_GetResultString(), backupMismatch);

    EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, folder, 0), 0);
    // 0xFFFFFFFF is accepted although the model is at 0, so it is not treated as an ordinary
    // version mismatch.
    EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBundle, folder, 0xFFFFFFFF), 0);
    // An accepted archive also resets the text, which held the mismatch from the first call.
    EXPECT_EQ(model.Archive_GetResultString(), "Success");

    // A rejected bundle carries its own text, not the one of an earlier backup.
    EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, folder, 2), 1);
    EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBundle, folder, 3), 1);
    const wxString bundleText = model.Archive_GetResultString();
    EXPECT_TRUE(bundleText.StartsWith("The bundle you have selected does not match the content version"))
        << bundleText;
    EXPECT_TRUE(bundleText.Contains("(archive is v3, instrument is v0)")) << bundleText;
}

TEST(ProductBase, ARejectionWithoutItsOwnTextGetsAGeneralOne) {
    class CRefusing : public CProductBase {
    public:
        CRefusing() : CProductBase("Refusing", SCaps{}) {}

    protected:
        // Refuses every archive with a code of its own and sets no text, which leaves the message
        // to the caller.
        int OnArchivePostUnZip(EArchive, const CFolder&, uint32_t) override { return 2; }
    };
    CRefusing model;
    // The public call runs the overridden step and passes its code through unchanged, here 2 and
    // not the 1 of a version mismatch.
    EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBundle, CFolder("/x"), 0), 2);
    // The text starts out as "Success", so the refusal has to put a general message in its place.
    EXPECT_NE(model.Archive_GetResultString(), "Success");
    EXPECT_TRUE(model.Archive_GetResultString().StartsWith(
        "The archive you have selected cannot be used with the connected instrument."));
}
