#pragma once
// Base of the scene models: a copy of the scene record and the delegates through which a running
// scene reaches the scene-flow controller.
#include <functional>
#include <string>
#include <vector>

#include "Render/Structs/GameScene.h"

namespace Render {

struct DispatchArgs;

class AbstractBaseScene {
public:
    // The lifecycle lists searched for the default click job, in order.
    static const std::vector<std::string> lifecycle;

    explicit AbstractBaseScene(const GameScene& scene);
    virtual ~AbstractBaseScene() = default;

    // Adds the default click job to a "default" scene that has none.
    void Init();

    virtual const OptStr& Uuid() const { return data.uuid; }
    const OptStr& Id() const { return data.id; }
    const OptStr& Type() const { return data.type; }
    const OptStr& Name() const { return data.name; }
    const List<Element>& Elements() const { return data.elements; }
    const List<Effect>& Effects() const { return data.effects; }
    const Map<Prop>& Props() const { return data.props; }
    const List<Render::Job>& Watch() const { return data.watch; }
    const List<Render::Job>& BeforeCreate() const { return data.before_create; }
    const List<Render::Job>& Created() const { return data.created; }
    const List<Render::Job>& CreatedBind() const { return data.created_bind; }
    const List<Render::Job>& BeforeMount() const { return data.before_mount; }
    const List<Render::Job>& Mounted() const { return data.mounted; }
    const List<Render::Job>& BeforeUpdate() const { return data.before_update; }
    const List<Render::Job>& Updated() const { return data.updated; }
    const List<Render::Job>& BeforeDestroy() const { return data.before_destroy; }
    const List<Render::Job>& Destroyed() const { return data.destroyed; }

    // The lifecycle list of that name ("watch", "before_create", ..., "destroyed", "created_bind").
    const List<Render::Job>* LifecycleList(std::string_view name) const;

    // A copy of the scene record; its lists are those of the game data.
    GameScene data;

    // Open or close a plugin: plugin id, the plugin job, its parameters (may be null).
    std::function<void(const std::string&, const Render::Job&, const JsonMap&)> RunPluginJob;
    std::function<void(const DispatchArgs&)> Next;
    // Start the replay of a CG: its number as text, from 1.
    std::function<void(const std::string&)> Cg;
    // Change the screen resolution: type, width, height.
    std::function<void(int, int, int)> Screen;
    // Change the story language: action ("change"), language code.
    std::function<void(const std::string&, const std::string&)> Language;
    std::function<void()> Exit;
    std::function<void()> Error;

    // For a plugin model: the parameters and plugin job it was last opened with. The member is
    // named after its type: inside this class and its subclasses write Render::Job for the type.
    JsonMap Parameters;
    Render::Job Job;
};

}  // namespace Render
