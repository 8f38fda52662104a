#pragma once
// Base of the player commands run by "sys" jobs. A subjob is made per run, takes a copy of the job
// record and works on the scene at once (a command that waits schedules its own continuation).
#include <string>

#include "Render/Scenes/Jobs/IJob.h"

namespace Render {

class ZoSysSubjob : public IJob {
public:
    Job jobConfig;

    bool IsActive() const final { return jobConfig.IsActive(); }
    void SetConfig(const Job& job) final;
    void Execute(ZoScene* scene) override;
    // Execute, then an already completed task.
    Engine::Task<void> ExecuteAsync(ZoScene* scene) override;

    // The record's arguments evaluated as template text over the scene's props with the pack's
    // props set over them; the record keeps its texts.
    static JobArgs GetArgs(ZoScene* scene, const Job& jobConfig);
    static std::string GetKey(ZoScene* scene, const Job& jobConfig);

protected:
    virtual void OnSetConfig(const Job& job);
};

}  // namespace Render
