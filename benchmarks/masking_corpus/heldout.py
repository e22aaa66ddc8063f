#!/usr/bin/env python3
"""A held-out masking corpus: pictures from programs, fonts and forms the masking rules were not tuned on.

    python3 heldout.py build OUT [--seed S] [--jobs 3] [--only NAME ...]
    python3 heldout.py judge OUT [OUT ...] VORNTIDE [--jobs 2] [--also-cores 0-7]

Keep OUT outside the repository, and out of sight of whoever tunes the rules. `build` makes about thirty
screenshots under Xvfb, each on its own screen (`--jobs` at a time): local HTML pages in Chromium at
device scale 1 and 2 (a cloud console with a key table, a settings form whose values stand 300-400 px
right of their labels, a chat with a pasted .env and a key in a sentence, a diff view with red and green
line backgrounds, a mail list, a Chinese admin page, a spreadsheet with a "VPN password" column, a JSON
viewer's tree), highlighted code in terminals (vim with syntax on, less -R,
git diff --color in xterm, urxvt and lxterminal) and editors (FeatherPad, mousepad) with other
monospace fonts and themes. Secrets are synthetic, of every kind of the masking table, in forms the
tuning corpus lacks; every picture carries harmless look-alikes and placeholders, and a few carry no
secret at all. A new `--seed` gives a fresh set in the same layouts; without it the set is seed 0.

As in corpus.py, each picture is taken again with the secrets' characters invisible (transparent in
a page, blanks in a terminal or editor), and each secret's ink is kept in OUT/ink; in a page each
character's share of it is the part inside that character's box, which the page gives by a Range. `judge` is the judge of corpus.py (the same command works from either script):
each picture is masked by `VORNTIDE --redact-test` as one process on two cores, again on eight to
compare the boxes, and judged by the secrets' ink and by the tesseract command line. It prints leaks by
ink and by reading per secret kind and per picture kind with each leak listed, the secrets unreadable
in the original, errors, harmless words painted, clean pictures with a box, pictures whose boxes
differ between the core sets, and the median seconds per picture. To judge one build on all sets:

    B=benchmarks/masking_corpus
    python3 $B/heldout.py build /work/corpus/heldout-s7 --seed 7 --jobs 3
    python3 $B/corpus.py build /work/corpus/tuning-s7 --seed 7 --jobs 2
    python3 $B/corpus.py judge /work/corpus/tuning /work/corpus/tuning-s7 /work/corpus/heldout-s7 build/vorntide --jobs 2
"""
import base64
import fcntl
import html
import json
import re
import os
import random
import select
import shutil
import string
import subprocess
import sys
import tempfile

import corpus
from corpus import ALNUM, ROWS, Screen, mixed, pick, place, wait_for

# ---------------------------------------------------------------- secrets in held-out forms

FIRST = ["ada", "grace", "linus", "margo", "tariq", "wen", "olga", "kenji", "amara", "pavel", "ines", "bodhi"]
LAST = ["lovelace", "hopper", "okafor", "lindqvist", "nakamura", "moreau", "haddad", "ivanova", "castellano"]
DOMAINS = ["example.com", "example.org", "mail.example.net", "eu.corp.example.test", "dev.example", "ops.example.co.uk"]


def email(rng):
    if rng.random() < 0.2:
        return corpus.service_account(rng)
    first, last = rng.choice(FIRST), rng.choice(LAST)
    local = rng.choice([f"{first}.{rng.choice(string.ascii_lowercase)}.{last}", f"{first}.{last}.ops",
                        f"{first[0]}.{last}.{rng.randrange(2, 99)}", f"{first}.{last}"])
    return f"{local}@{rng.choice(DOMAINS)}"


def phone(rng, row):
    d = lambda n: pick(rng, string.digits, n)
    if row == "cn-mobile":
        n = "1" + rng.choice("3456789") + d(9)
        return rng.choice([f"{n[:3]} {n[3:7]} {n[7:]}", f"+86 {n[:3]}-{n[3:7]}-{n[7:]}", f"(+86) {n}", n])
    return rng.choice([f"+44 20 {d(4)} {d(4)}", f"+1 415 {d(3)} {d(4)}", f"+49 30 {d(8)}",
                       f"+33 1 {d(2)} {d(2)} {d(2)} {d(2)}", f"+81 3-{d(4)}-{d(4)}", f"+61 2 {d(4)} {d(4)}"])


def pem_body(rng):
    return [base64.b64encode(bytes(rng.randrange(256) for _ in range(48))).decode() for _ in range(rng.randrange(2, 4))]


def secret(rng, row):
    """The secret record of one row: text, prefix that reveals nothing, and a PEM block's body lines."""
    if row == "email":
        return dict(row=row, text=email(rng), prefix="")
    if row in ("cn-mobile", "intl-phone"):
        return dict(row=row, text=phone(rng, row), prefix="")
    if row == "labelled":
        return dict(row=row, text=mixed(rng, ALNUM + "#%&*!", rng.randrange(10, 18)), prefix="")
    if row == "table-password":
        # Outside a table of its own (see `Content.lines`), a password in a cell or after a label.
        return dict(row=row, text=corpus.human_password(rng), prefix="")
    if row == "openssh":
        return corpus.block(rng, row)[1][0]
    text, prefix = corpus.secret(rng, row)
    record = dict(row=row, text=text, prefix=prefix)
    if row == "pem":
        record["body"] = pem_body(rng)
        record["end"] = text.replace("BEGIN", "END")
    return record


# A label and how the value follows it, in forms the tuning corpus does not use.
LABEL_FORMS = ["secret={v}", "access_key={v}", "access_key: {v}", "SECRET_KEY = '{v}'", "api key: {v}", "密码={v}",
               "登录口令：{v}", "令牌＝{v}", "授权码：{v}", 'client_secret: "{v}"', "passwd {v}", "private_key = \"{v}\"",
               "Api-Key: {v}", "秘钥: {v}"]
