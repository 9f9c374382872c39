#pragma once

#include <wx/string.h>

#include <cstdint>

// The fixed limits of the editor: keyboard range, strokes per zone, gain and
// detune ranges, and the editor's own name and version as project files record
// them. Nothing here is stored; every value is fixed when the object is made.
class CSettings {
public:
    // The application object's name, version (scaled by 100) and build number
    // are handed in by whoever creates the one object at start.
    static void Create(const wxString& editorName, int32_t editorVersion, int32_t editorBuild);
    static void Destroy();
    // The one object; null before Create and after Destroy.
    static CSettings* Get() { return s_instance; }
    static CSettings* S_Get() { return s_instance; }

    int GetKbdLoNote() const { return m_kbdLoNote; } // F0
    int GetKbdHiNote() const { return m_kbdHiNote; } // C8
    int GetMaxStrokesPerZone() const { return 16; }
    int GetMaxNoteExtendZenta() const { return 24; }
    int GetMaxNoteExtendKorvo() const { return 2; }
    int GetDefaultZoneTopNoteOffset() const { return 2; }
    double GetMaxGain_dB() const { return 9.0; }
    double GetMinGain_dB() const { return -9.0; }
    double GetGainIncDecStep_dB() const { return 0.5; }
    // +9 dB and -9 dB as exact linear factors.
    double GetMaxGain() const { return 2.8183829312644537; }
    double GetMinGain() const { return 0.35481338923357547; }
    int GetMaxDetune() const { return 50; }
    int GetMinDetune() const { return -50; }
    const wxString& GetEditorName() const { return m_editorName; }
    // "v%.2f_b%d": version 436 with build 1616 gives v4.36_b1616.
    wxString GetEditorVersion() const;
    int32_t GetVersion() const { return m_editorVersion; } // scaled by 100
    int32_t GetBuild() const { return m_editorBuild; }

private:
    CSettings(const wxString& editorName, int32_t editorVersion, int32_t editorBuild);

    static CSettings* s_instance;

    int32_t m_kbdLoNote;
    int32_t m_kbdHiNote;
    wxString m_editorName;
    int32_t m_editorVersion;
    int32_t m_editorBuild;
};
