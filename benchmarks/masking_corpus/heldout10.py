#!/usr/bin/env python3
"""A tenth held-out masking corpus: programs, layouts and secret forms no earlier corpus has.

    python3 heldout10.py build OUT --seed S [--jobs 2] [--only NAME ...]
    python3 heldout10.py judge OUT VORNTIDE [--jobs 2] [--also-cores 0-7]

Keep OUT outside the repository and out of sight of whoever tunes the rules; judge it once, before
anyone looks at it. `build` makes 30 screenshots under Xvfb, each on its own screen:
- full-screen shells in kitty (as heldout9 sets it, two pixels between letters) at 14 to 16 pixels: a
  configuration vault viewed decrypted, the head of its encrypted file, a secret made with `openssl rand`
  and a new key's fingerprint and randomart (Afrikaans and Albanian comments); a build tool's credential
  files in `cat` (a Maven settings.xml, Gradle properties, Cargo and Composer tokens; Filipino and
  Afrikaans comments); a key-value store's shell with its users' plain and hashed passwords, a replica's
  password standing twice, and a user's record (Kazakh in Cyrillic, Azerbaijani);
- Chromium pages at device scales 0.9 to 1.3: a support chat in which the customer gives away an
  address, numbers, a one-time code, a password and a PIN, with the case's details beside it (Filipino,
  Urdu right to left in Nastaliq and in Naskh, Azerbaijani); a telecom's web inbox of text messages
  from a bank, a courier and a friend (Khmer with dates in Khmer digits, Amharic with dates given the
  Ethiopian calendar's year and era, day and month not converted, Albanian); a cloud console's IoT devices with a key in the table and a device's
  connection string opened (English dark and light, Kazakh);
- Qt 6 windows (heldout6's window program) at scales 1 to 1.5: a point-of-sale terminal's setup with
  payment keys and cashiers' PINs (Filipino, Afrikaans), a backup program's repository settings
  (Kazakh, Amharic).
Secrets are synthetic, in the documented shapes of Azure IoT Hub device keys (alone and in a connection
string), Particle access tokens, crates.io, GitHub OAuth (gho_), Backblaze B2 application keys, SumUp,
PayMongo and Xendit secret keys, Asana personal access tokens, Cohere and Mistral keys, Maven Central
user token passwords, base64 secrets of `openssl rand`, and kinds earlier sets had (Stripe, bearer
tokens, app passwords, long keys with no prefix, passwords in a command line, in XML, properties,
TOML, JSON and YAML, after labels, in table cells and in chat and text messages, many made of words in
the pictures' languages; PINs, door and pickup codes, one-time codes; e-mail addresses and phone
numbers of the Philippines, Pakistan, Ethiopia, Cambodia, Azerbaijan, Albania, Kazakhstan and South
Africa written as their people write them). Every picture also carries harmless look-alikes (hashes,
digests, an encrypted vault's hex lines, a key's SHA256 fingerprint and randomart, a key-value store's
run id and hashed passwords, UUIDs, versions, dates in each language's own form, Khmer digits and the
Ethiopian calendar's year, paths, MAC addresses, certificate thumbprints, a B2 key id, payment gateways'
publishable keys, merchant and terminal ids, reference and parcel numbers, senders' short numbers,
placeholders), and five carry no secret.

Pages and windows are set in Andika, Comic Neue, Amiri, Noto Nastaliq Urdu, Khmer OS, Noto Serif Khmer,
Noto Sans and Serif Ethiopic, Noto Sans and Noto Serif; monospace text in Hermit, Fantasque Sans Mono,
Monoid and League Mono. Neither these fonts but the Noto ones nor kitty came with the machine:
rebuilding the set needs Debian 12's kitty, fonts-noto-core, fonts-hermit, fonts-fantasque-sans,
fonts-monoid, fonts-league-mono, fonts-sil-andika, fonts-comic-neue, fonts-hosny-amiri and fonts-khmeros
(without them fontconfig quietly draws other fonts), besides heldout6's Chromium and Qt 6 development
files.

Each picture is taken again with the secrets' characters invisible (blanks in the terminal, transparent
text in a page or a Qt window), and each secret's ink is kept in OUT/ink as corpus.py describes; page and
Qt text is split between characters by each character's box. `judge` is corpus.py's judge.
The set was built once with seed 670758871, drawn from /dev/urandom, on 2026-12-17 from 14:40:57 to
14:51:26 UTC, two pictures at a time on cores 6 and 7 of an 8-core AMD EPYC machine with 24 GiB (Debian
12.11, Linux 6.18, kitty 0.26.5, Chromium 156 and Qt 6 from Debian), beside the team lead's work on
the other cores (load 6-7), in 10 minutes 29 seconds for the 30 pictures; three were taken again by the
script after a window was slow to show (two kitty windows, one Chromium page). It was judged once, with
the code of dbf5818, before anyone looked at it, from 15:47:44 to 15:52:12 UTC (three pictures at a time
on cores 0 to 3), and is a seen set from then on:

    B=benchmarks/masking_corpus
    taskset -c 6,7 python3 $B/heldout10.py build /work/corpus/heldout10 --seed S --jobs 2
    python3 $B/corpus.py judge /work/corpus/heldout10 build/vorntide --jobs 3 --cores 0-3 --also-cores ''

League Mono was tried in kitty and is left to a clean picture: in trial pictures the ink of a token's
last dozen characters went to the ones before, likely because its low underscore makes the ink finder
take the key's row for two.
About 3 characters in a thousand (14 of 4553) still get no ink of their own, all underscores and
hyphens, most of them in the Qt windows' key prefixes; the judge shows them as `?`. In the kitty picture
set in Monoid its letter S is drawn a little differently while secrets are hidden (62 pixels shared, 447
moved, black in its ink picture). Hermit has no Cyrillic and Fantasque Sans Mono no ə: kitty draws those
letters of the Kazakh and Azerbaijani records in fallback fonts.
"""
import base64
import functools
import string
import sys

import corpus
import heldout3
import heldout6
import heldout8
import heldout9
from corpus import ALNUM, mixed, pick
from heldout3 import HEX, esc
from heldout6 import fit

# ---------------------------------------------------------------- synthetic secrets

