#pragma once

// The page that shows how much memory each partition must free and offers to free it by
// hand or to delete the suggested files: page 2 of the bundle download wizard, and the
// body of the auto-delete dialog of the repair of missing sounds.

#include "lib/widget/Geometry.h"
#include "lib/widget/StaticText.h"

#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace Quarn::FileManager::Util {

class CRestore;

enum EAutoDeletePageMode : int32_t {
    kAutoDeletePageMode_Dialog = 0,
    kAutoDeletePageMode_Bundle = 1,
};

// The page's owner.
class IAutoDelete {
public:
    // True exactly when the suggested deletions cover what must be freed.
    virtual void AutoDelete_AllowNext(bool allow) = 0;
    // The user switched options; the page has refreshed itself.
    virtual void AutoDelete_OnChange() = 0;
};

class CAutoDeletePage : public wxPanel {
public:
    CAutoDeletePage(EAutoDeletePageMode mode, IAutoDelete* callback, wxWindow* parent, CRestore* restore,
                    Widget::CCoord border, wxSize size, const wxString& entityName,
                    const wxString& dependencyPlural);

    // Fills texts, icons and options from the restore object's suggestions; an empty list
    // leaves the page as it is.
    void Populate();
    bool IsDownloadOnlyPrograms() const;
    bool IsResolveManually() const;
    void OnSelectionChanged(wxCommandEvent& event);

private:
    void Create_Header(wxBoxSizer* sizer);
    void Create_Status(wxBoxSizer* sizer);
    void Create_Mode(wxBoxSizer* sizer);
    bool IsBundle() const { return m_mode == kAutoDeletePageMode_Bundle; }
    wxString SizesText() const;

    wxStaticBitmap* m_headerIcon = nullptr;
    wxStaticBitmap* m_statusIcon = nullptr;
    wxStaticBitmap* m_optionIcon = nullptr;
    Widget::CStaticText* m_introText = nullptr;
    Widget::CStaticText* m_sizesText = nullptr;
    Widget::CStaticText* m_optionText = nullptr;
    wxRadioButton* m_firstOption = nullptr;
    wxRadioButton* m_secondOption = nullptr;
    IAutoDelete* m_callback;
    CRestore* m_restore;
    EAutoDeletePageMode m_mode;
    wxString m_entityName;
    wxString m_dependencyPlural;
    Widget::CCoord m_border;
    wxSize m_size;
    // The header's text column, which the status joins in bundle mode.
    wxBoxSizer* m_headerColumn = nullptr;
};

} // namespace Quarn::FileManager::Util
