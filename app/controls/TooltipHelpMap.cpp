/*
 * Fills the three maps that turn an integer id into a help text: a general one, and two with
 * replacements for the armed and the recording state. The keys come from two sources, area
 * constants for parts inside a window and XRCID values for controls known by a resource name.
 * Small builders assemble the texts from UTF-8 literals in one layout, a title line followed by a
 * sentence, by bullet lines or by both. Entries are written from top to bottom and some are copies
 * of earlier ones, so the order of the statements matters.
 */
#include "app/controls/Tooltip.h"

#include <wx/xrc/xmlres.h>

#include <initializer_list>

namespace Tooltip {

namespace {

// Literals with bullets or arrows must pass through here. The plain conversion from const char* to
// wxString follows the current locale and could garble them, while FromUTF8 decodes them the same
// way everywhere. Bytes that are not valid UTF-8 give an empty string, so a source file saved in
// another encoding would lose whole lines of help.
wxString Utf8(const char* text) {
    return wxString::FromUTF8(text);
}

// Bullet lines joined by line feeds.
wxString Lines(std::initializer_list<const char*> lines) {
    wxString text;
    for (const char* line : lines) {
        // The separator goes in front of a line and is left out while the text is still empty, so
        // the result neither starts nor ends with a line feed. {"A", "B"} becomes "• A\n• B", and
        // an empty list gives an empty string. Callers that want a blank line before or after the
        // bullets add the line feeds themselves.
        text += (text.empty() ? "" : "\n") + Utf8("• ") + Utf8(line);
    }
    return text;
}

// A title, a line feed and a list of bullet lines.
wxString Bullets(const char* title, std::initializer_list<const char*> lines) {
    return Utf8(title) + "\n" + Lines(lines);
}

// A title, a line feed and one sentence.
wxString Sentence(const char* title, const char* message) {
    return Utf8(title) + "\n" + Utf8(message);
}

} // namespace

// Area constants and XRC ids share one integer key space in m_helpMap. An assignment to a key that
// is already taken silently replaces the earlier text, so a new area constant must differ from the
// ids in use here. Running the method again writes the same texts to the same keys.
void CTooltip::CreateHelpMap() {
    auto& help = m_helpMap;
    // Copies the text as it is at the moment of the call and keeps no link between the two
    // entries. A copy therefore has to stand below the assignment of its source, and changing the
    // source further down would not reach it.
    auto copy = [&help](int to, int from) { help[to] = help[from]; };
    // Wording used by more than one entry, kept here so that the entries stay alike. These are
    // still raw UTF-8 bytes; Lines decodes them when they are put in a bullet list, so they should
    // not be joined to a wxString directly.
    const char* snapOverride = "Move and Override Snap to Phase (Alt + Mouse Drag)";
    const char* selectMultiple = "Select Multiple (Shift/Ctrl + Mouse Click)";
    const char* zoneFocus = "Change Zone Focus (▲ / ▼) or (Ctrl+◀ / Ctrl+▶)";
    const char* sampleFocus = "Change Sample Focus (◀ / ▶)";

    help[kAreaStartMarker] = Bullets("Start Marker", {"Move Audio Start Position. (Mouse Drag)"});
    help[kAreaStopMarker] = Bullets("Stop Marker", {"Move Audio Stop Position (Mouse Drag)", snapOverride});
    help[kAreaLoopMarker] = Bullets("Loop Marker", {"Move Loop Begin Position (Mouse Drag)", snapOverride});
    help[kAreaWaveform] = Bullets(
        "Waveform Editor",
        {"Horizontal Zoom (Mouse Wheel)", "Vertical Zoom (Mouse Drag / Alt + Mouse Wheel)",
         "Magnify Zoom (M)", "Horizontal Slide (Mouse Drag)", "Make Selection (Shift + Mouse Drag)",
         "Set closest Marker at Mouse Position (Alt + Mouse Click)", "Focus Zone (Mouse Double Click)"});
    help[kAreaLoopRegion] = Bullets("Loop Region", {"Move Loop with preserved Length (Mouse Drag)"});
    // These numeric ids get the same help as the markers and the loop region above, so pointing at
    // either one explains the same action. They are separate keys, and a text given to one of them
    // later would leave its partner unchanged.
    copy(16002, kAreaStartMarker);
    copy(16004, kAreaStopMarker);
    copy(16006, kAreaLoopMarker);
    copy(16008, kAreaLoopRegion);

    help[kAreaKeyOutside] = Bullets("Keyboard", {"Import Audio File (Drag And Drop)"});
    help[kAreaKeyUnfocused] = Bullets("Keyboard", {"Set Focus for editing (Mouse Click)", selectMultiple});
    // This entry is itself the source of a later copy, for 16020. The chain runs from unfocused to
    // focused to 16020, so this line has to stay between the other two.
    copy(kAreaKeyFocused, kAreaKeyUnfocused);
    help[kAreaZoneBoundary] = Bullets(
        "Zone Boundary", {"Move Zone Boundary (Mouse Drag)", "Detach from adjacent Zone (Alt + Mouse Drag)"});
    help[kAreaZoneHeader] =
        Bullets("Zone Header", {"Move Zone (Mouse Drag)", "Shrink/Expand Zone (Double Click)", selectMultiple,
                                zoneFocus, sampleFocus});
    help[kAreaRootKey] = Bullets("Root Key", {"Move Sample (Mouse Drag)", "Copy (Alt + Mouse Drag)",
                                              selectMultiple, zoneFocus, sampleFocus});
    // The warnings are stored like any other help text but under ids of their own. The same two
    // wordings appear again further down under the Import ids, so a change of wording has to be
    // made in both places.
    help[kForcedCollision] = Sentence("Import Warning", "Collision Detected");
    help[kForcedPitchFailed] = Sentence("Import Warning", "Pitch Detection Failed");
    copy(16020, kAreaKeyFocused);
    copy(16014, kAreaRootKey);
    // The modified variants start with the same help as the plain areas. They have ids of their
    // own, so they can be given different texts without touching the plain ones.
    copy(kAreaZoneBoundaryModified, kAreaZoneBoundary);
    copy(kAreaZoneHeaderModified, kAreaZoneHeader);

    // XRCID returns the same integer for the same name throughout the run and makes up a new one
    // for a name it has not met. A misspelt name therefore raises no error; its text just lands
    // under an id that the intended control does not have. The names have to match the resource
    // names letter by letter.
    const auto control = [&help](const char* name, wxString text) { help[XRCID(name)] = std::move(text); };
    control("ID_TOOL_BUTTON_NEW", Sentence("New Project (Ctrl + N)", "Create a new empty Project"));
    control("ID_TOOL_BUTTON_OPEN", Sentence("Open Project (Ctrl + O)", "Open an existing Project"));
    control("ID_BITMAP_BUTTON_OPEN_DROPDOWN", Sentence("Recent Projects", "Open a recently used Project"));
    control("ID_TOOL_BUTTON_SAVE", Sentence("Save (Ctrl + S)", "Save the Project"));
    control("ID_BITMAP_BUTTON_SAVE_DROPDOWN", Sentence("Save Menu", "Save the Project under another Name"));
    control("ID_TOOL_BUTTON_IMPORT", Sentence("Import (Ctrl + I)", "Import Audio Files into the Project"));
    control("ID_TOOL_BUTTON_TOOLS", Sentence("Tools", "Tools for the Samples of the Project"));
    control("ID_BITMAP_BUTTON_TOOLS_DROPDOWN", Sentence("Quick Tools", "Apply a Tool to the Samples"));
    control("ID_TOOL_BUTTON_COPY", Sentence("Copy (Ctrl + C)", "Copy the selected Zones"));
    control("ID_TOOL_BUTTON_PASTE", Sentence("Paste (Ctrl + V)", "Paste the copied Zones"));
    control("ID_TOOL_BUTTON_UNDO", Sentence("Undo (Ctrl + Z)", "Undo the last Change"));
    control("ID_TOOL_BUTTON_REDO", Sentence("Redo (Ctrl + Y)", "Redo the last undone Change"));
    control("ID_TOOL_BUTTON_CONFIG", Sentence("Configuration (Ctrl + ,)", "Open the Configuration"));
    control("ID_TOOL_BUTTON_HELP", Sentence("Tooltip", "Show or hide these Tooltips"));
    control("ID_BUTTON_MANAGE_VESK",
            Sentence("Open Manager", "Browse and Delete Sample Instruments in connected Vesk"));
    control("ID_BUTTON_REMOVE_ZONE", Sentence("Remove Zone (Delete)", "Remove the selected Zones"));
    control("ID_BUTTON_TRANSPOSE_DEC",
            Sentence("Transpose Down (Shift + DOWN)", "Move the selected Zones one Key down"));
    control("ID_BUTTON_TRANSPOSE_INC",
            Sentence("Transpose Up (Shift + UP)", "Move the selected Zones one Key up"));
    control("ID_BUTTON_ZONE_SELECT_ALL", Sentence("Select All (Ctrl + A)", "Select all Zones"));
    control("ID_BUTTON_ZONE_SELECT", Sentence("Select Zone", "Select Zones of the Instrument"));

    control("ID_BUTTON_PLAYSIMPLE", Sentence("Play (Space)", "Play Audio File from Start Marker"));
    control("ID_BUTTON_RECORD", Sentence("Record (Ctrl + R)", "Record Audio and Import to Project"));
    control("ID_TOGGLEBUTTON_MONITOR",
            Sentence("Record Start Threshold", "Start Recording when the Input Level exceeds the Threshold"));
    // Lines leaves no line feed at the end, so the one added here is the only one that closes this
    // text.
    control("ID_VUMETER_V",
            Bullets("Input Level Monitor", {"Monitor Input", "Adjust Record Start Threshold"}) + "\n");
    control("ID_BUTTON_KBD_PLAY", Sentence("Play On Keyboard", "Play the Samples from the Keyboard"));
    control("ID_CHECKBOX_LOOP_QUANTIZE", Sentence("Snap to Phase", "Move Loop Markers to matching Phase"));
    control("ID_CHECKBOX_LOOP_OUTLINE",
            Sentence("Level Envelope", "Show the Level Envelope of the Waveform"));
    control("ID_TEXT_CTRL_CUSTOM", Sentence("Instrument Name", "Name of the Sample Instrument"));
    control("ID_COMBO_CATEGORY", Sentence("Sample Category", "Category of the Sample Instrument"));
    control("ID_COMBO_WAVFILE", Sentence("Audio Files", "Audio File of the focused Sample"));
    control("ID_BUTTON_SHOW2", Sentence("Show in Folder", "Show the Audio File in its Folder"));
    control(
        "ID_BUTTON_REANALYZE",
        Sentence(
            "Unable to Determine Sample Root Key",
            "Adjust Sample Range And Reanalyze Root Key by right-clicking on the Root Key spin controller"));
    control("ID_CHECKBOX_DYNAMICS", Sentence("Dynamics", "Play the Samples with Velocity Dynamics"));
    control("ID_BUTTON_SAMPLE_TRANSFER",
            Sentence("Save and Transfer (Ctrl+T) ", "Save and Transfer Instrument to Vesk"));

    control("ID_TOGGLEBUTTON_LOOP_ENABLE", Sentence("Looped", "Play the Sample in a Loop"));
    control("ID_TOGGLEBUTTON_UNPITCHED",
            Sentence("Unpitched", "Play the Sample at the same Pitch on every Key"));
    control("ID_TOGGLEBUTTON_FADEIN", Sentence("Fade In", "Applies a 10 ms Fade In"));
    control("ID_TOGGLEBUTTON_FADEOUT", Sentence("Fade Out", "Applies a Fade Out before the Stop Marker"));
    // The line feeds at the end are stored as part of the message, since Sentence does not trim.
    // Several of the entries for spin controls and combo boxes below end in the same way; keep
    // them when rewording.
    control("ID_SPIN_SAMPLE_GAIN", Sentence("Level", "Level of the Sample\n\n"));
    control("ID_SPIN_SIMPLE_DETUNE", Sentence("Fine Tune", "Fine Tuning of the Sample in Cents\n\n"));
    control("ID_SPIN_FADEOUT", Sentence("Fade Out Time", "Length of the Fade Out\n\n"));
    control("ID_BUTTON3_LOOP_XFADE", Sentence("X-Fade", "Cross-Fade at the Loop Point\n\n"));
    control("ID_SPIN_LOOP_XFADE", Sentence("X-Fade", "Length of the Cross-Fade at the Loop Point\n\n"));
    // The four zoom buttons share one title and differ just in the sentence, which has to name the
    // part of the waveform that is shown.
    control("ID_TOGGLEBUTTON_ALL_X", Sentence("Zoom", "Show the whole Waveform"));
    control("ID_TOGGLEBUTTON_SAMPLE", Sentence("Zoom", "Show the Sample between its Markers"));
    control("ID_TOGGLEBUTTON_START", Sentence("Zoom", "Show the Start of the Sample"));
    control("ID_TOGGLEBUTTON_LOOP", Sentence("Zoom", "Show the Loop Point of the Sample"));
    control("ID_BUTTON_LOOP_TUNE_MINUS", Sentence("Phase Adjust", "Move the Loop to the previous Phase"));
    help[XRCID("ID_BUTTON_LOOP_TUNE_PLUS")] = help[XRCID("ID_BUTTON_LOOP_TUNE_MINUS")];

    control("ID_CBUTTON_MULTI_FILES", Sentence("Source Files", "Audio Files to import"));
    control("ID_SPIN_MULTI_NOTESTART", Sentence("Start Key", "Key of the first imported Sample\n\n"));
    control("ID_COMBO_INTERVAL", Sentence("Interval", "Key Interval between the imported Samples\n\n"));
    control("ID_SPIN_MULTI_THRESHOLD", Sentence("Threshold", "Level that separates the Samples of one File"));
    control("ID_TOGGLEBUTTON_MULTI", Sentence("Multi Sample File", "Split one File into several Samples"));

    control("ID_SLIDER_VOLUME", Sentence("Playback Volume", "Volume of the Audio Output"));

    control("ID_COMBOBOX_CONFIG_AUDIO_OUTPUT_DEVICE", Sentence("Audio Output Device", "Device for Playback"));
    control("ID_COMBOBOX_CONFIG_AUDIO_INPUT_DEVICE", Sentence("Audio Input Device", "Device for Recording"));
    control("ID_TOGGLEBUTTON_AUTO_CONSOLIDATE",
            Sentence("Consolidate", "Copy Audio Files into the Project Folder"));
    control("ID_COMBOBOX_CONFIG_CODEC", Sentence("Default VSMP Format", "Sample Format for new Instruments"));
    control("ID_BUTTON_DEFAULT_PATH", Sentence("Default Working Folder", "Folder for new Projects"));
    control("ID_COMBOBOX_CONFIG_RECORD",
            Sentence("Record Start", "Start Recording at once or at the Threshold"));

    // Bullets and Sentence cannot build this mixed layout of title, sentence, blank line and
    // bullets, so the head is one literal and Lines supplies the rest. The two line feeds at the
    // end of the head make the blank line, as Lines adds none in front of its first bullet.
    help[kAreaSamples] = Utf8("Samples\nChoose the Active Sample for this Zone\n\n") +
                         Lines({"Show Sample Context Menu (Right Click)", selectMultiple,
                                "Clear Selection (Mouse Click outside Sample Button)", sampleFocus});
    help[kForcedCollisionImport] = Sentence("Import Warning", "Collision Detected");
    help[kForcedPitchFailedImport] = Sentence("Import Warning", "Pitch Detection Failed");
    control("ID_SPIN_ROOT_KEY", Utf8("Root Key\nSelect Root Key for Sample\n\n") +
                                    Lines({"Show Root Key Context Menu (Right Click)"}));

    // The play and record buttons do something else while recording is armed or running, so these
    // maps hold texts for those two ids alone. The idle texts for the same ids stay untouched in
    // m_helpMap.
    m_armedMap[XRCID("ID_BUTTON_PLAYSIMPLE")] = Sentence("Abort Record (ESC)", "Abort Record Operation");
    m_armedMap[XRCID("ID_BUTTON_RECORD")] = Sentence("Start Recording (Space)", "Force Start Recording");
    // Both buttons stop a running recording, so they share one text, and each map entry receives a
    // copy of it.
    const wxString stop = Sentence("Stop Recording (Space)", "Stop Recording and Import Audio to Project\n");
    m_recordingMap[XRCID("ID_BUTTON_PLAYSIMPLE")] = stop;
    m_recordingMap[XRCID("ID_BUTTON_RECORD")] = stop;
}

} // namespace Tooltip
