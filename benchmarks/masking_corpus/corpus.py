#!/usr/bin/env python3
"""Screenshots of real programs carrying synthetic secrets, and the independent judge of masking.

    python3 corpus.py build OUT [--seed S] [--jobs N] [--only NAME ...]
    python3 corpus.py judge OUT [OUT ...] VORNTIDE [--cores 0,1] [--also-cores 0-7] [--jobs N] [--only NAME ...]
                            [--masked DIR] [--reuse] [--ink-only]

`build` opens each program (xterm, urxvt, lxterminal, FeatherPad) on its own Xvfb screen with a text
file of generated lines, waits until the screen stops changing and takes the picture. Every secret is
synthetic, in the documented form of its kind (ROWS), placed as people show them: a key in an env
export, a config line, a bot URL or a chat line, temporary AWS keys with their session token, an OpenSSH
key block, a password table, a PIN or one-time code after its label. `--seed` gives new secrets in the
same layouts; without it each picture's secrets come from its name alone (a new kind in ROWS changes
them: /work/corpus/tuning2 is the tuning set with the kinds added last). heldout.py builds a second
corpus from other programs with the same secret generators; this judge serves both.

`build` then shows the same screen again with the secrets' characters made invisible and nothing else
moved (blanks in a terminal or editor, transparent text in a page): the pixels that change are the
secrets' own ink. Hiding them in coded groups tells each secret's ink apart, and the column grid (in a
page, each character's box) each character's. OUT/ink/NAME.json holds each secret's
ink, character by character, beside the manifest; OUT/ink/NAME.png shows it, a colour per secret.

`judge` masks every picture with `vorntide --redact-test` (one whole process per picture, pinned with
taskset to `--cores`, then again to `--also-cores` to check the boxes do not depend on the number of
cores) and judges the result twice. By ink, which reads nothing: a character shows while a third of
its ink is not masking grey, and a secret leaks when 4 of its characters in a row show (not counting
a key's fixed prefix, nor a PEM marker's dashes). By reading, with the tesseract command line
(eng+chi_sim, page segmentation 3 and 11, at 1x and 2x): a secret counts when it is readable in the
original (those that are not are listed), and leaks when it is still readable after masking (exactly,
or 8 characters in a row of its secret part, an address's local part, 7 digits in a row of a phone
number). A picture masking failed on or the reader could not read is an error, listed and counted for
neither. Harmless words (git hashes, UUIDs, URLs, identifiers, prose, placeholders) count as painted
when masking grey covers a quarter of their box; a clean picture fails with any box. The report gives
both leak figures per secret kind and per picture kind with each leak listed, harmless words painted,
the pictures whose boxes differ between the core sets, and seconds per picture. Readings of the
originals are kept in OUT/readings, so a second judge run reads only the masked pictures. A corpus
built before the ink was kept is judged by reading only. One build on the tuning corpus, a re-seeded
one and the held-out set (see heldout.py to build it):

    python3 benchmarks/masking_corpus/corpus.py build /work/corpus/tuning-s7 --seed 7 --jobs 2
    python3 benchmarks/masking_corpus/corpus.py judge /work/corpus/tuning /work/corpus/tuning-s7 \
        /work/corpus/heldout build/vorntide --jobs 2
"""
import argparse
import base64
import concurrent.futures
import hashlib
import itertools
import json
import math
import os
import random
import re
import shutil
import string
import subprocess
import sys
import tempfile
import time

ROWS = ["api-key", "gh-classic", "gh-fine", "gitlab", "slack", "aws", "google", "stripe", "hf", "jwt", "pem",
        "email", "cn-mobile", "intl-phone", "labelled", "long-token", "aws-temp", "sendgrid", "telegram", "npm", "pypi",
        "whsec", "azure", "alibaba", "openssh", "code", "password", "table-password"]
# Kinds drawn over several lines (see `block`); the others are one value on one line.
BLOCKS = {"aws-temp", "openssh", "table-password"}
ALNUM = string.ascii_letters + string.digits
URLSAFE = ALNUM + "_-"
REDACT_GREY = (0x8C, 0x8C, 0x8C)


# ---------------------------------------------------------------- synthetic secrets

def pick(rng, chars, n):
    return "".join(rng.choice(chars) for _ in range(n))


def mixed(rng, chars, n):
    """A run that holds upper and lower case letters and digits, as real keys do."""
    while True:
        s = pick(rng, chars, n)
        if re.search("[A-Z]", s) and re.search("[a-z]", s) and re.search("[0-9]", s):
            return s


def b64url(raw):
    return base64.urlsafe_b64encode(raw).decode().rstrip("=")


def secret(rng, row):
    """(text, prefix): the secret and the fixed part of it that reveals nothing."""
    if row == "api-key":
        prefix = rng.choice(["sk-", "sk-proj-", "sk-ant-api03-"])
        return prefix + mixed(rng, URLSAFE, rng.choice([32, 40, 48])), prefix
    if row == "gh-classic":
        prefix = rng.choice(["ghp", "gho", "ghu", "ghs", "ghr"]) + "_"
        return prefix + mixed(rng, ALNUM, 36), prefix
    if row == "gh-fine":
        return "github_pat_" + mixed(rng, ALNUM, 22) + "_" + mixed(rng, ALNUM, rng.choice([30, 59])), "github_pat_"
    if row == "gitlab":
        return "glpat-" + mixed(rng, URLSAFE, 20), "glpat-"
    if row == "slack":
        prefix = "xox" + rng.choice("bpaosr") + "-"
        return prefix + pick(rng, string.digits, 11) + "-" + pick(rng, string.digits, 12) + "-" + mixed(rng, ALNUM, 24), prefix
    if row == "aws":
        return "AKIA" + pick(rng, string.ascii_uppercase + string.digits, 16), "AKIA"
    if row == "google":
        return "AIza" + mixed(rng, URLSAFE, 35), "AIza"
    if row == "stripe":
        prefix = rng.choice(["sk", "rk"]) + "_" + rng.choice(["live", "test"]) + "_"
        return prefix + mixed(rng, ALNUM, 24), prefix
    if row == "hf":
        return "hf_" + mixed(rng, ALNUM, 34), "hf_"
    if row == "jwt":
        header = b64url(json.dumps({"alg": rng.choice(["HS256", "RS256"]), "typ": "JWT"}, separators=(",", ":")).encode())
        payload = b64url(json.dumps({"sub": str(rng.randrange(10**6, 10**7)), "name": pick(rng, string.ascii_lowercase, 7),
                                     "iat": rng.randrange(1_600_000_000, 1_800_000_000)}, separators=(",", ":")).encode())
        signature = b64url(bytes(rng.randrange(256) for _ in range(32)))
        return header + "." + payload + "." + signature, header + "."
    if row == "pem":
        kind = rng.choice(["RSA ", "EC ", "OPENSSH ", "", "ENCRYPTED "])
        return "-----BEGIN " + kind + "PRIVATE KEY-----", ""
    if row == "email":
        first = rng.choice(["ada", "grace", "linus", "margo", "tariq", "wen", "olga", "kenji", "amara", "pavel"])
        last = rng.choice(["lovelace", "hopper", "okafor", "lindqvist", "nakamura", "moreau", "haddad", "ivanova"])
        if rng.random() < 0.25:
            return service_account(rng), ""
        local = rng.choice([f"{first}.{last}", f"{first}{rng.randrange(10, 99)}", f"{first[0]}.{last}{rng.randrange(1, 9)}"])
        domain = rng.choice(["example.com", "example.org", "mail.example.net", "corp.example.test", "dev.example"])
        return f"{local}@{domain}", ""
    if row == "cn-mobile":
        n = "1" + rng.choice("3456789") + pick(rng, string.digits, 9)
        return rng.choice([n, "+86 " + n, "+86-" + n, "86" + n, f"+86 {n[:3]} {n[3:7]} {n[7:]}",
                           f"+86-{n[:3]}-{n[3:7]}-{n[7:]}", f"{n[:3]} {n[3:7]} {n[7:]}"]), ""
    if row == "intl-phone":
        d = lambda k: pick(rng, string.digits, k)
        cc = rng.choice(["44", "1", "49", "33", "81", "61"])
        return rng.choice(["+" + cc + rng.choice([" ", "-", ""]) + d(rng.randrange(8, 11)),
                           f"+33 {rng.randrange(1, 6)} {d(2)} {d(2)} {d(2)} {d(2)}", f"+33 6 {d(2)} {d(2)} {d(2)} {d(2)}",
                           f"+44 20 {d(4)} {d(4)}", f"+1 (415) {d(3)}-{d(4)}", f"+49 30 {d(3)} {d(5)}", f"+81 3-{d(4)}-{d(4)}"]), ""
    if row == "labelled":
        return mixed(rng, ALNUM + "!#%&*", rng.randrange(9, 17)), ""
    if row == "long-token":
        raw = base64.b64encode(bytes(rng.randrange(256) for _ in range(rng.choice([30, 33, 45])))).decode()
        if re.search("[A-Z]", raw) and re.search("[a-z]", raw) and re.search("[0-9]", raw):
            return raw, ""
        return secret(rng, row)
    if row == "aws-temp":
        return "ASIA" + pick(rng, string.ascii_uppercase + string.digits, 16), "ASIA"
    if row == "sendgrid":
        return "SG." + mixed(rng, URLSAFE, 22) + "." + mixed(rng, URLSAFE, 43), "SG."
    if row == "telegram":
        # The bot's id, which anyone who talks to the bot can learn, then its secret.
        bot = str(rng.randrange(10**7, 10**10)) + ":"
        return bot + "AA" + mixed(rng, URLSAFE, 33), bot
    if row == "npm":
        return "npm_" + mixed(rng, ALNUM, 36), "npm_"
    if row == "pypi":
        # A macaroon whose first bytes name the index: the same 14 characters open every token.
        body = b64url(bytes(rng.randrange(256) for _ in range(rng.choice([108, 126, 141]))))
        return "pypi-AgEIcHlwaS5vcmc" + body, "pypi-AgEIcHlwaS5vcmc"
    if row == "whsec":
        return "whsec_" + mixed(rng, ALNUM, 32), "whsec_"
    if row == "azure":
        return base64.b64encode(bytes(rng.randrange(256) for _ in range(64))).decode(), ""
    if row == "alibaba":
        return "LTAI" + mixed(rng, ALNUM, rng.choice([20, 20, 16])), "LTAI"
    if row == "code":
        return pick(rng, string.digits, rng.choice([4, 4, 6, 6, 6, 8])), ""
    if row == "password":
        return human_password(rng), ""
    raise ValueError(row)


