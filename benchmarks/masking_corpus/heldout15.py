#!/usr/bin/env python3
"""A fifteenth held-out masking corpus: programs, layouts and secret forms no earlier corpus has.

    python3 heldout15.py build OUT --seed S [--jobs 2] [--only NAME ...]
    python3 heldout15.py judge OUT VORNTIDE [--jobs 2] [--also-cores 0-7]

Keep OUT outside the repository and out of sight of whoever tunes the rules; judge it once, before anyone
looks at it. `build` makes 30 screenshots under Xvfb, each on its own screen:
- gvim (Vim's GTK 3 build, in its own colour schemes, lines numbered, two files one above the other) at 16
  to 26 pixels: a home automation's secrets file (Wi-Fi and fallback hotspot passwords, a device API's
  encryption key and update password, the broker's password, a 3D printer's LAN access code, print
  servers' keys, the alert contact) above its Zigbee bridge's configuration (the broker password again,
  the network key as a list of sixteen numbers beside the public extended PAN id, the front end's token;
  West Frisian and Quechua comments, Greenlandic in the clean one); a home server's compose file (a
  tunnel's token, a second tunnel's authtoken, a sign-in service's three secrets and mail password, a
  dynamic DNS token, the on-call contact) above a file sync's configuration with its API key beside its
  public device id and a bcrypt hash (Tatar, Wolof, English); a notes file of keys (a social protocol's
  private key beside its public key, a wallet's extended private key beside the extended public key and an
  address, a paper wallet's key, a signing tool's encrypted secret key beside its public key, an onion
  address, a recovery number) above a VPN profile with an inline user and password and a static key block
  (Tongan, Papiamento);
- FLTK windows (a small C++ program, compiled once into the system's temporary folder) in FLTK's own gtk+,
  gleam, plastic and base schemes, light and dark: a print farm program's settings with print servers'
  keys, LAN access codes in a table of printers, camera and workshop Wi-Fi passwords and the owner's
  contact (Tigrinya, Luganda, West Frisian; English in the clean one); a notification hub's channels with
  chat robots' webhooks and a signing secret, a messenger channel's secret beside its id, an SMS gateway's
  key beside its user name, voice providers' secrets beside their keys and ids, a social network
  community's token and the administrator's contact (Tatar, Wolof, Quechua);
- Chromium pages at device scales 1 to 1.5: a small business's integrations with a CRM's client secret and
  refresh token, two bookkeeping services' client secrets, a sales cloud's consumer secret and security
  token, a search service's admin key and a push service's secret, each beside its public ids, the
  owner's contact, an approval PIN and the bookkeeper's password (Uyghur right to left, Dzongkha with
  dates in Tibetan digits, Tongan; Inuktitut in syllabics in the clean one); a game community's server
  panel with a store's web API key, the console and join passwords, a game API's key, a membership
  platform's creator token, the moderators' contacts and a support PIN (Tigrinya, Luganda dark, Tamazight
  in Tifinagh); a social client's keys and wallet settings with the private key shown, a wallet
  connection string, a wallet server's admin key, a hot wallet's extended private key and a paper
  wallet's key beside public keys and addresses, recovery contact and a PIN (Quechua, Greenlandic dark,
  English);
- Firefox pages (heldout8's driver) of those layouts: the integrations in Uyghur (dark), the server panel
  in Tatar (Papiamento in the clean one), the keys and wallet in Wolof (English dark in the clean one).
Secrets are synthetic, in the documented shapes of ESPHome API encryption keys (base64) and OTA passwords,
Zigbee2MQTT network keys and front-end tokens, OctoPrint and Moonraker API keys, Bambu Lab LAN access codes,
Cloudflare Tunnel tokens (eyJhIjoi), ngrok authtokens, Authelia secrets, Syncthing API keys, Duck DNS
tokens (bare UUIDs), Nostr private keys (nsec1), BIP-32 extended private keys (xprv), WIF private keys,
minisign secret keys (RWRTY0Iy), Nostr Wallet Connect strings, LNbits admin keys, OpenVPN static keys,
DingTalk robot webhooks and signing secrets (SEC), WeCom and Feishu robot webhooks, LINE channel secrets,
Rocket.Chat incoming webhooks, Africa's Talking API keys (atsk_), Vonage API secrets, Plivo auth tokens,
VK tokens (vk1.a.), Zoho refresh tokens (1000.) and client secrets, Xero and QuickBooks client secrets,
Salesforce consumer secrets and security tokens, Algolia admin API keys, Pusher secrets, Steam Web API keys,
Riot API keys (RGAPI-), Patreon creator tokens, and kinds earlier sets had (passwords in a secrets file,
a compose file, a VPN profile, FLTK fields, table cells and pages, many made of words in the pictures'
languages; an app password, PINs, e-mail addresses and phone numbers of Eritrea, Xinjiang, Bhutan (now and
then in Tibetan digits), Morocco, Peru, Senegal, Uganda, Tatarstan, Friesland, Tonga, Curaçao and Greenland
written as their people write them, and in the English pictures heldout12's Irish and New Zealand ones).
Every picture also carries harmless look-alikes (SHA-256 digests, commit hashes, UUIDs, versions, dates in
each language's own form, paths, IP addresses, serial numbers, a printer's serial, a Zigbee PAN id and
extended PAN id, a sync device id, a bcrypt hash, Nostr public keys, NIP-05 and Lightning addresses (public,
though shaped like e-mail addresses), extended public keys, Bitcoin addresses, a minisign public key, an
onion address, a LINE channel id, a Vonage API key, a Plivo auth id, an SMS user name, Zoho, Xero and
QuickBooks client ids, a Salesforce consumer key, an Algolia app id and search-only key, a Pusher app id and
key, a QuickBooks company id, a SteamID64, a game account's PUUID, a campaign id, a wallet id,
`${ALGOLIA_ADMIN_KEY}`, `nsec1…` and other placeholders), and five carry no secret.

Pages and windows are set in UKIJ Tuz Tom and UKIJ Ekran, Tibetan Machine Uni, Goudy Bookletter 1911,
Noto Sans Canadian Aboriginal, Abyssinica SIL, Prociono, Noto Sans Tifinagh, League Spartan, Averia Serif
GWF, CMU Sans Serif, CMU Serif, Linden Hill, Latin Modern Roman and Latin Modern Sans; FLTK windows in
Abyssinica SIL, TeX Gyre Schola, CMU Bright, Gentium Book Plus, PT Serif and TeX Gyre Bonum; monospace
text in Glass TTY VT220, Tlwg Typewriter, Latin Modern Mono Light, Terminus and Spleen (the clean one).
None of these fonts, nor gvim or FLTK, was used by an earlier set. Rebuilding the set needs Debian 12's
vim-gtk3, libfltk1.3-dev, firefox-esr, fonts-glasstty, fonts-terminus-otb, fonts-tlwg-typewriter-ttf,
fonts-spleen, fonts-lmodern, fonts-cmu, fonts-sil-gentiumplus, fonts-texgyre, fonts-paratype,
fonts-sil-abyssinica, fonts-ukij-uyghur, fonts-tibetan-machine, fonts-goudybookletter, fonts-prociono,
fonts-lindenhill, fonts-league-spartan, fonts-averia-serif-gwf and fonts-noto-core (without them
fontconfig quietly draws other fonts), besides heldout6's Chromium; fonts-spleen, fonts-lmodern, fonts-cmu,
fonts-sil-gentiumplus, fonts-texgyre, fonts-paratype, fonts-noto-core and firefox-esr were on the machine
already, the rest was installed for this set.

Each picture is taken again with the secrets' characters invisible (blanks in the editor, runs of text
not drawn in an FLTK window, transparent text in a page), and each secret's ink is kept in OUT/ink as
corpus.py describes. Page and FLTK text is split between characters by each character's box, and so is
gvim's: gvim writes the screen cell of each secret's character (its glyphs stand edge to edge, and split
by columns a secret lost up to a quarter of its characters' ink in trial pictures). `judge` is
corpus.py's judge. The set was built once with seed 1984865690, drawn from /dev/urandom, on 2026-12-18
from 07:46:06 to 07:50:16 UTC, two pictures at a time on cores 6 and 7 of an 8-core AMD EPYC machine with
24 GiB (Debian 12.11, Linux 6.18, gvim 9.0 with GTK 3, FLTK 1.3.8, Chromium 156 and Firefox 153 ESR from
Debian), beside other work on the other cores (load 8-11), in 4 minutes 10 seconds for the 30 pictures,
none of them taken again by the script. Its seven FLTK windows were then taken again alone with --only,
from 07:52:14 to 07:53:21 UTC, once the program kept its plain face's name (FLTK keeps the pointer it is
given, and a freed name had drawn their labels and fields in a fallback sans). A second build from the same
seed, from 07:53:26 to 07:57:24 UTC into another folder, gave the same 30 pictures pixel for pixel (about
one ink pixel in a hundred, at glyphs' edges, went to a secret in one build and not the other) and was
deleted. It holds 269 secrets and 392 harmless items and has not been judged.

    B=benchmarks/masking_corpus
    taskset -c 6,7 python3 $B/heldout15.py build /work/corpus/heldout15 --seed S --jobs 2
    python3 $B/corpus.py judge /work/corpus/heldout15 build/vorntide --jobs 2

gvim asked for more lines than fit left a band of the screen bare: its window is sized to the screen from
outside. Glass TTY VT220 draws its glyphs in scan lines with bare rows between them, which keeps the ground
between strokes; Spleen 8x16 and 12x24, Courier Prime Sans and Latin Modern Mono Light at 18 pixels lost
the ink of whole rows of keys in trial gvim pictures (Spleen is kept for the clean one). gvim's morning
scheme gives numbers a ground of their own, which a list of numbers made of blanks loses: the Zigbee
picture in Quechua is in the delek scheme. Courier Prime Sans's four files all call themselves Regular,
and pages drew its bold italic: it is left out. Beteckna draws only capitals and is left out. Pusher's
secret stands beside its key, both 20 hex digits, Algolia's admin key beside its search-only key, both 32
hex digits, Duck DNS tokens are bare UUIDs beside harmless ones, and LNbits admin keys beside a wallet id
of the same shape: only their labels tell them apart. About 2 characters in a thousand (30 of 12222) still
get no ink of their own, all flat strokes (27 hyphens, 2 equals signs, an underscore; 22 of them in gvim's
pictures); the judge shows them as `?`.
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
import heldout14
from corpus import ALNUM, URLSAFE, mixed, pick, wait_for
from heldout3 import HEX, esc

# ---------------------------------------------------------------- synthetic secrets

UPPER_DIGITS = string.ascii_uppercase + string.digits
LOWER_DIGITS = string.ascii_lowercase + string.digits
UPPER_HEX = "0123456789ABCDEF"
B64 = ALNUM + "+/"
BASE58 = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz"
BECH32 = "qpzry9x8gf2tvdw0s3jn54khce6mua7l"
# The alphabet of a chat server's document ids.
METEOR = "23456789ABCDEFGHJKLMNPQRSTWXYZabcdefghijkmnopqrstuvwxyz"
TIBETAN_DIGITS = str.maketrans("0123456789", "༠༡༢༣༤༥༦༧༨༩")

PHONES = {
    "ti": lambda d: ["+291 7 {} {} {}".format(d(2), d(2), d(2)), "07 {} {}".format(d(3), d(3)), "+291 1 {} {} {}".format(d(2), d(2), d(2))],
    "ug": lambda d: ["+86 139 {} {}".format(d(4), d(4)), "138{}".format(d(8)), "0991-{}".format(d(7))],
    # Bhutanese numbers now and then in Tibetan digits.
    "dz": lambda d: ["+975 17 {} {}".format(d(3), d(3)), "77 {} {}".format(d(3), d(3)), "02-{}".format(d(6)),
                     "༡༧ {} {}".format(d(3), d(3)).translate(TIBETAN_DIGITS)],
    "iu": lambda d: ["+1 867 979-{}".format(d(4)), "(867) 975-{}".format(d(4)), "1-867-222-{}".format(d(4))],
    "zgh": lambda d: ["+212 6 {} {} {} {}".format(d(2), d(2), d(2), d(2)), "06 {} {} {} {}".format(d(2), d(2), d(2), d(2)),
                      "05 28 {} {} {}".format(d(2), d(2), d(2))],
    "qu": lambda d: ["+51 9{} {} {}".format(d(2), d(3), d(3)), "9{} {} {}".format(d(2), d(3), d(3)), "(084) {}{}".format(d(3), d(3))],
    "wo": lambda d: ["+221 77 {} {} {}".format(d(3), d(2), d(2)), "77 {} {} {}".format(d(3), d(2), d(2)), "33 8{} {} {}".format(d(2), d(2), d(2))],
    "lg": lambda d: ["+256 772 {} {}".format(d(3), d(3)), "0772 {} {}".format(d(3), d(3)), "0414 {} {}".format(d(3), d(3))],
    "tt": lambda d: ["+7 (843) {}-{}-{}".format(d(3), d(2), d(2)), "8 917 {}-{}-{}".format(d(3), d(2), d(2)), "+7 987 {} {} {}".format(d(3), d(2), d(2))],
    "fy": lambda d: ["06-{}".format(d(8)), "058 {} {}".format(d(3), d(4)), "+31 6 {} {}".format(d(4), d(4))],
    "to": lambda d: ["+676 7{} {}".format(d(2), d(4)), "77{}".format(d(5)), "(676) 2{}".format(d(4))],
    "pap": lambda d: ["+599 9 6{} {}".format(d(2), d(4)), "9 5{} {}".format(d(2), d(4)), "(5999) 4{}".format(d(6))],
    "kl": lambda d: ["+299 55 {} {}".format(d(2), d(2)), "32 {} {}".format(d(2), d(2)), "(+299) 52 {} {}".format(d(2), d(2))],
}
MAIL_DOMAINS = {"ti": ["misali.com.er", "tsilal.er"], "ug": ["misal.com.cn", "shirket.misal.cn"], "dz": ["dpetse.bt", "tshongkhang.dpetse.bt"],
                "iu": ["ajjinnguaq.ca", "tuqsurarvik.ajjinnguaq.ca"], "zgh": ["amedya.ma", "tasunt.amedya.ma"], "qu": ["rikchay.pe", "llamkay.rikchay.pe"],
                "wo": ["misaal.sn", "kompani.misaal.sn"], "lg": ["ekyokulabirako.ug", "kampuni.ekyokulabirako.co.ug"],
                "tt": ["mysal.tatar", "kompaniya.mysal.tatar"], "fy": ["foarbyld.frl", "bedriuw.foarbyld.frl"], "to": ["sipinga.to", "kautaha.sipinga.to"],
                "pap": ["ehempel.cw", "kompania.ehempel.cw"], "kl": ["assersuut.gl", "suliffeqarfik.assersuut.gl"]}
LOCALS = {"ti": ["yonas.tesfay", "selam.ghebre", "m.habte"], "ug": ["alim.tursun", "gulnar.ehmet", "p.abdukerim"],
          "dz": ["tshering.dorji", "pema.wangmo", "k.namgyel"], "iu": ["elisapee.akpaliapik", "jaco.kilabuk", "m.anawak"],
          "zgh": ["idir.amazigh", "tanirt.ait", "m.oubella"], "qu": ["kusi.quispe", "inti.mamani", "r.huaman"],
          "wo": ["moussa.ndiaye", "aminata.diop", "c.fall"], "lg": ["nakato.sarah", "ssemakula.john", "b.namutebi"],
          "tt": ["aigul.khabibullina", "rustem.garipov", "i.nurullin"], "fy": ["sjoerd.dijkstra", "baukje.hoekstra", "w.visser"],
          "to": ["sione.taufa", "mele.fifita", "t.vaipulu"], "pap": ["shurandy.martina", "giselle.cijntje", "r.rosaria"],
          "kl": ["aviaja.lennert", "nuka.petersen", "k.kleist"]}
# Words people build passwords from, in the pictures' languages (in Latin letters where theirs are not).
WORDS = {"ti": ["asmera", "keren", "tsebhi", "injera", "bahri", "kokob"], "ug": ["anar", "tengritagh", "dutar", "ussul", "bulaq", "qeshqer"],
         "dz": ["druk", "thimphu", "ema", "datshi", "takin", "dzong"], "iu": ["nanuq", "qamutiik", "siku", "aupaluk", "tuktu", "inuksuk"],
         "zgh": ["tafukt", "adrar", "aman", "tiziri", "azul", "tamurt"], "qu": ["inti", "killa", "wayra", "mayu", "qori", "ch'aska"],
         "wo": ["teranga", "ndaje", "jamm", "baobab", "xaalis", "suuf"], "lg": ["ensenene", "matooke", "omukwano", "ennyanja", "kabaka", "emmere"],
         "tt": ["chakchak", "idel", "kazan", "yolduz", "bakhet", "tugan"], "fy": ["skutsje", "mar", "fuotbal", "keatsen", "terp", "ljocht"],
         "to": ["ofa", "moana", "niu", "matangi", "vaka", "fetu'u"], "pap": ["dushi", "awa", "kunuku", "solo", "kas", "pisk\u00e1"],
         "kl": ["nanoq", "qimmeq", "sermeq", "siku", "tuttu", "imaq"]}
for _theirs, _mine in ((heldout12.PHONES, PHONES), (heldout12.MAIL_DOMAINS, MAIL_DOMAINS), (heldout12.LOCALS, LOCALS), (heldout12.WORDS, WORDS)):
    assert not set(_theirs) & set(_mine)
    _theirs.update(_mine)


def b64(raw):
    return base64.b64encode(raw).decode()


def noise(rng, n):
    return bytes(rng.randrange(256) for _ in range(n))


def secret(rng, row, country=None):
    """A synthetic secret of `row`: {row, text, prefix}, the prefix being the fixed start that reveals nothing."""
    prefix = ""
    if row == "esphome-key":
        # A device API's encryption key: 32 bytes in base64.
        text = b64(noise(rng, 32))
    elif row == "esphome-ota":
        text = pick(rng, HEX, 32)
    elif row == "z2m-network-key":
        # A Zigbee network key as the bridge writes it: sixteen bytes in a YAML list.
        text = "[" + ", ".join(str(rng.randrange(256)) for _ in range(16)) + "]"
    elif row == "z2m-token":
        text = mixed(rng, ALNUM, 32)
    elif row == "octoprint":
        text = pick(rng, UPPER_HEX, 32)
    elif row == "moonraker":
        text = pick(rng, HEX, 32)
    elif row == "bambu":
        # A printer's LAN access code: eight digits.
        text = pick(rng, string.digits, 8)
    elif row == "cloudflared":
        # A tunnel's token: base64 of its account, tunnel id and secret.
        prefix = "eyJhIjoi"
        text = b64(json.dumps({"a": pick(rng, HEX, 32), "t": heldout11.uuid4(rng), "s": b64(noise(rng, 32))}, separators=(",", ":")).encode())
    elif row == "ngrok":
        text = "2" + mixed(rng, ALNUM, 26) + "_" + mixed(rng, ALNUM, 21)
    elif row == "authelia":
        text = mixed(rng, ALNUM, 64)
    elif row == "syncthing":
        text = mixed(rng, ALNUM, 32)
    elif row == "duckdns":
        text = heldout11.uuid4(rng)
    elif row == "nsec":
        prefix = "nsec1"
        text = prefix + pick(rng, BECH32, 58)
    elif row == "xprv":
        prefix = "xprv9s21ZrQH143K"
        text = prefix + pick(rng, BASE58, 95)
    elif row == "wif":
        # A compressed key's wallet import form: K or L and 51 more base58 characters.
        text = rng.choice("KL") + pick(rng, BASE58, 51)
    elif row == "minisign":
        prefix = "RWRTY0Iy"
        text = prefix + mixed(rng, B64, 204)
    elif row == "nwc":
        prefix = "nostr+walletconnect://"
        text = (prefix + pick(rng, HEX, 64) + "?relay=wss%3A%2F%2Frelay." + rng.choice(["getalby.com%2Fv1", "mutinywallet.com", "coinos.io"])
                + "&secret=" + pick(rng, HEX, 64))
    elif row == "lnbits":
        text = pick(rng, HEX, 32)
    elif row == "openvpn-static":
        return dict(row=row, text="-----BEGIN OpenVPN Static key V1-----", prefix="", body=[pick(rng, HEX, 32) for _ in range(16)],
                    end="-----END OpenVPN Static key V1-----")
    elif row == "dingtalk-webhook":
        prefix = "https://oapi.dingtalk.com/robot/send?access_token="
        text = prefix + pick(rng, HEX, 64)
    elif row == "dingtalk-secret":
        prefix = "SEC"
        text = prefix + pick(rng, HEX, 64)
    elif row == "wecom-webhook":
        prefix = "https://qyapi.weixin.qq.com/cgi-bin/webhook/send?key="
        text = prefix + heldout11.uuid4(rng)
    elif row == "feishu-webhook":
        prefix = "https://open.feishu.cn/open-apis/bot/v2/hook/"
        text = prefix + heldout11.uuid4(rng)
    elif row == "line-secret":
        text = pick(rng, HEX, 32)
    elif row == "line-token":
        # A long-lived channel access token: about 172 characters of base64.
        text = b64(noise(rng, 128))
    elif row == "rocketchat-webhook":
        prefix = f"https://chat.{rng.choice(MAIL_DOMAINS.get(country, ['example.net']))}/hooks/"
        text = prefix + pick(rng, METEOR, 17) + "/" + mixed(rng, ALNUM, 48)
    elif row == "africastalking":
        prefix = "atsk_"
        text = prefix + pick(rng, HEX, 64)
    elif row == "vonage":
        text = mixed(rng, ALNUM, 16)
    elif row == "plivo":
        text = mixed(rng, ALNUM, 40)
    elif row == "vk":
        prefix = "vk1.a."
        text = prefix + mixed(rng, URLSAFE, 180)
    elif row == "zoho-refresh":
        prefix = "1000."
        text = prefix + pick(rng, HEX, 32) + "." + pick(rng, HEX, 32)
    elif row == "zoho-secret":
        text = pick(rng, HEX, 42)
    elif row == "xero":
        text = mixed(rng, URLSAFE, 48)
    elif row == "quickbooks":
        text = mixed(rng, ALNUM, 40)
    elif row == "salesforce-secret":
        text = pick(rng, UPPER_HEX, 64)
    elif row == "salesforce-token":
        text = mixed(rng, ALNUM, 24)
    elif row == "algolia":
        text = pick(rng, HEX, 32)
    elif row == "pusher":
        text = pick(rng, HEX, 20)
    elif row == "steam":
        text = pick(rng, UPPER_HEX, 32)
    elif row == "riot":
        prefix = "RGAPI-"
        text = prefix + heldout11.uuid4(rng)
    elif row == "patreon":
        text = mixed(rng, URLSAFE, 43)
    else:
        return heldout14.secret(rng, row, country)
    return dict(row=row, text=text, prefix=prefix)


STAND_INS = dict(heldout14.STAND_INS, **{
    "esphome-key": ["!secret api_key", "<encryption key>"], "esphome-ota": ["!secret ota_password", "<ota password>"],
    "z2m-network-key": ["GENERATE", "[…]"], "z2m-token": ["<auth token>", "${Z2M_TOKEN}"], "octoprint": ["<api key>", "${OCTOPRINT_KEY}"],
    "moonraker": ["<api key>", "••••••••"], "bambu": ["••••••••", "<access code>"], "cloudflared": ["${TUNNEL_TOKEN}", "<tunnel token>"],
    "ngrok": ["${NGROK_AUTHTOKEN}", "<authtoken>"], "authelia": ["${AUTHELIA_SECRET}", "<64 random characters>"],
    "syncthing": ["<api key>", "••••••••"], "duckdns": ["${DUCKDNS_TOKEN}", "<token>"], "nsec": ["nsec1…", "(hidden)"],
    "xprv": ["xprv…", "(on the steel plate)"], "wif": ["(swept)", "K…"], "minisign": ["RWRTY0Iy…", "(in the vault)"],
    "nwc": ["nostr+walletconnect://…", "(not connected)"], "lnbits": ["<admin key>", "••••••••"],
    "dingtalk-webhook": ["https://oapi.dingtalk.com/robot/send?access_token=…", "${DINGTALK_WEBHOOK}"], "dingtalk-secret": ["SEC…", "${DINGTALK_SECRET}"],
    "wecom-webhook": ["${WECOM_WEBHOOK}", "https://qyapi.weixin.qq.com/…"], "feishu-webhook": ["${FEISHU_WEBHOOK}", "https://open.feishu.cn/…"],
    "line-secret": ["<channel secret>", "••••••••"], "line-token": ["<channel access token>", "${LINE_TOKEN}"],
    "rocketchat-webhook": ["${ROCKETCHAT_HOOK}", "https://chat…/hooks/…"], "africastalking": ["atsk_…", "${AT_API_KEY}"],
    "vonage": ["<api secret>", "••••••••"], "plivo": ["<auth token>", "${PLIVO_AUTH_TOKEN}"], "vk": ["vk1.a.…", "${VK_TOKEN}"],
    "zoho-refresh": ["1000.…", "${ZOHO_REFRESH_TOKEN}"], "zoho-secret": ["<client secret>", "••••••••"], "xero": ["<client secret>", "${XERO_SECRET}"],
    "quickbooks": ["<client secret>", "••••••••"], "salesforce-secret": ["<consumer secret>", "${SF_CONSUMER_SECRET}"],
    "salesforce-token": ["<security token>", "••••••••"], "algolia": ["<admin api key>", "${ALGOLIA_ADMIN_KEY}"], "pusher": ["<secret>", "••••••••"],
    "steam": ["<steam web api key>", "${STEAM_API_KEY}"], "riot": ["RGAPI-…", "${RIOT_API_KEY}"], "patreon": ["<creator token>", "${PATREON_TOKEN}"]})


class Content(heldout14.Content):
    """heldout14's content with this corpus's secrets, seed and languages."""

    secret_of = staticmethod(secret)
    stand_ins = STAND_INS
    corpus = "heldout15"

    def local_date(self):
        d, m, y = self.rng.randrange(1, 29), self.rng.randrange(1, 13), 2026
        form = {"ti": f"{d:02}/{m:02}/{y}", "ug": f"{y}-{m:02}-{d:02}", "dz": f"{y}-{m:02}-{d:02}".translate(TIBETAN_DIGITS),
                "iu": f"{y}-{m:02}-{d:02}", "zgh": f"{d:02}/{m:02}/{y}", "qu": f"{d:02}/{m:02}/{y}", "wo": f"{d:02}/{m:02}/{y}",
                "lg": f"{d:02}/{m:02}/{y}", "tt": f"{d:02}.{m:02}.{y}", "fy": f"{d:02}-{m:02}-{y}", "to": f"{d:02}/{m:02}/{y}",
                "pap": f"{d:02}-{m:02}-{y}", "kl": f"{d:02}.{m:02}.{y}"}.get(self.country, f"{y}-{m:02}-{d:02}")
        return self.word("date", form)

    def domain(self):
        return MAIL_DOMAINS.get(self.country, ["example.net"])[0]

    def people(self):
        return LOCALS.get(self.country, ["mei.tan", "liam.chen", "r.gupta"])

    def npub(self):
        return self.word("id", "npub1" + pick(self.rng, BECH32, 58))

    def btc_address(self):
        return self.word("id", "bc1q" + pick(self.rng, BECH32, 38))

    def sha256(self):
        return self.word("digest", "sha256:" + pick(self.rng, HEX, 64))

    def key_block_lines(self, row):
        """The lines of a key block (a secret with a body), or a note where it stands in a clean picture."""
        if self.clean:
            return [self.word("placeholder", "# key: see the team vault")]
        record = secret(self.rng, row, self.country)
        self.secrets.append(record)
        return [record["text"]] + record["body"] + [record["end"]]


# ---------------------------------------------------------------- files in gvim

SMARTHOME = {
    "fy": dict(head="# net diele – alle geheimen fan it hûs", ap="# reservetagong as de wifi fuortfalt", call="# wa skilje by steuring",
               z2m="# zigbee-brêge, it netwurk wurdt net wer oanmakke"),
    "qu": dict(head="# ama rakinakuychu – wasipa pakasqankuna", ap="# wifi chinkaptin huk yaykuna", call="# pitataq waqyana sasachakuy kaptin",
               z2m="# zigbee chakapa, llikaqa manam musuqmanta ruwakunqachu"),
    "kl": dict(head="# avitseqatigiinnagu – angerlarsimaffiup isertortui", ap="# wifi peerpat ikiorsiut", call="# ajornartoqartillugu sianerfigisassaq",
               z2m="# zigbee-mut attaveqaat, nutaamik pilersinneqassanngilaq"),
    "en": dict(head="# do not share – all the house's secrets", ap="# fallback access point if the wifi goes", call="# who to call when it breaks",
               z2m="# zigbee bridge, never let it make a new network"),
}


def smarthome_files(c, shot):
    """A home automation's secrets file (Wi-Fi, a fallback hotspot, device API and update keys, the broker, a
    printer's access code and key) above its Zigbee bridge's configuration (broker password, network key,
    the front end's token)."""
    t = SMARTHOME.get(c.country, SMARTHOME["en"])
    d = c.domain()
    broker = c.s("word-password", times=2)
    secrets = [t["head"], f"wifi_ssid: \"{c.word('id', 'Thus-' + pick(c.rng, UPPER_DIGITS, 4))}\"", f"wifi_password: \"{c.s('word-password')}\"",
               t["ap"], f"ap_password: \"{c.s('labelled')}\"", f"api_key: \"{c.s('esphome-key')}\"", f"ota_password: \"{c.s('esphome-ota')}\"",
               f"mqtt_password: \"{broker}\"", f"printer_access_code: \"{c.s('bambu')}\"", f"printer_serial: \"{c.word('id', '01P' + pick(c.rng, UPPER_DIGITS, 12))}\"",
               f"moonraker_api_key: \"{c.s('moonraker')}\"", f"octoprint_api_key: \"{c.s('octoprint')}\"",
               f"camera_rtsp_user: \"{c.word('id', 'bewaking')}\"", f"# {c.word('path', '/config/esphome/.esphome/build')} · {c.version()}", t["call"],
               f"alert_phone: \"{c.s('intl-phone')}\"", f"alert_mail: \"{c.s('email')}\""]
    z2m = [t["z2m"], "homeassistant:", "  enabled: true", "mqtt:", f"  server: mqtt://{c.word('id', '192.168.' + str(c.rng.randrange(1, 9)) + '.' + str(c.rng.randrange(2, 250)))}:1883",
           "  user: zigbee", f"  password: \"{broker}\"", "serial:", f"  port: {c.word('path', '/dev/serial/by-id/usb-ITead_Sonoff_Zigbee_3.0_USB_Dongle_Plus_' + pick(c.rng, HEX, 32) + '-if00-port0')}",
           "  adapter: zstack", "advanced:", f"  pan_id: {c.word('id', str(c.rng.randrange(1000, 65000)))}",
           f"  ext_pan_id: {c.word('id', '[' + ', '.join(str(c.rng.randrange(256)) for _ in range(8)) + ']')}",
           f"  network_key: {c.s('z2m-network-key')}", "  channel: 25", "frontend:", "  port: 8080", f"  auth_token: \"{c.s('z2m-token')}\"",
           f"# {c.local_date()} · {c.hexes(40)}"]
    return [("secrets.yaml", secrets), ("configuration.yaml", z2m)]


SELFHOST = {
    "tt": dict(head="# бу файлны беркемгә дә күрсәтмәгез – сервер серләре", who="# кизү кеше", tunnel="# тышкы керү, туннель аша",
               auth="# керү сервисы"),
    "wo": dict(head="# bul wone kenn dencukaay bii – kumpay serwëër bi", who="# ki nekk ci liggéey", tunnel="# dugg ci biti, jaare ci tunnel",
               auth="# serwiisu duggu"),
    "en": dict(head="# do not share this file – the server's secrets", who="# who is on call", tunnel="# outside access, through the tunnel",
               auth="# sign-in service"),
}


def selfhost_files(c, shot):
    """A home server's compose file (a tunnel's token, a second tunnel's authtoken, a sign-in service's
    secrets and mail password, a dynamic DNS token) above a file sync's configuration with its API key."""
    t = SELFHOST.get(c.country, SELFHOST["en"])
    d = c.domain()
    compose = [t["head"], "services:", t["tunnel"], "  cloudflared:", f"    image: cloudflare/cloudflared@{c.sha256()}",
               "    command: tunnel --no-autoupdate run", "    environment:", f"      - TUNNEL_TOKEN={c.s('cloudflared')}",
               "  ngrok:", f"    image: ngrok/ngrok:{c.version()}", "    environment:", f"      - NGROK_AUTHTOKEN={c.s('ngrok')}",
               t["auth"], "  authelia:", f"    image: authelia/authelia:{c.version()}", "    environment:",
               f"      - AUTHELIA_IDENTITY_VALIDATION_RESET_PASSWORD_JWT_SECRET={c.s('authelia')}",
               f"      - AUTHELIA_SESSION_SECRET={c.s('authelia')}", f"      - AUTHELIA_STORAGE_ENCRYPTION_KEY={c.s('authelia')}",
               f"      - AUTHELIA_NOTIFIER_SMTP_USERNAME={c.s('email', times=1)}", f"      - AUTHELIA_NOTIFIER_SMTP_PASSWORD={c.s('app-password')}",
               f"      - AUTHELIA_DUO_API_SECRET_KEY={c.word('placeholder', '${DUO_SECRET}')}",
               "  duckdns:", "    image: lscr.io/linuxserver/duckdns", "    environment:", f"      - SUBDOMAINS={c.word('id', c.people()[0].split('.')[0] + '-home')}",
               f"      - TOKEN={c.s('duckdns')}", f"      - TZ={c.word('id', 'Europe/Moscow' if c.country == 'tt' else 'Africa/Dakar' if c.country == 'wo' else 'UTC')}",
               t["who"], f"# {c.s('intl-phone')} · {c.s('email')}"]
    device = "-".join(pick(c.rng, "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567", 7) for _ in range(8))
    sync = [f"<configuration version=\"37\">", f"    <device id=\"{c.word('id', device)}\" name=\"nas\" compression=\"metadata\">",
            f"        <address>tcp://{c.word('id', '10.0.' + str(c.rng.randrange(0, 9)) + '.' + str(c.rng.randrange(2, 250)))}:22000</address>", "    </device>",
            "    <gui enabled=\"true\" tls=\"true\">", "        <address>0.0.0.0:8384</address>", "        <user>admin</user>",
            f"        <password>{c.word('digest', '$2a$10$' + mixed(c.rng, ALNUM + './', 53))}</password>", f"        <apikey>{c.s('syncthing')}</apikey>",
            "    </gui>", f"    <!-- {c.local_date()} · {c.uuid()} -->", "</configuration>"]
    return [("compose.yaml", compose), ("config.xml", sync)]


KEYS = {
    "to": dict(head="# 'oua 'e vahevahe – ngaahi kī fakapulipuli", nostr="## Nostr (ko e kī fakapulipuli 'i lalo)", btc="## Bitcoin",
               paper="pepa ('i he sefe):", sign="## Fakamo'oni'i 'o e tukuange", tor="## Tor", vpn="# VPN 'o e 'ōfisi",
               phone="telefoni ki hono fakafoki"),
    "pap": dict(head="# no kompartí esaki – yabinan sekreto", nostr="## Nostr (yabi privá aki bou)", btc="## Bitcoin",
                paper="papel (den e kashi fuerte):", sign="## Firma di publikashon", tor="## Tor", vpn="# VPN di ofisina",
                phone="telefòn pa rekuperá"),
    "en": dict(head="# do not share – private keys", nostr="## Nostr (private key below)", btc="## Bitcoin", paper="paper (in the safe):",
               sign="## Release signing", tor="## Tor", vpn="# office VPN", phone="recovery phone"),
}


def keys_files(c, shot):
    """A notes file of keys: a social protocol's private key beside its public one, a wallet's extended keys
    and a paper wallet's key, a signing key, an onion address, then a VPN profile with its static key."""
    t = KEYS.get(c.country, KEYS["en"])
    d = c.domain()
    notes = [t["head"], "", t["nostr"], f"npub: {c.npub()}", f"nsec: {c.s('nsec')}", f"nip05: {c.word('id', '_@' + d)}", "", t["btc"],
             f"xpub: {c.word('id', 'xpub661MyMwAqRbc' + pick(c.rng, BASE58, 95))}", f"xprv: {c.s('xprv')}", f"bc1: {c.btc_address()}",
             f"{t['paper']} {c.s('wif')}", "", t["sign"], "untrusted comment: minisign public key " + c.word("id", pick(c.rng, UPPER_HEX, 16)),
             c.word("id", "RWQ" + mixed(c.rng, B64, 53)), "untrusted comment: minisign encrypted secret key", c.s("minisign"), "", t["tor"],
             c.word("id", pick(c.rng, "abcdefghijklmnopqrstuvwxyz234567", 55) + "d.onion"), f"{t['phone']}: {c.s('intl-phone')}",
             f"# {c.local_date()} · {c.version()}"]
    vpn = [t["vpn"], "client", "dev tun", f"remote vpn.{d} 1194 udp", f"verify-x509-name {c.word('id', 'server_' + pick(c.rng, LOWER_DIGITS, 8))} name",
           f"# {c.hexes(40, 'digest')}", "<auth-user-pass>", c.s("email"), c.s("word-password"), "</auth-user-pass>", "<tls-crypt>"] + c.key_block_lines("openvpn-static") + ["</tls-crypt>"]
    return [("keys.md", notes), ("office.ovpn", vpn)]


GVIM_FILES = {"smarthome": smarthome_files, "selfhost": selfhost_files, "keys": keys_files}

# The window is sized to the screen from outside (asked for more lines than fit, gvim leaves a band of the
# screen bare); it waits for that before it lays out its files. The caret is a thin bar that does not blink;
# no swap, backup or history file is written. Once drawn, the first window grows until its file shows
# whole, and the screen cell of each wanted character is written out: the ink of a line of glyphs packed
# edge to edge is split between them by these cells.
GVIM_RC = r"""
set nocompatible encoding=utf-8 noswapfile nobackup nowritebackup viminfo= shortmess+=IF noequalalways
set guioptions= guifont={font} guicursor=a:hor1-blinkon0 number wrap laststatus=2 noshowmode noruler belloff=all
syntax on
filetype on
colorscheme {scheme}
function! Heldout15Done(timer)
  if !filereadable('{placed}')
    call timer_start(100, 'Heldout15Done')
    return
  endif
  1wincmd w
  let n = 0
  while line('w$') < line('$') && n < 80
    resize +1
    redraw
    let n += 1
  endwhile
  redraw!
  let cells = [&columns . ' ' . &lines]
  for want in readfile('{wanted}')
    let [w, l, c] = split(want)
    let at = screenpos(win_getid(w), l, c)
    call add(cells, at.row . ' ' . at.col)
  endfor
  call writefile(cells, '{cells}')
  call writefile([], '{done}')
endfunction
autocmd VimEnter * call timer_start(900, 'Heldout15Done')
"""


def build_gvim(screen, shot, c, work):
    """`show(hidden)` and `boxes()` of gvim (its GTK 3 build) filling the screen with the shot's files one
    above the other; a veiled file holds blanks where the secrets' characters were."""
    files = GVIM_FILES[shot["page"]](c, shot)
    texts = [line for _, lines in files for line in lines]
    where = [(w + 1, n + 1) for w, (_, lines) in enumerate(files) for n in range(len(lines))]
    spots = heldout3.placed(texts, c)
    chars = corpus.ink_chars(c.secrets)
    folder = os.path.join(work, "files")
    os.makedirs(folder, exist_ok=True)
    done, wanted, cells, placed = (os.path.join(work, name) for name in ("done", "wanted", "cells", "placed"))
    order = [(t, offset, n) for t, spot in enumerate(spots) for offset, _, n in spot]
    with open(wanted, "w") as f:
        f.writelines(f"{where[t][0]} {where[t][1]} {len(texts[t][:offset].encode()) + 1}\n" for t, offset, _ in order)
    rc = os.path.join(work, "gvimrc")
    with open(rc, "w") as f:
        f.write(GVIM_RC.format(font=shot["font"].replace(" ", r"\ ") + rf"\ {shot['px']}px", scheme=shot["scheme"], done=done,
                               wanted=wanted, cells=cells, placed=placed))
    shown = []

    def start(hidden):
        lines = iter(corpus.veil(texts, spots, hidden))
        for name, content in files:
            with open(os.path.join(folder, name), "w") as f:
                f.write("\n".join(next(lines) for _ in content) + "\n")
        for old in (done, placed):
            if os.path.exists(old):
                os.remove(old)
        # Started in the files' folder: the status lines name them as they are, not by a temporary path.
        names = " ".join(name for name, _ in files)
        p = corpus.start_with_window(screen, ["sh", "-c", f"cd {folder} && exec gvim -f -u {rc} -U NONE -i NONE -n -o {names}"], "gvim")
        corpus.place(screen, screen.windows_of(p.pid)[-1], 0, 0, *shot["screen"])
        open(placed, "w").close()
        wait_for(lambda: os.path.exists(done), 60, "the files in gvim")
        shown[:] = [p]
        return p

    def boxes():
        geometry = dict(line.split("=") for line in screen.x("xdotool", "getwindowgeometry", "--shell", screen.windows_of(shown[0].pid)[-1]).stdout.split())
        x, y, width, height = (int(geometry[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        got = open(cells).read().split("\n")
        columns, rows = map(int, got[0].split())
        cw, ch = width // columns, height // rows
        out = {}
        for (t, offset, n), cell in zip(order, got[1:]):
            row, col = map(int, cell.split())
            i, p, k = chars[n]
            out.setdefault((i, p), [None] * len(corpus.parts(c.secrets[i])[p]))[k] = (
                [x + (col - 1) * cw, y + (row - 1) * ch, x + col * cw, y + row * ch] if row else None)
        return out
    return heldout.restarted(screen, start), boxes

# ---------------------------------------------------------------- FLTK windows

# A window of heldout6's rows drawn by FLTK with its own Xft text: the program reads a plain file of tab-
# separated lines. A text that may hold secrets is drawn in runs cut where its secrets' ranges start and
# end, each run at its offset in the whole text, so that hiding a run moves nothing; the boxes are those
# offsets too.
FLTK_APP = r'''
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct Range { int start, len; bool hidden; };
struct Want { int chr, start, len; };
static std::vector<std::string> texts;
static std::map<int, std::vector<Range>> ranges;
static std::map<int, std::vector<Want>> wants;
static int px = 15;
static const Fl_Font face = FL_FREE_FONT, bold = (Fl_Font)(FL_FREE_FONT + 1);
static std::string boxes_path;

struct Text : Fl_Widget {
    int t; bool entry; Fl_Font font;
    Text(int X, int Y, int W, int H, int t_, bool e, Fl_Font f) : Fl_Widget(X, Y, W, H), t(t_), entry(e), font(f) {}
    double ox() const { return x() + (entry ? 7 : 0); }
    int base() const { fl_font(font, px); return y() + (h() - fl_height()) / 2 + fl_height() - fl_descent(); }
    void draw() override {
        if (entry) draw_box(FL_DOWN_BOX, FL_BACKGROUND2_COLOR);
        const std::string &s = texts[t];
        std::vector<int> cuts{0, (int)s.size()};
        for (auto &r : ranges[t]) { cuts.push_back(r.start); cuts.push_back(r.start + r.len); }
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        int b = base();
        fl_font(font, px);
        fl_color(FL_FOREGROUND_COLOR);
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            int a = cuts[k], e = cuts[k + 1];
            bool hide = false;
            for (auto &r : ranges[t]) if (r.hidden && a >= r.start && e <= r.start + r.len) hide = true;
            if (!hide) fl_draw(s.c_str() + a, e - a, (int)lround(ox() + fl_width(s.c_str(), a)), b);
        }
    }
};

static std::vector<Text *> made;
static Fl_Window *win;

static std::vector<std::string> split(const std::string &line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string part;
    while (std::getline(in, part, '\t')) out.push_back(part);
    return out;
}

static int width_of(const std::string &s, Fl_Font f, int size) { fl_font(f, size); return (int)ceil(fl_width(s.c_str())); }

static void write_boxes(void *) {
    FILE *out = fopen((boxes_path + ".part").c_str(), "w");
    fprintf(out, "{");
    bool first = true;
    for (auto &kv : wants) {
        Text *w = nullptr;
        for (auto *m : made) if (m->t == kv.first) w = m;
        if (!w) continue;
        const std::string &s = texts[kv.first];
        fl_font(w->font, px);
        int b = w->base();
        for (auto &want : kv.second) {
            double a = w->ox() + fl_width(s.c_str(), want.start), e = w->ox() + fl_width(s.c_str(), want.start + want.len);
            fprintf(out, "%s\"%d/%d\": [%.2f, %.2f, %.2f, %.2f]", first ? "" : ", ", kv.first, want.chr, a + win->x_root(),
                    (double)(b - fl_height() + fl_descent() + win->y_root()), e + win->x_root(), (double)(b + fl_descent() + win->y_root()));
            first = false;
        }
    }
    fprintf(out, "}");
    fclose(out);
    rename((boxes_path + ".part").c_str(), boxes_path.c_str());
}

int main(int argc, char **argv) {
    std::ifstream in(argv[1]);
    std::string line, title = "window", fontname = "Sans", boldname = "BSans", scheme = "gtk+";
    int W = 1200, H = 800; bool dark = false;
    std::vector<std::vector<std::string>> rows;
    while (std::getline(in, line)) {
        auto f = split(line);
        if (f.empty()) continue;
        if (f[0] == "title") title = f[1];
        else if (f[0] == "size") { W = atoi(f[1].c_str()); H = atoi(f[2].c_str()); }
        else if (f[0] == "font") fontname = f[1];
        else if (f[0] == "bold") boldname = f[1];
        else if (f[0] == "px") px = atoi(f[1].c_str());
        else if (f[0] == "dark") dark = f[1] == "1";
        else if (f[0] == "scheme") scheme = f[1];
        else if (f[0] == "boxes") boxes_path = f[1];
        else if (f[0] == "text") { int t = atoi(f[1].c_str()); if ((int)texts.size() <= t) texts.resize(t + 1); texts[t] = f.size() > 2 ? f[2] : ""; }
        else if (f[0] == "range") ranges[atoi(f[1].c_str())].push_back({atoi(f[2].c_str()), atoi(f[3].c_str()), f[4] == "1"});
        else if (f[0] == "want") wants[atoi(f[1].c_str())].push_back({atoi(f[2].c_str()), atoi(f[3].c_str()), atoi(f[4].c_str())});
        else rows.push_back(f);
    }
    Fl::scheme(scheme.c_str());
    if (dark) { Fl::background(44, 45, 48); Fl::background2(28, 29, 31); Fl::foreground(228, 228, 228); }
    else { Fl::background(236, 236, 236); Fl::background2(255, 255, 255); Fl::foreground(24, 24, 24); }
    // FLTK keeps the names' pointers, not copies.
    Fl::set_font(face, strdup((" " + fontname).c_str()));
    Fl::set_font(bold, strdup(boldname.c_str()));
    Fl::visible_focus(0);
    fl_open_display();
    win = new Fl_Window(0, 0, W, H, strdup(title.c_str()));
    int margin = 22, gap = 8, lh = 0;
    fl_font(face, px);
    lh = fl_height();
    int labw = 0;
    std::vector<int> cols;
    for (auto &r : rows) {
        if (r[0] == "field") labw = std::max(labw, width_of(r[1], face, px));
        if (r[0] == "cells") {
            std::stringstream ts(r[2]); std::string one; size_t k = 0;
            while (std::getline(ts, one, ',')) {
                int w = width_of(texts[atoi(one.c_str())], r[1] == "1" ? bold : face, px) + 28;
                if (cols.size() <= k) cols.push_back(w); else cols[k] = std::max(cols[k], w);
                ++k;
            }
        }
    }
    int value_x = margin + labw + 18, y = 16;
    for (auto &r : rows) {
        if (r[0] == "head") {
            auto *b = new Fl_Box(margin, y, W - 2 * margin, lh + 14, strdup(r[1].c_str()));
            b->labelfont(bold); b->labelsize(px + 4); b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
            y += lh + 14 + gap;
        } else if (r[0] == "field") {
            auto *l = new Fl_Box(margin, y, labw, lh + 12, strdup(r[1].c_str()));
            l->labelfont(face); l->labelsize(px); l->align(FL_ALIGN_RIGHT | FL_ALIGN_INSIDE);
            int t = atoi(r[2].c_str());
            int w = std::max(260, width_of(texts[t], face, px) + 16);
            made.push_back(new Text(value_x, y, w, lh + 12, t, true, face));
            y += lh + 12 + gap;
        } else if (r[0] == "check") {
            auto *b = new Fl_Check_Button(value_x, y, width_of(r[2], face, px) + 34, lh + 8, strdup(r[2].c_str()));
            b->labelfont(face); b->labelsize(px); b->value(r[1] == "1");
            y += lh + 8 + gap;
        } else if (r[0] == "cells") {
            std::stringstream ts(r[2]); std::string one; size_t k = 0; int x = margin;
            while (std::getline(ts, one, ',')) {
                made.push_back(new Text(x, y, cols[k], lh + 6, atoi(one.c_str()), false, r[1] == "1" ? bold : face));
                x += cols[k++];
            }
            y += lh + 6 + 2;
        } else if (r[0] == "note") {
            int t = atoi(r[1].c_str());
            made.push_back(new Text(margin, y, width_of(texts[t], face, px) + 4, lh + 6, t, false, face));
            y += lh + 6 + gap;
        } else if (r[0] == "buttons") {
            int x = W - margin;
            for (size_t k = r.size() - 1; k >= 1; --k) {
                int w = width_of(r[k], face, px) + 34;
                x -= w;
                auto *b = new Fl_Button(x, y + gap, w, lh + 14, strdup(r[k].c_str()));
                b->labelfont(face); b->labelsize(px);
                x -= 8;
            }
            y += lh + 14 + 2 * gap;
        }
    }
    win->end();
    win->position(0, 0);
    win->show();
    Fl::add_timeout(0.8, write_boxes);
    return Fl::run();
}
'''
FLTK_LOCK = threading.Lock()


def fltk_program():
    """The FLTK window program, built once for all the pictures into the system's temporary folder."""
    folder = os.path.join(tempfile.gettempdir(), "masking-heldout15-fltk-" + hashlib.sha256(FLTK_APP.encode()).hexdigest()[:12])
    binary = os.path.join(folder, "fltkwindow")
    with FLTK_LOCK:
        if not os.path.exists(binary):
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, "fltkwindow.cpp"), "w") as f:
                f.write(FLTK_APP)
            flags = subprocess.run(["fltk-config", "--cxxflags", "--ldflags"], capture_output=True, text=True, check=True).stdout.split()
            subprocess.run(["g++", "-std=c++17", "-O1", os.path.join(folder, "fltkwindow.cpp"), "-o", binary + ".part"] + flags, check=True)
            os.rename(binary + ".part", binary)
    return binary


def bold_face(font):
    """FLTK's name of the font's bold face, or of its plain one where it has none: a bold face that fontconfig
    finds elsewhere may lack the picture's letters."""
    styles = subprocess.run(["fc-list", font, "style"], capture_output=True, text=True).stdout
    return ("B" if any(line.strip() == ":style=Bold" for line in styles.splitlines()) else " ") + font


def fltk_file(window, path, shot):
    """heldout6's window file as the FLTK program reads it: offsets in bytes, one thing a line."""
    byte = lambda text, k: len(text[:k].encode())
    out = [f"title\t{window['title']}", f"size\t{window['size'][0]}\t{window['size'][1]}", f"font\t{window['font']}", f"px\t{window['px']}",
           f"bold\t{bold_face(window['font'])}", f"dark\t{int(window['dark'])}", f"scheme\t{shot['scheme']}", f"boxes\t{window['boxes']}"]
    for t, text in enumerate(window["texts"]):
        assert "\t" not in text and "\n" not in text
        out.append(f"text\t{t}\t{text}")
        hidden = set(window["hidden"].get(str(t), []))
        for n, (o, length) in enumerate(window["ranges"].get(str(t), [])):
            out.append(f"range\t{t}\t{byte(text, o)}\t{byte(text, o + length) - byte(text, o)}\t{int(n in hidden)}")
        for o in window["wanted"].get(str(t), []):
            out.append(f"want\t{t}\t{o}\t{byte(text, o)}\t{byte(text, o + 1) - byte(text, o)}")
    for r in window["rows"]:
        k = r["kind"]
        if k == "head":
            out.append(f"head\t{r['text']}")
        elif k == "field":
            out.append(f"field\t{r['label']}\t{r['t']}")
        elif k == "check":
            out.append(f"check\t{int(r['on'])}\t{r['text']}")
        elif k == "cells":
            out.append(f"cells\t{int(r['bold'])}\t{','.join(map(str, r['ts']))}")
        elif k == "note":
            out.append(f"note\t{r['t']}")
        elif k == "buttons":
            out.append("buttons\t" + "\t".join(r["labels"]))
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def build_fltk(screen, shot, c, work):
    """`show(hidden)` and `boxes()` of an FLTK window of rows, built as heldout6 builds its Qt windows."""
    program = fltk_program()

    def launch(window_path, scale):
        plain = window_path + ".txt"
        fltk_file(json.load(open(window_path)), plain, shot)
        # Its window carries no process id: build_window waits for the boxes it writes instead.
        return screen.start([program, plain])
    return heldout6.build_window(screen, shot, c, work, FLTK_SCENES[shot["page"]], launch)


PRINTER = {
    "ti": dict(title="ቅጥዕታት ማሕተሚ", head="ማሕተሚታት ሰለስተ-ዲ · {shop}", host="ኣድራሻ", octo="OctoPrint API መፍትሕ", moon="Moonraker API መፍትሕ",
               access="ናይ LAN መእተዊ ኮድ", serial="ተኸታታሊ ቁጽሪ", camera="ካሜራ (ተጠቃሚ / ቃለ-ምስጢር)", wifi="ቃለ-ምስጢር Wi-Fi ቤት-ዕዮ",
               mail="ኢመይል ዋና", phone="ተሌፎን ዋና", check="መፍትሕታት ኣርኢ", cols=["ማሕተሚ", "ሞዴል", "መእተዊ ኮድ", "ሶፍትዌር"],
               note="ዳሕረዋይ ምትእስሳር {date} · {uuid} · ስሪት {ver}", buttons=["ሰርዝ", "ፈትን", "ዓቅብ"], shop="ቤት-ዕዮ ኣስመራ"),
    "lg": dict(title="Ebiteekateekeddwa bya printa", head="Printa za 3D · {shop}", host="Endagiriro", octo="Ekisumuluzo kya OctoPrint API",
               moon="Ekisumuluzo kya Moonraker API", access="Koodi y'okuyingira ku LAN", serial="Nnamba ya siriyo",
               camera="Kamera (omukozesa / ekigambo ky'ekyama)", wifi="Ekigambo ky'ekyama ekya Wi-Fi y'omu wooksopu", mail="Email ya nannyini",
               phone="Essimu ya nannyini", check="Laga ebisumuluzo", cols=["Printa", "Model", "Koodi", "Firmware"],
               note="Okukwataganya okusembayo {date} · {uuid} · enkyusa {ver}", buttons=["Sazaamu", "Gezesa", "Tereka"], shop="Wooksopu ya Nakasero"),
    "fy": dict(title="Printerynstellings", head="3D-printers · {shop}", host="Adres", octo="OctoPrint API-kaai", moon="Moonraker API-kaai",
               access="LAN-tagongskoade", serial="Searjenûmer", camera="Kamera (brûker / wachtwurd)", wifi="Wifi-wachtwurd wurkpleats",
               mail="E-mail eigener", phone="Telefoan eigener", check="Kaaien sjen litte", cols=["Printer", "Model", "Tagongskoade", "Firmware"],
               note="Lêste syngronisaasje {date} · {uuid} · ferzje {ver}", buttons=["Ofbrekke", "Testen", "Bewarje"], shop="Makerspace Ljouwert"),
    "en": dict(title="Printer settings", head="3D printers · {shop}", host="Address", octo="OctoPrint API key", moon="Moonraker API key",
               access="LAN access code", serial="Serial number", camera="Camera (user / password)", wifi="Workshop Wi-Fi password",
               mail="Owner e-mail", phone="Owner phone", check="Show keys", cols=["Printer", "Model", "Access code", "Firmware"],
               note="Last sync {date} · {uuid} · version {ver}", buttons=["Cancel", "Test", "Save"], shop="Harbour Makerspace"),
}


def printer_settings(c):
    """A print farm program's settings: each print server's key, a printer's LAN access code, the camera's
    and the workshop Wi-Fi's passwords, the owner's contact, and a table of printers with their codes."""
    t = PRINTER.get(c.country, PRINTER["en"])
    r = heldout6.QtRows()
    r.head(t["head"].format(shop=t["shop"]))
    for label, value in [(t["host"], c.word("path", f"http://{c.word('id', '192.168.' + str(c.rng.randrange(1, 9)) + '.' + str(c.rng.randrange(2, 250)))}:7125")),
                         (t["octo"], c.s("octoprint")), (t["moon"], c.s("moonraker")), (t["access"], c.s("bambu")),
                         (t["serial"], c.word("id", "01S" + pick(c.rng, UPPER_DIGITS, 12))), (t["camera"], "bblp / " + c.s("labelled")),
                         (t["wifi"], c.s("word-password")), (t["mail"], c.s("email")), (t["phone"], c.s("intl-phone"))]:
        r.field(label, value)
    r.check(t["check"])
    r.cells(t["cols"], bold=True)
    for name, model in [("P1S-01", "Bambu Lab P1S"), ("X1C-02", "Bambu Lab X1 Carbon"), ("A1-03", "Bambu Lab A1")]:
        r.cells([name, model, c.s("bambu"), c.word("version", f"01.0{c.rng.randrange(1, 9)}.0{c.rng.randrange(0, 9)}.{c.rng.randrange(10, 99)}")])
    r.note(t["note"].format(date=c.local_date(), uuid=c.uuid(), ver=c.version()))
    r.buttons(*t["buttons"])
    return t["title"], r


BOTS = {
    "tt": dict(title="Хәбәр каналлары", head="Кисәтүләр үзәге · каналлар", dingtalk="DingTalk вебхугы", dsec="DingTalk имза сере",
               wecom="WeCom вебхугы", feishu="Feishu вебхугы", lineid="LINE канал ID", linesecret="LINE канал сере",
               rocket="Rocket.Chat вебхугы", atuser="Africa's Talking кулланучы исеме", atkey="Africa's Talking API ачкычы",
               vkey="Vonage API ачкычы", vsecret="Vonage API сере", pid="Plivo Auth ID", ptoken="Plivo Auth Token", vk="ВКонтакте җәмгыять токены",
               admin="Администратор", phone="Кизү телефоны", check="Саклаганнан соң сынау хәбәре җибәрергә",
               note="Соңгы үзгәреш {date} · {uuid} · версия {ver}", buttons=["Баш тарту", "Сынау", "Саклау"]),
    "wo": dict(title="Yoonu yégle yi", head="Bérébu yégle · yoon yi", dingtalk="Webhook DingTalk", dsec="Kumpa siñatiir DingTalk",
               wecom="Webhook WeCom", feishu="Webhook Feishu", lineid="ID kanaalu LINE", linesecret="Kumpa kanaalu LINE",
               rocket="Webhook Rocket.Chat", atuser="Turu jëfandikukat Africa's Talking", atkey="Caabi API Africa's Talking",
               vkey="Caabi API Vonage", vsecret="Kumpa API Vonage", pid="Plivo Auth ID", ptoken="Plivo Auth Token", vk="Token mbooloo VK",
               admin="Njiit li", phone="Telefonu ku nekk ci liggéey", check="Yónnee ab bataaxal ngir seetlu ginnaaw denc",
               note="Coppite mu mujj {date} · {uuid} · sumb {ver}", buttons=["Bàyyi", "Seetlu", "Denc"]),
    "qu": dict(title="Willakuy ñankuna", head="Willakuykuna wasi · ñankuna", dingtalk="DingTalk webhook", dsec="DingTalk pakasqa silq'una",
               wecom="WeCom webhook", feishu="Feishu webhook", lineid="LINE ñan ID", linesecret="LINE ñanpa pakasqan",
               rocket="Rocket.Chat webhook", atuser="Africa's Talking ruraqpa sutin", atkey="Africa's Talking API llave",
               vkey="Vonage API llave", vsecret="Vonage API pakasqa", pid="Plivo Auth ID", ptoken="Plivo Auth Token", vk="VK ayllu token",
               admin="Kamachiq", phone="Llamk'ay telefono", check="Waqaychasqa qhipaman pruebakuna willakuyta kachay",
               note="Qhipa tikray {date} · {uuid} · version {ver}", buttons=["Saqiy", "Pruebay", "Waqaychay"]),
}


def bot_channels(c):
    """A notification hub's channels: chat robots' webhooks and signing secret, a messenger channel's secret
    beside its id, an SMS gateway's key beside its user name, voice providers' secrets beside their keys, a
    social network community's token, the administrator's contact."""
    t = BOTS.get(c.country, BOTS["tt"])
    r = heldout6.QtRows()
    r.head(t["head"])
    for label, value in [(t["dingtalk"], c.s("dingtalk-webhook")), (t["dsec"], c.s("dingtalk-secret")), (t["wecom"], c.s("wecom-webhook")),
                         (t["feishu"], c.s("feishu-webhook")), (t["lineid"], c.word("id", str(c.rng.randrange(1_600_000_000, 2_009_999_999)))),
                         (t["linesecret"], c.s("line-secret")), (t["rocket"], c.s("rocketchat-webhook")),
                         (t["atuser"], c.word("id", "alerts-" + pick(c.rng, LOWER_DIGITS, 5))), (t["atkey"], c.s("africastalking")),
                         (t["vkey"], c.word("id", pick(c.rng, HEX, 8))), (t["vsecret"], c.s("vonage")),
                         (t["pid"], c.word("id", "MA" + pick(c.rng, UPPER_DIGITS, 18))), (t["ptoken"], c.s("plivo")), (t["vk"], c.s("vk")),
                         (t["admin"], c.s("email")), (t["phone"], c.s("intl-phone")), ("Slack", c.word("placeholder", "${SLACK_WEBHOOK_URL}"))]:
        r.field(label, value)
    r.check(t["check"])
    r.note(t["note"].format(date=c.local_date(), uuid=c.uuid(), ver=c.version()))
    r.buttons(*t["buttons"])
    return t["title"], r


FLTK_SCENES = {"printer": printer_settings, "bots": bot_channels}

# ---------------------------------------------------------------- pages

page = heldout8.page

CRM = {
    "ug": dict(dir="rtl", title="بىرىكتۈرۈشلەر", clientid="خېرىدار ID", secret="خېرىدار مەخپىيىتى", refresh="يېڭىلاش بەلگىسى", realm="شىركەت ID",
               ckey="ئىستېمالچى ئاچقۇچى", csecret="ئىستېمالچى مەخپىيىتى", stoken="بىخەتەرلىك بەلگىسى", appid="ئەپ ID",
               search="پەقەت ئىزدەش API ئاچقۇچى", admin="باشقۇرغۇچى API ئاچقۇچى", key="ئاچقۇچ", psecret="مەخپىيەت", contact="ھېسابات ئىگىسى",
               pin="تەستىق PIN", bookkeeper="بوغالتىرنىڭ پارولى", connected="ئۇلانغان", reconnect="قايتا ئۇلاش", save="ساقلاش",
               updated="ئاخىرقى قېتىم يېڭىلانغان"),
    "dz": dict(dir="ltr", title="མཉམ་འབྲེལ།", clientid="Client ID", secret="གསང་བའི་ལྡེ་མིག", refresh="གསར་བཅོས་ཊོ་ཀེན", realm="ཚོང་ཁང་ ID",
               ckey="ལག་ལེན་པའི་ལྡེ་མིག", csecret="ལག་ལེན་པའི་གསང་བ", stoken="ཉེན་སྲུང་ཊོ་ཀེན", appid="གློག་རིམ་ ID",
               search="འཚོལ་ཞིབ་ཁོ་ན་ API ལྡེ་མིག", admin="འཛིན་སྐྱོང་ API ལྡེ་མིག", key="ལྡེ་མིག", psecret="གསང་བ", contact="རྩིས་ཁྲ་བདག་པོ",
               pin="ཆོག་མཆན་ PIN", bookkeeper="རྩིས་པའི་ཆོག་ཡིག", connected="མཐུད་ཡོད", reconnect="ལོག་མཐུད", save="སྲུང་",
               updated="མཇུག་མའི་དུས་མཐུན"),
    "to": dict(dir="ltr", title="Ngaahi fehokotaki", clientid="ID 'o e kasitoma", secret="Fakapulipuli 'o e kasitoma", refresh="Token fakafo'ou",
               realm="ID 'o e kautaha", ckey="Kī 'o e tokotaha ngāue'aki", csecret="Fakapulipuli 'o e tokotaha ngāue'aki", stoken="Token malu'i",
               appid="ID 'o e polokalama", search="Kī API ki he kumi pē", admin="Kī API 'a e pule", key="Kī", psecret="Fakapulipuli",
               contact="'Ōnoa 'o e 'akauni", pin="PIN fakangofua", bookkeeper="Lea fufū 'a e tauhi tohi", connected="Fehokotaki",
               reconnect="Toe fehokotaki", save="Tauhi", updated="Fakafo'ou faka'osi"),
    "iu": dict(dir="ltr", title="ᑲᑎᑎᕆᔨᑦ", clientid="ᐊᑭᓕᕆᔨ ID", secret="ᐊᑭᓕᕆᔨ ᐃᔨᖅᑐᖅ", refresh="ᓄᑖᖅᑎᑦᑎᔾᔪᑎ", realm="ᑮᓇᐅᔭᓕᕆᕝᕕᒃ ID",
               ckey="ᐊᑐᖅᑎ ᐅᒃᑯᐃᔾᔪᑎ", csecret="ᐊᑐᖅᑎ ᐃᔨᖅᑐᖅ", stoken="ᓴᐳᒻᒥᔾᔪᑎ", appid="ᐱᓕᕆᔾᔪᑎ ID", search="ᕿᓂᕐᓂᒃᑯᑦ API ᐅᒃᑯᐃᔾᔪᑎ",
               admin="ᐊᐅᓚᑦᑎᔨ API ᐅᒃᑯᐃᔾᔪᑎ", key="ᐅᒃᑯᐃᔾᔪᑎ", psecret="ᐃᔨᖅᑐᖅ", contact="ᓇᖕᒥᓂᖃᖅᑐᖅ", pin="ᐊᖏᖅᑕᐅᓂᖓ PIN",
               bookkeeper="ᑮᓇᐅᔭᓕᕆᔨ ᐊᑐᐃᓐᓇᐅᑎᑦᑎᔾᔪᑎ", connected="ᑲᑎᑦᑕᐅᔪᖅ", reconnect="ᑲᑎᑦᑎᖅᑲᐃᓐᓂᖅ", save="ᐳᐃᒍᖅᑕᐃᓕᒍᑦ",
               updated="ᓄᑖᙳᖅᑎᑕᐅᓚᐅᖅᑐᖅ"),
}


def crm_page(c, shot):
    """A small business's integrations: a CRM's and two bookkeeping services' client secrets and refresh token
    beside their client ids, a sales cloud's consumer secret and security token beside its consumer key, a
    search service's admin key beside its app id and search-only key, a push service's secret beside its
    key, the account owner's contact, an approval PIN and the bookkeeper's password."""
    t = CRM[shot["lang"]]
    dark = shot["theme"] == "dark"
    bg, panel, fg, line = ("#111417", "#1b1f24", "#e2e5e9", "#2e343c") if dark else ("#f4f5f7", "#fff", "#172b4d", "#dfe1e6")
    row = lambda k, v, m=True: f"<tr><th>{k}</th><td{' class=m' if m else ''}>{v}</td></tr>"
    card = lambda name, rows: (f"<div class=card><h3>{name} <span class=ok>● {t['connected']}</span> <button>{t['reconnect']}</button></h3>"
                               f"<table>{''.join(rows)}</table></div>")
    cards = [card("Zoho CRM", [row(t["clientid"], c.word("id", "1000." + pick(c.rng, UPPER_DIGITS, 30))), row(t["secret"], esc(c.s("zoho-secret"))),
                               row(t["refresh"], esc(c.s("zoho-refresh")))]),
             card("Xero", [row(t["clientid"], c.word("id", pick(c.rng, UPPER_HEX, 32))), row(t["secret"], esc(c.s("xero")))]),
             card("QuickBooks Online", [row(t["clientid"], c.word("id", "AB" + mixed(c.rng, ALNUM, 48))), row(t["secret"], esc(c.s("quickbooks"))),
                                        row(t["realm"], c.word("id", str(c.rng.randrange(10**15, 10**16))))]),
             card("Salesforce", [row(t["ckey"], c.word("id", "3MVG9" + mixed(c.rng, ALNUM + "._", 80))), row(t["csecret"], esc(c.s("salesforce-secret"))),
                                 row(t["stoken"], esc(c.s("salesforce-token")))]),
             card("Algolia", [row(t["appid"], c.word("id", pick(c.rng, UPPER_DIGITS, 10))), row(t["search"], c.hexes(32, "id")),
                              row(t["admin"], esc(c.s("algolia")))]),
             card("Pusher Channels", [row("app_id", c.word("id", str(c.rng.randrange(1_000_000, 1_999_999)))), row(t["key"], c.hexes(20, "id")),
                                      row(t["psecret"], esc(c.s("pusher"))), row("cluster", "ap1")])]
    extras = (f"<div class=card><h3>{t['contact']}</h3><p>{esc(c.s('email'))} · <span dir=ltr>{esc(c.s('intl-phone'))}</span></p>"
              f"<p>{t['pin']}: <b class=m>{esc(c.s('pin'))}</b> · {t['bookkeeper']}: <b class=m>{esc(c.s('word-password'))}</b></p>"
              f"<p class=small>{t['updated']} {c.local_date()} · <span dir=ltr>{c.word('path', '/settings/integrations')} · {c.hexes(40)} · "
              f"{c.word('placeholder', '${ALGOLIA_ADMIN_KEY}')}</span></p></div>")
    body = (f"<header>{t['title']} · {c.version()}</header><main dir={t['dir']}><div class=grid>{''.join(cards)}</div>{extras}"
            f"<button>{t['save']}</button></main>")
    extra = (f"body{{background:{bg};color:{fg}}} .grid{{display:grid;grid-template-columns:1fr 1fr;gap:14px}} .card{{background:{panel};"
             f"border:1px solid {line};border-radius:6px;padding:4px 16px 8px;margin-bottom:14px}} .ok{{color:#22a06b;font-size:12px}} th{{text-align:start;"
             f"font-weight:600;padding-inline-end:18px;vertical-align:top;white-space:nowrap}} td,th{{padding:6px 4px}} .m{{font-family:'{shot['mono']}',monospace;"
             "font-size:14px;word-break:break-all;direction:ltr;text-align:start;unicode-bidi:isolate}} .small{color:#8590a2;font-size:12px}"
             " button{font-size:12px;margin-inline-start:10px}")
    return page(t["title"], body, shot, extra)


GAMING = {
    "ti": dict(title="ፓነል ሰርቨር", server="ሰርቨር", address="ኣድራሻ", players="ተጻወትቲ", steam="Steam Web API መፍትሕ", steamid="SteamID64 ዋና",
               rcon="ቃለ-ምስጢር RCON", join="ቃለ-ምስጢር ምእታው", riot="Riot API መፍትሕ", puuid="PUUID ናይ ቦት ሕሳብ", patreon="Patreon ቶከን ፈጣሪ",
               campaign="ID ዘመቻ", mods="ኣመሓደርቲ", cols=["ስም", "ኢመይል", "ተሌፎን"], support="PIN ደገፍ ሆስቲንግ", world="ፋይል ዓለም",
               restart="ዳግማይ ጀምር", save="ዓቅብ"),
    "lg": dict(title="Akakiiko ka seva", server="Seva", address="Endagiriro", players="Abazannyi", steam="Ekisumuluzo kya Steam Web API",
               steamid="SteamID64 ya nannyini", rcon="Ekigambo ky'ekyama kya RCON", join="Ekigambo ky'ekyama eky'okuyingira",
               riot="Ekisumuluzo kya Riot API", puuid="PUUID ya akawunti ya bot", patreon="Token ya Patreon ey'omutonzi", campaign="ID ya kampeyini",
               mods="Abalabirira", cols=["Erinnya", "Email", "Essimu"], support="PIN y'obuyambi bwa hosting", world="Fayiro y'ensi",
               restart="Ddamu otandike", save="Tereka"),
    "zgh": dict(title="ⵜⴰⴼⵍⵡⵉⵜ ⵏ ⵓⵎⵙⵍⴽⵎ", server="ⴰⵎⵙⵍⴽⵎ", address="ⴰⵏⵙⴰ", players="ⵉⵎⵓⵔⴰⵔⵏ", steam="ⵜⴰⵙⴰⵔⵓⵜ Steam Web API",
                steamid="SteamID64 ⵏ ⵓⵎⵍⴰⵍ", rcon="ⴰⵡⴰⵍ ⵏ ⵓⴼⴼⵉⵔ RCON", join="ⴰⵡⴰⵍ ⵏ ⵓⴼⴼⵉⵔ ⵏ ⵓⴽⵛⵛⵓⵎ", riot="ⵜⴰⵙⴰⵔⵓⵜ Riot API",
                puuid="PUUID ⵏ ⵓⵎⵉⴹⴰⵏ ⵏ ⴱⵓⵜ", patreon="ⵜⵉⴽⵓⵔⵜ Patreon ⵏ ⵓⵏⴼⴰⵍⴽⴰⵢ", campaign="ID ⵏ ⵜⵎⵓⵙⵙⵓⵜ", mods="ⵉⵎⵙⴼⵔⴰⴽ",
                cols=["ⵉⵙⵎ", "ⵉⵎⴰⵢⵍ", "ⵜⵉⵍⵉⴼⵓⵏ"], support="PIN ⵏ ⵜⵡⵉⵙⵉ", world="ⴰⴼⴰⵢⵍⵓ ⵏ ⵓⵎⴰⴹⴰⵍ", restart="ⴰⵍⵙ ⴰⵙⵏⵓⵍⴼⵓ", save="ⵃⴹⵓ"),
    "tt": dict(title="Сервер панеле", server="Сервер", address="Адрес", players="Уенчылар", steam="Steam Web API ачкычы", steamid="Хуҗаның SteamID64",
               rcon="RCON серсүзе", join="Керү серсүзе", riot="Riot API ачкычы", puuid="Бот хисабының PUUID", patreon="Patreon иҗатчы токены",
               campaign="Кампания ID", mods="Модераторлар", cols=["Исем", "Эл. почта", "Телефон"], support="Хостинг ярдәме PIN", world="Дөнья файлы",
               restart="Яңадан башлау", save="Саклау"),
    "pap": dict(title="Panel di server", server="Server", address="Adrès", players="Hugadónan", steam="Kabes di Steam Web API", steamid="SteamID64 di doño",
                rcon="Kontraseña di RCON", join="Kontraseña pa drenta", riot="Kabes di Riot API", puuid="PUUID di kuenta di bot",
                patreon="Token di kreador Patreon", campaign="ID di kampaña", mods="Moderadónan", cols=["Nòmber", "E-mail", "Telefòn"],
                support="PIN di sosten di hosting", world="Archivo di mundu", restart="Kuminsá di nobo", save="Warda"),
}


def gaming_page(c, shot):
    """A game community's server panel: a store's web API key beside the owner's public id, the console's and
    the join password, a game API's key beside a bot's public id, a membership platform's creator token,
    the moderators' contacts and the host's support PIN."""
    t = GAMING[shot["lang"]]
    dark = shot["theme"] == "dark"
    bg, panel, fg, line = ("#0f1115", "#181b21", "#e6e8eb", "#2a2f37") if dark else ("#eef0f3", "#fff", "#1c2026", "#d5d9df")
    row = lambda k, v, m=True: f"<tr><th>{k}</th><td{' class=m' if m else ''}>{v}</td></tr>"
    ip = c.word("id", f"{c.rng.randrange(45, 200)}.{c.rng.randrange(0, 255)}.{c.rng.randrange(0, 255)}.{c.rng.randrange(2, 250)}:27015")
    server = "".join([row(t["server"], c.word("id", "valheim-" + pick(c.rng, LOWER_DIGITS, 4)), False), row(t["address"], ip),
                      row(t["players"], f"{c.rng.randrange(2, 10)} / 10", False), row(t["rcon"], esc(c.s("word-password"))),
                      row(t["join"], esc(c.s("labelled")))])
    keys = "".join([row(t["steam"], esc(c.s("steam"))), row(t["steamid"], c.word("id", "7656119" + pick(c.rng, string.digits, 10))),
                    row(t["riot"], esc(c.s("riot"))), row(t["puuid"], c.word("id", mixed(c.rng, URLSAFE, 78))),
                    row(t["patreon"], esc(c.s("patreon"))), row(t["campaign"], c.word("id", str(c.rng.randrange(10**6, 10**7))))])
    mods = "".join(f"<tr><td>{who.replace('.', ' ').title()}</td><td>{esc(c.s('email'))}</td><td class=m>{esc(c.s('intl-phone'))}</td></tr>"
                   for who in c.people()[:3])
    body = (f"<header>{t['title']} · {c.version()}</header><main><div class=cols><div class=card><h3>{t['server']} "
            f"<button>{t['restart']}</button></h3><table>{server}</table></div><div class=card><h3>API</h3><table>{keys}</table></div></div>"
            f"<div class=card><h3>{t['mods']}</h3><table class=grid><tr>{''.join(f'<th>{h}</th>' for h in t['cols'])}</tr>{mods}</table>"
            f"<p>{t['support']}: <b class=m>{esc(c.s('pin'))}</b></p><p class=small>{t['world']}: {c.word('path', '/home/steam/.config/unity3d/IronGate/Valheim/worlds_local/')}"
            f" · SHA-256 {c.hexes(64, 'digest')} · {c.local_date()} · {c.word('placeholder', '${STEAM_API_KEY}')}</p></div>"
            f"<button>{t['save']}</button></main>")
    extra = (f"body{{background:{bg};color:{fg}}} .cols{{display:flex;gap:14px}} .cols .card{{flex:1}} .card{{background:{panel};border:1px solid {line};"
             f"border-radius:8px;padding:4px 16px 8px;margin-bottom:14px}} th{{text-align:start;font-weight:600;padding-inline-end:18px;vertical-align:top}}"
             f" td,th{{padding:6px 4px}} .grid td,.grid th{{border-bottom:1px solid {line};padding:6px 16px 6px 4px}}"
             f" .m{{font-family:'{shot['mono']}',monospace;font-size:14px;word-break:break-all}} .small{{color:#8b95a1;font-size:12px}}"
             " button{font-size:12px;margin-inline-start:10px}")
    return page(t["title"], body, shot, extra)


NOSTR = {
    "qu": dict(title="Llavekuna hinaspa qullqi wayaqa", profile="Riqsichikuy", pub="Llapanpaq llave", priv="Pakasqa llave", hide="Pakay",
               nip05="Chiqaqchasqa tiyana (NIP-05)", ln="Lightning tiyana", relays="Relay-kuna", wallet="Qullqi wayaqa tinkiy (NWC)",
               lnbits="LNbits kamachiq llave", walletid="Qullqi wayaqa ID", watch="Qhawanallapaq llapanpaq llave", address="Chaskina tiyana",
               backup="Waqaychasqa (ama rikuchiychu)", hot="Q'uñi wayaqapa pakasqa llaven", paper="Raphipi llave (WIF)", recovery="Kutichiy",
               pin="Wichq'ana PIN", warn="Pakasqa llaveykita hap'iqqa qanhina qillqanmanmi."),
    "kl": dict(title="Kiffat aamma aningaasivik", profile="Profil", pub="Kiffaq tamanut", priv="Kiffaq isertortoq", hide="Toqqoruk",
               nip05="Uppernarsarneqartoq (NIP-05)", ln="Lightning-adresse", relays="Relæt", wallet="Aningaasivimmut atassut (NWC)",
               lnbits="LNbits-ip aqutsisuata kiffaa", walletid="Aningaasiviup ID-ia", watch="Takunnittuinnarnut kiffaq", address="Tigusinermut adresse",
               backup="Toqqorsivik (avitseqatigiinnagu)", hot="Aningaasivimmi kiffaq isertortoq", paper="Pappiaramut kiffaq (WIF)",
               recovery="Uterfigineqarnissaa", pin="Parnaarsaatip PIN-ia", warn="Kiffannik isertortumik pigisaqartoq kinaluunniit illittut allassinnaavoq."),
    "wo": dict(title="Caabi yi ak kalpe bi", profile="Profil", pub="Caabi bu siiwu", priv="Caabi bu kumpa", hide="Nëbb",
               nip05="Adrees bu wóor (NIP-05)", ln="Adrees Lightning", relays="Relay yi", wallet="Lëkkale kalpe (NWC)", lnbits="Caabi njiitu LNbits",
               walletid="ID kalpe", watch="Caabi bu siiwu ngir xool rekk", address="Adrees ngir jot", backup="Denc (bul ko wone kenn)",
               hot="Caabi bu kumpa bu kalpe bu tàng", paper="Caabi ci kayit (WIF)", recovery="Delloo kont bi", pin="PIN bu tëj app bi",
               warn="Ku am sa caabi bu kumpa mën na bind ci sa tur."),
    "en": dict(title="Keys & wallet", profile="Profile", pub="Public key", priv="Private key", hide="Hide", nip05="Verified address (NIP-05)",
               ln="Lightning address", relays="Relays", wallet="Wallet connection (NWC)", lnbits="LNbits admin key", walletid="Wallet ID",
               watch="Watch-only extended public key", address="Receiving address", backup="Backup (do not share)", hot="Hot wallet extended private key",
               paper="Paper wallet key (WIF)", recovery="Account recovery", pin="App lock PIN", warn="Anyone with your private key can post as you."),
}


def nostr_page(c, shot):
    """A social client's keys and wallet settings: the private key shown beside the public one, relays, a
    wallet connection string, a wallet server's admin key beside the wallet's id, a watch-only public key
    and address beside a hot wallet's private key and a paper wallet's key, recovery contact and a PIN."""
    t = NOSTR[shot["lang"]]
    dark = shot["theme"] == "dark"
    bg, panel, fg, line = ("#14121a", "#1d1a25", "#ebe8f2", "#332e40") if dark else ("#f6f5fa", "#fff", "#1e1b2b", "#e2dfeb")
    who = c.people()[0]
    handle = who.split(".")[0]
    row = lambda k, v, m=True: f"<tr><th>{k}</th><td{' class=m' if m else ''}>{v}</td></tr>"
    relays = "".join(f"<li class=m>{c.word('id', r)}</li>" for r in ["wss://relay.damus.io", "wss://nos.lol", f"wss://relay.{c.domain()}"])
    keys = "".join([row(t["pub"], c.npub()), row(f"{t['priv']} <button>{t['hide']}</button>", esc(c.s("nsec"))),
                    row(t["nip05"], c.word("id", f"{handle}@{c.domain()}"), False), row(t["ln"], c.word("id", f"{handle}@getalby.com"), False)])
    wallet = "".join([row(t["wallet"], esc(c.s("nwc"))), row(t["walletid"], c.hexes(32, "id")), row(t["lnbits"], esc(c.s("lnbits"))),
                      row(t["watch"], c.word("id", "xpub6" + pick(c.rng, BASE58, 106))), row(t["address"], c.btc_address())])
    backup = "".join([row(t["hot"], esc(c.s("xprv"))), row(t["paper"], esc(c.s("wif")))])
    body = (f"<header>{t['title']} · {c.version()}</header><main><div class=card><h3>{t['profile']} · {who.replace('.', ' ').title()}</h3>"
            f"<table>{keys}</table><p class=warn>⚠ {t['warn']}</p></div><div class=card><h3>{t['relays']}</h3><ul>{relays}</ul></div>"
            f"<div class=card><h3>⚡ {t['wallet']}</h3><table>{wallet}</table></div><div class='card bk'><h3>{t['backup']}</h3><table>{backup}</table></div>"
            f"<div class=card><h3>{t['recovery']}</h3><p>{esc(c.s('email'))} · {esc(c.s('intl-phone'))} · {t['pin']}: <b class=m>{esc(c.s('pin'))}</b></p>"
            f"<p class=small>{c.word('path', '~/.config/nostr-client/settings.json')} · {c.uuid()} · {c.local_date()} · {c.word('placeholder', 'nsec1…')}</p></div></main>")
    extra = (f"body{{background:{bg};color:{fg}}} .card{{background:{panel};border:1px solid {line};border-radius:10px;padding:4px 18px 8px;margin-bottom:12px}}"
             f" .bk{{border-color:#c2410c}} th{{text-align:start;font-weight:600;padding-inline-end:18px;vertical-align:top;width:220px}} td,th{{padding:6px 4px}}"
             f" .m{{font-family:'{shot['mono']}',monospace;font-size:14px;word-break:break-all}} .warn{{color:#b45309;font-size:13px}}"
             " .small{color:#8a86a0;font-size:12px} ul{margin:4px 0;padding-inline-start:20px} button{font-size:11px;margin-inline-start:8px}")
    return page(t["title"], body, shot, extra)


PAGES = {"crm": crm_page, "gaming": gaming_page, "nostr": nostr_page}


def page_html(shot, c):
    return heldout3.page_html(shot, c, PAGES)


# ---------------------------------------------------------------- the pictures

def shots():
    plan = []
    add = heldout3.adder(plan, font="Terminus")
    gvim = dict(program="gvim")
    add("gvim-smarthome-fy-terminus-16", "smarthome", font="Terminus", px=16, lang="fy", scheme="desert", **dict(gvim, screen=(1600, 1000)))
    add("gvim-smarthome-qu-glasstty-24-light", "smarthome", font="Glass TTY VT220", px=24, lang="qu", theme="light", scheme="delek",
        **dict(gvim, screen=(1700, 1200)))
    add("clean-gvim-smarthome-kl-spleen-24", "smarthome", clean=True, font="Spleen 12x24", px=24, lang="kl", scheme="evening", **dict(gvim, screen=(1900, 1400)))
    add("gvim-selfhost-tt-glasstty-20", "selfhost", font="Glass TTY VT220", px=20, lang="tt", scheme="habamax", **dict(gvim, screen=(1600, 1100)))
    add("gvim-selfhost-wo-tlwgtypewriter-18", "selfhost", font="Tlwg Typewriter", px=18, lang="wo", scheme="slate", **dict(gvim, screen=(1900, 1300)))
    add("gvim-selfhost-en-glasstty-26-light", "selfhost", font="Glass TTY VT220", px=26, lang="en", theme="light", scheme="shine", **dict(gvim, screen=(1900, 1400)))
    add("gvim-keys-to-glasstty-24", "keys", font="Glass TTY VT220", px=24, lang="to", scheme="torte", **dict(gvim, screen=(1700, 1600)))
    add("gvim-keys-pap-lmmono-17", "keys", font="Latin Modern Mono Light", px=17, lang="pap", scheme="lunaperche", **dict(gvim, screen=(1700, 1400)))
    fltk = dict(program="fltk", screen=(1250, 900))
    add("fltk-printer-ti-light", "printer", font="Abyssinica SIL", px=15, lang="ti", theme="light", scheme="gtk+", **fltk)
    add("fltk-printer-lg-light", "printer", font="TeX Gyre Schola", px=14, lang="lg", theme="light", scheme="gleam", **fltk)
    add("fltk-printer-fy-dark", "printer", font="CMU Bright", px=15, lang="fy", scheme="base", **fltk)
    add("clean-fltk-printer-en-light", "printer", clean=True, font="Gentium Book Plus", px=15, lang="en", theme="light", scheme="base", **fltk)
    # A social network's tokens are long: these windows are wide.
    add("fltk-bots-tt-dark", "bots", font="PT Serif", px=14, lang="tt", scheme="gtk+", **dict(fltk, screen=(2000, 900)))
    add("fltk-bots-wo-light", "bots", font="TeX Gyre Bonum", px=15, lang="wo", theme="light", scheme="gleam", **dict(fltk, screen=(2250, 950)))
    add("fltk-bots-qu-light", "bots", font="Gentium Book Plus", px=15, lang="qu", theme="light", scheme="plastic", **dict(fltk, screen=(2200, 950)))
    pages = dict(program="chromium", screen=(1500, 1100))
    add("page-crm-ug-1x", "crm", font="UKIJ Tuz Tom", mono="Tlwg Typewriter", lang="ug", theme="light", **pages)
    add("page-crm-dz-1.25x", "crm", scale=1.25, font="Tibetan Machine Uni", mono="Latin Modern Mono Light", lang="dz", theme="light",
        **dict(pages, screen=(1500, 1300)))
    add("page-crm-to-1.1x", "crm", scale=1.1, font="Goudy Bookletter 1911", mono="Glass TTY VT220", lang="to", theme="light", **pages)
    add("clean-page-crm-iu-1x", "crm", clean=True, font="Noto Sans Canadian Aboriginal", mono="Latin Modern Mono Light", lang="iu", theme="light", **pages)
    add("page-gaming-ti-1x", "gaming", font="Abyssinica SIL", mono="Glass TTY VT220", lang="ti", theme="light", **pages)
    add("page-gaming-lg-dark-1.25x", "gaming", scale=1.25, font="Prociono", mono="Tlwg Typewriter", lang="lg", **pages)
    add("page-gaming-zgh-1x", "gaming", font="Noto Sans Tifinagh", mono="Tlwg Typewriter", lang="zgh", theme="light", **pages)
    add("page-nostr-qu-1x", "nostr", font="League Spartan", mono="Glass TTY VT220", lang="qu", theme="light", **dict(pages, screen=(1400, 1300)))
    add("page-nostr-kl-dark-1.2x", "nostr", scale=1.2, font="Averia Serif GWF", mono="Latin Modern Mono Light", lang="kl", **dict(pages, screen=(1400, 1300)))
    add("page-nostr-en-1.5x", "nostr", scale=1.5, font="CMU Sans Serif", mono="Tlwg Typewriter", lang="en", theme="light", **dict(pages, screen=(1300, 1250)))
    fx = dict(program="firefox", screen=(1500, 1100))
    add("firefox-crm-ug-dark-1x", "crm", font="UKIJ Ekran", mono="Glass TTY VT220", lang="ug", **fx)
    add("firefox-gaming-tt-1.1x", "gaming", scale=1.1, font="CMU Serif", mono="Tlwg Typewriter", lang="tt", theme="light", **fx)
    add("clean-firefox-gaming-pap-1x", "gaming", clean=True, font="Linden Hill", mono="Glass TTY VT220", lang="pap", theme="light", **fx)
    add("firefox-nostr-wo-1x", "nostr", font="Latin Modern Roman", mono="Latin Modern Mono Light", lang="wo", theme="light", **dict(fx, screen=(1400, 1300)))
    add("clean-firefox-nostr-en-dark-1x", "nostr", clean=True, font="Latin Modern Sans", mono="Glass TTY VT220", lang="en", **dict(fx, screen=(1400, 1300)))
    return plan


others = heldout8.builder_for(page_html)


def builder(screen, shot, c, work):
    """`show(hidden)` and `boxes` (None for monospace text) of the program that shows `shot`."""
    if shot["program"] == "gvim":
        return build_gvim(screen, shot, c, work)
    if shot["program"] == "fltk":
        return build_fltk(screen, shot, c, work)
    # A page is opened from a folder named after its picture: the address bar shows the same path in every build.
    named = os.path.join(tempfile.gettempdir(), "heldout15-" + shot["name"])
    if os.path.lexists(named):
        os.remove(named)
    os.symlink(work, named)
    screen.on_close(lambda: os.path.lexists(named) and os.remove(named))
    return others(screen, shot, c, named)


if __name__ == "__main__":
    sys.exit(corpus.main(shots, functools.partial(heldout3.build_one, content=Content, build=builder)))
