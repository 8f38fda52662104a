#pragma once
// Base of the job kinds: the job record, its delay and repeat, and the deferral of a job that sets
// repeat, delay or useAsync to a tween sequence kept in the scene's timers.
//
// Make job objects with std::make_shared (ZoJobFactory does): a deferred job keeps itself alive
// in its sequence.
#include <memory>
#include <string>

#include "Render/Scenes/Jobs/IJob.h"

namespace Render {

class ZoJob : public IJob, public std::enable_shared_from_this<ZoJob> {
public:
    Job jobConfig;
    float delay = 0;  // seconds
    int repeat = 0;

    bool IsActive() const final;
    // Stores a copy of the record, reads delay and repeat, then OnSetConfig.
    void SetConfig(const Job& job) final;
    void Execute(ZoScene* scene) override;
    // Defers when the record asks for it, else runs Execute; the task is always already complete.
    Engine::Task<void> ExecuteAsync(ZoScene* scene) override;

    // The scene's props (copied) with the pack's props set over them.
    JsonMap GetMergedProps(ZoScene* scene) const;
    static JsonMap GetMergedProps(ZoScene* scene, const AppPack& pack);
    // The scene model's uuid followed by the job's _cid.
    std::string GetHashKey(ZoScene* scene) const;

protected:
    virtual void OnSetConfig(const Job& job);
    // repeat, delay or useAsync is set.
    bool IsDeferred() const;
    // Builds, starts and files the sequence that runs Execute later.
    void Defer(ZoScene* scene);
};

}  // namespace Render
