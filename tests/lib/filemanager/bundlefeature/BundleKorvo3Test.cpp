// A bundle with more programs than the destination bank holds, offered to a Korvo 3: the
// model lets a bundle of content version 4 spread over the banks of an instrument of
// content version 5, and holds every other bundle to the bank chosen.
#include "lib/product/Korvo3.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/filemanager/bundlefeature/BundleFixture.h"

#include <algorithm>

namespace BundleTest {

namespace {

using Quarn::FileManager::CLocalFile;
using Quarn::FileManager::CLocalFileCollection;
using Quarn::FileManager::Feature::BundleDialog::CBankSelectionPage;
namespace Product = Quarn::Product;

// The Korvo 3 with the simulated memory's sound and program partitions in place of its
// own; its answers about bundles and content versions are the model's.
class CKorvo3Instrument : public Product::CKorvo3 {
public:
    explicit CKorvo3Instrument(const Product::SCaps& caps) : CKorvo3(caps) {
        auto samples = std::make_unique<Product::SPartition>(Product::kPartitionSampLib, "Samp Lib", "sound");
        samples->fileSpecs.Add(Product::CFileSpec(Quarn::FileSystem::CFileExtension("vsmp"),
                                                  Quarn::FileSystem::CFileType::s_kVSMP, 100, 400, "4.00"));
        auto programs =
            std::make_unique<Product::SPartition>(Product::kPartitionProgram, "Program", "program");
        programs->fileSpecs.Add(
            Product::CFileSpec(Quarn::FileSystem::CFileExtension("vprg"), FileManagerTest::kProgramType));
        programs->hasDedicatedBanks = true;
        programs->bundle = Product::CBundleInfo("Program bundle", Quarn::FileSystem::CFileExtension("vbnd"));
        programs->AddDepAsym(*samples, "Sound");
        partitions["Samp Lib"] = std::move(samples);
        partitions["Program"] = std::move(programs);
    }
    // The Korvo 3's own sample library, which these answer from, is gone.
    bool IsFileCacheSupported() const override { return false; }
    bool IsTranscode(const Quarn::FileSystem::CFile&) const override { return false; }
};

class BundleKorvo3Test : public BundleFixture {
protected:
    static void SetUpTestSuite() {
        BundleFixture::SetUpTestSuite();
        Product::g_product.RegisterFamily(
            kOwnFamilyId, {[](const Product::SCaps& caps, std::unique_ptr<Product::CProductBase>& model) {
                               model = std::make_unique<CKorvo3Instrument>(caps);
                               return Product::kResultOk;
                           },
                           nullptr});
    }

    // The bundle of Evening and Night (three programs with Layered) uploaded from an
    // instrument of the content version given.
    wxString Korvo3Bundle(uint32_t contentVersion) {
        SModel model = Instrument();
        model.contentVersion = contentVersion;
        Connect(model);
        const wxString archive = Uploaded("v" + std::to_string(contentVersion) + ".vbnd");
        EXPECT_EQ(Bundle().Upload({kEvening, kNight}, CLocalFile::S_GetPtr(archive), 0), CBundle::kSuccess);
        EXPECT_TRUE(WaitIdle());
        EXPECT_TRUE(HeardStatus("Bundle uploaded successfully.")) << testing::PrintToString(m_app.calls);
        return archive;
    }
    // An empty instrument whose first program bank has two locations, the second many.
    static SModel TwoBanks(uint32_t contentVersion) {
        SModel model = EmptyInstrument();
        model.contentVersion = contentVersion;
        model.partitions[kPrograms].banks[0].entryCount = 2;
        model.partitions[kPrograms].banks.push_back({"More", 64, {}});
        return model;
    }
    std::vector<std::string> ProgramsIn(uint32_t bank) {
        std::vector<std::string> names = m_sim->Instrument().Model().FileNames(kPrograms);
        const std::string prefix = std::to_string(bank) + "/";
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [&](const std::string& name) { return name.rfind(prefix, 0) != 0; }),
                    names.end());
        return names;
    }
};

TEST_F(BundleKorvo3Test, BundleSpanningBanks) {
    const struct {
        uint32_t bundle, instrument;
        bool spreads;
        const char* text;
    } cases[] = {
        {4, 5, true, "Replace all Programs in Bank A with the bundled Programs"},
        {4, 4, false, "Program Bundle contains 3 Program, but Bank A can only contain 2"},
        {5, 4, false, "Program Bundle contains 3 Program, but Bank A can only contain 2"},
        {5, 5, false, "Program Bundle contains 3 Program, but Bank A can only contain 2"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "bundle v" << row.bundle << " into v" << row.instrument);
        const wxString archive = Korvo3Bundle(row.bundle);
        Connect(TwoBanks(row.instrument));
        ASSERT_EQ(Product::Get()->ContentVersion_Get(), row.instrument);
        const int button = row.spreads ? CDlgBundleDownload::kIdNext : CDlgBundleDownload::kIdCancel;
        m_clicker = std::make_unique<CWizardClicker>(
            std::vector<int>{button}, [&](CDlgBundleDownload& wizard, size_t) {
                EXPECT_TRUE(wizard.IsReplaceBank());
                EXPECT_EQ(wizard.GetBankPage().GetModeText().ToStdString(), row.text);
                EXPECT_EQ(wizard.FindWindow(CDlgBundleDownload::kIdNext)->IsEnabled(), row.spreads);
            });
        CLocalFileCollection files;
        EXPECT_EQ(DownloadBundle(archive, files), row.spreads ? CBundle::kSuccess : CBundle::kCancel);
        EXPECT_EQ(m_clicker->clicks, 1u);
        ASSERT_TRUE(WaitIdle());
        if (row.spreads) {
            EXPECT_TRUE(HeardStatus("Bundle downloaded successfully."))
                << testing::PrintToString(m_app.calls);
            EXPECT_EQ(ProgramsIn(0).size(), 2u);
            EXPECT_EQ(ProgramsIn(1).size(), 1u);
        } else {
            EXPECT_TRUE(HeardStatus("Bundle download cancelled.")) << testing::PrintToString(m_app.calls);
            EXPECT_TRUE(m_sim->Instrument().Model().FileNames(kPrograms).empty());
        }
    }
}

} // namespace

} // namespace BundleTest
