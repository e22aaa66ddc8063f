#!/usr/bin/env python3
"""A fifth held-out masking corpus: programs, layouts and secret forms no earlier corpus has.

    python3 heldout5.py build OUT --seed S [--jobs 2] [--only NAME ...]
    python3 heldout5.py judge OUT VORNTIDE [--jobs 2] [--also-cores 0-7]

Keep OUT outside the repository and out of sight of whoever tunes the rules; judge it once, before
anyone looks at it. `build` makes about thirty screenshots under Xvfb, each on its own screen:
- the mlterm terminal with fonts no earlier terminal used: `printenv`, `git remote -v` with tokens in the
  remotes' URLs, `docker login`, `npm config list` and `pip config list`, `curl -v` request and response
  dumps, a web server's access log with tokens in query strings, Terraform's credentials and outputs;
- text-mode dialog boxes in that terminal (a setup form, an installer's closing message in Russian);
- GTK 3 windows (a mail account's settings, a keyring-like list of saved secrets, a sign-in prompt in
  Korean), light and dark, at scales 1 and 2;
- Chromium pages at device scales 0.9 to 2: a code review of TOML and YAML files highlighted as code,
  a notebook with code and output cells, an admin page's users table (English and Spanish), a mail client
  showing a verification mail (Korean, Russian, Spanish), SMS conversations (Korean, Russian, Spanish),
  a pastebin-like page with an INI file and a key, and with JSON.
Secrets are synthetic, in the documented shapes of project-scoped OpenAI-style keys, GitLab, Hugging Face,
Google API, Twilio, Cloudflare, Discord and Terraform tokens, Azure SAS signatures, long tokens with no known
prefix, and kinds earlier sets had (GitHub, Slack, AWS with session tokens, Stripe, npm, JWT), passwords
(after labels in several languages, in table columns and URLs, words with digits), app passwords, PINs
and one-time codes, EC and OpenSSH private keys, addresses and phone numbers written as their countries
write them. Every picture also carries harmless look-alikes (hashes, digests, UUIDs, versions, dates,
paths, placeholders), and five carry no secret.

Each picture is taken again with the secrets' characters invisible (blanks in the terminal, transparent
glyphs in a GTK window or a page), and each secret's ink is kept in OUT/ink as corpus.py describes;
GTK and page text is split between characters by each character's box. `judge` is corpus.py's judge.
The set was built once with a seed drawn at random, two pictures at a time on two cores of an 8-core
machine, in 7 minutes 46 seconds for the 31 pictures (two of them taken again after a window was slow
to show), and is judged once with the final masking code:

    B=benchmarks/masking_corpus
    taskset -c 6,7 python3 $B/heldout5.py build /work/corpus/heldout5 --seed S --jobs 2
    python3 $B/corpus.py judge /work/corpus/heldout5 build/vorntide --jobs 2

The GTK windows run under the system's Python (/usr/bin/python3), which has the GObject bindings.
mlterm is given two pixels between letters and lines: with glyphs packed edge to edge a row of text holds
more stroke than bare ground, and the ink finder, which takes a row's commonest colour for its ground,
then loses whole rows of a secret's ink. About 14 characters in a thousand still get no ink of their own,
most of them flat strokes (`-`, `_`, `=`, `.`); the judge shows them as `?`.
"""
import base64
import difflib
import functools
import json
import os
import random
import re
import shlex
import string
import sys

# Imported here, once: pygments loads its formatters lazily, which two threads at once can break.
from pygments import highlight
from pygments.formatters import HtmlFormatter
from pygments.lexers import get_lexer_by_name

LEXERS = {name: get_lexer_by_name(name) for name in ("toml", "yaml", "python", "ini", "json")}
STYLES = {name: HtmlFormatter(nowrap=True, noclasses=True, style=name) for name in ("monokai", "friendly", "default")}

import corpus
import heldout
import heldout3
import heldout4
from corpus import ALNUM, URLSAFE, mixed, pick, place, wait_for
from heldout3 import HEX, esc, page, placed

# ---------------------------------------------------------------- synthetic secrets

PHONES = {
    "kr": lambda d: ["010-{}-{}".format(d(4), d(4)), "+82 10-{}-{}".format(d(4), d(4)), "02-{}-{}".format(d(3), d(4))],
    "ru": lambda d: ["+7 (9{}) {}-{}-{}".format(d(2), d(3), d(2), d(2)), "8 9{} {}-{}-{}".format(d(2), d(3), d(2), d(2)),
                     "+7 495 {}-{}-{}".format(d(3), d(2), d(2))],
    "es": lambda d: ["+34 6{} {} {} {}".format(d(2), d(2), d(2), d(2)), "6{} {} {}".format(d(2), d(3), d(3)),
                     "+34 91 {} {} {}".format(d(3), d(2), d(2))],
    "mx": lambda d: ["+52 55 {} {}".format(d(4), d(4)), "+52 1 33 {} {}".format(d(4), d(4))],
    "it": lambda d: ["+39 3{} {} {}".format(d(2), d(3), d(4)), "06 {} {}".format(d(4), d(4))],
    "us": lambda d: ["(646) 555-{}".format(d(4)), "+1 415.555.{}".format(d(4)), "1-800-555-{}".format(d(4))],
    "uk": lambda d: ["07700 {} {}".format(d(3), d(3)), "+44 (0)20 {} {}".format(d(4), d(4))],
    "in": lambda d: ["+91-98{}-{}".format(d(3), d(5)), "098{} {}".format(d(3), d(5))],
    "br": lambda d: ["(11) 9{}-{}".format(d(4), d(4)), "+55 21 9{} {}".format(d(4), d(4))],
    "de": lambda d: ["0171 {}".format(d(7)), "+49 (0)89 {} {}".format(d(3), d(4))],
}
MAIL_DOMAINS = {"kr": ["example.co.kr", "mail.example.kr"], "ru": ["example.ru", "corp.example.ru"],
                "es": ["example.es", "example.com.mx"]}


def phone(rng, country=None):
    """A phone number as people of `country` (or of any) write it."""
    d = lambda n: pick(rng, string.digits, n)
    return rng.choice(PHONES[country or rng.choice(sorted(PHONES))](d))


def email(rng, country=None):
    if not country:
        return heldout3.email(rng)
    local = rng.choice(heldout3.FIRST) + rng.choice([".", "_", ""]) + rng.choice(heldout3.LAST) + rng.choice(["", str(rng.randrange(1, 99))])
    return f"{local}@{rng.choice(MAIL_DOMAINS[country])}"


def pem_body(rng, n):
    text = base64.b64encode(bytes(rng.randrange(256) for _ in range(n))).decode()
    return [text[i:i + 64] for i in range(0, len(text), 64)]


def secret(rng, row, country=None):
    """A synthetic secret of `row`: {row, text, prefix}, the prefix being the fixed part that reveals nothing."""
    prefix = ""
    if row == "openai":
        prefix = "sk-proj-"
        text = prefix + mixed(rng, URLSAFE, 74) + "T3BlbkFJ" + mixed(rng, URLSAFE, 74)
    elif row == "cloudflare":
        text = mixed(rng, URLSAFE, 40)
    elif row == "terraform":
        text = mixed(rng, ALNUM, 14) + ".atlasv1." + mixed(rng, URLSAFE, 67)
    elif row == "twilio-token":
        text = pick(rng, HEX, 32)
    elif row == "long-nokey":
        text = mixed(rng, ALNUM, rng.choice([48, 56, 64]))
    elif row == "app-password":
        text = " ".join(pick(rng, string.ascii_lowercase, 4) for _ in range(4))
    elif row == "password":
        text = corpus.human_password(rng)
    elif row == "email":
        text = email(rng, country)
    elif row == "intl-phone":
        text = phone(rng, country)
    elif row in ("hf", "google", "gitlab", "gh-classic", "slack", "aws", "stripe", "jwt", "npm"):
        text, prefix = corpus.secret(rng, row)
    elif row in ("discord", "azure-sas", "labelled", "url-password", "bearer", "cookie", "b64-secret", "pin", "otp"):
        return heldout3.secret(rng, row)
    else:
        raise ValueError(row)
    return dict(row=row, text=text, prefix=prefix)


