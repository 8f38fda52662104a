#include "Render/View/Popup/LoginTexts.h"

#include <algorithm>

#include <idn2.h>

#include "Engine/Core/Ascii.h"
#include "Engine/Core/Console.h"
#include "Render/GenericUtils/FastEnum.h"
#include "Render/Utils/Regex.h"
#include "Render/Utils/StringExtension.h"

namespace Render::LoginTexts {
namespace {

constexpr const char* kTooMany =
    "TOO_MANY_ATTEMPTS_TRY_LATER : Access to this account has been temporarily disabled due to many failed login "
    "attempts. You can immediately restore it by resetting your password or you can try again later.";

using Texts = std::map<std::string, std::string>;

// The ten form texts after "title", in table order, then the three server codes.
Texts FormTexts(const char* usernamePlaceholder, const char* passwordPlaceholder, const char* signin, const char* signup,
                const char* tip, const char* usernameRequired, const char* usernameInvalid, const char* passwordRequired,
                const char* passwordInvalid, const char* signupSuccess, const char* tooMany, const char* invalidPassword,
                const char* emailNotFound) {
    return {{"usernamePlaceholder", usernamePlaceholder},
            {"passwordPlaceholder", passwordPlaceholder},
            {"signinButtonText", signin},
            {"signupButtonText", signup},
            {"tipText", tip},
            {"errMsg/usernameRequired", usernameRequired},
            {"errMsg/usernameInvalid", usernameInvalid},
            {"errMsg/passwordRequired", passwordRequired},
            {"errMsg/passwordInvalid", passwordInvalid},
            {"signupSuccessMsg", signupSuccess},
            {kTooMany, tooMany},
            {"INVALID_PASSWORD", invalidPassword},
            {"EMAIL_NOT_FOUND", emailNotFound}};
}

// The form texts with the three reset-mail texts.
Texts WithResetTexts(Texts texts, const char* emailNotExist, const char* resetLink, const char* resetSuccess) {
    texts["errMsg/emailNotExist"] = emailNotExist;
    texts["sendResetPasswodText"] = resetLink;
    texts["sendResetPasswordSuccessMsg"] = resetSuccess;
    return texts;
}

Table Build() {
    Table t;
    t[ELocaleType::Default] = WithResetTexts(
        FormTexts("Email address", "Password (at least 6 characters)", "Login", "Sign Up",
                  "*After the registration, you can get the latest game information and more game benefits.",
                  "Email must not be empty.", "Please enter the correct email format.", "Password must not be empty",
                  "Password is too short, at least 6 characters are required.",
                  " Login successfully! You will receive news about our upcoming games from time to time.\n"
                  "Please remember to check your emails and pay attention to our future game announcements.",
                  "Too many errors, please try again later.", "Fail to login. Invalid account or wrong password.",
                  "Fail to login. Invalid account or wrong password."),
        "Email not exist.", "Send reset password email",
        "Send reset password email successfully.\nPlease to check your emails and complete reset password.");
    t[ELocaleType::Default]["title"] = "Korvanta";

    t[ELocaleType::DE_DE] = FormTexts(
        "E-Mail-Adresse", "Passwort (mindestens 6 Zeichen)", "Anmelden", "Registrieren",
        "*Nach der Registrierung erhältst du die neuesten Spielinfos und weitere Spielvorteile.",
        "Die E-Mail darf nicht leer sein.", "Bitte gib eine gültige E-Mail-Adresse ein.",
        "Das Passwort darf nicht leer sein", "Das Passwort ist zu kurz, mindestens 6 Zeichen sind nötig.",
        " Anmeldung erfolgreich! Du erhältst von Zeit zu Zeit Neuigkeiten über unsere kommenden Spiele.\n"
        "Bitte sieh in deine E-Mails und achte auf unsere künftigen Spielankündigungen.",
        "Zu viele Fehlversuche, bitte versuche es später erneut.",
        "Anmeldung fehlgeschlagen. Ungültiges Konto oder falsches Passwort.",
        "Anmeldung fehlgeschlagen. Ungültiges Konto oder falsches Passwort.");
    t[ELocaleType::DE_DE]["errMsg/emailNotExist"] = "Email not exist.";

    t[ELocaleType::ES_ES] = FormTexts(
        "Correo electrónico", "Contraseña (al menos 6 caracteres)", "Iniciar sesión", "Registrarse",
        "*Tras registrarte, recibirás las últimas novedades de juegos y más ventajas.",
        "El correo no puede estar vacío.", "Introduce un correo con un formato válido.",
        "La contraseña no puede estar vacía", "La contraseña es demasiado corta, se necesitan al menos 6 caracteres.",
        " ¡Sesión iniciada! Recibirás de vez en cuando noticias de nuestros próximos juegos.\n"
        "Revisa tu correo y no te pierdas nuestros futuros anuncios.",
        "Demasiados errores, inténtalo de nuevo más tarde.",
        "No se pudo iniciar sesión. Cuenta no válida o contraseña incorrecta.",
        "No se pudo iniciar sesión. Cuenta no válida o contraseña incorrecta.");

    t[ELocaleType::FR_FR] = FormTexts(
        "Adresse e-mail", "Mot de passe (6 caractères minimum)", "Connexion", "S'inscrire",
        "*Après l'inscription, vous recevrez les dernières infos sur nos jeux et d'autres avantages.",
        "L'e-mail ne doit pas être vide.", "Veuillez saisir une adresse e-mail valide.",
        "Le mot de passe ne doit pas être vide", "Mot de passe trop court, 6 caractères minimum.",
        " Connexion réussie ! Vous recevrez de temps en temps des nouvelles de nos prochains jeux.\n"
        "Pensez à consulter vos e-mails et à suivre nos prochaines annonces.",
        "Trop d'erreurs, veuillez réessayer plus tard.",
        "Échec de la connexion. Compte invalide ou mot de passe incorrect.",
        "Échec de la connexion. Compte invalide ou mot de passe incorrect.");

    t[ELocaleType::JA_JP] = FormTexts(
        "メールアドレス", "パスワード（6文字以上）", "ログイン", "新規登録",
        "*登録すると、最新のゲーム情報や特典を受け取れます。", "メールアドレスを入力してください。",
        "正しいメールアドレスの形式で入力してください。", "パスワードを入力してください",
        "パスワードが短すぎます。6文字以上必要です。",
        " ログインしました！今後のゲームに関するお知らせを随時お届けします。\n"
        "メールを確認し、今後のゲーム発表にご注目ください。",
        "エラーが多すぎます。しばらくしてからもう一度お試しください。",
        "ログインに失敗しました。アカウントが無効か、パスワードが違います。",
        "ログインに失敗しました。アカウントが無効か、パスワードが違います。");

    t[ELocaleType::KO_KR] = FormTexts(
        "이메일 주소", "비밀번호 (6자 이상)", "로그인", "회원가입",
        "*가입하시면 최신 게임 소식과 다양한 혜택을 받으실 수 있습니다.", "이메일을 입력해 주세요.",
        "올바른 이메일 형식을 입력해 주세요.", "비밀번호를 입력해 주세요", "비밀번호가 너무 짧습니다. 6자 이상 입력해 주세요.",
        " 로그인되었습니다! 앞으로 출시될 게임 소식을 수시로 보내 드립니다.\n"
        "이메일을 확인하시고 앞으로의 게임 발표에 관심 가져 주세요.",
        "오류가 너무 많습니다. 잠시 후 다시 시도해 주세요.", "로그인 실패. 계정이 잘못되었거나 비밀번호가 틀렸습니다.",
        "로그인 실패. 계정이 잘못되었거나 비밀번호가 틀렸습니다.");

    t[ELocaleType::PT_BR] = FormTexts(
        "Endereço de e-mail", "Senha (pelo menos 6 caracteres)", "Entrar", "Cadastrar",
        "*Após o cadastro, você receberá as últimas novidades dos jogos e mais vantagens.",
        "O e-mail não pode ficar vazio.", "Digite um e-mail em formato válido.", "A senha não pode ficar vazia",
        "A senha é muito curta, são necessários pelo menos 6 caracteres.",
        " Login realizado! Você receberá de tempos em tempos notícias dos nossos próximos jogos.\n"
        "Confira seus e-mails e fique atento aos nossos próximos anúncios.",
        "Muitos erros, tente novamente mais tarde.", "Falha no login. Conta inválida ou senha incorreta.",
        "Falha no login. Conta inválida ou senha incorreta.");

    t[ELocaleType::RU_RU] = FormTexts(
        "Адрес эл. почты", "Пароль (не менее 6 символов)", "Войти", "Регистрация",
        "*После регистрации вы будете получать новости об играх и другие бонусы.",
        "Адрес эл. почты не может быть пустым.", "Введите адрес эл. почты в правильном формате.",
        "Пароль не может быть пустым", "Пароль слишком короткий, нужно не менее 6 символов.",
        " Вход выполнен! Время от времени мы будем присылать новости о наших будущих играх.\n"
        "Проверяйте почту и следите за анонсами наших игр.",
        "Слишком много ошибок, попробуйте позже.", "Не удалось войти. Неверный аккаунт или пароль.",
        "Не удалось войти. Неверный аккаунт или пароль.");

    t[ELocaleType::TH_TH] = FormTexts(
        "ที่อยู่อีเมล", "รหัสผ่าน (อย่างน้อย 6 ตัวอักษร)", "เข้าสู่ระบบ", "สมัครสมาชิก",
        "*เมื่อสมัครแล้ว คุณจะได้รับข่าวสารเกมล่าสุดและสิทธิพิเศษอีกมากมาย", "กรุณากรอกอีเมล",
        "กรุณากรอกอีเมลให้ถูกต้อง", "กรุณากรอกรหัสผ่าน", "รหัสผ่านสั้นเกินไป ต้องมีอย่างน้อย 6 ตัวอักษร",
        " เข้าสู่ระบบสำเร็จ! คุณจะได้รับข่าวสารเกี่ยวกับเกมใหม่ของเราเป็นระยะ\n"
        "อย่าลืมตรวจสอบอีเมลและติดตามประกาศเกมของเรา",
        "ผิดพลาดหลายครั้งเกินไป กรุณาลองใหม่ภายหลัง", "เข้าสู่ระบบไม่สำเร็จ บัญชีไม่ถูกต้องหรือรหัสผ่านผิด",
        "เข้าสู่ระบบไม่สำเร็จ บัญชีไม่ถูกต้องหรือรหัสผ่านผิด");

    t[ELocaleType::TR_TR] = WithResetTexts(
        FormTexts("E-posta adresi", "Şifre (en az 6 karakter)", "Giriş yap", "Kayıt ol",
                  "*Kayıt olduktan sonra en yeni oyun haberlerini ve daha fazla avantajı alabilirsiniz.",
                  "E-posta boş olamaz.", "Lütfen geçerli bir e-posta adresi girin.", "Şifre boş olamaz",
                  "Şifre çok kısa, en az 6 karakter gerekli.",
                  " Giriş başarılı! Yakında çıkacak oyunlarımızla ilgili haberleri zaman zaman alacaksınız.\n"
                  "Lütfen e-postalarınızı kontrol edin ve gelecek oyun duyurularımızı takip edin.",
                  "Çok fazla hata, lütfen daha sonra tekrar deneyin.",
                  "Giriş başarısız. Geçersiz hesap veya yanlış şifre.",
                  "Giriş başarısız. Geçersiz hesap veya yanlış şifre."),
        "E-posta bulunamadı.", "Şifre sıfırlama e-postası gönder",
        "Şifre sıfırlama e-postası gönderildi.\nLütfen e-postanızı kontrol edip şifrenizi sıfırlayın.");

    t[ELocaleType::VI_VN] = WithResetTexts(
        FormTexts("Địa chỉ email", "Mật khẩu (ít nhất 6 ký tự)", "Đăng nhập", "Đăng ký",
                  "*Sau khi đăng ký, bạn sẽ nhận được tin tức trò chơi mới nhất và nhiều ưu đãi hơn.",
                  "Email không được để trống.", "Vui lòng nhập đúng định dạng email.", "Mật khẩu không được để trống",
                  "Mật khẩu quá ngắn, cần ít nhất 6 ký tự.",
                  " Đăng nhập thành công! Thỉnh thoảng bạn sẽ nhận được tin tức về các trò chơi sắp ra mắt.\n"
                  "Hãy kiểm tra email và theo dõi các thông báo trò chơi sắp tới của chúng tôi.",
                  "Quá nhiều lỗi, vui lòng thử lại sau.",
                  "Đăng nhập thất bại. Tài khoản không hợp lệ hoặc sai mật khẩu.",
                  "Đăng nhập thất bại. Tài khoản không hợp lệ hoặc sai mật khẩu."),
        "Email không tồn tại.", "Gửi email đặt lại mật khẩu",
        "Đã gửi email đặt lại mật khẩu.\nVui lòng kiểm tra email và hoàn tất việc đặt lại mật khẩu.");

    t[ELocaleType::ZH_CN] = WithResetTexts(
        FormTexts("电子邮箱", "密码（至少 6 个字符）", "登录", "注册", "*注册后，即可获得最新游戏资讯和更多游戏福利。",
                  "邮箱不能为空。", "请输入正确的邮箱格式。", "密码不能为空", "密码太短，至少需要 6 个字符。",
                  " 登录成功！我们会不定期向您发送即将推出的游戏消息。\n请记得查看邮件，关注我们今后的游戏公告。",
                  "错误次数过多，请稍后再试。", "登录失败，密码错误。", "登录失败，账号不存在。"),
        "Email not exist.", "发送重置密码邮件", "重置密码邮件已发送。\n请查看邮件并完成密码重置。");

    t[ELocaleType::ZH_TW] = WithResetTexts(
        FormTexts("電子郵件", "密碼（至少 6 個字元）", "登入", "註冊", "*註冊後，即可獲得最新遊戲資訊與更多遊戲福利。",
                  "電子郵件不可為空。", "請輸入正確的電子郵件格式。", "密碼不可為空", "密碼太短，至少需要 6 個字元。",
                  " 登入成功！我們會不定期寄送即將推出的遊戲消息給您。\n請記得查看郵件，留意我們日後的遊戲公告。",
                  "錯誤次數過多，請稍後再試。", "登入失敗，密碼錯誤。", "登入失敗，帳號不存在。"),
        "Email not exist.", "寄送重設密碼郵件", "重設密碼郵件已寄出。\n請查看郵件並完成密碼重設。");

    t[ELocaleType::EN_US] = {};
    t[ELocaleType::IT_IT] = {};
    t[ELocaleType::PL_PL] = {};
    return t;
}

// The e-mail with its domain in IDN ASCII form; none (and an error line) when it cannot be mapped.
std::optional<std::string> MapDomain(const std::string& email) {
    static const Regex domain("(@)(.+)$");
    auto match = domain.Search(email);
    if (!match) return email;
    const std::string& name = match->groups[2].value();
    char* ascii = nullptr;
    const int rc = idn2_to_ascii_8z(name.c_str(), &ascii, IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL);
    if (rc != IDN2_OK) {
        Engine::Console::Error(std::string("Invalid e-mail domain: ") + idn2_strerror(rc));
        return std::nullopt;
    }
    std::string mapped = email.substr(0, match->index) + "@" + ascii;
    idn2_free(ascii);
    return mapped;
}

}  // namespace

const Table& LangConfig() {
    static const Table table = Build();
    return table;
}

ELocaleType LocaleOf(const std::string& langKey) {
    ELocaleType locale = ELocaleType::Default;
    if (!FastEnum<ELocaleType>::TryParse(langKey, locale, EParseCase::Matched | EParseCase::Lower))
        locale = ELocaleType::Default;
    return locale;
}

std::string LangKey(const std::string& lang) {
    std::string code = lang.empty() ? std::string("default") : lang;
    std::replace(code.begin(), code.end(), '-', '_');
    return StringExtension::ToLower(code, 0);
}

std::string Get(ELocaleType locale, const std::string& key) {
    const Table& table = LangConfig();
    for (ELocaleType l : {locale, ELocaleType::Default}) {
        auto texts = table.find(l);
        if (texts == table.end()) continue;
        auto text = texts->second.find(key);
        if (text != texts->second.end()) return text->second;
    }
    return key;
}

bool IsValidEmail(const std::string& email) {
    if (Engine::Ascii::IsBlank(email)) return false;
    auto mapped = MapDomain(email);
    if (!mapped) return false;
    static const Regex shape(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)", Regex::IgnoreCase);
    return shape.IsMatch(*mapped);
}

}  // namespace Render::LoginTexts
