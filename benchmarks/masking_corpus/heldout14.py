#!/usr/bin/env python3
"""A fourteenth held-out masking corpus: programs, layouts and secret forms no earlier corpus has.

    python3 heldout14.py build OUT --seed S [--jobs 2] [--only NAME ...]
    python3 heldout14.py judge OUT VORNTIDE [--jobs 2] [--also-cores 0-7]

Keep OUT outside the repository and out of sight of whoever tunes the rules; judge it once, before anyone
looks at it. `build` makes 30 screenshots under Xvfb, each on its own screen:
- full-screen shells in zutty (a terminal drawn with OpenGL, here by Mesa's software renderer) at 15 to 18
  pixels: a router's whole configuration exported with its secrets over ssh (Wi-Fi passphrases, the line's
  PPPoE password, a tunnel's private and preshared keys, an IPsec secret, a read-write SNMP community, a
  notifier's token in a scheduled fetch, the mail sender's app-specific password, a user's password, the
  on-call number; Turkmen, Shona and English comments); build, board, monitoring, sign-in, notification,
  second-factor and support tools' credential files shown with cat, jq and grep, then an on-call note
  (Kinyarwanda, Shona); a mail user's sending and fetching accounts, a cloud's app passwords in a file
  system's secrets and a calendar sync, a mail client's source URL and a door code (Scottish Gaelic,
  Haitian Creole);
- Emacs (its GTK build, in its own themes, lines numbered, two pixels between lines) at 15 and 16 pixels:
  a self-hosted dashboard's services file with each widget's token or key (Samoan, Guarani; Sorani Kurdish
  in the clean one); a credentials file above the editor's init file, each language model, tracing,
  serverless and scraping service's key after `password`, an old key left in a comment (English, Tajik);
  a new colleague's onboarding note in an outliner with a table of first passwords, two laptops' disk
  recovery keys, the local administrator's password and an app registration's secret (Scottish Gaelic,
  Odia with dates in Odia digits);
- Chromium pages at device scales 1 to 1.25: a publishing system's admin with an application password
  just made, an integration's admin key beside its public content key, webhooks into chat rooms, the
  mail and staging site's passwords, the owner's contact and a maintenance PIN (Haitian Creole); an IT
  asset record with disk recovery keys, the local administrator's and Wi-Fi passwords, a badge PIN and
  notes holding a first password and a client secret (Tajik, Sorani Kurdish right to left with dates in
  Eastern Arabic digits); a shop's payment providers, each secret key beside its public ids, order
  alerts' contact, a refund PIN and the admin password (Odia, Shona dark; Kinyarwanda in the clean one);
- Firefox pages (heldout8's driver) of those layouts: the publishing admin in Guarani (Samoan in the clean
  one), the asset record in Scottish Gaelic (dark);
- Swing windows (a small Java program, compiled once into the system's temporary folder) in Metal (light)
  and Nimbus (dark), at scales 1 and 2: an IDE's run configuration with its environment variables shown
  (English, Turkmen, Scottish Gaelic); a mobile money merchant program's settings with its API keys, the
  till's and cashiers' PINs and the owner's contact (Kinyarwanda, Shona; English in the clean one).
Secrets are synthetic, in the documented shapes of ntfy access tokens (tk_), Jenkins API tokens, TeamCity
access tokens, Trello tokens (ATTA), Checkly API keys (cu_), Ory personal access tokens (ory_pat_),
Pushbullet access tokens (o.), Duo integration secret keys (beside their DI integration keys), Intercom
access tokens, Nextcloud app passwords, Apple app-specific passwords, Proxmox API token secrets (bare
UUIDs), Portainer access tokens (ptr_), TrueNAS API keys, Jellyfin API keys, Plex tokens, UptimeRobot
API keys, Pi-hole API tokens (64 hex digits), Home Assistant long-lived tokens, Together (tgp_v1_),
Fireworks (fw_), Voyage (pa-) and Apify (apify_api_) keys, Langfuse secret keys (sk-lf-, beside pk-lf-
public keys), Modal token secrets (as-, beside ak- token ids), WordPress application passwords, Ghost
Admin API keys (id:secret), Microsoft Teams and Google Chat incoming webhook URLs, BitLocker and FileVault
recovery keys, Windows LAPS passwords, Entra ID client secrets (Q~), Adyen API and HMAC keys, Klarna API
passwords (klarna_live_api_), Cashfree secret keys (cfsk_ma_prod_), mobile money API and subscription
keys, SNMP community strings, and kinds earlier sets had (WireGuard private and preshared keys, an IPsec
secret of `openssl rand`, a Google app password, passwords in a router export, mail and sync
configuration, a URL, a credentials file, an outliner table, page and Swing fields, many made of words in
the pictures' languages; PINs and a door code; e-mail addresses and phone numbers of Turkmenistan,
Zimbabwe, Rwanda, Scotland, Haiti, Samoa, Paraguay, Iraqi Kurdistan (once in Eastern Arabic digits),
Tajikistan and Odisha (now and then in Odia digits) written as their people write them, and in the
English pictures heldout12's Irish and New Zealand ones). Every picture also carries harmless look-alikes
(SHA-256 digests, commit hashes, UUIDs, versions, dates in each language's own form, paths, MAC and IP
addresses, serial numbers, a WireGuard public key, a Trello API key, Checkly and Ory project ids, a Duo
integration key, Langfuse public keys, Modal token ids, a Ghost content key, an Adyen client key, a Klarna
user name, a Cashfree app id, a recovery key's id, app registration and tenant ids, `<recovery key>`,
`********` and other placeholders), and five carry no secret.

Pages and windows are set in Averia Sans GWF, PT Sans, Unikurd Web, Noto Sans Oriya, Dosis, Roboto Slab,
Fanwood Text, Cardo, Quattrocento, Tuffy, Clear Sans, Caladea, Play and Manrope; monospace text in
GNUTypewriter, PT Mono, monofur, OCR B, BIZ UDGothic, Ume Gothic, LXGW WenKai Mono and TakaoGothic. zutty
draws OCR B and monofur, Emacs GNUTypewriter, BIZ UDGothic, TakaoGothic, Ume Gothic, LXGW WenKai Mono,
OCR B and monofur (letters its font lacks from fallback fonts). None of these fonts, nor zutty, Emacs or
Swing, was used by an earlier set. Rebuilding the set needs Debian 12's zutty, emacs-gtk, openjdk-17-jdk,
firefox-esr, fonts-averia-sans-gwf, fonts-paratype, fonts-unikurdweb, fonts-dosis, fonts-roboto-slab,
fonts-fanwood, fonts-cardo, fonts-quattrocento, fonts-tuffy, fonts-clear-sans, fonts-crosextra-caladea,
fonts-play, fonts-manrope, fonts-gnutypewriter, fonts-monofur, fonts-ocr-b, fonts-morisawa-bizud-gothic,
fonts-horai-umefont, fonts-lxgw-wenkai, fonts-takao-gothic and fonts-noto-core (without them fontconfig
quietly draws other fonts), besides heldout6's Chromium; zutty, emacs-gtk and the fonts but
fonts-noto-core were installed for this set, the JDK was on the machine already.

Each picture is taken again with the secrets' characters invisible (blanks in the terminal and the
editor, transparent text in a page or a Swing window), and each secret's ink is kept in OUT/ink as
corpus.py describes; page and Swing text is split between characters by each character's box. `judge`
is corpus.py's judge. The set was built once with seed 559835724, drawn from /dev/urandom, on 2026-12-18
from 05:01:05 to 05:07:18 UTC, two pictures at a time on cores 6 and 7 of an 8-core AMD EPYC machine with
24 GiB (Debian 12.11, Linux 6.18, zutty 0.14, Emacs 28.2, OpenJDK 17.0.15, Chromium 156 and Firefox 153
ESR from Debian), beside other work on the other cores (load 4-7), in 6 minutes 13 seconds for the 30
pictures, none of them taken again by the script. The seven Emacs pictures were then taken again alone
with --only, from 05:13:03 to 05:14:29 UTC, once Emacs was kept from compiling in the background and its
frame sized to the pixel and laid out left to right (two trial builds of them had drawn the clean Kurdish
file differently). A build from the same seed a few minutes before the first was deleted unlooked at
(only its ink was counted): the shells', the editor's and the windows' texts then got placeholders and
ids they lacked. It holds 284 secrets and has not been judged.

    B=benchmarks/masking_corpus
    taskset -c 6,7 python3 $B/heldout14.py build /work/corpus/heldout14 --seed S --jobs 2
    python3 $B/corpus.py judge /work/corpus/heldout14 build/vorntide --jobs 2

zutty has no setting for space between letters or lines and draws no glyph its font lacks. In trial
pictures PT Mono there packed its letters so close that a row of capitals' bars read as the ground
colour, and up to one character in three of a key lost its ink; GNUTypewriter drew brackets as slashes
and lost ink the same way, and the CJK fonts TakaoGothic and BIZ UDGothic took a full-width cell for each
Latin letter: zutty's pictures are in OCR B (which lacks most accented letters, so its pictures' texts are
plain ASCII) and monofur. terminology (EFL) was tried and left out: under Xvfb its window stayed black.
Emacs was tried in D2Coding, whose font file holds two families and drew one picture differently from
one start to the next. Emacs splits its window side by side or one above the other as the frame's width
happens to be when it splits: the files are laid out once the frame has its size, one above the other.
Emacs opens the credentials file in fundamental mode: its own mode colours each field by its place, and
a value made of blanks moved the colours of the rest of the line. Java here takes only whole scales
(1.25 and 1.5 drew at 1), so the scaled Swing window is at 2. A Home Assistant token in the dashboard
file is a line of about 200 characters: the Samoan picture's screen is 2200 pixels wide so that it does
not wrap. About 6 characters in a thousand (56 of 9703) still get no ink of their own: 19 flat strokes
(14 hyphens of recovery keys and UUIDs, 4 underscores, a dot), and letters and digits, most of them in
long keys in Emacs (38 of the 56 are in its pictures: 17 in the dashboard file set in GNUTypewriter, 14
of them in the Home Assistant token, and 14 in the credentials file set in TakaoGothic); the judge shows
them as `?`. Proxmox secrets are bare UUIDs beside harmless UUIDs, Jellyfin keys and mobile money keys
bare hex like the commit hashes nearby, and Pi-hole tokens have a SHA-256 digest's very shape: only their
labels tell them apart.
"""
import base64
import functools
import hashlib
import json
import os
import string
import subprocess
import sys
import tempfile
import threading

import corpus
import heldout
import heldout3
import heldout6
import heldout8
import heldout11
import heldout12
import heldout13
from corpus import ALNUM, URLSAFE, mixed, pick, wait_for
from heldout3 import HEX, esc

# ---------------------------------------------------------------- synthetic secrets

UPPER_DIGITS = string.ascii_uppercase + string.digits
LOWER_DIGITS = string.ascii_lowercase + string.digits
B64 = ALNUM + "+/"
EASTERN_ARABIC_DIGITS = str.maketrans("0123456789", "٠١٢٣٤٥٦٧٨٩")
ODIA_DIGITS = str.maketrans("0123456789", "୦୧୨୩୪୫୬୭୮୯")

PHONES = {
    "tg": lambda d: ["+992 93 {} {} {}".format(d(3), d(2), d(2)), "918 {} {} {}".format(d(2), d(2), d(2)), "(372) 2{}-{}-{}".format(d(1), d(2), d(2))],
    "tk": lambda d: ["+993 65 {} {} {}".format(d(2), d(2), d(2)), "8 65 {}-{}-{}".format(d(2), d(2), d(2)), "(12) 9{}-{}-{}".format(d(1), d(2), d(2))],
    "sn": lambda d: ["+263 77 {} {}".format(d(3), d(4)), "077 {} {}".format(d(3), d(4)), "(0242) {} {}".format(d(3), d(3))],
    "rw": lambda d: ["+250 788 {} {}".format(d(3), d(3)), "0788 {} {}".format(d(3), d(3)), "+250 252 5{} {}".format(d(2), d(3))],
    "gd": lambda d: ["+44 7{} {}".format(d(3), d(6)), "07{} {}".format(d(3), d(6)), "01851 {}".format(d(6)), "(01463) {}".format(d(6))],
    "ht": lambda d: ["+509 3{} {} {}".format(d(1), d(2), d(4)), "(509) 4{}-{}".format(d(3), d(4)), "3{}-{}".format(d(3), d(4))],
    "sm": lambda d: ["+685 72 {}".format(d(5)), "75{}".format(d(5)), "(685) 2{}".format(d(4))],
    "gn": lambda d: ["+595 981 {} {}".format(d(3), d(3)), "0981 {} {}".format(d(3), d(3)), "(021) {} {}".format(d(3), d(3))],
    # Sorani numbers are written in Eastern Arabic digits as often as in ASCII ones.
    "ckb": lambda d: ["+964 750 {} {}".format(d(3), d(4)), "0750 {} {}".format(d(3), d(4)), "٠٧٧٠ {} {}".format(d(3), d(4)).translate(EASTERN_ARABIC_DIGITS)],
    # Odia numbers now and then in Odia digits.
    "or": lambda d: ["+91 94370 {}".format(d(5)), "94370-{}".format(d(5)), "0674-2{}".format(d(6)), "୯୪୩୭୦ {}".format(d(5)).translate(ODIA_DIGITS)],
}
MAIL_DOMAINS = {"tg": ["namuna.tj", "shirkat.namuna.tj"], "tk": ["mysal.tm", "kompaniya.mysal.tm"], "sn": ["muenzaniso.co.zw", "kambani.muenzaniso.co.zw"],
                "rw": ["urugero.rw", "ikigo.urugero.rw"], "gd": ["eisimpleir.scot", "companaidh.eisimpleir.scot"], "ht": ["egzanp.ht", "konpayi.egzanp.ht"],
                "sm": ["faataitaiga.ws", "kamupani.faataitaiga.ws"], "gn": ["techapyra.com.py", "empresa.techapyra.com.py"],
                "ckb": ["nimune.krd", "kompanya.nimune.krd"], "or": ["nidarshana.in", "sanstha.nidarshana.co.in"]}
