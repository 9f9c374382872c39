// The supported-products text of the about box, from models registered for made-up ids.
#include "lib/product/PartitionKinds.h"
#include "lib/product/Product.h"
#include "lib/protocolmanager/Manager.h"
#include "tests/lib/filemanager/FileManagerPeer.h"
#include "tests/lib/protocolmanager/RecordingProgress.h"
#include "tests/lib/protocolmanager/SimBus.h"

#include <gtest/gtest.h>

namespace {

using namespace Quarn::ProtocolManager;
using ProtocolManagerTest::CRecordingProgress;
using ProtocolManagerTest::CSimBus;
using Quarn::Product::CProductBase;
using Quarn::Product::SCaps;

constexpr Dufa::EInstrumentId kAlpha = 900; // vsmp4 samples, v1.00 (v1.20 recommended)
constexpr Dufa::EInstrumentId kBeta = 901;  // vsmp samples, v2.50 (v3.10 recommended)
constexpr Dufa::EInstrumentId kNoVersions = 902;
constexpr Dufa::EInstrumentId kUnknown = 903;

// A model with a name and, optionally, a sample library of one generation.
template <typename TSampLib> class CAboutModel : public CProductBase {
public:
    // With void as the library type the branch is dropped at compile time, because
    // make_unique<void> could not be compiled; such a model simply has no sample library.
    CAboutModel(const wxString& name, const SCaps& caps) : CProductBase(name, caps) {
        if constexpr (!std::is_void_v<TSampLib>)
            Add(std::make_unique<TSampLib>());
    }
};

// Versions are given in hundredths, so 250 appears as "v2.50" in the text. The value of
// hasVersions is what the version function returns, and a model registered with false gets no line
// even though it has a name.
template <typename TSampLib>
void Register(Dufa::EInstrumentId id, const wxString& name, bool hasVersions, uint32_t min,
              uint32_t recommended) {
    // Both functions capture by value, because they run after this call has returned and its
    // arguments are gone.
    Quarn::Product::g_product.RegisterFamily(
        id, {[name](const SCaps& caps, std::unique_ptr<CProductBase>& model) {
                 model = std::make_unique<CAboutModel<TSampLib>>(name, caps);
                 return Quarn::Product::kResultOk;
             },
             [=](uint32_t, uint32_t* versionMin, uint32_t* versionRecommended) {
                 *versionMin = min;
                 *versionRecommended = recommended;
                 return hasVersions;
             }});
}

// The manager takes a listener by reference, but these tests read only the returned texts, so the
// events are dropped.
class CSilentApp : public Quarn::ProtocolManager::ICallback {
public:
    void OnPartitionRegistration() override {}
    void OnUSBOpened(EResult) override {}
    void OnUSBClosed() override {}
    void OnProtocolNotSupported(const wxString&) override {}
    void OnReady(EResult) override {}
    void OnBusy() override {}
    void OnShutdown() override {}
    void SetStatusLabel(const wxString&, int) override {}
    void OnProtocolEvent(wxEvent&) override {}
    void OnErrorDialog(const wxString&, const wxString&) override {}
    void OnPartitionCheck(unsigned, ECheckResult, const wxString&) override {}
};

class SupportedProductsTest : public testing::Test {
protected:
    // The registry is shared by the whole program, so one registration serves all tests of the
    // suite. kUnknown is not registered, which lets a test pass an id that has no model behind it.
    static void SetUpTestSuite() {
        Register<Quarn::Product::SPartitionSampLibV4>(kAlpha, "Alpha", true, 100, 120);
        Register<Quarn::Product::SPartitionSampLibV1>(kBeta, "Beta", true, 250, 310);
        Register<void>(kNoVersions, "Gamma", false, 0, 0);
    }

    // A manager accepting the ids, in that order, on a bus with nothing plugged in.
    CManager& Manager(std::vector<Dufa::EInstrumentId> ids) {
        // A second call in the same test destroys the earlier manager, and a reference kept from
        // the first call is then no longer valid.
        m_manager = std::make_unique<CManager>(
            Quarn::USB::CDeviceSpec(std::move(ids), Dufa::USB::kInterfaceMain), 0, 0, m_app, m_progress,
            Quarn::FileManager::SConfig(), nullptr, m_sim.MakeBackend());
        return *m_manager;
    }

