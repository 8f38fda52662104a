/*
 * Turns a job record's type text into a job object and runs it. Registration and lookup both build
 * their key with GetJobName, so the two sides agree on spelling, and a creator has to be
 * registered before a record of its type is run. NewJob answers null for a type without a creator,
 * and both runners cope with that. RunJobAsync lets a job's exception out to its caller, while
 * RunJobsAsync logs it and goes on with the next record.
 */
#include "Render/Scenes/Jobs/ZoJobFactory.h"

#include <cctype>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/LogLog.h"

namespace Render {

const std::string ZoJobFactory::_qualifiedFormat = "Render.Scenes.Jobs.{0}Job.Zo{0}Job";

std::map<std::string, ZoJobFactory::Creator>& ZoJobFactory::Registry() {
    static std::map<std::string, Creator> registry;
    return registry;
}

// Both "db" and "Db" give "Render.Scenes.Jobs.DbJob.ZoDbJob", but "DB" gives another key, as only
// the first character changes. The cast to unsigned char is needed because toupper is undefined
// for negative char values.
std::string ZoJobFactory::GetJobName(const std::string& type) {
    if (type.empty()) throw std::invalid_argument("The job type is empty.");
    std::string name = type;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return fmt::format(fmt::runtime(_qualifiedFormat), name);
}

void ZoJobFactory::Register(const std::string& className, Creator creator) {
    // Registering a name again replaces the earlier creator.
    Registry()[GetJobName(className)] = std::move(creator);
}

void ZoJobFactory::Unregister(const std::string& className) { Registry().erase(GetJobName(className)); }

std::shared_ptr<IJob> ZoJobFactory::NewJob(const Job& job) {
    const auto& registry = Registry();
    // A record without a type counts as "bind"; one whose type is present but empty makes
    // GetJobName throw.
    auto it = registry.find(GetJobName(job.type.value_or("bind")));
    if (it == registry.end() || !it->second) return nullptr;
    std::shared_ptr<IJob> obj = it->second();
    if (!obj) return nullptr;
    obj->SetConfig(job);
    return obj;
}

Engine::Task<void> ZoJobFactory::RunJobAsync(ZoScene* scene, Job job) {
    // The scene stays alive while its job runs.
    std::shared_ptr<ZoScene> keep = scene ? scene->weak_from_this().lock() : nullptr;
    std::shared_ptr<IJob> obj = NewJob(job);
    if (!obj) {
        if (job.type == "scene") {
            LogLog::Debug("Cannot create new SceneJob");
        } else {
            LogLog::Error("Cannot create new job named " + job.type.value_or(""));
        }
        co_return;
    }
    if (!obj->IsActive()) co_return;
    co_await obj->ExecuteAsync(scene);
}

Engine::Task<void> ZoJobFactory::RunJobsAsync(ZoScene* scene, List<Job> jobs, std::string scope, AppPack pack) {
    if (!jobs) throw std::invalid_argument("The job list is missing.");
    if (jobs->empty()) co_return;
    std::shared_ptr<ZoScene> keep = scene ? scene->weak_from_this().lock() : nullptr;
    for (std::size_t i = 0; i < jobs->size(); ++i) {
        // The pack is set on a copy, so the records that go on to RunSceneJobs below don't carry
        // it.
        Job copy = (*jobs)[i];
        copy._pack = pack;
        try {
            std::shared_ptr<IJob> obj = NewJob(copy);
            if (!obj || !obj->IsActive()) continue;
            co_await obj->ExecuteAsync(scene);
        } catch (const std::exception& e) {
            LogLog::Error(e.what());
        }
    }
    // Reached even when jobs failed or were skipped, but not for an empty list, which returned
    // above.
    if (scene) scene->RunSceneJobs(jobs, scope);
}

}  // namespace Render
