#pragma once

#include "app/audio/PortAudioFactory.h"

#include <vector>

class wxEvtHandler;

// The factory's openings of streams through the "Audio Interfaces" dialog. They sit
// with the dialog, so that the audio layer below stays free of windows. The handler
// and id arguments are not used: the streams send their input events to the
// application's top window. Main thread only.
namespace Quarn::Audio {

enum EDialogFlags : int { kDialogInput = 1, kDialogOutput = 2 };

// The dialog with the stored stream (a direction whose flag is clear cannot be
// chosen). On OK the given stream is deleted and the choice opened and stored; a
// choice the audio library refuses shows "Failed to open specified device!" and
// gives null. On Cancel the given stream comes back and nothing is stored.
CStreamDuplex* OpenDialogEx(CStreamDuplex* stream, int flags, wxEvtHandler* handler, int id);
CStreamDuplex* OpenDialogInput(CStreamDuplex* stream, wxEvtHandler* handler, int id);
CStreamDuplex* OpenDialogOutput(CStreamDuplex* stream, wxEvtHandler* handler, int id);
CStreamDuplex* OpenDialog(CStreamDuplex* stream, wxEvtHandler* handler, int id);
// The dialog with every stored stream and up to maxSelections devices per list. On OK
// the given streams are deleted and every supported choice is opened (event id: its
// place in the list) and stored; true. On Cancel nothing changes; false.
bool OpenDialog(std::vector<CStreamDuplex*>& streams, int maxSelections, wxEvtHandler* handler);

} // namespace Quarn::Audio
