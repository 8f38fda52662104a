#pragma once
// The credit top-up screen. After each load of the server configuration the sign-in screen has it
// load its offer: one button per enabled recharge plan and one per payment method and currency.
// Choosing a plan and then a payment button reserves the recharge, opens the payment site's page
// in the scene's web view (only on an https payment site, or a loopback one in tests) and watches
// the balance (at once, then every CheckingInterval seconds of
// frame time, for at most ChargingTimeOut seconds) until it changes. The page address carries the
// access token: it goes to the web view only, never to a log. A reservation that fails (the
// platform unreachable, a refusal) says so in the message box. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "AppScripts/AddCreditBtn.h"
#include "AppScripts/AddCreditData.h"
#include "AppScripts/Panel.h"
#include "AppScripts/PaymentMethodBtn.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Task.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Label.h"

namespace AppScripts {

class AddCreditPanel : public Engine::ComponentOf<AddCreditPanel, Panel> {
public:
    static constexpr const char* kPath = "Canvas/AddCreditPanel/";
    static constexpr const char* kWaitingText = "等待充值結果...";
    static constexpr const char* kSuccessText = "充值成功！";
    static constexpr const char* kTimeOutText = "充值未完成，請確認已完成支付流程 (或洽詢客服)！";
    // Followed by the failure's message.
    static constexpr const char* kPaymentFailedText = "The payment could not be started: ";
    static constexpr const char* kBalanceFailedText = "The balance could not be read: ";

    Engine::Ref<AddCreditBtn> AddCreditBtnPrefab;
    Engine::Ref<PaymentMethodBtn> PaymentMethodBtnPrefab;
    std::vector<Engine::Ref<AddCreditBtn>> CreditBtns;
    std::optional<AddCreditOptionData> SelectedAddCreditOption;
    Engine::Ref<Engine::Object> CreditBtnContainer;
    Engine::Ref<Engine::Object> PaymentBtnContainer;
    std::vector<Engine::Ref<PaymentMethodBtn>> PaymentBtns;
    // Each load appends the providers it read.
    std::vector<PaymentProvider> PaymentProviders;
    Engine::Ref<Engine::UI::Label> Text_Coin;
    Engine::Ref<Engine::Object> LoadingBase;
    Engine::Ref<Engine::UI::Label> Text_LoadingMessage;
    Engine::Ref<Engine::Object> MessageBase;
    Engine::Ref<Engine::UI::Label> Text_Messagee;
    bool isCharging = false;
    float CheckingInterval = 10;
    float IntervalProgress = 0;
    float TimeOutProgress = 0;
    float ChargingTimeOut = 300;

    // Whether the payment site's address may carry the token: https, or http to a loopback host
    // (tests); else false with an error line.
    static bool PayHostAllowed();
    // The payment site's page data: standard Base64 of the JSON text of
    // {"credential": {"token": the stored access token}, "action": action, "payload": payload}.
    static std::string PaymentPageData(const std::string& action, Engine::Json payload);

    void Start() override;
    void Update() override;
    // Escape leaves a running payment's waiting overlay alone and closes the message first.
    bool OnEscape() override;

    Engine::Task<void> GetAddCreditOptions();
    void SelectOption(AddCreditBtn* selectedBtn);
    void SelectPaymentMethod(PaymentMethodBtn* button);
    Engine::Task<void> Run_PaymentMethod(Engine::Ref<PaymentMethodBtn> button);
    // Refreshes the balance, then shows this screen (not through the screen manager).
    Engine::Task<void> OpenPanel();
    void CancelCharging();
    void ConfirmMessage();
    Engine::Task<void> CheckCharging();
    void EndCharging();
    void EndChargingByError();

private:
    void ClearButtons();
    void AddPlanButton(const AddCreditOptionData& plan);
    void AddPaymentButtons(const PaymentProvider& provider);
    void StopWatching(const char* message);
    void ShowMessage(const std::string& text);
};

}  // namespace AppScripts
