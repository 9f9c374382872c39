#pragma once

#include <wx/string.h>

#include <cstdint>

class wxConfigBase;
class wxFileHistory;

// The user's preferences of the group "/Global", held in memory: read once when the
// object is made and written once when it goes.
class CRegistry {
public:
    // Index into the table of output codecs.
    enum EOutputCodec : int32_t {};
    // 1 when recording waits for the threshold, 0 when it starts at once.
    enum ERecordTrig : int32_t {};

    explicit CRegistry(wxConfigBase& config);
    ~CRegistry();
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;

    void Read();
    void Write();

    const wxString& GetWorkingDir() const { return m_workingDir; }
    void SetWorkingDir(const wxString& dir) { m_workingDir = dir; }
    const wxString& GetMediaDir() const { return m_mediaDir; }
    void SetMediaDir(const wxString& dir) { m_mediaDir = dir; }
    const wxString& GetProjectDir() const { return m_projectDir; }
    void SetProjectDir(const wxString& dir) { m_projectDir = dir; }
    const wxString& GetDefaultProjectDir() const { return m_defaultProjectDir; }
    void SetDefaultProjectDir(const wxString& dir) { m_defaultProjectDir = dir; }
    bool GetToolTipEnable() const { return m_toolTipEnable; }
    void SetToolTipEnable(bool enable) { m_toolTipEnable = enable; }
    bool GetPlayKbdEnable() const { return m_playKbdEnable; }
    void SetPlayKbdEnable(bool enable) { m_playKbdEnable = enable; }
    EOutputCodec GetOutputCodec() const { return m_outputCodec; }
    void SetOutputCodec(EOutputCodec codec) { m_outputCodec = codec; }
    ERecordTrig GetRecordTrig() const { return m_recordTrig; }
    void SetRecordTrig(ERecordTrig trig) { m_recordTrig = trig; }
    int32_t GetRecordCountIn() const { return m_recordCountIn; }
    void SetRecordCountIn(int32_t countIn) { m_recordCountIn = countIn; }
    float GetRecordThreshold() const { return float(m_recordThreshold); }
    void SetRecordThreshold(float dB) { m_recordThreshold = dB; }
    bool GetInputMono() const { return m_inputMono; }
    void SetInputMono(bool mono) { m_inputMono = mono; }

    // These preferences are fixed in this editor: the getters ignore the stored value
    // and the setters store the fixed one, while the keys are still kept in the store.
    float GetAudioLevel() const { return kFixedAudioLevel; }
    void SetAudioLevel(float) { m_audioLevel = kFixedAudioLevel; }
    bool GetConsolidateAtSave() const { return false; }
    void SetConsolidateAtSave(bool) { m_consolidateAtSave = false; }
    bool GetCreateProjectFolder() const { return false; }
    void SetCreateProjectFolder(bool) { m_createProjectFolder = false; }

    void LoadFileHistory(wxFileHistory* history);
    void SaveFileHistory(wxFileHistory* history);

private:
    static constexpr float kFixedAudioLevel = 0.8f;

    void FixFolders();

    wxConfigBase& m_config;
    wxString m_workingDir;
    wxString m_mediaDir;
    wxString m_projectDir;
    double m_audioLevel = 0.8;
    bool m_toolTipEnable = true;
    bool m_playKbdEnable = true;
    EOutputCodec m_outputCodec{0};
    wxString m_defaultProjectDir;
    bool m_consolidateAtSave = true;
    ERecordTrig m_recordTrig{0};
    int32_t m_recordCountIn = 4;
    double m_recordThreshold = -40.0;
    bool m_inputMono = false;
    bool m_createProjectFolder = false;
};
