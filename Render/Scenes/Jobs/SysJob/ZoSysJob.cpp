/*
 * Hands a sys record to a subjob from the factory; SetConfig precedes Execute because commands
 * read their stored record.
 */
#include "Render/Scenes/Jobs/SysJob/ZoSysJob.h"

#include "Render/Scenes/Jobs/SysJob/ZoSysSubjobFactory.h"

namespace Render {

void ZoSysJob::Execute(ZoScene* scene) {
    std::shared_ptr<ZoSysSubjob> subjob = ZoSysSubjobFactory::Create(jobConfig);
    if (!subjob) return;
    subjob->SetConfig(jobConfig);
    subjob->Execute(scene);
}

}  // namespace Render
