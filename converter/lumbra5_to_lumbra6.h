#pragma once

#include "converter/converter_base.h"
#include "converter/lumbra5_archive.h"
#include "converter/lumbra6_archive.h"

#include <string>

// Lumbra 5 programs into Lumbra 6 programs. The Lumbra 5 keeps one effects buffer whose
// effects a selection parameter assigns to the piano or synth section and its slots; the
// Lumbra 6 has one effects buffer per layer. Its single decay-or-release parameter becomes
// a decay and a release.

namespace lumbra5 {

// 0 for version 1.1, 3 for any other, 5 when the version cannot be read.
programConverter::EConversionResult checkVersion(const std::string& path, file_header::SVersion& version);

// Brings a program of format 1, revision 2 or less, to version 1.2 (bin version 102);
// false for any other version. The conversion does not call it.
bool upgrade(CArchive& archive, programConverter::SProgramReport& report);

} // namespace lumbra5

namespace lumbra6 {

// 0, 1 or 2; the destination gets its header only when no section converter failed.
programConverter::EConversionResult convertFromLumbra5(CArchive& dest, CArchive& src,
                                                       programConverter::SProgramReport& report,
                                                       SConversionConfig config);

// The Lumbra 6 release for a positive Lumbra 5 decay-or-release value, 0 to 60.
extern const int releaseSrcToDest[61];
int convertDecay(int index);

} // namespace lumbra6

namespace lumbra5ToLumbra6 {

class CBaseConverter
    : public CConverterBaseStrict<lumbra6::EBuffer, lumbra6::EParam, lumbra5::EBuffer, lumbra5::EParam> {
public:
    using CConverterBaseStrict::CConverterBaseStrict;

    virtual void copy() = 0;
    // Lumbra 5 zone to Lumbra 6 zone: 0 to 0, 1 to 2, 2 and 3 to 1; throws the int 1 for any other.
    int MapKbdZone(int zone);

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
    void copyLayer(lumbra6::EBuffer dest, lumbra5::EBuffer src, const std::string& layer);
};

class CSynthConverter : public CBaseConverter {
public:
    using CBaseConverter::CBaseConverter;
    void copy() override;

private:
    void copyLayer(lumbra6::EBuffer dest, lumbra5::EBuffer src, const std::string& layer);
};

// The section whose effects are routed.
enum ELayer { ELayer_Piano = 0, ELayer_Synth = 1 };

class CEffectConverter : public CBaseConverter {
public:
    using CBaseConverter::CBaseConverter;
    void copy() override;

private:
    void copyLayer(ELayer layer);
    void copyFx1();
    void copyFx2();
    void copyDelay();
    void copyEq();
    void copyAmpComp();
    void copyReverb();
};

// The effect a selection parameter routes: "Delay", "Equalizer", "Mod 1", "Mod 2",
// "Amp/Comp", or "Unknown".
std::string allSourcesToString(lumbra5::EParam selection);

} // namespace lumbra5ToLumbra6