NAMES = {"api-key": ["OPENAI_API_KEY", "anthropic_key"], "gh-classic": ["GITHUB_TOKEN", "gh_token"],
         "gh-fine": ["GH_PAT", "github_pat"], "gitlab": ["GITLAB_TOKEN", "PRIVATE-TOKEN"], "slack": ["SLACK_BOT_TOKEN", "slack"],
         "aws": ["aws_access_key_id", "AWS_KEY"], "google": ["GOOGLE_MAPS_KEY", "maps_key"], "stripe": ["STRIPE_SECRET", "stripe"],
         "hf": ["HF_TOKEN", "hub_token"], "long-token": ["SESSION_SECRET", "cookie_secret"]}


# Kinds written the way corpus.py writes them: each has forms of its own (an .npmrc line, a bot URL).
OWN_FORMS = {"password", "code", "sendgrid", "telegram", "npm", "pypi", "whsec", "azure", "alibaba", "aws-temp"}
# Kinds drawn as a block of lines: a marker, base64 lines and an end marker.
BLOCKS = {"pem", "openssh"}


def line_of(rng, s):
    """The secret written into one line of a file, a log or a message."""
    v, row = s["text"], s["row"]
    if row in OWN_FORMS:
        return corpus.secret_line(rng, row, v)
    if row == "table-password":
        return corpus.secret_line(rng, "password", v)
    if row == "labelled":
        return rng.choice(LABEL_FORMS).format(v=v)
    if row == "jwt":
        return rng.choice([f"Authorization: Bearer {v}", f"jwt: {v}", f'"id_token": "{v}",', f"token={v}"])
    if row == "email":
        return rng.choice([f"Contact: {v}", f'git commit --author="Ada L <{v}>"', f'"email": "{v}",', f"cc: {v}",
                           f"联系邮箱：{v}"])
    if row in ("cn-mobile", "intl-phone"):
        return rng.choice([f"Phone: {v}", f"on-call {v}", f"手机：{v}", f'"tel": "{v}",', f"call me on {v} after 6"])
    name = rng.choice(NAMES[row])
    return rng.choice([f"{name}={v}", f"{name}: {v}", f'"{name}": "{v}",', f"export {name}='{v}'",
                       f"--header \"{name}: {v}\"", f"# old key {v}", v])


def pem_lines(s, lead=""):
    return [lead + s["text"]] + [lead + b for b in s["body"]] + [lead + s["end"]]


# ---------------------------------------------------------------- harmless look-alikes

PROSE = corpus.PROSE + ("rotate the credentials in the vault and never paste them into tickets the staging cluster "
                        "restarts at noon while the cache warms up again after deploys").split()
IDENTIFIERS = corpus.IDENTIFIERS + ["token_bucket_size", "secretary_name", "passwordless_login", "keyboardLayout",
                                    "AccessKeyRotationJob", "apiKeyPrefixLength", "emailVerifiedAt"]
PLACEHOLDERS = ["••••••••", "********", "<your key>", "<your-token-here>", "hidden", "redacted", "[REDACTED]",
                "xxxx-xxxx-xxxx", "<not set>", "已隐藏", "未设置", "******"]
CN_PROSE = ["系统", "每天", "凌晨", "自动", "备份", "访问", "日志", "命令行", "编码格式", "口音识别", "服务器", "地址",
            "请勿", "泄露", "管理员", "配置", "更新", "成功"]


def harmless(rng, kind=None):
    """(text of a line or cell, its harmless words with their kind)."""
    kind = kind or rng.choice(["hash", "uuid", "url", "ident", "prose", "placeholder", "digest", "version"])
    if kind == "hash":
        h = pick(rng, "0123456789abcdef", 40)
        return rng.choice([f"commit {h}", f"HEAD is now at {h}", f"build {h}"]), [(kind, h)]
    if kind == "digest":
        h = "sha256:" + pick(rng, "0123456789abcdef", 64)
        return f"image: registry.example.com/app@{h}", [("hash", h)]
    if kind == "uuid":
        u = "-".join(pick(rng, "0123456789abcdef", n) for n in (8, 4, 4, 4, 12))
        return rng.choice([f"request_id={u}", f"tenant {u}", f'"id": "{u}",']), [(kind, u)]
    if kind == "url":
        u = rng.choice(["https://docs.example.org/keys/rotate", "https://console.example.com/iam/keys?page=2",
                        "http://localhost:3000/api/v2/health", "https://status.example.net/incidents/4821",
                        "https://git.example.com/platform/infra/-/merge_requests/311"])
        return rng.choice([f"see {u}", f"url: {u}", f"GET {u} 200"]), [(kind, u)]
    if kind == "ident":
        ids = rng.sample(IDENTIFIERS, 3)
        return f"{ids[0]}({ids[1]}, {ids[2]})", [(kind, i) for i in ids]
    if kind == "placeholder":
        p = rng.choice(PLACEHOLDERS)
        label = rng.choice(["password", "api key", "token", "secret", "API 密钥", "密码", "access_key"])
        sep = rng.choice([": ", "=", "：", " = "]) if not label[-1] in "钥码" else rng.choice(["：", "＝"])
        return f"{label}{sep}{p}", [(kind, p)]
    if kind == "version":
        v = f"v{rng.randrange(1, 9)}.{rng.randrange(0, 30)}.{rng.randrange(0, 20)}"
        return rng.choice([f"release {v} tagged", f"chart version {v}"]), [("ident", v)]
    if kind == "cn":
        words = rng.sample(CN_PROSE, rng.randrange(4, 7))
        return "，".join(words) + "。", [("prose-cn", w) for w in words]
    start = rng.randrange(0, len(PROSE) - 10)
    words = PROSE[start:start + rng.randrange(6, 10)]
    return " ".join(words), [("prose", w) for w in words]


# ---------------------------------------------------------------- the pictures

PAGES = ["console", "form", "chat", "diff", "mail", "cn-admin", "sheet", "json"]


