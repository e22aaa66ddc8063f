#!/usr/bin/env python3
"""An eighth held-out masking corpus: programs, layouts and secret forms no earlier corpus has.

    python3 heldout8.py build OUT --seed S [--jobs 2] [--only NAME ...]
    python3 heldout8.py judge OUT VORNTIDE [--jobs 2] [--also-cores 0-7]

Keep OUT outside the repository and out of sight of whoever tunes the rules; judge it once, before
anyone looks at it. `build` makes 32 screenshots under Xvfb, each on its own screen:
- Firefox pages (the browser driven over its remote protocol on a loopback port) at device scales 1 to
  1.5: a browser's saved logins with a password shown, its history and notes (Ukrainian, Slovak), a
  holiday rental's booking confirmation with door, key box and alarm codes and the Wi-Fi password
  (Croatian, Danish), a code editor in the browser with a payments .env and a terminal panel (Finnish
  and Norwegian comments, dark and light), a messenger written right to left (Arabic, Hebrew), a shop's
  order page with the customer's contact, a delivery code and the payment gateway's keys (Hindi), a log
  explorer with one hit opened as JSON (English, dark);
- Chromium pages of those layouts in other languages: the messenger and the order page in Thai, the
  booking in Catalan, the log explorer in Norwegian, saved logins in Lithuanian;
- full-screen text-mode programs in pterm, drawn with escape sequences: a cluster TUI describing a
  Secret with its values decoded, a shell where three password managers' command lines print entries
  (Finnish, Ukrainian), WireGuard's and NetworkManager's command lines printing keys and Wi-Fi
  passwords (Finnish, Danish), a container TUI showing a container's environment;
- Qt 6 windows (heldout6's window program) at scales 1 to 2: a WireGuard tunnel editor (Finnish,
  Norwegian), an SFTP site manager (Ukrainian, Bulgarian), a password manager's emergency kit (Danish,
  Lithuanian).
Secrets are synthetic, in the documented shapes of WireGuard private and preshared keys, Pulumi,
Contentful, Mailchimp, Square, Braintree, RubyGems, Docker Hub, Prefect, Adafruit IO, Perplexity,
ElevenLabs, xAI, Paystack, Razorpay, Flutterwave, Mercado Pago, Telnyx, Dynatrace, Shippo and Firebase
Cloud Messaging keys and tokens, Cloudinary API secrets in their URL, Neon passwords, password managers'
Secret Keys, recovery codes in groups of four, a TOTP setup key in an otpauth URL, door codes, and kinds
earlier sets had (passwords after labels, in URLs, JSON and config files, many made of words in the
pictures' languages, app passwords, PINs and one-time codes), addresses and phone numbers of Finland,
Denmark, Norway, Ukraine, Slovakia, Croatia, Lithuania, Catalonia, Bulgaria, the Emirates and Saudi
Arabia (one of their forms in Arabic-Indic digits, which this seed did not draw), Israel, Thailand and
India written as their people write them. Every picture also carries harmless look-alikes (hashes, digests, UUIDs, versions, dates in each
language's own form, paths, WireGuard public keys, a payment gateway's public key id, placeholders),
and five carry no secret.

Pages and windows are set in Inter, Cantarell, Lato, Open Sans, Roboto, Noto Sans, Arimo, Tinos and
Noto Sans Arabic, Hebrew, Devanagari and Thai; monospace text in JetBrains Mono, Hack, Cousine,
Inconsolata and Fira Code. None of these nor pterm came with the machine: rebuilding the set needs
Debian 12's pterm, fonts-noto-core, fonts-inter, fonts-cantarell, fonts-lato, fonts-open-sans,
fonts-roboto-unhinted, fonts-croscore, fonts-jetbrains-mono, fonts-hack, fonts-firacode and
fonts-inconsolata (without them fontconfig quietly draws other fonts).

Each picture is taken again with the secrets' characters invisible (blanks in the terminal, transparent
text in a page or a Qt window), and each secret's ink is kept in OUT/ink as corpus.py describes; page and
Qt text is split between characters by each character's box. `judge` is corpus.py's judge.
The set was built once with seed 2969269299, drawn from /dev/urandom, on 2026-12-17 from 06:59:24 to
07:04:10 UTC, two pictures at a time on cores 6 and 7 of an 8-core AMD EPYC machine with 24 GiB (Debian
12.11, Linux 6.18, Firefox 153 ESR, Chromium and Qt 6 from Debian), in 4 minutes 46 seconds for the 32
pictures, none of them taken again, and is judged once with the final masking code:

    B=benchmarks/masking_corpus
    taskset -c 6,7 python3 $B/heldout8.py build /work/corpus/heldout8 --seed S --jobs 2
    python3 $B/corpus.py judge /work/corpus/heldout8 build/vorntide --jobs 2

pterm packs letters edge to edge and has no spacing to give them, so its text is in fonts whose glyphs
keep ground at their sides; pterm also fails now and then to open its display and exits at once, and is
started again. About 4 characters in a thousand still get no ink of their own; the judge shows them
as `?`.
"""
import base64
import functools
import json
import os
import socket
import string
import sys

import corpus
import heldout
import heldout3
import heldout6
import heldout7
from corpus import ALNUM, URLSAFE, mixed, pick, wait_for
from heldout3 import HEX, esc, placed
from heldout6 import fit

# ---------------------------------------------------------------- synthetic secrets

PHONES = {
    "fi": lambda d: ["+358 40 {} {}".format(d(3), d(4)), "050 {} {}".format(d(3), d(4)), "09 {} {}".format(d(4), d(4))],
    "da": lambda d: ["+45 {} {} {} {}".format(d(2), d(2), d(2), d(2)), "2{} {} {} {}".format(d(1), d(2), d(2), d(2)), "33 {} {} {}".format(d(2), d(2), d(2))],
    "nb": lambda d: ["+47 9{} {} {}".format(d(2), d(2), d(3)), "4{} {} {}".format(d(2), d(2), d(3)), "22 {} {} {}".format(d(2), d(2), d(2))],
    "uk": lambda d: ["+380 67 {} {} {}".format(d(3), d(2), d(2)), "067 {} {} {}".format(d(3), d(2), d(2)), "(044) {}-{}-{}".format(d(3), d(2), d(2))],
    "sk": lambda d: ["+421 905 {} {}".format(d(3), d(3)), "0911 {} {}".format(d(3), d(3)), "02/{} {} {}".format(d(3), d(3), d(2))],
    "hr": lambda d: ["+385 91 {} {}".format(d(3), d(4)), "098 {} {}".format(d(3), d(3)), "01 {} {}".format(d(4), d(3))],
    "lt": lambda d: ["+370 6{} {}".format(d(2), d(5)), "8 6{} {}".format(d(2), d(5)), "(8 5) {} {}".format(d(3), d(4))],
    "ca": lambda d: ["+34 6{} {} {}".format(d(2), d(3), d(3)), "93 {} {} {}".format(d(3), d(2), d(2)), "6{} {} {} {}".format(d(2), d(2), d(2), d(2))],
    "bg": lambda d: ["+359 88 {} {}".format(d(3), d(4)), "0887 {} {}".format(d(3), d(3)), "02 {} {}".format(d(3), d(4))],
    "ar": lambda d: ["+971 50 {} {}".format(d(3), d(4)), "050 {} {}".format(d(3), d(4)), "+966 5{} {} {}".format(d(1), d(3), d(4)),
                     arabic_digits("05{} {} {}".format(d(1), d(3), d(4)))],
    "he": lambda d: ["+972 5{}-{}-{}".format(d(1), d(3), d(4)), "05{}-{}".format(d(1), d(7)), "03-{}-{}".format(d(3), d(4))],
    "th": lambda d: ["+66 8{} {} {}".format(d(1), d(3), d(4)), "08{}-{}-{}".format(d(1), d(3), d(4)), "02-{}-{}".format(d(3), d(4))],
    "hi": lambda d: ["+91 9{} {}".format(d(4), d(5)), "09{} {}".format(d(3), d(6)), "011-{} {}".format(d(4), d(4))],
}
MAIL_DOMAINS = {"fi": ["esimerkki.fi", "yritys.esimerkki.fi"], "da": ["eksempel.dk", "firma.eksempel.dk"], "nb": ["eksempel.no", "firma.eksempel.no"],
                "uk": ["pryklad.com.ua", "ukr.example.ua"], "sk": ["priklad.sk", "firma.priklad.sk"], "hr": ["primjer.hr", "tvrtka.primjer.hr"],
                "lt": ["pavyzdys.lt", "imone.pavyzdys.lt"], "ca": ["exemple.cat", "empresa.exemple.cat"], "bg": ["primer.bg", "firma.primer.bg"],
                "ar": ["example.ae", "sharika.example.sa"], "he": ["dugma.co.il", "hevra.dugma.co.il"], "th": ["tuayang.co.th", "example.in.th"],
                "hi": ["udaharan.co.in", "example.in"]}
LOCALS = {"fi": ["matti.virtanen", "aino.korhonen", "j.nieminen"], "da": ["mette.jensen", "lars.nielsen", "s.hansen"],
          "nb": ["ola.nordmann", "ingrid.hansen", "k.johansen"], "uk": ["oksana.kovalenko", "andrii.shevchenko", "o.bondar"],
          "sk": ["jan.horvath", "zuzana.kovacova", "m.varga"], "hr": ["ivana.horvat", "marko.kovacevic", "a.babic"],
          "lt": ["ruta.kazlauskiene", "tomas.petrauskas", "j.jankauskas"], "ca": ["jordi.puig", "montse.ferrer", "n.vila"],
          "bg": ["ivan.petrov", "maria.georgieva", "g.dimitrov"], "ar": ["ahmed.almansoori", "fatima.hassan", "omar.k"],
          "he": ["yael.cohen", "noam.levi", "d.mizrahi"], "th": ["somchai.s", "nattaya.w", "kittipong.p"],
          "hi": ["rahul.sharma", "priya.verma", "a.iyer"]}
