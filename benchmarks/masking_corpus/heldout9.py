#!/usr/bin/env python3
"""A ninth held-out masking corpus: programs, layouts and secret forms no earlier corpus has.

    python3 heldout9.py build OUT --seed S [--jobs 2] [--only NAME ...]
    python3 heldout9.py judge OUT VORNTIDE [--jobs 2] [--also-cores 0-7]

Keep OUT outside the repository and out of sight of whoever tunes the rules; judge it once, before
anyone looks at it. `build` makes 30 screenshots under Xvfb, each on its own screen:
- full-screen text-mode programs in kitty (drawn with OpenGL, here by Mesa's software renderer), drawn
  with escape sequences at 14 to 16 pixels: a terminal editor with a compose file's environment
  (connection strings, webhooks, keys; Estonian and Slovenian comments), `git log -p` in a pager with a
  commit adding keys to a TOML file (English, Latvian, Icelandic messages), a shell printing a PuTTY key
  file and an armoured PGP private key, a database shell's boxed table of services with their secret keys
  (Malay, Slovenian, Latvian);
- Chromium pages at device scales 0.8 to 1.3: a webmail's compose window with a guest's arrival details
  (Persian right to left, Georgian, Swahili), a home alarm panel's settings with users' codes and a
  camera's stream URL (Bengali, Estonian, Icelandic), a patient portal's profile (Tamil, Armenian, Latvian);
- Qt 6 windows (heldout6's window program) at scales 1 to 1.75: an MQTT broker connection (Slovenian,
  Serbian in Cyrillic), a Git client's accounts and tokens (Malay, Estonian).
Secrets are synthetic, in the documented shapes of OpenRouter, LangSmith, Airtable, Sourcegraph, Brevo,
PostHog personal, Netlify, Render, Bitbucket app password, Azure DevOps, NuGet, Pinecone and Okta keys and
tokens, Slack and Discord webhook URLs, a PuTTY key's private line, PGP private key blocks, and kinds
earlier sets had: passwords in MongoDB, Redis, AMQP, SQL Server and RTSP connection strings, after labels,
in TOML lines and table cells, many made of words in the pictures' languages; door, alarm and installer
codes, PINs, one-time codes, recovery codes; e-mail addresses and phone numbers of Estonia, Latvia,
Iceland, Slovenia, Serbia, Malaysia, Tanzania and Kenya, Iran, Georgia, Bangladesh, India and Sri Lanka,
and Armenia written as their people write them. Street addresses stand in the pages as text, as in
earlier sets, and are not scored. Every picture also carries harmless look-alikes (hashes, digests,
UUIDs, versions, dates in each language's own form and the Persian calendar, paths, MAC addresses, serial
numbers, a PuTTY key's public lines and MAC, a PGP key's fingerprint, a product analytics project key,
which pages send to anyone, placeholders), and five carry no secret.

Pages and windows are set in Noto Naskh Arabic, Noto Sans and Serif Georgian, Noto Sans Bengali, Tamil
and Armenian, Carlito, Linux Biolinum O, Charis SIL, FreeSans, FreeSerif and Go; monospace text in
FreeMono, Anonymous Pro, Go Mono and mononoki. Neither kitty nor these fonts, but for the Noto ones, came
with the machine: rebuilding the set needs Debian 12's kitty, fonts-noto-core, fonts-go, fonts-mononoki,
fonts-crosextra-carlito, fonts-freefont-ttf, fonts-linuxlibertine, fonts-anonymous-pro and
fonts-sil-charis (without them fontconfig quietly draws other fonts), besides heldout6's Chromium and
Qt 6 development files.

Each picture is taken again with the secrets' characters invisible (blanks in the terminal, transparent
text in a page or a Qt window), and each secret's ink is kept in OUT/ink as corpus.py describes; page and
Qt text is split between characters by each character's box. `judge` is corpus.py's judge.
The set was built once with seed 2300820397, drawn from /dev/urandom, on 2026-12-17 from 10:31:33 to
10:36:57 UTC, two pictures at a time on cores 6 and 7 of an 8-core AMD EPYC machine with 24 GiB (Debian
12.11, Linux 6.18, kitty 0.26.5, Chromium 156 and Qt 6 from Debian), in 5 minutes 24 seconds for the 30
pictures, none of them taken again. That machine was shut down before anyone judged or looked at the
set, and it was built again from the same seed on a new machine of the same kind, from 11:03:37 to
11:11:49 UTC beside two other builds (one kitty window slow to show once, taken again by the script),
and judged once, before anyone looked at it, from 11:52:29 to 11:55:58 UTC:

    B=benchmarks/masking_corpus
    taskset -c 6,7 python3 $B/heldout9.py build /work/corpus/heldout9 --seed S --jobs 2
    python3 $B/corpus.py judge /work/corpus/heldout9 build/vorntide --jobs 2

kitty is given two pixels between letters: packed edge to edge, its glyphs leave too little bare ground
beside their strokes for the ink finder. alacritty was tried and left out: under Xvfb its window was
often slow to show, and in trial pictures about one character in ten got no ink of its own. About 37
characters in a thousand still get no ink of their own here, more than in earlier sets and gathered in
a few pictures: e-mail addresses in the Georgian and Persian mail pages, runs of a few keys in the kitty
pictures set in FreeMono, and a long webhook URL in a Qt window at scale 1.3. The judge shows them as `?`.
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
from corpus import ALNUM, URLSAFE, mixed, pick
from heldout3 import HEX, esc
from heldout6 import fit

# ---------------------------------------------------------------- synthetic secrets

PHONES = {
    "et": lambda d: ["+372 5{} {}".format(d(3), d(4)), "5{} {}".format(d(3), d(3)), "6{} {}".format(d(3), d(3))],
    "lv": lambda d: ["+371 2{} {} {}".format(d(1), d(3), d(3)), "2{} {} {}".format(d(1), d(3), d(3)), "67 {} {}".format(d(3), d(3))],
    "is": lambda d: ["+354 {}-{}".format("8" + d(2), d(4)), "{} {}".format("6" + d(2), d(4)), "5{}-{}".format(d(2), d(4))],
    "sl": lambda d: ["+386 41 {} {}".format(d(3), d(3)), "031 {} {}".format(d(3), d(3)), "(01) {} {} {}".format(d(3), d(2), d(2))],
    "sr": lambda d: ["+381 64 {} {}".format(d(3), d(4)), "063/{}-{}".format(d(3), d(3)), "011 {} {}".format(d(3), d(4))],
    "ms": lambda d: ["+60 12-{} {}".format(d(3), d(4)), "012-{} {}".format(d(3), d(4)), "03-{} {}".format(d(4), d(4))],
    "sw": lambda d: ["+255 7{} {} {}".format(d(2), d(3), d(3)), "07{} {} {}".format(d(2), d(3), d(3)), "+254 7{} {}".format(d(2), d(6))],
    "fa": lambda d: ["+98 912 {} {}".format(d(3), d(4)), "0912 {} {}".format(d(3), d(4)), "021-{}".format(d(8))],
    "ka": lambda d: ["+995 5{} {} {} {}".format(d(2), d(2), d(2), d(2)), "5{} {} {} {}".format(d(2), d(2), d(2), d(2)),
                     "(032) 2 {} {} {}".format(d(2), d(2), d(2))],
    "bn": lambda d: ["+880 1{}-{}".format(d(3), d(6)), "01{}-{}".format(d(3), d(6)), "02-{}".format(d(7))],
    "ta": lambda d: ["+91 9{} {}".format(d(4), d(5)), "044-{} {}".format(d(4), d(4)), "+94 77 {} {}".format(d(3), d(4))],
    "hy": lambda d: ["+374 91 {} {}".format(d(3), d(3)), "(010) {}-{}".format(d(2), d(4)), "093 {} {}".format(d(2), d(2) + d(2))],
}
MAIL_DOMAINS = {"et": ["naide.ee", "firma.naide.ee"], "lv": ["piemers.lv", "uznemums.piemers.lv"], "is": ["daemi.is", "fyrirtaeki.daemi.is"],
                "sl": ["primer.si", "podjetje.primer.si"], "sr": ["primer.rs", "firma.primer.rs"], "ms": ["contoh.com.my", "syarikat.contoh.my"],
                "sw": ["mfano.co.tz", "kampuni.mfano.co.ke"], "fa": ["nemoone.ir", "sherkat.nemoone.ir"], "ka": ["magalitad.ge", "kompania.magalitad.ge"],
                "bn": ["udahoron.com.bd", "example.bd"], "ta": ["utharanam.in", "example.lk"], "hy": ["orinak.am", "enkerutyun.orinak.am"]}
LOCALS = {"et": ["mari.tamm", "jaan.saar", "k.kask"], "lv": ["janis.berzins", "liga.ozola", "a.kalnins"], "is": ["gudrun.jonsdottir", "sigurdur.olafsson", "h.magnusson"],
          "sl": ["maja.novak", "luka.horvat", "t.kranjc"], "sr": ["milica.jovanovic", "nikola.petrovic", "s.ilic"], "ms": ["ahmad.ismail", "nurul.aziz", "s.lim"],
          "sw": ["amina.juma", "baraka.mwangi", "z.otieno"], "fa": ["reza.ahmadi", "maryam.karimi", "a.hosseini"], "ka": ["nino.beridze", "giorgi.kapanadze", "t.lomidze"],
          "bn": ["rahim.uddin", "nusrat.jahan", "s.hossain"], "ta": ["karthik.s", "priya.raman", "v.murugan"], "hy": ["anna.petrosyan", "aram.sargsyan", "l.hakobyan"]}
# Words people build passwords from, in the pictures' languages (in Latin letters where theirs are not).
WORDS = {"et": ["kaske", "rukkileib", "saun", "meri", "kevad", "tallinn"], "lv": ["dzintars", "jura", "kakis", "ziema", "riga", "abele"],
         "is": ["eldfjall", "hestur", "jokull", "reykjavik", "lundi", "snjor"], "sl": ["triglav", "potica", "macek", "jezero", "lipa", "bled"],
         "sr": ["sljiva", "dunav", "macka", "sunce", "beograd", "ajvar"], "ms": ["kucing", "durian", "pantai", "merdeka", "harimau", "nasi"],
         "sw": ["simba", "jambo", "kilimanjaro", "twiga", "bahari", "pole"], "fa": ["golestan", "anar", "setareh", "darya", "tehran", "nowruz"],
         "ka": ["tbilisi", "venakhi", "mtsvane", "kazbegi", "khachapuri", "mze"], "bn": ["ilish", "padma", "bagh", "dhaka", "kobita", "rong"],
         "ta": ["madurai", "kaveri", "yaanai", "malai", "idli", "ponni"], "hy": ["ararat", "noinik", "sevan", "yerevan", "tsirani", "arev"]}
AZURE_PAT = string.ascii_lowercase + "234567"
LOWER_DIGITS = string.ascii_lowercase + string.digits


def word_password(rng, lang):
    if lang not in WORDS:
        return heldout8.word_password(rng, lang)
    a, b = rng.sample(WORDS[lang], 2)
    return rng.choice([a.capitalize() + b.capitalize() + str(rng.randrange(10, 2030)), f"{a}.{b}.{rng.randrange(1, 99)}",
                       a.capitalize() + "+" + str(rng.randrange(100, 9999)) + rng.choice("!#?*"), f"{a}{rng.randrange(10, 99)}{b.capitalize()}",
                       f"{a.upper()}-{b}{rng.choice('!@#$%&')}{rng.randrange(1, 99)}"])


def ppk_private(rng):
    """The one private line of an ed25519 PuTTY key: the 32 key bytes as an SSH string, in base64."""
    return base64.b64encode(b"\x00\x00\x00\x20" + bytes(rng.randrange(256) for _ in range(32))).decode()


def pgp_body(rng):
    """An armoured private key's lines: 64 base64 characters a line, then the checksum line."""
    raw = base64.b64encode(bytes([0x95, 0x01, 0xd8]) + bytes(rng.randrange(256) for _ in range(rng.choice([330, 380])))).decode()
    return [raw[i:i + 64] for i in range(0, len(raw), 64)] + ["=" + base64.b64encode(bytes(rng.randrange(256) for _ in range(3))).decode()]