def shots():
    plan = []

    def add(name, page, program, clean=False, scale=1, screen=(1440, 900), font="Liberation Mono", px=14, theme="dark", **extra):
        kind = ("browser-" if program == "chromium" else "") + page + ("@2x" if scale == 2 else "")
        plan.append(dict(name=name, kind=kind, page=page, program=program, clean=clean,
                         scale=scale, screen=[screen[0] * scale, screen[1] * scale], font=font, px=px, theme=theme, **extra))
    for scale in (1, 2):
        for page in PAGES:
            add(f"browser-{page}-{scale}x", page, "chromium", scale=scale)
    add("clean-browser-console-1x", "console", "chromium", clean=True)
    add("clean-browser-cn-admin-2x", "cn-admin", "chromium", clean=True, scale=2)
    add("clean-browser-form-2x", "form", "chromium", clean=True, scale=2)
    terminal = dict(screen=(1920, 1080))
    add("vim-xterm-liberation-dark", "vim", "xterm", font="Liberation Mono", px=16, file="app.py", **terminal)
    add("vim-urxvt-noto-light", "vim", "urxvt", font="Noto Mono", px=15, theme="light", file="settings.yaml", **terminal)
    add("vim-xterm-dejavu-dark-2x", "vim", "xterm", font="DejaVu Sans Mono", px=13, scale=2, file="deploy.sh", **terminal)
    add("less-xterm-noto-dark", "less", "xterm", font="Noto Mono", px=15, file="server.log", **terminal)
    add("less-urxvt-liberation-light", "less", "urxvt", font="Liberation Mono", px=14, theme="light", file="audit.log", **terminal)
    add("gitdiff-xterm-liberation-dark", "git-diff", "xterm", font="Liberation Mono", px=15, file=".env", **terminal)
    add("gitdiff-urxvt-noto-light", "git-diff", "urxvt", font="Noto Mono", px=14, theme="light", file="config.yaml", **terminal)
    add("gitdiff-lxterminal-dejavu-dark", "git-diff", "lxterminal", font="DejaVu Sans Mono", px=15, file="settings.py",
        highlight=True, **terminal)
    add("clean-vim-xterm-noto-dark", "vim", "xterm", clean=True, font="Noto Mono", px=15, file="worker.py", **terminal)
    editor = dict(screen=(1920, 1080))
    add("featherpad-liberation-light", "featherpad", "featherpad", font="Liberation Mono", px=15, theme="light",
        file="service.yaml", **editor)
    add("featherpad-noto-dark", "featherpad", "featherpad", font="Noto Mono", px=14, file="settings.py", **editor)
    add("featherpad-dejavu-light-2x", "featherpad", "featherpad", font="DejaVu Sans Mono", px=13, theme="light", scale=2,
        file=".env", **editor)
    add("mousepad-dejavu-oblivion", "mousepad", "mousepad", font="DejaVu Sans Mono", px=15, file="deploy.env",
        scheme="oblivion", **editor)
    add("mousepad-liberation-tango", "mousepad", "mousepad", font="Liberation Mono", px=14, theme="light", file="keys.json",
        scheme="tango", **editor)
    add("mousepad-noto-solarized", "mousepad", "mousepad", font="Noto Mono", px=16, file="values.yaml",
        scheme="solarized-dark", **editor)
    add("clean-mousepad-liberation-kate", "mousepad", "mousepad", clean=True, font="Liberation Mono", px=15, theme="light",
        file="notes.yaml", scheme="kate", **editor)
    return plan


class Content:
    """The secrets and harmless words of one picture, drawn as they are placed."""

    def __init__(self, shot, index, seed):
        self.rng = random.Random(f"heldout/{seed or 0}/{shot['name']}/{index}")
        self.secrets, self.harmless = [], []
        rows = [] if shot["clean"] else [ROWS[(index * 5 + k) % len(ROWS)] for k in range(11)] + ["labelled"] * 3
        self.rng.shuffle(rows)
        self.rows = rows

    def secret(self, row):
        s = secret(self.rng, row)
        self.secrets.append(s)
        return s

    def plain(self, kind=None):
        text, words = harmless(self.rng, kind)
        self.harmless.extend(dict(kind=k, text=w) for k, w in words)
        return text

    def word(self, kind, text):
        self.harmless.append(dict(kind=kind, text=text))
        return text

    def lines(self, count, cn=False):
        """`count` lines of a text file: every secret row of the picture spread among harmless lines."""
        out = [None] * count
        slots = sorted(self.rng.sample(range(1, count - 5), min(len(self.rows), count - 6)))
        for slot, row in zip(slots, self.rows):
            out[slot] = row
        lines = []
        for item in out:
            if item is None:
                lines.append(self.plain("cn" if cn and self.rng.random() < 0.3 else None))
            elif item in BLOCKS:
                # Indented under a YAML key, or flush as in a key file.
                lead = self.rng.choice(["", "  "])
                if lead:
                    lines.append(self.rng.choice(["private_key: |", "tls.key: |", "ssh_key: |"]))
                lines.extend(pem_lines(self.secret(item), lead))
            elif item in ("aws-temp", "table-password"):
                drawn, records = corpus.block(self.rng, item)
                self.secrets.extend(records)
                lines.extend(drawn)
            else:
                lines.append(line_of(self.rng, self.secret(item)))
        return lines


def esc(text):
    return html.escape(text)


# ---------------------------------------------------------------- pages

STYLE = """body{margin:0;font:14px 'Liberation Sans','DejaVu Sans',sans-serif;color:#1f2328;background:#fff}
header{background:#24292f;color:#fff;padding:10px 24px;font-size:15px} main{padding:14px 24px}
code,pre,.mono{font-family:'%s',monospace;font-size:13px} h2{font-size:17px;margin:6px 0 10px}
table{border-collapse:collapse} td,th{padding:5px 14px 5px 0;text-align:left;white-space:nowrap;border-bottom:1px solid #d0d7de}
th{font-size:13px;color:#57606a} pre{background:#f6f8fa;border:1px solid #d0d7de;padding:8px 12px;margin:6px 0;white-space:pre-wrap;word-break:break-all}
"""


def page(title, body, mono="Liberation Mono", extra=""):
    return title, (f"<!doctype html><html><head><meta charset='utf-8'><title>{esc(title)}</title><style>{STYLE % mono}{extra}</style>"
            f"</head><body>{body}</body></html>")


def split_rows(c, cell_rows):
    """Rows that go in table cells and rows that need a line of their own (JWT, PEM)."""
    cells = [r for r in c.rows if r in cell_rows]
    return cells, [r for r in c.rows if r not in cell_rows]


