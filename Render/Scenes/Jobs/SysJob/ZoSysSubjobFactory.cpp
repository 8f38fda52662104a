/*
 * Turns a command text into a new subjob by way of a table of creators. Create parses the text to
 * an enum value, builds a qualified name from it and looks that name up; Register builds its key
 * with the same function, which is what makes the two meet. The table starts empty, so RegisterAll
 * has to run before the first Create. It adds no creator for Default, the type that unknown
 * commands fall back to.
 */
#include "Render/Scenes/Jobs/SysJob/ZoSysSubjobFactory.h"

#include <cctype>

#include <fmt/format.h>

#include "Engine/Core/Console.h"
#include "Render/GenericUtils/FastEnum.h"
#include "Render/Scenes/Jobs/SysJob/Subjobs/ZoSysSubjobs.h"
#include "Render/Utils/LogLog.h"
#include "Render/Utils/StringExtension.h"

namespace Render {

const std::string ZoSysSubjobFactory::kNamespace = "Render.Scenes.Jobs.SysJob.Subjobs.";
const std::string ZoSysSubjobFactory::kQualifiedFormat = "{0}ZoSys{1}Subjob";

// The map is built on the first call, and every later call returns the same one.
std::map<std::string, ZoSysSubjobFactory::Creator>& ZoSysSubjobFactory::Registry() {
    static std::map<std::string, Creator> registry;
    return registry;
}

// CgOpen, for example, gives "Render.Scenes.Jobs.SysJob.Subjobs.ZoSysCgOpenSubjob". A value that
// isn't in the enum's list keeps the name "Default".
std::string ZoSysSubjobFactory::GetSubjobName(ZoSysJobType type) {
    std::string name = "Default";
    const auto values = FastEnum<ZoSysJobType>::GetValues();
    const auto names = FastEnum<ZoSysJobType>::GetNames();
    for (std::size_t i = 0; i < values.size() && i < names.size(); ++i)
        if (values[i] == type) name = names[i];
    // The format is a string object rather than a compile-time constant, so fmt needs the runtime
    // wrapper to accept it.
    return fmt::format(fmt::runtime(kQualifiedFormat), kNamespace, name);
}

ZoSysJobType ZoSysSubjobFactory::GetZoSysJobType(const std::string& command) {
    std::string name = command;
    // The blank check also guards name[0] below against an empty command.
    if (!IsBlank(name)) {
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values, which non-ASCII text can contain.
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        ZoSysJobType type{};
        if (FastEnum<ZoSysJobType>::TryParseByCaseNone(name, type)) return type;
    }
    LogLog::Error("Not support sys command " + name);
    return ZoSysJobType::Default;
}

void ZoSysSubjobFactory::Register(ZoSysJobType type, Creator creator) {
    // Assignment replaces an earlier creator of the same name, so registering twice leaves one
    // entry.
    Registry()[GetSubjobName(type)] = std::move(creator);
}

std::shared_ptr<ZoSysSubjob> ZoSysSubjobFactory::Create(const Job& job) {
    const std::string name = GetSubjobName(GetZoSysJobType(job.command.value_or("")));
    auto it = Registry().find(name);
    // An entry holding an empty function counts as missing, since calling it would throw.
    if (it == Registry().end() || !it->second) {
        Engine::Console::Log("ZoSysSubjob(" + name + ") not found.");
        return nullptr;
    }
    return it->second();
}

void ZoSysSubjobFactory::RegisterAll() {
    using T = ZoSysJobType;
    const auto add = [](T type, auto make) { Register(type, make); };
    add(T::Save, [] { return std::make_shared<ZoSysSaveSubjob>(); });
    add(T::Load, [] { return std::make_shared<ZoSysLoadSubjob>(); });
    add(T::Reload, [] { return std::make_shared<ZoSysReloadSubjob>(); });
    add(T::Language, [] { return std::make_shared<ZoSysLanguageSubjob>(); });
    add(T::Cg, [] { return std::make_shared<ZoSysCgSubjob>(); });
    add(T::CgOpen, [] { return std::make_shared<ZoSysCgOpenSubjob>(); });
    add(T::Music, [] { return std::make_shared<ZoSysMusicSubjob>(); });
    // Sound and voice have classes of their own because the lookup goes by name; both run the
    // music subjob's Execute.
    add(T::Sound, [] { return std::make_shared<ZoSysSoundSubjob>(); });
    add(T::Voice, [] { return std::make_shared<ZoSysVoiceSubjob>(); });
    add(T::Resolution, [] { return std::make_shared<ZoSysResolutionSubjob>(); });
    add(T::Exit, [] { return std::make_shared<ZoSysExitSubjob>(); });
    add(T::InitDb, [] { return std::make_shared<ZoSysInitDbSubjob>(); });
    add(T::EmptyCg, [] { return std::make_shared<ZoSysEmptyCgSubjob>(); });
    add(T::EmptySave, [] { return std::make_shared<ZoSysEmptySaveSubjob>(); });
    add(T::Autoplay, [] { return std::make_shared<ZoSysAutoplaySubjob>(); });
}

}  // namespace Render
