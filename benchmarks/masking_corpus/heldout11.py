#!/usr/bin/env python3
"""An eleventh held-out masking corpus: programs, layouts and secret forms no earlier corpus has.

    python3 heldout11.py build OUT --seed S [--jobs 2] [--only NAME ...]
    python3 heldout11.py judge OUT VORNTIDE [--jobs 2] [--also-cores 0-7]

Keep OUT outside the repository and out of sight of whoever tunes the rules; judge it once, before
anyone looks at it. `build` makes 30 screenshots under Xvfb, each on its own screen:
- full-screen shells in kitty (as heldout9 sets it, two pixels between letters) at 14 and 15 pixels: a
  service's unit file shown by `systemctl cat` with its Environment= lines and a drop-in, a Git credential
  helper's answer and a secrets store's first start with its unseal keys and root token (Welsh, Basque
  and English comments); a CI job's log read in a pager, with variables the service masks beside others
  printed in the clear by a shell trace, an environment dump, a runner's registration and a pipeline's
  trigger (Maltese, Uzbek, English), once in urxvt at 13 pixels;
- Chromium pages at device scales 1 to 1.3: a webmail's reading view of IT's welcome message with a
  temporary password, a one-time code, the Wi-Fi password and a door code, its headers shown and a bank's
  code in the message list (Nepali with dates given the year of Nepal's own calendar in Devanagari
  digits, day and month not converted, Sinhala, Lao); a group chat with the Wi-Fi password pinned, the
  router's password, a code, numbers and a pasted .env (Yoruba, Hausa); a developer console's
  application with its client secret, the keys of the services it connects to and its owner's contact
  (Mongolian in Cyrillic, English dark);
- Firefox pages (heldout8's driver) of those layouts: the chat in English, the console in Uzbek, the mail
  in Lao;
- Qt 6 windows (heldout6's window program) at scales 1 to 1.5: a database client's connection and the
  result grid of a query for services' keys and their contacts, a stored password hash below (Mongolian,
  Uzbek, Maltese; light and dark).
Secrets are synthetic, in the documented shapes of GitLab runner authentication tokens (glrt-), runner
registration tokens and pipeline trigger tokens, Dropbox short-lived access tokens, Plaid access tokens
and secrets, Postmark server tokens (bare UUIDs after their label), Fly.io tokens, Resend keys, Notion
integration secrets (ntn_), Supabase secret keys (sb_secret_), Slack app-level tokens, JFrog reference
tokens, Khalti live secret keys, Yandex Cloud API keys and static access keys' secrets, Sentry user auth
tokens, Grafana Cloud access policy tokens, Harness personal access tokens, Infracost and Mollie live
keys, LaunchDarkly SDK and API keys, Vault unseal keys, Twitch client secrets, and kinds earlier sets had
(a Vault root token; passwords in a connection URL, a systemd Environment= line, a Git credential, a
shell trace, table cells, chat messages and mails, after labels, many made of words in the pictures'
languages; an app password, long keys with no prefix, PINs, door codes, one-time codes; e-mail addresses
and phone numbers of Wales and England, the Basque Country, Malta, Nepal, Sri Lanka, Laos, Nigeria,
Uzbekistan and Mongolia written as their people write them). Every picture also carries harmless
look-alikes (hashes, digests, UUIDs, versions, dates in each language's own form, paths, `[MASKED]` and
other placeholders, a Supabase publishable key, a LaunchDarkly client-side id, Plaid and Twitch client
ids, an OAuth client id, a JWKS modulus, an argon2 password hash, a DKIM signature, message, invocation,
runner and image ids), and five carry no secret.

Pages and windows are set in M PLUS 1 and 2, Linux Libertine O, Roboto Condensed, Open Sans Condensed
(only its bold and light faces are installed, so it is drawn bold), Noto Sans and Serif Devanagari, Noto
Sans and Serif Sinhala, Noto Looped Lao and Noto Serif Lao; monospace text in M PLUS 1 Code, Mplus Code
50 and 60, Linux Libertine Mono O and Monoisome, none of which an earlier set used (kitty's pictures with
secrets are in M PLUS 1 Code and Monoisome, urxvt's in Mplus Code 50). Rebuilding the set needs Debian
12's kitty, firefox-esr, fonts-mplus, fonts-linuxlibertine, fonts-monoid, fonts-roboto-unhinted,
fonts-open-sans and fonts-noto-core (without them fontconfig quietly draws other fonts), besides
heldout6's Chromium and Qt 6 development files; all were on the machine already.

Each picture is taken again with the secrets' characters invisible (blanks in the terminal, transparent
text in a page or a Qt window), and each secret's ink is kept in OUT/ink as corpus.py describes; page and
Qt text is split between characters by each character's box. `judge` is corpus.py's judge.
The set was built once with seed 787412075, drawn from /dev/urandom, on 2026-12-17 from 19:12:35 to
19:21:19 UTC, two pictures at a time on cores 6 and 7 of an 8-core AMD EPYC machine with 24 GiB (Debian
12.11, Linux 6.18, kitty 0.26.5, Chromium 156, Firefox 153 ESR and Qt 6 from Debian), beside other work
on the other cores (load 9-13), in 8 minutes 44 seconds for the 30 pictures, none of them taken again by
the script. One Qt window (qt-grid-mt-dark) was first set in Open Sans Condensed, whose bold letters on
the dark ground left 94 of its 330 characters without ink; it was set in Roboto Condensed and taken again
alone with --only, from 19:23:17 to 19:23:37 UTC. It was judged once, with the code of 05771d2, before
anyone looked at it, from 19:25:25 to 19:35:52 UTC (three pictures at a time on cores 0 to 3, beside a
run of the CI script), and is a seen set from then on:

    B=benchmarks/masking_corpus
    taskset -c 6,7 python3 $B/heldout11.py build /work/corpus/heldout11 --seed S --jobs 2
    python3 $B/corpus.py judge /work/corpus/heldout11 build/vorntide --jobs 2

Mplus Code 60 and Linux Libertine Mono O were tried in kitty and are left to clean pictures: in trial
pictures the ink of a key's last dozen characters went to the ones before, as League Mono's did in
heldout10, likely because their underscore stands low, apart from the letters, and the ink finder takes
the key's row for two. Monoisome lost two keys' tails the same way at 15 pixels in the unit file, and is
used there at 14. About 3 characters in a thousand (31 of 9614) still get no ink of their own, 21 of them
underscores and hyphens, most in the Mongolian console page at scale 1.3 (Open Sans Condensed, bold) and
the Qt windows; the judge shows them as `?`. Postmark server tokens are bare UUIDs, as are harmless
request and page ids in the same pictures, and a Twitch client id has the shape of its secret: only
their labels tell them apart.
"""
import base64
import functools
import json
import string
import sys

import corpus
import heldout3
import heldout6
import heldout8
import heldout10
from corpus import ALNUM, URLSAFE, mixed, pick
from heldout3 import HEX, esc
from heldout6 import fit

# ---------------------------------------------------------------- synthetic secrets

