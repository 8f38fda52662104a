#pragma once
// Subjobs by command: the command with its first character upper-cased must be a ZoSysJobType name
// exactly ("cgOpen" and "CgOpen" work, "cgopen" does not); the class is the one registered under
// "{namespace}ZoSys{name}Subjob".
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Render/Scenes/Jobs/SysJob/ZoSysJobType.h"
#include "Render/Scenes/Jobs/SysJob/ZoSysSubjob.h"

namespace Render {

class ZoSysSubjobFactory {
public:
    using Creator = std::function<std::shared_ptr<ZoSysSubjob>()>;

    static const std::string kNamespace;        // "Render.Scenes.Jobs.SysJob.Subjobs."
    static const std::string kQualifiedFormat;  // "{0}ZoSys{1}Subjob"

    // A fresh subjob for the record's command, or none with the line "ZoSysSubjob(NAME) not found.".
    static std::shared_ptr<ZoSysSubjob> Create(const Job& job);
    // Default, with the error "Not support sys command ..." for a command that names no type.
    static ZoSysJobType GetZoSysJobType(const std::string& command);
    static std::string GetSubjobName(ZoSysJobType type);

    // The fourteen commands' classes; idempotent.
    static void RegisterAll();
    static void Register(ZoSysJobType type, Creator creator);

private:
    static std::map<std::string, Creator>& Registry();
};

}  // namespace Render
