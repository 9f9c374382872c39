/*
 * Tests the note field with its text and its arrows. Typing and arrow clicks report a changed note
 * to the frame, while the setters send nothing and return whether the note was valid. C4 is number
 * 60, and the accepted notes run from F0, 17, to C8, 108; a refused one leaves the number as it
 * was.
 */
#include "tests/app/controls/ControlsFixture.h"
#include "tests/app/controls/ValueControlsDriver.h"

#include "app/controls/SpinCtrlNote.h"

namespace {

using namespace ValueControlsDriver;

class SpinCtrlNoteTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        note = new CSpinCtrlNote(frame, 99);
        log = std::make_unique<TEventLog<wxCommandEvent>>(*frame, EVT_SPINCTRLNOTE_CHANGED);
    }
    wxTextCtrl* Field() const { return note->GetTextCtrl(); }

    CSpinCtrlNote* note = nullptr;
    std::unique_ptr<TEventLog<wxCommandEvent>> log;
};

TEST_F(SpinCtrlNoteTest, StartsAtNote36) {
    EXPECT_EQ(note->GetNoteNumber(), 36);
    EXPECT_EQ(Field()->GetValue(), "C2");
    EXPECT_EQ(log->Count(), 0u);
}

// Each row types its characters one by one into an emptied field; an accepted name is
// shown again as the note's own name.
TEST_F(SpinCtrlNoteTest, TypingSelectsANoteWhenTheNameIsComplete) {
    // An incomplete name waits: D changes nothing until its octave makes it D4, 62, and only then
    // one event is sent. Flats come back as sharps, Db3 as C#3. X4, or C9 with its number 120,
    // brings back the old name C2, while b3 with its small letter stays in the field as typed.
    const struct {
        const char* typed;
        int note;
        size_t events;
        const char* shown;
    } cases[] = {
        {"D", 36, 0, "D"},     {"D4", 62, 1, "D4"},   {"C#", 36, 0, "C#"}, {"C#3", 49, 1, "C#3"},
        {"Db3", 49, 1, "C#3"}, {"Bb3", 58, 1, "A#3"}, {"X4", 36, 0, "C2"}, {"b3", 36, 0, "b3"},
        {"B3", 59, 1, "B3"},   {"C9", 36, 0, "C2"},   {"E0", 36, 0, "C2"}, {"F0", 17, 1, "F0"},
    };
    for (const auto& c : cases) {
        note->SetNoteNumber(36);
        log->events.clear();
        // ChangeValue sends no text event, in contrast to AppendText below, so emptying the field
        // does not count as typing.
        Field()->ChangeValue("");
        for (const char typed : wxString(c.typed)) {
            Field()->AppendText(wxString(typed));
        }
        EXPECT_EQ(note->GetNoteNumber(), c.note) << c.typed;
        EXPECT_EQ(log->Count(), c.events) << c.typed;
        EXPECT_EQ(Field()->GetValue(), c.shown) << c.typed;
    }
}

TEST_F(SpinCtrlNoteTest, ArrowsMoveBySemitonesWithinTheKeyboard) {
    // Up gives 37, C#2; the two clicks down then give 36 and 35, with one event for each click.
    ClickSpin(note->GetSpinButton(), true);
    EXPECT_EQ(Field()->GetValue(), "C#2");
    ClickSpin(note->GetSpinButton(), false);
    ClickSpin(note->GetSpinButton(), false);
    ASSERT_EQ(log->Count(), 3u);
    EXPECT_EQ(log->events[0].GetInt(), CSpinCtrlNote::kNoteUp);
    EXPECT_EQ(log->events[2].GetInt(), CSpinCtrlNote::kNoteDown);
    EXPECT_EQ(log->events[2].GetId(), 99);
    EXPECT_EQ(note->GetNoteNumber(), 35);

    // 108 is the top of the range, so the click up changes nothing and the count stays at the
    // three events from before.
    EXPECT_TRUE(note->SetNoteNumber(108));
    ClickSpin(note->GetSpinButton(), true);
    EXPECT_EQ(note->GetNoteNumber(), 108);
    EXPECT_EQ(Field()->GetValue(), "C8");
    EXPECT_EQ(log->Count(), 3u);
}

TEST_F(SpinCtrlNoteTest, SettersSendNothing) {
    EXPECT_TRUE(note->SetNoteNumber(36));
    EXPECT_TRUE(note->SetNoteNumber(60));
    EXPECT_TRUE(note->SetNoteName("A4"));
    EXPECT_FALSE(note->SetNoteNumber(109));
    EXPECT_FALSE(note->SetNoteName("H2"));
    // The two refused calls have left the last accepted note in place, A4, number 69.
    EXPECT_EQ(note->GetNoteNumber(), 69);
    EXPECT_EQ(note->GetNoteName(), "A4");
    EXPECT_EQ(log->Count(), 0u);
    EXPECT_TRUE(note->PrivateSetNoteName("A4"));
    EXPECT_EQ(log->Count(), 0u) << "the same note is no change";
}

TEST_F(SpinCtrlNoteTest, EnableStopsWhenTheSpinButtonAlreadyHadTheState) {
    EXPECT_TRUE(note->Disable());
    EXPECT_FALSE(Field()->IsEnabled());
    // The result tells whether the state changed, so disabling a second time gives false.
    EXPECT_FALSE(note->Enable(false));
    EXPECT_TRUE(note->Enable(true));
    EXPECT_TRUE(Field()->IsEnabled());
}

} // namespace