PHONES = {
    "fil": lambda d: ["+63 917 {} {}".format(d(3), d(4)), "0917 {} {}".format(d(3), d(4)), "(02) 8{} {}".format(d(3), d(4))],
    "ur": lambda d: ["+92 300 {}".format(d(7)), "0300-{}".format(d(7)), "(042) 35{}".format(d(6))],
    "am": lambda d: ["+251 9{} {} {}".format(d(2), d(3), d(3)), "09{} {} {} {}".format(d(2), d(2), d(2), d(2)), "011 {} {}".format(d(3), d(4))],
    "km": lambda d: ["+855 12 {} {}".format(d(3), d(3)), "0{} {} {}".format(d(1) + "9", d(3), d(3)), "023 {} {}".format(d(3), d(3))],
    "az": lambda d: ["+994 50 {} {} {}".format(d(3), d(2), d(2)), "050 {} {} {}".format(d(3), d(2), d(2)), "(012) {} {} {}".format(d(3), d(2), d(2))],
    "sq": lambda d: ["+355 69 {} {}".format(d(3), d(4)), "069 {} {}".format(d(3), d(4)), "04 2{} {}".format(d(2), d(4))],
    "kk": lambda d: ["+7 701 {} {}".format(d(3), d(4)), "8 (727) {}-{}-{}".format(d(3), d(2), d(2)), "8 701 {} {} {}".format(d(3), d(2), d(2))],
    "af": lambda d: ["+27 82 {} {}".format(d(3), d(4)), "082 {} {}".format(d(3), d(4)), "021 {} {}".format(d(3), d(4))],
}
MAIL_DOMAINS = {"fil": ["halimbawa.ph", "kumpanya.halimbawa.com.ph"], "ur": ["misal.pk", "company.misal.com.pk"],
                "am": ["misale.et", "dirijit.misale.com.et"], "km": ["ousaharn.com.kh", "kromhun.ousaharn.kh"],
                "az": ["numune.az", "shirket.numune.az"], "sq": ["shembull.al", "kompania.shembull.al"],
                "kk": ["mysal.kz", "kompania.mysal.kz"], "af": ["voorbeeld.co.za", "maatskappy.voorbeeld.co.za"]}
LOCALS = {"fil": ["juan.delacruz", "maria.santos", "j.reyes"], "ur": ["ali.khan", "ayesha.malik", "h.raza"],
          "am": ["abebe.kebede", "tigist.alemu", "s.girma"], "km": ["sokha.chan", "dara.kim", "s.vann"],
          "az": ["leyla.mammadova", "elvin.aliyev", "n.huseynov"], "sq": ["arben.hoxha", "elira.krasniqi", "b.shehu"],
          "kk": ["aigerim.nurlanqyzy", "nurlan.abenov", "d.seitkali"], "af": ["pieter.vdmerwe", "annelie.botha", "j.pretorius"]}
# Words people build passwords from, in the pictures' languages (in Latin letters where theirs are not).
WORDS = {"fil": ["mahal", "bayanihan", "kalabaw", "sampaguita", "adobo", "maynila"], "ur": ["dosti", "lahore", "chai", "barish", "sitara", "gulab"],
         "am": ["buna", "selam", "addis", "injera", "abeba", "tena"], "km": ["angkor", "sabay", "mekong", "srolanh", "kampot", "phnompenh"],
         "az": ["baki", "narin", "xezer", "gunes", "ulduz", "alma"], "sq": ["tirana", "shqiponja", "dielli", "lulja", "mali", "deti"],
         "kk": ["almaty", "dala", "tulpar", "kumis", "aspan", "zhuldyz"], "af": ["braai", "lekker", "tafelberg", "vygie", "kaapstad", "springbok"]}


def word_password(rng, lang):
    if lang not in WORDS:
        return heldout9.word_password(rng, lang)
    a, b = rng.sample(WORDS[lang], 2)
    return rng.choice([a.capitalize() + str(rng.randrange(10, 2030)) + b.capitalize(), f"{a}_{b}{rng.randrange(1, 99)}",
                       f"{a.capitalize()}@{rng.randrange(1000, 9999)}", f"{a}{b}{rng.choice('!?#*')}{rng.randrange(10, 99)}",
                       f"{b.capitalize()}{a.upper()}{rng.randrange(1, 9)}"])


def b64_bytes(rng, n):
    return base64.b64encode(bytes(rng.randrange(256) for _ in range(n))).decode()


def secret(rng, row, country=None):
    """A synthetic secret of `row`: {row, text, prefix}, the prefix being the fixed part that reveals nothing."""
    prefix = ""
    if row == "azure-iot":
        # A device's SharedAccessKey: 32 bytes in base64.
        text = b64_bytes(rng, 32)
    elif row == "particle":
        text = pick(rng, HEX, 40)
    elif row == "cratesio":
        prefix = "cio"
        text = prefix + mixed(rng, ALNUM, 32)
    elif row == "gh-oauth":
        prefix = "gho_"
        text = prefix + mixed(rng, ALNUM, 36)
    elif row == "backblaze":
        prefix = "K00"
        text = prefix + str(rng.randrange(1, 6)) + mixed(rng, ALNUM, 27)
    elif row == "sumup":
        prefix = "sup_sk_"
        text = prefix + mixed(rng, ALNUM, 32)
    elif row == "xendit":
        prefix = "xnd_production_"
        text = prefix + b64_bytes(rng, 45)
    elif row == "paymongo":
        prefix = "sk_live_"
        text = prefix + mixed(rng, ALNUM, 24)
    elif row == "asana":
        prefix = "2/"
        text = prefix + pick(rng, string.digits, 16) + "/" + pick(rng, string.digits, 16) + ":" + pick(rng, HEX, 32)
    elif row == "openssl-rand":
        text = b64_bytes(rng, 32)
    elif row == "sonatype":
        # A repository user token's password half.
        text = b64_bytes(rng, 33)
    elif row == "cohere":
        text = mixed(rng, ALNUM, 40)
    elif row == "mistral":
        text = mixed(rng, ALNUM, 32)
    elif row == "word-password" and country in WORDS:
        text = word_password(rng, country)
    elif row == "email" and country in MAIL_DOMAINS:
        text = f"{rng.choice(LOCALS[country])}{rng.choice(['', '', str(rng.randrange(2, 99))])}@{rng.choice(MAIL_DOMAINS[country])}"
    elif row == "intl-phone" and country in PHONES:
        text = rng.choice(PHONES[country](lambda n: pick(rng, string.digits, n)))
    else:
        return heldout9.secret(rng, row, country)
    return dict(row=row, text=text, prefix=prefix)


STAND_INS = dict(heldout9.STAND_INS, **{
    "azure-iot": ["••••••••••••••••", "<primary key>"], "particle": ["(hidden)", "${PARTICLE_TOKEN}"], "cratesio": ["cio…", "${CARGO_REGISTRY_TOKEN}"],
    "gh-oauth": ["gho_••••", "${COMPOSER_GITHUB_TOKEN}"], "backblaze": ["K00…", "${B2_APPLICATION_KEY}"], "sumup": ["sup_sk_••••", "<secret key>"],
    "xendit": ["xnd_production_…", "${XENDIT_SECRET_KEY}"], "paymongo": ["sk_live_••••", "<secret key>"], "asana": ["2/…", "${ASANA_PAT}"],
    "openssl-rand": ["(generated on deploy)", "${SESSION_SECRET}"], "sonatype": ["${env.OSSRH_TOKEN}", "********"],
    "cohere": ["${CO_API_KEY}", "<cohere key>"], "mistral": ["${MISTRAL_API_KEY}", "<mistral key>"]})

