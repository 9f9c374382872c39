/*
 * Turns the plain lists of a toy layout into the callbacks an archive configuration asks for: two
 * look a name up by its number, one builds and loads the buffer table.
 */
#include "tests/converter/ToyLayout.h"

namespace ConverterTest {

namespace {

// The sign is tested before the cast, since -1 as size_t would be a huge index.
std::string nameOf(const std::vector<std::string>& names, int number, const char* unknown) {
    return number >= 0 && static_cast<size_t>(number) < names.size() ? names[static_cast<size_t>(number)]
                                                                     : unknown;
}

} // namespace

SArchiveConfig SToyLayout::Config() const {
    SArchiveConfig config;
    config.m_mode = mode;
    config.m_defaultHeader = file_header::SBINHeader(1, tag, 0, 0, 0xFFFFFFFF, 101);
    config.m_defaultVersion = file_header::SVersion(1, 1);
    // Each callback captures a copy of its list, so the configuration may outlive the layout.
    config.m_bufferName = [names = bufferNames](int buffer) {
        return nameOf(names, buffer, "Unknown_Buffer");
    };
    config.m_paramName = [names = paramNames](int param) {
        return nameOf(names, param, "Unknown_Parameter");
    };
    config.m_loadBufferInfo = [rows = buffers](CArchive& archive) {
        std::vector<SLayoutBuffer> table;
        for (size_t b = 0; b < rows.size(); ++b)
            table.push_back({static_cast<int>(b), 0, rows[b]});
        loadLayoutTable(archive, table);
    };
    return config;
}

} // namespace ConverterTest