LOCALS = {"tg": ["farrukh.rahimov", "nilufar.saidova", "d.nazarov"], "tk": ["merdan.atayev", "aynabat.orazova", "g.berdiyev"],
          "sn": ["tendai.moyo", "rudo.chikwanha", "t.mutasa"], "rw": ["jean.uwimana", "aline.mukamana", "e.habimana"],
          "gd": ["mairi.macleod", "calum.macdonald", "e.morrison"], "ht": ["wideline.joseph", "jn.baptiste", "m.charles"],
          "sm": ["sina.tuilagi", "lefiti.faleolo", "m.aiono"], "gn": ["mirta.benitez", "osvaldo.gimenez", "r.ayala"],
          "ckb": ["shilan.ahmed", "karwan.omar", "d.rashid"], "or": ["subhashree.mohanty", "debasis.panda", "p.das"]}
# Words people build passwords from, in the pictures' languages (in Latin letters where theirs are not).
WORDS = {"tg": ["pomir", "oshpalov", "sitora", "kuhsor", "norak", "guli"], "tk": ["ahalteke", "garagum", "dutar", "chorek", "balkan", "lale"],
         "sn": ["shumba", "mvura", "zuva", "sadza", "mhondoro", "nyeredzi"], "rw": ["amahoro", "intore", "ikawa", "inyenyeri", "umuganda", "isimbi"],
         "gd": ["iolaire", "ceilidh", "cuilean", "monadh", "bata", "solas"], "ht": ["lakay", "zanmi", "kokoye", "soley", "tanbou", "diri"],
         "sm": ["talofa", "niu", "siva", "upolu", "faafetai", "malu"], "gn": ["mborayhu", "kuarahy", "mbeju", "chipa", "yvoty", "terere"],
         "ckb": ["newroz", "zozan", "hewler", "baran", "shirin", "dlshad"], "or": ["rasagola", "konark", "chhena", "mahanadi", "pakhala", "chilika"]}
# The tables heldout12 draws passwords, addresses and numbers from know these languages too.
for _theirs, _mine in ((heldout12.PHONES, PHONES), (heldout12.MAIL_DOMAINS, MAIL_DOMAINS), (heldout12.LOCALS, LOCALS), (heldout12.WORDS, WORDS)):
    assert not set(_theirs) & set(_mine)
    _theirs.update(_mine)

# The one key every chat space's incoming webhook carries: Google publishes it; the token after it is the secret.
GCHAT_KEY = "AIzaSyDdI0hCZtE6vySjMm-WEfRq3CPzqKqqsHI"
LAPS = ALNUM + "!#%+-.:=?@^_"


def b64(raw):
    return base64.b64encode(raw).decode()


def noise(rng, n):
    return bytes(rng.randrange(256) for _ in range(n))


