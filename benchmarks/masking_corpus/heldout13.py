#!/usr/bin/env python3
"""A thirteenth held-out masking corpus: programs, layouts and secret forms no earlier corpus has.

    python3 heldout13.py build OUT --seed S [--jobs 2] [--only NAME ...]
    python3 heldout13.py judge OUT VORNTIDE [--jobs 2] [--also-cores 0-7]

Keep OUT outside the repository and out of sight of whoever tunes the rules; judge it once, before anyone
looks at it. `build` makes 30 screenshots under Xvfb, each on its own screen:
- full-screen shells in QTerminal (a Qt 5 terminal widget, in its own DarkPastels and BlackOnWhite colour
  schemes, its menu, tab bar and scroll bar hidden) at 15, 16 and 19 pixels: developer tools' credential
  files shown with cat and grep (a CDN's .edgerc, a chat bot's .zuliprc, a code checker's properties, a
  forge client's config.yml, a CI service's cli.yml, a chat server's command line, an issue tracker's
  token) and an on-call note (Galician, Faroese, Belarusian comments); a phone exchange's pjsip.conf in
  `cat -n` with each extension's and the trunk's SIP secrets, voicemail PINs with their owners'
  addresses, the line's PPPoE password in chap-secrets and numbers in the dial plan (Zulu, Malagasy); a
  service's production TOML in `cat -n` with payment, sign-in, database, search, language-model, tracing,
  messaging and secrets-service keys beside their public ids (Galician, Belarusian, Faroese);
- Chromium pages at device scales 1 to 1.25: a phone system's web admin with a grid of extensions, their
  SIP passwords shown, voicemail PINs, mobiles and addresses, the provider trunk's password and inbound
  number above it (Zulu, Malagasy, Galician); a school portal's printable sheet of pupils' login cards
  with first passwords and parents' numbers, the class Wi-Fi password and the teacher's PIN (Telugu,
  Kannada, Malayalam, Gujarati with dates and once a number in Gujarati digits, Punjabi in Gurmukhi with
  dates in Gurmukhi digits); a developers' social feed whose posts carry snippets with keys and a bot's
  token, an address, a number and a one-time code, an address and password in the direct messages beside
  it (Belarusian, Faroese dark, Punjabi);
- Firefox pages (heldout8's driver) of those layouts: the phone system in English (dark), the feed in
  Galician;
- Qt 6 windows (heldout6's window program) at scales 1 to 1.5: a remote support tool's window with this
  computer's id and one-session password, the unattended access password, the account, the support
  number, a PIN and saved computers with their passwords (Galician, Zulu, Belarusian, Faroese; light and
  dark).
Secrets are synthetic, in the documented shapes of Akamai EdgeGrid client secrets and client and access
tokens (akab-), Zulip bot API keys (bare, after key=), SonarQube tokens (squ_, sqp_, sqa_), Gitea access
tokens (40 hex digits), CircleCI personal API tokens (CCIPAT_), Mattermost personal access tokens,
YouTrack permanent tokens (perm:), Paddle API keys (pdl_live_apikey_), Midtrans server keys
(Mid-server-), Checkout.com secret keys (sk_sbox_, sk_), Stytch secrets (secret-live-), Xata API keys
(xau_), MongoDB Atlas private API keys (bare UUIDs beside their public key), Tavily (tvly-), Cerebras
(csk-), Jina (jina_) and Firecrawl (fc-) API keys, Honeycomb ingest keys (hcaik_), Ably API keys,
Confluent Cloud API secrets, Matrix access tokens (syt_), Infisical service tokens (st.), ClickUp
personal tokens (pk_), SIP account secrets, a remote support tool's one-session passwords, and kinds
earlier sets had (passwords in a PPPoE secrets file, a TOML file, an on-call note, table cells, login
cards, a post and a Qt field, most made of words in the pictures' languages; PINs, door codes, one-time
codes; e-mail addresses and phone numbers of Galicia, South Africa, India's Telugu, Kannada, Malayalam,
Gujarati and Punjabi speakers, Belarus, the Faroe Islands and Madagascar written as their people write
them, and of Ireland and New Zealand in the English page). Every picture also carries harmless look-alikes
(SHA-256 digests, commit hashes, UUIDs, versions, dates in each language's own form, paths, MAC addresses,
an EdgeGrid host of an access token's very shape, a Paddle client-side token, a Midtrans client key, a
Stytch project id, an Atlas public key, a Confluent API key, a Matrix device id, a code checker's project
key, pupils' user names, remote support ids, post and trace ids, `<your token>`, `********` and other
placeholders), and five carry no secret.

Pages and windows are set in Karla, Quicksand, Yrsa, Rasa, Lohit Telugu (its Latin letters drawn in a
fallback font), Noto Sans Kannada, Manjari, Lohit Gurmukhi, Noto Sans Gurmukhi, Comfortaa, Vollkorn, Jura
and Junicode, and in Noto Sans Malayalam and Sora (clean pictures); monospace text in Agave and Unifont.
QTerminal's pictures with secrets are in IPAGothic, VL Gothic and WenQuanYi Zen Hei Mono (Japanese and
Chinese fonts whose Latin letters take half a cell; VL Gothic's Latin letters come from M+ 1M, a forerunner
of the M PLUS 1 Code heldout11 used) and Agave, its clean ones in CMU Typewriter Text and Unifont; none of
these fonts was used by an earlier set. Rebuilding the set needs Debian 12's qterminal, firefox-esr,
fonts-agave, fonts-ipafont-gothic, fonts-vlgothic, fonts-wqy-zenhei, fonts-cmu, fonts-unifont,
fonts-karla, fonts-quicksand, fonts-yrsa-rasa, fonts-lohit-telu, fonts-lohit-guru, fonts-smc-manjari,
fonts-comfortaa, fonts-vollkorn, fonts-jura, fonts-junicode, fonts-sora and fonts-noto-core (without them
fontconfig quietly draws other fonts), besides heldout6's Chromium and Qt 6 development files; the fonts
but fonts-noto-core were installed for this set, QTerminal was on the machine already.

Each picture is taken again with the secrets' characters invisible (blanks in the terminal, transparent
text in a page or a Qt window), and each secret's ink is kept in OUT/ink as corpus.py describes; page and
Qt text is split between characters by each character's box. `judge` is corpus.py's judge. The set was
built once with seed 505336914, drawn from /dev/urandom, on 2026-12-18 from 01:11:39 to 01:14:23 UTC, two
pictures at a time on cores 6 and 7 of an 8-core AMD EPYC machine with 24 GiB (Debian 12.11, Linux 6.18,
QTerminal 1.2.0 with qtermwidget 1.2 on Qt 5.15, Chromium 156, Firefox 153 ESR and Qt 6.4 from Debian),
beside other work on the other cores (load 11-13), in 2 minutes 44 seconds for the 30 pictures, none of
them taken again. It holds 294 secrets. It was judged once, with the code of 77eca9b, before anyone looked at
it, from 01:42:39 to 01:46:49 UTC (three pictures at a time on cores 0 to 3, the machine otherwise quiet),
and is a seen set from then on.

    B=benchmarks/masking_corpus
    taskset -c 6,7 python3 $B/heldout13.py build /work/corpus/heldout13 --seed S --jobs 2
    python3 $B/corpus.py judge /work/corpus/heldout13 build/vorntide --jobs 2

QTerminal has no setting for space between letters or lines, and the ink of its text was hard to keep:
in trial pictures Agave and Tlwg Mono at 12 and 14 points, NanumGothicCoding and WenQuanYi Micro Hei Mono
left the last characters of long keys without ink of their own (up to one character in seven of the
TOML picture's, Tlwg Mono's also in the SolarizedLight scheme), more the farther right a key stood (why
was not found out); Unifont lost most of its ink, Latin Modern Mono, CMU Typewriter Text, OCR-A and
OpenDyslexic Mono one character in ten to one in four. The fonts that kept it in trials are CJK fonts
whose Latin letters take half a cell; Agave is kept for the phone exchange's short secrets only. MigMix 1M
kept its ink in most trials too, but is M+ 1M again and was left out. Sora left half or more of its
characters without ink in pages, light and dark, and a quarter in Qt windows, and is used only in a clean
page. About 7 characters in a thousand (53 of 7723) still get no ink of their own: 4 hyphens and an
equals sign, and 48 letters and digits at the ends of long keys in five QTerminal pictures (44 in the
three of credential files, in IPAGothic, VL Gothic and WenQuanYi Zen Hei Mono, 3 in the phone exchange in
Agave, 1 in a TOML picture); the judge shows them as `?`. Atlas private keys are bare UUIDs beside harmless
UUIDs, Gitea tokens have a commit hash's shape and stand near one, and Zulip, Mattermost and SIP secrets
are bare letters and digits: only their labels tell them apart. The EdgeGrid host has its tokens' shape.
"""
import base64
import functools
import os
import string
import sys