STAND_INS = dict(heldout4.STAND_INS, **{
    "openai": ["sk-proj-...", "<OPENAI_API_KEY>"], "hf": ["hf_xxxxxxxxxxxxxxxx", "<hf-token>"],
    "gitlab": ["glpat-xxxxxxxxxxxxxxxxxxxx", "<gitlab-token>"], "password": ["********", "<password>", "(hidden)"],
    "app-password": ["•••• •••• •••• ••••"], "intl-phone": ["<phone>", "+00 000 000 000"], "email": ["<email>", "user@example.com"]})


class Content(heldout4.Content):
    """heldout4's content with this corpus's secrets and seed; `country` writes addresses and phone
    numbers as that country's people do."""

    def __init__(self, shot, index, seed, attempt=0):
        super().__init__(shot, index, seed, attempt)
        self.rng = random.Random(f"heldout5/{seed or 0}/{shot['name']}/{index}" + (f"/{attempt}" if attempt else ""))
        self.country = {"ko": "kr", "kr": "kr", "ru": "ru", "es": "es"}.get(shot.get("lang"))

    def s(self, row, shown=None, times=1):
        """A secret of `row` (written as `shown` writes it; standing `times` on the screen), or a stand-in in
        a clean picture."""
        if self.clean:
            return self.word("placeholder", self.rng.choice(STAND_INS.get(row, ["<your-token-here>", "${API_TOKEN}",
                                                                                 "xxxxxxxxxxxxxxxx", "[REDACTED]"])))
        record = secret(self.rng, row, self.country)
        if shown:
            record["text"] = shown(record["text"])
        self.secrets.extend(dict(record) for _ in range(times))
        return record["text"]

    def key_block(self, kind="EC"):
        """The lines of a private key file."""
        if self.clean:
            return [self.word("placeholder", "# key: see the team vault, item 'deploy key'")]
        if kind == "OPENSSH":
            return self.openssh()
        record = dict(row="pem", text=f"-----BEGIN {kind} PRIVATE KEY-----", prefix="",
                      body=pem_body(self.rng, 121 if kind == "EC" else 1190), end=f"-----END {kind} PRIVATE KEY-----")
        self.secrets.append(record)
        return [record["text"]] + record["body"] + [record["end"]]

    def basic(self, user, row):
        """A Basic authorization's base64 of `user:secret`; the secret recorded as the base64."""
        if self.clean:
            return self.word("placeholder", "<base64 of user:token>")
        raw = f"{user}:{secret(self.rng, row)['text']}"
        text = base64.b64encode(raw.encode()).decode()
        self.secrets.append(dict(row="b64-secret", text=text, prefix=""))
        return text

    def short(self, n=7):
        return self.hexes(n, "hash")


# ---------------------------------------------------------------- terminal sessions

def env_session(c):
    key_id, key, token = c.aws_temp()
    pairs = [("AWS_ACCESS_KEY_ID", key_id), ("AWS_SECRET_ACCESS_KEY", key), ("AWS_SESSION_TOKEN", token),
             ("CLOUDFLARE_API_TOKEN", c.s("cloudflare")), ("COLORTERM", "truecolor"), ("DISCORD_BOT_TOKEN", c.s("discord")),
             ("GIT_COMMIT", c.hexes(40)), ("GITLAB_TOKEN", c.s("gitlab")), ("GOOGLE_MAPS_API_KEY", c.s("google")),
             ("GPG_KEY_FPR", c.word("digest", pick(c.rng, "0123456789ABCDEF", 40))), ("HF_TOKEN", c.s("hf")),
             ("HOME", "/home/mina"), ("IMAGE_DIGEST", c.sha256()), ("LANG", "ko_KR.UTF-8"), ("NODE_VERSION", c.version()),
             ("OPENAI_API_KEY", c.s("openai")), ("PATH", "/home/mina/.local/bin:/usr/local/bin:/usr/bin:/bin"),
             ("PGPASSWORD", c.s("labelled")), ("PWD", "/home/mina/src/shop-api"), ("RUN_ID", c.uuid()), ("SHLVL", "1"),
             ("SSH_AUTH_SOCK", c.word("path", f"/tmp/ssh-{pick(c.rng, ALNUM, 10)}/agent.{c.rng.randrange(1000, 9999)}")),
             ("TF_TOKEN_app_terraform_io", c.s("terraform")), ("TWILIO_AUTH_TOKEN", c.s("twilio-token")),
             ("USER", "mina"), ("VAULT_PASSWORD_FILE", c.word("path", "/home/mina/.vault_pass")),
             ("VIRTUAL_ENV", "/home/mina/src/shop-api/.venv")]
    return (["mina@dev-box-3:~/src/shop-api$ printenv | sort"] + [f"{k}={v}" for k, v in sorted(pairs)] +
            ["mina@dev-box-3:~/src/shop-api$ env | grep -c TOKEN", "6", "mina@dev-box-3:~/src/shop-api$ "])


def git_session(c):
    gitlab = c.s("gitlab", times=2)
    github = c.s("gh-classic", times=2)
    docker_token = c.s("gitlab")
    return (["$ git remote -v", f"origin\thttps://oauth2:{gitlab}@gitlab.example.com/shop/api.git (fetch)",
             f"origin\thttps://oauth2:{gitlab}@gitlab.example.com/shop/api.git (push)",
             f"mirror\thttps://x-access-token:{github}@github.com/acme/shop-api.git (fetch)",
             f"mirror\thttps://x-access-token:{github}@github.com/acme/shop-api.git (push)",
             "$ git log --oneline -3", f"{c.short()} (HEAD -> main) Bump chart to {c.version()}",
             f"{c.short()} Read the relay password from the environment", f"{c.short()} Merge branch 'fix/retry'",
             f"$ docker login registry.gitlab.example.com -u mina -p {docker_token}",
             "WARNING! Using --password via the CLI is insecure. Use --password-stdin.", "Login Succeeded",
             "$ cat ~/.docker/config.json", "{", '  "auths": {', '    "registry.gitlab.example.com": {',
             f'      "auth": "{c.basic("mina", "gitlab")}"', "    }", "  },", '  "credsStore": ""', "}",
             "$ npm config list", '; "user" config from /home/mina/.npmrc', "",
             "//registry.npmjs.org/:_authToken = " + c.word("placeholder", "(protected)"),
             '@acme:registry = "https://npm.pkg.example.com/"', f'email = "{c.s("email")}"', "",
             "; node bin location = /usr/bin/node", f"; node version = v{c.version()}", "; cwd = /home/mina/src/shop-api",
             "$ cat ~/.npmrc | tail -1", f"//npm.pkg.example.com/:_authToken={c.s('npm')}",
             "$ pip config list", f"global.index-url='https://mina:{c.s('url-password')}@pypi.example.com/simple'",
             "global.trusted-host='pypi.example.com'", f"global.cert='{c.word('path', '/etc/ssl/certs/ca-certificates.crt')}'", "$ "])


