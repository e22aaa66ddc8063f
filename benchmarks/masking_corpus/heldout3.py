#!/usr/bin/env python3
"""A third held-out masking corpus: programs, layouts and secret forms no earlier corpus has.

    python3 heldout3.py build OUT --seed S [--jobs 3] [--only NAME ...]
    python3 heldout3.py judge OUT VORNTIDE [--jobs 2] [--also-cores 0-7]

Keep OUT outside the repository and out of sight of whoever tunes the rules; judge it once, before
anyone looks at it. `build` makes about thirty screenshots under Xvfb, each on its own screen:
- the st terminal (dotfiles shown with cat, curl calls with their JSON answers, kubectl and a secret
  manifest, an application log in less, a .env in nano, a CI job's output);
- the Geany editor with a sidebar (.env, a Kubernetes Secret, a registry config.json, .pypirc, a CI file);
- Tk windows with proportional fonts (a password-manager item, a database connection dialog);
- Chromium pages at device scales 1, 1.25, 1.5 and 1.75 with other fonts (a CI job log, an issue page
  rendered from markdown, a password vault, a secrets manager, a cluster dashboard's Secret, German and
  French mails, API docs with an "Authorize" box).
Secrets are synthetic, in the documented shapes of GitLab, Shopify, DigitalOcean, Twilio, Google OAuth,
Discord, Mailgun, npm and PyPI tokens, Azure SAS signatures, passwords in URLs and after labels, bearer
tokens, cookies, base64-encoded credentials, PINs, one-time codes, addresses and phone numbers of
several countries; every picture also carries harmless look-alikes (hashes, digests, UUIDs, versions,
dates, paths, placeholders, message ids), and five carry no secret at all.

Each picture is taken again with the secrets' characters invisible (blanks in a terminal or editor,
transparent text in a page, text in the ground colour in a Tk window) and each secret's ink is kept in
OUT/ink, as corpus.py describes; Tk and page text is split between characters by each character's box.
`judge` is corpus.py's judge (either command line judges this set). The set was built once with a seed
drawn at random, three pictures at a time (on an 8-core machine at load 25-30: 12 minutes for the 20
terminal, editor and Tk pictures, 6 for the 14 pages), and judged once with the final masking code:

    B=benchmarks/masking_corpus
    python3 $B/heldout3.py build /work/corpus/heldout3 --seed S --jobs 3
    python3 $B/corpus.py judge /work/corpus/heldout3 build/vorntide --jobs 2

A clean picture still gets secret-shaped stand-ins (`********`, `${DB_PASSWORD}`, `<your-token-here>`);
a secret that stands twice on a screen (a PIN inside a date) is drawn again; `less -S` leaves a long
log line's end, and the secret there, off the screen, which the judge lists rather than counts.
"""
import base64
import html
import json
import os
import random
import shutil
import string
import subprocess
import sys
import tempfile
import urllib.parse

import corpus
import heldout
from corpus import ALNUM, URLSAFE, Screen, mixed, pick, place, wait_for

HEX = "0123456789abcdef"
LOWER_DIGITS = string.ascii_lowercase + string.digits

# ---------------------------------------------------------------- synthetic secrets

WORDS = ["orange", "harbor", "violet", "cactus", "meadow", "rocket", "pepper", "falcon", "marble", "winter", "summer",
         "copper", "lantern", "tiger", "olive", "spring", "autumn", "river", "castle", "maple"]


def password(rng):
    """A password as people choose them: words with digits and a sign, a passphrase, or random."""
    form = rng.randrange(4)
    if form == 0:
        return rng.choice(WORDS).capitalize() + rng.choice(WORDS) + str(rng.randrange(10, 2030)) + rng.choice("!#$%&*?")
    if form == 1:
        return "-".join(rng.sample(WORDS, 3)) + "-" + str(rng.randrange(1, 99))
    if form == 2:
        return rng.choice(WORDS).capitalize() + rng.choice(["_", ".", "@"]) + str(rng.randrange(1000, 9999))
    return mixed(rng, ALNUM + "!#%&*@$^", rng.randrange(12, 19))


FIRST = ["ada", "grace", "linus", "margo", "tariq", "wen", "olga", "kenji", "amara", "pavel", "ines", "lukas", "chloe",
         "priya", "joao", "sofia", "emre", "hannah"]
LAST = ["lovelace", "hopper", "okafor", "lindqvist", "nakamura", "moreau", "haddad", "ivanova", "castellano", "schneider",
        "dubois", "sharma", "oliveira", "garcia", "yilmaz", "fischer"]
DOMAINS = ["example.com", "example.de", "example.fr", "mail.example.co.jp", "corp.example.com.br", "example.org",
           "team.example.io", "example.co.uk"]


def email(rng):
    first, last = rng.choice(FIRST), rng.choice(LAST)
    local = rng.choice([f"{first}.{last}", f"{first}.{last}+{rng.choice(['billing', 'ci', 'alerts'])}",
                        f"{first[0]}{last}", f"{first}-{last}{rng.randrange(2, 99)}", f"{first.capitalize()}.{last.capitalize()}"])
    return f"{local}@{rng.choice(DOMAINS)}"


def phone(rng):
    """A phone number as people of one country write it, with its country code or without."""
    d = lambda n: pick(rng, string.digits, n)
    return rng.choice([
        f"+49 30 {d(4)} {d(4)}", f"+49 151 {d(4)} {d(4)}", f"030 {d(3)} {d(3)} {d(2)}",
        f"+33 6 {d(2)} {d(2)} {d(2)} {d(2)}", f"06 {d(2)} {d(2)} {d(2)} {d(2)}",
        f"+44 7700 {d(6)}", f"(020) 7946 {d(4)}", f"+1 (415) 555-{d(4)}", f"+1 212-555-{d(4)}",
        f"+91 98{d(3)} {d(5)}", f"+55 11 9{d(4)}-{d(4)}", f"+34 6{d(2)} {d(2)} {d(2)} {d(2)}",
        f"090-{d(4)}-{d(4)}", f"+81 90-{d(4)}-{d(4)}", f"+61 4{d(2)} {d(3)} {d(3)}", f"+86 139 {d(4)} {d(4)}",
        f"+39 347 {d(3)} {d(4)}", f"+31 6 {d(8)}"])


def url_quoted_b64(rng, n):
    return urllib.parse.quote(base64.b64encode(bytes(rng.randrange(256) for _ in range(n))).decode(), safe="")


