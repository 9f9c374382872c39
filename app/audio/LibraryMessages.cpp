#include "app/audio/LibraryMessages.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>
#include <wx/log.h>

#include <cstdarg>
#include <cstdio>

namespace Quarn::Audio {

namespace {

// ALSA calls this from whichever thread meets the error; wxWidgets' log hands a trace from
// another thread on to the main thread.
void AlsaMessage(const char* file, int line, const char* function, int error, const char* format, ...) {
    if (!wxLog::IsAllowedTraceMask(kAudioTrace))
        return;
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (error != 0)
        wxLogTrace(kAudioTrace, "ALSA %s:%d (%s) %s: %s", file, line, function, text, snd_strerror(error));
    else
        wxLogTrace(kAudioTrace, "ALSA %s:%d (%s) %s", file, line, function, text);
}

void JackMessage(const char* text) {
    wxLogTrace(kAudioTrace, "JACK %s", text);
}

} // namespace

void RouteLibraryMessagesToTrace() {
    snd_lib_error_set_handler(&AlsaMessage);
    jack_set_error_function(&JackMessage);
    jack_set_info_function(&JackMessage);
}

} // namespace Quarn::Audio
