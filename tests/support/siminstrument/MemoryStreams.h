/*
 * Offers in-memory versions of the input and output stream interfaces, with a limit at which
 * transfers fall short. Both streams stay IsOk at the limit, so the code using them can notice it
 * only by the count of bytes moved.
 */
#pragma once

#include "lib/foundation/filestream/Stream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace TestSupport::Sim {

// Bytes to read, of which only the first `limit` can be had.
class CMemoryInput : public Quarn::Stream::IInput {
public:
    explicit CMemoryInput(std::vector<uint8_t> bytes, size_t limit = SIZE_MAX);
    bool IsOk() const override { return true; }
    unsigned long Read(void* buffer, unsigned long size) override;
    unsigned long LastRead() const override { return m_lastRead; }
    long long SetPos(long long pos) override;
    long long GetPos() const override { return static_cast<long long>(m_pos); }
    // The full size, even when the limit is lower: a reader is promised bytes that Read then does
    // not deliver.
    long long GetSize() const override { return static_cast<long long>(m_bytes.size()); }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_limit;
    size_t m_pos = 0;
    unsigned long m_lastRead = 0;
};

// Collects what is written, up to `limit` bytes.
class CMemoryOutput : public Quarn::Stream::IOutput {
public:
    explicit CMemoryOutput(size_t limit = SIZE_MAX) : m_limit(limit) {}
    bool IsOk() const override { return true; }
    unsigned long Write(const void* data, unsigned long size) override;
    unsigned long LastWrite() const override { return m_lastWrite; }
    // Seeking is refused, as Write only appends.
    long long SetPos(long long) override { return -1; }
    long long GetPos() const override { return static_cast<long long>(bytes.size()); }
    long long GetSize() const override { return static_cast<long long>(bytes.size()); }
    bool Close() override { return true; }

    // Public so that tests can compare the written content directly.
    std::vector<uint8_t> bytes;

private:
    size_t m_limit;
    unsigned long m_lastWrite = 0;
};

} // namespace TestSupport::Sim