def secret(rng, row, country=None):
    """A synthetic secret of `row`: {row, text, prefix}, the prefix being the fixed part that reveals nothing."""
    prefix = ""
    extra = {}
    if row == "openrouter":
        prefix = "sk-or-v1-"
        text = prefix + pick(rng, HEX, 64)
    elif row == "langsmith":
        prefix = "lsv2_" + rng.choice(["pt", "sk"]) + "_"
        text = prefix + pick(rng, HEX, 32) + "_" + pick(rng, HEX, 10)
    elif row == "airtable":
        prefix = "pat"
        text = prefix + mixed(rng, ALNUM, 14) + "." + pick(rng, HEX, 64)
    elif row == "sourcegraph":
        prefix = "sgp_"
        text = prefix + pick(rng, HEX, 16) + "_" + pick(rng, HEX, 40)
    elif row == "brevo":
        prefix = "xkeysib-"
        text = prefix + pick(rng, HEX, 64) + "-" + mixed(rng, ALNUM, 16)
    elif row == "posthog":
        prefix = "phx_"
        text = prefix + mixed(rng, ALNUM, 43)
    elif row == "netlify":
        prefix = "nfp_"
        text = prefix + mixed(rng, ALNUM, 36)
    elif row == "render":
        prefix = "rnd_"
        text = prefix + mixed(rng, ALNUM, 32)
    elif row == "bitbucket":
        prefix = "ATBB"
        text = prefix + mixed(rng, ALNUM, 28) + pick(rng, HEX.upper(), 8)
    elif row == "azure-devops":
        text = pick(rng, AZURE_PAT, 52)
    elif row == "nuget":
        prefix = "oy2"
        text = prefix + pick(rng, LOWER_DIGITS, 43)
    elif row == "pinecone":
        prefix = "pcsk_"
        text = prefix + mixed(rng, ALNUM, 6) + "_" + mixed(rng, ALNUM, 63)
    elif row == "okta":
        prefix = "00"
        text = prefix + mixed(rng, URLSAFE, 40)
    elif row == "slack-webhook":
        prefix = "https://hooks.slack.com/services/"
        text = prefix + "T" + pick(rng, string.ascii_uppercase + string.digits, 10) + "/B" + pick(rng, string.ascii_uppercase + string.digits, 10) + "/" + mixed(rng, ALNUM, 24)
    elif row == "discord-webhook":
        prefix = "https://discord.com/api/webhooks/"
        text = prefix + str(rng.randrange(10**17, 10**18)) + "/" + mixed(rng, URLSAFE, 68)
    elif row == "ppk":
        prefix = "AAAAI"
        text = ppk_private(rng)
    elif row == "pgp":
        text = "-----BEGIN PGP PRIVATE KEY BLOCK-----"
        extra = dict(body=pgp_body(rng), end="-----END PGP PRIVATE KEY BLOCK-----")
    elif row == "word-password" and country in WORDS:
        text = word_password(rng, country)
    elif row == "email" and country in MAIL_DOMAINS:
        text = f"{rng.choice(LOCALS[country])}{rng.choice(['', '', str(rng.randrange(2, 99))])}@{rng.choice(MAIL_DOMAINS[country])}"
    elif row == "intl-phone" and country in PHONES:
        text = rng.choice(PHONES[country](lambda n: pick(rng, string.digits, n)))
    else:
        return heldout8.secret(rng, row, country)
    return dict(row=row, text=text, prefix=prefix, **extra)


