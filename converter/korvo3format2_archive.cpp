#include "converter/korvo3format2_archive.h"

#include "converter/korvo3_shared_groups.h"

namespace korvo3format2 {

namespace {

const char* const kBufferNames[] = {VESK_KORVO3FORMAT2_BUFFERS(VESK_LAYOUT_NAME)};
const char* const kParamNames[] = {VESK_KORVO3FORMAT2_PARAMS(VESK_LAYOUT_NAME)};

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
    {Param_Com_kTransposeValue, {57, 4, 0, 6, -6, 6, 1}},
    {Param_Com_kMasterClockRate, {61, 8, 0, -30, 30, 240, 120}},
    {Param_Effects_kLeslieDrv, {69, 7, 0, 0, 0, 127, 0}},
    {Param_Com_kDualKbd, {76, 1, 0, 0, 0, 1, 0}},
    {Param_Com_kDualKbdStyle, {77, 3, 0, 0, 0, 3, 0}},
    {XXX_Reserved, {80, 56, 0, 0, 0, 0, 0}},
};

// PianoA, PianoB
constexpr SLayoutRow kGroupB[] = {
    {Param_Pno_kEnable, {0, 1, 0, 0, 0, 1, 0}},
    {Param_Pno_kKbZone, {1, 4, 0, 0, 0, 10, 9}},
    {Param_Pno_kLevel_EOL, {5, 5, 0, 0, 0, 23, 23}},
    {Param_Pno_kLevel_EOL_Whl, {10, 6, 0, 23, -23, 23, 0}},
    {Param_Pno_kLevel_EOL_AT, {16, 6, 0, 23, -23, 23, 0}},
    {Param_Pno_kLevel_EOL_Pdl, {22, 6, 0, 23, -23, 23, 0}},
    {Param_Pno_kOctaveShift, {28, 4, 0, 6, -6, 6, 0}},
    {Param_Pno_kPitchStickEnable, {32, 1, 0, 0, 0, 1, 0}},
    {Param_Pno_kSustainEnable, {33, 1, 0, 0, 0, 1, 1}},
    {Param_Pno_kBank, {34, 3, 0, 0, 0, 5, 0}},
    {Param_Pno_kEntry, {37, 5, 0, 0, 0, 19, 0}},
    {Param_Pno_kVariation, {42, 2, 0, 0, 0, 3, 0}},
    {Param_Pno_kNameHash_Private, {44, 32, 0, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Pno_kAcoustic, {76, 2, 0, 0, 0, 3, 0}},
    {Param_Pno_kPedalNoise, {78, 1, 0, 0, 0, 1, 0}},
    {Param_Pno_kKbdTouch, {79, 2, 0, 0, 0, 3, 0}},
    {Param_Pno_kEq, {81, 4, 0, 0, 0, 15, 0}},
    {Param_Pno_kLevel, {85, 7, 0, 0, 0, 127, 127}},
    {Param_Pno_kLevel_Whl, {92, 8, 0, 127, -127, 127, 0}},
    {Param_Pno_kLevel_AT, {100, 8, 0, 127, -127, 127, 0}},
    {Param_Pno_kLevel_Pdl, {108, 8, 0, 127, -127, 127, 0}},
    {XXX_Reserved, {116, 4, 0, 0, 0, 0, 0}},
};

// SynthCommonA, SynthCommonB
constexpr SLayoutRow kGroupC[] = {
    {Param_Syn_kEnable, {0, 1, 0, 0, 0, 1, 0}},
    {Param_Syn_kKbZone, {1, 4, 0, 0, 0, 10, 9}},
    {Param_Syn_kLevel_EOL, {5, 5, 0, 0, 0, 23, 23}},
    {Param_Syn_kLevel_EOL_Whl, {10, 6, 0, 23, -23, 23, 0}},
    {Param_Syn_kLevel_EOL_AT, {16, 6, 0, 23, -23, 23, 0}},
    {Param_Syn_kLevel_EOL_Pdl, {22, 6, 0, 23, -23, 23, 0}},
    {Param_Syn_kOctaveShift, {28, 4, 0, 6, -6, 6, 0}},
    {Param_Syn_kPitchStickEnable, {32, 1, 0, 0, 0, 1, 1}},
    {Param_Syn_kSustainEnable, {33, 1, 0, 0, 0, 1, 1}},
    {Param_Syn_kPresetPos, {34, 10, 0, 0, 0, 799, 0}},
    {Param_Syn_kName1_Private, {44, 32, 0, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Syn_kName2_Private, {76, 32, 0, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Syn_kName3_Private, {108, 32, 0, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Syn_kName4_Private, {140, 32, 0, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Syn_kName5_Private, {172, 32, 0, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Syn_kName6_Private, {204, 32, 0, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Syn_kName7_Private, {236, 32, 0, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Syn_kName8_Private, {268, 32, 0, 2147483647, -2147483647, 2147483647, 0}},
    {Param_Syn_kLevel, {300, 7, 0, 0, 0, 127, 127}},
    {Param_Syn_kLevel_Whl, {307, 8, 0, 127, -127, 127, 0}},
    {Param_Syn_kLevel_AT, {315, 8, 0, 127, -127, 127, 0}},
    {Param_Syn_kLevel_Pdl, {323, 8, 0, 127, -127, 127, 0}},
    {XXX_Reserved, {331, 5, 0, 0, 0, 0, 0}},
};

// SynthA, SynthB
constexpr SLayoutRow kGroupD[] = {VESK_KORVO3_SYNTH_ROWS(0)};

// OrganA, OrganB
constexpr SLayoutRow kGroupE[] = {
    {Param_Org_kEnable, {0, 1, 0, 0, 0, 1, 0}},
    {Param_Org_kKbZone, {1, 4, 0, 0, 0, 10, 9}},
    {Param_Org_kLevel_EOL, {5, 5, 0, 0, 0, 23, 23}},
    {Param_Org_kLevel_EOL_Whl, {10, 6, 0, 23, -23, 23, 0}},
    {Param_Org_kLevel_EOL_AT, {16, 6, 0, 23, -23, 23, 0}},
    {Param_Org_kLevel_EOL_Pdl, {22, 6, 0, 23, -23, 23, 0}},
    {Param_Org_kOctaveShift, {28, 4, 0, 6, -6, 6, 0}},
    {Param_Org_kSustainEnable, {32, 1, 0, 0, 0, 1, 0}},
    {Param_Org_kModel, {33, 3, 0, 0, 0, 4, 0}},
    {Param_Org_kPresetFocus, {36, 2, 0, 0, 0, 3, 0}},
    {Param_Org_kLevel, {38, 7, 0, 0, 0, 127, 127}},
    {Param_Org_kLevel_Whl, {45, 8, 0, 127, -127, 127, 0}},
    {Param_Org_kLevel_AT, {53, 8, 0, 127, -127, 127, 0}},
    {Param_Org_kLevel_Pdl, {61, 8, 0, 127, -127, 127, 0}},
    {XXX_Reserved, {69, 3, 0, 0, 0, 0, 0}},
};

// PresetIA, PresetIIA, PresetIB, PresetIIB
constexpr SLayoutRow kGroupF[] = {VESK_KORVO3_PRESET_ROWS};

// ExternA, ExternB
constexpr SLayoutRow kGroupG[] = {
    VESK_KORVO3_EXTERN_ROWS(0),
    {XXX_Reserved, {143, 33, 0, 0, 0, 0, 0}},
};

// EffectsA, EffectsB
constexpr SLayoutRow kGroupH[] = {VESK_KORVO3_EFFECTS_ROWS(0, 127, 64)};

// MixerA, MixerB
constexpr SLayoutRow kGroupI[] = {
    {Param_Com_kAudioRouteProg_EOL, {0, 2, 0, 0, 0, 3, 0}},
    {Param_Com_kAudioRouteProg, {2, 3, 0, 0, 0, 4, 0}},
    {Param_Com_kAudioRouteProgSub, {5, 2, 0, 0, 0, 3, 0}},
    {Param_Com_kAudioRouteProgSubDest, {7, 2, 0, 0, 0, 3, 1}},
    {XXX_Reserved, {9, 31, 0, 0, 0, 0, 0}},
};

// {buffer, first data byte, rows}; each buffer's size byte sits just before it.
constexpr SLayoutBuffer kBuffers[] = {
    {MultiCommon, 5, kGroupA}, {PianoA, 23, kGroupB},   {SynthCommonA, 39, kGroupC},
    {SynthA, 82, kGroupD},     {OrganA, 136, kGroupE},  {PresetIA, 146, kGroupF},
    {PresetIIA, 173, kGroupF}, {ExternA, 200, kGroupG}, {EffectsA, 223, kGroupH},
    {MixerA, 280, kGroupI},    {PianoB, 286, kGroupB},  {SynthCommonB, 302, kGroupC},
    {SynthB, 345, kGroupD},    {OrganB, 399, kGroupE},  {PresetIB, 409, kGroupF},
    {PresetIIB, 436, kGroupF}, {ExternB, 463, kGroupG}, {EffectsB, 486, kGroupH},
    {MixerB, 543, kGroupI},
};

} // namespace

std::string EBuffer_toString(int buffer) {
    return layoutName(kBufferNames, buffer, "Unknown_Buffer");
}

std::string EParam_toString(int param) {
    return layoutName(kParamNames, param, "Unknown_Parameter");
}

void loadBufferInfo(CArchive& archive) {
    loadLayoutTable(archive, kBuffers);
}

// Programs of either Korvo 3 format may carry either Korvo 3 tag.
const SArchiveConfig ArchiveConfig{0,
                                   defaultBinHeader,
                                   defaultVersion,
                                   EBuffer_toString,
                                   EParam_toString,
                                   loadBufferInfo,
                                   {file_header::makeTag("vk3f")}};

} // namespace korvo3format2
