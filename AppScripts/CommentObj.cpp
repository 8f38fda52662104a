/*
 * Reads one comment from server JSON and shows it in a row of the store page. Bad or absent fields
 * fall back to empty values, so a damaged entry still gives a row. Texts and thumbs are written at
 * once, and the avatar follows when its download ends. A copied row relies on the remapping to
 * write to its own parts.
 */
#include "AppScripts/CommentObj.h"

#include "AppScripts/CommonUtilities.h"
#include "Engine/Core/Console.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Scene/CloneMap.h"
#include "Engine/UI/Browser.h"

namespace AppScripts {

Comment Comment::FromJson(const Engine::Json& j) {
    Comment c;
    if (!j.is_object()) return c;
    auto text = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // Only a JSON integer counts: a vote of 1 reads as 1, but 1.0 or "1" reads as 0, which shows
    // neither thumb.
    auto integer = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
    };
    c.uuid = text("uuid");
    c.store_id = integer("store_id");
    c.vote = integer("vote");
    c.comment = text("comment");
    c.created_at = text("created_at");
    c.updated_at = text("updated_at");
    if (auto it = j.find("user"); it != j.end()) c.user = Author::FromJson(*it);
    return c;
}

Engine::Task<void> CommentObj::ApplyCommentData(Comment commentData) {
    // The row can be destroyed while the avatar downloads, so members are reached through this
    // reference, and only after it is tested again. `head` stays valid over the wait because it
    // points into the coroutine's own copy of the argument.
    Engine::Ref<CommentObj> self(this);
    CommentData = commentData;
    if (Text_Nickname) Text_Nickname->text = commentData.user.profile.nickname.value;
    if (ThumbUp) ThumbUp->SetActive(commentData.vote == 1);
    if (ThumbDown) ThumbDown->SetActive(commentData.vote == -1);
    if (Text_Comment) Text_Comment->text = commentData.comment;
    const Head& head = commentData.user.profile.head;
    if (head.show != "show") co_return;
    // Another user's address: only web pictures are fetched.
    if (!Engine::UI::Browser::IsOpenable(head.value)) {
        Engine::Console::Error("Avatar address is not http or https: " + head.value);
        co_return;
    }
    auto sprite = co_await CommonUtilities::LoadSpriteFromRemoteAsync(head.value);
    if (!self || !sprite || !self->UserAvatar) co_return;
    self->UserAvatar->sprite = sprite;
    self->UserAvatar->color = Engine::UI::Color{1, 1, 1, 1};
}

void CommentObj::RemapReferences(const Engine::CloneMap& map) {
    UserAvatar = map.Remap(UserAvatar.Get());
    Text_Nickname = map.Remap(Text_Nickname.Get());
    ThumbUp = map.Remap(ThumbUp.Get());
    ThumbDown = map.Remap(ThumbDown.Get());
    Text_Comment = map.Remap(Text_Comment.Get());
}

}  // namespace AppScripts
