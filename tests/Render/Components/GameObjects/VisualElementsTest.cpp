/*
 * Builds text, sprite, background and button elements from small JSON records and compares the
 * engine objects they produce with worked numbers. Text settings are first checked on ZoTextConfig
 * alone; the later tests construct whole elements on the fixture's scene and read back labels,
 * outlines, images and rectangles. The design area is 1920 by 1080 with its origin in the middle,
 * so a record's x loses 960 and its y is subtracted from 540. Later renders follow the order
 * PatchConfig, then Render, then check. The locale and the static game data are globals that some
 * tests write.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Outline.h"
#include "Render/Components/GameObjects/ZoBackgroundImage.h"
#include "Render/Components/GameObjects/ZoButton.h"
#include "Render/Components/GameObjects/ZoSprite.h"
#include "Render/Components/GameObjects/ZoText.h"
#include "Render/Components/GameObjects/ZoTextConfig.h"
#include "Render/Models/Game.h"
#include "tests/Render/Components/GameObjects/ElementFixture.h"

namespace ElementTests {
namespace {

using Engine::Text::FontStyle;
using Engine::Text::TextAnchor;

class VisualElementsTest : public ElementTest {
protected:
    // Constructs the concrete type directly, so no cast is needed. Many tests read the result
    // without calling Render, so they rely on the constructor having loaded and laid out the
    // element.
    template <class T>
    std::shared_ptr<T> Make(const std::string& json) {
        return std::make_shared<T>(scene.get(), Record(json));
    }
};

TEST_F(VisualElementsTest, AlignmentsFontStylesAndColours) {
    struct Case {
        const char* text;
        TextAnchor anchor;
    };
    // Letter case does not matter, and a bare horizontal word means the top row. "justify" has no
    // anchor of its own and ends at UpperCenter, not at the left.
    for (const Case& c : {Case{"left", TextAnchor::UpperLeft}, Case{"center", TextAnchor::UpperCenter},
                          Case{"Right", TextAnchor::UpperRight}, Case{"MiddleRight", TextAnchor::MiddleRight},
                          Case{"lowercenter", TextAnchor::LowerCenter}, Case{"justify", TextAnchor::UpperCenter}})
        EXPECT_EQ(ZoTextConfig::ParseAlign(c.text), c.anchor) << c.text;

    // Needs no scene: the record is parsed into an Element and only its text settings are
    // computed.
    auto style = [](const char* json) { return ZoTextConfig::From(FromJson<Element>(Json::parse(json))); };
    // Bold and italic may come from different fields and are joined. Italic in fontStyle on its
    // own, as in the next case, leaves the style Normal.
    EXPECT_EQ(style(R"({"style": {"fontStyle": "Bold", "fontWeight": "italic"}})").fontStyle, FontStyle::BoldAndItalic);
    EXPECT_EQ(style(R"({"style": {"fontStyle": "italic"}})").fontStyle, FontStyle::Normal);
    EXPECT_EQ(style(R"({"style": {"fontStyle": "bold"}})").fontStyle, FontStyle::Bold);
    // The second alignment setting wins.
    EXPECT_EQ(style(R"({"style": {"textAlign": "right", "align": "middlecenter"}})").align, TextAnchor::MiddleCenter);

    // Defaults of an empty record: white text, web positioning on, and a background alpha of
    // 1/255, which is barely visible but not zero.
    const ZoTextConfig plain = style("{}");
    EXPECT_EQ(plain.color, Engine::UI::Color::White());
    EXPECT_FLOAT_EQ(plain.backgroundColor.a, 1.0f / 255);
    EXPECT_TRUE(plain.isWebPosition);
    // An unreadable flag counts as false, although a missing one counts as true. The unit in
    // "24px" is dropped, and numbers arrive as strings.
    const ZoTextConfig coloured =
        style(R"({"isWebPosition": "nope", "style": {"color": "#ff0000", "fontSize": "24px", "height": "80"}})");
    EXPECT_EQ(coloured.color, (Engine::UI::Color{1, 0, 0, 1}));
    EXPECT_EQ(coloured.fontSize, 24);
    EXPECT_FALSE(coloured.isWebPosition);
    EXPECT_FLOAT_EQ(coloured.height, 0);  // kept only for scroll texts
}

TEST_F(VisualElementsTest, FontFamilyByLocale) {
    struct Case {
        const char* locale;
        const char* font;
    };
    // Only the locales with a font of their own leave the default; French, English and an empty
    // locale share NotoSans-Medium.
    for (const Case& c : {Case{"ja-JP", "NotoSansCJKjp-Medium"}, Case{"zh-TW", "NotoSansCJKtc-Medium"},
                          Case{"th-TH", "NotoSansThai-Medium"}, Case{"en-US", "NotoSans-Medium"},
                          Case{"fr-FR", "NotoSans-Medium"}, Case{"", "NotoSans-Medium"}}) {
        I18n::locale = c.locale;
        EXPECT_EQ(ZoTextConfig::From(Element()).fontFamily, c.font) << c.locale;
    }
    // The underscore form is known in full upper case, but the mixed-case spelling falls back to
    // the default font.
    EXPECT_EQ(ZoTextConfig::GetFontFamily("ZH_CN"), "NotoSansCJKsc-Medium");
    EXPECT_EQ(ZoTextConfig::GetFontFamily("Zh_Cn"), "NotoSans-Medium");
}

TEST_F(VisualElementsTest, TextIsEvaluatedAsTemplate) {
    scene->propsT = MakeJsonMap(Json{{"name", "Ann"}});
    struct Case {
        const char* text;
        const char* shown;
    };
    // An array of one entry makes the random pick predictable. Three leading spaces become one
    // non-breaking space (C2 A0 in UTF-8), while a double space inside the text stays as it is.
    for (const Case& c : {Case{"Hello", "Hello"}, Case{"Hi ${name}", "Hi Ann"},
                          Case{"/getRandomStringFromArray(solo)", "solo"}, Case{"   x", "\xC2\xA0x"},
                          Case{"x  y", "x  y"}}) {
        Element record;
        record.text = OptStr(c.text);
        auto text = std::make_shared<ZoText>(scene.get(), record);
        EXPECT_EQ(text->parsedText, c.shown) << c.text;
        EXPECT_EQ(text->GetText()->text, c.shown) << c.text;
        text->Destroy();
    }
    // Component props win over the scene's.
    auto text = Make<ZoText>(R"({"text": "${name}"})");
    // Make has already evaluated the text with the scene's "Ann"; this render evaluates it again
    // with props of its own.
    text->Render(MakeJsonMap(Json{{"name", "Bo"}}), false, false);
    EXPECT_EQ(text->parsedText, "Bo");
}

TEST_F(VisualElementsTest, UnchangedTextIsNotSetAgain) {
    auto text = Make<ZoText>(R"({"text": "Hello there"})");
    Engine::UI::Label* label = text->GetText();
    // Written behind the element's back, so its previous text is still "Hello there". Render
    // compares the new text with that, not with the label; comparing with the label would
    // overwrite the partly typed text.
    label->text = "Hel";  // a typewriter part-way
    text->Render(nullptr, false, false);
    EXPECT_EQ(label->text, "Hel");
    // Now the evaluated text differs from the previous one, so the render writes the label and
    // remembers "Bye" for the next comparison.
    text->PatchConfig(Record(R"({"text": "Bye"})"));
    text->Render(nullptr, false, false);
    EXPECT_EQ(label->text, "Bye");
    EXPECT_EQ(text->GetPrevText(), "Bye");
}

TEST_F(VisualElementsTest, WebTextBoxGrowsPerLine) {
    // In the raw string, \n stays a JSON escape, and the JSON parser turns it into the line break.
    auto text = Make<ZoText>(R"({"text": "one\ntwo", "x": "100", "y": "200",
                                 "style": {"fontSize": "20", "width": "600"}})");
    Engine::UI::Label* label = text->GetText();
    ASSERT_EQ(label->LineCount(), 2);
    // The record has no height, so it comes from the lines: 2 lines of 22.6 at font size 20 make
    // 45.2.
    EXPECT_NEAR(text->GetTextConfig().height, 45.2f, 1e-3);
    const Engine::RectTransform& box = Rect(text);
    EXPECT_NEAR(box.sizeDelta.y, 45.2f, 1e-3);
    // The box is one unit wider than the record asks: 600 + 1.
    EXPECT_FLOAT_EQ(box.sizeDelta.x, 601);
    EXPECT_FLOAT_EQ(label->lineSpacing, 0.92f);
    EXPECT_EQ(label->fontSize, 20);
    // The label is at least as tall as its text.
    const Engine::RectTransform& child = label->GetObject()->Transform();
    EXPECT_GE(child.sizeDelta.y, 45.2f - 1e-3);
    EXPECT_EQ(child.anchoredPosition, Engine::Vector2(0, 0));
    // A text at the top-left corner of the design area.
    EXPECT_FLOAT_EQ(box.anchoredPosition.x, 100 - 960);
    // Here y only has to be finite; exact positions are checked with empty texts in the tests that
    // follow.
    EXPECT_TRUE(std::isfinite(box.anchoredPosition.y));
}

TEST_F(VisualElementsTest, EmptyTextIsPlacedWithoutNaN) {
    // With no text there is nothing to measure, yet the position must still follow from the
    // record: y 20 gives 540 - 20 = 520.
    auto text = Make<ZoText>(R"({"text": "", "x": "10", "y": "20", "style": {"fontSize": "20", "width": "300"}})");
    const Engine::RectTransform& box = Rect(text);
    EXPECT_TRUE(std::isfinite(box.anchoredPosition.x));
    EXPECT_TRUE(std::isfinite(box.anchoredPosition.y));
    EXPECT_TRUE(std::isfinite(box.sizeDelta.y));
    EXPECT_FLOAT_EQ(box.anchoredPosition.y, 540 - 20);
}

TEST_F(VisualElementsTest, TextOffsetOfTheFontMovesTheText) {
    // The static data is global, so it is copied here and put back at the end. Only EXPECT is used
    // in between, because an ASSERT that fails would return before the restore.
    Root saved = Game::staticData;
    // Offsets are looked up by font name, so this entry applies only while the text resolves to
    // NotoSans-Medium.
    Game::staticData.app.meta.render.textOffset = MakeMap<AppMetaRenderTextOffset>();
    (*Game::staticData.app.meta.render.textOffset)["NotoSans-Medium"] = AppMetaRenderTextOffset{5, 7};
    auto text = Make<ZoText>(R"({"text": "", "x": "10", "y": "20", "style": {"fontSize": "20", "width": "300"}})");
    // The offset is added in record coordinates, before conversion: x is 10 + 5 = 15, and y is 20
    // + 7 = 27, so a positive y offset moves the text down.
    EXPECT_EQ(Rect(text).anchoredPosition, Engine::Vector2(15 - 960, 540 - 27));
    Game::staticData = saved;
}

TEST_F(VisualElementsTest, OutlineFromStroke) {
    auto stroked = Make<ZoText>(R"({"text": "a", "style": {"textStrokeColor": "#00ff00", "textStrokeWidth": "8"}})");
    Engine::UI::Outline* outline = stroked->GetText()->GetObject()->GetComponent<Engine::UI::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->Enabled());
    // The stroke width is not used as it stands: 8 gives a distance of 2 on both axes.
    EXPECT_EQ(outline->effectDistance, Engine::Vector2(2, 2));
    EXPECT_EQ(outline->effectColor, (Engine::UI::Color{0, 1, 0, 1}));
    stroked->Destroy();

    // A width without a colour draws no stroke. The outline component is still there, only
    // disabled, which is why it can be read without a null check.
    auto plain = Make<ZoText>(R"({"text": "a", "style": {"textStrokeWidth": "8"}})");
    EXPECT_FALSE(plain->GetText()->GetObject()->GetComponent<Engine::UI::Outline>()->Enabled());
}

TEST_F(VisualElementsTest, ScrollTextKeepsItsBoxAndTakesInput) {
    auto text = Make<ZoText>(R"({"text": "a\nb\nc\nd\ne\nf", "style": {"overflow": "scroll", "fontSize": "20",
                                 "width": "200", "height": "50"}})");
    // The record asks for no click handling; scrolling alone turns it on, so that the text
    // receives input.
    EXPECT_TRUE(text->hasClickEvent);
    EXPECT_FLOAT_EQ(Rect(text).sizeDelta.y, 50);
    // The label has the height of all its lines and starts at the top of the box.
    const Engine::RectTransform& child = text->GetText()->GetObject()->Transform();
    EXPECT_GT(child.sizeDelta.y, 100);
    // Half of the extra height, downwards, lines up the two top edges. A label 130 high in this
    // box of 50 would sit at -40, with its top at -40 + 65 = 25, which is also the top of the box.
    EXPECT_FLOAT_EQ(child.anchoredPosition.y, -(child.sizeDelta.y - 50) / 2);
}

TEST_F(VisualElementsTest, ImageSizeComesOnlyFromTheRecord) {
    // The picture is loaded, as the sprite check shows, but its 64 by 32 pixels do not reach the
    // rectangle.
    auto bare = Make<ZoSprite>("{\"url\": \"" + Picture(64, 32) + "\", \"texture\": \"" + Picture(64, 32) + "\"}");
    EXPECT_EQ(Rect(bare).sizeDelta, Engine::Vector2(0, 0));
    EXPECT_NE(bare->GetUIImage()->sprite, nullptr);

    auto sized = Make<ZoSprite>("{\"texture\": \"" + Picture(64, 32) +
                                "\", \"x\": \"100\", \"y\": \"50\", \"anchor\": [0.5, 0.5],"
                                " \"style\": {\"width\": \"128\", \"height\": \"64\", \"flipX\": \"true\"}}");
    const Engine::RectTransform& rect = Rect(sized);
    EXPECT_EQ(rect.sizeDelta, Engine::Vector2(128, 64));
    // x is 100 - 960 = -860 and y is 540 - 50 = 490. The record's anchor becomes the pivot, and
    // flipX mirrors through a negative x scale, so the size stays positive.
    EXPECT_EQ(rect.anchoredPosition, Engine::Vector2(-860, 490));
    EXPECT_EQ(rect.pivot, Engine::Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(rect.localScale.x, -1);
    EXPECT_EQ(sized->_lifecycle, "mounted");
}

TEST_F(VisualElementsTest, BackgroundFillsTheDesignSizeWithItsColour) {
    // The raw string needs its own delimiter because the colour ends in a bracket followed by a
    // quote, which would close a plain one.
    auto bg = Make<ZoBackgroundImage>(R"j({"style": {"backgroundColor": "rgba(255, 0, 0, 0.5)"}})j");
    EXPECT_EQ(Rect(bg).sizeDelta, Engine::Vector2(1920, 1080));
    Engine::UI::Image* image = bg->GetGameObject()->GetComponent<Engine::UI::Image>();
    EXPECT_FLOAT_EQ(image->color.r, 1);
    EXPECT_FLOAT_EQ(image->color.g, 0);
    // 0.5 is stored as a byte: 127.5 rounds up to 128, and 128/255 is about 0.502. The tolerance
    // is tight enough to reject a plain 0.5.
    EXPECT_NEAR(image->color.a, 128.0f / 255, 1e-3);

    auto textured = Make<ZoBackgroundImage>("{\"texture\": \"" + Picture(64, 32) + "\", \"style\": {\"width\": \"640\"}}");
    // Each side falls back on its own: the width comes from the record, the missing height from
    // the design size, and neither from the picture.
    EXPECT_EQ(Rect(textured).sizeDelta, Engine::Vector2(640, 1080));
    EXPECT_EQ(textured->GetGameObject()->GetComponent<Engine::UI::Image>()->sprite->Width(), 64);
}

TEST_F(VisualElementsTest, ButtonLabelIsCentredChild) {
    auto button = Make<ZoButton>(R"({"_cid": "ok", "text": "OK", "x": "960", "y": "540",
                                     "style": {"width": "200", "height": "80", "textAlign": "left",
                                               "fontSize": "30", "color": "#000000"}})");
    ASSERT_NE(button->text, nullptr);
    Engine::Object* label = button->text->GetGameObject();
    EXPECT_EQ(label->Parent(), button->GetGameObject());
    EXPECT_EQ(label->Name(), "text:ButtonText:s1");
    // The button holds its label through a base pointer. The static_cast is unchecked and relies
    // on the label being a ZoText.
    auto* text = static_cast<ZoText*>(button->text.get());
    EXPECT_EQ(text->GetText()->text, "OK");
    // Inside a button "left" is centred vertically, whereas in a plain text it means UpperLeft.
    EXPECT_EQ(text->GetTextConfig().align, TextAnchor::MiddleLeft);
    EXPECT_EQ(label->Transform().anchoredPosition, Engine::Vector2(0, 0));
    EXPECT_EQ(label->Transform().pivot, Engine::Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(label->Transform().sizeDelta.x, 201);

    // A later render patches the same child.
    const auto child = button->text;
    button->PatchConfig(Record(R"({"text": "Cancel"})"));
    button->Render(nullptr, false, false);
    EXPECT_EQ(button->text, child);
    // This reads through the raw pointer taken before the patch, which is valid only because the
    // render kept the same child.
    EXPECT_EQ(text->GetText()->text, "Cancel");

    // Destroying the button must destroy its label too. The test's own reference keeps that label
    // readable afterwards.
    button->Destroy();
    EXPECT_EQ(child->_lifecycle, "destroyed");
}

TEST_F(VisualElementsTest, ButtonTakesItsSizeFromItsPicture) {
    // Without a style the button takes the picture's size, unlike a sprite, which stays at zero.
    auto button = Make<ZoButton>("{\"texture\": \"" + Picture(120, 40) + "\", \"text\": \"Go\"}");
    EXPECT_EQ(Rect(button).sizeDelta, Engine::Vector2(120, 40));
}

}  // namespace
}  // namespace ElementTests
