/*
 * Holds the store front's shared settings and the helpers that other screens call for texts, sizes
 * and pictures. Language and country pass through one normalising step before they are stored, so
 * lookups compare like with like. Pictures go through a request that gets the content rules before
 * it is sent, and then through the decoder. Start connects the scene's web view, and ResetState
 * puts the shared values back to their initial state.
 */
#include "AppScripts/CommonUtilities.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "Engine/Core/Console.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Net/HttpRequest.h"
#include "Render/App/HostSettings.h"
#include "Render/Utils/Base64.h"
#include "Render/Utils/LogLog.h"
#include "Render/View/Popup/LoginTexts.h"
#include "Render/View/Request/Request.h"

namespace AppScripts {

EnvUrls CommonUtilities::ENV;
std::optional<KorvantaUser> CommonUtilities::korvantaUser;
Engine::Ref<Engine::UI::WebView> CommonUtilities::WebviewObj;
std::string CommonUtilities::_lang = "default";
std::string CommonUtilities::_country = "default";

namespace {
// Registers ResetState during static initialisation, so a registry reset reaches these statics
// without this class being called by name.
const Engine::ResetEntry kReset{"CommonUtilities", Engine::ResetRank::kProgramState, &CommonUtilities::ResetState};
}  // namespace

const std::map<ELocaleType, std::map<std::string, std::string>>& CommonUtilities::LangConfig() {
    return Render::LoginTexts::LangConfig();
}

const std::array<const char*, 9> CommonUtilities::SizeSuffixes = {"bytes", "KB", "MB", "GB", "TB",
                                                                   "PB",    "EB", "ZB", "YB"};

namespace {

// "en-US" becomes "en_us". Only A to Z are lowered, by hand, so the result does not depend on the
// process locale; an empty text stays empty and does not turn into "default".
std::string SettingForm(const std::optional<std::string>& value) {
    std::string s = value.value_or("default");
    for (char& c : s) {
        if (c == '-') c = '_';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// "n" formatting: rounded half away from zero, "," between groups of three, "." before decimals.
std::string FormatNumber(long double value, int decimalPlaces) {
    // At most 18 decimals are computed; further ones are filled with zeros below, which keeps the
    // scale within 10^18.
    const int shown = std::min(decimalPlaces, 18);
    const long double scale = std::pow(10.0L, shown);
    long double scaled = std::round(std::fabs(value) * scale);
    std::string digits = fmt::format("{:.0f}", static_cast<double>(scaled));
    if (scaled >= 1e15L) digits = fmt::format("{:.0Lf}", scaled);
    // Pads so that at least one digit is left before the point: 0.05 with 2 decimals gives "5",
    // then "005", which splits into "0" and "05".
    if (static_cast<int>(digits.size()) <= shown) digits.insert(0, shown + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - shown);
    std::string fraction = digits.substr(digits.size() - shown) + std::string(decimalPlaces - shown, '0');
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    // Tests the rounded value, so -0.01 with one decimal prints "0.0" and not "-0.0".
    bool negative = value < 0 && scaled != 0;
    return (negative ? "-" : "") + grouped + (decimalPlaces > 0 ? "." + fraction : "");
}

// Half to even, as decimal rounding does.
long double RoundEven(long double value, int decimalPlaces) {
    // nearbyint follows the current rounding mode, which is half to even unless the program
    // changes it.
    const long double scale = std::pow(10.0L, std::min(decimalPlaces, 18));
    return std::nearbyint(value * scale) / scale;
}

}  // namespace

std::string CommonUtilities::GetLangConfigValue(const std::string& key) { return GetLangConfigValue(key, _lang); }

std::string CommonUtilities::GetLangConfigValue(const std::string& key, const std::string& lang) {
    return Render::LoginTexts::Get(Render::LoginTexts::LocaleOf(lang), key);
}

void CommonUtilities::SetLang(const std::optional<std::string>& lang) { _lang = SettingForm(lang); }
void CommonUtilities::SetCountry(const std::optional<std::string>& country) { _country = SettingForm(country); }

std::string CommonUtilities::Base64Encode(const std::string& text) { return Render::Base64::Encode(text); }

bool CommonUtilities::IsValidEmail(const std::string& email) { return Render::LoginTexts::IsValidEmail(email); }

void CommonUtilities::ApplyContentRules(Engine::Net::HttpRequest& request) {
    request.SetSecureOnly(true);
    request.SetStallRule(Engine::Net::StallRule::FromSettings(Render::HostSettings::Load()));
}

Engine::Task<std::shared_ptr<Engine::Sprite>> CommonUtilities::LoadSpriteFromRemoteAsync(std::string url) {
    auto request = Engine::Net::HttpRequest::Get(url);
    // The rules must be set before SendAsync, since they govern the transfer itself.
    ApplyContentRules(*request);
    co_await request->SendAsync();
    if (!request->Succeeded()) {
        Render::LogLog::Error(request->Error() + ", URL:" + url);
        co_return nullptr;
    }
    std::string error;
    // The bytes belong to the request, which therefore has to stay alive until decoding is done.
    const std::string& body = request->Text();
    auto sprite = Render::Request::SpriteFromImage(reinterpret_cast<const std::uint8_t*>(body.data()), body.size(),
                                                   &error);
    if (!sprite) Engine::Console::Error(fmt::format("Load from remote url={0} failed : {1}", url, error));
    co_return sprite;
}

std::string CommonUtilities::SizeSuffix(std::int64_t value, int decimalPlaces) {
    if (decimalPlaces < 0) throw std::out_of_range("decimalPlaces");
    // The magnitude unsigned, so the smallest value has one too.
    const std::uint64_t magnitude =
        value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    const std::string sign = value < 0 ? "-" : "";
    // Zero has no logarithm, so it must leave before the unit is computed.
    if (magnitude == 0) return FormatNumber(0, decimalPlaces) + " bytes";
    // 1536 gives unit 1 and 1.5, hence "1.5 KB".
    int mag = static_cast<int>(std::floor(std::log(static_cast<long double>(magnitude)) / std::log(1024.0L)));
    long double adjusted = static_cast<long double>(magnitude) / std::pow(1024.0L, mag);
    // Moves up a unit when the rounded number would need four digits: 1000 bytes become 0.977 KB
    // and print as "1.0 KB". This also corrects a logarithm that lands just under a whole power of
    // 1024.
    if (RoundEven(adjusted, decimalPlaces) >= 1000 && mag + 1 < static_cast<int>(SizeSuffixes.size())) {
        mag += 1;
        adjusted /= 1024;
    }
    return sign + FormatNumber(adjusted, decimalPlaces) + " " + SizeSuffixes[mag];
}

void CommonUtilities::Start() {
    RemoveDownloadLeftovers();
    Engine::Object* holder = Engine::Object::Find("WebView");
    WebviewObj = holder ? holder->GetComponent<Engine::UI::WebView>() : nullptr;
    if (!WebviewObj) return;
    // The callback keeps its own reference, so it still acts on this view after WebviewObj is
    // reset or points to another one.
    Engine::Ref<Engine::UI::WebView> view = WebviewObj;
    WebviewObj->onShouldClose = [view] {
        if (view) view->Hide();
        return false;
    };
}

// A new static that changes during a run needs a line here, or its value survives the reset.
void CommonUtilities::ResetState() {
    WebviewObj.Reset();
    ENV = EnvUrls{};
    korvantaUser.reset();
    _lang = "default";
    _country = "default";
    DownloadRequests.clear();
}

}  // namespace AppScripts
