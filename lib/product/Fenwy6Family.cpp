#include "lib/product/Fenwy6Family.h"

#include "lib/product/DedicatedBanks.h"
#include "lib/product/Korvo3.h"
#include "lib/product/PianoBanks.h"
#include "lib/product/PianoGeneration.h"
#include "lib/product/ProgramCategories.h"

#include <array>

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

constexpr uint32_t kFenwy6SampleEditor3Os = 215;

} // namespace

CFenwy6Family::CFenwy6Family(const wxString& name, const SCaps& caps, const wxString& prefix,
                             uint32_t pianoV6Os, uint32_t sampleEditor3Build,
                             std::unique_ptr<SPartitionProgram> program)
    : CProductBase(name, caps), m_sampleEditor3Build(sampleEditor3Build) {
    versionMin = 250;
    versionRecommended = 250;
    versionMax = kVersionOpen;

    SPartition& piano = AddPianoAndPedalPartitions(*this, S_NewPianoV5OrV6(caps, pianoV6Os));
    auto samples = std::make_unique<SPartitionSampLibV3>();
    samples->EnableTranscode_VSMP2();
    m_sampLib = samples.get();
    SPartition& samplesRef = *samples;
    Add(std::move(samples));

    program->Add(CBundleInfo("Program Bundle", CFileExtension(prefix + "pbundle")),
                 {&piano, &samplesRef, 1, 2, "Slot", SPartition::kSlotLetters});
    S_AddFullProgramCategories(*program);
    Add(std::move(program));

    Add(std::make_unique<SPartitionLive>(CFileSpec(CFileType(prefix + "l"))));
    Add(std::make_unique<SPartitionSettings>("Settings", CFileSpec(CFileType(prefix + "t"))));
    Add(std::make_unique<SPartitionNative>("E2P FFS"));
}

int CFenwy6Family::BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                                    std::vector<SoundLibrary::CategoryID>& categories) const {
    return CKorvo3::BankToCategoriesImpl(type, bank, categories);
}

void CFenwy6Family::AddExtraCategories(SoundLibrary::CategoryID category,
                                       std::vector<SoundLibrary::CategoryID>& categories) const {
    CKorvo3::MergeWoodWindAndBrass(category, categories);
}

bool CFenwy6Family::IsSampleEditor3Supported() const {
    return caps.osVersion >= kFenwy6SampleEditor3Os && caps.build >= m_sampleEditor3Build;
}

bool CFenwy6Family::IsTranscode(const FileSystem::CFile& localFile) const {
    return m_sampLib->IsTranscodeSupported(localFile.GetExtension());
}

int CFenwy6Family::ConvertLocation(const CFileType& type, FileStream::EStreamType streamType, unsigned int,
                                   unsigned int bank, unsigned int entry, unsigned int* newBank,
                                   unsigned int* newEntry) const {
    if (type != SPartitionPianoV5::S_GetType())
        return 1;
    static constexpr std::array<unsigned int, 15> kBankOfPianoType = {0, 2, 2, 3, 0, 1, 3, 4,
                                                                      4, 4, 4, 4, 4, 4, 5};
    return S_PlaceByPianoType(streamType, bank, entry, kBankOfPianoType, 4, newBank, newEntry);
}

} // namespace Quarn::Product
