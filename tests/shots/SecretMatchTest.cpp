#include "shots/SecretMatch.h"

#include <gtest/gtest.h>

namespace {
QString covered(const QString& line) {
    QStringList got;
    for (const SecretMatch::Cover& c : SecretMatch::covers(line)) got.append(line.mid(c.range.start, c.range.length));
    got.removeDuplicates();
    return got.join(" | ");
}

struct Case {
    const char* line;
    const char* covered;
};

void check(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c)
        EXPECT_EQ(covered(QString::fromUtf8(c->line)).toStdString(), c->covered) << c->line;
}
}

// Every row of the table as the reader misreads it: look-alike glyphs, a separator read as a blank,
// blanks imagined inside a key, the parts of a web token broken apart.
TEST(SecretMatch, MisreadSecretsOfEveryKind) {
    const Case cases[] = {
        {"AWS_ACCESS_KEY_ID=AKlA7QWERTYUIOP2345X", "AKlA7QWERTYUIOP2345X"},
        {"Authorization: Bearer ey]hbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NSJ9. Sfl-KxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c",
         "ey]hbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NSJ9. Sfl-KxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c"},
        {"jwt eyJhbGciOiJI eyJzdWIiOiIx.c2lnbmF0 -KxwRJSMeKKF2 end", "eyJhbGciOiJI eyJzdWIiOiIx.c2lnbmF0 -KxwRJSMeKKF2"},
        // A blank imagined inside the prefix, the header read in capitals.
        {"ey JhbGci0i JSUZTINiIsINRSCCIGIkpXVCJ9. ey JZzdWIi0iT1IMZA3OT1z1iwibmFtZS16ImZjd2FVdnYiLC JpYXQi0jE3NZQOMDA2MZN9  "
         "E9ASGaDUev12ZbJonK2QDY1M_PB_3KDKjEr-wHA9JHI",
         "ey JhbGci0i JSUZTINiIsINRSCCIGIkpXVCJ9. ey JZzdWIi0iT1IMZA3OT1z1iwibmFtZS16ImZjd2FVdnYiLC JpYXQi0jE3NZQOMDA2MZN9 | "
         "E9ASGaDUev12ZbJonK2QDY1M_PB_3KDKjEr-wHA9JHI"},
        {"Reply to ada.lovelace©example.com before Friday", "ada.lovelace©example.com"},
        {"Moreau <m.moreau.87 @dev.example> Thursday", "m.moreau.87 @dev.example>"},
        {"RAMA wen .nakamura@dev.example", "wen .nakamura@dev.example"},
        {"see the .env file", ""},
        {"call +44 20 7946 0958 (office)", "+44 20 7946 0958"},
        {"\"tel\": \"433 1 16 90 33 32\",", "433 1 16 90 33 32\","},
        {"\"tel\": \"#81 3-3426-1012\"", "#81 3-3426-1012\""},
        {"fixes #1234 in 2-3 days", ""},
        {"  mobile=+49 - 90022693", "+49 - 90022693"},
        {"score 45 - 6 - 7 today", ""},
        {"on-call 461-844575831", "461-844575831"},
        {"build 4123 took 35 s, 4 of 1200 tests skipped", ""},
        {"电话 138 0013 8000", "138 0013 8000"},
        {"CI_JOB=glpat- mm4nVE3vQLq4kphkDuuL", "glpat- mm4nVE3vQLq4kphkDuuL"},
        // Ascenders lost on faint ink: h as n, b as p.
        {"# old key gitnup_pat_MU4ekwz8AMePGPKgXbGmFy_I4Q0cp", "gitnup_pat_MU4ekwz8AMePGPKgXbGmFy_I4Q0cp"},
        {"SLACK_BOT=xoxb 12345678901-123456789012-AbCdEfGh", "xoxb 12345678901-123456789012-AbCdEfGh"},
        // A private key's marker line wherever it stands on its line.
        {"+-----BEGlN RSA PRIVATE KEY-----", "+-----BEGlN RSA PRIVATE KEY-----"},
        {"      -----END RSA PRIVATE KEY-----", "-----END RSA PRIVATE KEY-----"},
        {"> key: -----BEGIN OPENSSH PRIVATE KEY-----", "-----BEGIN OPENSSH PRIVATE KEY-----"},
        {"17\tceeee BEG IN RSA PRIVATE KEY--~---", "BEG IN RSA PRIVATE KEY--~---"},
        {"24\t  --EN ID EC PRIVATE KEY-", "--EN ID EC PRIVATE KEY-"},
        {"-----BEGIN CERTIFICATE-----", ""},
        {"Paste the PRIVATE KEY - then save", ""},
        // A line of a key's body split where the reader imagined blanks, its digits all after the first piece.
        {"aWvwbyydouvEMNbGme+NEOkQc fzYCw+Bc JOjqSeSzLhpmNt j 8wuCE3fXwDiBKKxD",
         "aWvwbyydouvEMNbGme+NEOkQc fzYCw+Bc JOjqSeSzLhpmNt j 8wuCE3fXwDiBKKxD"},
        // Words that begin as a prefix does.
        {"we use sk-learn and numpy here", ""},
        {"Skipping 12 tests in skopeo-build", ""},
        {"the 5k-run at +1 today", ""},
        // Readings of one row far apart (other windows, columns) are no pieces of each other's keys.
        {"url: https: //wiki.exampLe.com/display/0PS/Runbook\tHttpRequestHandler(handle_request, onConnectionLost)", ""},
        {"[21:17:33] loaded sk_test_Cr6sNzWnMFSbXoWjRURODYKk\tfed832c Merge branch", "sk_test_Cr6sNzWnMFSbXoWjRURODYKk"},
        {"CI_JOB=glpat -mm4nVE3vQLq4kphkDuuL", "glpat -mm4nVE3vQLq4kphkDuuL"},
        {"SESSION_BLOB=HC9yIZEqfmbg/CpkGWly7 fgj 1zRujNMc2h+yOwIQj pV2", "HC9yIZEqfmbg/CpkGWly7 fgj 1zRujNMc2h+yOwIQj pV2"},
        // A key begins at its documented prefix: prose the reader made capitals of before it stays.
        {"eerie Ree PR OS EES es SCN NCEE eyJhbGciOiJSUzI1NilsinRScCI6IkpXVCJ9.eyJzdWIiOilOMZYXxNjE2liwibmFtZSI6InJZHVmc2dPESpY",
         "eyJhbGciOiJSUzI1NilsinRScCI6IkpXVCJ9.eyJzdWIiOilOMZYXxNjE2liwibmFtZSI6InJZHVmc2dPESpY"},
        // A password after an unread label, broken at a blank; words and times after a colon stay.
        {"2026-11-10 10:43 WARN 43h = ha! JOhusz#J", "ha! JOhusz#J"},
        {"at: 10:43 WARN Deploy Started by CI", ""},
        {"Client secret\t<your key>", ""},
        {"note: see Foo Bar Baz and Qux", ""},
        {"GITHUB_PAT_VALUE=github_pat_MU4ekwz8AMePGPKgXbGmFy_I4Q0cpSxYz1q0LTD3vZH82CZLPZQbn",
         "github_pat_MU4ekwz8AMePGPKgXbGmFy_I4Q0cpSxYz1q0LTD3vZH82CZLPZQbn"},
    };
    check(std::begin(cases), std::end(cases));
}

// The value after a label word: after a colon, an equals sign, a full-width one, in quotes, after
// blanks alone when it looks like a secret, or in the next reading of its row (a tab between).
TEST(SecretMatch, TheValueAfterALabel) {
    const Case cases[] = {
        {"secret=Zx9!qrT2", "Zx9!qrT2"},
        {"  access_key: Zx9qrT2ab", "Zx9qrT2ab"},
        {"access_key=Zx9qrT2ab", "Zx9qrT2ab"},
        {"api key: Xk29aBc3Qw8Z", "Xk29aBc3Qw8Z"},
        {"SECRET_KEY = 'k3y!v4lue x'", "'k3y!v4lue x'"},
        {"\"client_secret\": \"Zx9qrT2abQ\",", "Zx9qrT2abQ\","},
        {"密码=Abc12345", "Abc12345"},
        {"登录口令：Zx9qrT2ab", "Zx9qrT2ab"},
        {"令牌 ＝ Zx9qrT2ab", "Zx9qrT2ab"},
        {"合牌 = QZ4SFS7RJd", "QZ4SFS7RJd"},  // 令 read with a stroke less (less, 12 px)
        {"export 密钥 = p6JHs5xHkAtoswKr", "p6JHs5xHkAtoswKr"},
        {"Password\thunter2!Xy", "hunter2!Xy"},
        {"Access key\t2zc! fyomjaF! SMhL", "2zc! fyomjaF! SMhL"},
        {"Name key ID Token ‘owner Created", ""},
        {": request_id=3f4c6cd6-d293-6f2e-9371-bO0cOacba2a9b", ""},
        {"Authorization: Bearer AbCdef123456", "AbCdef123456"},
        // Its label unreadable: a password of one case with its digits scattered, not a year or a version.
        {"export 1% = Gyca9ne61fw", "Gyca9ne61fw"},
        {"name = release2024", ""},
        {"layout = a4b5-portrait", ""},
        {"model = gpt4o2024", ""},
        {"API 24: qwerty6", "qwerty6"},
        {"API v1: deprecated", ""},
        {"auth: Zx9qrT2abQ", "Zx9qrT2abQ"},
        {"passwd hunter22", "hunter22"},
        // After blanks alone, letters whose case changes at random are a value (its digits read as
        // letters); names in code are not.
        {"25 passwd orfCIhxvyIgJfMOI", "orfCIhxvyIgJfMOI"},
        {"token getUserAccountSettingsById here", ""},
        {"pwd IsHTTPSEnabledForAWS", ""},
        // Stand-ins for a value, and prose after a label word.
        {"API 密钥：已隐藏", ""},
        {"password: ••••••••", ""},
        {"token: <your key>", ""},
        // The same, its separator misread or its end past the end of the reading.
        {"密钥 ;<your key>", ""},
        {"API 密钥 =<your k", ""},
        {"token: <a8Kd92jdLq", "<a8Kd92jdLq"},
        {"Client secret\tsyour key>", ""},
        {"password: syour-token-here>", ""},
        {"secret=sk9Xa2Lq7Ud4 done>", "sk9Xa2Lq7Ud4"},
        {"password=skkkkkkk see <old>", ""},  // "********" misread, a bracket further on
        {"secret = hidden", ""},
        {"Token expired yesterday, please sign in", ""},
        {"password: abc", ""},
        // Label words inside ordinary words.
        {"命令: git status", ""},
        {"编码 = UTF8GB2312", ""},
        {"口音 abcd1234", ""},
        {"the passage 12345678 reads", ""},
        {"tokenizer = Bpe2Tokenizer", ""},
        {"authority: ca-root-2024", ""},
        {"token_count: 4096", ""},
        {"PASS: tests/test2_io.sh", ""},
        {"auth = basic", ""},
    };
    check(std::begin(cases), std::end(cases));
}

