#include "shots/SecretKinds.h"

#include "platform/Cjk.h"
#include "shots/ReaderConfusions.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

namespace SecretKinds {
namespace {
const QString keyChars = QStringLiteral("[A-Za-z0-9_\\-]");
const QString letterDigit = QStringLiteral("[A-Za-z0-9]");

// The prefixes of a kind, longest first so that an alternation takes the whole one.
QStringList longestFirst(QStringList prefixes) {
    std::stable_sort(prefixes.begin(), prefixes.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return prefixes;
}

QString alternation(const QStringList& parts) { return QStringLiteral("(?:%1)").arg(parts.join('|')); }

// A private key's opening or closing line as the reader may give it (`first`: which, or either): its dashes
// read as other strokes or lost, its words with letters misread, and dots, underscores or blanks between them.
enum class Marker { either, opening, closing };
QString privateKeyLine(Marker first = Marker::either) {
    // A blank may be imagined inside each word ("BEG IN").
    const auto word = [](QStringView w) {
        QStringList letters;
        for (QChar c : w) letters.append(QStringLiteral("[%1]").arg(ReaderConfusions::alike(c, true)));
        return QStringLiteral("(?:%1)").arg(letters.join(QStringLiteral(" ?")));
    };
    const QString gap = QStringLiteral("[\\s._~\\x{00B7}]{0,3}");
    const QString privateKey = QStringLiteral("(?:[A-Z0-9]+%1){0,3}?%2%1%3").arg(gap, word(u"PRIVATE"), word(u"KEY"));
    const QString dashes = QStringLiteral("(?: ?[-–—_~=]+)*");
    const QString lead = QStringLiteral("(?:[-–—_~=]{2,}%1)?").arg(gap);
    if (first == Marker::opening) return lead + word(u"BEGIN") + gap + privateKey;
    // Its first word may come out as no word at all ("EN ID" for "END"); then the dashes after KEY
    // tell a marker from a name that holds the words.
    const QString bare = privateKey + QStringLiteral("[-–—~]+") + dashes;
    if (first == Marker::closing) return QStringLiteral("%1(?:%2%3%4%5|%6)").arg(lead, word(u"END"), gap, privateKey, dashes, bare);
    return QStringLiteral("%1(?:(?:%2|%3)%4%5%6|%7)").arg(lead, word(u"BEGIN"), word(u"END"), gap, privateKey, dashes, bare);
}

// An address as the reader may give it: its @ misread, a blank beside one of its dots or hyphens (a link's
// underline makes the reader add one; no address begins with a dot, so the word before " ." belongs to
// it), or inside a part of its domain where a hyphen soon follows ("atlas-prod" as "at las -prod").
QString looseAddress() {
    const QString part = QStringLiteral("[A-Za-z0-9]+(?: [A-Za-z0-9]{1,6}(?= ?-))?");
    // A blank the reader imagined on one side of the @ too.
    // Or cut where a row wrapped it: no domain ends in a hyphen, nor in a dot at a reading's end. A
    // top-level domain's first letter may come out as 1 or a bar beside it ("piemers.1lv").
    // Cut so, with a blank before its @ and neither dot nor digit before it, it is a handle ("Liam @dev- 25/07").
    const QString domain = QStringLiteral("%1(?:(?: -+(?! )|-+ ?|\\. ?| \\.)%1)*").arg(part);
    return QStringLiteral("(?:[A-Za-z0-9_%+\\-]{1,20}(?:\\. | (?=\\.)))?(?:[A-Za-z0-9._%+\\-]{2,}(?:(?: ?%1|%1 |%40)%2\\. ?[1|]?[A-Za-z]{2,}|"
                          "(?:%1 ?|%40)%2(?:-(?=\\s|$)|\\.$))|[A-Za-z0-9._%+\\-]*[.\\d][A-Za-z0-9._%+\\-]* %1 ?%2(?:-(?=\\s|$)|\\.$))")
        .arg(ReaderConfusions::loose(u"@"), domain);
}

// A UUID, and as the reader may give it: a character of a group lost or doubled, hex digits as other
// letters (c as ¢, f as £), a blank beside a hyphen or a dash for it.
const QString uuid = QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
const QString looseUuid = QStringLiteral("[0-9A-Za-z¢©£]{7,9}(?: ?[-–—]{1,2} ?[0-9A-Za-z¢©£]{3,5}){3} ?[-–—]{1,2} ?[0-9A-Za-z¢©£]{11,13}");

// A digit as the reader may give it; a dotted zero comes out as @ too.
const QString digit = QStringLiteral("[0-9OQDIl|SBZG@]");
}

const QList<Kind>& kinds() {
    static const QList<Kind> table = [] {
        QList<Kind> k;
        // Secret keys: "sk-", "sk-ant-", "sk-proj-".
        k.append({"api-key", {"sk-", "sk-ant-", "sk-proj-"}, keyChars, {16}});
        // Classic tokens: personal access, OAuth, user-to-server, server-to-server, refresh.
        k.append({"github-classic", {"ghp_", "gho_", "ghu_", "ghs_", "ghr_"}, letterDigit, {20}});
        k.append({"github-fine-grained", {"github_pat_"}, QStringLiteral("[A-Za-z0-9_]"), {20}});
        k.append({"gitlab", {"glpat-"}, keyChars, {16}});
        k.append({"slack", {"xoxa-", "xoxb-", "xoxp-", "xoxo-", "xoxs-", "xoxr-"}, QStringLiteral("[A-Za-z0-9\\-]"), {10}});
        // Long-term and temporary keys. No boundary after the key id: a longer run still gives its first
        // 20 characters.
        k.append({"aws", {"AKIA", "ASIA"}, QStringLiteral("[A-Z0-9]"), {16}, 16});
        k.append({"alibaba", {"LTAI"}, letterDigit, {12}});
        k.append({"google", {"AIza"}, keyChars, {30}});
        k.append({"stripe", {"sk_live_", "sk_test_", "rk_live_", "rk_test_", "whsec_"}, letterDigit, {16}});
        k.append({"sendgrid", {"SG."}, keyChars, {16, 32}, 0, '.'});
        k.append({"npm", {"npm_"}, letterDigit, {30}});
        // Personal, OAuth and refresh tokens: 64 hex digits.
        k.append({"digitalocean", {"dop_v1_", "doo_v1_", "dor_v1_"}, letterDigit, {32}, 64});
        // Admin API, custom app, private app and shared secret tokens: 32 hex digits.
        k.append({"shopify", {"shpat_", "shpca_", "shppa_", "shpss_"}, letterDigit, {24}, 32});
        k.append({"google-oauth", {"ya29."}, keyChars, {30}});
        // Postman, Vault service tokens, Linear, Doppler and Atlassian API tokens.
        k.append({"postman", {"PMAK-"}, keyChars, {40}});
        k.append({"vault", {"hvs.", "hvb."}, keyChars, {24}});
        k.append({"linear", {"lin_api_"}, letterDigit, {30}});
        k.append({"doppler", {"dp.pt.", "dp.st.", "dp.ct.", "dp.sa.", "dp.scim."}, QStringLiteral("[A-Za-z0-9_.]"), {30}});
        k.append({"atlassian", {"ATATT"}, keyChars, {40}});
        // Mailgun: "key-" and 32 hex digits, or the newer 32, 8 and 8 hex digits with hyphens.
        // As read: hex digits misread as other letters (5 as S, c as ¢), a blank beside a hyphen.
        k.append({"mailgun", {}, {}, {}, 0, QChar(), {},
                  QStringLiteral("(?<![0-9A-Za-z])(?:key-[0-9a-f]{32}|[0-9a-f]{32}-[0-9a-f]{8}-[0-9a-f]{8})(?![0-9a-f])"),
                  QStringLiteral("(?<![0-9A-Za-z])(?:key ?- ?[0-9A-Za-z¢©]{28,34}|[0-9A-Za-z¢©]{30,34} ?- ?[0-9A-Za-z¢©]{8} ?- ?[0-9A-Za-z¢©]{8})"
                                 "(?![0-9A-Za-z])")});
        // Feature-flag SDK, mobile and API keys: a prefix and a UUID, which alone would be an id.
        k.append({"launchdarkly", {}, {}, {}, 0, QChar(), {}, QStringLiteral("(?<![0-9A-Za-z])(?:sdk|mob|api)-%1(?![0-9a-f])").arg(uuid),
                  QStringLiteral("(?<![0-9A-Za-z])(?:sdk|mob|ap[il1|]) ?- ?%1(?![0-9A-Za-z])").arg(looseUuid)});
        // A game service's development key: RGAPI- and a UUID.
        k.append({"riot", {}, {}, {}, 0, QChar(), {}, QStringLiteral("(?<![0-9A-Za-z])RGAPI-%1(?![0-9a-f])").arg(uuid),
                  QStringLiteral("(?<![0-9A-Za-z])RG ?AP ?[IL1|] ?- ?%1(?![0-9A-Za-z])").arg(looseUuid)});
        // Payment gateway secret keys: 32 hex digits, which the reader may give as other letters.
        k.append({"khalti", {"live_secret_key_", "test_secret_key_"}, letterDigit, {32}, 32});
        // A CRM's private app tokens: its region, then a UUID.
        k.append({"hubspot", {}, {}, {}, 0, QChar(), {}, QStringLiteral("(?<![0-9A-Za-z])pat-(?:na|eu)\\d-%1(?![0-9a-f])").arg(uuid),
                  QStringLiteral("(?<![0-9A-Za-z])pat ?- ?(?:na|eu)[0-9Il|] ?- ?%1(?![0-9A-Za-z])").arg(looseUuid)});
        // A secrets manager's access tokens: a version, the service account's UUID, the secret, a colon and
        // the key in base64.
        k.append({"secrets-manager", {}, {}, {}, 0, QChar(), {},
                  QStringLiteral("(?<![0-9A-Za-z.])0\\.%1\\.[A-Za-z0-9]{20,}:[A-Za-z0-9+/]{20,}={0,2}").arg(uuid),
                  QStringLiteral("(?<![0-9A-Za-z.])0 ?\\. ?%1 ?\\.[A-Za-z0-9]+(?: [A-Za-z0-9]+){0,3}(?::[A-Za-z0-9+/]+(?: [A-Za-z0-9+/]+){0,3}={0,2})?")
                      .arg(looseUuid)});
        // Live keys of payment and travel services ("live_" and 30 letters and digits or more, a digit among
        // them: "live_streamingconfigurationmanager" is a name), a developer hub's API keys.
        k.append({"live-key", {"duffel_live_", "duffel_test_"}, letterDigit, {30}});
        k.append({"live-key", {}, {}, {}, 0, QChar(), {}, QStringLiteral("(?<![A-Za-z0-9_])live_(?=[A-Za-z]*\\d)[A-Za-z0-9]{30,}"),
                  QStringLiteral("(?<![A-Za-z0-9_])[lI1|]ive_(?=[A-Za-z]*\\d)[A-Za-z0-9]{30,}")});
        k.append({"readme", {"rdme_"}, letterDigit, {60}});
        // A web-scraping service's keys: 32 hex digits, which the shape rule leaves as a hash.
        k.append({"firecrawl", {"fc-"}, QStringLiteral("[0-9a-f]"), {32}, 32});
        // An SMS gateway's key, a chat robot's signing secret (SEC and 64 hex digits), a CRM's refresh token
        // (1000., then two runs of 32 hex digits).
        k.append({"sms-gateway", {"atsk_"}, QStringLiteral("[0-9a-f]"), {64}, 64});
        k.append({"robot-signing", {"SEC"}, QStringLiteral("[0-9a-f]"), {64}, 64});
        k.append({"crm-refresh", {"1000."}, QStringLiteral("[0-9a-f]"), {32, 32}, 0, '.'});
        // A wallet's private key: 64 hex digits after 0x (a transaction's hash has the same shape, and is
        // masked with it unless named one; an address has 40).
        k.append({"wallet-key", {}, {}, {}, 0, QChar(), {}, QStringLiteral("(?<![0-9A-Za-z])0x[0-9a-fA-F]{64}(?![0-9A-Za-z])"),
                  QStringLiteral("(?<![0-9A-Za-z])[0O][xX] ?[0-9A-Za-z]{62,66}(?![0-9A-Za-z])")});
        // A disk encryption's recovery key: eight groups of six digits; an incoming webhook's link, whose path
        // is its secret (a chat service's: "….webhook.office.com/webhookb2/…", "chat.googleapis.com/v1/spaces/…", a
        // chat robot's: "open.feishu.cn/open-apis/bot/v2/hook/…", "…/webhook/send?key=…", "…/robot/send?access_token=…"),
        // read with blanks the reader imagined before pieces with a digit, dash or slash; its rest from
        // "IncomingWebhook/" on, where a narrow cell wrapped it.
        k.append({"recovery-key", {}, {}, {}, 0, QChar(), {}, QStringLiteral("(?<![0-9\\-])\\d{6}(?:-\\d{6}){7}(?![0-9\\-])"),
                  QStringLiteral("(?<![0-9A-Za-z\\-])%1{6}(?: ?[\\-–—~.] ?%1{6}){7}(?![0-9A-Za-z])").arg(digit)});
        k.append({"webhook-link", {}, {}, {}, 0, QChar(), {},
                  QStringLiteral("https?://(?:[\\w\\-]+\\.webhook\\.office\\.com/webhookb2|chat\\.googleapis\\.com/v1/spaces|"
                                 "open\\.(?:feishu\\.cn|larksuite\\.com)/open-apis/bot/v2/hook|qyapi\\.weixin\\.qq\\.com/cgi-bin/webhook/send\\?key=|"
                                 "oapi\\.dingtalk\\.com/robot/send\\?access_token=)/?[^\\s\"'<>]+"),
                  QStringLiteral("https?[:?]? ?//(?:[\\w\\-]+[.\\-] ?webhook\\. ?office\\. ?com/ ?webhookb2|chat\\. ?googleapis\\. ?com/ ?v1/ ?spaces|"
                                 "open\\. ?(?:feishu\\. ?cn|larksuite\\. ?com)/ ?open-apis/ ?bot/ ?v2/ ?hook|qyapi\\. ?weixin\\. ?qq\\. ?com/ ?cgi-bin/ ?webhook/ ?send ?\\? ?key ?=|"
                                 "oapi\\. ?dingtalk\\. ?com/ ?robot/ ?send ?\\? ?access_token ?=)/?"
                                 "[^\\s\"'<>]+(?: (?=\\S*[\\d\\-/])[^\\s\"'<>]+)*|"
                                 "(?<![\\w/])IncomingWebhook ?/ ?(?=[^\\s\"'<>]*\\d)[^\\s\"'<>]+(?: (?=\\S*[\\d\\-/])[^\\s\"'<>]+)*")});
        // A wallet's connection string carries its secret ("nostr+walletconnect://<key>?relay=…&secret=…").
        k.append({"wallet-connect", {}, {}, {}, 0, QChar(), {}, QStringLiteral("nostr\\+walletconnect://[^\\s\"'<>]+"),
                  QStringLiteral("nostr ?\\+ ?walletconnect ?[:;]? ?//[^\\s\"'<>]+(?: (?=\\S*[\\d\\-/=&%])[^\\s\"'<>]+)*")});
        // An uptime monitor's keys: a letter or two for the key's scope, digits, a dash and 24 hex digits.
        k.append({"uptime-monitor", {}, {}, {}, 0, QChar(), {}, QStringLiteral("(?<![\\w\\-])(?:u|m|ur)\\d{6,8}-[0-9a-f]{24}(?![\\w\\-])"),
                  QStringLiteral("(?<![\\w\\-])(?:u|m|ur)%1{6,8} ?- ?[0-9A-Za-z]{10,14} ?[0-9A-Za-z]{10,14}(?![\\w\\-])").arg(digit)});
        k.append({"pypi", {"pypi-"}, keyChars, {40}});
        k.append({"hugging-face", {"hf_"}, letterDigit, {30}});
        // A JSON header always encodes to "eyJ" ('{"').
        k.append({"web-token", {"eyJ"}, keyChars, {8, 8, 4}, 0, '.'});
        // The opening line of a private-key block only, never its body.
        k.append({"private-key", {"-----BEGIN "}, QStringLiteral("[A-Z ]"), {0}, 0, QChar(), QStringLiteral("PRIVATE KEY-----"),
                  QString(), privateKeyLine()});
        // A bot's number, a colon and its secret.
        k.append({"telegram-bot", {}, {}, {}, 0, QChar(), {}, QStringLiteral("(?<![0-9A-Za-z])\\d{8,10}:AA[A-Za-z0-9_\\-]{30,}"),
                  QStringLiteral("(?<![0-9A-Za-z])%1{8,10} ?: ?AA[A-Za-z0-9_\\-]{30,}").arg(digit)});
        // In a link its @ may be written %40.
        k.append({"address", {}, {}, {}, 0, QChar(), {}, QStringLiteral("[A-Za-z0-9._%+\\-]+(?:@|%40)[A-Za-z0-9.\\-]+\\.[A-Za-z]{2,}"),
                  looseAddress()});
        // Mainland-China mobile numbers, with or without the country code, no part of a longer token (a
        // hash's run of digits); the loose form takes blanks or hyphens between the groups of 3, 4 and 4
        // digits, and no part of a UUID either.
        k.append({"mobile", {}, {}, {}, 0, QChar(), {}, QStringLiteral("(?<![0-9A-Za-z])(?:\\+?86[\\- ]?)?1[3-9]\\d{9}(?![0-9A-Za-z])"),
                  QStringLiteral("(?<![0-9A-Za-z\\-])(?:\\+?86[\\- ]?)?1[3-9]%1[ \\-]?%1{4}[ \\-]?%1{4}(?![0-9A-Za-z\\-])").arg(digit)});
        // International numbers written with a plus sign; loosely in groups of six digits or more, the plus
        // sign perhaps read as a 4 or a # (then the country code stands apart, as numbers written in groups
        // have it), a hyphen or dot between groups perhaps with blanks imagined beside it; a date after it
        // is none of it. No country's code begins with 0 ("+00 000 000 000" stands in for a number).
        // A number in a line written right to left, read left to right: its groups in turn, the country
        // code and its plus sign last ("7222 464 53 966+").
        // Numbers written in the national way: an area code in brackets ("(415) 555-0132", "(11) 96399-0197",
        // "(22) 774 79 80"), a leading zero and groups ("06 12 34 56 78", "020 7946 0958", "030 897 632 14",
        // "07700 263 132", "0171 8918672", "02-566-6275", "06-10665775"), ten or eleven digits from a leading zero
        // (groups the reader closed up), a trunk 8 or 1 before groups ("8 935 578-69-68", "1-800-555-0142"),
        // groups of three joined by hyphens or dots ("415-555-0132"), three groups of three ("662 923 094",
        // "522-971-213"), or an area code of two before groups ending in four ("21 409 2292": thousands are
        // grouped in threes), or an area code and a hyphen before groups of two or three ("070-453 77 57"); in a
        // line written right to left, read left to right, the area code in brackets after the number
        // ("35637550 (042)"); eight digits in two groups of four ("9934 3618", "7011-0352"), unless the first is a
        // year or a round number (a range), nor one of three groups or more, nor a pair of round ones ("2560
        // 1440"), nor an ISSN; an operator's code of two before groups of three, two and two
        // ("90 880 92 69"); an area code of three to five in brackets before groups of two ("(0312) 16-72-05"),
        // a local number of three and four digits, which never begins with the trunk's 0 ("783-6489", not a
        // range: "120-1300", nor the start of "080-4772 3134"); a mobile of two groups of five, its trunk's 0 perhaps before ("88882-09435",
        // "092606 46538"), groups of three, two, two and two ("981 10 81 07"), a leading zero and groups of two,
        // two, three and two ("034 54 466 18"), an area code from its trunk's 0 in brackets before two groups of
        // three or one of five or six ("(0242) 620 689", "(01463) 249431").
        const QString national = QStringLiteral(
            "(?<![0-9A-Za-z])(?:(?<![\\-./:])0%1{1,3}-%1{2,3}(?: %1{2,3}){1,3}(?![:.]\\d)|\\(%1{2,4}[)\\]] ?%1{3,5}(?:[ \\-.]%1{4}|(?:[ \\-]%1{2}){2})|\\(%1{3,5}\\) ?%1{2}(?:[ \\-]%1{2}){2}|(?<![\\-./:,])(?!0|\\d00-|\\d{3}-\\d\\d00)%1{3}-%1{4}|0%1(?:[ .\\-]%1{2}){4}|"
            "0%1{2,4}(?: %1{2,4}){3}|0%1{1,4}(?:[ \\-]%1{3,4}){2}|0%1{2,4} %1{6,8}|0%1{1,3}-%1{6,8}|0[1-9]%1{8,9}|"
            "8[ \\-]?\\(?%1{3}\\)?[ \\-]?%1{3}[ \\-]%1{2}[ \\-]%1{2}|1[ \\-]%1{3}[ \\-]%1{3}[ \\-]%1{4}|"
            "%1{3}-%1{3}-%1{4}|%1{3}\\.%1{3}\\.%1{4}|[4-9]%1{2}(?: %1{3} |-%1{3}-)%1{3}|[1-9]%1 %1{3,4}[ \\-]%1{4}|%1{6,8} \\(0%1{1,4}\\)|"
            "(?<![\\-./:,]|\\d |ISSN )(?!(?:19|20)\\d\\d|\\d\\d00|\\d{3}0[ \\-]\\d{3}0)[2-9]%1{3}[ \\-]%1{4}(?![\\-./:,]\\d| \\d)|[1-9]%1 %1{3} %1{2} %1{2}|"
            "0?[6-9]%1{4}[ \\-]%1{5}|\\(0%1{2,4}\\) ?%1{3}[ \\-]%1{3}(?![ \\-]?\\d)|\\(0%1{3,4}\\) ?%1{5,6}|[6-9]%1{2} %1{2} %1{2} %1{2}|0%1{2} %1{2} %1{3} %1{2})(?![0-9A-Za-z])");
        k.append({"phone", {}, {}, {}, 0, QChar(), {},
                  QStringLiteral("\\+[1-9]\\d{0,2}[\\- ]?\\d{6,14}(?!\\d)|") + national.arg(QStringLiteral("\\d")),
                  QStringLiteral("(?<![0-9A-Za-z])(?:\\+ ?[1-9][0-9]{0,2}|[4#][1-9][0-9]{0,2}(?=[ \\-]))(?=(?:[ \\-.()]{0,3}%1){6})"
                                 "(?:(?: ?[\\-.] ?| )?(?!(?:19|20)\\d\\d-\\d\\d-\\d\\d)\\(?%1{1,5}\\)?){2,6}(?![0-9A-Za-z])|")
                          .arg(digit) +
                      QStringLiteral("(?<![0-9A-Za-z+])(?=(?:[ \\-]?%1){8})(?:%1{2,9}[ \\-]){1,4}%1{1,3}\\+(?![0-9])|").arg(digit) +
                      national.arg(digit)});
        return k;
    }();
    return table;
}

int shortest(const Kind& kind) { return std::accumulate(kind.parts.begin(), kind.parts.end(), 0); }

namespace {
// What follows a prefix, as written.
QString body(const Kind& kind) {
    QStringList parts;
    for (int least : kind.parts)
        parts.append(kind.alphabet + (kind.most > 0 && kind.most == least ? QStringLiteral("{%1}").arg(least) : QStringLiteral("{%1,}").arg(least)));
    return parts.join(QRegularExpression::escape(QString(kind.separator))) + QRegularExpression::escape(kind.suffix);
}
}

QString strict(const Kind& kind) {
    if (!kind.text.isEmpty()) return kind.text;
    QStringList prefixes;
    for (const QString& p : longestFirst(kind.prefixes)) prefixes.append(QRegularExpression::escape(p));
    return alternation(prefixes) + body(kind);
}

QString loose(const Kind& kind) {
    if (!kind.looseText.isEmpty() || kind.prefixes.isEmpty()) return kind.looseText;
    QStringList prefixes;
    for (const QString& p : longestFirst(kind.prefixes)) prefixes.append(ReaderConfusions::loose(p, true, false, true));
    // The first glyph of a prefix the reader may lose, or make a mark of ("\KIA…" after an equals sign):
    // the rest of a prefix of four or more, where the whole body follows as written.
    for (const QString& p : longestFirst(kind.prefixes))
        if (p.size() >= 4)
            prefixes.append(QStringLiteral("(?:[^\\sA-Za-z0-9] ?)?%1(?=%2%3)")
                                .arg(ReaderConfusions::loose(QStringView(p).mid(1), true, false, true), body(kind),
                                     kind.most > 0 ? QStringLiteral("(?![A-Za-z0-9])") : QString()));
    // A name's equals sign or colon ends the piece: "GITHUB_PAT_VALUE=" names a key and is none.
    return QStringLiteral("(?<![A-Za-z0-9])(%1)[^\\s%2%3]*").arg(prefixes.join('|'), labelSeparators.toString(), Cjk::range());
}

QString mayBegin() {
    static const QString text = [] {
        QStringList starts;
        for (const Kind& kind : kinds()) {
            if (!kind.looseText.isEmpty() && kind.name != u"private-key") continue;
            for (const QString& p : kind.prefixes) {
                // Up to the first separator, which must be there in some form: the rest of a prefix the
                // reader may have split off.
                const qsizetype cut = std::find_if(p.begin(), p.end(), ReaderConfusions::separator) - p.begin();
                if (cut == 0) continue;
                QString start;
                for (QChar c : QStringView(p).left(cut)) start += QStringLiteral("[%1]").arg(ReaderConfusions::alike(c));
                if (cut < p.size()) start += QStringLiteral("[%1]").arg(ReaderConfusions::separators());
                if (!starts.contains(start)) starts.append(start);
            }
        }
        // A private key's line begins with its dashes.
        starts.append(QStringLiteral("-{3,}"));
        return alternation(starts);
    }();
    return text;
}

QString prefixedStart() {
    static const QString text = [] {
        QStringList prefixes;
        for (const Kind& kind : kinds())
            if (kind.looseText.isEmpty())
                for (const QString& p : longestFirst(kind.prefixes)) prefixes.append(QRegularExpression::escape(p));
        return alternation(prefixes) + QStringLiteral("[A-Za-z0-9_\\-]{8}");
    }();
    return text;
}

QString labelSeparatorClass() { return QStringLiteral("[%1]").arg(labelSeparators.toString()); }

const QList<LabelWord>& labelWords() {
    static const QList<LabelWord> words = [] {
        QList<LabelWord> out;
        const auto add = [&](LabelKind kind, const QStringList& list) {
            for (const QString& w : list) out.append({w, kind});
        };
        add(LabelKind::plain, {"password", "passwd", "passphrase", "pwd", "secret", "token", "api key", "access key", "access key id", "secret key",
                               "private key", "app key", "application key", "client secret", "access token", "auth token", "account key", "passwort", "kennwort",
                               "mot de passe", "contraseña", "sessionid", "session id", "session token", "密码", "密钥", "秘钥", "私钥", "口令", "令牌", "授权码",
                               "пароль", "токен", "секретный ключ", "ключ доступа", "ключ восстановления", "api-ключ", "ключ api",
                               "비밀번호", "비번", "암호", "패스워드", "토큰", "비밀 키", "액세스 키", "시크릿 키", "api 키",
                               "hasło", "senha", "palavra-passe", "wachtwoord", "şifre", "şifresi", "parola", "parolası", "mật khẩu", "netzwerkschlüssel",
                               "wlan-schlüssel", "requirepass", "lösenord", "lösenfras", "heslo", "jelszó", "kata sandi", "parolă", "パスワード",
                               "シークレット", "秘密鍵", "アクセスキー", "apiキー", "トークン", "κωδικός πρόσβασης", "κωδικός", "συνθηματικό",
                               // The word for a password in the other languages of Europe and around it.
                               "adgangskode", "kodeord", "passord", "salasana", "salasanasi", "lykilorð", "parool", "salasõna", "parole",
                               "slaptažodis", "slaptažodį", "lozinka", "lozinku", "zaporka", "šifra", "geslo", "fjalëkalimi", "fjalëkalim",
                               "contrasenya", "pasahitza", "contrasinal", "wagwoord", "cyfrinair", "pasfhocal", "kata laluan", "nenosiri",
                               "clave de acceso", "парола", "лозинка", "шифра", "гасло", "api-schlüssel", "geheimer schlüssel",
                               "chave de api", "chave secreta", "clave secreta", "klucz api", "gizli anahtar", "api anahtarı",
                               // A Wi-Fi network's pre-shared key.
                               "psk", "wpa-psk", "pre-shared key", "preshared key",
                               // Arabic, Persian, Hebrew, Thai, Hindi, Bengali, Tamil, Georgian and Armenian.
                               "كلمة المرور", "كلمة السر", "كلمة مرور", "رمز المرور", "الرقم السري", "المفتاح السري", "رمز عبور",
                               "گذرواژه", "کلمه عبور", "رمز", "סיסמה", "סיסמא", "סיסמת", "รหัสผ่าน", "पासवर्ड", "कूटशब्द",
                               "পাসওয়ার্ড", "கடவுச்சொல்", "პაროლი", "პაროლის", "գաղտնաբառ", "գաղտնաբառը",
                               // Azerbaijani, Kazakh, Uzbek and Urdu.
                               "şifrə", "şifrəm", "şifrəniz", "şifrənizi", "parol", "parolingiz", "құпия сөз", "құпиясөз", "پاس ورڈ", "پاس ورد",
                               // Mongolian and Hausa.
                               "нууц үг", "нууц үгийг", "kalmar sirri", "kalmar sirrin",
                               // Luxembourgish, Kyrgyz, Maori, Somali and Pashto.
                               "passwuert", "сырсөз", "kupuhipa", "erayga sirta", "پټنوم",
                               // Scottish Gaelic and Tajik.
                               "facal-faire", "парол", "пароли",
                               // An API's key in Spanish and Quechua word orders; West Frisian's key and password.
                               "llave api", "api llave", "llave de api", "api-kaai", "wachtwurd",
                               // Haitian Creole.
                               "modpas",
                               // A read or write community of a network device's management, its password.
                               "snmp community", "community string", "rocommunity", "rwcommunity"});
        add(LabelKind::weak, {"pass", "auth", "bearer", "credential", "pat", "凭证"});
        add(LabelKind::code, {"pin", "pin code", "passcode", "otp", "otp code", "2fa", "2fa code", "totp", "mfa code", "one-time code",
                              "verification code", "security code", "backup code", "recovery code", "einmalcode", "bestätigungscode",
                              "sicherheitscode", "code de vérification", "code de verification", "código", "codigo", "your code", "验证码", "动态码", "校验码", "认证码", "确认码", "認証コード", "確認コード", "暗証番号", "暗证番号",
                              "код", "пин", "pin-код", "пин-код", "인증번호", "인증 번호", "인증코드", "인증 코드", "확인 코드", "보안 코드",
                              "승인번호", "kod", "kodu", "kod sms", "sms code", "sms kodu", "codice", "code pin", "verificação", "mã xác nhận", "mã pin",
                              "mã otp", "kód", "pin-kod", "pin-kód", "engångskod", "verifieringskod", "ověřovací kód", "egyszeri kód",
                              "ellenőrző kód", "kode", "kode otp", "kode verifikasi", "cod", "cod de verificare", "パスコード", "リカバリーコード", "バックアップコード",
                              "セキュリティコード", "κωδικός επαλήθευσης",
                              // A code, a PIN and a one-time code in the other languages of Europe.
                              "pinkode", "engangskode", "bekræftelseskode", "bekreftelseskode", "sikkerhedskode", "sikkerhetskode", "koodi",
                              "pin-koodi", "vahvistuskoodi", "kertakäyttökoodi", "turvakoodi", "tunnusluku", "kood", "pin-kood", "kinnituskood",
                              "kods", "pin kods", "kodas", "pin kodas", "patvirtinimo kodas", "vienkartinis kodas", "jednokratni kod",
                              "koda", "potrditvena koda", "enkratna koda", "codi", "codi pin", "codi de verificació", "kodea", "kodi",
                              "kóði", "kotan", "kotuna", "pinkod", "pincode", "verificatiecode", "beveiligingscode", "code d'accès", "code secret", "digicode",
                              "código de acceso", "código de verificación", "codice di verifica", "doğrulama kodu", "пин-код", "код за достъп",
                              "код подтверждения", "код підтвердження", "одноразовий код",
                              // Arabic, Persian, Hebrew, Thai, Hindi, Bengali, Tamil, Georgian and Armenian.
                              "رمز التحقق", "رمز التفعيل", "رمز الدخول", "كود", "الكود", "الرمز", "رقم التعريف الشخصي", "کد",
                              "کد تایید", "کد تأیید", "رمز یکبار مصرف", "קוד", "קוד אימות", "קוד סודי", "รหัส", "รหัสยืนยัน",
                              "รหัส otp", "รหัส pin", "कोड", "ओटीपी", "पिन", "सत्यापन कोड", "কোড", "ওটিপি", "পিন", "குறியீடு",
                              "ஓடிபி", "பின்", "კოდი", "კოდის", "პინ", "პინკოდი", "ერთჯერადი კოდი", "կոդ", "կոդը", "ծածկագիր",
                              // A mobile banking PIN; Azerbaijani, Kazakh and Urdu.
                              "mpin", "kodunuz", "kodunuzu", "pin kodu", "коды", "растау коды", "کوڈ", "تصدیقی کوڈ",
                              // The codes of a door, a gate, an alarm or a key safe; a code or number in Hausa and Yoruba.
                              "door code", "gate code", "entry code", "access code", "alarm code", "keypad code", "lock code",
                              "lockbox code", "key safe code", "lambar", "lamba", "koodu", "koodh", "waehere"});
        add(LabelKind::phone, {"phone", "mobile", "telephone", "tel", "teléfono", "telefono", "móvil", "телефон", "тел", "мобильный", "手机", "电话", "전화", "휴대폰",
                               "핸드폰", "연락처", "telefon", "telefone", "telefoon", "numer", "número", "nummer", "điện thoại", "mobil", "telefonszám",
                               "mobilszám", "telepon", "nomor telepon", "nomor hp", "電話番号", "電話", "携帯電話", "携帯番号",
                               "連絡先", "τηλέφωνο", "τηλ", "κινητό",
                               // A telephone in the other languages of Europe.
                               "tlf", "puhelin", "puh", "puhelinnumero", "matkapuhelin", "gsm", "mobiil", "tālrunis", "tālr", "telefons",
                               "telefonas", "mob", "mobitel", "mobilni", "telèfon", "mòbil", "telefonoa", "telemóvel", "celular", "cellulare",
                               "téléphone", "tél", "portable", "handy", "rufnummer", "mobiel", "cep", "komórka", "cell", "whatsapp",
                               "мобилен", "мобилни", "моб", "тлф", "sms",
                               // Arabic, Persian, Hebrew, Thai, Hindi, Bengali, Tamil, Georgian and Armenian.
                               "هاتف", "الهاتف", "جوال", "الجوال", "موبايل", "تلفن", "موبایل", "همراه", "تماس", "טלפון", "נייד",
                               "טל", "โทรศัพท์", "เบอร์โทร", "เบอร์", "มือถือ", "โทร", "फ़ोन", "फोन", "मोबाइल", "दूरभाष", "ফোন",
                               "মোবাইল", "নম্বর", "தொலைபேசி", "கைபேசி", "அலைபேசி", "மொபைல்", "ტელეფონი", "ტელ", "მობილური",
                               "հեռախոս", "հեռ", "բջջային", "կապ"});
        // A table's column of keys, in the languages of Europe and around it.
        add(LabelKind::heading, {"key", "schlüssel", "clé", "clave", "chave", "chiave", "sleutel", "nyckel", "nøgle", "nøkkel", "avain",
                                 "kulcs", "klíč", "kľúč", "klucz", "cheie", "raktas", "atslēga", "võti", "ključ", "anahtar", "açar",
                                 "kalit", "ċavetta", "cavetta", "allwedd", "gakoa", "ключ", "кілт", "түлхүүр",
                                 // Africa's, the Gaelic languages', South-East Asia's and Tajik.
                                 "kiyi", "urufunguzo", "ufunguo", "ukhiye", "isitshixo", "iuchair", "eochair", "kunci", "khóa", "калид",
                                 // Another Spanish word, also Quechua's; West Frisian.
                                 "llave", "kaai"});
        return out;
    }();
    return words;
}

QString labelled() {
    QStringList words;
    for (const auto& [word, kind] : labelWords())
        if (kind == LabelKind::plain) words.append(QRegularExpression::escape(word).replace(QStringLiteral("\\ "), QStringLiteral("[ _\\-]?")));
    return QStringLiteral("(?i)(?<![A-Za-z0-9])(?:%1)(?![A-Za-z0-9])\\s*%2\\s*(\\S{4,})").arg(words.join('|'), labelSeparatorClass());
}

namespace {

bool latin(QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); }

// A label at the end of a name in capitals that a value follows ("PGPASSWORD=").
bool capitalsBeforeValue(QStringView text, qsizetype start, qsizetype end) {
    const QStringView name = text.mid(start, end - start);
    if (!text[start - 1].isUpper() || std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLower(); })) return false;
    while (end < text.size() && text[end].isSpace()) ++end;
    return end < text.size() && labelSeparator(text[end]);
}

