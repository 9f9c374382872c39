// The catalogue of the sound library service: the refresh job, the download of a fresh
// catalogue and the parse of a document into the model. A parse runs on the job thread
// without the service's lock, which is taken only to put the parsed model in place; a
// stop ends it at its next block read. A document that is not taken says why, in status
// field 1 and in the log.
#include "lib/filemanager/InstrumentList.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/soundlibrary/FileNameFromUrl.h"
#include "lib/soundlibrary/Settings.h"
#include "lib/soundlibrary/SoundLibrary.h"

#include <utility>

namespace Quarn::SoundLibrary {

namespace {

// Seconds since the epoch of the file's last change; -1 when there is no file.
int64_t ModificationSeconds(const wxString& path) {
    if (!FileSystem::Fix_DoesFileExist(path))
        return -1;
    const wxDateTime time = FileSystem::Fix_GetModificationTime(path);
    return time.IsValid() ? time.GetValue().GetValue() / 1000 : -1;
}

// The name of a catalogue file as the instrument knows it: without its extension,
// unless fewer than two characters stand before the last dot.
wxString SniffedName(const wxString& url) {
    const wxString name = fileNameFromUrl(url);
    const int dot = name.Find('.', true);
    return dot >= 2 ? name.Left(static_cast<size_t>(dot)) : name;
}

} // namespace

void CSoundLibrary::Refresh(bool force) {
    SoundLibraryJob job;
    job.work = [this, force] { RunRefresh(force, false); };
    EnqueueJob(job);
}

void CSoundLibrary::RunRefresh(bool force, bool copyRead) {
    SetStatusText("Updating Sound Library...", 0);
    const bool updated = GetConfigFile(force);
    if (!updated && !copyRead && m_running)
        ParseXml();
    if (!m_running)
        return;
    SetStatusText(updated ? "Sound Library Updated" : "Using Cached Sound Library", 0);
    NotifyListeners();
}

bool CSoundLibrary::GetConfigFile(bool force) {
    const int64_t modified = ModificationSeconds(m_cataloguePath);
    const int64_t now = wxDateTime::Now().GetValue().GetValue() / 1000;
    if (!force && now <= modified)
        return false;
    // The new document lands beside the copy and replaces it only when it reads as a
    // catalogue; a failed, cut, refused or damaged download keeps the copy as it was.
    const wxString downloaded = m_cataloguePath + ".download";
    wxString refusal;
    if (DownloadFile(downloaded, GetCatalogueUrl(), GetCatalogueByteLimit(), &refusal) != 0) {
        if (!refusal.empty() && m_running)
            Report("Sound Library not updated: " + refusal);
        return false;
    }
    SCatalogue parsed;
    ParseErrors errors;
    if (ParseCatalogue(downloaded, parsed, errors, &refusal) != EParse::kParsed || !m_running) {
        FileSystem::Fix_RemoveFile(downloaded);
        if (m_running)
            Report("Sound Library not updated: " + refusal);
        return false;
    }
    if (!FileSystem::Fix_RenameFile(downloaded, m_cataloguePath)) {
        FileSystem::Fix_RemoveFile(downloaded);
        Report("Sound Library not updated: the new catalogue could not replace " + m_cataloguePath);
        return false;
    }
    TakeCatalogue(parsed);
    ShowParseErrors(errors);
    return true;
}

void CSoundLibrary::ParseXml() {
    SCatalogue parsed;
    ParseErrors errors;
    wxString refusal;
    const EParse result = ParseCatalogue(m_cataloguePath, parsed, errors, &refusal);
    if (result == EParse::kParsed)
        TakeCatalogue(parsed);
    if (!m_running)
        return;
    // A wrong root is said in the box of the parse errors.
    if (result == EParse::kUnreadable)
        Report("Cached Sound Library not read: " + refusal);
    ShowParseErrors(errors);
}

EParse CSoundLibrary::ParseCatalogue(const wxString& path, SCatalogue& parsed, ParseErrors& errors,
                                     wxString* refusal) const {
    if (!FileSystem::Fix_DoesFileExist(path))
        return EParse::kMissing;
    {
        // What a document may leave out stays as the model has it.
        std::lock_guard lock(m_mutex);
        parsed.latestApplication = m_catalogue.latestApplication;
        parsed.installers = m_catalogue.installers;
    }
    m_readingCatalogue = true;
    const EParse result = ParseCatalogueFile(path, parsed, errors, refusal, [this] { return !m_running; });
    m_readingCatalogue = false;
    return m_running ? result : EParse::kUnreadable;
}

void CSoundLibrary::TakeCatalogue(SCatalogue& parsed) {
    AddFilesToInstrumentSniffer(parsed);
    {
        std::lock_guard lock(m_mutex);
        std::swap(m_catalogue, parsed);
    }
    // The replaced model is freed here, outside the lock.
    parsed = SCatalogue();
}

void CSoundLibrary::AddFilesToInstrumentSniffer(const SCatalogue& catalogue) {
    CInstrumentList& list = CInstrumentList::S_Get();
    for (const Library& library : catalogue.libraries) {
        if (library.type != "piano" && library.type != "sample")
            continue;
        const auto map = library.type == "piano" ? CInstrumentList::kMapPiano : CInstrumentList::kMapSampLib;
        for (const Bank& bank : library.banks)
            for (const Instrument& instrument : bank.instruments)
                for (const SoundItem& item : instrument.items)
                    for (const FileData& file : item.files)
                        list.Sniff(map, SniffedName(file.url));
    }
}

void CSoundLibrary::ShowParseErrors(const ParseErrors& errors) {
    std::vector<SMessage> messages;
    for (const wxString& error : errors)
        messages.push_back({error, "XML parsing error"});
    if (!messages.empty())
        ShowOnMainThread(messages);
}

} // namespace Quarn::SoundLibrary