import corpus
import heldout3
import heldout6
import heldout8
import heldout9
import heldout11
import heldout12
from corpus import ALNUM, URLSAFE, mixed, pick
from heldout3 import HEX, esc

# ---------------------------------------------------------------- synthetic secrets

UPPER_DIGITS = string.ascii_uppercase + string.digits
LOWER_DIGITS = string.ascii_lowercase + string.digits
CROCKFORD = "0123456789abcdefghjkmnpqrstvwxyz"
GUJARATI_DIGITS = str.maketrans("0123456789", "૦૧૨૩૪૫૬૭૮૯")
GURMUKHI_DIGITS = str.maketrans("0123456789", "੦੧੨੩੪੫੬੭੮੯")

PHONES = {
    "gl": lambda d: ["+34 6{} {} {} {}".format(d(2), d(2), d(2), d(2)), "6{} {} {}".format(d(2), d(3), d(3)), "981 {} {} {}".format(d(2), d(2), d(2))],
    "zu": lambda d: ["+27 82 {} {}".format(d(3), d(4)), "072 {} {}".format(d(3), d(4)), "(031) {} {}".format(d(3), d(4))],
    "te": lambda d: ["+91 9{} {}".format(d(4), d(5)), "09{} {}".format(d(4), d(5)), "040-{} {}".format(d(4), d(4))],
    "kn": lambda d: ["+91 8{} {}".format(d(4), d(5)), "8{}-{}".format(d(4), d(5)), "080-{} {}".format(d(4), d(4))],
    "ml": lambda d: ["+91 94{} {}".format(d(3), d(5)), "94{} {}".format(d(3), d(5)), "0471-{} {}".format(d(3), d(4))],
    # Gujarati numbers are written in Gujarati digits now and then.
    "gu": lambda d: ["+91 98{} {}".format(d(3), d(5)), "079-{} {}".format(d(4), d(4)),
                     "૯૮{} {}".format(d(3), d(5)).translate(GUJARATI_DIGITS)],
    "pa": lambda d: ["+91 98{} {}".format(d(3), d(5)), "98{}-{}".format(d(3), d(5)), "0172-{} {}".format(d(3), d(4))],
    "be": lambda d: ["+375 29 {}-{}-{}".format(d(3), d(2), d(2)), "8 (044) {}-{}-{}".format(d(3), d(2), d(2)), "8 017 {}-{}-{}".format(d(3), d(2), d(2))],
    "fo": lambda d: ["+298 {} {} {}".format(d(2), d(2), d(2)), "2{} {} {}".format(d(1), d(2), d(2)), "(+298) 31{}".format(d(4))],
    "mg": lambda d: ["+261 34 {} {} {}".format(d(2), d(3), d(2)), "034 {} {} {}".format(d(2), d(3), d(2)), "020 22 {} {}".format(d(3), d(2))],
}
MAIL_DOMAINS = {"gl": ["exemplo.gal", "empresa.exemplo.gal"], "zu": ["isibonelo.co.za", "inkampani.isibonelo.co.za"],
                "te": ["udaharana.in", "samstha.udaharana.co.in"], "kn": ["udaaharane.in", "samsthe.udaaharane.co.in"],
                "ml": ["udaharanam.in", "sthapanam.udaharanam.in"], "gu": ["udaharan.in", "pedhi.udaharan.co.in"],
                "pa": ["udahran.in", "company.udahran.co.in"], "be": ["prykladu.by", "firma.prykladu.by"],
                "fo": ["doemi.fo", "fyritoka.doemi.fo"], "mg": ["ohatra.mg", "orinasa.ohatra.mg"]}
LOCALS = {"gl": ["xoan.carballo", "uxia.fernandez", "b.souto"], "zu": ["thandiwe.dlamini", "sipho.ndlovu", "n.mkhize"],
          "te": ["srinivas.reddy", "lakshmi.naidu", "v.rao"], "kn": ["manjunath.gowda", "kavya.hegde", "s.shetty"],
          "ml": ["anjali.nair", "rahul.menon", "k.pillai"], "gu": ["hetal.patel", "jignesh.shah", "d.desai"],
          "pa": ["gurpreet.singh", "harleen.kaur", "j.sandhu"], "be": ["aliaksandra.kavalenka", "andrej.navik", "j.lukasevic"],
          "fo": ["sunniva.joensen", "jogvan.hansen", "b.poulsen"], "mg": ["hery.rakoto", "voahirana.rasoa", "t.andriamanana"]}
# Words people build passwords from, in the pictures' languages (in Latin letters where theirs are not).
WORDS = {"gl": ["orballo", "lareira", "queimada", "xeito", "cunca", "lume"], "zu": ["indlovu", "ilanga", "amanzi", "inkanyezi", "ubuntu", "imvula"],
         "te": ["pulihora", "godavari", "charminar", "mamidi", "vennela", "bathukamma"], "kn": ["mysuru", "bisibele", "kaveri", "hampi", "mallige", "holige"],
         "ml": ["kathakali", "onam", "thenga", "vallam", "kappa", "chakka"], "gu": ["dhokla", "garba", "navratri", "kesar", "sabarmati", "khakhra"],
         "pa": ["bhangra", "lassi", "sarson", "amritsar", "giddha", "dhol"], "be": ["bulba", "zubr", "pushcha", "kupalle", "busly", "nioman"],
         "fo": ["tjaldur", "lundi", "seydur", "fjall", "tinganes", "grind"], "mg": ["akoho", "ravinala", "vorona", "fitiavana", "zavona", "tsaramaso"]}
# The tables heldout12 draws passwords, addresses and numbers from know these languages too.
for _theirs, _mine in ((heldout12.PHONES, PHONES), (heldout12.MAIL_DOMAINS, MAIL_DOMAINS), (heldout12.LOCALS, LOCALS), (heldout12.WORDS, WORDS)):
    assert not set(_theirs) & set(_mine)
    _theirs.update(_mine)


