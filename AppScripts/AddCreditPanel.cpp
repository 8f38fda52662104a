#include "AppScripts/AddCreditPanel.h"

#include <cmath>
#include <stdexcept>

#include "AppScripts/CommonUtilities.h"
#include "AppScripts/MobileRequest.h"
#include "AppScripts/SceneControls.h"
#include "Engine/Core/Console.h"
#include "Engine/Core/Time.h"
#include "Engine/IO/Credentials.h"
#include "Engine/Net/UrlRule.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Button.h"
#include "Render/Utils/JSON.h"
#include "Render/Utils/UrlEncode.h"

namespace AppScripts {

namespace {

using Engine::Json;
using Render::JSON;

void SetShown(const Engine::Ref<Engine::Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}

void OnClick(const Engine::Component& in, const std::string& path, std::function<void()> fn) {
    if (auto button = SceneControls::Bind<Engine::UI::Button>(in, path)) button->onClick.AddListener(std::move(fn));
}

// The balance of the signed-in user as the platform reports it now.
Engine::Task<int> QueryBalance() {
    const Json me = co_await MobileRequest::QueryMe("player");
    co_return JSON::IntGet(me, "account[0].balance");
}

}  // namespace

std::string AddCreditPanel::PaymentPageData(const std::string& action, Json payload) {
    Json data = Json::object();
    data["credential"] = {{"token", Engine::Credentials::Get("token")}};
    data["action"] = action;
    data["payload"] = std::move(payload);
    return CommonUtilities::Base64Encode(JSON::Stringify(data));
}

void AddCreditPanel::Start() {
    Engine::Ref<AddCreditPanel> self(this);
    const std::string p = kPath;
    OnClick(*this, p + "LoadingBase/Box/Button_Cancel", [self] {
        if (self) self->CancelCharging();
    });
    OnClick(*this, p + "MessageBase/Box/Button_Confirm", [self] {
        if (self) self->ConfirmMessage();
    });
}

void AddCreditPanel::Update() {
    if (Text_Coin) {
        const float balance = CommonUtilities::korvantaUser ? CommonUtilities::korvantaUser->Balance : 0.0f;
        Text_Coin->text = std::to_string(std::llround(balance));
    }
    if (!isCharging) return;
    const float dt = Engine::Time::DeltaTime();
    IntervalProgress -= dt;
    TimeOutProgress += dt;
    if (TimeOutProgress >= ChargingTimeOut) {
        EndChargingByError();
        return;
    }
    if (IntervalProgress <= 0) {
        IntervalProgress = CheckingInterval;
        [](Engine::Ref<AddCreditPanel> panel) -> Engine::Task<void> {
            try {
                co_await panel->CheckCharging();
            } catch (const std::exception& e) {
                Engine::Console::Error(std::string("Balance check failed: ") + e.what());
            }
        }(Engine::Ref<AddCreditPanel>(this)).Detach();
    }
}

void AddCreditPanel::ClearButtons() {
    for (auto& b : CreditBtns)
        if (b) Engine::Destroy(b->GetObject());
    CreditBtns.clear();
    for (auto& b : PaymentBtns)
        if (b) Engine::Destroy(b->GetObject());
    PaymentBtns.clear();
}

void AddCreditPanel::AddPlanButton(const AddCreditOptionData& plan) {
    if (!AddCreditBtnPrefab || !CreditBtnContainer) return;
    AddCreditBtn* button = Engine::Instantiate(*AddCreditBtnPrefab, CreditBtnContainer.Get());
    if (!button) return;
    button->Data = plan;
    const auto amount = static_cast<float>(plan.amount);
    button->ApplyData(amount, "USD", amount);
    button->SetActive(false);
    Engine::Ref<AddCreditPanel> self(this);
    Engine::Ref<AddCreditBtn> ref(button);
    if (button->Btn)
        button->Btn->onClick.AddListener([self, ref] {
            if (self && ref) self->SelectOption(ref.Get());
        });
    CreditBtns.emplace_back(button);
}

void AddCreditPanel::AddPaymentButtons(const PaymentProvider& provider) {
    if (!PaymentMethodBtnPrefab || !PaymentBtnContainer) return;
    for (const auto& method : provider.payment_provider_method)
        for (const auto& currency : method.support_currencies) {
            PaymentMethodBtn* button = Engine::Instantiate(*PaymentMethodBtnPrefab, PaymentBtnContainer.Get());
            if (!button) continue;
            if (button->Img) button->Img->sprite.reset();
            if (button->Text_CurrencySymbol) button->Text_CurrencySymbol->text = currency;
            if (button->Text_PaymentName) button->Text_PaymentName->text = provider.name;
            button->provider_key = provider.provider_key;
            button->provider_id = provider.id;
            button->method = method.method;
            PaymentBtns.emplace_back(button);
        }
}

Engine::Task<void> AddCreditPanel::GetAddCreditOptions() {
    Engine::Ref<AddCreditPanel> self(this);
    ClearButtons();
    const Json classify =
        co_await MobileRequest::FindCalssify(CommonUtilities::ENV.Quillspire.classifyDomain + "/price/recharge");
    if (!self) co_return;
    const Json plans = JSON::JArrayGet(JSON::JArrayGet(classify, "data.findClassify.list"), "[0].value.plans");
    for (const auto& entry : plans) {
        const AddCreditOptionData plan = AddCreditOptionData::FromJson(entry);
        if (plan.enable) AddPlanButton(plan);
    }
    const Json reply = co_await MobileRequest::FindPaymentProvider(0);
    if (!self) co_return;
    const Json providers = JSON::JArrayGet(reply, "data.findPaymentProvider.list");
    Engine::Console::Log("findPaymentProvider  " + providers.dump());
    Engine::Console::Log("findPaymentProvider  " + std::to_string(providers.size()));
    for (const auto& entry : providers) {
        PaymentProvider provider = PaymentProvider::FromJson(entry);
        provider.Init();
        PaymentProviders.push_back(provider);
        AddPaymentButtons(provider);
    }
}

void AddCreditPanel::SelectOption(AddCreditBtn* selectedBtn) {
    if (!selectedBtn) return;
    SelectedAddCreditOption = selectedBtn->Data;
    for (auto& b : CreditBtns)
        if (b) b->SetActive(b.Get() == selectedBtn);
}

void AddCreditPanel::SelectPaymentMethod(PaymentMethodBtn* button) {
    Engine::Console::Log("Start preRechargeAccount");
    [](Engine::Ref<AddCreditPanel> panel, Engine::Ref<PaymentMethodBtn> b) -> Engine::Task<void> {
        std::string failure;
        try {
            co_await panel->Run_PaymentMethod(b);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (failure.empty()) co_return;
        Engine::Console::Error("preRechargeAccount failed: " + failure);
        if (panel) panel->ShowMessage(std::string(kPaymentFailedText) + failure);
    }(Engine::Ref<AddCreditPanel>(this), Engine::Ref<PaymentMethodBtn>(button)).Detach();
}

bool AddCreditPanel::PayHostAllowed() {
    if (Engine::Net::IsSecureOrLoopback(CommonUtilities::ENV.Pay.baseUrl)) return true;
    Engine::Console::Error("The payment page is refused: its address is neither https nor http to a loopback host");
    return false;
}

Engine::Task<void> AddCreditPanel::Run_PaymentMethod(Engine::Ref<PaymentMethodBtn> button) {
    if (!SelectedAddCreditOption || !button) co_return;
    // The page carries the access token: never to a plain http site.
    if (!PayHostAllowed()) throw std::runtime_error("the payment site's address is not a secure one");
    Engine::Ref<AddCreditPanel> self(this);
    const std::string currencyText = button->Text_CurrencySymbol ? button->Text_CurrencySymbol->text : std::string();
    const long long planAmount = SelectedAddCreditOption->amount;
    const Json reply = co_await MobileRequest::preRechargeAccount(currencyText, planAmount);
    if (!self || !button) co_return;
    const auto currency = JSON::Get(reply, "data.preRechargeAccount[0].currency_id");
    if (!currency || currency->is_null()) throw std::runtime_error("the reservation carries no currency_id");
    Json payload = Json::object();
    payload["provider_key"] = button->provider_key;
    payload["payment_provider_id"] = button->provider_id;
    payload["method"] = button->method;
    payload["currency_id"] = JSON::ToText(*currency);
    payload["pay_amount"] = JSON::FloatGet(reply, "data.preRechargeAccount[0].pay_amount");
    payload["amount"] = JSON::FloatGet(reply, "data.preRechargeAccount[0].amount");
    payload["return_url"] = CommonUtilities::ENV.Platform.baseUrl;
    const std::string data = PaymentPageData("rechargeAccount", std::move(payload));
    isCharging = true;
    IntervalProgress = 0;
    TimeOutProgress = 0;
    if (auto& view = CommonUtilities::WebviewObj) {
        view->Load(CommonUtilities::ENV.Pay.baseUrl + "?data=" + Render::UrlEncode(data));
        view->Show();
    } else {
        Engine::Console::Error("The scene has no web view for the payment page");
    }
}

Engine::Task<void> AddCreditPanel::OpenPanel() {
    Engine::Ref<AddCreditPanel> self(this);
    std::string failure;
    try {
        const int balance = co_await QueryBalance();
        if (auto& user = CommonUtilities::korvantaUser; user && user->Balance != static_cast<float>(balance))
            user->Balance = static_cast<float>(balance);
    } catch (const std::exception& e) {
        failure = e.what();
        Engine::Console::Error("The balance could not be read: " + failure);
    }
    if (!self) co_return;
    Show();
    SetShown(LoadingBase, false);
    SetShown(MessageBase, false);
    SelectedAddCreditOption.reset();
    // The screen still opens, with the balance last known, and says why it may be old.
    if (!failure.empty()) ShowMessage(std::string(kBalanceFailedText) + failure);
}

void AddCreditPanel::CancelCharging() {
    SetShown(LoadingBase, false);
    isCharging = false;
    Engine::Console::Log("取消等待結果");
}

void AddCreditPanel::ConfirmMessage() { SetShown(MessageBase, false); }

bool AddCreditPanel::OnEscape() {
    if (LoadingBase && LoadingBase->ActiveSelf()) return false;
    if (MessageBase && MessageBase->ActiveSelf()) return ConfirmMessage(), true;
    return Panel::OnEscape();
}

Engine::Task<void> AddCreditPanel::CheckCharging() {
    Engine::Ref<AddCreditPanel> self(this);
    SetShown(LoadingBase, true);
    if (Text_LoadingMessage) Text_LoadingMessage->text = kWaitingText;
    const int balance = co_await QueryBalance();
    auto& user = CommonUtilities::korvantaUser;
    if (!self || !user || user->Balance == static_cast<float>(balance)) co_return;
    user->Balance = static_cast<float>(balance);
    // A check still under way after a cancel or a time-out keeps the balance and stays quiet.
    if (isCharging) EndCharging();
}

void AddCreditPanel::StopWatching(const char* message) {
    SetShown(LoadingBase, false);
    isCharging = false;
    if (auto& view = CommonUtilities::WebviewObj) view->Hide();
    ShowMessage(message);
}

void AddCreditPanel::EndCharging() { StopWatching(kSuccessText); }

void AddCreditPanel::EndChargingByError() { StopWatching(kTimeOutText); }

void AddCreditPanel::ShowMessage(const std::string& text) {
    SetShown(MessageBase, true);
    if (Text_Messagee) Text_Messagee->text = text;
}

}  // namespace AppScripts
