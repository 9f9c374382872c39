/*
 * Fills a report list either with the files of a partition or with the dependencies or users of
 * one file. Both Populate methods clear the list, build an SRow per entry, hand it to AddRow and
 * finish with Adjust, which sets the column widths and, in display mode, the height of the
 * control. AddRow inserts at the top, so the sources are walked backwards. A row's item data
 * points at an SFileSpec owned by m_specs, so rows and specs have to be cleared together.
 */
#include "lib/filemanager/gui/FileListSimple.h"

#include "lib/filemanager/DepWalker.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/filemanager/gui/Colors.h"
#include "lib/filemanager/gui/IconCache.h"
#include "lib/product/Product.h"

#include <algorithm>

namespace Quarn::FileManager::View {

namespace {

constexpr int kNameMin = 50;

constexpr int kLastColumnMin = 32;
const char* const s_kHeadings[CFileListSimple::kColCnt] = {"",     "Slot", "Bank",     "Loc",
                                                           "Name", "Size", "Category", "Info"};

long StyleOf(CFileListSimple::EMode mode) {
    switch (mode) {
    case CFileListSimple::kModeSingle:
    case CFileListSimple::kModeSingle2:
        return wxLC_REPORT | wxLC_SINGLE_SEL;
    case CFileListSimple::kModeDisplay:
        return wxLC_REPORT | wxBORDER_NONE;
    }
    return wxLC_REPORT | wxBORDER_SUNKEN;
}

const Product::SPartition* Description(uint32_t partition) {
    const Product::CProductBase* model = Product::Get();
    return model ? model->GetPartition(partition) : nullptr;
}

// The bytes a file takes on the instrument: whole blocks of the partition.
unsigned OccupiedSize(const CPartProps& props, unsigned size) {
    // Added in 64 bits so that a size near the 32-bit limit does not wrap when the overhead comes
    // on top.
    const uint64_t bytes = uint64_t{size} + props.fileOverhead;
    if (props.blockSize == 0)
        return static_cast<unsigned>(bytes);
    // Rounds up: with 4096-byte blocks and 16 bytes of overhead, 5000 bytes become 5016, then
    // (5016 + 4095) / 4096 = 2 blocks, so 8192. An exact multiple stays as it is.
    return static_cast<unsigned>((bytes + props.blockSize - 1) / props.blockSize * props.blockSize);
}

} // namespace

CFileListSimple::CFileListSimple(wxWindow* parent, wxWindowID id, const wxSize& size, const SConfig& config,
                                 const wxFont& font)
    : wxListView(parent, id, wxDefaultPosition, size, StyleOf(config.m_mode)), m_config(config),
      m_font(font) {
    for (int col = 0; col < kColCnt; ++col)
        InsertColumn(col, s_kHeadings[col], wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);
    // The icon values in SRow, such as Art::kWarning, are indices into this image list, so its
    // order has to match them.
    const std::vector<wxBitmapBundle> icons = Art::CArtProvider::S_Get()->GetBitmapBundleVector16();
    SetSmallImages(wxVector<wxBitmapBundle>(icons.begin(), icons.end()));
    Bind(wxEVT_SIZE, &CFileListSimple::OnSize, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, &CFileListSimple::OnSysColourChanged, this);
}

void CFileListSimple::Clear() {
    m_formatter->Reset();
    m_populated = false;
    m_error = false;
    m_showSlot = false;
    // Rows go before their specs, since the item data holds raw pointers to what m_specs owns; the
    // other order would leave rows pointing at freed memory.
    DeleteAllItems();
    m_specs.clear();
}

void CFileListSimple::Reset() {
    Clear();
}

wxString CFileListSimple::FormatBank(const ICommandEx& cmd, const SFileSpec& spec) {
    const CPartition* partition = Util::GetCachedPartition(cmd, spec.partition);
    if (!partition || spec.bank >= CPartProps::kMaxBanks)
        return wxString();
    return partition->GetProps().banks[spec.bank].GetBankName_UI();
}

wxString CFileListSimple::FormatLocation(const ICommandEx&, const SFileSpec& spec) {
    const Product::SPartition* description = Description(spec.partition);
    return " " + (description ? description->FormatEntry(spec.location) : wxString());
}

wxString CFileListSimple::FormatSize(unsigned size, const SFileSpec& spec) {
    const Product::SPartition* description = Description(spec.partition);
    return " " + (description ? description->FormatSize(size) : wxString());
}

wxString CFileListSimple::FormatCategory(unsigned category, const SFileSpec& spec) {
    const Product::SPartition* description = Description(spec.partition);
    return " " + (description ? description->FormatCategory(category) : wxString());
}

// m_error stays set until Clear, so one failed lookup marks the whole list even if later ones
// succeed.
int CFileListSimple::GetRefs(ICommandEx& cmd, const SFileSpec& spec, std::vector<SFileSpec>& users) {
    const int result = static_cast<int>(Util::CDepWalker(cmd).GetReferences(spec, users));
    if (result != 0)
        m_error = true;
    return result;
}

// The caller picks the size: the partition list passes the occupied size, the dependency and
// reference lists the plain file size. Setting row.spec is what lets GetSelectedItem return the
// row; without it the row has no item data.
void CFileListSimple::FillFileTexts(SRow& row, ICommandEx& cmd, const Protocol::FileTransfer::CFile& file,
                                    unsigned size, bool category) const {
    const SFileSpec& spec = file.GetSpec();
    row.texts[kColBank] = FormatBank(cmd, spec);
    row.texts[kColLoc] = FormatLocation(cmd, spec);
    row.texts[kColName] = file.GetMetaData().GetName();
    row.texts[kColSize] = FormatSize(size, spec);
    if (category)
        row.texts[kColCategory] = FormatCategory(file.GetMetaData().GetCategory(), spec);
    row.spec = std::make_unique<SFileSpec>(spec);
}

void CFileListSimple::Populate(ICommandEx& cmd, unsigned partition) {
    Clear();
    const CPartition* cached = Util::GetCachedPartition(cmd, partition);
    if (cached) {
        // The use check depends on this exact partition name and on the Info column being shown,
        // and costs one reference lookup per file.
        const bool checkUse = m_config.m_showInfo && cached->GetName() == "Samp Lib";
        // AddRow puts each row at the top, so files A, B, C are added as C, B, A and read A, B, C.
        for (auto it = cached->RBegin(); it != cached->REnd(); ++it) {
            const Protocol::FileTransfer::CFile& file = *it->second;
            SRow row;
            row.icon = CIconCache::Get().GetIcon(partition);
            FillFileTexts(row, cmd, file, OccupiedSize(cached->GetProps(), file.GetMetaData().GetSize()),
                          m_config.m_showCategory);
            if (checkUse) {
                std::vector<SFileSpec> users;
                // The result is tested as well as the list, because a failed lookup may leave
                // users empty and a file in use would then be labelled as unused.
                if (GetRefs(cmd, file.GetSpec(), users) == 0 && users.empty())
                    row.texts[kColInfo] = "Not used by any program";
            }
            AddRow(std::move(row));
        }
    }
    Adjust(kPartitionFiles);
    m_populated = true;
}

void CFileListSimple::Populate(const Protocol::FileTransfer::CFile& file, ICommandEx& cmd, EDepMode mode) {
    Clear();
    if (mode == kDependencies) {
        const Product::SPartition* description = Description(file.GetPartition());
        // A named object, so that both sides of the conditional below are lvalues and depInfo can
        // refer to either without a copy.
        const Product::CDepInfo noDeps;
        const Product::CDepInfo& depInfo = description ? description->GetDepInfo() : noDeps;
        m_showSlot = depInfo.hasSlotNames;
        m_slotLabel = depInfo.slotLabel;
        m_depCnt = 0;
        const std::vector<SDepSpec>& deps = file.GetDeps();
        // Counts down without wrapping the unsigned index: three deps give k = 2, 1, 0. k also
        // indexes depInfo.entries, so it must stay the position in deps even when entries are
        // skipped.
        for (size_t k = deps.size(); k-- > 0;) {
            const SDepSpec& dep = deps[k];
            if (dep.partition == 0xFFFFFFFF)
                continue;
            const CPartition* used = Util::GetCachedPartition(cmd, dep.partition);
            const Product::SPartition* usedDescription = Description(dep.partition);
            const Util::CDepSpec depSpec(cmd, dep, used ? used->GetName() : wxString(),
                                         usedDescription ? usedDescription->GetEntityName() : wxString());
            SRow row;
            bool notFound = false;
            // A dep that is not in use still gets a row with its name, but is neither looked up
            // nor counted.
            if (depSpec.IsInUse()) {
                ++m_depCnt;
                CFile* found = nullptr;
                if (depSpec.DoesExist(&found) && found) {
                    FillFileTexts(row, cmd, *found, found->GetMetaData().GetSize(), m_config.m_showCategory);
                } else {
                    row.texts[kColName] = "Not found: " + depSpec.GetName();
                    row.highlight = true;
                    notFound = true;
                }
            }
            // Replaces the file name that FillFileTexts may have set with the dep's own name. A
            // dep that was found is still highlighted when its sub deps are not in order.
            if (!notFound) {
                if (depSpec.HasSubDep() && !depSpec.IsSubDepsOk()) {
                    row.texts[kColName] = depSpec.GetName() + " missing piano/sample";
                    row.highlight = true;
                } else {
                    row.texts[kColName] = depSpec.GetName();
                }
            }
            // A file may carry more deps than the description has entries for; the Slot cell of
            // such a row stays blank.
            if (depInfo.hasSlotNames && k < depInfo.count)
                row.texts[kColSlot] = depInfo.slotNames[static_cast<size_t>(depInfo.entries[k].slotIndex)];
            row.icon = CIconCache::Get().GetIcon(dep.partition);
            AddRow(std::move(row));
        }
    } else if (mode == kReferences) {
        std::vector<SFileSpec> users;
        GetRefs(cmd, file.GetSpec(), users);
        m_depCnt = static_cast<uint32_t>(users.size());
        for (auto it = users.rbegin(); it != users.rend(); ++it) {
            const CPartition* partition = Util::GetCachedPartition(cmd, it->partition);
            CFile* user = nullptr;
            SRow row;
            // The error row gets no spec, so it cannot be returned as a selected file, though its
            // user is still counted in m_depCnt.
            if (!partition || partition->GetFile(*it, &user) != 0 || !user) {
                row.icon = Art::kWarning;
                row.texts[kColName] = "ERROR: refPart.GetFile failed";
            } else {
                row.icon = CIconCache::Get().GetIcon(it->partition);
                FillFileTexts(row, cmd, *user, user->GetMetaData().GetSize(), true);
            }
            AddRow(std::move(row));
        }
    }
    Adjust(mode);
    m_populated = true;
}

wxColour CFileListSimple::ParentBackground() const {
    return GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour();
}

void CFileListSimple::AddRow(SRow row) {
    wxListItem item;
    item.SetId(0);
    item.SetImage(row.icon);
    item.SetFont(m_font);
    if (m_config.m_mode == kModeDisplay)
        item.SetBackgroundColour(ParentBackground());
    // The highlight outranks the alternate row colour, and both override the parent background set
    // for display mode.
    if (row.highlight)
        item.SetBackgroundColour(CColors::S_Get().Get(CColors::kWarningRow));
    else if (m_formatter->IsAltRowColor())
        item.SetBackgroundColour(m_formatter->GetRowColor());
    const long index = InsertItem(item);
    if (row.spec) {
        // The address is taken before the move. It stays valid while m_specs grows, because the
        // vector moves the unique_ptrs and not the specs.
        SetItemPtrData(index, reinterpret_cast<wxUIntPtr>(row.spec.get()));
        m_specs.push_back(std::move(row.spec));
    }
    // The entries must follow the column order. Slot text is set in every case; Adjust hides that
    // column by giving it zero width.
    const bool shown[kColCnt] = {false,
                                 true,
                                 m_config.m_showBank,
                                 true,
                                 true,
                                 m_config.m_showSize,
                                 m_config.m_showCategory,
                                 m_config.m_showInfo};
    for (int col = kColSlot; col < kColCnt; ++col)
        if (shown[col])
            SetItem(index, col, row.texts[static_cast<size_t>(col)]);
}

// Null means no selection or a row without a spec. The pointer lives only until the next Clear or
// Populate, so copy the spec to keep it.
const SFileSpec* CFileListSimple::GetSelectedItem() const {
    const long first = GetFirstSelected();
    return first == -1 ? nullptr : reinterpret_cast<const SFileSpec*>(GetItemData(first));
}

void CFileListSimple::GetSelectedItems(std::vector<SFileSpec>& specs) const {
    for (long row = GetFirstSelected(); row != -1; row = GetNextSelected(row))
        if (const auto* spec = reinterpret_cast<const SFileSpec*>(GetItemData(row)))
            specs.push_back(*spec);
}

void CFileListSimple::EnableMultiSelection(bool on) {
    long style = GetWindowStyleFlag() & ~wxLC_SINGLE_SEL;
    if (!on)
        style |= wxLC_SINGLE_SEL;
    SetWindowStyleFlag(style);
}

// Keeps the wider of contents and heading: contents of 80 pixels and a heading of 45 give 80.
void CFileListSimple::FitColumn(int col) {
    SetColumnWidth(col, wxLIST_AUTOSIZE);
    const int contents = GetColumnWidth(col);
    SetColumnWidth(col, wxLIST_AUTOSIZE_USEHEADER);
    if (GetColumnWidth(col) < contents)
        SetColumnWidth(col, contents);
}

void CFileListSimple::Adjust(EDepMode mode) {
    const bool display = m_config.m_mode == kModeDisplay;
    // An empty display list is hidden whole; the Show below brings it back once a later Populate
    // adds rows.
    if (display && GetItemCount() == 0) {
        Hide();
    } else {
        wxListItem slot;
        slot.SetText(mode == kDependencies && m_showSlot ? m_slotLabel : wxString("Slot"));
        SetColumn(kColSlot, slot);
        if (mode == kDependencies && m_showSlot)
            FitColumn(kColSlot);
        else
            SetColumnWidth(kColSlot, 0);
        Show();
        SetBackgroundColour(ParentBackground());
        FitColumn(kColIcon);
        if (m_config.m_showBank)
            FitColumn(kColBank);
        else
            SetColumnWidth(kColBank, 0);
        FitColumn(kColLoc);
        FitColumn(kColName);
        const bool shown[] = {m_config.m_showSize, m_config.m_showCategory, m_config.m_showInfo};
        for (int col = kColSize; col <= kColInfo; ++col)
            if (shown[col - kColSize])
                FitColumn(col);
            else
                SetColumnWidth(col, 0);
        if (display) {
            Disable();
            wxRect last;
            if (GetItemRect(GetItemCount() - 1, last)) {
                // The rows' rectangles lie below the header; the list takes their full height.
                const int height = last.GetBottom() + GetClientAreaOrigin().y + 1;
                const wxSize size(GetSize().GetWidth(), height);
                // Equal minimum and maximum heights keep a sizer from stretching the list.
                // GetBottom is inclusive, hence the + 1 above: a bottom of 119 and an origin of 24
                // give 144.
                SetMinSize(wxSize(-1, height));
                SetMaxSize(wxSize(-1, height));
                SetSize(size);
            }
        }
    }
    if (display) {
        int widths = 0;
        for (int col = kColIcon; col <= kColName; ++col)
            widths += GetColumnWidth(col);
        // Name takes what the columns before it leave: with a client width of 400 and 300 in use,
        // 120 of it by Name, it gets 400 - 180 = 220, but never less than kNameMin.
        const int client = GetClientSize().GetWidth();
        if (widths != client)
            SetColumnWidth(kColName, std::max(kNameMin, client - (widths - GetColumnWidth(kColName))));
    } else {
        FitNameColumn();
        StretchLastCol();
    }
}

// Only narrows Name and leaves spare room alone; StretchLastCol gives that to the last column, so
// Adjust calls it second.
void CFileListSimple::FitNameColumn() {
    int others = 0;
    for (int col = 0; col < GetColumnCount(); ++col)
        if (col != kColName)
            others += GetColumnWidth(col);
    const int room = GetClientSize().GetWidth() - others;
    if (GetColumnWidth(kColName) > room)
        SetColumnWidth(kColName, std::max(kNameMin, room));
}

void CFileListSimple::StretchLastCol() {
    const int last = GetColumnCount() - 1;
    int others = 0;
    for (int col = 0; col < last; ++col)
        others += GetColumnWidth(col);
    const int width = GetClientSize().GetWidth() - others;
    // With 500 pixels and 450 used by the others the last column gets 50; with 480 used it gets
    // kLastColumnMin. This also widens an Info column that Adjust had set to zero.
    SetColumnWidth(last, width < kLastColumnMin + 1 ? kLastColumnMin : width);
}

void CFileListSimple::OnSize(wxSizeEvent& event) {
    // Display mode keeps the widths that Adjust worked out.
    if (m_config.m_mode != kModeDisplay)
        StretchLastCol();
    event.Skip();
}

void CFileListSimple::OnSysColourChanged(wxSysColourChangedEvent& event) {
    CColors::S_Get().FollowAppearance();
    // The parent's colour was copied when the list was filled, so it does not follow a theme
    // change by itself and is set again here.
    SetBackgroundColour(ParentBackground());
    for (long row = 0; row < GetItemCount(); ++row) {
        if (m_config.m_mode == kModeDisplay)
            SetItemBackgroundColour(row, ParentBackground());
        else if (m_formatter->IsAltRowColor())
            SetItemBackgroundColour(row, m_formatter->GetRowColor());
    }
    event.Skip();
}

} // namespace Quarn::FileManager::View