def secret(rng, row, country=None):
    """A synthetic secret of `row`: {row, text, prefix}, the prefix being the fixed start that reveals nothing."""
    prefix = ""
    if row == "sonar":
        # A user, project or global analysis token.
        prefix = rng.choice(["squ_", "sqp_", "sqa_"])
        text = prefix + pick(rng, HEX, 40)
    elif row == "circleci":
        prefix = "CCIPAT_"
        text = prefix + mixed(rng, ALNUM, 22) + "_" + pick(rng, HEX, 40)
    elif row == "akamai-secret":
        text = heldout11.b64_bytes(rng, 32)
    elif row == "akamai-token":
        # An EdgeGrid client or access token.
        prefix = "akab-"
        text = prefix + pick(rng, LOWER_DIGITS, 16) + "-" + pick(rng, LOWER_DIGITS, 16)
    elif row == "matrix":
        prefix = "syt_"
        user = base64.b64encode(rng.choice(["ops-bot", "alerts", "deploy", "helpdesk"]).encode()).decode().rstrip("=")
        text = prefix + user + "_" + mixed(rng, ALNUM, 20) + "_" + mixed(rng, ALNUM, 6)
    elif row == "xata":
        prefix = "xau_"
        text = prefix + mixed(rng, ALNUM, 36)
    elif row == "stytch":
        prefix = "secret-live-"
        text = prefix + mixed(rng, URLSAFE, 43) + "="
    elif row == "midtrans":
        prefix = "Mid-server-"
        text = prefix + mixed(rng, URLSAFE, 24)
    elif row == "paddle":
        prefix = "pdl_live_apikey_"
        text = prefix + "01" + pick(rng, CROCKFORD, 24) + "_" + mixed(rng, ALNUM, 22) + "_" + mixed(rng, ALNUM, 3)
    elif row == "clickup":
        prefix = "pk_"
        text = prefix + pick(rng, string.digits, 8) + "_" + pick(rng, UPPER_DIGITS, 32)
    elif row == "infisical":
        # A service token: its id, then the secret halves.
        prefix = "st."
        text = prefix + heldout11.uuid4(rng) + "." + pick(rng, HEX, 32) + "." + pick(rng, HEX, 32)
    elif row == "honeycomb":
        prefix = "hcaik_"
        text = prefix + "01" + pick(rng, CROCKFORD, 24) + pick(rng, LOWER_DIGITS, 32)
    elif row == "tavily":
        prefix = "tvly-"
        text = prefix + rng.choice(["", "dev-"]) + mixed(rng, ALNUM, 32)
    elif row == "cerebras":
        prefix = "csk-"
        text = prefix + pick(rng, LOWER_DIGITS, 48)
    elif row == "jina":
        prefix = "jina_"
        text = prefix + pick(rng, HEX, 32) + mixed(rng, ALNUM, 28)
    elif row == "firecrawl":
        prefix = "fc-"
        text = prefix + pick(rng, HEX, 32)
    elif row == "zulip":
        # A bot's API key: bare, after its label.
        text = mixed(rng, ALNUM, 32)
    elif row == "mattermost":
        text = pick(rng, LOWER_DIGITS, 26)
    elif row == "gitea":
        text = pick(rng, HEX, 40)
    elif row == "ably":
        # An API key: the app's id and the key's id (public) joined to the key's secret.
        text = mixed(rng, ALNUM, 6) + "." + mixed(rng, ALNUM, 6) + ":" + mixed(rng, URLSAFE, 43)
    elif row == "confluent":
        text = mixed(rng, ALNUM + "+/", 64)
    elif row == "atlas":
        # An Atlas API key's private half is a bare UUID.
        text = heldout11.uuid4(rng)
    elif row == "checkout":
        prefix = rng.choice(["sk_sbox_", "sk_"])
        text = prefix + pick(rng, LOWER_DIGITS, 26)
    elif row == "youtrack":
        prefix = "perm:"
        user = base64.b64encode(rng.choice(["admin", "ci-bot", "support", "release"]).encode()).decode()
        text = prefix + user + "." + base64.b64encode(f"{rng.randrange(10, 99)}-{rng.randrange(1, 9)}".encode()).decode() + "." + mixed(rng, ALNUM, 30)
    elif row == "sip":
        # A SIP account's secret, as a PBX's setup draws it.
        text = mixed(rng, ALNUM, rng.choice([12, 16, 20]))
    elif row == "remote":
        # A remote support tool's one-session password.
        text = pick(rng, LOWER_DIGITS, rng.choice([6, 8]))
    else:
        return heldout12.secret(rng, row, country)
    return dict(row=row, text=text, prefix=prefix)


STAND_INS = dict(heldout12.STAND_INS, **{
    "sonar": ["squ_…", "${SONAR_TOKEN}"], "circleci": ["CCIPAT_…", "${CIRCLECI_TOKEN}"], "akamai-secret": ["<client secret>", "xxxx+xxxx="],
    "akamai-token": ["akab-xxxxxxxxxxxxxxxx-xxxxxxxxxxxxxxxx", "<access token>"], "matrix": ["syt_…", "${MATRIX_ACCESS_TOKEN}"],
    "xata": ["xau_…", "${XATA_API_KEY}"], "stytch": ["secret-test-…", "${STYTCH_SECRET}"], "midtrans": ["SB-Mid-server-…", "${MIDTRANS_SERVER_KEY}"],
    "paddle": ["pdl_sdbx_apikey_…", "${PADDLE_API_KEY}"], "clickup": ["pk_…", "${CLICKUP_TOKEN}"], "infisical": ["st.…", "${INFISICAL_TOKEN}"],
    "honeycomb": ["hcaik_…", "${HONEYCOMB_API_KEY}"], "tavily": ["tvly-…", "${TAVILY_API_KEY}"], "cerebras": ["csk-…", "${CEREBRAS_API_KEY}"],
    "jina": ["jina_…", "${JINA_API_KEY}"], "firecrawl": ["fc-YOUR_API_KEY", "${FIRECRAWL_API_KEY}"], "zulip": ["<bot api key>", "********"],
    "mattermost": ["<personal access token>", "${MM_TOKEN}"], "gitea": ["<access token>", "${GITEA_TOKEN}"],
    "ably": ["<app>.<key>:<secret>", "${ABLY_API_KEY}"], "confluent": ["<api secret>", "${CONFLUENT_API_SECRET}"],
    "atlas": ["<private key>", "${ATLAS_PRIVATE_KEY}"], "checkout": ["sk_sbox_…", "${CKO_SECRET_KEY}"], "youtrack": ["perm:…", "${YOUTRACK_TOKEN}"],
    "sip": ["********", "(set on the phone)"], "remote": ["••••••", "<password>"]})


class Content(heldout12.Content):
    """heldout12's content with this corpus's secrets, seed and languages."""

    secret_of = staticmethod(secret)
    stand_ins = STAND_INS
    corpus = "heldout13"

    def local_date(self):
        d, m, y = self.rng.randrange(1, 29), self.rng.randrange(1, 13), 2026
        form = {"gl": f"{d:02}/{m:02}/{y}", "zu": f"{y}/{m:02}/{d:02}", "te": f"{d:02}-{m:02}-{y}", "kn": f"{d:02}-{m:02}-{y}",
                "ml": f"{d:02}-{m:02}-{y}", "gu": f"{d:02}-{m:02}-{y}".translate(GUJARATI_DIGITS),
                "pa": f"{d:02}-{m:02}-{y}".translate(GURMUKHI_DIGITS), "be": f"{d:02}.{m:02}.{y}", "fo": f"{d:02}.{m:02}.{y}",
                "mg": f"{d:02}/{m:02}/{y}"}.get(self.country, f"{d:02}/{m:02}/{y}")
        return self.word("date", form)

    def domain(self):
        return MAIL_DOMAINS.get(self.country, ["example.org"])[0]


screenful = heldout12.screenful

# ---------------------------------------------------------------- text-mode programs

CREDS_NOTES = {"gl": dict(head="# non compartas estes ficheiros – credenciais do equipo", call="# quen está de garda esta semana", who="# conta de administración"),
               "fo": dict(head="# ikki deil hesar fílurnar – loyniorð hjá toyminum", call="# hvør hevur vakt í hesi vikuni", who="# umsitingarkonta"),
               "be": dict(head="# не дзяліцеся гэтымі файламі – уліковыя даныя каманды", call="# хто дзяжурыць на гэтым тыдні", who="# уліковы запіс адміністратара"),
               "en": dict(head="# do not share these files – the team's credentials", call="# who is on call this week", who="# admin account")}


