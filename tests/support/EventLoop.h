#pragma once

#include <chrono>
#include <functional>

namespace TestSupport {

// Sets the toolkit up once per test program, with a console application object (no display).
void EnsureToolkit();

// Runs the toolkit's main event loop (console application, no display) until done() answers true or the
// limit has passed; answers done(). The limit only keeps a broken test from hanging: pick it generously.
bool RunEventLoopUntil(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(60));

// Waits for done() on this thread without handling any event, so queued events stay queued.
bool WaitWithoutEvents(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(60));

// Threads of this process now. A detached worker still runs some toolkit code after its object is freed;
// tests wait for the count to drop back so no such thread outlives the toolkit at exit.
int CountThreads();

} // namespace TestSupport
