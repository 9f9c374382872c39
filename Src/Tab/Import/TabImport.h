#pragma once

#include "Src/Tab/TabBase.h"
#include "app/audio/Types.h"
#include "app/import/Importer.h"

#include <wx/arrstr.h>

#include <memory>
#include <optional>
#include <vector>

class CAudioFileList;
class CGraphMarkerEvent;
class CGraphMouseEvent;
class CPnlGraphXAxisManager;
class CPnlGraphYAxisManager;
class CPnlWaveGraph;
class CRegistry;
class CSpinCtrl;
class CSpinCtrlNote;
class CTopPanel;
class wxBrush;
class wxButton;
class wxCheckBox;
class wxPen;
class wxRadioButton;
class wxSpinButton;
class wxSpinEvent;
class wxMenu;
class wxTextCtrl;
namespace Quarn::Widget {
class CStaticText;
}
namespace VAudio {
class CAThumbFile;
}

// The expert page "Audio File/Assign": the project's audio files, the focused file's
// waveform with one coloured region per stroke cut from it, and the ways files and
// parts of files become strokes (one per file, several per file, a mouse selection).
// It is the importers' progress sink. Built from the layout "ID_DIALOG"; the view
// controller keeps it hidden in simple mode and still calls its public operations.
// Main thread only; an import blocks input and lets the event loop run for Cancel.
class CTabImport : public CTabBase, public IImportProgress {
public:
    CTabImport();
    ~CTabImport() override;

    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    void OnProjectOpen(const Project::CProject& project) override;
    void OnProjectClose(const Project::CProject& project) override;
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override;

    // The importers' sink: the global progress and its status line.
    bool SetProgress(int percent) override;
    void SetLabel(const wxString& text) override;
    bool GoOn() override;
    // An import of files runs, letting the event loop run while it reads.
    bool IsImporting() const { return m_importing; }

    void SelectAllAudioFiles();

    // The mouse selection in frames of the shown file; -1/-1 when there is none. While
    // the graph's cursor is active its start is the cursor frame.
    bool MouseSelection_IsValid() const;
    int MouseSelection_GetStart() const { return m_selStart; }
    int MouseSelection_GetStop() const { return m_selStop; }
    void MouseSelection_SetStart(int frame);
    void MouseSelection_SetStop(int frame);
    // Checked setters for typed and stepped values.
    void MouseSelection_SetStartEx(int frame);
    void MouseSelection_SetStopEx(int frame);
    void MouseSelection_StepStart(int steps);
    void MouseSelection_StepStop(int steps);
    bool MouseCursor_IsSet() const;
    int MouseCursor_Get() const;
    // The waveform graph, through which the player shows where it plays.
    CPnlWaveGraph* GetGraph() const { return m_graph; }
    // What the view plays of the shown file: the valid selection, else from the cursor
    // to the end; false when there is neither.
    bool GetPlayRange(VAudio::SFrmRange& range) const;
    bool Text2Frames(const wxString& text, int& frames) const;
    // The context menu of a right click on the graph at the frame; remembers the
    // frame and the stroke under it for the menu's commands.
    std::unique_ptr<wxMenu> CreateGraphMenu(int frame);

    // Entry points of the shell. The dialogs answer true as their kind of dialog says.
    bool ImportFilesAndFolders(const wxArrayString& files, const wxArrayString& folders,
                               SImportSettings& settings);
    // The audio files chosen in the import chooser (style adds to the chooser's own), none when cancelled.
    wxArrayString ChooseAudioFiles(const wxString& title, long style);
    bool ImportFilesDialog(bool automatic);
    bool ImportDirDialog(bool automatic);
    bool ImportSingleFileDialog(int key, bool loopEnabled);
    bool ImportAutoDialog(bool unused);
    bool ImportSingleDialog(bool unused);
    bool ImportManualDialog(bool unused);
    // What the manual dialog chose: its files, whether one file holds several samples,
    // its start key and interval.
    bool ImportManual(const wxArrayString& paths, bool multi, int startKey, int interval);
    bool ImportAuto(const wxArrayString& paths, bool twoMakeMulti);
    bool ImportAuto(const wxArrayString& paths, int key, bool twoMakeMulti);
    bool ImportSingleFiles(int key, const wxArrayString& files, bool loopEnabled);
    void ImportRange(const VAudio::SFrmRange& range);
    bool HasDstKeyInfo(const wxArrayString& names) const;

