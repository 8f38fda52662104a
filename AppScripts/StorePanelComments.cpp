// The store page's rating and wish list.
#include <algorithm>
#include <exception>

#include "AppScripts/CommonUtilities.h"
#include "AppScripts/MobileRequest.h"
#include "AppScripts/StorePanel.h"
#include "Engine/Core/Console.h"
#include "Render/Utils/JSON.h"

namespace AppScripts {

namespace {

template <class T>
std::vector<T*> Named(Engine::Object* root, const std::string& name) {
    std::vector<T*> out;
    if (!root) return out;
    for (T* c : root->GetComponentsInChildren<T>(true))
        if (c->GetObject()->Name() == name) out.push_back(c);
    return out;
}

}  // namespace

void StorePanel::BindComments() {
    CommentTexts.clear();
    for (Label* label : Named<Label>(GetObject(), "Text_CommentRate")) CommentTexts.emplace_back(label);
    Engine::Ref<StorePanel> self(this);
    auto wire = [&](const char* name, R<Button>& field, void (StorePanel::*action)()) {
        auto found = Named<Button>(GetObject(), name);
        field = found.empty() ? nullptr : found.front();
        if (field)
            field->onClick.AddListener([self, action] {
                if (self) (self.Get()->*action)();
            });
    };
    wire("AddWishListBtn", AddWishListBtn, &StorePanel::AddWishList);
    wire("DelWishListBtn", DelWishListBtn, &StorePanel::DelWishList);
}

void StorePanel::ApplyStoreStats(const AppScripts::StoreStats& storeStats) {
    Init();
    StoreStats = storeStats;
    const StoreRating rating = StoreRating::Of(storeStats.comment_count, storeStats.vote1_count);
    if (storeStats.comment_count <= StoreRating::kMinComments) {
        SetCommentText(rating.text);
        for (auto& label : CommentTexts)
            if (label) label->color = CommentColor_Normal;
        return;
    }
    SetCommentText(100.0 * storeStats.vote1_count / storeStats.comment_count);
}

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

void StorePanel::ApplyWishListState() {
    CurWishlistData.reset();
    ShowAsOutOfWishList();
    const int storeId = StoreId();
    for (const AddWishlistData& entry : SavedWishList::Entries()) {
        const bool known = std::any_of(AddWishlistDatas.begin(), AddWishlistDatas.end(),
                                       [&](const auto& e) { return e.store_id == entry.store_id; });
        if (!known) AddWishlistDatas.push_back(entry);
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

void StorePanel::AddWishList() {
    if (StoreInfos.empty()) return;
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
            self->AddWishlistDatas.push_back(entry);
            if (!self->Current(serial)) co_return;
            self->CurWishlistData = entry;
            self->ShowAsInWishList();
            self->ShowInfoPopUp("Add to WishList Success");
        } catch (const std::exception& e) {
            Engine::Console::Error(std::string("AddWishList failed: ") + e.what());
        }
    }(R<StorePanel>(this), serial_, StoreInfos.front().store_id);
}

void StorePanel::DelWishList() {
    if (!CurWishlistData) {
        Engine::Console::Error("DelWishList: the game is not in the wish list");
        return;
    }
    [](R<StorePanel> self, int serial, std::string uuid, std::string infoUuid) -> Engine::Task<void> {
        try {
            co_await MobileRequest::DelWishList(uuid);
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
    }(R<StorePanel>(this), serial_, CurWishlistData->uuid, StoreInfos.empty() ? std::string() : StoreInfos.front().uuid);
}

}  // namespace AppScripts