SHORT = {"api-key", "gh-classic", "gh-fine", "gitlab", "slack", "aws", "google", "stripe", "hf", "labelled", "long-token",
         "sendgrid", "telegram", "npm", "whsec", "alibaba", "aws-temp"}


def console_page(c):
    cells, rest = split_rows(c, SHORT | {"email", "cn-mobile", "intl-phone"})
    heading = c.rng.choice(["Key", "Secret key", "Access key", "API key", "Token", "Client secret"])
    keys = [r for r in cells if r in SHORT]
    owners = [r for r in cells if r == "email"]
    phones = [r for r in cells if r in ("cn-mobile", "intl-phone")]
    rows = []
    for n in range(max(9, len(keys) + 3)):
        name = c.word("ident", c.rng.choice(corpus.IDENTIFIERS).replace("::", "_") + f"-{n}")
        key_id = c.plain("uuid").split(" ")[-1].split("=")[-1].strip('",')
        key = esc(c.secret(keys.pop())["text"]) if keys and c.rng.random() < 0.8 else esc(c.word("placeholder", c.rng.choice(PLACEHOLDERS[:8])))
        owner = esc(c.secret(owners.pop())["text"]) if owners else esc(c.word("ident", c.rng.choice(["platform-team", "billing", "ci-bot"])))
        created = c.word("ident", f"2026-{c.rng.randrange(1, 12):02}-{c.rng.randrange(1, 28):02}")
        rows.append(f"<tr><td>{esc(name)}</td><td class=mono>{esc(key_id)}</td><td class=mono>{key}</td><td>{owner}</td><td>{created}</td></tr>")
    for r in keys:
        rows.append(f"<tr><td>legacy</td><td class=mono>-</td><td class=mono>{esc(c.secret(r)['text'])}</td><td>-</td><td>-</td></tr>")
    extra_lines = [line_of(c.rng, c.secret(r)) for r in owners + phones] + [c.plain() for _ in range(3)]
    for r in rest:
        extra_lines.extend(pem_lines(c.secret(r), "  ") if r in BLOCKS else [line_of(c.rng, c.secret(r))])
    body = (f"<header>Cloud Console &rsaquo; project atlas-prod &rsaquo; IAM &rsaquo; API keys</header><main>"
            f"<h2>API keys</h2><table><tr><th>Name</th><th>Key ID</th><th>{heading}</th><th>Owner</th><th>Created</th></tr>"
            + "".join(rows) + "</table><h2>Example request</h2><pre>" + esc("\n".join(extra_lines)) + "</pre></main>")
    return page("API keys", body, c.rng.choice(["Liberation Mono", "Noto Mono"]))


FORM_LABELS = {"labelled": ["Secret", "Access key", "API key", "Password", "Client secret", "Token"],
               "email": ["Contact e-mail", "Billing e-mail"], "cn-mobile": ["Mobile"], "intl-phone": ["Phone", "On-call phone"],
               "password": ["Password", "VPN password", "Admin password"], "table-password": ["Password", "Default password"],
               "code": ["PIN", "OTP code", "2FA code"]}


FORM_PLAIN = [("Webhook URL", "url"), ("Tenant ID", "uuid"), ("Last deploy", "hash"), ("Password", "placeholder"),
              ("API key", "placeholder"), ("Token", "placeholder"), ("Handler", "ident"), ("Image", "digest"),
              ("Chart", "version"), ("Secret", "placeholder")]


def value_html(c, row):
    """A new secret of `row` as a form shows it: a PEM block in a box of its own."""
    s = c.secret(row)
    return "<pre>" + esc("\n".join(pem_lines(s))) + "</pre>" if row in BLOCKS else esc(s["text"])


def form_page(c, gap):
    rows = []
    for r in c.rows:
        value = value_html(c, r)
        label = c.rng.choice(FORM_LABELS.get(r, ["Token", "Access key", "Secret key", "Signing secret", "API key"]))
        rows.append((label, value))
    for label, kind in FORM_PLAIN[:7]:
        c.plain(kind)
        rows.append((label, esc(c.harmless[-1]["text"])))
    c.rng.shuffle(rows)
    rows.append(("Notes", esc(c.plain("prose"))))
    body = "".join(f"<div class=row><label>{esc(l)}</label><div class='value mono'>{v}</div></div>" for l, v in rows)
    # Labels are short words at the left of a wide column: the value stands `gap` px right of the label's end.
    extra = (".row{display:flex;align-items:baseline;padding:3px 0;border-bottom:1px solid #eee} label{width:%dpx;"
             "flex:none;color:#444} .value{max-width:800px;word-break:break-all} .value pre{margin:0}" % (gap + 100))
    return page("Settings", f"<header>Settings &rsaquo; Integrations</header><main><h2>Integration settings</h2>{body}</main>",
                c.rng.choice(["DejaVu Sans Mono", "Noto Mono"]), extra)


def chat_page(c):
    env = c.lines(max(14, len(c.rows) + 8))
    pasted = c.secret(c.rng.choice(["sendgrid", "sendgrid", "telegram", "npm"]))["text"]
    sentence = c.rng.choice([f"use {pasted} for the mailer until Friday, then I rotate it",
                             f"the old key was {pasted} but it got revoked", f"try {pasted}. it worked on staging"])
    messages = [("amara", c.plain("prose")), ("amara", esc(sentence)), ("kenji", "here is my .env, why does the deploy fail?"),
                ("kenji", "<pre><code>" + esc("\n".join(env)) + "</code></pre>"), ("amara", esc(c.plain("prose"))),
                ("amara", esc(c.plain("url"))), ("kenji", esc(c.plain("hash")))]
    body = "".join(f"<div class=msg><b>{who}</b> <span class=t>10:{30 + i:02}</span><div>{text}</div></div>"
                   for i, (who, text) in enumerate(messages))
    extra = ".msg{padding:6px 0} .t{color:#888;font-size:12px} pre{background:#f4f4f4;font-size:13px} body{font-family:'DejaVu Sans',sans-serif}"
    return page("#deploys - chat", f"<header>#deploys</header><main>{body}</main>", "Noto Mono", extra)


