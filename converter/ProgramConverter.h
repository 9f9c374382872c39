#pragma once

#include "converter/conversion_report.h"
#include "lib/filemanager/Util.h"
#include "lib/foundation/zip/Archive.h"
#include "lib/usb/DeviceCap.h"

#include <wx/string.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Quarn::FileManager {
class CLocalFileCollection;
class CLocalFilePtr;
} // namespace Quarn::FileManager

namespace Quarn::ProtocolManager {
class IProgress;
}

namespace programConverter {

// The program-wide service that turns program files and bundles made for an older model into
// files for the instrument about to receive them. Its table says, per target instrument,
// which source extensions convert into which target extensions; extensions are compared
// byte by byte, so case matters. It receives the progress of the zip archives of a bundle
// conversion. Main thread only.
class CProgramConverter : public Quarn::Zip::IZip {
public:
    // One row of the table.
    struct SExtensionPair {
        std::string source;
        std::string target;
        uint32_t isBundle;
        // Bundle rows only: 1 when the converted bundle carries none of the source bundle's
        // dependency files.
        uint32_t dropDependencies;
    };

    // The instance, made with its table on the first call.
    static CProgramConverter& S_Get();

    // The target of the first row of the instrument with this source; empty when none.
    std::string GetTargetExtension(Dufa::EInstrumentId id, const std::string& source) const;
    // The sources of the instrument's rows with this target, in table order.
    std::vector<std::string> GetConvertableExtensions(Dufa::EInstrumentId id,
                                                      const std::string& target) const;
    bool IsBundleExtension(Dufa::EInstrumentId id, const std::string& source) const;
    // True when the instrument's bundle row of this source carries the dependency files over.
    bool IsKeepDependencies(Dufa::EInstrumentId id, const std::string& source) const;
    // True when a row of the instrument, program or bundle, has this source.
    bool ProgramRequiresConversion(Dufa::EInstrumentId id, const std::string& extension) const;

    // Converts every file of the collection whose extension has a target for the instrument,
    // each program into a temporary folder of its own that lives until the program exits,
    // appends the converted files to converted and tells the user the outcome (noun names
    // the kind of file for the result dialog). The first file that fails ends the batch and
    // its result is answered after an error box; 6 when the user cancelled the result dialog.
    EConversionResult ConvertFiles(wxString noun, Dufa::EInstrumentId id,
                                   const Quarn::FileManager::CLocalFileCollection& files,
                                   Quarn::FileManager::CLocalFileCollection& converted);
    // Converts one bundle into a new bundle in a temporary folder that lives until the program
    // exits and appends it to converted: 0, or 1 when a program was converted with issues; 5
    // for a bundle that cannot be read, described or written, 6 when the user cancelled, and
    // the result of a program that failed. Nothing is appended on failure; a bundle that
    // cannot be unpacked or described leaves the reason in GetBundleRefusal.
    EConversionResult ConvertBundle(Dufa::EInstrumentId id, const Quarn::FileManager::CLocalFilePtr& bundle,
                                    Quarn::FileManager::CLocalFileCollection& converted);

    // Where a bundle conversion reports its status and progress; none by default.
    void SetProgressBar(Quarn::ProtocolManager::IProgress* progress) { m_progress = progress; }
    // Lets pending events through and maps the archive's percentage onto the conversion's:
    // true when the user cancelled.
    bool OnProgress(double percent) override;
    // Copies a dependency file that a converted bundle drops into the local file cache,
    // unless the sound library can supply it; once per file and bundle conversion.
    void AddToLocalCache(const wxString& path);
    // The files handed to AddToLocalCache by the last bundle conversion.
    const std::set<wxString>& GetCachedFiles() const { return m_cachedFiles; }
    // Why the last bundle conversion could not unpack or read its bundle; empty otherwise.
    const wxString& GetBundleRefusal() const { return m_bundleRefusal; }

private:
    CProgramConverter();
    const std::vector<SExtensionPair>& Rows(Dufa::EInstrumentId id) const;

    Quarn::ProtocolManager::IProgress* m_progress = nullptr;
    // Indexed by the target instrument id, 0 to 126.
    std::vector<std::vector<SExtensionPair>> m_pairs;
    // The bundle conversion under way: unpacking (else packing), whether it carries its
    // dependency files over, and the files it handed to the local file cache.
    bool m_unzipping = false;
    bool m_keepDependencies = false;
    std::set<wxString> m_cachedFiles;
    wxString m_bundleRefusal;
};

// The older extensions the download chooser offers beside a partition's own: what the
// service converts into the target extension for the instrument.
Quarn::FileManager::Util::FConvertibleExts ConvertibleExtensions();

} // namespace programConverter
