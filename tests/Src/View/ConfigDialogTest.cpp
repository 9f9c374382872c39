// The "Configuration" dialog fed made-up host APIs and devices, driven with the mouse (the
// combos' menu choices as the menu reports them), ended with OK or Cancel.
#include "Src/View/ConfigDialog.h"

#include "app/controls/Button.h"
#include "app/controls/CheckBox.h"
#include "app/controls/Combo.h"
#include "app/core/App.h"
#include "tests/Src/View/ViewApp.h"
#include "tests/app/audio/gui/UserInput.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <memory>

namespace {

using TestSupport::RunEventsUntil;
using UserInput::CScript;

// Both ids differ from the positions 0 and 1 that the entries take in the combo, so mixing up id
// and position would show in the tests.
constexpr int kAlsa = 8;
constexpr int kJack = 12;

// A negative device number leaves that direction as default-constructed, which makes an input-only
// or output-only device. The channel count is passed twice, so a device starts with its maximum in
// use.
SAudioDevice Device(int api, int outDevice, const char* out, int outChannels, int inDevice, const char* in,
                    int inChannels) {
    SAudioDevice device;
    if (outDevice >= 0)
        device.m_output = SAudioDeviceDir(api, out, outDevice, outChannels, outChannels);
    if (inDevice >= 0)
        device.m_input = SAudioDeviceDir(api, in, inDevice, inChannels, inChannels);
    return device;
}

class ConfigDialogTest : public testing::Test {
protected:
    // The registry belongs to the application and outlives each test. Its settings are put back
    // here because the tests change them, for example to a format value of 7 or another project
    // directory.
    void SetUp() override {
        CRegistry& registry = *CApp::S_Get()->GetRegistry();
        registry.SetOutputCodec(CRegistry::EOutputCodec(0));
        registry.SetInputMono(false);
        registry.SetDefaultProjectDir("/home/user/Projects");
        apis = {{kAlsa, "ALSA"}, {kJack, "JACK Audio Connection Kit"}};
        // ALSA gets one device with both directions, one with output only and one with a mono
        // input only. JACK gets a single input and no output.
        devices = {
            Device(kAlsa, 0, "HDA Intel PCH: ALC3246 Analog", 2, 0, "HDA Intel PCH: ALC3246 Analog", 2),
            Device(kAlsa, 3, "USB Audio: Speakers", 2, -1, "", 0),
            Device(kAlsa, -1, "", 0, 4, "USB Audio: Mono Mic", 1),
            Device(kJack, -1, "", 0, 6, "system capture", 2)};
    }
    // The dialog is built from the lists as they are now, so a test that alters them must do so
    // first. A second call replaces the earlier dialog.
    void Make(const SAudioDevice& current) {
        dialog = std::make_unique<CPnlConfigDialog>(&ViewTest::Frame(), nullptr, apis, devices, current);
    }
    // The dialog must exist and hold a control of this name and class, as the result is
    // dereferenced.
    template <class T> T& Control(const char* name) {
        return *wxStaticCast(dialog->FindWindow(wxXmlResource::GetXRCID(name)), T);
    }
    CCombo& Combo(const char* name) { return Control<CCombo>(name); }
    // The entry as the combo's menu reports a choice.
    void Choose(const char* combo, int index) {
        // The menu id carries the choice: the entry's index counted from kMenuIdFirst.
        wxCommandEvent chosen(wxEVT_MENU, CCombo::kMenuIdFirst + index);
        Combo(combo).ProcessWindowEvent(chosen);
        ViewTest::Settle();
    }
    std::vector<std::string> Entries(const char* combo) {
        std::vector<std::string> entries;
        for (const wxString& entry : Combo(combo).GetStrings())
            entries.push_back(entry.ToStdString());
        return entries;
    }
    CRegistry& Registry() { return *CApp::S_Get()->GetRegistry(); }

