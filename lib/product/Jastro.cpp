#include "lib/product/Jastro.h"

#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/product/PartitionKinds.h"
#include "lib/product/SanityCheck.h"

#include <wx/filename.h>

#include <initializer_list>

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

constexpr uint32_t kFirstFTWithTwoBanks = 8;
// The second performance bank of content version 1 was the upper half of bank 0 before.
constexpr unsigned int kEntriesPerHalfBank = 50;

// The types and texts in which the two Jastro models differ.
struct SJastroLayout {
    CFileType performanceType;
    const char* programType;
    const char* settingsType;
    const char* performanceBundleExt;
    const char* programBundleExt;
    std::initializer_list<int32_t> categories;
};

void AddJastroPartitions(CProductBase& model, const SJastroLayout& layout) {
    auto performance = std::make_unique<SPartitionUserE2P>(kPartitionProgramEx, "Performance", "performance",
                                                           CFileSpec(layout.performanceType));
    performance->Add(CBundleInfo("Performance Bundle", CFileExtension(layout.performanceBundleExt)),
                     SPartition::SDepInfo::s_noDep);
    auto program = std::make_unique<SPartitionProgram>(CFileSpec(CFileType(layout.programType)));
    program->Add(CBundleInfo("Program Bundle", CFileExtension(layout.programBundleExt)),
                 SPartition::SDepInfo::s_noDep);
    for (SPartition* partition :
         {static_cast<SPartition*>(performance.get()), static_cast<SPartition*>(program.get())})
        for (const int32_t category : layout.categories)
            partition->Category_Add(category, SPartition::S_Category_GetName(category));
    model.Add(std::move(performance));
    model.Add(std::move(program));
    model.Add(std::make_unique<SPartitionSettings>("Settings", CFileSpec(CFileType(layout.settingsType))));
}

wxString BankBFolder(const FileSystem::CFolder& backup) {
    wxFileName folder(backup.GetFullPath(), wxString());
    folder.AppendDir("Performance");
    folder.AppendDir("Bank B");
    return folder.GetPath();
}

} // namespace

CJastro4Base::CJastro4Base(const SCaps& caps)
    : CProductBase("Vesk Jastro 4", caps), m_performanceType("vj4p") {
    versionMin = 100;
    versionRecommended = 130;
    versionMax = kVersionOpen;
    backupExt = CFileExtension("vj4b");
    backupDesc = "Vesk Jastro 4 Backup";
    keyboardLoKey = 36;
    keyboardHiKey = 84;
    AddJastroPartitions(*this, {m_performanceType,
                                "vj4s",
                                "vj4t",
                                "vj4pbundle",
                                "vj4sbundle",
                                {30, 1, 34, 33, 3, 4, 5, 6, 8, 10, 32, 11, 13, 14, 15, 16, 17}});
}

EResult CJastro4Base::New(const SCaps& caps, std::unique_ptr<CProductBase>& model) {
    if (caps.protocolVersion < kFirstFTWithTwoBanks)
        model = std::make_unique<CJastro4_FTv7>(caps);
    else
        model = std::make_unique<CJastro4_FTv8>(caps);
    return kResultOk;
}

bool CJastro4Base::GetVersionMinAndRecommended(uint32_t id, uint32_t* versionMin,
                                               uint32_t* versionRecommended) {
    if (id != kId)
        return false;
    const SCaps caps{id, kUnknownVersion, kUnknownVersion, 0, 0};
    *versionMin = CJastro4_FTv7(caps).GetVersion_Min();
    *versionRecommended = CJastro4_FTv8(caps).GetVersion_Recommended();
    return true;
}

int CJastro4Base::ConvertLocation(const CFileType& type, FileStream::EStreamType, unsigned int,
                                  unsigned int bank, unsigned int entry, unsigned int* newBank,
                                  unsigned int* newEntry) const {
    if (type != m_performanceType)
        return 1;
    *newBank = bank;
    *newEntry = entry;
    const bool twoBanks = ContentVersion_IsSupported(1);
    if (bank == 1 && !twoBanks) {
        *newBank = 0;
        *newEntry = entry + kEntriesPerHalfBank;
    } else if (bank != 1 && entry >= kEntriesPerHalfBank && twoBanks) {
        *newBank = bank + 1;
        *newEntry = entry - kEntriesPerHalfBank;
    }
    return 0;
}

int CJastro4Base::OnArchivePostUnZip(EArchive kind, const FileSystem::CFolder& folder, uint32_t) {
    if (kind != kArchiveBackup)
        return 0;
    if (ContentVersion_IsSupported(1) || !FileSystem::Fix_DoesDirExist(BankBFolder(folder)))
        return 0;
    archiveResult = S_NewerOsBackupText("Vesk Jastro 4");
    return 1;
}

CJastro4_FTv7::CJastro4_FTv7(const SCaps& caps) : CJastro4Base(caps) {
    versionMin = 100;
    versionRecommended = 112;
    versionMax = 112;
}

CJastro4_FTv8::CJastro4_FTv8(const SCaps& caps) : CJastro4Base(caps) {
    versionMin = 113;
    versionRecommended = 130;
    versionMax = kVersionOpen;
}

CPelmo::CPelmo(const SCaps& caps) : CProductBase("Vesk Jastro A1", caps) {
    versionMin = 100;
    versionRecommended = 134;
    versionMax = kVersionOpen;
    backupExt = CFileExtension("vjab");
    backupDesc = "Vesk Jastro A1 Backup";
    keyboardLoKey = 36;
    keyboardHiKey = 84;
    AddJastroPartitions(*this, {CFileType("vjap"),
                                "vjas",
                                "vjat",
                                "vjapbundle",
                                "vjasbundle",
                                {1, 34, 3, 4, 5, 6, 7, 9, 8, 32, 11, 13, 14, 15, 16, 17}});
}

} // namespace Quarn::Product
