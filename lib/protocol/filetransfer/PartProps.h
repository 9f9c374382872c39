#pragma once

#include <wx/string.h>

#include <array>

namespace Quarn::Protocol::FileTransfer {

// One bank of a partition. The file-system name is the display name made fit to be a
// folder name.
class CBankProps {
public:
    unsigned int GetEntryCnt() const { return m_entryCount; }
    void SetEntryCnt(unsigned int count) { m_entryCount = count; }
    wxString GetBankName_UI() const { return m_nameUI; }
    wxString GetBankName_FS() const { return m_nameFS; }
    // Sets the display name and the file-system name made from it.
    void SetBankName(const wxString& name);
    void SetBankName_UI(const wxString& name) { m_nameUI = name; }

    // Every "/" becomes "_", and the name cannot step out of its folder.
    static void S_MakeNameFS(wxString& name);

private:
    unsigned int m_entryCount = 0;
    wxString m_nameFS = "Undefined";
    wxString m_nameUI = "Undefined";
};

// The properties of a partition from the partition list and its bank list.
class CPartProps {
public:
    static constexpr unsigned int kMaxBanks = 32;

    unsigned int bankCount = 0;
    unsigned int blockSize = 0;
    unsigned int fileOverhead = 0;
    unsigned int writeAlign = 0;
    unsigned int spare = 0;
    // flag0 to flag7 of the partition list. flag6: the instrument accepts only some
    // characters in names; flag7: names need not be unique.
    std::array<bool, 8> flags{};
    bool extraFlag = false; // not filled from the partition list
    bool flag8 = false;
    bool eraseSupported = false;
    bool depsSupported = false;
    bool crcValid = false;
    bool flagLast = false;
    wxString name = "Undefined";
    std::array<CBankProps, kMaxBanks> banks{};
};

// A partition as the file-transfer client keeps it: its place in the partition list,
// its properties and the counts of its last state reply.
struct CPartInfo {
    int index = -1;
    CPartProps props;
    unsigned int fileCount = 0;
    unsigned int freeBlocks = 0;
    unsigned int otherBlocks1 = 0;
    unsigned int deletedBlocks = 0;
    unsigned int otherBlocks2 = 0;
};

} // namespace Quarn::Protocol::FileTransfer
