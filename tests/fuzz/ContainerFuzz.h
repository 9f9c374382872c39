#pragma once

// What both container targets do with a file: open it through the reader factory in
// both checking modes and use everything a caller would.
#include "lib/foundation/filestream/VSPFileStream.h"
#include "lib/foundation/filestream/VeskFileInput.h"
#include "tests/fuzz/FuzzFile.h"

#include <memory>
#include <wx/init.h>

namespace ContainerFuzz {

inline void UseStream(Quarn::FileStream::CVeskFileInputStreamBase& stream,
                      Quarn::FileStream::CMetaData& meta) {
    meta.GetCRC();
    char buffer[97];
    for (int i = 0; i < 1000 && stream.Read(buffer, sizeof buffer) > 0; ++i) {
    }
    stream.SetPos(stream.GetSize() / 2);
    stream.Read(buffer, sizeof buffer);
    int mainType = 0;
    unsigned int version = 0;
    Quarn::FileStream::CVSPFileInputStream::S_GetMainType(stream, &mainType);
    Quarn::FileStream::CVSPFileInputStream::S_GetVersion(stream, &version);
    stream.Close();
    stream.Open();
    meta.SetCRC(0xFFFFFFFF);
    meta.GetCRC();
}

inline void OpenThroughFactory() {
    for (auto verify : {Quarn::FileStream::EVerify_Open, Quarn::FileStream::EVerify_Deferred}) {
        Quarn::FileStream::CMetaData meta;
        Quarn::FileStream::CVeskFileInputStreamBase* raw = nullptr;
        Quarn::FileStream::CVeskFileInput(FuzzFile::Path())
            .CreateStream(&raw, meta, Quarn::FileStream::IConvert::GetDefault(), verify);
        std::unique_ptr<Quarn::FileStream::CVeskFileInputStreamBase> stream(raw);
        UseStream(*stream, meta);
    }
}

// One input: the given reader made directly in both checking modes, then the factory.
template <typename TReader> int Run(const uint8_t* data, size_t size) {
    FuzzFile::Write(data, size);
    for (auto verify : {Quarn::FileStream::EVerify_Open, Quarn::FileStream::EVerify_Deferred}) {
        Quarn::FileStream::CMetaData meta;
        TReader stream(FuzzFile::Path(), meta, verify);
        UseStream(stream, meta);
    }
    OpenThroughFactory();
    return 0;
}

} // namespace ContainerFuzz
