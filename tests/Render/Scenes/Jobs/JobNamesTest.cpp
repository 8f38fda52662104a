/*
 * Checks how the text in a job record's type field selects the class that runs it. The first test
 * asks ZoJobFactory::NewJob directly and compares the class of the object it returns; the second
 * runs a record with an unknown type through the fixture's Run and looks at the console. The
 * registrations come from the fixture's SetUp.
 */
#include <typeindex>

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
#include "Render/Scenes/Jobs/WebviewJob/ZoWebviewJob.h"
#include "tests/Render/Scenes/Jobs/JobKindsFixture.h"

namespace JobTests {
namespace {

using JobNames = JobKindsTest;

TEST_F(JobNames, OnlyTheFirstCharacterOfTheTypeIgnoresCase) {
    struct Case {
        const char* type;
        std::optional<std::type_index> kind;  // none: no class
    };
    // "element" and "Element" both reach the kind registered as "Element". "scenetransition" does
    // not match "SceneTransition", because the capital T in the middle counts, and "webView"
    // misses "Webview" for the same reason.
    const Case cases[] = {
        {"audio", typeid(ZoAudioJob)},
        {"bind", typeid(ZoBindJob)},
        {"db", typeid(ZoDbJob)},
        {"default", typeid(ZoDefaultJob)},
        {"element", typeid(ZoElementJob)},
        {"Element", typeid(ZoElementJob)},
        {"if", typeid(ZoIfJob)},
        {"pack", typeid(ZoPackJob)},
        {"plugin", typeid(ZoPluginJob)},
        {"prop", typeid(ZoPropJob)},
        {"sceneTransition", typeid(ZoSceneTransitionJob)},
        {"SceneTransition", typeid(ZoSceneTransitionJob)},
        {"webview", typeid(ZoWebviewJob)},
        {"ELEMENT", std::nullopt},
        {"scenetransition", std::nullopt},
        {"webView", std::nullopt},
        {"scene", std::nullopt},
    };
    for (const Case& c : cases) {
        Job job;
        job.type = c.type;
        // The factory answers an unknown type with a null pointer, so the pointer is tested before
        // it is dereferenced.
        std::shared_ptr<IJob> obj = ZoJobFactory::NewJob(job);
        if (!c.kind) {
            EXPECT_FALSE(obj) << c.type;
            continue;
        }
        ASSERT_TRUE(obj) << c.type;
        // typeid on a reference to a polymorphic object gives its dynamic class, not IJob.
        const IJob& made = *obj;
        EXPECT_EQ(std::type_index(typeid(made)), *c.kind) << c.type;
    }
    // A record without a type is a bind job.
    EXPECT_TRUE(std::dynamic_pointer_cast<ZoBindJob>(ZoJobFactory::NewJob(J("{}"))));
}

TEST_F(JobNames, AnUnknownTypeRunSinglyIsLogged) {
    auto scene = Staged(R"({"uuid": "S"})");
    // The run still completes, and the message quotes the type as it was written.
    EXPECT_TRUE(Run(scene.get(), R"({"type": "ELEMENT"})"));
    EXPECT_TRUE(console.Contains("Cannot create new job named ELEMENT"));
}

}  // namespace
}  // namespace JobTests
