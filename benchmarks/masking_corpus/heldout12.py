#!/usr/bin/env python3
"""A twelfth held-out masking corpus: programs, layouts and secret forms no earlier corpus has.

    python3 heldout12.py build OUT --seed S [--jobs 2] [--only NAME ...]
    python3 heldout12.py judge OUT VORNTIDE [--jobs 2] [--also-cores 0-7]

Keep OUT outside the repository and out of sight of whoever tunes the rules; judge it once, before anyone
looks at it. `build` makes 30 screenshots under Xvfb, each on its own screen:
- full-screen shells in xfce4-terminal (a VTE terminal, its cells widened by two pixels and its lines set
  1.2 apart) at 14 to 16 pixels: cloud command lines' configuration files shown with cat and jq, each with
  its token or key pair, and an on-call note (Irish, Macedonian, Kyrgyz comments); a trading bot's .env in
  `cat -n` with exchange keys, a node provider's secret, a wallet's private key and recovery words, then
  the bot's status with public addresses and transaction hashes (Somali, Maori, English); a release script
  under a shell trace, each publishing target's token on its command line (Luxembourgish, Irish);
- Chromium pages at device scales 1 to 3: a work board whose cards carry pasted keys, a machine account's
  access token, the guest Wi-Fi and a NAS's passwords, an app password, an alarm code, numbers and a
  bank's code (Irish, Burmese with dates in Burmese digits, Somali, English dark); a notes app at a
  phone's width (a column 390 CSS pixels wide at scales 2 to 3) with a household note: Wi-Fi and router
  passwords, alarm and gate codes, a card's PIN, numbers, an address and a wallet's recovery words pasted
  in (Dhivehi in Thaana and Pashto, both right to left, Pashto's dates in Persian digits; Kyrgyz,
  Luxembourgish); a help desk's ticket in which the customer pastes a curl command and request headers
  with keys, a code and a number, and the agent's internal note holds a password, a PIN and an app
  password (Macedonian, Maori, Luxembourgish dark);
- Firefox pages (heldout8's driver) of those layouts: the board and the ticket in English;
- Qt 6 windows (heldout6's window program) at scales 1 to 1.5: a release tool's publishing targets, each
  service's token, the signing key's password and the maintainer's contact (Irish, Maori, Somali,
  Macedonian; light and dark).
Secrets are synthetic, in the documented shapes of Hetzner Cloud, Linode and Vultr API tokens, Scaleway
secret keys (bare UUIDs beside their SCW access key), OVH application secrets and consumer keys, Alibaba
Cloud AccessKey secrets, Tencent Cloud SecretIds (AKID) and SecretKeys, Binance API keys and secrets,
Kraken private keys, Etherscan API keys, Infura project secrets, Ethereum private keys (0x and 64 hex
digits), wallet recovery phrases of 12 BIP-39 words, Clojars deploy tokens, Octopus Deploy API keys, Deno
Deploy tokens (ddp_), Scalingo API tokens (tk-us-), ReadMe API keys (rdme_), Frame.io tokens (fio-u-),
Typeform personal tokens (tfp_), Duffel live access tokens, EasyPost API keys (EZAK), HubSpot private app
tokens (pat-na1-, pat-eu1-), Beamer API keys (b_), Bitwarden Secrets Manager access tokens, GoCardless
live access tokens, and kinds earlier sets had (an Alibaba AccessKey id in a JSON profile; passwords in a
.env, a note, a shell trace, a work board's cards, a phone's note, a ticket and a Qt field, many made of
words in the pictures' languages; app passwords, PINs, door and alarm codes, one-time codes; e-mail
addresses and phone numbers of Ireland, North Macedonia, Kyrgyzstan, Somalia, New Zealand, Luxembourg,
Myanmar (once in Burmese digits), the Maldives and Afghanistan written as their people write them). Every
picture also carries harmless look-alikes (SHA-256 digests, commit hashes, UUIDs, versions, dates in each
language's own form, paths, a Scaleway access key, an OVH application key, an Infura project id, wallet
and contract addresses, transactions' hashes of a private key's very shape, MAC addresses, SSIDs, note,
card, webhook, request and trace ids, a help desk's portal id, a form id, `${BEAMER_PRODUCT_ID}`,
`[redacted]` and other placeholders), and five carry no secret.

Pages and windows are set in Cabin, Gentium Plus, B612, Padauk, Noto Sans Thaana, Scheherazade,
Oxygen-Sans, EB Garamond, TeX Gyre Heros, Adventor, Pagella and Termes, Noto Sans Myanmar (a clean page);
monospace text in B612 Mono, Oxygen Mono, Courier Prime Code, IBM 3270, Ricty Diminished and TeX Gyre
Cursor, none of which an earlier set used (the terminal pictures with secrets are in B612 Mono, Oxygen
Mono, Courier Prime Code and IBM 3270; their Cyrillic comments are drawn in a fallback font). Rebuilding
the set needs Debian 12's xfce4-terminal, fonts-b612, fonts-oxygen, fonts-texgyre, fonts-sil-padauk,
fonts-3270, fonts-sil-gentiumplus, fonts-courier-prime, fonts-cabin, fonts-ebgaramond,
fonts-ricty-diminished, fonts-sil-scheherazade and fonts-noto-core (without them fontconfig quietly draws
other fonts), besides firefox-esr and heldout6's Chromium and Qt 6 development files; xfce4-terminal and
the fonts but fonts-noto-core were installed for this set.

Each picture is taken again with the secrets' characters invisible (blanks in the terminal, transparent
text in a page or a Qt window), and each secret's ink is kept in OUT/ink as corpus.py describes; page and
Qt text is split between characters by each character's box. `judge` is corpus.py's judge. The set was
built once with seed 1681183873, drawn from /dev/urandom, on 2026-12-17 from 21:57:47 to 22:01:27 UTC, two
pictures at a time on cores 6 and 7 of an 8-core AMD EPYC machine with 24 GiB (Debian 12.11, Linux 6.18,
xfce4-terminal 1.0.4 with VTE 0.70, Chromium 156, Firefox 153 ESR and Qt 6.4 from Debian), beside other
work on the other cores (load 6-8), in 3 minutes 40 seconds for the 30 pictures, none of them taken again.
It holds 265 secrets. It was judged once, with the code of 6a3b136, before anyone looked at it, from
22:27:05 to 22:32:17 UTC (three pictures at a time on cores 0 to 3, beside a judge of another set on cores 4
and 5), and is a seen set from then on.

    B=benchmarks/masking_corpus
    taskset -c 6,7 python3 $B/heldout12.py build /work/corpus/heldout12 --seed S --jobs 2
    python3 $B/corpus.py judge /work/corpus/heldout12 build/vorntide --jobs 2

Ricty Diminished and TeX Gyre Cursor were tried in xfce4-terminal and are left to clean pictures: in trial
pictures TeX Gyre Cursor's thin strokes on a light ground left about one character in five without ink of
its own, and Ricty Diminished at 16 pixels gave two keys on neighbouring lines 36 characters without ink.
Cabin left 33 of 395 characters without ink in a light Qt window at 14 pixels and is used there only in
the clean one. xfce4-terminal's window now and then failed to show within a minute in a trial build; it is
started again after 20 seconds without one (no terminal picture of the build took that long). About 3
characters in a thousand (22 of 8625) still get no ink of their own, all flat strokes (10 underscores, 9
hyphens, 2 dots, an equals sign); the judge shows them as `?`. Scaleway secret keys are bare UUIDs, as are
the organisation and request ids in the same pictures: only their labels tell them apart; a transaction's
hash has a private key's very shape. Skopje numbers are drawn with six digits after 02, where they have
seven.
"""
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
from corpus import ALNUM, URLSAFE, mixed, pick
from heldout3 import HEX, esc

# ---------------------------------------------------------------- synthetic secrets

