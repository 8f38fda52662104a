/*
 * Handles a component's enabled state, its printable type name and the routines it runs. Routines
 * are tracked by weak reference, so stopping them means locking each entry and skipping those
 * already gone. Enabling and disabling hand over to the scene graph once the component is awake on
 * an active, live object.
 */
#include "Engine/Scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "Engine/Core/Console.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/SceneGraph.h"

namespace Engine {

Component::~Component() {
    for (auto& w : routines_)
        if (auto r = w.lock()) Routines::Stop(r);
}

RectTransform& Component::Transform() const { return object_->Transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag above is stored even when this returns, so a detached or inactive object keeps the
    // setting without a callback now.
    if (!object_ || destroyed_ || !awoken_ || !SceneGraph::IsLive(*object_) || !object_->ActiveInHierarchy()) return;
    if (enabled) SceneGraph::EnableComponent(*this);
    else SceneGraph::DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && SceneGraph::IsLive(*object_) && object_->ActiveInHierarchy();
}

std::string Component::TypeName() const {
    std::string name = ComponentRegistry::NameOf(*this);
    if (!name.empty()) return name;
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    if (status == 0 && demangled) {
        name = demangled;
        std::free(demangled);
        return name;
    }
    return mangled;
}

Routine Component::StartRoutine(std::function<Task<void>()> body) {
    if (!object_ || destroyed_ || destroyPending_ || !SceneGraph::IsLive(*object_) || !object_->ActiveInHierarchy()) {
        Console::Error("Routine couldn't be started because the object '" + (object_ ? object_->Name() : std::string()) +
                       "' is not active");
        return Routine();
    }
    // Expired, finished and stopped entries are dropped on each start, which keeps the list from
    // growing with every routine ever run.
    std::erase_if(routines_, [](const std::weak_ptr<RoutineState>& w) {
        auto r = w.lock();
        return !r || r->IsFinished() || r->IsStopped();
    });
    auto state = Routines::Start(std::move(body), TypeName() + " on " + object_->Path());
    routines_.push_back(state);
    return Routine(state);
}

void Component::StopAllRoutines() {
    // Moved out first, so a routine started while these stop goes into the member list and can't
    // invalidate this loop's iterators.
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& w : routines)
        if (auto r = w.lock()) Routines::Stop(r);
}

}  // namespace Engine