    std::vector<SAudioAPI> apis;
    std::vector<SAudioDevice> devices;
    std::unique_ptr<CPnlConfigDialog> dialog;
    // Answers the dialogs that would otherwise wait for a user: folders holds the replies to give,
    // choosers records what was asked.
    TestSupport::CScriptedDialogs boxes;
};

TEST_F(ConfigDialogTest, ListsTheDevicesOfTheCurrentHostApiAndTheFormats) {
    Make(devices[0]);
    EXPECT_EQ(dialog->GetTitle(), "Configuration");
    EXPECT_EQ(Entries("ID_COMBOBOX_CONFIG_AUDIO_API"),
              (std::vector<std::string>{"ALSA", "JACK Audio Connection Kit"}));
    EXPECT_EQ(Combo("ID_COMBOBOX_CONFIG_AUDIO_API").GetSelection(), 0);
    // Each list has only the devices that offer its direction, so the same position can mean
    // different devices: entry 1 is device 3 for output and device 4 for input.
    EXPECT_EQ(Entries("ID_COMBOBOX_CONFIG_AUDIO_OUTPUT_DEVICE"),
              (std::vector<std::string>{"HDA Intel PCH: ALC3246 Analog", "USB Audio: Speakers"}));
    EXPECT_EQ(Entries("ID_COMBOBOX_CONFIG_AUDIO_INPUT_DEVICE"),
              (std::vector<std::string>{"HDA Intel PCH: ALC3246 Analog", "USB Audio: Mono Mic"}));
    EXPECT_EQ(Entries("ID_COMBOBOX_CONFIG_CODEC"), (std::vector<std::string>{"VSMP 4", "VSMP 3", "VSMP 2"}));
    // The combo's position is not the stored value: the entries carry 2, 0 and 1, so the stored 0
    // selects position 1.
    EXPECT_EQ(Combo("ID_COMBOBOX_CONFIG_CODEC").GetSelection(), 1) << "setting 0 is \"VSMP 3\"";
    EXPECT_EQ(Control<wxStaticText>("ID_TEXT_DEFAULT_PATH").GetLabel(), "/home/user/Projects");
    EXPECT_TRUE(Control<CCheckBox>("ID_TOGGLEBUTTON_INPUT_MONO").IsEnabled());
    EXPECT_FALSE(Control<CCheckBox>("ID_TOGGLEBUTTON_INPUT_MONO").IsChecked());

    // The entries of the format combo carry the settings values 2, 0 and 1.
    for (const auto& [index, value] : {std::pair{0, 2}, std::pair{2, 1}, std::pair{1, 0}}) {
        // Each choice is written to the registry at once, without OK. Entry 1 comes last because
        // it is selected at the start; chosen first, it would leave the setting as it was.
        Choose("ID_COMBOBOX_CONFIG_CODEC", index);
        EXPECT_EQ(Registry().GetOutputCodec(), value) << index;
    }

    dialog->Show();
    // The window has to be on the display before there is anything to capture.
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->IsShownOnScreen(); }));
    ViewTest::Settle();
    EXPECT_FALSE(TestSupport::SaveScreenshot(*dialog, "configuration_dialog").empty());
}

TEST_F(ConfigDialogTest, NoHostApiAndNoDeviceShowTheirMarkers) {
    // The device list stays filled, but with no host API to select by, none of its devices may
    // appear.
    apis.clear();
    Make(SAudioDevice());
    EXPECT_EQ(Entries("ID_COMBOBOX_CONFIG_AUDIO_API"), (std::vector<std::string>{"---"}));
    // The same value marks the output's host API in the next test when that API offers no output.
    EXPECT_EQ(dialog->GetAudioAPI(), -9979);
    EXPECT_EQ(Entries("ID_COMBOBOX_CONFIG_AUDIO_OUTPUT_DEVICE"), (std::vector<std::string>{"<No Device>"}));
    EXPECT_EQ(Entries("ID_COMBOBOX_CONFIG_AUDIO_INPUT_DEVICE"), (std::vector<std::string>{"<No Device>"}));
}

