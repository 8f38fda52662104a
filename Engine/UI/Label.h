#pragma once
// A text label: the text laid out in the object's rectangle (Engine/Text) and drawn in the colour.
// The layout follows the fields at once: preferred sizes and the line count can be read right after
// the text is set, before anything is drawn.
#include <memory>
#include <string>

#include "Engine/Text/TextLayout.h"
#include "Engine/UI/Graphic.h"

namespace Engine::UI {

class Label : public ComponentOf<Label, Graphic> {
public:
    Label();
    Label(const Label& o);

    std::string text;
    // The font by resource name; `font`, when set, wins.
    std::string fontName = "NotoSans-Medium";
    std::shared_ptr<Text::Font> font;
    int fontSize = 14;
    Text::FontStyle fontStyle = Text::FontStyle::Normal;
    Text::TextAnchor alignment = Text::TextAnchor::UpperLeft;
    float lineSpacing = 1;
    Text::HorizontalWrapMode horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    Text::VerticalWrapMode verticalOverflow = Text::VerticalWrapMode::Truncate;

    void SetText(std::string value) { text = std::move(value); }
    std::shared_ptr<Text::Font> ResolvedFont();

    // Width of the widest unwrapped line.
    float PreferredWidth();
    // Height of every line, wrapped at the current width.
    float PreferredHeight();
    // Lines laid out in the current rectangle.
    int LineCount();
    // The layout in the current rectangle.
    const Text::TextLayout& CurrentLayout();
    // The layout in a box of the given size.
    const Text::TextLayout& LayoutIn(float width, float height);

    void BuildMesh(const LayoutRect& rect, float pixelScale, UIMesh& mesh) override;
    void WriteDumpFields(Json& out) const override;

private:
    struct Key {
        std::string text;
        const Text::Font* font = nullptr;
        int fontSize = 0;
        Text::FontStyle fontStyle{};
        Text::TextAnchor alignment{};
        float lineSpacing = 0;
        Text::HorizontalWrapMode h{};
        Text::VerticalWrapMode v{};
        float width = -1, height = -1;
        bool operator==(const Key&) const = default;
    };
    Text::TextStyle Style();

    std::shared_ptr<Text::Font> loadedFont_;
    std::string loadedName_;
    Key layoutKey_;
    Text::TextLayout layout_;
    bool hasLayout_ = false;
    // The rendered glyphs, kept in one texture object so the renderer updates it in place.
    std::shared_ptr<Texture> glyphs_;
    Key renderedKey_;
    float renderedScale_ = 0;
    float glyphX_ = 0, glyphY_ = 0, glyphScale_ = 1;
    bool hasGlyphs_ = false;
};

}  // namespace Engine::UI
