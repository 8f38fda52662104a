/*
 * Drives component callbacks and object lifetime for the scene tree. Activation and deactivation
 * walk a subtree from parent to child, while destruction is queued and carried out later by
 * ProcessDestroyQueue, which hands objects to DestroyNow. Callbacks go through Guard and can
 * change the tree while it is being walked, so the walks iterate over copies and hold a shared_ptr
 * to the object at hand. Cloning builds a complete copy, remaps its references, attaches it and
 * only then activates it.
 */
#include "Engine/Scene/SceneGraph.h"

#include <algorithm>

#include "Engine/Core/Console.h"

namespace Engine {
namespace {

struct GraphState {
    std::vector<std::weak_ptr<Object>> destroyObjects;
    std::vector<std::weak_ptr<Component>> destroyComponents;
};

// Allocated once and never deleted, so the queues remain usable while other statics are destroyed
// at exit.
GraphState& G() {
    static GraphState* g = new GraphState();
    return *g;
}

std::vector<std::shared_ptr<Component>> ComponentsOf(const Object& o) {
    return o.Components();  // a copy: callbacks may add or remove components
}

void Walk(Object& o, const std::function<void(Object&)>& fn) {
    auto keep = o.shared_from_this();
    fn(o);
    auto children = o.Children();
    for (auto& c : children) Walk(*c, fn);
}

}  // namespace

bool SceneGraph::IsLive(const Object& o) { return !o.destroyed_ && o.scene_ && o.scene_->loaded_; }

void SceneGraph::BecameActive(Object& o) {
    auto keep = o.shared_from_this();
    for (auto& c : ComponentsOf(o)) {
        // An earlier callback in this loop may have destroyed or removed this component, or
        // deactivated the object, so each one is checked again before its turn.
        if (c->destroyed_ || c->object_ != &o || !IsLive(o) || !o.ActiveInHierarchy()) continue;
        if (!c->awoken_) {
            // Set before the call, so a nested activation from inside Awake can't run it twice.
            // Disabled components get Awake too, but not OnEnable.
            c->awoken_ = true;
            Guard(*c, "Awake", [&] { c->Awake(); });
        }
        if (c->enabled_ && !c->destroyed_ && IsLive(o) && o.ActiveInHierarchy()) EnableComponent(*c);
    }
    auto children = o.children_;
    for (auto& child : children)
        if (child->activeSelf_ && child->parent_ == &o && IsLive(*child) && child->ActiveInHierarchy())
            BecameActive(*child);
}

void SceneGraph::BecameInactive(Object& o) {
    auto keep = o.shared_from_this();
    for (auto& c : ComponentsOf(o)) {
        c->StopAllRoutines();
        DisableComponent(*c);
    }
    auto children = o.children_;
    for (auto& child : children)
        if (child->activeSelf_) BecameInactive(*child);
}

// onEnabled_ keeps OnEnable and OnDisable paired: a repeated call does nothing, and the flag
// changes first so that nested calls see the new state.
void SceneGraph::EnableComponent(Component& c) {
    if (c.onEnabled_) return;
    c.onEnabled_ = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
}

void SceneGraph::DisableComponent(Component& c) {
    if (!c.onEnabled_) return;
    c.onEnabled_ = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void SceneGraph::QueueDestroy(Object& o) {
    // The pending flag keeps a second Destroy call from queuing the same object again.
    if (o.destroyPending_ || o.destroyed_) return;
    o.destroyPending_ = true;
    G().destroyObjects.push_back(o.weak_from_this());
}

void SceneGraph::QueueDestroy(Component& c) {
    if (c.destroyPending_ || c.destroyed_) return;
    c.destroyPending_ = true;
    G().destroyComponents.push_back(c.weak_from_this());
}

void SceneGraph::DestroyNow(Object& o) {
    if (o.destroyed_) return;
    auto keep = o.shared_from_this();
    if (IsLive(o) && o.ActiveInHierarchy()) BecameInactive(o);
    // OnDestroy runs across the whole subtree before this call marks anything destroyed, so a
    // callback can still reach its siblings and children. Components that never had Awake get no
    // OnDestroy.
    Walk(o, [](Object& x) {
        for (auto& c : ComponentsOf(x)) {
            c->StopAllRoutines();
            if (c->awoken_ && !c->destroyed_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    });
    // Gone for every handle at the same moment.
    Walk(o, [](Object& x) {
        x.destroyed_ = true;
        for (auto& c : x.components_) c->destroyed_ = true;
    });
    Detach(o);
}

void SceneGraph::ProcessDestroyQueue() {
    auto& g = G();
    // Callbacks can queue more destruction, so batches are taken until both queues are empty.
    // After 100 rounds the remainder waits for the next call, which stops an endless chain from
    // hanging the frame.
    for (int round = 0; round < 100 && (!g.destroyObjects.empty() || !g.destroyComponents.empty()); round++) {
        auto components = std::move(g.destroyComponents);
        g.destroyComponents.clear();
        for (auto& w : components) {
            auto c = w.lock();
            if (!c || c->destroyed_) continue;
            Object* o = c->object_;
            c->StopAllRoutines();
            if (o && IsLive(*o) && o->ActiveInHierarchy()) DisableComponent(*c);
            if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
            c->destroyed_ = true;
            if (o) {
                std::erase_if(o->components_, [&](auto& p) { return p == c; });
                c->object_ = nullptr;
            }
        }
        auto objects = std::move(g.destroyObjects);
        g.destroyObjects.clear();
        // An object already destroyed along with its parent is either expired here or turned away
        // by DestroyNow.
        for (auto& w : objects)
            if (auto o = w.lock()) DestroyNow(*o);
    }
}

void SceneGraph::SetScene(Object& o, Scene* scene) {
    o.scene_ = scene;
    for (auto& c : o.children_) SetScene(*c, scene);
}

void SceneGraph::Detach(Object& o) {
    // The list being edited may hold the last other reference, and o is still written to after the
    // erase, hence keep.
    auto keep = o.shared_from_this();
    if (o.parent_) {
        std::erase_if(o.parent_->children_, [&](auto& p) { return p.get() == &o; });
        o.parent_ = nullptr;
    } else if (o.scene_) {
        std::erase_if(o.scene_->roots_, [&](auto& p) { return p.get() == &o; });
    }
}

std::vector<std::shared_ptr<Component>> SceneGraph::ActiveComponents() {
    std::vector<std::shared_ptr<Component>> out;
    std::function<void(const Object&)> collect = [&](const Object& o) {
        // An inactive object hides its whole subtree. Disabled components are included, so callers
        // must check for themselves.
        if (o.destroyed_ || !o.activeSelf_) return;
        for (auto& c : o.components_)
            if (!c->destroyed_) out.push_back(c);
        for (auto& child : o.children_) collect(*child);
    };
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& root : s->roots_) collect(*root);
    return out;
}

void SceneGraph::LogCallbackException(Component& c, const char* callback, const std::string& what) {
    std::string where = c.object_ ? c.object_->Path() : std::string("?");
    Console::Error(std::string("Exception in ") + callback + " of " + c.TypeName() + " on '" + where + "': " + what);
}

Object* SceneGraph::Instantiate(const Object& original, Object* parent, CloneMap& map) {
    std::function<std::shared_ptr<Object>(const Object&)> clone = [&](const Object& src) {
        auto copy = std::make_shared<Object>(Object::Token{}, src.name_);
        copy->activeSelf_ = src.activeSelf_;
        copy->transform_ = src.transform_;
        copy->transform_.hasChanged = true;
        map.objects_.emplace_back(&src, copy.get());
        for (auto& c : src.components_) {
            if (c->destroyed_) continue;
            auto cc = c->Clone();
            if (!cc) {
                Console::Error("Instantiate: " + c->TypeName() + " on '" + src.Path() + "' can't be copied; left out");
                continue;
            }
            cc->object_ = copy.get();
            copy->components_.push_back(cc);
            map.components_.emplace_back(c.get(), cc.get());
        }
        for (auto& child : src.children_) {
            if (child->destroyed_) continue;
            auto cc = clone(*child);
            cc->parent_ = copy.get();
            copy->children_.push_back(cc);
        }
        return copy;
    };
    auto copy = clone(original);
    copy->name_ = original.name_ + "(Clone)";
    // Remapping waits until the map is full, because a component may refer to an object cloned
    // after it.
    for (auto& [from, to] : map.components_) to->RemapReferences(map);

    Object* raw = copy.get();
    if (parent && !parent->destroyed_) {
        raw->parent_ = parent;
        parent->children_.push_back(copy);
        // A parent outside any scene passes on a null scene, and then the copy isn't activated.
        SetScene(*raw, parent->scene_);
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        scene->roots_.push_back(copy);
        SetScene(*raw, scene);
    }
    if (IsLive(*raw) && raw->ActiveInHierarchy()) BecameActive(*raw);
    return raw;
}

void SceneGraph::Reset() {
    auto& g = G();
    g.destroyObjects.clear();
    g.destroyComponents.clear();
}

}  // namespace Engine
