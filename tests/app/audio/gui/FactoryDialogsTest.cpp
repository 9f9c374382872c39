// The factory's openings through the "Audio Interfaces" dialog, against the test sound
// devices: what is shown, opened and stored on OK, and what Cancel and a refused choice do.
#include "app/audio/gui/FactoryDialogs.h"

#include "tests/app/audio/gui/AudioDialogFixture.h"

#include <wx/config.h>
#include <wx/radiobox.h>

namespace {

using namespace Quarn::Audio;
using UserInput::CScript;
using UserInput::ShownModal;

// A test first stores a list, then starts a CScript with the user's steps, and only after that
// calls the factory's dialog function. That call blocks until the dialog closes, so the script has
// to be running beforehand: its timer fires inside the modal loop. Whatever a step learns about
// the dialog goes into a local variable, since the dialog is no longer there once the call
// returns.
class FactoryDialogsTest : public AudioDialogTest {
protected:
    // Stores a list of these entries as the settings hold it.
    static void Store(const std::vector<CStreamDuplexSpec>& specs) {
        CStreamDuplexSpecList list;
        for (const CStreamDuplexSpec& spec : specs)
            list.Add(spec);
        list.ConfigWrite();
    }
    // Output only: device -1 stands for no input, and the input's channel count is set to 0 to
    // agree with it. The default rate suits "vesk_48k"; a spec for "vesk_44k" has to pass 44100.
    static CStreamDuplexSpec OutputSpec(int device, double rate = 48000) {
        CStreamDuplexSpec spec = Spec(-1, device);
        spec.SetSampleRate(rate);
        spec.GetParams(kOutput).SetChannelCnt(2);
        spec.GetParams(kInput).SetChannelCnt(0);
        return spec;
    }
    static wxString Read(const wxString& key) { return wxConfigBase::Get()->Read(key, "<none>"); }

    // Steps on the dialog the factory shows: waits for it, then runs each step on it.
    static std::vector<std::function<bool()>> OnDialog(std::vector<std::function<bool(CDlgAudio&)>> steps) {
        // Until the dialog runs modally, ShownModal gives null and this step answers false, so the
        // script asks again at its next tick. The steps after it dereference the dialog unchecked
        // and rely on this one having passed.
        std::vector<std::function<bool()>> script = {[] { return ShownModal<CDlgAudio>() != nullptr; }};
        // The step is copied into the lambda, because the vector it comes from is gone when the
        // timer runs it.
        for (auto& step : steps)
            script.push_back([step] { return step(*ShownModal<CDlgAudio>()); });
        return script;
    }
    // Answers true after the click, so the button is pressed once. OK and Cancel end the modal
    // loop, so such a press has to be a script's last step: a later one would find no dialog to
    // dereference.
    static std::function<bool(CDlgAudio&)> Press(int id) {
        return [id](CDlgAudio& dialog) {
            UserInput::Click(*dialog.FindWindow(id));
            return true;
        };
    }
    // The capture copies the name, which is a reference to the caller's temporary. SelectRow's
    // answer is the step's answer, so a false one means another try at the next tick.
    static std::function<bool(CDlgAudio&)> Choose(bool input, const wxString& name, bool withCtrl = false) {
        return [=](CDlgAudio& dialog) {
            return SelectRow(input ? *dialog.GetInputList() : *dialog.GetOutputList(), name, withCtrl);
        };
    }
};

TEST_F(FactoryDialogsTest, OkOpensAndStoresTheChosenStreamInPlaceOfTheGivenOne) {
    Store({OutputSpec(Device("vesk_48k"))});
    CStreamDuplex* given = CFactory::Get().Open(OutputSpec(Device("vesk_48k")));
    ASSERT_NE(given, nullptr);

    bool shownAsStored = false;
    CScript script(OnDialog({[&](CDlgAudio& dialog) {
                                 wxListCtrl& outputs = *dialog.GetOutputList();
                                 // Rate button 3 is 48 kHz, the rate OutputSpec stores by default.
                                 shownAsStored = UserInput::IsSelected(outputs, Row(outputs, "vesk_48k")) &&
                                                 dialog.GetSampleRateBox()->GetSelection() == 3 &&
                                                 dialog.GetTitle() == "Audio Interfaces" &&
                                                 dialog.GetInputList()->IsShown();
                                 return true;
                             },
                             Choose(true, "vesk_48k"), Press(wxID_OK)}));
    // On OK the returned stream takes the place of the given one, so this test deletes only the
    // returned one.
    CStreamDuplex* opened = OpenDialog(given, nullptr, 7);
    EXPECT_TRUE(script.IsDone());
    EXPECT_TRUE(shownAsStored);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetSampleRate(), 48000);
    EXPECT_EQ(opened->GetChannelCnt(kOutput), 2);
    EXPECT_EQ(opened->GetChannelCnt(kInput), 2) << "both directions take the template's channel count";
    delete opened;