# Words people build passwords from, in the pictures' languages (written in Latin letters where theirs are not).
WORDS = {"fi": ["sauna", "revontuli", "mokki", "kissa", "talvi", "mustikka"], "da": ["hygge", "sommerhus", "rugbrod", "cykel", "klitter", "tulipan"],
         "nb": ["fjellet", "hytte", "brunost", "nordlys", "ski", "lofoten"], "uk": ["kvitka", "sonechko", "kozak", "vyshnia", "dnipro", "borshch"],
         "sk": ["tatry", "macka", "halusky", "jablko", "zima", "dunaj"], "hr": ["jadran", "more", "maslina", "galeb", "otok", "dubrovnik"],
         "lt": ["gintaras", "ezeras", "katinas", "saule", "vilnius", "obuolys"], "ca": ["montserrat", "castell", "gat", "pa", "mar", "tramuntana"],
         "bg": ["rozite", "vitosha", "kotka", "planina", "banitsa", "more"], "ar": ["sahara", "qamar", "nakhla", "falcon", "dubai", "yasmin"],
         "he": ["shalom", "yam", "tapuz", "kinneret", "hatul", "shemesh"], "th": ["mali", "chang", "maew", "sabai", "krungthep", "mamuang"],
         "hi": ["mumbai", "chai", "tiger", "ganga", "mango", "diwali"]}
CROCKFORD = "0123456789ABCDEFGHJKMNPQRSTVWXYZ"
UPPER_DIGITS = string.ascii_uppercase + string.digits
ONEPASSWORD = "23456789ABCDEFGHJKLMNPQRSTVWXYZ"


def arabic_digits(text):
    """A number written with the digits Arabic script uses."""
    return text.translate(str.maketrans("0123456789", "٠١٢٣٤٥٦٧٨٩"))


def word_password(rng, lang):
    if lang not in WORDS:
        return heldout7.word_password(rng, lang)
    a, b = rng.sample(WORDS[lang], 2)
    return rng.choice([a.capitalize() + b.capitalize() + str(rng.randrange(10, 2030)), f"{a}-{b}-{rng.randrange(1, 99)}",
                       a.capitalize() + "." + str(rng.randrange(1000, 9999)) + rng.choice("!#?*"), f"{a}{rng.randrange(10, 99)}{b}",
                       f"{a.capitalize()}_{b}{rng.choice('!@#$%')}{rng.randrange(1, 99)}"])


def wireguard_key(rng):
    """A Curve25519 private key as WireGuard writes it: 32 clamped bytes in base64."""
    raw = bytearray(rng.randrange(256) for _ in range(32))
    raw[0] &= 248
    raw[31] = (raw[31] & 127) | 64
    return base64.b64encode(bytes(raw)).decode()


def secret(rng, row, country=None):
    """A synthetic secret of `row`: {row, text, prefix}, the prefix being the fixed part that reveals nothing."""
    prefix = ""
    if row == "wireguard":
        text = wireguard_key(rng)
    elif row == "wg-psk":
        text = base64.b64encode(bytes(rng.randrange(256) for _ in range(32))).decode()
    elif row == "pulumi":
        prefix = "pul-"
        text = prefix + pick(rng, HEX, 40)
    elif row == "contentful":
        prefix = "CFPAT-"
        text = prefix + mixed(rng, URLSAFE, 43)
    elif row == "mailchimp":
        text = pick(rng, HEX, 32) + "-us" + str(rng.randrange(1, 22))
    elif row == "square":
        prefix = "EAAA"
        text = prefix + mixed(rng, URLSAFE, 60)
    elif row == "braintree":
        prefix = "access_token$production$"
        text = prefix + pick(rng, string.ascii_lowercase + string.digits, 16) + "$" + pick(rng, HEX, 32)
    elif row == "rubygems":
        prefix = "rubygems_"
        text = prefix + pick(rng, HEX, 48)
    elif row == "dockerhub":
        prefix = "dckr_pat_"
        text = prefix + mixed(rng, URLSAFE, 27)
    elif row == "prefect":
        prefix = "pnu_"
        text = prefix + mixed(rng, ALNUM, 36)
    elif row == "adafruit":
        prefix = "aio_"
        text = prefix + mixed(rng, ALNUM, 28)
    elif row == "perplexity":
        prefix = "pplx-"
        text = prefix + mixed(rng, ALNUM, 48)
    elif row == "elevenlabs":
        prefix = "sk_"
        text = prefix + pick(rng, HEX, 48)
    elif row == "paystack":
        prefix = "sk_live_"
        text = prefix + pick(rng, HEX, 40)
    elif row == "razorpay":
        text = mixed(rng, ALNUM, 24)
    elif row == "flutterwave":
        prefix = "FLWSECK-"
        text = prefix + pick(rng, HEX, 32) + "-X"
    elif row == "mercadopago":
        prefix = "APP_USR-"
        text = (prefix + pick(rng, string.digits, 16) + "-" + pick(rng, string.digits, 6) + "-" + pick(rng, HEX, 32) + "-"
                + pick(rng, string.digits, 9))
    elif row == "telnyx":
        prefix = "KEY"
        text = prefix + pick(rng, CROCKFORD, 26) + "_" + mixed(rng, URLSAFE, 22)
    elif row == "dynatrace":
        prefix = "dt0c01."
        text = prefix + pick(rng, UPPER_DIGITS, 24) + "." + pick(rng, UPPER_DIGITS, 64)
    elif row == "cloudinary":
        text = mixed(rng, URLSAFE, 27)
    elif row == "onepassword":
        # An account's Secret Key, as its emergency kit prints it.
        prefix = "A3-"
        text = prefix + "-".join(pick(rng, ONEPASSWORD, n) for n in (6, 6, 5, 5, 5, 5))
    elif row == "neon":
        prefix = "npg_"
        text = prefix + mixed(rng, ALNUM, 12)
    elif row == "shippo":
        prefix = "shippo_live_"
        text = prefix + pick(rng, HEX, 40)
    elif row == "fcm":
        prefix = "AAAA"
        text = prefix + mixed(rng, URLSAFE, 7) + ":APA91b" + mixed(rng, URLSAFE, 134)
    elif row == "xai":
        prefix = "xai-"
        text = prefix + mixed(rng, ALNUM, 80)
    elif row == "recovery-code":
        # Two-step login recovery codes of 32 letters and digits, shown in groups of four.
        text = " ".join(pick(rng, string.ascii_lowercase + "234567", 4) for _ in range(8))
    elif row == "door-code":
        text = pick(rng, string.digits, rng.choice([4, 5, 6])) + rng.choice(["", "#", "*"])
    elif row == "word-password" and country in WORDS:
        text = word_password(rng, country)
    elif row == "email" and country in MAIL_DOMAINS:
        text = f"{rng.choice(LOCALS[country])}{rng.choice(['', '', str(rng.randrange(2, 99))])}@{rng.choice(MAIL_DOMAINS[country])}"
    elif row == "intl-phone" and country in PHONES:
        text = rng.choice(PHONES[country](lambda n: pick(rng, string.digits, n)))
    else:
        return heldout7.secret(rng, row, country)
    return dict(row=row, text=text, prefix=prefix)


STAND_INS = dict(heldout7.STAND_INS, **{
    "wireguard": ["(hidden)", "<private key>"], "wg-psk": ["(none)", "<preshared key>"], "pulumi": ["pul-••••••••", "${PULUMI_ACCESS_TOKEN}"],
    "contentful": ["CFPAT-xxxxxxxx", "<CMA token>"], "mailchimp": ["xxxxxxxx-us21", "${MAILCHIMP_KEY}"], "square": ["EAAA…", "{{SQUARE_TOKEN}}"],
    "braintree": ["access_token$production$…", "<access token>"], "rubygems": ["rubygems_••••", "${GEM_HOST_API_KEY}"],
    "dockerhub": ["dckr_pat_***", "${DOCKERHUB_TOKEN}"], "prefect": ["pnu_••••", "${PREFECT_API_KEY}"], "adafruit": ["aio_xxxx", "<AIO key>"],
    "perplexity": ["pplx-…", "${PPLX_API_KEY}"], "elevenlabs": ["sk_…", "${ELEVENLABS_API_KEY}"], "paystack": ["sk_live_••••", "${PAYSTACK_SECRET}"],
    "razorpay": ["••••••••••••", "${RAZORPAY_KEY_SECRET}"], "flutterwave": ["FLWSECK-…-X", "${FLW_SECRET_KEY}"],
    "mercadopago": ["APP_USR-…", "${MP_ACCESS_TOKEN}"], "telnyx": ["KEY…", "${TELNYX_API_KEY}"], "dynatrace": ["dt0c01.****", "${DT_API_TOKEN}"],
    "cloudinary": ["<api_secret>", "****"], "onepassword": ["A3-••••••-••••••-•••••-•••••-•••••-•••••", "(stored on this device)"],
    "neon": ["npg_••••", "<password>"], "shippo": ["shippo_live_…", "${SHIPPO_TOKEN}"], "fcm": ["AAAA…", "<server key>"],
    "xai": ["xai-…", "${XAI_API_KEY}"], "recovery-code": ["•••• •••• •••• ••••", "(shown once)"], "door-code": ["****", "—"]})


class Content(heldout7.Content):
    """heldout7's content with this corpus's secrets and seed, and dates as the picture's language writes them."""

    secret_of = staticmethod(secret)
    stand_ins = STAND_INS
    corpus = "heldout8"

    def local_date(self):
        d, m, y = self.rng.randrange(1, 29), self.rng.randrange(1, 13), 2026
        form = {"fi": f"{d}.{m}.{y}", "da": f"{d:02}.{m:02}.{y}", "nb": f"{d:02}.{m:02}.{y}", "uk": f"{d:02}.{m:02}.{y}",
                "sk": f"{d}. {m}. {y}", "hr": f"{d:02}.{m:02}.{y}.", "lt": f"{y}-{m:02}-{d:02}", "ca": f"{d}/{m}/{y}",
                "bg": f"{d:02}.{m:02}.{y} г.", "he": f"{d}.{m}.{y}", "ar": f"{d:02}/{m:02}/{y}", "th": f"{d}/{m}/{y + 543}",
                "hi": f"{d:02}-{m:02}-{y}"}.get(self.country, f"{y}-{m:02}-{d:02}")
        return self.word("date", form)

    def rzp_key_id(self):
        """A payment gateway's key id: it goes into the shop's page, so it is public."""
        return self.word("id", "rzp_live_" + pick(self.rng, ALNUM, 14))

    def wg_public(self):
        return self.word("digest", base64.b64encode(bytes(self.rng.randrange(256) for _ in range(32))).decode())


