/*
 * Checks that the table of keyring functions is filled from shared libraries either completely or
 * not at all, and that the error names the missing function or library.
 */
#include <gtest/gtest.h>

#include "Engine/IO/SecretLibrary.h"

using namespace Engine;

TEST(SecretLibrary, LoadsTheTableAndNamesWhatIsMissing) {
    Secret::Api table;
    std::string error;
    // Needs the real libraries installed; the streamed error says which one was not found.
    ASSERT_TRUE(Secret::LoadInto(table, Secret::LibraryNames(), &error)) << error;
    EXPECT_TRUE(table.g_error_free && table.secret_password_lookup_sync && table.secret_password_store_sync);

    // glib alone has g_error_free but none of the keyring's functions: nothing is half filled.
    Secret::Api partial;
    EXPECT_FALSE(Secret::LoadInto(partial, {Secret::LibraryNames().front()}, &error));
    EXPECT_NE(error.find("no function secret_password_clear_sync in libsecret"), std::string::npos) << error;
    EXPECT_FALSE(partial.g_error_free);
    EXPECT_FALSE(Secret::LoadInto(partial, {"libkorv-no-such-library.so.0"}, &error));
    EXPECT_NE(error.find("libkorv-no-such-library.so.0"), std::string::npos) << error;
}
