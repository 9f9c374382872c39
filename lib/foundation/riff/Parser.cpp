/*
 * Walks a file's chunk tree while its nodes are being constructed, sending each report up through
 * the parents to the CParser that Parse was called on.
 */
#include "lib/foundation/riff/Parser.h"

#include <algorithm>

namespace Quarn::RIFF {

CParser::CParser(EEndian endian, const wxString& path) : CFile(path, "rb"), m_endian(endian) {}

CParser::CParser(EEndian endian, std::unique_ptr<IByteStore> store)
    : CFile(std::move(store)), m_endian(endian) {}

CParser::~CParser() {
    m_form.reset();
}

void CParser::Parse() {
    m_form.reset();
    if (IsOpened())
        m_form = std::make_unique<ParserForm>(m_endian, this);
}

CParser::ParserForm::ParserForm(EEndian endian, CMedia* parent, int depth, int64_t end)
    : CForm(endian, parent) {
    if (!IsHeaderComplete())
        return;
    OnForm(m_id, static_cast<uint32_t>(GetSize()), m_formType);
    // The size reported above is uncut; only the walk is bounded. A container at 12 with end 200
    // gets an m_size of at most 188.
    m_size = std::min(m_size, end - m_base);
    for (Iterator it = Begin(), last = End(); it != last; ++it) {
        if (it->IsForm() && depth < kMaxDepth)
            ParserForm nested(endian, it, depth + 1, m_base + m_size);
        else
            OnChunk(it->GetChunkId(), static_cast<uint32_t>(it->GetSize()));
    }
}

} // namespace Quarn::RIFF
