#include "lib/product/Holmi.h"

#include "lib/product/BankedPrograms.h"
#include "lib/product/ProgramCategories.h"

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

namespace {

// The OS and build from which the third sample editor is used.
constexpr uint32_t kHolmiSampleEditor3Os = 109;
constexpr uint32_t kHolmiSampleEditor3Build = 231;

} // namespace

CHolmi::CHolmi(const SCaps& caps) : CProductBase("Vesk Holmi", caps) {
    versionMin = 150;
    versionRecommended = 150;
    versionMax = kVersionOpen;
    backupExt = CFileExtension("vhb");
    backupDesc = "Vesk Holmi Backup";

    AddPianoAndPedalPartitions(*this);
    auto samples = std::make_unique<SPartitionSampLibV3>();
    samples->EnableTranscode_VSMP2();
    m_sampLib = samples.get();
    SPartitionSampLibV3& sampLib = *samples;
    Add(std::move(samples));

    auto program = std::make_unique<SPartitionProgramHolmi>(CFileSpec(CFileType("vhp")));
    program->Add(CBundleInfo("Program Bundle", CFileExtension("vhpbundle")),
                 {Get(kPartitionNamePiano), &sampLib, 1, 2, "Slot", SPartition::kSlotLetters});
    S_AddFullProgramCategories(*program);
    Add(std::move(program));

    Add(std::make_unique<SPartitionLive>(CFileSpec(CFileType("vhl"))));
    Add(std::make_unique<SPartitionSettings>("Settings", CFileSpec(CFileType("vhs"))));
    Add(std::make_unique<SPartitionNative>("E2P FFS"));
}

bool CHolmi::IsSampleEditor3Supported() const {
    return caps.osVersion >= kHolmiSampleEditor3Os && caps.build >= kHolmiSampleEditor3Build;
}

bool CHolmi::IsTranscode(const FileSystem::CFile& localFile) const {
    return m_sampLib->IsTranscodeSupported(localFile.GetExtension());
}

int CHolmi::SetModel(uint16_t model) {
    keyboardLoKey = 21;
    keyboardHiKey = 108;
    return model == 0 ? 0 : 5;
}

int CHolmi::ConvertLocation(const FileSystem::CFileType& type, FileStream::EStreamType streamType,
                            unsigned int, unsigned int bank, unsigned int entry, unsigned int* newBank,
                            unsigned int* newEntry) const {
    return ConvertPianoLocation(type, streamType, bank, entry, newBank, newEntry);
}

} // namespace Quarn::Product