def secret(rng, row):
    """A synthetic secret of `row`: {row, text, prefix}, the prefix being the fixed part that reveals nothing."""
    prefix = ""
    if row == "gitlab":
        prefix = "glpat-"
        text = prefix + mixed(rng, URLSAFE, 20)
    elif row == "shopify":
        prefix = rng.choice(["shpat_", "shpca_", "shppa_", "shpss_"])
        text = prefix + pick(rng, HEX, 32)
    elif row == "digitalocean":
        prefix = rng.choice(["dop_v1_", "doo_v1_"])
        text = prefix + pick(rng, HEX, 64)
    elif row == "twilio":
        prefix = "SK"
        text = prefix + pick(rng, HEX, 32)
    elif row == "google-oauth":
        prefix = "ya29."
        text = prefix + "a0" + mixed(rng, URLSAFE, rng.randrange(80, 110))
    elif row == "discord":
        bot_id = str(rng.randrange(10**17, 10**19))
        text = base64.b64encode(bot_id.encode()).decode().rstrip("=") + "." + mixed(rng, URLSAFE, 6) + "." + mixed(rng, URLSAFE, 38)
    elif row == "mailgun":
        if rng.random() < 0.5:
            prefix = "key-"
            text = prefix + pick(rng, HEX, 32)
        else:
            text = pick(rng, HEX, 32) + "-" + pick(rng, HEX, 8) + "-" + pick(rng, HEX, 8)
    elif row == "npm":
        prefix = "npm_"
        text = prefix + mixed(rng, ALNUM, 36)
    elif row == "pypi":
        prefix = "pypi-AgEIcHlwaS5vcmc"
        text = prefix + mixed(rng, URLSAFE, rng.randrange(60, 90))
    elif row == "azure-sas":
        text = url_quoted_b64(rng, 32)
    elif row == "labelled":
        text = password(rng)
    elif row == "url-password":
        # Characters a URL would need escaped are left out, as people who put passwords in URLs learn to.
        text = password(rng)
        while set(text) & set("@:/?#%&^$"):
            text = password(rng)
    elif row == "bearer":
        text = mixed(rng, URLSAFE, rng.choice([40, 43, 64]))
    elif row == "cookie":
        text = pick(rng, LOWER_DIGITS, 32) if rng.random() < 0.5 else mixed(rng, ALNUM, 40) + "%3D%3D"
    elif row == "b64-secret":
        raw = rng.choice([f"{rng.choice(FIRST)}:{password(rng)}", password(rng), "ci-bot:" + mixed(rng, ALNUM, 24)])
        text = base64.b64encode(raw.encode()).decode()
    elif row == "pin":
        text = pick(rng, string.digits, rng.choice([4, 4, 5, 6]))
    elif row == "otp":
        text = pick(rng, string.digits, 6)
    elif row == "email":
        text = email(rng)
    elif row == "intl-phone":
        text = phone(rng)
    else:
        raise ValueError(row)
    return dict(row=row, text=text, prefix=prefix)


# What a clean picture shows where the others show a secret: nothing that is one.
STAND_INS = {"labelled": ["********", "<password>", "${DB_PASSWORD}", "REPLACE_ME", "••••••••"],
             "url-password": ["${DB_PASSWORD}", "<password>", "****"], "email": ["<email>", "${ADMIN_EMAIL}"],
             "intl-phone": ["<phone>", "${ALERT_PHONE}"], "pin": ["****", "••••"], "otp": ["••••••", "------"]}


class Content:
    """The secrets and harmless words of one picture, drawn as they are written; a clean picture gets
    stand-ins where the others get secrets."""

    def __init__(self, shot, index, seed, attempt=0):
        self.rng = random.Random(f"heldout3/{seed or 0}/{shot['name']}/{index}" + (f"/{attempt}" if attempt else ""))
        self.clean = shot["clean"]
        self.secrets, self.harmless = [], []

    def s(self, row):
        if self.clean:
            return self.word("placeholder", self.rng.choice(STAND_INS.get(row, ["<your-token-here>", "${API_TOKEN}",
                                                                                 "xxxxxxxxxxxx", "[REDACTED]"])))
        record = secret(self.rng, row)
        self.secrets.append(record)
        return record["text"]

    def word(self, kind, text):
        self.harmless.append(dict(kind=kind, text=text))
        return text

    def hexes(self, n, kind="hash"):
        return self.word(kind, pick(self.rng, HEX, n))

    def uuid(self):
        return self.word("uuid", "-".join(pick(self.rng, HEX, n) for n in (8, 4, 4, 4, 12)))

    def date(self):
        return self.word("date", f"2026-{self.rng.randrange(1, 13):02}-{self.rng.randrange(1, 29):02}")

    def stamp(self):
        return self.word("date", f"2026-{self.rng.randrange(1, 13):02}-{self.rng.randrange(1, 29):02}T"
                                 f"{self.rng.randrange(24):02}:{self.rng.randrange(60):02}:{self.rng.randrange(60):02}Z")

    def version(self):
        return self.word("version", f"{self.rng.randrange(1, 12)}.{self.rng.randrange(0, 30)}.{self.rng.randrange(0, 15)}")

    def user(self):
        return self.rng.choice(["deploy", "app_user", "ci-bot", "reporting", "svc_orders", "admin"])

    def prose(self, n=8):
        start = self.rng.randrange(0, len(heldout.PROSE) - n)
        words = heldout.PROSE[start:start + n]
        for w in words:
            self.word("prose", w)
        return " ".join(words)


# ---------------------------------------------------------------- what the screens show

def db_url(c):
    scheme, host, tail = c.rng.choice([("postgres", "db-prod.internal.example:5432", "orders"),
                                       ("mysql", "mysql-primary.example.net:3306", "shop?ssl-mode=REQUIRED"),
                                       ("mongodb+srv", "cluster0.ab1cd.mongodb.example", "analytics?retryWrites=true"),
                                       ("redis", "cache.internal.example:6379", "0"), ("amqp", "mq.internal.example:5672", "%2F")])
    user = "" if scheme == "redis" else c.user()
    return f"{scheme}://{user}:{c.s('url-password')}@{host}/{tail}"


def sas_url(c):
    return (f"https://acmelogs{c.rng.randrange(1, 9)}.blob.core.windows.net/backups?sv=2022-11-02&ss=b&srt=co&sp=rl"
            f"&se=2026-12-31T23:59:59Z&spr=https&sig={c.s('azure-sas')}")


def dotfiles(c):
    """A shell session showing the credential files a developer keeps in their home."""
    docker_auth = c.s("b64-secret")
    return [f"ada@build-07:~$ cat ~/.netrc",
            "machine api.example.com",
            f"  login {c.user()}",
            f"  password {c.s('labelled')}",
            f"machine gitlab.example.com login ci-bot password {c.s('gitlab')}",
            "ada@build-07:~$ cat ~/.npmrc",
            "registry=https://registry.npmjs.org/",
            f"//registry.npmjs.org/:_authToken={c.s('npm')}",
            "@acme:registry=https://npm.pkg.example.com/",
            "//npm.pkg.example.com/:_authToken=" + c.word("placeholder", "${NPM_TOKEN}"),
            "always-auth=true",
            "ada@build-07:~$ cat ~/.pypirc",
            "[distutils]", "index-servers =", "    pypi", "    testpypi", "",
            "[pypi]", "username = __token__", f"password = {c.s('pypi')}", "",
            "[testpypi]", "repository = https://test.pypi.org/legacy/", "username = __token__",
            "password = " + c.word("placeholder", "<your-test-pypi-token>"),
            "ada@build-07:~$ jq . ~/.docker/config.json",
            "{", '  "auths": {', '    "registry.example.com": {', f'      "auth": "{docker_auth}"', "    },",
            '    "ghcr.io": {', f'      "auth": "{c.s("b64-secret")}"', "    }", "  },", '  "credsStore": "pass"', "}",
            "ada@build-07:~$ ls -l ~/.ssh",
            f"-rw------- 1 ada ada  411 {c.date()} id_ed25519",
            f"-rw-r--r-- 1 ada ada   98 {c.date()} id_ed25519.pub",
            "ada@build-07:~$ "]


