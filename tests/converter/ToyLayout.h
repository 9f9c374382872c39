#pragma once

#include "converter/archive_base.h"

#include <string>
#include <vector>

namespace ConverterTest {

// A small layout made for one test: every buffer's rows carry absolute bit positions,
// and names come from the lists given ("Unknown_Buffer" and "Unknown_Parameter" beyond them).
struct SToyLayout {
    std::vector<std::vector<SLayoutRow>> buffers;
    std::vector<std::string> bufferNames;
    std::vector<std::string> paramNames;
    file_header::STag tag = file_header::makeTag("toyp");
    int mode = 0;

    SArchiveConfig Config() const;
};

// A description: bit, width, signed, offset, min, max, default.
inline SParamInfo Field(int bit, int width, int isSigned, int offset, int min, int max, int def) {
    return {bit, width, isSigned, offset, min, max, def};
}

} // namespace ConverterTest