KHMER_DIGITS = str.maketrans("0123456789", "០១២៣៤៥៦៧៨៩")


class Content(heldout9.Content):
    """heldout9's content with this corpus's secrets, seed and languages."""

    secret_of = staticmethod(secret)
    stand_ins = STAND_INS
    corpus = "heldout10"

    def local_date(self):
        d, m, y = self.rng.randrange(1, 29), self.rng.randrange(1, 13), 2026
        form = {"fil": f"{m:02}/{d:02}/{y}", "ur": f"{d:02}/{m:02}/{y}", "am": f"{d:02}/{m:02}/{y - 7} ዓ.ም.",
                "km": f"{d:02}/{m:02}/{y}".translate(KHMER_DIGITS), "az": f"{d:02}.{m:02}.{y}", "sq": f"{d:02}.{m:02}.{y}",
                "kk": f"{d:02}.{m:02}.{y} ж.", "af": f"{y}/{m:02}/{d:02}"}.get(self.country, f"{y}-{m:02}-{d:02}")
        return self.word("date", form)

    def randomart(self):
        """ssh-keygen's picture of a key: no secret, but rows of symbols a reader may take for one."""
        rows = [[self.rng.choice("       ...oo+=*BOX@%&#/^") for _ in range(17)] for _ in range(9)]
        rows[4][8] = "S"
        rows[self.rng.randrange(9)][self.rng.randrange(17)] = "E"
        rows = ["".join(r) for r in rows]
        return ["+--[ED25519 256]--+"] + [f"|{r}|" for r in rows] + ["+----[SHA256]-----+"]


# ---------------------------------------------------------------- text-mode programs in kitty

shown = heldout9.shown


def screenful(text, cols, lines, tail=False):
    rows = [[(fit(t, cols - 1), style)] for t, style in text]
    rows = rows[-shown(lines):] if tail else rows[:shown(lines)]
    return rows + [[(" " * (cols - 1), "plain")]] * (shown(lines) - len(rows))


VAULT_NOTES = {"af": ["# produksie – moenie hierdie lêer oopgesluit los nie", "# kontak vir waarskuwings"],
               "sq": ["# prodhim – mos e lini këtë skedar të deshifruar", "# kontakt për alarmet"],
               "en": ["# production – never leave this file decrypted", "# contact for alerts"]}


def vault_session(c, shot, cols, lines):
    """A shell: a decrypted configuration vault, the head of its encrypted file, a secret made with openssl
    and a new key's fingerprint and picture."""
    note = VAULT_NOTES[c.country or "en"]
    home = "/home/" + c.user()
    key_id = c.word("id", "005" + pick(c.rng, HEX, 22))
    text = [("$ ansible-vault view group_vars/prod/vault.yml", "meter"), ("Vault password: ", "plain"), ("---", "plain"), (note[0], "dim"),
            (f"vault_db_password: \"{c.s('word-password')}\"", "plain"), (f"vault_redis_password: \"{c.s('long-nokey')}\"", "plain"),
            (f"vault_smtp_password: \"{c.s('app-password')}\"", "plain"), (f"vault_cohere_api_key: \"{c.s('cohere')}\"", "plain"),
            (f"vault_mistral_api_key: \"{c.s('mistral')}\"", "plain"), (f"vault_github_oauth_token: \"{c.s('gh-oauth')}\"", "plain"),
            (f"vault_asana_pat: \"{c.s('asana')}\"", "plain"), (f"vault_b2_key_id: \"{key_id}\"", "plain"),
            (f"vault_b2_application_key: \"{c.s('backblaze')}\"", "plain"), (note[1], "dim"),
            (f"vault_oncall_phone: \"{c.s('intl-phone')}\"", "plain"), (f"vault_admin_email: \"{c.s('email')}\"", "plain"),
            (f"vault_tls_fingerprint: \"{c.hexes(64, 'digest')}\"", "plain"), (f"vault_release: \"{c.version()}\"", "plain"),
            ("$ head -4 group_vars/prod/vault.yml", "meter"), ("$ANSIBLE_VAULT;1.1;AES256", "plain")]
    text += [(c.hexes(80, "digest"), "plain") for _ in range(3)]
    text += [("$ openssl rand -base64 32", "meter"), (c.s("openssl-rand"), "plain"),
             (f"$ ssh-keygen -t ed25519 -C deploy@{MAIL_DOMAINS.get(c.country, ['example.com'])[0]} -f ~/.ssh/deploy_ed25519 -N ''", "meter"),
             ("Generating public/private ed25519 key pair.", "plain"),
             (f"Your identification has been saved in {c.word('path', home + '/.ssh/deploy_ed25519')}", "plain"),
             (f"Your public key has been saved in {c.word('path', home + '/.ssh/deploy_ed25519.pub')}", "plain"),
             ("The key fingerprint is:", "plain"), ("SHA256:" + c.word("digest", pick(c.rng, ALNUM + "+/", 43)) + " deploy", "plain"),
             ("The key's randomart image is:", "plain")]
    text += [(r, "plain") for r in c.randomart()] + [("$ ", "meter")]
    return screenful(text, cols, lines, tail=True)


CREDS_NOTES = {"fil": ["<!-- huwag i-commit: nasa ~/.m2 lang ito -->", "# para sa pag-publish sa Maven Central; palitan bawat tatlong buwan"],
               "af": ["<!-- moenie commit nie: bly net in ~/.m2 -->", "# vir publisering na Maven Central; vervang elke drie maande"],
               "en": ["<!-- do not commit: lives in ~/.m2 only -->", "# for publishing to Maven Central; rotate every three months"]}


