#pragma once
// The login texts of the sign-in screens (the player's popup and the store front's screens), by
// locale. The three refusal keys are the platform's failure messages as they arrive. Built once.
#include <map>
#include <string>

#include "Render/View/ELocaleType.h"

namespace Render {

struct LoginTexts {
    static const std::map<ELocaleType, std::map<std::string, std::string>>& Table();
    // The text of `key` for a language setting ("zh-TW", "zh_tw", "default", ...): the locale whose
    // name is `lang` exactly or in lower case (Default when none), else Default's text, else the key.
    static std::string Lookup(const std::string& key, const std::string& lang);
};

}  // namespace Render