PHONES = {
    "cy": lambda d: ["+44 7{} {}".format(d(3), d(6)), "07{} {}".format(d(3), d(6)), "029 {} {}".format(d(4), d(4))],
    "en": lambda d: ["+44 7{} {}".format(d(3), d(6)), "07{} {}".format(d(3), d(6)), "0113 {} {}".format(d(3), d(4))],
    "eu": lambda d: ["+34 6{} {} {}".format(d(2), d(3), d(3)), "6{} {} {} {}".format(d(2), d(2), d(2), d(2)), "94{} {} {} {}".format(d(1), d(2), d(2), d(2))],
    "mt": lambda d: ["+356 79{} {}".format(d(2), d(4)), "99{} {}".format(d(2), d(4)), "21{} {}".format(d(2), d(4))],
    "ne": lambda d: ["+977 98{}".format(d(8)), "98{}-{}".format(d(2), d(6)), "01-4{}".format(d(6))],
    "si": lambda d: ["+94 77 {} {}".format(d(3), d(4)), "077 {} {}".format(d(3), d(4)), "011 2{} {}".format(d(2), d(4))],
    "lo": lambda d: ["+856 20 {} {}".format(d(4), d(4)), "020 {} {}".format(d(4), d(4)), "021 {} {}".format(d(3), d(3))],
    "yo": lambda d: ["+234 803 {} {}".format(d(3), d(4)), "0803 {} {}".format(d(3), d(4)), "0706-{}-{}".format(d(3), d(4))],
    "ha": lambda d: ["+234 806 {} {}".format(d(3), d(4)), "0806 {} {}".format(d(3), d(4)), "0813-{}-{}".format(d(3), d(4))],
    "uz": lambda d: ["+998 90 {} {} {}".format(d(3), d(2), d(2)), "90 {} {} {}".format(d(3), d(2), d(2)), "(71) {}-{}-{}".format(d(3), d(2), d(2))],
    "mn": lambda d: ["+976 99{}-{}".format(d(2), d(4)), "88{} {}".format(d(2), d(4)), "7011-{}".format(d(4))],
}
MAIL_DOMAINS = {"cy": ["enghraifft.cymru", "cwmni.enghraifft.co.uk"], "en": ["example.co.uk", "ops.example.co.uk"],
                "eu": ["adibidea.eus", "enpresa.adibidea.eus"], "mt": ["ezempju.com.mt", "kumpanija.ezempju.mt"],
                "ne": ["udaharan.com.np", "company.udaharan.np"], "si": ["udaharana.lk", "samagama.udaharana.lk"],
                "lo": ["tuayang.la", "borisat.tuayang.la"], "yo": ["apeere.com.ng", "ile-ise.apeere.ng"],
                "ha": ["misali.com.ng", "kamfani.misali.ng"], "uz": ["misol.uz", "korxona.misol.uz"], "mn": ["jishee.mn", "kompani.jishee.mn"]}
LOCALS = {"cy": ["rhys.jones", "catrin.evans", "g.williams"], "en": ["hannah.price", "tom.okoro", "j.whitfield"],
          "eu": ["ane.etxeberria", "iker.agirre", "m.zubizarreta"], "mt": ["maria.borg", "joseph.camilleri", "k.vella"],
          "ne": ["sita.sharma", "ramesh.thapa", "b.gurung"], "si": ["nimal.perera", "kumari.silva", "d.fernando"],
          "lo": ["somchai.phommachanh", "vanh.souvanna", "k.keomany"], "yo": ["adebayo.ogunleye", "funmilayo.adeyemi", "t.adewale"],
          "ha": ["aminu.bello", "hauwa.musa", "s.abubakar"], "uz": ["dilnoza.karimova", "jasur.rahimov", "o.tursunov"],
          "mn": ["bat-erdene.g", "oyuntsetseg.b", "t.enkhbayar"]}
# Words people build passwords from, in the pictures' languages (in Latin letters where theirs are not).
WORDS = {"cy": ["cwtch", "hiraeth", "draig", "cennin", "eryri", "bara"], "en": ["biscuit", "harbour", "conker", "puffin", "bramble", "drizzle"],
         "eu": ["itsasoa", "mendia", "txakoli", "bihotza", "elurra", "donostia"], "mt": ["fenek", "bahar", "xemx", "pastizz", "mdina", "gozo"],
         "ne": ["himal", "momo", "pokhara", "sagarmatha", "lalitpur", "dhungel"], "si": ["kandy", "ambul", "thambili", "sigiriya", "nelum", "lanka"],
         "lo": ["champa", "mekong", "vientiane", "khaoniao", "luang", "phou"], "yo": ["ayo", "ife", "orisun", "ibadan", "osun", "amala"],
         "ha": ["kano", "zaki", "rana", "tuwo", "sarki", "gobara"], "uz": ["samarqand", "olma", "qovun", "buxoro", "tulpor", "osh"],
         "mn": ["altai", "tenger", "morin", "khangai", "tal", "nairamdal"]}
UPPER_DIGITS = string.ascii_uppercase + string.digits
LOWER_DIGITS = string.ascii_lowercase + string.digits


def word_password(rng, lang):
    if lang not in WORDS:
        return heldout10.word_password(rng, lang)
    a, b = rng.sample(WORDS[lang], 2)
    return rng.choice([f"{a.capitalize()}{b}{rng.randrange(10, 99)}{rng.choice('!?#')}", f"{a}.{b.capitalize()}.{rng.randrange(100, 2030)}",
                       f"{a.upper()}_{b}{rng.randrange(1, 9)}", f"{rng.randrange(1, 99)}{a.capitalize()}{b.capitalize()}",
                       f"{a}{rng.choice('@$%')}{b}{rng.randrange(2000, 2030)}"])


def uuid4(rng):
    return "-".join(pick(rng, HEX, n) for n in (8, 4, 4, 4, 12))


def b64_bytes(rng, n):
    return base64.b64encode(bytes(rng.randrange(256) for _ in range(n))).decode()


