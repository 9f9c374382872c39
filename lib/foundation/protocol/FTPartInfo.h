#pragma once

#include <wx/string.h>

#include <cstdint>

namespace Quarn::Protocol::FileTransfer {

// The properties of a partition as the instrument reports them in its partition list.
struct CPartProps {
    uint32_t bankCount = 0;
    uint32_t blockSize = 0;
    uint32_t fileOverhead = 0;
    uint32_t writeAlign = 0;
    uint32_t spare = 0;
    bool flag0 = false;
    bool flag1 = false;
    bool flag2 = false;
    // Files can be copied within the partition.
    bool flag3 = false;
    bool flag4 = false;
    bool flag5 = false;
    // Names are stripped of the characters the instrument does not accept.
    bool flag6 = false;
    // Names in the partition need not be unique.
    bool flag7 = false;
    bool flagExtra = false;
    bool flag8 = false;
    bool eraseSupported = false;
    bool depsSupported = false;
    bool crcValid = false;
    bool flagLast = false;
    wxString name = "Undefined";
};

// A partition as the file-transfer client keeps it: its place in the partition list, its
// properties and the counts of its last state.
struct CPartInfo {
    int index = -1;
    CPartProps props;
    uint32_t fileCount = 0;
    uint32_t freeBlocks = 0;
    uint32_t otherBlocks1 = 0;
    uint32_t deletedBlocks = 0;
    uint32_t otherBlocks2 = 0;
};

} // namespace Quarn::Protocol::FileTransfer
