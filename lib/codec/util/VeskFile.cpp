#include "lib/codec/util/VeskFile.h"

#include "lib/codec/LargeArray.h"

#include <wx/filename.h>

namespace Quarn::Codec::Util {

using namespace FileStream;

DOdiOutputVeskFile::DOdiOutputVeskFile(const wxString& path, const FileSystem::CFileType& type,
                                       unsigned headerVersion, unsigned category)
    : m_file(path), m_meta(CMetaData::kUnknown, CMetaData::kUnknown, wxFileName(path).GetName(),
                           CMetaData::kUnknown, 0, type, wxDateTime::Now(), headerVersion, category) {
    if (m_file.Open(true) != FileSystem::CAtomicFile::kOk)
        return;
    m_writer = std::make_unique<DODIFileOutputStream>(m_file.GetTempPath(), m_meta,
                                                      DODIFileOutputStream::EVersion_1);
}

DOdiOutputVeskFile::~DOdiOutputVeskFile() {
    Discard();
}

void DOdiOutputVeskFile::Discard() {
    m_writer.reset();
    m_file.Discard();
}

bool DOdiOutputVeskFile::IsOpened() const {
    return m_writer && m_writer->IsOk() && m_writer->GetResult() == EResult_Success && !m_failed;
}

uint32_t DOdiOutputVeskFile::GetSize() const {
    return m_writer ? static_cast<uint32_t>(m_writer->GetSize()) : 0;
}

void DOdiOutputVeskFile::WriteBuffer(const uint8_t* bytes, uint32_t count, uint32_t offset) {
    if (!IsOpened() || m_writer->SetPos(offset) != offset || m_writer->Write(bytes, count) != count)
        m_failed = true;
}

bool DOdiOutputVeskFile::Close() {
    if (!IsOpened())
        return false;
    Commit();
    const bool written = !m_failed && m_writer->Close();
    m_writer.reset();
    if (!written || m_file.Commit() != FileSystem::CAtomicFile::kOk) {
        Discard();
        return false;
    }
    return true;
}

bool DOdiInputVeskFile::Open(const wxString& path) {
    m_meta = CMetaData();
    m_reader = std::make_unique<DODIFileInputStream>(path, m_meta, EVerify_Open);
    return IsOpened();
}

bool DOdiInputVeskFile::IsOpened() const {
    return m_reader && m_reader->GetResult() == EResult_Success;
}

uint32_t DOdiInputVeskFile::GetSize() const {
    return IsOpened() ? static_cast<uint32_t>(m_reader->GetSize()) : 0;
}

uint32_t DOdiInputVeskFile::Get(uint8_t* bytes, uint32_t count) {
    return IsOpened() ? static_cast<uint32_t>(m_reader->Read(bytes, count)) : 0;
}

bool DOdiInputVeskFile::ReadPayload(std::vector<uint8_t>& payload) {
    payload.reserve(GetSize());
    AdviseLargeArray(payload.data(), payload.capacity());
    payload.resize(GetSize());
    if (!IsOpened() || (!payload.empty() && m_reader->SetPos(0) < 0))
        return false;
    return payload.empty() || Get(payload.data(), static_cast<uint32_t>(payload.size())) == payload.size();
}

} // namespace Quarn::Codec::Util