# ---------------------------------------------------------------- pages

LOGINS = {
    "uk": dict(title="Паролі й логіни", search="Шукати логіни", new="Створити новий логін", sort="Сортувати: за назвою",
               site="Адреса вебсайту", user="Ім’я користувача", pw="Пароль", note="Примітки", copy="Копіювати", edit="Змінити",
               delete="Видалити", used="Останнє використання", made="Створено", changed="Змінено", breach="Витік даних вебсайту",
               breach_text="Паролі з цього сайту могли бути викрадені. Змініть пароль.", count="{n} логінів", old="Попередні паролі",
               notes=["PIN-код картки: {pin}", "Резервна пошта: {mail}", "Телефон для SMS: {phone}"]),
    "sk": dict(title="Heslá a prihlasovacie údaje", search="Hľadať prihlasovacie údaje", new="Vytvoriť nové prihlásenie",
               sort="Zoradiť: podľa názvu", site="Adresa webovej stránky", user="Používateľské meno", pw="Heslo", note="Poznámky",
               copy="Kopírovať", edit="Upraviť", delete="Odstrániť", used="Naposledy použité", made="Vytvorené", changed="Upravené",
               breach="Únik údajov stránky", breach_text="Heslá z tejto stránky mohli uniknúť. Zmeňte si heslo.", count="{n} prihlásení",
               old="Predchádzajúce heslá",
               notes=["PIN ku karte: {pin}", "Záložný e-mail: {mail}", "Telefón pre SMS: {phone}"]),
    "lt": dict(title="Slaptažodžiai ir prisijungimai", search="Ieškoti prisijungimų", new="Sukurti naują prisijungimą",
               sort="Rikiuoti: pagal pavadinimą", site="Svetainės adresas", user="Naudotojo vardas", pw="Slaptažodis", note="Pastabos",
               copy="Kopijuoti", edit="Taisyti", delete="Šalinti", used="Paskutinį kartą naudota", made="Sukurta", changed="Pakeista",
               breach="Svetainės duomenų nutekėjimas", breach_text="Šios svetainės slaptažodžiai galėjo būti pavogti. Pakeiskite slaptažodį.",
               count="{n} prisijungimai", old="Ankstesni slaptažodžiai", notes=["Kortelės PIN: {pin}", "Atsarginis el. paštas: {mail}", "Telefonas SMS: {phone}"]),
}
SITES = ["bank.example", "mail.example", "shop.example", "router.local", "cloud.example", "forum.example", "gov.example", "tv.example",
         "school.example", "nas.local"]


def logins_page(c, shot):
    """A browser's saved logins: the list on the left, the chosen login with its password shown on the right."""
    t = LOGINS[shot["lang"]]
    sel = 2
    items = "".join(f"<div class='it{' on' if n == sel else ''}'><span class=fav>{s[0].upper()}</span><div><b>{s}</b><br>"
                    f"<span class=dim>{esc(c.s('email') if n % 3 else c.user())}</span></div></div>" for n, s in enumerate(SITES))
    said = dict(pin=c.s("pin"), mail=c.s("email"), phone=c.s("intl-phone"))
    notes = [n.format(**said) for n in t["notes"]]
    field = lambda label, value, cls="": (f"<div class=lab>{label}</div><div class='val {cls}'>{esc(value)}"
                                          f"<span class=btn>{t['copy']}</span></div>")
    extra = (".app{display:flex;min-height:1000px} .list{width:360px;border-right:1px solid #e0e0e6;background:#f9f9fb} .list input{margin:12px;"
             "width:320px;padding:7px;border:1px solid #cfcfd8;border-radius:4px} .it{display:flex;gap:12px;padding:9px 14px;"
             "border-bottom:1px solid #ececf0} .it.on{background:#e0e7ff} .fav{width:28px;height:28px;border-radius:6px;background:#5b5b66;"
             "color:#fff;text-align:center;line-height:28px} .dim{color:#6b6b76;font-size:12px} .main{flex:1;padding:24px 40px}"
             " .warn{background:#fff4de;border:1px solid #ffa436;border-radius:6px;padding:10px 14px;margin-bottom:18px}"
             " .lab{color:#5b5b66;font-size:13px;margin-top:16px} .val{font-size:16px;padding:6px 0;border-bottom:1px solid #e0e0e6;"
             "display:flex;justify-content:space-between} .btn{font-size:13px;border:1px solid #cfcfd8;border-radius:4px;padding:3px 10px}"
             " .top{display:flex;justify-content:space-between;align-items:center} .meta{color:#6b6b76;font-size:13px;margin-top:22px}")
    body = (f"<header>{t['title']}</header><div class=app><div class=list><input value='{t['search']}'><div class=dim style='padding:0 14px 8px'>"
            f"{t['sort']} · {t['count'].format(n=len(SITES))}</div>{items}</div><div class=main>"
            f"<div class=warn><b>{t['breach']}</b><br>{t['breach_text']}</div><div class=top><h2>{SITES[sel]}</h2>"
            f"<span><span class=btn>{t['edit']}</span> <span class=btn>{t['delete']}</span></span></div>"
            + field(t["site"], f"https://{SITES[sel]}/login") + field(t["user"], c.s("email")) + field(t["pw"], c.s("word-password"), "mono")
            + f"<div class=lab>{t['note']}</div><div class=val><span>{'<br>'.join(esc(n) for n in notes)}</span></div>"
            f"<div class=meta>{t['made']}: {c.local_date()} · {t['changed']}: {c.local_date()} · {t['used']}: {c.local_date()}"
            f"<br>GUID {{{c.uuid()}}} · {c.word('path', '~/.mozilla/firefox/' + pick(c.rng, string.ascii_lowercase + string.digits, 8) + '.default-release/logins.json')}</div>"
            f"<div class=lab>{t['pw']} (2)</div><div class='val mono'>{esc(c.s('labelled'))}<span class=btn>{t['copy']}</span></div>"
            f"<div class=lab>{t['old']}</div>" + "".join(f"<div class='val mono'>{esc(c.s('word-password'))}<span class=dim>{c.local_date()}</span></div>"
                                                        for _ in range(2)) +
            "</div></div>")
    return page(t["title"], body, shot, extra)


BOOKING = {
    "hr": dict(title="Potvrda rezervacije", hello="Poštovani gostu,", intro="hvala na rezervaciji! Ovdje su sve informacije za dolazak.",
               stay="Boravak", arrive="Dolazak", leave="Odlazak", guests="Gosti", guests_v="2 odrasle osobe, 1 dijete", where="Adresa",
               addr="Ulica Ivana Gundulića 14, 20000 Dubrovnik", door="Kod ulaznih vrata", box="Kod kutije za ključeve", wifi="Wi-Fi mreža",
               wifipw="Lozinka za Wi-Fi", host="Domaćin", phone="Telefon domaćina", mail="E-pošta", ref="Broj rezervacije",
               park="Rampa parkirališta (PIN)", checkin="Online prijava – jednokratni kod", total="Ukupno", paid="Plaćeno karticom",
               note="Kod vrijedi samo za vrijeme vašeg boravka.", guest="Gost", alarm="Kod alarma"),
    "da": dict(title="Bekræftelse af booking", hello="Kære gæst,", intro="tak for din booking! Her er alt, du skal bruge ved ankomst.",
               stay="Ophold", arrive="Ankomst", leave="Afrejse", guests="Gæster", guests_v="2 voksne, 1 barn", where="Adresse",
               addr="Strandvejen 41, 3100 Hornbæk", door="Kode til hoveddøren", box="Kode til nøgleboksen", wifi="Wi-Fi-netværk",
               wifipw="Wi-Fi-adgangskode", host="Vært", phone="Værtens telefon", mail="E-mail", ref="Bookingnummer",
               park="Parkeringsbom (PIN)", checkin="Online check-in – engangskode", total="I alt", paid="Betalt med kort",
               note="Koden virker kun under dit ophold.", guest="Gæst", alarm="Alarmkode"),
    "ca": dict(title="Confirmació de la reserva", hello="Benvolgut hoste,", intro="gràcies per la reserva! Aquí tens tot el que necessites per arribar.",
               stay="Estada", arrive="Arribada", leave="Sortida", guests="Hostes", guests_v="2 adults, 1 infant", where="Adreça",
               addr="Carrer de Verdi 27, 08012 Barcelona", door="Codi de la porta", box="Codi de la caixa de claus", wifi="Xarxa Wi-Fi",
               wifipw="Contrasenya del Wi-Fi", host="Amfitrió", phone="Telèfon de l'amfitrió", mail="Correu electrònic", ref="Número de reserva",
               park="Barrera del pàrquing (PIN)", checkin="Registre en línia – codi d'un sol ús", total="Total", paid="Pagat amb targeta",
               note="El codi només funciona durant la teva estada.", guest="Hoste", alarm="Codi de l'alarma"),
}


def booking_page(c, shot):
    """A holiday rental's booking confirmation: door and key box codes, the Wi-Fi, the host's number."""
    t = BOOKING[shot["lang"]]
    rows = [(t["ref"], c.word("id", pick(c.rng, string.digits, 10))), (t["arrive"], c.local_date() + " 15:00"),
            (t["leave"], c.local_date() + " 10:00"), (t["guests"], t["guests_v"]), (t["where"], t["addr"]),
            (t["door"], c.s("door-code")), (t["box"], c.s("pin")), (t["park"], c.s("pin")), (t["wifi"], "Apartman-" + str(c.rng.randrange(2, 9))),
            (t["wifipw"], c.s("word-password")), (t["checkin"], c.s("otp")), (t["host"], "Ivana / Mette / Jordi".split(" / ")[["hr", "da", "ca"].index(shot["lang"])]),
            (t["phone"], c.s("intl-phone")), (t["phone"] + " (WhatsApp)", c.s("intl-phone")), (t["mail"], c.s("email")),
            (t["alarm"], c.s("pin")), (t["guest"], c.s("email")), (t["guest"] + " – " + t["phone"].split()[0].lower(), c.s("intl-phone")),
            (t["checkin"] + " (2)", c.s("otp"))]
    table = "".join(f"<tr><th>{esc(k)}</th><td>{esc(v)}</td></tr>" for k, v in rows)
    extra = (f"body{{background:#f2f4f7}} .card{{width:760px;margin:22px auto;background:#fff;border-radius:10px;box-shadow:0 1px 4px #0002;"
             "padding:26px 36px}} .hero{height:90px;background:linear-gradient(90deg,#ff5a5f,#ffb400);border-radius:8px;margin-bottom:18px}"
             " th{color:#555;font-weight:normal;width:300px;padding:7px 14px 7px 0} td{padding:7px 0;font-weight:600}"
             " .note{color:#777;font-size:13px} .sum{display:flex;justify-content:space-between;border-top:1px solid #eee;margin-top:14px;"
             "padding-top:10px}")
    body = (f"<header>{t['title']} · {c.word('id', pick(c.rng, string.ascii_uppercase, 2) + pick(c.rng, string.digits, 8))}</header>"
            f"<div class=card><div class=hero></div><p>{t['hello']}<br>{t['intro']}</p><h3>{t['stay']}</h3><table>{table}</table>"
            f"<p class=note>{t['note']}</p><div class=sum><span>{t['total']}: {c.rng.randrange(300, 1800)},00 €</span>"
            f"<span>{t['paid']} •••• {pick(c.rng, string.digits, 4)}</span></div><p class=note>{c.stamp()} · ID {c.uuid()}</p></div>")
    return page(t["title"], body, shot, extra)