def curl_session(c):
    return [f'$ curl -sS -H "Authorization: Bearer {c.s("bearer")}" https://api.example.com/v2/customers/4821 | jq .',
            "{", f'  "id": "{c.uuid()}",', f'  "email": "{c.s("email")}",', f'  "phone": "{c.s("intl-phone")}",',
            f'  "created_at": "{c.stamp()}",', '  "plan": "team",', f'  "api_version": "{c.date()}"', "}",
            f"$ curl -u deploy:{c.s('url-password')} https://registry.example.com/v2/_catalog",
            '{"repositories":["api","worker","web"]}',
            f"$ curl -s 'https://admin:{c.s('url-password')}@grafana.example.net/api/health'",
            f'{{"database":"ok","version":"{c.version()}","commit":"{c.hexes(40)}"}}',
            f"$ curl -X POST https://api.example.com/2010-04-01/Messages.json -u '{c.s('twilio')}:{c.s('bearer')}' \\",
            f"    --data-urlencode 'To={c.s('intl-phone')}' --data-urlencode 'Body=Your code is {c.s('otp')}'",
            f'{{"sid": "SM{c.hexes(32, "id")}", "status": "queued"}}',
            f"$ curl -H 'X-Shopify-Access-Token: {c.s('shopify')}' https://acme-store.example.com/admin/api/2024-07/shop.json",
            f'{{"shop":{{"id":{c.rng.randrange(10**9, 10**10)},"name":"Acme Store","email":"{c.s("email")}"}}}}',
            f"$ curl -b 'sessionid={c.s('cookie')}; theme=dark' https://app.example.com/api/me",
            f'{{"user":"{c.user()}","last_login":"{c.stamp()}"}}',
            "$ "]


def kubectl(c):
    b64 = c.s("b64-secret")
    return ["$ kubectl get secret app-credentials -n payments -o yaml",
            "apiVersion: v1", "data:", f"  DATABASE_PASSWORD: {b64}", f"  REGISTRY_AUTH: {c.s('b64-secret')}",
            "kind: Secret", "metadata:", f'  creationTimestamp: "{c.stamp()}"', "  name: app-credentials",
            "  namespace: payments", f'  resourceVersion: "{c.rng.randrange(10**7, 10**8)}"', f"  uid: {c.uuid()}",
            "type: Opaque",
            "$ kubectl get secret app-credentials -n payments -o jsonpath='{.data.DATABASE_PASSWORD}' | base64 -d; echo",
            c.s("labelled"),
            f"$ kubectl create secret generic do-token --from-literal=token={c.s('digitalocean')}",
            "secret/do-token created",
            f"$ kubectl create secret generic mailer --from-literal=MAILGUN_API_KEY={c.s('mailgun')}",
            "secret/mailer created",
            "$ kubectl get pods -n payments",
            "NAME                             READY   STATUS    RESTARTS   AGE"] + [
            f"{c.word('id', name + '-' + pick(c.rng, 'bcdfghjklmnpqrstvwxz2456789', 10) + '-' + pick(c.rng, 'bcdfghjklmnpqrstvwxz2456789', 5)):32} "
            f"1/1     Running   {c.rng.randrange(0, 4)}          {c.rng.randrange(1, 9)}d{c.rng.randrange(1, 23)}h"
            for name in ("api", "worker", "scheduler")] + ["$ "]


def secret_manifest(c):
    return ["apiVersion: v1", "kind: Secret", "metadata:", "  name: mailer", "  namespace: notifications",
            "  annotations:", f"    checksum/config: {c.hexes(64)}", f"    deployed-at: \"{c.stamp()}\"",
            "type: Opaque", "stringData:",
            f'  MAILGUN_API_KEY: "{c.s("mailgun")}"', f'  SMTP_PASSWORD: "{c.s("labelled")}"',
            f'  DISCORD_BOT_TOKEN: "{c.s("discord")}"', f'  GOOGLE_ACCESS_TOKEN: "{c.s("google-oauth")}"',
            f'  ALERT_PHONE: "{c.s("intl-phone")}"', f'  ADMIN_EMAIL: "{c.s("email")}"',
            f'  BACKUP_SAS_URL: "{sas_url(c)}"', f'  REDIS_URL: "{db_url(c)}"',
            f'  TEMPLATE_DIR: "{c.word("path", "/srv/mailer/templates")}"', "data:",
            f"  smtp-auth: {c.s('b64-secret')}"]


def env_file(c):
    return ["# production settings - never commit this file", "APP_ENV=production", f"APP_VERSION={c.version()}",
            f"DATABASE_URL={db_url(c)}", f"CACHE_URL={db_url(c)}", f"BROKER_URL={db_url(c)}",
            f"GITLAB_TOKEN={c.s('gitlab')}", f"SHOPIFY_ADMIN_TOKEN={c.s('shopify')}",
            f"DIGITALOCEAN_ACCESS_TOKEN={c.s('digitalocean')}", f"TWILIO_API_KEY={c.s('twilio')}",
            f"MAILGUN_API_KEY={c.s('mailgun')}", f"DISCORD_TOKEN={c.s('discord')}",
            f'SUPPORT_PHONE="{c.s("intl-phone")}"', f"ADMIN_EMAIL={c.s('email')}", f"ADMIN_PIN={c.s('pin')}",
            f"LOG_DIR={c.word('path', '/var/log/orders')}", f"SENTRY_RELEASE={c.hexes(40)}",
            f"REQUEST_TIMEOUT_MS={c.rng.randrange(1000, 9000)}", "FEATURE_FLAGS=checkout_v2,fast_refunds",
            "SMTP_PASSWORD=" + c.word("placeholder", "changeme-in-vault"), ""]


def ci_log(c):
    image = c.hexes(64)
    return ["Running with gitlab-runner 16.11.1 (535ced5f)", "  on docker-runner-3, system ID: s_4f8a9c2e1b7d",
            "Preparing the \"docker\" executor", "Using Docker executor with image node:20.11-alpine ...",
            f"Using docker image sha256:{image} for node:20.11-alpine ...",
            "Fetching changes with git depth set to 20...", f"Checking out {c.hexes(8)} as detached HEAD (ref is main)...",
            "Executing \"step_script\" stage of the job script",
            "$ echo \"//registry.npmjs.org/:_authToken=${NPM_TOKEN}\" > .npmrc", "$ npm ci",
            f"added {c.rng.randrange(900, 1500)} packages, and audited {c.rng.randrange(1500, 1600)} packages in 41s",
            f"$ export DEPLOY_HOOK=\"https://deploy:{c.s('url-password')}@deploy.example.com/hooks/release\"",
            "$ echo \"using token $GITLAB_TOKEN\"", f"using token {c.s('gitlab')}",
            f"$ curl --fail -H \"PRIVATE-TOKEN: {c.s('gitlab')}\" \"https://gitlab.example.com/api/v4/projects/311/releases\"",
            f"$ npm publish --//registry.npmjs.org/:_authToken={c.s('npm')}",
            f"+ @acme/ui-kit@{c.version()}",
            f"$ ./scripts/notify.sh --to '{c.s('intl-phone')}' --from ops",
            f"notify: SMS queued (sid SM{c.hexes(32, 'id')})",
            f"$ az storage blob upload-batch -d backups --sas-token \"sv=2022-11-02&ss=b&sp=rw&sig={c.s('azure-sas')}\"",
            f"Finished[#############################################################]  100.0000%",
            f"$ twine upload -u __token__ -p {c.s('pypi')} dist/*",
            "Uploading acme_client-2.4.0-py3-none-any.whl", "Uploading artifacts for successful job", "Job succeeded"]