def secret(rng, row, country=None):
    """A synthetic secret of `row`: {row, text, prefix}, the prefix being the fixed part that reveals nothing."""
    prefix = ""
    if row == "gitlab-runner":
        prefix = "glrt-"
        text = prefix + mixed(rng, URLSAFE, 20)
    elif row == "gitlab-regtoken":
        # A runner registration token of the older flow: the prefix is the same on every instance.
        prefix = "GR1348941"
        text = prefix + mixed(rng, URLSAFE, 20)
    elif row == "gitlab-trigger":
        prefix = "glptt-"
        text = prefix + pick(rng, HEX, 40)
    elif row == "dropbox":
        # A short-lived access token.
        prefix = "sl."
        text = prefix + mixed(rng, URLSAFE, 135)
    elif row == "plaid-access":
        prefix = "access-production-"
        text = prefix + uuid4(rng)
    elif row == "plaid-secret":
        text = pick(rng, HEX, 30)
    elif row == "postmark":
        # A server token is a bare UUID: only its label tells it from a request id.
        text = uuid4(rng)
    elif row == "flyio":
        prefix = "FlyV1 fm2_"
        text = prefix + b64_bytes(rng, 72)
    elif row == "resend":
        prefix = "re_"
        text = prefix + mixed(rng, ALNUM, 8) + "_" + mixed(rng, ALNUM, 24)
    elif row == "notion-ntn":
        prefix = "ntn_"
        text = prefix + pick(rng, string.digits, 11) + mixed(rng, ALNUM, 35)
    elif row == "supabase-secret":
        prefix = "sb_secret_"
        text = prefix + mixed(rng, URLSAFE, 22) + "_" + mixed(rng, ALNUM, 8)
    elif row == "slack-app":
        prefix = "xapp-1-"
        text = prefix + "A" + pick(rng, UPPER_DIGITS, 10) + "-" + pick(rng, string.digits, 13) + "-" + pick(rng, HEX, 64)
    elif row == "jfrog":
        # A reference token: base64 of "reftkn:01:<expiry>:<random>".
        prefix = "cmVmdGtuOjAx"
        raw = f"reftkn:01:{rng.randrange(1_790_000_000, 1_830_000_000)}:" + mixed(rng, ALNUM, 27)
        text = base64.b64encode(raw.encode()).decode()
    elif row == "khalti":
        prefix = "live_secret_key_"
        text = prefix + pick(rng, HEX, 32)
    elif row == "yandex-api":
        prefix = "AQVN"
        text = prefix + mixed(rng, URLSAFE, 36)
    elif row == "yandex-static":
        prefix = "YC"
        text = prefix + mixed(rng, URLSAFE, 38)
    elif row == "sentry-user":
        prefix = "sntryu_"
        text = prefix + pick(rng, HEX, 64)
    elif row == "grafana-cloud":
        prefix = "glc_eyJvIjoi"
        payload = json.dumps({"o": str(rng.randrange(10**5, 10**7)), "n": "stack-" + str(rng.randrange(10**5, 10**6)) + "-hm-read",
                              "k": mixed(rng, ALNUM, 24), "m": {"r": rng.choice(["prod-eu-west-2", "prod-ap-south-1", "prod-us-east-0"])}},
                             separators=(",", ":"))
        text = "glc_" + base64.b64encode(payload.encode()).decode()
    elif row == "harness":
        prefix = "pat."
        text = prefix + mixed(rng, URLSAFE, 22) + "." + pick(rng, HEX, 24) + "." + mixed(rng, ALNUM, 20)
    elif row == "infracost":
        prefix = "ico-"
        text = prefix + mixed(rng, ALNUM, 32)
    elif row == "mollie":
        prefix = "live_"
        text = prefix + mixed(rng, ALNUM, 30)
    elif row == "launchdarkly":
        prefix = rng.choice(["sdk-", "api-"])
        text = prefix + uuid4(rng)
    elif row == "vault-unseal":
        text = b64_bytes(rng, 33)
    elif row == "twitch":
        text = pick(rng, LOWER_DIGITS, 30)
    elif row == "word-password" and country in WORDS:
        text = word_password(rng, country)
    elif row == "email" and country in MAIL_DOMAINS:
        text = f"{rng.choice(LOCALS[country])}{rng.choice(['', '', str(rng.randrange(2, 99))])}@{rng.choice(MAIL_DOMAINS[country])}"
    elif row == "intl-phone" and country in PHONES:
        text = rng.choice(PHONES[country](lambda n: pick(rng, string.digits, n)))
    else:
        return heldout10.secret(rng, row, country)
    return dict(row=row, text=text, prefix=prefix)


STAND_INS = dict(heldout10.STAND_INS, **{
    "gitlab-runner": ["glrt-…", "${RUNNER_TOKEN}"], "gitlab-regtoken": ["<registration token>", "${REGISTRATION_TOKEN}"],
    "gitlab-trigger": ["[MASKED]", "$TRIGGER_TOKEN"], "dropbox": ["sl.…", "<dropbox token>"], "plaid-access": ["access-production-…", "<access_token>"],
    "plaid-secret": ["••••••••••••", "${PLAID_SECRET}"], "postmark": ["<server token>", "${POSTMARK_SERVER_TOKEN}"],
    "flyio": ["[MASKED]", "${FLY_API_TOKEN}"], "resend": ["re_••••", "${RESEND_API_KEY}"], "notion-ntn": ["ntn_…", "<integration secret>"],
    "supabase-secret": ["sb_secret_••••", "${SUPABASE_SECRET_KEY}"], "slack-app": ["xapp-…", "${SLACK_APP_TOKEN}"],
    "jfrog": ["<reference token>", "${JF_ACCESS_TOKEN}"], "khalti": ["live_secret_key_…", "<secret key>"],
    "yandex-api": ["AQVN…", "${YC_API_KEY}"], "yandex-static": ["YC••••", "${YC_SECRET_KEY}"], "sentry-user": ["sntryu_…", "[MASKED]"],
    "grafana-cloud": ["glc_…", "${GRAFANA_CLOUD_TOKEN}"], "harness": ["pat.…", "[MASKED]"], "infracost": ["ico-…", "[MASKED]"],
    "mollie": ["live_••••", "${MOLLIE_API_KEY}"], "launchdarkly": ["sdk-…", "${LD_SDK_KEY}"], "vault-unseal": ["(kept by the key holder)", "<unseal key>"],
    "twitch": ["••••••••••", "${TWITCH_CLIENT_SECRET}"]})

DEVANAGARI_DIGITS = str.maketrans("0123456789", "०१२३४५६७८९")


class Content(heldout10.Content):
    """heldout10's content with this corpus's secrets, seed and languages."""

    secret_of = staticmethod(secret)
    stand_ins = STAND_INS
    corpus = "heldout11"

    def local_date(self):
        d, m, y = self.rng.randrange(1, 29), self.rng.randrange(1, 13), 2026
        form = {"cy": f"{d:02}/{m:02}/{y}", "en": f"{d:02}/{m:02}/{y}", "eu": f"{y}/{m:02}/{d:02}", "mt": f"{d:02}/{m:02}/{y}",
                # Nepal's own calendar, its year given in Devanagari digits (day and month not converted).
                "ne": f"{y + 57}/{m:02}/{d:02}".translate(DEVANAGARI_DIGITS) + " वि.सं.", "si": f"{y}-{m:02}-{d:02}",
                "lo": f"{d:02}/{m:02}/{y}", "yo": f"{d:02}/{m:02}/{y}", "ha": f"{d:02}/{m:02}/{y}", "uz": f"{d:02}.{m:02}.{y}",
                "mn": f"{y}.{m:02}.{d:02}"}.get(self.country, f"{y}-{m:02}-{d:02}")
        return self.word("date", form)

    def publishable(self):
        """A database service's publishable key: it ships in every page and app, so it is public."""
        return self.word("id", "sb_publishable_" + mixed(self.rng, URLSAFE, 22) + "_" + mixed(self.rng, ALNUM, 8))

    def argon(self):
        """A stored password hash: long and mixed like a key, but no secret."""
        salt = base64.b64encode(bytes(self.rng.randrange(256) for _ in range(16))).decode().rstrip("=")
        digest = base64.b64encode(bytes(self.rng.randrange(256) for _ in range(32))).decode().rstrip("=")
        return self.word("digest", f"$argon2id$v=19$m=65536,t=3,p=4${salt}${digest}")


shown = heldout10.shown
screenful = heldout10.screenful

# ---------------------------------------------------------------- text-mode programs

UNIT_NOTES = {"cy": ["# cyfrinachau'r gweinydd – peidiwch â chopïo'r ffeil hon", "# rhif y sawl sydd ar alwad", "Gweinydd y Cyfriflyfr"],
              "eu": ["# zerbitzariaren sekretuak – ez kopiatu fitxategi hau", "# guardiako telefonoa", "Kontabilitate APIa"],
              "en": ["# server secrets – do not copy this file anywhere", "# on-call number", "Ledger API"]}


