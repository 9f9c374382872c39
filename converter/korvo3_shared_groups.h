/*
 * Supplies row lists as macros, so that one text can fill the tables of two layouts with different
 * enumerators. Within a macro the rows follow without gaps: a row's bit plus its width is the bit
 * of the next, as with the arpeggio rate at 8 with 7 bits and its _Whl row at 15. A closing
 * reserved row brings the synth, preset and effects groups to whole bytes, 424 bits or 53 bytes
 * for the synth. The extern group ends at bit 143 and leaves that to the layout. Changing a width
 * here moves fields in both formats.
 */
#pragma once

// The groups of rows that the Korvo 3 layouts of formats 2 and 3 share: the synth layer,
// the organ presets, the extern layer (up to its last common row) and the effects. The
// parameter names stand for the enumerators of the layout whose table includes them, whose
// numbers differ between the two layouts; SIGNED is the signed flag of the rows that only
// format 3 marks signed, and the delay rate takes 0 to RATE_MAX (its amounts the same span
// either way) with the default RATE_DEFAULT. The extern rows stop short of a trailing comma,
// as rows of the layout's own follow them.

// clang-format off
#define VESK_KORVO3_SYNTH_ROWS(SIGNED) \
    {Param_Syn_kKbdHold, {0, 1, 0, 0, 0, 1, 0}}, \
    {Param_Syn_kArpRun, {1, 1, 0, 0, 0, 1, 0}}, \
    {Param_Syn_kArpKbdSync, {2, 1, 0, 0, 0, 1, 0}}, \
    {Param_Syn_kArpRange, {3, 2, 0, 0, 0, 3, 0}}, \
    {Param_Syn_kArpPattern, {5, 2, 0, 0, 0, 3, 0}}, \
    {Param_Syn_kArpClkEnable, {7, 1, 0, 0, 0, 1, 0}}, \
    {Param_Syn_kArpRateClkDiv, {8, 7, 0, 0, 0, 127, 54}}, \
    {Param_Syn_kArpRateClkDiv_Whl, {15, 8, 0, 127, -127, 127, 0}}, \
    {Param_Syn_kArpRateClkDiv_AT, {23, 8, 0, 127, -127, 127, 0}}, \
    {Param_Syn_kArpRateClkDiv_Pdl, {31, 8, 0, 127, -127, 127, 0}}, \
    {Param_Syn_kVoiceMode, {39, 2, 0, 0, 0, 2, 0}}, \
    {Param_Syn_kGlideRate, {41, 7, 0, 0, 0, 127, 0}}, \
    {Param_Syn_kUnison, {48, 2, 0, 0, 0, 3, 0}}, \
    {Param_Syn_kVibratoMode, {50, 3, 0, 0, 0, 5, 0}}, \
    {Param_Syn_kLFOWave, {53, 3, 0, 0, 0, 4, 0}}, \
    {Param_Syn_kLFOClkEnable, {56, 1, 0, 0, 0, 1, 0}}, \
    {Param_Syn_kLFORateClkDiv, {57, 7, 0, 0, 0, 127, 0}}, \
    {Param_Syn_kLFORateClkDiv_Whl, {64, 8, 0, 127, -127, 127, 0}}, \
    {Param_Syn_kLFORateClkDiv_AT, {72, 8, 0, 127, -127, 127, 0}}, \
    {Param_Syn_kLFORateClkDiv_Pdl, {80, 8, 0, 127, -127, 127, 0}}, \
    {Param_Syn_kModEnvAtc, {88, 7, 0, 0, 0, 127, 0}}, \
    {Param_Syn_kModEnvDcy, {95, 7, 0, 0, 0, 127, 59}}, \
    {Param_Syn_kModEnvRls, {102, 7, 0, 0, 0, 127, 59}}, \
    {Param_Syn_kModEnvVel, {109, 1, 0, 0, 0, 1, 0}}, \
    {Edt_Syn_kOscBank, {110, 3, 0, 0, 0, 4, 0}}, \
    {Edt_Syn_kOscWave, {113, 9, 0, 0, 0, 399, 0}}, \
    {Edt_Syn_kOscConf, {122, 5, 0, 0, 0, 14, 0}}, \
    {Edt_Syn_kDualOscDetune, {127, 6, 0, 0, 0, 60, 12}}, \
    {Edt_Syn_kOscCtrl, {133, 7, 0, 0, 0, 127, 0}}, \
    {Edt_Syn_kOscCtrl_Whl, {140, 8, 0, 127, -127, 127, 0}}, \
    {Edt_Syn_kOscCtrl_AT, {148, 8, 0, 127, -127, 127, 0}}, \
    {Edt_Syn_kOscCtrl_Pdl, {156, 8, 0, 127, -127, 127, 0}}, \
    {Param_Syn_kOscMod, {164, 7, SIGNED, 60, -60, 60, 0}}, \
    {Param_Syn_kOscMod_Whl, {171, 8, 0, 120, -60, 60, 0}}, \
    {Param_Syn_kOscMod_AT, {179, 8, 0, 120, -60, 60, 0}}, \
    {Param_Syn_kOscMod_Pdl, {187, 8, 0, 120, -60, 60, 0}}, \
    {Param_Syn_kFltType, {195, 3, 0, 0, 0, 5, 0}}, \
    {Param_Syn_kFltFreq, {198, 7, 0, 0, 0, 127, 127}}, \
    {Param_Syn_kFltFreq_Whl, {205, 8, 0, 127, -127, 127, 0}}, \
    {Param_Syn_kFltFreq_AT, {213, 8, 0, 127, -127, 127, 0}}, \
    {Param_Syn_kFltFreq_Pdl, {221, 8, 0, 127, -127, 127, 0}}, \
    {Param_Syn_kFltRes, {229, 7, 0, 0, 0, 127, 0}}, \
    {Param_Syn_kFltRes_Whl, {236, 8, 0, 127, -127, 127, 0}}, \
    {Param_Syn_kFltRes_AT, {244, 8, 0, 127, -127, 127, 0}}, \
    {Param_Syn_kFltRes_Pdl, {252, 8, 0, 127, -127, 127, 0}}, \
    {Param_Syn_kFltLFOAmt, {260, 7, 0, 0, 0, 127, 0}}, \
    {Param_Syn_kFltLFOAmt_Whl, {267, 8, 0, 127, -127, 127, 0}}, \
    {Param_Syn_kFltLFOAmt_AT, {275, 8, 0, 127, -127, 127, 0}}, \
    {Param_Syn_kFltLFOAmt_Pdl, {283, 8, 0, 127, -127, 127, 0}}, \
    {Param_Syn_kFltMod, {291, 7, SIGNED, 60, -60, 60, 0}}, \
    {Param_Syn_kFltKbdTrk, {298, 2, 0, 0, 0, 3, 0}}, \
    {Param_Syn_kFltDrive, {300, 2, 0, 0, 0, 3, 0}}, \
    {Param_Syn_kAmpEnvAtc, {302, 7, 0, 0, 0, 127, 0}}, \
    {Param_Syn_kAmpEnvDcy, {309, 7, 0, 0, 0, 127, 127}}, \
    {Param_Syn_kAmpEnvRls, {316, 7, 0, 0, 0, 127, 0}}, \
    {Param_Syn_kAmpEnvVel, {323, 2, 0, 0, 0, 3, 0}}, \
    {Param_Syn_kSmpNameHash_Private, {325, 32, SIGNED, 2147483647, -2147483647, 2147483647, 0}}, \
    {Edt_Syn_kSmpFastAtk, {357, 1, 0, 0, 0, 1, 0}}, \
    {XXX_Reserved, {358, 66, 0, 0, 0, 0, 0}},

