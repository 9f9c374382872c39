#pragma once

#include <wx/string.h>

namespace Quarn::FileStream {

// Result codes of every file stream; GetErrorString gives their texts.
enum EResult : int {
    EResult_Success = 0,
    EResult_Error = 1,
    EResult_Header = 2,
    EResult_Checksum = 3,
    EResult_Argument = 4,
    EResult_File = 5,
    EResult_Internal = 6,
    EResult_Tag = 7,
    EResult_Version = 8,
    EResult_Memory = 9,
    EResult_StreamOpen = 10,
    EResult_StreamRead = 11,
    EResult_StreamWrite = 12, // a write fell short; its text is "Undefined error"
    EResult_StreamSeek = 13,
    EResult_StreamEOF = 14,
    EResult_Stream = 15,
    EResult_StreamClose = 16,
    EResult_TooSmall = 17,
    EResult_StreamType = 18,
};

wxString GetErrorString(EResult result);

} // namespace Quarn::FileStream