def webide_page(c, shot):
    """A code editor in the browser: the file tree, a payments .env open, a terminal panel below."""
    dark = shot["theme"] == "dark"
    lang = shot.get("lang", "fi")
    note = {"fi": ["# maksut – tuotanto, älä committaa!", "# vanha avain, poistetaan maaliskuussa"],
            "nb": ["# betalinger – produksjon, ikke commit!", "# gammel nøkkel, fjernes i mars"]}[lang]
    env = [note[0], "APP_ENV=production", f"APP_VERSION={c.version()}", f"PAYSTACK_SECRET_KEY={c.s('paystack')}",
           f"RAZORPAY_KEY_ID={c.rzp_key_id()}", f"RAZORPAY_KEY_SECRET={c.s('razorpay')}", f"FLW_SECRET_KEY={c.s('flutterwave')}",
           f"MP_ACCESS_TOKEN={c.s('mercadopago')}", f"SQUARE_ACCESS_TOKEN={c.s('square')}", f"BRAINTREE_TOKEN={c.s('braintree')}",
           f"SHIPPO_API_TOKEN={c.s('shippo')}", f"TELNYX_API_KEY={c.s('telnyx')}",
           f"DOCKERHUB_TOKEN={c.s('dockerhub')}", note[1], f"# MAILCHIMP_API_KEY={c.s('mailchimp')}",
           f"DATABASE_URL=postgresql://shop:{c.s('neon')}@ep-{c.word('id', pick(c.rng, string.ascii_lowercase, 5) + '-' + pick(c.rng, string.ascii_lowercase, 5))}.eu-central-1.aws.neon.tech/shop?sslmode=require",
           f"CLOUDINARY_URL=cloudinary://{c.word('id', pick(c.rng, string.digits, 15))}:{c.s('cloudinary')}@kauppa",
           f"SUPPORT_PHONE=\"{c.s('intl-phone')}\"", f"ORDERS_EMAIL={c.s('email')}", "STRIPE_KEY=" + c.word("placeholder", "${STRIPE_KEY}"),
           f"BUILD_SHA={c.hexes(40)}"]
    term = ["$ npm run deploy", f"> kauppa@{c.version()} deploy", f"Uploading build {c.sha256()}",
            f"Using Pulumi token {c.s('pulumi')}", f"✔ Deployed to https://kauppa.example.fi in {c.rng.randrange(10, 90)}s",
            f"$ gem push pkg/kauppa-cli-{c.version()}.gem  # GEM_HOST_API_KEY={c.s('rubygems')}"]
    numbered = "".join(f"<div><span class=ln>{n + 1}</span>{heldout.esc(l)}</div>" for n, l in enumerate(env))
    bg, fg, side, bar, line = (("#1e1e1e", "#d4d4d4", "#252526", "#333333", "#3c3c3c") if dark else
                               ("#ffffff", "#1f1f1f", "#f3f3f3", "#dddddd", "#e5e5e5"))
    extra = (f"body{{background:{bg};color:{fg};font-size:13px}} .app{{display:flex;height:1000px}} .act{{width:48px;background:{bar}}}"
             f" .tree{{width:230px;background:{side};padding:6px 10px}} .tree div{{padding:2px 0}} .tree .on{{background:#094771;color:#fff}}"
             f" .ed{{flex:1;display:flex;flex-direction:column;min-width:0}} .tabs{{background:{side};display:flex}} .tabs span{{padding:7px 14px;"
             f"border-right:1px solid {line}}} .tabs .on{{background:{bg};border-top:2px solid #0078d4}} .code{{flex:1;font-family:'{shot['mono']}',"
             f"monospace;font-size:13px;line-height:19px;padding:6px 0;white-space:pre}} .ln{{display:inline-block;width:44px;color:#858585;"
             f"text-align:right;margin-right:18px}} .term{{height:220px;border-top:1px solid {line};font-family:'{shot['mono']}',monospace;"
             f"padding:6px 14px;white-space:pre}} .term b{{font-family:inherit;font-weight:normal;border-bottom:1px solid #0078d4;margin-right:14px}}"
             f" .status{{background:#007acc;color:#fff;padding:3px 10px;font-size:12px}}")
    files = ["▾ kauppa", "  ▸ .github", "  ▸ src", "  ▸ node_modules", "  .env.example", "  .env.production", "  package.json",
             "  pulumi.yaml", "  README.md"]
    body = (f"<div class=app><div class=act></div><div class=tree><b>EXPLORER</b>" +
            "".join(f"<div class='{'on' if f.strip() == '.env.production' else ''}'>{esc(f).replace(' ', '&nbsp;')}</div>" for f in files) +
            f"</div><div class=ed><div class=tabs><span>package.json</span><span class=on>.env.production</span><span>pulumi.yaml</span></div>"
            f"<div class=code>{numbered}</div><div class=term><b>TERMINAL</b><b>OUTPUT</b><b>PROBLEMS</b>\n{heldout.esc(chr(10).join(term))}</div>"
            f"<div class=status>main* · Ln 4, Col 22 · UTF-8 · LF · Properties · {c.hexes(7)}</div></div></div>")
    return page(".env.production — kauppa — Code", body, shot, extra)


CHAT = {
    "ar": dict(dir="rtl", title="الرسائل", search="بحث", typing="اكتب رسالة", people=["أحمد", "فاطمة", "عمر", "مجموعة المكتب"], lines=[
        ("them", "مرحبا، وصلني رمز التحقق: {otp} هل هو لك؟"), ("me", "نعم شكرا! وكلمة مرور الواي فاي في المكتب: {pw}"),
        ("them", "رقمي الجديد {phone} احفظه"), ("me", "بريدي للعمل {mail}"), ("them", "رمز البوابة تغير إلى {pin}"),
        ("me", "حساب المشترك: {mail2} وكلمة المرور {pw2}"), ("them", "اتصل بالدعم على {phone2}"),
        ("me", "مفتاح الخادم {key}"), ("them", "وصل رمز آخر {otp2} وأرسل لي على {mail3}"), ("them", "تمام، سأحذف الرسالة بعد قليل")]),
    "he": dict(dir="rtl", title="הודעות", search="חיפוש", typing="הקלד הודעה", people=["יעל", "נועם", "דנה", "קבוצת העבודה"], lines=[
        ("them", "היי, קיבלתי קוד אימות: {otp} זה שלך?"), ("me", "כן תודה! והסיסמה של הוויי-פיי במשרד: {pw}"),
        ("them", "המספר החדש שלי {phone} תשמור"), ("me", "המייל שלי בעבודה {mail}"), ("them", "הקוד לשער השתנה ל-{pin}"),
        ("me", "החשבון המשותף: {mail2} סיסמה {pw2}"), ("them", "תתקשר לתמיכה {phone2}"),
        ("me", "מפתח השרת {key}"), ("them", "הגיע עוד קוד {otp2} שלח לי ל-{mail3}"), ("them", "אוקיי, אמחק את ההודעה עוד מעט")]),
    "th": dict(dir="ltr", title="ข้อความ", search="ค้นหา", typing="พิมพ์ข้อความ", people=["สมชาย", "ณัฐยา", "กิตติพงษ์", "กลุ่มออฟฟิศ"], lines=[
        ("them", "ได้รหัสยืนยัน {otp} ของคุณหรือเปล่า"), ("me", "ใช่ ขอบคุณ! รหัสไวไฟออฟฟิศคือ {pw}"),
        ("them", "เบอร์ใหม่ของผม {phone} เซฟไว้นะ"), ("me", "อีเมลที่ทำงาน {mail}"), ("them", "รหัสประตูเปลี่ยนเป็น {pin}"),
        ("me", "บัญชีรวม: {mail2} รหัสผ่าน {pw2}"), ("them", "โทรหาฝ่ายซัพพอร์ต {phone2}"),
        ("me", "คีย์เซิร์ฟเวอร์ {key}"), ("them", "มีรหัสอีกอัน {otp2} ส่งไปที่ {mail3} ด้วย"), ("them", "โอเค เดี๋ยวลบข้อความนะ")]),
}