def creds_session(c, shot, cols, lines):
    """A shell printing developer tools' credential files: a CDN's EdgeGrid file, a chat bot's rc file, a code
    checker's, a forge's, a CI service's and an issue tracker's tokens, the on-call note."""
    t = CREDS_NOTES.get(c.country, CREDS_NOTES["en"])
    host = c.domain()
    text = [(t["head"], "dim"), ("$ cat ~/.edgerc", "meter"), ("[default]", "plain"), (f"client_secret = {c.s('akamai-secret')}", "plain"),
            (f"host = {c.word('id', 'akab-' + pick(c.rng, LOWER_DIGITS, 16) + '-' + pick(c.rng, LOWER_DIGITS, 16))}.luna.akamaiapis.net", "plain"),
            (f"access_token = {c.s('akamai-token')}", "plain"), (f"client_token = {c.s('akamai-token')}", "plain"), ("max-body = 131072", "plain"),
            ("$ cat ~/.zuliprc", "meter"), ("[api]", "plain"), (f"email=alerts-bot@{host}", "plain"), (f"key={c.s('zulip')}", "plain"),
            (f"site=https://chat.{host}", "plain"), ("$ grep -n token sonar-project.properties", "meter"),
            (f"7:sonar.token={c.s('sonar')}", "plain"), (f"8:sonar.projectKey={c.word('id', 'ledger_' + pick(c.rng, LOWER_DIGITS, 8))}", "plain"),
            ("$ cat ~/.config/tea/config.yml", "meter"), ("logins:", "plain"), ("  - name: forge", "plain"), (f"    url: https://git.{host}", "plain"),
            (f"    token: {c.s('gitea')}", "plain"), ("    default: true", "plain"), (f"    user: {c.user()}", "plain"),
            ("$ cat ~/.circleci/cli.yml", "meter"), ("host: https://circleci.com", "plain"), (f"token: {c.s('circleci')}", "plain"),
            ("$ mmctl auth list", "meter"), ("    | Active |   Name | Username | Instance URL", "plain"),
            (f"    |      *   |  ops   | ops-bot  | https://mm.{host}", "plain"),
            (f"$ mmctl auth login https://mm.{host} --name ops --access-token {c.s('mattermost')}", "meter"),
            ("$ cat ~/.config/youtrack/env", "meter"), (f"YOUTRACK_URL=https://{host}/youtrack", "plain"), (f"YOUTRACK_TOKEN={c.s('youtrack')}", "plain"),
            (f"$ cat ~/notes/{c.word('path', 'oncall.txt')}", "meter"), (t["call"], "dim"), (c.s("intl-phone"), "plain"), (t["who"], "dim"),
            (f"{c.s('email')} / {c.s('word-password')}", "plain"), (f"$ git log -1 --format='%H %ad' # {c.local_date()}", "meter"),
            (f"{c.hexes(40)} {c.version()}", "plain"), ("$ ", "meter")]
    return screenful(text, cols, lines, tail=True)


PBX_NOTES = {"zu": dict(head="; ungayisabalalisi le fayela – amaphasiwedi ezingcingo", vm="; amaphinikhodi e-voicemail", isp="# umnikezeli we-inthanethi", boss="; inombolo yomphathi"),
             "mg": dict(head="; aza zaraina ity rakitra ity – tenimiafin'ny telefaona", vm="; kaody PIN an'ny mailaka am-peo", isp="# mpamatsy aterineto", boss="; laharan'ny tale"),
             "en": dict(head="; do not share this file – phone passwords", vm="; voicemail PINs", isp="# internet provider", boss="; the director's mobile")}


def pbx_session(c, shot, cols, lines):
    """A phone exchange's configuration in cat -n: each extension's SIP secret, the trunk's password, voicemail
    PINs with their owners' addresses, the line's PPPoE password, numbers in the dial plan."""
    t = PBX_NOTES.get(c.country, PBX_NOTES["en"])
    people = LOCALS.get(c.country, ["ops", "desk", "lab"])
    trunk = c.word("id", str(c.rng.randrange(10**6, 10**7)))
    conf = [t["head"], "[transport-udp]", "type=transport", "protocol=udp", "bind=0.0.0.0:5060", ""]
    for n, who in enumerate(people):
        ext = 101 + n
        conf += [f"[{ext}](endpoint-basic) ; {who}", f"auth={ext}-auth", f"[{ext}-auth]", "type=auth", "auth_type=userpass",
                 f"username={ext}", f"password={c.s('sip')}"]
    conf += ["", "[trunk-auth]", "type=auth", f"username={trunk}", f"password={c.s('sip')}",
             f"; MAC {c.mac()} · firmware {c.version()}"]
    text = [("$ sudo cat -n /etc/asterisk/pjsip.conf", "meter")] + [(f"{n:>6}  {s}", "plain") for n, s in enumerate(conf, 1)]
    text += [("$ sudo tail -4 /etc/asterisk/voicemail.conf", "meter"), (t["vm"], "dim")]
    text += [(f"{101 + n} => {c.s('pin')},{who},{c.s('email')}", "plain") for n, who in enumerate(people[:2])]
    text += [("$ sudo cat /etc/ppp/chap-secrets", "meter"), (t["isp"], "dim"),
             (f"\"{people[0]}@adsl.{c.domain()}\" * \"{c.s('word-password')}\" *", "plain"),
             ("$ grep -n Dial /etc/asterisk/extensions.conf", "meter"), (t["boss"], "dim"),
             (f"41:exten => 9,1,Dial(PJSIP/{c.s('intl-phone')}@trunk,30)", "plain"),
             (f"42:exten => 8,1,Dial(PJSIP/{c.s('intl-phone')}@trunk,30)", "plain"),
             (f"$ sha256sum /etc/asterisk/pjsip.conf  # {c.local_date()}", "meter"), (f"{c.hexes(64, 'digest')}  pjsip.conf", "plain"), ("$ ", "meter")]
    return screenful(text, cols, lines, tail=True)


SAAS_NOTES = {"gl": dict(head="# produción – non subas este ficheiro ao repositorio", old="# chave vella, borrar en marzo", call="# contacto para alertas"),
              "be": dict(head="# прадукцыя – не дадавайце гэты файл у рэпазіторый", old="# старая клавіша, выдаліць у сакавіку", call="# кантакт для трывог"),
              "fo": dict(head="# framleiðsla – ikki leggja hesa fílu í goymsluna", old="# gamal lykil, strika í mars", call="# samband fyri ávaringar"),
              "mg": dict(head="# famokarana – aza ampidirina ao amin'ny tahiry ity rakitra ity", old="# lakile taloha, fafana amin'ny martsa",
                         call="# fifandraisana ho an'ny fampitandremana"),
              "en": dict(head="# production – never commit this file", old="# old key, delete in March", call="# contact for alerts")}


def saas_session(c, shot, cols, lines):
    """A service's production TOML shown with cat: payment, sign-in, database, search, language model,
    tracing, messaging and secrets-service keys, each beside public ids."""
    t = SAAS_NOTES.get(c.country, SAAS_NOTES["en"])
    conf = [t["head"], "[app]", "name = \"ledger\"", f"release = \"{c.version()}\"", f"build = \"{c.hexes(40)}\"", "",
            "[payments]", f"paddle_api_key = \"{c.s('paddle')}\"", f"paddle_client_token = \"{c.word('id', 'live_' + pick(c.rng, HEX, 27))}\"",
            f"midtrans_server_key = \"{c.s('midtrans')}\"", f"midtrans_client_key = \"{c.word('id', 'Mid-client-' + mixed(c.rng, URLSAFE, 16))}\"",
            f"checkout_secret_key = \"{c.s('checkout')}\"", "", "[auth]", f"stytch_project_id = \"{c.word('id', 'project-live-' + heldout11.uuid4(c.rng))}\"",
            f"stytch_secret = \"{c.s('stytch')}\"", "", "[database]", f"xata_api_key = \"{c.s('xata')}\"",
            f"atlas_public_key = \"{c.word('id', pick(c.rng, string.ascii_lowercase, 8))}\"", f"atlas_private_key = \"{c.s('atlas')}\"", "",
            "[ai]", f"tavily_api_key = \"{c.s('tavily')}\"", f"cerebras_api_key = \"{c.s('cerebras')}\"", f"jina_api_key = \"{c.s('jina')}\"",
            t["old"], f"# firecrawl_api_key = \"{c.s('firecrawl')}\"", "", "[telemetry]", f"honeycomb_api_key = \"{c.s('honeycomb')}\"",
            f"dataset = \"ledger-{c.word('id', pick(c.rng, LOWER_DIGITS, 6))}\"", "", "[realtime]", f"ably_api_key = \"{c.s('ably')}\"",
            f"kafka_api_key = \"{c.word('id', pick(c.rng, UPPER_DIGITS, 16))}\"", f"kafka_api_secret = \"{c.s('confluent')}\"",
            f"matrix_access_token = \"{c.s('matrix')}\"", "", "[secrets]", f"infisical_token = \"{c.s('infisical')}\"",
            f"clickup_token = \"{c.s('clickup')}\"", "", t["call"], "[alerts]", f"phone = \"{c.s('intl-phone')}\"", f"email = \"{c.s('email')}\"",
            f"dashboard_password = \"{c.s('word-password')}\"", f"webhook_id = \"{c.uuid()}\""]
    text = [("$ cat -n config/production.toml", "meter")] + [(f"{n:>6}  {s}", "plain") for n, s in enumerate(conf, 1)]
    text += [(f"$ sha256sum config/production.toml  # {c.local_date()}", "meter"), (f"{c.hexes(64, 'digest')}  config/production.toml", "plain"),
             ("$ ", "meter")]
    return screenful(text, cols, lines, tail=True)


