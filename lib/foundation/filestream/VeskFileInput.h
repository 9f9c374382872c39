#pragma once

#include "lib/foundation/filestream/VeskFileStream.h"

namespace Quarn::FileStream {

// Lets an instrument model move a file from an old bank and entry to new ones, for
// files that moved between the model's memory layouts.
class IConvert {
public:
    // Answers 0 and writes the new bank and entry, or answers anything else to leave them.
    virtual int ConvertLocation(const FileSystem::CFileType& type, EStreamType streamType,
                                unsigned int category, unsigned int bank, unsigned int entry,
                                unsigned int* newBank, unsigned int* newEntry) const = 0;
    virtual ~IConvert() = default;

    // A converter that never moves anything.
    static const IConvert& GetDefault();
};

// Opens an instrument file with the reader that matches its content (TBIN, TVSP or
// plain) and completes its metadata.
class CVeskFileInput {
public:
    explicit CVeskFileInput(const wxString& path) : m_path(path) {}

    // The reader is handed to the caller, who deletes it, whatever the answer.
    EResult CreateStream(CVeskFileInputStreamBase** stream, CMetaData& meta, const IConvert& convert,
                         EVerify verify);

private:
    EResult FixMetaData(CVeskFileInputStreamBase& stream, CMetaData& meta, const IConvert& convert);

    wxString m_path;
};

} // namespace Quarn::FileStream
