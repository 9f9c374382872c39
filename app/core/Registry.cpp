/*
 * Loads the preferences from a config object as the registry is made and writes them back as it
 * goes, so that config must outlive it. A key that is missing or unreadable leaves the member at
 * its default from the header. After loading, the working and default project folders are replaced
 * if they no longer exist. The recent-file list is not held here: it passes straight between its
 * owner and another group of the same store.
 */
#include "app/core/Registry.h"

#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/StdPaths.h"

#include <wx/confbase.h>
#include <wx/docview.h>
#include <wx/filefn.h>

#include <limits>

namespace {

const char kGlobalPath[] = "/Global";
const char kFileHistoryPath[] = "/FileHistory";
const char kProjectsFolderName[] = "VeskSampleEditor3Projects";

// Numbers are kept in the C locale, whatever the user's locale is.
void ReadDouble(wxConfigBase& config, const char* key, double& value) {
    // Text that is no C number, such as "0,8", leaves value as it was; the separate variable keeps
    // a half-converted number out of it.
    wxString text;
    double read = 0.0;
    if (config.Read(key, &text) && text.ToCDouble(&read)) {
        value = read;
    }
}

void WriteDouble(wxConfigBase& config, const char* key, double value) {
    config.Write(key, wxString::FromCDouble(value));
}

template <class T> void ReadInt(wxConfigBase& config, const char* key, T& value) {
    long read = 0;
    // A long may be wider than 32 bits: 3000000000 is skipped here and value keeps its default,
    // where the cast would turn it into another number.
    if (config.Read(key, &read) && read >= std::numeric_limits<int32_t>::min() &&
        read <= std::numeric_limits<int32_t>::max()) {
        value = T(read);
    }
}

} // namespace

CRegistry::CRegistry(wxConfigBase& config) : m_config(config) {
    Read();
}

CRegistry::~CRegistry() {
    Write();
}

void CRegistry::Read() {
    m_config.SetPath(kGlobalPath);
    m_config.Read("WorkingDir", &m_workingDir);
    m_config.Read("MediaFilesDir", &m_mediaDir);
    m_config.Read("ProjectFileDir", &m_projectDir);
    ReadDouble(m_config, "AudioLevel", m_audioLevel);
    m_config.Read("ToolTipEnable", &m_toolTipEnable);
    m_config.Read("PlayKbdEnable", &m_playKbdEnable);
    ReadInt(m_config, "OutputCodec", m_outputCodec);
    m_config.Read("DefaultProjectDir", &m_defaultProjectDir);
    m_config.Read("ConsolidateAtSave", &m_consolidateAtSave);
    ReadInt(m_config, "RecordTrig", m_recordTrig);
    ReadInt(m_config, "RecordCountIn", m_recordCountIn);
    ReadDouble(m_config, "RecordThreshold", m_recordThreshold);
    m_config.Read("InputMono", &m_inputMono);
    m_config.Read("CreateProjectFolder", &m_createProjectFolder);
    FixFolders();
}

// A folder that is gone is replaced by one that exists.
void CRegistry::FixFolders() {
    using namespace Quarn::FileSystem;
    const wxString documents = CStdPaths::S_Get().GetFolder_Documents().GetFullPath();
    // Settled first, because it is the last resort for the project folder below. The media and
    // project file folders stay as read.
    if (m_workingDir.empty() || !Fix_DoesDirExist(m_workingDir)) {
        m_workingDir = Fix_DoesDirExist(documents) ? documents : wxGetCwd();
    }
    if (!m_defaultProjectDir.empty() && Fix_DoesDirExist(m_defaultProjectDir)) {
        return;
    }
    m_defaultProjectDir = documents;
    // From "/home/me/Documents" comes "/home/me/Documents/VeskSampleEditor3Projects"; a separator
    // already at the end is not doubled.
    if (!m_defaultProjectDir.EndsWith(wxString(GetPathSeparator()))) {
        m_defaultProjectDir += GetPathSeparator();
    }
    m_defaultProjectDir += kProjectsFolderName;
    // wxMkdir makes one level only, so it fails when the documents folder is missing. The second
    // check, not its result, decides on the fallback.
    if (!Fix_DoesDirExist(m_defaultProjectDir)) {
        wxMkdir(m_defaultProjectDir, 0777);
    }
    if (!Fix_DoesDirExist(m_defaultProjectDir)) {
        m_defaultProjectDir = m_workingDir;
    }
}

void CRegistry::Write() {
    m_config.SetPath(kGlobalPath);
    m_config.Write("WorkingDir", m_workingDir);
    m_config.Write("MediaFilesDir", m_mediaDir);
    m_config.Write("ProjectFileDir", m_projectDir);
    WriteDouble(m_config, "AudioLevel", m_audioLevel);
    m_config.Write("ToolTipEnable", m_toolTipEnable);
    m_config.Write("PlayKbdEnable", m_playKbdEnable);
    m_config.Write("OutputCodec", long(m_outputCodec));
    m_config.Write("DefaultProjectDir", m_defaultProjectDir);
    m_config.Write("ConsolidateAtSave", m_consolidateAtSave);
    m_config.Write("RecordTrig", long(m_recordTrig));
    m_config.Write("RecordCountIn", long(m_recordCountIn));
    WriteDouble(m_config, "RecordThreshold", m_recordThreshold);
    m_config.Write("InputMono", m_inputMono);
    m_config.Write("CreateProjectFolder", m_createProjectFolder);
}

void CRegistry::LoadFileHistory(wxFileHistory* history) {
    // wxFileHistory loads from the store's current group, so the path is set first. It stays
    // changed, which is why Read and Write set their own.
    m_config.SetPath(kFileHistoryPath);
    history->Load(m_config);
}

void CRegistry::SaveFileHistory(wxFileHistory* history) {
    m_config.SetPath(kFileHistoryPath);
    history->Save(m_config);
}
