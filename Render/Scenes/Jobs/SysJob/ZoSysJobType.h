#pragma once
// The player commands of "sys" jobs; a command text names one with its first character upper-cased.
#include "Render/GenericUtils/EnumTable.h"

namespace Render {

KORV_FAST_ENUM(ZoSysJobType, int, Default, Save, Load, Reload, Language, Cg, CgOpen, Music, Sound, Voice, Resolution,
               Exit, InitDb, EmptyCg, EmptySave, Autoplay)

}  // namespace Render
