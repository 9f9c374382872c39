/*
 * Drives the keyboard's drop target without a desktop drag: the tests fill its file data object,
 * call its hover and drop handlers directly and read the drag result, the engine's visual focus,
 * the recorded events and the status line. DropAt is the shared path and keeps what the hover
 * showed in two members, because a refused drop has already ended the preview when DropAt returns.
 * Project snapshots taken around drops check that the keyboard itself imports nothing.
 */
#include "Src/Panel/Keyboard/DropTarget.h"
#include "tests/Src/Panel/Keyboard/PnlKeyboardFixture.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <filesystem>

using namespace Kbd;
using TestSupport::PumpFor;

// Files dropped on the keyboard arrive as the desktop sends them: a list of
// file URIs in the toolkit's file-name format.
class DropTargetTest : public TestSupport::PnlKeyboardTest {
protected:
    CDropTarget& Target() { return *keyboard->GetKbdDropTarget(); }

    // The content is the single byte "x", yet a.wav is expected to be accepted, so these tests
    // rest on names and not on audio data.
    std::string Touch(const std::string& name) {
        TestSupport::WriteFileBytes(dir / name, "x");
        return dir / name;
    }

    // Hovers over the point, then drops the names there.
    wxDragResult DropAt(const wxPoint& point, const std::vector<std::string>& names) {
        // One URI per line, ended by CR LF as a URI list demands. Names go in unescaped, so they
        // must be absolute paths without characters that a URI encodes.
        std::string uris;
        for (const std::string& name : names)
            uris += "file://" + name + "\r\n";
        // The extra byte is the terminating null, which c_str() provides.
        EXPECT_TRUE(Target().GetWavFileDataObject().SetData(wxDF_FILENAME, uris.size() + 1, uris.c_str()));
        overResult = Target().OnDragOver(point.x, point.y, wxDragCopy);
        previewShown = Engine().GetVisualFocus() == CEngine::kStatePreview;
        const wxDragResult result = Target().Drop(point.x, point.y);
        PumpFor(20);
        return result;
    }

    std::vector<CPnlKbdEvent> Drops() const {
        std::vector<CPnlKbdEvent> drops;
        for (const CPnlKbdEvent& event : receiver.events)
            if (event.GetType() == CPnlKbdEvent::kFilesDropped)
                drops.push_back(event);
        return drops;
    }

    wxString StatusLine() const { return progressPanel->GetStatusText()->GetLabel(); }

    // Starts at a value no test expects, so a hover that never ran cannot pass for a copy or a
    // refusal.
    wxDragResult overResult = wxDragError;
    bool previewShown = false;
};

TEST_F(DropTargetTest, FilesAndAFolderDroppedOnAKeyGoToTheViewAsOneEvent) {
    const auto before = Snapshot();
    const std::string wav = Touch("a.wav");
    const std::string aiff = Touch("b.aiff");
    const std::string aif = Touch("c.aif");
    const std::string mp3 = Touch("d.mp3");
    const std::string text = Touch("notes.txt");
    const std::string inFolder = Touch("folder/e.wav");
    Touch("folder/f.mp3");

    const int key = 62;
    EXPECT_EQ(DropAt(OnKey(key), {wav, aiff, aif, mp3, text, (dir.Path() / "folder").string()}), wxDragCopy);
    EXPECT_EQ(overResult, wxDragCopy);
    EXPECT_TRUE(previewShown) << "the zone the import creates is previewed";
    const std::vector<CPnlKbdEvent> drops = Drops();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].GetHitbox(), kHitFileDrop);
    EXPECT_EQ(drops[0].GetKey(), key);
    const wxArrayString& files = drops[0].GetFiles();
    // Six names give four files: d.mp3 and notes.txt fall away, and the folder yields e.wav but
    // not f.mp3. The folder was dropped last, yet e.wav stands before b.aiff, so the order by type
    // spans folder contents too.
    EXPECT_EQ(std::vector<wxString>(files.begin(), files.end()),
              (std::vector<wxString>{wav, inFolder, aiff, aif}))
        << "the supported audio files, WAV first, then AIFF and AIF";
    Delivered();
    EXPECT_TRUE(before->GetDiff(project).IsEmpty()) << "the view imports, not the keyboard";
}

TEST_F(DropTargetTest, BesideTheKeysNothingIsPreviewedOrDropped) {
    // At y = 3 the point lies in the take row, above the header and the keys.
    const wxPoint beside(keyboard->GetKeyCentreX(30), 3);
    EXPECT_EQ(DropAt(beside, {Touch("a.wav")}), wxDragNone);
    EXPECT_EQ(overResult, wxDragNone);
    EXPECT_FALSE(previewShown);
    EXPECT_TRUE(Drops().empty());
}

TEST_F(DropTargetTest, ADropWithoutImportableFilesIsRefusedWithAReason) {
    std::filesystem::create_directories(dir.Path() / "empty");
    // Three ways to have nothing to import: unsupported audio, no audio at all and an empty
    // folder.
    const std::vector<std::vector<std::string>> drops = {
        {Touch("one.mp3"), Touch("two.mp3")}, {Touch("readme.txt")}, {(dir.Path() / "empty").string()}};
    const auto before = Snapshot();
    for (const std::vector<std::string>& names : drops) {
        // Cleared in each round, or the text of an earlier refusal would satisfy the check below.
        progressPanel->SetStatusLabel("");
        EXPECT_EQ(DropAt(OnKey(62), names), wxDragNone) << names[0];
        // The hover still shows a preview for these names; the refusal comes with the drop.
        EXPECT_TRUE(previewShown);
        EXPECT_EQ(Engine().GetVisualFocus(), CEngine::kStateProject) << "the preview is gone";
        EXPECT_EQ(StatusLine(), CDropTarget::kRefusedText);
    }
    EXPECT_EQ(wxString(CDropTarget::kRefusedText), "Only WAV and AIFF files can be dropped on the keyboard.");
    EXPECT_TRUE(Drops().empty());
    Delivered();
    EXPECT_TRUE(before->GetDiff(project).IsEmpty());
}

TEST_F(DropTargetTest, LeavingTheKeyboardEndsThePreview) {
    EXPECT_EQ(Target().OnDragOver(OnKey(62).x, OnKey(62).y, wxDragCopy), wxDragCopy);
    EXPECT_EQ(Engine().GetVisualFocus(), CEngine::kStatePreview);
    Target().OnLeave();
    EXPECT_EQ(Engine().GetVisualFocus(), CEngine::kStateProject);
    // The private stroke format is offered beside the file names.
    EXPECT_FALSE(CStrokeDataObject::s_isDraggingStroke);
    // The direction Set asks which formats the target can receive, not which it can hand out.
    EXPECT_TRUE(Target().GetDataObject()->IsSupported(wxDataFormat("CStrokeDataObject"), wxDataObject::Set));
    EXPECT_TRUE(Target().GetDataObject()->IsSupported(wxDF_FILENAME, wxDataObject::Set));
}