STAND_INS = dict(heldout8.STAND_INS, **{
    "openrouter": ["sk-or-v1-…", "${OPENROUTER_API_KEY}"], "langsmith": ["lsv2_pt_••••", "${LANGSMITH_API_KEY}"],
    "airtable": ["pat•••••••", "<personal access token>"], "sourcegraph": ["sgp_…", "${SRC_ACCESS_TOKEN}"],
    "brevo": ["xkeysib-…", "${BREVO_API_KEY}"], "posthog": ["phx_••••", "${POSTHOG_PERSONAL_KEY}"], "netlify": ["nfp_…", "${NETLIFY_AUTH_TOKEN}"],
    "render": ["rnd_••••", "${RENDER_API_KEY}"], "bitbucket": ["ATBB••••", "<app password>"], "azure-devops": ["****************", "$(System.AccessToken)"],
    "nuget": ["oy2…", "%NUGET_API_KEY%"], "pinecone": ["pcsk_…", "${PINECONE_API_KEY}"], "okta": ["00••••", "${OKTA_API_TOKEN}"],
    "slack-webhook": ["https://hooks.slack.com/services/…", "${SLACK_WEBHOOK_URL}"],
    "discord-webhook": ["https://discord.com/api/webhooks/…", "${DISCORD_WEBHOOK}"], "ppk": ["(kept in Pageant)", "<private lines>"],
    "pgp": ["(key on the smartcard)", "<secret key>"]})


class Content(heldout8.Content):
    """heldout8's content with this corpus's secrets, seed and languages."""

    secret_of = staticmethod(secret)
    stand_ins = STAND_INS
    corpus = "heldout9"

    def local_date(self):
        d, m, y = self.rng.randrange(1, 29), self.rng.randrange(1, 13), 2026
        form = {"et": f"{d:02}.{m:02}.{y}", "lv": f"{d:02}.{m:02}.{y}.", "is": f"{d}.{m}.{y}", "sl": f"{d}. {m}. {y}",
                "sr": f"{d:02}.{m:02}.{y}.", "ms": f"{d}/{m}/{y}", "sw": f"{d:02}/{m:02}/{y}", "fa": f"1405/{m:02}/{d:02}",
                "ka": f"{d:02}.{m:02}.{y}", "bn": f"{d:02}-{m:02}-{y}", "ta": f"{d:02}/{m:02}/{y}", "hy": f"{d:02}.{m:02}.{y}"}.get(self.country)
        return self.word("date", form) if form else super().local_date()

    def ppk(self):
        """A PuTTY key file: its public lines are no secret, its private line and MAC are."""
        comment = self.rng.choice(["eddsa-key-20260311", "deploy@jump", "backup-nas"])
        public = self.word("digest", "AAAAC3NzaC1lZDI1NTE5AAAAI" + pick(self.rng, ALNUM + "+/", 43))
        head = ["PuTTY-User-Key-File-3: ssh-ed25519", "Encryption: none", f"Comment: {comment}", "Public-Lines: 2",
                public[:64], public[64:], "Private-Lines: 1"]
        private = self.s("ppk") if not self.clean else self.word("placeholder", "(kept in Pageant)")
        return head + [private, "Private-MAC: " + self.hexes(64, "digest")]

    def pgp(self):
        if self.clean:
            return ["sec>  ed25519/" + self.hexes(16, "id").upper() + "  card-no: 0006 " + pick(self.rng, string.digits, 8)]
        record = secret(self.rng, "pgp")
        self.secrets.append(record)
        return [record["text"], "Comment: " + self.word("id", pick(self.rng, HEX.upper(), 40)), ""] + record["body"] + [record["end"]]

    def public_posthog(self):
        """A product analytics project key: it is sent with every page, so it is public."""
        return self.word("id", "phc_" + pick(self.rng, ALNUM, 43))


# ---------------------------------------------------------------- text-mode programs in kitty

def shown(lines):
    return lines - 1


COMPOSE_NOTES = {"et": ["# tootmine – ära commiti seda faili!", "# vana võti, kustutada märtsis", "# kontaktid häirete jaoks"],
                 "sl": ["# produkcija – te datoteke ne commitaj!", "# stari ključ, odstrani marca", "# kontakti za alarme"],
                 "lv": ["# produkcija – necommitot šo failu!", "# vecā atslēga, dzēst martā", "# kontakti trauksmēm"],
                 "is": ["# framleiðsla – ekki commita þessa skrá!", "# gamall lykill, eyða í mars", "# tengiliðir fyrir viðvaranir"]}


