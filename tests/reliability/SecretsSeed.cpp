// Writes the credentials of KORV_SECRETS_SEED (a JSON object) into the data folder
// KORV_SECRETS_SEED_DIR through the credential store, for secrets_scan.py; skipped otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/Core/Json.h"
#include "Engine/IO/Credentials.h"
#include "Engine/IO/Files.h"

TEST(SecretsSeed, WriteCredentials) {
    const char* dir = std::getenv("KORV_SECRETS_SEED_DIR");
    const char* seed = std::getenv("KORV_SECRETS_SEED");
    if (!dir || !seed) GTEST_SKIP() << "run by tests/reliability/secrets_scan.py";
    Engine::Files::SetDataPath(dir);
    const Engine::Json values = Engine::Json::parse(seed);
    for (const auto& [key, value] : values.items())
        ASSERT_TRUE(Engine::Credentials::Set(key, value.get<std::string>())) << key;
}
