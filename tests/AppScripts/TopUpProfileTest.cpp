// The top-up and profile screens of the "Mobile" scene against the platform double: the offer's
// buttons, the payment page and its data, balance watching on frame time, the nickname save and
// the two browser pages.
#include "tests/AppScripts/StoreFixture.h"

#include <limits>

#include "AppScripts/AddCreditPanel.h"
#include "AppScripts/CartPanel.h"
#include "AppScripts/LoginPanel.h"
#include "AppScripts/ProfilePanel.h"
#include "AppScripts/SceneControls.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/WebView.h"
#include "Render/Utils/Base64.h"

namespace StoreTests {
namespace {

using namespace AppScripts;

// A text distinct enough to be searched for in the console lines, where it must not turn up, and
// compared with the credential in the page data.
constexpr const char* kToken = "tok-7f3a91";

// The plans include a disabled one. The providers cover a method with two currencies, a provider
// without methods and a method with a blank currency. A reservation in TWD matches the first
// reply, which has no currency_id; other currencies fall through to the USD reply with a
// pay_amount of 10.5.
Json Offer() {
    const Json plans = Json::array({{{"_cid", "p10"}, {"amount", 10}, {"enable", true}},
                                    {{"_cid", "p20"}, {"amount", 20}, {"enable", false}},
                                    {{"_cid", "p50"}, {"amount", 50}, {"enable", true}}});
    const Json providers = Json::array(
        {{{"id", 7}, {"provider_key", "cardpay"}, {"name", "Card"},
          {"payment_provider_method", Json::array({{{"method", "credit"}, {"support_currency", "USD,TWD"}},
                                                   {{"method", "atm"}, {"support_currency", "TWD"}}})}},
         {{"id", 8}, {"provider_key", "none"}, {"name", "NoMethods"}, {"payment_provider_method", Json::array()}},
         {{"id", 9}, {"provider_key", "blank"}, {"name", "Blank"},
          {"payment_provider_method", Json::array({{{"method", "x"}, {"support_currency", ""}}})}}});
    return {{"findClassify", {{"data", {{"list", Json::array({{{"value", {{"plans", plans}}}}})}}}}},
            {"findPaymentProvider", {{"data", {{"list", providers}}}}},
            {"preRechargeAccount",
             Json::array({{{"when", {{"currency_id", "TWD"}}}, {"data", Json::array({{{"amount", 10}}})}},
                          {{"data", Json::array({{{"currency_id", "USD"}, {"amount", 10}, {"pay_amount", 10.5}}})}}})}};
}

Json Me(int balance) {
    return {{"data", {{"uuid", "u-1"}, {"account", Json::array({{{"balance", balance}}})}}}};
}

Json Config() {
    Json config = {{"env", "dev"},
                   {"quillspire", {{"classifyDomain", "quill"}}},
                   {"pay", {{"baseUrl", "https://pay.test"}}},
                   {"account", {{"baseUrl", "https://account.test"}}},
                   {"korvanta", {{"baseUrl", "https://korvanta.test"}}}};
    return {{"data", config}};
}

// Turns "%2B" into "+" and copies other characters as they are, so a plus sign does not become a
// space. A percent sign with fewer than two characters after it is copied too: "a%2" stays "a%2".
// Two characters that do not start with a hex digit make std::stoi throw, which fails the test.
std::string PercentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own step then passes the percent sign, three
            // characters in all.
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The page data of an address "...?data=D" decoded back to JSON.
Json PageData(const std::string& url) {
    const auto at = url.find("?data=");
    EXPECT_NE(at, std::string::npos) << url;
    const std::string value = url.substr(at + 6);
    // These are the Base64 characters that need escaping in a query. The check comes before
    // decoding because PercentDecode passes raw ones through, which would hide a missing encoding.
    EXPECT_EQ(value.find_first_of("+/="), std::string::npos) << "not percent-encoded";
    const auto text = Render::Base64::Decode(PercentDecode(value));
    EXPECT_TRUE(text.has_value());
    return text ? Json::parse(*text) : Json();
}

// Keys come in the order the object iterates them. The expectations below list "credential" before
// "action", so they rely on Json keeping insertion order rather than sorting.
std::vector<std::string> Keys(const Json& o) {
    std::vector<std::string> out;
    for (auto it = o.begin(); it != o.end(); ++it) out.push_back(it.key());
    return out;
}

class TopUpProfileTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        KORV_REQUIRE_PLATFORM_DOUBLE();
        // Opened pages are written to files in the test's data folder, where the tests read the
        // addresses back. The paths are static settings shared by the process, so TearDown clears
        // them before the base fixture goes.
        Engine::UI::WebView::SetLogPath(WebLog());
        Engine::Application::SetBrowserLogPath(BrowserLog());
    }
    void TearDown() override {
        Engine::UI::WebView::SetLogPath("");
        Engine::Application::SetBrowserLogPath("");
        StoreTest::TearDown();
    }