    // The settings store that remembers the media folder; the application's by default.
    void SetRegistry(CRegistry* registry) { m_registry = registry; }

private:
    void CreateControls(wxWindow* parent);
    void Init_Graph();
    Project::CProject* Project_() const;
    // Files dropped while the program is busy (a generation reading the project, another import)
    // are refused with a word; true when they were.
    bool RefuseWhileBusy();

    void OnSynchronize_MediaFile(const Project::CProject& project, const Project::CSync& sync);
    void OnSynchronize_MediaFileList(const Project::CProject& project, const Project::CSync& sync);
    void OnSynchronize_Graph(const Project::CProject& project, const Project::CSync& sync);
    void OnSynchronize_Graph_Strokes(const Project::CProject& project);
    void OnSynchronize_Graph_MouseSelection();
    void OnSynchronize_Widgets(const Project::CProject& project, const Project::CSync& sync);
    void OnSynchronize_Widgets_AudioFile();
    void OnSynchronize_Widgets_ManualSampleAssign();
    void GetSelectionColors(wxBrush& brush, wxPen& pen, bool enabled, bool focused, int rootKey) const;

    std::vector<int32_t> SelectedFileIds() const;
    void EnableCurrentAudioFileSelection(bool enable);
    void DeleteAudioFiles(const std::vector<int32_t>& ids);
    void Stroke_SetEnabled(int id, bool enable);
    void Stroke_Remove(int id);
    int GetStrokeAtFrame(int frame) const;
    void Stroke_CreateFromSelection();
    // The new stroke's id, or -1 after "Sample assign failed.".
    int Stroke_CreateFromRange(int start, int stop, int note);
    void SplitStrokeAtCursor();

    void MouseSelection_OnChange();
    void MouseSelection_Clear();
    bool MouseSelection_IsInside(int frame) const;
    void MouseSelection_OnBegin(int frame);
    // Keeps a checked end when there is one; the graph is redrawn either way.
    void MouseSelection_Store(int& end, std::optional<int> frame);
    int DataLength() const;
    void SyncGraph();
    void ZoomAroundMenuFrame(bool in);

    void WidgetsToSettings(SImportSettings& settings) const;
    // The supported audio files among the paths; a folder gives the files directly in it.
    static wxArrayString SupportedAudioFiles(const wxArrayString& paths);
    void RememberMediaFolderOf(const wxString& path);
    wxString MediaFolder() const;
    int NextFreeManualKey(int key, bool up) const;