// Nine equal blocks of 19 bits come first: a 4-bit value from 0 to 8 and three 5-bit values from
// -8 to 8, which offset 8 brings to 0 to 16. Block n starts at bit 19 * (n - 1), so kDb9 is at 152
// and the blocks end at 171. Five single-bit switches and 32 reserved bits make 208 bits or 26
// bytes. The group takes no SIGNED argument, as none of its rows is marked signed in either
// format. Row lines are joined by backslashes, so a line comment between them would swallow the
// rows after it.
#define VESK_KORVO3_PRESET_ROWS \
    {Param_Preset_kDb1, {0, 4, 0, 0, 0, 8, 8}}, \
    {Param_Preset_kDb1_Whl, {4, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb1_AT, {9, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb1_Pdl, {14, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb2, {19, 4, 0, 0, 0, 8, 8}}, \
    {Param_Preset_kDb2_Whl, {23, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb2_AT, {28, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb2_Pdl, {33, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb3, {38, 4, 0, 0, 0, 8, 8}}, \
    {Param_Preset_kDb3_Whl, {42, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb3_AT, {47, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb3_Pdl, {52, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb4, {57, 4, 0, 0, 0, 8, 8}}, \
    {Param_Preset_kDb4_Whl, {61, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb4_AT, {66, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb4_Pdl, {71, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb5, {76, 4, 0, 0, 0, 8, 8}}, \
    {Param_Preset_kDb5_Whl, {80, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb5_AT, {85, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb5_Pdl, {90, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb6, {95, 4, 0, 0, 0, 8, 8}}, \
    {Param_Preset_kDb6_Whl, {99, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb6_AT, {104, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb6_Pdl, {109, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb7, {114, 4, 0, 0, 0, 8, 8}}, \
    {Param_Preset_kDb7_Whl, {118, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb7_AT, {123, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb7_Pdl, {128, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb8, {133, 4, 0, 0, 0, 8, 8}}, \
    {Param_Preset_kDb8_Whl, {137, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb8_AT, {142, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb8_Pdl, {147, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb9, {152, 4, 0, 0, 0, 8, 8}}, \
    {Param_Preset_kDb9_Whl, {156, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb9_AT, {161, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kDb9_Pdl, {166, 5, 0, 8, -8, 8, 0}}, \
    {Param_Preset_kVibratoEnable, {171, 1, 0, 0, 0, 1, 0}}, \
    {Param_Preset_kB3PercEnable, {172, 1, 0, 0, 0, 1, 0}}, \
    {Param_Preset_kB3PercHarmonic, {173, 1, 0, 0, 0, 1, 1}}, \
    {Param_Preset_kB3PercSpeed, {174, 1, 0, 0, 0, 1, 1}}, \
    {Param_Preset_kB3PercLevel, {175, 1, 0, 0, 0, 1, 1}}, \
    {XXX_Reserved, {176, 32, 0, 0, 0, 0, 0}},

// Ends after bit 142, so the rows a layout adds must start at bit 143 and bring the total to whole
// bytes. The format 3 table adds a switch at 143 and 32 reserved bits from 144, giving 176 bits or
// 22 bytes. Because the last row has no comma, the table that uses the macro must write one before
// its own rows. SIGNED reaches the octave shift alone. The two kBCValue rows run to 128 and not
// 127, which is why they take 8 bits where the other plain values take 7.
#define VESK_KORVO3_EXTERN_ROWS(SIGNED) \
    {Param_Ext_kEnable, {0, 1, 0, 0, 0, 1, 0}}, \
    {Param_Ext_kKbZone, {1, 4, 0, 0, 0, 10, 9}}, \
    {Param_Ext_kOctaveShift, {5, 4, SIGNED, 6, -6, 6, 0}}, \
    {Param_Ext_kVelCurve, {9, 2, 0, 0, 0, 2, 1}}, \
    {Param_Ext_kMIDICh, {11, 5, 0, 0, 0, 16, 0}}, \
    {Param_Ext_kPitchStickEnable, {16, 1, 0, 0, 0, 1, 0}}, \
    {Param_Ext_kSustainEnable, {17, 1, 0, 0, 0, 1, 1}}, \
    {Param_Ext_kModWheelEnable, {18, 1, 0, 0, 0, 1, 1}}, \
    {Param_Ext_kAftertouchEnable, {19, 1, 0, 0, 0, 1, 1}}, \
    {Param_Ext_kCtrlPedalEnable, {20, 1, 0, 0, 0, 1, 1}}, \
    {Param_Ext_kSwellPedalEnable, {21, 1, 0, 0, 0, 1, 1}}, \
    {Param_Ext_kParamSelect, {22, 2, 0, 0, 0, 2, 2}}, \
    {Param_Ext_kCCNumber, {24, 7, 0, 0, 0, 119, 2}}, \
    {Param_Ext_kCCValue, {31, 7, 0, 0, 0, 127, 0}}, \
    {Param_Ext_kCCValue_Whl, {38, 8, 0, 127, -127, 127, 0}}, \
    {Param_Ext_kCCValue_AT, {46, 8, 0, 127, -127, 127, 0}}, \
    {Param_Ext_kCCValue_Pdl, {54, 8, 0, 127, -127, 127, 0}}, \
    {Param_Ext_kSendOnLoadCC, {62, 1, 0, 0, 0, 1, 0}}, \
    {Param_Ext_kBCValue_LSB, {63, 8, 0, 0, 0, 128, 0}}, \
    {Param_Ext_kBCValue_MSB, {71, 8, 0, 0, 0, 128, 0}}, \
    {Param_Ext_kPCValue, {79, 7, 0, 0, 0, 127, 0}}, \
    {Param_Ext_kPCValue_Whl, {86, 8, 0, 127, -127, 127, 0}}, \
    {Param_Ext_kPCValue_AT, {94, 8, 0, 127, -127, 127, 0}}, \
    {Param_Ext_kPCValue_Pdl, {102, 8, 0, 127, -127, 127, 0}}, \
    {Param_Ext_kSendOnLoadPC, {110, 1, 0, 0, 0, 1, 0}}, \
    {Param_Ext_kVolValue, {111, 7, 0, 0, 0, 127, 0}}, \
    {Param_Ext_kVolValue_Whl, {118, 8, 0, 127, -127, 127, 0}}, \
    {Param_Ext_kVolValue_AT, {126, 8, 0, 127, -127, 127, 0}}, \
    {Param_Ext_kVolValue_Pdl, {134, 8, 0, 127, -127, 127, 0}}, \
    {Param_Ext_kSendOnLoadVol, {142, 1, 0, 0, 0, 1, 0}}

// RATE_MAX must fit the 14 bits of the delay rate, so 16383 is the largest value possible. The
// three amounts after it span -RATE_MAX to RATE_MAX with RATE_MAX as offset; at 16383 that gives 0
// to 32766, which just fits their 15 bits. Pass a plain number, because the minus sign is set
// directly before the argument and would apply to the first term of a sum alone. SIGNED reaches
// the treble, mid and bass rows. The reserved row ends the group at 448 bits or 56 bytes.
#define VESK_KORVO3_EFFECTS_ROWS(SIGNED, RATE_MAX, RATE_DEFAULT) \
    {Param_Effects_kLeslieEnable, {0, 1, 0, 0, 0, 1, 0}}, \
    {Param_Effects_kLeslieSrc, {1, 2, 0, 0, 0, 2, 0}}, \
    {Param_Effects_kFx1Enable, {3, 1, 0, 0, 0, 1, 0}}, \
    {Param_Effects_kFx1Src, {4, 2, 0, 0, 0, 2, 1}}, \
    {Param_Effects_kFx1Type, {6, 3, 0, 0, 0, 5, 0}}, \
    {Param_Effects_kFx1ClkEnable, {9, 1, 0, 0, 0, 1, 0}}, \
    {Param_Effects_kFx1RateClkDiv, {10, 7, 0, 0, 0, 127, 64}}, \
    {Param_Effects_kFx1RateClkDiv_Whl, {17, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kFx1RateClkDiv_AT, {25, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kFx1RateClkDiv_Pdl, {33, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kFx1Amt, {41, 7, 0, 0, 0, 127, 64}}, \
    {Param_Effects_kFx1Amt_Whl, {48, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kFx1Amt_AT, {56, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kFx1Amt_Pdl, {64, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kFx2Enable, {72, 1, 0, 0, 0, 1, 0}}, \
    {Param_Effects_kFx2Src, {73, 2, 0, 0, 0, 2, 1}}, \
    {Param_Effects_kFx2Type, {75, 3, 0, 0, 0, 5, 0}}, \
    {Param_Effects_kFx2Rate, {78, 7, 0, 0, 0, 127, 64}}, \
    {Param_Effects_kFx2Amt, {85, 7, 0, 0, 0, 127, 64}}, \
    {Param_Effects_kFx2Amt_Whl, {92, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kFx2Amt_AT, {100, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kFx2Amt_Pdl, {108, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kDlyEnable, {116, 1, 0, 0, 0, 1, 0}}, \
    {Param_Effects_kDlySrc, {117, 2, 0, 0, 0, 2, 1}}, \
    {Param_Effects_kDlyClkEnable, {119, 1, 0, 0, 0, 1, 0}}, \
    {Param_Effects_kDlyRateClkDiv, {120, 14, 0, 0, 0, RATE_MAX, RATE_DEFAULT}}, \
    {Param_Effects_kDlyRateClkDiv_Whl, {134, 15, 0, RATE_MAX, -RATE_MAX, RATE_MAX, 0}}, \
    {Param_Effects_kDlyRateClkDiv_AT, {149, 15, 0, RATE_MAX, -RATE_MAX, RATE_MAX, 0}}, \
    {Param_Effects_kDlyRateClkDiv_Pdl, {164, 15, 0, RATE_MAX, -RATE_MAX, RATE_MAX, 0}}, \
    {Param_Effects_kDlyMix, {179, 7, 0, 0, 0, 127, 64}}, \
    {Param_Effects_kDlyMix_Whl, {186, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kDlyMix_AT, {194, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kDlyMix_Pdl, {202, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kDlyPingPong, {210, 1, 0, 0, 0, 1, 0}}, \
    {Param_Effects_kDlyFltType, {211, 2, 0, 0, 0, 3, 0}}, \
    {Param_Effects_kDlyFeedback, {213, 7, 0, 0, 0, 127, 64}}, \
    {Param_Effects_kDlyFeedback_Whl, {220, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kDlyFeedback_AT, {228, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kDlyFeedback_Pdl, {236, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kDlyMode, {244, 1, 0, 0, 0, 1, 0}}, \
    {Param_Effects_kAmpEnable, {245, 1, 0, 0, 0, 1, 0}}, \
    {Param_Effects_kAmpSrc, {246, 2, 0, 0, 0, 2, 1}}, \
    {Param_Effects_kAmpType, {248, 3, 0, 0, 0, 5, 0}}, \
    {Param_Effects_kAmpTreble, {251, 7, SIGNED, 60, -60, 60, 0}}, \
    {Param_Effects_kAmpMid, {258, 7, SIGNED, 60, -60, 60, 0}}, \
    {Param_Effects_kAmpBass, {265, 7, SIGNED, 60, -60, 60, 0}}, \
    {Param_Effects_kAmpMidFreq, {272, 7, 0, 0, 0, 127, 64}}, \
    {Param_Effects_kAmpMidFreq_Whl, {279, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kAmpMidFreq_AT, {287, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kAmpMidFreq_Pdl, {295, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kAmpDrive, {303, 7, 0, 0, 0, 127, 0}}, \
    {Param_Effects_kAmpDrive_Whl, {310, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kAmpDrive_AT, {318, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kAmpDrive_Pdl, {326, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kRvbEnable, {334, 1, 0, 0, 0, 1, 0}}, \
    {Param_Effects_kRvbType, {335, 3, 0, 0, 0, 5, 0}}, \
    {Param_Effects_kRvbBright, {338, 1, 0, 0, 0, 1, 0}}, \
    {Param_Effects_kRvbAmt, {339, 7, 0, 0, 0, 127, 64}}, \
    {Param_Effects_kRvbAmt_Whl, {346, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kRvbAmt_AT, {354, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kRvbAmt_Pdl, {362, 8, 0, 127, -127, 127, 0}}, \
    {Param_Effects_kCmpEnable, {370, 1, 0, 0, 0, 1, 0}}, \
    {Param_Effects_kCmpAmt, {371, 7, 0, 0, 0, 127, 0}}, \
    {Param_Effects_kCmpResponse, {378, 1, 0, 0, 0, 1, 0}}, \
    {XXX_Reserved, {379, 69, 0, 0, 0, 0, 0}},

// clang-format on