def app_log(c):
    t = lambda: f"2026-11-03T08:{c.rng.randrange(10, 59)}:{c.rng.randrange(10, 59)}.{c.rng.randrange(100, 999)}Z"
    return [f"{t()} INFO  [http] GET /api/v2/orders?page=2 200 41ms req_id={c.uuid()}",
            f'{t()} DEBUG [auth] headers: {{"authorization":"Bearer {c.s("google-oauth")}","user-agent":"okhttp/4.12.0"}}',
            f"{t()} INFO  [http] POST /api/v2/checkout 201 112ms req_id={c.uuid()}",
            f"{t()} WARN  [bot] gateway closed (4000), reconnecting with token {c.s('discord')}",
            f"{t()} DEBUG [http] cookie: sessionid={c.s('cookie')}; theme=dark; lang=de",
            f"{t()} INFO  [mail] receipt sent to {c.s('email')} via mailgun",
            f"{t()} ERROR [sms] delivery to {c.s('intl-phone')} failed: 21614 not a mobile number",
            f"{t()} INFO  [storage] uploaded {c.word('path', '/var/backups/orders.sql.gz')} to {sas_url(c)}",
            f"{t()} DEBUG [db] connecting to {db_url(c)}",
            f"{t()} INFO  [otp] verification code {c.s('otp')} sent to {c.s('intl-phone')}",
            f"{t()} INFO  [release] {c.version()} build {c.hexes(40)} deployed",
            f"{t()} DEBUG [auth] api key accepted: {c.s('mailgun')}",
            f"{t()} INFO  [http] GET /healthz 200 2ms req_id={c.uuid()}",
            f"{t()} WARN  [auth] login failed for {c.s('email')} from 203.0.113.24",
            f"{t()} INFO  [cache] warmed {c.rng.randrange(100, 999)} keys in {c.rng.randrange(10, 99)}ms"]


def ci_file(c):
    return ["stages: [test, publish]", "", "variables:", f"  NODE_VERSION: \"{c.version()}\"",
            f"  DEPLOY_TOKEN: \"{c.s('gitlab')}\"", f"  NPM_TOKEN: \"{c.s('npm')}\"",
            f"  SLACK_WEBHOOK: \"{c.word('placeholder', '$SLACK_WEBHOOK_URL')}\"", "",
            "test:", "  image: node:20.11-alpine", "  script:", "    - npm ci", "    - npm test", "",
            "publish:", "  stage: publish", "  script:",
            f"    - curl -H \"Authorization: Bearer {c.s('bearer')}\" https://deploy.example.com/v1/hooks",
            f"    - twine upload -u __token__ -p {c.s('pypi')} dist/*",
            f"    - echo {c.s('b64-secret')} | base64 -d > ~/.netrc",
            "  only:", "    - tags", f"  # maintainer: {c.s('email')}", ""]


def pypirc(c):
    return ["[distutils]", "index-servers =", "    pypi", "    internal", "", "[pypi]", "username = __token__",
            f"password = {c.s('pypi')}", "", "[internal]", "repository = https://pypi.example.com/simple/",
            f"username = {c.user()}", f"password = {c.s('labelled')}", "",
            "# ~/.netrc for the mirror", f"machine mirror.example.com login {c.user()} password {c.s('labelled')}", "",
            "# ~/.npmrc", f"//registry.npmjs.org/:_authToken={c.s('npm')}", "",
            f"# last rotated {c.date()} by {c.s('email')}", ""]


def docker_json(c):
    return ["{", '  "auths": {', '    "registry.example.com": {', f'      "auth": "{c.s("b64-secret")}",',
            f'      "email": "{c.s("email")}"', "    },", '    "https://index.docker.io/v1/": {',
            f'      "auth": "{c.s("b64-secret")}"', "    },", '    "ghcr.io": {',
            f'      "identitytoken": "{c.s("bearer")}"', "    }", "  },",
            '  "credHelpers": {', '    "123456789012.dkr.ecr.eu-west-1.amazonaws.com": "ecr-login"', "  },",
            f'  "currentContext": "default",', '  "plugins": {', '    "buildx": {',
            f'      "lastUpdate": "{c.stamp()}"', "    }", "  },",
            f'  "proxies": {{"default": {{"httpProxy": "http://proxy:{c.s("url-password")}@proxy.example.com:3128"}}}}', "}"]


# ---------------------------------------------------------------- terminal (st) and editor (Geany)

def st_window(screen, shot, command):
    px = shot["px"] * shot["scale"]
    w, h = shot["screen"]
    cols, rows = w // -(-px * 602 // 1000), h // -(-px * 118 // 100)
    return corpus.open_window(screen, ["st", "-f", f"{shot['font']}:pixelsize={px}", "-g", f"{cols}x{rows}+0+0",
                                       "-e", "sh", "-c", command])[0]


TERMINAL_TEXTS = {"dotfiles": dotfiles, "curl": curl_session, "kubectl": kubectl, "ci": ci_log}


def build_st(screen, shot, c, work):
    """st showing a session (cat of a file that holds it), a log in less or a .env in nano."""
    go, done = os.path.join(work, "go"), os.path.join(work, "done")
    wait = f"while [ ! -e {go} ]; do sleep 0.05; done; "
    scene = shot["page"]
    if scene == "less":
        texts, path = app_log(c), os.path.join(work, "app.log")
        command = wait + f"LESSHISTFILE=- exec less -S -# 8 {path}" if shot.get("chop") else wait + f"LESSHISTFILE=- exec less {path}"
    elif scene == "nano":
        texts, path = env_file(c), os.path.join(work, ".env")
        command = wait + f"exec nano --linenumbers --ignorercfiles {path}"
    else:
        texts, path = TERMINAL_TEXTS[scene](c), os.path.join(work, "session.txt")
        command = wait + f"cat {path}; : > {done}; exec sleep 100000"
    spots = placed(texts, c)

    def start(hidden):
        with open(path, "w") as f:
            # A session ends at its prompt; a file ends with a newline.
            f.write("\n".join(corpus.veil(texts, spots, hidden)) + ("" if scene in TERMINAL_TEXTS else "\n"))
        for signal in (go, done):
            if os.path.exists(signal):
                os.remove(signal)
        p = st_window(screen, shot, command)
        open(go, "w").close()
        if scene in TERMINAL_TEXTS:
            wait_for(lambda: os.path.exists(done), 60, "the session in the terminal")
        return p
    return heldout.restarted(screen, start)


EDITOR_TEXTS = {".env": env_file, "secret.yaml": secret_manifest, "config.json": docker_json, ".pypirc": pypirc,
                ".gitlab-ci.yml": ci_file}