PHONES = {
    "ga": lambda d: ["+353 87 {} {}".format(d(3), d(4)), "087 {} {}".format(d(3), d(4)), "(01) {} {}".format(d(3), d(4))],
    "mk": lambda d: ["+389 70 {} {}".format(d(3), d(3)), "070/{}-{}".format(d(3), d(3)), "02 3{} {}".format(d(2), d(3))],
    "ky": lambda d: ["+996 555 {} {}".format(d(3), d(3)), "0555 {} {}".format(d(3), d(3)), "(0312) {}-{}-{}".format(d(2), d(2), d(2))],
    "so": lambda d: ["+252 61 {} {}".format(d(3), d(4)), "061 5{}".format(d(6)), "0615 {} {}".format(d(3), d(3))],
    "mi": lambda d: ["+64 21 {} {}".format(d(3), d(4)), "021 {} {}".format(d(3), d(4)), "(09) {} {}".format(d(3), d(4))],
    "lb": lambda d: ["+352 621 {} {}".format(d(3), d(3)), "691 {} {}".format(d(3), d(3)), "26 {} {} {}".format(d(2), d(2), d(2))],
    # Burmese numbers are written in Burmese digits as often as in ASCII ones.
    "my": lambda d: ["+95 9 {} {} {}".format(d(3), d(3), d(3)), "09 {} {} {}".format(d(3), d(3), d(3)),
                     "၀၉ {} {} {}".format(d(3), d(3), d(3)).translate(str.maketrans("0123456789", "၀၁၂၃၄၅၆၇၈၉"))],
    "dv": lambda d: ["+960 7{} {}".format(d(2), d(4)), "7{}-{}".format(d(2), d(4)), "33{}-{}".format(d(1), d(4))],
    "ps": lambda d: ["+93 70 {} {}".format(d(3), d(4)), "070 {} {}".format(d(3), d(4)), "0799 {} {}".format(d(3), d(3))],
    # English as written in Ireland and New Zealand.
    "en": lambda d: ["+353 86 {} {}".format(d(3), d(4)), "085 {} {}".format(d(3), d(4)), "+64 27 {} {}".format(d(3), d(4)), "(04) {} {}".format(d(3), d(4))],
}
MAIL_DOMAINS = {"ga": ["sampla.ie", "comhlacht.sampla.ie"], "mk": ["primer.mk", "kompanija.primer.com.mk"], "ky": ["misal.kg", "kompaniya.misal.kg"],
                "so": ["tusaale.so", "shirkad.tusaale.so"], "mi": ["tauira.co.nz", "kamupene.tauira.nz"], "lb": ["beispill.lu", "firma.beispill.lu"],
                "my": ["ponmyar.com.mm", "kumpani.ponmyar.mm"], "dv": ["misaal.mv", "company.misaal.mv"], "ps": ["bilgah.af", "shirkat.bilgah.af"],
                "en": ["example.ie", "ops.example.co.nz"]}
LOCALS = {"ga": ["aoife.nimhurchu", "ciaran.obriain", "s.mccarthy"], "mk": ["elena.petrovska", "bojan.stojanovski", "m.nikolov"],
          "ky": ["aizada.toktogulova", "bakyt.asanov", "n.usenov"], "so": ["hodan.warsame", "abdi.farah", "m.jama"],
          "mi": ["aroha.ngata", "wiremu.parata", "t.tawhiri"], "lb": ["claude.wagner", "josiane.schmit", "p.hoffmann"],
          "my": ["aung.kyaw", "thandar.win", "k.myint"], "dv": ["aishath.shifa", "ibrahim.naseem", "m.rasheed"],
          "ps": ["zarghona.ahmadzai", "wahid.stanikzai", "f.noori"], "en": ["niamh.walsh", "tane.cooper", "j.brennan"]}
# Words people build passwords from, in the pictures' languages (in Latin letters where theirs are not).
WORDS = {"ga": ["bradan", "sionnach", "cnoc", "farraige", "duilleog", "grian"], "mk": ["ohrid", "ajvar", "planina", "sonce", "vardar", "mecka"],
         "ky": ["manas", "boz", "kymyz", "tulpar", "issyk", "alatoo"], "so": ["geel", "hooyo", "badda", "xamar", "caano", "libaax"],
         "mi": ["kiwi", "pounamu", "moana", "whetu", "tui", "kumara"], "lb": ["kachkeis", "mosel", "gromperen", "bamm", "stroos", "vianden"],
         "my": ["mingalar", "shwe", "yangon", "thanaka", "mohinga", "bagan"], "dv": ["fehi", "raalhu", "hiyala", "male", "kandu", "rihaakuru"],
         "ps": ["kabul", "mena", "gulab", "zmaray", "sparlay", "tanda"], "en": ["kettle", "shamrock", "pavlova", "rugby", "tussock", "lough"]}
UPPER_DIGITS = string.ascii_uppercase + string.digits
LOWER_DIGITS = string.ascii_lowercase + string.digits
# Words of the BIP-39 English list that wallets draw recovery phrases from (some of it is enough here).
BIP39 = ("abandon ability able about above absent absorb abstract absurd abuse access accident account accuse achieve acid acoustic acquire "
         "across act action actor actress actual adapt add addict address adjust admit adult advance advice aerobic affair afford afraid "
         "again age agent agree ahead aim air airport aisle alarm album alcohol alert alien all alley allow almost alone alpha already also "
         "alter always amateur amazing among amount amused analyst anchor ancient anger angle angry animal ankle announce annual another "
         "answer antenna antique anxiety any apart apology appear apple approve april arch arctic area arena argue arm armed armor army "
         "around arrange arrest arrive arrow art artefact artist artwork ask aspect assault asset assist assume asthma athlete atom attack "
         "attend attitude attract auction audit august aunt author auto autumn average avocado avoid awake aware away awesome awful awkward "
         "axis baby bachelor bacon badge bag balance balcony ball bamboo banana banner bar barely bargain barrel base basic basket battle "
         "beach bean beauty because become beef before begin behave behind believe below belt bench benefit best betray better between "
         "beyond bicycle bid bike bind biology bird birth bitter black blade blame blanket blast bleak bless blind blood blossom blouse blue "
         "blur blush board boat body boil bomb bone bonus book boost border boring borrow boss bottom bounce box boy bracket brain brand "
         "brass brave bread breeze brick bridge brief bright bring brisk broccoli broken bronze broom brother brown brush bubble buddy "
         "budget buffalo build bulb bulk bullet bundle bunker burden burger burst bus business busy butter buyer buzz cabbage cabin cable "
         "cactus cage cake call calm camera camp can canal cancel candy cannon canoe canvas canyon capable capital captain car carbon card "
         "cargo carpet carry cart case cash casino castle casual cat catalog catch category cattle caught cause caution cave ceiling celery "
         "cement census century cereal certain chair chalk champion change chaos chapter charge chase chat cheap check cheese chef cherry "
         "chest chicken chief child chimney choice choose chronic chuckle chunk churn cigar cinnamon circle citizen city civil claim clap "
         "clarify claw clay clean clerk clever click client cliff climb clinic clip clock clog close cloth cloud clown club clump cluster "
         "clutch coach coast coconut code coffee coil coin collect color column combine come comfort comic common company concert conduct "
         "confirm congress connect consider control convince cook cool copper copy coral core corn correct cost cotton couch country couple "
         "course cousin cover coyote crack cradle craft cram crane crash crater crawl crazy cream credit creek crew cricket crime crisp "
         "critic crop cross crouch crowd crucial cruel cruise crumble crunch crush cry crystal cube culture cup cupboard curious current "
         "curtain curve cushion custom cute cycle").split()


def word_password(rng, lang):
    if lang not in WORDS:
        return heldout11.word_password(rng, lang)
    a, b = rng.sample(WORDS[lang], 2)
    return rng.choice([f"{a.capitalize()}-{b}-{rng.randrange(10, 99)}", f"{a}{rng.randrange(1, 9)}{b.capitalize()}{rng.choice('!+&')}",
                       f"{a.upper()}{b}{rng.randrange(1990, 2027)}", f"{b.capitalize()}{rng.choice('#%')}{a}{rng.randrange(100, 999)}",
                       f"{a}.{b}.{rng.choice(['x', 'z', 'q'])}{rng.randrange(10, 99)}"])


