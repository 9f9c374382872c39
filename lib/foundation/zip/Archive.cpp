#include "lib/foundation/zip/Archive.h"

#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/zip/EntryPath.h"
#include "lib/foundation/zip/RawEntries.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Quarn::Zip {

using namespace Quarn::FileSystem;

namespace {

constexpr size_t kPackChunk = 65536;
constexpr size_t kUnpackChunk = 65535;

// Entry names that are not valid UTF-8 keep their odd bytes as octal escapes
// instead of losing the name.
wxMBConvUTF8 g_entryNameConv(wxMBConvUTF8::MAP_INVALID_UTF8_TO_OCTAL);

double Percent(uint64_t done, uint64_t total) {
    return total == 0 ? 100.0
                      : std::min(100.0, static_cast<double>(done) / static_cast<double>(total) * 100.0);
}

bool IsReadFailure(const wxStreamBase& stream) {
    const wxStreamError error = stream.GetLastError();
    return error != wxSTREAM_NO_ERROR && error != wxSTREAM_EOF;
}

using EntryPtr = std::unique_ptr<wxZipEntry>;

enum class ECopy { kDone, kFailed, kCancelled };

// Copies the input to its end in chunks of the buffer's size and reports after
// each chunk with the bytes done before this copy; more than `limit` bytes is
// damage and stops the copy before they are written.
ECopy CopyChunks(wxInputStream& in, wxOutputStream& out, std::vector<char>& buffer, uint64_t limit,
                 uint64_t before, uint64_t total, IZip& callback, uint64_t& copied) {
    copied = 0;
    for (;;) {
        in.Read(buffer.data(), buffer.size());
        const size_t count = in.LastRead();
        if (IsReadFailure(in) || count > limit - copied)
            return ECopy::kFailed;
        if (count == 0)
            return ECopy::kDone;
        if (out.Write(buffer.data(), count).LastWrite() != count)
            return ECopy::kFailed;
        copied += count;
        if (callback.OnProgress(Percent(before + copied, total)))
            return ECopy::kCancelled;
    }
}

} // namespace

bool FixZipEntryModDate(wxZipEntry* entry, const wxDateTime& date) {
    wxDateTime whole = date;
    whole.SetMillisecond(0);
    wxDateTime stored;
    stored.SetFromDOS(whole.GetAsDOS());
    const char marker = stored == whole ? '0' : '1';
    entry->SetExtra(&marker, 1);
    return true;
}

bool GetZipEntryModDate(wxZipEntry* entry, wxDateTime& date) {
    date = entry->GetDateTime();
    if (entry->GetExtraLen() == 1 && entry->GetExtra()[0] == '1' && date.IsValid())
        date += wxTimeSpan::Milliseconds(1000);
    return true;
}

uint32_t CArchive::Zip(const wxArrayString& files, const wxString& baseFolder) {
    // Failures are answered through the result only; the toolkit's streams would log them.
    wxLogNull quiet;
    // Every name is settled first, so a refused list leaves an old archive in place.
    wxArrayString names;
    for (const wxString& file : files) {
        wxString name;
        if (!MakeEntryName(file, baseFolder, name))
            return s_kFailed;
        names.push_back(name);
    }
    if (Fix_DoesFileExist(m_archivePath) && !Fix_RemoveFile(m_archivePath))
        return s_kFailed;

    uint64_t total = 0;
    for (const wxString& file : files) {
        const wxULongLong size = wxFileName::GetSize(file);
        if (size != wxInvalidSize)
            total += size.GetValue();
    }

    wxFFileOutputStream archive(m_archivePath, "wb");
    if (!archive.IsOk())
        return s_kFailed;
    wxZipOutputStream zip(archive, 0, wxConvUTF8);
    std::vector<char> buffer(kPackChunk);
    uint64_t earlier = 0;
    bool failed = false;
    bool cancelled = false;
    for (size_t i = 0; i < files.size() && !failed && !cancelled; ++i) {
        wxFFileInputStream in(files[i], "rb");
        wxDateTime modified;
        if (!in.IsOk() || !Fix_GetFileTimes(files[i], nullptr, &modified, nullptr) || !modified.IsValid()) {
            failed = true;
            break;
        }
        const auto size = static_cast<uint32_t>(in.GetLength());
        auto* entry = new wxZipEntry(names[i], modified);
        FixZipEntryModDate(entry, modified);
        if (!zip.PutNextEntry(entry)) {
            failed = true;
            break;
        }
        uint64_t copied = 0;
        const ECopy copy = CopyChunks(in, zip, buffer, UINT64_MAX, earlier, total, m_callback, copied);
        failed = copy == ECopy::kFailed;
        cancelled = copy == ECopy::kCancelled;
        earlier += size;
    }
    // The central directory is written on closing; an archive without it is
    // no archive, so a failed close is a failure too.
    if (!zip.Close() || !archive.Close())
        failed = true;
    return failed ? s_kFailed : cancelled ? s_kCancelled : s_kDone;
}

uint32_t CArchive::UnZip(const wxString& folder) {
    wxLogNull quiet;
    {
        wxFFileInputStream raw(m_archivePath, "rb");
        if (!raw.IsOk() || HasAbsoluteOrLinkEntry(raw))
            return s_kFailed;
    }
    wxFFileInputStream archive(m_archivePath, "rb");
    if (!archive.IsOk())
        return s_kFailed;

    // First pass: the sizes for the progress, and every entry checked before
    // anything is written.
    uint64_t total = 0;
    size_t entries = 0;
    {
        wxZipInputStream zip(archive, g_entryNameConv);
        for (EntryPtr entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
            wxString path;
            const auto size = static_cast<int32_t>(entry->GetSize());
            if (!GetEntryTarget(folder, *entry, path) || (!entry->IsDir() && size < 0))
                return s_kFailed;
            total += static_cast<uint32_t>(size);
            ++entries;
        }
        if (IsReadFailure(zip))
            return s_kFailed;
    }
    if (entries == 0 || !Fix_CreateDir(folder) || archive.SeekI(0) != 0)
        return s_kFailed;

    wxZipInputStream zip(archive, g_entryNameConv);
    std::vector<char> buffer(kUnpackChunk);
    uint64_t earlier = 0;
    for (EntryPtr entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        if (entry->IsDir())
            continue;
        wxString path;
        if (!GetEntryTarget(folder, *entry, path) || !Fix_CreateDir(wxFileName(path).GetPath()))
            return s_kFailed;
        wxDateTime date;
        GetZipEntryModDate(entry.get(), date);
        const auto size = static_cast<uint32_t>(entry->GetSize());

        uint64_t copied = 0;
        ECopy copy = ECopy::kFailed;
        {
            wxFFileOutputStream out(path, "wb");
            if (out.IsOk())
                copy = CopyChunks(zip, out, buffer, size, earlier, total, m_callback, copied);
            if (!out.Close())
                copy = ECopy::kFailed;
        }
        if (copy == ECopy::kFailed || (copy == ECopy::kDone && copied != size))
            return s_kFailed;
        if (copy == ECopy::kCancelled)
            return s_kCancelled;
        if (date.IsValid() && !Fix_SetFileTimes(path, &date, &date, &date))
            return s_kFailed;
        earlier += size;
    }
    return IsReadFailure(zip) ? s_kFailed : s_kDone;
}

} // namespace Quarn::Zip
