/*
 * Fills the job factory's registry with one creator per job kind, then has the sys subjob factory
 * register its own entries. It has to run before the first record is looked up, because
 * ZoJobFactory::NewJob answers null for a kind that isn't in the registry.
 */
#include "Render/Scenes/Jobs/ZoJobKinds.h"

#include "Render/Scenes/Jobs/AudioJob/ZoAudioJob.h"
#include "Render/Scenes/Jobs/BindJob/ZoBindJob.h"
#include "Render/Scenes/Jobs/DbJob/ZoDbJob.h"
#include "Render/Scenes/Jobs/DefaultJob/ZoDefaultJob.h"
#include "Render/Scenes/Jobs/ElementJob/ZoElementJob.h"
#include "Render/Scenes/Jobs/IfJob/ZoIfJob.h"
#include "Render/Scenes/Jobs/PackJob/ZoPackJob.h"
#include "Render/Scenes/Jobs/PluginJob/ZoPluginJob.h"
#include "Render/Scenes/Jobs/PropJob/ZoPropJob.h"
#include "Render/Scenes/Jobs/SceneTransitionJob/ZoSceneTransitionJob.h"
#include "Render/Scenes/Jobs/SysJob/ZoSysJob.h"
#include "Render/Scenes/Jobs/SysJob/ZoSysSubjobFactory.h"
#include "Render/Scenes/Jobs/WebviewJob/ZoWebviewJob.h"
#include "Render/Scenes/Jobs/ZoJobFactory.h"

namespace Render {

void ZoJobKinds::RegisterAll() {
    // The text, not the C++ class, decides which records reach a kind: "SceneTransition" serves
    // the type "sceneTransition". A repeated call assigns equal creators to the same keys, so the
    // factory's table doesn't grow.
    ZoJobFactory::Register<ZoAudioJob>("Audio");
    ZoJobFactory::Register<ZoBindJob>("Bind");
    ZoJobFactory::Register<ZoDbJob>("Db");
    ZoJobFactory::Register<ZoDefaultJob>("Default");
    ZoJobFactory::Register<ZoElementJob>("Element");
    ZoJobFactory::Register<ZoIfJob>("If");
    ZoJobFactory::Register<ZoPackJob>("Pack");
    ZoJobFactory::Register<ZoPluginJob>("Plugin");
    ZoJobFactory::Register<ZoPropJob>("Prop");
    ZoJobFactory::Register<ZoSceneTransitionJob>("SceneTransition");
    ZoJobFactory::Register<ZoSysJob>("Sys");
    ZoJobFactory::Register<ZoWebviewJob>("Webview");
    ZoSysSubjobFactory::RegisterAll();
}

}  // namespace Render