def unit_session(c, shot, cols, lines):
    """A shell: a service's unit file with its environment, the helper's stored Git credential and a secrets
    store's first start."""
    note = UNIT_NOTES[c.country or "en"]
    domain = MAIL_DOMAINS.get(c.country, ["example.com"])[0]
    ref = c.word("id", pick(c.rng, string.ascii_lowercase, 20))
    text = [("$ systemctl cat ledger-api.service", "meter"), ("# /etc/systemd/system/ledger-api.service", "dim"), ("[Unit]", "plain"),
            (f"Description={note[2]} ({c.version()})", "plain"), ("After=network-online.target postgresql.service", "plain"), ("", "plain"),
            ("[Service]", "plain"), ("User=ledger", "plain"), (note[0], "dim"), ("Environment=NODE_ENV=production", "plain"),
            (f"Environment=\"DATABASE_URL=postgres://ledger:{c.s('url-password')}@db.internal:5432/ledger\"", "plain"),
            (f"Environment=RESEND_API_KEY={c.s('resend')}", "plain"), (f"Environment=SUPABASE_URL=https://{ref}.supabase.co", "plain"),
            (f"Environment=SUPABASE_PUBLISHABLE_KEY={c.publishable()}", "plain"), (f"Environment=SUPABASE_SECRET_KEY={c.s('supabase-secret')}", "plain"),
            (f"Environment=\"SMTP_PASSWORD={c.s('app-password')}\"", "plain"), (f"Environment=NOTION_TOKEN={c.s('notion-ntn')}", "plain"),
            (f"Environment=LD_SDK_KEY={c.s('launchdarkly')}", "plain"),
            (f"Environment=LD_CLIENT_SIDE_ID={c.hexes(24, 'id')}", "plain"), (f"Environment=SLACK_APP_TOKEN={c.s('slack-app')}", "plain"),
            ("EnvironmentFile=-/etc/ledger/secrets.env", "plain"), (f"ExecStart=/usr/bin/node {c.word('path', '/opt/ledger/server.js')}", "plain"),
            ("Restart=on-failure", "plain"), ("", "plain"), ("# /etc/systemd/system/ledger-api.service.d/override.conf", "dim"),
            ("[Service]", "plain"), (note[1], "dim"), (f"Environment=\"ONCALL_PHONE={c.s('intl-phone')}\" ONCALL_EMAIL={c.s('email')}", "plain"),
            ("$ systemctl show -p InvocationID -p MainPID ledger-api", "meter"), (f"InvocationID={c.hexes(32, 'id')}", "plain"),
            (f"MainPID={c.rng.randrange(900, 90000)}", "plain"),
            (f"$ printf 'protocol=https\\nhost=git.{domain}\\n\\n' | git credential fill", "meter"), ("protocol=https", "plain"),
            (f"host=git.{domain}", "plain"), (f"username={c.user()}", "plain"), (f"password={c.s('word-password')}", "plain"),
            ("$ vault operator init -key-shares=3 -key-threshold=2", "meter")]
    text += [(f"Unseal Key {n}: {c.s('vault-unseal')}", "plain") for n in (1, 2, 3)]
    text += [("", "plain"), (f"Initial Root Token: {c.s('vault')}", "plain"), ("", "plain"),
             ("Vault initialized with 3 key shares and a key threshold of 2. Please securely", "plain"),
             ("distribute the key shares printed above.", "plain"), (f"$ sha256sum /etc/ledger/secrets.env  # {c.local_date()}", "meter"),
             (f"{c.hexes(64, 'digest')}  /etc/ledger/secrets.env", "plain"), ("$ ", "meter")]
    return screenful(text, cols, lines, tail=True)


CI_NOTES = {"mt": dict(deploy="Qed nibagħtu l-verżjoni {v} lill-produzzjoni", debug="# set -x biex naraw x'qed jiġri (neħħih wara!)",
                       sms="Nibagħtu SMS lil min hu fuq sejħa: {p}", done="Ix-xogħol irnexxa"),
            "uz": dict(deploy="{v} versiyasi ishlab chiqarishga yuborilmoqda", debug="# set -x nima boʻlayotganini koʻrish uchun (keyin olib tashlang!)",
                       sms="Navbatchiga SMS yuborilmoqda: {p}", done="Vazifa muvaffaqiyatli yakunlandi"),
            "en": dict(deploy="Deploying version {v} to production", debug="# set -x to see what is going on (remove afterwards!)",
                       sms="Sending an SMS to whoever is on call: {p}", done="Job done")}


def ci_log(c, shot, cols, lines):
    """A CI job's log read in a pager: variables the service masks, and others printed in the clear by a
    shell trace, an env dump, a runner registration and a pipeline trigger."""
    t = CI_NOTES[c.country or "en"]
    host = "gitlab." + MAIL_DOMAINS.get(c.country, ["example.com"])[0]
    sha = c.hexes(40)
    masked = c.word("placeholder", "[MASKED]")
    text = [(f"Running with gitlab-runner {c.version()} ({c.hexes(8, 'id')})", "plain"),
            (f"  on docker-eu-{c.rng.randrange(1, 9)} #{c.rng.randrange(1000, 99999)}, system ID: s_{c.hexes(12, 'id')}", "plain"),
            ("Preparing the \"docker\" executor", "label"),
            (f"Using docker image sha256:{c.hexes(64, 'digest')} for python:3.12-slim", "plain"),
            ("Getting source from Git repository", "label"), (f"Checking out {sha[:8]} as detached HEAD (ref is main)...", "plain"),
            ("Executing \"step_script\" stage of the job script", "label"), ("$ echo \"token: $DEPLOY_TOKEN\"", "meter"),
            (f"token: {masked}", "plain"), (f"$ echo \"{t['deploy'].format(v='$CI_COMMIT_TAG')}\"", "meter"), (t["deploy"].format(v=c.version()), "plain"),
            (t["debug"], "dim"), ("$ set -x", "meter"), (f"+ export MOLLIE_API_KEY={c.s('mollie')}", "plain"),
            (f"+ curl -sf -H 'Authorization: Bearer {c.word('placeholder', '[MASKED]')}' https://deploy.internal/api/v2/release", "plain"),
            (f"+ curl -sf -u deploy:{c.s('word-password')} https://registry.internal/v2/_catalog", "plain"),
            ("$ env | grep -E '^(CI_JOB|FLY|SENTRY|HARNESS|INFRACOST|JF_|GRAFANA)' | sort", "meter"),
            (f"CI_JOB_ID={c.rng.randrange(10**6, 10**7)}", "plain"), (f"CI_JOB_TOKEN={c.word('placeholder', '[MASKED]')}", "plain"),
            (f"CI_JOB_URL=https://{host}/ledger/api/-/jobs/{c.rng.randrange(10**6, 10**7)}", "plain"),
            (f"FLY_API_TOKEN={c.s('flyio')}", "plain"), (f"GRAFANA_CLOUD_TOKEN={c.s('grafana-cloud')}", "plain"),
            (f"HARNESS_PAT={c.s('harness')}", "plain"), (f"INFRACOST_API_KEY={c.s('infracost')}", "plain"),
            (f"JF_ACCESS_TOKEN={c.s('jfrog')}", "plain"), (f"SENTRY_AUTH_TOKEN={c.s('sentry-user')}", "plain"),
            (f"SENTRY_RELEASE={sha}", "plain"),
            (f"$ gitlab-runner register --non-interactive --url https://{host} --token {c.s('gitlab-runner')} --executor docker", "meter"),
            ("Runtime platform                                    arch=amd64 os=linux pid=41 revision=" + c.hexes(8, "id"), "plain"),
            ("Runner registered successfully. Feel free to start it, but if it's running already the config should be automatically reloaded!", "plain"),
            (f"$ gitlab-runner register --url https://{host} --registration-token {c.s('gitlab-regtoken')} --description legacy-arm", "meter"),
            ("WARNING: A runner with this system ID and token has already been registered.", "meter-red"),
            (f"$ curl -sf -X POST -F token={c.s('gitlab-trigger')} -F ref=main https://{host}/api/v4/projects/42/trigger/pipeline", "meter"),
            (f"{{\"id\":{c.rng.randrange(10**5, 10**6)},\"sha\":\"{c.hexes(40)}\",\"ref\":\"main\",\"status\":\"created\"}}", "plain"),
            (f"$ echo \"{t['sms'].format(p='$ONCALL')}\"", "meter"), (t["sms"].format(p=c.s("intl-phone")), "plain"),
            ("Cleaning up project directory and file based variables", "label"), (t["done"], "meter")]
    width = cols - 1
    rows = [[(fit(s, width), style)] for s, style in text][:shown(lines) - 1]
    rows += [[(" " * width, "plain")]] * (shown(lines) - 1 - len(rows))
    rows.append([(fit(f"job-{c.rng.randrange(10**6, 10**7)}.log lines 1-{len(rows)}/{len(text) + 14} {c.local_date()}", width), "status")])
    return rows