def build_geany(screen, shot, c, work):
    lines = EDITOR_TEXTS[shot["file"]](c)
    spots = placed(lines, c)
    path = os.path.join(work, shot["file"])
    conf = os.path.join(work, "geany")
    w, h = shot["screen"]
    os.makedirs(conf, exist_ok=True)
    gtk = os.path.join(screen.env["XDG_CONFIG_HOME"], "gtk-3.0")
    os.makedirs(gtk, exist_ok=True)
    with open(os.path.join(gtk, "settings.ini"), "w") as f:
        # A caret that does not blink, so the screen comes to rest.
        f.write("[Settings]\ngtk-cursor-blink=false\n")

    def start(hidden):
        with open(path, "w") as f:
            f.write("\n".join(corpus.veil(lines, spots, hidden)) + "\n")
        with open(os.path.join(conf, "geany.conf"), "w") as f:
            # The message window shows the time of the start: it would differ between the pictures.
            f.write(f"[geany]\neditor_font={shot['font']} {shot['px'] * 0.75:.0f}\nsidebar_visible={str(shot.get('sidebar', True)).lower()}\n"
                    "msgwindow_visible=false\npref_main_load_session=false\npref_main_save_winpos=false\n"
                    "pref_main_confirm_exit=false\nline_wrapping=true\n[VTE]\nload_vte=false\n")
        p, win = corpus.open_window(screen, ["geany", "-c", conf, "-i", "-s", path], {"GDK_SCALE": str(shot["scale"])})
        place(screen, win, 0, 0, w, h)
        return p
    return heldout.restarted(screen, start)


# ---------------------------------------------------------------- Tk windows

# A Tk window: a list of items at the left, the chosen item's fields in a Text widget at the right (each
# field a label, a tab and its value), buttons below. Characters listed as hidden are drawn in the
# ground colour; each character's box is written to BOXES once the window shows.
TK_APP = r'''
import json, sys, tkinter as tk
from tkinter import ttk
window = json.load(open(sys.argv[1]))
root = tk.Tk()
root.title(window["title"])
root.geometry("%dx%d+0+0" % tuple(window["size"]))
font = (window["font"], window["pt"])
bg, fg = window["bg"], window["fg"]
root.configure(background=bg)
side = tk.Listbox(root, font=font, width=22, relief="flat", background=window["side"], foreground=fg, borderwidth=0, highlightthickness=0,
                  selectbackground=window["accent"], activestyle="none")
for item in window["items"]:
    side.insert("end", item)
side.selection_set(0)
side.pack(side="left", fill="y", ipadx=10, ipady=10)
buttons = tk.Frame(root, background=bg)
buttons.pack(side="bottom", fill="x", pady=8)
for label in window["buttons"]:
    ttk.Button(buttons, text=label).pack(side="right", padx=6)
text = tk.Text(root, font=font, background=bg, foreground=fg, borderwidth=0, highlightthickness=0, padx=18, pady=14,
               wrap="char", insertwidth=0, spacing1=4, spacing3=4, tabs=(window["tab"],))
text.pack(side="left", fill="both", expand=True)
text.insert("1.0", window["text"])
text.tag_configure("head", font=(window["font"], window["pt"] + 4, "bold"))
text.tag_configure("label", foreground=window["label"])
for line in window["heads"]:
    text.tag_add("head", "%d.0" % line, "%d.end" % line)
for line, length in window["labels"]:
    text.tag_add("label", "%d.0" % line, "%d.%d" % (line, length))
text.tag_configure("hide", foreground=bg)
for offset, length in window["hidden"]:
    text.tag_add("hide", "1.0 + %d chars" % offset, "1.0 + %d chars" % (offset + length))
text.tag_raise("hide")
text.configure(state="disabled")
def done():
    root.update_idletasks()
    x, y = text.winfo_rootx(), text.winfo_rooty()
    boxes = {}
    for offset in window["wanted"]:
        b = text.bbox("1.0 + %d chars" % offset)
        boxes[offset] = b and [x + b[0], y + b[1], x + b[0] + b[2], y + b[1] + b[3]]
    json.dump(boxes, open(window["boxes"] + ".part", "w"))
    import os
    os.rename(window["boxes"] + ".part", window["boxes"])
root.after(300, done)
root.mainloop()
'''


def vault_item(c):
    """A password manager's item: (list items, lines, lines that are headings)."""
    lines = [c.rng.choice(["Acme VPN", "Payroll portal", "Router admin", "Bank - business account"]),
             f"Username\t{c.s('email')}", f"Password\t{c.s('labelled')}", f"One-time code\t{c.s('otp')}   ({c.rng.randrange(3, 29)} s)",
             f"PIN\t{c.s('pin')}", f"Website\thttps://vpn.example.com/login",
             f"Phone\t{c.s('intl-phone')}", "Notes\t" + c.prose(6),
             f"Recovery e-mail\t{c.s('email')}", f"Modified\t{c.date()}", f"Item ID\t{c.uuid()}"]
    items = [lines[0], "GitLab", "Mail server", "Staging database", "Wi-Fi office", "Shop admin"]
    return items, lines, [1]


def connection_dialog(c):
    url = db_url(c)
    lines = ["New connection", f"Name\torders-{c.rng.choice(['prod', 'replica', 'reporting'])}",
             "Host\tdb-prod.internal.example", "Port\t5432", f"User\t{c.user()}", f"Password\t{c.s('labelled')}",
             f"URL\t{url}", "SSL mode\trequire", f"Client certificate\t{c.word('path', '/home/ada/.postgresql/client.crt')}",
             f"Server version\t{c.version()}", f"Key passphrase\t{c.s('labelled')}",
             f"Contact\t{c.s('email')}", f"On-call\t{c.s('intl-phone')}"]
    items = ["orders-prod", "orders-replica", "analytics", "legacy-mysql", "local"]
    return items, lines, [1]


TK_SCENES = {"vault": (vault_item, ["Close", "Edit", "Copy password"]), "connection": (connection_dialog, ["Cancel", "Save", "Test"])}
TK_THEMES = {"light": dict(bg="#ffffff", fg="#202124", side="#f1f3f4", label="#5f6368", accent="#c2dbff"),
             "dark": dict(bg="#2b2b2b", fg="#e8e8e8", side="#1f1f1f", label="#9aa0a6", accent="#3d5a80")}


def build_tk(screen, shot, c, work):
    scene, buttons = TK_SCENES[shot["page"]]
    items, lines, heads = scene(c)
    text = "\n".join(lines)
    spots = placed([text], c)[0]
    chars = corpus.ink_chars(c.secrets)
    boxes_path = os.path.join(work, "boxes.json")
    app = os.path.join(work, "tkapp.py")
    with open(app, "w") as f:
        f.write(TK_APP)
    w, h = shot["screen"]
    window = dict(title=shot["page"].capitalize(), size=[w, h], font=shot["font"], pt=round(shot["px"] * 0.75 * shot["scale"]),
                items=items, buttons=buttons, text=text, heads=heads, labels=[[n, len(l.split("\t")[0])] for n, l in enumerate(lines, 1) if "\t" in l],
                tab=f"{12 * shot['px'] * shot['scale']}", boxes=boxes_path, wanted=[o for o, _, _ in spots],
                **TK_THEMES[shot["theme"]])

    def start(hidden):
        window_path = os.path.join(work, "window.json")
        with open(window_path, "w") as f:
            json.dump(dict(window, hidden=[[o, n] for o, n, i in spots if i in hidden]), f)
        if os.path.exists(boxes_path):
            os.remove(boxes_path)
        p, _ = corpus.open_window(screen, ["python3", app, window_path])
        wait_for(lambda: os.path.exists(boxes_path), 60, "the Tk window")
        return p

    def boxes():
        found = json.load(open(boxes_path))
        out = {}
        for offset, _, n in spots:
            i, p, k = chars[n]
            part = corpus.parts(c.secrets[i])[p]
            out.setdefault((i, p), [None] * len(part))[k] = found.get(str(offset))
        return out
    return heldout.restarted(screen, start), boxes


