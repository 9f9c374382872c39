#pragma once

#include "Src/Tab/Encode/SampleFiles.h"
#include "app/project/OutputCodec.h"

#include <cstdint>

namespace Quarn::Product {
class SPartition;
}

// The rules of save-and-generate that need no window: which sample format to generate and
// when to ask before overwriting an existing sample file.
namespace OutputChoice {

// The codec rows of the generations: vsmp (first generation), vsmp3 and vsmp4.
inline constexpr Project::EOutputCodec kCodecVsmp{0};
inline constexpr Project::EOutputCodec kCodecVsmp3{3};
inline constexpr Project::EOutputCodec kCodecVsmp4{4};

// No checksum recorded, and the mark of a generation that produced no file.
inline constexpr uint32_t kNoCrc = 0xFFFFFFFFu;
inline constexpr uint32_t kNothingGeneratedCrc = 0xAAAAAAAAu;

// The output-format setting (0 VSMP 3, 1 VSMP 2, 2 VSMP 4) as a codec row and back.
Project::EOutputCodec FormatFromSetting(int32_t setting);
int32_t SettingFromFormat(Project::EOutputCodec format);

// The setting's format, overruled by the first of vsmp4, vsmp3 and vsmp that the sample
// library partition accepts while the instrument is ready; none accepts nothing.
Project::EOutputCodec Preferred(int32_t setting, bool instrumentReady,
                                const Quarn::Product::SPartition* sampLib);

// Whether replacing an existing output file needs the user's yes: only when this project has
// generated before, its last checksum does not match the file and its record does not cover it.
bool AskBeforeOverwrite(uint32_t crcProj, uint32_t fileCrc, bool recordCoversFile);

// Which of the sample files under the output name the project's record covers.
using SampleFiles::OwnFiles;
using SampleFiles::SOwnFiles;

} // namespace OutputChoice
