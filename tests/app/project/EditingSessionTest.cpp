// A whole editing session on a populated project: a parameter edit, a zone
// copied through the clipboard and pasted onto another key, and the undo and
// redo of both, with the views told through the change sets as in the editor.
#include "app/project/ClipboardHandler.h"
#include "app/project/Project.h"
#include "app/project/ProjectFile.h"
#include "app/project/UndoHandler.h"
#include "tests/app/project/EditorHarness.h"
#include "tests/app/project/VersionedFixture.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <memory>

using namespace Project;

namespace {

class EditingSession : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_wx.IsOk());
        CUndoHandler::S_Create();
        CClipboardHandler::S_Create();
        TestSupport::SFixture fixture;
        fixture.zones = {TestSupport::SFixtureZone{130, 60, {1, 2}}, TestSupport::SFixtureZone{131, 48, {3}}};
        // A note on every key of the keyboard, as the editor writes them.
        fixture.notes.clear();
        for (int32_t key = 17; key <= 108; ++key)
            fixture.notes.push_back(key);
        CProjectFile file("harp.vsmpproj");
        ASSERT_EQ(file.OpenFromBytes(TestSupport::FixtureText(fixture)), EFileResult::kSuccess);
        auto project = std::make_unique<CProject>("Harp");
        ASSERT_EQ(project->ReadFrom(file), EFileResult::kSuccess);
        editor.Adopt(std::move(project));
        Current().Focus_SetNote(60, EMultiSel::kSingle);
        ASSERT_TRUE(Current().Focus_IsValid());
        TestSupport::CEditor::RunEventLoop();
        CUndoHandler::S_Get()->Clear();
        CUndoHandler::S_Get()->AddUndoPoint();
    }
    void TearDown() override {
        CClipboardHandler::S_Destroy();
        CUndoHandler::S_Destroy();
    }

    CProject& Current() { return *editor.GetProject(); }
    double Gain() { return Current().Stroke_Get(1)->Get(EParamStroke::m_gain).GetNumber(); }
    const CZone* PastedZone() { return Current().Zone_GetFromRoot(72); }
    template <typename TStep> void Step(TStep step) {
        step();
        TestSupport::CEditor::RunEventLoop();
    }

    wxInitializer m_wx;
    TestSupport::CEditor editor;
};

TEST_F(EditingSession, EditAndZonePasteAreUndoneAndRedone) {
    Step([&] {
        Current().Stroke_Set(*Current().Stroke_Get(1), EParamStroke::m_gain, SValue(1.5),
                             EStrokeSet::kNormal);
    });
    ASSERT_TRUE(CClipboardHandler::S_Get()->AddZone(*Current().Zone_GetFromRoot(60)));
    Step([&] { ASSERT_TRUE(Current().Zone_Paste(CClipboardHandler::S_Get()->GetZone(), 72)); });

    ASSERT_NE(PastedZone(), nullptr);
    EXPECT_EQ(PastedZone()->Stroke_Cnt(), 2);
    EXPECT_EQ(Current().Media_Cnt(), 1);
    EXPECT_EQ((*PastedZone()->Stroke_CBegin())->Get(EParamStroke::m_gain).GetNumber(), 1.5);

    auto* undo = CUndoHandler::S_Get();
    Step([&] { undo->Undo(); });
    EXPECT_EQ(PastedZone(), nullptr);
    EXPECT_EQ(Gain(), 1.5);
    Step([&] { undo->Undo(); });
    EXPECT_EQ(Gain(), 1.0);
    EXPECT_FALSE(undo->HasUndoPoints());

    Step([&] { undo->Redo(); });
    EXPECT_EQ(Gain(), 1.5);
    EXPECT_EQ(PastedZone(), nullptr);
    Step([&] { undo->Redo(); });
    ASSERT_NE(PastedZone(), nullptr);
    EXPECT_EQ(PastedZone()->Stroke_Cnt(), 2);
    EXPECT_FALSE(undo->HasRedoPoints());

    // The clipboard outlives the states: pasting once more onto another key still works.
    Step([&] { ASSERT_TRUE(Current().Zone_Paste(CClipboardHandler::S_Get()->GetZone(), 84)); });
    EXPECT_NE(Current().Zone_GetFromRoot(84), nullptr);
    EXPECT_EQ(Current().Media_Cnt(), 1);
}

} // namespace