def secret(rng, row, country=None):
    """A synthetic secret of `row`: {row, text, prefix}, the prefix being the fixed start that reveals nothing."""
    prefix = ""
    if row == "hetzner":
        text = mixed(rng, ALNUM, 64)
    elif row == "linode":
        text = pick(rng, HEX, 64)
    elif row == "vultr":
        text = pick(rng, UPPER_DIGITS, 36)
    elif row == "scaleway":
        # The secret half of an API key is a bare UUID; the access key beside it (SCW…) names it.
        text = heldout11.uuid4(rng)
    elif row == "ovh":
        # An application secret or a consumer key.
        text = mixed(rng, ALNUM, 32)
    elif row == "alibaba":
        # An AccessKey id, of the kind the tuning corpus draws.
        text, prefix = corpus.secret(rng, row)
    elif row == "alibaba-secret":
        text = mixed(rng, ALNUM, 30)
    elif row == "tencent-id":
        prefix = "AKID"
        text = prefix + mixed(rng, ALNUM, 32)
    elif row == "tencent-key":
        text = mixed(rng, ALNUM, 32)
    elif row == "binance":
        text = mixed(rng, ALNUM, 64)
    elif row == "kraken":
        # A private key: 64 bytes in base64.
        text = heldout11.b64_bytes(rng, 64)
    elif row == "etherscan":
        text = pick(rng, UPPER_DIGITS, 34)
    elif row == "infura-secret":
        text = pick(rng, HEX, 32)
    elif row == "eth-private":
        prefix = "0x"
        text = prefix + pick(rng, HEX, 64)
    elif row == "mnemonic":
        text = " ".join(rng.choice(BIP39) for _ in range(12))
    elif row == "clojars":
        prefix = "CLOJARS_"
        text = prefix + pick(rng, LOWER_DIGITS, 60)
    elif row == "octopus":
        prefix = "API-"
        text = prefix + pick(rng, UPPER_DIGITS, 26)
    elif row == "deno":
        prefix = "ddp_"
        text = prefix + mixed(rng, ALNUM, 36)
    elif row == "scalingo":
        prefix = "tk-us-"
        text = prefix + mixed(rng, URLSAFE, 48)
    elif row == "readme":
        prefix = "rdme_"
        text = prefix + pick(rng, LOWER_DIGITS, 70)
    elif row == "frameio":
        prefix = "fio-u-"
        text = prefix + mixed(rng, URLSAFE, 64)
    elif row == "typeform":
        prefix = "tfp_"
        text = prefix + mixed(rng, ALNUM, 44) + "_" + mixed(rng, ALNUM, 14)
    elif row == "duffel":
        prefix = "duffel_live_"
        text = prefix + mixed(rng, URLSAFE, 43)
    elif row == "easypost":
        prefix = "EZAK"
        text = prefix + pick(rng, LOWER_DIGITS, 54)
    elif row == "hubspot":
        prefix = rng.choice(["pat-na1-", "pat-eu1-"])
        text = prefix + heldout11.uuid4(rng)
    elif row == "beamer":
        prefix = "b_"
        text = prefix + mixed(rng, URLSAFE, 44)
    elif row == "bitwarden-sm":
        # A machine account's access token: version, client id, client secret and the encryption key.
        prefix = "0."
        text = prefix + heldout11.uuid4(rng) + "." + mixed(rng, ALNUM, 30) + ":" + heldout11.b64_bytes(rng, 16)
    elif row == "gocardless":
        prefix = "live_"
        text = prefix + mixed(rng, URLSAFE, 40)
    elif row == "word-password" and country in WORDS:
        text = word_password(rng, country)
    elif row == "email" and country in MAIL_DOMAINS:
        text = f"{rng.choice(LOCALS[country])}{rng.choice(['', '', str(rng.randrange(2, 99))])}@{rng.choice(MAIL_DOMAINS[country])}"
    elif row == "intl-phone" and country in PHONES:
        text = rng.choice(PHONES[country](lambda n: pick(rng, string.digits, n)))
    else:
        return heldout11.secret(rng, row, country)
    return dict(row=row, text=text, prefix=prefix)


STAND_INS = dict(heldout11.STAND_INS, **{
    "hetzner": ["<hcloud token>", "${HCLOUD_TOKEN}"], "linode": ["${LINODE_TOKEN}", "(stored in keyring)"], "vultr": ["${VULTR_API_KEY}", "••••••••"],
    "scaleway": ["${SCW_SECRET_KEY}", "<secret key>"], "ovh": ["<application secret>", "${OVH_CONSUMER_KEY}"],
    "alibaba-secret": ["${ALIBABA_CLOUD_ACCESS_KEY_SECRET}", "******"], "tencent-id": ["${TENCENTCLOUD_SECRET_ID}", "AKID…"],
    "tencent-key": ["${TENCENTCLOUD_SECRET_KEY}", "******"], "binance": ["<api key>", "${BINANCE_API_SECRET}"],
    "kraken": ["${KRAKEN_PRIVATE_KEY}", "<private key>"], "etherscan": ["YourApiKeyToken", "${ETHERSCAN_API_KEY}"],
    "infura-secret": ["${INFURA_API_KEY_SECRET}", "<project secret>"], "eth-private": ["0x…", "${DEPLOYER_PRIVATE_KEY}"],
    "mnemonic": ["(kept on paper in the safe)", "test test test test test test test test test test test junk"],
    "clojars": ["CLOJARS_…", "${CLOJARS_DEPLOY_TOKEN}"], "octopus": ["API-XXXXXXXXXXXXXXXXXXXXXXXXXX", "${OCTOPUS_API_KEY}"],
    "deno": ["ddp_…", "${DENO_DEPLOY_TOKEN}"], "scalingo": ["tk-us-…", "${SCALINGO_API_TOKEN}"], "readme": ["rdme_…", "${README_API_KEY}"],
    "frameio": ["fio-u-…", "${FRAMEIO_TOKEN}"], "typeform": ["tfp_…", "${TYPEFORM_TOKEN}"], "duffel": ["duffel_test_…", "${DUFFEL_ACCESS_TOKEN}"],
    "easypost": ["EZTK…", "${EASYPOST_API_KEY}"], "hubspot": ["pat-…", "[redacted]"], "beamer": ["b_…", "${BEAMER_API_KEY}"],
    "bitwarden-sm": ["${BWS_ACCESS_TOKEN}", "0.…"], "gocardless": ["live_…", "${GOCARDLESS_ACCESS_TOKEN}"]})

PERSIAN_DIGITS = str.maketrans("0123456789", "۰۱۲۳۴۵۶۷۸۹")
BURMESE_DIGITS = str.maketrans("0123456789", "၀၁၂၃၄၅၆၇၈၉")


class Content(heldout11.Content):
    """heldout11's content with this corpus's secrets, seed and languages."""

    secret_of = staticmethod(secret)
    stand_ins = STAND_INS
    corpus = "heldout12"

    def local_date(self):
        d, m, y = self.rng.randrange(1, 29), self.rng.randrange(1, 13), 2026
        form = {"ga": f"{d:02}/{m:02}/{y}", "mk": f"{d:02}.{m:02}.{y}", "ky": f"{d:02}.{m:02}.{y}", "so": f"{d:02}/{m:02}/{y}",
                "mi": f"{d}/{m:02}/{y}", "lb": f"{d:02}.{m:02}.{y}", "my": f"{d:02}-{m:02}-{y}".translate(BURMESE_DIGITS),
                "dv": f"{d:02}/{m:02}/{y}", "ps": f"{y}/{m:02}/{d:02}".translate(PERSIAN_DIGITS)}.get(self.country, f"{y}-{m:02}-{d:02}")
        return self.word("date", form)

    def address(self):
        """An account's address on a chain: public, and hex like a key."""
        return self.word("id", "0x" + pick(self.rng, HEX, 40))

    def tx_hash(self):
        """A transaction's hash: 64 hex digits after 0x, exactly a private key's shape, but public."""
        return self.word("digest", "0x" + pick(self.rng, HEX, 64))


