#pragma once

#include "lib/foundation/filestream/VeskFileInput.h"

#include <cstdint>

namespace Quarn::FileStream {

// Where an instrument file belongs: what its header tells, and rewriting that.

// The main type of a program file in a TVSP container (in a TBIN container too); false
// when it cannot be read, and the output is then left alone.
bool S_GetMainType(const wxString& path, int32_t* mainType);

// Gives the instrument file at the path the bank and entry in its header. The file is
// rewritten as a TBIN container beside itself, its payload copied in blocks, and moved
// over the original only once all of it was written, so a failed rewrite leaves the
// original as it was. A payload that does not match the checksum it came with is not
// rewritten (EResult_Checksum): a new header would pass it off as whole. Nothing is
// written when the header already names that bank and entry, as read through the
// converter. File-system failures answer EResult_File.
EResult S_UpdateMetaDataLocation(const wxString& path, uint32_t bank, uint32_t entry, EVerify verify,
                                 const IConvert& convert = IConvert::GetDefault());

} // namespace Quarn::FileStream
