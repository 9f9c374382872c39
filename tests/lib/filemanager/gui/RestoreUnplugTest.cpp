// The restore of the dropped files' missing sounds that a partition panel runs, with the
// instrument unplugged inside one of its boxes: the panel is disposed of as the Manager page
// disposes of it, goes only once the box has returned, and the restore goes no further.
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

    // Drops Brass, refreshes the panel, answers Yes to every box and unplugs inside the box
    // numbered at; the messages of the boxes shown until the panel has gone and things settled.
    std::vector<std::string> UnplugInsideBox(size_t at) {
        ShowPanel(BrassMissingASound());
        DropBrass();
        if (HasFatalFailure())
            return {};
        CPartitionCtrl* const panel = std::exchange(m_panel, nullptr);
        const wxWeakRef<wxWindow> view(panel);
        bool inside = false;
        CBoxesDoingMeanwhile boxes(
            [&] {
                UnplugAndDispose(*panel);
                inside = true;
                EXPECT_TRUE(view) << "kept while its box is open";
            },
            at);
        // Yes: were the panel's members read after the unplug, the restore would go on.
        boxes.answers = {wxYES, wxYES, wxYES};
        EXPECT_EQ(panel->GetPartitionStateAndFileListAsync(kSampLib), Quarn::FileManager::ICommand::kSuccess);
        EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return inside && !view; }));
        Settle();
        EXPECT_EQ(CDroppedFilesStorage::S_Get().GetCnt(), 0u);
        std::vector<std::string> messages;
        for (const auto& box : boxes.boxes)
            messages.push_back(Text(box.message));
        return messages;
    }

    static constexpr const char* kQuestion =
        "The dropped files have missing dependencies. Do you want to try to restore them?";
    TestSupport::CScratchDir m_scratch;
};

TEST_F(RestoreUnplugTest, AnUnplugInsideTheRestoreQuestionRemovesTheViewOnceTheBoxHasReturned) {
    const std::vector<std::string> boxes = UnplugInsideBox(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(boxes, std::vector<std::string>{kQuestion}) << "no restore";
}

// The question answered Yes, the restore tells that the sound is not in the sound library:
// the pane that owns the restore stays until that box has returned, and the restore goes no
// further.
TEST_F(RestoreUnplugTest, AnUnplugInsideTheNotFoundBoxOfTheRestoreEndsTheRestore) {
    const std::vector<std::string> boxes = UnplugInsideBox(1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(boxes, (std::vector<std::string>{kQuestion, "The following missing dependencies could not be "
                                                          "found in the Sound Library \n\nGone\n"}));
}

} // namespace