// A label in small letters right after an acronym, the blank between them lost in reading ("VPNpassword").
bool afterAcronym(QStringView text, qsizetype start) {
    if (!text[start].isLower()) return false;
    qsizetype from = start;
    while (from > 0 && text[from - 1].isUpper() && latin(text[from - 1])) --from;
    return start - from >= 2 && start - from <= 5 && (from == 0 || !latin(text[from - 1]));
}

// A Latin label stands alone: no letter or digit on either side, but for a change of case inside a
// name in code ("apiKey", "passwordHash"); after it no name goes on ("token_count", "secret-name").
bool standsAlone(QStringView text, qsizetype start, qsizetype end) {
    // A word in another alphabet begins its own word, and may end in a case's ending ("пароля", "кодом");
    // Thai, like Chinese, leaves no blank between words.
    const auto thai = [](QChar c) { return c.unicode() >= 0x0E00 && c.unicode() <= 0x0E7F; };
    if (!latin(text[start])) return Cjk::is(text[start]) || thai(text[start]) || start == 0 || !text[start - 1].isLetter();
    const bool before = start == 0 || !latin(text[start - 1]) || (text[start - 1].isLower() && text[start].isUpper()) ||
                        capitalsBeforeValue(text, start, end) || afterAcronym(text, start);
    if (!before || end >= text.size()) return before;
    const QChar next = text[end];
    // A label in capitals may run into the next word where the reader lost the blank ("PINtokena").
    const bool capitals = end - start >= 3 && std::all_of(text.begin() + start, text.begin() + end, [](QChar c) { return c.isUpper(); });
    if (latin(next)) return (text[end - 1].isLower() && next.isUpper()) || (capitals && next.isLower());
    // A case's ending after a label in capitals ("PIN-i", "OTP-ja") is no name going on.
    if (capitals && pastCaseEnding(text, end) > end) return true;
    return !(QStringView(u"_-.").contains(next) && end + 1 < text.size() && latin(text[end + 1]) && text[end + 1].isLetter());
}