heldout6.TUIS.update({"unit": unit_session, "ci": ci_log})

# ---------------------------------------------------------------- pages

page = heldout8.page

MAIL = {
    "ne": dict(title="इनबक्स – मेल", folders=["इनबक्स", "पठाइएको", "मस्यौदा", "स्प्याम"], subject="तपाईंको नयाँ खाता – स्वागत छ!",
               sender="IT सहायता", to="प्रति", date="मिति", hello="नमस्ते सीता जी,",
               body=["तपाईंको कार्यालय खाता तयार भएको छ। प्रयोगकर्ता नाम: {mail}",
                     "अस्थायी पासवर्ड: {pw} (पहिलो पटक लगइन गर्दा बदल्नुहोस्)",
                     "एक-पटके कोड {otp} १० मिनेटसम्म मात्र मान्य छ।",
                     "Wi-Fi (Karyalaya-5G) को पासवर्ड {wifi} हो। सर्भर कोठाको ढोकाको कोड {door} हो।",
                     "केही समस्या परे हामीलाई {phone} मा फोन गर्नुहोस्।"], bye="धन्यवाद,<br>IT सहायता टोली",
               others=[("बैंक", "तपाईंको OTP {otp2} हो। कसैलाई नभन्नुहोस्।"), ("HR", "बिदाको निवेदन स्वीकृत भयो"), ("साथी", "भोलि खाजा?")]),
    "si": dict(title="එන ලිපි – තැපෑල", folders=["එන ලිපි", "යැවූ", "කෙටුම්පත්", "අනවශ්‍ය"], subject="ඔබේ නව ගිණුම – සාදරයෙන් පිළිගනිමු!",
               sender="IT සහාය", to="වෙත", date="දිනය", hello="ආයුබෝවන් කුමාරි,",
               body=["ඔබේ කාර්යාල ගිණුම සූදානම්. පරිශීලක නාමය: {mail}",
                     "තාවකාලික මුරපදය: {pw} (පළමු පිවිසුමේදී වෙනස් කරන්න)",
                     "එක් වරක් භාවිත කේතය {otp} මිනිත්තු 10ක් පමණක් වලංගුයි.",
                     "Wi-Fi (Karyalaya-5G) මුරපදය {wifi}. සර්වර් කාමරයේ දොර කේතය {door}.",
                     "ගැටලුවක් ඇත්නම් {phone} අමතන්න."], bye="ස්තූතියි,<br>IT සහාය කණ්ඩායම",
               others=[("බැංකුව", "ඔබේ OTP අංකය {otp2}. කිසිවෙකුට නොකියන්න."), ("HR", "නිවාඩු ඉල්ලීම අනුමතයි"), ("යාළුවා", "හෙට දිවා ආහාරය?")]),
    "lo": dict(title="ກ່ອງຈົດໝາຍ – ອີເມວ", folders=["ກ່ອງຂາເຂົ້າ", "ສົ່ງແລ້ວ", "ສະບັບຮ່າງ", "ສະແປມ"], subject="ບັນຊີໃໝ່ຂອງທ່ານ – ຍິນດີຕ້ອນຮັບ!",
               sender="ຝ່າຍ IT", to="ເຖິງ", date="ວັນທີ", hello="ສະບາຍດີ ທ່ານ ວັນ,",
               body=["ບັນຊີຫ້ອງການຂອງທ່ານພ້ອມແລ້ວ. ຊື່ຜູ້ໃຊ້: {mail}",
                     "ລະຫັດຜ່ານຊົ່ວຄາວ: {pw} (ກະລຸນາປ່ຽນເມື່ອເຂົ້າສູ່ລະບົບຄັ້ງທຳອິດ)",
                     "ລະຫັດຢືນຢັນ {otp} ໃຊ້ໄດ້ພຽງ 10 ນາທີ.",
                     "ລະຫັດ Wi-Fi (Hongkan-5G) ແມ່ນ {wifi}. ລະຫັດປະຕູຫ້ອງເຊີບເວີແມ່ນ {door}.",
                     "ຖ້າມີບັນຫາ ກະລຸນາໂທຫາ {phone}."], bye="ຂອບໃຈ,<br>ທີມງານ IT",
               others=[("ທະນາຄານ", "OTP ຂອງທ່ານແມ່ນ {otp2}. ຢ່າບອກໃຜ."), ("HR", "ອະນຸມັດການລາພັກແລ້ວ"), ("ໝູ່", "ມື້ອື່ນກິນເຂົ້າທ່ຽງບໍ?")]),
}


