// The store page's rating and the saved wish list.
#include <gtest/gtest.h>

#include "AppScripts/StoreComments.h"
#include "Engine/IO/Files.h"
#include "Engine/IO/Preferences.h"
#include "tests/support/TestSupport.h"

namespace {

using AppScripts::SavedWishList;
using AppScripts::StoreRating;
using Grade = StoreRating::Grade;
using Engine::Json;

TEST(StoreRating, ThresholdsAndTheMinimumOfComments) {
    struct Case {
        long long comments, up;
        const char* text;
        Grade grade;
    };
    // With 50 comments or fewer there is no percentage, only "-". Above that the text is rounded
    // to one decimal: 36 of 51 is 70.588, shown as "70.6%". Both limits belong to the outer
    // grades: exactly 70% is good and exactly 40% is bad.
    const Case cases[] = {
        {50, 50, "-", Grade::Normal},  {0, 0, "-", Grade::Normal},     {51, 36, "70.6%", Grade::Good},
        {51, 30, "58.8%", Grade::Normal}, {51, 20, "39.2%", Grade::Bad}, {100, 70, "70.0%", Grade::Good},
        {100, 40, "40.0%", Grade::Bad},  {100, 41, "41.0%", Grade::Normal}};
    for (const auto& c : cases) {
        const StoreRating r = StoreRating::Of(c.comments, c.up);
        EXPECT_EQ(r.text, c.text) << c.comments << "/" << c.up;
        EXPECT_EQ(r.grade, c.grade) << c.comments << "/" << c.up;
    }
}

class SavedWishListTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Files::SetDataPath(data_.Str()); }
    // The preferences are deleted while the data path still points at the temporary directory,
    // before it is cleared.
    void TearDown() override {
        Engine::Preferences::DeleteAll();
        Engine::Files::SetDataPath("");
    }
    TestSupport::TempDir data_;
};

TEST_F(SavedWishListTest, KeepsThePlatformsEntriesUntilRemoved) {
    const Json a = {{"uuid", "w-1"}, {"store_id", 5}, {"memo", nullptr}, {"created_at", "2026-12-01T00:00:00Z"}};
    const Json b = {{"uuid", "w-2"}, {"store_id", 5}, {"store", {{"id", 5}}}};
    const Json c = {{"uuid", "w-3"}, {"store_id", 9}};
    SavedWishList::Append(a);
    SavedWishList::Append(b);
    SavedWishList::Append(c);
    // Each entry is kept as its own JSON text, so fields the list itself may not use, such as the
    // null memo, survive unchanged.
    EXPECT_EQ(Engine::Preferences::GetStringArray("SavedWishList"),
              (std::vector<std::string>{a.dump(), b.dump(), c.dump()}));

    // The same store id twice: the first entry only, and the game still counts as wished for.
    const auto entries = SavedWishList::Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].uuid, "w-1");
    EXPECT_EQ(entries[0].created_at, "2026-12-01T00:00:00Z");
    EXPECT_EQ(entries[1].uuid, "w-3");
    EXPECT_EQ(SavedWishList::Find(5).uuid, "w-1");

    // Removal goes by uuid and not by store id: "w-1" goes but "w-2" for the same store stays, so
    // Find(5) now gives the second entry.
    SavedWishList::Remove("w-1");
    SavedWishList::Remove("w-3");
    EXPECT_EQ(Engine::Preferences::GetStringArray("SavedWishList"), std::vector<std::string>{b.dump()});
    // A store that isn't in the list gives an entry with an empty uuid, and not an error.
    EXPECT_EQ(SavedWishList::Find(9).uuid, "") << "removed: the page opens out of the wish list";
    EXPECT_EQ(SavedWishList::Find(5).uuid, "w-2");
}

}  // namespace