// Every label word, longest first, as the reader may give it back; headings when asked.
const QRegularExpression& labelExpression(bool headings) {
    const auto make = [](bool withHeadings) {
        QStringList loose;
        for (const auto& [word, kind] : labelWords())
            if (withHeadings || kind != LabelKind::heading) loose.append(word);
        QStringList each;
        for (const QString& w : longestFirst(loose)) each.append(ReaderConfusions::loose(w));
        QRegularExpression r(alternation(each));
        r.optimize();
        return r;
    };
    static const QRegularExpression plain = make(false), all = make(true);
    return headings ? all : plain;
}

// Each label word on its own, in the order of the table.
const QList<QRegularExpression>& labelExpressions() {
    static const QList<QRegularExpression> each = [] {
        QList<QRegularExpression> out;
        for (const LabelWord& w : labelWords()) out.append(QRegularExpression(ReaderConfusions::loose(w.word)));
        return out;
    }();
    return each;
}

std::optional<Label> labelAt(const QString& text, qsizetype at, bool headings) {
    std::optional<Label> best;
    for (qsizetype i = 0; i < labelExpressions().size(); ++i) {
        const LabelKind kind = labelWords()[i].kind;
        if (kind == LabelKind::heading && !headings) continue;
        const auto m = labelExpressions()[i].match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (m.hasMatch() && (!best || m.capturedEnd() > best->end) && standsAlone(text, at, m.capturedEnd()))
            best = Label{at, m.capturedEnd(), kind};
    }
    return best;
}
}  // namespace

