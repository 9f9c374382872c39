#pragma once

#include "converter/archive_base.h"

#include <cstdint>
#include <string>

namespace TestSupport {

// The buffer and parameter numbers of names in an archive's layout; -1 (and a test failure)
// for a name the layout lacks.
int BufferNumberIn(const CArchive& archive, const std::string& buffer);
int ParamNumberIn(const CArchive& archive, const std::string& buffer, const std::string& param);
// The value of a parameter named by its buffer and its own name.
int ValueIn(const CArchive& archive, const std::string& buffer, const std::string& param);

// Makes program files of any layout through the program archive itself: a new program
// of the layout holding its defaults, values set by the names the layout gives its
// buffers and parameters, then saved. An unknown name, or a value the archive refuses,
// fails the calling test.
//
//   CProgramBuilder(lumbra5::ArchiveConfig)
//       .Set("PianoA", "Edt_Pno_kLevel", 100)
//       .Save(dir / "piano.vl5p");
class CProgramBuilder {
public:
    explicit CProgramBuilder(const SArchiveConfig& layout);

    CProgramBuilder& Set(const std::string& buffer, const std::string& param, int value);
    // Stores value + offset in the field without the range test, as a damaged file or
    // one from a newer program would hold it.
    CProgramBuilder& SetStored(const std::string& buffer, const std::string& param, int value);
    CProgramBuilder& SetVersion(file_header::SVersion version);
    // Bank, entry and category of the header.
    CProgramBuilder& SetPlace(uint16_t bank, uint16_t entry, uint32_t category);

    CArchive& Archive() { return m_archive; }
    // The buffer and parameter numbers of the names; -1 (and a test failure) for a name the layout lacks.
    int BufferNumber(const std::string& buffer) const;
    int ParamNumber(const std::string& buffer, const std::string& param) const;

    // Writes the program to the path and answers the path.
    std::string Save(const std::string& path);
    // Saves to the scratch path and answers the file's bytes.
    std::string Bytes(const std::string& scratchPath);

private:
    CArchive m_archive;
};

} // namespace TestSupport
