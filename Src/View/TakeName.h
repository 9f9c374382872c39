#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <functional>

// The file a take is recorded into: "<folder>/rec_<local time>.wav" with the time as
// "%Y-%m-%d_%H-%M-%S". Times have whole seconds only, so a name that is taken already (a file
// on disk, or a media file of the project) gets "_2", "_3", ... before its extension, and two
// takes of one second never share a file.
wxString MakeTakePath(const wxString& folder, const wxDateTime& time,
                      const std::function<bool(const wxString&)>& isTaken);