qsizetype pastCaseEnding(QStringView text, qsizetype end) {
    static const QRegularExpression ending(QStringLiteral("\\G-\\p{Ll}{1,3}(?!\\p{L})"));
    const auto m = ending.match(text, end, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    return m.hasMatch() ? m.capturedEnd() : end;
}

qsizetype labelEnd(const QString& text, qsizetype at) {
    const auto label = labelAt(text, at, false);
    return label ? label->end : -1;
}

QList<Label> labelSpans(const QString& text, bool headings) {
    QList<Label> out;
    for (auto it = labelExpression(headings).globalMatch(text); it.hasNext();)
        if (const auto label = labelAt(text, it.next().capturedStart(), headings)) out.append(*label);
    return out;
}

bool holdsLabel(const QString& text) { return !labelSpans(text).isEmpty(); }

const QRegularExpression& privateKeyMarker(bool opening) {
    static const QRegularExpression open(privateKeyLine(Marker::opening)), close(privateKeyLine(Marker::closing));
    return opening ? open : close;
}

bool mayHoldLabel(const QString& text) { return labelExpression(false).match(text).hasMatch(); }

QString longToken() { return QStringLiteral("(?<![A-Za-z0-9_\\-+/.~])[A-Za-z0-9_\\-+/.~]{20,}={0,2}"); }

}