def compose_editor(c, shot, cols, lines):
    """A terminal editor with a compose file and its .env: connection strings, webhooks, keys; a status line below."""
    note = COMPOSE_NOTES[c.country]
    host = c.word("id", "cluster0." + pick(c.rng, LOWER_DIGITS, 5))
    text = [note[0], "services:", "  api:", f"    image: {c.word('path', 'ghcr.io/acme/api')}:{c.version()}", "    environment:",
            f"      MONGO_URL: mongodb+srv://api:{c.s('labelled')}@{host}.mongodb.net/prod?retryWrites=true",
            f"      REDIS_URL: rediss://default:{c.s('long-nokey')}@cache.internal:6380/0",
            f"      AMQP_URL: amqps://orders:{c.s('word-password')}@mq.internal:5671/%2F",
            f"      MSSQL: \"Server=tcp:sql.internal,1433;Database=ledger;User Id=ledger_app;Password={c.s('labelled')};Encrypt=True\"",
            f"      OPENROUTER_API_KEY: {c.s('openrouter')}", f"      LANGSMITH_API_KEY: {c.s('langsmith')}",
            f"      POSTHOG_PROJECT_KEY: {c.public_posthog()}", f"      POSTHOG_PERSONAL_KEY: {c.s('posthog')}",
            f"      BREVO_API_KEY: {c.s('brevo')}", f"      SLACK_WEBHOOK_URL: {c.s('slack-webhook')}",
            "    healthcheck:", "      test: [\"CMD\", \"curl\", \"-f\", \"http://localhost:8080/healthz\"]", "  deploy-bot:",
            f"    image: {c.word('path', 'registry.example.com/tools/deploy')}@{c.sha256()}", "    environment:",
            f"      NETLIFY_AUTH_TOKEN: {c.s('netlify')}", f"      RENDER_API_KEY: {c.s('render')}",
            note[1], f"      # PINECONE_API_KEY: {c.s('pinecone')}", note[2],
            f"      ONCALL_PHONE: \"{c.s('intl-phone')}\"", f"      ONCALL_EMAIL: {c.s('email')}",
            "      OPENAI_API_KEY: " + c.word("placeholder", "${OPENAI_API_KEY}"), f"      BUILD_SHA: {c.hexes(40)}",
            f"      RELEASE_ID: {c.uuid()}"]
    width = cols - 1
    rows = [[(fit(f" compose.prod.yaml  ·  .env  ·  README.md{' ' * 8}{c.local_date()}", width), "status")]]
    for n, line in enumerate(text[:shown(lines) - 2]):
        rows.append([(f"{n + 1:>4} ", "dim"), (fit(line, width - 5), "dim" if line.lstrip().startswith("#") else "plain")])
    rows += [[(" " * width, "plain")]] * (shown(lines) - 1 - len(rows))
    rows.append([(fit(f" compose.prod.yaml (yaml)  {len(text)} lines  Ln 9, Col 71  utf-8  unix  |  Ctrl-S save  Ctrl-Q quit  Ctrl-E command", width), "status")])
    return rows


GIT_MSG = {"en": ["Add integrations for the search beta", "Move keys to the vault (see below)"],
           "lv": ["Pievieno integrācijas meklēšanas beta versijai", "Pārvieto atslēgas uz glabātavu"],
           "is": ["Bæta við tengingum fyrir leitarprófun", "Færa lykla í hvelfinguna"]}


def git_log(c, shot, cols, lines):
    """`git log -p` in a pager: a commit that adds keys to a settings file, with a hunk that removes others."""
    msg = GIT_MSG[c.country or "en"]
    user = c.s("email")
    text = [(f"commit {c.hexes(40)}", "hdr"), (f"Author: {c.user()} <{user}>", "plain"), (f"Date:   {c.stamp()}", "plain"), ("", "plain"),
            (f"    {msg[0]}", "plain"), ("", "plain"), ("diff --git a/config/settings.toml b/config/settings.toml", "bold"),
            (f"index {c.hexes(7)}..{c.hexes(7)} 100644", "bold"), ("--- a/config/settings.toml", "bold"), ("+++ b/config/settings.toml", "bold"),
            ("@@ -12,9 +12,21 @@ [search]", "label"), (" engine = \"hybrid\"", "plain"), ("+[integrations]", "meter"),
            (f"+airtable_token = \"{c.s('airtable')}\"", "meter"), (f"+sourcegraph_token = \"{c.s('sourcegraph')}\"", "meter"),
            (f"+pinecone_api_key = \"{c.s('pinecone')}\"", "meter"), (f"+okta_api_token = \"{c.s('okta')}\"", "meter"),
            (f"+nuget_api_key = \"{c.s('nuget')}\"", "meter"), (f"+discord_webhook = \"{c.s('discord-webhook')}\"", "meter"),
            (f"+smtp_password = \"{c.s('word-password')}\"", "meter"), (f"+support_phone = \"{c.s('intl-phone')}\"", "meter"),
            (f"+langsmith_project = \"{c.uuid()}\"", "meter"), (f"-openrouter_key = \"{c.s('openrouter')}\"", "meter-red"),
            (f"-azure_devops_pat = \"{c.s('azure-devops')}\"", "meter-red"), (f"+azure_devops_pat = \"{c.word('placeholder', '$(System.AccessToken)')}\"", "meter"),
            (f" version = \"{c.version()}\"", "plain"), ("", "plain"), (f"commit {c.hexes(40)}", "hdr"),
            (f"Author: ci-bot <{c.s('email')}>", "plain"), (f"Date:   {c.stamp()}", "plain"), ("", "plain"), (f"    {msg[1]}", "plain"),
            (f"    Signed-off-by: {c.user()} <{c.s('email')}>", "plain")]
    rows = [[(fit(t, cols - 1), style)] for t, style in text][:shown(lines) - 1]
    rows += [[(" " * (cols - 1), "plain")]] * (shown(lines) - 1 - len(rows))
    rows.append([(fit(":", cols - 1), "plain")])
    return rows


def key_files(c, shot, cols, lines):
    """A shell that prints a PuTTY key file and an armoured private key, with the public parts beside them."""
    text = [("$ cat ~/keys/jump.ppk", "meter")] + [(l, "plain") for l in c.ppk()] + [("", "plain"),
            ("$ gpg --export-secret-keys --armor backup@" + MAIL_DOMAINS[c.country or "et"][0], "meter")] + [(l, "plain") for l in c.pgp()] + [
            ("$ gpg --fingerprint", "meter"), (f"pub   ed25519 {c.date()} [SC]", "plain"),
            ("      " + " ".join(c.hexes(4, "digest").upper() for _ in range(10)), "plain"),
            (f"uid           [ultimate] backup <{c.s('email')}>", "plain"), ("$ ", "meter")]
    rows = [[(fit(t, cols - 1), style)] for t, style in text][-shown(lines):]
    return rows + [[(" " * (cols - 1), "plain")]] * (shown(lines) - len(rows))


SQL = {"lv": dict(title="integrācijas", cols=["id", "pakalpojums", "lietotājs", "slepenais_atslēga", "tālrunis"], rows="rindas"),
       "ms": dict(title="integrasi", cols=["id", "perkhidmatan", "pengguna", "kunci_rahsia", "telefon"], rows="baris"),
       "sl": dict(title="integracije", cols=["id", "storitev", "uporabnik", "skrivni_kljuc", "telefon"], rows="vrstic")}


