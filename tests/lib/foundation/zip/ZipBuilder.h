#pragma once

// Builds zip archives byte by byte, so tests and the fuzz target can make the
// archives no well-behaved writer would: names with ".." steps or a leading
// slash, link entries, entries without a date marker, zip bombs and entries whose
// declared compressed size lies.
#include "lib/foundation/CRC.h"

#include <wx/mstream.h>
#include <wx/zstream.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

struct SZipEntry {
    SZipEntry(std::string entryName, std::string entryData = {})
        : name(std::move(entryName)), data(std::move(entryData)) {}

    std::string name;            // raw bytes, "/" separated
    std::string data;            // stored as is
    uint16_t dosTime = 0x6000;   // 12:00:00
    uint16_t dosDate = 0x5B8E;   // 2025-12-14
    uint32_t unixMode = 0100644; // file type and permissions, kept in the external attributes
    std::string extra;           // extra field of the central directory
    bool utf8Name = true;        // the flag that declares the name UTF-8
    bool deflate = false;        // deflated instead of stored
    std::string trailer;         // bytes after the data, counted in its compressed size
    // The entry this many times over, the copies named name + "0", name + "1", ...; one
    // copy keeps the name as it is.
    size_t copies = 1;
};

class CZipBuilder {
public:
    CZipBuilder& Add(SZipEntry entry) {
        m_entries.push_back(std::move(entry));
        return *this;
    }

    std::string Bytes() const {
        std::string out;
        std::string central;
        size_t count = 0;
        for (const SZipEntry& one : m_entries) {
            const uint32_t crc =
                Dufa::CRC::CCRC32(one.data.data(), static_cast<unsigned>(one.data.size())).Get();
            const auto size = static_cast<uint32_t>(one.data.size());
            const std::string data = (one.deflate ? Deflated(one.data) : one.data) + one.trailer;
            const auto compressed = static_cast<uint32_t>(data.size());
            for (size_t copy = 0; copy < one.copies; ++copy, ++count) {
                const std::string name = one.copies == 1 ? one.name : one.name + std::to_string(copy);
                const auto offset = static_cast<uint32_t>(out.size());
                Put32(out, 0x04034B50);
                PutCommon(out, one, crc, size, compressed, name);
                Put16(out, 0); // no local extra
                out += name;
                out += data;

                Put32(central, 0x02014B50);
                Put16(central, 0x0314); // made by Unix, version 2.0
                PutCommon(central, one, crc, size, compressed, name);
                Put16(central, static_cast<uint16_t>(one.extra.size()));
                Put16(central, 0); // comment
                Put16(central, 0); // disk
                Put16(central, 0); // internal attributes
                Put32(central, one.unixMode << 16 | ((one.unixMode & 0170000) == 0040000 ? 0x10 : 0));
                Put32(central, offset);
                central += name;
                central += one.extra;
            }
        }
        const auto centralOffset = static_cast<uint32_t>(out.size());
        out += central;
        Put32(out, 0x06054B50);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, static_cast<uint16_t>(count));
        Put16(out, static_cast<uint16_t>(count));
        Put32(out, static_cast<uint32_t>(central.size()));
        Put32(out, centralOffset);
        Put16(out, 0);
        return out;
    }

private:
    static void Put16(std::string& out, uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    }
    static void Put32(std::string& out, uint32_t v) {
        Put16(out, static_cast<uint16_t>(v & 0xFFFF));
        Put16(out, static_cast<uint16_t>(v >> 16));
    }
    // The fields local header and central directory share, from "version needed" to the name length.
    static void PutCommon(std::string& out, const SZipEntry& e, uint32_t crc, uint32_t size,
                          uint32_t compressed, const std::string& name) {
        Put16(out, 20);
        Put16(out, e.utf8Name ? 0x0800 : 0);
        Put16(out, e.deflate ? 8 : 0);
        Put16(out, e.dosTime);
        Put16(out, e.dosDate);
        Put32(out, crc);
        Put32(out, compressed);
        Put32(out, size);
        Put16(out, static_cast<uint16_t>(name.size()));
    }

    // Raw deflate, as zip entries hold it.
    static std::string Deflated(const std::string& data) {
        wxMemoryOutputStream memory;
        {
            wxZlibOutputStream zlib(memory, 9, wxZLIB_NO_HEADER);
            zlib.Write(data.data(), data.size());
        }
        std::string out(memory.GetLength(), '\0');
        memory.CopyTo(out.data(), out.size());
        return out;
    }

    std::vector<SZipEntry> m_entries;
};

} // namespace TestSupport
