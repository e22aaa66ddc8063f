/*
 * Builds the sample texts for the fake page and the HUD in a given language. There are two routes:
 * the two Chinese scripts and English are filled in field by field, while the remaining languages
 * come as a flat list from table, which fromTable spreads over the same fields by position.
 * forLang chooses the route, and current feeds it the active language. The order of the lists and
 * the indices in fromTable form one contract, so they have to change together.
 */
#include "mockups/BoardCopy.h"

namespace {

// Invented sample people; the addresses use a reserved domain.
const QString nameHans = QStringLiteral("林晓雨");
// The same sample name as above in traditional characters. Both Chinese copies share one mail
// address, since its romanised form does not depend on the script.
const QString nameHant = QStringLiteral("林曉雨");
const QString nameLatin = QStringLiteral("Mara Lindqvist");
// These strings may be constructed during static initialisation, so a namespace-scope object in
// another source file must not call forLang from its constructor.
const QString mailHan = QStringLiteral("xiaoyu.lin@example.com");
const QString mailLatin = QStringLiteral("mara@example.com");

// Also the copy used when the language is Lang::system, as forLang sends both values here.
BoardCopy simplified() {
    BoardCopy c;
    c.side = {QStringLiteral("通用"), QStringLiteral("个人资料"), QStringLiteral("通知"), QStringLiteral("隐私与安全"), QStringLiteral("账单")};
    // The same text has to appear in three places: as the second sidebar entry, as the picked
    // entry and as the page title. Rewording the entry in side means rewording it here too.
    c.picked = c.title = QStringLiteral("个人资料");
    c.subtitle = QStringLiteral("别人在团队里看到的你");
    c.avatar = QStringLiteral("更换头像");
    c.avatarHint = QStringLiteral("PNG 或 JPG，不超过 2 MB");
    c.nameLabel = QStringLiteral("昵称");
    c.name = nameHans;
    c.emailLabel = QStringLiteral("邮箱");
    c.email = mailHan;
    c.save = QStringLiteral("保存");
    // The sentence talks about things visible on the page, so it reuses the words of nameLabel,
    // emailLabel and save. Changing one of those labels calls for the same change here.
    c.live = QStringLiteral("昵称这个输入框太窄了，和下面的邮箱对齐；还有这个保存按钮");
    c.box = QStringLiteral("框选");
    c.freehand = QStringLiteral("手绘");
    // The HUD's key hints are drawn in this order from left to right, and each further pair widens
    // their capsule.
    c.keys = {{QStringLiteral("松开 ⌥"), QStringLiteral("贴出")}, {QStringLiteral("右键"), QStringLiteral("撤销")}, {QStringLiteral("Esc"), QStringLiteral("取消")}};
    return c;
}

BoardCopy traditional() {
    BoardCopy c;
    c.side = {QStringLiteral("一般"), QStringLiteral("個人資料"), QStringLiteral("通知"), QStringLiteral("隱私與安全"), QStringLiteral("帳單")};
    c.picked = c.title = QStringLiteral("個人資料");
    c.subtitle = QStringLiteral("別人在團隊裡看到的你");
    c.avatar = QStringLiteral("更換頭像");
    c.avatarHint = QStringLiteral("PNG 或 JPG，不超過 2 MB");
    c.nameLabel = QStringLiteral("暱稱");
    c.name = nameHant;
    c.emailLabel = QStringLiteral("郵箱");
    c.email = mailHan;
    c.save = QStringLiteral("儲存");
    c.live = QStringLiteral("暱稱這個輸入框太窄了，和下面的郵箱對齊；還有這個儲存按鈕");
    c.box = QStringLiteral("框選");
    c.freehand = QStringLiteral("手繪");
    c.keys = {{QStringLiteral("鬆開 ⌥"), QStringLiteral("貼出")}, {QStringLiteral("右鍵"), QStringLiteral("撤銷")}, {QStringLiteral("Esc"), QStringLiteral("取消")}};
    return c;
}

// English is written out because its key caps are words such as "Release ⌥" and "Right-click";
// fromTable can only supply its fixed caps.
BoardCopy english() {
    BoardCopy c;
    c.side = {QStringLiteral("General"), QStringLiteral("Profile"), QStringLiteral("Notifications"), QStringLiteral("Privacy"), QStringLiteral("Billing")};
    c.picked = c.title = QStringLiteral("Profile");
    c.subtitle = QStringLiteral("How your team sees you");
    c.avatar = QStringLiteral("Change photo");
    c.avatarHint = QStringLiteral("PNG or JPG, up to 2 MB");
    c.nameLabel = QStringLiteral("Name");
    c.name = nameLatin;
    c.emailLabel = QStringLiteral("Email");
    c.email = mailLatin;
    c.save = QStringLiteral("Save");
    c.live = QStringLiteral("This name field is too narrow, line it up with the email below — and this Save button");
    c.box = QStringLiteral("Box");
    c.freehand = QStringLiteral("Freehand");
    c.keys = {{QStringLiteral("Release ⌥"), QStringLiteral("paste")}, {QStringLiteral("Right-click"), QStringLiteral("undo")}, {QStringLiteral("Esc"), QStringLiteral("cancel")}};
    return c;
}

// Turns a flat list into the named fields. The list must hold 17 texts, because t[16] is read
// without a length check and an index past the end is undefined behaviour in Qt. For French, t[1]
// gives "Profil" as both picked entry and title, t[5] the subtitle, and t[10] "Enregistrer" for
// the button.
BoardCopy fromTable(const QStringList& t) {
    BoardCopy c;
    // Takes indices 0 to 4, so the subtitle starts at 5. Index 1 is used again on the next line
    // and therefore has to stay the profile entry.
    c.side = t.mid(0, 5);
    c.picked = c.title = t[1];
    c.subtitle = t[5];
    c.avatar = t[6];
    c.avatarHint = t[7];
    c.nameLabel = t[8];
    c.emailLabel = t[9];
    c.save = t[10];
    c.live = t[11];
    c.box = t[12];
    c.freehand = t[13];
    // The caps are the same in every table language, so the table carries only the actions: French
    // has "coller" at 14, "annuler" at 15 and "quitter" at 16.
    c.keys = {{QStringLiteral("⌥"), t[14]}, {QStringLiteral("↶"), t[15]}, {QStringLiteral("Esc"), t[16]}};
    // The person is not part of the table; the table languages, Japanese and Korean included, show
    // the Latin name and address.
    c.name = nameLatin;
    c.email = mailLatin;
    return c;
}

}  // namespace