def curl_session(c):
    sid = "AC" + c.hexes(32, "id")
    return (["$ curl -v -H \"Authorization: Bearer $OPENAI_API_KEY\" https://api.example.com/v1/models",
             "*   Trying 203.0.113.10:443...", "* Connected to api.example.com (203.0.113.10) port 443 (#0)",
             "* ALPN: offers h2,http/1.1", "* SSL connection using TLSv1.3 / TLS_AES_256_GCM_SHA384",
             "*  subject: CN=api.example.com", f"*  expire date: {c.date()}", "> GET /v1/models HTTP/2",
             "> Host: api.example.com", "> user-agent: curl/7.88.1", "> accept: */*",
             f"> authorization: Bearer {c.s('openai')}", ">", "< HTTP/2 200", "< content-type: application/json",
             f"< x-request-id: req_{c.hexes(32, 'id')}", f"< set-cookie: __cf_bm={c.s('cookie')}; path=/; HttpOnly; Secure",
             f'< etag: W/"{c.md5()}"', "<", '{"object":"list","data":[{"id":"text-embed-small","owned_by":"system"}]}',
             f"$ curl -v -u \"$TWILIO_ACCOUNT_SID:$TWILIO_AUTH_TOKEN\" https://api.twilio.example/2010-04-01/Accounts/{sid}.json",
             f"> GET /2010-04-01/Accounts/{sid}.json HTTP/1.1", "> Host: api.twilio.example",
             f"> Authorization: Basic {c.basic(sid, 'twilio-token')}", "> User-Agent: curl/7.88.1", ">",
             "< HTTP/1.1 200 OK", f"< Twilio-Request-Id: RQ{c.hexes(32, 'id')}", "<",
             '{"status": "active", "type": "Full", "date_created": "' + c.date() + '"}',
             "$ curl -sS -H \"X-Auth-Key: " + c.s("cloudflare") + "\" https://api.cloudflare.example/client/v4/user/tokens/verify",
             '{"result":{"id":"' + c.hexes(32, "id") + '","status":"active"},"success":true,"errors":[]}',
             "$ curl -sS -o db.tar.gz '" + heldout3.sas_url(c) + "'", "$ sha256sum db.tar.gz",
             f"{c.hexes(64, 'digest')}  db.tar.gz", "$ "])


def access_log(c):
    ip = lambda: f"{c.rng.choice(['203.0.113', '198.51.100', '192.0.2'])}.{c.rng.randrange(2, 250)}"
    when = lambda: f"[16/Dec/2026:{c.rng.randrange(8, 12):02}:{c.rng.randrange(60):02}:{c.rng.randrange(60):02} +0000]"
    ua = lambda: c.rng.choice(['"python-requests/2.31.0"', '"Mozilla/5.0 (X11; Linux x86_64)"', '"curl/8.5.0"'])
    reset = c.s("email", lambda a: a.replace("@", "%40"))
    paths = [f"/api/v2/export?access_token={c.s('long-nokey')}&format=csv", f"/static/app.{c.hexes(8)}.js",
             f"/maps/geocode?address=Gran+Via+28&key={c.s('google')}", "/login?next=%2Fadmin%2Fusers",
             f"/backups/db.tar.gz?sv=2022-11-02&sr=b&sp=r&se=2026-12-31&sig={c.s('azure-sas')}",
             f"/account/reset?email={reset}&code={c.s('otp')}", f"/healthz?build={c.hexes(12)}",
             f"/hooks/deploy?token={c.s('bearer')}", f"/api/v2/users/{c.uuid()}", "/api/v2/search?q=password+reset",
             f"/oauth/callback?code={c.s('long-nokey')}&state={c.word('id', pick(c.rng, HEX, 16))}"]
    lines = [f"{ip()} - - {when()} \"GET {p} HTTP/1.1\" {c.rng.choice([200, 200, 302, 404])} {c.rng.randrange(200, 90000)} \"-\" {ua()}"
             for p in paths]
    return (["$ sudo tail -n 11 /var/log/nginx/access.log"] + lines +
            ["$ journalctl -u shop-api --since today -o cat | tail -n 4",
             f"INFO  connecting to postgres://shop:{c.s('url-password')}@db-1.internal.example:5432/shop",
             f"WARN  slow query ({c.rng.randrange(900, 3000)} ms) fingerprint={c.hexes(16)}",
             f"INFO  sms gateway ok, sender {c.s('intl-phone')}", f"INFO  release {c.version()} ({c.hexes(40)})", "$ "])


def terraform_session(c):
    return (["$ cat ~/.terraform.d/credentials.tfrc.json", "{", '  "credentials": {', '    "app.terraform.io": {',
             f'      "token": "{c.s("terraform")}"', "    }", "  }", "}", "$ terraform version",
             f"Terraform v{c.version()}", "on linux_amd64", "$ terraform output -json", "{",
             '  "db_admin_password": {', '    "sensitive": true,', '    "type": "string",',
             f'    "value": "{c.s("labelled")}"', "  },", '  "cloudflare_api_token": {', '    "sensitive": true,',
             f'    "value": "{c.s("cloudflare")}"', "  },", '  "vpc_id": {', '    "sensitive": false,',
             f'    "value": "vpc-{c.hexes(17, "id")}"', "  }", "}", "$ grep -A3 'provider \"registry' .terraform.lock.hcl | head -4",
             'provider "registry.terraform.io/cloudflare/cloudflare" {', f'  version     = "{c.version()}"',
             f'  hashes = ["h1:{c.word("digest", base64.b64encode(bytes(c.rng.randrange(256) for _ in range(32))).decode())}",',
             f'            "zh:{c.hexes(64, "digest")}"]', "$ "])


SESSIONS = {"env": env_session, "git": git_session, "curl": curl_session, "logs": access_log, "terraform": terraform_session}


# ---------------------------------------------------------------- dialog boxes

def setup_form(c):
    """(title, text, [(label, value)]) of a setup form."""
    es = c.country == "es"
    fields = [("Nombre del equipo" if es else "Hostname", "relay-01.example.net"),
              ("Correo del administrador" if es else "Admin e-mail", c.s("email")),
              ("Contraseña del administrador" if es else "Admin password", c.s("labelled")),
              ("Usuario SMTP" if es else "SMTP user", "apikey"),
              ("Clave SMTP" if es else "SMTP password", c.s("password")),
              ("Teléfono de guardia" if es else "On-call phone", c.s("intl-phone")),
              ("Token de la API" if es else "API token", c.s("cloudflare")),
              ("Versión" if es else "Version", c.version()), ("Huella TLS" if es else "TLS fingerprint", c.hexes(40, "digest")),
              ("ID de instancia" if es else "Instance ID", c.uuid())]
    title = "Configuración del relé" if es else "Relay settings"
    text = "Revise los valores y pulse Aceptar." if es else "Check the values and press OK."
    return title, text, fields


def installer_note(c):
    """(title, lines) of an installer's closing message, in Russian."""
    return ("Установка завершена", [
        "Веб-интерфейс: https://10.0.0.5:8443", f"Логин: admin", f"Пароль администратора: {c.s('labelled')}",
        f"PIN-код для консоли: {c.s('pin')}", f"Ключ восстановления: {c.s('long-nokey')}",
        f"Токен регистрации узлов: {c.s('bearer')}", f"Почта для уведомлений: {c.s('email')}",
        f"Телефон поддержки: {c.s('intl-phone')}", f"Отпечаток SHA-256: {c.hexes(64, 'digest')}",
        f"Версия: {c.version()}, сборка {c.hexes(12)}", "", "Сохраните эти данные: они больше не будут показаны."])


# ---------------------------------------------------------------- mlterm

THEMES = {"dark": ("#282a36", "#f8f8f2"), "navy": ("#002b36", "#eee8d5"), "light": ("#fdf6e3", "#073642")}


