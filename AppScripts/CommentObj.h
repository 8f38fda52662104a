#pragma once
// One comment on the store page, and its row (copied from the page's template; its parts are set in
// the scene and follow the copy). A writer's avatar is fetched only from http and https addresses.
#include <string>

#include "AppScripts/StoreRecords.h"
#include "Engine/Core/Task.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"

namespace AppScripts {

struct Comment {
    std::string uuid;
    int store_id = 0;
    // 1 thumb up, -1 thumb down.
    int vote = 0;
    std::string comment;
    std::string created_at;
    std::string updated_at;
    Author user;

    static Comment FromJson(const Engine::Json& j);
};

class CommentObj : public Engine::ComponentOf<CommentObj> {
public:
    Comment CommentData;
    Engine::Ref<Engine::UI::Image> UserAvatar;
    Engine::Ref<Engine::UI::Label> Text_Nickname;
    Engine::Ref<Engine::Object> ThumbUp;
    Engine::Ref<Engine::Object> ThumbDown;
    Engine::Ref<Engine::UI::Label> Text_Comment;

    Engine::Task<void> ApplyCommentData(Comment commentData);
    void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace AppScripts