    // The stored list had an output alone; the input chosen joins it in one entry, so both counts
    // are 1. The default of -1 would show a missing key.
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/Audio/In/InCnt", -1), 1);
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/Audio/Out/OutCnt", -1), 1);
    EXPECT_EQ(Read("/Audio/In/Name_00"), "vesk_48k");
    EXPECT_EQ(Read("/Audio/Out/Name_00"), "vesk_48k");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(FactoryDialogsTest, CancelGivesTheStreamBackAndStoresNothing) {
    Store({OutputSpec(Device("vesk_48k"))});
    CStreamDuplex* given = CFactory::Get().Open(OutputSpec(Device("vesk_48k")));
    ASSERT_NE(given, nullptr);
    CScript script(OnDialog({Choose(false, "vesk_44k"), Press(wxID_CANCEL)}));
    // The same pointer comes back, so the stream still belongs to the caller, who deletes it once.
    EXPECT_EQ(OpenDialogOutput(given, nullptr, -1), given);
    EXPECT_TRUE(script.IsDone());
    delete given;
    EXPECT_EQ(Read("/Audio/Out/Name_00"), "vesk_48k");
    // The 0 comes from Store, whose only entry has no input. The "vesk_44k" output picked before
    // Cancel left no trace in the name above either.
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/Audio/In/InCnt", -1), 0);
}

TEST_F(FactoryDialogsTest, AChoiceTheLibraryRefusesIsReportedAndOpensNothing) {
    // Stored at 44.1 kHz, which the 48 kHz device refuses; the greyed rate stays chosen.
    Store({OutputSpec(Device("vesk_44k"), 44100)});
    bool hidden = false;
    CScript script(OnDialog({[&](CDlgAudio& dialog) {
                                 hidden =
                                     !dialog.GetInputList()->IsShown() && !dialog.GetInputList()->IsEnabled();
                                 return true;
                             },
                             Choose(false, "vesk_48k"), Press(wxID_OK)}));
    // No stream was given, so a refused choice leaves null to return. Store had written one
    // output, so the count of 0 read at the end shows that the list was written again after the
    // refusal.
    EXPECT_EQ(OpenDialogOutput(nullptr, nullptr, -1), nullptr);
    EXPECT_TRUE(script.IsDone());
    EXPECT_TRUE(hidden) << "only the output can be chosen";
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].message, "Failed to open specified device!");
    EXPECT_EQ(dialogs.boxes[0].caption, "Failure");
    EXPECT_EQ(dialogs.boxes[0].style, wxOK | wxICON_ERROR);
    // The list written holds nothing.
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/Audio/Out/OutCnt", -1), 0);
}

TEST_F(FactoryDialogsTest, TheMultiStreamDialogOpensEverySupportedChoice) {
    Store({OutputSpec(Device("vesk_44k"), 44100)});
    std::vector<CStreamDuplex*> streams = {CFactory::Get().Open(OutputSpec(Device("vesk_44k"), 44100))};
    ASSERT_NE(streams[0], nullptr);
    // Cancel changes nothing.
    {
        // The block ends this script before the next one starts, so that two timers never drive
        // the same dialog.
        CScript script(OnDialog({Press(wxID_CANCEL)}));
        // The streams are passed by reference: false means that the vector still holds what the
        // caller put in.
        EXPECT_FALSE(OpenDialog(streams, 2, nullptr));
        ASSERT_EQ(streams.size(), 1u);
    }
    // Two inputs and the stored output: the 48 kHz input refuses 44.1 kHz and is left out.
    CScript script(OnDialog({Choose(true, "vesk_44k"), Choose(true, "vesk_48k", true), Press(wxID_OK)}));
    // The 2 lets two input rows be selected. With two inputs nothing is joined, so three entries
    // are tried at 44.1 kHz: input "vesk_44k", input "vesk_48k" and output "vesk_44k". The second
    // fails with one message box, which leaves two streams.
    EXPECT_TRUE(OpenDialog(streams, 2, nullptr));
    EXPECT_TRUE(script.IsDone());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].message, "Failed to open specified device!");
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(streams[0]->GetChannelCnt(kOutput), 0) << "the input-only stream comes first";
    EXPECT_EQ(streams[1]->GetChannelCnt(kInput), 0);
    for (CStreamDuplex* stream : streams)
        delete stream;
    // Two inputs were selected but one is counted: the refused entry is not stored, unlike the two
    // that opened.
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/Audio/In/InCnt", -1), 1);
    EXPECT_EQ(Read("/Audio/In/Name_00"), "vesk_44k");
    EXPECT_EQ(Read("/Audio/Out/Name_00"), "vesk_44k");
}

} // namespace