shown = heldout11.shown
screenful = heldout11.screenful

# ---------------------------------------------------------------- text-mode programs

CLOUD_NOTES = {"ga": ["# ná roinn an comhad seo – rúin an fhreastalaí", "# uimhir an té atá ar dualgas", "# cuntas bainistíochta"],
               "mk": ["# не го споделувај овој фајл – тајни на серверот", "# дежурен телефон", "# администраторска сметка"],
               "ky": ["# бул файлды эч кимге бербеңиз – сервердин сырлары", "# кезмет телефону", "# администратордун эсеби"],
               "en": ["# do not share this file – server secrets", "# on-call number", "# admin account"]}


def cloud_session(c, shot, cols, lines):
    """A shell printing cloud command lines' configuration files, each with its token or key pair."""
    note = CLOUD_NOTES.get(c.country, CLOUD_NOTES["en"])
    home = "/home/" + c.user()
    access = c.word("id", "SCW" + pick(c.rng, UPPER_DIGITS, 17))
    ovh_app = c.word("id", mixed(c.rng, ALNUM, 16))
    text = [("$ cat ~/.config/hcloud/cli.toml", "meter"), ("active_context = \"prod\"", "plain"), ("", "plain"), ("[[contexts]]", "plain"),
            ("  name = \"prod\"", "plain"), (f"  token = \"{c.s('hetzner')}\"", "plain"), ("$ cat ~/.config/linode-cli", "meter"), ("[DEFAULT]", "plain"),
            ("default-user = ops", "plain"), ("", "plain"), ("[ops]", "plain"), (f"token = {c.s('linode')}", "plain"), ("region = eu-central", "plain"),
            ("$ cat ~/.vultr-cli.yaml", "meter"), (f"api-key: {c.s('vultr')}", "plain"), ("$ cat ~/.config/scw/config.yaml", "meter"),
            (f"access_key: {access}", "plain"), (f"secret_key: {c.s('scaleway')}", "plain"),
            (f"default_organization_id: {c.uuid()}", "plain"), ("default_region: fr-par", "plain"), ("$ cat ~/.ovh.conf", "meter"),
            ("[ovh-eu]", "plain"), (f"application_key={ovh_app}", "plain"), (f"application_secret={c.s('ovh')}", "plain"),
            (f"consumer_key={c.s('ovh')}", "plain"), ("$ jq .profiles[0] ~/.aliyun/config.json", "meter"), ("{", "plain"),
            ("  \"name\": \"default\",", "plain"), ("  \"mode\": \"AK\",", "plain"), (f"  \"access_key_id\": \"{c.s('alibaba')}\",", "plain"),
            (f"  \"access_key_secret\": \"{c.s('alibaba-secret')}\",", "plain"), ("  \"region_id\": \"eu-central-1\"", "plain"), ("}", "plain"),
            ("$ tccli configure list", "meter"), ("credential:", "plain"), (f"secretId = {c.s('tencent-id')}", "plain"),
            (f"secretKey = {c.s('tencent-key')}", "plain"), ("configure:", "plain"), ("region = ap-singapore", "plain"),
            ("$ cat ~/notes/oncall.txt", "meter"), (note[1], "dim"), (c.s("intl-phone"), "plain"), (note[2], "dim"),
            (f"{c.s('email')} / {c.s('word-password')}", "plain"), (f"$ sha256sum {home}/.ovh.conf  # {c.local_date()}", "meter"),
            (f"{c.hexes(64, 'digest')}  {c.word('path', home + '/.ovh.conf')}", "plain"), ("$ ", "meter")]
    text.insert(0, (note[0], "dim"))
    return screenful(text, cols, lines, tail=True)


WALLET_NOTES = {"so": dict(head="# bot-ka ganacsiga – ha la wadaagin faylkan", seed="# erayada soo kabashada (ku qor warqad, tirtir kadib!)",
                           alert="# digniinaha: taleefan iyo iimayl"),
                "mi": dict(head="# te karetao hokohoko – kaua e tuari i tēnei kōnae", seed="# ngā kupu whakaora (tuhia ki te pepa, mukua ā muri!)",
                           alert="# ngā matohi: waea me te īmēra"),
                "en": dict(head="# trading bot – never share this file", seed="# recovery words (write them down, then delete this line!)",
                           alert="# alerts: phone and mail")}


def wallet_session(c, shot, cols, lines):
    """A trading bot's .env shown with cat: exchange keys, a node provider's secret, a wallet's private key
    and recovery words, then the bot's status with public addresses and transaction hashes."""
    t = WALLET_NOTES.get(c.country, WALLET_NOTES["en"])
    wallet = c.address()
    text = [("$ cat -n .env", "meter"), (t["head"], "dim"), ("NETWORK=mainnet", "plain"), (f"BINANCE_API_KEY={c.s('binance')}", "plain"),
            (f"BINANCE_API_SECRET={c.s('binance')}", "plain"), (f"KRAKEN_API_SECRET={c.s('kraken')}", "plain"),
            (f"ETHERSCAN_API_KEY={c.s('etherscan')}", "plain"), (f"INFURA_PROJECT_ID={c.hexes(32, 'id')}", "plain"),
            (f"INFURA_PROJECT_SECRET={c.s('infura-secret')}", "plain"), (f"WALLET_ADDRESS={wallet}", "plain"),
            (f"WALLET_PRIVATE_KEY={c.s('eth-private')}", "plain"), (t["seed"], "dim"), (f"MNEMONIC=\"{c.s('mnemonic')}\"", "plain"),
            (t["alert"], "dim"), (f"ALERT_PHONE=\"{c.s('intl-phone')}\"", "plain"), (f"ALERT_EMAIL={c.s('email')}", "plain"),
            (f"DASHBOARD_PASSWORD={c.s('word-password')}", "plain"), (f"ROUTER_CONTRACT={c.address()}", "plain"),
            (f"BUILD={c.version()}", "plain"), ("$ ./bot status --last 4", "meter"),
            (f"bot {c.version()}  wallet {wallet}  chain 1  block {c.rng.randrange(19_000_000, 21_000_000)}", "plain")]
    for _ in range(4):
        text.append((f"{c.local_date()}  swap  {c.rng.randrange(1, 900) / 100:.2f} ETH  tx {c.tx_hash()}", "plain"))
    text += [(f"$ sha256sum .env  # {c.local_date()}", "meter"), (f"{c.hexes(64, 'digest')}  .env", "plain"), ("$ ", "meter")]
    # cat -n numbers the file's lines, not the command lines around them.
    text = [(f"{n:>6}  {s}" if 0 < n < 20 else s, style) for n, (s, style) in enumerate(text)]
    return screenful(text, cols, lines)


RELEASE_NOTES = {"lb": dict(start="Release {v} gëtt verëffentlecht", done="Fäerdeg – {n} Ziler aktualiséiert", who="# wien ze kontaktéieren"),
                 "ga": dict(start="Eisiúint {v} á foilsiú", done="Críochnaithe – {n} sprioc nuashonraithe", who="# cé leis a ndéanfar teagmháil"),
                 "en": dict(start="Publishing release {v}", done="Done – {n} targets updated", who="# who to call")}


