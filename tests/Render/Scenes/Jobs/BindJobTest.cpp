/*
 * Binds job lists to element events and then fires the events through the element's PointerHandler
 * to see what runs. Binding stores a handler on the element, while the stop flag and the scene's
 * existence matter later, when the event arrives. A click also re-renders the scene if it needs
 * it. The bindings a scene declares in created_bind count as well: they keep members of a bound
 * group from being bound themselves and hold back the scene's own click.
 */
#include "Engine/UI/CanvasGroup.h"
#include "Render/Components/EventHandlers/PointerHandler.h"
#include "tests/Render/Scenes/Jobs/JobKindsFixture.h"

namespace JobTests {
namespace {

using BindJob = JobKindsTest;

// Sends the whole press in the order down, up, click. A missing handler ends just this helper, as
// an ASSERT returns from the function it stands in.
void Click(ZoGameObject& element) {
    Engine::UI::PointerEventData e;
    PointerHandler* handler = element.pointerHandler.Get();
    ASSERT_TRUE(handler);
    handler->OnPointerDown(e);
    handler->OnPointerUp(e);
    handler->OnPointerClick(e);
}

TEST_F(BindJob, ALaterBindingOfAnEventReplacesTheEarlierOne) {
    auto scene = Staged(R"({"uuid": "S"})");
    auto button = Place(*scene, "b");
    EXPECT_TRUE(Run(scene.get(), R"({"type": "bind", "element": "b", "event": "click", "jobs": [{"type": "record", "_cid": "first"}]})"));
    EXPECT_TRUE(Run(scene.get(), R"({"element": "b", "event": "click", "jobs": [{"type": "record", "_cid": "second"}]})"));
    EXPECT_TRUE(Run(scene.get(), R"({"element": "b", "event": "hover", "jobs": [{"type": "record", "_cid": "hover"}]})"));
    EXPECT_TRUE(button->inputEnabled);
    // Two click bindings leave one handler, so the second took the place of the first instead of
    // being added. The second record has no type and still binds.
    EXPECT_EQ(button->pointerHandler.Get()->OnPointerClickHandler.Count(), 1u);

    // Set by hand so that the click has something to render; the flag must be down again
    // afterwards.
    scene->needRenderAll = true;
    Click(*button);
    EXPECT_EQ(JobLog(), std::vector<std::string>{"second"});
    // A click re-renders the scene after starting its jobs.
    EXPECT_EQ(button->renders, 1);
    EXPECT_FALSE(scene->needRenderAll);
}

TEST_F(BindJob, EachEventRunsItsOwnJobsAndPlayEventsToo) {
    auto scene = Staged(R"({"uuid": "S"})");
    auto element = Place(*scene, "e", "animation");
    // The jobs log the name of their event, so the log below shows both the order and that no
    // event runs another's list.
    for (const char* event : {"pointerdown", "pointerup", "pointerenter", "pointerleave", "complete"}) {
        EXPECT_TRUE(Run(scene.get(), std::string(R"({"type": "default", "element": "e", "event": ")") + event +
                                         R"(", "jobs": [{"type": "record", "_cid": ")" + event + R"("}]})"));
    }
    Engine::UI::PointerEventData e;
    PointerHandler* handler = element->pointerHandler.Get();
    handler->OnPointerEnter(e);
    handler->OnPointerDown(e);
    handler->OnPointerUp(e);
    handler->OnPointerExit(e);
    // "complete" is no pointer event: it is raised by the element itself, yet it is bound by the
    // same kind of job.
    element->OnComplete();
    EXPECT_EQ(JobLog(), (std::vector<std::string>{"pointerenter", "pointerdown", "pointerup", "pointerleave", "complete"}));

    // Press feedback still runs beside a bound down: 30 % of the alpha while pressed.
    auto* group = element->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
    // The alpha starts at 1, so the pressed value is 0.3; the bound job must not replace this
    // feedback.
    group->alpha = 1;
    handler->OnPointerDown(e);
    EXPECT_NEAR(group->alpha, 0.3f, 1e-6);
}

TEST_F(BindJob, StoppedEventsDoNothingExceptForTheMenuElement) {
    auto scene = Staged(R"({"uuid": "S"})");
    auto button = Place(*scene, "b");
    auto menu = Place(*scene, "scene_el_menu");
    for (const char* id : {"b", "scene_el_menu"}) {
        EXPECT_TRUE(Run(scene.get(), std::string(R"({"element": ")") + id +
                                         R"(", "event": "click", "jobs": [{"type": "record", "_cid": ")" + id + R"("}]})"));
    }
    // The flag is raised after the binding, so it has to be read when the event fires and not when
    // the handler is made.
    scene->stopAllEvents = true;
    // Without a pending render the count of zero below would prove nothing.
    scene->needRenderAll = true;
    Click(*button);
    Click(*menu);
    EXPECT_EQ(JobLog(), std::vector<std::string>{"scene_el_menu"});
    EXPECT_EQ(button->renders + menu->renders, 0);  // no re-render while stopped
}

TEST_F(BindJob, NothingIsBoundWithoutATargetOrWhenTheParentIsBound) {
    // created_bind already has a click on "group", so its member "m" gets no click of its own. The
    // parent "other" has no such binding and does not hold back "l".
    auto scene = Staged(R"({"uuid": "S", "created_bind": [{"element": "group", "event": "click"}]})");
    auto member = Place(*scene, "m");
    member->parentId = "group";
    auto loose = Place(*scene, "l");
    loose->parentId = "other";
    // The rows stand for a bound parent, an empty event, an empty element id, an unknown id and a
    // record without an event. They are ignored without failing the job.
    for (const char* json : {R"({"element": "m", "event": "click", "jobs": []})",
                             R"({"element": "l", "event": "", "jobs": []})",
                             R"({"element": "", "event": "click", "jobs": []})",
                             R"({"element": "missing", "event": "click", "jobs": []})",
                             R"({"type": "default", "element": "l", "jobs": []})"})
        EXPECT_TRUE(Run(scene.get(), json)) << json;
    EXPECT_FALSE(member->inputEnabled);
    EXPECT_FALSE(loose->inputEnabled);
    // The same element does bind once the record is whole, even with an empty job list, so the
    // refusals above were due to the records.
    EXPECT_TRUE(Run(scene.get(), R"({"element": "l", "event": "click", "jobs": []})"));
    EXPECT_TRUE(loose->inputEnabled);
}

TEST_F(BindJob, AFailingBoundJobIsLoggedAndTheRestRun) {
    auto scene = Staged(R"({"uuid": "S"})");
    auto button = Place(*scene, "b");
    EXPECT_TRUE(Run(scene.get(), R"({"element": "b", "event": "click",
        "jobs": [{"type": "fail", "_cid": "x"}, {"type": "record", "_cid": "after"}]})"));
    // The first job throws inside the click; the error must reach the log instead of the caller,
    // and the second job still runs.
    Click(*button);
    EXPECT_TRUE(console.Contains("job x broke"));
    EXPECT_EQ(JobLog(), std::vector<std::string>{"after"});
}

TEST_F(BindJob, ABoundEventOfAGoneSceneDoesNothing) {
    auto scene = Staged(R"({"uuid": "S"})");
    auto button = Place(*scene, "b");
    EXPECT_TRUE(Run(scene.get(), R"({"element": "b", "event": "click", "jobs": [{"type": "record", "_cid": "late"}]})"));
    Forget(scene);
    scene.reset();
    // The test still holds the button, so its click handler outlives the scene and is called
    // without one.
    Click(*button);
    EXPECT_TRUE(JobLog().empty());
}

TEST_F(BindJob, AnElementPatternThatDoesNotCompileMatchesNothing) {
    auto scene = Staged(R"({"uuid": "S", "created_bind": [
        {"element": "([", "event": "click", "jobs": [{"type": "scene"}]},
        {"element": "^b.*", "event": "click", "jobs": [{"type": "plugin"}]}]})");
    // The broken pattern is skipped; the next one still holds the scene's click back.
    EXPECT_NO_THROW(scene->OnClick(OptStr("b1")));
    EXPECT_TRUE(console.Contains("onClick scene, but has gameobjects prevent scene event"));
    // The earlier message would still be found otherwise. "x" fits neither pattern, so the scene's
    // click is not held back.
    console.Clear();
    EXPECT_NO_THROW(scene->OnClick(OptStr("x")));
    EXPECT_FALSE(console.Contains("prevent scene event"));
}

}  // namespace
}  // namespace JobTests
