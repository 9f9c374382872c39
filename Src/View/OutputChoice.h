#pragma once

#include "app/project/OutputCodec.h"

#include <cstdint>
#include <functional>
#include <vector>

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

// A project's record of the sample files it generated (m_crcProj, and the earlier states' ones the
// undo handler keeps) covers one file per format under its output name, their checksums combined
// by exclusive or: a project used with instruments of several formats knows each of its files, and
// the record of a single file is that file's own checksum.
struct SOwnFiles {
    // The file about to be written is one of the project's.
    bool target = false;
    // The combined checksum of the project's files of the other formats.
    uint32_t others = 0;
};

// Which of the sample files under the output name the record covers: the checksums of the file
// about to be written and of the other formats' files (kNoCrc for one missing or unreadable);
// known answers whether a combined checksum is one the project recorded.
SOwnFiles OwnFiles(uint32_t target, const std::vector<uint32_t>& others,
                   const std::function<bool(uint32_t)>& known);

} // namespace OutputChoice
