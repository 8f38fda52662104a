/*
 * Implements the functions that "/" templates can call, all taking and returning text. Invoke
 * matches the name, converts numeric arguments and forwards to one function, which reads story
 * variables, the CG records, the game log or the language settings. The paged functions share
 * PageItem to turn a page and a slot into a running number, and the language functions share the
 * ordering from LanguageCodes. Yes-or-no answers are the texts "True" and "False".
 */
#include "Render/Models/TypeStringFunc.h"

#include <algorithm>

#include "Render/Database/Sys/Cg.h"
#include "Render/Database/Sys/GameLog.h"
#include "Render/Models/Db/Db.h"
#include "Render/Models/Game.h"
#include "Render/Models/TypeString.h"
#include "Render/Utils/JSON.h"
#include "Render/Utils/Number.h"
#include "Tessaval/MathTrig.h"

namespace Render {
namespace {

using Engine::Json;

// The empty text is static so that the returned reference stays valid after the call.
const std::string& Arg(const std::vector<std::string>& args, std::size_t i) {
    static const std::string empty;
    return i < args.size() ? args[i] : empty;
}

int IntArg(const std::vector<std::string>& args, std::size_t i) { return Number::FromString(Arg(args, i)); }

// Pages and slots count from 1: page 2 with 6 per page and slot 3 is 3 + 6 * 1 = 9. The arithmetic
// is done in long long because the product can exceed int. A page below 1 can give zero or a
// negative number, so callers check the range.
long long PageItem(int page, int pageSize, int index) {
    return static_cast<long long>(index) + static_cast<long long>(pageSize) * (static_cast<long long>(page) - 1);
}

// An absent field, a null and an empty text all count as no text.
bool HasText(const Json& row, const char* field) {
    auto it = row.find(field);
    return it != row.end() && !it->is_null() && !JSON::ToText(*it).empty();
}

// The story's language codes: the default language, then the other listed codes by code.
std::vector<std::string> LanguageCodes() {
    const GameApp& app = Game::staticData.app;
    std::string def = app.default_lang.value_or("");
    std::vector<std::string> others;
    if (app.meta.languages) {
        for (const std::string& code : *app.meta.languages) {
            // The default is left out here because it is put in front below. With default "en" and
            // the list zh, en, fr the result is en, fr, zh.
            if (!IsBlank(code) && code != def) others.push_back(code);
        }
    }
    std::sort(others.begin(), others.end());
    // Inserted after sorting so that it keeps the first place. An unset default still takes that
    // place as an empty code, so the others start at number 2.
    others.insert(others.begin(), def);
    return others;
}

}  // namespace

// Must stay in step with Invoke: FunctionTemplate asks here first, so a name known only to Invoke
// is not called, and one known only here yields the empty text.
bool TypeStringFunc::Has(const std::string& f) {
    return f == "getDbValueByPagination" || f == "getRandomStringFromArray" || f == "cgImgVisible" ||
           f == "cgLockTextVisible" || f == "gameLogText" || f == "languageGetCode" ||
           f == "languageGetDisplayName" || f == "languageButtonVisible";
}

std::string TypeStringFunc::Invoke(const std::string& f, const std::vector<std::string>& a) {
    // The optional fifth argument of getDbValueByPagination (a date format) leaves the text as stored.
    if (f == "getDbValueByPagination") return getDbValueByPagination(Arg(a, 0), IntArg(a, 1), IntArg(a, 2), IntArg(a, 3));
    if (f == "getRandomStringFromArray") return getRandomStringFromArray(Arg(a, 0));
    if (f == "cgImgVisible") return cgImgVisible(IntArg(a, 0), IntArg(a, 1), IntArg(a, 2));
    if (f == "cgLockTextVisible") return cgLockTextVisible(IntArg(a, 0), IntArg(a, 1), IntArg(a, 2));
    if (f == "gameLogText") return gameLogText(IntArg(a, 0), Arg(a, 1));
    if (f == "languageGetCode") return languageGetCode(IntArg(a, 0));
    if (f == "languageGetDisplayName") return languageGetDisplayName(IntArg(a, 0));
    if (f == "languageButtonVisible") return languageButtonVisible(IntArg(a, 0));
    return {};
}

// The item number becomes the last path segment: "list" with page 2, size 10 and index 3 reads
// "list.13", untranslated. A missing value gives the empty text.
std::string TypeStringFunc::getDbValueByPagination(const std::string& dbPath, int page, int pageSize, int index) {
    auto v = Db::Get(dbPath + "." + std::to_string(PageItem(page, pageSize, index)), false);
    return v ? JSON::ToText(*v) : std::string();
}

std::string TypeStringFunc::getRandomStringFromArray(const std::string& arrayText) {
    std::string text = arrayText;
    for (std::size_t at; (at = text.find(TypeString::kArrayFlag)) != std::string::npos;) {
        text.erase(at, TypeString::kArrayFlag.size());
    }
    // Every comma still in the text is a separator, since those within elements are escaped. An
    // empty text yields one empty item, so the random range below is never empty.
    std::vector<std::string> items;
    std::size_t from = 0;
    while (true) {
        std::size_t comma = text.find(',', from);
        items.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    std::string item = items[static_cast<std::size_t>(
        Tessaval::MathTrig::NextInt(0, static_cast<std::int64_t>(items.size()) - 1))];
    // Commas are restored after the pick; doing it before the split would cut elements apart.
    for (std::size_t at = 0; (at = item.find(TypeString::kCommaEscape, at)) != std::string::npos; ++at) {
        item.replace(at, TypeString::kCommaEscape.size(), ",");
    }
    return item;
}

std::string TypeStringFunc::cgImgVisible(int page, int pageSize, int index) {
    long long n = PageItem(page, pageSize, index);
    Sys::Cg cg;
    // The range test comes before IsUnlock and also ensures that the cast to int keeps the value.
    bool visible = n >= 1 && n <= static_cast<long long>(cg.Count()) && cg.IsUnlock(static_cast<int>(n));
    return visible ? "True" : "False";
}

std::string TypeStringFunc::cgLockTextVisible(int page, int pageSize, int index) {
    long long n = PageItem(page, pageSize, index);
    Sys::Cg cg;
    // Slots past the last CG show no lock text. Unlike in cgImgVisible, a number below 1 is not
    // ruled out here.
    if (static_cast<long long>(cg.Count()) < n) return "False";
    // The lower bound is the smallest int, so the cast fits; a smaller number skips the unlock
    // check and gives "True".
    if (n >= -0x7FFFFFFFLL - 1 && cg.IsUnlock(static_cast<int>(n))) return "False";
    return "True";
}

std::string TypeStringFunc::gameLogText(int first, const std::string& order) {
    Json rows = Sys::GameLog().Get();
    std::vector<const Json*> sorted;
    // The pointers lead into rows, which must stay unchanged until the text is built.
    for (const Json& row : rows) sorted.push_back(&row);
    auto id = [](const Json* row) { return Number::Parse(*row, "id"); };
    bool asc = order == "asc";
    // Any order other than exactly "asc", including a missing one, sorts by descending id. Rows
    // with equal ids keep their log order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Json* a, const Json* b) {
        return asc ? id(a) < id(b) : id(a) > id(b);
    });
    std::string text;
    // The limit applies after sorting: with ids 1, 2, 3 in descending order, first = 2 takes 3 and
    // 2. Zero or less gives the empty text.
    for (int i = 0; i < first && i < static_cast<int>(sorted.size()); ++i) {
        const Json& row = *sorted[static_cast<std::size_t>(i)];
        if (HasText(row, "title")) text += JSON::ToText(row["title"]) + "\n";
        if (HasText(row, "content")) text += JSON::ToText(row["content"]) + "\n";
    }
    return text;
}

// Numbers start at 1, the default language; outside the list the code is empty, which
// languageButtonVisible turns into "False".
std::string TypeStringFunc::languageGetCode(int i) {
    std::vector<std::string> codes = LanguageCodes();
    if (i < 1 || static_cast<std::size_t>(i) > codes.size()) return {};
    return codes[static_cast<std::size_t>(i - 1)];
}

std::string TypeStringFunc::languageGetDisplayName(int i) {
    std::string code = languageGetCode(i);
    const auto& list = Game::staticData.app.meta.langConfigList;
    if (list) {
        // Searched from the back, so the last entry for a code wins. A match without a short name
        // gives the empty text; the code itself is shown when no entry matches.
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            if (!IsBlank(it->code) && *it->code == code) return it->shortName.value_or("");
        }
    }
    return code;
}

std::string TypeStringFunc::languageButtonVisible(int i) { return IsBlank(languageGetCode(i)) ? "False" : "True"; }

}  // namespace Render
