#pragma once
// The login texts of the sign-in forms, in sixteen locales, and the e-mail check they use. One
// table serves the player's sign-in popup and the store front's account screens.
#include <map>
#include <string>

#include "Render/View/ELocaleType.h"

namespace Render::LoginTexts {

using Table = std::map<ELocaleType, std::map<std::string, std::string>>;

// Built once.
const Table& LangConfig();
// The locale a locale key names ("zh_tw", "ZH_TW"; the key as _lang holds it), Default when none.
ELocaleType LocaleOf(const std::string& langKey);
// A language code as a locale key: "-" becomes "_", lower-cased; none or "" count as "default".
std::string LangKey(const std::string& lang);
// The locale's text, else the Default text, else the key itself.
std::string Get(ELocaleType locale, const std::string& key);

// One "@", no white space, a dot in the domain part, after the domain is mapped to its IDN ASCII
// form; a domain that cannot be mapped writes an error line and is invalid.
bool IsValidEmail(const std::string& email);

}  // namespace Render::LoginTexts