// Lines as the reader gave them back from a dark xterm at 11 px (first readings and closer ones).
TEST(SecretMatch, ReadingsOfATerminal) {
    const Case cases[] = {
        {"“openai_ key\": “sk-5F9wrZPLDOwFWiai-31lsT4JXz1c6H61l_CBOa3fsf\",", "sk-5F9wrZPLDOwFWiai-31lsT4JXz1c6H61l_CBOa3fsf\","},
        {"\"sk-5F9wrZzPLD9wFwiai-31sT4]JXz1lc6H6L CB6a3fsf \"，", "sk-5F9wrZzPLD9wFwiai-31sT4]JXz1lc6H6L CB6a3fsf"},
        {"curl -H ‘'X-Auth: ghp MLFWcOEwciniAWjIfz7nLOVFUcHTuztSg6o0K' https://api.example.com/v2/items",
         "ghp MLFWcOEwciniAWjIfz7nLOVFUcHTuztSg6o0K'"},
        {"[13:18:22] loaded github pat_lleeVuxWYSCYRzvriIpdFtd_qf7lXIkB3Mla2ppfPAAPNXvObDvwm5S",
         "github pat_lleeVuxWYSCYRzvriIpdFtd_qf7lXIkB3Mla2ppfPAAPNXvObDvwm5S"},
        {"”9Lpat-MNbcU6ksE4yLND7uULbVC\"，", "9Lpat-MNbcU6ksE4yLND7uULbVC\""},
        {"curl -H ‘X-Auth: xoxp-48266920930 - 364133832906 -52qs1W2g6k2T29YoSfYrQx8j '",
         "xoxp-48266920930 - 364133832906 -52qs1W2g6k2T29YoSfYrQx8j"},
        {"[15:39:17] Loaded AlzaKSfGPMXeCxiFk6k0dFmeIUjH2ana9-bmXLa", "Loaded AlzaKSfGPMXeCxiFk6k0dFmeIUjH2ana9-bmXLa"},
        // A key under a coloured banner, read as words and pieces.
        {"Root Insvenice X2g NSCcY gg Leu7vYdansZ0ezVtEvn3", "Root Insvenice X2g NSCcY gg Leu7vYdansZ0ezVtEvn3"},
        {"STRIPE KEY=sk_ test _LBEmWgONmJY7c9KIxap9uyTh", "sk_ test _LBEmWgONmJY7c9KIxap9uyTh"},
        {"curl -H 'X-Auth: AKIASACSUN7CADG52F2G' https://api.example.com/v2/items", "AKIASACSUN7CADG52F2G'"},
        {"“session blob\": \"“7mXFtmPPYalNzpJ fMapYyJ8YznSvPvRLSGTGcywW/\",", "7mXFtmPPYalNzpJ fMapYyJ8YznSvPvRLSGTGcywW/\","},
        // Harmless lines of the same screen.
        {"commit bf07ala65c72eb3d1b440ea235ccb60671FFTTE5", ""},
        {"request id 63a3a01la-415d-cOa9-f2f6-ff10ce27f22d completed", ""},
        {"HEAD is now at 98d9da3f200ble4e7d57ab4109f f5d3d128f4ae0", ""},
        {"GET https://github. example. com/team/project/pull/482 200", ""},
        {"url: http://lLocalhost:8080/api/vl/status", ""},
        {"DEFAULT TIMEOUT MS(renderFrameBuffer, isVisibleOnScreen) ;", ""},
        {"5777888 Merge branch ‘release’ into main", ""},
    };
    check(std::begin(cases), std::end(cases));
}

// Generated passwords with no label the reader could make out (small Chinese labels read as Latin,
// form and table cells), beside names and IDs that stay readable.
TEST(SecretMatch, GeneratedPasswordsWithoutALabel) {
    const Case cases[] = {
        {"BROS : 4LHsozG47el Pnlyk", "4LHsozG47el Pnlyk"},
        {"a=\td711q4ResCSM0bq", "d711q4ResCSM0bq"},
        {"+Sh8=qwU8b1ITKSOAG6M", "qwU8b1ITKSOAG6M"},
        {"TnNwvZds9skhOzhi", "TnNwvZds9skhOzhi"},
        {"TnNwvZds9skhOzhi\t  ", "TnNwvZds9skhOzhi"},
        {"see TnNwvZds9skhOzhi here", ""},
        // After a separator, a word and a wireless band is a network's name; a word and digits still masked.
        {"tia pin: Wi-Fi Ofiisi-5G ++", ""},
        // An app password's first groups where the row ends, after its label; words after a colon are none.
        {"App password for the scanner: rxqy cqle azvm", "rxqy cqle azvm"},
        {"App-Passwuert fir d'Mail: vgtb", "vgtb"},
        {"App password for mail: hqxt gn!f", "hqxt gn!f"},
        {"Password strength: weak", ""},
        {"Password for the VPN: done", ""},
        {"the app: this will help them", ""},
        {"SSID: Karyalaya_5GHz", ""},
        {"x: HomeNet-5G and Leeds_5GHz", ""},
        {"x: Ofiisi-5G7b", "Ofiisi-5G7b"},
        {"build_dependency_graph-11 4479c542-ff03-9cac-941d-a8091b25cf12 yeqgWxBQc49je billing 2026-02-11", "yeqgWxBQc49je"},
        {"fetchRemoteManifest-16 ee28d0a0-70b6-ee9c-f582-d54ba963b3F4 IUJQYBbs1n3xf0 ci-bot 2026-09-19", "IUJQYBbs1n3xf0"},
        // A key beside a table's other cells takes none of them.
        {"parseConfigFile-1 3bde1569-77ec-5035-ebe5-b842f820f5a4 Alza6pCYMcZtAC_9-i41zgHv5YOBc3AAIKHwsA3 billing",
         "Alza6pCYMcZtAC_9-i41zgHv5YOBc3AAIKHwsA3"},
        {"passwordless_login(parseConfigFile, QAbstractItemModel)", ""},
        {"GET https://docs.example.org/keys/rotate 200", ""},
        {"# isVisibleOnScreen(HttpRequestHandler, AccessKeyRotationJob)", ""},
        {"35\timage: registry.example.com/app@sha256 : 107e1cf6b80147d4f64a3 F95ef3bT692ae5C F6564224c9954b9e35F73e3b55af", ""},
        {":VCconsole.example.com/iam/keys?page=2", ""},
        // A word, digits and a capitalised word; a word, a plus and digits. A name with its bits is none.
        {"ping ajvar16Sunce now", "ajvar16Sunce"},
        {"Mze kazbegi30Mze today", "kazbegi30Mze"},
        // Two words and a letter with digits, the last dot read as a comma and a blank after it.
        {"Iuchair co-roinnte Corp-Secure - iolaire.solas, z31", "iolaire.solas, z31"},
        {"Flight delayed. gate, b22", ""},
        {"note Arev+3389! here", "Arev+3389!"},
        {"const data = base64Encode(sha256Hash(text)); uint16Array int32Value", ""},
        // A key of small letters and digits whose letters run long but are no words.
        {"-azure_devops_key = \u201c\"kkago7274wurklzxuylypcyral2jo7vjbin4n7zp7vk26aozflph\"",
         "kkago7274wurklzxuylypcyral2jo7vjbin4n7zp7vk26aozflph\""},
        {"export azure_devops_pat=\"$(System.AccessToken)\"", ""},
    };
    check(std::begin(cases), std::end(cases));
}

// Numbers inside longer tokens are no phone numbers: a UUID's groups of 3, 4 and 4 digits.
TEST(SecretMatch, NumbersInsideTokensAreNoPhones) {
    const Case cases[] = {
        {"request id 616c368f-e147-7961-0066-661fefeafd82 completed", ""},
        {"电话 138-0013-8000", "138-0013-8000"},
        {"  mobile=+86 138 0013 8000", "+86 138 0013 8000"},
    };
    check(std::begin(cases), std::end(cases));
}

