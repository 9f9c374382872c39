// The conversion of a whole bundle: unpacked into a temporary folder, every program of its
// description converted into an assembly folder beside the dependency files it keeps (or
// pointed at the sound library's newest versions of the ones it drops), and packed again
// with the conversion report and a new description.
#include "converter/ProgramConverter.h"

#include "app/core/DialogService.h"

#include "converter/convert_program.h"
#include "converter/htmlReport.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/base/BackupMeta.h"
#include "lib/filemanager/bundle/BundleMeta.h"
#include "lib/foundation/filesystem/FileCopy.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/TempFolder.h"
#include "lib/protocolmanager/IProgress.h"
#include "lib/soundlibrary/SoundLibrary.h"

#include <wx/app.h>
#include <wx/filename.h>

#include <algorithm>

namespace programConverter {

namespace {

using Quarn::FileSystem::CTempFolder;
using CZipArchive = Quarn::Zip::CArchive;

constexpr unsigned kBundleVersion = 1;
constexpr unsigned kProductVersion = 145;
constexpr uint32_t kFeatureProgressCommand = 20;
const wxString kReportName = "conversion-report.html";

// Extensions in the C library's multibyte encoding, paths in the file system's.
std::string BundleText(const wxString& text, const wxMBConv& conv = wxConvLibc) {
    // Text the encoding cannot express gives a null buffer, which becomes an empty string here.
    const wxScopedCharBuffer bytes = text.mb_str(conv);
    return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

wxString Join(const wxString& folder, const wxString& relPath) {
    return folder + wxFileName::GetPathSeparator() + relPath;
}

// The text after the last "."; empty without one.
wxString ExtensionOf(const wxString& name) {
    const int dot = name.Find('.', true);
    return dot == wxNOT_FOUND ? wxString() : name.Mid(dot + 1);
}

bool CreateFolderOf(const wxString& path) {
    return Quarn::FileSystem::Fix_CreateDir(wxFileName(path).GetPath());
}

// The path of a dropped dependency: its newest catalogue version for the instrument in the
// same folder, with the extension of the catalogue's file; empty when the newest version
// has no location; the path itself when the sound library does not know a newer one.
wxString NewestDependency(const wxString& relPath, Dufa::EInstrumentId id) {
    // The extension is dropped, since the library is asked by sound name: "Samples/Piano.old"
    // gives "Samples" and "Piano".
    wxString folder, name;
    wxFileName::SplitPath(relPath, &folder, &name, nullptr);
    const auto& library = Quarn::SoundLibrary::CSoundLibrary::S_Get();
    wxString newest;
    if (library.GetLatestVersionOfSoundName(newest, name, id) != 0)
        return relPath;
    wxString location = library.GetFileUrlFromName(newest);
    if (location.empty())
        return wxString();
    // With a trailing slash left in place, AfterLast would return nothing and the new name would
    // end in a bare dot.
    if (location.EndsWith("/"))
        location.RemoveLast();
    // The folder stays and the name and extension are replaced: for "Samples/Piano.old", a newest
    // version "Piano2" whose file ends in ".new" gives "Samples/Piano2.new".
    const wxString newPath = (folder.empty() ? wxString() : folder + wxFileName::GetPathSeparator()) +
                             newest + "." + ExtensionOf(location.AfterLast('/'));
    // A catalogue name that would step out of the bundle keeps the old path.
    return Quarn::FileManager::Feature::IsInsideBundle(newPath) ? newPath : relPath;
}

} // namespace

// The archive gets this object as its progress receiver for both unpacking and packing. Pending
// events are handled first, even without a listener. The result is true when the listener answers
// 1, and false without a listener.
bool CProgramConverter::OnProgress(double percent) {
    Quarn::AppLoops().Dialogs(nullptr).Yield();
    if (!m_progress)
        return false;
    Quarn::ProtocolManager::IProgress::SProgress progress;
    // When dependencies are kept, unpacking fills the first half of the bar and packing the
    // second, so 40 percent of packing shows as 70. When they are dropped, unpacking takes the
    // whole bar and packing stays at 100.
    if (m_keepDependencies)
        progress.m_percent = m_unzipping ? 0.5 * percent : 0.5 * percent + 50;
    else
        progress.m_percent = m_unzipping ? percent : 100;
    progress.m_command = kFeatureProgressCommand;
    return m_progress->OnProgress(progress) == 1;
}

void CProgramConverter::AddToLocalCache(const wxString& path) {
    auto& library = Quarn::SoundLibrary::CSoundLibrary::S_Get();
    const wxString name = wxFileName(path).GetFullName();
    // Several programs may list the same dependency; the set lets each path through once per
    // bundle. ConvertBundle empties it at the start.
    if (!m_cachedFiles.insert(path).second)
        return;
    // The lookup uses the bare file name, so the folder inside the bundle plays no part. The file
    // is added when the library finds neither an instrument nor a cached file of that name.
    if (!library.FindSoundInstrument(name, true, true) && !library.FileExistsInCache("file://" + name))
        library.AddFileToFileCache(path);
}

// Works in stages: unpack, convert each program into the assembly folder, write report and
// description there, then pack. zipList collects the full path of each file to be packed along the
// way. Any failing stage returns at once and leaves converted untouched; a new path is added after
// packing has succeeded. m_bundleRefusal receives the error text when unpacking or loading the
// description fails.
EConversionResult CProgramConverter::ConvertBundle(Dufa::EInstrumentId id,
                                                   const Quarn::FileManager::CLocalFilePtr& bundle,
                                                   Quarn::FileManager::CLocalFileCollection& converted) {
    using Quarn::FileManager::Feature::s_kMetaName;
    m_cachedFiles.clear();
    m_bundleRefusal.clear();
    // Both folders stay made while the conversion runs and go with everything in them.
    const CTempFolder unpack(CTempFolder::ELifeSpan_Object);
    const CTempFolder assembly(CTempFolder::ELifeSpan_Object);
    if (unpack.GetDir().empty() || assembly.GetDir().empty())
        return EConversionResult_Error;
    const std::string bundleExtension = BundleText(bundle->GetExtension().GetString());
    const std::string bundleTarget = GetTargetExtension(id, bundleExtension);
    // An empty target extension means there is nothing to convert this bundle to for the
    // instrument, so it is turned down before any unpacking.
    if (bundleTarget.empty())
        return EConversionResult_Error;
    if (m_progress)
        m_progress->OnStatusLabel("Converting bundle...");
    // Both flags must be set before UnZip, because OnProgress reads them to scale its percentage.
    m_keepDependencies = IsKeepDependencies(id, bundleExtension);
    m_unzipping = true;
    CZipArchive archive(bundle->GetFullPath(), *this);
    switch (archive.UnZip(unpack.GetDir())) {
    case CZipArchive::s_kDone:
        break;
    case CZipArchive::s_kCancelled:
        return EConversionResult_Cancelled;
    default:
        m_bundleRefusal = archive.GetErrorText();
        return EConversionResult_Error;
    }

    Quarn::FileManager::Feature::CMetaIn source(Join(unpack.GetDir(), s_kMetaName));
    Quarn::FileManager::Feature::CMetaOut description(Join(assembly.GetDir(), s_kMetaName));
    if (!source.Load(&m_bundleRefusal))
        return EConversionResult_Error;
    std::vector<SProgramReport> reports;
    unsigned withIssues = 0;
    EConversionResult best = EConversionResult_Converted;
    wxArrayString zipList;
    for (const Quarn::FileManager::Feature::SDep& entry : source.GetDeps()) {
        const std::string target = GetTargetExtension(id, BundleText(ExtensionOf(entry.path)));
        // One program without a target format fails the whole bundle, rather than leaving a gap in
        // it.
        if (target.empty())
            return EConversionResult_Error;
        // Just the last extension changes: "Programs/Lead.old" with target "new" becomes
        // "Programs/Lead.new". The description later lists this path, so it must match the file
        // written at destPath.
        const wxString relPath = entry.path.BeforeLast('.') + "." + wxString(target.c_str(), wxConvLibc);
        const wxString sourcePath = Join(unpack.GetDir(), entry.path);
        const wxString destPath = Join(assembly.GetDir(), relPath);
        if (!CreateFolderOf(destPath))
            return EConversionResult_Error;
        wxArrayString deps;
        for (const wxString& dep : entry.deps) {
            // A kept dependency is copied to the same relative path, so its entry in the
            // description stays valid. A dropped one is offered to the local cache instead, and
            // the description names its newest version.
            if (m_keepDependencies) {
                const wxString copy = Join(assembly.GetDir(), dep);
                if (!CreateFolderOf(copy) ||
                    !Quarn::FileSystem::CopyFileSafely(Join(unpack.GetDir(), dep), copy, true))
                    return EConversionResult_Error;
                zipList.Add(copy);
                deps.Add(dep);
                continue;
            }
            AddToLocalCache(Join(unpack.GetDir(), dep));
            const wxString newest = NewestDependency(dep, id);
            // An empty answer means the newest version has no location, and the dependency is then
            // left out of the program's list.
            if (!newest.empty())
                deps.Add(newest);
        }
        SProgramReport report(BundleText(wxFileName(entry.path).GetName()));
        // The destination comes first, then the source. Both use the file name encoding, while the
        // report's title uses the C library's.
        const EConversionResult result =
            convertProgram(BundleText(destPath, *wxConvFileName), BundleText(sourcePath, *wxConvFileName),
                           report, SConfig{true});
        // The comparison relies on the order of the enum: any result above ConvertedWithIssues
        // ends the whole bundle and is handed to the caller.
        if (result > EConversionResult_ConvertedWithIssues)
            return result;
        description.AddDep(relPath, deps);
        zipList.Add(destPath);
        // The conversion answers 0 for a program converted with issues: its report holds them.
        const EConversionResult outcome = std::max(result, report.m_result);
        if (outcome == EConversionResult_ConvertedWithIssues)
            ++withIssues;
        best = std::max(best, outcome);
        reports.push_back(report);
    }

    // Runs once over all reports, after the last program and before the page is generated from
    // them.
    UnifyLayers(reports);
    const wxString reportPath = Join(assembly.GetDir(), kReportName);
    if (!htmlReport::generateReport(reports, reportPath))
        return EConversionResult_Error;
    zipList.Add(reportPath);
    description.SetBundleVersion(kBundleVersion);
    description.SetContentVersion(0);
    description.SetProductId(static_cast<unsigned>(id));
    description.SetProductVersion(kProductVersion);
    description.SetSrc(0);
    description.SetIsConverted();
    description.SetConversionCount(static_cast<unsigned>(source.GetDeps().size()));
    description.SetIssueCount(withIssues);
    // The description must be on disk before Zip reads it, and it can be saved no earlier than
    // here, since the issue count is known after the last program.
    description.Save();
    zipList.Add(Join(assembly.GetDir(), s_kMetaName));

    // From here on OnProgress reports the packing part of the bar.
    m_unzipping = false;
    // This folder gets a longer life span than the two working folders, because converted receives
    // a path inside it that must still exist after the function returns.
    const CTempFolder output(CTempFolder::ELifeSpan_App);
    if (output.GetDir().empty())
        return EConversionResult_Error;
    const wxString bundlePath =
        Join(output.GetDir(), bundle->GetName() + "." + wxString(bundleTarget.c_str(), wxConvLibc));
    const uint32_t packed = CZipArchive(bundlePath, *this).Zip(zipList, assembly.GetDir());
    if (packed != CZipArchive::s_kDone) {
        // Whatever a failed or cancelled packing has written is removed, and the caller can tell
        // the two cases apart by the result.
        wxRemoveFile(bundlePath);
        return packed == CZipArchive::s_kCancelled ? EConversionResult_Cancelled : EConversionResult_Error;
    }
    converted.Add(bundlePath);
    return best;
}

} // namespace programConverter