def sql_client(c, shot, cols, lines):
    """A database shell's boxed result: services with their users and secret keys, and the query above it."""
    t = SQL[c.country]
    data = [("bitbucket", c.s("email"), c.s("bitbucket")), ("azure-devops", "build-agent", c.s("azure-devops")),
            ("brevo", c.s("email"), c.s("brevo")), ("render", "deploy", c.s("render")), ("netlify", c.s("email"), c.s("netlify")),
            ("posthog", "analytics", c.s("posthog")), ("smtp", c.s("email"), c.s("word-password")), ("router", "admin", c.s("labelled")),
            ("alarm", "installer", c.s("door-code")), ("search", "reader", c.word("placeholder", "<rotated>"))]
    data = [(str(n + 1), s, u, k, c.s("intl-phone") if n % 3 == 0 else "") for n, (s, u, k) in enumerate(data)]
    widths = [max(len(r[i]) for r in data + [tuple(t["cols"])]) for i in range(5)]
    line = lambda cells: "| " + " | ".join(x.ljust(w) for x, w in zip(cells, widths)) + " |"
    rule = "+" + "+".join("-" * (w + 2) for w in widths) + "+"
    text = [(f"ledger=> SELECT * FROM {t['title']} ORDER BY id;  -- {c.local_date()}", "meter"), (rule, "dim"), (line(t["cols"]), "bold"), (rule, "dim")]
    text += [(line(r), "plain") for r in data] + [(rule, "dim"), (f"({len(data)} {t['rows']})", "plain"), ("", "plain"),
             (f"ledger=> SELECT md5(secret) FROM {t['title']} LIMIT 2;", "meter"), (c.hexes(32), "plain"), (c.hexes(32), "plain"), ("ledger=> ", "meter")]
    rows = [[(fit(s, cols - 1), style)] for s, style in text][:shown(lines)]
    return rows + [[(" " * (cols - 1), "plain")]] * (shown(lines) - len(rows))


heldout6.TUIS.update({"compose": compose_editor, "gitlog": git_log, "keys": key_files, "sql": sql_client})


def unhinted(screen):
    fonts = os.path.join(screen.env["XDG_CONFIG_HOME"], "fontconfig")
    os.makedirs(fonts, exist_ok=True)
    with open(os.path.join(fonts, "fonts.conf"), "w") as f:
        f.write('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig><match target="font">'
                '<edit name="hinting" mode="assign"><bool>false</bool></edit></match></fontconfig>\n')


def kitty(screen, shot, cols, lines, command):
    """kitty (drawn with OpenGL, here Mesa's software renderer) of `cols` by `lines`, pixels between letters
    and lines a little apart, as heldout6 sets its terminals."""
    unhinted(screen)
    bg, fg = corpus.COLOURS[shot["theme"]]
    px = shot["px"] * shot["scale"]
    args = ["kitty", "--config", "NONE", "-o", f"font_family={shot['font']}", "-o", f"font_size={px * 0.75}",
            "-o", f"modify_font=cell_width +{heldout6.spacing(shot)}px", "-o", f"modify_font=cell_height +{round(px * 0.15)}px",
            "-o", "remember_window_size=no", "-o", f"initial_window_width={cols}c", "-o", f"initial_window_height={lines}c",
            "-o", "window_padding_width=0", "-o", f"background={bg}", "-o", f"foreground={fg}", "-o", "cursor_blink_interval=0",
            "-o", "placement_strategy=top-left", "-e", "sh", "-c", command]
    return corpus.open_window(screen, args, {"LIBGL_ALWAYS_SOFTWARE": "1"})[0]


_tui_terminal = heldout6.tui_terminal
_spacing = heldout6.spacing


def tui_terminal(screen, shot, cols, lines, command):
    if shot["program"] == "kitty":
        return kitty(screen, shot, cols, lines, command)
    return _tui_terminal(screen, shot, cols, lines, command)


def spacing(shot):
    """Pixels between kitty's letters: packed edge to edge, a row of text holds too little bare ground."""
    return shot["letsp"] if shot["program"] == "kitty" else _spacing(shot)


# heldout6's text-mode builder opens its terminal and sizes its grid by these names.
heldout6.tui_terminal = tui_terminal
heldout6.spacing = spacing


# ---------------------------------------------------------------- pages

MAIL = {
    "fa": dict(dir="rtl", title="نامهٔ جدید", to="به", cc="رونوشت", subject="موضوع", subject_v="اطلاعات ورود به ویلای شمال",
               send="ارسال", draft="پیش‌نویس ذخیره شد", folders=["صندوق ورودی", "ارسال‌شده", "پیش‌نویس‌ها", "هرزنامه"], lines=[
                   "سلام {name} جان،", "برای سفر آخر هفته این اطلاعات را لازم دارید:", "آدرس: مازندران، نوشهر، خیابان ساحلی، کوچه یاس، پلاک ۱۲",
                   "کد در ورودی: {door}", "کد دزدگیر: {alarm}", "رمز وای‌فای: {pw}", "اگر مشکلی بود با من تماس بگیرید: {phone}",
                   "یا به ایمیل {mail} بنویسید.", "کد یک‌بارمصرف پارکینگ: {otp}", "قربانت، رضا"]),
    "ka": dict(dir="ltr", title="ახალი წერილი", to="ვის", cc="ასლი", subject="თემა", subject_v="სასტუმრო სახლის წვდომა",
               send="გაგზავნა", draft="მონახაზი შენახულია", folders=["შემოსულები", "გაგზავნილი", "მონახაზები", "სპამი"], lines=[
                   "გამარჯობა {name},", "შაბათ-კვირისთვის აი ყველაფერი, რაც გჭირდება:", "მისამართი: თბილისი, ჭავჭავაძის გამზ. 37, ბინა 14",
                   "სადარბაზოს კოდი: {door}", "სიგნალიზაციის კოდი: {alarm}", "Wi-Fi პაროლი: {pw}", "პრობლემის შემთხვევაში დამირეკე: {phone}",
                   "ან მომწერე: {mail}", "პარკინგის ერთჯერადი კოდი: {otp}", "მადლობა, ნინო"]),
    "sw": dict(dir="ltr", title="Barua mpya", to="Kwa", cc="Nakala", subject="Mada", subject_v="Maelezo ya kuingia nyumba ya likizo",
               send="Tuma", draft="Rasimu imehifadhiwa", folders=["Kikasha", "Zilizotumwa", "Rasimu", "Barua taka"], lines=[
                   "Habari {name},", "Kwa safari ya wikendi, haya ndiyo maelezo yote:", "Anwani: Mtaa wa Ocean Road 21, Upanga, Dar es Salaam",
                   "Namba ya mlango: {door}", "Namba ya kengele: {alarm}", "Nenosiri la Wi-Fi: {pw}", "Ukipata shida nipigie: {phone}",
                   "au niandikie: {mail}", "Nambari ya mara moja ya maegesho: {otp}", "Asante, Amina"]),
}


