// The store page's rating and wish list.
#include <algorithm>
#include <exception>

#include "AppScripts/CommonUtilities.h"
#include "AppScripts/MobileRequest.h"
#include "AppScripts/StorePanel.h"
#include "Engine/Core/Async.h"
#include "Engine/Core/Console.h"
#include "Render/Utils/JSON.h"

namespace AppScripts {

namespace {

// Collects the components of type T on objects with this exact name, inactive ones included, since
// popups and rows may be hidden when the page is bound. A null root gives an empty list.
template <class T>
std::vector<T*> Named(Engine::Object* root, const std::string& name) {
    std::vector<T*> out;
    if (!root) return out;
    for (T* c : root->GetComponentsInChildren<T>(true))
        if (c->GetObject()->Name() == name) out.push_back(c);
    return out;
}

// Finds an object by name alone, for objects that have no component to search by. The search goes
// depth first and doesn't test the root: with children A and X, where A also contains an X, the
// one inside A is returned.
Engine::Object* NamedObject(Engine::Object* root, const std::string& name) {
    if (!root) return nullptr;
    for (const auto& child : root->Children()) {
        if (child->Name() == name) return child.get();
        if (auto* found = NamedObject(child.get(), name)) return found;
    }
    return nullptr;
}

}  // namespace

// Finds the rating labels and wish list buttons and wires them. Each call adds listeners again, so
// it belongs to the one-time set-up; a second call would make each press act twice.
void StorePanel::BindComments() {
    CommentTexts.clear();
    for (Label* label : Named<Label>(GetObject(), "Text_CommentRate")) CommentTexts.emplace_back(label);
    Engine::Ref<StorePanel> self(this);
    auto wire = [&](const char* name, R<Button>& field, void (StorePanel::*action)()) {
        auto found = Named<Button>(GetObject(), name);
        // A control the template lacks becomes null, which is why later uses test the field first.
        field = found.empty() ? nullptr : found.front();
        if (field)
            field->onClick.AddListener([self, action] {
                if (self) (self.Get()->*action)();
            });
    };
    wire("AddWishListBtn", AddWishListBtn, &StorePanel::AddWishList);
    wire("DelWishListBtn", DelWishListBtn, &StorePanel::DelWishList);
    BindCommentControls();
}

void StorePanel::ApplyStoreStats(const AppScripts::StoreStats& storeStats) {
    // Binds the labels first if this is the page's first use; otherwise the rating would be
    // written to an empty list.
    Init();
    StoreStats = storeStats;
    const StoreRating rating = StoreRating::Of(storeStats.comment_count, storeStats.vote1_count);
    // With too few comments a percentage would mean little, so the text comes from the counts and
    // the colour stays neutral.
    if (storeStats.comment_count <= StoreRating::kMinComments) {
        SetCommentText(rating.text);
        for (auto& label : CommentTexts)
            if (label) label->color = CommentColor_Normal;
        return;
    }
    // The factor 100.0 keeps the division in floating point: 45 good votes of 60 comments give
    // 75.0, where whole numbers would give 45 / 60 = 0.
    SetCommentText(100.0 * storeStats.vote1_count / storeStats.comment_count);
}

// Takes a percentage, not a fraction. StoreRating supplies both text and grade; the grade picks
// the colour, and neither good nor bad means neutral.
void StorePanel::SetCommentText(double rate) {
    const StoreRating rating = StoreRating::OfRate(rate);
    const Engine::UI::Color color = rating.grade == StoreRating::Grade::Good   ? CommentColor_Good
                                    : rating.grade == StoreRating::Grade::Bad ? CommentColor_Bad
                                                                              : CommentColor_Normal;
    SetCommentText(rating.text);
    for (auto& label : CommentTexts)
        if (label) label->color = color;
}

void StorePanel::SetCommentText(const std::string& str) {
    for (auto& label : CommentTexts)
        if (label) label->text = str;
}

// Starts from "not in the wish list" and changes that only if a saved entry names the shown game,
// so nothing of the previous game remains.
void StorePanel::ApplyWishListState() {
    CurWishlistData.reset();
    ShowAsOutOfWishList();
    const int storeId = StoreId();
    for (const AddWishlistData& entry : SavedWishList::Entries()) {
        // The saved entries are read at each opening, so those whose store id is already in the
        // list are skipped; otherwise the list would grow with every game shown.
        const bool known = std::any_of(AddWishlistDatas.begin(), AddWishlistDatas.end(),
                                       [&](const auto& e) { return e.store_id == entry.store_id; });
        if (!known) AddWishlistDatas.push_back(entry);
        // The first matching entry wins; its uuid is the one DelWishList sends.
        if (entry.store_id == storeId && !CurWishlistData) {
            CurWishlistData = entry;
            ShowAsInWishList();
        }
    }
}

void StorePanel::ShowAsInWishList() {
    if (AddWishListBtn) AddWishListBtn->GetObject()->SetActive(false);
    if (DelWishListBtn) DelWishListBtn->GetObject()->SetActive(true);
}

void StorePanel::ShowAsOutOfWishList() {
    if (AddWishListBtn) AddWishListBtn->GetObject()->SetActive(true);
    if (DelWishListBtn) DelWishListBtn->GetObject()->SetActive(false);
}

// Runs outside RunAction, so a cart or buy action in progress doesn't block it. A failure is
// written to the console and leaves the buttons as they were.
void StorePanel::AddWishList() {
    if (!KnownStore("AddWishList")) return;
    [](R<StorePanel> self, int serial, long long storeId) -> Engine::Task<void> {
        try {
            const Engine::Json reply = co_await MobileRequest::AddWishList(storeId);
            const Engine::Json node = Render::JSON::JObjectGet(reply, "data.addWishlist");
            Engine::Console::Log("AddWishList " + std::to_string(storeId) + " Success");
            Engine::Console::Log(node.dump());
            // The platform keeps the entry: the app remembers it even if another game is shown now.
            SavedWishList::Append(node);
            if (!self) co_return;
            const AddWishlistData entry = AddWishlistData::FromJson(node);
            // The list covers all games, so it takes the entry whatever is shown; the button and
            // CurWishlistData below follow only the opening that was pressed.
            self->AddWishlistDatas.push_back(entry);
            if (!self->Current(serial)) co_return;
            self->CurWishlistData = entry;
            self->ShowAsInWishList();
            self->ShowInfoPopUp("Add to WishList Success");
        } catch (const std::exception& e) {
            Engine::Console::Error(std::string("AddWishList failed: ") + e.what());
        }
    }(R<StorePanel>(this), serial_, storeId_).Detach();
}

// Needs the entry's uuid, which CurWishlistData holds only for a game in the wish list.
void StorePanel::DelWishList() {
    if (!CurWishlistData) {
        Engine::Console::Error("DelWishList: the game is not in the wish list");
        return;
    }
    // The uuids are passed by value because another opening may reset CurWishlistData while the
    // request runs. infoUuid serves only the log line.
    [](R<StorePanel> self, int serial, std::string uuid, std::string infoUuid) -> Engine::Task<void> {
        try {
            co_await MobileRequest::DelWishList(uuid);
            // Reached only if the request didn't throw, so a failed deletion keeps the saved entry
            // and the delete button.
            SavedWishList::Remove(uuid);
            Engine::Console::Log("DelWishList " + infoUuid + " Success");
            if (!self) co_return;
            std::erase_if(self->AddWishlistDatas, [&](const AddWishlistData& e) { return e.uuid == uuid; });
            if (!self->Current(serial)) co_return;
            self->CurWishlistData.reset();
            self->ShowAsOutOfWishList();
            self->ShowInfoPopUp("Delete from WishList Success");
        } catch (const std::exception& e) {
            Engine::Console::Error(std::string("DelWishList failed: ") + e.what());
        }
    }(R<StorePanel>(this), serial_, CurWishlistData->uuid, StoreInfos.empty() ? std::string() : StoreInfos.front().uuid).Detach();
}

void StorePanel::BindCommentControls() {
    Engine::Object* root = GetObject();
    // T is deduced from the field passed in, so each control is searched for by its own component
    // type; the first match is taken, or null.
    auto one = [root]<class T>(const char* name, R<T>& out) {
        auto found = Named<T>(root, name);
        out = found.empty() ? nullptr : found.front();
    };
    one("CommentObjPrefab", CommentObjPrefab);
    CommentContainer = NamedObject(root, "CommentContainer");
    one("Toggle_Good", Toggle_Good);
    one("Toggle_Bad", Toggle_Bad);
    one("LeaveCommentInput", LeaveCommentInput);
    Engine::Ref<StorePanel> self(this);
    // Every button with this name is wired, not just the first, so the template may offer several.
    for (Button* b : Named<Button>(root, "Button_LeaveComment"))
        b->onClick.AddListener([self] {
            if (self) self->ShowLeaveCommentPanel();
        });
    for (Button* b : Named<Button>(root, "Button_SendComment"))
        b->onClick.AddListener([self] {
            if (self) self->LeaveComment().Detach();
        });
}

// Replaces the comment rows with those of the shown game and finds the user's own comment among
// them. The old rows go before the request, so a failure or an unknown store id leaves an empty
// section, not another game's comments.
Engine::Task<void> StorePanel::GetStoreComment() {
    for (auto& row : UserComments)
        if (row) Engine::Destroy(row->GetObject());
    UserComments.clear();
    myComment.reset();
    if (ContentSizeFitter) ContentSizeFitter->SetEnabled(false);
    // Hidden while the rows are built; it is shown again only when there are comments.
    if (CommentContainer) CommentContainer->SetActive(false);
    if (storeId_ == 0) co_return;
    R<StorePanel> self(this);
    const int serial = serial_;
    Engine::Json reply;
    try {
        reply = co_await MobileRequest::FindStoreComment(StoreId());
    } catch (const std::exception& e) {
        Engine::Console::Error(std::string("FindStoreComment failed: ") + e.what());
        co_return;
    }
    if (!self || !self->Current(serial)) co_return;
    CommentDatas.clear();
    for (const auto& j : Render::JSON::JArrayGet(reply, "data.findStoreComment.list")) CommentDatas.push_back(AppScripts::Comment::FromJson(j));
    Engine::Console::Log("Get " + std::to_string(CommentDatas.size()) + "Comments");
    // Empty when nobody is signed in. The test in the loop then skips the comparison, so a comment
    // without a user id isn't taken for the user's own.
    const std::string me = CommonUtilities::korvantaUser ? CommonUtilities::korvantaUser->UUID : std::string();
    for (const auto& c : CommentDatas) {
        if (CommentObjPrefab && CommentContainer)
            if (CommentObj* row = Engine::Instantiate(*CommentObjPrefab, CommentContainer.Get())) {
                // The copy is activated explicitly because the prefab it is made from may be
                // inactive.
                row->GetObject()->SetActive(true);
                row->ApplyCommentData(c).Detach();
                UserComments.emplace_back(row);
            }
        // Outside the row's condition, so the user's comment is found even if the template has no
        // prefab or container.
        if (!me.empty() && c.user.uuid == me) myComment = c;
    }
    if (CommentDatas.empty()) co_return;
    co_await Engine::Delay(100);
    if (!self) co_return;
    if (CommentContainer) CommentContainer->SetActive(true);
    // The fitter is switched on, off and on again, 100 ms apart, so the rows are measured.
    for (bool on : {true, false}) {
        if (self->ContentSizeFitter) self->ContentSizeFitter->SetEnabled(on);
        co_await Engine::Delay(100);
        if (!self) co_return;
    }
    if (self->ContentSizeFitter) self->ContentSizeFitter->SetEnabled(true);
}

// Shares the blocking background with the other popups, so the bill and the language popup are
// hidden to leave only this one on it.
void StorePanel::ShowLeaveCommentPanel() {
    SetShown(LeaveCommentPopup, true);
    SetShown(BlockBase, true);
    SetShown(Bill_BotHUD, false);
    SetShown(LanguageInfoPopup, false);
}

// Sends the vote and text as a new comment, or as an edit when the user's comment on this game is
// known. Success and failure both end in the information popup.
Engine::Task<void> StorePanel::LeaveComment() {
    Engine::Console::Log("Start leave comment");
    const bool good = Toggle_Good && Toggle_Good->isOn, bad = Toggle_Bad && Toggle_Bad->isOn;
    // Equal means both on or both off; either way there is no clear vote. A missing toggle counts
    // as off.
    if (good == bad) {
        ShowInfoPopUp("Please give a thumb up or thumb down.");
        co_return;
    }
    HideBuyingPopup();
    if (!KnownStore("LeaveComment")) co_return;
    R<StorePanel> self(this);
    const int serial = serial_, vote = good ? 1 : -1;
    const std::string text = LeaveCommentInput ? LeaveCommentInput->Text() : std::string();
    // Copied before the request, so the choice between edit and add stays the same after the await
    // even if myComment changes meanwhile.
    const std::optional<AppScripts::Comment> mine = myComment;
    const int storeId = StoreId();
    std::string message;
    try {
        Engine::Json reply;
        if (mine) reply = co_await MobileRequest::SetStoreComment(mine->uuid, vote, text);
        else reply = co_await MobileRequest::AddStoreComment(storeId, vote, text);
        Engine::Console::Log(reply.dump());
        message = "Leave comment success";
        // The page now knows the user's comment: a second send edits it instead of adding one.
        if (!mine && self && self->Current(serial)) {
            AppScripts::Comment added = AppScripts::Comment::FromJson(Render::JSON::JObjectGet(reply, "data.addStoreComment"));
            // An edit needs the comment's uuid, so a reply without one isn't kept as the user's
            // comment.
            if (!added.uuid.empty()) self->myComment = added;
        }
    } catch (const std::exception& e) {
        message = e.what();
    }
    if (self) self->ShowInfoPopUp(message);
}

}  // namespace AppScripts