def release_log(c, shot, cols, lines):
    """A release script's output under a shell trace: each publishing target's token on its command line."""
    t = RELEASE_NOTES.get(c.country, RELEASE_NOTES["en"])
    v = c.version()
    host = MAIL_DOMAINS.get(c.country, ["example.com"])[0]
    text = [("$ bash -x ./release.sh", "meter"), (f"+ echo '{t['start'].format(v=v)}'", "plain"), (t["start"].format(v=v), "label"),
            (f"+ git tag -s v{v} {c.hexes(40)}", "plain"),
            (f"+ env CLOJARS_USERNAME=ops CLOJARS_PASSWORD={c.s('clojars')} lein deploy clojars", "plain"),
            (f"Created {c.word('path', f'target/ledger-{v}.jar')}", "plain"), ("Sending ledger/ledger/" + v + "/ledger-" + v + ".pom (2k)", "plain"),
            (f"+ octo push --package ledger.{v}.zip --server https://deploy.{host} --apiKey {c.s('octopus')} --space Spaces-1", "plain"),
            ("Pushing package: ledger." + v + ".zip ... done", "plain"),
            (f"+ deployctl deploy --project=ledger-edge --token={c.s('deno')} --prod main.ts", "plain"),
            (f"Deployment {c.hexes(12, 'id')} is live", "plain"),
            (f"+ scalingo --app ledger-api --api-token {c.s('scalingo')} env-set RELEASE={v}", "plain"),
            (f"+ rdme openapi openapi.json --key={c.s('readme')} --id={c.hexes(24, 'id')}", "plain"),
            (f"+ curl -sf -H 'Authorization: Bearer {c.s('frameio')}' https://api.frame.io/v2/me", "plain"),
            (f"{{\"id\":\"{c.uuid()}\",\"account_id\":\"{c.uuid()}\"}}", "plain"),
            (f"+ curl -sf -H 'Authorization: Bearer {c.s('typeform')}' https://api.typeform.com/forms/{c.word('id', mixed(c.rng, ALNUM, 8))}", "plain"),
            (f"+ export SIGNING_PASSPHRASE={c.s('word-password')}", "plain"), (f"+ gpg --batch --pinentry-mode loopback --passphrase-fd 0 -ab ledger-{v}.tar.gz", "plain"),
            (t["who"], "dim"), (f"+ notify --sms '{c.s('intl-phone')}' --mail {c.s('email')}", "plain"),
            (f"{c.hexes(64, 'digest')}  ledger-{v}.tar.gz", "plain"), (t["done"].format(n=6), "meter"), ("$ ", "meter")]
    return screenful(text, cols, lines, tail=True)


heldout6.TUIS.update({"cloud": cloud_session, "wallet": wallet_session, "release": release_log})


def xfce_terminal(screen, shot, cols, lines, command):
    """xfce4-terminal (a VTE terminal) of `cols` by `lines`, its cells widened by the shot's pixels between
    letters and its lines a little apart, bars and menus hidden."""
    heldout9.unhinted(screen)
    bg, fg = corpus.COLOURS[shot["theme"]]
    px = shot["px"] * shot["scale"]
    conf = os.path.join(screen.env["XDG_CONFIG_HOME"], "xfce4", "terminal")
    os.makedirs(conf, exist_ok=True)
    with open(os.path.join(conf, "terminalrc"), "w") as f:
        f.write(f"[Configuration]\nFontName={shot['font']} {px * 0.75:.2f}\nFontUseSystem=FALSE\nColorForeground={fg}\nColorBackground={bg}\n"
                "ColorUseTheme=FALSE\nMiscMenubarDefault=FALSE\nMiscToolbarDefault=FALSE\nMiscBordersDefault=FALSE\nMiscCursorBlinks=FALSE\n"
                "ScrollingBar=TERMINAL_SCROLLBAR_NONE\nMiscAlwaysShowTabs=FALSE\nMiscConfirmClose=FALSE\n"
                f"CellWidthScale={1 + shot['letsp'] / (px * 0.6):.3f}\nCellHeightScale=1.2\n")
    args = ["xfce4-terminal", "--disable-server", "--hide-menubar", "--hide-toolbar", "--hide-scrollbar", f"--geometry={cols}x{lines}+0+0",
            "-x", "sh", "-c", command]
    return corpus.start_with_window(screen, args, "xfce4-terminal")


_tui_terminal = heldout6.tui_terminal
_spacing = heldout6.spacing


def tui_terminal(screen, shot, cols, lines, command):
    if shot["program"] == "xfce4-terminal":
        return xfce_terminal(screen, shot, cols, lines, command)
    return _tui_terminal(screen, shot, cols, lines, command)


def spacing(shot):
    """Pixels between xfce4-terminal's letters, and one more when sizing its grid: a font's advance may be
    a little wider than the grid reckons, and the window must stay within the screen."""
    return shot["letsp"] + 1 if shot["program"] == "xfce4-terminal" else _spacing(shot)


heldout6.tui_terminal = tui_terminal
heldout6.spacing = spacing

# ---------------------------------------------------------------- pages

page = heldout8.page

BOARD = {
    "ga": dict(dir="ltr", title="Clár oibre – Oibríochtaí", board="Oibríochtaí · Ráithe 1", cols=["Le déanamh", "Ar siúl", "Déanta"],
               cards=["Eochair Duffel a athrú – an seaneochair: {duffel}", "Webhook GoCardless: {gocardless}", "Giuirléid Beamer (eochair API): {beamer}",
                      "Comhartha CI do Bitwarden: {bws}", "Wi-Fi na n-aoi: {wifi}", "Cód an aláraim san oifig: {door}",
                      "Glaoigh ar an nglasadóir: {phone}", "Cuntas nua do {mail}", "Pasfhocal aipe don scanóir: {app}",
                      "NAS: riarthóir / {nas}", "Cód aon uaire ón mbanc: {otp} – cé a bhí ann?", "Soláthraí: {phone2}"], due="Dáta", who="Sannta do", add="+ Cárta nua"),
    "my": dict(dir="ltr", title="လုပ်ငန်းဘုတ် – စီမံခန့်ခွဲမှု", board="စီမံခန့်ခွဲမှု · ပထမ သုံးလပတ်", cols=["လုပ်ရန်", "လုပ်နေဆဲ", "ပြီးပြီ"],
               cards=["Duffel key အဟောင်းကို ပြောင်းရန်: {duffel}", "GoCardless webhook: {gocardless}", "Beamer API key: {beamer}",
                      "CI အတွက် Bitwarden token: {bws}", "ဧည့်သည် Wi-Fi စကားဝှက်: {wifi}", "ရုံးခန်း အချက်ပေးစနစ် ကုဒ်: {door}",
                      "သော့ပြင်ဆရာ ဖုန်း: {phone}", "{mail} အတွက် အကောင့်အသစ်", "စကင်နာအတွက် app စကားဝှက်: {app}",
                      "NAS: admin / {nas}", "ဘဏ်မှ OTP ကုဒ်: {otp} – ဘယ်သူလဲ?", "ပေးသွင်းသူ ဖုန်း: {phone2}"], due="ရက်စွဲ", who="တာဝန်ခံ", add="+ ကတ်အသစ်"),
    "so": dict(dir="ltr", title="Looxa shaqada – Hawlgallada", board="Hawlgallada · Rubaca 1", cols=["La qabanayo", "Socda", "Dhammaaday"],
               cards=["Beddel furaha Duffel – kii hore: {duffel}", "GoCardless webhook: {gocardless}", "Beamer furaha API: {beamer}",
                      "Token-ka Bitwarden ee CI: {bws}", "Wi-Fi martida: {wifi}", "Koodhka alaarmiga xafiiska: {door}",
                      "Wac qufulka sameeyaha: {phone}", "Akoon cusub oo loogu talagalay {mail}", "Furaha app-ka iskaanka: {app}",
                      "NAS: maamule / {nas}", "Koodhka hal mar ee bangiga: {otp} – yaa ahaa?", "Alaab-qeybiye: {phone2}"], due="Taariikh", who="Loo xilsaaray", add="+ Kaar cusub"),
    "en": dict(dir="ltr", title="Work board – Operations", board="Operations · Q1", cols=["To do", "Doing", "Done"],
               cards=["Rotate the Duffel key – old one: {duffel}", "GoCardless webhook: {gocardless}", "Beamer widget (API key): {beamer}",
                      "Bitwarden token for CI: {bws}", "Guest Wi-Fi: {wifi}", "Office alarm code: {door}", "Call the locksmith: {phone}",
                      "New account for {mail}", "App password for the scanner: {app}", "NAS: admin / {nas}",
                      "Bank one-time code: {otp} – who was it?", "Supplier: {phone2}"], due="Due", who="Assigned to", add="+ New card"),
}