heldout6.TUIS.update({"creds": creds_session, "pbx": pbx_session, "saas": saas_session})

# qtermwidget's own colour schemes, one to a theme.
SCHEMES = {"dark": "DarkPastels", "light": "BlackOnWhite"}


def qterminal(screen, shot, cols, lines, command):
    """QTerminal (a Qt terminal widget) filling the screen, in one of its own colour schemes, its menu, tab bar
    and scroll bar hidden. It has no setting for space between letters or lines."""
    heldout9.unhinted(screen)
    w, h = shot["screen"]
    conf = os.path.join(screen.env["XDG_CONFIG_HOME"], "qterminal.org")
    os.makedirs(conf, exist_ok=True)
    with open(os.path.join(conf, "qterminal.ini"), "w") as f:
        f.write(f"[General]\nAskOnExit=false\nBorderless=true\nHideTabBarWithOneTab=true\nMenuVisible=false\nScrollbarPosition=0\n"
                f"ShowCloseTabButton=false\nTabBarless=true\nSavePosOnExit=false\nSaveSizeOnExit=false\nLastWindowMaximized=false\n"
                f"showTerminalSizeHint=false\nhighlightCurrentTerminal=false\nTerminalMargin=2\nKeyboardCursorShape=0\nBoldIntense=false\n"
                f"colorScheme={SCHEMES[shot['theme']]}\nfontFamily={shot['font']}\nfontSize={shot['pt']}\n"
                f"[MainWindow]\npos=@Point(0 0)\nsize=@Size({w} {h})\nfixedSize=@Size({w} {h})\n")
    args = ["qterminal", "-e", "sh", "-c", command]
    return corpus.start_with_window(screen, args, "qterminal", {"QT_FONT_DPI": "96", "QT_QPA_PLATFORM": "xcb"})


_tui_terminal = heldout6.tui_terminal
_spacing = heldout6.spacing


def tui_terminal(screen, shot, cols, lines, command):
    if shot["program"] == "qterminal":
        return qterminal(screen, shot, cols, lines, command)
    return _tui_terminal(screen, shot, cols, lines, command)


def spacing(shot):
    """A pixel more than QTerminal's letters take when sizing its grid: a font's advance may be a little wider
    than the grid reckons, and a row must stay within the window."""
    return 1 if shot["program"] == "qterminal" else _spacing(shot)


heldout6.tui_terminal = tui_terminal
heldout6.spacing = spacing

# ---------------------------------------------------------------- pages

page = heldout8.page

PBXGRID = {
    "zu": dict(title="Ishintshi locingo – Izandiso", head="Izandiso", cols=["Isandiso", "Igama", "Iphasiwedi ye-SIP", "PIN ye-voicemail", "Iselula", "I-imeyili", "Igcine ukubhalisa"],
               trunk="Umugqa womhlinzeki", user="Igama lomsebenzisi", pw="Iphasiwedi", did="Izinombolo ezingenayo", status="Kubhalisiwe",
               show="Bonisa amaphasiwedi", save="Londoloza", note="Ikhodi yokungena ekamelweni lamaseva: {door}"),
    "mg": dict(title="Foibem-pifandraisana – Tarehimarika anatiny", head="Tarehimarika anatiny", cols=["Anatiny", "Anarana", "Tenimiafina SIP",
               "PIN mailaka am-peo", "Finday", "Mailaka", "Fisoratana farany"], trunk="Tsipika avy amin'ny mpamatsy", user="Anaran'ny mpampiasa",
               pw="Tenimiafina", did="Laharana miditra", status="Voasoratra", show="Asehoy ny tenimiafina", save="Tehirizo",
               note="Kaody hidirana ao amin'ny efitry ny mpizara: {door}"),
    "gl": dict(title="Centraliña – Extensións", head="Extensións", cols=["Extensión", "Nome", "Contrasinal SIP", "PIN do buzón", "Móbil", "Correo", "Último rexistro"],
               trunk="Troncal do operador", user="Usuario", pw="Contrasinal", did="Números entrantes", status="Rexistrado",
               show="Amosar contrasinais", save="Gardar", note="Código da porta da sala de servidores: {door}"),
    "en": dict(title="Phone system – Extensions", head="Extensions", cols=["Extension", "Name", "SIP password", "Voicemail PIN", "Mobile", "E-mail", "Last registered"],
               trunk="Provider trunk", user="User name", pw="Password", did="Inbound numbers", status="Registered", show="Show passwords", save="Save",
               note="Server room door code: {door}"),
}


def pbx_grid_page(c, shot):
    """A phone system's web admin: a grid of extensions with their SIP passwords shown, voicemail PINs, mobile
    numbers and addresses; the provider trunk's password and inbound numbers above it."""
    t = PBXGRID[shot["lang"]]
    people = LOCALS.get(c.country, ["mei.tan", "liam.chen", "r.gupta", "ops.desk"])
    rows = []
    for n, who in enumerate(people[:2] + ["reception"]):
        mobile = esc(c.s("intl-phone")) if n != 2 else c.word("placeholder", "—")
        rows.append(f"<tr><td class=m>{200 + n}</td><td>{who.replace('.', ' ').title()}</td><td class=m>{esc(c.s('sip'))}</td>"
                    f"<td class=m>{esc(c.s('pin'))}</td><td>{mobile}</td><td>{esc(c.s('email'))}</td><td>{c.local_date()} · {c.mac()}</td></tr>")
    dark = shot["theme"] == "dark"
    bg, panel, fg, line, head = ("#15181d", "#1f242b", "#dfe3e8", "#343b45", "#262c35") if dark else ("#eef1f4", "#fff", "#1c2026", "#d5dbe2", "#f3f5f8")
    trunk = (f"<div class=card><h3>{t['trunk']} · <span class=ok>{t['status']}</span></h3><table><tr><th>{t['user']}</th>"
             f"<td class=m>{c.word('id', str(c.rng.randrange(10**6, 10**7)))}</td></tr><tr><th>{t['pw']}</th><td class=m>{esc(c.s('sip'))}</td></tr>"
             f"<tr><th>{t['did']}</th><td>{esc(c.s('intl-phone'))}</td></tr><tr><th>Host</th><td class=m>sip.{c.domain()}:5060</td></tr></table></div>")
    body = (f"<header>{t['title']} · {c.version()}</header><main>{trunk}<div class=card><h3>{t['head']} <span class=n>3</span></h3>"
            f"<table class=grid><tr>{''.join(f'<th>{h}</th>' for h in t['cols'])}</tr>{''.join(rows)}</table>"
            f"<p class=small>☑ {t['show']} · {t['note'].format(door=esc(c.s('door-code')))}</p>"
            f"<p class=small>{c.word('path', '/admin/config.php?display=extensions')} · {c.uuid()} · {c.word('placeholder', '********')}</p>"
            f"<button>{t['save']}</button></div></main>")
    extra = (f"body{{background:{bg};color:{fg}}} .card{{background:{panel};border:1px solid {line};border-radius:6px;padding:10px 16px;margin-bottom:14px}}"
             f" .grid td,.grid th{{border-bottom:1px solid {line};padding:6px 14px 6px 6px}} .grid th{{background:{head}}} .m{{font-family:'{shot['mono']}',monospace}}"
             " .ok{color:#2e9d4f} .n,.small{color:#87909c;font-size:12px} th{font-weight:600;text-align:start} button{padding:6px 18px}")
    return page(t["title"], body, shot, extra)


