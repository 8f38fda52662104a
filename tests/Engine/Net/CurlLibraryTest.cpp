#include <gtest/gtest.h>

#include "Engine/Net/CurlLibrary.h"

using namespace Engine;

TEST(CurlLibrary, LoadsOnFirstUseAndNamesWhatIsMissing) {
    std::string error;
    const Curl::Api* api = Curl::Load(&error);
    ASSERT_TRUE(api) << error;
    EXPECT_TRUE(api->curl_easy_init && api->curl_multi_perform && api->curl_url_get);
    EXPECT_EQ(&Curl::Functions(), api);

    // A library that can't be opened, and one without the functions: the table stays as it was.
    Curl::Api table;
    EXPECT_FALSE(Curl::LoadInto(table, {"libkorv-no-such-library.so.4"}, &error));
    EXPECT_NE(error.find("libkorv-no-such-library.so.4"), std::string::npos) << error;
    EXPECT_FALSE(table.curl_easy_init);
    EXPECT_FALSE(Curl::LoadInto(table, {"libc.so.6"}, &error));
    EXPECT_NE(error.find("no function curl_easy_cleanup in libcurl"), std::string::npos) << error;
    EXPECT_FALSE(table.curl_free);
}