def build_credentials(c, shot, cols, lines):
    """A shell printing a build tool's credential files: Maven's settings, Gradle's properties, Cargo's and
    Composer's tokens."""
    note = CREDS_NOTES[c.country or "en"]
    token_user = c.word("id", mixed(c.rng, ALNUM, 8))
    text = [("$ cat ~/.m2/settings.xml", "meter"), ("<settings>", "plain"), (f"  {note[0]}", "dim"), ("  <servers>", "plain"),
            ("    <server>", "plain"), ("      <id>ossrh</id>", "plain"), (f"      <username>{token_user}</username>", "plain"),
            (f"      <password>{c.s('sonatype')}</password>", "plain"), ("    </server>", "plain"), ("    <server>", "plain"),
            ("      <id>nexus-internal</id>", "plain"), ("      <username>deploy</username>", "plain"),
            (f"      <password>{c.s('labelled')}</password>", "plain"), ("    </server>", "plain"), ("  </servers>", "plain"),
            (f"  <profiles><profile><id>release</id><properties><gpg.keyname>{c.hexes(16, 'id').upper()}</gpg.keyname>", "plain"),
            (f"    <gpg.passphrase>{c.s('word-password')}</gpg.passphrase></properties></profile></profiles>", "plain"),
            ("</settings>", "plain"), ("$ cat ~/.gradle/gradle.properties", "meter"), (note[1], "dim"),
            ("org.gradle.jvmargs=-Xmx4g -Dfile.encoding=UTF-8", "plain"), (f"signing.keyId={c.hexes(8, 'id').upper()}", "plain"),
            (f"signing.password={c.s('word-password')}", "plain"),
            (f"signing.secretKeyRingFile={c.word('path', '/home/' + c.user() + '/.gnupg/secring.gpg')}", "plain"),
            (f"ossrhUsername={c.word('id', mixed(c.rng, ALNUM, 8))}", "plain"), (f"ossrhPassword={c.s('sonatype')}", "plain"),
            (f"version={c.version()}", "plain"), ("$ cat ~/.cargo/credentials.toml", "meter"), ("[registry]", "plain"),
            (f"token = \"{c.s('cratesio')}\"", "plain"), ("", "plain"), ("[registries.internal]", "plain"),
            (f"token = \"Bearer {c.s('bearer')}\"", "plain"), ("$ cat ~/.config/composer/auth.json", "meter"), ("{", "plain"),
            (f"    \"github-oauth\": {{\"github.com\": \"{c.s('gh-oauth')}\"}},", "plain"),
            (f"    \"http-basic\": {{\"repo.packagist.com\": {{\"username\": \"token\", \"password\": \"{c.s('long-nokey')}\"}}}},", "plain"),
            (f"    \"bearer\": {{\"satis.{MAIL_DOMAINS.get(c.country, ['example.com'])[0]}\": \"{c.word('placeholder', '${SATIS_TOKEN}')}\"}}", "plain"),
            ("}", "plain"), (f"$ sha256sum composer.lock  # {c.local_date()}", "meter"), (f"{c.hexes(64, 'digest')}  composer.lock", "plain"),
            ("$ ", "meter")]
    return screenful(text, cols, lines, tail=True)


REDIS = {"kk": dict(name="Әйгерім Нұрланқызы", city="Алматы"), "az": dict(name="Leyla Məmmədova", city="Bakı"),
         "fil": dict(name="Maria Santos", city="Lungsod Quezon"), "en": dict(name="Ada Okafor", city="Leeds")}


def redis_session(c, shot, cols, lines):
    """A key-value store's shell: its users with plain and hashed passwords, a replica's password, a user's record."""
    t = REDIS[c.country or "en"]
    host = "cache-01.internal:6380"
    replica = c.s("long-nokey", times=2)
    text = [(f"$ redis-cli -h cache-01.internal -p 6380 --tls --user app -a '{c.s('url-password')}' --no-auth-warning", "meter"),
            (f"{host}> INFO server", "meter"), ("# Server", "plain"), (f"redis_version:{c.version()}", "plain"), ("redis_git_sha1:00000000", "plain"),
            (f"redis_build_id:{c.hexes(16, 'id')}", "plain"), (f"run_id:{c.hexes(40, 'id')}", "plain"), ("tcp_port:6380", "plain"),
            (f"uptime_in_days:{c.rng.randrange(2, 90)}", "plain"), (f"{host}> ACL LIST", "meter"),
            (f"1) \"user app on sanitize-payload #{c.hexes(64, 'digest')} ~app:* &* +@all -@dangerous\"", "plain"),
            ("2) \"user default off nopass sanitize-payload ~* &* +@all\"", "plain"),
            (f"3) \"user metrics on >{c.s('word-password')} ~* resetchannels -@all +info +ping\"", "plain"),
            (f"4) \"user replica on >{replica} ~* resetchannels -@all +psync +replconf +ping\"", "plain"),
            (f"{host}> CONFIG GET masterauth", "meter"), ("1) \"masterauth\"", "plain"), (f"2) \"{replica}\"", "plain"),
            (f"{host}> HGETALL user:{c.rng.randrange(1000, 9999)}", "meter"), (" 1) \"name\"", "plain"), (f" 2) \"{t['name']}\"", "plain"),
            (" 3) \"city\"", "plain"), (f" 4) \"{t['city']}\"", "plain"), (" 5) \"email\"", "plain"), (f" 6) \"{c.s('email')}\"", "plain"),
            (" 7) \"phone\"", "plain"), (f" 8) \"{c.s('intl-phone')}\"", "plain"), (" 9) \"otp\"", "plain"), (f"10) \"{c.s('otp')}\"", "plain"),
            ("11) \"reset_token\"", "plain"), (f"12) \"{c.s('bearer')}\"", "plain"), ("13) \"created\"", "plain"), (f"14) \"{c.local_date()}\"", "plain"),
            (f"{host}> GET session:{c.uuid()}", "meter"),
            (f"\"{{\\\"user\\\":{c.rng.randrange(1000, 9999)},\\\"theme\\\":\\\"dark\\\",\\\"build\\\":\\\"{c.hexes(12, 'id')}\\\"}}\"", "plain"),
            (f"{host}> ", "meter")]
    return screenful(text, cols, lines)


heldout6.TUIS.update({"vault": vault_session, "creds": build_credentials, "redis": redis_session})


# ---------------------------------------------------------------- pages