def mlterm(screen, shot, command):
    home = screen.env["HOME"]
    os.makedirs(os.path.join(home, ".mlterm"), exist_ok=True)
    fonts = os.path.join(screen.env["XDG_CONFIG_HOME"], "fontconfig")
    os.makedirs(fonts, exist_ok=True)
    with open(os.path.join(fonts, "fonts.conf"), "w") as f:
        # Unhinted, as many desktops set it: strokes keep soft edges.
        f.write('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig><match target="font">'
                '<edit name="hinting" mode="assign"><bool>false</bool></edit></match></fontconfig>\n')
    with open(os.path.join(home, ".dialogrc"), "w") as f:
        # Form fields in plain rather than bold letters.
        f.write("form_text_color = (BLACK,CYAN,OFF)\n")
    with open(os.path.join(home, ".mlterm", "aafont"), "w") as f:
        f.write(f"DEFAULT = {shot['font']}\nISO10646_UCS4_1 = {shot['font']}\nISO10646_UCS4_1_BIWIDTH = {shot['font']}\n")
    bg, fg = THEMES[shot["theme"]]
    px = round(shot["px"] * shot["scale"])
    w, h = shot["screen"]
    cols, rows = w // (-(-px * shot.get("em", 600) // 1000) + shot["csp"]), h // round(px * 1.2)
    args = ["mlterm", "--type=xft", "-w", str(px), "--sb=false", "-b", bg, "-f", fg, "-g", f"{cols}x{rows}+0+0",
            "--blink=false", f"--csp={shot['csp']}", f"--lsp={shot['csp']}", "-e", "sh", "-c", command]
    p, win = corpus.open_window(screen, args)
    # Filled to the screen before anything is written: dialog sizes itself to the terminal it finds.
    place(screen, win, 0, 0, w, h)
    return p


def dialog_command(shot, c):
    """The arguments of the dialog that shows `shot`, and the indices of those a secret may stand in."""
    if shot["page"] == "form":
        title, text, fields = setup_form(c)
        width = max(len(v) for _, v in fields) + 2
        lead = max(len(l) for l, _ in fields) + 3
        args = ["dialog", "--backtitle", "relay-setup 1/3", "--title", title, "--form", text, str(len(fields) + 8),
                str(lead + width + 6), str(len(fields))]
        values = []
        for n, (label, value) in enumerate(fields, 1):
            values.append(len(args) + 3)
            args += [label, str(n), "1", value, str(n), str(lead), str(width), str(width)]
        return args, values
    title, lines = installer_note(c)
    return (["dialog", "--backtitle", "nodeadm setup", "--title", title, "--no-collapse", "--cr-wrap", "--infobox",
             "\n".join(lines), str(len(lines) + 4), str(max(len(l) for l in lines) + 6)], [8])


def build_terminal(screen, shot, c, work):
    """mlterm showing a shell session kept in a file, or a dialog box."""
    go, done = os.path.join(work, "go"), os.path.join(work, "done")
    script = os.path.join(work, "show.sh")
    if shot["page"] in ("form", "infobox"):
        args, at = dialog_command(shot, c)
        texts = [args[n] for n in at]
    else:
        texts = SESSIONS[shot["page"]](c)
    spots = placed(texts, c)

    def start(hidden):
        veiled = corpus.veil(texts, spots, hidden)
        for signal in (go, done):
            if os.path.exists(signal):
                os.remove(signal)
        if shot["page"] in ("form", "infobox"):
            shown = list(args)
            for n, text in zip(at, veiled):
                shown[n] = text
            body = "exec " + " ".join(map(shlex.quote, shown)) if shot["page"] == "form" else \
                " ".join(map(shlex.quote, shown)) + f"; : > {done}; exec sleep 100000"
        else:
            with open(os.path.join(work, "session.txt"), "w") as f:
                f.write("\n".join(veiled))
            body = f"cat {work}/session.txt; : > {done}; exec sleep 100000"
        with open(script, "w") as f:
            f.write(f"while [ ! -e {go} ]; do sleep 0.05; done\n{body}\n")
        p = mlterm(screen, shot, f"sh {script}")
        open(go, "w").close()
        if shot["page"] == "form":
            # The form waits for keys: it is drawn once dialog's screen colour covers the terminal.
            wait_for(lambda: drawn_over(screen, work, THEMES[shot["theme"]][0]), 60, "the dialog form")
        else:
            wait_for(lambda: os.path.exists(done), 60, "the text in the terminal")
        return p
    return heldout.restarted(screen, start)


