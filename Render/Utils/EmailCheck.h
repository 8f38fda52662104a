#pragma once
// The e-mail address check shared by the sign-in screens of the player and the store front: the
// domain is taken in its IDN (punycode) ASCII form, then the address must be one "@" between two
// runs without "@" or white space, the domain holding a dot. A domain that has no ASCII form is
// logged as an error and gives invalid; a match that runs over its work bound gives invalid.
#include <optional>
#include <string>
#include <string_view>

namespace Render {

struct EmailCheck {
    static bool IsValid(std::string_view email);
    // The IDN ASCII form of a domain; none (with the reason) when it has none.
    static std::optional<std::string> DomainToAscii(std::string_view domain, std::string* error = nullptr);
};

}  // namespace Render