def mail_page(c, shot):
    """A webmail's compose window over the message list: a guest's arrival details written out in the body."""
    t = MAIL[shot["lang"]]
    said = dict(name={"fa": "مریم", "ka": "გიორგი", "sw": "Baraka"}[shot["lang"]], door=c.s("door-code"), alarm=c.s("door-code"),
                pw=c.s("word-password"), phone=c.s("intl-phone"), mail=c.s("email"), otp=c.s("otp"))
    body_lines = "".join(f"<div>{esc(l.format(**said))}</div>" for l in t["lines"])
    folders = "".join(f"<div class='f{' on' if n == 2 else ''}'>{f}</div>" for n, f in enumerate(t["folders"]))
    inbox = "".join(f"<div class=m><b>{esc(c.s('email'))}</b><br><span class=dim>{c.local_date()} · {c.hexes(12, 'id')}</span></div>" for _ in range(4))
    extra = (f"body{{direction:{t['dir']};background:#f6f8fc}} .app{{display:flex;min-height:1000px}} .side{{width:220px;padding:12px}}"
             " .f{padding:8px 14px;border-radius:16px} .f.on{background:#d3e3fd} .list{width:340px;background:#fff}"
             " .m{padding:10px 14px;border-bottom:1px solid #eee} .dim{color:#777;font-size:12px} .win{flex:1;margin:14px;background:#fff;"
             "border-radius:8px;box-shadow:0 2px 10px #0003} .bar{background:#404040;color:#fff;padding:8px 14px;border-radius:8px 8px 0 0}"
             " .row{border-bottom:1px solid #eee;padding:8px 14px} .row span{color:#777;margin-inline-end:14px} .body{padding:14px;line-height:1.7}"
             " .send{background:#0b57d0;color:#fff;border-radius:16px;padding:8px 22px;display:inline-block;margin:14px}")
    body = (f"<div class=app><div class=side>{folders}</div><div class=list>{inbox}</div><div class=win><div class=bar>{t['title']}</div>"
            f"<div class=row><span>{t['to']}</span>{esc(c.s('email'))}</div><div class=row><span>{t['cc']}</span>{esc(c.s('email'))}</div>"
            f"<div class=row><span>{t['subject']}</span>{t['subject_v']}</div><div class=body>{body_lines}"
            f"<div class=dim>Message-ID: &lt;{c.uuid()}@{MAIL_DOMAINS[shot['lang']][0]}&gt;</div></div>"
            f"<span class=send>{t['send']}</span> <span class=dim>{t['draft']} · {c.local_date()}</span></div></div>")
    return heldout8.page(t["title"], body, shot, extra)


ALARM = {
    "bn": dict(title="অ্যালার্ম প্যানেল সেটিংস", users="ব্যবহারকারীর কোড", name="নাম", code="কোড", role="ভূমিকা", roles=["মালিক", "পরিবার", "গৃহকর্মী", "অতিথি"],
               installer="ইনস্টলার কোড", duress="বিপদ কোড", camera="ক্যামেরা স্ট্রিম", wifi="Wi-Fi পাসওয়ার্ড", sms="SMS সতর্কতার নম্বর",
               mqtt="MQTT পাসওয়ার্ড", mail="সতর্কতার ইমেল", saved="সংরক্ষিত", firmware="ফার্মওয়্যার", names=["রহিম", "নুসরাত", "সালমা", "অতিথি"]),
    "et": dict(title="Valvepaneeli seaded", users="Kasutajakoodid", name="Nimi", code="Kood", role="Roll", roles=["Omanik", "Pere", "Koristaja", "Külaline"],
               installer="Paigaldaja kood", duress="Sunduskood", camera="Kaamera voog", wifi="WiFi parool", sms="SMS-häirete number",
               mqtt="MQTT parool", mail="Häirete e-post", saved="Salvestatud", firmware="Püsivara", names=["Mari", "Jaan", "Liis", "Külaline"]),
    "is": dict(title="Stillingar öryggiskerfis", users="Notendakóðar", name="Nafn", code="Kóði", role="Hlutverk", roles=["Eigandi", "Fjölskylda", "Þrif", "Gestur"],
               installer="Uppsetningarkóði", duress="Neyðarkóði", camera="Myndavélarstraumur", wifi="Wi-Fi lykilorð", sms="Númer fyrir SMS-viðvaranir",
               mqtt="MQTT lykilorð", mail="Netfang viðvarana", saved="Vistað", firmware="Fastbúnaður", names=["Guðrún", "Sigurður", "Helga", "Gestur"]),
}


def alarm_page(c, shot):
    """A home alarm panel's web settings: users' codes in a table, installer and duress codes, the camera's stream."""
    t = ALARM[shot["lang"]]
    users = "".join(f"<tr><td>{esc(n)}</td><td class=mono>{esc(c.s('pin') if k % 2 else c.s('door-code'))}</td><td>{r}</td>"
                    f"<td class=dim>{c.local_date()}</td></tr>" for k, (n, r) in enumerate(zip(t["names"], t["roles"])))
    cam = f"rtsp://admin:{c.s('labelled')}@192.168.1.{c.rng.randrange(20, 200)}:554/Streaming/Channels/101"
    rows = [(t["installer"], c.s("door-code")), (t["duress"], c.s("pin")), (t["camera"], cam), (t["wifi"], c.s("word-password")),
            (t["sms"], c.s("intl-phone")), (t["sms"] + " 2", c.s("intl-phone")), (t["mqtt"], c.s("word-password")), (t["mail"], c.s("email")),
            ("Serial", c.word("id", pick(c.rng, string.ascii_uppercase + string.digits, 12))), ("MAC", c.mac()), (t["firmware"], c.version())]
    kv = "".join(f"<tr><th>{esc(k)}</th><td>{esc(v)}</td></tr>" for k, v in rows)
    extra = (".app{display:flex} nav{width:190px;background:#263238;color:#cfd8dc;min-height:1000px} nav div{padding:10px 16px}"
             " .con{flex:1;padding:16px 26px} .box{background:#fff;border:1px solid #dde;border-radius:6px;padding:10px 16px;margin-bottom:14px}"
             " th{color:#555;font-weight:normal;width:260px} .dim{color:#888} body{background:#eceff1}")
    body = (f"<header>{t['title']} · {c.uuid()}</header><div class=app><nav><div>Dashboard</div><div>{t['users']}</div><div>{t['camera']}</div>"
            f"<div>Wi-Fi</div></nav><div class=con><div class=box><h3>{t['users']}</h3><table><tr><th>{t['name']}</th><th>{t['code']}</th>"
            f"<th>{t['role']}</th><th></th></tr>{users}</table></div><div class=box><table>{kv}</table></div>"
            f"<p class=dim>{t['saved']} {c.local_date()} · {c.hexes(40, 'digest')}</p></div></div>")
    return heldout8.page(t["title"], body, shot, extra)


