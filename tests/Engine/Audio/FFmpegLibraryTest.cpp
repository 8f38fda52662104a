/*
 * Checks that the FFmpeg functions are looked up at run time into one shared table, and that a
 * failed load or an unreadable input comes back with a reason.
 */
#include <gtest/gtest.h>

#include "Engine/Audio/FFmpegLibrary.h"
#include "Engine/Audio/MediaInput.h"

using namespace Engine;

TEST(FFmpegLibrary, LoadsOnFirstUseAndNamesWhatIsMissing) {
    std::string error;
    const FFmpeg::Api* api = FFmpeg::Load(&error);
    ASSERT_TRUE(api) << error;
    EXPECT_TRUE(api->avformat_open_input && api->sws_scale && api->swr_convert);
    EXPECT_EQ(&FFmpeg::Functions(), api);

    // A library that can't be opened, and one without the functions: the table stays as it was.
    FFmpeg::Api table;
    EXPECT_FALSE(FFmpeg::LoadInto(table, {"libkorv-no-such-library.so.1"}, &error));
    EXPECT_NE(error.find("libkorv-no-such-library.so.1"), std::string::npos) << error;
    EXPECT_FALSE(table.avformat_open_input);
    // The full list loads above, so this library opens by itself too; the failure comes from a
    // function that only another one in the list provides.
    EXPECT_FALSE(FFmpeg::LoadInto(table, {FFmpeg::LibraryNames().front()}, &error));
    EXPECT_NE(error.find("no function av_find_best_stream"), std::string::npos) << error;
    EXPECT_FALSE(table.av_malloc);
}

TEST(FFmpegLibrary, MediaInputRefusesNonMedia) {
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>(64, 'x'));
    auto input = MediaInput::Open(bytes);
    EXPECT_FALSE(input);
    EXPECT_FALSE(input.Error().empty());
}
