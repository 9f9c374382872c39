#pragma once

// A "Connect Instrument" list without a window: it keeps the rows it is given and, when
// shown, answers from a script as the user would, then hides again.

#include "lib/protocolmanager/IProbeListDialog.h"

#include <functional>
#include <vector>

namespace ProtocolManagerTest {

class CScriptedProbeList : public Quarn::ProtocolManager::IProbeListDialog {
public:
    // What the user does while the list is shown.
    using FAnswer = std::function<void(CScriptedProbeList& list)>;

    void SetInterface(Quarn::ProtocolManager::IProbeDialog* listener) override { this->listener = listener; }
    void Clear() override { rows.clear(); }
    void Add(const SListEntry& entry) override { rows.push_back(entry); }
    bool Dialog_IsShown() const override { return shown; }
    void Dialog_Hide() override { shown = false; }
    void Dialog_ShowModal() override {
        ++showCount;
        shownRows = rows;
        shown = true;
        if (answer)
            answer(*this);
        shown = false;
    }

    // The row of the product name, or null.
    const SListEntry* Row(const wxString& start) const {
        for (const SListEntry& row : rows)
            if (row.text.StartsWith(start))
                return &row;
        return nullptr;
    }

    Quarn::ProtocolManager::IProbeDialog* listener = nullptr;
    std::vector<SListEntry> rows;
    // The rows when the list was last shown.
    std::vector<SListEntry> shownRows;
    bool shown = false;
    int showCount = 0;
    FAnswer answer;
};

} // namespace ProtocolManagerTest