SUPPORT = {
    "fil": dict(dir="ltr", title="Tulong at Suporta – Live Chat", agent="Joy (Ahente)", you="Ikaw", type="Mag-type ng mensahe…", end="Tapusin ang chat",
                case="Detalye ng kaso", case_id="Case ID", cust="Numero ng customer", channel="Channel", channel_v="Web chat", started="Nagsimula",
                alt="Alternatibong numero", device="Device", lines=[
                    ("a", "Magandang hapon po! Ako si Joy. Paano ko po kayo matutulungan?"),
                    ("c", "Hindi ko po ma-login ang account ko. Ito po ang email ko: {mail}"),
                    ("a", "Salamat po. Para ma-verify, pakibigay po ang rehistradong mobile number."), ("c", "{phone}"),
                    ("a", "May ipinadala po kaming OTP. Pakibasa po ang 6-digit na code."), ("c", "{otp}"),
                    ("c", "Yung password ko po dati ay {pw}, baka po mali ang na-type ko"),
                    ("a", "Paalala po: huwag ibigay ang inyong password o MPIN kahit kanino, kahit sa amin."),
                    ("c", "Ay sorry po. Ang MPIN ko po ay {pin} pero papalitan ko na"),
                    ("a", "Na-reset na po ang inyong account. Ticket no. {ticket}. Salamat po!")]),
    "ur": dict(dir="rtl", title="کسٹمر سپورٹ – لائیو چیٹ", agent="عائشہ (نمائندہ)", you="آپ", type="پیغام لکھیں…", end="چیٹ ختم کریں",
               case="کیس کی تفصیلات", case_id="کیس آئی ڈی", cust="کسٹمر نمبر", channel="چینل", channel_v="ویب چیٹ", started="آغاز",
               alt="متبادل نمبر", device="ڈیوائس", lines=[
                   ("a", "السلام علیکم! میں عائشہ ہوں۔ میں آپ کی کیا مدد کر سکتی ہوں؟"),
                   ("c", "میں اپنے اکاؤنٹ میں لاگ ان نہیں ہو پا رہا۔ میری ای میل: {mail}"),
                   ("a", "شکریہ۔ تصدیق کے لیے اپنا رجسٹرڈ موبائل نمبر بتائیں۔"), ("c", "{phone}"),
                   ("a", "ہم نے ایک OTP بھیجا ہے، براہِ کرم 6 ہندسوں کا کوڈ بتائیں۔"), ("c", "{otp}"),
                   ("c", "میرا پرانا پاس ورڈ {pw} تھا، شاید غلط لکھا ہو"),
                   ("a", "یاد رکھیں: اپنا پاس ورڈ یا PIN کسی کو نہ بتائیں، ہمیں بھی نہیں۔"),
                   ("c", "معذرت۔ میرا ATM PIN {pin} ہے لیکن میں اسے بدل دوں گا"),
                   ("a", "آپ کا اکاؤنٹ بحال کر دیا گیا ہے۔ ٹکٹ نمبر {ticket}۔ شکریہ!")]),
    "az": dict(dir="ltr", title="Müştəri dəstəyi – Canlı çat", agent="Leyla (operator)", you="Siz", type="Mesaj yazın…", end="Çatı bitir",
               case="Müraciətin təfərrüatı", case_id="Müraciət ID", cust="Müştəri nömrəsi", channel="Kanal", channel_v="Veb çat", started="Başlanğıc",
               alt="Əlavə nömrə", device="Cihaz", lines=[
                   ("a", "Salam! Mən Leylayam. Sizə necə kömək edə bilərəm?"),
                   ("c", "Hesabıma daxil ola bilmirəm. E-poçtum: {mail}"),
                   ("a", "Təşəkkür edirəm. Təsdiq üçün qeydiyyatlı mobil nömrənizi yazın."), ("c", "{phone}"),
                   ("a", "Sizə OTP göndərdik, zəhmət olmasa 6 rəqəmli kodu yazın."), ("c", "{otp}"),
                   ("c", "Köhnə şifrəm {pw} idi, bəlkə səhv yazmışam"),
                   ("a", "Xatırladırıq: şifrənizi və ya PIN kodunuzu heç kimə deməyin, bizə də."),
                   ("c", "Bağışlayın. Kartın PIN kodu {pin}, amma dəyişəcəyəm"),
                   ("a", "Hesabınız bərpa olundu. Müraciət nömrəsi {ticket}. Sağ olun!")]),
}


def support_page(c, shot):
    """A support chat between a customer and an agent: the customer gives away what the agent warns against;
    the case's details beside it."""
    t = SUPPORT[shot["lang"]]
    said = dict(mail=c.s("email"), phone=c.s("intl-phone"), otp=c.s("otp"), pw=c.s("word-password"), pin=c.s("pin"),
                ticket=c.word("id", "CS-" + pick(c.rng, string.digits, 8)))
    bubbles = "".join(f"<div class='b {who}'><div class=who>{t['agent'] if who == 'a' else t['you']} · {10 + n // 3}:{(n * 7) % 60:02}</div>"
                      f"{esc(line.format(**said))}</div>" for n, (who, line) in enumerate(t["lines"]))
    case = [(t["case_id"], c.uuid()), (t["cust"], c.word("id", pick(c.rng, string.digits, 10))), (t["channel"], t["channel_v"]),
            (t["started"], c.local_date()), (t["alt"], c.s("intl-phone")), (t["device"], f"Chrome {c.rng.randrange(120, 140)} · Android 14"),
            ("Session", c.hexes(24, "id")), ("Build", c.version())]
    kv = "".join(f"<tr><th>{esc(k)}</th><td>{esc(v)}</td></tr>" for k, v in case)
    extra = (f"body{{direction:{t['dir']};background:#eef1f5}} .app{{display:flex;gap:18px;padding:18px}} .chat{{flex:1;background:#fff;"
             "border-radius:10px;box-shadow:0 1px 5px #0002} .top{background:#0a7d5a;color:#fff;padding:12px 18px;border-radius:10px 10px 0 0}"
             " .log{padding:14px 18px;display:flex;flex-direction:column;gap:10px} .b{max-width:70%;padding:8px 12px;border-radius:12px;line-height:1.5}"
             " .b.a{background:#f0f2f5;align-self:flex-start} .b.c{background:#d9f5e9;align-self:flex-end} .who{font-size:12px;color:#667}"
             " .in{margin:10px 18px 18px;border:1px solid #ccd;border-radius:20px;padding:9px 14px;color:#999} .side{width:330px;background:#fff;"
             "border-radius:10px;padding:14px 18px;box-shadow:0 1px 5px #0002;align-self:flex-start} th{color:#667;font-weight:normal;width:130px}"
             " .end{color:#ffe0dc;float:inline-end}")
    body = (f"<div class=app><div class=chat><div class=top>{t['title']}<span class=end>{t['end']}</span></div><div class=log>{bubbles}</div>"
            f"<div class=in>{t['type']}</div></div><div class=side><h3>{t['case']}</h3><table>{kv}</table></div></div>")
    return heldout8.page(t["title"], body, shot, extra)