def mail_page(c, shot):
    """A webmail's reading view: IT's welcome message with a temporary password, a one-time code, the Wi-Fi
    password and a door code, its headers shown; a bank's code in the message list."""
    t = MAIL[shot["lang"]]
    domain = MAIL_DOMAINS[c.country][0]
    # The address stands twice: in the headers and as the user name in the text.
    said = dict(mail=esc(c.s("email", times=2)), pw=esc(c.s("labelled")), otp=esc(c.s("otp")), wifi=esc(c.s("word-password")),
                door=esc(c.s("door-code")), phone=esc(c.s("intl-phone")))
    other = dict(otp2=esc(c.s("otp")))
    items = [(t["sender"], t["subject"], c.local_date(), True)] + [(who, text.format(**other), c.local_date(), False) for who, text in t["others"]]
    listing = "".join(f"<div class='it{' on' if on else ''}'><b>{who}</b> <span class=dim>{when}</span><br>{what}</div>" for who, what, when, on in items)
    heads = [("From", f"{t['sender']} &lt;helpdesk@{domain}&gt;"), (t["to"], said["mail"]), (t["date"], c.local_date()),
             ("Message-ID", "&lt;" + c.uuid() + "@" + domain + "&gt;"),
             ("DKIM-Signature", "v=1; a=rsa-sha256; d=" + domain + "; s=mail; b=" + c.word("digest", b64_bytes(c.rng, 36)))]
    head = "".join(f"<tr><th>{k}</th><td>{v}</td></tr>" for k, v in heads)
    body = "".join(f"<p>{line.format(**said)}</p>" for line in t["body"])
    folders = "".join(f"<div class=f>{f}</div>" for f in t["folders"])
    extra = ("body{background:#f4f5f7} .app{display:flex;min-height:980px} .nav{width:170px;background:#e9ecf2;padding:10px 0}"
             " .f{padding:8px 18px} .list{width:360px;background:#fff;border-right:1px solid #dde} .it{padding:10px 14px;border-bottom:1px solid #eef;line-height:1.5}"
             " .it.on{background:#e4eefc} .dim{color:#778;font-size:12px} .read{flex:1;padding:14px 28px;background:#fff} .read p{line-height:1.7}"
             " .hd th{color:#778;font-weight:normal;width:120px} .hd td{word-break:break-all;font-size:12px}")
    page_body = (f"<header>{t['title']} · {c.hexes(12, 'id')}</header><div class=app><div class=nav>{folders}</div><div class=list>{listing}</div>"
                 f"<div class=read><h2>{t['subject']}</h2><table class=hd>{head}</table><p>{t['hello']}</p>{body}<p>{t['bye']}</p>"
                 f"<p class=dim>v{c.version()} · {c.word('path', '/mail/u/0/inbox/' + c.hexes(16, 'id'))}</p></div></div>")
    return page(t["title"], page_body, shot, extra)


CHAT = {
    "yo": dict(title="Ẹgbẹ́ IT – Ìfọ̀rọ̀wérọ̀", group="Ẹgbẹ́ IT ọ́fíìsì Ìbàdàn", ssid="Ofiisi-5G", pinned="Ìfiránṣẹ́ tí a pin", type="Kọ ìfiránṣẹ́…",
               members="Ọmọ ẹgbẹ́", lines=[
                   ("Adébáyọ̀", "Ẹ káàárọ̀! Ta ló ní ọ̀rọ̀ aṣínà router tuntun?"), ("Fúnmiláyọ̀", "admin / {pw}"),
                   ("Adébáyọ̀", "Ẹ ṣé. Kóòdù tí wọ́n fi ránṣẹ́ sí mi ni {otp} – ta ló ń wọlé?"), ("Túndé", "Èmi ni, ẹ má bínú."),
                   ("Túndé", "Nọ́ńbà mi tuntun: {phone}, ímeèlì: {mail}"), ("Fúnmiláyọ̀", "Kóòdù ilẹ̀kùn yàrá server ti di {door}"),
                   ("Túndé", "Èyí ni .env fún iṣẹ́ ìsanwó, ẹ jọ̀wọ́ ẹ má pín in:"), ("code", None),
                   ("Adébáyọ̀", "Ẹ yọ ọ́ kúrò, màá fi sí inú àpótí ààbò. PIN kaadi ọ́fíìsì: {pin}")]),
    "ha": dict(title="Ƙungiyar IT – Hira", group="Ƙungiyar IT ofishin Kano", ssid="Ofis-Kano-5G", pinned="Saƙon da aka maƙala", type="Rubuta saƙo…",
               members="Membobi", lines=[
                   ("Aminu", "Barka da safiya! Wa ke da kalmar sirrin sabon router?"), ("Hauwa", "admin / {pw}"),
                   ("Aminu", "Na gode. Lambar da aka turo min ita ce {otp} – wa ke shiga?"), ("Sani", "Ni ne, yi haƙuri."),
                   ("Sani", "Sabuwar lambata: {phone}, imel: {mail}"), ("Hauwa", "Lambar ƙofar ɗakin server yanzu {door} ce"),
                   ("Sani", "Ga .env na aikin biyan kuɗi, don Allah kar a raba shi:"), ("code", None),
                   ("Aminu", "A goge shi, zan saka shi a ma'ajiyar sirri. PIN na katin ofis: {pin}")]),
    "en": dict(title="IT team – Chat", group="IT team, Leeds office", ssid="Leeds-Office-5G", pinned="Pinned message", type="Write a message…",
               members="Members", lines=[
                   ("Hannah", "Morning! Who has the new router's admin password?"), ("Tom", "admin / {pw}"),
                   ("Hannah", "Ta. I just got a code {otp} – who's logging in?"), ("Jess", "Me, sorry."),
                   ("Jess", "My new number: {phone}, mail: {mail}"), ("Tom", "Server room door code is now {door}"),
                   ("Jess", "Here's the .env for the payments job, please don't share it:"), ("code", None),
                   ("Hannah", "Take it down, I'll put it in the vault. Office card PIN: {pin}")]),
}


def chat_page(c, shot):
    """A group chat: the Wi-Fi password pinned, the router's password, a code, numbers and a pasted .env."""
    t = CHAT[shot["lang"]]
    said = dict(pw=esc(c.s("labelled")), otp=esc(c.s("otp")), phone=esc(c.s("intl-phone")), mail=esc(c.s("email")), door=esc(c.s("door-code")),
                pin=esc(c.s("pin")))
    pinned = f"Wi-Fi: {t['ssid']} · {esc(c.s('word-password'))}"
    env = [f"PLAID_CLIENT_ID={c.hexes(24, 'id')}", f"PLAID_SECRET={c.s('plaid-secret')}", f"PLAID_ACCESS_TOKEN={c.s('plaid-access')}",
           f"DROPBOX_TOKEN={c.s('dropbox')}", f"POSTMARK_SERVER_TOKEN={c.s('postmark')}", f"TWITCH_CLIENT_ID={c.word('id', pick(c.rng, LOWER_DIGITS, 30))}",
           f"TWITCH_CLIENT_SECRET={c.s('twitch')}", f"REQUEST_ID={c.uuid()}", f"RELEASE={c.version()}"]
    bubbles = []
    for n, (who, line) in enumerate(t["lines"]):
        stamp = f"{9 + n // 3}:{(n * 7) % 60:02}"
        if who == "code":
            bubbles.append(f"<div class=b><pre>{esc(chr(10).join(env))}</pre></div>")
        else:
            bubbles.append(f"<div class=b><div class=who>{who} · {stamp}</div>{line.format(**said)}</div>")
    people = "".join(f"<div class=p>{n}</div>" for n in dict.fromkeys(w for w, _ in t["lines"] if w != "code"))
    extra = ("body{background:#ececf1} .app{display:flex;min-height:1000px} .rooms{width:230px;background:#2d2f3a;color:#ddd;padding:12px}"
             " .room{padding:8px;border-radius:6px} .room.on{background:#4a4e63} .main{flex:1;display:flex;flex-direction:column}"
             " .top{background:#fff;padding:12px 20px;border-bottom:1px solid #ddd} .pin{background:#fff8d8;padding:8px 20px;border-bottom:1px solid #eed}"
             " .log{padding:10px 20px;display:flex;flex-direction:column;gap:8px} .b{background:#fff;border-radius:10px;padding:8px 12px;max-width:760px;line-height:1.5}"
             " .who{font-size:12px;color:#667} .b pre{margin:0;background:#f5f5f7;padding:6px 8px;max-width:740px} .people{width:190px;background:#fff;padding:12px}"
             " .p{padding:4px 0} .in{margin:10px 20px;border:1px solid #ccd;border-radius:18px;padding:8px 14px;color:#999;background:#fff}")
    rooms = "".join(f"<div class='room{' on' if n == 0 else ''}'>{r}</div>" for n, r in enumerate([t["group"], "#general", "#random", "#alerts"]))
    body = (f"<div class=app><div class=rooms>{rooms}<p class=who>{c.local_date()}</p></div><div class=main>"
            f"<div class=top><b>{t['group']}</b> · {c.hexes(10, 'id')}</div><div class=pin>📌 {t['pinned']}: {pinned}</div>"
            f"<div class=log>{''.join(bubbles)}</div><div class=in>{t['type']}</div></div>"
            f"<div class=people><b>{t['members']}</b>{people}<p class=who>{c.word('path', '/rooms/' + c.uuid())}</p></div></div>")
    return page(t["title"], body, shot, extra)


