#include "lib/product/SanityCheck.h"

namespace Quarn::Product {

namespace {

wxString BrokenMessage(const wxString& noun, const wxString& remedyNoun) {
    return "Warning: One or more " + noun + "s seem to be broken.\nPlease delete the broken " + remedyNoun +
           " and restart your Vesk unit.";
}

} // namespace

bool CCheckEveryFile::IsOk(CPartition& partition) const {
    for (const CFile& file : partition)
        if (!IsOk(file))
            return false;
    return true;
}

CCheckFileStatus::CCheckFileStatus(const wxString& entityName)
    : CCheckEveryFile(kCheckFileStatus, BrokenMessage(entityName, "sounds")), m_entityName(entityName) {}

bool CCheckFileStatus::IsOk(const CFile& file) const {
    const wxString& noun = m_entityName;
    switch (static_cast<uint32_t>(file.GetStatus())) {
    case 0:
        return true;
    case 3:
    case 4:
        m_errorMessage = "Warning: One or more " + noun + "s are not supported.\nPlease replace those " +
                         noun + "s, or upgrade the OS in your Vesk unit.";
        return false;
    case 2:
        m_errorMessage = "Warning: One or more " + noun + "s are broken.\nPlease delete the broken " + noun +
                         "s and restart your Vesk unit.";
        return false;
    default:
        m_errorMessage = BrokenMessage(noun, noun + "s");
        return false;
    }
}

CCheckFileCnt::CCheckFileCnt(const wxString& entityName, uint32_t expectedCnt)
    : CCheck(kCheckFileCnt,
             wxString::Format("Warning: This partition does not contain %d %ss.\nPlease download appropriate "
                              "content from ",
                              static_cast<int>(expectedCnt), entityName) +
                 wxString(kMakerWebAddress) + " and download it to your Vesk unit."),
      m_expectedCnt(expectedCnt) {}

CCheckFileCntNonZero::CCheckFileCntNonZero(const wxString& entityName)
    : CCheck(kCheckFileCntNonZero, "Warning: This partition does not contain any " + entityName +
                                       "s.\nPlease download apropriate content from " + kMakerWebAddress +
                                       " and download it to your Vesk unit.") {}

CCheckOldPedalSounds::CCheckOldPedalSounds()
    : CCheck(kCheckOldPedalSounds, "No error message will be printed for this check") {}

bool CCheckOldPedalSounds::IsOk(const CFile& file) const {
    if (file.GetMetaData().GetFileType() != FileSystem::CFileType::s_kVPNO || file.GetStatus() == 0)
        return true;
    m_status = file.GetStatus();
    return false;
}

bool CCheckOldPedalSounds::IsOk(CPartition& partition) const {
    for (const CFile& file : partition) {
        if (IsOk(file))
            continue;
        for (CFile& piano : partition)
            if (piano.GetMetaData().GetFileType() == FileSystem::CFileType::s_kVPNO)
                piano.SetStatus(m_status);
        break;
    }
    return true;
}

template <typename TArg> bool CCheckList::Run(TArg& arg) const {
    for (const auto& check : *this) {
        if (check->IsOk(arg))
            continue;
        m_errorMessage = check->GetErrorMessage();
        m_errorCheck = check->GetType();
        return false;
    }
    return true;
}

bool CCheckList::IsOk(FileManager::CPartition& partition) const {
    return Run(partition);
}

bool CCheckList::IsOk(const Protocol::FileTransfer::CFile& file) const {
    return Run(file);
}

} // namespace Quarn::Product