# ---------------------------------------------------------------- pages

def esc(text):
    return html.escape(text)


def page(title, body, font, mono, extra=""):
    style = (f"body{{margin:0;font:14px '{font}',sans-serif;color:#1f2328;background:#fff}}"
             f"code,pre,.mono{{font-family:'{mono}',monospace;font-size:13px}} pre{{white-space:pre-wrap;word-break:break-all}}"
             "header{padding:10px 22px;background:#2f3542;color:#fff} main{padding:12px 22px}"
             "table{border-collapse:collapse} td,th{padding:4px 12px 4px 0;text-align:left;vertical-align:top}" + extra)
    return title, (f"<!doctype html><html><head><meta charset='utf-8'><title>{esc(title)}</title><style>{style}</style>"
                   f"</head><body>{body}</body></html>")


def ci_page(c, shot):
    lines = ci_log(c)
    dark = shot["theme"] == "dark"
    rows = []
    for n, line in enumerate(lines, 1):
        cls = "cmd" if line.startswith("$ ") else "ok" if line.startswith(("Job succeeded", "+ ")) else ""
        rows.append(f"<div class='l {cls}'><span class=n>{n}</span>{esc(line)}</div>")
    extra = (".log{background:%s;color:%s;padding:10px 0;font-size:13px;line-height:1.45} .l{white-space:pre-wrap;word-break:break-all;"
             "padding-left:52px;text-indent:-44px} .n{display:inline-block;width:36px;margin-right:8px;text-align:right;color:#777;text-indent:0}"
             " .cmd{color:%s} .ok{color:#3fb950}" % (("#1f1f1f", "#d6d6d6", "#7ee787") if dark else ("#fafafa", "#24292f", "#0550ae")))
    body = (f"<header>acme / storefront &rsaquo; Pipelines &rsaquo; #{c.rng.randrange(10000, 99999)} &rsaquo; publish</header><main>"
            f"<p><b>Job #{c.rng.randrange(10**6, 10**7)}</b> passed on docker-runner-3 · commit {c.hexes(8)} · {c.stamp()}</p>"
            f"<div class='log mono'>{''.join(rows)}</div></main>")
    return page("publish (#4821) - Jobs", body, shot["font"], shot["mono"], extra)


def ticket_page(c, shot):
    curl = (f"curl -X POST https://api.example.com/v1/webhooks/test \\\n  -H \"Authorization: Bearer {c.s('bearer')}\" \\\n"
            f"  -H \"X-Shopify-Access-Token: {c.s('shopify')}\" \\\n  -d '{{\"topic\": \"orders/create\"}}'")
    table = [("Service account", c.s("email")), ("Region", "eu-west-1"), ("Build", c.hexes(40)), ("Chart", c.version()),
             ("Webhook secret", c.s("labelled")), ("Request ID", c.uuid())]
    comments = [("Priya Sharma", f"Same here. My test key was <code>{esc(c.s('mailgun'))}</code>, rotated it after this.",),
                ("Lukas Fischer", f"Reach me on {esc(c.s('intl-phone'))} if the rollback is needed tonight."),
                ("Chloe Dubois", esc(c.prose(9)) + ".")]
    body = (f"<header>Issues &rsaquo; payments &rsaquo; #{c.rng.randrange(100, 999)}</header><main>"
            "<h1 style='font-size:22px'>Webhook returns 401 after the key rotation</h1>"
            f"<p class=meta>Opened {c.date()} by <b>Joao Oliveira</b> &lt;{esc(c.s('email'))}&gt;</p>"
            "<h3>Steps to reproduce</h3><ol><li>Rotate the store's admin token.</li><li>Send a test event:</li></ol>"
            f"<pre class=code>{esc(curl)}</pre>"
            f"<p>The worker still reads <code>DATABASE_URL={esc(db_url(c))}</code> from the old release.</p>"
            "<h3>Environment</h3><table class=md><tr><th>Key</th><th>Value</th></tr>"
            + "".join(f"<tr><td>{esc(k)}</td><td><code>{esc(v)}</code></td></tr>" for k, v in table) + "</table>"
            "<h3>Comments</h3>" + "".join(f"<div class=cm><b>{who}</b><p>{what}</p></div>" for who, what in comments) + "</main>")
    extra = (".code{background:#f6f8fa;border:1px solid #d0d7de;border-radius:6px;padding:10px 14px} code{background:#eff1f3;padding:1px 4px}"
             " .md td,.md th{border:1px solid #d0d7de;padding:4px 10px} .cm{border-top:1px solid #eee;padding:6px 0} .meta{color:#57606a}")
    return page("Webhook returns 401 after the key rotation - Issues", body, shot["font"], shot["mono"], extra)


def vault_page(c, shot):
    items, lines, _ = vault_item(c)
    fields = "".join(f"<div class=f><div class=k>{esc(k)}</div><div class='v mono'>{esc(v)}</div></div>"
                     for k, v in (line.split("\t", 1) for line in lines[1:]))
    side = "".join(f"<li{' class=on' if i == 0 else ''}>{esc(t)}</li>" for i, t in enumerate(items))
    extra = ("ul{list-style:none;margin:0;padding:0;width:230px;background:#f3f4f6;min-height:860px} li{padding:9px 16px}"
             " .on{background:#dbeafe} .wrap{display:flex} .item{padding:16px 30px;flex:1} .f{border-bottom:1px solid #e5e7eb;padding:8px 0}"
             " .k{font-size:12px;color:#6b7280} .v{font-size:15px;margin-top:2px}")
    body = (f"<header>Vault &rsaquo; Personal &rsaquo; {esc(lines[0])}</header><div class=wrap><ul>{side}</ul><div class=item>"
            f"<h2>{esc(lines[0])}</h2>{fields}</div></div>")
    return page(f"{lines[0]} - Vault", body, shot["font"], shot["mono"], extra)


def secrets_page(c, shot):
    rows = [("DATABASE_URL", db_url(c)), ("DIGITALOCEAN_TOKEN", c.s("digitalocean")), ("SHOPIFY_ADMIN_TOKEN", c.s("shopify")),
            ("TWILIO_API_KEY", c.s("twilio")), ("MAILGUN_API_KEY", c.s("mailgun")), ("GITLAB_DEPLOY_TOKEN", c.s("gitlab")),
            ("GOOGLE_ACCESS_TOKEN", c.s("google-oauth")), ("BACKUP_SAS_URL", sas_url(c)), ("ALERT_PHONE", c.s("intl-phone")),
            ("LOG_LEVEL", c.word("ident", "info")), ("RELEASE_SHA", c.hexes(40)), ("TENANT_ID", c.uuid()),
            ("SMTP_PASSWORD", c.s("labelled")), ("ASSETS_PATH", c.word("path", "/srv/app/public/assets"))]
    c.rng.shuffle(rows)
    table = "".join(f"<tr><td class=mono>{k}</td><td class='mono v'>{esc(v)}</td><td>{c.date()}</td></tr>" for k, v in rows)
    extra = (".v{word-break:break-all;max-width:760px} td{border-bottom:1px solid #e5e7eb;padding:7px 14px 7px 0}"
             " th{color:#6b7280;font-weight:500;font-size:12px;text-transform:uppercase}")
    body = (f"<header>Secrets &rsaquo; atlas &rsaquo; production</header><main><h2>Secrets ({len(rows)})</h2>"
            f"<p style='color:#6b7280'>Values are shown because you chose <i>Reveal all</i>.</p>"
            f"<table><tr><th>Name</th><th>Value</th><th>Updated</th></tr>{table}</table></main>")
    return page("production - Secrets", body, shot["font"], shot["mono"], extra)


