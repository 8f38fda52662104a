#include "Render/View/LoginTexts.h"

#include <array>

#include "Render/GenericUtils/FastEnum.h"

namespace Render {

namespace {

using Texts = std::map<std::string, std::string>;

constexpr const char* kTooMany =
    "TOO_MANY_ATTEMPTS_TRY_LATER : Access to this account has been temporarily disabled due to many failed login "
    "attempts. You can immediately restore it by resetting your password or you can try again later.";

// The ten screen texts, then the three refusal texts.
Texts Locale(const std::array<const char*, 10>& screen, const std::array<const char*, 3>& refusals) {
    static const char* const keys[] = {"usernamePlaceholder",    "passwordPlaceholder",     "signinButtonText",
                                       "signupButtonText",       "tipText",                 "errMsg/usernameRequired",
                                       "errMsg/usernameInvalid", "errMsg/passwordRequired", "errMsg/passwordInvalid",
                                       "signupSuccessMsg"};
    Texts t;
    for (std::size_t i = 0; i < screen.size(); ++i) t[keys[i]] = screen[i];
    t[kTooMany] = refusals[0];
    t["INVALID_PASSWORD"] = refusals[1];
    t["EMAIL_NOT_FOUND"] = refusals[2];
    return t;
}

Texts With(Texts t, std::initializer_list<std::pair<const char*, const char*>> more) {
    for (auto& [k, v] : more) t[k] = v;
    return t;
}

std::map<ELocaleType, Texts> Build() {
    std::map<ELocaleType, Texts> config;
    config[ELocaleType::Default] = {
        {"title", "Korvanta"},
        {"usernamePlaceholder", "Email address"},
        {"passwordPlaceholder", "Password (at least 6 characters)"},
        {"signinButtonText", "Login"},
        {"signupButtonText", "Sign Up"},
        {"tipText", "*After the registration, you can get the latest game information and more game benefits."},
        {"errMsg/usernameRequired", "Email must not be empty."},
        {"errMsg/usernameInvalid", "Please enter the correct email format."},
        {"errMsg/passwordRequired", "Password must not be empty"},
        {"errMsg/passwordInvalid", "Password is too short, at least 6 characters are required."},
        {"signupSuccessMsg",
         " Login successfully! You will receive news about our upcoming games from time to time.\n"
         "Please remember to check your emails and pay attention to our future game announcements."},
        {"errMsg/emailNotExist", "Email not exist."},
        {"sendResetPasswodText", "Send reset password email"},
        {"sendResetPasswordSuccessMsg",
         "Send reset password email successfully.\nPlease to check your emails and complete reset password."},
        {kTooMany, "Too many errors, please try again later."},
        {"INVALID_PASSWORD", "Fail to login. Invalid account or wrong password."},
        {"EMAIL_NOT_FOUND", "Fail to login. Invalid account or wrong password."},
    };
    config[ELocaleType::DE_DE] = With(
        Locale({"E-Mail-Adresse", "Passwort (mindestens 6 Zeichen)", "Anmelden", "Registrieren",
                "*Nach der Registrierung erhältst du die neuesten Spielinfos und weitere Vorteile.",
                "Die E-Mail-Adresse darf nicht leer sein.", "Bitte gib eine gültige E-Mail-Adresse ein.",
                "Das Passwort darf nicht leer sein", "Das Passwort ist zu kurz, mindestens 6 Zeichen sind nötig.",
                " Anmeldung erfolgreich! Du erhältst von Zeit zu Zeit Neuigkeiten zu unseren kommenden Spielen.\n"
                "Bitte sieh in deinen E-Mails nach und achte auf unsere künftigen Spielankündigungen."},
               {"Zu viele Fehlversuche, bitte versuche es später erneut.",
                "Anmeldung fehlgeschlagen. Ungültiges Konto oder falsches Passwort.",
                "Anmeldung fehlgeschlagen. Ungültiges Konto oder falsches Passwort."}),
        {{"errMsg/emailNotExist", "Email not exist."}});
    config[ELocaleType::EN_US] = {};
    config[ELocaleType::ES_ES] = Locale(
        {"Correo electrónico", "Contraseña (al menos 6 caracteres)", "Iniciar sesión", "Registrarse",
         "*Tras registrarte, recibirás las últimas novedades de juegos y más ventajas.",
         "El correo electrónico no puede estar vacío.", "Introduce un correo electrónico válido.",
         "La contraseña no puede estar vacía", "La contraseña es demasiado corta, se necesitan al menos 6 caracteres.",
         " ¡Sesión iniciada! Recibirás de vez en cuando noticias de nuestros próximos juegos.\n"
         "Revisa tu correo y presta atención a nuestros próximos anuncios."},
        {"Demasiados errores, inténtalo de nuevo más tarde.",
         "No se pudo iniciar sesión. Cuenta no válida o contraseña incorrecta.",
         "No se pudo iniciar sesión. Cuenta no válida o contraseña incorrecta."});
    config[ELocaleType::FR_FR] = Locale(
        {"Adresse e-mail", "Mot de passe (6 caractères minimum)", "Connexion", "S'inscrire",
         "*Après l'inscription, vous recevrez les dernières infos sur nos jeux et d'autres avantages.",
         "L'adresse e-mail ne doit pas être vide.", "Veuillez saisir une adresse e-mail valide.",
         "Le mot de passe ne doit pas être vide", "Mot de passe trop court, 6 caractères minimum.",
         " Connexion réussie ! Vous recevrez de temps en temps des nouvelles de nos prochains jeux.\n"
         "Pensez à consulter vos e-mails et à suivre nos futures annonces."},
        {"Trop d'erreurs, veuillez réessayer plus tard.",
         "Échec de la connexion. Compte invalide ou mot de passe incorrect.",
         "Échec de la connexion. Compte invalide ou mot de passe incorrect."});
    config[ELocaleType::IT_IT] = {};
    config[ELocaleType::JA_JP] = Locale(
        {"メールアドレス", "パスワード（6文字以上）", "ログイン", "新規登録",
         "*登録すると、最新のゲーム情報や特典を受け取れます。", "メールアドレスを入力してください。",
         "正しいメールアドレスを入力してください。", "パスワードを入力してください",
         "パスワードが短すぎます。6文字以上必要です。",
         " ログインしました！今後のゲームのお知らせを随時お届けします。\n"
         "メールを確認し、今後のゲーム発表にご注目ください。"},
        {"エラーが多すぎます。しばらくしてからもう一度お試しください。",
         "ログインに失敗しました。アカウントが無効か、パスワードが違います。",
         "ログインに失敗しました。アカウントが無効か、パスワードが違います。"});
    config[ELocaleType::KO_KR] = Locale(
        {"이메일 주소", "비밀번호 (6자 이상)", "로그인", "회원가입",
         "*가입하면 최신 게임 소식과 다양한 혜택을 받을 수 있습니다.", "이메일을 입력해 주세요.",
         "올바른 이메일 형식을 입력해 주세요.", "비밀번호를 입력해 주세요",
         "비밀번호가 너무 짧습니다. 6자 이상 입력해 주세요.",
         " 로그인되었습니다! 앞으로 출시될 게임 소식을 보내 드립니다.\n"
         "이메일을 확인하고 앞으로의 게임 발표에 관심을 가져 주세요."},
        {"오류가 너무 많습니다. 잠시 후 다시 시도해 주세요.",
         "로그인에 실패했습니다. 계정이 잘못되었거나 비밀번호가 틀렸습니다.",
         "로그인에 실패했습니다. 계정이 잘못되었거나 비밀번호가 틀렸습니다."});
    config[ELocaleType::PL_PL] = {};
    config[ELocaleType::PT_BR] = Locale(
        {"Endereço de e-mail", "Senha (pelo menos 6 caracteres)", "Entrar", "Cadastrar",
         "*Após o cadastro, você recebe as últimas novidades dos jogos e mais benefícios.",
         "O e-mail não pode ficar vazio.", "Digite um e-mail válido.", "A senha não pode ficar vazia",
         "Senha muito curta, são necessários pelo menos 6 caracteres.",
         " Login feito! Você receberá novidades sobre nossos próximos jogos de tempos em tempos.\n"
         "Confira seus e-mails e fique atento aos nossos próximos anúncios."},
        {"Erros demais, tente novamente mais tarde.", "Falha no login. Conta inválida ou senha incorreta.",
         "Falha no login. Conta inválida ou senha incorreta."});
    config[ELocaleType::RU_RU] = Locale(
        {"Адрес электронной почты", "Пароль (не менее 6 символов)", "Войти", "Регистрация",
         "*После регистрации вы будете получать новости об играх и другие бонусы.",
         "Адрес электронной почты не может быть пустым.", "Введите правильный адрес электронной почты.",
         "Пароль не может быть пустым", "Пароль слишком короткий, нужно не менее 6 символов.",
         " Вход выполнен! Время от времени вы будете получать новости о наших будущих играх.\n"
         "Проверяйте почту и следите за анонсами наших игр."},
        {"Слишком много ошибок, попробуйте позже.", "Не удалось войти. Неверная учётная запись или пароль.",
         "Не удалось войти. Неверная учётная запись или пароль."});
    config[ELocaleType::TH_TH] = Locale(
        {"อีเมล", "รหัสผ่าน (อย่างน้อย 6 ตัวอักษร)", "เข้าสู่ระบบ", "สมัครสมาชิก",
         "*เมื่อสมัครแล้ว คุณจะได้รับข่าวสารเกมล่าสุดและสิทธิพิเศษอีกมากมาย", "กรุณากรอกอีเมล",
         "กรุณากรอกอีเมลให้ถูกต้อง", "กรุณากรอกรหัสผ่าน", "รหัสผ่านสั้นเกินไป ต้องมีอย่างน้อย 6 ตัวอักษร",
         " เข้าสู่ระบบสำเร็จ! คุณจะได้รับข่าวสารเกี่ยวกับเกมใหม่ของเราเป็นระยะ\n"
         "อย่าลืมตรวจสอบอีเมลและติดตามประกาศเกมของเรา"},
        {"ผิดพลาดหลายครั้งเกินไป กรุณาลองใหม่ภายหลัง", "เข้าสู่ระบบไม่สำเร็จ บัญชีไม่ถูกต้องหรือรหัสผ่านผิด",
         "เข้าสู่ระบบไม่สำเร็จ บัญชีไม่ถูกต้องหรือรหัสผ่านผิด"});
    config[ELocaleType::TR_TR] = With(
        Locale({"E-posta adresi", "Şifre (en az 6 karakter)", "Giriş", "Kaydol",
                "*Kayıttan sonra en yeni oyun haberlerini ve daha fazla avantajı alırsınız.",
                "E-posta boş olamaz.", "Lütfen geçerli bir e-posta girin.", "Şifre boş olamaz",
                "Şifre çok kısa, en az 6 karakter gerekli.",
                " Giriş başarılı! Yakında çıkacak oyunlarımızla ilgili haberleri zaman zaman alacaksınız.\n"
                "Lütfen e-postalarınızı kontrol edin ve oyun duyurularımızı takip edin."},
               {"Çok fazla hata, lütfen daha sonra tekrar deneyin.", "Giriş başarısız. Geçersiz hesap veya yanlış şifre.",
                "Giriş başarısız. Geçersiz hesap veya yanlış şifre."}),
        {{"errMsg/emailNotExist", "E-posta bulunamadı."},
         {"sendResetPasswodText", "Şifre sıfırlama e-postası gönder"},
         {"sendResetPasswordSuccessMsg",
          "Şifre sıfırlama e-postası gönderildi.\nLütfen e-postanızı kontrol edip şifrenizi sıfırlayın."}});
    config[ELocaleType::VI_VN] = With(
        Locale({"Địa chỉ email", "Mật khẩu (ít nhất 6 ký tự)", "Đăng nhập", "Đăng ký",
                "*Sau khi đăng ký, bạn sẽ nhận được thông tin trò chơi mới nhất và nhiều ưu đãi hơn.",
                "Email không được để trống.", "Vui lòng nhập đúng định dạng email.", "Mật khẩu không được để trống",
                "Mật khẩu quá ngắn, cần ít nhất 6 ký tự.",
                " Đăng nhập thành công! Bạn sẽ thỉnh thoảng nhận được tin về các trò chơi sắp ra mắt.\n"
                "Hãy kiểm tra email và theo dõi các thông báo trò chơi của chúng tôi."},
               {"Sai quá nhiều lần, vui lòng thử lại sau.",
                "Đăng nhập thất bại. Tài khoản không hợp lệ hoặc sai mật khẩu.",
                "Đăng nhập thất bại. Tài khoản không hợp lệ hoặc sai mật khẩu."}),
        {{"errMsg/emailNotExist", "Email không tồn tại."},
         {"sendResetPasswodText", "Gửi email đặt lại mật khẩu"},
         {"sendResetPasswordSuccessMsg",
          "Đã gửi email đặt lại mật khẩu.\nVui lòng kiểm tra email và hoàn tất việc đặt lại mật khẩu."}});
    config[ELocaleType::ZH_CN] = With(
        Locale({"电子邮箱", "密码（至少 6 个字符）", "登录", "注册", "*注册后，即可获得最新游戏资讯及更多游戏福利。",
                "邮箱不能为空。", "请输入正确的邮箱格式。", "密码不能为空", "密码太短，至少需要 6 个字符。",
                " 登录成功！我们会不定期为您发送即将推出的游戏消息。\n请记得查看邮箱，关注我们后续的游戏公告。"},
               {"错误次数过多，请稍后再试。", "登录失败，密码错误。", "登录失败，账号不存在。"}),
        {{"errMsg/emailNotExist", "Email not exist."},
         {"sendResetPasswodText", "发送重置密码邮件"},
         {"sendResetPasswordSuccessMsg", "重置密码邮件已发送。\n请查看邮箱并完成密码重置。"}});
    config[ELocaleType::ZH_TW] = With(
        Locale({"電子信箱", "密碼（至少 6 個字元）", "登入", "註冊", "*註冊後，即可獲得最新遊戲資訊及更多遊戲福利。",
                "信箱不可為空。", "請輸入正確的信箱格式。", "密碼不可為空", "密碼太短，至少需要 6 個字元。",
                " 登入成功！我們會不定期寄送即將推出的遊戲消息給您。\n請記得查看信箱，留意我們後續的遊戲公告。"},
               {"錯誤次數過多，請稍後再試。", "登入失敗，密碼錯誤。", "登入失敗，帳號不存在。"}),
        {{"errMsg/emailNotExist", "Email not exist."},
         {"sendResetPasswodText", "寄送重設密碼信件"},
         {"sendResetPasswordSuccessMsg", "重設密碼信件已寄出。\n請查看信箱並完成密碼重設。"}});
    return config;
}

}  // namespace

const std::map<ELocaleType, std::map<std::string, std::string>>& LoginTexts::Table() {
    static const auto table = Build();
    return table;
}

std::string LoginTexts::Lookup(const std::string& key, const std::string& lang) {
    ELocaleType locale = ELocaleType::Default;
    if (!FastEnum<ELocaleType>::TryParse(lang, locale, EParseCase::Matched | EParseCase::Lower))
        locale = ELocaleType::Default;
    const auto& table = Table();
    for (ELocaleType l : {locale, ELocaleType::Default}) {
        auto texts = table.find(l);
        if (texts == table.end()) continue;
        auto text = texts->second.find(key);
        if (text != texts->second.end()) return text->second;
    }
    return key;
}

}  // namespace Render
