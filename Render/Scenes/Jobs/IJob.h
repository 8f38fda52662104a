#pragma once
// A runnable job or system subjob.
#include "Engine/Core/Task.h"
#include "Render/Structs/Job.h"

namespace Render {

class ZoScene;

class IJob {
public:
    virtual ~IJob() = default;

    virtual bool IsActive() const = 0;
    virtual void SetConfig(const Job& job) = 0;
    // Does the work at once. The scene may be none.
    virtual void Execute(ZoScene* scene) = 0;
    // Does the work or schedules it.
    virtual Engine::Task<void> ExecuteAsync(ZoScene* scene) = 0;
};

}  // namespace Render
