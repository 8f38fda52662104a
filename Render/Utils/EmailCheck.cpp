#include "Render/Utils/EmailCheck.h"

#include <fmt/format.h>
#include <idn2.h>

#include <cstdlib>

#include "Engine/Core/Console.h"
#include "Render/Utils/Regex.h"

namespace Render {

std::optional<std::string> EmailCheck::DomainToAscii(std::string_view domain, std::string* error) {
    const std::string input(domain);
    char* output = nullptr;
    int rc = idn2_to_ascii_8z(input.c_str(), &output, IDN2_NONTRANSITIONAL | IDN2_NFC_INPUT);
    if (rc != IDN2_OK) {
        if (error) *error = idn2_strerror(rc);
        return std::nullopt;
    }
    std::string ascii(output);
    idn2_free(output);
    return ascii;
}

bool EmailCheck::IsValid(std::string_view email) {
    static const Regex blank("^\\s*$", Regex::Unicode);
    if (blank.IsMatch(email)) return false;
    static const Regex domainPart("(@)(.+)$");
    static const Regex address("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$", Regex::IgnoreCase | Regex::Unicode);
    auto match = domainPart.Search(email);
    std::string normalized(email);
    if (match) {
        std::string error;
        auto ascii = DomainToAscii(*match->groups[2], &error);
        if (!ascii) {
            Engine::Console::Error(fmt::format("Invalid e-mail domain: {0}", error));
            return false;
        }
        normalized = std::string(email.substr(0, match->index)) + "@" + *ascii;
    }
    return address.IsMatch(normalized);
}

}  // namespace Render