def cluster_page(c, shot):
    data = [("DATABASE_PASSWORD", c.s("labelled")), ("REGISTRY_AUTH", c.s("b64-secret")), ("DISCORD_BOT_TOKEN", c.s("discord")),
            ("NPM_TOKEN", c.s("npm")), ("OWNER_EMAIL", c.s("email")), ("SMTP_PORT", c.word("ident", "587"))]
    meta = [("Name", "app-credentials"), ("Namespace", "payments"), ("Created", c.stamp()), ("UID", c.uuid()),
            ("Resource version", str(c.rng.randrange(10**7, 10**8))), ("Type", "Opaque")]
    extra = (".card{border:1px solid #dadce0;border-radius:4px;margin:10px 0;padding:8px 16px} .card h3{margin:4px 0 8px;font-size:15px}"
             " .k{color:#5f6368;width:210px} .eye{color:#1a73e8;font-size:12px}")
    body = (f"<header>Kubernetes Dashboard &rsaquo; Config and Storage &rsaquo; Secrets &rsaquo; app-credentials</header><main>"
            "<div class=card><h3>Metadata</h3><table>" + "".join(f"<tr><td class=k>{k}</td><td>{esc(v)}</td></tr>" for k, v in meta) +
            "</table></div><div class=card><h3>Data</h3><table>" +
            "".join(f"<tr><td class=k>{k} <span class=eye>hide</span></td><td class=mono>{esc(v)}</td></tr>" for k, v in data) +
            "</table></div></main>")
    return page("app-credentials - Kubernetes Dashboard", body, shot["font"], shot["mono"], extra)


MAIL = {"de": dict(subject="Zugang zum neuen Lager-Portal", hello="Hallo Frau Moreau,", intro="anbei die Zugangsdaten für das Portal:",
                   user="Benutzername", password="Passwort", otp="Ihr Einmalcode lautet {v} (gültig 10 Minuten).",
                   pin="Die PIN für das Schließfach ist {v}.", phone="Bei Fragen erreichen Sie mich unter {v} oder mobil {w}.",
                   bye="Mit freundlichen Grüßen", tel="Tel.", frm="Von", to="An", date="Datum"),
        "fr": dict(subject="Accès au nouveau portail fournisseurs", hello="Bonjour Monsieur Haddad,",
                   intro="voici vos identifiants pour le portail :", user="Identifiant", password="Mot de passe",
                   otp="Votre code de vérification est {v} (valable 10 minutes).", pin="Le code PIN du casier est {v}.",
                   phone="Pour toute question, appelez-moi au {v} ou sur mon portable au {w}.", bye="Cordialement,",
                   tel="Tél. :", frm="De", to="À", date="Date")}


def mail_page(c, shot):
    t = MAIL[shot["lang"]]
    sender, to = c.s("email"), c.s("email")
    body_lines = [t["hello"], "", t["intro"], f"{t['user']}: {c.user()}", f"{t['password']}: {c.s('labelled')}",
                  f"URL: https://portal.example.com/{c.word('path', 'login')}", "", t["otp"].format(v=c.s("otp")),
                  t["pin"].format(v=c.s("pin")), t["phone"].format(v=c.s("intl-phone"), w=c.s("intl-phone")), "", t["bye"],
                  "Ines Castellano", "Logistik / Logistique", f"{t['tel']} {c.s('intl-phone')}", c.s("email"),
                  f"Ref. {c.uuid()}"]
    extra = ".hdr td{padding:2px 12px 2px 0;color:#444} .msg{max-width:860px;line-height:1.55;font-size:15px} .inbox{color:#666}"
    body = (f"<header>Webmail &rsaquo; {'Posteingang' if shot['lang'] == 'de' else 'Boîte de réception'}</header><main>"
            f"<h2>{esc(t['subject'])}</h2><table class=hdr><tr><td>{t['frm']}:</td><td>Ines Castellano &lt;{esc(sender)}&gt;</td></tr>"
            f"<tr><td>{t['to']}:</td><td>{esc(to)}</td></tr><tr><td>{t['date']}:</td><td>{c.date()} 09:41</td></tr></table>"
            f"<div class=msg>{'<br>'.join(esc(l) for l in body_lines)}</div></main>")
    return page(t["subject"], body, shot["font"], shot["mono"], extra)


def apidocs_page(c, shot):
    request = (f"curl -X GET 'https://api.example.com/v3/accounts/me' \\\n  -H 'accept: application/json' \\\n"
               f"  -H 'Authorization: Bearer {c.s('bearer')}' \\\n  -H 'Cookie: session={c.s('cookie')}'")
    response = json.dumps({"id": c.uuid(), "email": c.s("email"), "phone": c.s("intl-phone"), "plan": "pro",
                           "api_key_hint": c.word("placeholder", "sk_...a9Q2"), "created": c.stamp()}, indent=2)
    extra = (".op{border:1px solid #61affe;background:#ebf3fb;border-radius:4px;padding:8px 14px;margin:10px 0} .get{background:#61affe;"
             "color:#fff;padding:3px 10px;border-radius:3px;font-weight:bold} pre{background:#333;color:#fff;padding:10px;border-radius:4px}"
             " .auth{border:1px solid #ccc;border-radius:4px;padding:10px 16px;width:640px;box-shadow:0 2px 8px #0002;margin:8px 0}"
             " .in{border:1px solid #bbb;padding:6px 8px;margin:4px 0 8px;word-break:break-all}")
    body = (f"<header>Acme API v3 &rsaquo; Reference</header><main><div class=auth><b>Available authorizations</b>"
            f"<p>bearerAuth (http, Bearer)</p><div>Value:</div><div class='in mono'>{esc(c.s('google-oauth'))}</div>"
            f"<div>Twilio key for the SMS endpoint:</div><div class='in mono'>{esc(c.s('twilio'))}</div></div>"
            f"<div class=op><span class=get>GET</span> <b class=mono>/v3/accounts/me</b> Returns the current account</div>"
            f"<h4>Curl</h4><pre>{esc(request)}</pre><h4>Response body</h4><pre>{esc(response)}</pre></main>")
    return page("Acme API v3 - Reference", body, shot["font"], shot["mono"], extra)


PAGES = {"ci-log": ci_page, "ticket": ticket_page, "vault": vault_page, "secrets": secrets_page, "cluster": cluster_page,
         "mail": mail_page, "apidocs": apidocs_page}


