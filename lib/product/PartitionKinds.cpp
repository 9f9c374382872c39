/*
 * Builds partition descriptions by constructor chaining: a base constructor adds the file spec,
 * any checks and a first set of flags, and derived constructors then extend or overwrite them.
 * Because base bodies run first, the last constructor in the chain decides a flag, while specs and
 * checks pile up unless a derived class clears them. Apart from construction, the code formats
 * sample categories, keeps the extensions to be transcoded apart from those stored directly, and
 * refuses certain factory samples.
 */
#include "lib/product/PartitionKinds.h"

#include "lib/codec/Category.h"
#include "lib/codec/util/DecodeBundle.h"

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

// These strings are initialised at run time, so a kind that passes one to its spec must not be
// constructed during the static initialisation of another source file.
const wxString SPartitionPianoV5::s_kVersionVPNOString("5.x");
const wxString SPartitionPianoV6::s_kVersionVPNOString("6.x");
const wxString SPartitionSampLibV1::s_kVersionVSMPString("1.x");
const wxString SPartitionSampLibV2::s_kVersionVSMPString("1.x or 2.x");
const wxString SPartitionSampLibV3::s_kVersionVSMPString("3.x");
const wxString SPartitionSampLibV4::s_kVersionVSMPString("4.x");

SPartitionNative::SPartitionNative(const wxString& name) : SPartition(kPartitionNative, name, "file") {
    fileSpecs.Add(CFileSpec(CFileExtension::S_GetAllExtensions(), CFileType::S_GetAllTypes()));
    acceptsAnyFile = true;
    isDateComparable = true;
}

SPartitionFlash::SPartitionFlash(EPartitionType type, const wxString& name, const wxString& entityName,
                                 const CFileSpec& spec)
    : SPartition(type, name, entityName) {
    fileSpecs.Add(spec);
    checks.Add(CCheckFileStatus(entityName));
}

// The count check joins the status check already added by the base, so both apply. Unlike
// SPartitionUserE2P, this kind leaves isHidden and isBackedUp as they were.
SPartitionROMFlash::SPartitionROMFlash(EPartitionType type, const wxString& name, const wxString& entityName,
                                       const CFileSpec& spec)
    : SPartitionFlash(type, name, entityName, spec) {
    checks.Add(CCheckFileCntNonZero(entityName));
    hasSecondPane = false;
    showColDate = false;
}

SPartitionUserE2P::SPartitionUserE2P(EPartitionType type, const wxString& name, const wxString& entityName,
                                     const CFileSpec& spec)
    : SPartition(type, name, entityName) {
    fileSpecs.Add(spec);
    checks.Add(CCheckFileStatus(entityName));
    isBackedUp = true;
    isHidden = false;
    showColDate = false;
}

// Unlike SPartitionUserE2P, adds no file status check and does not clear isHidden.
SPartitionHiddenE2P::SPartitionHiddenE2P(EPartitionType type, const wxString& name, const CFileSpec& spec)
    : SPartition(type, name, "file") {
    fileSpecs.Add(spec);
    isBackedUp = true;
    hasSecondPane = false;
    showColDate = false;
    showColCategory = false;
}

SPartitionProgram::SPartitionProgram(const CFileSpec& spec)
    : SPartitionUserE2P(kPartitionProgram, "Program", "program", spec) {}

SPartitionLive::SPartitionLive(const CFileSpec& spec) : SPartitionHiddenE2P(kPartitionLive, "Live", spec) {}

SPartitionSettings::SPartitionSettings(const wxString& name, const CFileSpec& spec)
    : SPartitionHiddenE2P(kPartitionSettings, name, spec) {}

SPartitionPiano::SPartitionPiano(const CFileSpec& spec)
    : SPartitionFlash(kPartitionPiano, "Zezud", "piano", spec) {
    isBackedUp = true;
    isHidden = false;
    hasSecondPane = false;
    hasDedicatedBanks = true;
    showColDate = false;
    showColCategory = false;
    isDependencyTarget = true;
}

SPartitionPianoV5::SPartitionPianoV5()
    : SPartitionPiano(CFileSpec(FileSystem::FileExtension_kVPNO, CFileType::s_kVPNO, s_kVersionVPNOMin,
                                s_kVersionVPNOMax, s_kVersionVPNOString)) {}

// The base constructor has already added the 5.x spec, which stays, so versions 500 to 599 and 600
// to 699 are both listed. The constants used here are this class's own and hide the base's.
SPartitionPianoV6::SPartitionPianoV6() {
    fileSpecs.Add(CFileSpec(FileSystem::FileExtension_kVPNO, CFileType::s_kVPNO, s_kVersionVPNOMin,
                            s_kVersionVPNOMax, s_kVersionVPNOString));
}

