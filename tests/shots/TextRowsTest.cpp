#include "shots/TextRows.h"

#include <gtest/gtest.h>

namespace {
// A reading as the reader gives it: 8 px a character from `left`, `height` px tall on row `top`.
TextRecognizer::BoxedLine reading(const QString& text, int left, int top, bool again = false, int height = 12) {
    TextRecognizer::BoxedLine line{text, {}, again};
    for (qsizetype i = 0; i < text.size(); ++i)
        line.boxes.append(text[i].isSpace() ? QRect() : QRect(left + int(i) * 8, top, 7, height));
    return line;
}

// Readings, and the rows they should give.
struct RowCase {
    const char* name;
    QList<TextRecognizer::BoxedLine> lines;
    QStringList rows;
};

QStringList texts(const QList<TextRecognizer::BoxedLine>& lines) {
    QStringList out;
    for (const auto& l : lines) out.append(l.text);
    return out;
}

// What each stretch holds.
QStringList texts(const QList<TextRows::Stretch>& stretches) {
    QStringList out;
    for (const TextRows::Stretch& s : stretches) out.append(s.line->text.mid(s.from, s.to - s.from));
    return out;
}
}

TEST(TextRows, ReadingsOfOneRowAreJoinedLeftToRight) {
    const QList<RowCase> cases = {
        {"a form's label and its value far to the right",
         {reading("hunter2!Xy", 420, 41), reading("Password", 20, 40), reading("Username", 20, 80), reading("ada", 420, 79)},
         {"Password\thunter2!Xy", "Username\tada"}},
        {"a key split at its hyphen", {reading("glpat", 20, 40), reading("-mm4nVE3vQLq4kphkDuuL", 70, 42)}, {"glpat -mm4nVE3vQLq4kphkDuuL"}},
        {"one row read twice by overlapping bands", {reading("token = abcdefgh", 20, 40), reading("token = abcdefgh", 20, 41)}, {}},
        {"lines apart", {reading("Password", 20, 40), reading("hunter2!Xy", 420, 60)}, {}},
        {"second readings stay apart", {reading("Password", 20, 40), reading("hunter2!Xy", 420, 40, true)}, {}},
        // A smaller word sits inside the row of taller ones.
        {"a short word in a tall row", {reading("API Key", 20, 36, false, 20), reading("sk-abc", 420, 40, false, 10)}, {"API Key\tsk-abc"}},
    };
    for (const RowCase& c : cases) EXPECT_EQ(texts(TextRows::joined(c.lines)), c.rows) << c.name;
}

// A label only the second reading made out ("秘钥:" read "ASA:" first) takes what the other readings of
// its row hold past it, the nearest part only, each character with its box. A second reading with no
// label and separator, or a row with nothing past the label, gives nothing.
TEST(TextRows, ALabelReadAgainTakesTheRestOfItsRow) {
    const QList<RowCase> cases = {
        {"the first reading runs through the label",
         {reading("ASA: tshw&h#%a3", 20, 40), reading(QStringLiteral("秘钥:"), 20, 40, true)},
         {QStringLiteral("秘钥: tshw&h#%a3")}},
        {"the value read apart, beside another cell further on",
         {reading("fTG5CtshwQ", 420, 41), reading("other", 700, 40), reading(QStringLiteral("秘钥 :"), 20, 40, true)},
         {QStringLiteral("秘钥 : fTG5CtshwQ")}},
        // A closer reading that ended two letters into the value; each reading of the rest goes on from there.
        {"a value cut short, the rest in other readings",
         {reading("dj 'TF3uuF", 136, 40), reading("+secret=ud", 64, 40, true), reading("-udj ! Tf3uuF", 120, 40, true)},
         {"+secret=ud j 'TF3uuF", "+secret=ud j ! Tf3uuF", "+secret= udj ! Tf3uuF"}},
        // A code's first digit in the closer reading: the rest from past it would part the code.
        {"a code cut after its first digit",
         {reading("30 (RIT) WIE : 442024, SHANA", 20, 40), reading(QStringLiteral("【示例云】验证码 : 4"), 52, 40, true)},
         {QStringLiteral("【示例云】验证码 : 4 42024, SHANA"), QStringLiteral("【示例云】验证码 : 442024, SHANA")}},
        // A reading that ran on to a link's colon ended no few characters into a value.
        {"a reading that runs on to a link",
         {reading("curl -H 'Authorization: Bearer [MASKED]' https://deploy.internal/api", 20, 40),
          reading("'Authorization: Bearer [MASKED]' https://deploy.internal/api", 84, 40, true)},
         {}},
        {"no separator", {reading("ASA tshw&h#%a3", 20, 40), reading(QStringLiteral("秘钥"), 20, 40, true)}, {}},
        {"no label, a hash's digit read as a colon",
         {reading("commit bd65e1b3ea263b26ee2f0T11boBeeb6e37eaBdT4", 20, 40), reading("commit bd65elb3ea263b:", 20, 40, true)},
         {}},
        {"nothing past it", {reading("ASA:", 20, 40), reading(QStringLiteral("秘钥:"), 20, 40, true)}, {}},
        // A form's label cell in another script, its value in a box with no colon before it; a heading
        // among headings is no form's label.
        {"a form's label cell beside its value and a button",
         {reading("NAI-K", 20, 40), reading("neko93sakura", 300, 41), reading("show", 600, 40),
          reading(QStringLiteral("パスワード"), 20, 40, true)},
         {QStringLiteral("パスワード\tneko93sakura")}},
        {"a heading among headings",
         {reading("Name", 20, 40), reading("Wachtwoord Gewijzigd", 200, 40), reading("Wachtwoord", 200, 40, true)},
         {}},
        {"the value on the next row", {reading(QStringLiteral("秘钥:"), 20, 40, true), reading("fTG5CtshwQ", 420, 60)}, {}},
    };
    for (const RowCase& c : cases) {
        const QList<TextRecognizer::BoxedLine> rows = TextRows::labelsReadAgain(c.lines);
        EXPECT_EQ(texts(rows), c.rows) << c.name;
        for (const auto& row : rows) EXPECT_TRUE(row.boxedByCharacter()) << c.name;
    }
}

TEST(TextRows, EachCharacterKeepsItsBox) {
    const auto rows = TextRows::joined({reading("ab", 300, 40), reading("cd", 20, 40)});
    ASSERT_EQ(rows.size(), 1);
    ASSERT_EQ(rows[0].boxes.size(), rows[0].text.size());
    EXPECT_EQ(rows[0].boxes[0].left(), 20);
    EXPECT_TRUE(rows[0].boxes[2].isNull());
    EXPECT_EQ(rows[0].boxes[3].left(), 300);
}