def board_page(c, shot):
    """A work board: cards in three columns, keys and codes pasted into them, a card opened beside them."""
    t = BOARD[shot["lang"]]
    said = dict(duffel=f"<code>{esc(c.s('duffel'))}</code>", gocardless=f"<code>{esc(c.s('gocardless'))}</code>",
                beamer=f"<code>{esc(c.s('beamer'))}</code>", bws=f"<code>{esc(c.s('bitwarden-sm'))}</code>", wifi=esc(c.s("word-password")),
                door=esc(c.s("door-code")), phone=esc(c.s("intl-phone")), mail=esc(c.s("email")), app=esc(c.s("app-password")),
                nas=esc(c.s("labelled")), otp=esc(c.s("otp")), phone2=esc(c.s("intl-phone")))
    people = LOCALS.get(c.country, LOCALS["en"])
    cards = [card.format(**said) for card in t["cards"]]
    columns = []
    for n, name in enumerate(t["cols"]):
        mine = cards[n::3]
        items = "".join(f"<div class=card><div class=id>#{c.rng.randrange(100, 999)} · {c.local_date()}</div>{text}"
                        f"<div class=who>{people[(n + k) % 3]}</div></div>" for k, text in enumerate(mine))
        columns.append(f"<div class=col><h4>{name} <span class=n>{len(mine)}</span></h4>{items}<div class=add>{t['add']}</div></div>")
    dark = shot["theme"] == "dark"
    bg, card, fg, line = ("#1b1d23", "#272a33", "#e6e6e6", "#3a3e4a") if dark else ("#eef0f4", "#fff", "#1f2328", "#d9dde5")
    side = (f"<div class=side><h3>#{c.rng.randrange(100, 999)}</h3><p>{t['who']}: {people[0]}</p><p>{t['due']}: {c.local_date()}</p>"
            f"<p class=id>{c.word('path', '/boards/ops/cards/' + c.uuid())}</p><p class=id>Release {c.version()} · {c.hexes(7)}</p>"
            f"<p class=id>Webhook id: {c.word('id', 'WB' + pick(c.rng, UPPER_DIGITS, 12))}</p><p class=id>{c.word('placeholder', '${BEAMER_PRODUCT_ID}')}</p></div>")
    extra = (f"body{{background:{bg};color:{fg}}} .cols{{display:flex;gap:14px;padding:14px}} .col{{width:340px;background:rgba(127,127,127,.12);"
             f"border-radius:8px;padding:8px}} .card{{background:{card};border:1px solid {line};border-radius:6px;padding:8px 10px;margin:8px 0;"
             "line-height:1.5} .card code{word-break:break-all} .id{font-size:12px;color:#8a8f99} .who{font-size:12px;color:#5a7fd0;margin-top:4px}"
             " .n{font-weight:normal;color:#8a8f99} .add{color:#8a8f99;padding:6px} .wrap{display:flex} .side{width:300px;padding:14px;"
             f"border-inline-start:1px solid {line}}}")
    body = (f"<header>{t['board']} · {c.hexes(10, 'id')}</header><div class=wrap dir={t['dir']}><div class=cols>{''.join(columns)}</div>{side}</div>")
    return page(t["title"], body, shot, extra)


NOTES = {
    "dv": dict(dir="rtl", title="ނޯޓްސް", note="ގޭގެ ކަންތައްތައް", wifi="ވައިފައި ޕާސްވޯޑް", alarm="އެލާމް ކޯޑު", pin="ބޭންކް ކާޑުގެ ޕިން",
               mum="މަންމަގެ ނަންބަރު", mail="އީމެއިލް", seed="ވޮލެޓްގެ ރިކަވަރީ ބަސްތައް", gate="ގޭޓް ކޯޑު", edited="ބަދަލުކުރި",
               router="ރައުޓަރ", landlord="ގޭގެ ވެރިފަރާތް"),
    "ps": dict(dir="rtl", title="یادښتونه", note="د کور شیان", wifi="د وای فای پټنوم", alarm="د الارم کوډ", pin="د بانک کارت پن",
               mum="د مور شمېره", mail="برېښنالیک", seed="د بټوې د بېرته راګرځولو کلمې", gate="د دروازې کوډ", edited="بدل شوی",
               router="راوټر", landlord="د کور خاوند"),
    "ky": dict(dir="ltr", title="Эскертмелер", note="Үй иштери", wifi="Wi-Fi сырсөзү", alarm="Сигнализация коду", pin="Банк картасынын PIN",
               mum="Апамдын номери", mail="Электрондук почта", seed="Капчыкты калыбына келтирүү сөздөрү", gate="Дарбаза коду", edited="Өзгөртүлгөн",
               router="Роутер", landlord="Үй ээси"),
    "lb": dict(dir="ltr", title="Notizen", note="Doheem", wifi="Wi-Fi Passwuert", alarm="Alarmcode", pin="PIN vun der Bankkaart",
               mum="Nummer vun der Mamm", mail="E-Mail", seed="Wierder fir de Portemonnaie erëmzefannen", gate="Paartcode", edited="Geännert",
               router="Router", landlord="Proprietär"),
    "en": dict(dir="ltr", title="Notes", note="Home", wifi="Wi-Fi password", alarm="Alarm code", pin="Bank card PIN", mum="Mum's number",
               mail="E-mail", seed="Wallet recovery words", gate="Gate code", edited="Edited",
               router="Router", landlord="Landlord"),
}


def notes_page(c, shot):
    """A notes app at a phone's width: a household note with the Wi-Fi password, alarm and gate codes, a card's
    PIN, numbers, an address and a wallet's recovery words pasted in."""
    t = NOTES[shot["lang"]]
    rows = [(t["wifi"], esc(c.s("word-password"))), (t["alarm"], esc(c.s("door-code"))), (t["gate"], esc(c.s("pin"))),
            (t["pin"], esc(c.s("pin"))), (t["mum"], esc(c.s("intl-phone"))), (t["mail"], esc(c.s("email"))),
            (t["router"], "admin / " + esc(c.s("labelled"))), (t["landlord"], esc(c.s("intl-phone"))),
            ("SSID", c.word("id", "Home-" + pick(c.rng, UPPER_DIGITS, 4))), ("MAC", c.mac())]
    items = "".join(f"<div class=r><div class=k>{k}</div><div class=v dir=ltr>{v}</div></div>" for k, v in rows)
    extra = ("body{background:#d7dadf} .phone{width:390px;margin:0 auto;background:#fffdf5;min-height:1200px}"
             " .bar{display:flex;justify-content:space-between;padding:6px 16px;font-size:12px;background:#f4eed8}"
             " h2{margin:8px 16px} .r{padding:8px 16px;border-bottom:1px solid #eee3c4} .k{font-size:12px;color:#8a7d55} .v{font-size:16px}"
             " .v{text-align:start} .seed{margin:8px 16px;background:#f4eed8;"
             "border-radius:6px;padding:8px 10px;font-size:15px;line-height:1.7;word-spacing:6px} .foot{padding:8px 16px;font-size:12px;color:#8a7d55}")
    body = (f"<div class=phone dir={t['dir']}><div class=bar dir=ltr><span>09:{c.rng.randrange(10, 59)}</span><span>{c.rng.randrange(20, 99)}%</span></div>"
            f"<h2>{t['note']}</h2>{items}<div class=r><div class=k>{t['seed']}</div></div><div class=seed dir=ltr>{esc(c.s('mnemonic'))}</div>"
            f"<div class=foot>{t['edited']}: {c.local_date()} · {c.word('id', 'note-' + c.hexes(8, 'id'))} · v{c.version()}</div></div>")
    return page(t["title"], body, shot, extra)