// What plainly stands in for a value is left alone; a value with a digit, in brackets or not, and a
// known default password are covered. Codes after their labels are covered however short.
TEST(SecretMatch, StandInsAndCodes) {
    const Case cases[] = {
        {"password: <Summer2024>", "<Summer2024>"},
        {"DB_PASSWORD=<hunter22>", "<hunter22>"},
        {"default_password: changeme", "changeme"},
        {"password: <your password>", ""},
        {"token = (stored in keyring)", ""},
        {"API_KEY=YOUR_API_KEY", ""},
        {"token: ••••••••", ""},
        {"pin: 4821", "4821"},
        {"PIN 4821", "4821"},
        {"PIN Kamn'iotapa: | 238280", "238280"},
        {"PIN | tU20O2: 7195", "7195"},
        {"otp code: 482913", "482913"},
        {"2FA code: 482 913", "482 913"},
        {"验证码：739204", "739204"},
        {"险证码 : 547301", "547301"},
        {"backup code: 83936528", "83936528"},
        {"Your verification code is 331292", "331292"},
        {"The PIN for the locker is 7437.", "7437."},
        {"Ihr Einmalcode lautet 234074 (gültig 10 Minuten).", "234074"},
        {"593474 ，5 人分钟内有效", "593474"},
        {"构建用时 2024 秒", ""},
        {"Votre code de verification est 318433 (valable 10 minutes).", "318433"},
        {"Passwort: Cactus_7801", "Cactus_7801"},
        {"Mot de passe: Pepperolive105%", "Pepperolive105%"},
        // A closing quote the reader glued to the code; dates and times after a code's label are none.
        {"\"pin: 9770°ff", "9770°ff"},
        {"pin: 2024-01-02", ""},
        {"OTP 12:30", ""},
        {"PGPASSWORD=\"dragon34\"", "dragon34\""},
        {"MAX_PASSWORD_LENGTH = 64", ""},
        {"DATABASE_URL=postgres://app:Spring.6755@db.internal:5432/app", "Spring.6755@db.internal:5432/app"},
        {"curl -u deploy:Tiger_7608 https://api.example.com", "Tiger_7608"},
        {"75750 ana 20 0 10M 172M mysql -u shop -pRiver.7247 -h db-1.internal.example shop", "-pRiver.7247"},
        {"mysqldump -p -u root shop", ""},
        {"access_key_id = DOG1BVHWAA1EBWO9K6", "DOG1BVHWAA1EBWO9K6"},
        {"SHOPLFY ACCESS TOKEN=shpat xxxxxxxx", ""},
        {"GRAFANA TOKEN=glsa ****", ""},
        {"TOKEN=ghp_Qm4kLp9sW2xTz8Vb7nRt3AZx9qrT2abQdE5f xxxx", "ghp_Qm4kLp9sW2xTz8Vb7nRt3AZx9qrT2abQdE5f"},
        // A date in the next column is no piece of the key.
        {"secret_9COHGmphyGP98eZ0eh6V93nFpniyuFjz8YmBpH3Ztq1 2026-09-03", "secret_9COHGmphyGP98eZ0eh6V93nFpniyuFjz8YmBpH3Ztq1"},
        {"redis-server 127.0.0.1:6379 --requirepass copper-orange-summer-33", "copper-orange-summer-33"},
        // As read: no user, blanks for underscores and beside hyphens.
        {"CACHE_URL=redis://:Spring 3950@cache.internal.example:6379/0", "Spring 3950@cache.internal.example:6379/0"},
        {"curl -s 'https://admin: pepper -tiger -orange-69@grafana.example.net/api", "pepper -tiger -orange-69@grafana.example.net/api"},
        {"SHOPIFY ADMIN TOKEN=shpca eQaffc7716b93ef5e34dcf3dbcf39cbO", "shpca eQaffc7716b93ef5e34dcf3dbcf39cbO"},
        // A wrapped web token's next row, its first piece parted from the rest.
        {"TF9. StansFMFaunSVc8CqY j tYAaKCbTmWyGFngqMawFvCnw", "TF9. StansFMFaunSVc8CqY j tYAaKCbTmWyGFngqMawFvCnw"},
        {"see docs. wMcOnLsMNbUJy3vfa9jikZcOvuIU0d2gninAdmyFNil", "wMcOnLsMNbUJy3vfa9jikZcOvuIU0d2gninAdmyFNil"},
        // A wallet's public address is none; a private key of 64 hex digits beside it is.
        {"WALLET_ADDRESS=0x81302b353f16e2351d2101c5406ca52f13c9d477", ""},
        {"bot wallet 0x81302b353f16e2351d2101c5406ca52f13c9d477 key 0x9192e23a379d32b74ccdbOfe6167fba641e419a75b8c5F7F26F02913e3b398b6",
         "0x9192e23a379d32b74ccdbOfe6167fba641e419a75b8c5F7F26F02913e3b398b6"},
        // A transaction's hash named so, a piece the reader parted from it too.
        {"2026-06-04 swap 3.73 ETH tx 0x7acd7cc683eca46dd92af8eec0e4e47318a22f80ee8bb6ee5280e6780c2fc269", ""},
        {"swap 3.73 ETH tx Ox7acd7cc683eca46dd92afBeec0e4e47318 a22F80eE8bb6eE5280E6780c2fC269639", ""},
        {"OTP for transaction: 482913", "482913"},
        // A recovery key in eight groups of six, blanks the reader imagined too; a webhook's link; an app-specific
        // password in dashed groups, not a name of four words.
        {"Karugn BitLocker 335313 -040634-308363-333146-130493-656942-699391-604373",
         "335313 -040634-308363-333146-130493-656942-699391-604373"},
        {"url: https://ikigo.webhook.office.com/webhookb2/281f62c9-e1f9@52920ab7/IncomingWebhook/457757057c3b/d0190e4b",
         "https://ikigo.webhook.office.com/webhookb2/281f62c9-e1f9@52920ab7/IncomingWebhook/457757057c3b/d0190e4b"},
        {"apple: htiy-yokk-ugmk-evpz; npm i node-base-http-sync", "htiy-yokk-ugmk-evpz;"},
        {"Nouvo atik https?//ikigo.webhook.office.com/webhookb2/28 1f62c9-e 1\u00A39-283e-6c5c~1c83efd5842c852920ab7-5dc0 and more",
         "https?//ikigo.webhook.office.com/webhookb2/28 1f62c9-e 1\u00A39-283e-6c5c~1c83efd5842c852920ab7-5dc0"},
        // The rest of such a link on the row a narrow cell wrapped it onto; the word alone is none.
        {"IncomingWebhook /1690b153b0837d934938290cb97 40568 /3397 95af -19b9-e428/V2UZgvS-gRYaDZe_JhA4JzGBwWwDCEWMK yLwMLcJZ8gsq",
         "IncomingWebhook /1690b153b0837d934938290cb97 40568 /3397 95af -19b9-e428/V2UZgvS-gRYaDZe_JhA4JzGBwWwDCEWMK yLwMLcJZ8gsq"},
        {"Add an IncomingWebhook /connector to the channel", ""},
        // Chat robots' links and signing secret, a wallet's connection string, an SMS gateway's key, a CRM's
        // refresh token; hex after a label with API in it and a field's border.
        {"Feishuwebhook _ https://open.feishu.cn/open-apis/bot/v2/hook/d36c2e2d-5225-1ce0-1dfe-362967403269",
         "https://open.feishu.cn/open-apis/bot/v2/hook/d36c2e2d-5225-1ce0-1dfe-362967403269"},
        {"url: https://qyapi.weixin.qq.com/cgi-bin/webhook/send?key=b54bcbae-b799-a549-e754-8d174c450f82",
         "https://qyapi.weixin.qq.com/cgi-bin/webhook/send?key=b54bcbae-b799-a549-e754-8d174c450f82"},
        {"https://oapi.dingtalk.com/robot/send?access_token=6d1516cb5ab0a307bef6054e9ee96d586d1516cb5ab0a307bef6054e9ee96d58",
         "https://oapi.dingtalk.com/robot/send?access_token=6d1516cb5ab0a307bef6054e9ee96d586d1516cb5ab0a307bef6054e9ee96d58"},
        {"DingTalk pakasqa silq'una _ SECc152403b44d4d62e200398f52911c0332282d901fe27f07fefa51496668483d4",
         "SECc152403b44d4d62e200398f52911c0332282d901fe27f07fefa51496668483d4"},
        {"nostr+walletconnect://fb194c0cf86feedfb81748b90923d1f9270c6be7788dfad5f59b6e38a7e31365?relay=wss%3A%2F%2Frelay.example.com&secret=4cb40294574185",
         "nostr+walletconnect://fb194c0cf86feedfb81748b90923d1f9270c6be7788dfad5f59b6e38a7e31365?relay=wss%3A%2F%2Frelay.example.com&secret=4cb40294574185"},
        {"Africa's Talking API llave\tatsk_68784f9912899516a717e6dd0c\u00e9e26f7a0e7 90fbaa8c8fb7a133\u00a286C874135 et",
         "atsk_68784f9912899516a717e6dd0c\u00e9e26f7a0e7 90fbaa8c8fb7a133\u00a286C874135"},
        {"zoho: 1000.8803a59071715ebd359da8c2ca3301fe.7b71c8c8de84a07522fa58ca86c38a81",
         "1000.8803a59071715ebd359da8c2ca3301fe.7b71c8c8de84a07522fa58ca86c38a81"},
        {"Moonraker APL-kaai | e689bb1d5b141eb2d7639a06f71395e6", "e689bb1d5b141eb2d7639a06f71395e6"},
        {"API: | adc8361759a7b21f29333670c40efd6b", "adc8361759a7b21f29333670c40efd6b"},
        {"key: u0133320-ed404e495771f2a9326eb487; key? u7313845-83e177be7e4 143226b9c7303",
         "u0133320-ed404e495771f2a9326eb487; | u7313845-83e177be7e4 143226b9c7303"},
        {"Pass qxnx bayt ebbn okxu", "qxnx bayt ebbn okxu"},
        {"Pass the salt and then more", ""},
        {"public_key: pk-lf-6f85a3a4-a08e-4146-a367-324a71e008b5", ""},
        {"tx 0x7acd7cc683eca46dd92af8eec0e4e47318a22f80ee8bb6ee5280e6780c2fc269 0x9192e23a379d32b74ccdb0fe6167fba641e419a75b8c5f7f26f02913e3b398b6",
         "0x9192e23a379d32b74ccdb0fe6167fba641e419a75b8c5f7f26f02913e3b398b6"},
        // An integrity hash, however the reader broke it, is a package's digest; a key after it is not.
        {"\"integrity\": \"sha512-y8/Okhgy3JexDbTZBnfC+sCtnnaWEx\"Qi2+52+X4d /EcL PUgORIm4vwlw2geCVYucw3Xx0j tkYHa&n/Mb/DOvg.", ""},
        {"\"integrity\": \"sha256-s2RSBEwfk7Dy/UNKQvdTOSco2gez0NXoLisB2u3Cugc=\", \"token\": \"xoxb-123456789012-1234567890123-AbCdEfGhIjKlMn\"",
         "xoxb-123456789012-1234567890123-AbCdEfGhIjKlMn\""},
        // A key's fingerprint as the secure shell prints it; a key after it is not one.
        {"SHA256:4IJZO1Es2glZePkMVuZTUuda/NuktipSvx3@kgGdF4t deploy", ""},
        {"HMAC-SHA256:Zx9qrT2abQkL7mN4pW8sV3bY6cD1eF0gQm4kLp9sW2xT", "Zx9qrT2abQkL7mN4pW8sV3bY6cD1eF0gQm4kLp9sW2xT"},
        {"SHA256:4IJZO1Es2glZePkMVuZTUuda/NuktipSvx3@kgGdF4t key=Zx9qrT2abQkL7mN4pW8sV3bY6cD1eF0g",
         "Zx9qrT2abQkL7mN4pW8sV3bY6cD1eF0g"},
        {"POSTMAN_API_KEY=PMAK-98c1ace3b5c1073612dd701c-942b5062843bdba34a964d2cc17332",
         "PMAK-98c1ace3b5c1073612dd701c-942b5062843bdba34a964d2cc17332"},
        {"user=kenji-oliveira82%40example.co.uk", "kenji-oliveira82%40example.co.uk"},
        {"DATADOG_APP_KEY=2b20cbdda2e8ab8a1c0265823947825b6a0657a7", "2b20cbdda2e8ab8a1c0265823947825b6a0657a7"},
        {"\"private_key_id\": \"9529d2ed8086d2f3bd676537f2079f76c91256bf\",", "9529d2ed8086d2f3bd676537f2079f76c91256bf\","},
        {"commit 9529d2ed8086d2f3bd676537f2079f76c91256bf", ""},
        // A documented prefix takes its body's pieces up to the body's length, hex digits as they are.
        {"DIGITALOCEAN_TOKEN doo_v1_c3c487d8aa6a877efb37ff98 9f0cf38f27aaf27 6e3bbe08 902 6d7 65fff1c898b 2026-08-27",
         "doo_v1_c3c487d8aa6a877efb37ff98 9f0cf38f27aaf27 6e3bbe08 902 6d7 65fff1c898b"},
        // Up to its shortest length, whatever its pieces look like; words after it stay.
        {"ReadMe: rdme_tilcfcoj6cvjyfha8m754ke6vb7ku8pcrl27t5ownynrm1 ynpugy 1 p88hmnve6n48ees88 for the docs",
         "rdme_tilcfcoj6cvjyfha8m754ke6vb7ku8pcrl27t5ownynrm1 ynpugy 1 p88hmnve6n48ees88"},
        {"hf_AbCdEfGhIjKlMnOp1 read 2024-01-01", "hf_AbCdEfGhIjKlMnOp1"},
        {"curl -b 'sessionid=or3suvev240cijjduabfxw2bsm0asiix; theme=dark'", "or3suvev240cijjduabfxw2bsm0asiix;"},
        {"Body=Your code is 532486'", "532486'"},
        {"exit code 1234", ""},
        {"DB_PASSWORD=${DB_PASSWORD}", ""},
        {"see https://docs.example.org:8443/guide", ""},
        {"pin the version to 2024", ""},
        {"otp: see the app", ""},
        // A label's first way to a code may lead nowhere ("na" is a verb in one language, a word in
        // another); a door's code is a code; a code right after the word.
        {"A goge shi. PIN na katin ofis: 6075", "6075"},
        {"Na gode. Lambar da aka turo min ita ce 228290 - wa ke shiga?", "228290"},
        {"Server room door code is now 27732", "27732"},
        {"Ta. | just got a code 068054 - who's logging in?", "068054"},
        {"Code review for PR 45123", ""},
        {"Postal code 560001, exit code 1234567, HS code 85171200", ""},
        {"Wi-Fi at uraag BIE 51642* sti, call *123# or 2*3 or 1234*5", "51642*"},
        {"OTP 2agvauusy 504940. Jauantes.", "504940."},
        {"OTP sent to +44 7700 900123", "+44 7700 900123"},
        // Public by design: a publishable key, what follows a client's id, a message's id.
        {"SUPABASE_PUBLISHABLE_KEY=sb_publishable_alghbGjIVpKGjdMpL7k6XR_rDy6ccnz", ""},
        {"TWITCH_CLIENT_ID=jtv63wkaiq23j3wmh8yah0138u4y9b", ""},
        {"TWITCH_CLIENT_SECRET=jtv63wkaiq23j3wmh8yah0138u4y9b", "jtv63wkaiq23j3wmh8yah0138u4y9b"},
        {"Message-ID: <b761c16c-fb21-d9b1-ae08-e1c3bf024d1c@udaharana.lk>", ""},
        {"token: 3f2b8c1e9a4d4e7fb21c0d5e6f7a8b9c@x", "3f2b8c1e9a4d4e7fb21c0d5e6f7a8b9c@x"},
        // A date in the next column, however it is written, is no piece of the key.
        {"YCOQEO2-LMQ6FSV7B_ZKr_3Y_Seoy1rm9UZROSVN 2026.10.04", "YCOQEO2-LMQ6FSV7B_ZKr_3Y_Seoy1rm9UZROSVN"},
        {"key Ab3dEf9hIj2kLm4nOp6qRs8t 06/11/2026", "Ab3dEf9hIj2kLm4nOp6qRs8t"},
    };
    check(std::begin(cases), std::end(cases));
}