// A label heading a table's column reaches the cell under it, and only where it stands as a cell of
// its own.
TEST(TextRows, ALabelHeadingAColumnMeetsTheCellsUnderIt) {
    struct Case {
        const char* name;
        QList<TextRecognizer::BoxedLine> lines;
        QStringList cells;
    };
    TextRecognizer::BoxedLine header = reading("Name", 20, 40);
    header.text += QStringLiteral(" Secret");
    header.boxes += QList<QRect>{QRect()};
    for (int i = 0; i < 6; ++i) header.boxes.append(QRect(300 + i * 8, 40, 7, 12));
    TextRecognizer::BoxedLine row = reading("ci-deploy", 20, 60);
    row.text += QStringLiteral(" Zx9qrT2abQ");
    row.boxes += QList<QRect>{QRect()};
    for (int i = 0; i < 10; ++i) row.boxes.append(QRect(296 + i * 8, 60, 7, 12));
    TextRecognizer::BoxedLine edge{QStringLiteral(" "), {QRect(900, 30, 1, 200)}, false};
    // A line above read as one with a tall first glyph (a wrapped line): its letters are on their own row.
    TextRecognizer::BoxedLine tall = reading("\"integrity\": \"sha512-9f8e7d6c5b4a3\"", 0, 26);
    tall.boxes[0] = QRect(0, 26, 7, 24);
    // "VPNuser" and "VPNpassword" three letters apart, the gap read as a dash and a quote.
    TextRecognizer::BoxedLine merged = reading(QStringLiteral("VPNuser"), 137, 40);
    merged.text += QStringLiteral("—“VPNpassword");
    merged.boxes += {QRect(215, 40, 10, 12), QRect(226, 40, 5, 12)};
    for (int i = 0; i < 11; ++i) merged.boxes.append(QRect(232 + i * 8, 40, 7, 12));
    const QList<Case> cases = {
        {"a heading far from its neighbour", {header, row}, {"Secret\tZx9qrT2abQ"}},
        {"a heading under a tall reading of the row above",
         {tall, reading("username | Password | role", 0, 40), reading("deploy   | Rocket74 | read-only", 0, 60)},
         {"Password\tRocket74"}},
        {"a heading alone", {reading("API Key", 300, 40), reading("sk-abc123def456", 290, 60)}, {"API Key\tsk-abc123def456"}},
        // A PIN's heading may take a word or two after its label, its cells known by their shape; another
        // code's may not ("Código postal"), nor a password's ("Password changed" over dates).
        {"a code's heading of three words",
         {reading("Nome", 20, 40), reading(QStringLiteral("PIN do buzón"), 300, 40), reading("Xoan", 20, 60), reading("9879", 300, 60),
          reading("Uxia", 20, 80), reading("11/07/2026", 300, 80)},
         {QStringLiteral("PIN do buzón\t9879")}},
        {"a code's heading naming a public one",
         {reading("Nome", 20, 40), reading(QStringLiteral("Código postal"), 300, 40), reading("Xoan", 20, 60), reading("28013", 300, 60)}, {}},
        {"a password's heading of two words",
         {reading("Nome", 20, 40), reading("Password changed", 300, 40), reading("Xoan", 20, 60), reading("2026-07-11", 300, 60)}, {}},
        // A table of names and their values heads no column of secrets, in any language.
        {"a table of names and values in German",
         {reading(QStringLiteral("Schlüssel"), 20, 40), reading("Wert", 300, 40), reading("timeout_seconds", 20, 60), reading("30", 300, 60)},
         {}},
        // A column of keys in another language, a bare UUID under it (a server token only its place tells).
        {"a heading of keys in Mongolian",
         {reading(QStringLiteral("Үйлчилгээ"), 20, 40), reading(QStringLiteral("Түлхүүр"), 300, 40),
          reading("Postmark", 20, 60), reading("3f551454-59a7-2306-0138-49ee1a9a4149", 300, 60)},
         {QStringLiteral("Түлхүүр\t3f551454-59a7-2306-0138-49ee1a9a4149")}},
        {"a label in prose", {reading("the token of the day", 20, 40), reading("Zx9qrT2abQ and more", 20, 60)}, {}},
        {"a form's label beside its value", {reading("Password", 20, 40), reading("Zx9qrT2abQ", 300, 40), reading("Webhook", 20, 60)}, {}},
        // The first reading made Latin letters of a Greek heading; a second reading made it out.
        {"a heading only a second reading made out",
         {reading("Ateuvvon", 20, 40), reading("KwbiKoc mpoaBaone", 200, 40), reading("Xwpoc", 400, 40),
          reading(QStringLiteral("Κωδικός πρόσβασης"), 200, 40, true), reading("maria@example.gr", 20, 60), reading("Kalimera1265", 200, 60),
          reading("3.0 / 10 GB", 400, 60)},
         {QStringLiteral("Κωδικός πρόσβασης\tKalimera1265")}},
        {"a label with its separator beside its value, line numbers to its left",
         {reading("16", 0, 40), reading("token:", 40, 40), reading("[REDACTED]", 120, 40), reading("17", 0, 60),
          reading("release v5.9.17 tagged", 40, 60)},
         {}},
        // An editor's line numbers or a log line's time make no table of a file.
        {"a label over its field, line numbers to its left",
         {reading("29", 0, 40), reading("Password", 40, 40), reading("30", 0, 60), reading("Zx9qrT2abQ", 40, 60), reading("31", 0, 80),
          reading("Qm4kLp9sW2", 40, 80)},
         {"Password\tZx9qrT2abQ"}},
        // A notebook's prompt far before a row of headings is no line number.
        {"a heading after a prompt and other headings",
         {reading("Out [2]:", 0, 40), reading("email phone", 100, 40), reading("temp_password", 300, 40),
          reading("0 ada@example.com 606 60 69", 40, 60), reading("Spring2026#", 300, 60),
          reading("1 li@example.de 133 3816 30", 40, 80), reading("toor", 300, 80)},
         {"temp_password\tSpring2026#", "temp_password\ttoor"}},
        {"a label at the end of a log line",
         {reading("2026-11-24 03:53 INFO", 0, 40), reading("private_key", 200, 40), reading("2026-11-17 04:20 INFO", 0, 60),
          reading("Zx9qrT2abQ", 200, 60), reading("2026-11-18 04:21 INFO", 0, 80), reading("secretary_name(x)", 200, 80)},
         {"private_key\tZx9qrT2abQ"}},
        {"a label and its colon, line numbers to its left",
         {reading("29", 0, 40), reading("private_key:", 40, 40), reading("30", 0, 60), reading("max_retry_count(std::map)", 56, 60)},
         {}},
        {"a label over its field", {reading("Password", 20, 40), reading("Zx9qrT2abQ", 20, 60), reading("Webhook", 20, 80)},
         {"Password\tZx9qrT2abQ"}},
        {"a label over an empty field, the next label below", {reading("Password", 20, 40), reading("Notes", 20, 60)}, {}},
        {"a label with its masked value beside it, read apart as a blank",
         {reading("access_key", 20, 40), TextRecognizer::BoxedLine{QStringLiteral(" "), {QRect(104, 40, 74, 12)}, false},
          reading("url: https://status.example.net/", 20, 60)},
         {}},
        {"a cell of the column before", {reading("Name", 20, 40), reading("Token", 300, 40), reading("3bde1569-77ec-5035-ebe5", 200, 60)}, {}},
        {"nothing below", {reading("Token", 300, 40), reading("Zx9qrT2abQ", 600, 60)}, {}},
        {"too far below", {reading("Token", 300, 40), reading("Zx9qrT2abQ", 300, 90)}, {}},
        // A cell of plain words is a value too (whether it stands in for one is the rules' to say), but for
        // a form's next label in capitals.
        {"every cell down the column, to a gap, however it reads",
         {reading("Name", 20, 40), reading("Token", 300, 40), reading("Zx9qrT2abQ", 300, 60), reading("hidden", 300, 80),
          reading("Qm4kLp9sW2", 300, 100), reading("Footnote", 300, 160)},
         {"Token\tZx9qrT2abQ", "Token\thidden", "Token\tQm4kLp9sW2"}},
        {"past a form's next label", {reading("Name", 20, 40), reading("Token", 300, 40), reading("Zx9qrT2abQ", 300, 60),
                                      reading("Notes", 300, 80), reading("Qm4kLp9sW2", 300, 100)},
         {"Token\tZx9qrT2abQ", "Token\tQm4kLp9sW2"}},
        {"past a cell of small letters, as far below as the others",
         {reading("Name", 20, 40), reading("Token", 300, 40), reading("Zx9qrT2abQ", 300, 76), reading("hidden", 300, 114, false, 8),
          reading("Qm4kLp9sW2", 300, 148)},
         {"Token\tZx9qrT2abQ", "Token\thidden", "Token\tQm4kLp9sW2"}},
        {"a table's Key column", {reading("Name", 20, 40), reading("Key", 300, 40), reading("ci-deploy", 20, 60),
                                  reading("xoxr 4821 zQ", 300, 60)},
         {"Key\txoxr 4821 zQ"}},
        // A table's row with that cell empty has cells on both sides; a heading or code under the table has not.
        {"past an empty cell, not past three or out of the table",
         {reading("Name", 20, 40), reading("Token", 300, 40), reading("Owner", 500, 40), reading("Zx9qrT2abQ", 300, 60),
          reading("ci-bot", 20, 80), reading("billing", 500, 80), reading("Qm4kLp9sW2", 300, 100), reading("Example", 20, 120),
          reading("Vb7nRt3xP1", 300, 140), reading("a", 20, 160), reading("a", 500, 160), reading("b", 20, 180), reading("b", 500, 180),
          reading("c", 20, 200), reading("c", 500, 200), reading("Hq8mWe4rT6", 300, 220)},
         {"Token\tZx9qrT2abQ", "Token\tQm4kLp9sW2"}},
        {"a window's edge read as a blank is no cell",
         {reading("Name", 20, 40), reading("Token", 300, 40), reading("Owner", 500, 40), reading("Zx9qrT2abQ", 300, 60),
          reading("Example", 20, 80), edge, reading("Qm4kLp9sW2", 300, 100), reading("Vb7nRt3xP1", 300, 120)},
         {"Token\tZx9qrT2abQ"}},
        // A form whose masked value the reader split in two ("********" read as "SR KK"): the labels
        // below are no values.
        {"a form's labels under a label beside a misread value",
         {reading("API key", 20, 40), reading("SR", 300, 40), reading("KK", 340, 40), reading("Webhook URL", 20, 60),
          reading("Handler", 20, 80), reading("Notes", 20, 100)},
         {}},
        // A terminal's table drawn with bars, its headings read apart, a rule row of garbage under them.
        {"a column of a table drawn with bars",
         {reading("| User", 0, 40), reading("| Password", 96, 40), reading("| Role", 216, 40),
          reading("|-----------|--------------|------|", 0, 50), reading("| deploy    | TigerHorse66 | dev  |", 0, 60),
          reading("| reporting | welcome14    | dev  |", 0, 80), reading("storage after thirty days", 0, 100)},
         {"Password\tTigerHorse66", "Password\twelcome14"}},
        {"a heading of words ending in a label",
         {reading("| User      | VPN password | Role |", 0, 40), reading("| reporting | Summer2025!  | admin |", 0, 60),
          reading("| bob       | dragon14     | |", 0, 80)},
         {"VPN password\tSummer2025!", "VPN password\tdragon14"}},
        {"a heading read as one word, a line of prose under the table",
         {reading("Office", 20, 40), reading("VPNpassword", 300, 40), reading("Gateway", 500, 40), reading("letmein1", 300, 60),
          reading("Winter2024", 300, 80), reading("so the team can schedule the rollout logs", 100, 100)},
         {"VPNpassword\tletmein1", "VPNpassword\tWinter2024"}},
        // Two headings run into one word, marks made of the wide gap between them: the column is the second's.
        {"two headings read as one word across their gap",
         {reading("Office", 20, 40), merged, reading("vpn-austin", 137, 60), reading("letmein1", 232, 60), reading("vpn-quito", 137, 80),
          reading("Winter2024", 232, 80)},
         {QStringLiteral("VPNpassword\tletmein1"), QStringLiteral("VPNpassword\tWinter2024")}},
        // A diff of a table drawn with bars: its removed lines between the heading and the added rows.
        {"rows of a table drawn with bars past lines without them",
         {reading("| User      | password     | Role |", 0, 40), reading("|-----------|--------------|------|", 0, 58),
          reading("-access_key=xxxx-xxxx-xxxx", 0, 76), reading("-commit e0172b119177ddcaab5a", 0, 94),
          reading("+| deploy    | letmein1     | dev  |", 0, 112), reading("+| bob       | Autumn2024   | admin |", 0, 130),
          reading("release notes under the table", 0, 148)},
         {"password\tletmein1", "password\tAutumn2024"}},
        // A database client's record of name | value rows: each name stands beside its value.
        {"a record's field names",
         {reading("-[ RECORD 1 ]-------", 0, 20), reading("api_token  | ${API_TOKEN}", 0, 40), reading("created_at | 2026-10-12", 0, 60),
          reading("-[ RECORD 2 ]-------", 0, 80), reading("id         | 100", 0, 100), reading("email      | <email>", 0, 120)},
         {}},
        // A prompt or a name over a line of words or over the next field: no value under it.
        {"a prompt over a command",
         {reading("Enter password:", 0, 40), reading("mysql> SELECT name, host, user, password FROM smtp_settings;", 0, 60)}, {}},
        {"a variable's name over its description and the next field",
         {reading("ACMECTL_TOKEN", 0, 40), reading("Token used when --token is missing, e.g.", 56, 60), reading("ACMECTL_PASSWORD", 0, 100),
          reading("Example: <password>", 56, 120)},
         {}},
        // A table drawn with bars but not aligned: the cell between the heading's bars.
        {"a column of a table whose bars do not line up",
         {reading("username | Password | role", 0, 40), reading("deploy | RocketHorse74 | read-only", 0, 60),
          reading("ops-admin | g7CsWGFwYTkkp# | admin", 0, 80)},
         {"Password\tRocketHorse74", "Password\tg7CsWGFwYTkkp#"}},
        // A name in capitals after a separator is a value, whatever label word it ends in.
        {"a value's name ending in a label word",
         {reading("auth_token=YOUR_API_KEY", 0, 40), reading("released v7.18.7 on 2026-07-25", 0, 60)}, {}},
        {"a label at the end of a path after a separator",
         {reading("VAULT_PASSWORD_FILE=/home/mina/.vault_pass", 0, 40), reading("VIRTUAL_ENV=/home/mina/.venv", 0, 60)}, {}},
        // A code's label heads codes only: boxes for each digit read as words are no code.
        {"a code's label over boxes for digits",
         {reading("One-time code", 0, 40), reading("teases (6 5)", 0, 60), reading("Backup code", 0, 100), reading("4821 7730", 0, 120)},
         {"Backup code\t4821 7730"}},
        // The reader split "GITLAB_TOKEN" in two: a label inside a word heads nothing.
        {"a label split off a longer word",
         {reading("ITLAB_", 20, 40), reading("TOKEN", 69, 40), reading("A. il. ia, mH", 60, 60), reading("-API_KEY\":", 60, 80)},
         {}},
        // A column of names, some ending in a label word, and a table of names and their values: the
        // names head nothing; a heading over an id column still heads its column.
        {"a list of variables",
         {reading("base_url", 20, 40), reading("https://api.example.com", 300, 40), reading("do_token", 20, 60), reading("<your token>", 300, 60),
          reading("| ;mailgun_key", 4, 80), reading("[REDACTED]", 300, 80), reading("vault_token", 20, 100), reading("request_id", 20, 120)},
         {}},
        {"a list of headers the reader parted",
         {reading("X-Shopi fy-Access-Token", 20, 40), reading("Authorization", 20, 60), reading("Postman-Token", 20, 80),
          reading("If-None-Match", 20, 100)},
         {}},
        {"a table of keys and values",
         {reading("Key", 20, 40), reading("Value", 300, 40), reading("Description", 600, 40), reading("anthropic-version", 20, 60),
          reading("2023-06-01", 300, 60), reading("pinned", 600, 60)},
         {}},
        {"a key column beside a name", {reading("Name", 20, 40), reading("Key", 300, 40), reading("deploy", 20, 60), reading("Zx9qrT2abQkL7mN4", 300, 60)},
         {"Key\tZx9qrT2abQkL7mN4"}},
        {"a name heading over ids", {reading("users", 20, 20), reading("api_key", 20, 40), reading("Zx9qrT2abQkL7mN4", 20, 60)}, {"api_key\tZx9qrT2abQkL7mN4"}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(TextRows::headed(c.lines)), c.cells) << c.name;
}

// A cell is all its words to the next wide gap (a placeholder of two words stays one), and a label with
// its value beside it heads no column, though narrow glyphs (": [") leave a wide gap between their boxes
// and a colon's box may stand off its place.
TEST(TextRows, ACellIsItsWordsAndALabelWithAValueHeadsNothing) {
    TextRecognizer::BoxedLine label = reading("secret: [REDACTED]", 40, 40);
    label.boxes[6] = QRect(90, 40, 3, 12);
    label.boxes[8] = QRect(108, 40, 3, 13);
    EXPECT_EQ(texts(TextRows::headed({reading("20", 0, 40), label, reading("Moat, ARBAB, OBR", 40, 60),
                                      reading("ScrollAreaViewport(AccessKeyJob,", 40, 80)})),
              QStringList());
    // A colon's box set off to the left by the reader, as one is now and then.
    TextRecognizer::BoxedLine shifted = reading("Api-Key: 7VmFGNZKIAleqePS", 40, 40);
    shifted.boxes[7] = QRect(92, 40, 1, 14);
    EXPECT_EQ(texts(TextRows::headed({reading("19", 0, 40), shifted, reading("glpat-DBJAV-7Dg1q52gsFLzft", 40, 60),
                                      reading("see https://git.example.com/", 40, 80)})),
              QStringList());
    EXPECT_EQ(texts(TextRows::headed({reading("Name", 20, 40), reading("Client secret", 300, 40), reading("<your key>", 300, 60),
                                      reading("Zx9qrT2abQ used", 300, 80)})),
              QStringList({"Client secret\t<your key>", "Client secret\tZx9qrT2abQ used"}));
}

// A value named on a row above: an output's object, a container's variable; a value named by no label
// stays, and so does one whose entry has no such name (the next one after it).
TEST(TextRows, AValueNamedAboveIt) {
    const QList<TextRecognizer::BoxedLine> terraform = {reading("\"db_admin_password\": {", 16, 40), reading("\"sensitive\": true,", 32, 60),
                                                        reading("\"value\": \"copper-river-cactus-56\"", 32, 80)};
    EXPECT_EQ(texts(TextRows::namedValues(terraform)), QStringList{"\"db_admin_password\": {\tcopper-river-cactus-56"});
    const QList<TextRecognizer::BoxedLine> container = {reading("- name: DB_PASSWORD", 16, 40), reading("value: hunter22", 32, 54),
                                                        reading("- name: LOG_LEVEL", 16, 68), reading("value: debug", 32, 82)};
    EXPECT_EQ(texts(TextRows::namedValues(container)), QStringList{"- name: DB_PASSWORD\thunter22"});
    EXPECT_EQ(texts(TextRows::namedValues({reading("  \"api_token\": {", 40, 40), reading("\"value\": 12", 0, 60)})), QStringList());
}

// A long key that ran past the end of its row goes on at the start of its block on the next row; the
// first word there is covered only when it has the shape of a key's rest.
TEST(TextRows, AWrappedKeyGoesOnAtTheStartOfTheNextRow) {
    const QString jwt = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.abc");
    const TextRecognizer::BoxedLine key = reading(QStringLiteral("token=") + jwt, 400, 40);
    // Read apart from its label ("authorization": "), which stood from x = 400.
    const TextRecognizer::BoxedLine apart = reading(jwt, 560, 40);
    struct Case {
        const char* name;
        QList<TextRecognizer::BoxedLine> lines;  // the key's row first
        QString tail;
    };
    const QList<Case> cases = {
        {"a cell's next row, after other cells", {key, reading("restarts at noon      0Gaqg_cbEoNdmk", 224, 58)}, "0Gaqg_cbEoNdmk"},
        {"the next word of a run of text", {key, reading("restarts at noon 0Gaqg_cbEoNdmk", 264, 58)}, ""},
        {"a pane's next row, the key after a label, with a quote and comma",
         {apart, reading("curl -H x", 400, 22), reading("TyNcCkLRo\",", 400, 58)}, "TyNcCkLRo"},
        {"where no row above begins", {apart, reading("TyNcCkLRo\",", 400, 58)}, ""},
        {"a tail the reader parted at a blank", {key, reading("eeUs8vj LNAej4a", 400, 58)}, "eeUs8vj LNAej4a"},
        {"a tail and words after it", {key, reading("eeUs8vj and more", 400, 58)}, "eeUs8vj"},
        // A secret's part before the colon of its key; a label's word before its colon is none.
        {"a tail before a colon", {key, reading("k13V74Ma: dGIb72", 400, 58)}, "k13V74Ma"},
        {"a label before a colon", {key, reading("Updated: 2026-11-02", 400, 58)}, ""},
        {"a step's or a device's name before a colon", {key, reading("Step2: run it", 400, 58)}, ""},
        {"a device's name", {key, reading("eth0: flags=4163", 400, 58)}, ""},
        {"a short hash", {key, reading("c4318de Merge branch", 400, 58)}, ""},
        {"a short hash as read", {key, reading("bbdOc3f Merge branch", 400, 58)}, ""},
        {"an identifier", {key, reading("renderFrameBuffer-13", 400, 58)}, ""},
        {"a label and its value", {key, reading("request_id=ccbfbdde", 400, 58)}, ""},
        {"a word of prose", {key, reading("Thursday", 400, 58)}, ""},
        {"two rows down", {key, reading("0Gaqg_cbEoNdmk", 400, 80)}, ""},
        {"another pane's row", {key, reading("0Gaqg_cbEoNdmk", 20, 58)}, ""},
        {"not shorter than its key's row", {key, reading(QStringLiteral("Q") + jwt, 400, 58)}, ""},
        {"a short rest alone under the key's first letter", {apart, reading("J2lyfdgyx", 560, 58)}, "J2lyfdgyx"},
        {"a word alone there", {apart, reading("Thursday", 560, 58)}, ""},
        {"a short rest with words after it", {apart, reading("J2lyfdgyx and more", 560, 58)}, ""},
        // The key's cell read with its label's, a sidebar's word before the rest on its row.
        {"a long rest in both cases right under the key", {key, reading(QStringLiteral("> Mail%1ignThzITshhggiaa e.com").arg(QString(20, ' ')), 240, 58)},
         "ignThzITshhggiaa"},
        {"a word with one capital right under the key", {key, reading(QStringLiteral("> Mail%1Configurations e.com").arg(QString(20, ' ')), 240, 58)}, ""},
    };
    // An app password's groups at the row's end, the rest of its four on the next row; not words after two.
    const TextRecognizer::BoxedLine app = reading("App password for the scanner: rxqy cqle azvm", 400, 40);
    for (const auto& [next, rest] : {std::pair{"lxxy", "lxxy"}, std::pair{"lxxy and more", "lxxy"}, std::pair{"Thanks", ""}}) {
        const QList<TextRecognizer::BoxedLine> lines = {app, reading(next, 400, 58)};  // the tail points into them
        const auto tail = TextRows::wrappedTail(lines, lines.first(), 30, app.text.size());
        EXPECT_EQ(tail ? tail->line->text.mid(tail->from, tail->to - tail->from).toStdString() : "", std::string(rest)) << next;
    }
    // A word after a label is no app password's start, nor the prose under it its rest.
    const TextRecognizer::BoxedLine same = reading("password: same", 400, 40);
    const QList<TextRecognizer::BoxedLine> prose = {same, reading("that will work", 400, 58)};
    EXPECT_FALSE(TextRows::wrappedTail(prose, prose.first(), 10, same.text.size()));
    for (const Case& c : cases) {
        const TextRecognizer::BoxedLine& line = c.lines.first();
        const qsizetype from = line.text.indexOf(jwt);
        const auto tail = TextRows::wrappedTail(c.lines, line, from, from + jwt.size());
        EXPECT_EQ(tail ? tail->line->text.mid(tail->from, tail->to - tail->from).toStdString() : "", c.tail.toStdString()) << c.name;
    }
}

// A key of hex digits goes on with hex digits; a key of other letters does not take a hash that words
// follow for its rest.
TEST(TextRows, AHexKeyGoesOnWithHexDigits) {
    const QString hexKey = QStringLiteral("dop_v1_096d2745c55516f683dbca1c6015686e68ee");
    const auto rest = [](const QString& key, const char* next) {
        const QList<TextRecognizer::BoxedLine> lines = {reading(key, 400, 40), reading(next, 400, 58)};
        const auto tail = TextRows::wrappedTail(lines, lines.first(), 0, key.size());
        return tail ? tail->line->text.mid(tail->from, tail->to - tail->from).toStdString() : std::string();
    };
    EXPECT_EQ(rest(hexKey, "f233026dce27cbb6b47212809b22"), "f233026dce27cbb6b47212809b22");
    EXPECT_EQ(rest(hexKey, "c4318de Merge branch"), "");
    EXPECT_EQ(rest(hexKey, "4b6\u00a37e0437d4ee9fc9E"), "4b6\u00a37e0437d4ee9fc9E");
    EXPECT_EQ(rest(QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.abc"), "f233026dce27cbb6b47212809b22 Merge"), "");
}

// Between two keys that fill their rows, one above the other, the rows of their block are a key's
// middle however they read; a row beside the block, or keys too far apart or not at one edge, are not.
TEST(TextRows, RowsBetweenStackedKeysAreTheirMiddle) {
    const QString middle = QStringLiteral("VulhkkuthuknzWvpC0fezeySmppr4ccdt joh6tnOHe3aa");
    const QRect above(400, 40, 368, 12), below(400, 76, 368, 12);
    struct Case {
        const char* name;
        QList<QRect> keys;
        QList<TextRecognizer::BoxedLine> lines;
        QStringList covered;
    };
    const QList<Case> cases = {
        {"a row between", {above, below}, {reading(middle, 400, 58)}, {middle}},
        {"two rows between, a pane beside", {above, QRect(400, 94, 368, 12)},
         {reading(middle, 400, 58), reading("96f JsxdHKminHD4", 400, 76), reading("Settings", 900, 58)}, {middle, "96f JsxdHKminHD4"}},
        {"keys at other edges", {above, QRect(480, 76, 368, 12)}, {reading(middle, 400, 58)}, {}},
        {"keys rows apart", {above, QRect(400, 130, 368, 12)}, {reading(middle, 400, 58)}, {}},
        {"one key", {above}, {reading(middle, 400, 58)}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts(TextRows::betweenKeys(c.lines, c.keys)), c.covered) << c.name;
    }
}

// Every line between a private key's opening and closing lines is its body, however it reads; what
// stands beside the block (line numbers, the next pane) and after it is not, nor is a key's opening line
// that nothing closes.
TEST(TextRows, APrivateKeysBodyLiesBetweenItsMarkers) {
    struct Case {
        const char* name;
        QList<TextRecognizer::BoxedLine> lines;
        QStringList body;
    };
    const auto open = reading("-----BEGIN OPENSSH PRIVATE KEY-----", 40, 40);
    const auto first = reading("b3BlbnNzaC1rZXktdjEAAAAABG5vbmUAAAAEbm9uZQAAAAAAAAABAAAAMwAAAAtzc2gtZW", 40, 60);
    const auto last = reading("oFrOjLUijftA 36DNCzyg AAAADHJ", 40, 80);
    const auto close = reading("-----END OPENSSH PRIVATE KEY-----", 40, 100);
    const QList<Case> cases = {
        {"a key block", {open, first, last, close, reading("after the key", 40, 120)},
         {"b3BlbnNzaC1rZXktdjEAAAAABG5vbmUAAAAEbm9uZQAAAAAAAAABAAAAMwAAAAtzc2gtZW", "oFrOjLUijftA 36DNCzyg AAAADHJ"}},
        {"line numbers and a pane beside it",
         {reading("12", 0, 40), open, reading("13 oFrOjLUijftA", 16, 60), reading("ls -la", 700, 60), reading("14", 0, 100), close},
         {"oFrOjLUijftA"}},
        {"its closing line's dashes lost", {open, last, reading("END OPENSSH PRIVATE KEY.", 80, 100)}, {"oFrOjLUijftA 36DNCzyg AAAADHJ"}},
        {"nothing closes it", {open, first, last}, {}},
        {"an opening line in a sentence", {reading("never paste -----BEGIN OPENSSH PRIVATE KEY----- here", 40, 40), last}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts(TextRows::keyBlocks(c.lines)), c.body) << c.name;
    }
}

// An address a narrow cell cut at a hyphen of its domain goes on with the rest of its domain on the
// next row, however long.
TEST(TextRows, AnAddressCutAtItsDomainGoesOnAtTheNextRow) {
    const TextRecognizer::BoxedLine cut = reading("Backup-runner <backup-runner@atlas-prod-", 24, 40);
    const qsizetype from = cut.text.indexOf('<') + 1;
    const auto rest = [&](const TextRecognizer::BoxedLine& next) {
        const QList<TextRecognizer::BoxedLine> lines = {cut, next};
        const auto tail = TextRows::wrappedTail(lines, cut, from, cut.text.size());
        return tail ? tail->line->text.mid(tail->from, tail->to - tail->from) : QString();
    };
    EXPECT_EQ(rest(reading("945248.iam.gserviceaccount.com> DOWci9wOQV6", 24, 58)), "945248.iam.gserviceaccount.com>");
    EXPECT_EQ(rest(reading("thanks for the review", 24, 58)), "");
}

// Rows of one-time codes under a line that speaks of them; numbers in a table elsewhere are none.
// A CSV file's fields under a secret's name in its heading row, however they read, down to the first row
// with other fields; a heading row without a secret's name heads nothing.
TEST(TextRows, ACsvHeadingsSecretNamesItsFields) {
    const auto secret = [](const QList<TextRecognizer::BoxedLine>& lines) {
        return texts(TextRows::csvFields(lines));
    };
    EXPECT_EQ(secret({reading("1 name,url, username, password, totp, notes", 20, 20),
                      reading("2 eshop, https://eshop.example/ login, admin, knedlik-kocour-35,,change it", 20, 38),
                      reading("3 bank, https://bank.example/, t.svoboda@example.cz, Chalupa. 64867, CYSUSQ5ZQIGFR3UK, shared", 20, 56),
                      reading("4 # exported 2026-06-07", 20, 74), reading("5 later, x, y, z, w, v", 20, 92)}),
              QStringList({"knedlik-kocour-35", "Chalupa. 64867", "CYSUSQ5ZQIGFR3UK"}));
    EXPECT_EQ(secret({reading("name,url,username,notes", 20, 20), reading("eshop,https://eshop.example/,admin,knedlik", 20, 38)}),
              QStringList());
}

TEST(TextRows, RowsOfCodesUnderALineAboutThem) {
    const auto body = [](const QList<TextRecognizer::BoxedLine>& lines) {
        return texts(TextRows::codeRows(lines));
    };
    EXPECT_EQ(body({reading("Save these recovery codes somewhere safe.", 20, 40), reading("505298 641709", 40, 60),
                    reading("1001-6041 4170-0418", 40, 80), reading("Vault root token:", 20, 100)}),
              QStringList({"505298 641709", "1001-6041 4170-0418"}));
    EXPECT_EQ(body({reading("PID     RSS", 20, 40), reading("505298 641709", 20, 60)}), QStringList());
    EXPECT_EQ(body({reading("Your code is below", 20, 40), reading("505298", 20, 60)}), QStringList());
    // Codes of letters and digits, misread marks in them, under a label in another language or after their
    // own; words joined by a hyphen under no such line are none.
    EXPECT_EQ(body({reading("Kode pemulihan (setiap kode hanya bisa dipakai sekali)", 20, 40),
                    reading("etjlw-tas9t 6jt08-tgkom hm4yy-8s7fg 7pls4-cqj49", 40, 60)}),
              QStringList({"etjlw-tas9t 6jt08-tgkom hm4yy-8s7fg 7pls4-cqj49"}));
    EXPECT_EQ(body({reading("Coduri de rezerva: 7twfg-x4em4 x4fxw-digxp I77bl-oumv5 64/8h-7p5vb", 20, 40)}),
              QStringList({"7twfg-x4em4 x4fxw-digxp I77bl-oumv5 64/8h-7p5vb"}));
    EXPECT_EQ(body({reading("Tags", 20, 40), reading("front-end back-end dev-ops", 20, 60)}), QStringList());
    EXPECT_EQ(body({reading("YANV—A—E¥ (FF A—)", 20, 40), reading("qbooa-g1k16 uy71m-5ztei acne2-7839z nkaui-3exts", 20, 60)}),
              QStringList({"qbooa-g1k16 uy71m-5ztei acne2-7839z nkaui-3exts"}));
    EXPECT_EQ(body({reading("x86-64 arm-v7 sha-256", 20, 60)}), QStringList());
    // A row the first reading broke, read closer whole but for a blank beside a dash and a 0 read as "@".
    EXPECT_EQ(body({reading("xeyce-afoxz 2osh-zhS Ub nani -uwOdL jrTnh-fhsx9", 40, 60),
                    reading("xeyce-afoxz c2osh-zh5lb n9ani -uw0dL jrTnh-fhsx9", 40, 60, true),
                    reading("@hxbO-76bem 4zsiz-po4c8 dilwb-z4dst", 40, 80, true)}),
              QStringList({"xeyce-afoxz c2osh-zh5lb n9ani -uw0dL jrTnh-fhsx9", "@hxbO-76bem 4zsiz-po4c8 dilwb-z4dst"}));
}

TEST(TextRows, AValueAloneUnderWhatAsksForIt) {
    const auto alone = [](const QList<TextRecognizer::BoxedLine>& lines) {
        return texts(TextRows::valuesAlone(lines));
    };
    // A code under a command that asks for one; not under the next command, nor a password-shaped word
    // under one that names no secret.
    EXPECT_EQ(alone({reading("$ pass otp bank/online", 20, 40), reading("058643", 20, 54)}), QStringList({"058643"}));
    EXPECT_EQ(alone({reading("$ op item get GitHub --otp", 20, 40), reading("765846", 20, 54), reading("$ wc -c otp.log", 20, 68),
                     reading("$ echo", 20, 82), reading("240113", 20, 96)}),
              QStringList({"765846"}));
    EXPECT_EQ(alone({reading("$ nmcli -s -g 802-11-wireless-security.psk connection show Home", 20, 40),
                     reading("klitter97rugbrod", 20, 54), reading("$ pass show mail/app", 20, 68), reading("Mokki_kissa$25", 20, 82),
                     reading("$ git rev-parse --short HEAD", 20, 96), reading("a1b2c3d4e5", 20, 110), reading("$ hostname", 20, 124),
                     reading("build-runner-07", 20, 138)}),
              QStringList({"klitter97rugbrod", "Mokki_kissa$25"}));
    // A key-value store's field and its value; a chat's message that asks for a code on one side, the
    // answer under its sender and time on the other; not under a message that asks for none.
    EXPECT_EQ(alone({reading("9) \"otp\"", 20, 40), reading("10) \"199016\"", 8, 54)}), QStringList({"199016"}));
    EXPECT_EQ(alone({reading("May ipinadala po kaming OTP. Pakibasa po ang 6-digit na code.", 20, 40), reading("Ikaw - 11:35", 600, 60),
                     reading("495705", 600, 74), reading("Salamat po, na-verify na.", 20, 200), reading("Ikaw - 11:40", 600, 220),
                     reading("302536", 600, 234)}),
              QStringList({"495705"}));
    // Under a secret's label, but a hash, a version, a path or a host's name is none.
    EXPECT_EQ(alone({reading("$ sha256sum password.txt", 20, 40), reading("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08", 20, 54),
                     reading("$ cat token.version", 20, 68), reading("v2.14.3-rc1", 20, 82), reading("$ which pass", 20, 96),
                     reading("/usr/bin/pass2", 20, 110), reading("skey = <secret key>", 20, 124), reading("api-53af461f.duosecurity.com", 20, 138)}),
              QStringList());
    // A PIN or door's code of four or five digits under a short label naming one; not a year, nor under a
    // postal code's label.
    EXPECT_EQ(alone({reading("PIN vun der Bankkaart", 20, 40), reading("44497", 20, 54), reading("Paartcode", 20, 80),
                     reading("79480", 20, 94), reading("Postcode", 20, 120), reading("10115", 20, 134), reading("Code", 20, 160),
                     reading("2024", 20, 174)}),
              QStringList({"44497", "79480"}));
    // A label the Latin model was unsure of (another script's), or one only a second reading made out;
    // not a number under a sure word that names no code.
    TextRecognizer::BoxedLine alarm = reading("CurHanu3auna Kozy", 20, 40);
    alarm.unsure = true;
    EXPECT_EQ(alone({alarm, reading("619519", 20, 54), reading("Ajap6a3a Kozy", 20, 80), reading(QStringLiteral("Дарбаза коду"), 20, 80, true),
                     reading("3135", 20, 94), reading("Rooms", 20, 120), reading("4821", 20, 134)}),
              QStringList({"619519", "3135"}));
    // A label of a script written from the right (as a second reading made out), at the row's other end;
    // not a sure line between, nor a line at the other end in a script written from the left.
    TextRecognizer::BoxedLine rtl = reading("2 ily? >", 1234, 40);
    rtl.unsure = true;
    EXPECT_EQ(alone({rtl, reading(QStringLiteral("پن کوډ"), 1234, 40, true), reading("6702", 282, 54)}), QStringList({"6702"}));
    EXPECT_EQ(alone({rtl, reading(QStringLiteral("پن کوډ"), 1234, 40, true), reading("Total", 282, 50), reading("6702", 282, 64)}),
              QStringList());
    EXPECT_EQ(alone({rtl, reading("6702", 282, 54)}), QStringList());
    // Under an unsure line of plain words, or a count, a date, a time; under error and country codes.
    TextRecognizer::BoxedLine visitors = reading("Visitors this week", 20, 40), garbled = reading("CurHanu3auna Kozy", 20, 80);
    visitors.unsure = garbled.unsure = true;
    EXPECT_EQ(alone({visitors, reading("48213", 20, 54), garbled, reading("20240315", 20, 94)}), QStringList());
    EXPECT_EQ(alone({garbled, reading("1055", 20, 94)}), QStringList());
    EXPECT_EQ(alone({reading(QStringLiteral("Код ошибки"), 20, 40), reading("1603", 20, 54), reading(QStringLiteral("Код страны"), 20, 80),
                     reading("7701", 20, 94)}),
              QStringList());
    // A name given its value under another is for the labels to judge.
    EXPECT_EQ(alone({reading("DROPBOX_TOKEN=<dropbox token>", 20, 40), reading("TWITCH_CLIENT_ID=jtv63wkaiq23j3wmh8yah0138u4y9b", 20, 54)}),
              QStringList());
}

TEST(TextRows, ARecoveryPhraseWrappedOverRows) {
    const auto rows = [](const QList<TextRecognizer::BoxedLine>& lines) {
        return texts(TextRows::phraseRows(lines));
    };
    // Seven and five words, a last word misread; ten and two; numbered.
    EXPECT_EQ(rows({reading("act abuse arm best cancel congress advice", 20, 40), reading("awesome artist chimney adjust armsd", 20, 56),
                    reading("Updated 24.11.2026", 20, 72)}),
              QStringList({"act abuse arm best cancel congress advice", "awesome artist chimney adjust armsd"}));
    EXPECT_EQ(rows({reading("orbit taxi velvet mango riot ladder gospel honey dinner sail", 20, 40), reading("alien broccoli", 20, 56)}),
              QStringList({"orbit taxi velvet mango riot ladder gospel honey dinner sail", "alien broccoli"}));
    EXPECT_EQ(rows({reading("1. orbit 2. taxi 3. velvet 4. mango", 20, 40), reading("5. riot 6. ladder 7. gospel 8. honey", 20, 56),
                    reading("9. dinner 10. sail 11. alien 12. broccoli", 20, 72)}),
              QStringList({"1. orbit 2. taxi 3. velvet 4. mango", "5. riot 6. ladder 7. gospel 8. honey", "9. dinner 10. sail 11. alien 12. broccoli"}));
    // Prose of the list's words and others; a test wallet's words; rows apart; too few words.
    EXPECT_EQ(rows({reading("we need to cancel the order and", 20, 40), reading("adjust the budget for the winter", 20, 56)}), QStringList());
    EXPECT_EQ(rows({reading("test test test test test test", 20, 40), reading("test test test test test junk", 20, 56)}), QStringList());
    EXPECT_EQ(rows({reading("act abuse arm best cancel congress advice", 20, 40), reading("awesome artist chimney adjust armed", 20, 120)}),
              QStringList());
    EXPECT_EQ(rows({reading("orbit taxi velvet", 20, 40), reading("mango riot ladder", 20, 56)}), QStringList());
    // Commas between the words; a menu of the list's words, thirteen of them.
    EXPECT_EQ(rows({reading("orbit, taxi, velvet, mango, riot, ladder,", 20, 40), reading("gospel, honey, dinner, sail, alien, broccoli", 20, 56)}).size(), 2);
    EXPECT_EQ(rows({reading("file edit view window help", 20, 40), reading("open save close print copy paste", 20, 56),
                    reading("select find replace", 20, 72)}),
              QStringList());
}

TEST(TextRows, ACodeAmongWordsOfAnUnknownScript) {
    const auto codes = [](QList<TextRecognizer::BoxedLine> lines) {
        for (TextRecognizer::BoxedLine& line : lines) line.unsure = !line.text.startsWith("sure:");
        return texts(TextRows::valuesAmongOtherScript(lines));
    };
    // As the Latin model reads an Arabic, Thai or Hindi message with its code, a door code's mark on
    // either side. Hex digits as long as a key's in an Odia form, an id's as well as a key's.
    EXPECT_EQ(codes({reading("9:00 Sal 9@ Ja 703941 :garull jo) lias", 20, 40), reading("#1047 I 585 dulgull 50) 4036", 20, 60),
                     reading("sRaus:quagutJu 370619* 10-44", 20, 80), reading("alee Feu me at ats garg: 392793", 20, 100),
                     reading("p GS be 3 cly gulab_dosti25 355 rb UL", 20, 120), reading("dulg 4821 9935 2026 482913", 20, 140),
                     reading("ziqip Ashanti 75885586c524d6cc34b7758d1bed08df GeaielelG  b667abbe6929da722511742b3fde4020", 20, 160)}),
              QStringList({"703941", "#1047", "4036", "370619*", "392793", "gulab_dosti25", "4821", "9935", "482913",
                           "75885586c524d6cc34b7758d1bed08df", "b667abbe6929da722511742b3fde4020"}));
    // A year, a time, a date, an amount, a product's number, a colour or a longer number's part is none,
    // nor a number in a line the model was sure of.
    // Nor a reference of capitals and digits, a link, a version or a name in code.
    EXPECT_EQ(codes({reading("Usal 2026 dobls 10:44 1055 21/8/2569 541.00 SKU-400403 646111106 +966 $2026001 €4500 491172 498", 20, 40),
                     reading("AYN GHVVBZX20XES4 ARF PKO259343024 https://example.org/a1b2c3d4 v2.14.3-beta1", 20, 120),
                     reading("Cu QAbstractItemModel-2 renderFrameBuffer-12 iet", 20, 140),
                     reading("2 yandex-s3<phone> ${VC_SECRET_KEY}", 20, 160),
                     reading("Wi-Fi (Karyalaya-5G) Q68ecs", 20, 180),
                     reading("--accent: #688474;", 20, 60), reading("sure: listening on port 5432", 20, 80),
                     // A hash named, a file's digest before its name, a commit's hash.
                     reading("tt vpn.crt SHA-256 13bd18a85863ba410b16c3ab4422d9207123496984886e83a13c4fd0c7ad214e", 20, 200),
                     reading("Gaiel 94864b267991209530da4af0b1694703 composer.lock", 20, 220),
                     reading("Gaiel 198a7e09218cc06cc7daeaaeba818737de0418c2 ziqip", 20, 240)}),
              QStringList());
    // Another reading of such a place may give a password whole that the first misread; its numbers are
    // left to the first, and another reading of a place the model was sure of counts for nothing.
    const auto read = [](const char* text, int top, bool again, bool unsure) {
        TextRecognizer::BoxedLine line = reading(text, 40, top, again);
        line.unsure = unsure;
        return line;
    };
    EXPECT_EQ(texts(TextRows::valuesAmongOtherScript({read("ua uaas garbaiKesar!", 385, false, true),
                                                      read("Vantualqi garba1Kesarl 20261231", 386, true, false),
                                                      read("sure: build garbaiKesar!", 420, false, false),
                                                      read("Vantual garba1Kesarl", 421, true, false)})),
              QStringList({"garba1Kesarl"}));
}