CARDS = {
    "te": dict(title="పాఠశాల పోర్టల్ – విద్యార్థుల లాగిన్ కార్డులు", cls="తరగతి 8-బి", user="వినియోగదారు పేరు", pw="మొదటి పాస్‌వర్డ్",
               parent="తల్లిదండ్రుల ఫోన్", wifi="తరగతి Wi-Fi పాస్‌వర్డ్", teacher="ఉపాధ్యాయుల PIN", print="ముద్రించు", hint="మొదటి లాగిన్ తర్వాత పాస్‌వర్డ్ మార్చాలి",
               names=["శ్రీనివాస్ రెడ్డి", "లక్ష్మి నాయుడు", "వెంకట్ రావు", "సాయి కుమార్", "దివ్య శర్మ", "అనిల్ వర్మ"], mail="ఇమెయిల్"),
    "kn": dict(title="ಶಾಲಾ ಪೋರ್ಟಲ್ – ವಿದ್ಯಾರ್ಥಿಗಳ ಲಾಗಿನ್ ಕಾರ್ಡ್‌ಗಳು", cls="ತರಗತಿ 8-ಬಿ", user="ಬಳಕೆದಾರ ಹೆಸರು", pw="ಮೊದಲ ಪಾಸ್‌ವರ್ಡ್",
               parent="ಪೋಷಕರ ಫೋನ್", wifi="ತರಗತಿ Wi-Fi ಪಾಸ್‌ವರ್ಡ್", teacher="ಶಿಕ್ಷಕರ PIN", print="ಮುದ್ರಿಸಿ", hint="ಮೊದಲ ಲಾಗಿನ್ ನಂತರ ಪಾಸ್‌ವರ್ಡ್ ಬದಲಿಸಿ",
               names=["ಮಂಜುನಾಥ ಗೌಡ", "ಕಾವ್ಯ ಹೆಗಡೆ", "ಸುರೇಶ್ ಶೆಟ್ಟಿ", "ಅನನ್ಯ ಭಟ್", "ರಾಹುಲ್ ನಾಯಕ್", "ಪ್ರಿಯಾ ರಾವ್"], mail="ಇಮೇಲ್"),
    "ml": dict(title="സ്കൂൾ പോർട്ടൽ – വിദ്യാർത്ഥികളുടെ ലോഗിൻ കാർഡുകൾ", cls="ക്ലാസ് 8-ബി", user="ഉപയോക്തൃനാമം", pw="ആദ്യ പാസ്‌വേഡ്",
               parent="രക്ഷിതാവിന്റെ ഫോൺ", wifi="ക്ലാസ് Wi-Fi പാസ്‌വേഡ്", teacher="അധ്യാപകന്റെ PIN", print="അച്ചടിക്കുക", hint="ആദ്യ ലോഗിനു ശേഷം പാസ്‌വേഡ് മാറ്റുക",
               names=["അഞ്ജലി നായർ", "രാഹുൽ മേനോൻ", "കൃഷ്ണ പിള്ള", "മീര വർമ്മ", "അരുൺ കുമാർ", "ലക്ഷ്മി ദാസ്"], mail="ഇമെയിൽ"),
    "gu": dict(title="શાળા પોર્ટલ – વિદ્યાર્થીઓના લૉગિન કાર્ડ", cls="ધોરણ 8-બ", user="વપરાશકર્તા નામ", pw="પ્રથમ પાસવર્ડ",
               parent="વાલીનો ફોન", wifi="વર્ગ Wi-Fi પાસવર્ડ", teacher="શિક્ષકનો PIN", print="છાપો", hint="પ્રથમ લૉગિન પછી પાસવર્ડ બદલો",
               names=["હેતલ પટેલ", "જીગ્નેશ શાહ", "ધ્રુવ દેસાઈ", "કિંજલ મહેતા", "પાર્થ જોષી", "નિધિ ત્રિવેદી"], mail="ઇમેઇલ"),
    "pa": dict(title="ਸਕੂਲ ਪੋਰਟਲ – ਵਿਦਿਆਰਥੀਆਂ ਦੇ ਲੌਗਇਨ ਕਾਰਡ", cls="ਜਮਾਤ 8-ਬੀ", user="ਵਰਤੋਂਕਾਰ ਨਾਮ", pw="ਪਹਿਲਾ ਪਾਸਵਰਡ",
               parent="ਮਾਪਿਆਂ ਦਾ ਫ਼ੋਨ", wifi="ਜਮਾਤ Wi-Fi ਪਾਸਵਰਡ", teacher="ਅਧਿਆਪਕ PIN", print="ਛਾਪੋ", hint="ਪਹਿਲੇ ਲੌਗਇਨ ਤੋਂ ਬਾਅਦ ਪਾਸਵਰਡ ਬਦਲੋ",
               names=["ਗੁਰਪ੍ਰੀਤ ਸਿੰਘ", "ਹਰਲੀਨ ਕੌਰ", "ਜਸਪ੍ਰੀਤ ਸੰਧੂ", "ਮਨਦੀਪ ਗਿੱਲ", "ਸਿਮਰਨ ਕੌਰ", "ਅਮਨਦੀਪ ਬਰਾੜ"], mail="ਈਮੇਲ"),
}


def cards_page(c, shot):
    """A school portal's printable sheet of pupils' login cards: each pupil's user name and first password, a
    parent's number; the class Wi-Fi password and the teacher's PIN at the top."""
    t = CARDS[shot["lang"]]
    cards = []
    for n, name in enumerate(t["names"][:5]):
        user = c.word("id", f"s{c.rng.randrange(2026000, 2026999)}")
        parent = f"<div class=r><span class=k>{t['parent']}</span> {esc(c.s('intl-phone'))}</div>" if n % 2 == 0 else ""
        mail = f"<div class=r><span class=k>{t['mail']}</span> {esc(c.s('email'))}</div>" if n == 1 else ""
        cards.append(f"<div class=card><div class=name>{name}</div><div class=r><span class=k>{t['user']}</span> <span class=m>{user}</span></div>"
                     f"<div class=r><span class=k>{t['pw']}</span> <span class=m>{esc(c.s('word-password'))}</span></div>{parent}{mail}"
                     f"<div class=foot>{t['cls']} · {c.local_date()}</div></div>")
    top = (f"<div class=top><span>{t['wifi']}: <b class=m>{esc(c.s('word-password'))}</b></span><span>{t['teacher']}: <b class=m>{esc(c.s('pin'))}</b></span>"
           f"<span class=k>{c.word('path', '/portal/classes/8b/cards.pdf')} · {c.uuid()}</span><button>{t['print']}</button></div>")
    extra = (".sheet{display:grid;grid-template-columns:repeat(3,1fr);gap:14px;padding:14px 22px} .card{border:1px dashed #9aa3ad;border-radius:8px;"
             "padding:10px 14px;line-height:1.7;background:#fffef8} .name{font-size:17px;font-weight:600} .k{color:#6b7480;font-size:13px}"
             f" .m{{font-family:'{shot['mono']}',monospace;font-size:15px}} .foot{{font-size:12px;color:#8d95a0}} .top{{display:flex;gap:26px;"
             "align-items:center;padding:10px 22px;background:#eef3f8} .hint{padding:0 22px;color:#8a5a00}")
    body = (f"<header>{t['title']}</header>{top}<p class=hint>{t['hint']} · {c.hexes(12, 'id')}</p><div class=sheet>{''.join(cards)}</div>")
    return page(t["title"], body, shot, extra)