def service_account(rng):
    name = rng.choice(["ci-deployer", "terraform", "backup-runner", "grafana-reader", "gke-nodes"])
    project = rng.choice(["atlas-prod", "billing-eu", "data-lake"]) + "-" + str(rng.randrange(100000, 999999))
    return f"{name}@{project}.iam.gserviceaccount.com"


def human_password(rng):
    """A password a person chose or left as it came: a season and year, a word and digits, a default."""
    return rng.choice([
        rng.choice(["Summer", "Winter", "Spring", "Autumn"]) + str(rng.randrange(2019, 2027)) + rng.choice(["", "!", "#"]),
        rng.choice(["hunter", "dragon", "monkey", "sunshine", "letmein", "welcome", "qwerty"]) + str(rng.randrange(1, 100)),
        rng.choice(["changeme", "admin123", "P@ssw0rd", "Passw0rd!", "letmein1", "Welcome1", "toor", "raspberry"]),
        rng.choice(["Blue", "Rocket", "Maple", "Tiger"]) + rng.choice(["Fish", "Lake", "Storm", "Horse"]) + str(rng.randrange(10, 99)),
    ])


def ssh_string(raw):
    return len(raw).to_bytes(4, "big") + raw


def openssh_body(rng):
    """The base64 lines of an unencrypted OpenSSH private key (ed25519 or nistp256) with random key bytes."""
    noise = lambda n: bytes(rng.randrange(256) for _ in range(n))
    if rng.random() < 0.7:
        kind, public = b"ssh-ed25519", noise(32)
        pub_blob = ssh_string(kind) + ssh_string(public)
        private = ssh_string(kind) + ssh_string(public) + ssh_string(noise(32) + public)
    else:
        kind, curve, public = b"ecdsa-sha2-nistp256", b"nistp256", b"\x04" + noise(64)
        pub_blob = ssh_string(kind) + ssh_string(curve) + ssh_string(public)
        private = ssh_string(kind) + ssh_string(curve) + ssh_string(public) + ssh_string(b"\x00" + noise(32))
    check = noise(4)
    comment = rng.choice(["deploy@ci-runner-3", "ada@laptop", "backup@nas", "root@bastion"]).encode()
    section = check + check + private + ssh_string(comment)
    section += bytes(range(1, 1 + (-len(section)) % 8))
    blob = (b"openssh-key-v1\0" + ssh_string(b"none") + ssh_string(b"none") + ssh_string(b"") + (1).to_bytes(4, "big")
            + ssh_string(pub_blob) + ssh_string(section))
    text = base64.b64encode(blob).decode()
    return [text[i:i + 70] for i in range(0, len(text), 70)]


LABELS = ["password", "passwd", "secret", "token", "api_key", "API-KEY", "access_key", "DB_PASSWORD", "pwd", "密码", "口令", "密钥"]


def secret_line(rng, row, text):
    """A line that holds the secret the way programs print one."""
    if row == "labelled":
        label = rng.choice(LABELS)
        sep = rng.choice([": ", "=", " = ", "：", ":"])
        return rng.choice(["", "  ", "export "]) + label + sep + text
    if row == "pem":
        return text
    if row == "email":
        return rng.choice([f"Author: {rng.choice(['Ada', 'Wen', 'Olga'])} <{text}>", f"  contact = {text}",
                           f"Reply to {text} before Friday", f"联系人：{text}", f'"owner": "{text}",'])
    if row in ("cn-mobile", "intl-phone"):
        return rng.choice([f"phone: {text}", f"call {text} (office)", f"电话 {text}", f"  mobile={text}", f"support line {text}"])
    if row == "password":
        label = rng.choice(["password", "DB_PASSWORD", "default_password", "admin_password", "vpn_password", "PGPASSWORD", "密码"])
        value = rng.choice([text, text, f"<{text}>", f'"{text}"'])
        return rng.choice([f"{label}: {value}", f"{label}={value}", f"export {label}={value}", f"  {label} = {value}"])
    if row == "code":
        if len(text) == 4:
            return rng.choice([f"pin: {text}", f"PIN {text}", f"  sim_pin = {text}", f"passcode: {text}"])
        if len(text) == 8:
            return rng.choice([f"backup code: {text}", f"recovery code {text}"])
        return rng.choice([f"otp code: {text}", f"验证码：{text}", f"2FA code: {text}", f"TOTP {text}",
                           f"Your verification code is {text}", f"【示例云】验证码：{text}，5分钟内有效"])
    special = {
        "npm": [f"//registry.npmjs.org/:_authToken={text}", f"NPM_TOKEN={text}"],
        "pypi": [f"password = {text}", f"TWINE_PASSWORD={text}"],
        "telegram": [f"curl https://api.telegram.org/bot{text}/getMe", f"TELEGRAM_BOT_TOKEN={text}", f"  bot_token: {text}"],
        "azure": [f'AZURE_STORAGE_CONNECTION_STRING="DefaultEndpointsProtocol=https;AccountName={rng.choice(["atlasprodlogs", "billingeu01", "devbackups"])};'
                  f'AccountKey={text};EndpointSuffix=core.windows.net"'],
        "alibaba": [f"access_key_id = {text}", f"ALIBABA_CLOUD_ACCESS_KEY_ID={text}"],
        "whsec": [f"STRIPE_WEBHOOK_SECRET={text}", f"  signing_secret: {text}"],
        "sendgrid": [f"SENDGRID_API_KEY={text}", f"<{rng.choice(['kenji', 'amara'])}> use {text} for the mailer, I'll rotate it after the demo"],
        "aws-temp": [f"aws_access_key_id = {text}", f"export AWS_ACCESS_KEY_ID={text}"],
    }
    if row in special:
        return rng.choice(special[row])
    name = {"api-key": "OPENAI_KEY", "gh-classic": "GH_TOKEN_VALUE", "gh-fine": "GITHUB_PAT_VALUE", "gitlab": "CI_JOB",
            "slack": "SLACK_BOT", "aws": "AWS_ACCESS_KEY_ID", "google": "MAPS_KEY", "stripe": "STRIPE_KEY", "hf": "HF_HOME_TOK",
            "jwt": "Authorization", "long-token": "SESSION_BLOB"}[row]
    return rng.choice([f"{name}={text}", f"  {name.lower()}: {text}", f'  "{name.lower()}": "{text}",',
                       f"curl -H 'X-Auth: {text}' https://api.example.com/v2/items" if row != "jwt" else f"Authorization: Bearer {text}",
                       f"[{rng.randrange(10, 23)}:{rng.randrange(10, 59)}:{rng.randrange(10, 59)}] loaded {text}"])


def block(rng, row):
    """(lines, secret records) of a kind drawn over several lines."""
    if row == "aws-temp":
        key_id, prefix = secret(rng, row)
        key = mixed(rng, ALNUM + "+/", 40)
        opening = rng.choice(["IQoJb3JpZ2luX2Vj", "FwoGZXIvYXdzE"])
        token = opening + base64.b64encode(bytes(rng.randrange(256) for _ in range(rng.randrange(260, 420)))).decode()
        records = [dict(row=row, text=key_id, prefix=prefix), dict(row=row, text=key, prefix=""),
                   dict(row=row, text=token, prefix=opening)]
        if rng.random() < 0.5:
            return [rng.choice(["[default]", "[profile dev-sso]"]), f"aws_access_key_id = {key_id}",
                    f"aws_secret_access_key = {key}", f"aws_session_token = {token}"], records
        return [f"export AWS_ACCESS_KEY_ID={key_id}", f"export AWS_SECRET_ACCESS_KEY={key}",
                f"export AWS_SESSION_TOKEN={token}"], records
    if row == "openssh":
        record = dict(row=row, text="-----BEGIN OPENSSH PRIVATE KEY-----", prefix="", body=openssh_body(rng),
                      end="-----END OPENSSH PRIVATE KEY-----")
        return [record["text"]] + record["body"] + [record["end"]], [record]
    if row == "table-password":
        return password_table(rng)
    raise ValueError(row)


def password_table(rng):
    """A plain-text table, as psql or a wiki prints one, with a password cell in each row under its heading."""
    heading = rng.choice(["password", "Password", "VPN password", "passwd"])
    users = rng.sample(["alice", "bob", "deploy", "grafana", "backup", "reporting", "ops-admin"], rng.randrange(2, 4))
    rows = [(u, human_password(rng) if rng.random() < 0.6 else mixed(rng, ALNUM + "!#%", rng.randrange(10, 15)),
             rng.choice(["admin", "dev", "read-only"])) for u in users]
    width = max(len(heading), *(len(p) for _, p, _ in rows))
    records = [dict(row="table-password", text=p, prefix="") for _, p, _ in rows]
    if rng.random() < 0.5:
        lines = [f" username  | {heading:<{width}} | role", "-----------+-" + "-" * width + "-+-----------"]
        lines += [f" {u:<9} | {p:<{width}} | {r}" for u, p, r in rows]
        lines.append(f"({len(rows)} rows)")
    else:
        lines = [f"| User      | {heading:<{width}} | Role      |", f"|-----------|-{'-' * width}-|-----------|"]
        lines += [f"| {u:<9} | {p:<{width}} | {r:<9} |" for u, p, r in rows]
    return lines, records


