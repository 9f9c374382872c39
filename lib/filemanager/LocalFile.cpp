#include "lib/filemanager/LocalFile.h"

#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/product/Product.h"
#include "lib/product/SanityCheck.h"
#include "lib/protocol/filetransfer/WireName.h"

namespace Quarn::FileManager {

using namespace FileStream;

namespace {

const char kAppName[] = "Vesk Sample Editor";
const char kNoError[] = "No error";

} // namespace

CLocalFilePtr CLocalFile::S_GetPtr() {
    CLocalFile* file = new CLocalFile();
    file->m_refCnt = 1;
    return CLocalFilePtr(file, CLocalFilePtr::SAdopt());
}

CLocalFilePtr CLocalFile::S_GetPtr(const wxString& path) {
    CLocalFile* file = new CLocalFile(path);
    file->m_refCnt = 1;
    return CLocalFilePtr(file, CLocalFilePtr::SAdopt());
}

CLocalFile::~CLocalFile() {
    Dispose();
}

CMetaData& CLocalFile::GetMetaData(EResult* result) {
    if (!m_meta) {
        CreateStream(EVerify_Deferred);
        Close();
    }
    if (result)
        *result = m_result;
    return *m_meta;
}

CVeskFileInputStreamBase* CLocalFile::Open(EResult* result, EVerify verify) {
    if (!m_stream || (verify == EVerify_Open && !m_crcSettled)) {
        Dispose();
        CreateStream(verify);
    }
    Open();
    if (result)
        *result = m_result;
    return m_stream.get();
}

EResult CLocalFile::Open() {
    if (!m_stream || m_stream->IsOpen() || m_result != EResult_Success)
        return m_result;
    m_result = m_stream->Open();
    if (m_result != EResult_Success)
        m_errorText = FileStream::GetErrorString(m_result);
    return m_result;
}

void CLocalFile::Close() {
    if (m_stream && m_stream->IsOpen())
        m_stream->Close();
}

void CLocalFile::Dispose() {
    // The stream refers to the metadata it filled, so it goes first.
    Close();
    m_stream.reset();
    m_meta.reset();
    m_streamHook = nullptr;
}

void CLocalFile::CreateStream(EVerify verify) {
    Dispose();
    m_errorText = kNoError;
    m_meta = std::make_unique<CMetaData>();
    CVeskFileInputStreamBase* stream = nullptr;
    m_result = CVeskFileInput(GetFullPath())
                   .CreateStream(&stream, *m_meta, *Product::Get()->GetLocationConverter(), verify);
    m_stream.reset(stream);
    if (m_result != EResult_Success) {
        m_errorText = FileStream::GetErrorString(m_result);
        return;
    }
    // The file is known by the name the instrument keeps of it: a longer one reaches it cut, and a
    // transfer replaces, and finds again, the file of that name.
    m_meta->SetName(Protocol::FileTransfer::KeptName(m_meta->GetName()));
    if (verify == EVerify_Deferred) {
        m_streamHook = m_meta->GetLazyCRC();
        m_meta->SetLazyCRC(this);
    } else {
        m_crcSettled = true;
        m_meta->SetLazyCRC(nullptr);
    }
}

EResult CLocalFile::LazyCRC_GetCRC(unsigned int* crc) {
    *crc = CMetaData::kUnknown;
    const bool wasOpen = m_stream && m_stream->IsOpen();
    if (Open() != EResult_Success || !m_streamHook)
        return m_result;
    m_result = m_streamHook->LazyCRC_GetCRC(crc);
    if (m_result == EResult_Success)
        m_crcSettled = true;
    if (!wasOpen)
        Close();
    return m_result;
}

void CLocalFile::Reset() {
    Dispose();
    m_result = EResult_Error;
    m_errorText = kNoError;
    m_crcSettled = false;
}

bool CLocalFile::Remove() {
    Reset();
    return FileSystem::CFile::Remove();
}

wxString CLocalFile::GetErrorStringLong() const {
    wxString text = "Unable to open file " + GetFullName() + ": " + m_errorText;
    if (m_result == EResult_Version)
        text += wxString("\n\nPlease make sure that you are running the latest version of ") + kAppName +
                ", and try again.\n\nSoftware updates are found at " + Product::kMakerWebAddress + ".";
    return text;
}

CLocalFilePtr::CLocalFilePtr() {
    static const std::unique_ptr<CLocalFile> s_dummy(new CLocalFile());
    m_file = s_dummy.get();
    // The dummy holds a count of its own, so no reference ever deletes it.
    if (m_file->m_refCnt == 0)
        m_file->m_refCnt = 1;
    ++m_file->m_refCnt;
}

CLocalFilePtr::CLocalFilePtr(CLocalFile* file) : m_file(file) {
    ++m_file->m_refCnt;
}

CLocalFilePtr::CLocalFilePtr(const CLocalFilePtr& other) : CLocalFilePtr(other.m_file) {}

CLocalFilePtr& CLocalFilePtr::operator=(const CLocalFilePtr& other) {
    ++other.m_file->m_refCnt;
    Release();
    m_file = other.m_file;
    return *this;
}

CLocalFilePtr::~CLocalFilePtr() {
    Release();
}

namespace {

// Out of line: with the deletion inlined into a sort of references, the optimiser takes the
// counted reads of files still shared for reads after their end.
[[gnu::noinline]] void Delete(CLocalFile* file) {
    delete file;
}

} // namespace

void CLocalFilePtr::Release() {
    if (--m_file->m_refCnt == 0)
        Delete(m_file);
}

} // namespace Quarn::FileManager
