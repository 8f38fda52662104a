/*
 * Checks the tables that link enum values to their names: parsing a name under a chosen set of
 * letter-case forms, the error for an unknown name, the order and values in the tables, and the
 * flag helpers. Two enums get their tables from a macro that is handed the enumerator list; the
 * third is a plain enum with a hand-written table function beside it. The cases share these enum
 * types and nothing else.
 */
#include <gtest/gtest.h>

#include "Render/GenericUtils/FastEnum.h"

using Render::EParseCase;
using Render::FastEnum;

namespace Locales {
KORV_FAST_ENUM(ELocaleType, int, Default, en, zh_TW, ja)
KORV_FAST_ENUM(ESparse, std::uint8_t, Zero = 0, Four = 4, Five, Hex = 0x10)

enum class EHand { Left = 3, Right = 9 };
// The function sits in the enum's own namespace, where argument-dependent lookup can find it.
// Neither value is 0, which the failed parse of "up" further down relies on.
inline Render::EnumTable<EHand> FastEnumTable(EHand) { return {"EHand", {{EHand::Left, "Left"}, {EHand::Right, "Right"}}}; }
}  // namespace Locales

using Locales::ELocaleType;

TEST(FastEnum, TryParseByParseCase) {
    // Takes the declared spelling and the all-lower-case one, so zh_TW and zh_tw pass and ZH_TW
    // does not.
    constexpr auto kLocale = EParseCase::Matched | EParseCase::Lower;
    struct Case {
        const char* name;
        EParseCase parseCase;
        bool found;
        ELocaleType value;
    };
    const Case cases[] = {
        {"Default", kLocale, true, ELocaleType::Default},
        {"DEFAULT", kLocale, false, ELocaleType::Default},
        {"DEFAULT", EParseCase::All, true, ELocaleType::Default},
        {"default", kLocale, true, ELocaleType::Default},
        {"zh_tw", kLocale, true, ELocaleType::zh_TW},
        {"ZH_TW", kLocale, false, ELocaleType::Default},
        {"ZH_TW", EParseCase::All, true, ELocaleType::zh_TW},
        {"zh_TW", EParseCase::Matched, true, ELocaleType::zh_TW},
        {"zh_tw", EParseCase::Matched, false, ELocaleType::Default},
        {"EN", EParseCase::Upper, true, ELocaleType::en},
        {"en", EParseCase::Upper, false, ELocaleType::Default},
        {"ja", EParseCase::None, false, ELocaleType::Default},
        {"", EParseCase::All, false, ELocaleType::Default},
        {"zh-TW", EParseCase::All, false, ELocaleType::Default},
    };
    for (const auto& c : cases) {
        // No case expects ja, so a TryParse that left the result untouched would fail the second
        // check.
        ELocaleType result = ELocaleType::ja;  // a miss resets it to 0
        EXPECT_EQ(FastEnum<ELocaleType>::TryParse(c.name, result, c.parseCase), c.found) << c.name;
        EXPECT_EQ(result, c.value) << c.name;
    }
}

TEST(FastEnum, ParseFailureNamesTheTextAndTheType) {
    EXPECT_EQ(FastEnum<ELocaleType>::Parse("ja", EParseCase::Matched), ELocaleType::ja);
    try {
        FastEnum<ELocaleType>::Parse("xx", EParseCase::Matched);
        // Reached only if Parse returns instead of throwing.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Parse xx to ELocaleType failed");
    }
}

TEST(FastEnum, TablesKeepDeclarationOrderAndValues) {
    EXPECT_EQ(FastEnum<ELocaleType>::GetNames(), (std::vector<std::string>{"Default", "en", "zh_TW", "ja"}));
    using Locales::ESparse;
    // Five has no value of its own and counts on from Four to 5; Hex is written in base 16 and
    // must come out as 16.
    EXPECT_EQ(FastEnum<ESparse>::GetValues(),
              (std::vector<ESparse>{ESparse::Zero, ESparse::Four, ESparse::Five, ESparse::Hex}));
    EXPECT_EQ(static_cast<int>(FastEnum<ESparse>::Parse("five")), 5);
    EXPECT_EQ(static_cast<int>(FastEnum<ESparse>::Parse("Hex")), 16);
    using Locales::EHand;
    EXPECT_EQ(FastEnum<EHand>::Parse("right"), EHand::Right);
    EHand hand = EHand::Left;
    EXPECT_FALSE(FastEnum<EHand>::TryParse("up", hand));
    // The miss replaces Left (3) with 0, which no enumerator of EHand has, so a caller must go by
    // the return value and not by the result.
    EXPECT_EQ(static_cast<int>(hand), 0);
    // An initializer that is an expression is refused with an exception.
    EXPECT_THROW(Render::EnumTableDetail::ParseEnumerators("A = 1 << 2"), std::invalid_argument);
}

TEST(FastEnum, ParseCaseFlags) {
    using Render::ParseCaseExtension;
    EXPECT_TRUE(ParseCaseExtension::Include(EParseCase::All, EParseCase::Lower));
    EXPECT_TRUE(ParseCaseExtension::Include(EParseCase::All, EParseCase::Matched | EParseCase::Upper));
    // Include needs every flag of its second argument: Matched is there, Lower is not, so it
    // fails.
    EXPECT_FALSE(ParseCaseExtension::Include(EParseCase::Matched, EParseCase::Matched | EParseCase::Lower));
    EXPECT_TRUE(ParseCaseExtension::Exclude(EParseCase::Matched, EParseCase::Lower | EParseCase::Upper));
    // One shared flag is enough to make Exclude fail.
    EXPECT_FALSE(ParseCaseExtension::Exclude(EParseCase::Matched | EParseCase::Upper, EParseCase::Upper));
}