    // The scene with a signed-in user whose balance is 120; `me` answers with `me`.
    void Start(const Json& me, Json operations = Offer()) {
        // These two replace entries of the same name in operations, so a test passes its `me`
        // reply through the first parameter and not inside the table.
        operations["getConfig"] = Config();
        operations["me"] = me;
        StartDouble({{"operations", operations}});
        // The session and the user are set before the scene loads, so that its panels come up
        // signed in. The user's language, zh-TW, is the one that appears in the paths of the
        // browser pages.
        SignedIn(kToken, "ref-1", 60);
        CommonUtilities::korvantaUser = KorvantaUser{"u-1", 120, "zh-TW"};
        LoadMobile();
    }
    static AddCreditPanel& TopUp() { return *PanelManager::Singleton()->AddCreditPanel; }
    static ProfilePanel& Profile() { return *PanelManager::Singleton()->ProfilePanel; }
    // Looks at the object's own switch and not at its parents, unlike ActiveInHierarchy. An
    // unbound reference counts as inactive.
    static bool Active(const Engine::Ref<Engine::Object>& o) { return o && o->ActiveSelf(); }
    std::string WebLog() const { return (data_.Path() / "webview.txt").string(); }
    std::string BrowserLog() const { return (data_.Path() / "browser.txt").string(); }
    // A log that does not exist reads as empty, so tests can compare with "" to say that no page
    // was opened.
    static std::string Read(const std::string& file) {
        return fs::exists(file) ? TestSupport::ReadFile(file) : std::string();
    }

    // Opens the screen, picks the plan of `plan` and presses the payment button `payment`; the
    // balance queries so far are in `queries`.
    void Pay(std::size_t plan, std::size_t payment, std::size_t* queries = nullptr) {
        TopUp().OpenPanel().Detach();
        Settle();
        // Opening the screen asks for the balance itself. The count is taken after that has
        // settled and before the payment starts, so BalanceChecks leaves the opening query out.
        if (queries) *queries = double_->RequestsFor("me").size();
        // A failed ASSERT returns from this method and not from the calling test, which carries on
        // with its own checks.
        ASSERT_TRUE(TopUp().GetObject()->ActiveInHierarchy());
        ASSERT_GT(TopUp().CreditBtns.size(), plan);
        ASSERT_GT(TopUp().PaymentBtns.size(), payment);
        TopUp().CreditBtns[plan]->Btn->Press();
        TopUp().PaymentBtns[payment]->Btn->Press();
        FramesUntil([&] { return !Read(WebLog()).empty(); });
    }
    // Frames of 0.25 s until `seconds` of frame time have passed since `from`, or `stop` holds.
    // Frame time stands still while a request is in flight, so a slow machine sees the same times.
    template <class Pred>
    double RunFor(double from, double seconds, Pred stop) {
        // The time is measured from the caller's `from` and not from this call, so calls can be
        // chained: RunFor(from, 2, ...) followed by RunFor(from, 60, ...) ends at 60 s, not 62.
        // The stop condition is tested before each frame, so nothing runs if it already holds.
        while (Engine::Time::TimeSinceStart() - from < seconds && !stop()) {
            Frame();
            // Uses the wall clock, because frame time does not move inside this loop. A request
            // that hangs holds up one frame for at most 10 s instead of blocking the test for
            // good.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (Engine::Net::HttpClient::ActiveCount() > 0 && std::chrono::steady_clock::now() < deadline) {
                Engine::Net::HttpClient::Poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return Engine::Time::TimeSinceStart() - from;
    }
    // `before` is the count Pay stored in `queries`.
    std::size_t BalanceChecks(std::size_t before) const { return double_->RequestsFor("me").size() - before; }
};

TEST_F(TopUpProfileTest, OfferBecomesPlanAndPaymentButtons) {
    Start(Me(120));
    AddCreditPanel& panel = TopUp();
    ASSERT_EQ(panel.CreditBtns.size(), 2u) << "the disabled plan is left out";
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string amount = i == 0 ? "10.00" : "50.00";
        EXPECT_EQ(panel.CreditBtns[i]->Text_CreditAmount->text, amount);
        EXPECT_EQ(panel.CreditBtns[i]->Text_Price->text, amount);
        EXPECT_EQ(panel.CreditBtns[i]->Text_CurrencySymbol->text, "USD");
        EXPECT_EQ(panel.CreditBtns[i]->GetObject()->Parent(), panel.CreditBtnContainer.Get());
    }
    // The second button carries p50, since the disabled p20 is skipped and leaves no gap in the
    // list.
    EXPECT_EQ(panel.CreditBtns[1]->Data._cid, "p50");

