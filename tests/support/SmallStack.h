#pragma once

// Runs work on a thread whose stack holds only the bytes given, and waits for it: code
// that must not recurse once per element of its input shows it on a small input there,
// where the program's main stack would need an input of many megabytes.
#include <pthread.h>

#include <cstddef>
#include <cstdlib>
#include <functional>

namespace TestSupport {

inline void RunOnSmallStack(size_t stackBytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    pthread_t thread;
    if (pthread_attr_init(&attributes) != 0 || pthread_attr_setstacksize(&attributes, stackBytes) != 0 ||
        pthread_create(
            &thread, &attributes,
            [](void* run) -> void* {
                (*static_cast<const std::function<void()>*>(run))();
                return nullptr;
            },
            const_cast<std::function<void()>*>(&work)) != 0)
        std::abort();
    pthread_attr_destroy(&attributes);
    pthread_join(thread, nullptr);
}

} // namespace TestSupport