APP = {"mn": dict(title="Хөгжүүлэгчийн самбар · Аппликейшн", app="Аппликейшн", creds="Нэвтрэх мэдээлэл", client="Client ID",
                  secret="Client secret", show="Харуулах", redirect="Буцах хаягууд", keys="Холболтын түлхүүрүүд",
                  cols=["Үйлчилгээ", "Түлхүүр", "Үүсгэсэн"], contact="Холбоо барих", phone="Утас", mail="И-мэйл", rotate="Шинэчлэх",
                  jwks="Нийтийн түлхүүр (JWKS)"),
       "uz": dict(title="Dasturchi paneli · Ilova", app="Ilova", creds="Kirish maʼlumotlari", client="Client ID", secret="Client secret",
                  show="Koʻrsatish", redirect="Qaytish manzillari", keys="Ulanish kalitlari", cols=["Xizmat", "Kalit", "Yaratilgan"],
                  contact="Aloqa", phone="Telefon", mail="E-pochta", rotate="Yangilash", jwks="Ochiq kalit (JWKS)"),
       "en": dict(title="Developer console · Application", app="Application", creds="Credentials", client="Client ID", secret="Client secret",
                  show="Show", redirect="Redirect URIs", keys="Connected services", cols=["Service", "Key", "Created"], contact="Contact",
                  phone="Phone", mail="E-mail", rotate="Rotate", jwks="Public key (JWKS)")}


def app_page(c, shot):
    """A developer console's application: its client id and secret, redirect URIs and public signing key,
    the keys of the services it connects to, its owner's contact."""
    t = APP[shot["lang"]]
    dark = shot["theme"] == "dark"
    domain = MAIL_DOMAINS.get(c.country, ["example.com"])[0]
    name = "ledger-web"
    creds = [(t["client"], c.word("id", mixed(c.rng, ALNUM, 20) + ".apps." + domain)), (t["secret"], c.s("long-nokey")),
             (t["redirect"], c.word("path", f"https://{domain}/auth/callback")), ("", c.word("path", "http://localhost:3000/auth/callback")),
             (t["jwks"], c.word("digest", "n=" + base64.urlsafe_b64encode(bytes(c.rng.randrange(256) for _ in range(60))).decode().rstrip("=")))]
    kv = "".join(f"<tr><th>{k}</th><td class=mono>{esc(v)}</td></tr>" for k, v in creds)
    services = [("Khalti", c.s("khalti")), ("Yandex Cloud API", c.s("yandex-api")), ("Yandex Object Storage", c.s("yandex-static")),
                ("Plaid (client_id)", c.word("id", pick(c.rng, HEX, 24))), ("Postmark", c.s("postmark")), ("Mollie", c.s("mollie")),
                ("Supabase (publishable)", c.publishable()), ("Supabase", c.s("supabase-secret"))]
    rows = "".join(f"<tr><td>{s}</td><td class=mono>{esc(k)}</td><td>{c.local_date()}</td></tr>" for s, k in services)
    contact = [(t["phone"], c.s("intl-phone")), (t["mail"], c.s("email")), ("Admin PIN", c.s("pin"))]
    ck = "".join(f"<tr><th>{k}</th><td>{esc(v)}</td></tr>" for k, v in contact)
    bg, panel, fg, line = ("#16181d", "#20232b", "#e3e6ec", "#343946") if dark else ("#f6f7f9", "#fff", "#1d2026", "#dfe2e8")
    extra = (f"body{{background:{bg};color:{fg}}} .card{{background:{panel};border:1px solid {line};border-radius:8px;padding:12px 18px;margin:14px 24px}}"
             f" td,th{{border-bottom:1px solid {line};padding:6px 16px 6px 0}} th{{color:#8b93a1;font-weight:normal;text-align:start}}"
             " .mono{word-break:break-all} nav{padding:8px 24px;color:#8b93a1} .btn{float:inline-end;border:1px solid #8b93a1;border-radius:6px;padding:3px 10px}")
    body = (f"<header>{t['title']} · {c.uuid()}</header><nav>{t['app']} › {name} › {t['creds']}</nav>"
            f"<div class=card><h3>{t['creds']} <span class=btn>{t['rotate']}</span></h3><table>{kv}</table></div>"
            f"<div class=card><h3>{t['keys']}</h3><table><tr>{''.join(f'<th>{x}</th>' for x in t['cols'])}</tr>{rows}</table></div>"
            f"<div class=card><h3>{t['contact']}</h3><table>{ck}</table><p>v{c.version()} · {c.hexes(16, 'id')}</p></div>")
    return page(t["title"], body, shot, extra)


PAGES = {"mail": mail_page, "chat": chat_page, "app": app_page}


def page_html(shot, c):
    return heldout3.page_html(shot, c, PAGES)


# ---------------------------------------------------------------- Qt windows

GRID = {"mn": dict(title="Өгөгдлийн сангийн клиент", head="Холболт: ledger@db-01 (PostgreSQL 16)", host="Хост", user="Хэрэглэгч",
                   pw="Нууц үг", key="SSL түлхүүрийн нууц үг", query="Асуулга", cols=["id", "үйлчилгээ", "холбоо", "түлхүүр", "үүсгэсэн"],
                   check="Нууц үгийг хадгалах", note="{n} мөр · {ms} мс · {d}", buttons=["Хаах", "Экспорт", "Ажиллуулах"]),
        "uz": dict(title="Maʼlumotlar bazasi mijozi", head="Ulanish: ledger@db-01 (PostgreSQL 16)", host="Xost", user="Foydalanuvchi",
                   pw="Parol", key="SSL kaliti paroli", query="Soʻrov", cols=["id", "xizmat", "aloqa", "kalit", "yaratilgan"],
                   check="Parolni saqlash", note="{n} qator · {ms} ms · {d}", buttons=["Yopish", "Eksport", "Bajarish"]),
        "mt": dict(title="Klijent tad-database", head="Konnessjoni: ledger@db-01 (PostgreSQL 16)", host="Host", user="Utent",
                   pw="Password", key="Password taċ-ċavetta SSL", query="Mistoqsija", cols=["id", "servizz", "kuntatt", "ċavetta", "maħluq"],
                   check="Żomm il-password", note="{n} ringiela · {ms} ms · {d}", buttons=["Agħlaq", "Esporta", "Ħaddem"])}