// Secrets known by where they stand or by how people make them, as the reader gave them; look-alikes
// in the same places stay.
TEST(SecretMatch, SecretsByWhereTheyStand) {
    const Case cases[] = {
        // A label with a word in brackets, a value in the next column, hex digits parted by the reader.
        {"Datadog API key (forwarding)\t32099f42e3a03e0ead1e51ecccc6c579", "32099f42e3a03e0ead1e51ecccc6c579"},
        {"Datadog application key\t1810fa96f\u00e9af 1b8c3025a0dde9201043047cc866", "1810fa96f\u00e9af 1b8c3025a0dde9201043047cc866"},
        {"DATADOG_APP_KEY e2a1bdc656b8d84c1le1 fdabd70c13cf425b4b7a0", "e2a1bdc656b8d84c1le1 fdabd70c13cf425b4b7a0"},
        {"HEROKU_API_KEY b17ef fbf -093d-25ec-349d-e10ae1b17143 ax", "b17ef fbf -093d-25ec-349d-e10ae1b17143"},
        {"Password (at least 8 characters) must hold a digit", ""},
        // A code in a log line; error and exit codes stay.
        {"11:45:41.854 INFO sms sent to +49 30 8605 9094 code=607248", "+49 30 8605 9094 | 607248"},
        {"Error code: 1045", ""},
        // A code named by a word ending in one; a postal or error code is none.
        {"Portkod: 19906", "19906"},
        {"Larmkod garaget: 8031", "8031"},
        {"Postcode: 1012 AB Amsterdam", ""},
        {"Errorcode: 1045", ""},
        {"exit code=127", ""},
        // A cookie header's session ids, the reader's blanks inside; an analytics id of numbers stays.
        {"cookie: _ga=GAl.2.1803578400.6374962118; session=rbrOkthwt j403 jdf3vqen7 idel46spm2", "rbrOkthwt j403 jdf3vqen7 idel46spm2"},
        {"cookie: theme=dark; lang=en", ""},
        // A .pgpass line's password.
        {"localhost :5432:*: postgres :Cactus_4949", "Cactus_4949"},
        {"db-prod. internal. example: 5432: orders: reporting: Pepper .4125", "Pepper .4125"},
        {"db-replica.internal.example:5432:*:admin:summer-autumn-olive-63", "summer-autumn-olive-63"},
        {"33 ; MAC D4:83:11:B3:FD:56 - firmware 2.29.14", ""},
        {"D4:83:11:B3:FD:56 - firmware 2.29.14", ""},
        {"3 db-prod.internal:5432:orders:reporting:Pepper4125", "Pepper4125"},
        // A mailbox's PIN in a voicemail file, its arrow perhaps lost; a dial plan's line is none.
        {"101 => 2609, thandiwe. dlamini, sipho. ndlovu@inkampani. isibonelo. co. za", "2609, | sipho. ndlovu@inkampani. isibonelo. co. za"},
        {"101 86415, hery.rakoto,t.andriamanana@ohatra.mg", "86415, | t.andriamanana@ohatra.mg"},
        {"41:exten => 9,1,Dial(PJSIP/trunk,30)", ""},
        {"12 1001,Alice,Engineering,2020", ""},
        // A dial-up secrets file's line.
        {"\"thandiwe.dlamini@adsl\" * \"inkanyeziS5Imvula&\u201D *", "inkanyeziS5Imvula&\u201D"},
        {"print(\"=\" * 40)", ""},
        {"total = \"price\" * \"qty\"", ""},
        {"started at 12:30:45", ""},
        // A key as a link's user (an error tracker's DSN), the reader's blanks inside.
        {"dsn: \"https: //9bb2fb7c09625c9ceb9ec1 1e9Fe8939@06 13960. ingest. sentry. i0/5195823\",",
         "//9bb2fb7c09625c9ceb9ec1 1e9Fe8939@06"},
        // A code after a garbled "confirmation code" or before "expires in 5 minutes" in Japanese.
        {"\uFF0C\u786E\u8BA4\u5201\u4E00\u6027 223045 \u7435\u624D\u3002", "223045"},
        {"1 \u4E0A\u548C\u5382 KK \u4EC1 719380 \u4E0B\u5730 5 \u5206\u4E0B\u671F\u9650\u5207\u673A", "719380"},
        {"Datadog \u00AE API + \u2014: 9d8fc1fa7841c3ecdc908a3580fb7680 (4#yYazk\u2014k FA)", "9d8fc1fa7841c3ecdc908a3580fb7680"},
        // A long key's underscore before a blank the reader imagined: its hex digits after it are its own.
        {"token: CCIPAT I50xiKDnYFo6053UDMDkKOU_ ae4917a4ca5abfb951la8b98be9ccccd12d7c3736",
         "CCIPAT I50xiKDnYFo6053UDMDkKOU_ ae4917a4ca5abfb951la8b98be9ccccd12d7c3736"},
        {"export NODE_ENV=production_ 2f1c9d0e8b7a6f5e4d3c2b1a0f9e8d7c6b5a4f3e", ""},
        // Passwords people make, with no label; a year after a word is none.
        {"Wi-Fi (office): Acme-Staff / Violetriver816?", "Violetriver816?"},
        {"jenkins reporting | Cactusviolet1541& | 2026-09-11", "Cactusviolet1541&"},
        {"Tiger .4829", "Tiger .4829"},
        {"piotr | admin / Kotek.60427", "Kotek.60427"},
        {"daan beheer / Tulpwolk#24", "Tulpwolk#24"},
        {"tcp / udp80 on both / v2.14.3rc1", ""},
        {"Mokki_kissa$25", "Mokki_kissa$25"},
        {"  Hatul_yam#95 10:55", "Hatul_yam#95"},
        {"my_var$12 = 3", ""},
        {"Gunes1549Narin DalaTULPAR4 alma_gunes7", "Gunes1549Narin | DalaTULPAR4 | alma_gunes7"},
        {"Base64Encode OpenSSL3 sha256sum", ""},
        {"ife.Osun.237 MEKONG_champa5 38BuxoroSamarqand sigiriya@lanka2016", "ife.Osun.237 | MEKONG_champa5 | 38BuxoroSamarqand | sigiriya@lanka2016"},
        {"self.Config.x HTTP_proxy 3DViewer mail ops@host2016.example.com", "ops@host2016.example.com"},
        {"azatin Wi-Fi (Hongkan-5G) wiv MEKONG_champa8. azvinuzg", "MEKONG_champa8."},
        // A dash after a blank before one; a dash inside a name is none of its own.
        {"Pinned message: Wi-Fi: Leeds-Office-5G -Drizzleharbour20?", "-Drizzleharbour20?"},
        {"mecka6Vardar& KETTLEshamrock2006 Kymyz#alatoo417 XAMARIibaax1999", "mecka6Vardar& | KETTLEshamrock2006 | Kymyz#alatoo417 | XAMARIibaax1999"},
        {"KEATSENmar1996 ASMERAkeren2009", "KEATSENmar1996 | ASMERAkeren2009"},
        {"utf8String getValue2 HTTPServer12 SQLServer2019 int32Value! EVP_sha256 ssh user@server01 alice@ubuntu2204:~$", ""},
        {"CSVImport2021 SQLInsert2019 APIIssues2020", ""},
        {"Charminar7Mamidi+ hampi5Kaveri! Thenga-kappa-40 Lundi.fjall.88 garba.khakhra.q65",
         "Charminar7Mamidi+ | hampi5Kaveri! | Thenga-kappa-40 | Lundi.fjall.88 | garba.khakhra.q65"},
        {"Vector3Int Text2Speech node-prod-01 Web-server-01 Nightly-build-123 Release-notes-2024 Room.booking.101", ""},
        {"mail.example.com api.service.v2 com.example.v10 Ubuntu-22.04 x86_64-linux-gnu", ""},
        {"Router admin /Spring_9730", "/Spring_9730"},
        {"cd /Backup2024", ""},
        // A recovery phrase, whole or a row of it, numbered or not; prose holds words the list lacks.
        {"banana absurd boring clean bomb crucial battle", "banana absurd boring clean bomb crucial battle"},
        {"1. act 2. abuse 3. arm 4. best 5. cancel 6. congress", "1. act 2. abuse 3. arm 4. best 5. cancel 6. congress"},
        {"We need to review the budget and plan the launch", ""},
        {"you can make this work just like that", ""},
        {"MNEMONIC=\"test test test test test test test test test test test junk\"", ""},
        // An app password after a label the reader garbled; four words of prose are none.
        {"SMTP Kyra coal: xzqs walt efzf pkgb", "xzqs walt efzf pkgb"},
        {"SMTP f\u00a3AG eA:  bvno byx! nbmg teed", "bvno byx! nbmg teed"},
        {"Note: this myth will fade", ""},
        // An element named for a secret, not one holding a variable or a phone's; a key-value store's
        // access rule adds a password after ">" whatever its shape.
        {"<password>summer14marble</password>", "summer14marble"},
        {"<gpg.passphrase>Bayanihan179@Sampaguita</gpg.passphrase>", "Bayanihan179@Sampaguita"},
        {"<password>${env.DEPLOY_PASSWORD}</password> <phone>+63 2 8123 4567</phone>", "+63 2 8123 4567"},
        {"3) \"user metrics on >lantern ~* resetchannels -@all +info +ping\"", "lantern"},
        {"2) \"user default off nopass sanitize-payload ~* &* +@all\"", ""},
        // A key in groups of four with no label; a fingerprint's hex groups and capitals of prose stay.
        {"EDCC VOHA IZCK U5EI P5J4 VTUI ZN4G XQZG", "EDCC VOHA IZCK U5EI P5J4 VTUI ZN4G XQZG"},
        {"Kulcs: g6eo zmxt kabg k7wj 2yty e6tc", "g6eo zmxt kabg k7wj 2yty e6tc"},
        {"fpr: 3F2A 9B1C 0D4E 77A1 C3D2 19FF 0A1B 2C3D 4E5F 6A7B", ""},
        {"THIS WILL HAVE BEEN DONE SOON", ""},
        {"Release_2024 build", ""},
        {"C3 (10 2 0) [\"SommarFiskebat1089\"]", "SommarFiskebat1089\"]"},
        {"WindowsServer2019 MyProject2024", ""},
        // A key in dashed groups of capitals and digits, not a UUID in capitals; hex digits after a
        // service's name and mode, not after any name.
        {"Secret Key: A3-378MWZ-95ABEJ-ZKDQN-79ZFG-LAPHX-N9V9J", "A3-378MWZ-95ABEJ-ZKDQN-79ZFG-LAPHX-N9V9J"},
        {"B6631040-BE06-437F-839E-CCF67A7C5711", ""},
        {"shipped with shippo_live_ef01097ba3fc815310cc5016ba66e978bb15d1b9 today", "shippo_live_ef01097ba3fc815310cc5016ba66e978bb15d1b9"},
        {"commit_ef01097ba3fc815310cc5016ba66e978bb15d1b9", ""},
        // Stand-ins, however read: a variable's brace misread, one letter in both cases, a setting.
        {"7 DD_API_KEY=$4 D_API_KEY}", ""},
        {"POSTMAN_API_KEY=XxxxXxxXxXxXxXxXxXxXxXxXXXx", ""},
        {"x-atlassian-token: no-check", ""},
        {"api_key=${fDB_PASSWORD]", ""},
        {"SECRET_KEY = \"S{DB_PASSWORD}\"", ""},
        {"MAILGUN API KEY=S{API TOKEN}", ""},
        {"TOKEN=secret xxXxXxKXXXXKX", ""},
        {"ADMIN PASSWORD=CORRECT HORSE", "CORRECT HORSE"},
        // A command's option for the secret takes the next word, however it was read; not another option.
        {"/usr/bin/report-sync --db-password orangeSilantern --verbose", "orangeSilantern"},
        {"docker login registry.example.com -u ci --password-stdin", ""},
        {"vault login --token --no-print", ""},
        {"token: \"###\"", ""},
        {"SECRET_KEY: YOUR API_KEY", ""},
        {"api_key = \"YOUR _API_KEY'", ""},
        {"> secret generic do-token --from-literal=token=| REDACTED]", ""},
        {"DATABASE_URL=mongodb+srv://ci-bot : DD5GR9zft347M8eq@cluster0.abicd.mongodb.example/analytics?retryWrites=true",
         "DD5GR9zft347M8eq@cluster0.abicd.mongodb.example/analytics?retryWrites=true"},
        // A UUID the reader broke at a blank is an id still; a key's hex after a label is not.
        {"\"id\":\t\"13a839c5 -9c6a-4364-2432-36e94c88dled\",", ""},
        {"\u5408\u6210\u6D4B\u8BD5\u7535\u8BDD\uFF1A13800000000", "13800000000"},
        // Phone numbers written the national way, after a phone's label, in a column of them; zeros stand in.
        {"Recovery phone\t1-800-555-1447", "1-800-555-1447"},
        {"4846 Pablo Moreno 07700 263 132 viewer", "07700 263 132"},
        {"4087 Ana Torres 0171 8918672 viewer", "0171 8918672"},
        {"plindqvist (11) 96399-0197", "(11) 96399-0197"},
        {"HO3BOHMTe NO HoMepy 8 935 578-69-68.", "8 935 578-69-68."},
        {"Tel\u00e9fono: 662 923 094", "662 923 094"},
        // A dial-in table's rows with no label but their country, and a number in a sentence.
        {"Francia 0161561146", "0161561146"},
        {"Paesi Bassi 06-10665775", "06-10665775"},
        {"Polen 522-971-213", "522-971-213"},
        {"Jo\u00e3o S.: 21 409 2292 - ramal 12", "21 409 2292"},
        {"prosimy o kontakt pod numerem (22) 774 79 80.", "(22) 774 79 80."},
        {"Phone: 555 0100 ext 12", "555 0100"},
        // Recent calls: a number, then the date and time of the call; a stand-in number.
        {"+46 70 800 80 37 2026-05-12 12:50 7 min", "+46 70 800 80 37"},
        {"<phone> 2026-01-06 13:17 -11 min", ""},
        {"+00 000 000 000 2026-05-12 12:50 7 min", ""},
        {"Invoice 0000123456 total 1 250 000", ""},
        {"ISBN 978-3-16-148410-0, 2nd ed. 2026-04-21", ""},
        {"phone\t+00 000 000 000", ""},
        {"Tnskishedwwasn +00 000 000 000 1:", ""},
        {"released 2026-11-27 build 100 200 300", ""},
        // A code's label, words, then its colon; a password with an @ before its digits.
        {"PIN de acceso: 1653", "1653"},
        {"Tu c\u00f3digo de verificaci\u00f3n es 125723.", "125723."},
        {"Tiger@7696", "Tiger@7696"},
        // A row of headings, a locale, a working directory, an address for anyone, a key's prefix and dots.
        {"Name\tAccount\tSecret\tChanged", ""},
        {"LANG=ko_KR.UTF-8", ""},
        {"PWD=/home/mina/src/shop-api", ""},
        // A row of a session token in base64 whose slashes part pieces that read like words one by one; a
        // link's path of names.
        {"JsxdHKminHD4/60jTvjC3s2qZDUCfUe/GDceUnmawL,", "JsxdHKminHD4/60jTvjC3s2qZDUCfUe/GDceUnmawL,"},
        {"see https://git.example.com/acme/shop-api/blob/main/src/PaymentGateway.ts", ""},
        {"8717 Elena Romero user@example.com <phone> editor", ""},
        {"admin_email\tuser@example. com", ""},
        {"api_key = \"sk-proj-...\"", ""},
        {"PWD=/home/mina/src/shop-api?token=Zx9qrT2abQkL7mN4", "/home/mina/src/shop-api?token=Zx9qrT2abQkL7mN4"},
        // An app password alone in its cell or after its label; words of prose have vowels.
        {"wtyl isuo Ikyo vpym", "wtyl isuo Ikyo vpym"},
        {"App password: tecp avrw coex gbje", "tecp avrw coex gbje"},
        {"Show more like this", ""},
        // A browser tab's icon read as a letter and an @ is no address.
        {"e@ DevTools - api.example.c X +", ""},
        // Hex digits after a key's name whose colon the reader made a question mark, a pound sign for an f; after
        // a label ending in API in another language, parted; a signing key after HMAC whatever the reader made of
        // the words around it. An algorithm's name and its digest are no key.
        {"48 key? 36576ab1488e5359027 152afee52fba9fb478b26\u00a350d 145cde65\u00a3e3208\u00a385723",
         "36576ab1488e5359027 152afee52fba9fb478b26\u00a350d 145cde65\u00a3e3208\u00a385723"},
        {"Is it the key? 36576 entries", ""},
        {"Urufunguzo rwa API:\t8ce43935ee003 43027aa9e1a536dbde8", "8ce43935ee003 43027aa9e1a536dbde8"},
        {"KiyiyeHMAC  8405454E7F76426D876D0D0A34C945DC958B8 1 6CD331 SAAEB81B94B40ADBO7B2",
         "8405454E7F76426D876D0D0A34C945DC958B8 1 6CD331 SAAEB81B94B40ADBO7B2"},
        {"HMAC @I@ =763CC7D15F3A313A5449426E9DC660ED2E1B7278C324F2471DF 7870841",
         "763CC7D15F3A313A5449426E9DC660ED2E1B7278C324F2471DF 7870841"},
        {"HMAC-SHA256: 3cb5ddef50f53876ea1dd75b97f61feecc71065c3991f3b1bd9630406aff678a", ""},
        {"X-Hub-Signature: HMAC-SHA1=3d44e9da480255258013fb8e828e616bbe1edc24", ""},
        // An admin key's id and secret in hex joined by a colon; a digest after its algorithm's name is none.
        {"admin_key: 2ef6893cad869e5e9334ff64:45543dc623300d64718d8f7649af26db55be926e97798f8c2a9868762036cd36",
         "2ef6893cad869e5e9334ff64:45543dc623300d64718d8f7649af26db55be926e97798f8c2a9868762036cd36"},
        {"image sha256:8420d98a2513712a4e30db4d0ba3c69c514b921405224f411d6f3eb53d8e4bf5", ""},
        {"uber-trace-id: 4bf92f3577b34da6a3ce929d0e0e4736:00f067aa0ba902b7:0:1", ""},
        {"Llave API simbyhyhara-pegua \u00a7806b875f48d550c588b55d1 : 394810fc5427a90bb96e1787 256c8c0a0ce10ealbf14470babbff1e286c3cad1",
         "\u00a7806b875f48d550c588b55d1 : 394810fc5427a90bb96e1787 256c8c0a0ce10ealbf14470babbff1e286c3cad1"},
        // The same after a label with API in it, the colon lost, a letter misread in a long piece; a key's id
        // is shorter, a commit's hash no key.
        {"Kle API administrate 2\u00a216893cad869e5e933411642 45543dc623300d647 18d8f 7649af26db55be926097798L8c289868762036cd36",
         "2\u00a216893cad869e5e933411642 45543dc623300d647 18d8f 7649af26db55be926097798L8c289868762036cd36"},
        {"Moonraker API 96a,\t3505bf40fc9f439e 491704642F1d91e2", "3505bf40fc9f439e 491704642F1d91e2"},
        {"Cepgep valheim-uc8d Steam Web API 1CB04965F72A2D86 F8BE529857A365EC", "1CB04965F72A2D86 F8BE529857A365EC"},
        {"Kle API kontni 000b6630e5e324d724359b7042", ""},
        // A game service's key; a 3D printer's access code after a LAN label or in a table of the maker's printers.
        {"+o0002+ Riot API RGAP I-b83celdd-8d0a\u2014-b158-lef6-5970920574ca", "RGAP I-b83celdd-8d0a\u2014-b158-lef6-5970920574ca"},
        {"LAN-tagongskoade | 69803065 |", "69803065"},
        {"X1C-02 Bambu Lab X1 Carbon 04111959 01.07.05.58", "04111959"},
        {"LAN IP 192.168.8.20 port 8883", ""},
        {"LANGUAGE 20240115 LANDLINE 01234567", ""},
        {"Meja bambu 12345678", ""},
        // Hex as long as a key's on its own, whatever its label; not by an id's or a hash's name, nor before a
        // file's name.
        {"LNbits kamachiq llave\teff430c4f034f5cd9a3a586eb3171965", "eff430c4f034f5cd9a3a586eb3171965"},
        {"bde64b83e7c64914be4c9999d8198b22 ae", "bde64b83e7c64914be4c9999d8198b22"},
        {"LNbits-ip aqutsisuata kiffaa 93b121d57a4b520c19226af2b5914de4", "93b121d57a4b520c19226af2b5914de4"},
        {"\"0CBE97194A711533C3EBA755C15716AAAE551B77511FD4739E28E11DDF039B75\",", "0CBE97194A711533C3EBA755C15716AAAE551B77511FD4739E28E11DDF039B75\","},
        {"Qullqi wayaqa ID\tf82e99cb72d22ff2c0b655f43a191895", ""},
        {"Trace 7296e7dd49da5d9bd23faa8448b4d39d", ""},
        {"d41d8cd98f00b204e9800998ecf8427e  debian-12.iso", ""},
        {"MD5sum: 5d41402abc4b2a76b9719d911017c592", ""},
        {"HEAD is now at 42ae085d75c5abe52f402676c101253f 35d9b53c", ""},
        {" 5d41402abc4b2a76b9719d911017c592 1024 hello_1.0.orig.tar.gz", ""},
        {"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855  -", ""},
        {"sha256 3359b08f48c10c98cba7622304cf1d5a0348f212fe1bef080455f035f8cd7837", ""},
        {"API v2 1CB04965F72A2D86F8BE529857A365EC5604597A", ""},
        {"API build 3d44e9da480255258013fb8e828e616bbe1edc24 ok", ""},
        {"API request 7c9e6679742540de944be07fc1b90ae7 failed", ""},
        // An application password in six groups of four, both cases and digits; a run of short words is none.
        {"Paj Nouvo modpas aplikasyon pou \u00abmobile-app\u00bb se: smmr 22Qy 3r0U Vsp3 OHHe Hh2p", "smmr 22Qy 3r0U Vsp3 OHHe Hh2p"},
        {"smmr 22Qy 3r0U Vsp3 OHHe Hh2p", "smmr 22Qy 3r0U Vsp3 OHHe Hh2p"},
        {"This will make your life easy 2024 with 12 more", ""},
        {"Sent 1024 Recv 2048 Drop 0012 Errs 0003", ""},
        // A router's SNMP community; a name on a line that grants no access is none.
        {"add addresses=10.0.0.0/24 name=\"nyeredzi0faoa\" write-access=yes", "nyeredzi0faoa\""},
        {"add name=bridge1 protocol-mode=rstp", ""},
        // A disk's recovery key in groups of four, a blank the reader imagined inside one.
        {"Iuchair aiseag FileVault J7WU-SX76-L5F 9-HLPK-CF2V-S8TZ", "J7WU-SX76-L5F 9-HLPK-CF2V-S8TZ"},
        // A sign-in service's integration key names the application; the same shape as another value is covered.
        {"ikey = DIQ@CJS1PTHTFDWAYSSM1", ""},
        {"secret = DIQCJS1PTHTFDWAY55M1", "DIQCJS1PTHTFDWAY55M1"},
        // A device's serial number names it.
        {"# serial number = HEFV7RO04GS", ""},
        {"Serial number: J7WUX-SX76L-L5F9H-HLPKC-F2VS8", "J7WUX-SX76L-L5F9H-HLPKC-F2VS8"},
        {"Serial: ghp_16C7e42F292c6912E7710c838347Ae178B4a", "ghp_16C7e42F292c6912E7710c838347Ae178B4a"},
        {"# secret = HEFV7RO04GS", "HEFV7RO04GS"},
    };
    check(std::begin(cases), std::end(cases));
}

