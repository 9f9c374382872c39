/*
 * Decides from a table of file extensions which older files can be converted for an instrument,
 * and runs the conversion of a batch. ConvertFiles looks up each file's target, hands bundles to
 * ConvertBundle and programs to convertProgram, and folds the outcomes into one result that
 * chooses between an error box, the result dialog and a quiet return. The lookups all go through
 * Rows, so an unknown instrument behaves like one without conversions. The refusal text in
 * m_bundleRefusal is the state shared between a bundle's conversion and the error box.
 */
#include "converter/ProgramConverter.h"

#include "app/core/DialogService.h"
#include "converter/ConversionDialog.h"
#include "converter/convert_program.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/foundation/filesystem/TempFolder.h"

#include <wx/filename.h>

#include <algorithm>
#include <memory>

namespace programConverter {

namespace {

// The constructor indexes the table with 46 and 57 unchecked, so this has to stay above the
// highest id used there.
constexpr size_t kInstrumentIds = 127;

// Names and extensions in the C library's multibyte encoding, paths in the file system's.
std::string Narrow(const wxString& text, const wxMBConv& conv = wxConvLibc) {
    // A conversion that yields no data gives an empty string. For an extension that means no row
    // matches, and ConvertFiles passes over the file.
    const wxScopedCharBuffer bytes = text.mb_str(conv);
    return bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
}

const char* ConversionErrorText(EConversionResult result) {
    switch (result) {
    case EConversionResult_Failed:
        return "Conversion failed";
    case EConversionResult_VersionNotSupported:
        return "The program version is not supported";
    case EConversionResult_Corrupted:
        return "The program is corrupted";
    case EConversionResult_UnknownFileType:
        return "Unknown filetype";
    default:
        return "Unknown error";
    }
}

} // namespace

CProgramConverter& CProgramConverter::S_Get() {
    // Plain new is needed because the constructor is private and std::make_unique could not reach
    // it.
    static const std::unique_ptr<CProgramConverter> s_programConverter(new CProgramConverter());
    return *s_programConverter;
}

// Fields are source, target, bundle flag and drop flag. Where a source appears twice for an
// instrument, the first row decides its target. The drop flag of program rows is not read by the
// lookups here.
CProgramConverter::CProgramConverter() : m_pairs(kInstrumentIds) {
    constexpr Dufa::EInstrumentId kKorvo4 = 46;
    constexpr Dufa::EInstrumentId kLumbra6 = 57;
    m_pairs[kKorvo4] = {{"vk3f", "vk4p", 0, 1}, {"vk3fb", "vk4pbundle", 1, 1}};
    m_pairs[kLumbra6] = {{"vh2p", "vl6p", 0, 1},
                         {"vh2pbundle", "vl6pbundle", 1, 0},
                         {"vl5p", "vl6p", 0, 1},
                         {"vl5pbundle", "vl6pbundle", 1, 0}};
}

// Ids outside the table share one static empty list, so callers can loop over the reference
// without a check and it stays valid after the call.
const std::vector<CProgramConverter::SExtensionPair>& CProgramConverter::Rows(Dufa::EInstrumentId id) const {
    static const std::vector<SExtensionPair> kNone;
    return id >= 0 && static_cast<size_t>(id) < m_pairs.size() ? m_pairs[id] : kNone;
}

std::string CProgramConverter::GetTargetExtension(Dufa::EInstrumentId id, const std::string& source) const {
    for (const SExtensionPair& row : Rows(id))
        if (row.source == source)
            return row.target;
    return std::string();
}

std::vector<std::string> CProgramConverter::GetConvertableExtensions(Dufa::EInstrumentId id,
                                                                     const std::string& target) const {
    // Several sources can share a target: for id 57, "vl6p" gives "vh2p" and "vl5p".
    std::vector<std::string> sources;
    for (const SExtensionPair& row : Rows(id))
        if (row.target == target)
            sources.push_back(row.source);
    return sources;
}

bool CProgramConverter::IsBundleExtension(Dufa::EInstrumentId id, const std::string& source) const {
    const auto& rows = Rows(id);
    return std::any_of(rows.begin(), rows.end(),
                       [&](const SExtensionPair& row) { return row.isBundle == 1 && row.source == source; });
}

// Turns the table's drop flag round: "vh2pbundle" for id 57 gives true, "vk3fb" for id 46 gives
// false. Program extensions and unknown sources give false too.
bool CProgramConverter::IsKeepDependencies(Dufa::EInstrumentId id, const std::string& source) const {
    for (const SExtensionPair& row : Rows(id))
        if (row.isBundle == 1 && row.source == source)
            return row.dropDependencies == 0;
    return false;
}

bool CProgramConverter::ProgramRequiresConversion(Dufa::EInstrumentId id,
                                                  const std::string& extension) const {
    const auto& rows = Rows(id);
    return std::any_of(rows.begin(), rows.end(),
                       [&](const SExtensionPair& row) { return row.source == extension; });
}

// Relies on the numeric order of the results: converted, then converted with issues, then
// everything that ends the batch. A new enumerator has to respect it, as the comparisons and
// std::max below depend on it.
EConversionResult CProgramConverter::ConvertFiles(wxString noun, Dufa::EInstrumentId id,
                                                  const Quarn::FileManager::CLocalFileCollection& files,
                                                  Quarn::FileManager::CLocalFileCollection& converted) {
    if (files.GetCnt() == 0)
        return EConversionResult_Converted;
    // Keeps a refusal from an earlier batch out of this batch's error box.
    m_bundleRefusal.clear();
    EConversionResult result = EConversionResult_Converted;
    std::vector<SProgramReport> reports;
    size_t programs = 0;
    for (uint32_t i = 0; i < files.GetCnt(); ++i) {
        const Quarn::FileManager::CLocalFilePtr& file = files.Get(i);
        SProgramReport report(Narrow(file->GetName()));
        const std::string extension = Narrow(file->GetExtension().GetString());
        const std::string target = GetTargetExtension(id, extension);
        // A file without a target is passed over silently; if that holds for all of them, the
        // batch ends as converted with no dialog.
        if (target.empty())
            continue;
        EConversionResult fileResult = EConversionResult_Converted;
        if (IsBundleExtension(id, extension)) {
            fileResult = ConvertBundle(id, file, converted);
        } else {
            // A folder for each program keeps equal names apart: "Pad.vh2p" and "Pad.vl5p" both
            // become "Pad.vl6p". The application life span lets the file outlast this local
            // object.
            const Quarn::FileSystem::CTempFolder folder(Quarn::FileSystem::CTempFolder::ELifeSpan_App);
            const wxString destination =
                folder.GetDir() + wxFileName::GetPathSeparator() + file->GetName() + "." + target;
            fileResult = convertProgram(Narrow(destination, *wxConvFileName),
                                        Narrow(file->GetFullPath(), *wxConvFileName), report, SConfig{});
            ++programs;
            // Files and reports are added on success only. Files added before a later failure stay
            // in converted, so callers must go by the returned result.
            if (fileResult <= EConversionResult_ConvertedWithIssues) {
                converted.Add(destination);
                reports.push_back(report);
            }
        }
        if (fileResult > EConversionResult_ConvertedWithIssues) {
            result = fileResult;
            break;
        }
        // Keeps the worst of the successful results, so one program with issues marks the whole
        // batch.
        result = std::max(result, fileResult);
    }
    // The user already knows about a cancelled bundle, so no error box follows.
    if (result == EConversionResult_Cancelled)
        return result;
    if (result > EConversionResult_ConvertedWithIssues) {
        const wxString refusal = m_bundleRefusal.empty() ? wxString() : "\n\n" + m_bundleRefusal;
        Quarn::AppLoops()
            .Dialogs(TopWindow())
            .MessageBox(ConversionErrorText(result) + refusal, "Conversion Error", wxOK | wxICON_ERROR)
            .value_or(Quarn::SafeAnswer(wxOK | wxICON_ERROR));
        return result;
    }
    // Bundles do not count as programs, so a batch of bundles alone ends without this dialog.
    // Cancelling it does not take the files out of converted again.
    if (programs > 0 && CreatePostConvertDialog(noun, reports, result) == 1)
        return EConversionResult_Cancelled;
    return result;
}

Quarn::FileManager::Util::FConvertibleExts ConvertibleExtensions() {
    // Captures nothing and asks the service at the time of the call. The target is narrowed with
    // the C library encoding and the sources are widened with it, matching how ConvertFiles reads
    // extensions.
    return [](uint32_t instrumentId, const wxString& targetExt) {
        wxArrayString extensions;
        for (const std::string& source : CProgramConverter::S_Get().GetConvertableExtensions(
                 static_cast<Dufa::EInstrumentId>(instrumentId), Narrow(targetExt)))
            extensions.Add(wxString(source.c_str(), wxConvLibc));
        return extensions;
    };
}

} // namespace programConverter