// Position alone gives a text its meaning: 0 to 4 sidebar, 5 subtitle, 6 and 7 avatar button and
// hint, 8 and 9 field labels, 10 button, 11 spoken instruction, 12 and 13 shape names, 14 to 16
// key actions. Inserting a text in the middle shifts all that follow, in each language.
QStringList BoardCopy::table(Lang lang) {
    switch (lang) {
    case Lang::fr:
        return {QStringLiteral("Général"), QStringLiteral("Profil"), QStringLiteral("Notifications"), QStringLiteral("Confidentialité"), QStringLiteral("Facturation"), QStringLiteral("Votre profil dans l’équipe"), QStringLiteral("Changer la photo"), QStringLiteral("PNG ou JPG, 2 Mo max."), QStringLiteral("Nom"), QStringLiteral("E-mail"), QStringLiteral("Enregistrer"), QStringLiteral("Ce champ est trop étroit ; aligne-le sur l’e-mail, ainsi que ce bouton."), QStringLiteral("Cadre"), QStringLiteral("Dessin"), QStringLiteral("coller"), QStringLiteral("annuler"), QStringLiteral("quitter")};
    case Lang::es:
        return {QStringLiteral("General"), QStringLiteral("Perfil"), QStringLiteral("Avisos"), QStringLiteral("Privacidad"), QStringLiteral("Facturación"), QStringLiteral("Así te ve tu equipo"), QStringLiteral("Cambiar foto"), QStringLiteral("PNG o JPG, hasta 2 MB"), QStringLiteral("Nombre"), QStringLiteral("Correo"), QStringLiteral("Guardar"), QStringLiteral("El campo de nombre es estrecho; alinéalo con el correo y revisa este botón."), QStringLiteral("Marco"), QStringLiteral("Dibujo"), QStringLiteral("pegar"), QStringLiteral("deshacer"), QStringLiteral("cancelar")};
    case Lang::de:
        return {QStringLiteral("Allgemein"), QStringLiteral("Profil"), QStringLiteral("Mitteilungen"), QStringLiteral("Datenschutz"), QStringLiteral("Abrechnung"), QStringLiteral("So sieht dich dein Team"), QStringLiteral("Foto ändern"), QStringLiteral("PNG oder JPG, bis 2 MB"), QStringLiteral("Name"), QStringLiteral("E-Mail"), QStringLiteral("Sichern"), QStringLiteral("Das Namensfeld ist zu schmal. Richte es an der E-Mail aus – und dieser Button"), QStringLiteral("Rahmen"), QStringLiteral("Freihand"), QStringLiteral("einfügen"), QStringLiteral("widerrufen"), QStringLiteral("abbrechen")};
    case Lang::ja:
        return {QStringLiteral("一般"), QStringLiteral("プロフィール"), QStringLiteral("通知"), QStringLiteral("プライバシー"), QStringLiteral("お支払い"), QStringLiteral("チームに表示される情報"), QStringLiteral("写真を変更"), QStringLiteral("PNG または JPG、最大 2 MB"), QStringLiteral("名前"), QStringLiteral("メール"), QStringLiteral("保存"), QStringLiteral("名前欄が狭いので、下のメール欄に合わせて。この保存ボタンも確認して。"), QStringLiteral("枠選択"), QStringLiteral("手描き"), QStringLiteral("貼り付け"), QStringLiteral("元に戻す"), QStringLiteral("キャンセル")};
    case Lang::ko:
        return {QStringLiteral("일반"), QStringLiteral("프로필"), QStringLiteral("알림"), QStringLiteral("개인정보"), QStringLiteral("결제"), QStringLiteral("팀에 표시되는 내 정보"), QStringLiteral("사진 변경"), QStringLiteral("PNG 또는 JPG, 최대 2 MB"), QStringLiteral("이름"), QStringLiteral("이메일"), QStringLiteral("저장"), QStringLiteral("이름 입력란이 좁아요. 아래 이메일과 맞추고 저장 버튼도 확인해 주세요."), QStringLiteral("영역"), QStringLiteral("손그림"), QStringLiteral("붙여넣기"), QStringLiteral("실행 취소"), QStringLiteral("취소")};
    case Lang::pt:
        return {QStringLiteral("Geral"), QStringLiteral("Perfil"), QStringLiteral("Notificações"), QStringLiteral("Privacidade"), QStringLiteral("Cobrança"), QStringLiteral("Como sua equipe vê você"), QStringLiteral("Alterar foto"), QStringLiteral("PNG ou JPG, até 2 MB"), QStringLiteral("Nome"), QStringLiteral("E-mail"), QStringLiteral("Salvar"), QStringLiteral("O campo de nome está estreito; alinhe com o e-mail e veja este botão."), QStringLiteral("Caixa"), QStringLiteral("Desenho"), QStringLiteral("colar"), QStringLiteral("desfazer"), QStringLiteral("cancelar")};
    case Lang::it:
        return {QStringLiteral("Generale"), QStringLiteral("Profilo"), QStringLiteral("Notifiche"), QStringLiteral("Privacy"), QStringLiteral("Fatturazione"), QStringLiteral("Come ti vede il team"), QStringLiteral("Cambia foto"), QStringLiteral("PNG o JPG, fino a 2 MB"), QStringLiteral("Nome"), QStringLiteral("Email"), QStringLiteral("Salva"), QStringLiteral("Il campo del nome è troppo stretto; allinealo all’email e controlla il pulsante."), QStringLiteral("Riquadro"), QStringLiteral("Disegno"), QStringLiteral("incolla"), QStringLiteral("annulla"), QStringLiteral("esci")};
    default:
        // The empty list marks a language that has no table; it must not be handed to fromTable,
        // which indexes without checking.
        return {};
    }
}

// The written-out languages have to be listed by name here, since whatever is not listed is taken
// to have a table.
BoardCopy BoardCopy::forLang(Lang lang) {
    switch (lang) {
    case Lang::zhHant: return traditional();
    case Lang::en: return english();
    case Lang::system:
    case Lang::zhHans: return simplified();
    // A language added to Lang lands here, so it needs its own 17 texts in table first, or a case
    // above.
    default: return fromTable(table(lang));
    }
}

BoardCopy BoardCopy::current() { return forLang(Lang::current()); }