// Labels in Korean and Russian as the reader of those scripts gives them, its Latin look-alikes among the
// Cyrillic; words between a label and its value; a code in brackets or after a Korean particle.
TEST(SecretMatch, LabelsInOtherScripts) {
    const Case cases[] = {
        {"[\\60발신] 인증번호 [216419]를 입력해 주세요.", "[216419]"},
        {"인증번호는 482913입니다", "482913"},
        {"와이파이 비번 Cactusorange878! 이에요", "Cactusorange878!"},
        {"현관 비밀번호 640628# 누르고 들어오세요", "640628#"},
        {"Код для входа: 032721. Никому его He сообщайте.", "032721."},
        {"Код домофона 1627", "1627"},
        {"ПИН-код для терминала: 8841", "8841"},
        {"PIN-код для консоли: 6509", "6509"},
        {"Временный пapoль: Kq7-wert-99", "Kq7-wert-99"},
        {"Пароль администратора: maple-pepper-meadow-61", "maple-pepper-meadow-61"},
        {"Г пароль от вайфая tiger-autumn-river-63", "tiger-autumn-river-63"},
        {"Телефон поддержки: +7 (911) 226-90-50", "+7 (911) 226-90-50"},
        {"Password for root: Xk9#mPq2", "Xk9#mPq2"},
        {"|Admin password\tAutumnr iver62!", "Autumnr iver62!"},
        // A label's letters inside another word, a word after a label, a code's label before no code.
        {"Штрихкод 46070012", ""},
        {"пользователь: 12345678", ""},
        {"кодировка: UTF-8", ""},
        {"Password policy: minimum twelve characters", ""},
        {"Код ошибки 404", ""},
    };
    check(std::begin(cases), std::end(cases));
}