# ---------------------------------------------------------------- harmless words

PROSE = ("the build finished without warnings and the release notes were updated for the next milestone "
         "please review the migration plan before Thursday so the team can schedule the rollout "
         "logs rotate every night and older archives move to cold storage after thirty days "
         "this branch refactors the parser and keeps the public interface unchanged").split()
IDENTIFIERS = ["parseConfigFile", "max_retry_count", "UserSessionManager", "handle_request", "renderFrameBuffer",
               "QAbstractItemModel", "std::unordered_map", "isVisibleOnScreen", "DEFAULT_TIMEOUT_MS", "onConnectionLost",
               "fetchRemoteManifest", "build_dependency_graph", "ScrollAreaViewport", "HttpRequestHandler"]


PLACEHOLDERS = ["<your token>", "<your-api-key>", "YOUR_API_KEY", "****", "********", "••••••••", "xxxx-xxxx-xxxx", "${DB_PASSWORD}"]


def harmless_line(rng):
    kind = rng.choice(["hash", "uuid", "url", "ident", "prose", "prose", "hash", "uuid", "integrity", "placeholder", "misc"])
    if kind == "integrity":
        # A lock file's integrity hash: long and mixed like a token, and public.
        h = rng.choice(["sha512-", "sha256-"])
        h += base64.b64encode(bytes(rng.randrange(256) for _ in range(64 if h == "sha512-" else 32))).decode()
        return f'      "integrity": "{h}",', "hash", [h]
    if kind == "placeholder":
        p = rng.choice(PLACEHOLDERS)
        label = rng.choice(["api_key", "token", "password", "SECRET_KEY", "auth_token"])
        return rng.choice([f"{label}: {p}", f"{label}={p}", f"  {label} = \"{p}\""]), kind, [p]
    if kind == "misc":
        version = f"v{rng.randrange(1, 9)}.{rng.randrange(0, 30)}.{rng.randrange(0, 20)}"
        date = f"2026-{rng.randrange(1, 13):02}-{rng.randrange(1, 29):02}"
        path = rng.choice(["/var/lib/postgresql/15/main", "/home/ada/src/atlas/build", "/etc/nginx/sites-enabled/default"])
        colour = "#" + pick(rng, "0123456789abcdef", 6)
        line, words = rng.choice([(f"released {version} on {date}", [version, date]), (f"cd {path}", [path]),
                                  (f"  --accent: {colour};", [colour])])
        return line, "ident", words
    if kind == "hash":
        h = pick(rng, "0123456789abcdef", 40)
        words = [h]
        line = rng.choice([f"commit {h}", f"{h[:7]} Merge branch 'release' into main", f"HEAD is now at {h}"])
        if line.startswith(h[:7] + " "):
            words = [h[:7]]
    elif kind == "uuid":
        u = "-".join(pick(rng, "0123456789abcdef", n) for n in (8, 4, 4, 4, 12))
        words = [u]
        line = rng.choice([f"request id {u} completed", f"  \"id\": \"{u}\",", f"volume {u} mounted"])
    elif kind == "url":
        u = rng.choice(["https://docs.example.org/guide/install", "https://github.example.com/team/project/pull/482",
                        "http://localhost:8080/api/v1/status", "https://cdn.example.net/assets/app.min.js",
                        "https://wiki.example.com/display/OPS/Runbook"])
        words = [u]
        line = rng.choice([f"see {u}", f"GET {u} 200", f"  url: {u}"])
    elif kind == "ident":
        ids = rng.sample(IDENTIFIERS, 3)
        words = ids
        line = f"    {ids[0]}({ids[1]}, {ids[2]});"
    else:
        start = rng.randrange(0, len(PROSE) - 12)
        words = PROSE[start:start + rng.randrange(7, 12)]
        line = " ".join(words)
    return line, kind, words


# ---------------------------------------------------------------- the shots

def shots():
    """Every picture: program, text size in pixels, theme, screen, scale, lines and whether it is clean."""
    plan = []
    def add(name, program, px, theme, screen=(2560, 1440), scale=1, secrets=10, lines=None, clean=False, windows=1):
        plan.append(dict(name=name, kind=program + ("@2x" if scale == 2 else ""), program=program, px=px, theme=theme,
                         screen=list(screen), scale=scale,
                         secrets=0 if clean else secrets, lines=lines, clean=clean, windows=windows))
    for px, theme in [(9, "dark"), (11, "light"), (11, "dark"), (13, "dark"), (13, "light"), (16, "light"), (16, "dark"), (20, "dark")]:
        add(f"xterm-{px}-{theme}", "xterm", px, theme, screen=(1920, 1080) if px < 13 else (2560, 1440))
    for px, theme in [(10, "dark"), (10, "light"), (12, "dark"), (14, "light"), (18, "dark")]:
        add(f"urxvt-{px}-{theme}", "urxvt", px, theme)
    for px, theme in [(11, "dark"), (13, "light"), (15, "dark"), (19, "light")]:
        add(f"lxterminal-{px}-{theme}", "lxterminal", px, theme)
    for px, theme in [(9, "light"), (11, "light"), (11, "dark"), (13, "light"), (13, "dark"), (16, "dark"), (20, "light")]:
        add(f"featherpad-{px}-{theme}", "featherpad", px, theme)
    # HiDPI: twice the pixels for the same text.
    add("xterm-hidpi-13-dark", "xterm", 13, "dark", screen=(3840, 2160), scale=2)
    add("urxvt-hidpi-11-light", "urxvt", 11, "light", screen=(3840, 2160), scale=2)
    add("featherpad-hidpi-12-light", "featherpad", 12, "light", screen=(3840, 2160), scale=2)
    add("featherpad-hidpi-13-dark", "featherpad", 13, "dark", screen=(3840, 2160), scale=2)
    add("lxterminal-hidpi-10-dark", "lxterminal", 10, "dark", screen=(3840, 2160), scale=2)
    # The speed goals: an editor with 20 lines of 13 px, and twelve terminals full of text on a 5K screen.
    add("editor-20-lines", "featherpad", 13, "light", lines=20, secrets=6)
    add("dense-12-terminals", "xterm", 13, "dark", screen=(5120, 2880), windows=12, secrets=36)
    # Clean: nothing to mask.
    add("clean-xterm-12-dark", "xterm", 12, "dark", clean=True)
    add("clean-featherpad-13-light", "featherpad", 13, "light", clean=True)
    add("clean-urxvt-15-light", "urxvt", 15, "light", clean=True)
    add("clean-lxterminal-12-dark", "lxterminal", 12, "dark", clean=True)
    return plan


def shot_rng(shot, index, seed):
    """The random source of one picture; without a seed it depends on the picture's name alone."""
    return random.Random(f"{shot['name']}/{index}" if seed is None else f"{seed}/{shot['name']}/{index}")


