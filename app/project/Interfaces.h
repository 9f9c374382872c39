#pragma once

#include "app/project/Sync.h"

namespace Project {

class CProject;

// A view of the project: told of every change set and of opening and closing.
class IView {
public:
    virtual ~IView() = default;
    virtual void OnSynchronize(const CProject& project, const CSync& sync) = 0;
    virtual void OnProjectOpen(const CProject& project) = 0;
    virtual void OnProjectClose(const CProject& project) = 0;
};

// The project's observer of media and stroke additions and removals.
class IProjMan {
public:
    virtual ~IProjMan() = default;
    virtual void OnMediaAdd(int mediaId) = 0;
    virtual void OnStrokeAdd(int strokeId) = 0;
    virtual void OnStrokeRemove(int strokeId) = 0;
};

// What collects the change items of a transaction and delivers them at its end.
class ISyncHandler {
public:
    virtual ~ISyncHandler() {}
    virtual void Sync_Begin() = 0;
    virtual void Sync_Request(const CSyncItem& item) = 0;
    virtual void Sync_End(ESyncEvent how) = 0;
};

} // namespace Project