TEST_F(ConfigDialogTest, AHostApiWithoutOutputGivesTheNoDeviceDirection) {
    Make(devices[0]);
    // Entry 1 is JACK, whose only device has no output.
    Choose("ID_COMBOBOX_CONFIG_AUDIO_API", 1);
    EXPECT_EQ(Entries("ID_COMBOBOX_CONFIG_AUDIO_OUTPUT_DEVICE"), (std::vector<std::string>{"<No Device>"}));
    const SAudioDevice chosen = dialog->GetSelectedDevice();
    EXPECT_EQ(chosen.m_output.m_hostApi, -9979);
    // The missing output is recognised by device -1 and not by its channels, which still read 2.
    EXPECT_EQ(chosen.m_output.m_device, -1);
    EXPECT_EQ(chosen.m_output.m_maxChannels, 2);
    EXPECT_EQ(chosen.m_output.m_channels, 2);
    EXPECT_EQ(chosen.m_output.m_name, "<No Device>");
    EXPECT_EQ(chosen.m_input.m_hostApi, kJack);
    EXPECT_EQ(chosen.m_input.m_device, 6);
    // The input is chosen along with the host API, without a choice in the input combo.
    EXPECT_EQ(chosen.m_input.m_name, "system capture");
    EXPECT_EQ(chosen.m_input.m_channels, 2);
}

TEST_F(ConfigDialogTest, TheMonoChoiceFollowsTheInput) {
    Make(devices[0]);
    CCheckBox& mono = Control<CCheckBox>("ID_TOGGLEBUTTON_INPUT_MONO");
    dialog->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return mono.IsShownOnScreen(); }));
    // A real mouse click, which takes effect only once the event loop has handled it; hence the
    // wait for the registry before the device is read.
    UserInput::Click(mono);
    ASSERT_TRUE(RunEventsUntil([&] { return Registry().GetInputMono(); }));
    EXPECT_EQ(dialog->GetSelectedDevice().m_input.m_channels, 1) << "mono set for a stereo input";

    UserInput::Click(mono);
    ASSERT_TRUE(RunEventsUntil([&] { return !Registry().GetInputMono(); }));
    // Taking mono back restores both channels, so the device's full count must not be lost while
    // mono is set.
    EXPECT_EQ(dialog->GetSelectedDevice().m_input.m_channels, 2);

    // A mono-only input: checked and not to be changed.
    Choose("ID_COMBOBOX_CONFIG_AUDIO_INPUT_DEVICE", 1);
    // The registry's mono setting is off again by now, so the check mark comes from the
    // one-channel input itself.
    EXPECT_TRUE(mono.IsChecked());
    EXPECT_FALSE(mono.IsEnabled());
    EXPECT_EQ(dialog->GetSelectedDevice().m_input.m_channels, 1);
    EXPECT_EQ(dialog->GetSelectedDevice().m_input.m_device, 4);
}

TEST_F(ConfigDialogTest, AnUnknownFormatSettingOrDeviceLeavesTheFirstEntry) {
    // No entry carries 7. The combo falls back to its first entry, but the registry keeps 7, as
    // opening the dialog alone must not overwrite a setting.
    Registry().SetOutputCodec(CRegistry::EOutputCodec(7));
    SAudioDevice gone = devices[0];
    // No listed output has number 42, as if the device in use had been unplugged.
    gone.m_output.m_device = 42;
    Make(gone);
    EXPECT_EQ(Combo("ID_COMBOBOX_CONFIG_CODEC").GetSelection(), 0);
    EXPECT_EQ(Registry().GetOutputCodec(), 7);
    EXPECT_EQ(Combo("ID_COMBOBOX_CONFIG_AUDIO_OUTPUT_DEVICE").GetSelection(), 0);
    EXPECT_EQ(dialog->GetSelectedDevice().m_output.m_device, 42) << "the current device until the user picks";
}

