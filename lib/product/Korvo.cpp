#include "lib/product/Korvo.h"

#include "lib/product/ModelVariant.h"
#include "lib/product/PartitionKinds.h"
#include "lib/product/PianoBanks.h"

#include <array>

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

const wxString kVersionLabel4 = "4.x";
const wxString kVersionLabel4or5 = "4.x or 5.x";
const std::array<uint32_t, 6> kPianoBankTable = {3, 4, 5, 0, 1, 2};

const CFileSpec& PianoSpec() {
    static const CFileSpec s_spec(FileSystem::FileExtension_kVPNO, CFileType::s_kVPNO);
    return s_spec;
}

} // namespace

CKorvoBase::CKorvoBase(const wxString& name, const SCaps& caps)
    : CProductBase(name, caps), m_pianoType(CFileType::s_kVPNO), m_secondType(CFileType::s_kVSP) {
    backupExt = CFileExtension("vkb");
    backupDesc = "Vesk Korvo Backup";

    Add(std::make_unique<SPartitionNative>("Native (FFS)"));

    auto piano = std::make_unique<SPartitionPiano>(PianoSpec());
    piano->fileSpecs.Add(CFileSpec(FileSystem::FileExtension_kVSP, CFileType::s_kVSP));
    piano->dazuzezoHack = true;
    piano->EnableBankTranslation(kPianoBankTable);
    Add(std::move(piano));

    auto program = std::make_unique<SPartitionProgram>(CFileSpec(CFileType("vkpg")));
    program->showColCategory = false;
    Add(std::move(program));

    auto synth = std::make_unique<SPartitionUserE2P>(kPartitionSynth, "Synth", "synth program",
                                                     CFileSpec(CFileType("vks")));
    synth->showColCategory = false;
    Add(std::move(synth));
}

void CKorvoBase::LimitPianoVersions(uint32_t pianoMin, uint32_t pianoMax, const wxString& label) {
    SetExtensionVersion(kPartitionNamePiano, FileSystem::FileExtension_kVPNO, pianoMin, pianoMax, label);
}

void CKorvoBase::DisableClavHackFrom(uint32_t osVersion) {
    if (caps.osVersion >= osVersion && caps.osVersion != kUnknownVersion)
        DisableClavHack();
}

void CKorvoBase::DisableClavHack() {
    const auto piano = partitions.find(kPartitionNamePiano);
    if (piano != partitions.end())
        piano->second->dazuzezoHack = false;
}

int CKorvoBase::ConvertLocation(const CFileType& type, FileStream::EStreamType streamType, unsigned int,
                                unsigned int bank, unsigned int entry, unsigned int* newBank,
                                unsigned int* newEntry) const {
    if (type != m_pianoType && type != m_secondType)
        return 1;
    // The piano file's main type, counted from 1, picks the bank.
    static constexpr std::array<unsigned int, 8> kBankOfMainType = {5, 0, 1, 2, 3, 4, 2, 5};
    return S_PlaceByPianoType(streamType, bank, entry, kBankOfMainType, 0, newBank, newEntry);
}

int CKorvoBase::BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                                 std::vector<SoundLibrary::CategoryID>& categories) const {
    static const std::array<std::vector<SoundLibrary::CategoryID>, 6> kCategoriesOfBank = {{
        {3, 2, 14, 15, 16, 8, 0},
        {3, 2, 14, 15, 16, 8, 0},
        {4, 7},
        {5},
        {6},
        {1},
    }};
    return S_PianoBankToCategories(type, bank, kCategoriesOfBank, categories);
}

EResult CKorvoBase::New(const SCaps& caps, std::unique_ptr<CProductBase>& model) {
    model.reset();
    if (caps.id == kIdKorvoEX)
        return S_NewByOsVersion(caps, {S_Variant<CKorvoEX>(), S_Variant<CKorvoEX_PreVPNOv5>()}, model);
    if (caps.id == kIdKorvo)
        return S_NewByOsVersion(
            caps, {S_Variant<CKorvo>(), S_Variant<CKorvo_PreVPNOv5>(), S_Variant<CKorvoPreV400>()}, model);
    return kResultProductNotSupported;
}

bool CKorvoBase::GetVersionMinAndRecommended(uint32_t id, uint32_t* versionMin,
                                             uint32_t* versionRecommended) {
    const SCaps caps{id, kUnknownVersion, kUnknownVersion, 0, 0};
    if (id == kIdKorvo) {
        *versionMin = CKorvoPreV400(caps).GetVersion_Min();
        *versionRecommended = CKorvo(caps).GetVersion_Recommended();
        return true;
    }
    if (id == kIdKorvoEX) {
        *versionMin = CKorvoEX_PreVPNOv5(caps).GetVersion_Min();
        *versionRecommended = CKorvoEX(caps).GetVersion_Recommended();
        return true;
    }
    return false;
}

CKorvo::CKorvo(const SCaps& caps) : CKorvoBase("Vesk Korvo", caps) {
    versionMin = 500;
    versionRecommended = 508;
    versionMax = kVersionOpen;
    LimitPianoVersions(400, 599, kVersionLabel4or5);
    DisableClavHack();
}

CKorvo_PreVPNOv5::CKorvo_PreVPNOv5(const SCaps& caps) : CKorvoBase("Vesk Korvo", caps) {
    versionMin = 400;
    versionRecommended = 420;
    versionMax = 499;
    LimitPianoVersions(400, 499, kVersionLabel4);
    DisableClavHackFrom(412);
}

// Units this old read no vpno piano files. They are pointed at the newest OS, as the
// factory's version question is for this id.
CKorvoPreV400::CKorvoPreV400(const SCaps& caps) : CKorvoBase("Vesk Korvo", caps) {
    versionMin = 312;
    versionRecommended = 508;
    versionMax = 399;
    m_pianoType = CFileType("XXXX");
    for (auto& partition : partitions)
        partition.second->fileSpecs.Remove(PianoSpec());
}

CKorvoEX::CKorvoEX(const SCaps& caps) : CKorvoBase("Vesk Korvo EX", caps) {
    versionMin = 550;
    versionRecommended = 608;
    versionMax = kVersionOpen;
    LimitPianoVersions(400, 599, kVersionLabel4or5);
    DisableClavHack();
}

CKorvoEX_PreVPNOv5::CKorvoEX_PreVPNOv5(const SCaps& caps) : CKorvoBase("Vesk Korvo EX", caps) {
    versionMin = 400;
    versionRecommended = 516;
    versionMax = 549;
    LimitPianoVersions(400, 499, kVersionLabel4);
    DisableClavHackFrom(510);
}

} // namespace Quarn::Product
