#pragma once

// The program's settings store: the toolkit's file configuration, which only ever sees a
// settings file that passed the bounded read (SettingsReader.h) and was tidied
// (SettingsTidy.h), and whose text goes back to the file through the atomic writer.

#include <wx/fileconf.h>

#include <memory>
#include <string>

namespace Quarn::Settings {

class CSettingsStore : public wxFileConfig {
public:
    // The store of the text, written to path (none when path is empty) by Flush and when
    // it is destroyed; onDisk is what the file holds now.
    CSettingsStore(const std::string& text, const wxString& path, std::string onDisk);
    ~CSettingsStore() override;

    // Replaces the file safely when the store's text differs from what it holds.
    bool Flush(bool currentOnly = false) override;

private:
    wxString m_path;
    std::string m_onDisk;
};

// The store of the settings file at path. A file that is refused or not read whole is moved
// aside beside itself and a warning (which the user sees once) says why and where it was
// kept; the store then starts from the defaults and writes a fresh file. One that cannot be
// moved is left alone, and the store keeps nothing of this run.
std::unique_ptr<CSettingsStore> OpenSettingsStore(const wxString& path);

} // namespace Quarn::Settings