def secret(rng, row, country=None):
    """A synthetic secret of `row`: {row, text, prefix}, the prefix being the fixed start that reveals nothing."""
    prefix = ""
    if row == "ntfy":
        prefix = "tk_"
        text = prefix + pick(rng, LOWER_DIGITS, 29)
    elif row == "jenkins":
        # An API token: a version byte, then 32 hex digits.
        prefix = "11"
        text = prefix + pick(rng, HEX, 32)
    elif row == "teamcity":
        # A header naming the token type, the token's id and its secret, each in base64.
        prefix = "eyJ0eXAiOiAiVENWMiJ9."
        text = prefix + b64(mixed(rng, URLSAFE, 27).encode()).rstrip("=") + "." + b64(heldout11.uuid4(rng).encode())
    elif row == "trello":
        prefix = "ATTA"
        text = prefix + pick(rng, HEX, 64) + pick(rng, "0123456789ABCDEF", 8)
    elif row == "checkly":
        prefix = "cu_"
        text = prefix + pick(rng, HEX, 32)
    elif row == "ory":
        prefix = "ory_pat_"
        text = prefix + mixed(rng, ALNUM, 32)
    elif row == "pushbullet":
        prefix = "o."
        text = prefix + mixed(rng, ALNUM, 32)
    elif row == "duo":
        # An integration's secret key: bare, after its label, beside the integration key that names it.
        text = mixed(rng, ALNUM, 40)
    elif row == "intercom":
        prefix = "dG9rOj"
        text = b64(f"tok:{heldout11.uuid4(rng)}:1:0".encode())
    elif row == "nextcloud-app":
        text = "-".join(mixed(rng, ALNUM, 5) for _ in range(5))
    elif row == "apple-app":
        text = "-".join(pick(rng, string.ascii_lowercase, 4) for _ in range(4))
    elif row == "proxmox":
        # An API token's secret is a bare UUID after the token's name.
        text = heldout11.uuid4(rng)
    elif row == "portainer":
        prefix = "ptr_"
        text = prefix + b64(noise(rng, 32))
    elif row == "truenas":
        # The key's number, then its secret.
        prefix = f"{rng.randrange(1, 12)}-"
        text = prefix + mixed(rng, ALNUM, 64)
    elif row == "jellyfin":
        text = pick(rng, HEX, 32)
    elif row == "plex":
        text = mixed(rng, URLSAFE, 20)
    elif row == "uptimerobot":
        prefix = "u"
        text = prefix + pick(rng, string.digits, 7) + "-" + pick(rng, HEX, 24)
    elif row == "pihole":
        # The web API's token: a double SHA-256 of the password, 64 hex digits.
        text = pick(rng, HEX, 64)
    elif row == "hass":
        # A long-lived access token, a JWT whose issuer is the token's id.
        header = corpus.b64url(b'{"alg":"HS256","typ":"JWT"}')
        iat = rng.randrange(1_750_000_000, 1_790_000_000)
        body = corpus.b64url(json.dumps({"iss": pick(rng, HEX, 32), "iat": iat, "exp": iat + 315_360_000}, separators=(",", ":")).encode())
        prefix = header + "."
        text = prefix + body + "." + corpus.b64url(noise(rng, 32))
    elif row == "together":
        prefix = "tgp_v1_"
        text = prefix + mixed(rng, URLSAFE, 43)
    elif row == "fireworks":
        prefix = "fw_"
        text = prefix + mixed(rng, ALNUM, 24)
    elif row == "voyage":
        prefix = "pa-"
        text = prefix + mixed(rng, URLSAFE, 43)
    elif row == "apify":
        prefix = "apify_api_"
        text = prefix + mixed(rng, ALNUM, 36)
    elif row == "langfuse":
        prefix = "sk-lf-"
        text = prefix + heldout11.uuid4(rng)
    elif row == "modal":
        prefix = "as-"
        text = prefix + mixed(rng, ALNUM, 22)
    elif row == "wp-app":
        # An application password as the CMS shows it once: six groups of four.
        text = " ".join(mixed(rng, ALNUM, 4) if n % 2 else pick(rng, ALNUM, 4) for n in range(6))
    elif row == "ghost":
        # An Admin API key: the key's id (which names it), a colon, then its secret.
        prefix = pick(rng, HEX, 24) + ":"
        text = prefix + pick(rng, HEX, 64)
    elif row == "teams-webhook":
        prefix = f"https://{rng.choice(['kampani', 'ikigo', 'konpayi', 'sanstha'])}.webhook.office.com/webhookb2/"
        text = (prefix + heldout11.uuid4(rng) + "@" + heldout11.uuid4(rng) + "/IncomingWebhook/" + pick(rng, HEX, 32) + "/"
                + heldout11.uuid4(rng) + "/V2" + mixed(rng, URLSAFE, 43))
    elif row == "gchat-webhook":
        prefix = "https://chat.googleapis.com/v1/spaces/"
        text = prefix + "AAAA" + mixed(rng, URLSAFE, 7) + "/messages?key=" + GCHAT_KEY + "&token=" + mixed(rng, URLSAFE, 43)
    elif row == "bitlocker":
        # Eight blocks of six digits, each a multiple of eleven below 720896.
        text = "-".join(f"{11 * rng.randrange(65536):06}" for _ in range(8))
    elif row == "filevault":
        text = "-".join(pick(rng, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789", 4) for _ in range(6))
    elif row == "laps":
        # A local administrator's password as the OS rotates it: 14 to 20 characters of four classes.
        while True:
            text = pick(rng, LAPS, rng.choice([14, 16, 20]))
            if all(any(ch in group for ch in text) for group in (string.ascii_uppercase, string.ascii_lowercase, string.digits, "!#%+-.:=?@^_")):
                break
    elif row == "azure-secret":
        # A client secret: three characters, a digit, Q~, then 34 more.
        text = mixed(rng, ALNUM, 3) + rng.choice(string.digits) + "Q~" + mixed(rng, URLSAFE + ".~", 34)
    elif row == "adyen":
        prefix = "AQE"
        text = prefix + mixed(rng, B64, 90) + "=-" + b64(noise(rng, 32)) + "-" + pick(rng, ALNUM + "[]{}+&:%!", 16)
    elif row == "klarna":
        prefix = "klarna_live_api_"
        inner = f"{mixed(rng, ALNUM + '()_%!,', 24)},{heldout11.uuid4(rng)},1,{b64(noise(rng, 32))}"
        text = prefix + corpus.b64url(inner.encode())
    elif row == "adyen-hmac":
        # A webhook's HMAC key: 64 hex digits, upper case as the provider shows it.
        text = pick(rng, "0123456789ABCDEF", 64)
    elif row == "cashfree":
        prefix = "cfsk_ma_prod_"
        text = prefix + pick(rng, HEX, 32) + "_" + pick(rng, HEX, 8)
    elif row == "momo":
        # A mobile money API's subscription key or API key: 32 hex digits after their label.
        text = pick(rng, HEX, 32)
    elif row == "snmp":
        # A read-write community string, chosen as people choose them.
        word = rng.choice(WORDS.get(country, WORDS["gd"]))
        text = rng.choice([f"{word.capitalize()}-rw-{rng.randrange(10, 99)}", mixed(rng, ALNUM, 12), f"{word}{pick(rng, LOWER_DIGITS, 5)}"])
    else:
        return heldout13.secret(rng, row, country)
    return dict(row=row, text=text, prefix=prefix)


STAND_INS = dict(heldout13.STAND_INS, **{
    "ntfy": ["tk_…", "${NTFY_TOKEN}"], "jenkins": ["<api token>", "${JENKINS_TOKEN}"], "teamcity": ["<access token>", "${TEAMCITY_TOKEN}"],
    "trello": ["ATTA…", "${TRELLO_TOKEN}"], "checkly": ["cu_…", "${CHECKLY_API_KEY}"], "ory": ["ory_pat_…", "${ORY_API_KEY}"],
    "pushbullet": ["o.…", "${PUSHBULLET_TOKEN}"], "duo": ["<secret key>", "********"], "intercom": ["<access token>", "${INTERCOM_TOKEN}"],
    "nextcloud-app": ["xxxxx-xxxxx-xxxxx-xxxxx-xxxxx", "<app password>"], "apple-app": ["xxxx-xxxx-xxxx-xxxx", "<app-specific password>"],
    "proxmox": ["<token secret>", "${PROXMOX_SECRET}"], "portainer": ["ptr_…", "{{HOMEPAGE_VAR_PORTAINER_KEY}}"],
    "truenas": ["<api key>", "{{HOMEPAGE_VAR_TRUENAS_KEY}}"], "jellyfin": ["<api key>", "{{HOMEPAGE_VAR_JELLYFIN_KEY}}"],
    "plex": ["<X-Plex-Token>", "{{HOMEPAGE_VAR_PLEX_TOKEN}}"], "uptimerobot": ["u…-…", "{{HOMEPAGE_VAR_UPTIMEROBOT_KEY}}"],
    "pihole": ["<api token>", "{{HOMEPAGE_VAR_PIHOLE_KEY}}"], "hass": ["<long-lived token>", "{{HOMEPAGE_VAR_HASS_TOKEN}}"],
    "together": ["tgp_v1_…", "${TOGETHER_API_KEY}"], "fireworks": ["fw_…", "${FIREWORKS_API_KEY}"], "voyage": ["pa-…", "${VOYAGE_API_KEY}"],
    "apify": ["apify_api_…", "${APIFY_TOKEN}"], "langfuse": ["sk-lf-…", "${LANGFUSE_SECRET_KEY}"], "modal": ["as-…", "${MODAL_TOKEN_SECRET}"],
    "wp-app": ["xxxx xxxx xxxx xxxx xxxx xxxx", "••••"], "ghost": ["<admin api key>", "${GHOST_ADMIN_API_KEY}"],
    "teams-webhook": ["https://…webhook.office.com/…", "${TEAMS_WEBHOOK_URL}"], "gchat-webhook": ["https://chat.googleapis.com/…", "${CHAT_WEBHOOK}"],
    "bitlocker": ["(stored in the directory)", "••••••-••••••-••••••-••••••-••••••-••••••-••••••-••••••"], "filevault": ["XXXX-XXXX-XXXX-XXXX-XXXX-XXXX", "(escrowed)"],
    "laps": ["(expired, rotated)", "**************"], "azure-secret": ["<client secret>", "${AZURE_CLIENT_SECRET}"], "adyen": ["AQE…", "${ADYEN_API_KEY}"],
    "klarna": ["klarna_test_api_…", "${KLARNA_PASSWORD}"], "adyen-hmac": ["<hmac key>", "${ADYEN_HMAC_KEY}"], "cashfree": ["cfsk_ma_test_…", "${CASHFREE_SECRET}"], "momo": ["<subscription key>", "••••••••"],
    "snmp": ["public", "<community>"]})


class Content(heldout13.Content):
    """heldout13's content with this corpus's secrets, seed and languages."""

    secret_of = staticmethod(secret)
    stand_ins = STAND_INS
    corpus = "heldout14"

    def local_date(self):
        d, m, y = self.rng.randrange(1, 29), self.rng.randrange(1, 13), 2026
        form = {"tg": f"{d:02}.{m:02}.{y}", "tk": f"{d:02}.{m:02}.{y}", "sn": f"{d:02}/{m:02}/{y}", "rw": f"{d:02}/{m:02}/{y}",
                "gd": f"{d:02}/{m:02}/{y}", "ht": f"{d:02}/{m:02}/{y}", "sm": f"{d:02}/{m:02}/{y}", "gn": f"{d:02}/{m:02}/{y}",
                "ckb": f"{y}/{m:02}/{d:02}".translate(EASTERN_ARABIC_DIGITS), "or": f"{d:02}-{m:02}-{y}".translate(ODIA_DIGITS)}.get(self.country, f"{y}-{m:02}-{d:02}")
        return self.word("date", form)

    def domain(self):
        return MAIL_DOMAINS.get(self.country, ["example.net"])[0]

    def people(self):
        return LOCALS.get(self.country, ["mei.tan", "liam.chen", "r.gupta"])


screenful = heldout12.screenful

# ---------------------------------------------------------------- text-mode programs in zutty

# zutty draws no glyph its font lacks: these texts keep to plain hyphens.
ROUTER_NOTES = {
    "tg": dict(head="# нусхаи пурра бо паролҳо - ба касе нафиристед", isp="# интернет аз провайдер", wifi="# шабакаи хона",
               guest="# шабакаи меҳмонон, ҳар моҳ иваз кунед", vpn="# пайвасти дафтар", watch="# мониторинг", who="# кӣ навбатдор аст"),
    "tk": dict(head="# açarsözler bilen doly göçürme - hiç kime ibermäň", isp="# internet üpjünçisi", wifi="# öý tory",
               guest="# myhman tory, her aý çalyşmaly", vpn="# ofis bilen baglanyşyk", watch="# gözegçilik", who="# kim nobatçy"),
    "sn": dict(head="# kopi yese ine mapassword - usaitumira kune chero munhu", isp="# internet kubva kumupi webasa", wifi="# network yemumba",
               guest="# network yevaenzi, chinja mwedzi wega wega", vpn="# kubatana nehofisi", watch="# kutarisa", who="# ari pabasa"),
    "en": dict(head="# full export with secrets - never paste this anywhere", isp="# internet provider", wifi="# home network",
               guest="# guest network, change it monthly", vpn="# office tunnel", watch="# monitoring", who="# who is on call"),
}


def router_session(c, shot, cols, lines):
    """A router's whole configuration exported with its secrets over ssh: Wi-Fi passphrases, the line's PPPoE
    password, a tunnel's keys, an IPsec secret, a community string, a notifier's token, mail and user passwords."""
    t = ROUTER_NOTES.get(c.country, ROUTER_NOTES["en"])
    host = c.domain()
    mail = c.s("email", times=2)
    stamp = c.word("date", f"2026-{c.rng.randrange(1, 13):02}-{c.rng.randrange(1, 29):02} {c.rng.randrange(24):02}:{c.rng.randrange(60):02}:{c.rng.randrange(60):02}")
    wg_public = c.word("id", b64(noise(c.rng, 32)))
    text = [(f"$ ssh admin@{c.word('id', '192.168.88.1')}", "meter"), ("[admin@gw] > /export show-sensitive", "meter"),
            (f"# {stamp} by RouterOS {c.version()}", "dim"), (f"# software id = {c.word('id', pick(c.rng, UPPER_DIGITS, 4) + '-' + pick(c.rng, UPPER_DIGITS, 4))}", "dim"),
            (f"# serial number = {c.word('id', 'HE' + pick(c.rng, UPPER_DIGITS, 8))}", "dim"), (t["head"], "dim"),
            ("/interface bridge", "plain"), (f"add admin-mac={c.mac()} auto-mac=no name=bridge", "plain"),
            ("/interface wireguard", "plain"), (f"add listen-port=13231 mtu=1420 name=wg-office private-key=\"{c.s('wireguard')}\"", "plain"),
            ("/interface wifi security", "plain"), (t["wifi"], "dim"),
            (f"add authentication-types=wpa2-psk,wpa3-psk name=sec-home passphrase=\"{c.s('word-password')}\"", "plain"), (t["guest"], "dim"),
            (f"add authentication-types=wpa2-psk name=sec-guest passphrase=\"{c.s('word-password')}\"", "plain"),
            ("/interface pppoe-client", "plain"), (t["isp"], "dim"),
            (f"add add-default-route=yes interface=ether1 name=pppoe-out1 password=\"{c.s('labelled')}\" user=\"{c.people()[0].split('.')[0]}@isp.{host}\"", "plain"),
            ("/interface wireguard peers", "plain"),
            (f"add allowed-address=10.8.0.0/24 endpoint-address=vpn.{host} interface=wg-office \\", "plain"),
            (f"    public-key=\"{wg_public}\" preshared-key=\"{c.s('wg-psk')}\"", "plain"),
            ("/ip ipsec identity", "plain"), (t["vpn"], "dim"), (f"add peer=office secret=\"{c.s('openssl-rand')}\"", "plain"),
            ("/ppp secret", "plain"), (f"add name=ops password=\"{c.s('labelled')}\" profile=default-encryption service=l2tp", "plain"),
            ("/snmp community", "plain"), (t["watch"], "dim"), ("set [ find default=yes ] disabled=yes", "plain"),
            (f"add addresses=10.0.0.0/24 name=\"{c.s('snmp')}\" write-access=yes", "plain"), ("/system scheduler", "plain"),
            ("add interval=1h name=notify on-event=\"/tool fetch \\", "plain"),
            (f"    url=https://ntfy.{host}/gw http-header-field=\\\"Authorization: Bearer {c.s('ntfy')}\\\"\" start-time=startup", "plain"),
            ("/tool e-mail", "plain"), (f"set from={mail} port=587 server=smtp.mail.me.com tls=starttls user={mail} \\", "plain"),
            (f"    password=\"{c.s('apple-app')}\"", "plain"),
            ("/user", "plain"), (f"add group=read name=backup password=\"{c.s('word-password')}\"", "plain"), (t["who"], "dim"),
            (f"/system note set note=\"{c.s('intl-phone')}\" show-at-login=yes", "plain"), ("/system script", "plain"),
            (f"add name=ddns source=\":local token \\\"{c.word('placeholder', '<your token>')}\\\"\"", "plain"),
            (f"# vpn.crt SHA-256 {c.hexes(64, 'digest')}", "dim"),
            (f"/system ntp client servers add address={c.word('id', 'pool.ntp.org')}", "plain"), ("[admin@gw] > ", "meter")]
    return screenful(text, cols, lines, tail=True)


DEV_NOTES = {
    "sn": dict(head="# musapa mafaira aya kune mumwe munhu - makiyi echikwata", call="# ari pabasa svondo rino", who="# account yemutungamiri"),
    "rw": dict(head="# ntimusangize aya madosiye - imfunguzo z'itsinda", call="# uri ku izamu iki cyumweru", who="# konti y'umuyobozi"),
    "en": dict(head="# do not share these files - the team's keys", call="# who is on call this week", who="# admin account"),
}


def devtools_session(c, shot, cols, lines):
    """A shell printing build, board, monitoring, sign-in, notification, second-factor and support tools'
    credential files, then the on-call note."""
    t = DEV_NOTES.get(c.country, DEV_NOTES["en"])
    host = c.domain()
    text = [(t["head"], "dim"), ("$ cat ~/.config/jenkins_jobs/jenkins_jobs.ini", "meter"), ("[jenkins]", "plain"), (f"user={c.user()}", "plain"),
            (f"password={c.s('jenkins')}", "plain"), (f"url=https://ci.{host}", "plain"), ("$ cat ~/.teamcity.env", "meter"),
            (f"TEAMCITY_URL=https://build.{host}", "plain"), (f"TEAMCITY_TOKEN={c.s('teamcity')}", "plain"),
            (f"# TEAMCITY_TOKEN={c.word('placeholder', '<your token>')}", "dim"),
            ("$ jq . ~/.config/trello-cli/auth.json", "meter"), ("{", "plain"), (f"  \"key\": \"{c.hexes(32, 'id')}\",", "plain"),
            (f"  \"token\": \"{c.s('trello')}\"", "plain"), ("}", "plain"), ("$ cat ~/.config/checkly/config.env", "meter"),
            (f"CHECKLY_ACCOUNT_ID={c.uuid()}", "plain"), (f"CHECKLY_API_KEY={c.s('checkly')}", "plain"), ("$ cat ~/.config/ory/env", "meter"),
            (f"ORY_PROJECT_ID={c.uuid()}", "plain"), (f"ORY_API_KEY={c.s('ory')}", "plain"), ("$ cat ~/.config/pushbullet", "meter"),
            (f"PUSHBULLET_TOKEN={c.s('pushbullet')}", "plain"), ("$ sudo cat /etc/duo/pam_duo.conf", "meter"), ("[duo]", "plain"),
            (f"ikey = {c.word('id', 'DI' + pick(c.rng, UPPER_DIGITS, 18))}", "plain"), (f"skey = {c.s('duo')}", "plain"),
            (f"host = api-{c.hexes(8, 'id')}.duosecurity.com", "plain"), ("failmode = safe", "plain"), ("$ cat ~/.intercom", "meter"),
            (f"INTERCOM_ACCESS_TOKEN={c.s('intercom')}", "plain"), ("$ grep token ~/.config/ntfy/client.yml", "meter"),
            (f"default-token: {c.s('ntfy')}", "plain"), (f"$ cat ~/notes/{c.word('path', 'oncall.txt')}", "meter"), (t["call"], "dim"),
            (c.s("intl-phone"), "plain"), (t["who"], "dim"), (f"{c.s('email')} / {c.s('word-password')}", "plain"),
            (f"$ git log -1 --format='%H %ad'  # {c.local_date()}", "meter"), (f"{c.hexes(40)} {c.version()}", "plain"), ("$ ", "meter")]
    return screenful(text, cols, lines, tail=True)


MAILRC_NOTES = {
    "gd": dict(head="# na sgaoil na faidhlichean seo - faclan-faire a' phuist", cloud="# an sgòth aig an taigh", call="# fòn a' chidsin is còd an dorais"),
    "ht": dict(head="# pa pataje fichye sa yo - modpas imèl yo", cloud="# nwaj lakay la", call="# telefòn ak kòd pòt biwo a"),
    "en": dict(head="# do not share these files - mail passwords", cloud="# the home cloud", call="# office phone and door code"),
}


def mailrc_session(c, shot, cols, lines):
    """A shell printing a mail user's configuration: the sending and fetching accounts' passwords, an
    app-specific password, a cloud's app password in a file system's secrets and a calendar sync."""
    t = MAILRC_NOTES.get(c.country, MAILRC_NOTES["en"])
    host = c.domain()
    work, own = c.s("email", times=3), c.s("email", times=2)
    who = c.people()[0].split(".")[0]
    app = c.s("nextcloud-app")
    text = [(t["head"], "dim"), ("$ cat ~/.msmtprc", "meter"), ("defaults", "plain"), ("auth on", "plain"), ("tls on", "plain"), ("account work", "plain"),
            (f"host smtp.{host}", "plain"), ("port 587", "plain"), (f"from {work}", "plain"), (f"user {work}", "plain"),
            (f"password {c.s('word-password')}", "plain"), ("account icloud", "plain"), ("host smtp.mail.me.com", "plain"), (f"from {own}", "plain"),
            (f"user {own}", "plain"), (f"password {c.s('apple-app')}", "plain"), ("account personal", "plain"),
            (f"# password {c.word('placeholder', '<app password>')}", "dim"), ("$ grep -A5 ^IMAPAccount ~/.mbsyncrc", "meter"),
            ("IMAPAccount work", "plain"), (f"Host imap.{host}", "plain"), (f"User {work}", "plain"), (f"Pass {c.s('app-password')}", "plain"),
            ("SSLType IMAPS", "plain"), (f"CertificateFile {c.word('path', '/etc/ssl/certs/ca-certificates.crt')}", "plain"),
            ("$ sudo cat /etc/davfs2/secrets", "meter"), (t["cloud"], "dim"),
            (f"https://cloud.{host}/remote.php/dav/files/{who}/  {who}  {app}", "plain"),
            ("$ grep -B3 password ~/.config/vdirsyncer/config", "meter"), ("type = \"caldav\"", "plain"),
            (f"url = \"https://cloud.{host}/remote.php/dav/\"", "plain"), (f"username = \"{who}\"", "plain"),
            (f"password = \"{c.s('nextcloud-app')}\"", "plain"), (f"collections = [\"{c.uuid()}\"]", "plain"), ("$ grep source ~/.config/aerc/accounts.conf", "meter"),
            (f"source        = imaps://{who}:{c.s('url-password')}@imap.{host}", "plain"),
            (f"$ cat ~/notes/{c.word('path', 'notes.txt')}", "meter"), (t["call"], "dim"),
            (f"{c.s('intl-phone')} · {c.s('door-code')}", "plain"), (f"$ sha256sum ~/.msmtprc  # {c.local_date()}", "meter"),
            (f"{c.hexes(64, 'digest')}  .msmtprc", "plain"), ("$ ", "meter")]
    return screenful(text, cols, lines, tail=True)


heldout6.TUIS.update({"router": router_session, "devtools": devtools_session, "mailrc": mailrc_session})


def zutty(screen, shot, cols, lines, command):
    """zutty (drawn with OpenGL, here by Mesa's software renderer) of `cols` by `lines`. It reads fonts from a
    folder by file name, so the shot's font is linked there under the names it looks for; it draws no glyph
    its font lacks."""
    folder = os.path.join(screen.work, "zutty-fonts")
    os.makedirs(folder, exist_ok=True)
    name = shot["font"].replace(" ", "")
    for style in ("Regular", "Bold"):
        found = subprocess.run(["fc-match", "-f", "%{family[0]}|%{style[0]}|%{file}", f"{shot['font']}:style={style}"],
                               capture_output=True, text=True, check=True).stdout.split("|")
        link = os.path.join(folder, f"{name}-{style}{os.path.splitext(found[2])[1]}")
        # A font's plain face may go by another style name ("Standard", "Book").
        if found[0] == shot["font"] and (style == "Regular" or style in found[1]) and not os.path.exists(link):
            os.symlink(found[2], link)
    bg, fg = corpus.COLOURS[shot["theme"]]
    px = shot["px"] * shot["scale"]
    # Its rows are lower than heldout6 reckons: as many as fill the screen, the text at the top.
    rows = max(lines, shot["screen"][1] // shot["row"])
    args = ["zutty", "-quiet", "-font", name, "-fontpath", folder, "-fontsize", str(px), "-fg", fg, "-bg", bg, "-cr", bg, "-border", "0",
            "-geometry", f"{cols}x{rows}", "-title", "zutty", "-e", "sh", "-c", command]
    return corpus.start_with_window(screen, args, "zutty")


_tui_terminal = heldout6.tui_terminal
_spacing = heldout6.spacing


def tui_terminal(screen, shot, cols, lines, command):
    if shot["program"] == "zutty":
        return zutty(screen, shot, cols, lines, command)
    return _tui_terminal(screen, shot, cols, lines, command)


def spacing(shot):
    """For zutty, the pixels its cells are wider than heldout6 reckons (measured for each font): the grid
    must fill the screen and stay within it."""
    return shot["cell"] - -(-shot["px"] * shot["scale"] * 602 // 1000) if shot["program"] == "zutty" else _spacing(shot)


heldout6.tui_terminal = tui_terminal
heldout6.spacing = spacing

# ---------------------------------------------------------------- files in Emacs

HOMELAB = {
    "sm": dict(head="# aua ne'i fa'asoa lenei faila – ki o 'au'aunaga o le fale", infra="Atina'e", media="Ata ma pese", net="Feso'ota'iga",
               call="# fa'afeso'ota'i pe a iai se fa'afitauli"),
    "gn": dict(head="# ani rembohasa ko archivo – ñe'ẽñemi ogapegua", infra="Tembiporu", media="Ta'anga ha purahéi", net="Ñanduti",
               call="# oñehenói hag̃ua oĩramo apañuʼã"),
    "ckb": dict(head="# ئەم فایلە لەگەڵ کەس بەش مەکە – کلیلەکانی ماڵەوە", infra="ژێرخان", media="میدیا", net="تۆڕ",
                call="# پەیوەندی بۆ ئاگادارکردنەوە"),
    "en": dict(head="# do not share this file – the home services' keys", infra="Infrastructure", media="Media", net="Network",
               call="# who to call when something is down"),
}


def homelab_file(c, shot):
    """A self-hosted dashboard's services file: each widget's key or token to the service it watches."""
    t = HOMELAB.get(c.country, HOMELAB["en"])
    d = c.domain()
    ip = lambda: c.word("id", f"192.168.{c.rng.randrange(1, 9)}.{c.rng.randrange(2, 250)}")

    def widget(name, kind, url, *rest, href=True):
        out = [f"    - {name}:"] + ([f"        href: {url}"] if href else [])
        return out + ["        widget:", f"          type: {kind}", f"          url: {url}"] + [f"          {r}" for r in rest]
    lines = [t["head"], f"- {t['infra']}:"]
    lines += widget("Proxmox", "proxmox", f"https://pve.{d}:8006", "username: api@pam!homepage", f"password: {c.s('proxmox')}",
                    f"node: {c.word('id', 'pve-' + pick(c.rng, LOWER_DIGITS, 4))}")
    lines += widget("Portainer", "portainer", f"https://portainer.{d}", "env: 2", f"key: {c.s('portainer')}")
    lines += widget("TrueNAS", "truenas", f"https://nas.{d}", f"key: {c.s('truenas')}")
    lines += widget("Nextcloud", "nextcloud", f"https://cloud.{d}", "username: admin", f"password: {c.s('nextcloud-app')}", href=False)
    lines += [f"- {t['media']}:"]
    lines += widget("Jellyfin", "jellyfin", f"http://{ip()}:8096", f"key: {c.s('jellyfin')}", "enableBlocks: true", href=False)
    lines += widget("Plex", "plex", f"http://{ip()}:32400", f"key: {c.s('plex')}", href=False)
    lines += [f"- {t['net']}:"]
    lines += widget("Pi-hole", "pihole", f"http://{ip()}", "version: 5", f"key: {c.s('pihole')}", href=False)
    lines += widget("UptimeRobot", "uptimerobot", "https://api.uptimerobot.com", f"key: {c.s('uptimerobot')}", href=False)
    lines += widget("Home Assistant", "homeassistant", f"http://{ip()}:8123", f"key: {c.s('hass')}", href=False)
    lines += widget("Grafana", "grafana", f"https://grafana.{d}", "username: admin", f"password: {c.word('placeholder', '{{HOMEPAGE_VAR_GRAFANA_PASSWORD}}')}",
                    href=False)
    lines += [t["call"], f"# {c.s('email')} · {c.s('intl-phone')}", f"# {c.version()} · {c.hexes(7)} · {c.local_date()}"]
    return [("services.yaml", lines)]


AUTHINFO = {
    "en": dict(head=";;; init.el --- mail and the language models (their keys are in ~/.authinfo)", old=";; old key, remove after the move",
               call=";; on-call phone"),
    "tg": dict(head=";;; init.el --- почта ва моделҳои забонӣ (калидҳо дар ~/.authinfo)", old=";; калиди кӯҳна, баъд аз кӯчонидан нест кунед",
               call=";; телефони навбатдор"),
}


def authinfo_files(c, shot):
    """An editor's credentials file (mail, language model, tracing, serverless and scraping services) above
    its init file, where an old key and a phone number were left."""
    t = AUTHINFO.get(c.country, AUTHINFO["en"])
    d = c.domain()
    mail, password = c.s("email", times=2), c.s("word-password", times=2)
    auth = [f"machine imap.{d} login {mail} password {password} port 993", f"machine smtp.{d} login {mail} password {password} port 587",
            f"machine api.together.xyz login apikey password {c.s('together')}", f"machine api.fireworks.ai login apikey password {c.s('fireworks')}",
            f"machine api.voyageai.com login apikey password {c.s('voyage')}",
            f"machine cloud.langfuse.com login {c.word('id', 'pk-lf-' + heldout11.uuid4(c.rng))} password {c.s('langfuse')}",
            f"machine api.modal.com login {c.word('id', 'ak-' + mixed(c.rng, ALNUM, 22))} password {c.s('modal')}",
            f"machine api.apify.com login token password {c.s('apify')}", f"machine api.openai.com login apikey password {c.word('placeholder', '<your key>')}"]
    init = [t["head"], "(use-package gptel", "  :config", "  (setq gptel-model 'meta-llama/Llama-3.3-70B-Instruct-Turbo",
            "        gptel-backend (gptel-make-openai \"Together\"", "                        :host \"api.together.xyz\"",
            "                        :key (lambda () (auth-source-pick-first-password :host \"api.together.xyz\"))",
            "                        :stream t)))", t["old"], f";; (setq gptel-api-key \"{c.s('together')}\")",
            f"(setq user-mail-address \"{c.s('email')}\"", f"      smtpmail-smtp-server \"smtp.{d}\" smtpmail-smtp-service 587)",
            f"(setq org-caldav-url \"https://cloud.{d}/remote.php/dav/calendars/{c.user()}\"", f"      org-caldav-calendar-id \"{c.uuid()}\")",
            f"{t['call']}: {c.s('intl-phone')}",
            f";; {c.word('path', '~/.emacs.d/elpa/gptel-' + c.version())} · {c.local_date()}"]
    return [(".authinfo", auth), ("init.el", init)]


ONBOARDING = {
    "gd": dict(title="Tòiseachadh", accounts="Cunntasan", cols=["Siostam", "Ainm-cleachdaiche", "Facal-faire sealach", "Nòta"], change="atharraich an toiseach",
               laptop="Laptop", bitlocker="Iuchair aiseag BitLocker", keyid="ID na h-iuchrach", laps="Rianaire ionadail (LAPS)", expires="falbhaidh e air",
               filevault="Iuchair FileVault a' MhacBook", app="Clàradh aplacaid", secret="Dìomhaireachd a' chliant", contacts="Luchd-conaltraidh",
               manager="Manaidsear", desk="Deasg IT", badge="Bràiste"),
    "or": dict(title="ଯୋଗଦାନ", accounts="ଆକାଉଣ୍ଟ", cols=["ସିଷ୍ଟମ", "ଉପଯୋଗକର୍ତ୍ତା", "ଅସ୍ଥାୟୀ ପାସୱାର୍ଡ", "ଟିପ୍ପଣୀ"], change="ପ୍ରଥମେ ବଦଳାନ୍ତୁ",
               laptop="ଲାପଟପ", bitlocker="BitLocker ପୁନରୁଦ୍ଧାର ଚାବି", keyid="ଚାବି ID", laps="ସ୍ଥାନୀୟ ପ୍ରଶାସକ (LAPS)", expires="ଶେଷ ହେବ",
               filevault="MacBook ର FileVault ଚାବି", app="ଆପ୍ ପଞ୍ଜୀକରଣ", secret="କ୍ଲାଏଣ୍ଟ ସିକ୍ରେଟ", contacts="ଯୋଗାଯୋଗ", manager="ପରିଚାଳକ",
               desk="IT ସହାୟତା", badge="ବ୍ୟାଜ"),
    "en": dict(title="Onboarding", accounts="Accounts", cols=["System", "User", "Temporary password", "Note"], change="change at first sign-in",
               laptop="Laptop", bitlocker="BitLocker recovery key", keyid="key ID", laps="Local administrator (LAPS)", expires="expires",
               filevault="MacBook FileVault key", app="App registration", secret="Client secret", contacts="Contacts", manager="Manager",
               desk="IT desk", badge="Badge"),
}


def onboarding_file(c, shot):
    """A new colleague's onboarding note in an outliner: a table of first passwords, the laptops' recovery keys
    and local administrator password, an app registration's secret, contacts."""
    t = ONBOARDING.get(c.country, ONBOARDING["en"])
    who = c.people()[1]
    rows = [("Entra ID", c.s("email"), c.s("word-password"), t["change"]), ("VPN", who.split(".")[0], c.s("labelled"), "—"),
            ("Wi-Fi", c.word("id", "Staff-5G"), c.s("word-password"), "—"), (t["badge"], c.word("id", str(c.rng.randrange(10000, 99999))), "PIN " + c.s("pin"), "—")]
    head = t["cols"]
    widths = [max(len(r[k]) for r in rows + [tuple(head)]) for k in range(4)]
    line = lambda cells: "| " + " | ".join(s.ljust(widths[k]) for k, s in enumerate(cells)) + " |"
    lines = [f"#+TITLE: {t['title']} – {who.replace('.', ' ').title()}", f"#+DATE: {c.local_date()}", f"* {t['accounts']}", line(head),
             "|" + "+".join("-" * (w + 2) for w in widths) + "|"] + [line(r) for r in rows]
    lines += [f"* {t['laptop']} {c.word('id', 'PF' + pick(c.rng, UPPER_DIGITS, 6))}",
              f"- {t['bitlocker']} ({t['keyid']} {c.word('id', pick(c.rng, '0123456789ABCDEF', 8))}):", f"  {c.s('bitlocker')}",
              f"- {t['laps']}: {c.s('laps')} ({t['expires']} {c.local_date()})", f"- {t['filevault']}: {c.s('filevault')}",
              f"- YubiKey PIN: {c.word('placeholder', '********')}",
              f"* {t['app']}", f"- Client ID: {c.uuid()}", f"- Tenant ID: {c.uuid()}", f"- {t['secret']}: {c.s('azure-secret')}",
              f"* {t['contacts']}", f"- {t['manager']}: {c.s('email')}, {c.s('intl-phone')}", f"- {t['desk']}: {c.s('intl-phone')}",
              f"- {c.word('path', 'https://it.' + c.domain() + '/kb/onboarding')} · {c.version()}"]
    return [("onboarding.org", lines)]


EMACS_FILES = {"homelab": homelab_file, "authinfo": authinfo_files, "onboarding": onboarding_file}

# No native compilation in the background: it would keep compiling (and writing to the temporary folder)
# while the pictures are taken. The frame sized to the pixel: rounded to whole characters, its width came out
# a few pixels apart from one start to the next. Lines laid out left to right, as a mode for code lays them
# out: a file opening with a Kurdish comment was otherwise drawn right to left, or not at all.
EMACS_INIT = r'''
(setq inhibit-startup-screen t make-backup-files nil create-lockfiles nil auto-save-default nil native-comp-deferred-compilation nil
      frame-resize-pixelwise t)
(menu-bar-mode -1) (tool-bar-mode -1) (scroll-bar-mode -1) (blink-cursor-mode 0)
(setq-default cursor-type nil cursor-in-non-selected-windows nil line-spacing 2 bidi-paragraph-direction 'left-to-right)
(setq org-startup-folded 'showeverything)
(add-to-list 'auto-mode-alist '("\\.authinfo\\'" . fundamental-mode))
(load-theme '{theme} t)
(global-display-line-numbers-mode 1)
(set-face-attribute 'default nil :font "{font}:pixelsize={px}")
(add-hook 'window-setup-hook
  (lambda ()
    (set-frame-size (selected-frame) {width} {height} t)
    (set-frame-size (selected-frame) (+ {width} (- {width} (frame-outer-width))) (+ {height} (- {height} (frame-outer-height))) t)
    ;; The files laid out once the frame has its size: a split made before would depend on when the resize came.
    (run-with-idle-timer 0.3 nil
      (lambda ()
        (find-file "{first}")
        {second}
        (run-with-idle-timer 0.6 nil (lambda () (message nil) (redisplay t) (write-region "" nil "{done}" nil 0)))))))
'''


def build_emacs(screen, shot, c, work):
    """Emacs (its GTK build) filling the screen with the shot's files, each in a window of its own, in one of
    its own themes; a veiled file holds blanks where the secrets' characters were."""
    files = EMACS_FILES[shot["page"]](c, shot)
    texts = [line for _, lines in files for line in lines]
    spots = heldout3.placed(texts, c)
    # The files shown stand in a folder of their own: one of them may be called init.el too.
    os.makedirs(os.path.join(work, "files"), exist_ok=True)
    paths = [os.path.join(work, "files", name) for name, _ in files]
    done = os.path.join(work, "done")
    w, h = shot["screen"]
    # A second file in a window below the first, whatever the frame's width.
    second = f'(split-window-below) (other-window 1) (find-file "{paths[1]}") (other-window 1)' if len(paths) > 1 else ""
    init = os.path.join(work, "init.el")
    tmp = os.path.join(work, "tmp")
    os.makedirs(tmp, exist_ok=True)
    with open(init, "w") as f:
        # The frame's text area set to the screen, then widened by what its outer size lacks.
        f.write(EMACS_INIT.format(theme=shot["scheme"], font=shot["font"], px=shot["px"], width=w, height=h, first=paths[0],
                                  second=second, done=done))

    def start(hidden):
        lines = iter(corpus.veil(texts, spots, hidden))
        for path, (_, shown) in zip(paths, files):
            with open(path, "w") as f:
                f.write("\n".join(next(lines) for _ in shown) + "\n")
        if os.path.exists(done):
            os.remove(done)
        # Its temporary files (the outliner's among them) go with the work folder: Emacs is killed, not closed.
        p = corpus.start_with_window(screen, ["emacs", "-Q", "-l", init], "emacs", {"TMPDIR": tmp})
        wait_for(lambda: os.path.exists(done), 60, "the files in Emacs")
        return p
    return heldout.restarted(screen, start)

# ---------------------------------------------------------------- Swing windows

# A Swing window of heldout6's rows (a heading, labels and fields, a table's cells, notes, check boxes,
# buttons), in Metal (light) or Nimbus (dark). Texts that may hold secrets are each one text layout; the
# ranges that may be hidden always carry a colour of their own (a shade off the text's when shown, so that
# both pictures split the layout into the same runs), transparent when hidden. Each wanted character's box
# is written to the boxes file once the window has drawn.
SWING_APP = r'''
import java.awt.*;
import java.awt.font.*;
import java.awt.geom.*;
import java.io.*;
import java.nio.charset.StandardCharsets;
import java.nio.file.*;
import java.text.AttributedString;
import java.util.*;
import java.util.List;
import javax.swing.*;
import javax.swing.border.*;
import javax.swing.plaf.FontUIResource;

public class SwingWindow {
    static String src;
    static int at;

    static void space() { while (at < src.length() && Character.isWhitespace(src.charAt(at))) at++; }

    @SuppressWarnings("unchecked")
    static Object value() {
        space();
        char ch = src.charAt(at);
        if (ch == '{') {
            Map<String, Object> m = new LinkedHashMap<>();
            at++; space();
            if (src.charAt(at) == '}') { at++; return m; }
            while (true) {
                String k = (String) value(); space(); at++;
                m.put(k, value()); space();
                if (src.charAt(at++) == '}') return m;
            }
        }
        if (ch == '[') {
            List<Object> l = new ArrayList<>();
            at++; space();
            if (src.charAt(at) == ']') { at++; return l; }
            while (true) { l.add(value()); space(); if (src.charAt(at++) == ']') return l; }
        }
        if (ch == '"') {
            StringBuilder b = new StringBuilder();
            at++;
            while (true) {
                char c = src.charAt(at++);
                if (c == '"') return b.toString();
                if (c != '\\') { b.append(c); continue; }
                char e = src.charAt(at++);
                if (e == 'u') { b.append((char) Integer.parseInt(src.substring(at, at + 4), 16)); at += 4; }
                else b.append(e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e == 'b' ? '\b' : e == 'f' ? '\f' : e);
            }
        }
        if (src.startsWith("true", at)) { at += 4; return true; }
        if (src.startsWith("false", at)) { at += 5; return false; }
        if (src.startsWith("null", at)) { at += 4; return null; }
        int start = at;
        while (at < src.length() && "+-0123456789.eE".indexOf(src.charAt(at)) >= 0) at++;
        return Double.parseDouble(src.substring(start, at));
    }

    static final FontRenderContext FRC = new FontRenderContext(null, true, true);

    static class Text extends JComponent {
        final String text; final boolean entry; final List<int[]> ranges = new ArrayList<>(); final Set<Integer> hidden = new HashSet<>();
        TextLayout layout;
        Text(String t, boolean e) { text = t.isEmpty() ? " " : t; entry = e; }
        Color ink() { Color c = UIManager.getColor(entry ? "TextField.foreground" : "Label.foreground"); return c == null ? Color.BLACK : c; }
        TextLayout shaped() {
            if (layout == null) {
                AttributedString s = new AttributedString(text);
                s.addAttribute(TextAttribute.FONT, getFont());
                Color c = ink();
                s.addAttribute(TextAttribute.FOREGROUND, c);
                Color shown = new Color(c.getRed(), c.getGreen(), c.getBlue(), 254);
                for (int n = 0; n < ranges.size(); n++) {
                    int[] r = ranges.get(n);
                    s.addAttribute(TextAttribute.FOREGROUND, hidden.contains(n) ? new Color(0, 0, 0, 0) : shown, r[0], r[0] + r[1]);
                }
                layout = new TextLayout(s.getIterator(), FRC);
            }
            return layout;
        }
        double top() { TextLayout l = shaped(); return (getHeight() - (l.getAscent() + l.getDescent() + l.getLeading())) / 2; }
        double left() { return entry ? 7 : 0; }
        public Dimension getPreferredSize() {
            TextLayout l = shaped();
            return new Dimension((int) Math.ceil(l.getAdvance()) + (entry ? 16 : 2), (int) Math.ceil(l.getAscent() + l.getDescent() + l.getLeading()) + (entry ? 12 : 4));
        }
        public Dimension getMinimumSize() { return getPreferredSize(); }
        protected void paintComponent(Graphics g) {
            Graphics2D g2 = (Graphics2D) g.create();
            g2.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
            g2.setRenderingHint(RenderingHints.KEY_FRACTIONALMETRICS, RenderingHints.VALUE_FRACTIONALMETRICS_ON);
            if (entry) {
                g2.setColor(UIManager.getColor("TextField.background"));
                g2.fillRect(0, 0, getWidth(), getHeight());
                g2.setColor(UIManager.getColor("Separator.foreground") != null ? UIManager.getColor("Separator.foreground") : Color.GRAY);
                g2.drawRect(0, 0, getWidth() - 1, getHeight() - 1);
            }
            shaped().draw(g2, (float) left(), (float) (top() + shaped().getAscent()));
            g2.dispose();
        }
        String box(int k, double scale) {
            Rectangle2D r = shaped().getLogicalHighlightShape(k, k + 1).getBounds2D();
            Point p = getLocationOnScreen();
            double x = p.x + left(), y = p.y + top() + shaped().getAscent();
            return "[" + (x + r.getX()) * scale + "," + (y + r.getY()) * scale + "," + (x + r.getMaxX()) * scale + "," + (y + r.getMaxY()) * scale + "]";
        }
    }

    @SuppressWarnings("unchecked")
    public static void main(String[] args) throws Exception {
        src = new String(Files.readAllBytes(Paths.get(args[0])), StandardCharsets.UTF_8);
        Map<String, Object> w = (Map<String, Object>) value();
        double scale = Double.parseDouble(System.getProperty("sun.java2d.uiScale", "1"));
        boolean dark = (Boolean) w.get("dark");
        Font font = new Font((String) w.get("font"), Font.PLAIN, ((Double) w.get("px")).intValue());
        if (dark) {
            UIManager.put("control", new Color(60, 63, 65)); UIManager.put("info", new Color(60, 63, 65));
            UIManager.put("nimbusBase", new Color(18, 30, 49)); UIManager.put("nimbusLightBackground", new Color(43, 43, 43));
            UIManager.put("text", new Color(225, 225, 225)); UIManager.put("nimbusFocus", new Color(115, 164, 209));
            UIManager.put("nimbusSelectionBackground", new Color(104, 93, 156)); UIManager.put("defaultFont", new FontUIResource(font));
            UIManager.setLookAndFeel("javax.swing.plaf.nimbus.NimbusLookAndFeel");
        }
        for (Object key : Collections.list(UIManager.getDefaults().keys()))
            if (key.toString().endsWith(".font")) UIManager.put(key, new FontUIResource(font));
        SwingUtilities.invokeAndWait(() -> {
            JFrame frame = new JFrame((String) w.get("title"));
            JPanel panel = new JPanel(new GridBagLayout());
            panel.setBorder(new EmptyBorder(16, 20, 16, 20));
            List<Object> texts = (List<Object>) w.get("texts");
            Map<String, Object> ranges = (Map<String, Object>) w.get("ranges"), hidden = (Map<String, Object>) w.get("hidden");
            Map<Integer, Text> made = new HashMap<>();
            java.util.function.BiFunction<Integer, Boolean, Text> text = (t, entry) -> {
                Text x = new Text((String) texts.get(t), entry);
                x.setFont(font);
                for (Object r : (List<Object>) ranges.getOrDefault(String.valueOf(t), new ArrayList<>()))
                    x.ranges.add(new int[]{((Double) ((List<Object>) r).get(0)).intValue(), ((Double) ((List<Object>) r).get(1)).intValue()});
                for (Object n : (List<Object>) hidden.getOrDefault(String.valueOf(t), new ArrayList<>())) x.hidden.add(((Double) n).intValue());
                made.put(t, x);
                return x;
            };
            int row = 0;
            for (Object v : (List<Object>) w.get("rows")) {
                Map<String, Object> item = (Map<String, Object>) v;
                String kind = (String) item.get("kind");
                GridBagConstraints g = new GridBagConstraints();
                g.gridy = row; g.insets = new Insets(4, 8, 4, 8); g.anchor = GridBagConstraints.WEST;
                if (kind.equals("head")) {
                    JLabel l = new JLabel((String) item.get("text"));
                    l.setFont(font.deriveFont(Font.BOLD, font.getSize2D() * 4 / 3));
                    g.gridx = 0; g.gridwidth = 4; panel.add(l, g);
                } else if (kind.equals("field")) {
                    g.gridx = 0; g.anchor = GridBagConstraints.EAST; panel.add(new JLabel(item.get("label") + ":"), g);
                    g.gridx = 1; g.gridwidth = 3; g.anchor = GridBagConstraints.WEST; g.fill = GridBagConstraints.HORIZONTAL;
                    panel.add(text.apply(((Double) item.get("t")).intValue(), true), g);
                } else if (kind.equals("check")) {
                    JCheckBox b = new JCheckBox((String) item.get("text"), (Boolean) item.get("on"));
                    b.setFocusable(false);
                    g.gridx = 1; g.gridwidth = 3; panel.add(b, g);
                } else if (kind.equals("cells")) {
                    int col = 0;
                    for (Object t : (List<Object>) item.get("ts")) {
                        Text x = text.apply(((Double) t).intValue(), false);
                        if ((Boolean) item.get("bold")) x.setFont(font.deriveFont(Font.BOLD));
                        g.gridx = col++; panel.add(x, g);
                    }
                } else if (kind.equals("note")) {
                    g.gridx = 0; g.gridwidth = 4; panel.add(text.apply(((Double) item.get("t")).intValue(), false), g);
                } else if (kind.equals("combo")) {
                    g.gridx = 0; g.anchor = GridBagConstraints.EAST; panel.add(new JLabel(item.get("label") + ":"), g);
                    JComboBox<String> c = new JComboBox<>(new String[]{(String) item.get("text")});
                    c.setFocusable(false);
                    g.gridx = 1; g.gridwidth = 3; g.anchor = GridBagConstraints.WEST; panel.add(c, g);
                } else if (kind.equals("buttons")) {
                    JPanel box = new JPanel(new FlowLayout(FlowLayout.RIGHT, 8, 0));
                    for (Object l : (List<Object>) item.get("labels")) { JButton b = new JButton((String) l); b.setFocusable(false); box.add(b); }
                    g.gridx = 0; g.gridwidth = 4; g.fill = GridBagConstraints.HORIZONTAL; panel.add(box, g);
                }
                row++;
            }
            GridBagConstraints rest = new GridBagConstraints();
            rest.gridx = 3; rest.gridy = row; rest.weightx = 1; rest.weighty = 1;
            panel.add(Box.createGlue(), rest);
            frame.setContentPane(panel);
            List<Object> size = (List<Object>) w.get("size");
            frame.setSize(((Double) size.get(0)).intValue(), ((Double) size.get(1)).intValue());
            frame.setLocation(0, 0);
            frame.setVisible(true);
            javax.swing.Timer timer = new javax.swing.Timer(600, e -> {
                StringBuilder out = new StringBuilder("{");
                for (Map.Entry<String, Object> it : ((Map<String, Object>) w.get("wanted")).entrySet())
                    for (Object k : (List<Object>) it.getValue()) {
                        if (out.length() > 1) out.append(",");
                        int n = ((Double) k).intValue();
                        out.append("\"").append(it.getKey()).append("/").append(n).append("\":").append(made.get(Integer.parseInt(it.getKey())).box(n, scale));
                    }
                String path = (String) w.get("boxes");
                try {
                    Files.write(Paths.get(path + ".part"), (out + "}").getBytes(StandardCharsets.UTF_8));
                    Files.move(Paths.get(path + ".part"), Paths.get(path), StandardCopyOption.ATOMIC_MOVE);
                } catch (IOException x) { throw new UncheckedIOException(x); }
            });
            timer.setRepeats(false);
            timer.start();
        });
    }
}
'''
SWING_LOCK = threading.Lock()


def swing_program():
    """The folder of the Swing window program, compiled once for all the pictures (a few seconds)."""
    folder = os.path.join(tempfile.gettempdir(), "masking-heldout14-swing-" + hashlib.sha256(SWING_APP.encode()).hexdigest()[:12])
    with SWING_LOCK:
        if not os.path.exists(os.path.join(folder, "SwingWindow.class")):
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, "SwingWindow.java"), "w") as f:
                f.write(SWING_APP)
            subprocess.run(["javac", "-encoding", "UTF-8", "-d", folder + ".part", os.path.join(folder, "SwingWindow.java")], check=True,
                           capture_output=True)
            for name in os.listdir(folder + ".part"):
                os.rename(os.path.join(folder + ".part", name), os.path.join(folder, name))
            os.rmdir(folder + ".part")
    return folder


def build_swing(screen, shot, c, work):
    """`show(hidden)` and `boxes()` of a Swing window of rows, built as heldout6 builds its Qt windows."""
    folder = swing_program()

    def launch(window_path, scale):
        # Java keeps its font cache under user.home, not $HOME: the screen's home keeps it out of the real one.
        return corpus.start_with_window(screen, ["java", f"-Duser.home={screen.env['HOME']}", f"-Dsun.java2d.uiScale={scale}",
                                                 "-Dawt.useSystemAAFontSettings=on", "-cp", folder,
                                                 "SwingWindow", window_path], "java")
    return heldout6.build_window(screen, shot, c, work, SWING_SCENES[shot["page"]], launch)


IDE = {
    "en": dict(title="Run/Debug Configurations", head="ledger-api [bootRun] · Environment variables", main="Main class", vm="VM options",
               cols=["Name", "Value"], system="Include system environment variables", note="Stored in {path} · plugin {ver} · {date}",
               buttons=["Cancel", "Apply", "OK"]),
    "tk": dict(title="Işletmek/Düzeltmek sazlamalary", head="ledger-api [bootRun] · Gurşaw üýtgeýänleri", main="Esasy klas", vm="VM opsiýalary",
               cols=["Ady", "Bahasy"], system="Ulgamyň gurşaw üýtgeýänlerini goş", note="{path} içinde saklanýar · goşmaça {ver} · {date}",
               buttons=["Ýatyr", "Ulan", "Bolýar"]),
    "or": dict(title="ଚଲାଇବା/ଡିବଗ୍ ବିନ୍ୟାସ", head="ledger-api [bootRun] · ପରିବେଶ ଭେରିଏବଲ୍", main="ମୁଖ୍ୟ କ୍ଲାସ୍", vm="VM ବିକଳ୍ପ",
               cols=["ନାମ", "ମୂଲ୍ୟ"], system="ସିଷ୍ଟମ ପରିବେଶ ଭେରିଏବଲ୍ ଅନ୍ତର୍ଭୁକ୍ତ କରନ୍ତୁ", note="{path} ରେ ସଂରକ୍ଷିତ · ପ୍ଲଗଇନ୍ {ver} · {date}",
               buttons=["ବାତିଲ୍", "ପ୍ରୟୋଗ", "ଠିକ୍ ଅଛି"]),
}


def ide_env(c):
    """An IDE's run configuration with its environment variables shown: language model, tracing, serverless,
    scraping and directory keys beside their public ids, a mail password and an address."""
    t = IDE.get(c.country, IDE["en"])
    r = heldout6.QtRows()
    r.head(t["head"])
    r.field(t["main"], "app.ledger.ApiKt")
    r.field(t["vm"], "-Xmx512m -Dspring.profiles.active=dev")
    r.cells(t["cols"], bold=True)
    for name, value in [("LANGFUSE_PUBLIC_KEY", c.word("id", "pk-lf-" + heldout11.uuid4(c.rng))), ("LANGFUSE_SECRET_KEY", c.s("langfuse")),
                        ("TOGETHER_API_KEY", c.s("together")), ("FIREWORKS_API_KEY", c.s("fireworks")), ("VOYAGE_API_KEY", c.s("voyage")),
                        ("MODAL_TOKEN_ID", c.word("id", "ak-" + mixed(c.rng, ALNUM, 22))), ("MODAL_TOKEN_SECRET", c.s("modal")),
                        ("AZURE_CLIENT_ID", c.uuid()), ("AZURE_CLIENT_SECRET", c.s("azure-secret")), ("APIFY_TOKEN", c.s("apify")), ("CHECKLY_API_KEY", c.s("checkly")),
                        ("SMTP_PASSWORD", c.s("word-password")), ("ADMIN_EMAIL", c.s("email")),
                        ("GITHUB_TOKEN", c.word("placeholder", "${GITHUB_TOKEN}")), ("LOG_LEVEL", "debug")]:
        r.cells([name, value])
    r.check(t["system"])
    r.note(t["note"].format(path=c.word("path", ".idea/runConfigurations/bootRun.xml"), ver=c.version(), date=c.local_date()))
    r.buttons(*t["buttons"])
    return t["title"], r


MOMO = {
    "rw": dict(title="Igenamiterere ry'umucuruzi", head="Mobile Money · {shop}", merchant="Nimero y'umucuruzi", user="Ukoresha API (X-Reference-Id)",
               key="Urufunguzo rwa API", sub="Urufunguzo rw'ifatabuguzi", callback="Aderesi yo gusubiza", till="PIN ya kesi", mail="Imeri ya nyirayo",
               phone="Telefoni ya nyirayo", bank="Ijambobanga rya banki", check="Erekana imfunguzo", cols=["Umucungamari", "Telefoni", "PIN"],
               note="Byahinduwe {date} · {uuid} · verisiyo {ver}", buttons=["Hagarika", "Gerageza", "Bika"], shop="Iduka rya Kimironko"),
    "sn": dict(title="Marongero emutengesi", head="Mobile Money · {shop}", merchant="Nhamba yemutengesi", user="Mushandisi weAPI (X-Reference-Id)",
               key="Kiyi yeAPI", sub="Kiyi yekunyoresa", callback="Kero yekudzosera", till="PIN yetiri", mail="Email yemuridzi",
               phone="Runhare rwemuridzi", bank="Pasiwedhi yebhangi", check="Ratidza makiyi", cols=["Mubhadharisi", "Runhare", "PIN"],
               note="Yakachinjwa {date} · {uuid} · shanduro {ver}", buttons=["Kanzura", "Edza", "Chengetedza"], shop="Chitoro cheMbare"),
    "en": dict(title="Merchant settings", head="Mobile Money · {shop}", merchant="Merchant number", user="API user (X-Reference-Id)",
               key="API key", sub="Subscription key", callback="Callback URL", till="Till PIN", mail="Owner e-mail", phone="Owner phone",
               bank="Bank sign-in password", check="Show keys", cols=["Cashier", "Phone", "PIN"], note="Changed {date} · {uuid} · version {ver}",
               buttons=["Cancel", "Test", "Save"], shop="Harbour Street Shop"),
}


def momo_settings(c):
    """A mobile money merchant program's settings: its API user, key and subscription key, the till's PIN,
    the owner's contact and bank password, the cashiers' numbers and PINs."""
    t = MOMO.get(c.country, MOMO["en"])
    r = heldout6.QtRows()
    r.head(t["head"].format(shop=t["shop"]))
    for label, value in [(t["merchant"], c.word("id", str(c.rng.randrange(100000, 999999)))), (t["user"], c.uuid()), (t["key"], c.s("momo")),
                         (t["sub"], c.s("momo")), (t["callback"], c.word("path", f"https://pay.{c.domain()}/momo/callback")),
                         (t["till"], c.s("pin")), (t["mail"], c.s("email")), (t["phone"], c.s("intl-phone")), (t["bank"], c.s("word-password")),
                         ("Webhook secret", c.word("placeholder", "••••••••"))]:
        r.field(label, value)
    r.check(t["check"])
    r.cells(t["cols"], bold=True)
    for name in c.people()[1:3]:
        r.cells([name.replace(".", " ").title(), c.s("intl-phone"), c.s("pin")])
    r.note(t["note"].format(date=c.local_date(), uuid=c.uuid(), ver=c.version()))
    r.buttons(*t["buttons"])
    return t["title"], r


SWING_SCENES = {"ide": ide_env, "momo": momo_settings}

IDE["gd"] = dict(title="Rèiteachaidhean ruith/dì-bhugachaidh", head="ledger-api [bootRun] · Caochladairean na h-àrainneachd", main="Prìomh chlas",
                 vm="Roghainnean VM", cols=["Ainm", "Luach"], system="Gabh a-steach caochladairean àrainneachd an t-siostaim",
                 note="Air a stòradh ann an {path} · plugan {ver} · {date}", buttons=["Sguir dheth", "Cuir an sàs", "Ceart ma-thà"])

# ---------------------------------------------------------------- pages

page = heldout8.page

CMS = {
    "ht": dict(title="Pwofil – Modpas aplikasyon", menu=["Tablo", "Atik", "Paj", "Kòmantè", "Aparans", "Itilizatè", "Paramèt"],
               new="Nouvo modpas aplikasyon pou «{app}» se:", keep="Kopye l kounye a: ou p ap wè l ankò.",
               cols=["Non", "Kreye", "Dènye itilizasyon", "Dènye IP"], integ="Entegrasyon pèsonalize: senkronizasyon bilten",
               content="Kle API kontni", admin="Kle API administratè", url="URL API", hooks="Webhook", hook_cols=["Evènman", "URL sib"],
               events=["Nouvo atik pibliye", "Nouvo manm"], smtp="Imèl k ap soti (SMTP)", host="Sèvè", user="Itilizatè", pw="Modpas",
               staging="Sit tès (otantifikasyon debaz)", owner="Pwopriyetè sit la", maint="PIN antretyen", save="Anrejistre"),
    "gn": dict(title="Perfil – Ñe'ẽñemi aplicación-pegua", menu=["Tablero", "Jehaipyre", "Kuatiarogue", "Ñe'ẽmbegua", "Jehechapy", "Puruhára", "Ñemboheko"],
               new="Ne ñe'ẽñemi pyahu «{app}»-pe guarã ha'e:", keep="Embohasa ko'ãga: ndererechamo'ãvéima.",
               cols=["Téra", "Ojejapo", "Ojepuru ipahaitépe", "IP ipahaitépe"], integ="Ñembojoaju: boletín ñembojuehe",
               content="Llave API tetepy-pegua", admin="Llave API sãmbyhyhára-pegua", url="URL API", hooks="Webhooks",
               hook_cols=["Jehúva", "URL oñembohasáva"], events=["Jehaipyre pyahu", "Mba'apohára pyahu"], smtp="Correo osẽva (SMTP)",
               host="Servidor", user="Puruhára", pw="Ñe'ẽñemi", staging="Tenda ñeha'ã (jeike ñemboheko)", owner="Tenda jára",
               maint="PIN ñangareko", save="Ñongatu"),
    "sm": dict(title="Fa'amatalaga – Upu fa'alilo o polokalame", menu=["Laupepa", "Tala", "Itulau", "Manatu", "Foliga", "Tagata fa'aaoga", "Fa'atulagaga"],
               new="O lau upu fa'alilo fou mo «{app}» o le:", keep="Kopi nei: e le toe fa'aalia.",
               cols=["Igoa", "Faia", "Fa'aaoga mulimuli", "IP mulimuli"], integ="Feso'ota'iga: fa'atasia o tala fou",
               content="Ki API o mataupu", admin="Ki API a le pule", url="URL API", hooks="Webhooks", hook_cols=["Mea na tupu", "URL"],
               events=["Tala fou ua lomia", "Sui fou"], smtp="Imeli e alu atu (SMTP)", host="Server", user="Tagata fa'aaoga", pw="Upu fa'alilo",
               staging="Nofoaga fa'ata'ita'i (ulufale)", owner="Pule o le nofoaga", maint="PIN tausiga", save="Teu"),
    "en": dict(title="Profile – Application passwords", menu=["Dashboard", "Posts", "Pages", "Comments", "Appearance", "Users", "Settings"],
               new="Your new application password for “{app}” is:", keep="Copy it now: it will not be shown again.",
               cols=["Name", "Created", "Last used", "Last IP"], integ="Custom integration: newsletter sync", content="Content API key",
               admin="Admin API key", url="API URL", hooks="Webhooks", hook_cols=["Event", "Target URL"], events=["Post published", "Member added"],
               smtp="Outgoing mail (SMTP)", host="Host", user="User", pw="Password", staging="Staging site (basic auth)", owner="Site owner",
               maint="Maintenance PIN", save="Save changes"),
}


def cms_page(c, shot):
    """A publishing system's admin: an application password just made, the list of older ones, an integration's
    admin key beside its public content key, webhooks to chat rooms, the outgoing mail's and the staging
    site's passwords, the owner's contact and a maintenance PIN."""
    t = CMS[shot["lang"]]
    d = c.domain()
    dark = shot["theme"] == "dark"
    bg, panel, fg, line = ("#16181c", "#1f2329", "#e4e6ea", "#333a44") if dark else ("#f0f0f1", "#fff", "#1d2327", "#dcdcde")
    apps = ["mobile-app", "zapier-sync", "backup-bot"]
    older = "".join(f"<tr><td>{a}</td><td>{c.local_date()}</td><td>{c.local_date()}</td><td>{c.word('id', f'10.{c.rng.randrange(0, 255)}.{c.rng.randrange(0, 255)}.{c.rng.randrange(2, 250)}')}</td></tr>"
                    for a in apps[1:])
    hooks = "".join(f"<tr><td>{e}</td><td class=m>{esc(c.s(k))}</td></tr>" for e, k in zip(t["events"], ["teams-webhook", "gchat-webhook"]))
    hooks += f"<tr><td>{t['events'][0]}</td><td class=m>{esc(c.word('placeholder', 'https://hooks.zapier.com/hooks/catch/<id>/<key>/'))}</td></tr>"
    side = "".join(f"<li{' class=on' if n == 5 else ''}>{m}</li>" for n, m in enumerate(t["menu"]))
    body = (f"<div class=bar>◉ {d} · {c.version()}</div><div class=wrap><ul class=side>{side}</ul><main><h2>{t['title']}</h2>"
            f"<div class=notice>{t['new'].format(app=apps[0])} <code class=m>{esc(c.s('wp-app'))}</code><br><small>{t['keep']}</small></div>"
            f"<table class=grid><tr>{''.join(f'<th>{h}</th>' for h in t['cols'])}</tr>{older}</table>"
            f"<div class=card><h3>{t['integ']}</h3><table><tr><th>{t['content']}</th><td class=m>{c.hexes(26, 'id')}</td></tr>"
            f"<tr><th>{t['admin']}</th><td class=m>{esc(c.s('ghost'))}</td></tr><tr><th>{t['url']}</th><td class=m>https://{d}</td></tr></table></div>"
            f"<div class=card><h3>{t['hooks']}</h3><table class=grid><tr>{''.join(f'<th>{h}</th>' for h in t['hook_cols'])}</tr>{hooks}</table></div>"
            f"<div class=card><h3>{t['smtp']}</h3><table><tr><th>{t['host']}</th><td>smtp.{d}:587</td></tr><tr><th>{t['user']}</th><td>{esc(c.s('email'))}</td></tr>"
            f"<tr><th>{t['pw']}</th><td class=m>{esc(c.s('word-password'))}</td></tr><tr><th>{t['staging']}</th>"
            f"<td class=m>staging / {esc(c.s('labelled'))}</td></tr></table></div>"
            f"<div class=card><h3>{t['owner']}</h3><p>{esc(c.s('email'))} · {esc(c.s('intl-phone'))} · {t['maint']}: <b class=m>{esc(c.s('pin'))}</b></p>"
            f"<p class=small>{c.word('path', '/wp-admin/profile.php#application-passwords-section')} · {c.uuid()} · {c.word('placeholder', '••••••••')}</p></div>"
            f"<button>{t['save']}</button></main></div>")
    extra = (f"body{{background:{bg};color:{fg}}} .bar{{background:#1d2327;color:#c3c4c7;padding:6px 18px}} .wrap{{display:flex}}"
             f" .side{{list-style:none;margin:0;padding:8px 0;width:170px;background:#2c3338;color:#f0f0f1;min-height:1100px}} .side li{{padding:8px 16px}}"
             f" .side .on{{background:#2271b1}} main{{flex:1;padding:6px 24px}} .notice{{background:{panel};border-left:4px solid #00a32a;padding:8px 14px;"
             f"margin:8px 0}} .card{{background:{panel};border:1px solid {line};padding:2px 16px 6px;margin:10px 0}} h3{{margin:10px 0 6px}} .grid{{background:{panel};border:1px solid {line}}}"
             f" .grid td,.grid th{{border-bottom:1px solid {line};padding:6px 14px 6px 8px}} th{{text-align:start;font-weight:600}}"
             f" .m{{font-family:'{shot['mono']}',monospace;font-size:14px}} .small{{color:#787c82;font-size:12px}} button{{padding:6px 16px}}")
    return page(t["title"], body, shot, extra)


ASSET = {
    "tg": dict(dir="ltr", manager="Роҳбар", title="Дороиҳо", device="Дастгоҳ", model="Модел", serial="Рақами силсилавӣ", os="Системаи амалиётӣ", purchased="Харида шуд",
               assigned="Ба кор дода шуд", name="Ном", mail="Почтаи электронӣ", phone="Телефон", security="Амният", bitlocker="Калиди барқарорсозии BitLocker",
               keyid="ID-и калид", filevault="Калиди барқарорсозии FileVault", laps="Пароли администратори маҳаллӣ (LAPS)", expires="Мӯҳлат то",
               wifi="Профили Wi-Fi", psk="Калиди умумӣ", badge="Корти дар", notes="Қайдҳо", note1="Пароли муваққатӣ барои воридшавии аввал: {pw}",
               note2="Сирри барномаи сканер (то {date}): {secret}", hide="Пинҳон кардан", history="Таърих"),
    "ckb": dict(dir="rtl", manager="بەڕێوەبەر", title="کەلوپەلەکان", device="ئامێر", model="مۆدێل", serial="ژمارەی زنجیرە", os="سیستەمی کارپێکردن", purchased="کڕدراوە",
                assigned="دراوە بە", name="ناو", mail="ئیمەیڵ", phone="تەلەفۆن", security="ئاسایش", bitlocker="کلیلی گەڕاندنەوەی BitLocker",
                keyid="ناسنامەی کلیل", filevault="کلیلی گەڕاندنەوەی FileVault", laps="وشەی نهێنی بەڕێوەبەری ناوخۆیی (LAPS)", expires="بەسەردەچێت",
                wifi="پرۆفایلی Wi-Fi", psk="کلیلی هاوبەش", badge="کارتی دەرگا", notes="تێبینییەکان", note1="وشەی نهێنی کاتی بۆ یەکەم چوونەژوورەوە: {pw}",
                note2="نهێنی بەرنامەی سکانەر (تا {date}): {secret}", hide="شاردنەوە", history="مێژوو"),
    "gd": dict(dir="ltr", manager="Manaidsear", title="Maoin", device="Inneal", model="Modail", serial="Àireamh sreatha", os="Siostam-obrachaidh", purchased="Air a cheannach",
               assigned="Air a thoirt do", name="Ainm", mail="Post-d", phone="Fòn", security="Tèarainteachd", bitlocker="Iuchair aiseag BitLocker",
               keyid="ID na h-iuchrach", filevault="Iuchair aiseag FileVault", laps="Facal-faire an rianaire ionadail (LAPS)", expires="Falbhaidh e air",
               wifi="Pròifil Wi-Fi", psk="Iuchair co-roinnte", badge="Bràiste dorais", notes="Nòtaichean",
               note1="Facal-faire sealach airson a' chiad chlàradh a-steach: {pw}", note2="Dìomhaireachd aplacaid an sganair (gu {date}): {secret}",
               hide="Falaich", history="Eachdraidh"),
    "en": dict(dir="ltr", manager="Manager", title="Assets", device="Device", model="Model", serial="Serial number", os="Operating system", purchased="Purchased",
               assigned="Assigned to", name="Name", mail="E-mail", phone="Phone", security="Security", bitlocker="BitLocker recovery key",
               keyid="Key ID", filevault="FileVault recovery key", laps="Local admin password (LAPS)", expires="Expires", wifi="Wi-Fi profile",
               psk="Pre-shared key", badge="Door badge", notes="Notes", note1="Temporary password for the first sign-in: {pw}",
               note2="Scanner app registration secret (until {date}): {secret}", hide="Hide", history="History"),
}


def asset_page(c, shot):
    """An IT asset record: two laptops with their disk recovery keys, the local administrator's password, the
    Wi-Fi profile's key and the door badge's PIN, the person they were given to, and notes with a first
    password and an app registration's secret."""
    t = ASSET[shot["lang"]]
    tag = c.word("id", f"LT-{c.rng.randrange(1000, 9999)}")
    who = c.people()[0]
    dark = shot["theme"] == "dark"
    bg, panel, fg, line, head = ("#121418", "#1c2027", "#e1e4e8", "#30363f", "#252b34") if dark else ("#eef1f5", "#fff", "#1b1f24", "#d8dde3", "#f4f6f9")
    row = lambda k, v, m=False: f"<tr><th>{k}</th><td{' class=m' if m else ''}>{v}</td></tr>"
    device = "".join([row(t["model"], "ThinkPad T14 Gen 4 · MacBook Air M2"), row(t["serial"], f"{c.word('id', 'PF' + pick(c.rng, UPPER_DIGITS, 6))} · "
                      f"{c.word('id', 'C02' + pick(c.rng, UPPER_DIGITS, 9))}", True), row("MAC", c.mac(), True),
                      row(t["os"], f"Windows 11 23H2 · macOS {c.version()}"), row(t["purchased"], c.local_date())])
    person = "".join([row(t["name"], who.replace(".", " ").title()), row(t["mail"], esc(c.s("email"))), row(t["phone"], esc(c.s("intl-phone"))),
                      row(t["manager"], esc(c.s("email")))])
    security = "".join([row(f"{t['bitlocker']}<br><small>{t['keyid']} {c.word('id', pick(c.rng, '0123456789ABCDEF', 8))}</small>", esc(c.s("bitlocker")), True),
                        row(t["filevault"], esc(c.s("filevault")), True),
                        row(t["laps"], f"{esc(c.s('laps'))} <small>{t['expires']} {c.local_date()}</small>", True),
                        row(f"{t['wifi']} · {t['psk']}", f"{c.word('id', 'Corp-Secure')} · {esc(c.s('word-password'))}", True),
                        row(t["badge"], f"{c.word('id', str(c.rng.randrange(100000, 999999)))} · PIN {esc(c.s('pin'))}")])
    notes = (f"<p><b>{c.people()[2]}</b> · {c.local_date()}<br>{t['note1'].format(pw='<span class=m>' + esc(c.s('labelled')) + '</span>')}</p>"
             f"<p><b>{c.people()[1]}</b> · {c.local_date()}<br>{t['note2'].format(date=c.local_date(), secret='<span class=m>' + esc(c.s('azure-secret')) + '</span>')}</p>"
             f"<p class=small>{c.word('path', f'/hardware/{tag}/edit')} · {c.uuid()} · {esc(c.word('placeholder', '<recovery key>'))}</p>")
    body = (f"<header>{t['title']} › {tag} · {c.version()}</header><main dir={t['dir']}><div class=cols><div class=card><h3>{t['device']}</h3>"
            f"<table>{device}</table></div><div class=card><h3>{t['assigned']}</h3><table>{person}</table></div></div>"
            f"<div class=card><h3>{t['security']} <button>{t['hide']}</button></h3><table>{security}</table></div>"
            f"<div class=card><h3>{t['notes']} · {t['history']}</h3>{notes}</div></main>")
    extra = (f"body{{background:{bg};color:{fg}}} .cols{{display:flex;gap:14px}} .cols .card{{flex:1}} .card{{background:{panel};border:1px solid {line};"
             f"border-radius:6px;padding:6px 16px;margin-bottom:14px}} th{{text-align:start;font-weight:600;padding-inline-end:24px;background:{head}}}"
             f" td,th{{border-bottom:1px solid {line};padding:7px 10px}} .m{{font-family:'{shot['mono']}',monospace;font-size:15px}}"
             " small,.small{color:#8a939e;font-size:12px} button{margin-inline-start:12px;font-size:12px}")
    return page(f"{t['title']} › {tag}", body, shot, extra)


PAYMENTS = {
    "or": dict(title="ପେମେଣ୍ଟ › ପ୍ରଦାନକାରୀ", acct="ବ୍ୟବସାୟୀ ଆକାଉଣ୍ଟ", api="API ଚାବି", client="କ୍ଲାଏଣ୍ଟ ଚାବି", hmac="HMAC ଚାବି",
               kuser="API ଉପଯୋଗକର୍ତ୍ତା ନାମ", kpw="API ପାସୱାର୍ଡ", app="ଆପ୍ ID", secret="ଗୁପ୍ତ ଚାବି", sub="ସଦସ୍ୟତା ଚାବି", muser="API ଉପଯୋଗକର୍ତ୍ତା",
               alerts="ଅର୍ଡର ସୂଚନା", refund="ଫେରସ୍ତ ଅନୁମୋଦନ PIN", admin="ଦୋକାନ ପ୍ରଶାସକ ପାସୱାର୍ଡ", live="ସକ୍ରିୟ", save="ସଞ୍ଚୟ କରନ୍ତୁ", test="ସଂଯୋଗ ପରୀକ୍ଷା"),
    "sn": dict(title="Kubhadhara › Vapi vebasa", acct="Akaundi yemutengesi", api="Kiyi yeAPI", client="Kiyi yemutengi", hmac="Kiyi yeHMAC",
               kuser="Zita remushandisi weAPI", kpw="Pasiwedhi yeAPI", app="ID yeapp", secret="Kiyi yakavanzika", sub="Kiyi yekunyoresa",
               muser="Mushandisi weAPI", alerts="Zviziviso zvemaodha", refund="PIN yekubvumidza kudzosera mari", admin="Pasiwedhi yemutungamiri wechitoro",
               live="Zviri kushanda", save="Chengetedza", test="Edza kubatana"),
    "rw": dict(title="Kwishyura › Abatanga serivisi", acct="Konti y'umucuruzi", api="Urufunguzo rwa API", client="Urufunguzo rw'umukiriya",
               hmac="Urufunguzo rwa HMAC", kuser="Izina ry'ukoresha API", kpw="Ijambobanga rya API", app="ID ya porogaramu", secret="Urufunguzo rw'ibanga",
               sub="Urufunguzo rw'ifatabuguzi", muser="Ukoresha API", alerts="Amatangazo y'ibyatumijwe", refund="PIN yo kwemeza gusubiza amafaranga",
               admin="Ijambobanga ry'umuyobozi w'iduka", live="Birakora", save="Bika", test="Gerageza"),
    "en": dict(title="Payments › Providers", acct="Merchant account", api="API key", client="Client key", hmac="HMAC key", kuser="API username",
               kpw="API password", app="App ID", secret="Secret key", sub="Subscription key", muser="API user", alerts="Order alerts",
               refund="Refund approval PIN", admin="Shop admin password", live="Live", save="Save", test="Test connection"),
}


def payments_page(c, shot):
    """A shop's payment providers: each one's secret key shown beside its public ids (a card gateway's API and
    HMAC keys and client key, a pay-later service's password and user name, a payment gateway's secret and
    app id, a mobile money API's keys), order alerts' contact, a refund PIN and the admin password."""
    t = PAYMENTS[shot["lang"]]
    dark = shot["theme"] == "dark"
    bg, panel, fg, line = ("#101317", "#191e24", "#e3e6ea", "#2d343d") if dark else ("#f3f4f6", "#fff", "#111827", "#e2e5ea")
    row = lambda k, v, m=True: f"<tr><th>{k}</th><td{' class=m' if m else ''}>{v}</td></tr>"
    card = lambda name, rows: (f"<div class=card><h3>{name} <span class=live>● {t['live']}</span> <button>{t['test']}</button></h3>"
                               f"<table>{''.join(rows)}</table></div>")
    cards = [card("Adyen", [row(t["acct"], c.word("id", "ShopLedger" + pick(c.rng, string.digits, 3) + "ECOM")), row(t["api"], esc(c.s("adyen"))),
                            row(t["client"], c.word("id", "live_" + pick(c.rng, UPPER_DIGITS, 32))), row(t["hmac"], esc(c.s("adyen-hmac")))]),
             card("Klarna", [row(t["kuser"], c.word("id", f"K{c.rng.randrange(100000, 999999)}_{pick(c.rng, HEX, 12)}")), row(t["kpw"], esc(c.s("klarna")))]),
             card("Cashfree", [row(t["app"], c.word("id", str(c.rng.randrange(10**5, 10**6)) + pick(c.rng, HEX, 26))), row(t["secret"], esc(c.s("cashfree")))]),
             card("MTN MoMo", [row(t["sub"], esc(c.s("momo"))), row(t["muser"], c.uuid()), row(t["api"], esc(c.s("momo")))])]
    extras = (f"<div class=card><h3>{t['alerts']}</h3><p>{esc(c.s('email'))} · {esc(c.s('intl-phone'))}</p><p>{t['refund']}: "
              f"<b class=m>{esc(c.s('pin'))}</b> · {t['admin']}: <b class=m>{esc(c.s('word-password'))}</b></p>"
              f"<p class=small>{c.word('path', '/admin/settings/payments')} · {c.hexes(40)} · {c.local_date()} · {c.word('placeholder', '${ADYEN_API_KEY}')}</p></div>")
    body = f"<header>{t['title']} · {c.version()}</header><main><div class=grid>{''.join(cards)}</div>{extras}<button>{t['save']}</button></main>"
    extra = (f"body{{background:{bg};color:{fg}}} .grid{{display:grid;grid-template-columns:1fr 1fr;gap:14px}} .card{{background:{panel};"
             f"border:1px solid {line};border-radius:8px;padding:6px 16px;margin-bottom:14px}} .live{{color:#1a9b5a;font-size:12px}} th{{text-align:start;"
             f"font-weight:600;padding-inline-end:18px;vertical-align:top}} td,th{{padding:6px 4px}} .m{{font-family:'{shot['mono']}',monospace;font-size:14px;"
             "word-break:break-all}} .small{color:#8a939e;font-size:12px} button{font-size:12px;margin-inline-start:10px}")
    return page(t["title"], body, shot, extra)


PAGES = {"cms": cms_page, "asset": asset_page, "payments": payments_page}


def page_html(shot, c):
    return heldout3.page_html(shot, c, PAGES)


# ---------------------------------------------------------------- the pictures

def shots():
    plan = []
    add = heldout3.adder(plan, font="PT Mono")
    # zutty's cells and rows, in pixels, as measured for each font and size.
    z = lambda font, px, cell, row: dict(program="zutty", font=font, px=px, cell=cell, row=row)
    add("zutty-router-tk-monofur-17-light", "router", lang="tk", theme="light", screen=(1300, 1250), **z("monofur", 17, 9, 18))
    add("zutty-router-en-ocrb-15", "router", lang="en", screen=(1550, 1200), **z("OCR B", 15, 11, 21))
    add("zutty-router-sn-ocrb-16-light", "router", lang="sn", theme="light", screen=(1700, 1300), **z("OCR B", 16, 12, 23))
    add("zutty-devtools-rw-ocrb-15", "devtools", lang="rw", screen=(1550, 1150), **z("OCR B", 15, 11, 21))
    add("zutty-devtools-sn-ocrb-16-light", "devtools", lang="sn", theme="light", screen=(1700, 1150), **z("OCR B", 16, 12, 23))
    add("zutty-mailrc-gd-monofur-17", "mailrc", lang="gd", screen=(1450, 1150), **z("monofur", 17, 9, 18))
    add("zutty-mailrc-ht-monofur-18-light", "mailrc", lang="ht", theme="light", screen=(1300, 1150), **z("monofur", 18, 9, 19))
    add("clean-zutty-devtools-en-ocrb-15-light", "devtools", clean=True, lang="en", theme="light", screen=(1600, 1100), **z("OCR B", 15, 11, 21))
    emacs = dict(program="emacs")
    add("emacs-homelab-sm-gnutypewriter-16", "homelab", font="GNUTypewriter", px=16, lang="sm", theme="light", scheme="modus-operandi", screen=(2200, 1500), **emacs)
    add("emacs-homelab-gn-bizudgothic-15", "homelab", font="BIZ UDGothic", px=15, lang="gn", scheme="modus-vivendi", screen=(1800, 1500), **emacs)
    add("emacs-authinfo-en-takaogothic-16", "authinfo", font="TakaoGothic", px=16, lang="en", scheme="tango-dark", screen=(1800, 1000), **emacs)
    add("emacs-authinfo-tg-umegothic-15-light", "authinfo", font="Ume Gothic", px=15, lang="tg", theme="light", scheme="leuven", screen=(1800, 1000), **emacs)
    add("emacs-onboarding-gd-wenkaimono-16", "onboarding", font="LXGW WenKai Mono", px=16, lang="gd", scheme="wombat", screen=(1500, 1000), **emacs)
    add("emacs-onboarding-or-ocrb-15-light", "onboarding", font="OCR B", px=15, lang="or", theme="light", scheme="adwaita",
        screen=(1500, 1000), **emacs)
    add("clean-emacs-homelab-ckb-monofur-16", "homelab", clean=True, font="monofur", px=16, lang="ckb", scheme="misterioso", screen=(1800, 1500), **emacs)
    pages = dict(program="chromium", screen=(1500, 1150))
    add("page-cms-ht-1x", "cms", font="Averia Sans GWF", mono="GNUTypewriter", lang="ht", theme="light", **dict(pages, screen=(1500, 1300)))
    add("page-asset-tg-1.25x", "asset", scale=1.25, font="PT Sans", mono="PT Mono", lang="tg", theme="light", **dict(pages, screen=(1400, 1000)))
    add("page-asset-ckb-1x", "asset", font="Unikurd Web", mono="monofur", lang="ckb", theme="light", **pages)
    add("page-payments-or-1.1x", "payments", scale=1.1, font="Noto Sans Oriya", mono="OCR B", lang="or", theme="light", **pages)
    add("page-payments-sn-dark-1x", "payments", font="Dosis", mono="BIZ UDGothic", lang="sn", **pages)
    add("clean-page-payments-rw-1x", "payments", clean=True, font="Roboto Slab", mono="Ume Gothic", lang="rw", theme="light", **pages)
    fx = dict(program="firefox", screen=(1500, 1150))
    add("firefox-cms-gn-1.1x", "cms", scale=1.1, font="Fanwood Text", mono="LXGW WenKai Mono", lang="gn", theme="light", **dict(fx, screen=(1500, 1300)))
    add("firefox-asset-gd-dark-1x", "asset", font="Cardo", mono="TakaoGothic", lang="gd", **fx)
    add("clean-firefox-cms-sm-1x", "cms", clean=True, font="Quattrocento", mono="monofur", lang="sm", theme="light", **dict(fx, screen=(1500, 1300)))
    swing = dict(program="swing", screen=(1250, 900))
    add("swing-ide-en-light", "ide", font="Tuffy", px=14, lang="en", theme="light", **swing)
    add("swing-ide-tk-dark", "ide", font="Clear Sans", px=15, lang="tk", **dict(swing, screen=(1300, 920)))
    add("swing-ide-gd-light", "ide", font="Caladea", px=15, lang="gd", theme="light", **dict(swing, screen=(1350, 920)))
    # Java takes whole scales only on this system: 2, or none.
    add("swing-momo-rw-light-2x", "momo", font="Play", px=13, scale=2, lang="rw", theme="light", **dict(swing, screen=(900, 640)))
    add("swing-momo-sn-dark", "momo", font="Manrope", px=14, lang="sn", **swing)
    add("clean-swing-momo-en-light", "momo", clean=True, font="Clear Sans", px=14, lang="en", theme="light", **swing)
    return plan


others = heldout8.builder_for(page_html)


def builder(screen, shot, c, work):
    """`show(hidden)` and `boxes` (None for monospace text) of the program that shows `shot`."""
    if shot["program"] == "emacs":
        return build_emacs(screen, shot, c, work), None
    if shot["program"] == "swing":
        return build_swing(screen, shot, c, work)
    return others(screen, shot, c, work)


if __name__ == "__main__":
    sys.exit(corpus.main(shots, functools.partial(heldout3.build_one, content=Content, build=builder)))
