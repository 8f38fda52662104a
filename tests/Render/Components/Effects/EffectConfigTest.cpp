/*
 * Checks how effect records are turned into something playable, without playing a tween. One part
 * is how an effect reads times, loops and targets from the record's texts; another is how the
 * factory finds effects by name and reuses them through pools. The last is how the animation
 * rewrites web-style targets into stage values. Those values depend on the element's parent, size
 * and scale, on the variables, and on the design size when there is no element.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "Render/Components/Effects/EffectFactory.h"
#include "Render/Components/Effects/Move.h"
#include "Render/Components/Effects/TypeWriter.h"
#include "Render/Components/GameObjects/ZoSprite.h"
#include "tests/Render/Components/Effects/EffectFixture.h"

namespace EffectTests {
namespace {

using namespace Render::Components::Effects;

class EffectConfigTest : public EffectTest {};

TEST_F(EffectConfigTest, RecordTextsBecomeTimesLoopsAndTargets) {
    struct Case {
        const char* tween;
        float duration, delay, repeatDelay;
        int repeat, loops;
        bool yoyo;
    };
    for (const Case& c : {
             // Milliseconds become seconds. Loops count plays, so repeat 2 gives 3; yoyo doubles
             // that to 6 because the way back is a loop too, and -1 stays -1 for endless. Text
             // that does not parse falls back to 0: "1.5" is no whole repeat count, so one loop
             // remains. Yoyo accepts "true" in any case, but not "yes".
             Case{R"({"duration": "1500", "delay": "250", "repeatDelay": "50"})", 1.5f, 0.25f, 0.05f, 0, 1, false},
             Case{R"({"repeat": "2"})", 0, 0, 0, 2, 3, false},
             Case{R"({"repeat": "2", "yoyo": "true"})", 0, 0, 0, 2, 6, true},
             Case{R"({"repeat": "0", "yoyo": "TRUE"})", 0, 0, 0, 0, 2, true},
             Case{R"({"repeat": "-1"})", 0, 0, 0, -1, -1, false},
             Case{R"({"repeat": "-1", "yoyo": "true"})", 0, 0, 0, -1, -1, true},
             Case{R"({"duration": "soon", "repeat": "1.5", "yoyo": "yes"})", 0, 0, 0, 0, 1, false},
         }) {
        ZoEffect e;
        e.SetConfig(Fx(std::string(R"({"for": "move", "tweenConfig": )") + c.tween + "}"));
        EXPECT_FLOAT_EQ(e.duration, c.duration) << c.tween;
        EXPECT_FLOAT_EQ(e.delay, c.delay) << c.tween;
        EXPECT_FLOAT_EQ(e.repeatDelay, c.repeatDelay) << c.tween;
        EXPECT_EQ(e.repeat, c.repeat) << c.tween;
        EXPECT_EQ(e.loops, c.loops) << c.tween;
        EXPECT_EQ(e.yoyo, c.yoyo) << c.tween;
    }

    ZoEffect e;
    e.SetConfig(Fx(R"({"intensity": "0.01", "fromAlpha": "0.2",
                       "tweenConfig": {"props": {"x": "266.64", "y": "-12.5", "angle": "90", "alpha": "0.8",
                                                 "scaleX": "2", "scaleY": "x"}}})"));
    // Intensity is scaled by 2000: 0.01 becomes 20.
    EXPECT_FLOAT_EQ(e.intensity, 20);
    EXPECT_FLOAT_EQ(e.fromAlpha, 0.2f);
    // The record has no toAlpha of its own, so the alpha target among the props supplies it.
    EXPECT_FLOAT_EQ(e.toAlpha, 0.8f);
    EXPECT_FLOAT_EQ(e.x, 266.64f);  // decimals are kept, as the write-back keeps them
    EXPECT_FLOAT_EQ(e.y, -12.5f);
    // The sign flips because the record's angles run clockwise and the engine's run
    // counter-clockwise.
    EXPECT_FLOAT_EQ(e.angle, -90);
    EXPECT_FLOAT_EQ(e.scaleX, 2);
    EXPECT_FLOAT_EQ(e.scaleY, 0);
}

TEST_F(EffectConfigTest, FactoryFindsClassesByNameInAnyCase) {
    struct Case {
        const char* name;
        const char* className;  // "" for none
        const char* zoType;
    };
    // The name lookup ignores case, and the plain typewriter reports the same type as typewriter1
    // although it is a class of its own. The base effect and the factory itself are named here to
    // show that not every class name can be requested.
    for (const Case& c : {Case{"fadein", "FadeIn", "fadeIn"}, Case{"FADEOUT", "FadeOut", "fadeOut"},
                          Case{"move", "Move", "move"}, Case{"Rotate", "Rotate", "rotate"},
                          Case{"scale", "Scale", "scale"}, Case{"shake", "Shake", "shake"},
                          Case{"typewriter", "TypeWriter", "typewriter1"},
                          Case{"typewriter1", "TypeWriter1", "typewriter1"},
                          Case{"typeWriter2", "TypeWriter2", "typewriter2"}, Case{"zoeffect", "", ""},
                          Case{"effectfactory", "", ""}, Case{"flash", "", ""}, Case{"", "", ""}}) {
        // The key used to get an effect differs on purpose from the one used to recycle it; the
        // lookup depends on the name alone.
        std::shared_ptr<IEffect> e = EffectFactory::Get("s1el", c.name);
        if (!*c.className) {
            EXPECT_EQ(e, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(EffectFactory::ClassName(*e), std::string("Render.Components.Effects.") + c.className);
        EXPECT_EQ(e->GetZoType(), c.zoType);
        EffectFactory::Recycle("el", e);
    }
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the message and throws again, so that the outer check
                // still sees the exception type.
                EffectFactory::Recycle("el", nullptr);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "Effect is null.");
                throw;
            }
        },
        std::invalid_argument);
}

TEST_F(EffectConfigTest, HandedBackEffectsAreReusedCleanWhateverTheKey) {
    EffectPoolBase* pool = nullptr;
    ASSERT_TRUE(EffectFactory::TryGetPool("any", "Move", pool));
    // The later counts are compared with this one rather than a fixed number, so the test does not
    // depend on how full the pool starts.
    const int before = pool->UsableCount();

    std::shared_ptr<IEffect> first = EffectFactory::Get("sceneA" "el1", "move");
    first->SetConfig(Fx(R"({"tweenConfig": {"duration": "900", "props": {"x": "40"}}})"));
    int calls = 0;
    first->AddOnEffectCompleted(MakeEffectHandler([&] { ++calls; }));
    EffectFactory::Recycle("el1", first);
    // One taken and one handed back leaves the count where it was.
    EXPECT_EQ(pool->UsableCount(), before);

    // Another element and scene gets the same object back, without handlers or old fields.
    std::shared_ptr<IEffect> again = EffectFactory::Get("sceneB" "el2", "MOVE");
    EXPECT_EQ(again, first);
    auto* move = dynamic_cast<Move*>(again.get());
    ASSERT_NE(move, nullptr);
    // A handler left over from the previous user would be called when the next user's effect
    // completes.
    EXPECT_EQ(move->HandlerCount(), 0u);
    move->SetConfig(Fx(R"({"tweenConfig": {"props": {"y": "5"}}})"));
    // The earlier target of 40 and the duration of 0.9 s must not show through when the new record
    // leaves them out.
    EXPECT_FLOAT_EQ(move->x, 0);
    EXPECT_FLOAT_EQ(move->duration, 0);
    EXPECT_FLOAT_EQ(move->y, 5);
    EffectFactory::Recycle("el2", again);

    // Handing the same object back twice keeps one copy.
    EffectFactory::Recycle("el2", again);
    EXPECT_TRUE(console.Contains("Duplicate item in pool."));
    EXPECT_EQ(pool->UsableCount(), before);

    // An empty pool makes 8 more; every object is distinct.
    std::set<IEffect*> seen;
    std::vector<std::shared_ptr<IEffect>> held;
    // Takes one more than the pool holds, which forces it to grow: 8 new objects less the one
    // handed out leave 7.
    for (int i = 0; i < before + 1; ++i) {
        held.push_back(EffectFactory::Get("k", "move"));
        seen.insert(held.back().get());
    }
    EXPECT_EQ(seen.size(), held.size());
    EXPECT_EQ(pool->UsableCount(), 7);
    for (auto& e : held) EffectFactory::Recycle("k", e);
}

TEST_F(EffectConfigTest, FormattingTurnsWebTargetsIntoStageValues) {
    auto img = std::make_shared<ZoSprite>(scene.get(), Record(R"({"_cid": "pic", "texture": ")" + Picture(4, 4) +
                                                                   R"(", "style": {"width": "100", "height": "50"}})"));
    Parent(img, 800, 600);
    // The picture is 100 x 50 in layout, so with this scale it currently shows as 200 x 50. Pixel
    // scale targets are divided by that shown size.
    Rect(img).localScale = {2, 1, 1};
    const JsonMap vars = MakeJsonMap(Json{{"dx", "25%"}, {"w", 300}});

    struct Case {
        const char* props;
        const char* x;
        const char* y;
        const char* scaleX;
        const char* scaleY;
    };
    for (const Case& c : {
             // Percentages of x and y refer to the 800 x 600 parent, and y changes sign because
             // the stage counts upwards: 10% of 600 becomes -60. The variable for 25% gives 200.
             // For the scale, 300 over the shown width of 200 is 1.5, and 100 over the height of
             // 50 is 2.
             Case{R"({"x": "50%", "y": "100"})", "400", "-100", nullptr, nullptr},
             Case{R"({"x": "$${dx}", "y": "10%"})", "200", "-60", nullptr, nullptr},
             Case{R"({"x": "12.5", "y": "-3"})", "12.5", "3", nullptr, nullptr},
             // Pixel targets over the current size and scale; percentages as factors.
             Case{R"({"scaleX": "$${w}", "scaleY": "150%"})", nullptr, nullptr, "1.5", "1.5"},
             Case{R"({"scaleX": "50%", "scaleY": "100"})", nullptr, nullptr, "0.5", "2"},
         }) {
        const Effect f = Animation::FormattedTweenConfig(
            Fx(std::string(R"({"for": "move", "tweenConfig": {"props": )") + c.props + "}}"), img.get(), vars);
        const EffectTweenConfigProps& p = f.tweenConfig.props;
        // A target missing from the record must stay unset rather than become zero, which would
        // read as a real target.
        EXPECT_EQ(p.x, c.x ? OptStr(c.x) : OptStr()) << c.props;
        EXPECT_EQ(p.y, c.y ? OptStr(c.y) : OptStr()) << c.props;
        EXPECT_EQ(p.scaleX, c.scaleX ? OptStr(c.scaleX) : OptStr()) << c.props;
        EXPECT_EQ(p.scaleY, c.scaleY ? OptStr(c.scaleY) : OptStr()) << c.props;
    }

    // A record scale replaces the targets; toAlpha becomes the alpha target; times pass unchanged.
    const Effect scaled = Animation::FormattedTweenConfig(
        Fx(R"({"for": "scale", "scale": "150%", "toAlpha": "0.5",
               "tweenConfig": {"delay": "${d}", "props": {"scaleX": "3", "angle": "$${w}"}}})"),
        img.get(), vars);
    // The 150% of the record wins over the scaleX of 3 and also fills scaleY and zoom, which the
    // props did not name.
    EXPECT_EQ(scaled.tweenConfig.props.scaleX, "1.5");
    EXPECT_EQ(scaled.tweenConfig.props.scaleY, "1.5");
    EXPECT_EQ(scaled.tweenConfig.props.zoom, "1.5");
    EXPECT_EQ(scaled.tweenConfig.props.alpha, "0.5");
    EXPECT_EQ(scaled.tweenConfig.props.angle, "300");
    EXPECT_EQ(scaled.tweenConfig.delay, "${d}");
    // A pixel value needs a size to be divided by; with no element the factor falls back to 1.
    EXPECT_EQ(Animation::FormattedTweenConfig(Fx(R"({"scale": "80"})"), nullptr, nullptr).tweenConfig.props.zoom, "1");

    // Before the picture has a size a pixel target leaves the scale as it is.
    Rect(img).sizeDelta = {0, 0};
    const Effect early =
        Animation::FormattedTweenConfig(Fx(R"({"tweenConfig": {"props": {"scaleX": "200", "scaleY": "40"}}})"),
                                        img.get(), nullptr);
    // The 1 is a factor on the current scale, so the picture would stay at 2 x 1; dividing by the
    // zero size has to be avoided.
    EXPECT_EQ(early.tweenConfig.props.scaleX, "1");
    EXPECT_EQ(early.tweenConfig.props.scaleY, "1");

    // Without an element, percentages refer to the design size.
    const Effect loose =
        Animation::FormattedTweenConfig(Fx(R"({"tweenConfig": {"props": {"x": "10%", "y": "50%", "scaleX": "9"}}})"),
                                        nullptr, nullptr);
    // 10% of 1920 is 192, and 50% of 1080 is 540, negative because it points down. The pixel scale
    // again has no size to refer to and becomes 1.
    EXPECT_EQ(loose.tweenConfig.props.x, "192");
    EXPECT_EQ(loose.tweenConfig.props.y, "-540");
    EXPECT_EQ(loose.tweenConfig.props.scaleX, "1");
}

}  // namespace
}  // namespace EffectTests
