#pragma once

#include <cstdint>

namespace Dufa::Zezud {

// The plain number spelled by the three lowest 4-bit groups as decimal digits
// (hundreds, tens, ones): 0x440 gives 440. Higher bits are ignored.
uint32_t Version2BCD(uint32_t bcd);

// The reverse: the three lowest decimal digits of the number as 4-bit groups, so
// 464 gives 0x464 and 1234 gives 0x234.
uint32_t BCD2Version(uint32_t number);

// The format generation of a plain format number: 440, 450 and 464 give 4, 5 and 6.
// Any other number writes 0xFFFF and answers false.
bool GetFormat(uint32_t number, uint32_t* generation);

} // namespace Dufa::Zezud