// Labels in Arabic, Persian (its kaf and yeh as the Arabic ones, which one model of both gives), Hebrew,
// Thai, Hindi, Bengali, Tamil, Georgian and Armenian, right-to-left ones in the order they are read; a
// form's label cell joined to its value by a tab.
TEST(SecretMatch, LabelsInScriptsOfSouthAndWestAsia) {
    const Case cases[] = {
        {"رمز وای‌فای: TehranAnar1944", "TehranAnar1944"},
        {"كلمة المرور: Qamar-Nakhl-52", "Qamar-Nakhl-52"},
        {"סיסמה: Tapuz!2291", "Tapuz!2291"},
        {"รหัสผ่าน Wi-Fi: Mango-Sabai-88", "Mango-Sabai-88"},
        {"पासवर्ड: Chai+Pani-61", "Chai+Pani-61"},
        {"MQTT পাসওয়ার্ড\tdhaka32Ilish", "dhaka32Ilish"},
        {"கடவுச்சொல்\tMaduraiYaanai1758", "MaduraiYaanai1758"},
        {"პაროლი: MzeKazbegi25", "MzeKazbegi25"},
        {"Գաղտնաբառ\tArev+3389!", "Arev+3389!"},
        {"كد تایید: 482913", "482913"},
        {"קוד אימות 739204", "739204"},
        {"ओटीपी 204918", "204918"},
        {"ইনস্টলার কোড\t031739", "031739"},
        {"சரிபார்ப்புக் குறியீடு\t847005", "847005"},
        {"ერთჯერადი კოდი: 775546", "775546"},
        {"Հաստատման կոդ\t758603", "758603"},
        {"کد دزدگیر: 9025*", "9025*"},
        {"טלפון: 054-771-2290", "054-771-2290"},
        {"მობილური: 555 12 34 56", "555 12 34 56"},
        {"Արտակարգ կապ\t(010) 56-2620", "(010) 56-2620"},
        {"கைபேசி +91 91018 41167", "+91 91018 41167"},
        // A code's label before no code.
        {"კოდირება UTF-8", ""},
        {"كود الخطأ 404", ""},
    };
    check(std::begin(cases), std::end(cases));
}

