/*
 * Checks the life of objects and components: deferred destruction, lookups by path and type,
 * copying, routines tied to an owner, and exceptions thrown in callbacks. The tests build small
 * trees in code, drive them with the fixture's Frame and read the order of callbacks from the
 * shared Recorder log. TakeLog empties that log, so where it is called decides which callbacks the
 * next check sees.
 */
#include "Engine/Core/Async.h"
#include "tests/Engine/Scene/SceneFixture.h"

namespace SceneTests {
namespace {

using Engine::Object;
using Engine::Ref;
using Log = std::vector<std::string>;

class Plain : public Engine::Component {};  // no Clone: left out of copies

TEST_F(SceneTest, DestroyIsDeferredAndEveryHandleSeesItGoneAtOnce) {
    Object* root = Object::Create("Root");
    Object* child = Object::Create("Child", root);
    auto* rec = child->AddComponent<Recorder>();
    rec->label = "child";
    // One handle each for the root, its child and a component on the child shows that destroying
    // the root reaches the whole tree.
    Ref<Object> rootRef = root, childRef = child;
    Ref<Recorder> recRef = rec;
    Frame();
    TakeLog();

    Engine::Destroy(root);
    EXPECT_TRUE(root->IsDestroying());
    EXPECT_TRUE(rootRef && childRef && recRef);  // still there for the rest of the frame
    // Called by itself instead of through Frame, so that no update callbacks get into the log
    // between the marking and the removal.
    Engine::SceneManager::EndOfFrame();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(recRef.Get(), nullptr);
    EXPECT_EQ(TakeLog(), (Log{"child OnDisable", "child OnDestroy"}));
    Frame();
    EXPECT_TRUE(TakeLog().empty());  // no Update after destruction
    EXPECT_TRUE(Engine::SceneManager::GetActiveScene()->RootObjects().empty());

    // A component alone.
    Object* keep = Object::Create("Keep");
    auto* r2 = keep->AddComponent<Recorder>();
    r2->label = "r2";
    Ref<Recorder> r2Ref = r2;
    Engine::Destroy(r2);
    Engine::Destroy(r2);  // twice is harmless
    Frame();
    EXPECT_FALSE(r2Ref);
    EXPECT_EQ(keep->GetComponent<Recorder>(), nullptr);
    // The "?" lines come from AddComponent, which raises Awake and OnEnable before the label is
    // set. The frame still starts and updates r2, because the destruction waits for its end, and
    // the second Destroy adds no second OnDestroy.
    EXPECT_EQ(TakeLog(), (Log{"? Awake", "? OnEnable", "r2 Start", "r2 Update", "r2 LateUpdate", "r2 OnDisable",
                              "r2 OnDestroy"}));
}

TEST_F(SceneTest, PathAndTypeLookups) {
    Object* canvas = Object::Create("Canvas");
    Object* panel = Object::Create("LoginPanel", canvas);
    Object* error = Object::Create("ErrorMsg", panel);
    error->AddComponent<Recorder>();
    Object* hidden = Object::Create("Hidden", canvas);
    hidden->AddComponent<Recorder>()->label = "hidden";
    hidden->SetActive(false);

    struct Case {
        const char* path;
        Object* expected;
    };
    // Find takes a path that begins at a root, with or without a leading slash, and finds active
    // objects only. "LoginPanel" fails because it isn't a root, "Canvas/Hidden" because it is
    // switched off.
    for (Case c : {Case{"Canvas/LoginPanel/ErrorMsg", error}, Case{"Canvas", canvas}, Case{"/Canvas/LoginPanel", panel},
                   Case{"Canvas/Hidden", nullptr}, Case{"Canvas/Nope", nullptr}, Case{"LoginPanel", nullptr}})
        EXPECT_EQ(Object::Find(c.path), c.expected) << c.path;
    EXPECT_EQ(canvas->FindChild("Hidden"), hidden);  // child lookup includes inactive objects
    EXPECT_EQ(canvas->FindChild("LoginPanel/ErrorMsg"), error);
    EXPECT_EQ(error->Path(), "Canvas/LoginPanel/ErrorMsg");

    EXPECT_EQ(canvas->GetComponentInChildren<Recorder>(), error->GetComponent<Recorder>());
    // By default only the recorder on ErrorMsg counts, as the other one sits on an inactive
    // object. Passing true includes that one and makes 2.
    EXPECT_EQ(canvas->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(canvas->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(true)->GetObject(), error);
    EXPECT_EQ(error->GetComponent<Recorder>()->GetComponent<Recorder>(), error->GetComponent<Recorder>());
    // The search upwards begins with the object itself; no parent here has a Recorder.
    EXPECT_EQ(error->GetComponentInParent<Recorder>(), error->GetComponent<Recorder>());
    EXPECT_TRUE(hidden->ActiveSelf() == false && !hidden->ActiveInHierarchy());

    // Reparenting under an inactive parent deactivates; a cycle is refused.
    TakeLog();
    error->SetParent(hidden);
    EXPECT_EQ(TakeLog(), (Log{"? OnDisable"}));
    // ErrorMsg now sits at Canvas/Hidden/ErrorMsg, so making it the parent of Canvas would close a
    // loop. The call leaves Canvas a root.
    canvas->SetParent(error);
    EXPECT_EQ(canvas->Parent(), nullptr);
}

TEST_F(SceneTest, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    auto tmpl = Object::CreateDetached("LoadingCycle");
    Object* tip = Object::Create("Tip", tmpl.get());
    tip->Transform().anchoredPosition = {3, 4};
    auto* rec = tmpl->AddComponent<Recorder>();
    rec->label = "copy";
    // Two kinds of reference are set up: this one stays inside the template, while the one on Tip
    // leads to an object outside it. A copy must redirect the first and keep the second.
    rec->buddy = tip;
    tmpl->AddComponent<Plain>();
    Object* outside = Object::Create("Outside");
    tip->AddComponent<Recorder>()->buddy = outside;
    EXPECT_TRUE(TakeLog().empty());  // a detached template gets no callbacks

    TestSupport::ConsoleCapture console;
    Object* parent = Object::Create("LoadingView");
    Object* copy = Engine::Instantiate(*tmpl, parent);
    EXPECT_EQ(copy->Name(), "LoadingCycle(Clone)");
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(Object::Find("LoadingView/LoadingCycle(Clone)/Tip"), copy->FindChild("Tip"));
    EXPECT_EQ(copy->FindChild("Tip")->Transform().anchoredPosition, (Engine::Vector2{3, 4}));
    auto* recCopy = copy->GetComponent<Recorder>();
    ASSERT_NE(recCopy, nullptr);
    EXPECT_NE(recCopy, rec);
    EXPECT_EQ(recCopy->buddy.Get(), copy->FindChild("Tip"));  // into the copy, not the template
    EXPECT_EQ(copy->FindChild("Tip")->GetComponent<Recorder>()->buddy.Get(), outside);  // outside stays
    // A component that can't be copied is dropped with a console line; the rest of the tree is
    // still copied.
    EXPECT_EQ(copy->GetComponent<Plain>(), nullptr);
    EXPECT_TRUE(console.Contains("can't be copied; left out"));
    // The root's line already says "copy" at Awake, so fields are copied before the callbacks run.
    // The "?" pair belongs to Tip's recorder, which never got a label, and shows that a parent is
    // finished before its child.
    EXPECT_EQ(TakeLog(), (Log{"copy Awake", "copy OnEnable", "? Awake", "? OnEnable"}));

    // The typed form returns the copy of the given component.
    Recorder* second = Engine::Instantiate(*rec);
    EXPECT_NE(second, rec);
    // Copying through a component copies the whole object it sits on, here as a second clone
    // without a parent given.
    EXPECT_EQ(second->GetObject()->Name(), "LoadingCycle(Clone)");
    EXPECT_EQ(second->label, "copy");
}

TEST_F(SceneTest, RoutineStopsWithItsOwner) {
    struct Ticker : Engine::Component {
        int ticks = 0;
    };
    struct Case {
        std::string how;
        int finalCount;  // a destruction waits for the end of the frame; a deactivation stops at once
    };
    for (const Case& c : {Case{"destroy object", 3}, Case{"destroy component", 3}, Case{"deactivate", 2}}) {
        Object* o = Object::Create("Owner");
        auto* t = o->AddComponent<Ticker>();
        int counted = 0;
        // The routine refers to counted, which lives for one pass of the loop, so it must have
        // stopped when the pass ends; the last check of the pass confirms that.
        auto routine = t->StartRoutine([&counted]() -> Engine::Task<void> {
            for (;;) {
                co_await Engine::NextFrame();
                counted++;
            }
        });
        Frame();
        Frame();
        EXPECT_EQ(counted, 2) << c.how;
        if (c.how == "destroy object") Engine::Destroy(o);
        else if (c.how == "destroy component") Engine::Destroy(t);
        else o->SetActive(false);
        // With a destruction pending the routine is still running here, whereas SetActive(false)
        // has already ended it.
        EXPECT_EQ(routine.IsRunning(), c.how != "deactivate") << c.how;
        // For a destroyed owner the first of these frames still counts, 2 + 1 = 3, and removes the
        // owner at its end. The second finds nothing to resume.
        Frame();
        Frame();
        EXPECT_EQ(counted, c.finalCount) << c.how;
        EXPECT_FALSE(routine.IsRunning()) << c.how;
    }
    // Refused on an inactive object.
    TestSupport::ConsoleCapture console;
    Object* off = Object::Create("Off");
    off->SetActive(false);
    // The component can be added to an inactive object, but StartRoutine then gives back a handle
    // that isn't running and logs an error.
    auto r = off->AddComponent<Ticker>()->StartRoutine([]() -> Engine::Task<void> { co_return; });
    EXPECT_FALSE(r.IsRunning());
    EXPECT_TRUE(console.Contains("Routine couldn't be started because the object 'Off' is not active"));
}

TEST_F(SceneTest, CallbackExceptionIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Engine::Component {
        void Update() override { throw std::runtime_error("bad update"); }
    };
    Object* a = Object::Create("A");
    a->AddComponent<Thrower>();
    // The recorder sits behind the thrower on the same object, so its Update line shows that the
    // exception ends only the callback that threw it.
    a->AddComponent<Recorder>()->label = "after";
    // Drops the Awake and OnEnable lines raised by AddComponent.
    TakeLog();
    TestSupport::ConsoleCapture console;
    Frame();
    EXPECT_TRUE(console.Contains("Exception in Update of"));
    EXPECT_TRUE(console.Contains("on 'A': bad update"));
    EXPECT_EQ(TakeLog(), (Log{"after Start", "after Update", "after LateUpdate"}));
}

}  // namespace
}  // namespace SceneTests
