#pragma once

#include "lib/protocol/filetransfer/FileTransferTypes.h"
#include "lib/protocol/port/Port.h"

namespace Dufa::Protocol::FileTransfer {

class CInvalidatePart;
class CInvalidateBank;
class CInvalidateFile;
class CQryPartList;
class CQryBankList;
class CReqBegin;
class CReqEnd;
class CQryPartState;
class CReqFileCreate;
class CReqFileOpen;
class CReqFileClose;
class CReqFileWrite;
class CReqFileRead;
class CReqFileDelete;
class CReqFileCopy;
class CReqFileMove;
class CReqFileSwap;
class CReqFileRename;
class CQryFileIterate;
class CQryFileInfo;
class CReqEraseBlock;
class CReqEraseAll;
class CQryEraseStatus;
class CReqEraseCancel;
class CReqReset;
class CReqInvalidateEnable;
class CQryFileGetDependency;
class CReqFileSetFocus;
class CQryFileGetFocus;
class CReqFileSetCategory;
class CReqFileSetDependency;
class CReqFileConvert;
class CQryContentVersion;
class CRpyPartList;
class CRpyBankList;
class CAckBegin;
class CAckEnd;
class CRpyPartState;
class CAckFileCreate;
class CAckFileOpen;
class CAckFileClose;
class CAckFileWrite;
class CAckFileRead;
class CAckFileDelete;
class CAckFileCopy;
class CAckFileMove;
class CAckFileSwap;
class CAckFileRename;
class CRpyFileIterate;
class CRpyFileInfo;
class CAckEraseBlock;
class CAckEraseAll;
class CRpyEraseStatus;
class CAckEraseCancel;
class CAckReset;
class CAckInvalidateEnable;
class CRpyFileGetDependency;
class CAckFileSetFocus;
class CRpyFileGetFocus;
class CAckFileSetCategory;
class CAckFileSetDependency;
class CAckFileConvert;
class CRpyContentVersion;

// The file-transfer protocol (id 12, versions 3 to 10): partitions, banks and files of
// the instrument's memory. The version member is written into every frame and alone
// selects the version-dependent layouts, also of received frames. The host client
// derives it.
class CFileTransferBase : public Port::CProtocolBase {
public:
    CFileTransferBase(Port::CPortBase* port, EVersion version);
    ~CFileTransferBase() override;

    // Frames of an unsupported version, unknown messages and bodies that do not hold
    // their fields are dropped without a word.
    void OnReceive(const CBitStreamI& in, const Port::SInfoI& info) override;
    Port::EProtocolID GetProtocolID() const override { return Port::kProtocolFileTransfer; }

    virtual void OnInvalidate(const CInvalidatePart& msg) = 0;
    virtual void OnInvalidate(const CInvalidateBank& msg) = 0;
    virtual void OnInvalidate(const CInvalidateFile& msg) = 0;

    virtual void OnRequest(const CQryPartList& msg) = 0;
    virtual void OnRequest(const CQryBankList& msg) = 0;
    virtual void OnRequest(const CReqBegin& msg) = 0;
    virtual void OnRequest(const CReqEnd& msg) = 0;
    virtual void OnRequest(const CQryPartState& msg) = 0;
    virtual void OnRequest(const CReqFileCreate& msg) = 0;
    virtual void OnRequest(const CReqFileOpen& msg) = 0;
    virtual void OnRequest(const CReqFileClose& msg) = 0;
    virtual void OnRequest(const CReqFileWrite& msg) = 0;
    virtual void OnRequest(const CReqFileRead& msg) = 0;
    virtual void OnRequest(const CReqFileDelete& msg) = 0;
    virtual void OnRequest(const CReqFileCopy& msg) = 0;
    virtual void OnRequest(const CReqFileMove& msg) = 0;
    virtual void OnRequest(const CReqFileSwap& msg) = 0;
    virtual void OnRequest(const CReqFileRename& msg) = 0;
    virtual void OnRequest(const CQryFileIterate& msg) = 0;
    virtual void OnRequest(const CQryFileInfo& msg) = 0;
    virtual void OnRequest(const CReqEraseBlock& msg) = 0;
    virtual void OnRequest(const CReqEraseAll& msg) = 0;
    virtual void OnRequest(const CQryEraseStatus& msg) = 0;
    virtual void OnRequest(const CReqEraseCancel& msg) = 0;
    virtual void OnRequest(const CReqReset& msg) = 0;
    virtual void OnRequest(const CReqInvalidateEnable& msg) = 0;
    virtual void OnRequest(const CQryFileGetDependency& msg) = 0;
    virtual void OnRequest(const CReqFileSetFocus& msg) = 0;
    virtual void OnRequest(const CQryFileGetFocus& msg) = 0;
    virtual void OnRequest(const CReqFileSetCategory& msg) = 0;
    virtual void OnRequest(const CReqFileSetDependency& msg) = 0;
    virtual void OnRequest(const CReqFileConvert& msg) = 0;
    virtual void OnRequest(const CQryContentVersion& msg) = 0;

    virtual void OnReply(const CRpyPartList& msg) = 0;
    virtual void OnReply(const CRpyBankList& msg) = 0;
    virtual void OnReply(const CAckBegin& msg) = 0;
    virtual void OnReply(const CAckEnd& msg) = 0;
    virtual void OnReply(const CRpyPartState& msg) = 0;
    virtual void OnReply(const CAckFileCreate& msg) = 0;
    virtual void OnReply(const CAckFileOpen& msg) = 0;
    virtual void OnReply(const CAckFileClose& msg) = 0;
    virtual void OnReply(const CAckFileWrite& msg) = 0;
    virtual void OnReply(const CAckFileRead& msg) = 0;
    virtual void OnReply(const CAckFileDelete& msg) = 0;
    virtual void OnReply(const CAckFileCopy& msg) = 0;
    virtual void OnReply(const CAckFileMove& msg) = 0;
    virtual void OnReply(const CAckFileSwap& msg) = 0;
    virtual void OnReply(const CAckFileRename& msg) = 0;
    virtual void OnReply(const CRpyFileIterate& msg) = 0;
    virtual void OnReply(const CRpyFileInfo& msg) = 0;
    virtual void OnReply(const CAckEraseBlock& msg) = 0;
    virtual void OnReply(const CAckEraseAll& msg) = 0;
    virtual void OnReply(const CRpyEraseStatus& msg) = 0;
    virtual void OnReply(const CAckEraseCancel& msg) = 0;
    virtual void OnReply(const CAckReset& msg) = 0;
    virtual void OnReply(const CAckInvalidateEnable& msg) = 0;
    virtual void OnReply(const CRpyFileGetDependency& msg) = 0;
    virtual void OnReply(const CAckFileSetFocus& msg) = 0;
    virtual void OnReply(const CRpyFileGetFocus& msg) = 0;
    virtual void OnReply(const CAckFileSetCategory& msg) = 0;
    virtual void OnReply(const CAckFileSetDependency& msg) = 0;
    virtual void OnReply(const CAckFileConvert& msg) = 0;
    virtual void OnReply(const CRpyContentVersion& msg) = 0;
};

} // namespace Dufa::Protocol::FileTransfer
