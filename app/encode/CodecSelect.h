#pragma once

#include "app/project/OutputCodec.h"
#include "lib/codec/Codec.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// The one table of the sample formats a project can be encoded into, one row per output-codec
// value. Built on first use, read-only afterwards. Main thread only.
class CCodecSelect {
public:
    struct SCodecEntry {
        wxString m_label = "Default";
        Quarn::Codec::SCodec m_codec;
    };

    static CCodecSelect* S_Get();
    // Deletes the table; the next S_Get builds it again.
    static void S_Destroy();

    // Throws std::out_of_range for a value past the last row.
    const Quarn::Codec::SCodec& GetCodec(Project::EOutputCodec codec) const;
    // Replaces the array's contents with the labels in table order.
    void GetStrings(wxArrayString& strings) const;

private:
    CCodecSelect();

    std::vector<SCodecEntry> m_entries;
};