    // The manager holds references to the app and the progress sink and uses the bus. It is
    // declared after them and so destroyed before them.
    CSimBus m_sim{CSimBus::SupportedModel()};
    CSilentApp m_app;
    CRecordingProgress m_progress;
    std::unique_ptr<CManager> m_manager;
};

// Reports the same width for whatever text it is asked about, so the number of tabs depends on the
// given number and not on the fonts of the machine.
CManager::FTextWidth Width(int width) {
    return [width](const wxString&) { return width; };
}

// The headers are compared to the letter, tabs and line breaks included, so a change to a column
// title has to be made here too.
TEST_F(SupportedProductsTest, HeadersKeepTheirColumnTitles) {
    EXPECT_EQ(CManager::GetAboutProductsHeader(CManager::kAboutMinimum),
              "Supported Products (OS Versions):\n\nProduct\t\t\t\tMininum\n");
    EXPECT_EQ(CManager::GetAboutProductsHeader(CManager::kAboutRecommended),
              "Supported Products (and OS Versions):\n\nProduct\t\t\t\tMininum\tRecommended\n");
}

TEST_F(SupportedProductsTest, NarrowerNamesGetMoreTabs) {
    // The pairs sit on both sides of the steps at 32, 64 and 96. A width of 31 gets five tabs, 32
    // to 63 four, 64 to 95 three, and 96 two, so the version column starts at the same place for
    // short and long names.
    const std::pair<int, wxString> table[] = {{96, "\t\t"},       {95, "\t\t\t"},   {64, "\t\t\t"},
                                              {63, "\t\t\t\t"},   {40, "\t\t\t\t"}, {32, "\t\t\t\t"},
                                              {31, "\t\t\t\t\t"}, {0, "\t\t\t\t\t"}};
    const CManager& manager = Manager({kAlpha});
    for (const auto& [width, fill] : table)
        EXPECT_EQ(manager.GetAboutProducts(CManager::kAboutMinimum, nullptr, "", Width(width)),
                  " Alpha" + fill + " v1.00\n")
            << width;
}

TEST_F(SupportedProductsTest, OneLinePerModelWithVersionsInTheSpecificationsOrder) {
    // Four ids give two lines: kUnknown has no model and the version function of kNoVersions
    // returns false. Beta stands before Alpha because the specification names it first, although
    // its id is higher.
    const CManager& manager = Manager({kBeta, kUnknown, kNoVersions, kAlpha});
    EXPECT_EQ(manager.GetAboutProducts(CManager::kAboutRecommended, nullptr, "", Width(40)),
              " Beta\t\t\t\t v2.50\t v3.10\n Alpha\t\t\t\t v1.00\t v1.20\n");
    // The whole string is the header followed directly by the product lines, here with two tabs
    // since the width is 100.
    EXPECT_EQ(
        manager.GetAboutString(CManager::kAboutMinimum, nullptr, Width(100)),
        "Supported Products (OS Versions):\n\nProduct\t\t\t\tMininum\n Beta\t\t v2.50\n Alpha\t\t v1.00\n");

    // The list names ids to leave out, not ids to show: with kBeta in it only Alpha remains.
    const std::vector<Dufa::EInstrumentId> beta = {kBeta};
    EXPECT_EQ(manager.GetAboutProducts(CManager::kAboutMinimum, &beta, "", Width(100)), " Alpha\t\t v1.00\n");
    const std::vector<Dufa::EInstrumentId> all = {kAlpha, kBeta, kNoVersions, kUnknown};
    EXPECT_EQ(manager.GetAboutProducts(CManager::kAboutMinimum, &all, "", Width(100)), "");
    // With all ids left out the header still comes, without a line below it.
    EXPECT_EQ(manager.GetAboutString(CManager::kAboutRecommended, &all, Width(100)),
              CManager::GetAboutProductsHeader(CManager::kAboutRecommended));
}

TEST_F(SupportedProductsTest, ASampleExtensionKeepsTheModelsWhoseSampleLibraryTakesIt) {
    // Alpha was registered with the V4 library, which takes "vsmp4", and Beta with the V1 library,
    // which takes "vsmp". The two do not accept each other's extension, and "wav" fits neither, so
    // no line is left.
    const std::pair<wxString, wxString> table[] = {
        {"vsmp4", " Alpha\t\t v1.00\n"}, {"vsmp", " Beta\t\t v2.50\n"}, {"wav", ""}};
    const CManager& manager = Manager({kBeta, kNoVersions, kAlpha});
    for (const auto& [ext, lines] : table)
        EXPECT_EQ(manager.GetAboutProducts(CManager::kAboutMinimum, nullptr, ext, Width(100)), lines) << ext;
}

} // namespace
