#pragma once
// The home page configuration's records (read from its JSON by field name; absent keys keep the
// initial values) and the plain arithmetic of the home sections' layout. Plain values.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Json.h"
#include "Engine/Core/Task.h"
#include "Engine/UI/Color.h"

namespace Engine {
class Sprite;
}

namespace AppScripts {

struct LanguageValue {
    std::string key, lang, value;
};

// The typed forms of a condition item's store query: terms whose operand is an integer, or a list
// of texts. The query itself is sent as its JSON, unchanged; these forms are kept beside it.
struct ConditionDetail_INT {
    std::string op, field;
    int operand = 0;
    std::string logicalOp;
};
struct ConditionDetail_stringArr {
    std::string op, field;
    std::vector<std::string> operand;
    std::string logicalOp;
};
struct Condition_INT {
    std::vector<ConditionDetail_INT> list;
    std::string logicalOp;
    // None when `j` is not such a condition (a term's operand of another type, a list that is not one).
    static std::optional<Condition_INT> FromJson(const Engine::Json& j);
};
struct Condition_stringArr {
    std::vector<ConditionDetail_stringArr> list;
    std::string logicalOp;
    static std::optional<Condition_stringArr> FromJson(const Engine::Json& j);
};

// One home item: a store named by id ("default"), or a store query ("condition").
struct UI_GameData {
    std::vector<LanguageValue> t;
    int id = 0;
    std::string src, _cid, path, type, uuid;
    std::shared_ptr<Engine::Sprite> CoverSprite;
    bool IsCoverLoaded = false;
    // Condition items: the query sent unchanged, its typed forms (the integer one when it reads,
    // else the text-list one) and its order field.
    Engine::Json conditionJson = Engine::Json::object();
    std::optional<Condition_INT> conditionInt;
    std::optional<Condition_stringArr> conditionArr;
    std::string orderField;

    static UI_GameData FromJson(const Engine::Json& j);
    static std::vector<UI_GameData> ListFromJson(const Engine::Json& list);
    // The path of the current language's entry of `t`, else `src`.
    std::string GetCDNPath() const;
    // Fills the typed forms from `condition`; the line for the console ("CREATED CONDITION_INT",
    // "CREATED CONDITION_stringArr"), "" when neither form reads it.
    std::string ReadConditionForms(const Engine::Json& condition);
};

// One section entry; `name` is the title of category, showcase and news entries.
struct GameDataRoot {
    std::string key, id;
    int sortOrder = 0;
    std::string resourceType, name;
    std::vector<UI_GameData> list;

    static GameDataRoot FromJson(const Engine::Json& j);
};

struct ClassifyBtnData {
    std::vector<UI_GameData> list;
    std::string name;
};

struct GameDataRoot_Classify {
    std::string key, id;
    int sortOrder = 0;
    std::string resourceType, name;
    std::vector<ClassifyBtnData> list;

    static GameDataRoot_Classify FromJson(const Engine::Json& j);
};

struct ArticleContentData {
    std::string uuid, category, headline, text;
    int state = 0, broadcast_state = 0;
    std::string broadcast_path, published_at, created_at, updated_at;

    static ArticleContentData FromJson(const Engine::Json& j);
    static std::vector<ArticleContentData> ListFromJson(const Engine::Json& list);
};

struct LogCategoryData {
    std::string _cid, name;
    std::vector<ArticleContentData> list;
};

struct GameDataRoot_Log {
    std::string id, key, name;
    std::vector<LogCategoryData> list;
    int sortOrder = 0;
    std::string resourceType;

    static GameDataRoot_Log FromJson(const Engine::Json& j);
};

namespace HomeLayout {

enum class SectionKind { None, Carousel, Showcase, Classify, Log, Banner };

struct SectionFlags {
    bool carousel = true, classify = true, log = false, showcase = true, banner = true;
};

// The first kind whose word the key contains and whose flag is on, in the order carousel,
// showcase, classify, log, banner.
SectionKind KindOf(const std::string& key, const SectionFlags& flags);

constexpr float kSectionGap = 30;
// The anchored y of each of a stack of sections of these heights, each 30 under the one above.
std::vector<float> StackY(const std::vector<float>& heights);
// The content height that reaches the bottom of the last section (0 without sections).
float StackHeight(const std::vector<float>& heights);

constexpr float kPageWidth = 1170;
constexpr float kClassifyItemWidth = 504;
// Width beyond the visible 1170 of a strip of `items` store items.
float ClassifyStripWidth(int items);
// Two store items a row of 388, plus 114.
float ShowcaseHeight(int items);
// Rows alternate between black and a faint white, starting with black.
Engine::UI::Color NewsRowColor(int position);
// `index` wrapped into 0 .. pages-1 (0 without pages).
int WrapPage(int index, int pages);

// The store entry of `list` ("data.findStore.list") with this id and at least one store_info;
// null when there is none.
const Engine::Json* StoreById(const Engine::Json& list, int id);
// A store entry that can be shown: an object with a non-empty store_info list.
bool HasStoreInfo(const Engine::Json& store);
// The store_info entry of the current language (the last one), else the first.
Engine::Json StoreInfoByLanguage(const Engine::Json& store);

// The text at `path` of `j`; "" when absent or not a text.
std::string TextAt(const Engine::Json& j, std::string_view path);

// baseUrl + "/article/" + the percent-encoded uuid; "" when the base is not http or https.
std::string ArticleUrl(const std::string& baseUrl, const std::string& uuid);
bool IsWebUrl(const std::string& url);

}  // namespace HomeLayout

// The picture at the content network's address of `path`; null when it cannot be loaded.
Engine::Task<std::shared_ptr<Engine::Sprite>> LoadCover(std::string path);

}  // namespace AppScripts