    struct Expected { const char* name; const char* currency; const char* method; long long id; };
    // One button per method and currency. "USD,TWD" gives credit two buttons and atm has one; the
    // provider without methods gives none; the blank currency still gives one, with an empty
    // symbol. That makes 2 + 1 + 0 + 1 = 4.
    const std::vector<Expected> expected = {
        {"Card", "USD", "credit", 7}, {"Card", "TWD", "credit", 7}, {"Card", "TWD", "atm", 7}, {"Blank", "", "x", 9}};
    ASSERT_EQ(panel.PaymentBtns.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PaymentMethodBtn& b = *panel.PaymentBtns[i];
        EXPECT_EQ(b.Text_PaymentName->text, expected[i].name) << i;
        EXPECT_EQ(b.Text_CurrencySymbol->text, expected[i].currency) << i;
        EXPECT_EQ(b.method, expected[i].method) << i;
        EXPECT_EQ(b.provider_id, expected[i].id) << i;
    }
    // Counts the providers as read, including the one that produced no button.
    EXPECT_EQ(panel.PaymentProviders.size(), 3u);
    // The prefix "quill" is the classifyDomain from Config, so this also shows that the
    // configuration was applied before the plans were asked for.
    EXPECT_EQ(double_->RequestsFor("findClassify")[0]["body"]["variables"]["namespace"], "quill/price/recharge");

    // A new load replaces the buttons; the providers read are appended.
    Run([](AddCreditPanel* p) -> Engine::Task<Json> {
        // The panel comes in as a parameter and not as a capture. A coroutine's parameters are
        // kept in its frame, while captures live in the lambda object, which can be gone by the
        // time the coroutine resumes.
        co_await p->GetAddCreditOptions();
        co_return Json();
    }(&panel));
    Settle();
    EXPECT_EQ(panel.CreditBtns.size(), 2u);
    EXPECT_EQ(panel.PaymentBtns.size(), 4u);
    // Checks the scene as well as the list: the old button objects must have left the container,
    // or there would be four children.
    EXPECT_EQ(panel.CreditBtnContainer->ChildCount(), 2u);
    EXPECT_EQ(panel.PaymentProviders.size(), 6u);

    // Selecting marks exactly the chosen plan.
    panel.OpenPanel().Detach();
    Settle();
    panel.CreditBtns[1]->Btn->Press();
    ASSERT_TRUE(panel.SelectedAddCreditOption);
    EXPECT_EQ(panel.SelectedAddCreditOption->amount, 50);
    // Both frames are checked, so a selection that lights the new plan without clearing the others
    // would fail.
    EXPECT_FALSE(panel.CreditBtns[0]->ActiveFrame->GetObject()->ActiveSelf());
    EXPECT_TRUE(panel.CreditBtns[1]->ActiveFrame->GetObject()->ActiveSelf());
}

