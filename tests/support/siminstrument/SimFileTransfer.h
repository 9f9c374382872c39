#pragma once

#include "lib/protocol/filetransfer/FileTransferBase.h"
#include "tests/support/siminstrument/SimFamily.h"

#include <optional>
#include <utility>
#include <vector>

namespace TestSupport::Sim {

// The file-transfer family: partitions, banks and files of the model, created, written,
// read, copied, erased and described as the host asks. The host's requests address the
// partition it opened with Begin.
class CSimFileTransfer : public Dufa::Protocol::FileTransfer::CFileTransferBase {
public:
    explicit CSimFileTransfer(SFamilyContext context);

    // Blocks one erase-status query advances a running erase by (0: a quarter of the total).
    uint32_t eraseStep = 0;
    // Every file write received: offset and length.
    std::vector<std::pair<uint32_t, uint32_t>> writes;
    // Every file read answered: offset and length.
    std::vector<std::pair<uint32_t, uint32_t>> reads;

    // Unsolicited notices, sent when the host switched them on for the partition.
    void NoticePartition(uint32_t partition);
    void NoticeBank(uint32_t partition, uint32_t bank);
    void NoticeFile(uint32_t partition, uint32_t bank, uint32_t location);
    int OpenPartition() const { return m_open; }

    void OnInvalidate(const FT::CInvalidatePart&) override {}
    void OnInvalidate(const FT::CInvalidateBank&) override {}
    void OnInvalidate(const FT::CInvalidateFile&) override {}
    void OnRequest(const FT::CQryPartList& msg) override;
    void OnRequest(const FT::CQryBankList& msg) override;
    void OnRequest(const FT::CReqBegin& msg) override;
    void OnRequest(const FT::CReqEnd& msg) override;
    void OnRequest(const FT::CQryPartState& msg) override;
    void OnRequest(const FT::CReqFileCreate& msg) override;
    void OnRequest(const FT::CReqFileOpen& msg) override;
    void OnRequest(const FT::CReqFileClose& msg) override;
    void OnRequest(const FT::CReqFileWrite& msg) override;
    void OnRequest(const FT::CReqFileRead& msg) override;
    void OnRequest(const FT::CReqFileDelete& msg) override;
    void OnRequest(const FT::CReqFileCopy& msg) override;
    void OnRequest(const FT::CReqFileMove& msg) override;
    void OnRequest(const FT::CReqFileSwap& msg) override;
    void OnRequest(const FT::CReqFileRename& msg) override;
    void OnRequest(const FT::CQryFileIterate& msg) override;
    void OnRequest(const FT::CQryFileInfo& msg) override;
    void OnRequest(const FT::CReqEraseBlock& msg) override;
    void OnRequest(const FT::CReqEraseAll& msg) override;
    void OnRequest(const FT::CQryEraseStatus& msg) override;
    void OnRequest(const FT::CReqEraseCancel& msg) override;
    void OnRequest(const FT::CReqReset& msg) override;
    void OnRequest(const FT::CReqInvalidateEnable& msg) override;
    void OnRequest(const FT::CQryFileGetDependency& msg) override;
    void OnRequest(const FT::CReqFileSetFocus& msg) override;
    void OnRequest(const FT::CQryFileGetFocus& msg) override;
    void OnRequest(const FT::CReqFileSetCategory& msg) override;
    void OnRequest(const FT::CReqFileSetDependency& msg) override;
    void OnRequest(const FT::CReqFileConvert& msg) override;
    void OnRequest(const FT::CQryContentVersion& msg) override;
    // The instrument receives no replies.
    void OnReply(const FT::CRpyPartList&) override {}
    void OnReply(const FT::CRpyBankList&) override {}
    void OnReply(const FT::CAckBegin&) override {}
    void OnReply(const FT::CAckEnd&) override {}
    void OnReply(const FT::CRpyPartState&) override {}
    void OnReply(const FT::CAckFileCreate&) override {}
    void OnReply(const FT::CAckFileOpen&) override {}
    void OnReply(const FT::CAckFileClose&) override {}
    void OnReply(const FT::CAckFileWrite&) override {}
    void OnReply(const FT::CAckFileRead&) override {}
    void OnReply(const FT::CAckFileDelete&) override {}
    void OnReply(const FT::CAckFileCopy&) override {}
    void OnReply(const FT::CAckFileMove&) override {}
    void OnReply(const FT::CAckFileSwap&) override {}
    void OnReply(const FT::CAckFileRename&) override {}
    void OnReply(const FT::CRpyFileIterate&) override {}
    void OnReply(const FT::CRpyFileInfo&) override {}
    void OnReply(const FT::CAckEraseBlock&) override {}
    void OnReply(const FT::CAckEraseAll&) override {}
    void OnReply(const FT::CRpyEraseStatus&) override {}
    void OnReply(const FT::CAckEraseCancel&) override {}
    void OnReply(const FT::CAckReset&) override {}
    void OnReply(const FT::CAckInvalidateEnable&) override {}
    void OnReply(const FT::CRpyFileGetDependency&) override {}
    void OnReply(const FT::CAckFileSetFocus&) override {}
    void OnReply(const FT::CRpyFileGetFocus&) override {}
    void OnReply(const FT::CAckFileSetCategory&) override {}
    void OnReply(const FT::CAckFileSetDependency&) override {}
    void OnReply(const FT::CAckFileConvert&) override {}
    void OnReply(const FT::CRpyContentVersion&) override {}

private:
    struct SErase {
        uint32_t total = 0;
        uint32_t done = 0;
        bool format = false;
    };

    // The result a fault forces on the request at hand.
    std::optional<uint32_t> Forced() const;
    // Answers the reply with the forced result, if any; answers whether it did.
    template <typename TReply> bool AnswerForced(TReply& reply);
    // Answers a request about one file: not found, or found and changed as asked.
    template <typename TReply, typename TChange>
    void AnswerFile(TReply& reply, uint32_t bank, uint32_t location, TChange change);
    template <typename TRequest, typename TReply> void CopyOrMove(const TRequest& msg, bool move);
    FT::SFileSpec Address(uint32_t bank, uint32_t location) const;
    SPartition* Open();
    // The requested location when it is free, else the first free one of the bank.
    std::optional<uint32_t> FreeLocation(uint32_t bank, uint32_t location);
    uint32_t Blocks(const SFile& file);
    void Remove(const FT::SFileSpec& spec);

    SFamilyContext m_context;
    int m_open = -1;
    std::optional<FT::SFileSpec> m_writing;
    bool m_writeEnded = false;
    std::optional<FT::SFileSpec> m_reading;
    std::optional<SErase> m_erase;
};

} // namespace TestSupport::Sim
