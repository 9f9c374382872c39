// A model whose set lists name their programs by location: after a bundle with a layered
// program came down, every program's dependencies point at where their files landed.
#include "lib/product/Product.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/filemanager/bundlefeature/BundleFixture.h"

namespace BundleTest {

namespace {

class CSetListModel : public FileManagerTest::CTestModel {
public:
    CSetListModel() { partitions["Program"]->AddDepAsym(*partitions["Samp Lib"], "Sound"); }
    const Quarn::Product::SSetListInfo& GetSetListInfo() const override {
        static const Quarn::Product::SSetListInfo byLocation{true, 1};
        return byLocation;
    }
};

class BundleSetListTest : public BundleFixture {
protected:
    static void SetUpTestSuite() {
        BundleFixture::SetUpTestSuite();
        Quarn::Product::g_product.RegisterFamily(
            kOwnFamilyId,
            {[](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                 model = std::make_unique<CSetListModel>();
                 return Quarn::Product::kResultOk;
             },
             nullptr});
    }
};

TEST_F(BundleSetListTest, DependenciesPointAtTheNewLocations) {
    const wxString archive = MakeBundle("Evening.vbnd");
    Connect(EmptyInstrument());
    m_clicker = std::make_unique<CWizardClicker>(std::vector<int>{CDlgBundleDownload::kIdNext}, nullptr);
    Quarn::FileManager::CLocalFileCollection files;
    ASSERT_EQ(DownloadBundle(archive, files), 0);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(HeardStatus("Bundle downloaded successfully.")) << testing::PrintToString(m_app.calls);
    const TestSupport::Sim::SModel& model = m_sim->Instrument().Model();
    // Where each name landed.
    std::map<std::string, FT::SFileSpec> placed;
    for (uint32_t partition : {kSampLib, kPrograms})
        for (uint32_t bank = 0; bank < model.partitions[partition].banks.size(); ++bank)
            for (const auto& [location, file] : model.partitions[partition].banks[bank].files)
                placed[file.name] = FT::SFileSpec(partition, bank, location);
    ASSERT_EQ(placed.size(), 5u);
    const struct {
        const char* program;
        std::vector<const char*> uses;
    } cases[] = {{"Evening", {"Strings", "Layered"}}, {"Night", {"Layered"}}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.program);
        const std::vector<FT::SDepSpec>& deps = model.partitions[kPrograms]
                                                    .banks[placed[row.program].bank]
                                                    .files.at(placed[row.program].location)
                                                    .deps;
        ASSERT_EQ(deps.size(), row.uses.size());
        for (size_t i = 0; i < deps.size(); ++i) {
            const FT::SFileSpec& used = placed[row.uses[i]];
            EXPECT_EQ(deps[i].kind, FT::SDepSpec::kByAddress);
            EXPECT_EQ(deps[i].partition, used.partition);
            EXPECT_EQ(deps[i].bank, used.bank);
            EXPECT_EQ(deps[i].location, used.location);
        }
    }
}

} // namespace

} // namespace BundleTest