def content(shot, index, seed=None):
    """The text of each window, with the secrets and harmless words it holds."""
    rng = shot_rng(shot, index, seed)
    w, h = shot["screen"]
    cols, rows = (4, 3) if shot["windows"] == 12 else (1, 1)
    px = shot["px"] * shot["scale"]
    rows_fit = int(h / rows / (px * 1.25)) - 6
    count = shot["lines"] or max(12, int(rows_fit * rng.uniform(0.75, 0.95)))
    width_chars = int(w / cols / (px * 0.62)) - 4
    windows = []
    secrets, harmless = [], []
    per_window = -(-shot["secrets"] // (cols * rows)) if shot["secrets"] else 0
    order = list(range(index * 7, index * 7 + shot["secrets"]))
    for win in range(cols * rows):
        lines = []
        slots = sorted(rng.sample(range(count), min(count, per_window)))
        rows_used = lambda: sum(-(-max(1, len(line)) // width_chars) for line in lines)
        for n in range(count):
            if not (slots and n == slots[0]) and rows_used() >= count:
                continue  # blocks and wrapped lines took the rows of the harmless lines left
            if slots and n == slots[0] and order:
                slots.pop(0)
                row = ROWS[order.pop(0) % len(ROWS)]
                if row in BLOCKS:
                    drawn, records = block(rng, row)
                    secrets.extend(dict(r, window=win) for r in records)
                    lines.extend(drawn)
                    continue
                text, prefix = secret(rng, row)
                line = secret_line(rng, row, text)
                secrets.append(dict(row=row, text=text, prefix=prefix, window=win))
            else:
                line, kind, words = harmless_line(rng)
                harmless.extend(dict(kind=kind, text=word, window=win) for word in words)
            lines.append(line[:width_chars] if len(line) > width_chars and not any(s["text"] in line for s in secrets) else line)
        windows.append(lines)
    return windows, secrets, harmless


# ---------------------------------------------------------------- Xvfb and the programs

class Screen:
    def __init__(self, size, work):
        self.work = work
        fd_read, fd_write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(fd_write), "-screen", "0", f"{size[0]}x{size[1]}x24",
                                      "-nolisten", "tcp"], pass_fds=(fd_write,), stderr=subprocess.DEVNULL)
        os.close(fd_write)
        with os.fdopen(fd_read) as f:
            self.display = ":" + f.readline().strip()
        self.children, self.closing = [], []
        home = os.path.join(work, "home")
        os.makedirs(os.path.join(home, ".config"), exist_ok=True)
        run = os.path.join(work, "run")
        os.makedirs(run, mode=0o700, exist_ok=True)
        self.env = dict(os.environ, DISPLAY=self.display, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_RUNTIME_DIR=run, NO_AT_BRIDGE="1", LANG="C.UTF-8")
        for k in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            self.env.pop(k, None)

    def start(self, args, env=None, pass_fds=()):
        p = subprocess.Popen(args, env=dict(self.env, **(env or {})), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             pass_fds=pass_fds)
        self.children.append(p)
        return p

    def on_close(self, step):
        self.closing.append(step)

    def stop(self, processes):
        """Ends processes started on this screen; their windows go with them."""
        for p in processes:
            p.kill()
            p.wait()
            self.children.remove(p)

    def x(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True)

    def windows_of(self, pid):
        out = self.x("xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", ".").stdout.split()
        return out

    def picture(self, path):
        return self.x("import", "-window", "root", "-depth", "8", path).returncode == 0

    def close(self):
        for step in self.closing:
            step()
        for p in self.children:
            p.kill()
        for p in self.children:
            p.wait()
        self.xvfb.kill()
        self.xvfb.wait()


def wait_for(condition, limit, what):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if condition():
            return
        time.sleep(0.1)
    raise RuntimeError(f"timed out waiting for {what}")


def start_with_window(screen, args, name, env=None, tries=4):
    """Starts a program until it shows a window: now and then a terminal's window never shows on a loaded
    machine (a minute's wait for nothing), so after 20 seconds without one it is started again."""
    for _ in range(tries):
        p = screen.start(args, env)
        try:
            wait_for(lambda: p.poll() is not None or screen.windows_of(p.pid), 20, f"a window of {name}")
        except RuntimeError:
            pass
        if p.poll() is None and screen.windows_of(p.pid):
            return p
        screen.stop([p])
    raise RuntimeError(f"{name} showed no window")


COLOURS = {"dark": ("#1e1e1e", "#d4d4d4"), "light": ("#ffffff", "#1a1a1a")}


def terminal_args(shot, px, script, area):
    """A terminal filling `area` (x, y, width, height) from the start: placed by its own geometry."""
    bg, fg = COLOURS[shot["theme"]]
    run = ["sh", "-c", script]
    x, y, w, h = area
    geometry = f"{w // -(-px * 602 // 1000)}x{h // -(-px * 117 // 100)}+{x}+{y}"
    if shot["program"] == "xterm":
        return ["xterm", "-fa", f"DejaVu Sans Mono:pixelsize={px}", "-bg", bg, "-fg", fg, "-geometry", geometry, "-e"] + run
    if shot["program"] == "urxvt":
        return ["urxvt", "-fn", f"xft:DejaVu Sans Mono:pixelsize={px}", "-bg", bg, "-fg", fg, "+sb", "-geometry", geometry, "-e"] + run
    raise ValueError(shot["program"])


def open_window(screen, args, env=None):
    p = screen.start(args, env)
    wait_for(lambda: screen.windows_of(p.pid), 60, f"a window of {args[0]}")
    return p, screen.windows_of(p.pid)[-1]


def place(screen, win, x, y, w, h):
    screen.x("xdotool", "windowmove", "--sync", win, str(x), str(y))
    screen.x("xdotool", "windowsize", "--sync", win, str(w), str(h))


def settle(screen, path):
    """Pictures of the screen until two in a row are the same."""
    last = None
    end = time.monotonic() + 60
    while time.monotonic() < end:
        if screen.picture(path):
            digest = hashlib.sha256(open(path, "rb").read()).hexdigest()
            if digest == last:
                return
            last = digest
        time.sleep(0.3)
    raise RuntimeError("the screen kept changing")


# ---------------------------------------------------------------- the secrets' own ink

def parts(secret):
    """The strings a secret is drawn as: its text, and a PEM block's body and end lines."""
    return [secret["text"]] + secret.get("body", []) + ([secret["end"]] if secret.get("end") else [])


def ink_chars(secrets):
    """(secret, part, index) of every character of the secrets that draws ink, in the order of the ids."""
    return [(i, p, k) for i, s in enumerate(secrets) for p, part in enumerate(parts(s))
            for k, ch in enumerate(part) if not ch.isspace()]


def locate(texts, secrets, escape=lambda s: s):
    """Where each inked character of the secrets stands in `texts` (as `escape` writes it there): for each
    text, (offset, length, id) sorted by offset. Several secrets drawn alike take the places in order; a
    part a layout leaves out (a mail list shows a PEM block's first line) has none."""
    ids = {key: n for n, key in enumerate(ink_chars(secrets))}
    alike = {}
    for i, s in enumerate(secrets):
        for p, part in enumerate(parts(s)):
            alike.setdefault(escape(part), []).append((i, p))
    spots = [[] for _ in texts]
    for drawn, owners in alike.items():
        places = [(t, m.start()) for t, text in enumerate(texts) for m in re.finditer(re.escape(drawn), text)]
        if places and len(places) != len(owners):
            raise RuntimeError(f"{drawn!r} is drawn {len(places)} times for {len(owners)} secrets")
        for (t, start), (i, p) in zip(places, owners):
            part = parts(secrets[i])[p]
            for k, ch in enumerate(part):
                if (i, p, k) in ids:
                    spots[t].append((start + len(escape(part[:k])), len(escape(ch)), ids[(i, p, k)]))
    return [sorted(s) for s in spots]


def rewrite(texts, spots, wrap):
    """`texts` with each located character replaced by `wrap(drawn character, id)`."""
    out = []
    for text, spot in zip(texts, spots):
        pieces_, at = [], 0
        for offset, length, n in spot:
            pieces_ += [text[at:offset], wrap(text[offset:offset + length], n)]
            at = offset + length
        out.append("".join(pieces_) + text[at:])
    return out


def veil(texts, spots, hidden):
    """`texts` with the hidden characters as blanks: a monospace screen keeps every other glyph in place."""
    return rewrite(texts, spots, lambda drawn, n: " " * len(drawn) if n in hidden else drawn)


def codes(n):
    """A code for each of `n` things hidden, all with the same number of bits set, and the number of bits.
    A pixel two of them share (a glyph's edge, two underscores that touch) reads as more bits than any
    code, so it is counted for neither rather than for a third."""
    bits = 2
    while math.comb(bits, bits // 2) < n:
        bits += 1
    return [sum(1 << b for b in c) for c in itertools.islice(itertools.combinations(range(bits), bits // 2), n)], bits


def difference(a, b, width):
    """{pixel: weight} of the pixels that differ between two RGB pictures, the weight being the largest
    change of a channel."""
    out = {}
    row = width * 3
    for y in range(len(a) // row):
        ra, rb = a[y * row:(y + 1) * row], b[y * row:(y + 1) * row]
        if ra == rb:
            continue
        for x in range(width):
            pa, pb = ra[x * 3:x * 3 + 3], rb[x * 3:x * 3 + 3]
            if pa != pb:
                out[y * width + x] = max(abs(pa[0] - pb[0]), abs(pa[1] - pb[1]), abs(pa[2] - pb[2]))
    return out


def ground(picture, width, p, reach=8):
    """The colour most common on pixel `p`'s row within `reach`: the ground text is drawn on."""
    x, y = p % width, p // width
    row = picture[(y * width + max(0, x - reach)) * 3:(y * width + min(width, x + reach + 1)) * 3]
    colours = [row[n:n + 3] for n in range(0, len(row), 3)]
    return max(set(colours), key=colours.count)


def bared(original, veiled, width, p):
    """Whether hiding left pixel `p` as the bare ground the original had there: not a glyph that took
    another colour, nor ground that took another colour (an editor's highlighting that follows the text)."""
    return veiled[p * 3:p * 3 + 3] == ground(veiled, width, p) == ground(original, width, p)


def steady(ink, changed, width):
    """`ink` less the rows of pixels where ink also appeared: an editor that wraps long lines gives a
    secret made of blanks fewer rows, and the text below moves up, so those rows' changes are no one's ink.
    Returns the ink kept and the pixels left out."""
    rows = {}
    for p in changed:
        rows.setdefault(p // width, []).append(p)
    moved = set()
    for here in rows.values():
        if sum(1 for p in here if p not in ink) > MOVED_SHARE * len(here):
            moved |= {p for p in here if p in ink}
    return {p: w for p, w in ink.items() if p not in moved}, moved


def bands(px, line):
    """The ink of one string split into the rows of text it takes, top to bottom: at rows without ink,
    and a band taller than one `line` at its faintest row near the middle. Rows not next to the others
    are left out."""
    out = []
    for top, bottom in row_runs(px):
        while line and bottom - top + 1 > 1.6 * line:
            weight = {}
            for x, y, w in px:
                if top + line // 2 <= y <= top + line * 3 // 2:
                    weight[y] = weight.get(y, 0) + w
            cut = min(range(top + line // 2, top + line * 3 // 2 + 1), key=lambda y: weight.get(y, 0))
            out.append((top, cut))
            top = cut + 1
        out.append((top, bottom))
    rows = [[p for p in px if top <= p[1] <= bottom] for top, bottom in out]
    # A string's rows of text follow each other: ink a row of text or more away from the heaviest of
    # them belongs to something else that changed with it (a diff's header naming the file's new hash).
    heaviest = max(range(len(rows)), key=lambda n: sum(w for _, _, w in rows[n]))
    first = last = heaviest
    while first > 0 and out[first][0] - out[first - 1][1] <= max(2, line):
        first -= 1
    while last < len(rows) - 1 and out[last + 1][0] - out[last][1] <= max(2, line):
        last += 1
    return rows[first:last + 1]


def cells(part, px, line):
    """The ink of one monospace string split between its characters: each row of text it takes (a
    string the program wrapped takes two) is divided evenly between the characters that row holds."""
    out = [[] for _ in part]
    if not px:
        return out
    rows = bands(px, line)
    widths = [max(x for x, _, _ in r) - min(x for x, _, _ in r) + 1 for r in rows]
    counts = [max(1, round(len(part) * w / sum(widths))) for w in widths]
    counts[-1] = max(1, len(part) - sum(counts[:-1]))
    first = 0
    for r, w, m in zip(rows, widths, counts):
        left = min(x for x, _, _ in r)
        for x, y, weight in r:
            out[min(len(part) - 1, first + min(m - 1, (x - left) * m // w))].append((x, y, weight))
        first += m
    return out


def in_boxes(part, px, drawn, line):
    """The ink of one string split between its characters by each character's box: a pixel goes to the
    box it lies in, or the nearest within half a line (a glyph reaching past its box); farther ink is a
    change elsewhere that happened to spell the string's code."""
    out = [[] for _ in part]
    boxes = [(k, b) for k, b in enumerate(drawn or []) if b and not part[k].isspace()]
    for x, y, weight in px:
        cx, cy = x + 0.5, y + 0.5
        gaps = [(max(b[0] - cx, 0, cx - b[2]) + max(b[1] - cy, 0, cy - b[3]), abs(cx - (b[0] + b[2]) / 2), k)
                for k, b in boxes]
        if gaps:
            gap, _, k = min(gaps)
            if gap <= line / 2:
                out[k].append((x, y, weight))
    return out


def row_runs(px):
    """[top, bottom] of each run of consecutive pixel rows that hold ink."""
    ys = sorted({y for _, y, _ in px})
    runs = [[ys[0], ys[0]]]
    for y in ys[1:]:
        if y == runs[-1][1] + 1:
            runs[-1][1] = y
        else:
            runs.append([y, y])
    return runs


def line_height(units_px):
    """The height of one row of text: the median over the strings of the height of their heaviest run
    of inked rows (a stray change far away lengthens no string)."""
    heights = []
    for px in filter(None, units_px):
        top, bottom = max(row_runs(px), key=lambda run: sum(w for _, y, w in px if run[0] <= y <= run[1]))
        heights.append(bottom - top + 1)
    heights.sort()
    return heights[len(heights) // 2] if heights else 0


def take(screen, out, shot, secrets, show, boxes=None):
    """Takes the picture (`show(set())`), then the same screen again with characters of the secrets
    hidden (`show(ids)`): all of them, then one group for each bit of a code given to each string of a
    secret. The pixels that change with all hidden and show the original's bare ground then are the
    secrets' ink; the groups that leave a pixel as bare as that spell whose ink it is. A string's ink is then split between its characters by the column grid
    of monospace text, or by the boxes `boxes()` gives each character ({(secret, part): [box or None
    for each character]}, (left, top, right, bottom) on the screen), for text whose letters have widths
    of their own. Writes OUT/ink/NAME.json (with the pixels that changed but belong to no one secret,
    and those of a screen that never showed the same picture twice) and a picture of it,
    OUT/ink/NAME.png."""
    path = os.path.join(out, shot["name"] + ".png")
    show(set())
    settle(screen, path)
    chars = ink_chars(secrets)
    items = sorted({(i, p) for i, p, _ in chars})
    code, bits = codes(len(items))
    members = [[n for n, c in enumerate(chars) if c[:len(item)] == item] for item in items]
    groups = [set(range(len(chars)))] + [{n for m, c in enumerate(code) if c >> b & 1 for n in members[m]}
                                         for b in range(bits)] if chars else []
    width, height, base = rgb(path)
    changes, unstable, moved = [], {}, set()
    with tempfile.TemporaryDirectory() as tmp:
        # The screen shown again must be the picture: one caught half drawn is taken again, with all
        # its hidden groups (a caret blinking away from the secrets' ink changes nothing of it).
        for attempt in range(3 if groups else 0):
            changes, moved = [], set()
            for g, hidden in enumerate(groups):
                show(hidden)
                veiled = os.path.join(tmp, f"veil-{g}.png")
                settle(screen, veiled)
                pixels = rgb(veiled)[2]
                if g == 0:
                    bare, changed = pixels, difference(base, pixels, width)
                    ink, shifted = steady({p: w for p, w in changed.items() if bared(base, bare, width, p)}, changed, width)
                    changes.append(ink)
                    moved |= shifted
                else:
                    changes.append({p for p in changes[0] if pixels[p * 3:p * 3 + 3] == bare[p * 3:p * 3 + 3]})
                    moved |= {p for p in difference(base, pixels, width) if p not in changed}
            show(set())
            again = os.path.join(tmp, "again.png")
            settle(screen, again)
            unstable = difference(base, rgb(again)[2], width)
            if not any(p in changes[0] for p in unstable):
                break
            shutil.copy(again, path)
            base = rgb(path)[2]
    owner = {c: n for n, c in enumerate(code)}
    found = [[] for _ in items]
    shared = []
    for p, weight in (changes[0] if changes else {}).items():
        n = owner.get(sum(1 << b for b in range(bits) if p in changes[b + 1]))
        if n is None:
            shared.append(p)
        else:
            found[n].append((p % width, p // width, weight))
    line = line_height(found)
    drawn = boxes() if boxes and chars else {}
    split = {}
    for (i, p), px in zip(items, found):
        part = parts(secrets[i])[p]
        split[(i, p)] = in_boxes(part, px, drawn.get((i, p)), line) if boxes else cells(part, px, line)
    pixels = [split[(i, p)][k] for i, p, k in chars]
    ink = dict(width=width, height=height, shared=len(shared), moved=len(moved), unstable=len(unstable),
               split="boxes" if boxes else "columns", secrets=[dict(row=s["row"], parts=parts(s), chars=[]) for s in secrets])
    for (i, p, k), px in zip(chars, pixels):
        ink["secrets"][i]["chars"].append([p, k] + packed(px))
    os.makedirs(os.path.join(out, "ink"), exist_ok=True)
    with open(os.path.join(out, "ink", shot["name"] + ".json"), "w") as f:
        json.dump(ink, f)
    draw_ink(base, width, height, ink, shared + list(moved), os.path.join(out, "ink", shot["name"] + ".png"))
    return ink


def packed(px):
    """[left, top, width, height, weights]: a character's ink as its box and one byte a pixel (0: none)."""
    if not px:
        return [0, 0, 0, 0, ""]
    l, t = min(x for x, _, _ in px), min(y for _, y, _ in px)
    w, h = max(x for x, _, _ in px) - l + 1, max(y for _, y, _ in px) - t + 1
    grid = bytearray(w * h)
    for x, y, weight in px:
        grid[(y - t) * w + x - l] = weight
    return [l, t, w, h, base64.b64encode(bytes(grid)).decode()]


def unpacked(char):
    """The (x, y, weight) pixels of a character stored by `packed`."""
    l, t, w, h, grid = char[2:7]
    raw = base64.b64decode(grid)
    return [(l + n % w, t + n // w, v) for n, v in enumerate(raw) if v]


INK_HUES = [(230, 25, 75), (60, 180, 75), (0, 130, 200), (245, 130, 48), (145, 30, 180), (70, 200, 200),
            (240, 50, 230), (150, 150, 0), (0, 128, 128), (170, 110, 40), (128, 0, 0), (0, 0, 128)]


def draw_ink(base, width, height, ink, unowned, path):
    """The picture faded to a light grey, each secret's ink in a colour of its own, every second
    character of it darker, and black where a change belongs to no one secret: one look shows which
    ink went to which secret and character, and whether anything else moved."""
    out = bytearray(base.translate(bytes(255 - (255 - v) // 5 for v in range(256))))
    for p in unowned:
        out[p * 3:p * 3 + 3] = b"\0\0\0"
    for i, s in enumerate(ink["secrets"]):
        hue = INK_HUES[i % len(INK_HUES)]
        for n, char in enumerate(s["chars"]):
            shade = 1.0 if n % 2 == 0 else 0.55
            for x, y, _ in unpacked(char):
                out[(y * width + x) * 3:(y * width + x) * 3 + 3] = bytes(int(c * shade) for c in hue)
    subprocess.run(["convert", "-size", f"{width}x{height}", "-depth", "8", "rgb:-", path], input=bytes(out), check=True)


def open_windows(screen, shot, work, windows):
    """Opens the program of `shot` once for each window's lines, each filling its part of the screen;
    the processes started."""
    px = shot["px"] * shot["scale"]
    w, h = shot["screen"]
    cols, rows = (4, 3) if shot["windows"] == 12 else (1, 1)
    started = []
    for i, lines in enumerate(windows):
        text = os.path.join(work, f"text-{i}.txt")
        with open(text, "w") as f:
            f.write("\n".join(lines) + "\n")
        go, done = os.path.join(work, f"go-{i}"), os.path.join(work, f"done-{i}")
        for signal in (go, done):
            if os.path.exists(signal):
                os.remove(signal)
        x, y, ww, wh = (i % cols) * (w // cols), (i // cols) * (h // rows), w // cols, h // rows
        prog = shot["program"]
        if prog in ("xterm", "urxvt"):
            script = f"while [ ! -e {go} ]; do sleep 0.05; done; printf '$ cat notes.txt\\n'; cat {text}; : > {done}; exec sleep 100000"
            p, _ = open_window(screen, terminal_args(shot, px, script, (x, y, ww, wh)))
            win = None
        elif prog == "lxterminal":
            bg, fg = COLOURS[shot["theme"]]
            conf = os.path.join(screen.env["XDG_CONFIG_HOME"], "lxterminal")
            os.makedirs(conf, exist_ok=True)
            with open(os.path.join(conf, "lxterminal.conf"), "w") as f:
                f.write(f"[general]\nfontname=DejaVu Sans Mono {shot['px'] * 0.75:.1f}\nbgcolor={bg}\nfgcolor={fg}\n"
                        "scrollback=1000\nhidescrollbar=true\nhidemenubar=false\ndisablef10=true\n")
            script = f"while [ ! -e {go} ]; do sleep 0.05; done; printf '$ cat notes.txt\\n'; cat {text}; : > {done}; exec sleep 100000"
            env = {"GDK_SCALE": str(shot["scale"])}
            p, win = open_window(screen, ["lxterminal", "--no-remote", "-e", f"sh -c \"{script}\""], env)
        elif prog == "featherpad":
            conf = os.path.join(screen.env["XDG_CONFIG_HOME"], "featherpad")
            os.makedirs(conf, exist_ok=True)
            with open(os.path.join(conf, "fp.conf"), "w") as f:
                f.write(f"[text]\nfont=\"DejaVu Sans Mono,-1,{shot['px']},5,50,0,0,0,0,0\"\n"
                        f"darkColorScheme={'true' if shot['theme'] == 'dark' else 'false'}\nlineNumbers=true\n"
                        f"noWrap=false\n[window]\nsize=@Size({ww} {wh})\nstartSize=@Size({ww} {wh})\nmax=false\n")
            env = {"QT_SCALE_FACTOR": str(shot["scale"]), "QT_QPA_PLATFORM": "xcb"}
            p, win = open_window(screen, ["featherpad", "--standalone", text], env)
        started.append(p)
        if win:
            place(screen, win, x, y, ww, wh)
        open(go, "w").close()
    if shot["program"] != "featherpad":
        # A terminal is pictured once its text is all written, not at a pause in the middle of it.
        wait_for(lambda: all(os.path.exists(os.path.join(work, f"done-{i}")) for i in range(len(windows))), 60,
                 "the text in the terminals")
    return started


def build_one(shot, index, out, seed=None):
    windows, secrets, harmless = content(shot, index, seed)
    work = tempfile.mkdtemp(prefix="masking-corpus-")
    screen = Screen(shot["screen"], work)
    texts = [line for lines in windows for line in lines]
    spots = locate(texts, secrets)
    shown = []

    def show(hidden):
        # Each picture on a fresh start of the same programs on the same screen.
        screen.stop(shown)
        lines = iter(veil(texts, spots, hidden))
        shown[:] = open_windows(screen, shot, work, [[next(lines) for _ in window] for window in windows])

    try:
        ink = take(screen, out, shot, secrets, show)
    finally:
        screen.close()
        shutil.rmtree(work, ignore_errors=True)
    return dict(shot, file=shot["name"] + ".png", secrets=secrets, harmless=harmless, ink=ink)


def build(out, only, seed=None, plan=shots, make=build_one, jobs=1):
    """Builds the pictures of `plan` (or those named in `only`) into OUT, `jobs` screens at a time."""
    os.makedirs(out, exist_ok=True)
    manifest_path = os.path.join(out, "manifest.json")
    manifest = json.load(open(manifest_path)) if os.path.exists(manifest_path) else {}
    order = [shot["name"] for shot in plan()]
    todo = [(index, shot) for index, shot in enumerate(plan()) if not only or shot["name"] in only]

    def one(index, shot):
        t = time.monotonic()
        for attempt in (1, 2):
            try:
                return make(shot, index, out, seed), time.monotonic() - t
            except RuntimeError as e:
                # A window that never maps on a loaded machine is retried once on a fresh screen; a picture
                # that fails again is left out, and the others still go into the manifest.
                print(f"{shot['name']}: {e}; " + ("again" if attempt == 1 else "FAILED, left out"), flush=True)
        return None, 0

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for future in concurrent.futures.as_completed([pool.submit(one, index, shot) for index, shot in todo]):
            entry, seconds = future.result()
            if entry is None:
                failed.append(1)
                continue
            manifest[entry["name"]] = dict(entry, seed=seed)
            ink = entry.pop("ink", None)
            note = f", ink: {ink['shared']} pixels shared, {ink['moved']} moved, {ink['unstable']} unstable" if ink else ""
            print(f"{entry['name']}: {len(entry['secrets'])} secrets ({seconds:.1f}s{note})", flush=True)
            with open(manifest_path, "w") as f:
                ordered = {n: manifest[n] for n in order if n in manifest}
                json.dump(dict(ordered, **manifest), f, indent=1, ensure_ascii=False)
    return len(failed)


# ---------------------------------------------------------------- the independent reader

# Pictures larger than this are doubled in full-width strips: the system's ImageMagick policy caps the
# pixel cache whatever -limit asks, and a doubled 5K screen is past it.
WHOLE_PIXELS = 8_000_000
STRIP, STRIP_OVERLAP = 640, 160  # strip height and overlap at 1x: a line lies whole in some strip


def doubled(path, tmp):
    """The picture at twice its size: (file, top of its part in the picture) for each part."""
    width, height = map(int, subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                                            check=True).stdout.split())
    tops = [0]
    if width * height > WHOLE_PIXELS:
        while tops[-1] + STRIP < height:
            tops.append(tops[-1] + STRIP - STRIP_OVERLAP)
    parts = []
    for i, top in enumerate(tops):
        part = os.path.join(tmp, f"big-{i}.png")
        crop = [] if len(tops) == 1 else ["-crop", f"{width}x{STRIP}+0+{top}", "+repage"]
        subprocess.run(["convert", path, *crop, "-filter", "Lanczos", "-resize", "200%", part], check=True)
        parts.append((part, top))
    return parts


class ReadError(Exception):
    """The reader gave no reading of a picture: such a picture is judged by nobody, not found clean."""


READ_SECONDS = 900


def tesseract(image, psm):
    """The TSV the tesseract command line reads from one picture."""
    try:
        run = subprocess.run(["tesseract", image, "stdout", "-l", "eng+chi_sim", "--psm", psm, "tsv"], capture_output=True,
                             text=True, env=dict(os.environ, OMP_THREAD_LIMIT="1"), timeout=READ_SECONDS)
    except subprocess.TimeoutExpired:
        raise ReadError(f"tesseract gave no reading of {image} (psm {psm}) in {READ_SECONDS} s")
    if run.returncode != 0 or not run.stdout.startswith("level"):
        raise ReadError(f"tesseract failed on {image} (psm {psm}, status {run.returncode}): {run.stderr.strip()[-300:]}")
    return run.stdout


def read(path, cache=None):
    """Lines and word boxes the tesseract command line reads, four ways; each word box carries the
    number of the line it was read in. A reading that fails raises ReadError and is not kept."""
    if cache and os.path.exists(cache):
        return json.load(open(cache))
    lines, words = [], []
    with tempfile.TemporaryDirectory() as tmp:
        for image, factor, top in [(path, 1, 0)] + [(part, 2, top) for part, top in doubled(path, tmp)]:
            for psm in ("3", "11"):
                tsv = tesseract(image, psm)
                current, key = [], None
                for row in tsv.splitlines()[1:]:
                    f = row.split("\t")
                    if len(f) < 12 or f[0] != "5" or not f[11].strip():
                        continue
                    k = (f[2], f[3], f[4])
                    if k != key and current:
                        lines.append(" ".join(current))
                        current = []
                    key = k
                    current.append(f[11])
                    l, t, w, h = (int(v) // factor for v in f[6:10])
                    words.append([f[11], l, t + top, w, h, len(lines)])
                if current:
                    lines.append(" ".join(current))
    result = dict(lines=lines, words=words)
    if cache:
        with open(cache, "w") as f:
            json.dump(result, f, ensure_ascii=False)
    return result


def digits_runs(line):
    """Runs of digits, joined across the separators phone numbers are written with."""
    return re.sub(r"(?<=\d)[ \-().]+(?=\d)", "", line)


def windows_of(text, n=8):
    return {text[i:i + n] for i in range(len(text) - n + 1)} if len(text) >= n else {text}


def readable(secret, lines, masked=False):
    """Whether the reader's `lines` give the secret away. An address is read whole in the original, but a
    masked picture gives it away while its local part stays: covering only the domain hides nothing."""
    row, text = secret["row"], secret["text"]
    squeezed = [re.sub(r"\s+", "", l) for l in lines]
    if row == "pem":
        body = {w for line in secret.get("body", []) for w in windows_of(line)}
        # A marker's words, not a label that names a key ("private_key = ..."), which stays readable.
        return any(re.search(r"PRIVATE.?KEY[-–—~]", l) or re.search(r"(BEGIN|END)[A-Z]*PRIVATE", l, re.I) or
                   any(w in l for w in body) for l in squeezed)
    if row == "email":
        # An address in a link may carry its @ as %40.
        local, domain = re.split("@|%40", text, maxsplit=1)
        if masked:
            alone = re.compile(r"(?<![\w.])" + re.escape(local) + r"(?![\w.])")
            return any(alone.search(l) for l in squeezed)
        return any(local in l and domain in l for l in squeezed)
    if row in ("cn-mobile", "intl-phone"):
        number = re.sub(r"\D", "", text)
        if row == "cn-mobile":
            number = number[-11:]
        runs = [digits_runs(l) for l in lines]
        return any(number[i:i + 7] in r for r in runs for i in range(len(number) - 6))
    part = text[len(public_prefix(secret)):]
    if len(part) < 8:
        # A PIN or a short password counts only as a word of its own, not as digits inside a hash or a time.
        alone = re.compile(r"(?<![0-9A-Za-z])" + re.escape(part) + r"(?![0-9A-Za-z])")
        return any(alone.search(l) for l in lines)
    return any(w in l for l in squeezed for w in windows_of(part))


def grey_share(pixels, width, box):
    l, t, w, h = box
    total = grey = 0
    for y in range(t, t + h):
        row = pixels[y * width * 3:(y + 1) * width * 3] if 0 <= y else b""
        for x in range(l, l + w):
            if 0 <= x < width and len(row) >= (x + 1) * 3:
                total += 1
                grey += row[x * 3:x * 3 + 3] == bytes(REDACT_GREY)
    return grey / total if total else 0.0


def rgb(path):
    """Width, height and raw RGB bytes of a picture."""
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True).stdout.split()
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return int(size[0]), int(size[1]), raw


def run_masking(vorntide, cores, src, masked):
    """One whole `--redact-test` process pinned to `cores`: seconds, box count, status, its line."""
    if os.path.exists(masked):
        os.remove(masked)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    t = time.monotonic()
    run = subprocess.run(["taskset", "-c", cores, vorntide, "--redact-test", src, masked], capture_output=True, text=True, env=env)
    seconds = time.monotonic() - t
    boxes = int(m.group(1)) if (m := re.search(r"遮住 (\d+) 处", run.stdout)) else 0
    return seconds, boxes, run.returncode, run.stdout.strip()


def same_picture(a, b):
    """Whether two masking results hold the same pixels (neither written counts as the same: no box)."""
    if not os.path.exists(a) or not os.path.exists(b):
        return os.path.exists(a) == os.path.exists(b)
    return rgb(a) == rgb(b)


def mask(entry, out, vorntide, cores, folder, reuse, other_cores):
    """Masks one picture through the product, as one whole process; the seconds it took, its box count
    and status. With `other_cores`, masks it again on those cores and records whether the boxes are the
    same. With `reuse`, a picture masked by an earlier run is taken as it is."""
    src = os.path.join(out, entry["file"])
    masked = os.path.join(out, folder, entry["file"])
    record = masked + ".json"
    if reuse and os.path.exists(record):
        return json.load(open(record))
    seconds, boxes, status, line = run_masking(vorntide, cores, src, masked)
    result = dict(seconds=seconds, boxes=boxes, status=status, line=line,
                  load=float(open("/proc/loadavg").read().split()[0]))
    if other_cores:
        again = os.path.join(out, folder + "-cores", entry["file"])
        os.makedirs(os.path.dirname(again), exist_ok=True)
        _, other_boxes, _, _ = run_masking(vorntide, other_cores, src, again)
        result["same_on_cores"] = other_boxes == boxes and same_picture(masked, again)
        result["boxes_on_other_cores"] = other_boxes
    with open(record, "w") as f:
        json.dump(result, f)
    return result


HARMLESS_STRIP = "\"',;()：:=＝，。"


def pieces(words):
    """Word boxes split at label separators, each piece with its share of the box: a reader that
    returns `密钥：已隐藏` as one word still gives `已隐藏` a box of its own."""
    out = []
    for word in words:
        text, l, t, w, h = word[:5]
        line = word[5] if len(word) > 5 else id(word)
        parts = [p for p in re.split(r"([:=：＝])", text) if p]
        x = l
        for part in parts:
            pw = max(1, round(w * len(part) / max(1, len(text))))
            if part.strip(HARMLESS_STRIP):
                out.append((part.strip(HARMLESS_STRIP), x, t, pw, h, line))
            x += pw
    return out


def harmless_boxes(words, wanted):
    """(text, box) of every harmless word the reader found: one reading, or up to four readings in a row
    on one line that together spell it (a placeholder in Chinese is read a character at a time)."""
    keys = {re.sub(r"\s+", "", text): text for text in wanted}
    found = []
    ps = pieces(words)
    for i in range(len(ps)):
        joined = ""
        for j in range(i, min(i + 4, len(ps))):
            if ps[j][5] != ps[i][5]:
                break
            joined += ps[j][0]
            if joined in keys:
                l = min(p[1] for p in ps[i:j + 1])
                t = min(p[2] for p in ps[i:j + 1])
                r = max(p[1] + p[3] for p in ps[i:j + 1])
                b = max(p[2] + p[4] for p in ps[i:j + 1])
                found.append((keys[joined], (l, t, r - l, b - t)))
                break
    return found


SHOWN_SHARE = 1 / 3  # a character shows while this share of its ink is left uncovered
SHOWN_RUN = 4        # and a secret leaks when this many of its characters in a row show
# A row of pixels where more than this share of the changed ones took ink rather than lost it moved.
MOVED_SHARE = 0.2


def coverage(original, masked, width):
    """Whether masking covered a pixel: it is the masking grey, and either was not grey before or lies
    beside a pixel masking painted grey (ink that was already that grey is covered only inside a box)."""
    grey = bytes(REDACT_GREY)
    height = len(original) // (width * 3)

    def at(picture, x, y):
        return picture[(y * width + x) * 3:(y * width + x) * 3 + 3]

    def painted(x, y):
        return 0 <= x < width and 0 <= y < height and at(masked, x, y) == grey and at(original, x, y) != grey

    def covered(x, y):
        return at(masked, x, y) == grey and (at(original, x, y) != grey or
                                             any(painted(x + dx, y + dy) for dx in range(-2, 3) for dy in range(-2, 3)))
    return covered


def public_prefix(secret):
    """The part of a secret that reveals nothing. A bot's id is public: corpora built before their
    manifests said so give it no prefix."""
    if secret["row"] == "telegram" and not secret["prefix"]:
        return secret["text"].split(":", 1)[0] + ":"
    return secret["prefix"]


def judged_span(part, prefix):
    """The characters of a secret's part that give something away: not its prefix, nor the dashes
    framing a PEM marker."""
    start, end = len(prefix), len(part)
    if part.startswith("-----"):
        start, end = len(part) - len(part.lstrip("-")), len(part.rstrip("-"))
    return start, end


def shown(ink_secret, prefix, covered):
    """The secret as masking left it: each part with a character that shows kept, one covered as ·, one
    the picture does not hold as ?; and the longest run of characters in a row that show (blanks inside
    a secret neither break nor add to a run; nor do those outside `judged_span`)."""
    by_part = {}
    for char in ink_secret["chars"]:
        by_part.setdefault(char[0], {})[char[1]] = unpacked(char)
    texts, longest = [], 0
    for p, part in enumerate(ink_secret["parts"]):
        out, run = [], 0
        judged = judged_span(part, prefix if p == 0 else "")
        for k, ch in enumerate(part):
            px = by_part.get(p, {}).get(k)
            if px is None:
                out.append(ch)
                continue
            if not px:
                out.append("?")
                run = 0
                continue
            total = sum(w for _, _, w in px)
            left = sum(w for x, y, w in px if not covered(x, y))
            show = left >= SHOWN_SHARE * total
            out.append(ch if show else "·")
            if not judged[0] <= k < judged[1]:
                continue
            run = run + 1 if show else 0
            longest = max(longest, run)
        texts.append("".join(out))
    return " / ".join(texts), longest


def judge_ink(entry, out, original, masked, width, result):
    """Each secret judged by its own ink (see `take`): it leaks when SHOWN_RUN of its characters in a
    row keep SHOWN_SHARE of their ink uncovered. A corpus built without ink is not judged so."""
    path = os.path.join(out, "ink", entry["name"] + ".json")
    if not os.path.exists(path):
        return
    ink = json.load(open(path))
    result["ink"] = True
    covered = coverage(original, masked, width)
    for s, inked in zip(entry["secrets"], ink["secrets"]):
        if not any(char[4] for char in inked["chars"]):
            result["off_screen"].append(f"{s['row']}: {s['text']}")
            continue
        text, run = shown(inked, public_prefix(s), covered)
        r = result["ink_rows"].setdefault(s["row"], [0, 0])
        r[0] += 1
        if run >= SHOWN_RUN:
            r[1] += 1
            result["ink_leaks"].append(f"{s['row']}: {text}")


def judge_reading(entry, before, after, result):
    """Each secret judged by the reader: counted when readable in the original (else listed), leaked
    when still readable after masking."""
    for s in entry["secrets"]:
        if not readable(s, before["lines"]):
            result["unread"].append(f"{s['row']}: {s['text']}")
            continue
        r = result["rows"].setdefault(s["row"], [0, 0])
        r[0] += 1
        if readable(s, after["lines"], masked=True):
            r[1] += 1
            result["leaks"].append(f"{s['row']}: {s['text']}")


def judge_harmless(entry, before, masked, width, result):
    wanted = {}
    for hword in entry["harmless"]:
        wanted.setdefault(hword["text"], hword["kind"])
    seen = set()
    for text, (l, t, w, h) in harmless_boxes(before["words"], wanted):
        key = (text, round(l / 8), round(t / 8))
        if key in seen:
            continue
        seen.add(key)
        k = result["harmless"].setdefault(wanted[text], [0, 0])
        k[0] += 1
        if masked and grey_share(masked, width, (l, t, w, h)) > 0.25:
            k[1] += 1
            result["painted"].append(text)


def judge_one(entry, out, folder, masking, reading=True):
    """One masked picture judged by the reader and by the secrets' ink. A picture masking failed on, or
    the reader could not read, is an error: its secrets count neither as leaked nor as masked."""
    src = os.path.join(out, entry["file"])
    masked = os.path.join(out, folder, entry["file"])
    result = dict(name=entry["name"], kind=picture_kind(entry), clean=is_clean(entry), **masking,
                  rows={}, leaks=[], unread=[], ink=False, ink_rows={}, ink_leaks=[], off_screen=[],
                  harmless={}, painted=[], errors=[], read=reading)
    if masking["status"] != 0:
        result["errors"].append(f"masking failed (status {masking['status']}): {masking['line']}")
        return result
    width, _, original = rgb(src)
    # No picture written: masking found nothing to cover.
    masked_pixels = rgb(masked)[2] if os.path.exists(masked) else None
    judge_ink(entry, out, original, masked_pixels or original, width, result)
    if not reading:
        return result
    try:
        before = read(src, os.path.join(out, "readings", entry["file"] + ".json"))
        after = read(masked) if os.path.exists(masked) else before
    except (ReadError, subprocess.SubprocessError) as e:
        result["errors"].append(f"reading failed: {e}")
        return result
    judge_reading(entry, before, after, result)
    judge_harmless(entry, before, masked_pixels, width, result)
    return result


def picture_kind(entry):
    return entry.get("kind") or entry["program"] + ("@2x" if entry.get("scale") == 2 else "")


def is_clean(entry):
    return entry.get("clean", entry["name"].startswith("clean-"))


def judge(out, vorntide, cores, only, jobs, folder, reuse, other_cores, reading=True):
    manifest = json.load(open(os.path.join(out, "manifest.json")))
    os.makedirs(os.path.join(out, folder), exist_ok=True)
    os.makedirs(os.path.join(out, "readings"), exist_ok=True)
    entries = [e for n, e in manifest.items() if not only or n in only]
    print(f"== {out} ({len(entries)} pictures) with {vorntide}", flush=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        # The originals are read first, beside nothing else of ours; then each picture is masked alone
        # (its seconds are the figure) while the reader works on the ones masked before it.
        concurrent.futures.wait([pool.submit(read, os.path.join(out, e["file"]), os.path.join(out, "readings", e["file"] + ".json"))
                                 for e in entries if reading])
        pending = [pool.submit(judge_one, e, out, folder, mask(e, out, vorntide, cores, folder, reuse, other_cores), reading)
                   for e in entries]
        results = []
        for future in pending:
            r = future.result()
            results.append(r)
            print(picture_line(r), flush=True)
    report(results, os.path.join(out, f"results-{folder}.json"))


def sums(pairs):
    return [sum(v[0] for v in pairs.values()), sum(v[1] for v in pairs.values())]


def picture_line(r):
    readable_n, leaked = sums(r["rows"])
    inked, ink_leaked = sums(r["ink_rows"])
    seen, painted = sums(r["harmless"])
    cores_note = "" if "same_on_cores" not in r else " same on cores" if r["same_on_cores"] else " DIFFERS on cores"
    return (f"{r['name']:34} {r['seconds']:6.2f}s (load {r['load']:.1f}) boxes {r['boxes']:3} status {r['status']}{cores_note} "
            f"ink leaked {ink_leaked:2}/{inked:<3} read leaked {leaked:2}/{readable_n:<3} harmless painted {painted}/{seen}" +
            (f"  ERROR: {r['errors']}" if r["errors"] else "") +
            (f"  ink leaks: {r['ink_leaks']}" if r["ink_leaks"] else "") + (f"  read leaks: {r['leaks']}" if r["leaks"] else "") +
            (f"  painted: {r['painted']}" if r["painted"] else ""))


def tally(results, field, key):
    """Sums of [count, bad] pairs of `field` grouped by `key(result, name)`."""
    sums = {}
    for r in results:
        for name, (n, bad) in r[field].items():
            t = sums.setdefault(key(r, name), [0, 0])
            t[0] += n
            t[1] += bad
    return sums


def share(pair):
    return f"{pair[1]}/{pair[0]} = {100 * pair[1] / max(1, pair[0]):.1f} %"


def listed(title, results, field):
    items = [f"  {r['name']} {item}" for r in results for item in r[field]]
    print(f"{title}: {len(items)}" + "".join("\n" + i for i in items))


def report(results, path):
    rows = tally(results, "rows", lambda r, row: row)
    ink_rows = tally(results, "ink_rows", lambda r, row: row)
    print("\nsecret kind    by ink: judged  leaked   by reading: readable before  leaked")
    for row in ROWS + sorted((set(rows) | set(ink_rows)) - set(ROWS)):
        if row in rows or row in ink_rows:
            i, r = ink_rows.get(row, [0, 0]), rows.get(row, [0, 0])
            print(f"{row:14} {i[0]:15} {i[1]:7} {r[0]:29} {r[1]:7}")
    print(f"{'all':14} {sums(ink_rows)[0]:15} {sums(ink_rows)[1]:7} {sums(rows)[0]:29} {sums(rows)[1]:7}")

    ink_by_kind = tally(results, "ink_rows", lambda r, row: r["kind"])
    secrets_by_kind = tally(results, "rows", lambda r, row: r["kind"])
    harmless_by_kind = tally(results, "harmless", lambda r, kind: r["kind"])
    print("\npicture kind        pictures  ink judged  ink leaked  readable before  read leaked  harmless painted  clean with a box")
    for kind in sorted({r["kind"] for r in results}):
        of_kind = [r for r in results if r["kind"] == kind]
        i = ink_by_kind.get(kind, [0, 0])
        s = secrets_by_kind.get(kind, [0, 0])
        h = harmless_by_kind.get(kind, [0, 0])
        clean = [r for r in of_kind if r["clean"]]
        print(f"{kind:20} {len(of_kind):8} {i[0]:11} {i[1]:11} {s[0]:16} {s[1]:12} {h[1]:7}/{h[0]:<5} {100 * h[1] / max(1, h[0]):5.1f} %"
              f" {sum(1 for r in clean if r['boxes'])}/{len(clean)}")

    print()
    if any(r["ink"] for r in results):
        print(f"leaks by ink: {share(sums(ink_rows))}")
    else:
        print("leaks by ink: not judged (the corpus was built without the secrets' ink)")
    if all(r.get("read", True) for r in results):
        print(f"leaks by reading: {share(sums(rows))}")
    else:
        print("leaks by reading, harmless painted: not judged (--ink-only; judge again with --reuse to read)")
    listed("leaks by ink (· covered, ? not in the picture)", results, "ink_leaks")
    listed("leaks by reading", results, "leaks")
    listed("secrets unreadable in the original (not judged by reading)", results, "unread")
    listed("secrets with no ink found (off the screen, or text an editor recolours when they go; not judged by ink)",
           results, "off_screen")
    listed("ERRORS (pictures judged by nobody)", results, "errors")

    kinds = tally(results, "harmless", lambda r, kind: kind)
    h = [sum(v[0] for v in kinds.values()), sum(v[1] for v in kinds.values())]
    print("\nharmless painted: " + ", ".join(f"{k} {v[1]}/{v[0]}" for k, v in sorted(kinds.items())) +
          f"; all {h[1]}/{h[0]} = {100 * h[1] / max(1, h[0]):.1f} %")
    clean = [r for r in results if r["clean"]]
    print(f"clean pictures with a box: {sum(1 for r in clean if r['boxes'])}/{len(clean)} " +
          "(" + (", ".join(f"{r['name']} {r['boxes']}" for r in clean if r["boxes"]) or "none") + ")")
    compared = [r for r in results if "same_on_cores" in r]
    if compared:
        differ = [f"{r['name']} ({r['boxes']}/{r.get('boxes_on_other_cores', '?')} boxes)" for r in compared
                  if not r["same_on_cores"]]
        print(f"same boxes on both core sets: {len(compared) - len(differ)}/{len(compared)}" +
              (f"; differ: {', '.join(differ)}" if differ else ""))
    times = sorted(r["seconds"] for r in results)
    print(f"seconds per picture: median {times[len(times) // 2]:.2f}, max {times[-1]:.2f}; " +
          ", ".join(f"{r['name']} {r['seconds']:.2f} (load {r['load']:.1f})" for r in results
                    if r["name"] in ("editor-20-lines", "dense-12-terminals")))
    with open(path, "w") as f:
        json.dump(results, f, indent=1, ensure_ascii=False)


def main(plan=shots, make=build_one):
    """The command line of a corpus: `plan` lists its pictures and `make` builds one."""
    parser = argparse.ArgumentParser(description=sys.modules["__main__"].__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    b = sub.add_parser("build")
    b.add_argument("out")
    b.add_argument("--only", nargs="*")
    b.add_argument("--seed", help="new secrets in the same layouts; without it they depend on each picture's name alone")
    b.add_argument("--jobs", type=int, default=1, help="pictures built at once, each on its own Xvfb screen")
    j = sub.add_parser("judge")
    j.add_argument("paths", nargs="+", metavar="OUT... VORNTIDE", help="corpus folders, then the vorntide binary")
    j.add_argument("--cores", default="0,1")
    j.add_argument("--also-cores", default="0-7", help="mask again on these cores and compare boxes ('' skips it)")
    j.add_argument("--only", nargs="*")
    j.add_argument("--jobs", type=int, default=2)
    j.add_argument("--masked", default="masked", help="folder under OUT for the masked pictures")
    j.add_argument("--reuse", action="store_true", help="judge pictures masked by an earlier run again")
    j.add_argument("--ink-only", action="store_true", help="judge by the secrets' ink alone: no reader, so no harmless words")
    a = parser.parse_args()
    if a.command == "build":
        failed = build(a.out, a.only, a.seed, plan, make, a.jobs)
        if failed:
            print(f"{failed} pictures failed twice and are left out: build them again with --only", flush=True)
        return 1 if failed else 0
    if len(a.paths) < 2:
        parser.error("judge needs at least one corpus folder and the vorntide binary")
    for out in a.paths[:-1]:
        judge(out, os.path.abspath(a.paths[-1]), a.cores, a.only, a.jobs, a.masked, a.reuse, a.also_cores, not a.ink_only)
    return 0


if __name__ == "__main__":
    sys.exit(main())
