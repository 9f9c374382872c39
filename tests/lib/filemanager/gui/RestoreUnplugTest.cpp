// The restore question a partition panel asks about the dropped files' missing sounds, with
// the instrument unplugged while the question is open: the panel is disposed of as the
// Manager page disposes of it, and goes only once the question has returned.
#include "lib/filemanager/gui/DroppedFilesStorage.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/filemanager/gui/PartitionFixture.h"
#include "tests/support/ScratchDir.h"

#include <wx/weakref.h>

#include <utility>

namespace {

using namespace FileManagerGuiTest;
using Dufa::Protocol::FileTransfer::SDepSpec;
using Quarn::FileManager::View::CDroppedFilesStorage;

class RestoreUnplugTest : public PartitionTest {
protected:
    // The store outlives the test: later ones must not be asked about its drop.
    void TearDown() override {
        CDroppedFilesStorage::S_Get().Reset();
        CDroppedFilesStorage::S_Get().SetEventSent(true);
        PartitionTest::TearDown();
    }
    // Strings and Brass, of which Brass uses the missing "Gone".
    static SModel BrassMissingASound() {
        SModel model = StringsAndBrass();
        model.partitions[kSampLib].info.depsSupported = true;
        SDepSpec gone;
        gone.partition = kSampLib;
        gone.status = 0;
        Dufa::Protocol::FileTransfer::SetName(gone.name, "Gone");
        model.partitions[kSampLib].banks[0].files.at(1).deps = {gone};
        return model;
    }
    // The files of a drop of Brass, kept until a refresh of the panel lists it.
    void DropBrass() {
        const std::string path = m_scratch / "Brass.vsmp";
        ASSERT_NO_FATAL_FAILURE(FileManagerTest::WriteInstrumentFile(
            path, "Brass", Quarn::FileSystem::CFileType::s_kVSMP, 400, 0));
        Quarn::FileManager::CLocalFileCollection dropped;
        dropped.Add(wxString::FromUTF8(path));
        CDroppedFilesStorage::S_Get().Set(dropped);
    }

    TestSupport::CScratchDir m_scratch;
};

TEST_F(RestoreUnplugTest, AnUnplugInsideTheRestoreQuestionRemovesTheViewOnceTheBoxHasReturned) {
    ShowPanel(BrassMissingASound());
    ASSERT_FALSE(HasFatalFailure());
    DropBrass();
    ASSERT_FALSE(HasFatalFailure());
    CPartitionCtrl* const panel = std::exchange(m_panel, nullptr);
    const wxWeakRef<wxWindow> view(panel);
    bool inside = false;
    {
        CBoxesDoingMeanwhile boxes([&] {
            m_sim->Instrument().Unplug();
            ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_app.Heard("closed"); }));
            // What the Manager page does with its views when it hears of the unplug.
            panel->Hide();
            panel->GetContainingSizer()->Detach(panel);
            panel->Dispose();
            inside = true;
            EXPECT_TRUE(view) << "kept while its box is open";
        });
        // Yes: were the panel's members read after the unplug, the restore would start.
        boxes.answers = {wxYES};
        ASSERT_EQ(panel->GetPartitionStateAndFileListAsync(kSampLib), Quarn::FileManager::ICommand::kSuccess);
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return inside && !view; }));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(Text(boxes.boxes[0].message),
                  "The dropped files have missing dependencies. Do you want to try to restore them?");
        Settle();
        EXPECT_EQ(boxes.boxes.size(), 1u) << "no restore";
    }
    EXPECT_EQ(CDroppedFilesStorage::S_Get().GetCnt(), 0u);
}

} // namespace
