/*
 * Tests undo as a round trip between the handler, the project and the event loop. An edit sends a
 * change set, and its delivery makes the handler store a snapshot. Undo and redo replace the
 * current project, and the restored state returns to the undo stack when its own change set is
 * delivered. Each step must therefore be followed by a run of the event loop before the stacks are
 * complete. The handler is a single shared instance, created and destroyed around each test.
 */
#include "app/project/UndoHandler.h"
#include "app/project/Project.h"
#include "tests/app/project/EditorHarness.h"
#include "tests/app/project/ProjectFixtures.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <memory>

using namespace Project;

namespace {

// Counts the notifications a test receives while this object is registered with SetUI.
class CCountingUndoUI : public IUndoUI {
public:
    void Undo_UpdateUI() override { ++updates; }
    int updates = 0;
};

// A project with one zone and one stroke in focus, opened in the editor with
// its first undo point, as opening a project does.
class UndoHandler : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_wx.IsOk());
        CUndoHandler::S_Create();
        auto project = std::make_unique<CProject>("Bells");
        CMediaFile& media = TestSupport::AddMedia(*project, "/takes/bell.wav");
        CZone& zone = TestSupport::AddZone(*project, 60, 55, 84);
        CStroke& stroke = TestSupport::AddStroke(*project, zone, media.GetId(), 100.0);
        // A valid focus is required: without one, change sets make no undo points.
        project->Focus().SetFocus(zone, stroke, 60);
        ASSERT_TRUE(project->Focus().IsValid());
        editor.Adopt(std::move(project));
        // Clearing first and then adding one point leaves exactly one snapshot, the opened state,
        // at the bottom of the undo stack.
        Undo().Clear();
        Undo().AddUndoPoint();
    }
    // TearDown runs before the members are destroyed, so the handler goes while the editor still
    // exists.
    void TearDown() override { CUndoHandler::S_Destroy(); }

    static CUndoHandler& Undo() { return *CUndoHandler::S_Get(); }
    static void RunEventLoop() { TestSupport::CEditor::RunEventLoop(); }
    // Undo and redo swap the project object, so it is fetched anew on each use; a reference kept
    // across a step would refer to the replaced one.
    CProject& Current() { return *editor.GetProject(); }
    double Start() { return Current().Stroke_Get(1)->Get(EParamStroke::m_start).GetNumber(); }

    // One user edit: a transaction that moves the stroke's start, delivered by the event loop.
    void EditStart(double start) {
        {
            // The inner block ends the transaction before the event loop runs.
            CScopedAccess access(Current());
            // Writing the value and reporting it are separate calls; the handler judges the edit
            // by the reported item.
            Current().Stroke_GetX(1)->SetDirect(EParamStroke::m_start, SValue(start));
            Current().Sync_Request(CSyncItem(1, EParamStroke::m_start));
        }
        RunEventLoop();
    }
    void UndoStep() {
        // The call restores the state; the loop run after it delivers the change set that puts
        // that state back on the undo stack.
        Undo().Undo();
        RunEventLoop();
    }
    void RedoStep() {
        Undo().Redo();
        RunEventLoop();
    }

    // Members are destroyed in reverse order, so declaring wx first keeps it initialised until the
    // editor is gone.
    wxInitializer m_wx;
    TestSupport::CEditor editor;
};

TEST_F(UndoHandler, OpenedStateIsTheBottomAndAnEditMakesTheFirstUndoStep) {
    // The top of the undo stack is the current state, so one entry means there is nothing to go
    // back to; a step needs two.
    EXPECT_EQ(Undo().GetUndoSize(), 1u);
    EXPECT_FALSE(Undo().HasUndoPoints());
    EditStart(150.0);
    EXPECT_EQ(Undo().GetUndoSize(), 2u);
    EXPECT_TRUE(Undo().HasUndoPoints());
    EXPECT_FALSE(Undo().HasRedoPoints());
}

TEST_F(UndoHandler, UndoRedoAndANewEditThatEndsTheRedoHistory) {
    EditStart(150.0);
    EditStart(200.0);

    // The stack holds starts 100, 150 and 200. Undo moves 200 to the redo stack and takes 150 off
    // to restore it, which leaves only 100 until the event loop runs.
    Undo().Undo();
    // The restored state is on no stack until its change set comes back.
    EXPECT_EQ(Undo().GetUndoSize(), 1u);
    RunEventLoop();
    EXPECT_EQ(Start(), 150.0);
    EXPECT_EQ(Undo().GetUndoSize(), 2u);
    EXPECT_TRUE(Undo().HasRedoPoints());

    // Now 150 joins 200 on the redo stack, and 100 is the current state.
    UndoStep();
    EXPECT_EQ(Start(), 100.0);
    EXPECT_EQ(Undo().GetRedoSize(), 2u);

    RedoStep();
    EXPECT_EQ(Start(), 150.0);
    // The states still on the redo stack stay there.
    EXPECT_EQ(Undo().GetRedoSize(), 1u);

    // A new edit from 150 discards the waiting 200, and the next undo leads back to 150, not into
    // the discarded branch.
    EditStart(175.0);
    EXPECT_FALSE(Undo().HasRedoPoints());
    UndoStep();
    EXPECT_EQ(Start(), 150.0);
}