TEST_F(ConfigDialogTest, CancelKeepsTheSettingsChangesAndOkHandsOverTheDevice) {
    // The reply for the folder chooser that the path button opens.
    boxes.folders.push_back("/srv/vesk");
    Make(devices[0]);
    // The modal call below blocks, so the script has to be in place before it and runs inside its
    // event loop. A step that returns false is tried again later; true moves on to the next.
    CScript cancelled({[&] { return dialog->IsShownOnScreen(); },
                       [&] {
                           Choose("ID_COMBOBOX_CONFIG_CODEC", 0);
                           Choose("ID_COMBOBOX_CONFIG_AUDIO_OUTPUT_DEVICE", 1);
                           UserInput::Click(Control<CCheckBox>("ID_TOGGLEBUTTON_INPUT_MONO"));
                           UserInput::Click(Control<CButton>("ID_BUTTON_DEFAULT_PATH"));
                           return true;
                       },
                       [&] {
                           // The two clicks are handled after the previous step returns. Cancel
                           // may be pressed only when both the folder and the mono setting have
                           // arrived, or the dialog could close before them.
                           if (Registry().GetDefaultProjectDir() != "/srv/vesk" || !Registry().GetInputMono())
                               return false;
                           UserInput::Click(Control<CButton>("wxID_CANCEL"));
                           return true;
                       }});
    EXPECT_EQ(TestSupport::ShowModalAsTheProgram(*dialog), wxID_CANCEL);
    // Entry 0 carries the value 2. The format, mono and folder settings were stored as they were
    // made, so Cancel does not undo them.
    EXPECT_EQ(Registry().GetOutputCodec(), 2);
    EXPECT_TRUE(Registry().GetInputMono());
    EXPECT_EQ(Registry().GetDefaultProjectDir(), "/srv/vesk");
    ASSERT_EQ(boxes.choosers.size(), 1u);
    EXPECT_EQ(boxes.choosers[0].message, "Set Working Dir...");
    // The chooser opens at the directory that was set before the change.
    EXPECT_EQ(boxes.choosers[0].defaultDir, "/home/user/Projects");
    EXPECT_EQ(Control<wxStaticText>("ID_TEXT_DEFAULT_PATH").GetLabel(), "/srv/vesk");

    // A fresh dialog starts from the same current device, so the output chosen in the cancelled
    // one has no influence here.
    Make(devices[0]);
    CScript accepted({[&] { return dialog->IsShownOnScreen(); },
                      [&] {
                          Choose("ID_COMBOBOX_CONFIG_AUDIO_OUTPUT_DEVICE", 1);
                          UserInput::Click(Control<CButton>("wxID_OK"));
                          return true;
                      }});
    EXPECT_EQ(TestSupport::ShowModalAsTheProgram(*dialog), wxID_OK);
    // Entry 1 of the ALSA outputs is device 3. The dialog object outlives its modal run, so the
    // choice can still be read after OK.
    EXPECT_EQ(dialog->GetSelectedDevice().m_output.m_device, 3);
    EXPECT_EQ(dialog->GetSelectedDevice().m_output.m_name, "USB Audio: Speakers");
}

// In the desktop's font (VESK_TEST_DESKTOP_FONT: the program runs again in Sans 13, Sans 14 and a
// serif family) every button's text is whole with a margin, and no control covers another.
TEST_F(ConfigDialogTest, EveryButtonsTextIsWholeInTheDesktopFont) {
    Make(devices[0]);
    dialog->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return dialog->IsShownOnScreen(); }));
    ViewTest::Settle();
    for (const char* name : {"ID_BUTTON_DEFAULT_PATH", "wxID_OK", "wxID_CANCEL"}) {
        const CButton& button = Control<CButton>(name);
        // The room the text needs in the current font, which must fit into the button in both
        // directions.
        const wxSize room = button.GetRoomForText();
        EXPECT_LE(room.x, button.GetClientSize().x) << name << " " << button.GetText();
        EXPECT_LE(room.y, button.GetClientSize().y) << name << " " << button.GetText();
        EXPECT_TRUE(wxRect(dialog->GetClientSize()).Contains(button.GetRect())) << name;
        // Only siblings are compared, as their rectangles share the parent's coordinates. The
        // button itself and hidden controls are left out, since neither can cover it.
        for (const wxWindow* other : button.GetParent()->GetChildren()) {
            EXPECT_TRUE(other == &button || !other->IsShown() ||
                        !other->GetRect().Intersects(button.GetRect()))
                << name << " over " << other->GetName();
        }
    }
    EXPECT_FALSE(TestSupport::SaveScreenshot(*dialog, "configuration_dialog_in_the_desktop_font").empty());
}

} // namespace
