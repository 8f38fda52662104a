// Scene-file readers of the store front's components. References to other objects are paths from
// the scene file's roots.
#include "AppScripts/AppScriptComponents.h"

#include "AppScripts/AddCreditBtn.h"
#include "AppScripts/AddCreditPanel.h"
#include "AppScripts/BtnAndPanel.h"
#include "AppScripts/CartPanel.h"
#include "AppScripts/CommentObj.h"
#include "AppScripts/CommonUtilities.h"
#include "AppScripts/HUD_Bottom.h"
#include "AppScripts/HomePanel.h"
#include "AppScripts/LoginPanel.h"
#include "AppScripts/NewsPanel.h"
#include "AppScripts/PaymentMethodBtn.h"
#include "AppScripts/PanelManager.h"
#include "AppScripts/ProfilePanel.h"
#include "AppScripts/ResetPasswordPanel.h"
#include "AppScripts/SearchPanel.h"
#include "AppScripts/ShowPanelButton.h"
#include "AppScripts/SignUpPanel.h"
#include "AppScripts/StorePanel.h"
#include "AppScripts/Store_ScreenshotPreview.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/UI/ColorText.h"

namespace AppScripts {

namespace {

using Engine::Json;
using Engine::SceneReadContext;

template <class T>
void RefAt(const Json& j, const char* key, const SceneReadContext& ctx, Engine::Ref<T>& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return;
    if (Engine::Object* o = ctx.FindObject(it->get<std::string>())) out = o->GetComponent<T>();
}

void ObjAt(const Json& j, const char* key, const SceneReadContext& ctx, Engine::Ref<Engine::Object>& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = ctx.FindObject(it->get<std::string>());
}

void Flag(const Json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}

void RegisterHome() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<GameDataContainer_Banner>("GameDataContainer_Banner");
    ComponentRegistry::Register<GameDataContainer_Carousel>("GameDataContainer_Carousel");
    ComponentRegistry::Register<GameDataContainer_Classify>("GameDataContainer_Classify");
    ComponentRegistry::Register<GameDataContainer_Showcase>("GameDataContainer_Showcase");
    ComponentRegistry::Register<GameDataContainer_Log>("GameDataContainer_Log");
    ComponentRegistry::Register<Home_CarouselContent>("Home_CarouselContent");
    ComponentRegistry::Register<Home_ClassifyContent>("Home_ClassifyContent");
    ComponentRegistry::Register<Home_ClassifyBtn>("Home_ClassifyBtn");
    ComponentRegistry::Register<Home_ArticleContent>("Home_ArticleContent");
    ComponentRegistry::Register<SearchContent>("SearchContent");
    ComponentRegistry::Register<ArticleContent>("ArticleContent");
    ComponentRegistry::Register<CustomToggle>("CustomToggle", [](CustomToggle& c, const Json& j, const SceneReadContext&) {
        Flag(j, "IsOn", c.IsOn);
    });
}

template <class T>
void RegisterPanel(const char* name, std::function<void(T&, const Json&, const SceneReadContext&)> more = {}) {
    Engine::ComponentRegistry::Register<T>(name, [more](T& c, const Json& j, const SceneReadContext& ctx) {
        auto it = j.find("ShowBotHUD");
        if (it != j.end() && it->is_boolean()) c.ShowBotHUD = it->get<bool>();
        if (more) more(c, j, ctx);
    });
}

void RegisterScreens() {
    RegisterPanel<LoginPanel>("LoginPanel", [](LoginPanel& c, const Json& j, const SceneReadContext& ctx) {
        RefAt(j, "tip", ctx, c.tip);
    });
    RegisterPanel<SignUpPanel>("SignUpPanel");
    RegisterPanel<ResetPasswordPanel>(
        "ResetPasswordPanel", [](ResetPasswordPanel& c, const Json& j, const SceneReadContext& ctx) {
            RefAt(j, "Text_HomeCallBack", ctx, c.Text_HomeCallBack);
        });
    RegisterPanel<HomePanel>("HomePanel", [](HomePanel& c, const Json& j, const SceneReadContext& ctx) {
        RefAt(j, "UserBalance", ctx, c.UserBalance);
        RefAt(j, "ProfilePicture", ctx, c.ProfilePicture);
        ObjAt(j, "SectionContainer", ctx, c.SectionContainer);
        Flag(j, "ShowCarouselSection", c.ShowCarouselSection);
        Flag(j, "ShowClassifySection", c.ShowClassifySection);
        Flag(j, "ShowLogSection", c.ShowLogSection);
        Flag(j, "ShowShowcaseSection", c.ShowShowcaseSection);
        Flag(j, "ShowBannerSection", c.ShowBannerSection);
        ObjAt(j, "GDC_Carousel_Prefab", ctx, c.GDC_Carousel_Prefab);
        ObjAt(j, "GDC_Classify_Prefab", ctx, c.GDC_Classify_Prefab);
        ObjAt(j, "GDC_Log_Prefab", ctx, c.GDC_Log_Prefab);
        ObjAt(j, "GDC_Showcase_Prefab", ctx, c.GDC_Showcase_Prefab);
        ObjAt(j, "GDC_Banner_Prefab", ctx, c.GDC_Banner_Prefab);
    });
    RegisterPanel<StorePanel>("StorePanel");
    Engine::ComponentRegistry::Register<Store_ScreenshotPreview>(
        "Store_ScreenshotPreview", [](Store_ScreenshotPreview& c, const Json& j, const SceneReadContext& ctx) {
            RefAt(j, "Img", ctx, c.Img);
            RefAt(j, "Btn", ctx, c.Btn);
        });
    RegisterPanel<SearchPanel>("SearchPanel");
    RegisterPanel<NewsPanel>("NewsPanel");
    RegisterPanel<CartPanel>("CartPanel", [](CartPanel& c, const Json& j, const SceneReadContext&) {
        Flag(j, "ShowBought", c.ShowBought);
    });
    RegisterPanel<ProfilePanel>("ProfilePanel", [](ProfilePanel& c, const Json& j, const SceneReadContext& ctx) {
        RefAt(j, "Profile_AvatarImg", ctx, c.Profile_AvatarImg);
        RefAt(j, "Text_UUID", ctx, c.Text_UUID);
        RefAt(j, "Input_Nickname", ctx, c.Input_Nickname);
        RefAt(j, "Text_Wallet", ctx, c.Text_Wallet);
        RefAt(j, "Input_Description", ctx, c.Input_Description);
        RefAt(j, "Toggle_ShowMoto", ctx, c.Toggle_ShowMoto);
        RefAt(j, "InputField_Moto", ctx, c.InputField_Moto);
        RefAt(j, "BlockBase", ctx, c.BlockBase);
        RefAt(j, "InfoPopup", ctx, c.InfoPopup);
        RefAt(j, "Text_InfoPopUp", ctx, c.Text_InfoPopUp);
    });
    RegisterPanel<AddCreditPanel>("AddCreditPanel", [](AddCreditPanel& c, const Json& j, const SceneReadContext& ctx) {
        RefAt(j, "AddCreditBtnPrefab", ctx, c.AddCreditBtnPrefab);
        RefAt(j, "PaymentMethodBtnPrefab", ctx, c.PaymentMethodBtnPrefab);
        ObjAt(j, "CreditBtnContainer", ctx, c.CreditBtnContainer);
        ObjAt(j, "PaymentBtnContainer", ctx, c.PaymentBtnContainer);
        RefAt(j, "Text_Coin", ctx, c.Text_Coin);
        ObjAt(j, "LoadingBase", ctx, c.LoadingBase);
        RefAt(j, "Text_LoadingMessage", ctx, c.Text_LoadingMessage);
        ObjAt(j, "MessageBase", ctx, c.MessageBase);
        RefAt(j, "Text_Messagee", ctx, c.Text_Messagee);
    });
}

void RegisterButtons() {
    Engine::ComponentRegistry::Register<CommentObj>("CommentObj", [](CommentObj& c, const Json& j, const SceneReadContext& ctx) {
        RefAt(j, "UserAvatar", ctx, c.UserAvatar);
        RefAt(j, "Text_Nickname", ctx, c.Text_Nickname);
        ObjAt(j, "ThumbUp", ctx, c.ThumbUp);
        ObjAt(j, "ThumbDown", ctx, c.ThumbDown);
        RefAt(j, "Text_Comment", ctx, c.Text_Comment);
    });
    Engine::ComponentRegistry::Register<AddCreditBtn>(
        "AddCreditBtn", [](AddCreditBtn& c, const Json& j, const SceneReadContext& ctx) {
            RefAt(j, "Text_CreditAmount", ctx, c.Text_CreditAmount);
            RefAt(j, "Text_CurrencySymbol", ctx, c.Text_CurrencySymbol);
            RefAt(j, "Text_Price", ctx, c.Text_Price);
            RefAt(j, "Btn", ctx, c.Btn);
            RefAt(j, "ActiveFrame", ctx, c.ActiveFrame);
        });
    Engine::ComponentRegistry::Register<PaymentMethodBtn>(
        "PaymentMethodBtn", [](PaymentMethodBtn& c, const Json& j, const SceneReadContext& ctx) {
            RefAt(j, "Img", ctx, c.Img);
            RefAt(j, "Text_PaymentName", ctx, c.Text_PaymentName);
            RefAt(j, "Text_CurrencySymbol", ctx, c.Text_CurrencySymbol);
            RefAt(j, "Btn", ctx, c.Btn);
        });
}

}  // namespace

