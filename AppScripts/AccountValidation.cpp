#include "AppScripts/AccountValidation.h"

#include <stdexcept>

#include "AppScripts/CommonUtilities.h"
#include "Engine/Core/Utf8.h"

namespace AppScripts {

void ValidateAccount(const std::string& username, const std::string& password) {
    if (username.empty()) throw std::invalid_argument("errMsg/usernameRequired");
    if (password.empty()) throw std::invalid_argument("errMsg/passwordRequired");
    if (!CommonUtilities::IsValidEmail(username)) throw std::invalid_argument("errMsg/usernameInvalid");
    if (Engine::Utf8::Length(password) <= 5) throw std::invalid_argument("errMsg/passwordInvalid");
}

}  // namespace AppScripts
