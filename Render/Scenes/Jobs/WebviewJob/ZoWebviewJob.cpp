/*
 * Resolves the job's address through I18n, rewrites its query to carry the two utm parameters and
 * passes it to the browser. WithUtm takes the address apart from the end, fragment first and then
 * query, edits the parsed parameters and joins the pieces again. The query is decoded and encoded
 * anew on the way, so its spelling can change even where its parameters don't.
 */
#include "Render/Scenes/Jobs/WebviewJob/ZoWebviewJob.h"

#include <fmt/format.h>

#include "Engine/Core/Application.h"
#include "Engine/Core/Ascii.h"
#include "Engine/UI/Browser.h"
#include "Render/App/App.h"
#include "Render/Models/I18n.h"
#include "Render/Utils/UrlEncode.h"

namespace Render {

namespace {

bool SameName(const std::optional<std::string>& a, const std::string& b) {
    return a && Engine::Ascii::EqualsIgnoringCase(*a, b);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "+" is a space and "%XX" a byte; a "%" without two hex digits stays as it is.
std::string UrlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // "%41" becomes 4 * 16 + 1 = 65, the letter A. The index then skips the two digits,
            // and the loop's own step passes the "%".
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// The last "?" with text before and after it, as a greedy "(.+)(\?.+)" splits.
std::size_t QuerySplit(const std::string& url) {
    // "p?a=1?b=2" splits at the second "?", while "p?a=1?" falls back to the first because nothing
    // follows the last. The test for at > 0 also keeps at - 1 from wrapping round, which would
    // restart the search from the end.
    for (std::size_t at = url.rfind('?'); at != std::string::npos && at > 0; at = url.rfind('?', at - 1)) {
        if (at + 1 < url.size()) return at;
    }
    return std::string::npos;
}

}  // namespace

// A repeated name joins its first entry and keeps that entry's spelling: "A=1&b=2&a=3" is written
// back as "A=1,3&b=2". Parts without a name share one entry in the same way.
void ZoWebviewJob::QueryParameters::Add(const std::optional<std::string>& name, std::string value) {
    for (Entry& e : entries_) {
        if ((!name && !e.name) || (name && SameName(e.name, *name))) {
            e.values.push_back(std::move(value));
            return;
        }
    }
    entries_.push_back({name, {std::move(value)}});
}

void ZoWebviewJob::QueryParameters::Remove(const std::string& name) {
    std::erase_if(entries_, [&](const Entry& e) { return SameName(e.name, name); });
}

std::string ZoWebviewJob::QueryParameters::ToString() const {
    std::string out;
    for (const Entry& e : entries_) {
        if (!out.empty()) out += '&';
        if (e.name) out += UrlEncode(*e.name) + "=";
        for (std::size_t i = 0; i < e.values.size(); ++i) {
            if (i > 0) out += ',';
            out += UrlEncode(e.values[i]);
        }
    }
    return out;
}

void ZoWebviewJob::ParseQueryString(const std::string& query, QueryParameters& result) {
    std::string_view rest(query);
    if (!rest.empty() && rest.front() == '?') rest.remove_prefix(1);
    if (rest.empty()) return;
    for (;;) {
        const std::size_t amp = rest.find('&');
        const std::string_view part = rest.substr(0, amp);
        // Splitting comes before decoding, so an encoded "&" or "=" stays part of its text. Only
        // the first "=" separates: "a=b=c" is the name a with the value "b=c".
        const std::size_t eq = part.find('=');
        if (eq == std::string_view::npos) {
            result.Add(std::nullopt, UrlDecode(part));
        } else {
            result.Add(UrlDecode(part.substr(0, eq)), UrlDecode(part.substr(eq + 1)));
        }
        // The end is tested after a part is added, so "a=1&" also yields an empty part without a
        // name.
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
}

std::string ZoWebviewJob::WithUtm(const std::string& url, const std::string& source, const std::string& medium) {
    std::string address = url;
    std::string fragment;
    // The fragment goes first, so a "?" inside it isn't taken for the query and the new parameters
    // land before the "#".
    if (const std::size_t hash = address.find('#'); hash != std::string::npos) {
        fragment = address.substr(hash);
        address.resize(hash);
    }
    QueryParameters parameters;
    if (const std::size_t split = QuerySplit(address); split != std::string::npos) {
        ParseQueryString(address.substr(split), parameters);
        address.resize(split);
    } else if (!address.empty() && address.back() == '?') {
        // A bare "?" at the end has no query to parse; it is dropped because the return line adds
        // its own.
        address.pop_back();
    }
    // Removal has to come before Add, which would otherwise append the new value to the old ones
    // under the same name.
    parameters.Remove("utm_source");
    parameters.Remove("utm_medium");
    parameters.Add("utm_source", source);
    parameters.Add("utm_medium", medium);
    // "p?a=1#top" with source s and medium m gives "p?a=1&utm_source=s&utm_medium=m#top".
    return address + "?" + parameters.ToString() + fragment;
}

void ZoWebviewJob::Execute(ZoScene*) {
    const std::string url = I18n::Trans("openURL", jobConfig.t, jobConfig.openURL).value_or("");
    if (IsBlank(url)) return;
    const std::string source = "app_platform_" + App::platform;
    const std::string medium = fmt::format("{0}_{1}", Engine::Application::Platform(), App::storeId);
    // The browser service opens http and https addresses only, without a shell.
    Engine::UI::Browser::OpenURL(WithUtm(url, source, medium));
}

}  // namespace Render