CLINIC = {
    "ta": dict(title="நோயாளர் தளம் – என் சுயவிவரம்", name="பெயர்", name_v="கார்த்திக் சுப்பிரமணியம்", dob="பிறந்த தேதி", phone="கைபேசி",
               alt="அவசர தொடர்பு", mail="மின்னஞ்சல்", addr="முகவரி", addr_v="12, காந்தி சாலை, தி. நகர், சென்னை 600017", pin="தள PIN",
               otp="சரிபார்ப்புக் குறியீடு", pw="கடவுச்சொல்", rx="மருந்துச்சீட்டு எண்", appt="அடுத்த சந்திப்பு", save="சேமி",
               note="உங்கள் PIN-ஐ யாரிடமும் பகிர வேண்டாம்."),
    "hy": dict(title="Պացիենտի պորտալ – իմ տվյալները", name="Անուն", name_v="Աննա Պետրոսյան", dob="Ծննդյան ամսաթիվ", phone="Բջջային",
               alt="Արտակարգ կապ", mail="Էլ. փոստ", addr="Հասցե", addr_v="Երևան, Աբովյան փ. 24, բն. 7", pin="Պորտալի PIN",
               otp="Հաստատման կոդ", pw="Գաղտնաբառ", rx="Դեղատոմսի համար", appt="Հաջորդ այցը", save="Պահպանել",
               note="Մի կիսվեք ձեր PIN-ով ոչ մեկի հետ։"),
    "lv": dict(title="Pacienta portāls – mans profils", name="Vārds", name_v="Līga Ozola", dob="Dzimšanas datums", phone="Mobilais",
               alt="Ārkārtas kontakts", mail="E-pasts", addr="Adrese", addr_v="Brīvības iela 88-12, Rīga, LV-1001", pin="Portāla PIN",
               otp="Apstiprinājuma kods", pw="Parole", rx="Receptes numurs", appt="Nākamā vizīte", save="Saglabāt",
               note="Nevienam neizpaudiet savu PIN."),
}


def clinic_page(c, shot):
    """A patient portal's profile: contacts and address, the portal PIN, a code just sent, the password being changed."""
    t = CLINIC[shot["lang"]]
    rows = [(t["name"], t["name_v"]), (t["dob"], c.local_date()), (t["phone"], c.s("intl-phone")), (t["alt"], c.s("intl-phone")),
            (t["mail"], c.s("email")), (t["addr"], t["addr_v"]), (t["pin"], c.s("pin")), (t["otp"], c.s("otp")),
            (t["pw"], c.s("word-password")), (t["pw"] + " (2)", c.s("word-password")), (t["rx"], c.word("id", pick(c.rng, string.digits, 12))),
            (t["appt"], c.local_date() + " 09:30"), ("ID", c.uuid())]
    form = "".join(f"<div class=f><label>{esc(k)}</label><div class=in>{esc(v)}</div></div>" for k, v in rows)
    extra = ("body{background:#f4f7f6} .card{width:820px;margin:20px auto;background:#fff;border-radius:12px;padding:24px 34px;"
             "box-shadow:0 1px 6px #0002} .f{display:flex;align-items:center;margin:8px 0} label{width:300px;color:#455}"
             " .in{flex:1;border:1px solid #cdd;border-radius:6px;padding:7px 10px} .btn{background:#00897b;color:#fff;padding:8px 24px;"
             "border-radius:6px;display:inline-block;margin-top:12px} .note{color:#a33;font-size:13px}")
    body = (f"<header>{t['title']}</header><div class=card>{form}<p class=note>{t['note']}</p><span class=btn>{t['save']}</span>"
            f"<p style='color:#999;font-size:12px'>{c.stamp()} · build {c.hexes(10, 'id')} · v{c.version()}</p></div>")
    return heldout8.page(t["title"], body, shot, extra)


PAGES = {"mail": mail_page, "alarm": alarm_page, "clinic": clinic_page}


def page_html(shot, c):
    return heldout3.page_html(shot, c, PAGES)


# ---------------------------------------------------------------- Qt windows

MQTT = {"sl": dict(title="Povezava z posrednikom", head="Posrednik MQTT: pametna hiša", host="Gostitelj", port="Vrata", client="ID odjemalca",
                   user="Uporabniško ime", pw="Geslo", tls="Geslo ključa TLS", topic="Tema zadnje volje", admin="Telefon skrbnika",
                   mail="E-pošta skrbnika", hook="Spletni kavelj za alarme", check="Uporabi TLS 1.3", note="Nazadnje povezano {d} · {v}",
                   buttons=["Prekliči", "Preizkusi", "Shrani"]),
        "sr": dict(title="Веза са брокером", head="MQTT брокер: паметна кућа", host="Хост", port="Порт", client="ИД клијента",
                   user="Корисничко име", pw="Лозинка", tls="Лозинка TLS кључа", topic="Тема последње воље", admin="Телефон администратора",
                   mail="Е-пошта администратора", hook="Веб-кука за аларме", check="Користи TLS 1.3", note="Последња веза {d} · {v}",
                   buttons=["Откажи", "Испробај", "Сачувај"])}


def mqtt_client(c):
    t = MQTT[c.country]
    r = heldout6.QtRows()
    r.head(t["head"])
    r.combo("Protocol", "MQTT 5.0 over TLS")
    for label, value in [(t["host"], "mqtt." + MAIL_DOMAINS[c.country][0]), (t["port"], "8883"), (t["client"], c.word("id", "ha-" + c.hexes(8, "id"))),
                         (t["user"], "homeassistant"), (t["pw"], c.s("word-password")), (t["tls"], c.s("labelled")), (t["topic"], "home/status/offline"),
                         (t["admin"], c.s("intl-phone")), (t["mail"], c.s("email")), (t["hook"], c.s("discord-webhook")), ("Alarm PIN", c.s("pin"))]:
        r.field(label, value)
    r.check(t["check"])
    r.note(t["note"].format(d=c.local_date(), v=c.version()) + f" · SHA-256 {c.hexes(64, 'digest')}")
    r.buttons(*t["buttons"])
    return t["title"], r


GITC = {"ms": dict(title="Akaun", head="Akaun dan token", forge="Perkhidmatan", user="Nama pengguna", token="Token capaian peribadi",
                   app="Kata laluan aplikasi", mail="E-mel komit", phone="Telefon pemulihan", rec="Kod pemulihan", check="Simpan dalam rantai kunci",
                   note="Dikemas kini {d} · {p}", buttons=["Batal", "Uji sambungan", "Simpan"], cols=["Perkhidmatan", "Pengguna", "Token", "Tamat"]),
        "et": dict(title="Kontod", head="Kontod ja tokenid", forge="Teenus", user="Kasutajanimi", token="Isiklik juurdepääsutõend",
                   app="Rakenduse parool", mail="Kommitite e-post", phone="Taastetelefon", rec="Taastekood", check="Salvesta võtmehoidlasse",
                   note="Uuendatud {d} · {p}", buttons=["Loobu", "Testi ühendust", "Salvesta"], cols=["Teenus", "Kasutaja", "Token", "Aegub"])}