// Labels in Polish, Dutch, Portuguese, Turkish, Vietnamese, Italian, German, Swedish, Czech, Hungarian,
// Romanian and Indonesian, their marks read or lost, and codes a few words after them.
TEST(SecretMatch, LabelsInMoreLatinLanguages) {
    const Case cases[] = {
        {"L\u00e9senord: | fiskebat97mormor", "fiskebat97mormor"},
        {"L\u00f6senfras f\u00f6r nyckel: | mormor35fiskebat", "mormor35fiskebat"},
        {"Heslo: vltava-snezka-42", "vltava-snezka-42"},
        {"Jelsz6\tcsiga-balaton-95", "csiga-balaton-95"},
        {"Kata sandi: Hanabiramen@79", "Hanabiramen@79"},
        {"PIN-kod 19906", "19906"},
        {"Kode verifikasi 003568", "003568"},
        {"Logid, eg fekk kotuna 423622 \u2014 hvor roynir at rita inn?", "423622"},
        {"Mobil\t070-453 77 57", "070-453 77 57"},
        {"Jourtelefon: | 08-746 990 42", "08-746 990 42"},
        {"Hasło:\tKotekKwiatek1864", "KotekKwiatek1864"},
        {"Haslo aplikacji (poczta):\thqxt gnlf eous yxpg", "hqxt gnlf eous yxpg"},
        // The field's border between the label's colon and the value, read as a bar or a dash.
        {"Hasto aplikacji (poczta): | hqxt gnlf eous yxpg", "hqxt gnlf eous yxpg"},
        {"Hasto aplikacji (poczta): \u2014 hqxt gnlf eous yxpg", "hqxt gnlf eous yxpg"},
        {"Typ: | IPsec/IKEv2 (strongSwan)", ""},
        {"Senha temporária: laranja-saudade-83", "laranja-saudade-83"},
        // Short words before a value on one run of blanks go with it: the reader parts values at blanks it
        // imagines. Before a cell's edge they are words of the label's.
        {"Senha da rede Wi-Fi Girassoljabuti!50", "da rede Wi-Fi Girassoljabuti!50"},
        {"Senha da rede Wi-Fi\tGirassoljabuti!50", "Girassoljabuti!50"},
        {"Geçici şifre bulut90deniz", "bulut90deniz"},
        {"Gecici sifre bulut90deniz", "bulut90deniz"},
        {"Parola: deniz-kedi-32", "deniz-kedi-32"},
        {"SMTP sifresi\tdeniz-kedi-32", "deniz-kedi-32"},
        {"Mật khẩu:\tMeoconbienxanh$64", "Meoconbienxanh$64"},
        {"Wachtwoord: Tulpwolk#24", "Tulpwolk#24"},
        {"WLAN-Netzwerkschlüssel fenster58bergsee", "fenster58bergsee"},
        {"WLAN WLAN-Netzwerkschliissel\tfenster58bergsee", "fenster58bergsee"},
        {"Código de verificação: 754627", "754627"},
        {"Doğrulama kodu 313247", "313247"},
        {"Kod weryfikacyjny 161384", "161384"},
        {"Kod PIN do karty 6574", "6574"},
        {"Code PIN du serveur vocal 971638", "971638"},
        {"Codice d'accesso: 615089", "615089"},
        {"TOTP voor Bank: 495838 (nog 17 s) - Pincode kluisdeur: 638337", "495838 | 638337"},
        {"pincode van de serverruimte is nu 830276", "830276"},
        {"ik kreeg een sms-code 590216, wie logt er in?", "590216,"},
        {"Mã PIN:\t57903", "57903"},
        {"Hasto aplikacji (poczta):  vhak fvyv bqjb okui", "vhak fvyv bqjb okui"},
        {"PINtokena: 362557", "362557"},
        {"10:49:31 kasia | kod SMS do logowania przyszedi do mnie: 333703 - kto sie loguje?", "333703"},
        {"Cédigo de verificagao: 754627", "754627"},
        {"Telefon\t(22) 925 54 15", "(22) 925 54 15"},
        {"Phone\t(22) 925 54 15", "(22) 925 54 15"},
        {"Telefon (22) 925 54 15", "(22) 925 54 15"},
        {"Telefone: (0212) 067 35 66", "(0212) 067 35 66"},
        // The other languages of Europe: a password, a code and a telephone, a code at its cell's end
        // however many words its label has, a door code's mark, a label numbered in brackets, a short
        // label's full stop, an area code in brackets the number groups take in.
        {"Wi-Fi-adgangskode\tHygge_rugbrod@30", "Hygge_rugbrod@30"},
        {"psk=tulipan-klitter-78", "tulipan-klitter-78"},
        {"salasana: Mokki_kissa$25", "Mokki_kissa$25"},
        {"passord: nordlys-fjellet-6", "nordlys-fjellet-6"},
        {"Lozinka za Wi-Fi\tDubrovnik.2313*", "Dubrovnik.2313*"},
        {"Slaptažodis: katinas-obuolys-73", "katinas-obuolys-73"},
        {"Парола: Vitosha_planina$39", "Vitosha_planina$39"},
        {"Kode til hoveddøren\t932790#", "932790#"},
        {"Codi de la caixa de claus\t79008", "79008"},
        {"Registre en linia — codi d'un sol tis (2)\t742526", "742526"},
        {"Online check-in - engangskode (2) 576292", "576292"},
        {"Koodi on 058643", "058643"},
        {"Tlf.\t22 97 77 21", "22 97 77 21"},
        {"Telefonas\t(8 5) 153 2499", "(8 5) 153 2499"},
        // A code or a password a few words along a sentence from its label, a case's ending after the
        // label's dash, a mobile banking PIN; Albanian, Filipino and Azerbaijani, as written and as read.
        {"Kodi juaj i verifikimit është 166252. Mos e ndani me askënd.", "166252."},
        {"PIN-i juaj i ri €shté 947723. Ndryshojeni në hyrjen e parë.", "947723."},
        {"Ay sorry po. Ang MPIN ko po ay 92411 pero papalitan ko na", "92411"},
        {"Bağışlayın. Kartın PIN kodu 8499, amma dəyişəcəyəm", "8499,"},
        {"Yung password ko po dati ay kalabaw_maynila4, baka po mali ang na-type ko", "kalabaw_maynila4,"},
        {"Kéhno sifram alma_gunes7 idi, balke sahv yazmusam", "alma_gunes7"},
        {"Fjalékalimi i pérkohshém pér e-banking: tiger-autumn-harbor-13", "tiger-autumn-harbor-13"},
        // A sentence's end, a digit among the words, or a time is as far as a label reaches.
        {"PIN must be 4 digits long and the order 4411 ships today", ""},
        {"Your code expires in 10 minutes. Ticket 55120 stays open.", ""},
        // Postal and error codes are public.
        {"Codi postal\t08012", ""},
        {"Kode pos 12345", ""},
        {"Kod błędu 5012", ""},
        {"Koda napake 5012", ""},
        // Words that hold a label's letters, a code's label before no code.
        {"Parolasız giriş", ""},
        {"Kodowanie: UTF-8", ""},
        {"Codice fiscale: RSSMRA80A01H501U", ""},
        // Scottish Gaelic's word for a password, six words before the colon, four before a value; Tajik. Six
        // words without a colon lead to no value, nor does an English word for rounds.
        {"Facal-faire sealach airson a\u2019 chiad chlaradh a-steach: harbor-tiger-lLantern-88", "harbor-tiger-lLantern-88"},
        {"Facal-faire an rianaire ionadail (LAPS)  Mb5K!aqo=POXPW", "Mb5K!aqo=POXPW"},
        {"\u041f\u0430\u0440\u043e\u043b\u0438 \u043f\u043e\u0447\u0442\u0430: tulip42", "tulip42"},
        {"Password was changed for the user on 12 March", ""},
        {"+ curl -sf -H 'Authorization: Bearer [MASKED]' https://deploy.internal/api/v2/release", ""},
        {"Laps: 24 / 40", ""},
        // Words joined by dots, a blank the reader imagined after each; a sentence after a label is none.
        {"machine imap.example.net login jb password pavlova. shamrock. 220 port 993", "pavlova. shamrock. 220"},
        {"Your password expired. please. sign in", ""},
    };
    check(std::begin(cases), std::end(cases));
}

