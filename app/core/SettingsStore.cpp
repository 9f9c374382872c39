#include "app/core/SettingsStore.h"

#include "app/core/SettingsComplaints.h"
#include "app/core/SettingsLines.h"
#include "app/core/SettingsReader.h"
#include "app/core/SettingsTidy.h"

#include "lib/foundation/filesystem/AsideFile.h"
#include "lib/foundation/filesystem/AtomicFile.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include <cerrno>
#include <vector>

namespace Quarn::Settings {

namespace {

// The stream the store is read from lives until the store's constructor has returned.
wxInputStream& Stream(wxMemoryInputStream&& stream) {
    return stream;
}

// The store of the text, tidied; complaint says what the toolkit's store first complained of
// while it read it, empty when it did not.
std::unique_ptr<CSettingsStore> TidiedStore(const std::string& text, wxString& complaint) {
    const CToolkitComplaints complaints;
    // Most files need no tidying: the store then reads the text itself, which spares a copy of
    // it while the store's parser holds several more.
    std::string tidied = TidySettingsText(text);
    if (tidied == text)
        std::string().swap(tidied);
    auto store = std::make_unique<CSettingsStore>(tidied.empty() ? text : tidied);
    complaint = complaints.First();
    return store;
}

// The line of the file at path whose text the store complains of. The store names no line for
// some complaints, and counts those of the tidied text, so the line is found as the one that
// brings the complaint on when the store reads the text up to it: halving, the text before
// none being quiet and the whole heard.
wxString ComplaintPlace(const std::string& text, const wxString& path) {
    std::vector<size_t> ends;
    for (size_t start = 0; start < text.size();) {
        NextLine(text, start);
        ends.push_back(start);
    }
    size_t quiet = 0;
    size_t heard = ends.size();
    while (heard - quiet > 1) {
        const size_t lines = (quiet + heard) / 2;
        wxString complaint;
        TidiedStore(text.substr(0, ends[lines - 1]), complaint);
        (complaint.empty() ? quiet : heard) = lines;
    }
    return wxString::Format("line %zu of \"%s\"", heard, path);
}

} // namespace

CSettingsStore::CSettingsStore(const std::string& text)
    : wxFileConfig(Stream(wxMemoryInputStream(text.data(), text.size()))) {
    // Environment variables in values are expanded by DoReadString instead.
    SetExpandEnvVars(false);
}

bool CSettingsStore::DoReadString(const wxString& key, wxString* value) const {
    if (!wxFileConfig::DoReadString(key, value))
        return false;
    const wxLogNull quiet;
    *value = wxExpandEnvVars(*value);
    return true;
}

bool CSettingsStore::DoReadBool(const wxString& key, bool* value) const {
    long number = 0;
    if (!DoReadLong(key, &number))
        return false;
    *value = number != 0;
    return true;
}

void CSettingsStore::WriteTo(const wxString& path, std::string onDisk) {
    m_path = path;
    m_onDisk = std::move(onDisk);
}

CSettingsStore::~CSettingsStore() {
    Flush();
}

bool CSettingsStore::Flush(bool) {
    const wxString failure = WriteToDisk();
    if (!failure.empty())
        wxLogError("%s", failure);
    return failure.empty();
}

std::string CSettingsStore::Text() {
    wxMemoryOutputStream out;
    if (!Save(out, wxConvUTF8))
        return m_onDisk;
    std::string text(out.GetLength(), '\0');
    out.CopyTo(text.data(), text.size());
    return text;
}

namespace {

// The words of a write of the settings file at path that failed with the system's error number.
wxString WriteFailure(const wxString& path, int error) {
    return wxString::Format("The settings could not be written to \"%s\": %s.", path,
                            wxSysErrorMsgStr(error));
}

// Writes the text to the file at path, or, with commit false, only as far as the temporary file
// beside it; the system's error number of a failure, 0 when none.
int WriteSettingsFile(const wxString& path, const std::string& text, bool commit) {
    FileSystem::CAtomicFile file(path);
    if (file.Open(true) != FileSystem::CAtomicFile::kOk ||
        file.Write(text.data(), text.size()) != FileSystem::CAtomicFile::kOk ||
        (commit && file.Commit() != FileSystem::CAtomicFile::kOk))
        return file.GetError() != 0 ? file.GetError() : EIO;
    return 0;
}

} // namespace

wxString CSettingsStore::WriteToDisk() {
    if (m_path.empty())
        return {};
    std::string text = Text();
    if (text == m_onDisk)
        return {};
    if (const int error = WriteSettingsFile(m_path, text, true); error != 0)
        return WriteFailure(m_path, error);
    m_onDisk = std::move(text);
    return {};
}

wxString CSettingsStore::CheckPlace() const {
    if (m_path.empty())
        return {};
    // The text as the file holds it: a store read from the file is written back at its size.
    const int error = WriteSettingsFile(m_path, m_onDisk.empty() ? std::string(1, '\n') : m_onDisk, false);
    return error != 0 ? WriteFailure(m_path, error) : wxString();
}

std::unique_ptr<CSettingsStore> OpenSettingsStore(const wxString& path) {
    std::string text;
    wxString refusal;
    if (ReadSettingsFile(path, text, refusal)) {
        wxString complaint;
        std::unique_ptr<CSettingsStore> store = TidiedStore(text, complaint);
        if (complaint.empty()) {
            store->WriteTo(path, std::move(text));
            return store;
        }
        store.reset();
        refusal = wxString::Format("the settings store could not read it: %s (%s)",
                                   ComplaintPlace(text, path), complaint);
    }
    const wxString why = wxString::Format("The settings file \"%s\" was not read: %s.", path, refusal);
    const wxString aside = FileSystem::MoveAside(path);
    if (aside.empty()) {
        wxLogWarning("%s It could not be moved aside and is left as it is; the settings start from their "
                     "defaults and are not kept.",
                     why);
        return std::make_unique<CSettingsStore>(std::string());
    }
    wxLogWarning("%s It was kept as \"%s\"; the settings start from their defaults.", why, aside);
    auto store = std::make_unique<CSettingsStore>(std::string());
    store->WriteTo(path, std::string());
    return store;
}

} // namespace Quarn::Settings
