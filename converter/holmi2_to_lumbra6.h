#pragma once

#include "converter/converter_base.h"
#include "converter/holmi2_archive.h"
#include "converter/lumbra6_archive.h"

#include <string>

// Holmi 2 programs, first brought up to revision 1.2 in place, into Lumbra 6 programs.
// The two layouts share their buffers and most parameters; the conversion narrows the split
// point, splits the synth envelope's decay-or-release value and turns the Lumbra 6 effects on.

namespace holmi2 {

// 0 for versions 1.0 to 1.2, 3 for any other, 5 when the version cannot be read.
programConverter::EConversionResult checkVersion(const std::string& path, file_header::SVersion& version);

// Brings a program of version 1.0 or 1.1 up to 1.2 (bin version 102) in place; true when the
// archive now holds revision 1.2. False, changing nothing, for any other format or a later
// revision; false also when a parameter cannot be read, which leaves what was written
// before and the report's result at least "failed".
bool upgrade(CArchive& archive, programConverter::SProgramReport& report);

// The revision steps of upgrade on one buffer: the vibrato delay of revision 0 from its
// obsolete 2-bit field, and the reverb amount of revisions 0 and 1 squared.
void S_ConvertSynVibDly(CArchive& archive, EBuffer buffer);
void S_ConvertRvbAmt(CArchive& archive, EBuffer buffer);

} // namespace holmi2

namespace lumbra6 {

// 0, 1 or 2 from the section converters; 5, with the report untouched, when the source
// cannot be upgraded.
programConverter::EConversionResult convertFromHolmi2(CArchive& dest, CArchive& src,
                                                      programConverter::SProgramReport& report,
                                                      SConversionConfig config);

} // namespace lumbra6

namespace holmi2ToLumbra6 {

class CBaseConverter
    : public CConverterBaseStrict<lumbra6::EBuffer, lumbra6::EParam, holmi2::EBuffer, holmi2::EParam> {
public:
    using CConverterBaseStrict::CConverterBaseStrict;

    virtual void copy() = 0;

protected:
    ~CBaseConverter() = default;
};

class CMultiConverter : public CBaseConverter {
public:
    using CBaseConverter::CBaseConverter;
    void copy() override;
};

class CPianoConverter : public CBaseConverter {
public:
    using CBaseConverter::CBaseConverter;
    void copy() override;

private:
    void copyLayer(lumbra6::EBuffer dest, holmi2::EBuffer src, const std::string& layer);
};

class CSynthConverter : public CBaseConverter {
public:
    using CBaseConverter::CBaseConverter;
    void copy() override;

private:
    void copyLayer(lumbra6::EBuffer dest, holmi2::EBuffer src, const std::string& layer);
};

class CEffectConverter : public CBaseConverter {
public:
    using CBaseConverter::CBaseConverter;
    void copy() override;

private:
    void copyLayer(lumbra6::EBuffer dest, holmi2::EBuffer src);
};

} // namespace holmi2ToLumbra6
