/*
 * Describes as constant tables where each parameter of a Korvo 3 program lies in its data, and
 * hands them to an archive on request. Rows place parameters within a buffer, and the buffer table
 * places buffers within the data. ArchiveConfig bundles the loader and the two naming functions
 * with the default headers and the accepted tag, so that archive code can work with this layout
 * without knowing it. The tables have to agree with one another: rows follow without gaps, and a
 * buffer's length decides where the next one starts.
 */
#include "converter/korvo3_archive.h"

#include "converter/korvo3_shared_groups.h"

namespace korvo3 {

namespace {

// The names come from the list macros through VESK_LAYOUT_NAME, so a buffer or parameter is named
// by its entry in the list and not by a second, handwritten table that could drift from it.
const char* const kBufferNames[] = {VESK_KORVO3_BUFFERS(VESK_LAYOUT_NAME)};
// In the rows below, adding the offset to the minimum and maximum gives a range that fits the
// field without a sign. The clock rate runs from 30 to 240 with offset -30, so 0 to 210 in 8 bits;
// a _Whl level runs from -127 to 127 with offset 127, so 0 to 254. The name hashes reach
// 4294967294 this way, which fills their 32 bits but exceeds a signed 32-bit integer. A new range
// must be checked against its width in the same way.
const char* const kParamNames[] = {VESK_KORVO3_PARAMS(VESK_LAYOUT_NAME)};

// Bit positions count from the buffer's first data byte:
// {parameter, {bit, width, signed, offset, min, max, default}}.

// MultiCommon
constexpr SLayoutRow kGroupA[] = {
    {Param_Com_kSlotFocus, {0, 1, 0, 0, 0, 1, 0}},
    {Param_Com_kSlotEnable, {1, 2, 0, -1, 1, 3, 1}},
    {Param_Spl_kEnable, {3, 1, 0, 0, 0, 1, 0}},
    {Param_Spl_kLowEnable, {4, 1, 0, 0, 0, 1, 0}},
    {Param_Spl_kMidEnable, {5, 1, 0, 0, 0, 1, 1}},
    {Param_Spl_kHighEnable, {6, 1, 0, 0, 0, 1, 0}},
    {Param_Spl_kLowPos, {7, 4, 0, 0, 0, 9, 1}},
    {Param_Spl_kMidPos, {11, 4, 0, 0, 0, 9, 4}},
    {Param_Spl_kHighPos, {15, 4, 0, 0, 0, 9, 7}},
    {Param_Spl_kLowWidth, {19, 2, 0, 0, 0, 2, 0}},
    {Param_Spl_kMidWidth, {21, 2, 0, 0, 0, 2, 0}},
    {Param_Spl_kHighWidth, {23, 2, 0, 0, 0, 2, 0}},
    {Param_Pno_kLayerDetune, {25, 2, 0, 0, 0, 3, 0}},
    {Param_Com_kOrgPStickEnable, {27, 1, 0, 0, 0, 1, 0}},
    {Param_Com_kOrgVibratoType, {28, 3, 0, 0, 0, 5, 0}},
    {Param_Effects_kLeslieSpeed, {31, 2, 0, 0, 0, 3, 1}},
    {Param_Effects_kLeslieSpeed_Whl, {33, 3, 0, 3, -3, 3, 0}},
    {Param_Effects_kLeslieSpeed_AT, {36, 3, 0, 3, -3, 3, 0}},
    {Param_Effects_kLeslieSpeed_Pdl, {39, 3, 0, 3, -3, 3, 0}},
    {Param_Com_kLeslieRotorAngle, {42, 7, 0, 0, 0, 127, 0}},
    {Param_Com_kLeslieHornAngle, {49, 7, 0, 0, 0, 127, 0}},
    {Param_Com_kTransposeEnable, {56, 1, 0, 0, 0, 1, 0}},
    {Param_Com_kTransposeValue, {57, 4, 1, 6, -6, 6, 1}},
    {Param_Com_kMasterClockRate, {61, 8, 0, -30, 30, 240, 120}},
    {Param_Effects_kLeslieDrv, {69, 7, 0, 0, 0, 127, 0}},
    {Param_Com_kDualKbdEnable, {76, 1, 0, 0, 0, 1, 0}},
    {Param_Com_kDualKbdStyle, {77, 3, 0, 0, 0, 3, 0}},
    {Param_Syn_kPitchStickRange, {80, 4, 0, 0, 0, 9, 1}},
    {XXX_Reserved, {84, 52, 0, 0, 0, 0, 0}},
};

// PianoA, PianoB
constexpr SLayoutRow kGroupB[] = {
    {Param_Pno_kEnable, {0, 1, 0, 0, 0, 1, 0}},
    {Param_Pno_kKbZone, {1, 4, 0, 0, 0, 10, 9}},
    {Param_Pno_kLevel, {5, 7, 0, 0, 0, 127, 127}},
    {Param_Pno_kLevel_Whl, {12, 8, 0, 127, -127, 127, 0}},
    {Param_Pno_kLevel_AT, {20, 8, 0, 127, -127, 127, 0}},
    {Param_Pno_kLevel_Pdl, {28, 8, 0, 127, -127, 127, 0}},
    {Param_Pno_kOctaveShift, {36, 4, 1, 6, -6, 6, 0}},
    {Param_Pno_kPitchStickEnable, {40, 1, 0, 0, 0, 1, 0}},
    {Param_Pno_kSustainEnable, {41, 1, 0, 0, 0, 1, 1}},
    {Param_Pno_kBank, {42, 3, 0, 0, 0, 5, 0}},
    {Param_Pno_kEntry, {45, 5, 0, 0, 0, 19, 0}},
    {Param_Pno_kVariation, {50, 2, 0, 0, 0, 3, 0}},
    {Param_Pno_kNameHash_Private, {52, 32, 1, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Pno_kAcoustic, {84, 2, 0, 0, 0, 3, 0}},
    {Param_Pno_kPedalNoise, {86, 1, 0, 0, 0, 1, 0}},
    {Param_Pno_kKbdTouch, {87, 2, 0, 0, 0, 3, 0}},
    {Param_Pno_kEq, {89, 4, 0, 0, 0, 15, 0}},
    {XXX_Reserved, {93, 19, 0, 0, 0, 0, 0}},
};

// SynthCommonA, SynthCommonB
constexpr SLayoutRow kGroupC[] = {
    {Param_Syn_kEnable, {0, 1, 0, 0, 0, 1, 0}},
    {Param_Syn_kKbZone, {1, 4, 0, 0, 0, 10, 9}},
    {Param_Syn_kLevel, {5, 7, 0, 0, 0, 127, 127}},
    {Param_Syn_kLevel_Whl, {12, 8, 0, 127, -127, 127, 0}},
    {Param_Syn_kLevel_AT, {20, 8, 0, 127, -127, 127, 0}},
    {Param_Syn_kLevel_Pdl, {28, 8, 0, 127, -127, 127, 0}},
    {Param_Syn_kOctaveShift, {36, 4, 1, 6, -6, 6, 0}},
    {Param_Syn_kPitchStickEnable, {40, 1, 0, 0, 0, 1, 1}},
    {Param_Syn_kSustainEnable, {41, 1, 0, 0, 0, 1, 1}},
    {Param_Syn_kPresetPos, {42, 10, 0, 0, 0, 799, 0}},
    {Param_Syn_kName1_Private, {52, 32, 1, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Syn_kName2_Private, {84, 32, 1, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Syn_kName3_Private, {116, 32, 1, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Syn_kName4_Private, {148, 32, 1, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Syn_kName5_Private, {180, 32, 1, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Syn_kName6_Private, {212, 32, 1, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Syn_kName7_Private, {244, 32, 1, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Syn_kName8_Private, {276, 32, 1, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Syn_kPresetNameHash_Private, {308, 32, 1, 2147483647, -2147483647, 2147483647, 0}},
    {XXX_Reserved, {340, 20, 0, 0, 0, 0, 0}},
};

// SynthA, SynthB
constexpr SLayoutRow kGroupD[] = {VESK_KORVO3_SYNTH_ROWS(1)};

// OrganA, OrganB
constexpr SLayoutRow kGroupE[] = {
    {Param_Org_kEnable, {0, 1, 0, 0, 0, 1, 0}},
    {Param_Org_kKbZone, {1, 4, 0, 0, 0, 10, 9}},
    {Param_Org_kLevel, {5, 7, 0, 0, 0, 127, 127}},
    {Param_Org_kLevel_Whl, {12, 8, 0, 127, -127, 127, 0}},
    {Param_Org_kLevel_AT, {20, 8, 0, 127, -127, 127, 0}},
    {Param_Org_kLevel_Pdl, {28, 8, 0, 127, -127, 127, 0}},
    {Param_Org_kOctaveShift, {36, 4, 1, 6, -6, 6, 0}},
    {Param_Org_kSustainEnable, {40, 1, 0, 0, 0, 1, 0}},
    {Param_Org_kModel, {41, 3, 0, 0, 0, 4, 0}},
    {Param_Org_kPresetFocus, {44, 2, 0, 0, 0, 3, 0}},
    {XXX_Reserved, {46, 10, 0, 0, 0, 0, 0}},
};

// PresetIA, PresetIIA, PresetIB, PresetIIB
constexpr SLayoutRow kGroupF[] = {VESK_KORVO3_PRESET_ROWS};

// ExternA, ExternB
constexpr SLayoutRow kGroupG[] = {
    VESK_KORVO3_EXTERN_ROWS(1),
    {Param_Ext_kVolPedalEnable, {143, 1, 0, 0, 0, 1, 1}},
    {XXX_Reserved, {144, 32, 0, 0, 0, 0, 0}},
};

// EffectsA, EffectsB
constexpr SLayoutRow kGroupH[] = {VESK_KORVO3_EFFECTS_ROWS(1, 16383, 8192)};

// MixerA, MixerB
constexpr SLayoutRow kGroupI[] = {
    {Param_Com_kAudioRouteProg, {0, 3, 0, 0, 0, 4, 0}},
    {Param_Com_kAudioRouteProgSub, {3, 2, 0, 0, 0, 3, 0}},
    {Param_Com_kAudioRouteProgSubDest, {5, 2, 0, 0, 0, 3, 1}},
    {XXX_Reserved, {7, 33, 0, 0, 0, 0, 0}},
};

// {buffer, first data byte, rows}; each buffer's size byte sits just before it.
constexpr SLayoutBuffer kBuffers[] = {
    {MultiCommon, 5, kGroupA}, {PianoA, 23, kGroupB},   {SynthCommonA, 38, kGroupC},
    {SynthA, 84, kGroupD},     {OrganA, 138, kGroupE},  {PresetIA, 146, kGroupF},
    {PresetIIA, 173, kGroupF}, {ExternA, 200, kGroupG}, {EffectsA, 223, kGroupH},
    {MixerA, 280, kGroupI},    {PianoB, 286, kGroupB},  {SynthCommonB, 301, kGroupC},
    {SynthB, 347, kGroupD},    {OrganB, 401, kGroupE},  {PresetIB, 409, kGroupF},
    {PresetIIB, 436, kGroupF}, {ExternB, 463, kGroupG}, {EffectsB, 486, kGroupH},
    {MixerB, 543, kGroupI},
};

} // namespace

// Takes a plain int, so it can also be asked about a number that belongs to no buffer;
// "Unknown_Buffer" is handed over as the text for that case.
std::string EBuffer_toString(int buffer) {
    return layoutName(kBufferNames, buffer, "Unknown_Buffer");
}

// The number must be one of this layout's own. Parameters of the same name have other numbers in
// the format 2 layout, so a number taken from there would get the wrong name here.
std::string EParam_toString(int param) {
    return layoutName(kParamNames, param, "Unknown_Parameter");
}

// The start bytes in the table above follow from the row widths: a buffer's bits divided by 8,
// plus one size byte, lead to the next start. MultiCommon begins at 5 and its rows end at bit 136,
// which is 17 bytes, so PianoA's size byte is at 22 and its data at 23. PianoA has 112 bits or 14
// bytes, which puts SynthCommonA at 23 + 14 + 1 = 38. If a group changes its total width, the
// starts of the buffers after it must move too; taking new fields from the reserved row avoids
// that.
void loadBufferInfo(CArchive& archive) {
    // The A and B buffers use the same row groups, and kGroupF serves four presets, so one edit to
    // a group changes each buffer that names it. Each B buffer starts 263 bytes after its A
    // counterpart, for example PianoA at 23 and PianoB at 286, which gives a quick check after an
    // edit.
    loadLayoutTable(archive, kBuffers);
}

// Mode 1: no field is ever read sign-extended. Programs of either Korvo 3 format may carry
// either Korvo 3 tag.
const SArchiveConfig ArchiveConfig{1,
                                   defaultBinHeader,
                                   defaultVersion,
                                   EBuffer_toString,
                                   EParam_toString,
                                   loadBufferInfo,
                                   {file_header::makeTag("vk3p")}};

} // namespace korvo3