// Keys whose documented prefix the table knows, and the same keys by their shape alone: the long ones
// are covered without any row of the table.
TEST(SecretMatch, KeysOfNewKindsByPrefixAndByShape) {
    struct Key {
        const char* key;
        const char* shaped;  // what the shape alone covers
    };
    const Key keys[] = {
        {"ASIAY34FZKBOKMUTVV7A", "ASIAY34FZKBOKMUTVV7A"},
        {"LTAI5tRk8yQvW2nJb3HcPx9Z", "LTAI5tRk8yQvW2nJb3HcPx9Z"},
        {"SG.Qm4kLp9sW2xTz8Vb7nRt3A.Zx9qrT2abQ-dE5fGh1JkL0mNoP6rS4tUvW8yXz2Bc3Df",
         "SG.Qm4kLp9sW2xTz8Vb7nRt3A.Zx9qrT2abQ-dE5fGh1JkL0mNoP6rS4tUvW8yXz2Bc3Df"},
        // The bot's number before the colon is no secret.
        {"5812394475:AAH7vKq2Lm9Xp4Rt8Wz1Bn6Cd3Fg5Hj0Ks", "AAH7vKq2Lm9Xp4Rt8Wz1Bn6Cd3Fg5Hj0Ks"},
        {"npm_Qm4kLp9sW2xTz8Vb7nRt3AZx9qrT2abQdE5f", "npm_Qm4kLp9sW2xTz8Vb7nRt3AZx9qrT2abQdE5f"},
        {"pypi-AgEIcHlwaS5vcmcCJDQ3ZmY5M2Q0LWJhNjItNDc1Ni1iMWZmLWE2NmQ5ZjJlN2U2OQ",
         "pypi-AgEIcHlwaS5vcmcCJDQ3ZmY5M2Q0LWJhNjItNDc1Ni1iMWZmLWE2NmQ5ZjJlN2U2OQ"},
        {"whsec_Qm4kLp9sW2xTz8Vb7nRt3AZx9qrT2abQ", "whsec_Qm4kLp9sW2xTz8Vb7nRt3AZx9qrT2abQ"},
        {"xoxr-1234567890123-4567890123456-Qm4kLp9sW2xTz8Vb7nRt3AZx", "xoxr-1234567890123-4567890123456-Qm4kLp9sW2xTz8Vb7nRt3AZx"},
        // A prefix makes a key of a UUID, which the shape alone leaves as an id.
        {"sdk-3f2b8c1e-9a4d-4e7f-b21c-0d5e6f7a8b9c", ""},
        {"pat-eu1-ed87f385-1fa2-83eb-abfd-861f2cb25b79", ""},
        {"0.4e956621-e46f-3bbd-99d3-488aa60724a1.sB0DeED8I2ez9Zk02QTf9SUigX2smH:v27Ae4QYELNsp25SnRZN/Q==",
         "0.4e956621-e46f-3bbd-99d3-488aa60724a1.sB0DeED8I2ez9Zk02QTf9SUigX2smH | v27Ae4QYELNsp25SnRZN/Q=="},
        // A key whose small letters the reader gave as capitals: long runs of them.
        {"KOO3TWDOZRKUUWNBrZggn32A8VdkGSN", "KOO3TWDOZRKUUWNBrZggn32A8VdkGSN"},
        // An OpenSSH private key's lines: zero bytes make long runs of A.
        {"b3BlbnNzaC1rZXktdjEAAAAABG5vbmUAAAAEbm9uZQAAAAAAAAABAAAAMwAAAAtzc2gtZW",
         "b3BlbnNzaC1rZXktdjEAAAAABG5vbmUAAAAEbm9uZQAAAAAAAAABAAAAMwAAAAtzc2gtZW"},
        {"QyNTUxOQAAACD6e1fOK5BYTymekuCVDKjXbmZkTUZATPWEJ/YRODASFQAAAJAKtus3Crbr",
         "QyNTUxOQAAACD6e1fOK5BYTymekuCVDKjXbmZkTUZATPWEJ/YRODASFQAAAJAKtus3Crbr"},
    };
    for (const Key& k : keys) {
        const QString line = QStringLiteral("here it is %1 now").arg(QString::fromUtf8(k.key));
        EXPECT_EQ(covered(line).toStdString(), k.key) << k.key;
        QStringList shaped;
        for (const Redactor::Range& r : SecretMatch::longTokens(line, *Redactor::rules())) shaped.append(line.mid(r.start, r.length));
        EXPECT_EQ(shaped.join(" | ").toStdString(), k.shaped) << k.key;
    }
    // Azure's connection string labels its key.
    EXPECT_EQ(covered(QStringLiteral("AccountName=ops;AccountKey=Qm4kLp9sW2xTz8Vb7nRt3AZx9qrT2abQdE5f+Gh1JkL0mNoP6rS4tUvW8yXz2Bc3Dfm==;"))
                  .toStdString(),
              "Qm4kLp9sW2xTz8Vb7nRt3AZx9qrT2abQdE5f+Gh1JkL0mNoP6rS4tUvW8yXz2Bc3Dfm==;");
}

// Phone numbers in the forms people write them, and addresses whole.
TEST(SecretMatch, PhoneNumbersAndAddressesInEveryForm) {
    const Case cases[] = {
        {"call +33 1 23 45 67 89 today", "+33 1 23 45 67 89"},
        {"tel: +1 (415) 555-0132", "+1 (415) 555-0132"},
        {"(+86) 138 0013 8000", "+86) 138 0013 8000"},
        {"+44 20 7946 0958", "+44 20 7946 0958"},
        {"\"phone\": \"+86-138-0013-8000\",", "+86-138-0013-8000\","},
        {"\"email\": \"kenji.m.lovelace@example.org\",", "kenji.m.lovelace@example.org\","},
        {"\u201cowner inus . ivanova@example.org\"", "inus . ivanova@example.org\""},
        {"mail linus .ivanova@example.org", "linus .ivanova@example.org"},
        {"sunniva, joensen@fyritoka.doemi.fo / Tinganes-grind-96", "sunniva, joensen@fyritoka.doemi.fo | Tinganes-grind-96"},
        {"Thanks, Anna@example.org wrote", "Anna@example.org"},
        {"\u00A5 16 - 245216502016200735 j.sandhu@company.udahran.co.in: sarson", "j.sandhu@company.udahran.co.in:"},
        {"owner\": \u201colga. Lovelacegcorp.example. test\",", "olga. Lovelacegcorp.example. test\","},
        {"GET https://ci.staging.example.com/logs 200", ""},
        // Groups of five, of three and twos, of a leading zero and twos and threes; not counts in groups of three.
        {"Spends 88882-09435 ||", "88882-09435"},
        {"Tel. 981 10 81 07", "981 10 81 07"},
        {"Laharana 034 54 466 18", "034 54 466 18"},
        {"Dess 080-4772 3134", "080-4772 3134"},
        {"Tel (0242) 620 689, (01463) 249431", "(0242) 620 689, | (01463) 249431"},
        {"see (2024) 123 456 and (0242) 620 689 12", ""},
        {"Call 783-6489 9am-5pm", "783-6489"},
        {"Speaidd 092606 46538", "092606 46538"},
        // Three groups of three after a label naming an id: a remote desktop's number. A caller's id, a code's
        // or phone's label between, or other groups are a phone's number still.
        {"Ваш ID: | 440 600 857", ""},
        {"ID napTtHépa: { 858 772 569", ""},
        {"ID anny namana: | 470 252.471", ""},
        {"Liam @dev- 25/07/2026", ""},
        {"Contact: ivan.petrov @company-", "ivan.petrov @company-"},
        {"Caller  ID: 612 345 678", "612 345 678"},
        {"ID: +34 612 345 678", "+34 612 345 678"},
        {"Login ID or phone: 612 345 678", "612 345 678"},
        {"ID: 138 0013 8000", "138 0013 8000"},
        {"ID verification code: 482 913", "482 913"},
        {"12 345 67 890 rows, 9 812 345 bytes", ""},
        {"logger = logging.getLogger(__name__)", ""},
        {"support (415) 555-0132 weekdays", "(415) 555-0132"},
        {"portable 06 12 34 56 78", "06 12 34 56 78"},
        {"office 020 7946 0958", "020 7946 0958"},
        {"Telefon 030 897 632 14", "030 897 632 14"},
        // The reader's blanks inside a domain, beside its dots and hyphens.
        {"\u201cterraform@at las -prod-704988. iam.gserviceaccount.com\"", "terraform@at las -prod-704988. iam.gserviceaccount.com\""},
        {"ci-deployer@data- Lake-235774.iam.gserviceaccount.com", "ci-deployer@data- Lake-235774.iam.gserviceaccount.com"},
        {"mail ada@example.com now. Then", "ada@example.com"},
        // Cut where its row wrapped: no domain ends in a hyphen.
        {"Grafana-reader <grafana-reader@data-lake- jut:", "grafana-reader@data-lake-"},
        {"released 2026-12-16 at 08:13", ""},
        {"version 1.24.3 (build 4471)", ""},
        // A number in a line written right to left, read left to right: the country code and its plus last.
        {"9:22 dao! 7222 464 53 966+ sal", "7222 464 53 966+"},
        {"Wown 59-537-4709 972+ WwW", "59-537-4709 972+"},
        {"Ooh 35637550 (042) GI", "35637550 (042)"},
        {"needs Python 3.11+ and 16+ GB", ""},
        // Eight digits in two fours, with no label; a range of years or round numbers is none.
        {"Utas: 9934 3618", "9934 3618"},
        {"Холбоо 7011-0352 руу", "7011-0352"},
        {"(c) 2019-2024 and ports 3000-3999", ""},
        {"build 2024 1231 ok", ""},
        {"5 launchdarkly 90 880 92 69 api", "90 880 92 69"},
        {"Call (0312) 16-72-05 or 783-6489; pages 100-2000", "(0312) 16-72-05 | 783-6489;"},
        {"Mem: 7821 3456 1234, screen 2560 1440, ISSN 2167-8359, lines 120-1300, build 1.234-5678", ""},
        {"Call the locksmith: (04] 938 1382", "(04] 938 1382"},
        {"notify: SMS sent to 22 97 77 21 template-otp", "22 97 77 21"},
        // An address after a name for one, its @ read as a letter; a host after a host's name is none.
        {"19 ORDERS_EMAIL=aino.korhonendyritys.esimerkki. fi", "aino.korhonendyritys.esimerkki. fi"},
        {"identity=s.hansenafirma.eksempel. dk", "s.hansenafirma.eksempel. dk"},
        {"mail_host=smtp.mail.example.com", ""},
        {"SMS: 123456", ""},
        // A top-level domain's first letter read as 1.
        {"Author: ci-bot <liga.ozola4@piemers.1lv>", "liga.ozola4@piemers.1lv>"},
    };
    check(std::begin(cases), std::end(cases));
}