def page_html(shot, c, pages=PAGES):
    title, text = pages[shot["page"]](c, shot)
    placed([text], c, esc)
    return title, text


# ---------------------------------------------------------------- the pictures

def adder(plan, font="Noto Sans Mono"):
    """`add(name, page, program, ...)`, which puts a picture into `plan`; its kind names the program, the
    page and the scale."""
    def add(name, page, program, clean=False, scale=1, screen=(1600, 1000), font=font, px=15, theme="dark", **extra):
        kind = ("page-" if program == "chromium" else program + "-") + page + (f"@{scale}x" if scale != 1 else "")
        plan.append(dict(name=name, kind=kind, page=page, program=program, clean=clean, scale=scale,
                         screen=[round(screen[0] * scale), round(screen[1] * scale)], font=font, px=px, theme=theme, **extra))
    return add


def shots():
    plan = []
    add = adder(plan)
    pages = dict(program="chromium", screen=(1440, 1000))
    add("page-ci-log-noto-1.25x", "ci-log", scale=1.25, font="Nimbus Sans", mono="Noto Sans Mono", **pages)
    add("page-ci-log-nimbusmono-light-1.5x", "ci-log", scale=1.5, font="DejaVu Sans", mono="Nimbus Mono PS", theme="light", **pages)
    add("page-ticket-nimbus-1.25x", "ticket", scale=1.25, font="Nimbus Sans", mono="Noto Sans Mono", **pages)
    add("page-ticket-serif-1.75x", "ticket", scale=1.75, font="DejaVu Serif", mono="Liberation Mono", **pages)
    add("page-vault-gothic-1.5x", "vault", scale=1.5, font="URW Gothic", mono="Noto Sans Mono", **pages)
    add("page-vault-nimbus-1x", "vault", font="Nimbus Sans", mono="DejaVu Sans Mono", **pages)
    add("page-secrets-liberation-1.25x", "secrets", scale=1.25, font="Liberation Sans", mono="Noto Sans Mono", **pages)
    add("page-secrets-dejavu-1.5x", "secrets", scale=1.5, font="DejaVu Sans", mono="Nimbus Mono PS", **pages)
    add("page-cluster-nimbus-1x", "cluster", font="Nimbus Sans", mono="Noto Sans Mono", **pages)
    add("page-mail-de-serif-1.25x", "mail", scale=1.25, font="C059", mono="Noto Sans Mono", lang="de", **pages)
    add("page-mail-fr-nimbus-1.5x", "mail", scale=1.5, font="Nimbus Sans", mono="Noto Sans Mono", lang="fr", **pages)
    add("page-apidocs-liberation-1.75x", "apidocs", scale=1.75, font="Liberation Sans", mono="DejaVu Sans Mono", **pages)
    add("clean-page-ticket-1.5x", "ticket", clean=True, scale=1.5, font="Nimbus Sans", mono="Noto Sans Mono", **pages)
    add("clean-page-vault-1.25x", "vault", clean=True, scale=1.25, font="URW Gothic", mono="Noto Sans Mono", **pages)
    st = dict(program="st")
    add("st-dotfiles-noto-16", "dotfiles", font="Noto Sans Mono", px=16, screen=(1600, 1100), **st)
    add("st-curl-liberation-14", "curl", font="Liberation Mono", px=14, **st)
    add("st-kubectl-dejavu-15", "kubectl", font="DejaVu Sans Mono", px=15, **st)
    add("st-ci-nimbusmono-16", "ci", font="Nimbus Mono PS", px=16, **st)
    add("st-less-log-noto-13", "less", font="Noto Sans Mono", px=13, **st)
    add("st-less-log-chopped-liberation-15", "less", font="Liberation Mono", px=15, chop=True, **st)
    add("st-nano-env-dejavu-15", "nano", font="DejaVu Sans Mono", px=15, **st)
    add("st-curl-noto-2x", "curl", font="Noto Sans Mono", px=13, scale=2, **st)
    add("clean-st-kubectl-noto-15", "kubectl", clean=True, font="Noto Sans Mono", px=15, **st)
    geany = dict(program="geany")
    add("geany-env-dejavu-15", "editor", file=".env", font="DejaVu Sans Mono", px=15, **geany)
    add("geany-secret-yaml-noto-14", "editor", file="secret.yaml", font="Noto Sans Mono", px=14, **geany)
    add("geany-docker-json-liberation-16", "editor", file="config.json", font="Liberation Mono", px=16, sidebar=False, **geany)
    add("geany-pypirc-nimbusmono-16", "editor", file=".pypirc", font="Nimbus Mono PS", px=16, **geany)
    add("geany-ci-yml-noto-13-2x", "editor", file=".gitlab-ci.yml", font="Noto Sans Mono", px=13, scale=2, **geany)
    add("clean-geany-env-dejavu-15", "editor", clean=True, file=".env", font="DejaVu Sans Mono", px=15, **geany)
    tk = dict(program="tk", screen=(1280, 800))
    add("tk-vault-nimbus-light", "vault", font="Nimbus Sans", px=16, theme="light", **tk)
    add("tk-vault-dejavu-dark", "vault", font="DejaVu Sans", px=15, theme="dark", **tk)
    add("tk-connection-liberation-light", "connection", font="Liberation Sans", px=15, theme="light", **tk)
    add("tk-connection-gothic-dark-1.5x", "connection", font="URW Gothic", px=15, theme="dark", scale=1.5, **tk)
    add("clean-tk-connection-nimbus-light", "connection", clean=True, font="Nimbus Sans", px=15, theme="light", **tk)
    return plan


class Repeated(Exception):
    """A secret's text stands elsewhere on the screen too (a PIN inside a date): its ink would be no one's."""


def placed(texts, c, escape=lambda s: s):
    """corpus.locate, or Repeated when a secret's text stands on the screen more often than it was placed."""
    try:
        return corpus.locate(texts, c.secrets, escape)
    except RuntimeError as e:
        raise Repeated(str(e))


def builder(screen, shot, c, work):
    """`show(hidden)` and `boxes` (None for monospace text) of the program that shows `shot`."""
    if shot["program"] == "chromium":
        return heldout.build_browser(screen, shot, c, work, page_html)
    if shot["program"] == "tk":
        return build_tk(screen, shot, c, work)
    if shot["program"] == "st":
        return build_st(screen, shot, c, work), None
    return build_geany(screen, shot, c, work), None


def build_one(shot, index, out, seed=None, content=Content, build=builder):
    """The picture of `shot` with the secrets `content` draws, in the program `build` opens."""
    work = tempfile.mkdtemp(prefix="masking-heldout-")
    screen = Screen(shot["screen"], work)
    try:
        for attempt in range(20):
            # Secrets drawn anew until none of them stands a second time on the screen.
            c = content(shot, index, seed, attempt)
            try:
                show, boxes = build(screen, shot, c, work)
                break
            except Repeated:
                continue
        else:
            raise RuntimeError("every draw of secrets stood twice on the screen")
        ink = corpus.take(screen, out, shot, c.secrets, show, boxes)
    finally:
        screen.close()
        shutil.rmtree(work, ignore_errors=True)
    return dict(shot, file=shot["name"] + ".png", secrets=c.secrets, harmless=c.harmless, ink=ink)


if __name__ == "__main__":
    sys.exit(corpus.main(shots, build_one))