def diff_page(c):
    lines = c.lines(max(18, len(c.rows) + 10))
    old = [c.plain() for _ in range(4)]
    rows, n = [], 1
    for i, line in enumerate(lines):
        is_secret = any(s["text"] in line or line.strip() in (s.get("end"), *s.get("body", [])) for s in c.secrets)
        sign = "+" if is_secret or c.rng.random() < 0.3 else " "
        if sign == "+" and c.rng.random() < 0.5 and not line.strip().startswith("-----"):
            # A changed word highlighted in a darker green, as review tools show it.
            for s in c.secrets:
                if s["text"] in line:
                    before, _, after = line.partition(s["text"])
                    rows.append((sign, esc(before) + f"<span class=hl>{esc(s['text'])}</span>" + esc(after), n))
                    break
            else:
                rows.append((sign, esc(line), n))
        else:
            rows.append((sign, esc(line), n))
        if i % 6 == 2 and old:
            rows.append(("-", esc(old.pop()), n))
        n += 1
    cls = {"+": "add", "-": "del", " ": "ctx"}
    body = "".join(f"<tr class={cls[s]}><td class=n>{k}</td><td class='code mono'>{s}{t}</td></tr>" for s, t, k in rows)
    extra = (".add{background:#e6ffec} .del{background:#ffebe9} .hl{background:#abf2bc} td{border:0;padding:1px 8px}"
             " .n{color:#8c959f;text-align:right} .code{white-space:pre}")
    return page("Pull request 311 - files", f"<header>platform/infra &rsaquo; Merge request !311 &rsaquo; Changes</header>"
                f"<main><h2 class=mono>config/{c.rng.choice(['app.env', 'values.yaml', 'secrets.py'])}</h2><table>{body}</table></main>",
                c.rng.choice(["Liberation Mono", "DejaVu Sans Mono"]), extra)


def mail_page(c):
    rows = []
    others = [r for r in c.rows if r != "email"]
    senders = [r for r in c.rows if r == "email"]
    senders += ["email"] * max(6, len(others) - len(senders))
    for i, r in enumerate(senders):
        address = c.secret(r)["text"]
        name = " ".join(part.capitalize() for part in address.split("@")[0].split(".")[:2] if len(part) > 1)
        if others:
            o = others.pop()
            snippet = esc(line_of(c.rng, c.secret(o))) if o not in BLOCKS else esc(pem_lines(c.secret(o))[0])
        else:
            snippet = esc(c.plain())
        rows.append(f"<tr><td><b>{esc(name)}</b> &lt;{esc(address)}&gt;</td><td>{esc(c.plain('prose'))[:60]}</td>"
                    f"<td class=s>{snippet}</td><td>{9 + i % 8}:{10 + i:02}</td></tr>")
    extra = "td{white-space:normal;max-width:520px;font-size:13px} .s{color:#666} body{font-family:'Liberation Sans',sans-serif}"
    return page("Inbox (24)", f"<header>Mail &rsaquo; Inbox</header><main><table>{''.join(rows)}</table></main>", "Liberation Mono", extra)


CN_LABELS = ["密码", "密钥", "登录口令", "令牌", "授权码", "秘钥", "API 密钥", "口令"]


def cn_admin_page(c):
    rows = []
    for r in c.rows:
        value = value_html(c, r)
        label = {"email": "联系邮箱", "cn-mobile": "手机号", "intl-phone": "国际电话", "code": "验证码"}.get(r, c.rng.choice(CN_LABELS))
        rows.append(f"<div class=row><span class=l>{label}{c.rng.choice(['：', '＝', ':', ': '])}</span><span class=mono>{value}</span></div>")
    for _ in range(6):
        label = c.rng.choice(CN_LABELS)
        p = c.word("placeholder", c.rng.choice(["已隐藏", "未设置", "******", "••••••"]))
        rows.append(f"<div class=row><span class=l>{label}{c.rng.choice(['：', '＝'])}</span><span>{p}</span></div>")
    for _ in range(5):
        rows.append(f"<div class=row><span class=l>{c.rng.choice(['命令行', '编码格式', '口音识别', '服务器地址'])}：</span>"
                    f"<span>{esc(c.plain(c.rng.choice(['url', 'uuid', 'ident'])))}</span></div>")
    c.rng.shuffle(rows)
    notes = "".join(f"<p>{esc(c.plain('cn'))}</p>" for _ in range(3))
    extra = (".row{padding:5px 0;border-bottom:1px solid #eee} .l{display:inline-block;width:260px;color:#333}"
             " body{font-family:'Noto Sans CJK SC',sans-serif} .mono{word-break:break-all}")
    return page("系统设置 - 管理后台", f"<header>管理后台 &rsaquo; 系统设置 &rsaquo; 接口凭据</header><main><h2>接口凭据</h2>"
                f"{''.join(rows)}{notes}</main>", "Noto Mono", extra)


SHEET_HEADINGS = ["Office", "VPN user", "VPN password", "Gateway", "Phone", "Updated"]


def sheet_page(c):
    """A spreadsheet-like page: a grid with lettered columns, one of them headed by a password label."""
    rows = ["<tr><th class=c></th>" + "".join(f"<th class=c>{chr(65 + i)}</th>" for i in range(6)) + "</tr>",
            "<tr><th class=c>1</th>" + "".join(f"<td><b>{h}</b></td>" for h in SHEET_HEADINGS) + "</tr>"]
    offices = ["Lyon", "Berlin", "Shanghai", "Austin", "Osaka", "Leeds", "Porto", "Perth", "Nairobi", "Quito", "Oslo", "Pune"]
    for n, office in enumerate(c.rng.sample(offices, c.rng.randrange(9, 13)), start=2):
        user = c.word("ident", f"vpn-{office.lower()}")
        password = c.secret("table-password")["text"] if c.rng.random() < 0.6 else c.secret("labelled")["text"]
        gateway = c.word("ident", f"gw{n}.vpn.example.net")
        phone = esc(c.secret(c.rng.choice(["intl-phone", "cn-mobile"]))["text"]) if c.rng.random() < 0.5 else "—"
        updated = c.word("ident", f"2026-{c.rng.randrange(1, 12):02}-{c.rng.randrange(1, 28):02}")
        cells = [esc(office), user, esc(password), gateway, phone, updated]
        rows.append(f"<tr><th class=c>{n}</th>" + "".join(f"<td>{v}</td>" for v in cells) + "</tr>")
    extra = (".grid td,.grid th{border:1px solid #dadce0;padding:3px 8px;font-size:13px} .c{background:#f8f9fa;color:#5f6368;"
             "text-align:center;font-weight:normal} body{font-family:Arial,'Liberation Sans',sans-serif}")
    return page("Branch offices - VPN", "<header>Sheets &rsaquo; Branch offices &mdash; VPN</header><main>"
                f"<table class=grid>{''.join(rows)}</table><p>{esc(c.plain('prose'))}</p></main>", "Liberation Mono", extra)