TEST_F(UndoHandler, NothingToUndoOrRedoChangesNothingButTellsTheInterface) {
    CCountingUndoUI ui;
    Undo().SetUI(&ui);
    // Registering already notifies once; the empty undo and the empty redo add one each, which
    // makes 3.
    EXPECT_EQ(ui.updates, 1);
    UndoStep();
    RedoStep();
    EXPECT_EQ(ui.updates, 3);
    EXPECT_EQ(Start(), 100.0);
    EXPECT_EQ(Undo().GetUndoSize(), 1u);
    // The counter is local to this test and is destroyed before TearDown, so it must be
    // unregistered here.
    Undo().SetUI(nullptr);
}

TEST_F(UndoHandler, WhatMakesNoUndoPoint) {
    // Generic, because the enum type of the argument selects the CSyncItem constructor.
    const auto single = [](auto item) {
        CSync sync;
        sync.Add(CSyncItem(item));
        return sync;
    };
    CSync crcs;
    crcs.Add(CSyncItem(EParamGlobal::m_crc));
    crcs.Add(CSyncItem(EParamGlobal::m_crcProj));
    CSync graphOnly(ESync::kGraph);
    graphOnly.Add(CSyncItem(EParamFocus::m_zoneID));
    CSync graphEdit(ESync::kGraph);
    graphEdit.Add(CSyncItem(130, EParamZone::m_topNote));
    CSync zoneEdit;
    zoneEdit.Add(CSyncItem(130, EParamZone::m_topNote));

    struct SCase {
        const char* what;
        CSync sync;
        CUndoHandler::EUndo expected;
    };
    // A set counts when it holds at least one item that matters. Note focus, sample-file size and
    // the two checksums do not matter, singly or as a checksum pair, and the redraw level changes
    // nothing: the same zone edit counts with it and without it.
    const SCase cases[] = {
        {"the note focus alone", single(EParamFocus::m_noteID), CUndoHandler::kNoUndoPoint},
        {"the sample-file size alone", single(EParamSystem::vsmpSize), CUndoHandler::kNoUndoPoint},
        {"the checksum alone", single(EParamGlobal::m_crc), CUndoHandler::kNoUndoPoint},
        {"the project checksum alone", single(EParamGlobal::m_crcProj), CUndoHandler::kNoUndoPoint},
        {"both checksums", crcs, CUndoHandler::kNoUndoPoint},
        {"nothing", CSync(), CUndoHandler::kNoUndoPoint},
        {"a redraw without edits", graphOnly, CUndoHandler::kNoUndoPoint},
        {"a redraw with a zone edit", graphEdit, CUndoHandler::kAddUndoPoint},
        {"a zone edit", zoneEdit, CUndoHandler::kAddUndoPoint},
        {"the zone focus", single(EParamFocus::m_zoneID), CUndoHandler::kAddUndoPoint},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Undo().IsAddUndoPoint(Current(), c.sync), c.expected);
    }

    // Two inhibitions suppress one change set only.
    Undo().InhibitOneUndoPoint();
    Undo().InhibitOneUndoPoint();
    // The query uses up the inhibition, so asking twice about the same change set gives different
    // answers.
    EXPECT_EQ(Undo().IsAddUndoPoint(Current(), zoneEdit), CUndoHandler::kNoUndoPoint);
    EXPECT_EQ(Undo().IsAddUndoPoint(Current(), zoneEdit), CUndoHandler::kAddUndoPoint);

    // Without a valid focus nothing counts, but the unconditional point is made.
    Current().Focus().SetFocusInvalid();
    EXPECT_EQ(Undo().IsAddUndoPoint(Current(), zoneEdit), CUndoHandler::kNoUndoPoint);
    EditStart(300.0);
    EXPECT_EQ(Undo().GetUndoSize(), 1u);
    Undo().AddUndoPoint();
    EXPECT_EQ(Undo().GetUndoSize(), 2u);
}

TEST_F(UndoHandler, ARestoredStateThatIsNotAcceptedIsNotPushedBack) {
    EditStart(150.0);
    Undo().Undo();
    // The inhibition hits the change set of the undo itself. State 100 has already left the undo
    // stack and is not put back, so the stack ends empty while the project still shows 100 and 150
    // waits for redo.
    Undo().InhibitOneUndoPoint();
    RunEventLoop();
    EXPECT_EQ(Start(), 100.0);
    EXPECT_EQ(Undo().GetUndoSize(), 0u);
    EXPECT_TRUE(Undo().HasRedoPoints());
}

// The opened state and 31 edits make 32 states for 30 places, so the oldest kept start is 102. The
// 40 undo steps exceed the 29 available, and the surplus ones change nothing.
TEST_F(UndoHandler, ThirtyOneEditsKeepThirtySnapshots) {
    for (int i = 1; i <= 31; ++i)
        EditStart(100.0 + i);
    EXPECT_EQ(Undo().GetUndoSize(), 30u);
    for (int i = 0; i < 40; ++i)
        UndoStep();
    // The opened state and the first edit were dropped.
    EXPECT_EQ(Start(), 102.0);
}

