/*
 * Evaluates the target path, fills db-path props into the source text, and hands the adjusted copy
 * of the job to Db::RunJob. Watches fire after that call, and the scene is then marked for a full
 * render.
 */
#include "Render/Scenes/Jobs/DbJob/ZoDbJob.h"

#include "Render/Models/Db/Db.h"
#include "Render/Models/TypeString.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/JSON.h"

namespace Render {

namespace {

// Searching resumes behind the inserted text, so a replacement that contains the name, such as "a"
// by "aa", cannot loop forever.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

void ZoDbJob::Execute(ZoScene* scene) {
    if (IsBlank(jobConfig.to) || (scene && scene->skipDBJob)) return;
    Job job = jobConfig;
    const JsonMap merged = GetMergedProps(scene);
    const std::string to = TypeString::Stringlize(*job.to, merged.get());
    job.to = to;

    // A pack prop typed as a db path names a path inside the from text: put its value there.
    const Map<Prop>& declared = job._pack.props;
    if (job.from.from.is_string() && declared && merged) {
        std::string from = job.from.from.get<std::string>();
        for (const auto& [name, value] : merged->items()) {
            auto decl = declared->find(name);
            if (decl == declared->end() || decl->second.type.value_or("").find("dbPathFor") == std::string::npos)
                continue;
            // With slot = "bag.0", the text "slot.count" becomes "bag.0.count".
            ReplaceAll(from, name, JSON::ToText(value));
        }
        job.from.from = from;
    }

    Db::RunJob(job, merged.get());
    if (scene) {
        scene->FireWatchHandler(to);
        scene->needRenderAll = true;
    }
}

}  // namespace Render