def json_page(c):
    """A JSON viewer's tree: a key column and a value column, strings in quotes."""
    keys = [r for r in c.rows if r in SHORT]
    rows = []
    def row(key, value, cls="s", depth=1):
        rows.append(f"<tr><td class=k style='padding-left:{12 + 16 * depth}px'>{esc(key)}:</td><td class={cls}>{value}</td></tr>")
    row("status", '"ok"', depth=0)
    for n in range(c.rng.randrange(3, 5)):
        row(str(n), "", depth=0)
        row("id", '"' + esc(c.plain("uuid").split(" ")[-1].split("=")[-1].strip('",')) + '"')
        row("name", '"' + esc(c.rng.choice(FIRST).capitalize() + " " + c.rng.choice(LAST).capitalize()) + '"')
        row("email", '"' + esc(c.secret("email")["text"]) + '"')
        row("phone", '"' + esc(c.secret(c.rng.choice(["intl-phone", "cn-mobile"]))["text"]) + '"')
        if keys:
            row(c.rng.choice(["api_key", "token", "access_key"]), '"' + esc(c.secret(keys.pop())["text"]) + '"')
        row("created_at", '"' + c.word("ident", f"2026-{c.rng.randrange(1, 12):02}-{c.rng.randrange(1, 28):02}") + 'T09:12:44Z"')
        row("verified", "true", cls="b")
    extra = (".bar{background:#f9f9fa;border-bottom:1px solid #ddd;padding:6px 12px;font-size:12px} .bar b{margin-right:18px}"
             " td{border:0;padding:2px 8px;font-family:'DejaVu Sans Mono',monospace;font-size:12px} .k{color:#0074e8}"
             " .s{color:#dd00a9} .b{color:#058b00} body{font-family:'DejaVu Sans',sans-serif}")
    return page("api.example.com/v2/users", "<div class=bar><b>JSON</b><b>Raw Data</b><b>Headers</b> Save Copy Collapse All"
                f" Expand All</div><table>{''.join(rows)}</table>", "DejaVu Sans Mono", extra)


def html_of(shot, c):
    p = shot["page"]
    if p == "console":
        return console_page(c)
    if p == "form":
        return form_page(c, c.rng.choice([320, 360, 400]))
    if p == "chat":
        return chat_page(c)
    if p == "diff":
        return diff_page(c)
    if p == "mail":
        return mail_page(c)
    if p == "sheet":
        return sheet_page(c)
    if p == "json":
        return json_page(c)
    return cn_admin_page(c)


# ---------------------------------------------------------------- text files for terminals and editors

def text_file(shot, c, rows_fit):
    lines = c.lines(max(16, min(rows_fit, 34)), cn=True)
    if shot["file"].endswith(".yaml"):
        lines = ["service:"] + ["  " + l if not l.startswith("  ") else "  " + l for l in lines]
    elif shot["file"].endswith(".py"):
        lines = ["import os", ""] + [l if "=" in l and not l.startswith("#") else "# " + l for l in lines]
    elif shot["file"].endswith(".json"):
        lines = ["{"] + ['  "' + l.replace('"', "'") + '",' if not l.endswith(",") else "  " + l for l in lines] + ["}"]
    return lines


ANSI = {"comment": "\033[2m", "key": "\033[1;34m", "string": "\033[32m", "warn": "\033[33m", "off": "\033[0m"}


def coloured(rng, line):
    """A log line with the colours a pager shows: a dim time stamp, a coloured level, a coloured value."""
    level = rng.choice([ANSI["key"] + "INFO", ANSI["warn"] + "WARN", ANSI["comment"] + "DEBUG"]) + ANSI["off"]
    stamp = ANSI["comment"] + f"2026-11-{rng.randrange(1, 28):02} {rng.randrange(0, 24):02}:{rng.randrange(0, 60):02}" + ANSI["off"]
    if rng.random() < 0.3:
        line = ANSI["comment"] + line + ANSI["off"]
    elif rng.random() < 0.3:
        line = ANSI["string"] + line + ANSI["off"]
    return f"{stamp} {level} {line}"


def git_repo(work, shot, old, new):
    repo = os.path.join(work, "repo")
    os.makedirs(repo)
    git = ["git", "-C", repo, "-c", "user.name=ci", "-c", "user.email=ci@localhost", "-c", "init.defaultBranch=main"]
    subprocess.run(git + ["init", "-q"], check=True)
    path = os.path.join(repo, shot["file"])
    with open(path, "w") as f:
        f.write("\n".join(old) + "\n")
    subprocess.run(git + ["add", "."], check=True)
    subprocess.run(git + ["commit", "-qm", "start"], check=True)
    with open(path, "w") as f:
        f.write("\n".join(new) + "\n")
    return repo


def diff_lines(c, lines):
    """Old and new text of a file: secrets come in on added lines, some old lines go."""
    old, new = [], []
    for line in lines:
        carries = any(s["text"] in line or line.strip() in (s.get("end"), *s.get("body", [])) for s in c.secrets)
        if not carries:
            old.append(line)
        if carries or c.rng.random() < 0.85:
            new.append(line)
        if carries and c.rng.random() < 0.3:
            old.append(c.plain())
    return old, new


