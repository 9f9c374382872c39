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
    // The store of the text, kept nowhere until WriteTo says where.
    explicit CSettingsStore(const std::string& text);
    // From now on the store is written to path by Flush and when it is destroyed; onDisk
    // is what the file holds now.
    void WriteTo(const wxString& path, std::string onDisk);
    ~CSettingsStore() override;

    // Replaces the file safely when the store's text differs from what it holds; a failure is
    // logged as an error.
    bool Flush(bool currentOnly = false) override;
    // As Flush, for a caller that says the failure itself: its words, empty when the file was
    // written or needed no write.
    wxString WriteToDisk();
    // Whether the file's place takes the store's text now, without touching the file, so that a
    // place that is read-only or full is found while the user can act: the words of the failure,
    // empty when it takes it.
    wxString CheckPlace() const;

protected:
    // The toolkit's reads warn of a malformed "${...}" in a value and of a boolean other than
    // 0 and 1, which the user would see as boxes; these read the same without a word.
    bool DoReadString(const wxString& key, wxString* value) const override;
    bool DoReadBool(const wxString& key, bool* value) const override;

private:
    std::string Text();

    wxString m_path;
    std::string m_onDisk;
};

// The store of the settings file at path. A file that is refused, not read whole or
// complained of by the toolkit's store while it is parsed is moved aside beside itself and a warning (which
// the user sees once) says why, on which line where it can, and where it was kept; the store then starts
// from the defaults and writes a fresh file. One that cannot be moved is left alone, and the store keeps
// nothing of this run.
std::unique_ptr<CSettingsStore> OpenSettingsStore(const wxString& path);

} // namespace Quarn::Settings
