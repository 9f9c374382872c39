#pragma once

#include "lib/foundation/riff/Chunk.h"

#include <cstdint>
#include <memory>

namespace Quarn::RIFF {

// A file that walks its whole chunk tree and reports each form and chunk
// through OnForm and OnChunk, which a subclass overrides.
class CParser : public CFile {
public:
    // Containers nested deeper than this are reported as plain chunks, so a
    // crafted file cannot drive the walk into unbounded recursion.
    static constexpr int kMaxDepth = 32;

    CParser(EEndian endian, const wxString& path);
    CParser(EEndian endian, std::unique_ptr<IByteStore> store);
    ~CParser() override;

    void Parse();

    // Reads the container at the parent's position, reports it and walks it.
    // The walk stays inside end (the absolute end of the enclosing container):
    // a container claiming more than its parent holds would otherwise have
    // its bytes walked again by every ancestor, and nested claims multiply.
    class ParserForm : public CForm {
    public:
        ParserForm(EEndian endian, CMedia* parent, int depth = 0, int64_t end = INT64_MAX);
    };

private:
    EEndian m_endian;
    std::unique_ptr<ParserForm> m_form;
};

// A file opened for reading with a root node of type T built over it
// (little-endian) when it opened.
template <class T> class TplFile : public CFile {
public:
    explicit TplFile(const wxString& path) : CFile(path, "rb") { Build(); }
    explicit TplFile(std::unique_ptr<IByteStore> store) : CFile(std::move(store)) { Build(); }
    ~TplFile() override { m_root.reset(); }

    // The root node; null when the file did not open.
    T* GetRoot() const { return m_root.get(); }

private:
    void Build() {
        if (IsOpened())
            m_root = std::make_unique<T>(Endian_kLittle, this);
    }

    std::unique_ptr<T> m_root;
};

} // namespace Quarn::RIFF
