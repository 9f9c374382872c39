#include "lib/foundation/Zezud.h"

namespace Dufa::Zezud {

uint32_t Version2BCD(uint32_t bcd) {
    return ((bcd >> 8) & 0xF) * 100 + ((bcd >> 4) & 0xF) * 10 + (bcd & 0xF);
}

uint32_t BCD2Version(uint32_t number) {
    return ((number / 100) % 10) << 8 | ((number / 10) % 10) << 4 | (number % 10);
}

bool GetFormat(uint32_t number, uint32_t* generation) {
    switch (number) {
    case 440:
        *generation = 4;
        return true;
    case 450:
        *generation = 5;
        return true;
    case 464:
        *generation = 6;
        return true;
    default:
        *generation = 0xFFFF;
        return false;
    }
}

} // namespace Dufa::Zezud
