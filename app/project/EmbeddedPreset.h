#pragma once

#include "app/project/FileResult.h"
#include "app/project/ParamIds.h"
#include "app/project/ParamObject.h"

#include <array>
#include <cstdint>

namespace Project {

class CProjectFile;

template <> struct SParamTable<EParamPreset> {
    static constexpr const char* kName = "preset";
    static constexpr uint32_t kCount = 14;
    static const SAttribute s_attr[kCount];
};

// The sample preset that travels with the sample into the instrument: decay,
// release, mono mode, dynamics, velocity amounts, octave shift, attack and
// filter settings and the voice mode. Stored as the "samplib_attrs" block of
// the instrument.
class CEmbeddedPreset : public TplParamObject<CEmbeddedPreset, EParamPreset> {
public:
    const SValue& GetDefault(EParamPreset p) const { return GetAttributes(p).m_default; }

    EFileResult WriteTo(CProjectFile& file) const;
    EFileResult ReadFrom(CProjectFile& file);
};

// The style settings of an early format generation. Only files of version 24
// carry them (the "fenwy_style" block); they are read so the reader can pass
// the block, and nothing else uses them.
class CEmbeddedStyle : public CModifiable {
public:
    struct SStyle {
        int32_t attack1 = 0;
        int32_t attack2 = 0;
        int32_t decay1 = 0;
        int32_t decay2 = 0;
        int32_t sustain = 0;
        int32_t release1 = 0;
        int32_t release2 = 0;
        int32_t release3 = 0;
        int32_t release4 = 0;
        int32_t ampvelamt = 0;
        int32_t fltvelamt = 0;
        int32_t fltcutoff = 0;
        int32_t fltkbt = 0;
        int32_t fltslope = 0;
        int32_t monomode = 0;
        int32_t monomodearg = 0;
        int32_t reserved = 0; // cleared by reading
    };

    void Set(const SStyle& style);
    const SStyle& Get() const { return m_style; }

    EFileResult WriteTo(CProjectFile& file) const;
    EFileResult ReadFrom(CProjectFile& file);

private:
    struct SLine {
        const char* key;
        int32_t SStyle::*field;
    };
    // The block's lines, which follow an order of their own.
    static const std::array<SLine, 16> s_lines;

    SStyle m_style;
};

} // namespace Project