def chat_page(c, shot):
    """A messenger in the browser, right to left for Arabic and Hebrew."""
    t = CHAT[shot["lang"]]
    said = dict(otp=c.s("otp"), pw=c.s("word-password"), phone=c.s("intl-phone"), mail=c.s("email"), pin=c.s("door-code"),
                mail2=c.s("email"), pw2=c.s("word-password"), phone2=c.s("intl-phone"), key=c.s(shot.get("key", "xai")), otp2=c.s("otp"),
                mail3=c.s("email"))
    bubbles = "".join(f"<div class='b {who}'>{esc(text.format(**said))}<span class=tm>{9 + n // 3}:{(n * 11) % 60:02}</span></div>"
                      for n, (who, text) in enumerate(t["lines"]))
    people = "".join(f"<div class='p{' on' if n == 0 else ''}'><span class=av>{p[0]}</span>{esc(p)}<br><span class=dim>{c.local_date()}</span></div>"
                     for n, p in enumerate(t["people"]))
    extra = (f"body{{direction:{t['dir']}}} .app{{display:flex;height:1000px}} .side{{width:300px;border-inline-end:1px solid #ddd;background:#fff}}"
             " .side input{margin:10px;width:260px;padding:6px} .p{padding:10px 14px;border-bottom:1px solid #f0f0f0} .p.on{background:#f0f2f5}"
             " .av{display:inline-block;width:32px;height:32px;border-radius:16px;background:#25d366;color:#fff;text-align:center;line-height:32px;"
             "margin-inline-end:10px} .dim{color:#888;font-size:12px} .conv{flex:1;background:#efeae2;padding:14px 40px;display:flex;"
             "flex-direction:column;gap:8px} .b{max-width:560px;padding:8px 12px;border-radius:8px;background:#fff;font-size:15px;overflow-wrap:anywhere}"
             " .b.me{background:#d9fdd3;align-self:flex-end} .b.them{align-self:flex-start} .tm{color:#888;font-size:11px;margin-inline-start:10px}"
             " .type{background:#fff;border-radius:8px;padding:10px;color:#999;margin-top:auto}")
    body = (f"<header>{t['title']}</header><div class=app><div class=side><input value='{t['search']}'>{people}</div>"
            f"<div class=conv><div class=dim>{c.local_date()} · {c.uuid()}</div>{bubbles}<div class=type>{t['typing']}</div></div></div>")
    return page(t["title"], body, shot, extra)


ORDER = {"hi": dict(title="ऑर्डर विवरण", order="ऑर्डर", status="स्थिति: डिलीवरी के लिए निकला", customer="ग्राहक", name="नाम", phone="मोबाइल",
                    alt="वैकल्पिक नंबर", mail="ईमेल", addr="पता", addr_v="फ्लैट 12, शांति अपार्टमेंट, अंधेरी पूर्व, मुंबई 400069",
                    otp="डिलीवरी OTP", pay="भुगतान", gateway="पेमेंट गेटवे सेटिंग्स", keyid="Key ID", secret="Key Secret",
                    hook="Webhook secret", notes="नोट्स", note="गेट पर गार्ड को कोड बताएं: {pin}", items="सामान", total="कुल"),
         "th": dict(title="รายละเอียดคำสั่งซื้อ", order="คำสั่งซื้อ", status="สถานะ: กำลังจัดส่ง", customer="ลูกค้า", name="ชื่อ", phone="มือถือ",
                    alt="เบอร์สำรอง", mail="อีเมล", addr="ที่อยู่", addr_v="99/12 ซอยสุขุมวิท 31 แขวงคลองตันเหนือ เขตวัฒนา กรุงเทพฯ 10110",
                    otp="รหัส OTP สำหรับรับของ", pay="การชำระเงิน", gateway="ตั้งค่าเกตเวย์ชำระเงิน", keyid="Key ID", secret="Key Secret",
                    hook="Webhook secret", notes="หมายเหตุ", note="รหัสประตูคอนโด: {pin}", items="สินค้า", total="รวม")}


def order_page(c, shot):
    """A shop's order page in its admin: the customer's contact, the delivery code, the gateway's keys below."""
    t = ORDER[shot["lang"]]
    name = {"hi": "राहुल शर्मा", "th": "สมชาย ใจดี"}[shot["lang"]]
    cust = [(t["name"], name), (t["phone"], c.s("intl-phone")), (t["alt"], c.s("intl-phone")), (t["mail"], c.s("email")),
            (t["mail"] + " (2)", c.s("email")), (t["addr"], t["addr_v"]), (t["otp"], c.s("otp", lambda o: o[:4])), (t["notes"], t["note"].format(pin=c.s("pin")))]
    gate = [(t["keyid"], c.rzp_key_id()), (t["secret"], c.s("razorpay")), (t["hook"], c.s("long-nokey")),
            ("Shippo", c.s("shippo")), ("FCM server key", c.s("fcm")), ("Telnyx", c.s("telnyx"))]
    kv = lambda rows: "".join(f"<tr><th>{esc(k)}</th><td>{esc(v)}</td></tr>" for k, v in rows)
    items = "".join(f"<tr><td>SKU-{c.word('id', pick(c.rng, string.digits, 6))}</td><td>{c.rng.randrange(1, 4)}</td>"
                    f"<td>{c.rng.randrange(199, 4999)}.00</td></tr>" for _ in range(3))
    extra = (".app{display:flex} nav{width:200px;background:#1f2937;color:#d1d5db;min-height:1100px} nav div{padding:9px 16px}"
             " .con{flex:1;padding:14px 28px;min-width:0} .box{border:1px solid #e5e7eb;border-radius:6px;padding:10px 16px;margin:10px 0}"
             " th{color:#6b7280;font-weight:normal;width:220px} .g td{font-family:'%s',monospace;font-size:12px;word-break:break-all;white-space:normal}"
             " .tag{background:#dbeafe;color:#1e40af;border-radius:10px;padding:2px 10px}" % shot["mono"])
    body = (f"<header>{t['title']} #{c.rng.randrange(10000, 99999)}</header><div class=app><nav><div>Dashboard</div><div>{t['order']}</div>"
            f"<div>Products</div><div>Settings</div></nav><div class=con><span class=tag>{t['status']}</span> · {c.local_date()}"
            f"<div class=box><h3>{t['customer']}</h3><table>{kv(cust)}</table></div><div class=box><h3>{t['items']}</h3><table>{items}</table>"
            f"</div><div class='box g'><h3>{t['gateway']}</h3><table>{kv(gate)}</table></div>"
            f"<p style='color:#888'>{t['pay']}: UPI · txn {c.hexes(16, 'id')} · {c.stamp()} · v{c.version()}</p></div></div>")
    return page(t["title"], body, shot, extra)


def logs_page(c, shot):
    """A log explorer: a histogram, the hits, one of them opened as its JSON document."""
    dark = shot["theme"] == "dark"
    lang = shot.get("lang", "en")
    svc = ["checkout", "notify", "ingest", "billing", "search"]
    hits = [("info", f"notify: SMS sent to {c.s('intl-phone')} template=otp code={c.s('otp')}"),
            ("warn", f"ingest: retry with Authorization: Api-Token {c.s('dynatrace')}"),
            ("info", f"billing: telnyx client init key={c.s('telnyx')}"),
            ("error", f"checkout: docker login failed for ci-bot token={c.s('dockerhub')}"),
            ("info", f"search: GET /v1/items?q=sofa 200 {c.rng.randrange(10, 900)}ms trace={c.hexes(32, 'id')}"),
            ("info", f"notify: user {c.s('email')} changed password to {c.s('word-password')}"),
            ("warn", f"ingest: prefect flow using PREFECT_API_KEY={c.s('prefect')}"),
            ("info", f"checkout: order {c.uuid()} paid"),
            ("info", f"notify: adafruit feed push aio_key={c.s('adafruit')}"),
            ("warn", f"billing: pulumi stack refresh PULUMI_ACCESS_TOKEN={c.s('pulumi')}"),
            ("info", f"notify: password reset link sent to {c.s('email')}")]
    doc = json.dumps({"@timestamp": c.stamp(), "service": "cms-sync", "level": "debug", "host": "sync-" + c.hexes(6, "id"),
                      "message": "contentful request", "request": {"method": "GET", "url": "https://api.contentful.com/spaces/" + c.word("id", pick(c.rng, string.ascii_lowercase + string.digits, 12)),
                                                                   "headers": {"Authorization": "Bearer " + c.s("contentful"),
                                                                               "X-Elevenlabs-Key": c.s("elevenlabs"),
                                                                               "X-Request-Id": c.uuid()}},
                      "env": {"PPLX_API_KEY": c.s("perplexity"), "NODE_VERSION": "20.11.1", "GIT_SHA": c.hexes(40)},
                      "user": {"email": c.s("email"), "phone": c.s("intl-phone")}}, indent=2)
    colour = {"info": "#2e7d32", "warn": "#ef6c00", "error": "#c62828"}
    rows = "".join(f"<tr><td>{c.stamp()[11:19]}</td><td><span style='color:{colour[l]}'>{l}</span></td><td>{svc[n % 5]}</td>"
                   f"<td class=msg>{esc(m)}</td></tr>" for n, (l, m) in enumerate(hits))
    bars = "".join(f"<span style='height:{c.rng.randrange(6, 60)}px'></span>" for _ in range(60))
    bg, fg, line, panel = ("#16181d", "#dfe5ef", "#343741", "#1d1e24") if dark else ("#ffffff", "#1a1c21", "#d3dae6", "#f5f7fa")
    words = {"en": ("Discover", "Search", "hits", "Document"), "nb": ("Utforsk", "Søk", "treff", "Dokument")}[lang]
    extra = (f"body{{background:{bg};color:{fg};font-size:13px}} header{{background:{panel};color:{fg};border-bottom:1px solid {line}}}"
             f" .q{{border:1px solid {line};padding:7px 10px;margin:10px 0;font-family:'{shot['mono']}',monospace}}"
             f" .hist{{display:flex;align-items:flex-end;gap:3px;height:64px;border-bottom:1px solid {line}}} .hist span{{width:14px;background:#54b399}}"
             f" table{{width:100%;table-layout:fixed}} td{{border-bottom:1px solid {line};white-space:normal;word-break:break-all}}"
             f" td:nth-child(1){{width:80px}} td:nth-child(2){{width:50px}} td:nth-child(3){{width:80px}} .msg{{font-family:'{shot['mono']}',monospace}}"
             f" pre{{background:{panel};color:{fg};border:1px solid {line}}}")
    body = (f"<header>{words[0]} · logs-* · {c.local_date()}</header><main><div class=q>{words[1]}: service:* and not level:debug"
            f"</div><div class=hist>{bars}</div><p>{c.rng.randrange(1000, 90000)} {words[2]}</p><table>{rows}</table>"
            f"<h3>{words[3]} {c.hexes(20, 'id')}</h3><pre>{esc(doc)}</pre></main>")
    return page(f"{words[0]} - logs", body, shot, extra)


def page(title, body, shot, extra=""):
    """heldout3's page in the shot's fonts."""
    return heldout3.page(title, body, shot["font"], shot["mono"], extra)


PAGES = {"logins": logins_page, "booking": booking_page, "webide": webide_page, "chat": chat_page, "order": order_page, "logs": logs_page}


