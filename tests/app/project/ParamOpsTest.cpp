/*
 * Checks which change notices a project delivers when parameters are set through its own methods.
 * Instrument values are reported on a real change only, whereas preset and note sets are reported
 * even for an equal value, provided the note exists. Delivered, from the fixture, returns the
 * change sets that the assertions inspect.
 */
#include "tests/app/project/OpsFixture.h"

using namespace Project;

namespace {

using ParamOpsTest = TestSupport::ProjectOpsTest;

TEST_F(ParamOpsTest, AnUnchangedOrRefusedInstrumentValueDeliversNothing) {
    project.Set(EParamGlobal::m_gain, project.Get(EParamGlobal::m_gain));
    project.Set(EParamGlobal::m_categoryCategory, SValue("text"));
    EXPECT_TRUE(Delivered().empty());
    project.Set(EParamGlobal::m_detune, SValue(int32_t{5}));
    const std::vector<CSync> syncs = Delivered();
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_TRUE(syncs[0][EParamGlobal::m_detune]);
    EXPECT_EQ(project.GetDetune(), 5);
}

TEST_F(ParamOpsTest, PresetAndNoteSetsAlwaysDeliverTheirItem) {
    project.Preset_Set(EParamPreset::m_decay, project.Preset_Get().Get(EParamPreset::m_decay));
    const SValue gain = project.Note_Get(60)->Get(EParamNote::m_gain);
    project.Note_Set(60, EParamNote::m_gain, gain);
    const std::vector<CSync> syncs = Delivered();
    ASSERT_EQ(syncs.size(), 2u);
    EXPECT_TRUE(syncs[0][EParamPreset::m_decay]);
    CSync note = syncs[1];
    // A note parameter is looked up for one note, so the change set is focused on key 60 before
    // asking.
    note.Flt_Focus(EClass::kNote, 60);
    EXPECT_TRUE(note[EParamNote::m_gain]);
}

TEST_F(ParamOpsTest, NoteSetsWithoutANoteOrFocusDoNothing) {
    project.Note_Set(200, EParamNote::m_gain, SValue(1.0));
    project.Note_FSet(EParamNote::m_gain, SValue(1.0));
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(ParamOpsTest, SystemValuesAreSharedByCopies) {
    const SValue before = project.System_Get(EParamSystem::volume);
    std::unique_ptr<CProject> copy(project.Clone());
    project.System_Set(EParamSystem::volume, SValue(0.25f));
    EXPECT_FLOAT_EQ(static_cast<float>(copy->System_Get(EParamSystem::volume).GetNumber()), 0.25f);
    // The system values outlive this project, so the old volume is put back for later tests.
    project.System_Set(EParamSystem::volume, before);
}

} // namespace