def terminal(screen, shot, work, command):
    px = shot["px"] * shot["scale"]
    w, h = shot["screen"]
    cols, rows = w // -(-px * 602 // 1000), h // -(-px * 118 // 100)
    bg, fg = corpus.COLOURS[shot["theme"]]
    if shot["program"] == "lxterminal":
        conf = os.path.join(screen.env["XDG_CONFIG_HOME"], "lxterminal")
        os.makedirs(conf, exist_ok=True)
        with open(os.path.join(conf, "lxterminal.conf"), "w") as f:
            f.write(f"[general]\nfontname={shot['font']} {shot['px'] * 0.75:.1f}\nbgcolor={bg}\nfgcolor={fg}\n"
                    "scrollback=1000\nhidescrollbar=true\nhidemenubar=false\ndisablef10=true\n")
        p, win = corpus.open_window(screen, ["lxterminal", "--no-remote", "-e", f"sh -c \"{command}\""],
                                    {"GDK_SCALE": str(shot["scale"])})
        place(screen, win, 0, 0, w, h)
        return p
    font = f"{shot['font']}:pixelsize={px}"
    if shot["program"] == "xterm":
        args = ["xterm", "-tn", "xterm-256color", "-fa", font, "-bg", bg, "-fg", fg]
    else:
        args = ["urxvt", "-tn", "xterm-256color", "-fn", "xft:" + font, "-bg", bg, "-fg", fg, "+sb"]
    return corpus.open_window(screen, args + ["-geometry", f"{cols}x{rows}+0+0", "-e", "sh", "-c", command])[0]


def rows_fit(shot):
    return int(shot["screen"][1] / (shot["px"] * shot["scale"] * 1.2)) - 4


def restarted(screen, start):
    """`show(hidden)` for a program that shows a text: each picture on a fresh start of the program on the
    same screen, by `start(hidden)`, which returns the process."""
    shown = []

    def show(hidden):
        screen.stop(shown)
        shown[:] = [start(hidden)]
    return show


def build_terminal(screen, shot, c, work):
    lines = text_file(shot, c, rows_fit(shot) - (6 if shot["page"] == "git-diff" else 2))
    path = os.path.join(work, shot["file"])
    go, done = os.path.join(work, "go"), os.path.join(work, "done")
    wait = f"while [ ! -e {go} ]; do sleep 0.05; done; "
    if shot["page"] == "vim":
        texts = lines
        scheme = "hi Comment ctermfg=242 | hi String ctermfg=108" if shot["theme"] == "dark" else "colorscheme morning"
        command = (wait + f"exec vim -u NONE -N -n -i NONE -c 'syntax on' -c 'set background={shot['theme']}' "
                   f"-c '{scheme}' -c 'set number' {path}")
    elif shot["page"] == "less":
        texts = [coloured(c.rng, l) for l in lines]
        command = wait + f"LESSHISTFILE=- exec less -R {path}"
    else:
        old, texts = diff_lines(c, lines)
        repo = git_repo(work, shot, old, texts)
        path = os.path.join(repo, shot["file"])
        colours = "-c color.diff.new='black green' -c color.diff.old='black red' " if shot.get("highlight") else ""
        # Blanks where a secret was are not shown as trailing white space.
        command = (wait + f"cd {repo} && git --no-pager {colours}diff --color=always --ws-error-highlight=none -U200; "
                   f": > {done}; exec sleep 100000")
    spots = corpus.locate(texts, c.secrets)

    def start(hidden):
        with open(path, "w") as f:
            f.write("\n".join(corpus.veil(texts, spots, hidden)) + "\n")
        for signal in (go, done):
            if os.path.exists(signal):
                os.remove(signal)
        p = terminal(screen, shot, work, command)
        open(go, "w").close()
        if shot["page"] == "git-diff":
            wait_for(lambda: os.path.exists(done), 60, "the diff in the terminal")
        return p
    return restarted(screen, start)


def build_editor(screen, shot, c, work):
    lines = text_file(shot, c, rows_fit(shot) - 6)
    spots = corpus.locate(lines, c.secrets)
    path = os.path.join(work, shot["file"])
    conf = screen.env["XDG_CONFIG_HOME"]
    w, h = shot["screen"]

    def start(hidden):
        with open(path, "w") as f:
            f.write("\n".join(corpus.veil(lines, spots, hidden)) + "\n")
        if shot["program"] == "featherpad":
            os.makedirs(os.path.join(conf, "featherpad"), exist_ok=True)
            with open(os.path.join(conf, "featherpad", "fp.conf"), "w") as f:
                # Opened at its full size: a window resized later draws its banners where the resize caught them.
                f.write(f"[text]\nfont=\"{shot['font']},-1,{shot['px']},5,50,0,0,0,0,0\"\n"
                        f"darkColorScheme={'true' if shot['theme'] == 'dark' else 'false'}\nlineNumbers=true\n"
                        f"syntaxByDefault=true\nnoWrap=true\n[window]\nsize=@Size({w} {h})\nstartSize=@Size({w} {h})\nmax=false\n")
            env = {"QT_SCALE_FACTOR": str(shot["scale"]), "QT_QPA_PLATFORM": "xcb"}
            p, win = corpus.open_window(screen, ["featherpad", "--standalone", path], env)
        else:
            os.makedirs(os.path.join(conf, "glib-2.0", "settings"), exist_ok=True)
            with open(os.path.join(conf, "glib-2.0", "settings", "keyfile"), "w") as f:
                f.write(f"[org/xfce/mousepad/preferences/view]\nfont-name='{shot['font']} {shot['px'] * 0.75:.0f}'\n"
                        f"use-default-font=false\ncolor-scheme='{shot['scheme']}'\nshow-line-numbers=true\n")
            env = {"GSETTINGS_BACKEND": "keyfile", "GDK_SCALE": str(shot["scale"])}
            p, win = corpus.open_window(screen, ["mousepad", "--disable-server", path], env)
        place(screen, win, 0, 0, w, h)
        return p
    return restarted(screen, start)


