/*
 * Registers a factory for the sample model under one family id before the suite runs, makes a
 * temporary folder for a test, and starts the manager with that model. A test first connects, then
 * writes instrument files into the folder and hands them to the manager as a collection.
 * ConnectSampleModel empties the app's record at its end, so a later wait for "ready 0" can only
 * be met by a new event.
 */
#pragma once

// The protocol manager connected to the simulated instrument as the test model of the file
// manager's tests (a sample library and a program partition with bundles), with local
// instrument files written into the test's own folder.

#include "lib/foundation/filesystem/TempFolder.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/protocolmanager/ManagerFixture.h"

namespace ProtocolManagerTest {

class ManagerSampleModelTest : public ManagerTest {
protected:
    static constexpr uint32_t kNone = 0xFFFFFFFF;

    static void SetUpTestSuite() {
        ManagerTest::SetUpTestSuite();
        Quarn::Product::g_product.RegisterFamily(
            kOwnFamilyId,
            {[](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                 model = std::make_unique<FileManagerTest::CTestModel>();
                 return Quarn::Product::kResultOk;
             },
             nullptr});
    }
    void SetUp() override { ASSERT_EQ(m_temp.Create(), 0); }

    // A file of the given type in the test's folder.
    wxString Write(const wxString& name, const Quarn::FileSystem::CFileType& type,
                   const std::string& payload = "payload") {
        const wxString path = m_temp.GetDir() + "/" + name;
        // The stored name is the file name without its extension: "Lead.vsmp" gives "Lead", and a
        // name without a dot gives an empty one.
        Quarn::FileStream::CMetaData meta(kNone, kNone, name.BeforeLast('.'), kNone, kNone, type,
                                          wxDateTime(1, wxDateTime::Jun, 2021), 200, 0);
        Quarn::FileStream::DODIFileOutputStream out(path, meta,
                                                    Quarn::FileStream::DODIFileOutputStream::EVersion_1);
        EXPECT_TRUE(out.IsOk());
        EXPECT_EQ(out.Write(payload.data(), payload.size()), payload.size());
        EXPECT_TRUE(out.Close());
        return path;
    }
    static Quarn::FileManager::CLocalFileCollection Files(const std::vector<wxString>& paths) {
        Quarn::FileManager::CLocalFileCollection files;
        for (const wxString& path : paths)
            files.Add(path);
        return files;
    }
    static SModel SampleModel() { return Model(kOwnFamilyId); }
    // A failed assertion leaves only this function, so a test that must not go on without a
    // connection wraps the call in ASSERT_NO_FATAL_FAILURE.
    void ConnectSampleModel(const SModel& model = SampleModel(), CFeatureSpec features = 0) {
        Start(model, features);
        // Either result ends the wait, so a "ready 1" fails at the next assertion with the record
        // printed.
        ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] {
            return m_app.Heard("ready 0") || m_app.Heard("ready 1");
        })) << testing::PrintToString(m_app.calls)
            << testing::PrintToString(m_progress.calls);
        ASSERT_TRUE(m_app.Heard("ready 0")) << testing::PrintToString(m_app.calls);
        m_app.calls.clear();
    }

    Quarn::FileSystem::CTempFolder m_temp{Quarn::FileSystem::CTempFolder::ELifeSpan_Object};
};

} // namespace ProtocolManagerTest