SMS = {
    "km": dict(title="សារ SMS របស់ខ្ញុំ", inbox="ប្រអប់សារចូល", search="ស្វែងរក", type="សរសេរសារ…", bank="ធនាគារ", friend="សុខា",
               courier="ដឹកជញ្ជូន", lines=[
                   ("bank", "លេខកូដផ្ទៀងផ្ទាត់របស់អ្នកគឺ {otp}។ កុំចែករំលែកលេខកូដនេះជាមួយអ្នកណា។"),
                   ("bank", "ប្រតិបត្តិការ ${amount} បានជោគជ័យ។ លេខយោង {ref}។ សមតុល្យ ${balance}។"),
                   ("bank", "PIN ថ្មីរបស់អ្នកគឺ {pin}។ សូមប្តូរវានៅពេលចូលលើកដំបូង។"),
                   ("bank", "ពាក្យសម្ងាត់បណ្ដោះអាសន្នសម្រាប់ធនាគារតាមអ៊ីនធឺណិត៖ {pw}"),
                   ("courier", "កញ្ចប់ {ref2} នឹងមកដល់ថ្ងៃនេះ។ លេខកូដទទួល៖ {code}"),
                   ("friend", "ខ្ញុំប្តូរលេខទូរស័ព្ទថ្មី៖ {phone} អ៊ីមែល៖ {mail}")]),
    "am": dict(title="የእኔ መልዕክቶች", inbox="የገቢ መልዕክቶች", search="ፈልግ", type="መልዕክት ይጻፉ…", bank="ባንክ", friend="ትዕግሥት",
               courier="መላኪያ", lines=[
                   ("bank", "የማረጋገጫ ኮድዎ {otp} ነው። ለማንም አያጋሩ።"),
                   ("bank", "{amount} ብር ተልኳል። የማጣቀሻ ቁጥር {ref}። ቀሪ ሂሳብ {balance} ብር።"),
                   ("bank", "አዲሱ የፒን ቁጥርዎ {pin} ነው። በመጀመሪያ ሲገቡ ይቀይሩት።"),
                   ("bank", "ለኢንተርኔት ባንኪንግ ጊዜያዊ የይለፍ ቃል፦ {pw}"),
                   ("courier", "እሽግ {ref2} ዛሬ ይደርሳል። የመቀበያ ኮድ፦ {code}"),
                   ("friend", "አዲሱ ስልክ ቁጥሬ፦ {phone} ኢሜይል፦ {mail}")]),
    "sq": dict(title="Mesazhet e mia", inbox="Mesazhet hyrëse", search="Kërko", type="Shkruaj një mesazh…", bank="BANKA", friend="Elira",
               courier="Postë", lines=[
                   ("bank", "Kodi juaj i verifikimit është {otp}. Mos e ndani me askënd."),
                   ("bank", "Pagesa prej {amount} lekë u krye. Nr. reference {ref}. Gjendja {balance} lekë."),
                   ("bank", "PIN-i juaj i ri është {pin}. Ndryshojeni në hyrjen e parë."),
                   ("bank", "Fjalëkalimi i përkohshëm për e-banking: {pw}"),
                   ("courier", "Pakoja {ref2} mbërrin sot. Kodi i dorëzimit: {code}"),
                   ("friend", "Numri im i ri: {phone} Email: {mail}")]),
}


def sms_page(c, shot):
    """A telecom's web inbox of text messages: a bank's codes, a new PIN and a temporary password, a courier's
    pickup code, a friend's new number; the list of conversations with senders' short numbers beside it."""
    t = SMS[shot["lang"]]
    said = dict(otp=c.s("otp"), pin=c.s("pin"), pw=c.s("labelled"), code=c.s("door-code"), phone=c.s("intl-phone"), mail=c.s("email"),
                amount=f"{c.rng.randrange(10, 900)}.{c.rng.randrange(100):02}", balance=f"{c.rng.randrange(1000, 90000):,}.{c.rng.randrange(100):02}",
                ref=c.word("id", pick(c.rng, string.ascii_uppercase + string.digits, 12)), ref2=c.word("id", "PK" + pick(c.rng, string.digits, 10)))
    senders = {"bank": t["bank"], "courier": t["courier"], "friend": t["friend"]}
    msgs = "".join(f"<div class=m><div class=from>{senders[who]} · {c.local_date()} {8 + n}:{(n * 11) % 60:02}</div>{esc(line.format(**said))}</div>"
                   for n, (who, line) in enumerate(t["lines"]))
    convs = [(t["bank"], c.word("id", pick(c.rng, string.digits, 4))), (t["courier"], c.word("id", pick(c.rng, string.digits, 5))),
             (t["friend"], c.word("placeholder", "…")), ("Promo", c.word("id", pick(c.rng, string.digits, 3)))]
    side = "".join(f"<div class=conv><b>{esc(n)}</b> <span class=dim>{esc(s)}</span><br><span class=dim>{c.local_date()}</span></div>" for n, s in convs)
    extra = ("body{background:#f3f4f8} .app{display:flex;min-height:1000px} .side{width:300px;background:#fff;border-right:1px solid #dde}"
             " .conv{padding:12px 16px;border-bottom:1px solid #eef} .dim{color:#889;font-size:12px} .thread{flex:1;padding:16px 26px}"
             " .m{background:#fff;border-radius:14px;padding:10px 14px;margin:10px 0;max-width:720px;line-height:1.6;box-shadow:0 1px 3px #0001}"
             " .from{color:#557;font-size:12px} .in{border:1px solid #ccd;border-radius:20px;padding:9px 14px;color:#999;max-width:700px;background:#fff}"
             " .search{margin:10px 14px;border:1px solid #ccd;border-radius:16px;padding:6px 12px;color:#999}")
    body = (f"<header>{t['title']} · {c.uuid()}</header><div class=app><div class=side><div class=search>{t['search']}</div>"
            f"<div class=conv><b>{t['inbox']}</b></div>{side}</div><div class=thread>{msgs}<div class=in>{t['type']}</div>"
            f"<p class=dim>v{c.version()} · {c.hexes(16, 'id')}</p></div></div>")
    return heldout8.page(t["title"], body, shot, extra)


IOT = {"en": dict(title="IoT Hub · Devices", cols=["Device ID", "Status", "Authentication", "Primary key", "Last activity"], on="Online",
                  off="Offline", conn="Primary connection string", second="Secondary key", thumb="X.509 thumbprint", particle="Particle access token",
                  mqtt="MQTT bridge password", phone="On-call phone", mail="Alert e-mail", show="Show", twin="Twin etag", fw="Firmware"),
       "kk": dict(title="IoT хабы · Құрылғылар", cols=["Құрылғы ID", "Күйі", "Аутентификация", "Негізгі кілт", "Соңғы белсенділік"], on="Желіде",
                  off="Желіден тыс", conn="Негізгі қосылым жолы", second="Қосымша кілт", thumb="X.509 сертификат ізі",
                  particle="Particle қатынау токені", mqtt="MQTT көпір құпия сөзі", phone="Кезекші телефоны", mail="Ескерту поштасы",
                  show="Көрсету", twin="Twin etag", fw="Бағдарламалық жасақтама")}