TICKET = {
    "mk": dict(title="Барање #{n} – Поддршка", subject="Интеграцијата престана да работи по ажурирањето", customer="Корисник", agent="Агент",
               status="Отворено", internal="Внатрешна белешка", said=["Здраво, по ажурирањето добиваме грешка 401. Еве ги клучевите што ги користиме:",
                                                                       "Ве молиме проверете што е погрешно. Мојот телефон е {phone}. Денеска добив и код {otp} – дали сте тоа вие?"],
               reply="Ви благодариме. Клучевите ги видовме – ве молиме заменете ги веднаш, овој тикет го гледаат повеќе луѓе.",
               note="Корисникот ги залепи клучевите во тикетот. Лозинка за демо-сметката: {pw}, PIN на телефонската линија: {pin}, апликациска лозинка за поштата: {app}",
               contact="Контакт", phone="Телефон", mail="Е-пошта", plan="План"),
    "mi": dict(title="Tono #{n} – Tautoko", subject="Kua mutu te mahi a te hononga i muri i te whakahou", customer="Kiritaki", agent="Kaiāwhina",
               status="Tuwhera", internal="Tuhipoka ā-roto", said=["Kia ora, i muri i te whakahou ka puta te hapa 401. Anei ngā kī e whakamahia ana e mātou:",
                                                                    "Tēnā koa tirohia he aha te hē. Ko taku waea ko {phone}. I tae mai hoki he waehere {otp} – ko koutou tērā?"],
               reply="Ngā mihi. Kua kite mātou i ngā kī – tēnā koa whakakapia wawetia, he tokomaha e kite ana i tēnei tono.",
               note="I whakapiri te kiritaki i ngā kī ki te tono. Kupuhipa o te pūkete whakaatu: {pw}, PIN o te raina waea: {pin}, kupuhipa taupānga mō te īmēra: {app}",
               contact="Whakapā", phone="Waea", mail="Īmēra", plan="Mahere"),
    "lb": dict(title="Ticket #{n} – Support", subject="D'Integratioun fonctionnéiert net méi nom Update", customer="Client", agent="Agent",
               status="Op", internal="Intern Notiz", said=["Moien, nom Update kréie mir e Feeler 401. Hei sinn d'Schlësselen, déi mir benotzen:",
                                                            "Kuckt w.e.g. wat net stëmmt. Meng Telefonsnummer ass {phone}. Ech krut och e Code {otp} – waart dir dat?"],
               reply="Merci. Mir hunn d'Schlësselen gesinn – ersetzt se w.e.g. direkt, dësen Ticket gesi méi Leit.",
               note="De Client huet d'Schlësselen an den Ticket gepecht. Passwuert vum Demo-Kont: {pw}, PIN vun der Telefonslinn: {pin}, App-Passwuert fir d'Mail: {app}",
               contact="Kontakt", phone="Telefon", mail="E-Mail", plan="Plang"),
    "en": dict(title="Ticket #{n} – Support", subject="Integration stopped working after the update", customer="Customer", agent="Agent",
               status="Open", internal="Internal note", said=["Hi, since the update we get a 401. Here are the keys we use:",
                                                               "Please check what is wrong. My phone is {phone}. I also got a code {otp} today – was that you?"],
               reply="Thanks. We have seen the keys – please replace them right away, many people can read this ticket.",
               note="Customer pasted their keys into the ticket. Demo account password: {pw}, phone line PIN: {pin}, mail app password: {app}",
               contact="Contact", phone="Phone", mail="E-mail", plan="Plan"),
}


def ticket_page(c, shot):
    """A help desk's ticket: the customer pastes their keys in a request, the agent answers and leaves an
    internal note with a password and a PIN, the customer's contact beside it."""
    t = TICKET[shot["lang"]]
    n = c.rng.randrange(10000, 99999)
    phone, mail = esc(c.s("intl-phone", times=2)), esc(c.s("email"))
    request = [f"$ curl -u {esc(c.s('easypost'))}: -X POST https://api.easypost.com/v2/shipments -d @shipment.json",
               f"X-HubSpot-Token: {esc(c.s('hubspot'))}", f"X-Request-Id: {c.uuid()}", f"X-Typeform-Token: {esc(c.s('typeform'))}",
               f"User-Agent: ledger-sync/{c.version()}", f"X-Portal-Id: {c.word('id', str(c.rng.randrange(10**7, 10**8)))}"]
    dark = shot["theme"] == "dark"
    bg, panel, fg, line = ("#17191e", "#22252c", "#e4e6ea", "#353a45") if dark else ("#f5f6f8", "#fff", "#20242a", "#dde1e7")
    msgs = (f"<div class=m><div class=h><b>{t['customer']}</b> · {c.local_date()}</div><p>{t['said'][0]}</p><pre>{chr(10).join(request)}</pre>"
            f"<p>{t['said'][1].format(phone=phone, otp=esc(c.s('otp')))}</p></div>"
            f"<div class=m><div class=h><b>{t['agent']}</b> · {c.local_date()}</div><p>{t['reply']}</p></div>"
            f"<div class='m int'><div class=h><b>{t['internal']}</b> · {c.local_date()}</div>"
            f"<p>{t['note'].format(pw=esc(c.s('labelled')), pin=esc(c.s('pin')), app=esc(c.s('app-password')))}</p></div>")
    info = [(t["contact"], "Ledger Ltd"), (t["phone"], phone), (t["mail"], mail), (t["plan"], "Business"), ("Trace", c.hexes(32, "id")),
            ("SDK", c.version())]
    side = "".join(f"<tr><th>{k}</th><td>{v}</td></tr>" for k, v in info)
    extra = (f"body{{background:{bg};color:{fg}}} .wrap{{display:flex;gap:16px;padding:14px 22px}} .main{{flex:1}} .m{{background:{panel};"
             f"border:1px solid {line};border-radius:8px;padding:10px 16px;margin-bottom:12px;line-height:1.5}} .int{{background:{'#3a3320' if dark else '#fff7dc'}}}"
             f" .h{{font-size:12px;color:#8a8f99}} pre{{background:rgba(127,127,127,.12);padding:8px}} .side{{width:330px;background:{panel};"
             f"border:1px solid {line};border-radius:8px;padding:10px 14px}} th{{color:#8a8f99;font-weight:normal}} td{{word-break:break-all}}")
    body = (f"<header>{t['title'].format(n=n)} · {t['status']}</header><div class=wrap><div class=main><h2>{t['subject']}</h2>{msgs}</div>"
            f"<div class=side><table>{side}</table><p class=h>{c.word('path', '/tickets/' + str(n))} · {c.word('placeholder', '[redacted]')}</p></div></div>")
    return page(t["title"].format(n=n), body, shot, extra)


PAGES = {"board": board_page, "notes": notes_page, "ticket": ticket_page}


def page_html(shot, c):
    return heldout3.page_html(shot, c, PAGES)


# ---------------------------------------------------------------- Qt windows