void RegisterAppScriptComponents() {
    using Engine::ComponentRegistry;
    if (ComponentRegistry::IsRegistered("PanelManager")) return;
    ComponentRegistry::Register<CommonUtilities>("CommonUtilities");
    ComponentRegistry::Register<PanelManager>("PanelManager", [](PanelManager& c, const Json& j, const SceneReadContext& ctx) {
        RefAt(j, "LoginPanel", ctx, c.LoginPanel);
        RefAt(j, "ResetPasswordPanel", ctx, c.ResetPasswordPanel);
        RefAt(j, "SignUpPanel", ctx, c.SignUpPanel);
        RefAt(j, "HomePanel", ctx, c.HomePanel);
        RefAt(j, "StorePanel", ctx, c.StorePanel);
        RefAt(j, "SearchPanel", ctx, c.SearchPanel);
        RefAt(j, "NewsPanel", ctx, c.NewsPanel);
        RefAt(j, "CartPanel", ctx, c.CartPanel);
        RefAt(j, "ProfilePanel", ctx, c.ProfilePanel);
        RefAt(j, "AddCreditPanel", ctx, c.AddCreditPanel);
        RefAt(j, "BotHUD", ctx, c.BotHUD);
    });
    ComponentRegistry::Register<HUD_Bottom>("HUD_Bottom", [](HUD_Bottom& c, const Json& j, const SceneReadContext& ctx) {
        auto taps = j.find("BAPs");
        if (taps != j.end() && taps->is_array())
            for (const auto& path : *taps)
                if (path.is_string())
                    if (Engine::Object* o = ctx.FindObject(path.get<std::string>()))
                        c.BAPs.emplace_back(o->GetComponent<BtnAndPanel>());
        auto color = j.find("SelectedColor");
        if (color != j.end())
            if (auto parsed = Engine::UI::ColorText::FromJson(*color)) c.SelectedColor = *parsed;
    });
    ComponentRegistry::Register<BtnAndPanel>("BtnAndPanel", [](BtnAndPanel& c, const Json& j, const SceneReadContext& ctx) {
        RefAt(j, "Targetpanel", ctx, c.Targetpanel);
        RefAt(j, "Label", ctx, c.Label);
        RefAt(j, "OnImg", ctx, c.OnImg);
        RefAt(j, "OffImg", ctx, c.OffImg);
    });
    ComponentRegistry::Register<ShowPanelButton>(
        "ShowPanelButton", [](ShowPanelButton& c, const Json& j, const SceneReadContext& ctx) {
            RefAt(j, "target", ctx, c.target);
        });
    RegisterScreens();
    RegisterButtons();
    RegisterHome();
}

}  // namespace AppScripts