def drawn_over(screen, work, ground):
    """Whether the middle of the screen's left edge shows something other than the terminal's ground."""
    path = os.path.join(work, "probe.png")
    if not screen.picture(path):
        return False
    width, height, px = corpus.rgb(path)
    p = (height // 2 * width + 4) * 3
    return bytes(px[p:p + 3]).hex() != ground.lstrip("#")


# ---------------------------------------------------------------- GTK windows

# A GTK 3 window of a grid of rows: headings, a label and an entry, a table's cells, a note, buttons. Text
# ranges listed as hidden are drawn with a transparent foreground (the layout stays); each wanted
# character's box is written to BOXES once the window has drawn.
GTK_APP = r'''
import json, os, sys
import gi
gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk, Pango
window = json.load(open(sys.argv[1]))
settings = Gtk.Settings.get_default()
settings.set_property("gtk-font-name", window["font"])
settings.set_property("gtk-application-prefer-dark-theme", window["dark"])
settings.set_property("gtk-enable-animations", False)
settings.set_property("gtk-cursor-blink", False)
win = Gtk.Window(title=window["title"])
win.set_default_size(*window["size"])
win.move(0, 0)
grid = Gtk.Grid(column_spacing=18, row_spacing=8, margin=22)
win.add(grid)
texts = {}
def text_widget(t, kind):
    if kind == "entry":
        w = Gtk.Entry(text=window["texts"][t], can_focus=False, editable=False, width_chars=len(window["texts"][t]) * 4 // 3 + 2)
    else:
        w = Gtk.Label(label=window["texts"][t], xalign=0, selectable=False)
    attrs = Pango.AttrList()
    for start, end in window["hidden"].get(str(t), []):
        a = Pango.attr_foreground_alpha_new(1)
        a.start_index, a.end_index = len(window["texts"][t][:start].encode()), len(window["texts"][t][:end].encode())
        attrs.insert(a)
    w.set_attributes(attrs)
    texts[t] = w
    return w
row = 0
for item in window["rows"]:
    kind = item["kind"]
    if kind == "head":
        w = Gtk.Label(xalign=0)
        w.set_markup("<b><big>%s</big></b>" % GLib.markup_escape_text(item["text"]))
        grid.attach(w, 0, row, 4, 1)
    elif kind == "field":
        l = Gtk.Label(label=item["label"], xalign=1)
        l.get_style_context().add_class("dim-label")
        grid.attach(l, 0, row, 1, 1)
        grid.attach(text_widget(item["t"], "entry"), 1, row, 3, 1)
    elif kind == "check":
        grid.attach(Gtk.CheckButton(label=item["text"], active=item["on"], can_focus=False), 1, row, 3, 1)
    elif kind == "cells":
        for col, t in enumerate(item["ts"]):
            w = text_widget(t, "label")
            if item.get("bold"):
                w.get_style_context().add_class("dim-label")
            grid.attach(w, col, row, 1, 1)
    elif kind == "note":
        grid.attach(text_widget(item["t"], "label"), 0, row, 4, 1)
    elif kind == "buttons":
        box = Gtk.Box(spacing=8, halign=Gtk.Align.END)
        for label in item["labels"]:
            b = Gtk.Button(label=label, can_focus=False)
            if label == item["labels"][-1]:
                b.get_style_context().add_class("suggested-action")
            box.pack_start(b, False, False, 0)
        grid.attach(box, 0, row, 4, 1)
    row += 1
def done():
    origin = win.get_window().get_origin()
    scale = win.get_scale_factor()
    boxes = {}
    for t, offsets in window["wanted"].items():
        w = texts[int(t)]
        layout = w.get_layout()
        ox, oy = w.get_layout_offsets()
        text = window["texts"][int(t)]
        for k in offsets:
            r = layout.index_to_pos(len(text[:k].encode()))
            x, y = ox + r.x / Pango.SCALE, oy + r.y / Pango.SCALE
            if isinstance(w, Gtk.Entry):
                # An entry gives its layout's place in its own coordinates, a label in its window's.
                x, y = w.translate_coordinates(win, x, y)
            x, y = origin[1] + x, origin[2] + y
            boxes["%s/%d" % (t, k)] = [x * scale, y * scale, (x + r.width / Pango.SCALE) * scale, (y + r.height / Pango.SCALE) * scale]
    with open(window["boxes"] + ".part", "w") as f:
        json.dump(boxes, f)
    os.rename(window["boxes"] + ".part", window["boxes"])
    return False
win.connect("destroy", Gtk.main_quit)
win.show_all()
GLib.timeout_add(400, done)
Gtk.main()
'''


class Rows:
    """The rows of a GTK window and the texts in them that may hold secrets."""

    def __init__(self):
        self.rows, self.texts = [], []

    def t(self, text):
        self.texts.append(text)
        return len(self.texts) - 1

    def head(self, text):
        self.rows.append(dict(kind="head", text=text))

    def field(self, label, value):
        self.rows.append(dict(kind="field", label=label, t=self.t(value)))

    def check(self, text, on=True):
        self.rows.append(dict(kind="check", text=text, on=on))

    def cells(self, values, bold=False):
        self.rows.append(dict(kind="cells", ts=[self.t(v) for v in values], bold=bold))

    def note(self, text):
        self.rows.append(dict(kind="note", t=self.t(text)))

    def buttons(self, *labels):
        self.rows.append(dict(kind="buttons", labels=list(labels)))


def mail_account(c):
    r = Rows()
    address = c.s("email", times=2)
    r.head("Account settings: " + address.split("@")[1])
    for label, value in [("Name", "Mina Castellano"), ("E-mail address", address), ("IMAP server", "imap.example.net:993"),
                         ("User name", address), ("Password", c.s("labelled")), ("SMTP server", "smtp.example.net:587"),
                         ("SMTP password", c.s("app-password")), ("Recovery phone", c.s("intl-phone")),
                         ("Signing key fingerprint", c.hexes(40, "digest")), ("Account ID", c.uuid())]:
        r.field(label, value)
    r.check("Show passwords")
    r.check("Use the same password for sending", on=False)
    r.note(f"Last synchronised {c.stamp()} · client {c.version()}")
    r.buttons("Cancel", "Remove account", "Save")
    return "Mail - Account settings", r


def keyring(c):
    r = Rows()
    r.head("Login keyring · 9 items")
    r.cells(["Name", "Account", "Secret", "Changed"], bold=True)
    items = [("GitLab (deploy)", "mina", c.s("gitlab")), ("Hugging Face", "mina-c", c.s("hf")),
             ("Wi-Fi Oficina-5G", "—", c.s("labelled")), ("npm publish", "acme-bot", c.s("npm")),
             ("Router admin", "admin", c.s("password")), ("Slack bot", "ops-alerts", c.s("slack")),
             ("Stripe (test)", "billing", c.s("stripe")), ("SSH key passphrase", "id_ed25519", c.s("labelled")),
             ("Backup share", "nas", c.word("placeholder", "••••••••"))]
    for name, account, value in items:
        r.cells([name, account, value, c.date()])
    r.note(f"Keyring file {c.word('path', '~/.local/share/keyrings/login.keyring')} · checksum {c.md5()}")
    r.buttons("Lock", "Copy", "Show all")
    return "Passwords and Keys", r


def sign_in(c):
    r = Rows()
    r.head("관리자 콘솔 로그인")
    r.field("아이디", c.s("email"))
    r.field("비밀번호", c.s("labelled"))
    r.check("비밀번호 표시")
    r.note(f"인증번호를 {c.s('intl-phone')} (으)로 보냈습니다.")
    r.field("인증번호", c.s("otp"))
    r.field("API 키", c.s("long-nokey"))
    r.note(f"세션 ID {c.uuid()} · 버전 {c.version()} · 최근 로그인 {c.date()}")
    r.buttons("취소", "로그인")
    return "로그인", r


GTK_SCENES = {"mail-account": mail_account, "keyring": keyring, "sign-in": sign_in}


def build_gtk(screen, shot, c, work):
    title, r = GTK_SCENES[shot["page"]](c)
    spots = placed(r.texts, c)
    chars = corpus.ink_chars(c.secrets)
    boxes_path = os.path.join(work, "boxes.json")
    app = os.path.join(work, "gtkapp.py")
    with open(app, "w") as f:
        f.write(GTK_APP)
    w, h = shot["screen"]
    scale = shot["scale"]
    window = dict(title=title, size=[round(w / scale), round(h / scale)], font=f"{shot['font']} {shot['px']}",
                dark=shot["theme"] == "dark", rows=r.rows, texts=r.texts, boxes=boxes_path,
                wanted={str(t): [o for o, _, _ in s] for t, s in enumerate(spots) if s})

    def start(hidden):
        window_path = os.path.join(work, "window.json")
        with open(window_path, "w") as f:
            json.dump(dict(window, hidden={str(t): [[o, o + n] for o, n, i in s if i in hidden] for t, s in enumerate(spots)}), f)
        if os.path.exists(boxes_path):
            os.remove(boxes_path)
        p, _ = corpus.open_window(screen, ["/usr/bin/python3", app, window_path], {"GDK_SCALE": str(scale)})
        wait_for(lambda: os.path.exists(boxes_path), 60, "the GTK window")
        return p

    def boxes():
        found = json.load(open(boxes_path))
        out = {}
        for t, s in enumerate(spots):
            for offset, _, n in s:
                i, p, k = chars[n]
                part = corpus.parts(c.secrets[i])[p]
                out.setdefault((i, p), [None] * len(part))[k] = found.get(f"{t}/{offset}")
        return out
    return heldout.restarted(screen, start), boxes


# ---------------------------------------------------------------- pages

def highlighted(lines, lexer, style, c):
    """The lines as HTML highlighted by pygments; each secret stands whole in one text run (a stand-in made
    of letters is highlighted in its place, then swapped back)."""
    code = "\n".join(lines)
    swaps = []
    for record in c.secrets:
        for part in corpus.parts(record):
            if part in code and part not in [s for _, s in swaps]:
                swaps.append(("Qz" + "".join(chr(65 + int(d)) for d in str(len(swaps)).zfill(3)) + "zQ", part))
    for token, part in sorted(swaps, key=lambda s: -len(s[1])):
        code = code.replace(part, token)
    out = highlight(code, LEXERS[lexer], STYLES[style])
    for token, part in swaps:
        out = out.replace(token, esc(part))
    return out.rstrip("\n").split("\n")


def toml_change(c):
    old = ["[server]", 'host = "0.0.0.0"', "port = 8080", "", "[database]",
           'url = "postgres://shop:' + c.word("placeholder", "${DB_PASSWORD}") + '@db-1.internal.example/shop"', "",
           "[llm]", 'api_key = "' + c.word("placeholder", "<your-key>") + '"']
    new = ["[server]", 'host = "0.0.0.0"', "port = 8080", f'build = "{c.hexes(40)}"', "", "[database]",
           f'url = "postgres://shop:{c.s("url-password")}@db-1.internal.example/shop"', "pool = 12", "",
           "[llm]", f'api_key = "{c.s("openai")}"', 'model = "small-2026-01"', "", "[huggingface]",
           f'token = "{c.s("hf")}"', f'cache = "{c.word("path", "/var/cache/hf")}"', "", "[terraform]",
           f'token = "{c.s("terraform")}"', "", "[alerts]", f'phone = "{c.s("intl-phone")}"', f'owner = "{c.s("email")}"',
           f'checksum = "{c.sha256()}"']
    return "config/production.toml", "toml", old, new


def yaml_change(c):
    old = ["apiVersion: v1", "kind: ConfigMap", "metadata:", "  name: shop-api", "data:", "  LOG_LEVEL: info",
           "  DISCORD_TOKEN: " + c.word("placeholder", '"${DISCORD_TOKEN}"')]
    new = ["apiVersion: v1", "kind: ConfigMap", "metadata:", "  name: shop-api", f"  uid: {c.uuid()}", "data:",
           "  LOG_LEVEL: info", f"  DISCORD_TOKEN: {c.s('discord')}", f"  TWILIO_AUTH_TOKEN: \"{c.s('twilio-token')}\"",
           f"  CF_API_TOKEN: {c.s('cloudflare')}", f"  SLACK_WEBHOOK_TOKEN: {c.s('slack')}",
           f"  GOOGLE_API_KEY: {c.s('google')}", f"  IMAGE: registry.example.com/shop/api@{c.sha256()}",
           f"  SMTP_PASSWORD: \"{c.s('labelled')}\"", f"  RELEASE: \"{c.version()}\"", "  tls.key: |"] + \
          ["    " + line for line in c.key_block("EC")]
    return "deploy/configmap.yaml", "yaml", old, new


def review_page(c, shot):
    dark = shot["theme"] == "dark"
    name, lexer, old, new = (toml_change if shot["file"] == "toml" else yaml_change)(c)
    style = "monokai" if dark else "friendly"
    rows = []
    for op, i1, i2, j1, j2 in difflib.SequenceMatcher(None, old, new, autojunk=False).get_opcodes():
        rows += [(" ", l) for l in old[i1:i2]] if op == "equal" else [("-", l) for l in old[i1:i2]] + [("+", l) for l in new[j1:j2]]
    removed = [l for m, l in rows if m == "-"]
    html_lines = highlighted([l for _, l in rows], lexer, style, c)
    bg, fg, add, rem, line = (("#272822", "#f8f8f2", "#2a4a2a", "#4a2a2a", "#555") if dark else
                              ("#ffffff", "#1f2328", "#e6ffec", "#ffebe9", "#d0d7de"))
    body_rows = "".join(f"<tr class='{ {'+': 'a', '-': 'r', ' ': ''}[m]}'><td class=n>{n}</td><td class=m>{m}</td>"
                        f"<td class=code>{h}</td></tr>" for n, ((m, _), h) in enumerate(zip(rows, html_lines), 1))
    who = c.s("email")
    comment = (f"Please don't commit this. These tokens have to be rotated now, and "
               f"the key belongs in the vault; use <code>{esc(c.word('placeholder', '${LLM_API_KEY}'))}</code>.")
    extra = (f"body{{background:{bg};color:{fg}}} .file{{border:1px solid {line};border-radius:6px;margin:10px 0}}"
             f" .fh{{padding:8px 12px;border-bottom:1px solid {line};font-weight:bold}} table{{width:100%}}"
             f" td{{padding:1px 6px;font-family:'{shot['mono']}',monospace;font-size:13px;white-space:pre-wrap;word-break:break-all}}"
             f" .n{{color:#888;width:36px;text-align:right}} .m{{width:12px}} .a{{background:{add}}} .r{{background:{rem}}}"
             f" .cm{{border:1px solid {line};border-radius:6px;padding:8px 14px;margin:12px 0;max-width:900px}}")
    body = (f"<header>shop / api › Merge requests › !{c.rng.randrange(100, 999)} Read settings from one file</header><main>"
            f"<p>Overview · Commits (3) · Pipelines · <b>Changes (1)</b> &nbsp; {c.short(8)} → {c.short(8)}</p>"
            f"<div class=file><div class=fh>{name} <span style='font-weight:normal;color:#888'>+{len(rows) - len(old)} −{len(removed)}</span></div>"
            f"<table>{body_rows}</table></div><div class=cm><b>Reviewer</b> ({esc(who)}) · {c.date()}<p>{comment}</p></div></main>")
    return page("Read settings from one file · Merge request", body, shot["font"], shot["mono"], extra)


def notebook_page(c, shot):
    dark = shot["theme"] == "dark"
    style = "monokai" if dark else "default"
    people = [(c.s("email"), c.s("intl-phone"), c.s("password")) for _ in range(4)]
    url = f"https://maps.example.com/api/geocode/json?address=Calle+Mayor+5&key={c.s('google')}"
    cells = [
        (["import os, hashlib", "import pandas as pd", f'os.environ["HF_TOKEN"] = "{c.s("hf")}"',
          f'client = LLMClient(api_key="{c.s("openai")}")'], None),
        (['df = pd.read_sql("SELECT email, phone, temp_password FROM users LIMIT 4", engine)', "df"],
         "<table class=df><tr><th></th><th>email</th><th>phone</th><th>temp_password</th></tr>" +
         "".join(f"<tr><th>{n}</th><td>{esc(e)}</td><td>{esc(p)}</td><td>{esc(w)}</td></tr>" for n, (e, p, w) in enumerate(people)) +
         "</table>"),
        (['hashlib.md5(open("users.csv", "rb").read()).hexdigest()'], f"<pre>'{c.md5()}'</pre>"),
        (["r = requests.get(GEOCODE, params=params)", "print(r.url)"], f"<pre>{esc(url)}</pre>"),
        (["!pip config list"], f"<pre>global.index-url='https://mina:{esc(c.s('url-password'))}@pypi.example.com/simple'</pre>"),
        (["run_id = uuid.uuid4(); run_id"], f"<pre>UUID('{c.uuid()}')</pre>"),
        (["!git rev-parse HEAD && python -c 'import pandas; print(pandas.__version__)'"],
         f"<pre>{c.hexes(40)}\n{c.version()}</pre>"),
    ]
    bg, fg, cell, out = ("#1e1e1e", "#d4d4d4", "#252526", "#1e1e1e") if dark else ("#ffffff", "#1f1f1f", "#f5f5f5", "#ffffff")
    parts = []
    for n, (code, output) in enumerate(cells, 1):
        html_code = "\n".join(highlighted(code, "python", style, c))
        parts.append(f"<div class=cell><span class=p>In [{n}]:</span><pre class=in>{html_code}</pre></div>")
        if output:
            parts.append(f"<div class=cell><span class=p>Out[{n}]:</span><div class=out>{output}</div></div>")
    extra = (f"body{{background:{bg};color:{fg}}} .cell{{display:flex;gap:10px;margin:8px 0}} .p{{width:70px;color:#888;"
             f"font-family:'{shot['mono']}',monospace;font-size:13px;padding-top:8px}} .in{{flex:1;background:{cell};margin:0;"
             f"padding:8px;border:1px solid #8884}} .out{{flex:1}} .out pre{{margin:0;padding:8px}} .df td,.df th{{padding:4px 14px;"
             f"border-bottom:1px solid #8883;font-size:13px}}")
    body = (f"<header>analysis.ipynb · Kernel: Python 3 (ipykernel) · Trusted</header><main>{''.join(parts)}</main>")
    return page("analysis.ipynb", body, shot["font"], shot["mono"], extra)


ADMIN = {"en": dict(title="Users", new="User created. Temporary password for {who}: {pw} (shown once)",
                    cols=["ID", "Name", "E-mail", "Phone", "Role", "Temporary password", "Created"], search="Search users"),
         "es": dict(title="Usuarios", new="Usuario creado. Contraseña temporal de {who}: {pw} (solo se muestra una vez)",
                    cols=["ID", "Nombre", "Correo", "Teléfono", "Rol", "Contraseña temporal", "Alta"], search="Buscar usuarios")}


def admin_page(c, shot):
    t = ADMIN[shot["lang"]]
    names = ["Lucía Fernández", "Mateo García", "Ana Torres", "Jorge Ruiz", "Carmen Díaz", "Pablo Moreno", "Elena Romero"]
    rows = [(str(c.rng.randrange(1000, 9999)), n, c.s("email"), c.s("intl-phone"), c.rng.choice(["admin", "editor", "viewer"]),
             c.s("labelled") if k % 3 else c.word("placeholder", "********"), c.date()) for k, n in enumerate(names)]
    table = "".join("<tr>" + "".join(f"<td class='{'mono' if i in (0, 5) else ''}'>{esc(v)}</td>" for i, v in enumerate(r)) + "</tr>"
                    for r in rows)
    banner = t["new"].format(who=esc(names[0]), pw=f"<span class=mono>{esc(c.s('labelled'))}</span>")
    extra = (".ok{background:#e7f6ec;border:1px solid #8fd19e;border-radius:4px;padding:10px 14px;margin:10px 0}"
             " td,th{border-bottom:1px solid #e3e6ea;padding:8px 16px 8px 0} th{color:#5a6270;font-size:13px}"
             " .bar{display:flex;gap:12px;align-items:center} .in{border:1px solid #ccd;padding:6px 10px;width:260px;color:#999}")
    body = (f"<header>Acme Admin › {t['title']}</header><main><div class=ok>{banner}</div><div class=bar><h2>{t['title']} ({len(rows)})</h2>"
            f"<div class=in>{t['search']}</div></div><table><tr>" + "".join(f"<th>{h}</th>" for h in t["cols"]) +
            f"</tr>{table}</table><p style='color:#888'>API: {c.word('path', '/admin/api/v1/users')} · build {c.short(10)}</p></main>")
    return page(t["title"] + " - Acme Admin", body, shot["font"], shot["mono"], extra)


WEBMAIL = {
    "ko": dict(folders=["받은편지함", "보낸편지함", "임시보관함", "스팸"], subject="[예시클라우드] 로그인 인증번호 안내",
               lines=["안녕하세요, 고객님.", "요청하신 인증번호는 다음과 같습니다.", "인증번호: {otp}", "임시 비밀번호: {pw}",
                      "보안카드 PIN: {pin}", "본인이 요청하지 않았다면 {phone} 으로 연락해 주세요.", "문의: {mail}"],
               others=["주간 리포트", "서버 점검 안내", "청구서가 발행되었습니다"]),
    "ru": dict(folders=["Входящие", "Отправленные", "Черновики", "Спам"], subject="Код подтверждения для входа",
               lines=["Здравствуйте!", "Ваш код подтверждения: {otp}", "Временный пароль: {pw}", "ПИН-код для терминала: {pin}",
                      "Если это были не вы, позвоните по номеру {phone}.", "Служба поддержки: {mail}"],
               others=["Еженедельный отчёт", "Плановые работы", "Счёт на оплату"]),
    "es": dict(folders=["Recibidos", "Enviados", "Borradores", "Spam"], subject="Tu código de verificación",
               lines=["Hola:", "Tu código de verificación es {otp}.", "Contraseña provisional: {pw}", "PIN de acceso: {pin}",
                      "Si no fuiste tú, llámanos al {phone}.", "Soporte: {mail}"],
               others=["Informe semanal", "Mantenimiento programado", "Factura disponible"])}


def webmail_page(c, shot):
    t = WEBMAIL[shot["lang"]]
    sender = c.s("email", times=2)
    values = dict(otp=c.s("otp"), pw=c.s("labelled"), pin=c.s("pin"), phone=c.s("intl-phone"), mail=c.s("email"))
    lines = [l.format(**values) for l in t["lines"]]
    listing = [(sender, t["subject"], "09:41")] + [(c.s("email"), s, c.date()) for s in t["others"]]
    items = "".join(f"<div class='it{' on' if n == 0 else ''}'><b>{esc(f)}</b><br>{esc(s)}<span class=d>{d}</span></div>"
                    for n, (f, s, d) in enumerate(listing))
    extra = (".wrap{display:flex;min-height:900px} nav{width:170px;background:#f2f4f7;padding:12px} nav div{padding:6px 4px}"
             " .list{width:330px;border-right:1px solid #dde} .it{padding:10px 12px;border-bottom:1px solid #eef;font-size:13px}"
             " .on{background:#e6efff} .d{float:right;color:#888} .msg{flex:1;padding:14px 26px} .msg p{line-height:1.6;font-size:15px}"
             " .hdr{color:#666;font-size:13px}")
    body = (f"<div class=wrap><nav>" + "".join(f"<div>{f}</div>" for f in t["folders"]) + f"</nav><div class=list>{items}</div>"
            f"<div class=msg><h2>{esc(t['subject'])}</h2><div class=hdr>{esc(sender)} · {c.stamp()}<br>Message-ID: "
            f"&lt;{c.uuid()}@mail.example.net&gt;</div><p>{'<br>'.join(esc(l) for l in lines)}</p></div></div>")
    return page(t["subject"], body, shot["font"], shot["mono"], extra)


SMS = {
    "ko": ["[Web발신] 인증번호 [{otp}]를 입력해 주세요.", "와이파이 비번 {pw} 이에요", "현관 비밀번호 {pin}# 누르고 들어오세요",
           "제 번호 바뀌었어요 {phone}", "메일은 {mail} 로 보내주세요", "택배 운송장 {ref} 확인 부탁드려요"],
    "ru": ["Код для входа: {otp}. Никому его не сообщайте.", "пароль от вайфая {pw}", "Код домофона {pin}",
           "Мой новый номер {phone}", "Пиши на почту {mail}", "Номер заказа {ref}"],
    "es": ["Tu código de acceso es {otp}. No lo compartas.", "la contraseña del wifi es {pw}", "El PIN de la alarma es {pin}",
           "Mi número nuevo es {phone}", "Escríbeme a {mail}", "Pedido {ref} enviado"]}


def sms_page(c, shot):
    dark = shot["theme"] == "dark"
    values = dict(otp=c.s("otp"), pw=c.s("labelled"), pin=c.s("pin"), phone=c.s("intl-phone"), mail=c.s("email"),
                  ref=c.word("id", pick(c.rng, "0123456789ABCDEF", 10)))
    said = [m.format(**values) for m in SMS[shot["lang"]]]
    contacts = [c.s("intl-phone", times=2)] + {"es": ["Mamá", "Banco", "Oficina"], "ko": ["엄마", "은행", "회사"],
                                                "ru": ["Мама", "Банк", "Офис"]}[shot["lang"]]
    bubbles = "".join(f"<div class='b {'me' if n % 2 else 'them'}'>{esc(m)}<span class=t>{9 + n}:{(n * 13) % 60:02}</span></div>"
                      for n, m in enumerate(said))
    bg, fg, them, me = ("#121212", "#e8e8e8", "#2c2c2e", "#0a5fd8") if dark else ("#ffffff", "#1c1c1e", "#e9e9eb", "#0b7cff")
    extra = (f"body{{background:{bg};color:{fg}}} .wrap{{display:flex}} nav{{width:280px;border-right:1px solid #8884;min-height:900px}}"
             " nav div{padding:14px;border-bottom:1px solid #8882} .conv{flex:1;padding:16px 30px;display:flex;flex-direction:column}"
             f" .b{{max-width:60%;padding:9px 14px;border-radius:18px;margin:6px 0;font-size:15px;word-break:break-all}}"
             f" .them{{background:{them};align-self:flex-start}} .me{{background:{me};color:#fff;align-self:flex-end}}"
             " .t{display:block;font-size:11px;opacity:.6;margin-top:3px}")
    body = (f"<div class=wrap><nav>" + "".join(f"<div>{esc(n)}</div>" for n in contacts) +
            f"</nav><div class=conv><h3>{esc(contacts[0])}</h3>{bubbles}</div></div>")
    return page("Messages", body, shot["font"], shot["mono"], extra)


def paste_page(c, shot):
    dark = shot["theme"] == "dark"
    if shot["file"] == "ini":
        lines = (["; rclone.conf (for Mateo)", "[backup-s3]", "type = s3", "provider = AWS",
                  f"access_key_id = {c.s('aws')}", f"secret_access_key = {c.s('long-nokey')}", "region = eu-west-3", "",
                  "[gdrive]", "type = drive", f"client_id = {c.rng.randrange(10**11, 10**12)}-{c.word('id', pick(c.rng, string.ascii_lowercase + string.digits, 32))}.apps.googleusercontent.com",
                  f"token = {{\"access_token\":\"{c.s('bearer')}\",\"expiry\":\"{c.stamp()}\"}}", "",
                  "[sftp-nas]", "type = sftp", "host = nas.home.example", "user = mateo", f"pass = {c.s('labelled')}",
                  f"key_file = {c.word('path', '~/.ssh/id_ed25519')}", f"; md5 of the old file {c.md5()}", ""] +
                 ["; deploy key (id_ed25519)"] + c.key_block("OPENSSH"))
        lexer, name = "ini", "rclone.conf"
    else:
        data = {"service": "shop-api", "version": c.version(), "commit": c.hexes(40),
                "stripe": {"secret_key": c.s("stripe"), "webhook_id": f"we_{c.word('id', pick(c.rng, ALNUM, 24))}"},
                "slack": {"bot_token": c.s("slack"), "channel": "#deploys"},
                "github": {"token": c.s("gh-classic"), "repo": "acme/shop-api"},
                "jwt_example": c.s("jwt"), "admin": {"email": c.s("email"), "phone": c.s("intl-phone"), "password": c.s("password")},
                "request_id": c.uuid(), "api_key": c.word("placeholder", "<your-api-key>")}
        lines = json.dumps(data, indent=2, ensure_ascii=False).split("\n")
        lexer, name = "json", "settings.json"
    style = "monokai" if dark else "friendly"
    html_lines = highlighted(lines, lexer, style, c)
    bg, fg, gutter = ("#272822", "#f8f8f2", "#3e3d32") if dark else ("#fbfbfb", "#222", "#eee")
    extra = (f"body{{background:{bg};color:{fg}}} .raw{{display:grid;grid-template-columns:44px 1fr;font-family:'{shot['mono']}',monospace;"
             f"font-size:13px}} .raw div{{white-space:pre-wrap;word-break:break-all;padding:0 8px}} .g{{background:{gutter};color:#888;text-align:right}}")
    rows = "".join(f"<div class=g>{n}</div><div>{h or ' '}</div>" for n, h in enumerate(html_lines, 1))
    body = (f"<header>paste.example.org · {name} · {c.date()} · expires in 1 day"
            f"<span style='float:right'>raw · download · clone</span></header><main><div class=raw>{rows}</div></main>")
    return page(name + " - paste", body, shot["font"], shot["mono"], extra)


PAGES = {"review": review_page, "notebook": notebook_page, "admin": admin_page, "webmail": webmail_page, "sms": sms_page,
         "paste": paste_page}


def page_html(shot, c):
    title, text = PAGES[shot["page"]](c, shot)
    placed([text], c, esc)
    return title, text


# ---------------------------------------------------------------- the pictures

def shots():
    plan = []
    add = heldout3.adder(plan, font="Noto Sans Mono CJK KR")
    pages = dict(program="chromium", screen=(1440, 1000))
    add("page-review-toml-dark-1x", "review", file="toml", font="DejaVu Sans Light", mono="Noto Sans Mono CJK TC", **pages)
    add("page-review-yaml-light-1.5x", "review", scale=1.5, file="yaml", font="Liberation Serif", mono="Noto Sans Mono CJK KR",
        theme="light", **pages)
    add("page-notebook-light-1x", "notebook", font="DejaVu Sans Light", mono="Liberation Mono", theme="light", **pages)
    add("page-notebook-dark-1.25x", "notebook", scale=1.25, font="Nimbus Roman", mono="Noto Sans Mono CJK HK", **pages)
    add("page-admin-en-1x", "admin", font="Liberation Serif", mono="Noto Sans Mono CJK TC", lang="en", theme="light", **pages)
    add("page-admin-es-1.75x", "admin", scale=1.75, font="DejaVu Serif Condensed", mono="Noto Sans Mono CJK HK", lang="es",
        theme="light", **pages)
    add("page-webmail-ko-1x", "webmail", font="Noto Sans CJK KR", mono="Noto Sans Mono CJK KR", lang="ko", theme="light", **pages)
    add("page-webmail-ru-1.25x", "webmail", scale=1.25, font="Nimbus Roman", mono="Liberation Mono", lang="ru", theme="light", **pages)
    add("page-webmail-es-0.9x", "webmail", scale=0.9, font="DejaVu Sans Light", mono="Liberation Mono", lang="es", theme="light", **pages)
    add("page-sms-ko-dark-1.5x", "sms", scale=1.5, font="Noto Serif CJK KR", mono="Noto Sans Mono CJK KR", lang="ko", **pages)
    add("page-sms-ru-1x", "sms", font="Liberation Serif", mono="Liberation Mono", lang="ru", theme="light", **pages)
    add("page-sms-es-dark-1.25x", "sms", scale=1.25, font="Noto Sans CJK TC", mono="Liberation Mono", lang="es", **pages)
    add("page-paste-ini-light-1x", "paste", file="ini", font="Liberation Serif", mono="Noto Sans Mono CJK TC", theme="light", **pages)
    add("page-paste-json-dark-2x", "paste", scale=2, file="json", font="DejaVu Sans Light", mono="Liberation Mono",
        **dict(pages, screen=(1100, 800)))
    add("clean-page-review-toml-1x", "review", clean=True, file="toml", font="DejaVu Sans Light", mono="Noto Sans Mono CJK TC",
        theme="light", **pages)
    add("clean-page-admin-es-1.25x", "admin", clean=True, scale=1.25, font="Liberation Serif", mono="Liberation Mono", lang="es",
        theme="light", **pages)
    # A little room between letters and lines, as some set it: glyphs packed edge to edge leave no
    # bare ground beside their strokes to tell a glyph's ink from.
    ml = dict(program="mlterm", csp=2)
    add("mlterm-env-notomonokr-15", "env", px=15, em=500, screen=(1800, 1100), **ml)
    add("mlterm-git-notomonohk-16", "git", font="Noto Sans Mono CJK HK", px=16, em=500, screen=(1600, 1200), **ml)
    add("mlterm-curl-navy-notomonokr-16", "curl", px=16, em=500, theme="navy", screen=(1700, 1250), **ml)
    add("mlterm-logs-notomonokr-16", "logs", px=16, em=500, screen=(2000, 900), **ml)
    add("mlterm-terraform-light-notomonohk-16", "terraform", font="Noto Sans Mono CJK HK", px=16, em=500, theme="light",
        screen=(1400, 1100), **ml)
    add("clean-mlterm-env-notomonohk-15", "env", clean=True, font="Noto Sans Mono CJK HK", px=15, em=500, screen=(1800, 1100), **ml)
    add("dialog-form-mlterm-notomonokr-16", "form", px=16, em=500, screen=(1400, 800), **ml)
    add("dialog-form-es-mlterm-notomonotc-18", "form", font="Noto Sans Mono CJK TC", px=18, em=500, lang="es", screen=(1600, 900), **ml)
    add("dialog-infobox-ru-mlterm-notomonokr-16", "infobox", px=16, em=500, lang="ru", screen=(1600, 800), **ml)
    add("clean-dialog-form-mlterm-notomonokr-16", "form", clean=True, px=16, em=500, screen=(1400, 800), **ml)
    gtk = dict(program="gtk", screen=(1280, 860))
    add("gtk-mail-account-light", "mail-account", font="DejaVu Sans Light", px=11, theme="light", **gtk)
    add("gtk-mail-account-dark-2x", "mail-account", font="Liberation Sans", px=10, scale=2, **dict(gtk, screen=(1000, 700)))
    add("gtk-keyring-dark", "keyring", font="Nimbus Sans", px=11, **gtk)
    add("gtk-sign-in-ko-light", "sign-in", font="Noto Sans CJK KR", px=11, theme="light", lang="kr", **gtk)
    add("clean-gtk-keyring-light", "keyring", clean=True, font="DejaVu Sans Light", px=11, theme="light", **gtk)
    return plan


def builder(screen, shot, c, work):
    """`show(hidden)` and `boxes` (None for monospace text) of the program that shows `shot`."""
    if shot["program"] == "chromium":
        return heldout.build_browser(screen, shot, c, work, page_html)
    if shot["program"] == "gtk":
        return build_gtk(screen, shot, c, work)
    return build_terminal(screen, shot, c, work), None


if __name__ == "__main__":
    sys.exit(corpus.main(shots, functools.partial(heldout3.build_one, content=Content, build=builder)))
