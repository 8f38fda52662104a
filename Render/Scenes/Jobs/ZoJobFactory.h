#pragma once
// Job objects by the job record's type: the type with its first character upper-cased names the
// class ("sceneTransition" -> ZoSceneTransitionJob); the rest must match exactly.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Render/Scenes/Jobs/IJob.h"
#include "Render/Structs/AppPack.h"

namespace Render {

class ZoJobFactory {
public:
    using Creator = std::function<std::shared_ptr<IJob>()>;

    static const std::string _qualifiedFormat;

    // The qualified class name for a type text. Throws std::invalid_argument for an empty type.
    static std::string GetJobName(const std::string& type);
    // Registers a job class under its type name as the class names it ("Element" for ZoElementJob).
    static void Register(const std::string& className, Creator creator);
    template <class T>
    static void Register(const std::string& className) {
        Register(className, [] { return std::make_shared<T>(); });
    }
    static void Unregister(const std::string& className);

    // A fresh job object for the record, configured; none when no class has the name.
    static std::shared_ptr<IJob> NewJob(const Job& job);
    // Runs one record; fails with the job's exception.
    static Engine::Task<void> RunJobAsync(ZoScene* scene, Job job);
    // Runs the records in order with `pack` attached (failures logged and skipped), then the
    // list's scene jobs with `scope`. A missing list fails the task.
    static Engine::Task<void> RunJobsAsync(ZoScene* scene, List<Job> jobs, std::string scope, AppPack pack);

private:
    static std::map<std::string, Creator>& Registry();
};

}  // namespace Render