FEED = {
    "be": dict(title="Стужка – распрацоўшчыкі", home="Галоўная", posts=[
        ("Алеся", "Нарэшце пошук працуе! Калі каму трэба прыклад:"), ("Андрэй", "А ў мяне так, і ўсё ляціць за секунду:"),
        ("Яўген", "Хто ведае, чаму бот не адказвае? Токен вось:"), ("Алеся", "Пішыце мне ў асабістыя: {mail}, або тэлефануйце {phone}"),
        ("Андрэй", "Дзіўна, мне прыйшоў код {otp} – хто спрабуе ўвайсці?")], reply="Выдаліце гэта хутчэй!", dm="Асабістыя паведамленні",
               trend="Папулярнае", write="Што новага?"),
    "fo": dict(title="Tíðarlinja – menningarfólk", home="Heim", posts=[
        ("Sunniva", "Endiliga riggar leitingin! Um onkur tørvar eitt dømi:"), ("Jógvan", "Hjá mær er tað soleiðis, og alt gongur skjótt:"),
        ("Beinir", "Veit nakar, hví bottin ikki svarar? Her er lykilin:"), ("Sunniva", "Skriva til mín: {mail}, ella ring {phone}"),
        ("Jógvan", "Løgið, eg fekk kotuna {otp} – hvør roynir at rita inn?")], reply="Strikið hetta skjótt!", dm="Privat boð",
               trend="Vælumtókt", write="Hvat er nýtt?"),
    "pa": dict(title="ਫੀਡ – ਡਿਵੈਲਪਰ", home="ਮੁੱਖ ਪੰਨਾ", posts=[
        ("ਹਰਲੀਨ", "ਆਖ਼ਰਕਾਰ ਖੋਜ ਚੱਲ ਪਈ! ਜੇ ਕਿਸੇ ਨੂੰ ਉਦਾਹਰਨ ਚਾਹੀਦੀ ਹੈ:"), ("ਗੁਰਪ੍ਰੀਤ", "ਮੇਰੇ ਕੋਲ ਇਸ ਤਰ੍ਹਾਂ ਹੈ, ਸਭ ਕੁਝ ਤੇਜ਼ ਚੱਲਦਾ ਹੈ:"),
        ("ਜਸਪ੍ਰੀਤ", "ਕਿਸੇ ਨੂੰ ਪਤਾ ਹੈ ਬੋਟ ਜਵਾਬ ਕਿਉਂ ਨਹੀਂ ਦਿੰਦਾ? ਟੋਕਨ ਇਹ ਹੈ:"), ("ਹਰਲੀਨ", "ਮੈਨੂੰ ਲਿਖੋ: {mail}, ਜਾਂ ਫ਼ੋਨ ਕਰੋ {phone}"),
        ("ਗੁਰਪ੍ਰੀਤ", "ਅਜੀਬ ਗੱਲ, ਮੈਨੂੰ ਕੋਡ {otp} ਆਇਆ – ਕੌਣ ਲੌਗਇਨ ਕਰ ਰਿਹਾ ਹੈ?")], reply="ਇਸਨੂੰ ਜਲਦੀ ਮਿਟਾਓ!", dm="ਨਿੱਜੀ ਸੁਨੇਹੇ",
               trend="ਪ੍ਰਚਲਿਤ", write="ਕੀ ਨਵਾਂ ਹੈ?"),
    "gl": dict(title="Cronoloxía – desenvolvedores", home="Inicio", posts=[
        ("Uxía", "Por fin funciona a busca! Se alguén precisa un exemplo:"), ("Xoán", "Eu téñoo así e vai todo nun segundo:"),
        ("Brais", "Alguén sabe por que o bot non responde? O token é este:"), ("Uxía", "Escribídeme a {mail} ou chamade ao {phone}"),
        ("Xoán", "Que raro, chegoume o código {otp} – quen está a entrar?")], reply="Borrade isto axiña!", dm="Mensaxes directas",
               trend="Tendencias", write="Que hai de novo?"),
    "en": dict(title="Timeline – developers", home="Home", posts=[
        ("Mei", "Search finally works! If anyone needs an example:"), ("Liam", "Mine is like this and everything comes back in a second:"),
        ("Ravi", "Anyone know why the bot does not answer? Here is the token:"), ("Mei", "DM me at {mail} or call {phone}"),
        ("Liam", "Odd, I just got a code {otp} – who is signing in?")], reply="Delete this, quick!", dm="Direct messages",
               trend="Trending", write="What's new?"),
}


def feed_page(c, shot):
    """A social feed where developers post snippets with their keys, a bot's token, an address and a number,
    a one-time code; trending tags and direct messages beside it."""
    t = FEED[shot["lang"]]
    snippets = [f"curl -s https://api.tavily.com/search -H 'Authorization: Bearer {esc(c.s('tavily'))}' -d '{{\"query\":\"…\"}}'",
                f"export CEREBRAS_API_KEY={esc(c.s('cerebras'))}\nexport JINA_API_KEY={esc(c.s('jina'))}\n# firecrawl: {esc(c.s('firecrawl'))}",
                f"MATRIX_HOMESERVER=https://matrix.{c.domain()}\nMATRIX_ACCESS_TOKEN={esc(c.s('matrix'))}\nMATRIX_DEVICE_ID={c.word('id', pick(c.rng, string.ascii_uppercase, 10))}"]
    values = dict(mail=esc(c.s("email")), phone=esc(c.s("intl-phone")), otp=esc(c.s("otp")))
    posts = []
    for n, (who, said) in enumerate(t["posts"]):
        code = f"<pre>{snippets[n]}</pre>" if n < len(snippets) else ""
        replies = f"<div class=reply>↳ {t['reply']}</div>" if n == 2 else ""
        posts.append(f"<div class=post><div class=who><b>{who}</b> <span class=h>@{LOCALS.get(c.country, ['dev'] * 5)[n % 3].split('.')[0]} · "
                     f"{c.local_date()}</span></div><p>{said.format(**values)}</p>{code}{replies}"
                     f"<div class=h>♡ {c.rng.randrange(2, 90)} · ↻ {c.rng.randrange(0, 20)} · {c.word('id', str(c.rng.randrange(10**17, 10**18)))}</div></div>")
    dark = shot["theme"] == "dark"
    bg, panel, fg, line = ("#101418", "#171c22", "#e2e6ea", "#2b333c") if dark else ("#f6f7f9", "#fff", "#15191e", "#dfe3e8")
    side = (f"<div class=side><h4>{t['trend']}</h4><p>#rustlang</p><p>#{c.version()}</p><p class=h>{c.hexes(7)} · {c.word('placeholder', '<your token>')}</p>"
            f"<h4>{t['dm']}</h4><p>{esc(c.s('email'))}: {esc(c.s('word-password'))}</p></div>")
    extra = (f"body{{background:{bg};color:{fg}}} .wrap{{display:flex;gap:18px;padding:14px 22px}} .feed{{width:760px}} .post{{background:{panel};"
             f"border:1px solid {line};border-radius:10px;padding:10px 16px;margin-bottom:12px;line-height:1.5}} .h{{color:#86909b;font-size:12px}}"
             f" pre{{background:rgba(127,127,127,.13);padding:8px 10px;border-radius:6px}} .reply{{color:#c0504d;margin:4px 0}}"
             f" .side{{width:330px;background:{panel};border:1px solid {line};border-radius:10px;padding:10px 16px}} .write{{background:{panel};"
             f"border:1px solid {line};border-radius:10px;padding:12px 16px;margin-bottom:12px;color:#86909b}}")
    body = (f"<header>{t['home']} · {t['title']}</header><div class=wrap><div class=feed><div class=write>{t['write']}</div>{''.join(posts)}</div>{side}</div>")
    return page(t["title"], body, shot, extra)


PAGES = {"pbx-grid": pbx_grid_page, "cards": cards_page, "feed": feed_page}


def page_html(shot, c):
    return heldout3.page_html(shot, c, PAGES)


# ---------------------------------------------------------------- Qt windows

