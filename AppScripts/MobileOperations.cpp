// The platform API operations of the store front: one fixed GraphQL document each, the variables it
// sends and the part of the reply it returns.
#include <fmt/format.h>

#include <utility>
#include <vector>

#include "AppScripts/MobileRequest.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Console.h"
#include "Engine/IO/Credentials.h"
#include "Engine/IO/Preferences.h"
#include "Render/App/App.h"
#include "Render/Apis/ApiSettings.h"
#include "Render/Apis/GraphqlTransport.h"
#include "Render/Structs/RecordTypes.h"
#include "Render/Utils/JSON.h"

namespace AppScripts {

using Render::Apis::ApiError;
using Json = Engine::Json;
using Task = Engine::Task<Json>;

namespace {

using Decls = std::vector<std::pair<const char*, const char*>>;

// "kind ($a: A, $b: B) { field(a: $a, b: $b) { selection } }"; no selection for a JSON field.
std::string Document(const char* kind, const Decls& decls, const char* field, const std::string& selection) {
    // Both strings grow in one pass, so names and arguments stay in the same order. Declarations
    // {"uuid", "UUID!"} and {"vote", "Int!"} give "$uuid: UUID!, $vote: Int!" and "uuid: $uuid,
    // vote: $vote".
    std::string declared, args;
    for (const auto& [name, type] : decls) {
        declared += fmt::format("{}${}: {}", declared.empty() ? "" : ", ", name, type);
        args += fmt::format("{}{}: ${}", args.empty() ? "" : ", ", name, name);
    }
    // The kind has to come first and the field right after the first brace, because Classify in
    // MobileRequest.cpp reads both from there to decide on resending and token renewal. A brace
    // inside a declared type would make it read the wrong name.
    std::string doc = kind;
    // GraphQL does not accept empty parentheses, so an operation without variables gets none,
    // neither here nor after the field: "query { getConfig { env } }".
    if (!decls.empty()) doc += " (" + declared + ")";
    doc += " { " + std::string(field);
    if (!decls.empty()) doc += "(" + args + ")";
    // A field that returns a plain value must not carry a selection, so an empty one leaves the
    // braces out: "mutation ($uuid: UUID!) { delWishlist(uuid: $uuid) }".
    if (!selection.empty()) doc += " { " + selection + " }";
    return doc + " }";
}

// These strings are built when the program starts, in the order they stand here. One that is
// joined into another, as kTag is into kTagBinding and kArticle, has to stay above it or it would
// be used before it is constructed.
const std::string kPerson = "uuid social profile metadata";
const std::string kPageInfo =
    "totalCount pageInfo { offset page pageSize start limit orderField count hasNextPage hasPreviousPage }";
const std::string kTag = "id name scope category created_at updated_at";

// The store fields shared by the list, cart, order, wish list and comment operations, so a field
// added here widens the replies of them all. With `saleFields` the selection also holds
// platform_key, auth_type and reward_minimum; with false a reader will not find those three in the
// reply.
std::string StoreSelection(bool saleFields) {
    return std::string("id uid uuid ") + (saleFields ? "platform_key " : "") + "type " +
           (saleFields ? "auth_type reward_minimum " : "") +
           "release_type default_lang categories support_platform game_pack word_count start_preview_at "
           "submitted_at released_at created_at updated_at "
           "store_activity { uuid store_id title content percentage_discount count meta t started_at ended_at "
           "state created_at updated_at } "
           "store_agent { uuid store_id rate state meta created_at updated_at user { " + kPerson + " } } "
           "store_info { id uuid store_id language name brief introduction labels data created_at updated_at } "
           "store_price { id uuid store_id country korvcent created_at updated_at } "
           "store_stats { like_count comment_count vote1_count order1_count wishlist_count } "
           "user { " + kPerson + " } author { " + kPerson + " } tags { " + kTag + " }";
}

const std::string kTagBinding =
    "tag_bind { id tag_id bind_key scope scope_uuid created_at updated_at tag { " + kTag + " } }";
// SignInOperation reads "token", "firebase" and "email_verified" from this selection. Without
// "token" every sign-in using it would be rejected, and without "firebase" no refresh token would
// be stored.
const std::string kSignInUser =
    "uuid email firebase_uid country auth profile metadata created_at updated_at firebase token email_verified "
    "account { uuid type balance deposit withdraw reward profit consume remit_in remit_out refund pending "
    "created_at updated_at }";
// "tag_lang" sits inside the braces of "tags", so the translated names arrive with each tag and
// not with the article.
const std::string kArticle =
    "uuid category headline text hyperlinks meta t state broadcast_state broadcast_path broadcast_started_at "
    "broadcast_ended_at published_at created_at updated_at tags { " + kTag +
    " tag_lang { id lang name created_at updated_at } }";
const std::string kEndpointGroup =
    "classifyDomain baseUrl apiBaseUrl apiGraphQLUrl cdnBaseUrl storageApiGraphQLUrl storageBaseUrl";

// Every type in this list is nullable at its outer level, so a caller sends just the filters it
// needs. GraphQL treats an argument whose variable is not supplied as not given:
// FindStoreByKeywords sends platform_key and keywords, and the other filters stay out of play.
const Decls kFindStoreDecls = {{"id", "[UInt!]"},          {"user_uuid", "[UUID!]"},     {"search_type", "String"},
                               {"status", "String"},       {"tag_id", "[UInt]"},         {"platform_key", "[String!]"},
                               {"type", "[UInt!]"},        {"release_type", "[UInt!]"},  {"categories", "[String!]"},
                               {"labels", "[String!]"},    {"condition", "JSON"},        {"keywords", "[String!]"},
                               {"q", "PaginationInput"}};
const Decls kFindArticleDecls = {
    {"uuid", "[UUID!]"},          {"category", "[String!]"},         {"keywords", "[String!]"},
    {"condition", "JSON"},        {"state", "[UInt!]"},              {"broadcast_state", "[UInt!]"},
    {"broadcast_path", "[String!]"}, {"published_at_start", "DateTime"}, {"published_at_end", "DateTime"},
    {"updated_at_start", "DateTime"}, {"updated_at_end", "DateTime"},    {"created_at_start", "DateTime"},
    {"created_at_end", "DateTime"},  {"q", "PaginationInput"}};
// The filters are optional here too. FindStoreOrder sends platform_key, user_uuid and state, so
// seller, country, settlement and the time ranges do not narrow its result.
const Decls kFindStoreOrderDecls = {
    {"platform_key", "[String!]"}, {"store_id", "[UInt!]"},         {"user_uuid", "UUID"},
    {"seller_user_uuid", "UUID"},  {"type", "[UInt!]"},             {"country", "[String!]"},
    {"state", "[UInt!]"},          {"settled", "[UInt!]"},          {"updated_at_start", "DateTime"},
    {"updated_at_end", "DateTime"}, {"created_at_start", "DateTime"}, {"created_at_end", "DateTime"},
    {"q", "PaginationInput"}};
// Email and password are required, while lang and register may be left out. FirebaseLogin uses
// that and sends no register block; the two operations that send one fill it with the client tag
// and the language.
const Decls kSignInDecls = {
    {"email", "String!"}, {"password", "String!"}, {"lang", "String"}, {"register", "UserRegisterInput"}};

// Sent as a single text although the argument is a list type: GraphQL input coercion turns one
// value into a list of one, here ["korvanta"]. Operations that omit it are not narrowed to this
// platform.
const char* const kPlatformKey = "korvanta";

// The selection of the findStore queries: the store fields, the tag bindings that the cart, order
// and comment selections do not ask for, and the paging data beside the list.
std::string StoreList(bool saleFields) {
    return "list { " + StoreSelection(saleFields) + " " + kTagBinding + " } " + kPageInfo;
}

// Wraps document and variables in the request body and returns the complete reply, with its "data"
// level still in place. Operations that return this result directly leave the unwrapping to their
// caller; those that go through DataNode hand out the node itself.
Task Send(const std::string& document, Json variables) {
    return MobileRequest::GraphqlApiAsync(Json{{"query", document}, {"variables", std::move(variables)}});
}

// The node "data.<field>" of a reply.
Json DataNode(const Json& reply, const std::string& field) {
    // The node is copied out, so the result stays valid after the reply is gone; callers pass a
    // temporary reply. A path that is not found gives a null Json and no exception, so a caller
    // has to test for null before reading members.
    const Json* node = Render::JSON::Select(reply, "data." + field);
    return node ? *node : Json();
}

// Asked from the settings at each call and not kept in a static, so a document built once can
// still go out with the current tag in its variables.
std::string ClientTag() { return Render::Apis::ApiSettings::Current().clientTag; }

}  // namespace

// ---- Sign-in and account -------------------------------------------------------------------------

Task MobileRequest::SignInOperation(std::string field, std::string document, Json variables, std::string lang,
                                    bool awaitVerification) {
    // The parameters are taken by value because this is a coroutine: it suspends here and again
    // for the mail, and references to a caller's temporaries could be dead by then. `reply` lives
    // in the coroutine frame, which keeps `node`, `token` and `refresh`, all pointers into it,
    // valid to the end.
    const Json reply = co_await Send(document, std::move(variables));
    const Json* node = Render::JSON::Select(reply, "data." + field);
    const Json* token = node && node->is_object() ? Render::JSON::Select(*node, "token") : nullptr;
    // A reply without a user holding a token is no sign-in.
    if (!token || !token->is_string() || token->get<std::string>().empty()) throw ApiError("No sign-in in the reply");
    // The refresh token is optional, unlike the token. When it is absent, an empty text is stored
    // below, which replaces the one of an earlier session and makes PostAsync skip the renewal for
    // this one.
    const Json* refresh = Render::JSON::Select(*node, "firebase.refreshToken");
    bool stored = Engine::Credentials::Set("token", token->get<std::string>());
    std::string refreshToken;
    if (refresh && refresh->is_string()) refreshToken = refresh->get<std::string>();
    // Set stands left of && so that it runs even when storing the token has failed. The other way
    // round, a first failure would leave the old refresh token beside the new session.
    stored = Engine::Credentials::Set("refreshToken", refreshToken) && stored;
    // Token, refresh token and time have to be in place before the verification mail is requested.
    // That request is not among those usable before a sign-in, so with an old time still stored
    // PostAsync could start renewing the token that has just arrived.
    Engine::Preferences::SetInt("tokenTimestamp", static_cast<int>(Now()));
    if (!Render::JSON::BoolGet(*node, "email_verified")) {
        if (awaitVerification) {
            // The mail is secondary: when it fails on this path, the failure is logged and the
            // sign-in still completes.
            try {
                co_await FirebaseSendEmailVerification(lang);
            } catch (const std::exception& e) {
                Engine::Console::Warning(std::string("Verification mail not sent: ") + e.what());
            }
        } else {
            FirebaseSendEmailVerification(lang).Detach();  // not awaited; a failure is logged
        }
    }
    if (field == "firebaseLogin") Engine::Console::Log("FirebaseLogin Done");
    // The whole node is kept, so what can be read back depends on the selection of the operation:
    // after FirebaseSignin it holds five fields, after FirebaseLogin also profile, metadata and
    // account.
    stored = Engine::Credentials::Set("user", node->dump()) && stored;
    // True just when token, refresh token and user were all stored. A failure does not undo the
    // sign-in; the node is still returned, and this flag is how other code can learn that the
    // session was not kept.
    sessionStored = stored;
    if (!stored) Engine::Console::Error("The session could not be stored: it lasts only while the app runs");
    co_return *node;
}

Task MobileRequest::FirebaseLogin(std::string username, std::string password, std::string lang) {
    // Built on the first call and reused, since the text does not depend on the arguments; what
    // varies travels in the variables. The other operations keep their documents in the same way.
    static const std::string doc = Document("mutation", kSignInDecls, "firebaseLogin", kSignInUser);
    // The field name must equal the one in the document, because SignInOperation looks for the
    // user under "data." plus this name. The final true makes the caller wait for the verification
    // mail attempt when the address is not yet verified.
    return SignInOperation("firebaseLogin", doc, {{"email", username}, {"password", password}, {"lang", lang}}, lang,
                           true);
}

Task MobileRequest::FirebaseSignUp(std::string email, std::string password, std::string lang) {
    static const std::string doc = Document("mutation", kSignInDecls, "firebaseSignup", kSignInUser);
    Json variables = {{"email", email}, {"password", password}, {"lang", lang},
                      {"register", {{"type", ClientTag()}, {"meta", {{"lang", lang}}}}}};
    // With false the verification mail is started but not waited for, so a new account is returned
    // without the delay of a second request.
    return SignInOperation("firebaseSignup", doc, std::move(variables), lang, false);
}

Task MobileRequest::FirebaseSignin(std::string username, std::string password, std::string lang, long long storeId) {
    // A short selection that still holds the token, firebase and email_verified values
    // SignInOperation works with. Profile and account are not part of this reply.
    static const std::string doc =
        Document("mutation", kSignInDecls, "firebaseSignin", "uuid token email email_verified firebase");
    // Differs from FirebaseSignUp in carrying the store id in the meta of the register block, so
    // the registration data names the store.
    Json variables = {{"email", username}, {"password", password}, {"lang", lang},
                      {"register", {{"type", ClientTag()}, {"meta", {{"lang", lang}, {"storeId", storeId}}}}}};
    return SignInOperation("firebaseSignin", doc, std::move(variables), lang, false);
}

Task MobileRequest::FirebaseSendEmailVerification(std::string lang) {
    static const std::string doc = Document("mutation", {{"lang", "String"}}, "firebaseSendEmailVerification", "");
    Json variables = {{"lang", lang}};
    // Returns the field's own value, not the reply around it. Failures are thrown to the caller;
    // SignInOperation catches them where it waits for the mail.
    co_return DataNode(co_await Send(doc, std::move(variables)), "firebaseSendEmailVerification");
}

Task MobileRequest::FirebaseSendPasswordResetEmail(std::string email, std::string lang) {
    static const std::string doc =
        Document("mutation", {{"email", "String!"}, {"lang", "String"}}, "firebaseSendPasswordResetEmail", "");
    // Works without a session: Classify lists this field among those usable before a sign-in, so a
    // stale token does not trigger a renewal first.
    return Send(doc, {{"email", email}, {"lang", lang}});
}

Task MobileRequest::SetUserCountry(std::string country) {
    static const std::string doc = Document("mutation", {{"country", "String!"}}, "setUserCountry", "uuid country");
    return Send(doc, {{"country", country}});
}

Task MobileRequest::SetUserRegister(std::string, std::string lang) {
    static const std::string doc = Document(
        "mutation",
        {{"type", "String"}, {"origin_host", "String"}, {"search_word", "String"}, {"utm_source", "String"},
         {"utm_medium", "String"}, {"utm_campaign", "String"}, {"utm_content", "String"}, {"utm_term", "String"},
         {"meta", "JSON"}},
        "setUserRegister",
        "type origin_host search_word utm_source utm_medium utm_campaign utm_content utm_term ip meta created_at "
        "updated_at");
    // Sends the client tag and the language; the origin, search and campaign variables are
    // declared but not supplied, so the server receives no value for them.
    return Send(doc, {{"type", ClientTag()}, {"meta", {{"lang", lang}}}});
}

Task MobileRequest::QueryMe(std::string role) {
    static const std::string doc =
        Document("query", {{"role", "String"}}, "me", "uuid auth social account { balance } profile metadata");
    Json variables = {{"role", role}};
    // Hands out the "me" node itself, or a null Json when the reply has none. An empty role is
    // still sent, as an empty text.
    co_return DataNode(co_await Send(doc, std::move(variables)), "me");
}

Task MobileRequest::SetUser(std::string uuid, std::string nickname, std::string avatarUrl) {
    static const std::string doc =
        Document("mutation", {{"auth", "JSON"}, {"profile", "JSON"}, {"metadata", "JSON"}}, "setUser", "profile");
    // Each profile entry is an object of show, type and value, not a bare text. The nickname is
    // marked "always" and the picture, stored under "head", is marked "show"; a reader of the
    // profile has to go one level down to "value".
    Json profile = {{"nickname", {{"show", "always"}, {"type", "string"}, {"value", nickname}}},
                    {"head", {{"show", "show"}, {"type", "img"}, {"value", avatarUrl}}}};
    return Send(doc, {{"uuid", uuid}, {"profile", std::move(profile)}});
}

Task MobileRequest::GetConfig() {
    static const std::string doc = [] {
        // The selection is assembled from "env" and one block per endpoint group, all with the
        // same fields: "env account { classifyDomain baseUrl ... } quillspire { ... }". A new
        // group needs its name in this list, or the reply will not contain it.
        std::string selection = "env";
        for (const char* group : {"account", "quillspire", "quillspireCore", "pay", "korvanta", "korvantaAdmin"})
            selection += fmt::format(" {} {{ {} }}", group, kEndpointGroup);
        return Document("query", {}, "getConfig", selection);
    }();
    const auto& settings = MobileRequestSettings::Current();
    const std::string endpoint = PickOneGraphqlUrl();
    // The test for an empty domain is needed because find returns position 0 for an empty text in
    // any endpoint, which would turn every run without that setting into a development one.
    const bool development =
        !settings.developmentWebDomain.empty() && endpoint.find(settings.developmentWebDomain) != std::string::npos;
    // The Referer names the development web domain when the endpoint contains it, otherwise the
    // production one. This extra header is why the request goes to GraphqlApiAsync directly: Send
    // has no way to pass headers.
    Json headers = {{"Referer", development ? settings.developmentWebDomain : settings.productionWebDomain}};
    return GraphqlApiAsync(Json{{"query", doc}, {"variables", Json::object()}}, std::move(headers));
}

// ---- Store, cart and collection ------------------------------------------------------------------

Task MobileRequest::FindStore(std::vector<long long> ids) {
    static const std::string doc = Document("query", kFindStoreDecls, "findStore", StoreList(false));
    // Starts as an explicit array, so an empty `ids` is sent as [] and not as null.
    Json idList = Json::array();
    for (long long id : ids) idList.push_back(id);
    // Has to stay above the send, which moves the list away. The same holds for the condition
    // logged in FindStore_Condition.
    Engine::Console::Log(idList.dump());
    return Send(doc, {{"platform_key", kPlatformKey}, {"id", std::move(idList)}});
}

Task MobileRequest::FindStore_Condition(Json conditionObj) {
    static const std::string doc = Document("query", kFindStoreDecls, "findStore", StoreList(true));
    Engine::Console::Log("FindStore_Condition::" + conditionObj.dump());
    // The condition is passed through untouched as a JSON value, so its structure is a matter
    // between the caller and the server; nothing is tested here.
    return Send(doc, {{"platform_key", kPlatformKey}, {"condition", std::move(conditionObj)}});
}

Task MobileRequest::FindStoreByKeywords(std::vector<std::string> keywords) {
    static const std::string doc = Document("query", kFindStoreDecls, "findStore", StoreList(true));
    return Send(doc, {{"platform_key", kPlatformKey}, {"keywords", keywords}});
}

Task MobileRequest::FindStoreAssetBundleUrl(long long id, std::string os) {
    static const std::string doc =
        Document("query", {{"id", "[UInt!]"}, {"os", "String!"}}, "findStoreAssetBundleUrl", "");
    // One id is enough for the list type: GraphQL reads 42 as [42]. The whole reply is returned,
    // with the value under "data.findStoreAssetBundleUrl".
    return Send(doc, {{"id", id}, {"os", os}});
}

Task MobileRequest::FindCartStore(std::string user_uuid) {
    // This overload narrows by platform and user and takes carts in any state. The one below
    // narrows by user and state but not by platform, and its entries carry no platform_key.
    static const std::string doc = Document(
        "query", {{"platform_key", "[String!]"}, {"state", "[UInt!]"}, {"user_uuid", "UUID"}, {"q", "PaginationInput"}},
        "findCartStore",
        "list { id uuid store_id platform_key country price discount state meta created_at updated_at store { " +
            StoreSelection(false) + " } } " + kPageInfo);
    Json variables = {{"platform_key", kPlatformKey}, {"user_uuid", user_uuid}};
    // Awaited here, and not simply returned, because the reply is logged before it is passed on.
    const Json reply = co_await Send(doc, std::move(variables));
    Engine::Console::Log(reply.dump());
    co_return reply;
}

Task MobileRequest::FindCartStore(std::string uuid, int state) {
    static const std::string doc = Document(
        "query", {{"state", "[UInt!]"}, {"user_uuid", "UUID"}, {"q", "PaginationInput"}}, "findCartStore",
        "list { id uuid store_id country price discount state meta created_at updated_at store { " +
            StoreSelection(false) + " } } " + kPageInfo);
    return Send(doc, {{"user_uuid", uuid}, {"state", state}});
}

namespace {
const std::string& CartEntrySelection() {
    // Built on the first call, when the strings it joins from the top of the file are already
    // constructed. As a constant at file level it would depend on its place in the file.
    static const std::string s =
        "id uuid store_id country price discount state meta created_at updated_at store { " + StoreSelection(false) + " }";
    return s;
}
// A comment always brings its author and store along. AddStoreComment and FindStoreComment pass
// false, SetStoreComment passes true, so just the last one returns the sale fields of the store.
std::string CommentSelection(bool saleFields) {
    return "uuid store_id vote comment created_at updated_at user { " + kPerson + " } store { " +
           StoreSelection(saleFields) + " }";
}
}  // namespace

Task MobileRequest::AddCartStore(long long storeID) {
    static const std::string doc = Document("mutation", {{"store_id", "UInt!"}}, "addCartStore", CartEntrySelection());
    return Send(doc, {{"store_id", storeID}});
}

Task MobileRequest::DelCartStore(std::string store_uuid) {
    static const std::string doc = Document("mutation", {{"uuid", "UUID!"}}, "delCartStore", "");
    // The parameter goes out as the mutation's "uuid" argument. The field has no selection, so its
    // value comes back directly under "data.delCartStore".
    return Send(doc, {{"uuid", store_uuid}});
}

Task MobileRequest::AddCartCheckOut(std::vector<std::string> storeUuids) {
    static const std::string doc = Document(
        "mutation", {{"cart_store_uuid", "[UUID!]!"}}, "addCartCheckout",
        "id uuid country price discount created_at updated_at cart_checkout_store { id uuid store_id country price "
        "discount state created_at updated_at store { " + StoreSelection(false) + " } }");
    // The list itself is required, but it may be empty as far as the declared type goes; nothing
    // is tested before sending.
    return Send(doc, {{"cart_store_uuid", storeUuids}});
}

Task MobileRequest::FindStoreOrder(std::string user_uuid, int state) {
    static const std::string doc = Document(
        "query", kFindStoreOrderDecls, "findStoreOrder",
        "list { uuid store_id platform_key type country price discount state settled meta paid_at refund_at "
        "settled_at created_at updated_at store { " + StoreSelection(true) + " } user { " + kPerson +
            " } seller { " + kPerson + " } } " + kPageInfo);
    // The state is sent as one number for a list type, so one call asks for orders in one state: 1
    // is read as [1].
    return Send(doc, {{"platform_key", kPlatformKey}, {"user_uuid", user_uuid}, {"state", state}});
}

Task MobileRequest::AddWishList(long long store_id) {
    static const std::string doc =
        Document("mutation", {{"store_id", "UInt!"}, {"memo", "String"}}, "addWishlist",
                 "uuid store_id memo created_at updated_at store { " + StoreSelection(false) + " }");
    Engine::Console::Log(std::to_string(store_id));
    // The optional memo is declared in the document but not supplied, so the entry is requested
    // without one.
    return Send(doc, {{"store_id", store_id}});
}

Task MobileRequest::DelWishList(std::string uuid) {
    static const std::string doc = Document("mutation", {{"uuid", "UUID!"}}, "delWishlist", "");
    return Send(doc, {{"uuid", uuid}});
}

Task MobileRequest::AddStoreComment(long long store_id, int vote, std::string comment) {
    static const std::string doc = Document(
        "mutation", {{"store_id", "UInt!"}, {"vote", "Int!"}, {"comment", "String!"}}, "addStoreComment",
        CommentSelection(false));
    // The vote is declared as Int, while ids are UInt, so a negative vote fits the type. All three
    // values are required.
    return Send(doc, {{"store_id", store_id}, {"comment", comment}, {"vote", vote}});
}

Task MobileRequest::SetStoreComment(std::string uuid, int vote, std::string comment) {
    static const std::string doc = Document(
        "mutation", {{"uuid", "UUID!"}, {"vote", "Int!"}, {"comment", "String!"}}, "setStoreComment",
        CommentSelection(true));
    return Send(doc, {{"uuid", uuid}, {"comment", comment}, {"vote", vote}});
}

Task MobileRequest::FindStoreComment(long long store_id) {
    static const std::string doc =
        Document("query", {{"store_id", "[UInt!]"}, {"q", "PaginationInput"}}, "findStoreComment",
                 "list { " + CommentSelection(false) + " } " + kPageInfo);
    return Send(doc, {{"store_id", store_id}});
}

Task MobileRequest::FindArticle(std::vector<std::string> uuids) {
    static const std::string doc =
        Document("query", kFindArticleDecls, "findArticle", "list { " + kArticle + " } " + kPageInfo);
    // One filter is supplied and the others stay open. FindArticleByKeyWords has the same document
    // and differs in the variable it fills.
    Json variables = {{"uuid", uuids}};
    const Json reply = co_await Send(doc, std::move(variables));
    Engine::Console::Log(reply.dump());
    co_return reply;
}

Task MobileRequest::FindArticleByKeyWords(std::vector<std::string> keywords) {
    static const std::string doc =
        Document("query", kFindArticleDecls, "findArticle", "list { " + kArticle + " } " + kPageInfo);
    Json variables = {{"keywords", keywords}};
    const Json reply = co_await Send(doc, std::move(variables));
    Engine::Console::Log(reply.dump());
    co_return reply;
}

Task MobileRequest::FindCalssify(std::string Namespace) {
    static const std::string doc = Document("query", {{"namespace", "String"}}, "findClassify", "list { value }");
    return Send(doc, {{"namespace", Namespace}});
}

// ---- Payment -------------------------------------------------------------------------------------

Task MobileRequest::FindPaymentProvider(int state) {
    static const std::string doc = Document(
        "query",
        {{"id", "[UInt!]"}, {"provider_key", "[String!]"}, {"appid", "[String!]"}, {"state", "[UInt!]"},
         {"method", "[String!]"}, {"support_currency", "String"}, {"q", "PaginationInput"}},
        "findPaymentProvider", "list { id provider_key name payment_provider_method { method support_currency } }");
    // Of the declared filters just the state is sent, as a list of one; provider, method and
    // currency do not narrow the result.
    return Send(doc, {{"state", state}});
}

Task MobileRequest::preRechargeAccount(std::string currency_id, long long amount) {
    static const std::string doc =
        Document("mutation", {{"currency_id", "String!"}, {"amount", "[UInt!]"}}, "preRechargeAccount", "");
    // The amount is one number for a list type and reaches the server as a list of one, so 500 is
    // read as [500].
    return Send(doc, {{"currency_id", currency_id}, {"amount", amount}});
}

Task MobileRequest::FindPaymentMethod(std::string platform) {
    static const std::string doc = Document("query", {{"platform", "String"}}, "findPaymentMethod", "");
    return Send(doc, {{"platform", platform}});
}

// ---- Play time and store configuration -----------------------------------------------------------

Task MobileRequest::GetStoreConfig(long long id, std::string path) {
    static const std::string doc = Document("query", {{"id", "UInt!"}, {"path", "String"}}, "getStoreConfig", "");
    // A failed request counts as "no configuration" and gives an empty object, while a reply that
    // lacks the node gives null through DataNode. Callers meet both forms and no exception derived
    // from std::exception, including one from a failed token renewal.
    try {
        Json variables = {{"id", id}, {"path", path}};
        co_return DataNode(co_await Send(doc, std::move(variables)), "getStoreConfig");
    } catch (const std::exception&) {
        co_return Json::object();
    }
}

Task MobileRequest::AddStorePlayTime(long long storeId, std::string type) {
    static const std::string doc = Document(
        "mutation",
        {{"store_id", "UInt!"}, {"type", "String!"}, {"started_at", "DateTime!"}, {"ended_at", "DateTime!"},
         {"client", "String"}, {"device", "String"}, {"meta", "JSON"}},
        "addStorePlayTime", "uuid");
    // Play time is recorded for a signed-in user. Without a token no request is made, and the
    // empty object tells that nothing was recorded.
    if (Engine::Credentials::Get("token").empty()) co_return Json::object();
    // Taken once, so start and end are the same instant and a new record has length zero until
    // SetStorePlayTime moves its end.
    const std::string now = Render::Apis::UtcNowIso8601();
    try {
        Json variables = {{"store_id", storeId}, {"type", type},        {"started_at", now},
                          {"ended_at", now},      {"client", "app"},    {"device", Engine::Application::Platform()},
                          {"meta", {{"platform", Render::App::platform}}}};
        Json node = DataNode(co_await Send(doc, std::move(variables)), "addStorePlayTime");
        // Remembered so that SetStorePlayTime can name this record later. A reply without a text
        // uuid stores nothing.
        if (const Json* uuid = Render::JSON::Select(node, "uuid"); uuid && uuid->is_string())
            Engine::Preferences::SetString("StorePlayTimeUUID", uuid->get<std::string>());
        co_return node;
    } catch (const std::exception&) {
        co_return Json::object();
    }
}

Task MobileRequest::SetStorePlayTime(int status) {
    static const std::string doc = Document(
        "mutation", {{"uuid", "UUID!"}, {"ended_at", "DateTime!"}, {"status", "UInt"}}, "setStorePlayTime", "uuid");
    const std::string uuid = Engine::Preferences::GetString("StorePlayTimeUUID");
    // Without a remembered record there is nothing to update, so no request goes out.
    if (Render::IsBlank(uuid)) co_return Json::object();
    try {
        // Each call replaces the end time with the present one, so it can be repeated during play:
        // a record started at 10:00 and updated at 10:05 and 10:09 ends at 10:09.
        Json variables = {{"uuid", uuid}, {"ended_at", Render::Apis::UtcNowIso8601()}, {"status", status}};
        co_return DataNode(co_await Send(doc, std::move(variables)), "setStorePlayTime");
    } catch (const std::exception&) {
        co_return Json::object();
    }
}

}  // namespace AppScripts
