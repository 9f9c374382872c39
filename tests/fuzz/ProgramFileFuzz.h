#pragma once

// Program files loaded from disk by the archive of each of a list of layouts, and their
// version read without loading: whatever the bytes, loading answers one of its codes, and
// every parameter of the layout then reads as a value or the int 1 (always a value in a
// program that loaded). Two targets share this: the Korvo 4 layout, the largest, has its own,
// so that neither replay grows too long.
#include "converter/archive_base.h"
#include "lib/foundation/CRC.h"
#include "tests/fuzz/FuzzFile.h"

#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <wx/init.h>

namespace ProgramFileFuzz {

using Layouts = std::span<const SArchiveConfig* const>;

inline void readEveryParameter(const CArchive& archive, bool loaded) {
    for (size_t b = 0; b < archive.GetAllBuffers().size(); ++b) {
        const std::vector<SParamInfo>& table = archive.GetBuffer(static_cast<int>(b)).GetAllParamInfos();
        for (size_t p = 0; p < table.size(); ++p) {
            if (!table[p].IsPresent())
                continue;
            try {
                archive.GetValue(static_cast<int>(b), static_cast<int>(p));
                archive.GetValue_U(static_cast<int>(b), static_cast<int>(p));
            } catch (int code) {
                if (code != 1 || loaded)
                    __builtin_trap();
            }
        }
    }
}

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void addSeed(void (*add)(const uint8_t*, size_t), const std::string& bytes) {
    add(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

inline int TestOneInput(Layouts layouts, const uint8_t* data, size_t size) {
    static wxInitializer wx;
    FuzzFile::Write(data, size);
    file_header::SVersion version;
    file_header::versionFromFile(version, FuzzFile::Path());
    for (const SArchiveConfig* layout : layouts) {
        CArchive archive(*layout);
        const int result = archive.LoadFile(FuzzFile::Path());
        if (result != CArchive::ELoad_Ok && result != CArchive::ELoad_Corrupted)
            __builtin_trap();
        readEveryParameter(archive, result == CArchive::ELoad_Ok);
        archive.GetVersionHeader();
        archive.UpdateBufferSizes();
        archive.SetDefaultValues();
        file_header::to_string(archive.GetBINHeader());
    }
    return 0;
}

// A new program of every layout, one with values of its own, its short-form twin, and
// copies with a damaged tag, size byte and checksum.
inline void Seeds(Layouts layouts, void (*add)(const uint8_t*, size_t)) {
    static wxInitializer wx;
    for (const SArchiveConfig* layout : layouts) {
        CArchive archive(*layout);
        archive.SaveFile(FuzzFile::Path());
        addSeed(add, fileBytes(FuzzFile::Path()));

        archive.SetValue(2, 1, 1);
        archive.SetValue(4, 0, 1);
        archive.SaveFile(FuzzFile::Path());
        const std::string program = fileBytes(FuzzFile::Path());
        addSeed(add, program);

        std::string shortForm = program.substr(0, 24) + program.substr(44);
        shortForm[4] = 0;
        const uint16_t crc =
            Dufa::CRC::CCRC16(shortForm.data(), static_cast<unsigned int>(shortForm.size())).Get();
        addSeed(add, shortForm + static_cast<char>(crc & 0xFF) + static_cast<char>(crc >> 8));

        for (size_t at : {size_t{9}, size_t{44 + 4}, size_t{25}}) {
            std::string damaged = program;
            damaged[at] = static_cast<char>(damaged[at] ^ 0x41);
            addSeed(add, damaged);
        }
    }
}

} // namespace ProgramFileFuzz
