/*
 * Gives the job tests a common ground: each test starts with a freshly parsed story, a newly
 * installed database and an empty App::audios list. A test builds a scene with Staged, puts probe
 * elements into its table with Place, and hands job records to Run as JSON text. What a job did is
 * then read back from the probes' lists, from the scene's own fields or through DbValue.
 * Game::staticData, App::audios and the job factory are shared by the whole process, which is why
 * SetUp sets them up again for each test.
 */
#pragma once
// Scenes with the job kinds registered, a small story database, and elements that record what the
// jobs ask of them.
#include <memory>
#include <string>
#include <vector>

#include "Render/App/App.h"
#include "Render/Components/GameObjects/ElementCollection.h"
#include "Render/Models/Db/Db.h"
#include "Render/Models/Game.h"
#include "Render/Scenes/Jobs/ZoJobKinds.h"
#include "tests/Render/Scenes/SceneFixture.h"

namespace JobTests {

using namespace SceneTests;

// An element that records patches, renders and invocations; it has a container, so it takes input.
class ProbeElement : public ZoGameObject {
public:
    // elementConfig is built from the _config member, not from the parameter, so the record has to
    // be copied into _config first.
    explicit ProbeElement(const Element& record, std::string type = "text") {
        zoType = std::move(type);
        _config = record;
        elementConfig = ZoElementConfig::From(_config);
        _container = Engine::Ref<Engine::Object>(Engine::Object::Create(GetId()));
        _rectTransform = _container;
    }
    static std::shared_ptr<ProbeElement> Make(const std::string& id, std::string type = "text") {
        Element e;
        e._cid = id;
        return std::make_shared<ProbeElement>(e, std::move(type));
    }

    std::vector<Element> patches;
    int renders = 0;
    std::vector<std::string> invoked;

    // Records the patch and still passes it to the base class; Render and Invoke below record only
    // and carry nothing out.
    void PatchConfig(const Element& newConfig) override {
        patches.push_back(newConfig);
        ZoGameObject::PatchConfig(newConfig);
    }
    void Render(const JsonMap&, bool, bool) override { ++renders; }
    void Invoke(const std::string& funcName, const Engine::Json&) override { invoked.push_back(funcName); }
};

class JobKindsTest : public ScenesTest {
protected:
    // The names TearDown removes from the factory, spelled with the capital first letter they are
    // registered under.
    static constexpr const char* kKinds[] = {"Audio", "Bind",  "Db",   "Default",         "Element", "If",
                                             "Pack",  "Plugin", "Prop", "SceneTransition", "Webview"};

    void SetUp() override {
        ScenesTest::SetUp();
        ZoJobKinds::RegisterAll();
        Game::staticData = Root::Parse(R"({"app": {"uuid": "story"}, "db": {"base": {"default": [{"id": 1}],
            "items": {"properties": {"score": {"type": "string"}, "n": {"type": "string"}, "said": {"type": "string"},
                                     "coins": {"type": "string"}, "bank": {"type": "string"}}}}}})");
        // Takes the db section of the story parsed just above, so it must come after that
        // assignment.
        Db::Install(Game::staticData.db, true);
        App::audios.clear();
    }
    void TearDown() override {
        for (const char* kind : kKinds) ZoJobFactory::Unregister(kind);
        ScenesTest::TearDown();
    }

    static Job J(const std::string& json) { return FromJson<Job>(Json::parse(json)); }
    static List<Job> Jobs(const std::string& json) { return FromJson<List<Job>>(Json::parse(json)); }

    // A scene ready for jobs without being started: an element table and its model's records.
    std::shared_ptr<ZoScene> Staged(const std::string& json, const std::string& lifecycle = "mounted") {
        auto scene = Make(json);
        scene->Elements = std::make_shared<ElementCollection>();
        scene->HandoffElements = std::make_shared<ElementCollection>();
        // A model may have no element list; modelElements then stays as Make left it.
        if (scene->model->Elements()) scene->modelElements = *scene->model->Elements();
        scene->_lifecycle = lifecycle;
        return scene;
    }
    std::shared_ptr<ProbeElement> Place(ZoScene& scene, const std::string& id, std::string type = "text") {
        auto element = ProbeElement::Make(id, std::move(type));
        scene.Elements->AddElement(element);
        return element;
    }

    // Runs one record as a lifecycle list runs it; true when its task completed.
    static bool Run(ZoScene* scene, const std::string& json) {
        // A task that is already complete has its Result read. One that is still waiting is
        // detached, and Run returns false without waiting for it.
        Engine::Task<void> task = ZoJobFactory::RunJobAsync(scene, J(json));
        const bool done = task.IsCompleted();
        if (done) task.Result();
        else task.Detach();
        return done;
    }

    static Json DbValue(const std::string& path) { return Db::Get(path).value_or(Json("<none>")); }
};

}  // namespace JobTests
