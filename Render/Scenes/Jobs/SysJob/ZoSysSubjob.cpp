/*
 * Holds the plumbing the player commands share: it stores the record, offers empty default hooks
 * and resolves argument texts. A command calls GetArgs while executing, so its values reflect the
 * props at that moment.
 */
#include "Render/Scenes/Jobs/SysJob/ZoSysSubjob.h"

#include "Render/Models/TypeString.h"
#include "Render/Scenes/Jobs/ZoJob.h"
#include "Render/Scenes/ZoScene/ZoScene.h"

namespace Render {

void ZoSysSubjob::SetConfig(const Job& job) {
    jobConfig = job;
    OnSetConfig(jobConfig);
}

void ZoSysSubjob::OnSetConfig(const Job&) {}

void ZoSysSubjob::Execute(ZoScene*) {}

Engine::Task<void> ZoSysSubjob::ExecuteAsync(ZoScene* scene) {
    Execute(scene);
    co_return;
}

JobArgs ZoSysSubjob::GetArgs(ZoScene* scene, const Job& job) {
    const JsonMap parameters = ZoJob::GetMergedProps(scene, job._pack);
    const Engine::Json* p = parameters.get();
    JobArgs args = job.args;
    // Unset fields stay unset, so callers can still apply their own defaults. An argument missing
    // from this list would reach the command as unevaluated text.
    for (OptStr* field : {&args.code, &args.key, &args.open, &args.volume, &args.type, &args.width, &args.height,
                          &args.delay})
        if (*field) *field = TypeString::Stringlize(**field, p);
    return args;
}

std::string ZoSysSubjob::GetKey(ZoScene* scene, const Job& job) { return GetArgs(scene, job).key.value_or(""); }

}  // namespace Render