def iot_page(c, shot):
    """A cloud console's device list with one key shown in the table and one device's connection string opened."""
    t = IOT[shot["lang"]]
    dark = shot["theme"] == "dark"
    hub = "hub-prod-" + c.rng.choice(["weu", "sea", "eus"])
    devices = [c.word("id", f"{n}-{c.rng.randrange(100, 999)}") for n in ("boiler", "meter", "gate", "pump")]
    keys = [c.s("azure-iot"), c.word("placeholder", "••••••••••••••••"), "X.509 CA", c.word("placeholder", "••••••••••••••••")]
    rows = "".join(f"<tr><td class=mono>{d}</td><td>{t['on'] if n % 3 else t['off']}</td><td>{'X.509' if n == 2 else 'SAS'}</td>"
                   f"<td class=mono>{esc(k)}</td><td>{c.local_date()}</td></tr>" for n, (d, k) in enumerate(zip(devices, keys)))
    conn = f"HostName={hub}.azure-devices.net;DeviceId={devices[1]};SharedAccessKey={c.s('azure-iot')}"
    detail = [(t["conn"], conn), (t["second"], c.word("placeholder", "•••••••••••••••••••••• " + t["show"])),
              (t["thumb"], c.word("digest", pick(c.rng, HEX.upper(), 40))), (t["twin"], c.word("id", "AAAAA" + pick(c.rng, ALNUM, 7) + "=")),
              (t["fw"], c.version()), (t["particle"], c.s("particle")), (t["mqtt"], c.s("word-password")),
              (t["phone"], c.s("intl-phone")), (t["mail"], c.s("email")), ("MAC", c.mac())]
    kv = "".join(f"<tr><th>{esc(k)}</th><td class=mono>{esc(v)}</td></tr>" for k, v in detail)
    bg, panel, fg, line = ("#1b1f24", "#252b33", "#dfe5ec", "#3a424d") if dark else ("#f5f6f8", "#fff", "#1f2328", "#dde1e6")
    extra = (f"body{{background:{bg};color:{fg}}} .card{{background:{panel};border:1px solid {line};border-radius:6px;padding:12px 18px;margin:14px 22px}}"
             f" td,th{{border-bottom:1px solid {line};padding:6px 14px 6px 0}} th{{color:#8a96a3;font-weight:normal;text-align:start}}"
             " .mono{word-break:break-all} nav{padding:8px 22px;color:#8a96a3}")
    body = (f"<header>{t['title']} · {hub} · {c.uuid()}</header><nav>Overview › {t['title']} › {devices[1]}</nav>"
            f"<div class=card><table><tr>{''.join(f'<th>{x}</th>' for x in t['cols'])}</tr>{rows}</table></div>"
            f"<div class=card><h3>{devices[1]}</h3><table>{kv}</table></div>")
    return heldout8.page(t["title"], body, shot, extra)


PAGES = {"support": support_page, "sms": sms_page, "iot": iot_page}


def page_html(shot, c):
    return heldout3.page_html(shot, c, PAGES)


# ---------------------------------------------------------------- Qt windows

POS = {"fil": dict(title="Setup ng POS terminal", head="Terminal: Tindahan ni Aling Nena – Kaha 2", merchant="Merchant ID", terminal="Terminal ID",
                   gw="Payment gateway", keys=[("SumUp API key", "sumup"), ("PayMongo secret key", "paymongo"), ("Xendit secret key", "xendit")],
                   public="PayMongo public key", manager="PIN ng manager", refund="PIN para sa refund", wifi="Password ng Wi-Fi",
                   support="Numero ng suporta", mail="Email para sa resibo", cols=["Kahero", "PIN", "Shift", "Huling login"],
                   names=["Nena", "Jun", "Bea"], shifts=["Umaga", "Hapon", "Gabi"], check="Ipakita ang mga susi",
                   note="Huling sync {d} · firmware {v}", buttons=["Kanselahin", "Subukan", "I-save"]),
       "af": dict(title="POS-terminaalopstelling", head="Terminaal: Koffiewinkel Stellenbosch – Kasregister 1", merchant="Handelaar-ID",
                  terminal="Terminaal-ID", gw="Betaalpoort", keys=[("SumUp API-sleutel", "sumup"), ("Stripe geheime sleutel", "stripe")],
                  public="Stripe publiseerbare sleutel", manager="Bestuurder-PIN", refund="Terugbetaling-PIN", wifi="Wi-Fi-wagwoord",
                  support="Ondersteuningsnommer", mail="E-pos vir kwitansies", cols=["Kassier", "PIN", "Skof", "Laaste aanmelding"],
                  names=["Pieter", "Annelie", "Thabo"], shifts=["Oggend", "Middag", "Aand"], check="Wys sleutels",
                  note="Laaste sinkronisering {d} · fermware {v}", buttons=["Kanselleer", "Toets", "Stoor"])}


def pos_setup(c):
    t = POS[c.country]
    r = heldout6.QtRows()
    r.head(t["head"])
    r.combo(t["gw"], t["keys"][0][0].split()[0])
    r.field(t["merchant"], c.word("id", "MID" + pick(c.rng, string.digits, 10)))
    r.field(t["terminal"], c.word("id", "T" + pick(c.rng, string.ascii_uppercase + string.digits, 7)))
    for label, row in t["keys"]:
        r.field(label, c.s(row))
    public = "pk_live_" + pick(c.rng, ALNUM, 24)
    r.field(t["public"], c.word("id", public))
    for label, value in [(t["manager"], c.s("pin")), (t["refund"], c.s("door-code")), (t["wifi"], c.s("word-password")),
                         (t["support"], c.s("intl-phone")), (t["mail"], c.s("email"))]:
        r.field(label, value)
    r.cells(t["cols"], bold=True)
    for name, shift in zip(t["names"], t["shifts"]):
        r.cells([name, c.s("pin"), shift, c.local_date()])
    r.check(t["check"])
    r.note(t["note"].format(d=c.local_date(), v=c.version()) + f" · {c.uuid()}")
    r.buttons(*t["buttons"])
    return t["title"], r


BACKUP = {"kk": dict(title="Сақтық көшірме баптаулары", head="Репозиторий: b2:vorn-backup:/office", kind="Репозиторий түрі", key_id="Кілт ID",
                     key="Қолданба кілті", pw="Репозиторий құпия сөзі", mail="Хабарлама поштасы", phone="Кезекші телефоны",
                     smtp="SMTP құпия сөзі", cols=["Снапшот", "Күні", "Хост", "Өлшемі"], check="Құпия сөзді көрсету",
                     note="Соңғы сәтті көшірме {d} · restic {v}", buttons=["Болдырмау", "Тексеру", "Сақтау"]),
          "am": dict(title="የመጠባበቂያ ቅንብሮች", head="ማከማቻ፦ b2:vorn-backup:/office", kind="የማከማቻ አይነት", key_id="የቁልፍ መታወቂያ",
                     key="የመተግበሪያ ቁልፍ", pw="የማከማቻ የይለፍ ቃል", mail="የማሳወቂያ ኢሜይል", phone="የተረኛ ስልክ",
                     smtp="SMTP የይለፍ ቃል", cols=["ቅጽበታዊ ቅጂ", "ቀን", "አስተናጋጅ", "መጠን"], check="የይለፍ ቃሉን አሳይ",
                     note="መጨረሻ የተሳካ ምትኬ {d} · restic {v}", buttons=["ሰርዝ", "ሞክር", "አስቀምጥ"])}


