#include "lib/codec/util/VeskFile.h"

#include "lib/codec/LargeArray.h"
#include "lib/foundation/filesystem/FileSystemFix.h"

#include <wx/filename.h>

namespace Quarn::Codec::Util {

using namespace FileStream;

DOdiOutputVeskFile::DOdiOutputVeskFile(const wxString& path, const FileSystem::CFileType& type,
                                       unsigned headerVersion, unsigned category)
    : m_target(path), m_meta(CMetaData::kUnknown, CMetaData::kUnknown, wxFileName(path).GetName(),
                             CMetaData::kUnknown, 0, type, wxDateTime::Now(), headerVersion, category) {
    // A uniquely named file in the target's folder, so the final rename stays on one file system.
    m_temp = wxFileName::CreateTempFileName(path + ".part");
    if (m_temp.empty())
        return;
    m_writer = std::make_unique<DODIFileOutputStream>(m_temp, m_meta, DODIFileOutputStream::EVersion_1);
}

DOdiOutputVeskFile::~DOdiOutputVeskFile() {
    Discard();
}

void DOdiOutputVeskFile::Discard() {
    m_writer.reset();
    if (!m_temp.empty())
        FileSystem::Fix_RemoveFile(m_temp);
    m_temp.clear();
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
    // Temporary files are private to their owner; the sample file is an ordinary one.
    if (written)
        wxFileName(m_temp).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_GROUP_READ |
                                          wxPOSIX_OTHERS_READ);
    if (!written || !FileSystem::Fix_RenameFile(m_temp, m_target)) {
        Discard();
        return false;
    }
    m_temp.clear();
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