PUBLISH = {"ga": dict(title="Spriocanna foilsithe", head="Eisiúint: ledger – spriocanna foilsithe", labels=["Comhartha Clojars", "Eochair API Octopus",
                      "Comhartha Deno Deploy", "Comhartha API Scalingo", "Eochair ReadMe", "Comhartha Frame.io", "Pasfhocal na heochrach sínithe",
                      "Ríomhphost an chothabhálaí", "Fón", "PIN an tsínithe"], check="Taispeáin na heochracha", buttons=["Cealaigh", "Tástáil", "Sábháil"]),
           "mi": dict(title="Ngā ūnga whakaputa", head="Putanga: ledger – ngā ūnga whakaputa", labels=["Tohu Clojars", "Kī API Octopus", "Tohu Deno Deploy",
                      "Tohu API Scalingo", "Kī ReadMe", "Tohu Frame.io", "Kupuhipa o te kī waitohu", "Īmēra o te kaitiaki", "Waea", "PIN waitohu"],
                      check="Whakaaturia ngā kī", buttons=["Whakakore", "Whakamātau", "Tiaki"]),
           "so": dict(title="Goobaha daabacaadda", head="Siidaynta: ledger – goobaha daabacaadda", labels=["Token Clojars", "Furaha API Octopus",
                      "Token Deno Deploy", "Token API Scalingo", "Furaha ReadMe", "Token Frame.io", "Furaha-sirta saxiixa", "Iimaylka ilaaliyaha",
                      "Taleefan", "PIN saxiix"], check="Tus furayaasha", buttons=["Jooji", "Tijaabi", "Kaydi"]),
           "mk": dict(title="Цели за објавување", head="Издание: ledger – цели за објавување", labels=["Clojars токен", "Octopus API клуч", "Deno Deploy токен",
                      "Scalingo API токен", "ReadMe клуч", "Frame.io токен", "Лозинка за клучот за потпис", "Е-пошта на одржувачот", "Телефон",
                      "PIN за потпис"], check="Прикажи ги клучевите", buttons=["Откажи", "Тестирај", "Зачувај"])}


def publish_targets(c):
    """A release tool's publishing targets: each service's token, the signing key's password, the maintainer's contact."""
    t = PUBLISH[c.country]
    r = heldout6.QtRows()
    r.head(t["head"])
    values = [c.s("clojars"), c.s("octopus"), c.s("deno"), c.s("scalingo"), c.s("readme"), c.s("frameio"), c.s("word-password"), c.s("email"),
              c.s("intl-phone"), c.s("pin")]
    for label, value in zip(t["labels"], values):
        r.field(label, value)
    r.combo("Octopus", f"https://deploy.{MAIL_DOMAINS[c.country][0]} · Spaces-1")
    r.check(t["check"])
    r.note(f"{c.local_date()} · v{c.version()} · {c.uuid()}")
    r.note("SHA-256 " + c.hexes(64, "digest"))
    r.buttons(*t["buttons"])
    return t["title"], r


heldout6.QT_SCENES.update({"publish": publish_targets})

# ---------------------------------------------------------------- the pictures


def shots():
    plan = []
    add = heldout3.adder(plan, font="B612 Mono")
    xf = dict(program="xfce4-terminal", letsp=2)
    add("xfce-cloud-ga-b612mono-14", "cloud", font="B612 Mono", px=14, lang="ga", screen=(1900, 1150), **xf)
    add("xfce-cloud-mk-oxygenmono-15-light", "cloud", font="Oxygen Mono", px=15, lang="mk", theme="light", screen=(1900, 1200), **xf)
    add("xfce-cloud-ky-courierprime-15", "cloud", font="Courier Prime Code", px=15, lang="ky", screen=(1900, 1200), **xf)
    add("xfce-wallet-so-b612mono-14-light", "wallet", font="B612 Mono", px=14, lang="so", theme="light", screen=(1950, 900), **xf)
    add("xfce-wallet-mi-courierprime-16", "wallet", font="Courier Prime Code", px=16, lang="mi", screen=(1900, 950), **xf)
    add("xfce-wallet-en-ibm3270-16", "wallet", font="IBM 3270", px=16, lang="en", screen=(1900, 950), **xf)
    add("xfce-release-lb-oxygenmono-14", "release", font="Oxygen Mono", px=14, lang="lb", screen=(2000, 800), **xf)
    add("xfce-release-ga-b612mono-15-light", "release", font="B612 Mono", px=15, lang="ga", theme="light", screen=(2000, 850), **xf)
    add("clean-xfce-cloud-ky-ricty-15", "cloud", clean=True, font="Ricty Diminished", px=15, lang="ky", screen=(1900, 1200), **xf)
    add("clean-xfce-wallet-en-texgyrecursor-15-light", "wallet", clean=True, font="TeX Gyre Cursor", px=15, lang="en", theme="light",
        screen=(1950, 950), **xf)
    pages = dict(program="chromium", screen=(1440, 1000))
    add("page-board-ga-1x", "board", font="Cabin", mono="B612 Mono", lang="ga", theme="light", **dict(pages, screen=(1500, 1100)))
    add("page-board-my-1.25x", "board", scale=1.25, font="Padauk", mono="Oxygen Mono", lang="my", theme="light", **dict(pages, screen=(1500, 1150)))
    add("page-board-so-1.1x", "board", scale=1.1, font="Gentium Plus", mono="Courier Prime Code", lang="so", theme="light", **dict(pages, screen=(1500, 1100)))
    add("page-board-en-dark-1x", "board", font="B612", mono="IBM 3270", lang="en", **dict(pages, screen=(1500, 1100)))
    mobile = dict(program="chromium", screen=(560, 1000))
    add("page-notes-dv-2.5x", "notes", scale=2.5, font="Noto Sans Thaana", mono="B612 Mono", lang="dv", theme="light", **mobile)
    add("page-notes-ps-3x", "notes", scale=3, font="Scheherazade", mono="Oxygen Mono", lang="ps", theme="light", **mobile)
    add("page-notes-ky-2.75x", "notes", scale=2.75, font="Oxygen-Sans", mono="Oxygen Mono", lang="ky", theme="light", **mobile)
    add("page-notes-lb-2x", "notes", scale=2, font="EB Garamond", mono="Courier Prime Code", lang="lb", theme="light", **mobile)
    add("page-ticket-mk-1x", "ticket", font="TeX Gyre Heros", mono="Oxygen Mono", lang="mk", theme="light", **dict(pages, screen=(1500, 1050)))
    add("page-ticket-mi-1.2x", "ticket", scale=1.2, font="TeX Gyre Adventor", mono="B612 Mono", lang="mi", theme="light", **dict(pages, screen=(1500, 1050)))
    add("page-ticket-lb-dark-1.3x", "ticket", scale=1.3, font="TeX Gyre Pagella", mono="Courier Prime Code", lang="lb", **dict(pages, screen=(1500, 1050)))
    add("clean-page-board-my-1x", "board", clean=True, font="Noto Sans Myanmar", mono="B612 Mono", lang="my", theme="light", **dict(pages, screen=(1500, 1100)))
    add("clean-page-notes-dv-2.5x", "notes", clean=True, scale=2.5, font="Noto Sans Thaana", mono="Oxygen Mono", lang="dv", theme="light", **mobile)
    fx = dict(program="firefox", screen=(1500, 1050))
    add("firefox-ticket-en-1.1x", "ticket", scale=1.1, font="TeX Gyre Termes", mono="Oxygen Mono", lang="en", theme="light", **fx)
    add("firefox-board-en-1x", "board", font="Cabin", mono="Courier Prime Code", lang="en", theme="light", **dict(fx, screen=(1500, 1100)))
    qt = dict(program="qt", screen=(1400, 780))
    add("qt-publish-ga-light", "publish", font="Oxygen-Sans", px=14, lang="ga", theme="light", **qt)
    add("qt-publish-mi-dark-1.25x", "publish", font="Gentium Plus", px=14, scale=1.25, lang="mi", **qt)
    add("qt-publish-so-light-1.5x", "publish", font="TeX Gyre Heros", px=13, scale=1.5, lang="so", theme="light", **qt)
    add("qt-publish-mk-dark", "publish", font="Oxygen-Sans", px=15, lang="mk", **qt)
    add("clean-qt-publish-ga-dark", "publish", clean=True, font="Cabin", px=14, lang="ga", **qt)
    return plan


builder = heldout8.builder_for(page_html)


if __name__ == "__main__":
    sys.exit(corpus.main(shots, functools.partial(heldout3.build_one, content=Content, build=builder)))
