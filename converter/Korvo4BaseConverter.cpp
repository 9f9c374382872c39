/*
 * Holds the two helpers the section converters share: a keyboard-zone translation that depends on
 * the source's split switches, and the failure exit for values no rule covers.
 */
#include "converter/Korvo4BaseConverter.h"

namespace korvo4 {

int CKorvo4BaseConverter::MapKbdZone(int zone) {
    const bool low = get(korvo3::MultiCommon, korvo3::Param_Spl_kLowEnable) == 1;
    const bool mid = get(korvo3::MultiCommon, korvo3::Param_Spl_kMidEnable) == 1;
    const bool high = get(korvo3::MultiCommon, korvo3::Param_Spl_kHighEnable) == 1;
    switch (zone) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 9;
    case 3:
        return 10;
    case 4:
        // Zones 4 to 6 follow one pattern: when just the matching split (low, mid, high) is off,
        // they take the result of zone 0, 2 or 3. With only mid off, zone 5 gives 9, otherwise 3.
        return !low && mid && high ? 0 : 2;
    case 5:
        return low && !mid && high ? 9 : 3;
    case 6:
        return low && mid && !high ? 10 : 8;
    case 7:
        return 4;
    case 8:
        return 6;
    case 9:
    case 10:
        return 5;
    default:
        failOutsideRule();
    }
}

void CKorvo4BaseConverter::failOutsideRule() {
    setConversionResult(programConverter::EConversionResult_Failed);
    throw 1;
}

} // namespace korvo4