TEST(AddCreditBtnFormat, TwoDecimalsWithoutLeadingZero) {
    // Rounds to two decimals and drops a lone zero before the point: 0.5 gives ".50" and 1234.567
    // gives "1234.57", without a thousands separator. A negative value keeps its sign in front, so
    // -0.5 gives "-.50".
    const std::vector<std::pair<double, std::string>> cases = {
        {10, "10.00"}, {0.5, ".50"}, {0, ".00"}, {1234.567, "1234.57"}, {0.005, ".01"}, {-0.5, "-.50"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(AddCreditBtn::FormatAmount(value), text) << value;
}

// Plan amounts from the platform: fractions cut, out-of-range numbers saturated, other types zero.
TEST(AddCreditOptionRecord, AmountsReadSaturated) {
    // The values of 1e300 and -1e300 do not fit a long long, and converting such a double directly
    // is undefined behaviour in C++, so they must be clamped first. A number in quotes is not
    // parsed: "50" reads as 0, as null does.
    const std::vector<std::pair<Engine::Json, long long>> cases = {
        {50, 50}, {12.9, 12}, {1e300, std::numeric_limits<long long>::max()},
        {-1e300, std::numeric_limits<long long>::lowest()}, {"50", 0}, {nullptr, 0}};
    for (const auto& [amount, expected] : cases)
        EXPECT_EQ(AddCreditOptionData::FromJson({{"amount", amount}}).amount, expected) << amount.dump();
}

// The payment page opens in the web view with the reservation's values and the token; the address
// reaches the recorder only.
TEST_F(TopUpProfileTest, PaymentPageCarriesTheReservation) {
    // Capturing starts before the scene loads, so the search for the token at the end covers the
    // start-up lines too.
    TestSupport::ConsoleCapture console;
    Start(Me(120));
    // Plan 0 is the amount of 10 and payment 0 is the card provider's credit method in USD, which
    // the reservation below has to carry.
    Pay(0, 0);
    const auto reservations = double_->RequestsFor("preRechargeAccount");
    ASSERT_EQ(reservations.size(), 1u);
    EXPECT_EQ(reservations[0]["body"]["variables"]["currency_id"], "USD");
    EXPECT_EQ(reservations[0]["body"]["variables"]["amount"], 10);
    EXPECT_TRUE(CommonUtilities::WebviewObj->IsShowing());
    EXPECT_TRUE(TopUp().isCharging);

    const std::string log = Read(WebLog());
    // The recorder ends each address with a line break, so a single break means a single page. The
    // next line cuts it off.
    ASSERT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    const std::string url = log.substr(0, log.size() - 1);
    EXPECT_EQ(url.rfind("https://pay.test?data=", 0), 0u) << url;
    const Json data = PageData(url);
    EXPECT_EQ(Keys(data), (std::vector<std::string>{"credential", "action", "payload"}));
    EXPECT_EQ(data["credential"], Json({{"token", kToken}}));
    EXPECT_EQ(data["action"], "rechargeAccount");
    const Json& payload = data["payload"];
    EXPECT_EQ(Keys(payload), (std::vector<std::string>{"provider_key", "payment_provider_id", "method", "currency_id",
                                                       "pay_amount", "amount", "return_url"}));
    EXPECT_EQ(payload["provider_key"], "cardpay");
    EXPECT_EQ(payload["payment_provider_id"], 7);
    EXPECT_EQ(payload["method"], "credit");
    EXPECT_EQ(payload["currency_id"], "USD");
    // The value 10.5 occurs in the reservation's reply and not in the plan, so it shows that the
    // page was built from the reply.
    EXPECT_DOUBLE_EQ(payload["pay_amount"].get<double>(), 10.5);
    EXPECT_DOUBLE_EQ(payload["amount"].get<double>(), 10);
    EXPECT_EQ(payload["return_url"], "https://korvanta.test");
    const std::string query = url.substr(url.find("?data=") + 6);
    EXPECT_TRUE(console.Contains("Start preRechargeAccount"));
    for (const auto& line : console.Lines()) {
        // The token must not be printed in plain form, nor inside the encoded page data. Comparing
        // the first 24 characters of that data also catches a line that shows a shortened address.
        EXPECT_EQ(line.find(kToken), std::string::npos) << line;
        EXPECT_EQ(line.find(query.substr(0, 24)), std::string::npos) << line;
    }
}

// Without a plan nothing is reserved; a reservation without a currency opens no page.
TEST_F(TopUpProfileTest, PayingNeedsAPlanAndAReservedCurrency) {
    Start(Me(120));
    TopUp().OpenPanel().Detach();
    Settle();
    // No plan has been chosen since the screen opened, so the press must end before a request is
    // sent.
    TopUp().PaymentBtns[0]->Btn->Press();
    Settle();
    EXPECT_TRUE(double_->RequestsFor("preRechargeAccount").empty());

    TopUp().CreditBtns[0]->Btn->Press();
    TopUp().PaymentBtns[1]->Btn->Press();  // TWD: the reply lacks currency_id
    Settle();
    // The reservation itself was sent; what its reply lacks stops the payment afterwards, before
    // charging starts or a page opens.
    EXPECT_EQ(double_->RequestsFor("preRechargeAccount").size(), 1u);
    EXPECT_FALSE(TopUp().isCharging);
    EXPECT_FALSE(CommonUtilities::WebviewObj->IsShowing());
    EXPECT_EQ(Read(WebLog()), "");
}

// Checks at 0, 10, 20 and 30 s of frame time: a balance that changed after the third is seen by
// the fourth, which ends watching with the success message and hides the page.
TEST_F(TopUpProfileTest, BalanceChangeIsSeenAtTheNextCheck) {
    Engine::Time::SetFixedStep(250);
    // The 120 is answered four times: once for opening the screen and once each for the checks at
    // 0, 10 and 20 s. The fifth query, at 30 s, gets 150.
    Start(Json::array({{{"times", 4}, {"data", Me(120)["data"]}}, Me(150)}));  // the first: opening
    std::size_t before = 0;
    Pay(0, 0, &before);
    const double from = Engine::Time::TimeSinceStart();
    AddCreditPanel& panel = TopUp();
    RunFor(from, 2, [] { return false; });
    EXPECT_TRUE(Active(panel.LoadingBase));
    EXPECT_EQ(panel.Text_LoadingMessage->text, "等待充值結果...");
    const double seen = RunFor(from, 60, [&] { return Active(panel.MessageBase); });
    // The upper bound leaves 2 s for the frames and the reply, yet stays well short of the check
    // that would come at 40 s.
    EXPECT_GE(seen, 30.0);
    EXPECT_LT(seen, 32.0);
    EXPECT_EQ(panel.Text_Messagee->text, "充值成功！");
    EXPECT_EQ(CommonUtilities::korvantaUser->Balance, 150.0f);
    EXPECT_FALSE(panel.isCharging);
    EXPECT_FALSE(Active(panel.LoadingBase));
    EXPECT_FALSE(CommonUtilities::WebviewObj->IsShowing());
    // Runs on past 40 s, when another check would be due, so that the count of four below proves
    // that watching has ended.
    RunFor(from, 45, [] { return false; });
    EXPECT_EQ(BalanceChecks(before), 4u) << "no checks after the change";
    EXPECT_EQ(panel.Text_Coin->text, "150");
    panel.ConfirmMessage();
    EXPECT_FALSE(Active(panel.MessageBase));
}

TEST_F(TopUpProfileTest, UnchangedBalanceTimesOutAfter300Seconds) {
    Engine::Time::SetFixedStep(250);
    Start(Me(120));
    std::size_t before = 0;
    Pay(0, 0, &before);
    const double from = Engine::Time::TimeSinceStart();
    AddCreditPanel& panel = TopUp();
    // The limit lies past the expected 300 s. If the timeout did not come, the loop would still
    // end and the upper bound of 301 would fail.
    const double ended = RunFor(from, 320, [&] { return Active(panel.MessageBase); });
    EXPECT_GE(ended, 299.0);
    EXPECT_LE(ended, 301.0);
    EXPECT_EQ(panel.Text_Messagee->text, "充值未完成，請確認已完成支付流程 (或洽詢客服)！");
    EXPECT_FALSE(CommonUtilities::WebviewObj->IsShowing());
    EXPECT_FALSE(Active(panel.LoadingBase));
    Settle();
    // Checks at 0, 10, 20 and so on up to 290 s make 30; there is none at 300 s, when watching
    // gives up. The Settle above lets a request in flight finish before they are counted.
    EXPECT_EQ(BalanceChecks(before), 30u) << "one check every 10 s";
    EXPECT_EQ(CommonUtilities::korvantaUser->Balance, 120.0f);
}

// Cancel stops the checks; the page stays and no message appears.
TEST_F(TopUpProfileTest, CancelStopsWatching) {
    Engine::Time::SetFixedStep(250);
    Start(Me(120));
    Pay(0, 0);
    const double from = Engine::Time::TimeSinceStart();
    AddCreditPanel& panel = TopUp();
    // At 12 s the checks at 0 and 10 s are over and the one at 20 s is still to come, so
    // cancelling falls in the middle of a wait.
    RunFor(from, 12, [] { return false; });
    Settle();
    const std::size_t checks = double_->RequestsFor("me").size();
    ASSERT_TRUE(Active(panel.LoadingBase));
    // The button is found by its path and pressed, so the way it is wired in the scene is tested
    // as well. Renaming an object along the path breaks this lookup.
    SceneControls::Bind<Engine::UI::Button>(panel, "Canvas/AddCreditPanel/LoadingBase/Box/Button_Cancel")->Press();
    EXPECT_FALSE(Active(panel.LoadingBase));
    EXPECT_FALSE(panel.isCharging);
    // Goes far enough for several more checks to have fallen due, beginning with the one at 20 s;
    // the count must stay where it was.
    RunFor(from, 60, [] { return false; });
    EXPECT_EQ(double_->RequestsFor("me").size(), checks);
    EXPECT_FALSE(Active(panel.MessageBase));
    EXPECT_TRUE(CommonUtilities::WebviewObj->IsShowing());
}

TEST_F(TopUpProfileTest, NicknameSaveShowsTheMessageBox) {
    Json ops = Offer();
    // The first reply serves one save for u-1 and is then used up, so the second press gets the
    // REFUSED error.
    ops["setUser"] = Json::array({{{"when", {{"uuid", "u-1"}}}, {"times", 1}, {"data", {{"profile", Json::object()}}}},
                                  {{"error", "REFUSED"}}});
    Start(Me(120), ops);
    ProfilePanel& profile = Profile();
    PanelManager::Show(&profile);
    Frame();
    profile.ProfileAvatarUrl = "https://cdn.test/a.png";
    profile.Input_Nickname->SetText("New Name");
    auto save = SceneControls::Bind<Engine::UI::Button>(profile, "Canvas/ProfilePanel/Button_Save");
    save->Press();
    Settle();
    const auto sent = double_->RequestsFor("setUser");
    ASSERT_EQ(sent.size(), 1u);
    const Json& vars = sent[0]["body"]["variables"];
    EXPECT_EQ(vars["uuid"], "u-1");
    EXPECT_EQ(vars["profile"]["nickname"]["value"], "New Name");
    EXPECT_EQ(vars["profile"]["head"]["value"], "https://cdn.test/a.png");
    ASSERT_TRUE(profile.BlockBase->GetObject()->ActiveSelf());
    EXPECT_TRUE(profile.InfoPopup->GetObject()->ActiveInHierarchy());
    EXPECT_EQ(profile.Text_InfoPopUp->text, "修改成功");
    SceneControls::Bind<Engine::UI::Button>(profile, "Canvas/ProfilePanel/BlockBase/InfoPopup/Button_Close")->Press();
    // The box has to be closed before the second save. Left open, it could not be told apart from
    // one raised by the refused save.
    EXPECT_FALSE(profile.BlockBase->GetObject()->ActiveSelf());

    // A refused save shows nothing.
    save->Press();
    Settle();
    EXPECT_EQ(double_->RequestsFor("setUser").size(), 2u);
    EXPECT_FALSE(profile.BlockBase->GetObject()->ActiveSelf());
}

TEST_F(TopUpProfileTest, RecoveryAndDepositHistoryPages) {
    TestSupport::ConsoleCapture console;
    Start(Me(120));
    ProfilePanel& profile = Profile();
    PanelManager::Show(&profile);
    Frame();
    SceneControls::Bind<Engine::UI::Button>(profile, "Canvas/ProfilePanel/Button_ResetPassword")->Press();
    SceneControls::Bind<Engine::UI::Button>(profile, "Canvas/ProfilePanel/Button_DepositHistory")->Press();
    const std::string log = Read(BrowserLog());
    const auto cut = log.find('\n');
    ASSERT_NE(cut, std::string::npos);
    EXPECT_EQ(log.substr(0, cut), "https://account.test/zh-TW/recover");
    // The second line without its line break. For "ab\ncd\n" the size is 6 and cut is 2, so this
    // takes 6 - 2 - 2 = 2 characters from position 3, which is "cd".
    const std::string history = log.substr(cut + 1, log.size() - cut - 2);
    EXPECT_EQ(history.rfind("https://pay.test/zh-TW/payment?data=", 0), 0u) << history;
    const Json data = PageData(history);
    // Comparing the dumped text makes the order of the keys count, and the payload must be an
    // empty object, not null or absent.
    EXPECT_EQ(data.dump(), Json({{"credential", {{"token", kToken}}}, {"action", "payment"}, {"payload", Json::object()}}).dump());
    for (const auto& line : console.Lines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
    EXPECT_EQ(Read(WebLog()), "") << "the browser, not the web view";
}

// The token's pages go only to an https payment site: a plain http one is refused with an error
// line and the user is told; a payment whose reservation cannot reach the platform says so too.
TEST_F(TopUpProfileTest, FailedPaymentsAndInsecurePaySitesShowOnScreen) {
    Start(Me(120));
    TopUp().OpenPanel().Detach();
    Settle();
    TestSupport::ConsoleCapture console;
    // Changed once the scene has loaded, because the configuration read at the start brings the
    // https address.
    CommonUtilities::ENV.Pay.baseUrl = "http://pay.test";
    TopUp().CreditBtns[0]->Btn->Press();
    TopUp().PaymentBtns[0]->Btn->Press();
    Settle();
    // The address is checked before anything is reserved, so a refused page leaves no reservation
    // behind on the platform.
    EXPECT_TRUE(double_->RequestsFor("preRechargeAccount").empty());
    EXPECT_TRUE(console.Contains("The payment page is refused: its address is neither https nor http to a loopback host"));
    EXPECT_TRUE(Active(TopUp().MessageBase));
    // The text is compared as a prefix, since the reason for the failure follows it.
    EXPECT_EQ(TopUp().Text_Messagee->text.rfind(AddCreditPanel::kPaymentFailedText, 0), 0u) << TopUp().Text_Messagee->text;
    // The deposit history page carries the token as well, so it is refused for the same address,
    // with its own message on the profile screen.
    Profile().OpenDepositHistory();
    EXPECT_EQ(Profile().Text_InfoPopUp->text, ProfilePanel::kDepositHistoryRefusedText);
    EXPECT_EQ(Read(WebLog()) + Read(BrowserLog()), "") << "no page with the token went anywhere";

    // The platform unreachable: the reservation fails and the message box says why.
    CommonUtilities::ENV.Pay.baseUrl = "https://pay.test";
    // Closes the message of the refused payment, so that the active box checked below is a new
    // one. The plan chosen earlier stays selected, which is why the payment button alone is
    // pressed.
    TopUp().ConfirmMessage();
    // A static switch for the whole process, turned back on at the end of the test so that later
    // tests are not left offline.
    Engine::Application::SetInternetReachable(false);
    TopUp().PaymentBtns[0]->Btn->Press();
    Settle();
    EXPECT_TRUE(Active(TopUp().MessageBase));
    EXPECT_EQ(TopUp().Text_Messagee->text, std::string(AddCreditPanel::kPaymentFailedText) + "Network is not reachable");
    EXPECT_FALSE(TopUp().isCharging);
    // Opening the screen without the platform still opens it, and says the balance is not fresh.
    TopUp().Hide();
    // The balance query fails here, yet the screen must open: the failure is reported in the
    // message box and does not keep the panel hidden.
    TopUp().OpenPanel().Detach();
    Settle();
    EXPECT_TRUE(TopUp().GetObject()->ActiveInHierarchy());
    EXPECT_EQ(TopUp().Text_Messagee->text.rfind(AddCreditPanel::kBalanceFailedText, 0), 0u);
    Engine::Application::SetInternetReachable(true);
}

// A sign-in whose credentials cannot be stored (here a folder where the store's file goes, which
// stops even root) still signs in, and the user is told the session will not be kept.
TEST_F(TopUpProfileTest, ASignInThatCannotBeStoredSaysSo) {
    Json operations = Offer();
    operations["firebaseLogin"] = {{"data", {{"uuid", "u-1"}, {"token", "tok-new"}, {"email_verified", true},
                                             {"firebase", {{"refreshToken", "ref-new"}}}}}};
    Start(Me(120), operations);
    auto* manager = PanelManager::Singleton();
    manager->ShowPanel(manager->LoginPanel.Get());
    Settle();
    // Start has already signed a user in, so a stored file may be there and must go before a
    // folder can take its name. This has to come before the sign-in, which is what tries to write.
    fs::remove(Engine::Credentials::FilePath());
    fs::create_directories(Engine::Credentials::FilePath());
    manager->LoginPanel->usernameInput->SetText("reader@example.org");
    manager->LoginPanel->passwordInput->SetText("secret-pass");
    manager->LoginPanel->SignIn();
    Settle();
    // Removes the blocking folder again, so the path is free for whatever stores credentials next.
    fs::remove(Engine::Credentials::FilePath());
    EXPECT_FALSE(MobileRequest::SessionStored());
    // The sign-in ends on the profile screen, and the notice is shown there and not on the login
    // panel.
    EXPECT_TRUE(Profile().GetObject()->ActiveInHierarchy());
    EXPECT_TRUE(Profile().InfoPopup->GetObject()->ActiveInHierarchy());
    EXPECT_EQ(Profile().Text_InfoPopUp->text, ProfilePanel::kSessionNotKeptText);
}

// The avatar is fetched each time the screen shows, and only from web addresses.
TEST_F(TopUpProfileTest, AvatarFetchedOnEachShowFromWebAddressesOnly) {
    Start(Me(120));
    ProfilePanel& profile = Profile();
    TestSupport::ConsoleCapture console;
    profile.ProfileAvatarUrl = double_->Url("/a.png");
    // The double has no such picture: each fetch ends with a line naming the address.
    auto fetches = [&] {
        // Adds one for each console line that names the address. The address is read at the time
        // of the call, so the count has to be taken before ProfileAvatarUrl is changed below.
        std::size_t n = 0;
        for (const auto& line : console.Lines()) n += line.find("URL:" + profile.ProfileAvatarUrl) != std::string::npos;
        return n;
    };
    for (int i = 0; i < 2; ++i) {
        PanelManager::Show(&profile);
        Settle();
        // Showing another panel hides the profile, so the next round is a fresh show. Two rounds
        // must therefore give two fetches.
        PanelManager::Show(PanelManager::Singleton()->CartPanel.Get());
        Frame();
    }
    EXPECT_EQ(fetches(), 2u);
    profile.ProfileAvatarUrl = "file:///etc/passwd";
    PanelManager::Show(&profile);
    Settle();
    EXPECT_TRUE(console.Contains("Avatar address is not http or https"));
}

}  // namespace
}  // namespace StoreTests
