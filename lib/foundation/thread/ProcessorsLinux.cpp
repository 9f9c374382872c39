/*
 * Counts the processors in the calling thread's affinity mask, falling back to the toolkit's count
 * when that query fails.
 */
#include "lib/foundation/thread/Processors.h"

#include <sched.h>

#include <wx/thread.h>

namespace Quarn::Thread {

int GetUsableProcessorCount() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0)
            return count;
    }
    return wxThread::GetCPUCount();
}

} // namespace Quarn::Thread