def backup_settings(c):
    t = BACKUP[c.country]
    r = heldout6.QtRows()
    r.head(t["head"])
    r.combo(t["kind"], "Backblaze B2")
    for label, value in [(t["key_id"], c.word("id", "005" + pick(c.rng, HEX, 22))), (t["key"], c.s("backblaze")), (t["pw"], c.s("word-password")),
                         (t["mail"], c.s("email")), (t["phone"], c.s("intl-phone")), (t["smtp"], c.s("app-password"))]:
        r.field(label, value)
    r.cells(t["cols"], bold=True)
    for host in ("nas-01", "laptop-buh", "db-02"):
        r.cells([c.hexes(8, "id"), c.local_date(), host, f"{c.rng.randrange(2, 900)}.{c.rng.randrange(10)} GiB"])
    r.check(t["check"])
    r.note(t["note"].format(d=c.local_date(), v=c.version()) + f" · SHA-256 {c.hexes(64, 'digest')}")
    r.buttons(*t["buttons"])
    return t["title"], r


heldout6.QT_SCENES.update({"pos": pos_setup, "backup": backup_settings})


# ---------------------------------------------------------------- the pictures

def shots():
    plan = []
    add = heldout3.adder(plan, font="Hermit")
    # Text-mode programs at 14 to 16 pixels, two pixels between letters, as heldout9 sets kitty.
    kt = dict(program="kitty", letsp=2)
    add("kitty-vault-af-hermit-15", "vault", font="Hermit", px=15, lang="af", screen=(1500, 1050), **kt)
    add("kitty-vault-sq-fantasque-16-light", "vault", font="Fantasque Sans Mono", px=16, lang="sq", theme="light", screen=(1700, 1150), **kt)
    add("kitty-vault-en-monoid-14", "vault", font="Monoid", px=14, lang="en", screen=(1700, 1000), **kt)
    add("kitty-creds-en-fantasque-14", "creds", font="Fantasque Sans Mono", px=14, lang="en", screen=(1700, 1050), **kt)
    add("kitty-creds-fil-monoid-15-light", "creds", font="Monoid", px=15, lang="fil", theme="light", screen=(1900, 1150), **kt)
    add("kitty-creds-af-hermit-16", "creds", font="Hermit", px=16, lang="af", screen=(1800, 1200), **kt)
    add("kitty-redis-kk-hermit-15", "redis", font="Hermit", px=15, lang="kk", screen=(1650, 1000), **kt)
    add("kitty-redis-az-fantasque-15-light", "redis", font="Fantasque Sans Mono", px=15, lang="az", theme="light", screen=(1600, 1000), **kt)
    add("clean-kitty-vault-sq-hermit-15", "vault", clean=True, font="Hermit", px=15, lang="sq", screen=(1500, 1050), **kt)
    add("clean-kitty-redis-fil-league-15-light", "redis", clean=True, font="League Mono", px=15, lang="fil", theme="light", screen=(1700, 1000), **kt)
    pages = dict(program="chromium", screen=(1440, 1000))
    add("page-support-fil-1x", "support", font="Andika", mono="Hermit", lang="fil", theme="light", **pages)
    add("page-support-fil-1.3x", "support", scale=1.3, font="Comic Neue", mono="League Mono", lang="fil", theme="light", **pages)
    add("page-support-ur-1x", "support", font="Noto Nastaliq Urdu", mono="Monoid", lang="ur", theme="light", **dict(pages, screen=(1440, 1200)))
    add("page-support-ur-1.25x", "support", scale=1.25, font="Amiri", mono="Hermit", lang="ur", theme="light", **pages)
    add("page-support-az-1.1x", "support", scale=1.1, font="Noto Serif", mono="Fantasque Sans Mono", lang="az", theme="light", **pages)
    add("page-sms-km-1x", "sms", font="Khmer OS", mono="Hermit", lang="km", theme="light", **pages)
    add("page-sms-km-1.2x", "sms", scale=1.2, font="Noto Serif Khmer", mono="League Mono", lang="km", theme="light", **pages)
    add("page-sms-am-1.1x", "sms", scale=1.1, font="Noto Sans Ethiopic", mono="Monoid", lang="am", theme="light", **pages)
    add("page-sms-sq-1.3x", "sms", scale=1.3, font="Andika", mono="Fantasque Sans Mono", lang="sq", theme="light", **pages)
    add("page-iot-en-dark-1x", "iot", font="Comic Neue", mono="Fantasque Sans Mono", lang="en", **dict(pages, screen=(1500, 1000)))
    add("page-iot-kk-1.25x", "iot", scale=1.25, font="Noto Sans", mono="Hermit", lang="kk", theme="light", **dict(pages, screen=(1500, 1000)))
    add("page-iot-en-light-0.9x", "iot", scale=0.9, font="Andika", mono="Monoid", lang="en", theme="light", **dict(pages, screen=(1700, 1000)))
    add("clean-page-support-az-1x", "support", clean=True, font="Andika", mono="Hermit", lang="az", theme="light", **pages)
    add("clean-page-sms-sq-1x", "sms", clean=True, font="Noto Serif", mono="League Mono", lang="sq", theme="light", **pages)
    qt = dict(program="qt", screen=(1100, 820))
    add("qt-pos-fil-light", "pos", font="Andika", px=14, lang="fil", theme="light", **qt)
    add("qt-pos-af-dark-1.5x", "pos", font="Comic Neue", px=13, scale=1.5, lang="af", **dict(qt, screen=(1000, 700)))
    add("qt-pos-af-light-1.25x", "pos", font="Noto Serif", px=14, scale=1.25, lang="af", theme="light", **dict(qt, screen=(1100, 760)))
    add("qt-backup-kk-light", "backup", font="Noto Sans", px=14, lang="kk", theme="light", **dict(qt, screen=(1100, 640)))
    add("qt-backup-am-dark-1.25x", "backup", font="Noto Sans Ethiopic", px=14, scale=1.25, lang="am", **dict(qt, screen=(1000, 600)))
    add("clean-qt-backup-am-light", "backup", clean=True, font="Noto Serif Ethiopic", px=14, lang="am", theme="light", **dict(qt, screen=(1100, 640)))
    return plan


builder = heldout6.builder_for(page_html)


if __name__ == "__main__":
    sys.exit(corpus.main(shots, functools.partial(heldout3.build_one, content=Content, build=builder)))