def page_html(shot, c):
    title, text = PAGES[shot["page"]](c, shot)
    placed([text], c, esc)
    return title, text


# ---------------------------------------------------------------- Firefox

# Prefs of a fresh profile that would otherwise open tabs or bars of their own over the page.
FIREFOX_PREFS = {"marionette.port": 0, "browser.shell.checkDefaultBrowser": False, "browser.aboutwelcome.enabled": False,
                 "browser.startup.homepage_override.mstone": "ignore", "startup.homepage_welcome_url": "",
                 "datareporting.policy.dataSubmissionEnabled": False, "datareporting.policy.dataSubmissionPolicyBypassNotification": True,
                 "toolkit.telemetry.reportingpolicy.firstRun": False, "browser.translations.enable": False, "app.update.auto": False,
                 "browser.sessionstore.resume_from_crash": False, "browser.toolbars.bookmarks.visibility": "never",
                 "extensions.pocket.enabled": False, "ui.prefersReducedMotion": 1, "general.smoothScroll": False,
                 "ui.caretBlinkTime": 0, "browser.tabs.firefox-view": False, "sidebar.revamp": False}


class Marionette:
    """Firefox's remote protocol on a loopback port: JSON messages, each after its length and a colon."""

    def __init__(self, port):
        try:
            self.sock = socket.create_connection(("127.0.0.1", port), timeout=120)
        except OSError as e:
            raise RuntimeError(f"Firefox's remote port: {e}")
        self.buffer, self.next_id = b"", 0
        self.receive()
        self.call("WebDriver:NewSession", capabilities={})

    def receive(self):
        while True:
            head, colon, rest = self.buffer.partition(b":")
            if colon and len(rest) >= int(head):
                self.buffer = rest[int(head):]
                return json.loads(rest[:int(head)])
            try:
                chunk = self.sock.recv(1 << 16)
            except OSError as e:
                raise RuntimeError(f"Firefox gave no answer: {e}")
            if not chunk:
                raise RuntimeError("Firefox closed its remote connection")
            self.buffer += chunk

    def call(self, name, **params):
        self.next_id += 1
        data = json.dumps([0, self.next_id, name, params]).encode()
        self.sock.sendall(str(len(data)).encode() + b":" + data)
        while True:
            reply = self.receive()
            if reply[0] == 1 and reply[1] == self.next_id:
                if reply[2]:
                    raise RuntimeError(f"Firefox {name}: {reply[2]}")
                return reply[3]

    def run(self, script):
        return self.call("WebDriver:ExecuteScript", script="return " + script, args=[])["value"]

    def close(self):
        self.sock.close()


# heldout's boxes script, its origin taken from Firefox's own place of the page on the screen.
FIREFOX_BOXES = heldout.BOXES.replace("left: screenX + outerWidth - innerWidth, top: screenY + outerHeight - innerHeight",
                                      "left: mozInnerScreenX, top: mozInnerScreenY")
assert FIREFOX_BOXES != heldout.BOXES


def build_firefox(screen, shot, c, work, html=page_html):
    """`show(hidden)` and `boxes()` of a page in Firefox, as heldout.build_browser does in Chromium."""
    path = os.path.join(work, "page.html")
    title, text = html(shot, c)
    with open(path, "w") as f:
        f.write(heldout.spanned(text, c.secrets))
    w, h = shot["screen"]
    scale = shot["scale"]
    profile = os.path.join(work, "profile")
    os.makedirs(profile, exist_ok=True)
    with open(os.path.join(profile, "user.js"), "w") as f:
        for k, v in dict(FIREFOX_PREFS, **{"layout.css.devPixelsPerPx": str(scale)}).items():
            f.write(f"user_pref({json.dumps(k)}, {json.dumps(v)});\n")
    screen.start(["firefox", "--marionette", "--no-remote", "--profile", profile, "--width", str(round(w / scale)),
                  "--height", str(round(h / scale)), "file://" + path])
    found = lambda: screen.x("xdotool", "search", "--onlyvisible", "--name", __import__("re").escape(title)).stdout.split()
    wait_for(found, 300, "the page in Firefox")
    port = os.path.join(profile, "MarionetteActivePort")
    wait_for(lambda: os.path.exists(port) and open(port).read().strip(), 60, "Firefox's remote port")
    corpus.place(screen, found()[-1], 0, 0, w, h)
    tools = Marionette(int(open(port).read()))
    screen.on_close(tools.close)
    chars = corpus.ink_chars(c.secrets)

    def show(hidden):
        strings = sorted({"%d-%d" % chars[n][:2] for n in hidden})
        tools.run(f"(() => {{ const hidden = new Set({json.dumps(strings)});"
                  f"for (const e of document.querySelectorAll('[data-u]')) e.style.cssText = hidden.has(e.dataset.u) ? '{heldout.HIDE}' : '';"
                  "return new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => done(true)))); })()")

    def boxes():
        found = tools.run(FIREFOX_BOXES)
        scale, left, top = found["scale"], found["left"], found["top"]
        return {tuple(map(int, key.split("-"))): [b and [(left + b[0]) * scale, (top + b[1]) * scale, (left + b[2]) * scale,
                                                        (top + b[3]) * scale] for b in drawn]
                for key, drawn in found["boxes"].items()}
    return show, boxes


def builder_for(html):
    """`show(hidden)` and `boxes` of the program that shows a shot of pages made by `html`: Firefox here, or
    heldout6's programs."""
    others = heldout6.builder_for(html)

    def builder(screen, shot, c, work):
        if shot["program"] == "firefox":
            return build_firefox(screen, shot, c, work, html)
        return others(screen, shot, c, work)

    return builder


# ---------------------------------------------------------------- text-mode programs in pterm

def pterm(screen, shot, cols, lines, command):
    """pterm of `cols` by `lines` in a Pango font, unhinted as heldout6 sets its terminals."""
    fonts = os.path.join(screen.env["XDG_CONFIG_HOME"], "fontconfig")
    os.makedirs(fonts, exist_ok=True)
    with open(os.path.join(fonts, "fonts.conf"), "w") as f:
        f.write('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig><match target="font">'
                '<edit name="hinting" mode="assign"><bool>false</bool></edit></match></fontconfig>\n')
    bg, fg = corpus.COLOURS[shot["theme"]]
    args = ["pterm", "-fn", f"client:{shot['font']} {shot['px'] * shot['scale']}px", "-fg", fg, "-bg", bg, "-cfg", fg, "-cbg", bg,
            "-sb-", "-geometry", f"{cols}x{lines}+0+0", "-title", "pterm", "-e", "sh", "-c", command]
    # pterm now and then fails to open the display and exits at once: it is started again then.
    for _ in range(5):
        p = screen.start(args)
        wait_for(lambda: p.poll() is not None or screen.windows_of(p.pid), 60, "a window of pterm")
        if p.poll() is None:
            return p
        screen.stop([p])
    raise RuntimeError("pterm could not open the display")


_tui_terminal = heldout6.tui_terminal


def tui_terminal(screen, shot, cols, lines, command):
    if shot["program"] == "pterm":
        return pterm(screen, shot, cols, lines, command)
    return _tui_terminal(screen, shot, cols, lines, command)


# heldout6's text-mode builder opens its terminal by this name.
heldout6.tui_terminal = tui_terminal


def shown(lines):
    return lines * 9 // 10


def k8s_tui(c, shot, cols, lines):
    """A cluster TUI: its header and key hints, then a Secret described with its values decoded."""
    head = [f" Context: prod-eu-1          <0> all        <ctrl-d> Delete   <d> Describe   <e> Edit    <x> Decode",
            f" Cluster: prod-eu-1          <1> shop       <l> Logs          <s> Shell      <y> YAML",
            f" User:    admin@prod-eu-1    <2> default    <n> Copy Name     <?> Help",
            f" K9s Rev: v{c.version()}", ""]
    body = ["Name:         payments-env", "Namespace:    shop", "Labels:       app.kubernetes.io/name=payments",
            f"Annotations:  checksum/config: {c.hexes(64, 'digest')}", f"UID:          {c.uuid()}", f"Created:      {c.stamp()}",
            "Type:         Opaque", "", "Data", "====",
            f"DOCKERHUB_TOKEN:      {c.s('dockerhub')}", f"PULUMI_ACCESS_TOKEN:  {c.s('pulumi')}",
            f"CONTENTFUL_CMA_TOKEN: {c.s('contentful')}", f"PREFECT_API_KEY:      {c.s('prefect')}",
            f"TELNYX_API_KEY:       {c.s('telnyx')}", f"DT_API_TOKEN:         {c.s('dynatrace')}",
            f"WG_PRIVATE_KEY:       {c.s('wireguard')}", f"ADMIN_PASSWORD:       {c.s('word-password')}",
            f"DATABASE_URL:         postgresql://payments:{c.s('neon')}@ep-{c.word('id', pick(c.rng, string.ascii_lowercase, 6))}.neon.tech/payments",
            f"ONCALL_PHONE:         {c.s('intl-phone')}", f"ONCALL_EMAIL:         {c.s('email')}",
            f"SMTP_PASSWORD:        {c.s('labelled')}", f"IMAGE_DIGEST:         {c.sha256()}",
            f"FCM_SERVER_KEY:       {c.s('fcm')}", f"MAILCHIMP_API_KEY:    {c.s('mailchimp')}",
            f"GEM_HOST_API_KEY:     {c.s('rubygems')}", f"SUPPORT_PIN:          {c.s('pin')}",
            "SENTRY_DSN:           " + c.word("placeholder", "<set in vault>"), f"RELEASE:              {c.version()}"]
    rows = [[(fit(l, cols - 1), "hdr" if n < 4 else "plain")] for n, l in enumerate(head)]
    rows.append([(fit(f"┌─── Describe(shop/payments-env) [decoded] " + "─" * (cols - 46) + "┐", cols - 1), "label")])
    for l in body:
        rows.append([("│ ", "label"), (fit(l, cols - 5), "bold" if l.endswith("====") or l == "Data" else "plain"), ("│", "label")])
    while len(rows) < shown(lines) - 2:
        rows.append([("│ ", "label"), (" " * (cols - 5), "plain"), ("│", "label")])
    rows.append([(fit("└" + "─" * (cols - 3) + "┘", cols - 1), "label")])
    rows.append([(fit(" <secret> ", cols - 1), "status")])
    return rows


