#pragma once

#include "app/project/FileResult.h"
#include "app/project/Modifiable.h"

#include <cstdint>
#include <vector>

namespace Project {

class CProjectFile;

// Program bytes carried by the instrument in the "default_params" block. Nothing
// in the editor fills them: the block carries what a file held into the next
// file written.
class CEmbeddedProgram : public CModifiable {
public:
    // Replaces the buffer by one of that size (zeros) and returns it.
    uint8_t* InitBuffer(uint64_t size);
    const uint8_t* GetBuffer() const { return m_buffer.empty() ? nullptr : m_buffer.data(); }
    uint64_t GetBufferSize() const { return m_buffer.size(); }
    // Copies the bytes and marks the program changed.
    void SetBuffer(const uint8_t* bytes, uint64_t size);

    EFileResult WriteTo(CProjectFile& file) const;
    // A size outside 1 to 1023 or a text that is not the size's hexadecimal
    // bytes leaves the buffer empty; that is no error.
    EFileResult ReadFrom(CProjectFile& file);

private:
    std::vector<uint8_t> m_buffer;
};

} // namespace Project
