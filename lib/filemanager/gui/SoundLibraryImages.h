/*
 * Declares constant drawings that the panel and its buttons rasterize at sizes of their own
 * choosing.
 */
#pragma once

// The drawings of the sound-library panel and its buttons, as SVG documents with their
// natural sizes.

namespace Quarn::FileManager::View::Images {

// The sizes are double so that a ratio such as width / height is not cut to an integer. svg points
// to a string literal, so copies need no ownership.
struct SImage {
    double width;
    double height;
    const char* svg;
};

// The extern declarations give the constants external linkage; the defining file must include this
// header.
extern const SImage TitleSoundLibraryLight;
extern const SImage TitleSoundLibraryDark;
extern const SImage TitleInstrumentLight;
extern const SImage TitleInstrumentDark;
extern const SImage ListInstrument;
extern const SImage ListCache;
extern const SImage ButtonTransferNormal;
extern const SImage ButtonTransferHover;
extern const SImage ButtonTransferDisabledLight;
extern const SImage ButtonTransferDisabledDark;
extern const SImage ButtonSubstituteNormal;
extern const SImage ButtonSubstituteHover;
extern const SImage ButtonSubstituteDisabledLight;
extern const SImage ButtonSubstituteDisabledDark;
extern const SImage ButtonCacheNormal;
extern const SImage ButtonCacheHover;
extern const SImage ButtonCacheDisabledLight;
extern const SImage ButtonCacheDisabledDark;

} // namespace Quarn::FileManager::View::Images