def db_grid(c):
    """A database client: the connection's fields, the query and its result grid of services' keys with
    their contacts, a stored password hash below."""
    t = GRID[c.country]
    r = heldout6.QtRows()
    r.head(t["head"])
    for label, value in [(t["host"], "db-01.internal:5432"), (t["user"], "ledger_admin"), (t["pw"], c.s("word-password")), (t["key"], c.s("labelled"))]:
        r.field(label, value)
    r.field(t["query"], "SELECT id, service, contact, secret, created FROM integrations ORDER BY id;")
    r.cells(t["cols"], bold=True)
    data = [("jfrog", c.s("email"), c.s("jfrog")), ("yandex-s3", c.s("intl-phone"), c.s("yandex-static")), ("khalti", c.s("email"), c.s("khalti")),
            ("infracost", "ci", c.s("infracost")), ("launchdarkly", c.s("intl-phone"), c.s("launchdarkly")),
            ("search", "reader", c.word("placeholder", "<rotated>"))]
    for n, (service, contact, key) in enumerate(data):
        r.cells([str(n + 1), service, contact, key, c.local_date()])
    r.note("password_hash: " + c.argon())
    r.check(t["check"])
    r.note(t["note"].format(n=len(data), ms=c.rng.randrange(2, 90), d=c.local_date()) + f" · {c.uuid()}")
    r.buttons(*t["buttons"])
    return t["title"], r


heldout6.QT_SCENES.update({"grid": db_grid})


# ---------------------------------------------------------------- the pictures

def shots():
    plan = []
    add = heldout3.adder(plan, font="M PLUS 1 Code")
    # Text-mode programs at 14 to 16 pixels, two pixels between kitty's letters as heldout9 sets it.
    kt = dict(program="kitty", letsp=2)
    add("kitty-unit-cy-mplus1code-15", "unit", font="M PLUS 1 Code", px=15, lang="cy", screen=(1900, 1050), **kt)
    add("kitty-unit-eu-mplus1code-14-light", "unit", font="M PLUS 1 Code", px=14, lang="eu", theme="light", screen=(1800, 1050), **kt)
    add("kitty-unit-en-mplus1code-15-light", "unit", font="M PLUS 1 Code", px=15, lang="en", theme="light", screen=(1900, 1050), **kt)
    add("kitty-unit-eu-monoisome-14", "unit", font="Monoisome", px=14, lang="eu", screen=(1900, 1050), **kt)
    add("kitty-ci-mt-mplus1code-15", "ci", font="M PLUS 1 Code", px=15, lang="mt", screen=(2050, 1050), **kt)
    add("kitty-ci-en-mplus1code-14-light", "ci", font="M PLUS 1 Code", px=14, lang="en", theme="light", screen=(1900, 1000), **kt)
    add("kitty-ci-uz-monoisome-15", "ci", font="Monoisome", px=15, lang="uz", screen=(2000, 1100), **kt)
    add("urxvt-ci-mt-mpluscode50-13-light", "ci", program="urxvt", font="Mplus Code 50", px=13, lang="mt", theme="light", screen=(2000, 900))
    add("clean-kitty-unit-cy-libertinemono-15", "unit", clean=True, font="Linux Libertine Mono O", px=15, lang="cy", screen=(1900, 1100), **kt)
    add("clean-kitty-ci-uz-mpluscode60-15-light", "ci", clean=True, font="Mplus Code 60", px=15, lang="uz", theme="light", screen=(1900, 1050), **kt)
    pages = dict(program="chromium", screen=(1440, 1000))
    add("page-mail-ne-1x", "mail", font="Noto Sans Devanagari", mono="M PLUS 1 Code", lang="ne", theme="light", **pages)
    add("page-mail-ne-1.25x", "mail", scale=1.25, font="Noto Serif Devanagari", mono="Mplus Code 60", lang="ne", theme="light", **pages)
    add("page-mail-si-1.1x", "mail", scale=1.1, font="Noto Sans Sinhala", mono="Linux Libertine Mono O", lang="si", theme="light", **pages)
    add("page-mail-lo-1x", "mail", font="Noto Looped Lao", mono="Monoisome", lang="lo", theme="light", **pages)
    add("page-chat-yo-1x", "chat", font="Linux Libertine O", mono="Mplus Code 60", lang="yo", theme="light", **dict(pages, screen=(1500, 1000)))
    add("page-chat-ha-1.2x", "chat", scale=1.2, font="Roboto Condensed", mono="M PLUS 1 Code", lang="ha", theme="light", **dict(pages, screen=(1500, 1000)))
    add("page-app-mn-1x", "app", font="Linux Libertine O", mono="Linux Libertine Mono O", lang="mn", theme="light", **dict(pages, screen=(1500, 1150)))
    add("page-app-mn-1.3x", "app", scale=1.3, font="Open Sans Condensed", mono="Mplus Code 60", lang="mn", theme="light", **dict(pages, screen=(1500, 1150)))
    add("page-app-en-dark-1.1x", "app", scale=1.1, font="M PLUS 2", mono="Mplus Code 60", lang="en", **dict(pages, screen=(1500, 1150)))
    add("clean-page-mail-si-1x", "mail", clean=True, font="Noto Serif Sinhala", mono="Mplus Code 60", lang="si", theme="light", **pages)
    add("clean-page-chat-yo-1x", "chat", clean=True, font="Roboto Condensed", mono="Monoisome", lang="yo", theme="light", **dict(pages, screen=(1500, 1000)))
    fx = dict(program="firefox", screen=(1440, 1000))
    add("firefox-chat-en-1.25x", "chat", scale=1.25, font="M PLUS 1", mono="Linux Libertine Mono O", lang="en", theme="light", **dict(fx, screen=(1500, 1000)))
    add("firefox-app-uz-1x", "app", font="Roboto Condensed", mono="M PLUS 1 Code", lang="uz", theme="light", **dict(fx, screen=(1500, 1150)))
    add("firefox-mail-lo-1.1x", "mail", scale=1.1, font="Noto Serif Lao", mono="Mplus Code 60", lang="lo", theme="light", **fx)
    qt = dict(program="qt", screen=(1300, 820))
    add("qt-grid-mn-light", "grid", font="Roboto Condensed", px=14, lang="mn", theme="light", **qt)
    add("qt-grid-uz-dark-1.25x", "grid", font="Linux Libertine O", px=14, scale=1.25, lang="uz", **dict(qt, screen=(1450, 900)))
    add("qt-grid-mt-light-1.5x", "grid", font="M PLUS 2", px=13, scale=1.5, lang="mt", theme="light", **dict(qt, screen=(1550, 1000)))
    add("qt-grid-mt-dark", "grid", font="Roboto Condensed", px=15, lang="mt", **qt)
    add("qt-grid-uz-light", "grid", font="M PLUS 1", px=14, lang="uz", theme="light", **qt)
    add("clean-qt-grid-mn-dark", "grid", clean=True, font="Roboto Condensed", px=14, lang="mn", **qt)
    return plan


builder = heldout8.builder_for(page_html)


if __name__ == "__main__":
    sys.exit(corpus.main(shots, functools.partial(heldout3.build_one, content=Content, build=builder)))