def git_accounts(c):
    t = GITC[c.country]
    r = heldout6.QtRows()
    r.head(t["head"])
    r.combo(t["forge"], "Bitbucket Cloud")
    for label, value in [(t["user"], c.user()), (t["app"], c.s("bitbucket")), (t["mail"], c.s("email")), (t["phone"], c.s("intl-phone")),
                         (t["rec"], c.s("recovery-code"))]:
        r.field(label, value)
    r.cells(t["cols"], bold=True)
    for forge, token in [("Azure DevOps", c.s("azure-devops")), ("Sourcegraph", c.s("sourcegraph")), ("NuGet", c.s("nuget")),
                         ("GitHub", c.word("placeholder", "(OAuth app)"))]:
        r.cells([forge, c.user(), token, c.local_date()])
    r.check(t["check"])
    r.note(t["note"].format(d=c.local_date(), p=c.word("path", "~/.config/gitclient/accounts.json")) + f" · {c.uuid()}")
    r.buttons(*t["buttons"])
    return t["title"], r


heldout6.QT_SCENES.update({"mqtt": mqtt_client, "git-accounts": git_accounts})


# ---------------------------------------------------------------- the pictures

def shots():
    plan = []
    add = heldout3.adder(plan, font="FreeMono")
    # Text-mode programs at 14 to 16 pixels, two pixels between letters.
    kt = dict(program="kitty", letsp=2)
    add("kitty-compose-et-freemono-14", "compose", font="FreeMono", px=14, lang="et", screen=(1900, 900), **kt)
    add("kitty-compose-sl-anonymous-15-light", "compose", font="Anonymous Pro", px=15, lang="sl", theme="light", screen=(1900, 1000), **kt)
    add("kitty-gitlog-lv-freemono-15-light", "gitlog", font="FreeMono", px=15, lang="lv", theme="light", screen=(1900, 1000), **kt)
    add("kitty-gitlog-en-anonymous-15", "gitlog", font="Anonymous Pro", px=15, lang="en", screen=(1900, 1000), **kt)
    add("kitty-gitlog-is-anonymous-16", "gitlog", font="Anonymous Pro", px=16, lang="is", screen=(2000, 1100), **kt)
    add("kitty-keys-is-anonymous-16", "keys", font="Anonymous Pro", px=16, lang="is", screen=(1300, 1050), **kt)
    add("kitty-keys-et-freemono-15", "keys", font="FreeMono", px=15, lang="et", screen=(1300, 1050), **kt)
    add("kitty-sql-ms-freemono-14", "sql", font="FreeMono", px=14, lang="ms", screen=(2000, 560), **kt)
    add("kitty-sql-sl-anonymous-15-light", "sql", font="Anonymous Pro", px=15, lang="sl", theme="light", screen=(2000, 600), **kt)
    add("clean-kitty-compose-et-anonymous-14", "compose", clean=True, font="Anonymous Pro", px=14, lang="et", screen=(1900, 900), **kt)
    add("clean-kitty-sql-lv-freemono-14", "sql", clean=True, font="FreeMono", px=14, lang="lv", screen=(2000, 560), **kt)
    pages = dict(program="chromium", screen=(1440, 1000))
    add("page-mail-fa-1x", "mail", font="Noto Naskh Arabic", mono="Go Mono", lang="fa", theme="light", **pages)
    add("page-mail-ka-1.1x", "mail", scale=1.1, font="Noto Sans Georgian", mono="Mononoki", lang="ka", theme="light", **pages)
    add("page-mail-sw-1.3x", "mail", scale=1.3, font="Carlito", mono="Anonymous Pro", lang="sw", theme="light", **pages)
    add("page-alarm-bn-1x", "alarm", font="Noto Sans Bengali", mono="FreeMono", lang="bn", theme="light", **dict(pages, screen=(1300, 1000)))
    add("page-alarm-et-1.1x", "alarm", scale=1.1, font="Linux Biolinum O", mono="Go Mono", lang="et", theme="light", **dict(pages, screen=(1300, 1000)))
    add("page-alarm-is-0.8x", "alarm", scale=0.8, font="Charis SIL", mono="Mononoki", lang="is", theme="light", **dict(pages, screen=(1400, 1000)))
    add("page-clinic-ta-1x", "clinic", font="Noto Sans Tamil", mono="Go Mono", lang="ta", theme="light", **dict(pages, screen=(1200, 900)))
    add("page-clinic-hy-1.3x", "clinic", scale=1.3, font="Noto Sans Armenian", mono="FreeMono", lang="hy", theme="light", **dict(pages, screen=(1200, 900)))
    add("page-clinic-lv-1.1x", "clinic", scale=1.1, font="FreeSerif", mono="Anonymous Pro", lang="lv", theme="light", **dict(pages, screen=(1200, 900)))
    add("page-mail-ka-1x", "mail", font="Noto Serif Georgian", mono="Go Mono", lang="ka", theme="light", **pages)
    add("clean-page-mail-fa-1x", "mail", clean=True, font="Noto Naskh Arabic", mono="Go Mono", lang="fa", theme="light", **pages)
    add("clean-page-alarm-is-1.1x", "alarm", clean=True, scale=1.1, font="Go", mono="Mononoki", lang="is", theme="light", **dict(pages, screen=(1300, 1000)))
    qt = dict(program="qt", screen=(1100, 760))
    add("qt-mqtt-sl-light", "mqtt", font="FreeSans", px=14, lang="sl", theme="light", **qt)
    add("qt-mqtt-sr-dark-1.75x", "mqtt", font="Linux Biolinum O", px=13, scale=1.75, lang="sr", **dict(qt, screen=(1000, 640)))
    add("qt-mqtt-sr-light-1.3x", "mqtt", font="Go", px=14, scale=1.3, lang="sr", theme="light", **dict(qt, screen=(1000, 680)))
    add("qt-git-accounts-ms-dark", "git-accounts", font="Carlito", px=15, lang="ms", **dict(qt, screen=(1200, 760)))
    add("qt-git-accounts-et-light-1.75x", "git-accounts", font="Charis SIL", px=13, scale=1.75, lang="et", theme="light", **dict(qt, screen=(1100, 660)))
    add("qt-git-accounts-ms-light-1.3x", "git-accounts", font="FreeSerif", px=14, scale=1.3, lang="ms", theme="light", **dict(qt, screen=(1100, 700)))
    add("clean-qt-mqtt-sl-dark", "mqtt", clean=True, font="FreeSans", px=14, lang="sl", **qt)
    return plan


builder = heldout6.builder_for(page_html)


if __name__ == "__main__":
    sys.exit(corpus.main(shots, functools.partial(heldout3.build_one, content=Content, build=builder)))