REMOTE = {"gl": dict(title="Asistencia remota", head="Permitir o control remoto", your_id="O teu ID", pw="Contrasinal", partner="ID do compañeiro",
                     unattended="Contrasinal de acceso desatendido", account="Conta", phone="Teléfono de soporte", pin="PIN do equipo",
                     check="Amosar contrasinais", buttons=["Pechar", "Copiar", "Conectar"], saved="Equipos gardados"),
          "zu": dict(title="Usizo olukude", head="Vumela ukulawula okukude", your_id="I-ID yakho", pw="Iphasiwedi", partner="I-ID yozakwethu",
                     unattended="Iphasiwedi yokufinyelela ngaphandle komuntu", account="I-akhawunti", phone="Ucingo losizo", pin="I-PIN yekhompyutha",
                     check="Bonisa amaphasiwedi", buttons=["Vala", "Kopisha", "Xhuma"], saved="Amakhompyutha agciniwe"),
          "be": dict(title="Аддаленая дапамога", head="Дазволіць аддаленае кіраванне", your_id="Ваш ID", pw="Пароль", partner="ID партнёра",
                     unattended="Пароль для доступу без удзелу", account="Уліковы запіс", phone="Тэлефон падтрымкі", pin="PIN камп'ютара",
                     check="Паказаць паролі", buttons=["Закрыць", "Скапіяваць", "Падлучыцца"], saved="Захаваныя камп'ютары"),
          "fo": dict(title="Fjarhjálp", head="Loyv fjarstýring", your_id="Títt ID", pw="Loyniorð", partner="ID hjá makkaranum",
                     unattended="Loyniorð til atgongd uttan fólk", account="Konta", phone="Telefon til hjálp", pin="PIN hjá teldini",
                     check="Vís loyniorð", buttons=["Lat aftur", "Avrita", "Sambind"], saved="Goymdar teldur"),
          "mg": dict(title="Fanampiana lavitra", head="Avelao ny fifehezana lavitra", your_id="Ny ID-nao", pw="Tenimiafina", partner="ID an'ny namana",
                     unattended="Tenimiafina fidirana tsy misy olona", account="Kaonty", phone="Telefaona fanampiana", pin="PIN an'ny solosaina",
                     check="Asehoy ny tenimiafina", buttons=["Hidio", "Adikao", "Mifandraisa"], saved="Solosaina voatahiry")}


def remote_support(c):
    """A remote support tool's window: this computer's id and one-session password, the unattended access
    password, the account and support contact, saved computers with their passwords."""
    t = REMOTE[c.country]
    r = heldout6.QtRows()
    r.head(t["head"])
    r.field(t["your_id"], c.word("id", " ".join(str(c.rng.randrange(100, 999)) for _ in range(3))))
    for label, value in [(t["pw"], c.s("remote")), (t["partner"], c.word("id", " ".join(str(c.rng.randrange(100, 999)) for _ in range(3)))),
                         (t["unattended"], c.s("word-password")), (t["account"], c.s("email")), (t["phone"], c.s("intl-phone")), (t["pin"], c.s("pin"))]:
        r.field(label, value)
    r.combo("Relay", f"relay.{c.domain()}:21116 · {c.version()}")
    r.check(t["check"])
    r.cells([t["saved"], "ID", t["pw"]], bold=True)
    for name in ("recepcion-pc", "nas-backup"):
        r.cells([name, " ".join(str(c.rng.randrange(100, 999)) for _ in range(3)), c.s("labelled")])
    r.note(f"{c.local_date()} · {c.uuid()} · SHA-256 {c.hexes(64, 'digest')[:32]}…")
    r.buttons(*t["buttons"])
    return t["title"], r


heldout6.QT_SCENES.update({"remote": remote_support})

# ---------------------------------------------------------------- the pictures


def shots():
    plan = []
    add = heldout3.adder(plan, font="Agave")
    # QTerminal takes whole points: 11 points are about 15 pixels at 96 dots an inch, 12 points 16, 14 points 19.
    q15, q16, q19 = (dict(program="qterminal", px=round(pt * 4 / 3), pt=pt) for pt in (11, 12, 14))
    add("qterm-creds-gl-ipagothic-15", "creds", font="IPAGothic", lang="gl", screen=(1300, 1150), **q15)
    add("qterm-creds-fo-wqyzenhei-16-light", "creds", font="WenQuanYi Zen Hei Mono", lang="fo", theme="light", screen=(1400, 1250), **q16)
    add("qterm-creds-be-vlgothic-16", "creds", font="VL Gothic", lang="be", screen=(1400, 1250), **q16)
    add("qterm-pbx-zu-ipagothic-15-light", "pbx", font="IPAGothic", lang="zu", theme="light", screen=(1200, 1200), **q15)
    add("qterm-pbx-mg-agave-19-light", "pbx", font="Agave", lang="mg", theme="light", screen=(1400, 1500), **q19)
    add("qterm-saas-gl-ipagothic-15", "saas", font="IPAGothic", lang="gl", screen=(1500, 1450), **q15)
    add("qterm-saas-be-vlgothic-16", "saas", font="VL Gothic", lang="be", screen=(1600, 1500), **q16)
    add("qterm-saas-fo-vlgothic-16-light", "saas", font="VL Gothic", lang="fo", theme="light", screen=(1600, 1500), **q16)
    add("clean-qterm-creds-en-cmutypewriter-16", "creds", clean=True, font="CMU Typewriter Text", lang="en", screen=(1400, 1150), **q16)
    add("clean-qterm-saas-mg-unifont-16-light", "saas", clean=True, font="Unifont", lang="mg", theme="light", screen=(1600, 1500), **q16)
    pages = dict(program="chromium", screen=(1500, 1000))
    add("page-pbx-grid-zu-1x", "pbx-grid", font="Karla", mono="Agave", lang="zu", theme="light", **pages)
    add("page-pbx-grid-mg-1.25x", "pbx-grid", scale=1.25, font="Quicksand", mono="Unifont", lang="mg", theme="light", **pages)
    add("page-pbx-grid-gl-1.1x", "pbx-grid", scale=1.1, font="Yrsa", mono="Agave", lang="gl", theme="light", **pages)
    add("page-cards-te-1x", "cards", font="Lohit Telugu", mono="Agave", lang="te", theme="light", **dict(pages, screen=(1500, 1050)))
    add("page-cards-kn-1.25x", "cards", scale=1.25, font="Noto Sans Kannada", mono="Unifont", lang="kn", theme="light", **dict(pages, screen=(1500, 1050)))
    add("page-cards-ml-1x", "cards", font="Manjari", mono="Agave", lang="ml", theme="light", **dict(pages, screen=(1500, 1050)))
    add("page-cards-gu-1.1x", "cards", scale=1.1, font="Rasa", mono="Agave", lang="gu", theme="light", **dict(pages, screen=(1500, 1050)))
    add("page-cards-pa-1x", "cards", font="Lohit Gurmukhi", mono="Unifont", lang="pa", theme="light", **dict(pages, screen=(1500, 1050)))
    add("page-feed-be-1x", "feed", font="Comfortaa", mono="Agave", lang="be", theme="light", **dict(pages, screen=(1300, 1150)))
    add("page-feed-fo-dark-1.25x", "feed", scale=1.25, font="Vollkorn", mono="Unifont", lang="fo", **dict(pages, screen=(1300, 1150)))
    add("page-feed-pa-1.1x", "feed", scale=1.1, font="Noto Sans Gurmukhi", mono="Agave", lang="pa", theme="light", **dict(pages, screen=(1300, 1150)))
    add("clean-page-cards-ml-1x", "cards", clean=True, font="Noto Sans Malayalam", mono="Agave", lang="ml", theme="light", **dict(pages, screen=(1500, 1050)))
    fx = dict(program="firefox", screen=(1500, 1000))
    add("firefox-pbx-grid-en-dark-1x", "pbx-grid", font="Jura", mono="Agave", lang="en", **fx)
    add("firefox-feed-gl-1.1x", "feed", scale=1.1, font="Junicode Two Beta", mono="Agave", lang="gl", theme="light", **dict(fx, screen=(1300, 1150)))
    add("clean-firefox-feed-en-1x", "feed", clean=True, font="Sora", mono="Unifont", lang="en", theme="light", **dict(fx, screen=(1300, 1150)))
    qt = dict(program="qt", screen=(1250, 820))
    add("qt-remote-gl-light", "remote", font="Karla", px=14, lang="gl", theme="light", **qt)
    add("qt-remote-zu-dark-1.25x", "remote", font="Quicksand", px=14, scale=1.25, lang="zu", **qt)
    add("qt-remote-be-light-1.5x", "remote", font="Jura", px=13, scale=1.5, lang="be", theme="light", **qt)
    add("qt-remote-fo-dark", "remote", font="Karla", px=14, lang="fo", **qt)
    add("clean-qt-remote-mg-light", "remote", clean=True, font="Vollkorn", px=14, lang="mg", theme="light", **qt)
    return plan


builder = heldout8.builder_for(page_html)


if __name__ == "__main__":
    sys.exit(corpus.main(shots, functools.partial(heldout3.build_one, content=Content, build=builder)))
