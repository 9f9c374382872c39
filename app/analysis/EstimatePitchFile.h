#pragma once

#include "app/analysis/EstimatePitch.h"
#include "app/analysis/LongRead.h"

class CAudioFile;

namespace Algorithm {

// The pitch of a region of an audio file, from the first channel of a block
// placed after the sound's onset (a quarter second after it when the divisor
// is 0) and ending no later than its offset. Equal begin and end mean the
// region from begin to the end of the file; a divisor other than 0 moves the
// begin forward by that fraction of the region. No estimate (pitch and
// quality 0) when no block fits into the region, or when the reads, given, stopped.
class CEstimatePitchFile : public CEstimatePitchBase {
public:
    CEstimatePitchFile(CAudioFile& file, int begin, int end, unsigned divisor, CLongRead* read = nullptr);
};

} // namespace Algorithm