SPartitionSampLib::SPartitionSampLib(const CFileSpec& spec, ENameFmt nameFmt)
    : SPartitionFlash(kPartitionSampLib, "Samp Lib", "sample", spec), m_nameFmt(nameFmt) {
    isBackedUp = true;
    isHidden = false;
    hasSecondPane = false;
    showColExtra = true;
    showColDate = false;
    showColCategory = false;
    isDependencyTarget = true;
    isDateComparable = true;
}

// Category 0 means no category and gives an empty text. Otherwise the number is split into a main
// and a sub category, and the sub name goes in front: main "Strings" with sub "Solo" reads "Solo
// Strings".
wxString SPartitionSampLib::FormatCategory(uint32_t category) const {
    if (category == 0)
        return wxString();
    uint32_t main = 0;
    uint32_t sub = 0;
    Dufa::VeskSmp::DecodeCategory(category, main, sub);
    const wxString mainName = wxString::FromUTF8(Dufa::VeskSmp::GetMainCategoryName(main, false));
    // A main category without sub categories stops here, so no sub name is looked up for it.
    if (Dufa::VeskSmp::GetSubCategoryCnt(main) == 0)
        return mainName;
    const wxString subName = wxString::FromUTF8(Dufa::VeskSmp::GetSubCategoryName(main, sub, false));
    // FromUTF8 also gives an empty string for invalid UTF-8, so a missing or unreadable sub name
    // falls back to the main name without a stray space.
    return subName.empty() ? mainName : subName + " " + mainName;
}

SPartitionSampLibV1::SPartitionSampLibV1()
    : SPartitionSampLib(CFileSpecSampLib(FileSystem::FileExtension_kVSMP, CFileType::s_kVSMP,
                                         s_kVersionVSMPMin, s_kVersionVSMPMax, s_kVersionVSMPString)) {}

SPartitionSampLibV2::SPartitionSampLibV2()
    : SPartitionSampLib(CFileSpecSampLib(FileSystem::FileExtension_kVSMP, CFileType::s_kVSMP,
                                         s_kVersionVSMPMin, s_kVersionVSMPMax, s_kVersionVSMPString)) {}

SPartitionSampLibV3::SPartitionSampLibV3()
    : SPartitionSampLib(CFileSpec(FileSystem::FileExtension_kVSMP3, CFileType::s_kVSMP, s_kVersionVSMPMin,
                                  s_kVersionVSMPMax, s_kVersionVSMPString),
                        kNameFmtV3) {
    // Turns back on the column that the SPartitionSampLib constructor has just switched off.
    showColCategory = true;
}

// Goes into transcodeSpecs, not fileSpecs, so the older extension is known as convertible without
// counting as directly stored. The spec names no version range.
void SPartitionSampLibV3::EnableTranscode_VSMP2() {
    transcodeSpecs.Add(CFileSpec(FileSystem::FileExtension_kVSMP, CFileType::s_kVSMP));
}

// Answers false for every extension until one of the EnableTranscode methods has been called.
bool SPartitionSampLibV3::IsTranscodeSupported(const CFileExtension& ext) const {
    for (const auto& spec : transcodeSpecs)
        if (spec->GetExt() == ext)
            return true;
    return false;
}

SPartitionSampLibV4::SPartitionSampLibV4() {
    // Drops the 3.x spec added by the V3 base constructor; without this, third-generation files
    // would still be listed as stored directly. The name format and the category column of V3 are
    // kept.
    fileSpecs.Clear();
    fileSpecs.Add(CFileSpec(FileSystem::FileExtension_kVSMP4, CFileType::s_kVSMP, s_kVersionVSMPMin,
                            s_kVersionVSMPMax, s_kVersionVSMPString));
}

void SPartitionSampLibV4::EnableTranscode_VSMP3() {
    transcodeSpecs.Add(CFileSpec(FileSystem::FileExtension_kVSMP3, CFileType::s_kVSMP));
}

int SPartitionSampLibV4_NotV3Factory::IsFileSupportedEx(const FileStream::CMetaData& meta,
                                                        const FileSystem::CFile& localFile,
                                                        wxString& message) const {
    const uint32_t version = meta.GetVersion();
    // Only versions 300 to 399 go on to the bundle check: 420 returns 0 here, before the local
    // file is looked at, while 350 continues.
    if (version < SPartitionSampLibV3::s_kVersionVSMPMin || version > SPartitionSampLibV3::s_kVersionVSMPMax)
        return 0;
    if (!Codec::Util::CPeekBundle(localFile.GetFullPath()).IsFactoryLibrary())
        return 0;
    message = "VSMP v3 Factory Library files are not supported.\nPlease use VSMP v4 Factory Library files.";
    // The value of kSupportVersionNotAccepted.
    return 3;
}

SPartitionPedal::SPartitionPedal()
    : SPartitionROMFlash(kPartitionPedal, "Zezud Pedal", "file",
                         CFileSpec(FileSystem::FileExtension_kVPDL, CFileType::s_kVPDL)) {
    showColCategory = false;
}

} // namespace Quarn::Product