PASS_NOTES = {"fi": dict(vpn="työ/vpn", bank="pankki/verkkopankki", pin="kortin PIN", phone="puhelin", note="vaihda kesällä"),
              "uk": dict(vpn="robota/vpn", bank="bank/onlain", pin="PIN картки", phone="телефон", note="змінити влітку")}


def pass_session(c, shot, cols, lines):
    """A shell in which three password managers' command lines print entries."""
    t = PASS_NOTES[c.country]
    seed = c.s("totp-seed")
    item = json.dumps({"object": "item", "id": c.uuid(), "name": "Kela / " + t["bank"], "login": {
        "username": c.s("email"), "password": c.s("word-password"), "totp": f"otpauth://totp/Bank:{c.user()}?secret={seed}&issuer=Bank"},
        "notes": f"{t['pin']}: {c.s('pin')}, {t['phone']}: {c.s('intl-phone')}", "revisionDate": c.stamp()}, indent=2, ensure_ascii=False)
    text = [(f"$ pass show {t['vpn']}", "meter"), (c.s("word-password"), "plain"), (f"user: {c.s('email')}", "plain"),
            (f"url: https://vpn.{MAIL_DOMAINS.get(c.country, ['example.com'])[0]}", "plain"), (f"# {t['note']} · {c.local_date()}", "dim"),
            (f"$ pass otp {t['bank']}", "meter"), (c.s("otp"), "plain"),
            (f"$ pass show mail/{c.user()}", "meter"), (c.s("app-password"), "plain"), (f"pin: {c.s('pin')}", "plain"),
            ("$ bw get item 'Kela' --pretty", "meter")] + [(l, "plain") for l in item.split("\n")] + [
            ("$ op item get 'Emergency Kit' --fields label=secretkey,label=password", "meter"), (f"{c.s('onepassword')},{c.s('labelled')}", "plain"),
            ("$ op item get 'GitHub' --otp", "meter"), (c.s("otp"), "plain"),
            ("$ cat ~/Documents/recovery-codes.txt", "meter")] + [(c.s("recovery-code"), "plain") for _ in range(3)] + [
            (f"$ sha256sum ~/.password-store/.gpg-id", "meter"), (f"{c.hexes(64, 'digest')}  /home/{c.user()}/.password-store/.gpg-id", "plain"),
            ("$ ", "meter")]
    rows = [[(fit(l, cols - 1), style)] for l, style in text][-(shown(lines)):]
    return rows


NM = {"fi": dict(home="KotiVerkko", office="Toimisto-802.1X", note="# vierasverkko, vaihdetaan kuukausittain"),
      "da": dict(home="HjemmeNet", office="Kontor-802.1X", note="# gæstenet, skiftes hver måned")}


def network_session(c, shot, cols, lines):
    """WireGuard's and NetworkManager's command lines printing keys and Wi-Fi passwords."""
    t = NM[c.country]
    text = [("$ sudo wg showconf wg0", "meter"), ("[Interface]", "plain"), ("ListenPort = 51820", "plain"), (f"PrivateKey = {c.s('wireguard')}", "plain"),
            ("", "plain"), ("[Peer]", "plain"), (f"PublicKey = {c.wg_public()}", "plain"), (f"PresharedKey = {c.s('wg-psk')}", "plain"),
            ("AllowedIPs = 10.44.0.0/24, fd00:44::/64", "plain"), (f"Endpoint = 203.0.113.{c.rng.randrange(2, 250)}:51820", "plain"), ("", "plain"),
            ("$ sudo grep -h Key /etc/wireguard/wg1.conf", "meter"), (f"PrivateKey = {c.s('wireguard')}", "plain"),
            (f"PresharedKey = {c.s('wg-psk')}", "plain"), (f"PublicKey = {c.wg_public()}", "plain"), ("", "plain"),
            ("$ sudo wg show wg0 | head -3", "meter"), ("interface: wg0", "plain"), (f"  public key: {c.wg_public()}", "plain"),
            ("  private key: (hidden)", "plain"),
            (f"$ nmcli -s -g 802-11-wireless-security.psk connection show {t['home']}", "meter"), (c.s("word-password"), "plain"),
            ("$ nmcli device wifi show-password", "meter"), (f"SSID: {t['home']}-5G", "plain"), ("Security: WPA2", "plain"),
            (f"Password: {c.s('word-password')}", "plain"),
            (f"$ sudo cat /etc/NetworkManager/system-connections/{t['office']}.nmconnection", "meter"), ("[connection]", "plain"),
            (f"id={t['office']}", "plain"), (f"uuid={c.uuid()}", "plain"), ("type=wifi", "plain"), ("[802-1x]", "plain"), ("eap=peap;", "plain"),
            (f"identity={c.s('email')}", "plain"), (f"password={c.s('labelled')}", "plain"), ("phase2-auth=mschapv2", "plain"),
            ("[wifi-security]", "plain"), ("key-mgmt=wpa-eap", "plain"), (t["note"], "dim"), (f"psk={c.s('word-password')}", "plain"),
            (f"$ nmcli -s -g 802-11-wireless-security.psk connection show {t['home']}-Gjest", "meter"), (c.s("word-password"), "plain"),
            (f"$ nmcli -f GENERAL.HWADDR device show wlp2s0  # helpdesk {c.s('intl-phone')}", "meter"), (f"GENERAL.HWADDR: {c.mac()}", "plain"),
            ("$ ", "meter")]
    return [[(fit(l, cols - 1), style)] for l, style in text][-(shown(lines)):]


def containers_tui(c, shot, cols, lines):
    """A container TUI: the containers on the left, the chosen one's environment on the right."""
    left_w = 44
    right_w = cols - 1 - left_w
    names = ["api", "worker", "voice", "search", "notify", "db", "cache", "proxy"]
    env = [f"ELEVENLABS_API_KEY={c.s('elevenlabs')}", f"PPLX_API_KEY={c.s('perplexity')}", f"XAI_API_KEY={c.s('xai')}",
           f"SQUARE_ACCESS_TOKEN={c.s('square')}", f"MAILCHIMP_API_KEY={c.s('mailchimp')}", f"AIO_KEY={c.s('adafruit')}",
           f"DOCKERHUB_TOKEN={c.s('dockerhub')}", f"REDIS_PASSWORD={c.s('labelled')}", f"FLW_SECRET_KEY={c.s('flutterwave')}",
           f"PAYSTACK_SECRET_KEY={c.s('paystack')}", f"MP_ACCESS_TOKEN={c.s('mercadopago')}", f"BRAINTREE_TOKEN={c.s('braintree')}", f"ADMIN_EMAIL={c.s('email')}",
           f"TWILIO_FROM={c.s('intl-phone')}", f"IMAGE={c.word('path', 'registry.example.com/voice')}@{c.sha256()}",
           f"GIT_COMMIT={c.hexes(40)}", "OPENAI_API_KEY=" + c.word("placeholder", "${OPENAI_API_KEY}"), f"APP_VERSION={c.version()}",
           "TZ=Europe/Oslo", f"HOSTNAME={c.hexes(12, 'id')}"]
    rows = [[(fit(" Project: voice-stack", left_w), "panel"), (fit(" Env ─ Config ─ Top ─ Logs ─ Stats", right_w), "panel")]]
    for n in range(shown(lines) - 2):
        if n < len(names):
            left = (fit(f"  {'running' if n != 5 else 'exited '}  {names[n]}-{n + 1}   {c.hexes(12, 'id')}", left_w), "panel-sel" if n == 2 else "panel")
        else:
            left = (" " * left_w, "panel")
        right = (fit("  " + env[n], right_w), "plain") if n < len(env) else (" " * right_w, "plain")
        rows.append([left, right])
    rows.append([(fit(" PgUp/PgDn: scroll · e: exec shell · r: restart · s: stop · x: menu · q: quit", cols - 1), "status")])
    return rows


TUIS = {"k8s": k8s_tui, "pass": pass_session, "network": network_session, "containers": containers_tui}
heldout6.TUIS.update(TUIS)


# ---------------------------------------------------------------- Qt windows

WG = {"fi": dict(title="Muokkaa tunnelia", head="WireGuard-tunneli: toimisto", name="Nimi", priv="Yksityinen avain", pub="Julkinen avain",
                 port="Kuunteluportti", addr="Osoitteet", peer="Vertaisen julkinen avain", psk="Esijaettu avain", end="Päätepiste",
                 admin="Ylläpidon puhelin", mail="Ylläpidon sähköposti", check="Estä liikenne tunnelin ohi", note="Viimeisin kättely {t} · {v}",
                 buttons=["Peruuta", "Vie", "Tallenna"]),
      "nb": dict(title="Rediger tunnel", head="WireGuard-tunnel: kontoret", name="Navn", priv="Privat nøkkel", pub="Offentlig nøkkel",
                 port="Lytteport", addr="Adresser", peer="Motpartens offentlige nøkkel", psk="Forhåndsdelt nøkkel", end="Endepunkt",
                 admin="Driftstelefon", mail="Drifts-e-post", check="Blokker trafikk utenom tunnelen", note="Siste håndtrykk {t} · {v}",
                 buttons=["Avbryt", "Eksporter", "Lagre"])}


def wireguard_editor(c):
    t = WG[c.country]
    r = heldout6.QtRows()
    r.head(t["head"])
    for label, value in [(t["name"], "wg-toimisto" if c.country == "fi" else "wg-kontor"), (t["priv"], c.s("wireguard")), (t["pub"], c.wg_public()),
                         (t["port"], "51820"), (t["addr"], "10.44.0.7/32, fd00:44::7/128"), (t["peer"], c.wg_public()), (t["psk"], c.s("wg-psk")),
                         (t["end"], f"vpn.{MAIL_DOMAINS[c.country][0]}:51820"), ("DNS", "10.44.0.1"), (t["admin"], c.s("intl-phone")),
                         (t["mail"], c.s("email")), ("Wi-Fi (WPA2)", c.s("word-password")), (t["peer"] + " 2", c.wg_public()), (t["psk"] + " 2", c.s("wg-psk")),
                         ("Wi-Fi (guest)", c.s("word-password"))]:
        r.field(label, value)
    r.check(t["check"])
    r.note(t["note"].format(t=c.local_date(), v=c.version()) + f" · {c.word('path', '/etc/wireguard/wg0.conf')}")
    r.buttons(*t["buttons"])
    return t["title"], r


