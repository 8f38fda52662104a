/*
 * Checks how a text is translated: the game-wide entries are asked first, then the entries passed
 * with the call, and the default is used when neither has a non-empty value for the key in the
 * current language. Locale and game-wide list are static, so the fixture resets both after each
 * case.
 */
#include <gtest/gtest.h>

#include "Render/Models/I18n.h"

using namespace Render;

namespace {

class I18nTrans : public ::testing::Test {
protected:
    void TearDown() override {
        I18n::SetLocale("");
        I18n::Destroy();
    }
};

}  // namespace

TEST_F(I18nTrans, GameWideEntriesFirstThenLocalThenDefault) {
    // Each entry is key, value, language.
    I18n::SetConfig(MakeList<I18nConfig>({{"text", "", "en"}, {"url", "/en.png", "en"}, {"title", "Titre", "fr"}}));
    auto local = MakeList<I18nConfig>({{"text", "Hi", "en"}, {"url", "/local.png", "en"}, {"name", "", "en"}});
    struct Case {
        const char* locale;
        OptStr key;
        // With a null list here even the game-wide "/en.png" is not used, so both lists must exist
        // before either is searched.
        List<I18nConfig> localConfig;
        const char* expected;
    } cases[] = {
        {"en", "text", local, "Hi"},         // empty game-wide value falls through
        {"en", "url", local, "/en.png"},     // game-wide wins
        {"en", "name", local, "dflt"},       // empty local value
        {"en", "title", local, "dflt"},      // other language only
        {"fr", "title", local, "Titre"},
        {"", "url", local, "dflt"},          // blank locale
        {"en", " ", local, "dflt"},          // blank key
        {"en", std::nullopt, local, "dflt"},
        {"en", "url", nullptr, "dflt"},      // no local list at all
        {"en", "text", MakeList<I18nConfig>(), "dflt"},
    };
    for (const auto& c : cases) {
        I18n::SetLocale(c.locale);
        EXPECT_EQ(I18n::Trans(c.key, c.localConfig, OptStr("dflt")), c.expected)
            << c.locale << " " << c.key.value_or("(null)");
    }
}

TEST_F(I18nTrans, WithoutGameWideEntriesTheDefaultHolds) {
    I18n::SetLocale("en");
    auto local = MakeList<I18nConfig>({{"text", "Hi", "en"}});
    // An empty game-wide list is enough for local entries to count; after Destroy the list is null
    // and they no longer do.
    I18n::SetConfig(MakeList<I18nConfig>());
    EXPECT_EQ(I18n::Trans("text", local, OptStr("d")), "Hi");
    I18n::Destroy();
    EXPECT_FALSE(I18n::config);
    EXPECT_EQ(I18n::Trans("text", local, OptStr("d")), "d");
    // An absent default is passed through as an absent result.
    EXPECT_FALSE(I18n::Trans("text", local, std::nullopt));
}