    void OnButtonImportFiles(wxCommandEvent& event);
    void OnButtonRemoveAudioFile(wxCommandEvent& event);
    void OnCheckboxEnableAudioFile(wxCommandEvent& event);
    void OnCheckboxFocusedStrokeEnabled(wxCommandEvent& event);
    void OnButtonFocusedStrokeRemove(wxCommandEvent& event);
    void OnButtonCreateStrokeFromSelection(wxCommandEvent& event);
    void OnButtonAnalyze(wxCommandEvent& event);
    void OnButtonNoteAssign(wxCommandEvent& event);
    void OnButtonClearStrokes(wxCommandEvent& event);
    void OnRadioButtonAssignName(wxCommandEvent& event);
    void OnRadioButtonAssignNumber(wxCommandEvent& event);
    void OnButtonSingleAssign(wxCommandEvent& event);
    void OnPopupPlaySelection(wxCommandEvent& event);
    void OnPopupZoomSelection(wxCommandEvent& event);
    void OnPopupZoomStroke(wxCommandEvent& event);
    void OnPopupZoomIn(wxCommandEvent& event);
    void OnPopupZoomOut(wxCommandEvent& event);
    void OnPopupZoomOutFull(wxCommandEvent& event);
    void OnCreatestrokebutton(wxCommandEvent& event);
    void OnPopupDeleteStroke(wxCommandEvent& event);
    void OnPopupDisableStroke(wxCommandEvent& event);
    void OnPopupSplitStroke(wxCommandEvent& event);
    void OnPopupEnableStroke(wxCommandEvent& event);
    void OnPopupPlayStroke(wxCommandEvent& event);
    void OnAudioFileSelected(wxCommandEvent& event);
    void OnAudioFileDeselected(wxCommandEvent& event);
    void OnAudioFileListDelete(wxCommandEvent& event);
    void OnAudioFileListEnable(wxCommandEvent& event);
    void OnAudioFileListDisable(wxCommandEvent& event);
    void OnGraphMouseEvent(CGraphMouseEvent& event);
    void OnWaveGraphSelection(CGraphMarkerEvent& event);
    void OnSpinNoteAnalyzeChanged(wxCommandEvent& event);
    void OnSpinNoteManualChanged(wxCommandEvent& event);
    void OnSpinSelectionStartEnter(wxCommandEvent& event);
    void OnSpinSelectionStopEnter(wxCommandEvent& event);
    void OnSpinSelectionStartUpClicked(wxSpinEvent& event);
    void OnSpinSelectionStartDownClicked(wxSpinEvent& event);
    void OnSpinSelectionStopUpClicked(wxSpinEvent& event);
    void OnSpinSelectionStopDownClicked(wxSpinEvent& event);

    int m_selStart = -1;
    int m_selStop = -1;
    int m_menuFrame = -1;
    std::shared_ptr<const VAudio::CAThumbFile> m_audioData;
    int m_openedMediaId = -1;
    int m_plottedMediaId = -1;
    CTopPanel* m_topPanel = nullptr;
    int m_menuStrokeId = -1;
    // Where the last left click put the graph's cursor.
    int m_cursorFrame = -1;

    CAudioFileList* m_fileList = nullptr;
    wxButton* m_removeFile = nullptr;
    wxButton* m_addFile = nullptr;
    wxCheckBox* m_enableFile = nullptr;
    wxCheckBox* m_focusedStrokeEnabled = nullptr;
    wxButton* m_manualDeassign = nullptr;
    wxButton* m_manualAssign = nullptr;
    wxButton* m_multiAssign = nullptr;
    wxButton* m_multiRemap = nullptr;
    wxCheckBox* m_continuous = nullptr;
    CSpinCtrlNote* m_manualNote = nullptr;
    CSpinCtrlNote* m_autoStartNote = nullptr;
    CSpinCtrl* m_threshold = nullptr;
    CSpinCtrl* m_interval = nullptr;
    Quarn::Widget::CStaticText* m_fileLabel = nullptr;
    wxTextCtrl* m_selStartText = nullptr;
    wxTextCtrl* m_selStopText = nullptr;
    wxSpinButton* m_selStartSpin = nullptr;
    wxSpinButton* m_selStopSpin = nullptr;
    wxButton* m_deassignAll = nullptr;
    wxButton* m_singleAssign = nullptr;
    wxRadioButton* m_assignName = nullptr;
    wxRadioButton* m_assignNumber = nullptr;
    CPnlWaveGraph* m_graph = nullptr;
    CPnlGraphXAxisManager* m_xAxisManager = nullptr;
    CPnlGraphYAxisManager* m_yAxisManager = nullptr;
    CRegistry* m_registry = nullptr;
    bool m_importing = false;

    wxDECLARE_DYNAMIC_CLASS(CTabImport);
    wxDECLARE_EVENT_TABLE();
};