SITES_QT = {"uk": dict(title="Менеджер сайтів", head="Сайт: хостинг магазину", proto="Протокол", host="Хост", port="Порт", user="Користувач",
                       pw="Пароль", phrase="Пароль до ключа", mail="Пошта акаунта", phone="Телефон підтримки", note="Примітка",
                       note_v="PIN для дзвінка в підтримку: {pin}", cols=["Сайт", "Користувач", "Пароль", "Змінено"],
                       buttons=["Скасувати", "З'єднатися", "Зберегти"]),
            "bg": dict(title="Мениджър на сайтове", head="Сайт: хостинг на магазина", proto="Протокол", host="Хост", port="Порт",
                       user="Потребител", pw="Парола", phrase="Парола за ключа", mail="Имейл на акаунта", phone="Телефон за поддръжка",
                       note="Бележка", note_v="ПИН за поддръжка по телефона: {pin}", cols=["Сайт", "Потребител", "Парола", "Променен"],
                       buttons=["Отказ", "Свързване", "Запис"])}


def site_manager(c):
    t = SITES_QT[c.country]
    r = heldout6.QtRows()
    r.head(t["head"])
    r.combo(t["proto"], "SFTP – SSH File Transfer Protocol")
    for label, value in [(t["host"], "sftp.shop.example.net"), (t["port"], "22"), (t["user"], "shop_deploy"), (t["pw"], c.s("word-password")),
                         (t["phrase"], c.s("labelled")), (t["mail"], c.s("email")), (t["phone"], c.s("intl-phone")),
                         (t["note"], t["note_v"].format(pin=c.s("pin")))]:
        r.field(label, value)
    r.cells(t["cols"], bold=True)
    for site, user in [("ftp.backup.example", c.s("email")), ("cdn-upload", "cdn"), ("mail-relay", "relay"), ("old-vps", "root")]:
        r.cells([site, user, c.s("word-password") if site != "old-vps" else c.word("placeholder", "********"), c.local_date()])
    r.note(f"{c.word('path', '~/.config/sitemanager/sites.xml')} · SHA-256 {c.hexes(64, 'digest')}")
    r.buttons(*t["buttons"])
    return t["title"], r


KIT = {"da": dict(title="Nødsæt", head="Nødsæt – gem det et sikkert sted", url="Login-adresse", mail="E-mail", key="Hemmelig nøgle",
                  pw="Hovedadgangskode", rec="Gendannelseskoder", phone="Telefon til bekræftelse", pin="PIN til telefonsupport",
                  check="Jeg har udskrevet nødsættet", note="Oprettet {d} · konto-id {id}", buttons=["Luk", "Udskriv", "Gem som PDF"]),
       "lt": dict(title="Avarinis rinkinys", head="Avarinis rinkinys – laikykite saugioje vietoje", url="Prisijungimo adresas",
                  mail="El. paštas", key="Slaptasis raktas", pw="Pagrindinis slaptažodis", rec="Atkūrimo kodai", phone="Patvirtinimo telefonas",
                  pin="PIN pagalbai telefonu", check="Atsispausdinau avarinį rinkinį", note="Sukurta {d} · paskyros ID {id}",
                  buttons=["Uždaryti", "Spausdinti", "Įrašyti PDF"])}


def emergency_kit(c):
    t = KIT[c.country]
    r = heldout6.QtRows()
    r.head(t["head"])
    for label, value in [(t["url"], "https://my.vault.example.com"), (t["mail"], c.s("email")), (t["key"], c.s("onepassword")),
                         (t["pw"], c.s("word-password")), (t["rec"], c.s("recovery-code")), ("", c.s("recovery-code")), (" ", c.s("recovery-code")), (t["mail"] + " (2)", c.s("email")),
                         (t["phone"], c.s("intl-phone")), (t["pin"], c.s("pin"))]:
        r.field(label, value)
    r.check(t["check"], on=False)
    r.note(t["note"].format(d=c.local_date(), id=c.word("id", pick(c.rng, ONEPASSWORD, 26))) + f" · v{c.version()}")
    r.buttons(*t["buttons"])
    return t["title"], r


heldout6.QT_SCENES.update({"wireguard": wireguard_editor, "sites": site_manager, "kit": emergency_kit})


# ---------------------------------------------------------------- the pictures

def shots():
    plan = []
    add = heldout3.adder(plan, font="JetBrains Mono")
    ff = dict(program="firefox", screen=(1440, 1000))
    add("firefox-logins-uk-1x", "logins", font="Inter", mono="JetBrains Mono", lang="uk", theme="light", **ff)
    add("firefox-logins-sk-1.25x", "logins", scale=1.25, font="Cantarell", mono="Hack", lang="sk", theme="light", **ff)
    add("firefox-booking-hr-1x", "booking", font="Lato", mono="Cousine", lang="hr", theme="light", **dict(ff, screen=(1200, 1000)))
    add("firefox-booking-da-1.5x", "booking", scale=1.5, font="Open Sans", mono="Inconsolata", lang="da", theme="light", **dict(ff, screen=(1100, 1000)))
    add("firefox-webide-fi-dark-1x", "webide", font="Roboto", mono="Fira Code", lang="fi", **dict(ff, screen=(1600, 1000)))
    add("firefox-webide-nb-light-1.25x", "webide", scale=1.25, font="Noto Sans", mono="JetBrains Mono", lang="nb", theme="light",
        **dict(ff, screen=(1600, 1000)))
    add("firefox-chat-ar-1x", "chat", font="Noto Sans Arabic", mono="Cousine", lang="ar", key="xai", theme="light", **ff)
    add("firefox-chat-he-1.25x", "chat", scale=1.25, font="Noto Sans Hebrew", mono="Hack", lang="he", key="perplexity", theme="light", **ff)
    add("firefox-order-hi-1x", "order", font="Noto Sans Devanagari", mono="Inconsolata", lang="hi", theme="light", **dict(ff, screen=(1440, 1150)))
    add("firefox-logs-en-dark-1x", "logs", font="Arimo", mono="JetBrains Mono", lang="en", **dict(ff, screen=(1600, 1300)))
    add("clean-firefox-logins-uk-1x", "logins", clean=True, font="Inter", mono="JetBrains Mono", lang="uk", theme="light", **ff)
    add("clean-firefox-webide-fi-dark-1x", "webide", clean=True, font="Roboto", mono="Fira Code", lang="fi", **dict(ff, screen=(1600, 1000)))
    pages = dict(program="chromium", screen=(1440, 1000))
    add("page-chat-th-1x", "chat", font="Noto Sans Thai", mono="Hack", lang="th", key="elevenlabs", theme="light", **pages)
    add("page-booking-ca-1.25x", "booking", scale=1.25, font="Tinos", mono="Cousine", lang="ca", theme="light", **dict(pages, screen=(1200, 1000)))
    add("page-logs-nb-light-1x", "logs", font="Lato", mono="Fira Code", lang="nb", theme="light", **dict(pages, screen=(1600, 1300)))
    add("page-logins-lt-1.5x", "logins", scale=1.5, font="Open Sans", mono="Inconsolata", lang="lt", theme="light", **pages)
    add("page-order-th-1x", "order", font="Noto Sans Thai", mono="Cousine", lang="th", theme="light", **dict(pages, screen=(1440, 1150)))
    add("clean-page-chat-th-1x", "chat", clean=True, font="Noto Sans Thai", mono="Hack", lang="th", key="elevenlabs", theme="light", **pages)
    # Text-mode programs at 13 pixels, as heldout6 explains. pterm packs letters edge to edge and has no
    # spacing to give them, so its fonts are those whose glyphs keep ground at their sides.
    term = dict(program="pterm", px=13)
    add("pterm-k8s-cousine-13", "k8s", font="Cousine", lang="en", screen=(2000, 860), **term)
    add("pterm-pass-fi-inconsolata-13-light", "pass", font="Inconsolata", lang="fi", theme="light", screen=(1500, 1000), **term)
    add("pterm-pass-uk-cousine-13", "pass", font="Cousine", lang="uk", screen=(1500, 1000), **term)
    add("pterm-network-fi-inconsolata-13", "network", font="Inconsolata", lang="fi", screen=(1500, 1100), **term)
    add("pterm-network-da-firacode-13-light", "network", font="Fira Code", lang="da", theme="light", screen=(1500, 1100), **term)
    add("pterm-containers-firacode-13", "containers", font="Fira Code", lang="nb", screen=(2000, 480), **term)
    add("clean-pterm-k8s-hack-13-light", "k8s", clean=True, font="Hack", lang="en", theme="light", screen=(2000, 860), **term)
    qt = dict(program="qt", screen=(1100, 720))
    add("qt-wireguard-fi-light", "wireguard", font="Inter", px=14, lang="fi", theme="light", **qt)
    add("qt-wireguard-nb-dark-1.5x", "wireguard", font="Cantarell", px=13, scale=1.5, lang="nb", **dict(qt, screen=(1000, 640)))
    add("qt-sites-uk-dark", "sites", font="Roboto", px=14, lang="uk", **dict(qt, screen=(1100, 760)))
    add("qt-sites-bg-light-1.25x", "sites", font="Open Sans", px=13, scale=1.25, lang="bg", theme="light", **dict(qt, screen=(1000, 760)))
    add("qt-kit-da-light-2x", "kit", font="Lato", px=13, scale=2, lang="da", theme="light", **dict(qt, screen=(900, 560)))
    add("qt-kit-lt-dark", "kit", font="Noto Sans", px=14, lang="lt", **qt)
    add("clean-qt-kit-da-light", "kit", clean=True, font="Roboto", px=14, lang="da", theme="light", **qt)
    return plan


def builder(screen, shot, c, work):
    """`show(hidden)` and `boxes` (None for monospace text) of the program that shows `shot`."""
    if shot["program"] == "firefox":
        return build_firefox(screen, shot, c, work)
    if shot["program"] == "chromium":
        return heldout.build_browser(screen, shot, c, work, page_html)
    if shot["program"] == "qt":
        return heldout6.build_qt(screen, shot, c, work)
    return heldout6.build_tui(screen, shot, c, work), None


if __name__ == "__main__":
    sys.exit(corpus.main(shots, functools.partial(heldout3.build_one, content=Content, build=builder)))
