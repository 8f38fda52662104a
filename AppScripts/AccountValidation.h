#pragma once
// The input check of the sign-in and sign-up screens.
#include <string>

namespace AppScripts {

// Throws std::invalid_argument whose message is the login-text key of the first failed test: an
// empty address, an empty password, an address that is no e-mail address, a password of five
// characters or fewer. A blank-only address is not empty: it fails as no e-mail address.
void ValidateAccount(const std::string& username, const std::string& password);

}  // namespace AppScripts
