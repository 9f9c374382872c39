#pragma once

#include "converter/converter_base.h"
#include "converter/korvo3_archive.h"
#include "converter/korvo3format2_archive.h"

#include <string>

// Korvo 3 programs of format 2 and of older revisions of format 3 brought up to format 3,
// revision 4, in place: revision fixes within format 2, the format-2 data carried into a new
// format-3 program, then revision fixes within format 3. Each step looks at the version the
// program had when it was loaded.
namespace korvo3 {

// 0 for format 2 from revision 1 on and for format 3 up to revision 4; 3 for any other
// version; 5 when the version cannot be read.
programConverter::EConversionResult checkVersion(const std::string& path, file_header::SVersion& version);

// The layout to load a program of the version with: format 3's for format 3, format 2's otherwise.
SArchiveConfig getArchiveConfig(const file_header::SVersion& version);

// True when the archive now holds a program of version 3.4 under the format-3 header, with
// its own bank, entry and category. False for a format other than 2 and 3, or an archive not
// of its format's layout, changing nothing; false also when a step fails, which leaves the
// report's result at least "failed" (a failed format conversion leaves the format-2 data).
bool upgrade(CArchive& archive, programConverter::SProgramReport& report, SConversionConfig config);

// The steps of upgrade, each given the version as loaded. Revision fixes write straight to
// the archive; a value it refuses is skipped without a word.
void format2UpgradeRev(CArchive& archive, const file_header::SVersion& version);
void format2ToFormat3(CArchive& archive, const file_header::SVersion& version,
                      programConverter::SProgramReport& report, SConversionConfig config);
void format3UpgradeRev(CArchive& archive, const file_header::SVersion& version);

// Carries a format-2 program into a new format-3 one, parameter by parameter, whatever the
// ranges of the two sides (the caller's copyAnyRange is overruled).
class CKorvo3FormatConverter
    : public CConverterBaseStrict<EBuffer, EParam, korvo3format2::EBuffer, korvo3format2::EParam> {
public:
    CKorvo3FormatConverter(CArchive& dest, CArchive& src, programConverter::SProgramReport& report,
                           SConversionConfig config);

    void copy();

private:
    void copyMultiCommon();
    void copyPiano(EBuffer dest, korvo3format2::EBuffer src, const std::string& layer);
    void copyOrgan(EBuffer dest, korvo3format2::EBuffer src, const std::string& layer);
    void copyPreset(EBuffer dest, korvo3format2::EBuffer src, const std::string& layer);
    void copySynth(EBuffer destSynth, EBuffer destCommon, korvo3format2::EBuffer srcSynth,
                   korvo3format2::EBuffer srcCommon, const std::string& layer);
    void copyExtern(EBuffer dest, korvo3format2::EBuffer src, const std::string& layer);
    void copyEffects(EBuffer dest, korvo3format2::EBuffer src);
    void copyMixer(EBuffer dest, korvo3format2::EBuffer src);
};

} // namespace korvo3