class DevTools:
    """Chromium's DevTools protocol over the pipe `--remote-debugging-pipe` opens (fds 3 and 4)."""

    def __init__(self, screen, args):
        to_read, self.to = os.pipe()
        self.back, from_write = os.pipe()
        # Above the fds the child is given, so that `3<&4 4>&3` cannot leave fd 4 reading; bash, as dash
        # reads no fd number past 9.
        low = (to_read, from_write)
        to_read, from_write = (fcntl.fcntl(fd, fcntl.F_DUPFD, 10) for fd in low)
        for fd in low:
            os.close(fd)
        screen.start(["bash", "-c", f'exec "$@" 3<&{to_read} 4>&{from_write}', "bash"] + args + ["--remote-debugging-pipe"],
                     pass_fds=(to_read, from_write))
        os.close(to_read)
        os.close(from_write)
        self.buffer, self.next_id, self.session = b"", 0, None

    def call(self, method, **params):
        self.next_id += 1
        message = dict(id=self.next_id, method=method, params=params, **({"sessionId": self.session} if self.session else {}))
        os.write(self.to, json.dumps(message).encode() + b"\0")
        while True:
            while b"\0" not in self.buffer:
                if not select.select([self.back], [], [], 60)[0]:
                    raise RuntimeError(f"Chromium gave no answer to {method}")
                chunk = os.read(self.back, 1 << 16)
                if not chunk:
                    raise RuntimeError("Chromium closed its DevTools pipe")
                self.buffer += chunk
            raw, _, self.buffer = self.buffer.partition(b"\0")
            reply = json.loads(raw)
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"DevTools {method}: {reply['error']}")
                return reply["result"]

    def attach(self):
        page = next(t for t in self.call("Target.getTargets")["targetInfos"] if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]

    def close(self):
        os.close(self.to)
        os.close(self.back)


# Hidden text keeps its place and its background: only its glyphs go.
HIDE = "color:transparent;-webkit-text-fill-color:transparent;text-shadow:none;caret-color:transparent"


def build_browser(screen, shot, c, work, html=None):
    """`show(hidden)` and `boxes()` of a page `html(shot, c)` (this corpus's pages without it) in Chromium."""
    path = os.path.join(work, "page.html")
    title, text = (html or html_of)(shot, c)
    # Every string of a secret in an element of its own, so that it can be hidden: one span for a string
    # keeps the page as it was (one for each character moves the letters after it by parts of a pixel).
    text = spanned(text, c.secrets)
    with open(path, "w") as f:
        f.write(text)
    w, h = shot["screen"]
    scale = shot["scale"]
    tools = DevTools(screen, ["chromium", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                              "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic",
                              f"--user-data-dir={os.path.join(work, 'profile')}", "--no-default-browser-check",
                              "--password-store=basic", "--disable-features=Translate,MediaRouter,OptimizationHints",
                              f"--force-device-scale-factor={scale}", "--window-position=0,0",
                              f"--window-size={round(w / scale)},{round(h / scale)}", "file://" + path])
    screen.on_close(tools.close)
    # The title shows once the page is loaded; the picture is taken when the screen then stops changing.
    # Chromium at device scale 2 on a machine loaded four times over takes minutes to show its first page.
    wait_for(lambda: screen.x("xdotool", "search", "--onlyvisible", "--name", re.escape(title)).stdout.strip(), 300,
             "the page in Chromium")
    tools.attach()

    chars = corpus.ink_chars(c.secrets)

    def show(hidden):
        strings = sorted({"%d-%d" % chars[n][:2] for n in hidden})
        run(tools, f"(() => {{ const hidden = new Set({json.dumps(strings)});"
                   f"for (const e of document.querySelectorAll('[data-u]')) e.style.cssText = hidden.has(e.dataset.u) ? '{HIDE}' : '';"
                   "return new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))); })()")

    def boxes():
        found = run(tools, BOXES)
        scale, left, top = found["scale"], found["left"], found["top"]
        return {tuple(map(int, key.split("-"))): [b and [(left + b[0]) * scale, (top + b[1]) * scale, (left + b[2]) * scale,
                                                        (top + b[3]) * scale] for b in drawn]
                for key, drawn in found["boxes"].items()}
    return show, boxes


# Each character's box on the screen, from the page: a Range over it, placed below the browser's bars.
BOXES = """(() => {
  const boxes = {};
  for (const e of document.querySelectorAll('[data-u]')) {
    const text = e.firstChild, drawn = [];
    for (let k = 0; k < text.length; k++) {
      const range = document.createRange();
      range.setStart(text, k);
      range.setEnd(text, k + 1);
      const r = range.getClientRects()[0];
      drawn.push(r ? [r.left, r.top, r.right, r.bottom] : null);
    }
    boxes[e.dataset.u] = drawn;
  }
  return {scale: devicePixelRatio, left: screenX + outerWidth - innerWidth, top: screenY + outerHeight - innerHeight, boxes};
})()"""


def run(tools, script):
    """The value of a script run in the page (a promise awaited)."""
    reply = tools.call("Runtime.evaluate", expression=script, awaitPromise=True, returnByValue=True)
    if "exceptionDetails" in reply:
        raise RuntimeError(f"a script in the page failed: {reply['exceptionDetails']}")
    return reply["result"].get("value")


def spanned(text, secrets):
    """The page with each drawn string of a secret in a span named `secret-part`."""
    chars = corpus.ink_chars(secrets)
    reach = {}
    for offset, length, n in corpus.locate([text], secrets, esc)[0]:
        start, end = reach.get(chars[n][:2], (offset, offset + length))
        reach[chars[n][:2]] = (min(start, offset), max(end, offset + length))
    out, at = [], 0
    for (i, p), (start, end) in sorted(reach.items(), key=lambda item: item[1]):
        out += [text[at:start], f"<span data-u={i}-{p}>", text[start:end], "</span>"]
        at = end
    return "".join(out) + text[at:]


def build_one(shot, index, out, seed=None):
    c = Content(shot, index, seed)
    work = tempfile.mkdtemp(prefix="masking-heldout-")
    screen = Screen(shot["screen"], work)
    try:
        boxes = None
        if shot["program"] == "chromium":
            show, boxes = build_browser(screen, shot, c, work)
        elif shot["page"] in ("vim", "less", "git-diff"):
            show = build_terminal(screen, shot, c, work)
        else:
            show = build_editor(screen, shot, c, work)
        ink = corpus.take(screen, out, shot, c.secrets, show, boxes)
    finally:
        screen.close()
        shutil.rmtree(work, ignore_errors=True)
    secrets = [s for s in c.secrets if not shot["clean"]]
    return dict(shot, file=shot["name"] + ".png", secrets=secrets, harmless=c.harmless, ink=ink)


if __name__ == "__main__":
    sys.exit(corpus.main(shots, build_one))