TEST_F(UndoHandler, RestoredStatesClaimNoSampleFileAndKeepTheProjectName) {
    Current().Inst_Get().Set(EParamGlobal::m_crc, SValue(uint32_t{11}));
    Current().Inst_Get().Set(EParamGlobal::m_crcProj, SValue(uint32_t{22}));
    // The snapshot for 150 is recorded under the default name, so finding "Bells" after the undo
    // shows that the name comes from the live project.
    Current().SetName(kDefaultProjectName);
    EditStart(150.0);
    Current().SetName("Bells");
    EditStart(200.0);

    UndoStep();
    EXPECT_EQ(Start(), 150.0);
    // The two checksums differ: m_crc is reset on restoring, m_crcProj keeps its value.
    EXPECT_EQ(static_cast<uint32_t>(Current().Inst_Get().Get(EParamGlobal::m_crc).GetNumber()), kNoCrc);
    EXPECT_EQ(static_cast<uint32_t>(Current().Inst_Get().Get(EParamGlobal::m_crcProj).GetNumber()), 22u);
    EXPECT_EQ(Current().GetName(), "Bells");
}

// A state recorded while the project lived in the quick save's temporary file, undone to after
// the project was saved in its own, and redone after a save under another name.
TEST_F(UndoHandler, RestoredStatesKeepTheFileTheProjectLivesInNow) {
    Current().SetName("/tmp/run/Bells.vsmpproj");
    EditStart(150.0);
    Current().SetName("/home/me/Bells.vsmpproj");
    EditStart(200.0);

    UndoStep();
    EXPECT_EQ(Start(), 150.0);
    EXPECT_EQ(Current().GetName(), "/home/me/Bells.vsmpproj");
    Current().SetName("/home/me/Chimes.vsmpproj");
    // The snapshot for 200 was recorded under the previous name; redo keeps the one set just
    // before it.
    RedoStep();
    EXPECT_EQ(Start(), 200.0);
    EXPECT_EQ(Current().GetName(), "/home/me/Chimes.vsmpproj");
}

TEST_F(UndoHandler, ChecksumListIgnoresNoneAndImmediateRepeats) {
    const CSync nothing;
    const auto record = [&](uint32_t crc) {
        Current().Inst_Get().Set(EParamGlobal::m_crcProj, SValue(crc));
        // An empty change set counts for no undo point, yet the project checksum is still noted.
        Undo().AddUndoPoint(Current(), nothing);
    };
    for (uint32_t crc : {kNoCrc, 0xAu, 0xAu, 0xBu, 0xAu})
        record(crc);
    EXPECT_TRUE(Undo().DoesProjCRCExist(0xA));
    EXPECT_TRUE(Undo().DoesProjCRCExist(0xB));
    EXPECT_FALSE(Undo().DoesProjCRCExist(kNoCrc));
    EXPECT_FALSE(Undo().DoesProjCRCExist(0xC));
    // Clearing the history forgets the noted checksums too.
    Undo().Clear();
    EXPECT_FALSE(Undo().DoesProjCRCExist(0xA));
}

TEST_F(UndoHandler, AGeneratedSampleFileMakesNoUndoStepsThatChangeNothing) {
    // Snapshots never keep the checksum, so it alone is no difference to the top.
    Current().Inst_Get().Set(EParamGlobal::m_crc, SValue(uint32_t{11}));
    // A zone focus item normally counts as an undo point, so here only the comparison with the top
    // snapshot can prevent one. The real edit afterwards differs from the top and is stored.
    CSync focusOnly;
    focusOnly.Add(CSyncItem(EParamFocus::m_zoneID));
    Undo().AddUndoPoint(Current(), focusOnly);
    EXPECT_EQ(Undo().GetUndoSize(), 1u);
    EditStart(150.0);
    EXPECT_EQ(Undo().GetUndoSize(), 2u);
}

// A generation reads the project: undo and redo, which replace it, wait until it is unlocked.
TEST_F(UndoHandler, ALockedProjectIsNeitherUndoneNorRedone) {
    EditStart(150.0);
    EditStart(200.0);
    UndoStep();
    ASSERT_EQ(Start(), 150.0);
    CProject* locked = &Current();
    int refusals = 0;
    // The callback runs once for each refused attempt: one undo and one redo make 2.
    locked->Edit_Lock([&refusals] { ++refusals; });
    UndoStep();
    RedoStep();
    // Comparing addresses shows that the project object was not replaced; the stacks keep their 2
    // and 1 entries as well, so the undo after unlocking continues from the same place.
    EXPECT_EQ(&Current(), locked);
    EXPECT_EQ(Start(), 150.0);
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(Undo().GetUndoSize(), 2u);
    EXPECT_EQ(Undo().GetRedoSize(), 1u);
    locked->Edit_Unlock();
    UndoStep();
    EXPECT_EQ(Start(), 100.0);
}

} // namespace
