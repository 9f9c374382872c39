#pragma once

// The piano layer (group C) and the effects buffer of a layer (group D) that the Holmi 2
// and Lumbra 6 layouts share field for field, as rows for their tables: the parameter
// names stand for the enumerators of the layout whose table includes them, whose numbers
// differ between the two layouts.

// clang-format off
#define VESK_PIANO_LAYER_ROWS \
    {Edt_Pno_kLayerLevel, {0, 7, 0, 0, 0, 127, 127}}, \
    {Edt_Pno_kKbdZone, {7, 2, 0, 0, 0, 2, 1}}, \
    {Edt_Pno_kOctaveShift, {9, 4, 1, 0, -6, 6, 0}}, \
    {Edt_Pno_kSustainPedalEnable, {13, 1, 0, 0, 0, 1, 1}}, \
    {Edt_Pno_kVolumePedalEnable, {14, 1, 0, 0, 0, 1, 0}}, \
    {Edt_Pno_kBank, {15, 3, 0, 0, 0, 5, 0}}, \
    {Edt_Pno_kEntry, {18, 5, 0, 0, 0, 19, 0}}, \
    {Edt_Pno_kVariation, {23, 2, 0, 0, 0, 3, 0}}, \
    {Edt_Pno_kNameHash_Private, {25, 32, 1, 0, -2147483647, 2147483647, 0}}, \
    {Edt_Pno_kAcoustic, {57, 2, 0, 0, 0, 3, 1}}, \
    {Edt_Pno_kPedalNoise, {59, 1, 0, 0, 0, 1, 1}}, \
    {Edt_Pno_kKbdTouch, {60, 2, 0, 0, 0, 2, 1}}, \
    {Edt_Pno_kUnison, {62, 2, 0, 0, 0, 3, 0}}, \
    {Edt_Pno_kDynComp, {64, 2, 0, 0, 0, 3, 0}}, \
    {Edt_Pno_kEq, {66, 4, 0, 0, 0, 15, 0}}, \
    {XXX_Reserved, {70, 34, 0, 0, 0, 0, 0}},

#define VESK_LAYER_EFFECTS_ROWS \
    {Edt_Effects_kFx1Enable, {0, 1, 0, 0, 0, 1, 0}}, \
    {Edt_Effects_kFx1Rate, {1, 7, 0, 0, 0, 127, 64}}, \
    {Edt_Effects_kFx1Amt, {8, 7, 0, 0, 0, 127, 64}}, \
    {Edt_Effects_kFx1Type, {15, 3, 0, 0, 0, 5, 0}}, \
    {Edt_Effects_kFx1PedalEnable, {18, 1, 0, 0, 0, 1, 0}}, \
    {Edt_Effects_kFx2Enable, {19, 1, 0, 0, 0, 1, 0}}, \
    {Edt_Effects_kFx2Rate, {20, 7, 0, 0, 0, 127, 64}}, \
    {Edt_Effects_kFx2Amt, {27, 7, 0, 0, 0, 127, 64}}, \
    {Edt_Effects_kFx2Type, {34, 3, 0, 0, 0, 5, 0}}, \
    {Edt_Effects_kFx2Mono, {37, 1, 0, 0, 0, 1, 0}}, \
    {Edt_Effects_kEqEnable, {38, 1, 0, 0, 0, 1, 0}}, \
    {Edt_Effects_kEqTreble, {39, 7, 1, 0, -60, 60, 0}}, \
    {Edt_Effects_kEqMid, {46, 7, 1, 0, -60, 60, 0}}, \
    {Edt_Effects_kEqBass, {53, 7, 1, 0, -60, 60, 0}}, \
    {Edt_Effects_kEqMidFreq, {60, 7, 0, 0, 0, 127, 64}}, \
    {Edt_Effects_kDlyEnable, {67, 1, 0, 0, 0, 1, 0}}, \
    {Edt_Effects_kDlyRate, {68, 14, 0, 0, 0, 16383, 11008}}, \
    {Edt_Effects_kDlyMix, {82, 7, 0, 0, 0, 127, 64}}, \
    {Edt_Effects_kDlyPingPong, {89, 2, 0, 0, 0, 3, 0}}, \
    {Edt_Effects_kDlyFltType, {91, 2, 0, 0, 0, 3, 0}}, \
    {Edt_Effects_kDlyFeedback, {93, 7, 0, 0, 0, 127, 0}}, \
    {Edt_Effects_kDlyFlam, {100, 1, 0, 0, 0, 1, 0}}, \
    {Edt_Effects_kAmpEnable, {101, 1, 0, 0, 0, 1, 0}}, \
    {Edt_Effects_kAmpDrive, {102, 7, 0, 0, 0, 127, 0}}, \
    {Edt_Effects_kAmpType, {109, 3, 0, 0, 0, 3, 0}}, \
    {Edt_Effects_kAmpAltTone, {112, 1, 0, 0, 0, 1, 0}}, \
    {Edt_Effects_kCmpEnable, {113, 1, 0, 0, 0, 1, 0}}, \
    {Edt_Effects_kCmpAmt, {114, 7, 0, 0, 0, 127, 38}}, \
    {Edt_Effects_kRvbAmt, {121, 7, 0, 0, 0, 127, 38}}, \
    {XXX_Reserved, {128, 40, 0, 0, 0, 0, 0}},
// clang-format on
