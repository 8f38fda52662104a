/*
 * Turns the text of an enumerator list into pairs of name and value, counting up as the enum
 * itself does. ParseEnumerators splits the items and ReadLiteral reads a value given after "=".
 */
#include "Render/GenericUtils/EnumTable.h"

#include <charconv>
#include <stdexcept>

#include "Engine/Core/Ascii.h"

namespace Render::EnumTableDetail {
namespace {

// Around literals, items and names.
constexpr std::string_view kSpace = " \t\n";

long long ReadLiteral(std::string_view text, std::string_view name) {
    text = Engine::Ascii::Trim(text, kSpace);
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    int base = 10;
    // More than two characters are needed so that something follows the prefix: "0x10" leaves "10"
    // in base 16, which is 16.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    long long value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be used up, so "1 << 2" throws instead of giving 1.
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size())
        throw std::invalid_argument("enumerator " + std::string(name) + " needs an integer literal");
    return negative ? -value : value;
}

}  // namespace

std::vector<std::pair<std::string, long long>> ParseEnumerators(std::string_view list) {
    std::vector<std::pair<std::string, long long>> out;
    long long next = 0;
    while (!list.empty()) {
        auto comma = list.find(',');
        std::string_view item = Engine::Ascii::Trim(list.substr(0, comma), kSpace);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        // An empty item takes no value, which lets a trailing comma through.
        if (item.empty()) continue;
        auto eq = item.find('=');
        std::string_view name = Engine::Ascii::Trim(item.substr(0, eq), kSpace);
        long long value = eq == std::string_view::npos ? next : ReadLiteral(item.substr(eq + 1), name);
        out.emplace_back(std::string(name), value);
        // For "A, B = 4, C" this gives A 0, B 4 and C 5.
        next = value + 1;
    }
    return out;
}

}  // namespace Render::EnumTableDetail
