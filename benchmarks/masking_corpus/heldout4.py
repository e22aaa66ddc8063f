#!/usr/bin/env python3
"""A fourth held-out masking corpus: programs, layouts and secret forms no earlier corpus has.

    python3 heldout4.py build OUT --seed S [--jobs 3] [--only NAME ...]
    python3 heldout4.py judge OUT VORNTIDE [--jobs 2] [--also-cores 0-7]

Keep OUT outside the repository and out of sight of whoever tunes the rules; judge it once, before
anyone looks at it. `build` makes about thirty screenshots under Xvfb, each on its own screen:
- the sakura terminal (VTE) with fonts no earlier set used: credential files shown with cat
  (~/.aws/credentials with a session token, ~/.git-credentials, ~/.netrc, ~/.pgpass), SQL client output
  (psql's expanded records, mysql's and sqlite's boxed tables with password and token columns), secret
  manager command lines (a vault login and kv read, a boxed secrets table, an app's config vars),
  `kubectl describe` and `docker inspect` environments, a cloud service-account key file, a man page;
- tmux split into panes (a .env beside an application log; three panes in urxvt);
- the l3afpad editor, light and dark (credential files, a .env, an OpenSSH key and ssh config);
- xmessage boxes in X core fonts (a bitmap font and a scaled Type 1 one): recovery codes, an onboarding note;
- Chromium pages at device scales 0.9, 1, 1.25, 1.5 and 2 with condensed, narrow and book fonts: team chats
  in Japanese and Chinese, a network panel with request headers, an app's config vars, an API keys page with a
  key just made, an error tracker's setup page, a service-account key shown after it was made.
Secrets are synthetic, in the documented shapes of Atlassian, Linear, Doppler, Vault, Postman, Datadog,
Heroku and Sentry keys, service-account key ids and private keys, and kinds earlier sets had (GitHub,
Slack, AWS with session tokens, Stripe, JWT, OpenSSH keys, passwords in tables and after labels, PINs and
one-time codes, addresses, phone numbers of several countries). Every picture also carries harmless
look-alikes (hashes, digests, UUIDs, versions, dates, paths, placeholders), and five carry no secret.

Each picture is taken again with the secrets' characters invisible (blanks in a terminal, editor or
message box, transparent text in a page), and each secret's ink is kept in OUT/ink as corpus.py
describes; `judge` is corpus.py's judge. The set was built once with a seed drawn at random, two
pictures at a time on two cores of an 8-core machine at load 9-10, in 7 minutes 20 seconds for the
32 pictures, and is judged once with the final masking code:

    B=benchmarks/masking_corpus
    taskset -c 6,7 python3 $B/heldout4.py build /work/corpus/heldout4 --seed S --jobs 2
    python3 $B/corpus.py judge /work/corpus/heldout4 build/vorntide --jobs 2

The editor is pictured unwrapped and its lines are kept short enough to show whole: blanks where a
secret was would wrap its line elsewhere. About 3 characters in a thousand get no ink of their own,
nearly all flat strokes (`_`, `-`, `=`) whose row reads as the ground colour; the judge shows them as `?`.
"""
import base64
import functools
import json
import os
import random
import shlex
import sys

import corpus
import heldout
import heldout3
from corpus import ALNUM, URLSAFE, mixed, pick, place, wait_for
from heldout3 import HEX, esc, page, placed

UPPER_HEX = "0123456789ABCDEF"

# ---------------------------------------------------------------- synthetic secrets

PKCS8_RSA = "MIIEvQIBADANBgkqhkiG9w0BAQEFAASC"  # the DER header every 2048-bit RSA key in PKCS #8 opens with


def gcp_private_key(rng):
    """The base64 of an RSA private key as a service-account JSON holds it: 64 characters a line, the line
    ends written as \\n."""
    body = PKCS8_RSA + base64.b64encode(bytes(rng.randrange(256) for _ in range(1194))).decode()[:1624 - len(PKCS8_RSA)]
    return "\\n".join(body[i:i + 64] for i in range(0, len(body), 64))


def secret(rng, row):
    """A synthetic secret of `row`: {row, text, prefix}, the prefix being the fixed part that reveals nothing."""
    prefix = ""
    if row == "atlassian":
        prefix = "ATATT3xFfGF0"
        text = prefix + mixed(rng, URLSAFE, 170) + "=" + pick(rng, UPPER_HEX, 8)
    elif row == "linear":
        prefix = "lin_api_"
        text = prefix + mixed(rng, ALNUM, 40)
    elif row == "doppler":
        prefix = rng.choice(["dp.pt.", "dp.st.prd.", "dp.st.dev."])
        text = prefix + mixed(rng, ALNUM, 43)
    elif row == "vault":
        prefix = "hvs."
        text = prefix + (mixed(rng, ALNUM, 24) if rng.random() < 0.5 else "CAESI" + mixed(rng, URLSAFE, 86))
    elif row == "postman":
        prefix = "PMAK-"
        text = prefix + pick(rng, HEX, 24) + "-" + pick(rng, HEX, 34)
    elif row == "sentry":
        text = pick(rng, HEX, 32)
    elif row == "datadog":
        text = pick(rng, HEX, 32)
    elif row == "datadog-app":
        text = pick(rng, HEX, 40)
    elif row == "heroku":
        text = "-".join(pick(rng, HEX, n) for n in (8, 4, 4, 4, 12))
    elif row == "gcp-key-id":
        text = pick(rng, HEX, 40)
    elif row == "aws-secret":
        text = mixed(rng, ALNUM + "+/", 40)
    elif row == "sa-email":
        return dict(row="email", text=corpus.service_account(rng), prefix="")
    elif row == "gcp-private-key":
        prefix = PKCS8_RSA
        text = gcp_private_key(rng)
    elif row == "cn-mobile":
        text, prefix = corpus.secret(rng, row)
    elif row in ("gh-classic", "slack", "stripe", "jwt", "aws"):
        text, prefix = corpus.secret(rng, row)
    else:
        return heldout3.secret(rng, row)
    return dict(row=row, text=text, prefix=prefix)


STAND_INS = dict(heldout3.STAND_INS, **{"sentry": ["<key>", "${SENTRY_KEY}"], "heroku": ["<api-key>", "${HEROKU_API_KEY}"],
                                        "datadog": ["<DATADOG_API_KEY>", "${DD_API_KEY}"], "cn-mobile": ["<手机号>", "未填写"]})


class Content(heldout3.Content):
    """heldout3's content with this corpus's secrets and seed."""

    def __init__(self, shot, index, seed, attempt=0):
        super().__init__(shot, index, seed, attempt)
        self.rng = random.Random(f"heldout4/{seed or 0}/{shot['name']}/{index}" + (f"/{attempt}" if attempt else ""))

    def s(self, row, shown=None):
        """A secret of `row` (written as `shown` writes it), or a stand-in in a clean picture."""
        if self.clean:
            return self.word("placeholder", self.rng.choice(STAND_INS.get(row, ["<your-token-here>", "${API_TOKEN}",
                                                                                 "xxxxxxxxxxxxxxxx", "[REDACTED]"])))
        record = secret(self.rng, row)
        if shown:
            record["text"] = shown(record["text"])
        self.secrets.append(record)
        return record["text"]

    def aws_temp(self, session=True):
        """(key id, secret key, session token) of temporary AWS credentials; the token only if `session`."""
        if self.clean:
            return (self.word("placeholder", "${AWS_ACCESS_KEY_ID}"), self.word("placeholder", "${AWS_SECRET_ACCESS_KEY}"),
                    self.word("placeholder", "${AWS_SESSION_TOKEN}") if session else None)
        lines, records = corpus.block(self.rng, "aws-temp")
        self.secrets.extend(records if session else records[:2])
        return tuple(r["text"] for r in records)

    def openssh(self):
        if self.clean:
            return ["# key kept in the agent: ssh-add -l"]
        lines, records = corpus.block(self.rng, "openssh")
        self.secrets.extend(records)
        return lines

    def md5(self):
        return self.hexes(32, "digest")

    def sha256(self):
        return "sha256:" + self.hexes(64, "digest")


# ---------------------------------------------------------------- what the screens show

def sentry_dsn(c):
    """An error tracker's DSN: its key (the secret) in a link to an ingest host."""
    return f"https://{c.s('sentry')}@o{c.rng.randrange(100000, 999999)}.ingest.sentry.io/{c.rng.randrange(10**6, 10**7)}"


def aws_credentials(c, session=True):
    """~/.aws/credentials; a session token is a line longer than an unwrapped editor shows."""
    key_id, key, token = c.aws_temp(session)
    return ["[default]", f"aws_access_key_id = {c.s('aws')}", f"aws_secret_access_key = {c.s('aws-secret')}", "",
            "[sso-admin]", f"aws_access_key_id = {key_id}", f"aws_secret_access_key = {key}"] + \
        ([f"aws_session_token = {token}"] if session else []) + [f"# expires {c.stamp()}"]


def dotfiles(c):
    """A shell session showing the credential files a developer keeps in their home."""
    return (["ada@ws-14:~$ cat ~/.aws/credentials"] + aws_credentials(c) +
            ["ada@ws-14:~$ cat ~/.git-credentials",
             f"https://ada-lovelace:{c.s('gh-classic')}@github.com",
             f"https://{c.s('email', url_quoted)}:{c.s('atlassian')}@acme.atlassian.net",
             "ada@ws-14:~$ cat ~/.netrc", "machine api.heroku.com", f"  login {c.s('email')}", f"  password {c.s('heroku')}",
             f"machine git.heroku.com login {c.s('email')} password {c.s('heroku')}",
             "ada@ws-14:~$ cat ~/.pgpass",
             f"db-prod.internal.example:5432:orders:{c.user()}:{c.s('labelled')}",
             f"localhost:5432:*:postgres:{c.s('labelled')}",
             "ada@ws-14:~$ sha256sum ~/.pgpass ~/.netrc",
             f"{c.hexes(64, 'digest')}  /home/ada/.pgpass", f"{c.hexes(64, 'digest')}  /home/ada/.netrc",
             "ada@ws-14:~$ "])


def url_quoted(address):
    return address.replace("@", "%40")


def records(rows):
    """psql's expanded display of a query's rows."""
    width = max(len(k) for row in rows for k, _ in row)
    out = []
    for n, row in enumerate(rows, 1):
        out.append(f"-[ RECORD {n} ]" + "-" * (width + 20))
        out += [f"{k:<{width}} | {v}" for k, v in row]
    return out


def plus_table(head, rows):
    """A table as mysql prints one."""
    widths = [max(len(str(r[i])) for r in [head] + rows) for i in range(len(head))]
    rule = "+" + "+".join("-" * (w + 2) for w in widths) + "+"
    line = lambda r: "|" + "|".join(f" {str(v):<{w}} " for v, w in zip(r, widths)) + "|"
    return [rule, line(head), rule] + [line(r) for r in rows] + [rule]


def box_table(head, rows):
    """A table drawn with box characters, as sqlite's box mode and several CLIs print one."""
    widths = [max(len(str(r[i])) for r in [head] + rows) for i in range(len(head))]
    rule = lambda l, m, r: l + m.join("─" * (w + 2) for w in widths) + r
    line = lambda r: "│" + "│".join(f" {str(v):<{w}} " for v, w in zip(r, widths)) + "│"
    return [rule("┌", "┬", "┐"), line(head), rule("├", "┼", "┤")] + [line(r) for r in rows] + [rule("└", "┴", "┘")]


def sql_session(c):
    people = [[("id", str(c.rng.randrange(100, 999))), ("email", c.s("email")), ("phone", c.s("intl-phone")),
               ("api_token", c.s("linear")), ("created_at", c.stamp()), ("avatar_sha", c.hexes(40))] for _ in range(2)]
    mail = [(n, h, u, c.s("labelled")) for n, h, u in (("transactional", "smtp.example.com", "postmaster"),
                                                        ("newsletter", "smtp.mailer.example", c.user()))]
    creds = [(svc, c.user(), c.s("labelled"), c.date()) for svc in ("grafana", "jenkins", "vpn-office")]
    creds.append(("minio", "console", c.word("placeholder", "********"), c.date()))
    return (["orders=> \\x", "Expanded display is on.",
             "orders=> SELECT id, email, phone, api_token, created_at, avatar_sha FROM users WHERE team_id = 7;"] +
            records(people) + ["", "orders=> \\q", "$ mysql -h mysql-primary -u ops -p shop", "Enter password: ",
                               "mysql> SELECT name, host, user, password FROM smtp_settings;"] +
            plus_table(("name", "host", "user", "password"), mail) + ["2 rows in set (0.00 sec)", "", "mysql> exit",
                                                                     "$ sqlite3 -box ~/ops/inventory.db",
                                                                     "sqlite> SELECT service, login, password, rotated FROM credentials;"] +
            box_table(("service", "login", "password", "rotated"), creds) + ["sqlite> "])


def secrets_cli(c):
    token = c.s("vault")
    kv = [("api_key", c.s("postman")), ("db_password", c.s("labelled")), ("dd_api_key", c.s("datadog")),
          ("owner", c.s("email")), ("ttl", "768h")]
    width = max(len(k) for k, _ in kv)
    doppler = [("DATADOG_APP_KEY", c.s("datadog-app")), ("DOPPLER_CONFIG", "prd"), ("DOPPLER_ENVIRONMENT", "prd"),
               ("LINEAR_API_KEY", c.s("linear")), ("SENTRY_RELEASE", c.hexes(40)), ("STRIPE_SECRET_KEY", c.s("stripe"))]
    return (["$ vault login -method=userpass username=ada", "Password (will be hidden): ",
             "Success! You are now authenticated. The token information displayed below",
             "is already stored in the token helper. You do NOT need to run \"vault login\"",
             "again. Future Vault requests will automatically use this token.", "",
             "Key                    Value", "---                    -----", f"token                  {token}",
             "token_duration         768h", "token_renewable        true", 'token_policies         ["default" "dev-read"]',
             "$ vault kv get -mount=secret payments/api", "====== Secret Path ======", "secret/data/payments/api", "",
             "======= Metadata =======", "Key                Value", "---                -----",
             f"created_time       {c.stamp()}", "version            7", "", "====== Data ======",
             f"{'Key':<{width}}    Value", f"{'---':<{width}}    -----"] + [f"{k:<{width}}    {v}" for k, v in kv] +
            [f"$ doppler secrets --project payments --config prd"] + box_table(("NAME", "VALUE"), doppler) + ["$ "])


def describe(c):
    env = [("DATABASE_URL", heldout3.db_url(c)), ("DD_API_KEY", c.s("datadog")),
           ("SENTRY_DSN", sentry_dsn(c)),
           ("SLACK_BOT_TOKEN", c.s("slack")), ("IMAGE_DIGEST", c.sha256()), ("LOG_LEVEL", "info")]
    docker_env = [f"POSTMAN_API_KEY={c.s('postman')}", f"ADMIN_PHONE={c.s('intl-phone')}",
                  f"JWT_SIGNING_SAMPLE={c.s('jwt')}", f"BUILD_ID={c.uuid()}", "PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin"]
    return (["$ kubectl describe pod api-7d9f8b6c5-x2kqp -n payments", "Name:             api-7d9f8b6c5-x2kqp",
             "Namespace:        payments", f"Start Time:       {c.stamp()}", "Containers:", "  api:",
             f"    Image:          registry.example.com/payments/api:{c.version()}",
             f"    Image ID:       registry.example.com/payments/api@{c.sha256()}", "    Port:           8080/TCP",
             "    Environment:"] + [f"      {k}:{' ' * (18 - len(k))}{v}" for k, v in env] +
            ["      DB_PASSWORD:      <set to the key 'password' in secret 'db-creds'>  Optional: false",
             f"    Mounts:           /var/run/secrets/kubernetes.io/serviceaccount from kube-api-access-{c.word('id', pick(c.rng, 'bcdfghjklmnpqrstvwxz2456789', 5))} (ro)",
             "$ docker inspect --format '{{json .Config.Env}}' billing-worker | jq .", "["] +
            [f'  "{e}",' for e in docker_env[:-1]] + [f'  "{docker_env[-1]}"', "]", "$ "])


def gcp_json(c):
    key_id = c.s("gcp-key-id")
    key = c.s("gcp-private-key")
    body = "-----BEGIN PRIVATE KEY-----\\n" + key + "\\n-----END PRIVATE KEY-----\\n" if not c.clean else key
    return [f'{{', '  "type": "service_account",', f'  "project_id": "atlas-prod",', f'  "private_key_id": "{key_id}",',
            f'  "private_key": "{body}",', f'  "client_email": "{c.s("sa-email")}",',
            f'  "client_id": "{c.rng.randrange(10**20, 10**21)}",', '  "auth_uri": "https://accounts.google.com/o/oauth2/auth",',
            '  "token_uri": "https://oauth2.googleapis.com/token",', '  "universe_domain": "googleapis.com"', "}"]


def gcp_session(c):
    return (["$ cat ~/Downloads/atlas-prod-deployer.json"] + gcp_json(c) +
            ["$ export GOOGLE_APPLICATION_CREDENTIALS=~/Downloads/atlas-prod-deployer.json",
             "$ SA=$(jq -r .client_email \"$GOOGLE_APPLICATION_CREDENTIALS\")",
             "$ gcloud iam service-accounts keys list --iam-account \"$SA\"",
             "KEY_ID                                    CREATED_AT            EXPIRES_AT",
             f"{c.hexes(40, 'id')}  {c.stamp()}  9999-12-31T23:59:59Z", "$ "])


def env_file(c):
    return ["# payments-api, production", f"APP_VERSION={c.version()}", f"LINEAR_API_KEY={c.s('linear')}",
            f"POSTMAN_API_KEY={c.s('postman')}", f"DOPPLER_TOKEN={c.s('doppler')}", f"VAULT_TOKEN={c.s('vault')}",
            f"DD_API_KEY={c.s('datadog')}", f"DD_APP_KEY={c.s('datadog-app')}",
            "SENTRY_DSN=" + sentry_dsn(c),
            f"HEROKU_API_KEY={c.s('heroku')}", f"JIRA_API_TOKEN={c.s('atlassian')}", f"GITHUB_TOKEN={c.s('gh-classic')}",
            f"ASSET_MANIFEST_MD5={c.md5()}", f"TENANT_ID={c.uuid()}", f"SUPPORT_PHONE=\"{c.s('intl-phone')}\"",
            f"OPS_EMAIL={c.s('email')}", f"CACHE_DIR={c.word('path', '/var/cache/payments')}",
            "SMTP_PASSWORD=" + c.word("placeholder", "${SMTP_PASSWORD}"), "FEATURE_FLAGS=refunds_v2,sepa", ""]


def app_log(c):
    t = lambda: f"11:{c.rng.randrange(10, 59)}:{c.rng.randrange(10, 59)}.{c.rng.randrange(100, 999)}"
    return ["$ kubectl logs -f deploy/payments-api", f"{t()} INFO  boot version={c.version()} commit={c.hexes(12)}",
            f"{t()} DEBUG datadog: using api key {c.s('datadog')}", f"{t()} INFO  GET /v1/charges 200 req={c.uuid()}",
            f"{t()} DEBUG auth header=Bearer {c.s('jwt')}", f"{t()} WARN  vault: renewing {c.s('vault')}",
            f"{t()} INFO  sms sent to {c.s('intl-phone')} code={c.s('otp')}", f"{t()} ERROR login failed user={c.s('email')}",
            f"{t()} INFO  cache warm in {c.rng.randrange(10, 99)}ms etag={c.md5()}"]


def netrc_file(c):
    return ["# ~/.netrc", "machine api.heroku.com", f"  login {c.s('email')}", f"  password {c.s('heroku')}",
            f"machine uploads.example.net login {c.user()} password {c.s('labelled')}", "",
            "# ~/.pgpass", f"db-replica.internal.example:5432:*:{c.user()}:{c.s('labelled')}", "",
            "# ~/.npmrc", f"//npm.pkg.github.com/:_authToken={c.s('gh-classic')}",
            "//registry.npmjs.org/:_authToken=" + c.word("placeholder", "${NPM_TOKEN}"), "",
            "# ~/.config/linear/credentials", f"api_key = {c.s('linear')}", f"workspace_id = {c.uuid()}",
            f"# updated {c.date()}, checksum {c.md5()}", ""]


def ssh_files(c):
    return (["# ~/.ssh/config", "Host bastion", "  HostName bastion.example.net", "  User ops",
             "  IdentityFile ~/.ssh/id_ed25519", f"  # fingerprint SHA256:{c.word('digest', pick(c.rng, ALNUM + '+/', 43))}", "",
             "# ~/.ssh/id_ed25519"] + c.openssh() +
            ["", "# ~/.config/sentry/cli.ini", "[auth]", f"token = {c.s('bearer')}", "[defaults]", "org = acme",
             f"url = https://{c.s('sentry')}@sentry.example.com/4", f"# owner: {c.s('email')}", ""])


def credentials_file(c):
    return aws_credentials(c, session=False) + ["", "# ~/.git-credentials", f"https://ada:{c.s('gh-classic')}@github.com",
                                 f"https://{c.s('email', url_quoted)}:{c.s('atlassian')}@acme.atlassian.net",
                                 f"https://oauth2:{c.word('placeholder', '<token>')}@gitlab.example.com", "",
                                 f"# release {c.version()} built from {c.hexes(40)}", ""]


def man_page(c):
    """troff of a man page for an internal command line tool: placeholders in its examples, no secret."""
    return [".TH ACMECTL 1 \"" + c.date() + "\" \"acmectl " + c.version() + "\" \"User Commands\"",
            ".SH NAME", "acmectl \\- manage Acme deployments from the command line",
            ".SH SYNOPSIS", ".B acmectl", "[\\fB\\-\\-token\\fR \\fITOKEN\\fR] \\fICOMMAND\\fR [\\fIARGS\\fR]",
            ".SH DESCRIPTION", c.prose(14) + ".", ".SH OPTIONS", ".TP", ".BR \\-\\-token \" \" \\fITOKEN\\fR",
            "An API token; defaults to \\fB$ACMECTL_TOKEN\\fR. Never pass a real token on a shared machine.",
            ".TP", ".BR \\-\\-password\\-file \" \" \\fIPATH\\fR",
            "Read the password from " + c.word("path", "~/.config/acmectl/password") + " instead of asking.",
            ".SH ENVIRONMENT", ".TP", ".B ACMECTL_TOKEN", "Token used when \\fB\\-\\-token\\fR is missing, e.g.",
            ".BR " + c.s("bearer"), ".TP", ".B ACMECTL_PASSWORD", "Example: " + c.s("labelled"),
            ".SH EXAMPLES", ".nf", "acmectl login \\-\\-token " + c.s("bearer"),
            "acmectl deploy \\-\\-image registry.example.com/api@" + c.sha256(),
            "export ACMECTL_TOKEN=" + c.word("placeholder", "<your-token>"), ".fi",
            ".SH FILES", c.word("path", "~/.config/acmectl/config.toml"), ".SH BUGS", "Report to " + c.s("email") + ".",
            ".SH SEE ALSO", ".BR kubectl (1)"]


SESSIONS = {"dotfiles": dotfiles, "sql": sql_session, "secrets-cli": secrets_cli, "describe": describe, "gcp": gcp_session}
FILES = {".env": env_file, "credentials": credentials_file, ".netrc": netrc_file, "ssh-notes.txt": ssh_files, "app.log": app_log}


# ---------------------------------------------------------------- terminals: sakura, tmux, man

THEMES = {"dark": ("rgb(220,223,228)", "rgb(40,44,52)"), "light": ("rgb(56,58,66)", "rgb(250,250,250)")}


def sakura(screen, shot, command):
    conf = os.path.join(screen.env["XDG_CONFIG_HOME"], "sakura")
    os.makedirs(conf, exist_ok=True)
    fg, bg = THEMES[shot["theme"]]
    with open(os.path.join(conf, "sakura.conf"), "w") as f:
        f.write(f"[sakura]\nfont={shot['font']} {shot['px'] * 0.75:.0f}\nblinking_cursor=false\nshow_tab_bar=never\n"
                f"scrollbar=false\ncolorset1_fore={fg}\ncolorset1_back={bg}\ncolorset1_curs={fg}\nlast_colorset=1\n"
                "audible_bell=false\nurgent_bell=false\nuse_fading=false\n")
    p, win = corpus.open_window(screen, ["sakura", "-x", command])
    place(screen, win, 0, 0, *shot["screen"])
    return p


def tmux_command(work, panes, sock):
    """A tmux session in its own server: the panes side by side (a third under the first), each showing
    its file and signalling when it is written."""
    conf = os.path.join(work, "tmux.conf")
    with open(conf, "w") as f:
        # Nothing that changes from one start to the next: no clock, no window name that follows the command.
        f.write("set -g status-left '[ops] '\nset -g status-right ' build-07 '\nsetw -g automatic-rename off\n"
                "set -g default-terminal screen-256color\nset -g status-style bg=colour24,fg=colour255\n")
    show = lambda n, path: f"cat {path}; : > {work}/done-{n}; exec sleep 100000"
    args = [f"tmux -S {sock} -f {conf} new-session -n ops \"{show(0, panes[0])}\""]
    args.append(f"split-window -h \"{show(1, panes[1])}\"")
    if len(panes) > 2:
        args += ["select-pane -t 0", f"split-window -v \"{show(2, panes[2])}\""]
    return " \\; ".join(args)


def build_terminal(screen, shot, c, work):
    """A terminal (sakura or urxvt) showing sessions kept in files: with cat, in tmux panes or as a man page."""
    go = os.path.join(work, "go")
    scene = shot["page"]
    if scene == "man":
        texts = [man_page(c)]
        names = ["acmectl.1"]
    elif scene == "tmux":
        texts = [[f"$ cat {name}"] + FILES[name](c) if name != "app.log" else FILES[name](c) for name in shot["panes"]]
        names = [f"pane-{n}.txt" for n in range(len(texts))]
    else:
        texts = [SESSIONS[scene](c)]
        names = ["session.txt"]
    flat = [line for lines in texts for line in lines]
    spots = placed(flat, c)
    paths = [os.path.join(work, n) for n in names]
    socks = []

    def start(hidden):
        veiled = iter(corpus.veil(flat, spots, hidden))
        for path, lines in zip(paths, texts):
            with open(path, "w") as f:
                f.write("\n".join(next(veiled) for _ in lines) + ("\n" if scene == "man" else ""))
        for name in os.listdir(work):
            if name.startswith(("done-", "go")):
                os.remove(os.path.join(work, name))
        for sock in socks:
            screen.x("tmux", "-S", sock, "kill-server")
        wait = f"while [ ! -e {go} ]; do sleep 0.05; done; "
        if scene == "man":
            command = wait + f"MANWIDTH=100 LESSHISTFILE=- MANPAGER='less -s' exec man -l {paths[0]}"
        elif scene == "tmux":
            socks.append(os.path.join(work, f"tmux-{len(socks)}"))
            command = wait + "TMUX= exec " + tmux_command(work, paths, socks[-1])
        else:
            command = wait + f"cat {paths[0]}; : > {work}/done-0; exec sleep 100000"
        if shot["program"] == "sakura":
            p = sakura(screen, shot, "sh -c " + shlex.quote(command))
        else:
            p = heldout.terminal(screen, shot, work, command)
        open(go, "w").close()
        if scene != "man":
            wait_for(lambda: all(os.path.exists(os.path.join(work, f"done-{n}")) for n in range(len(texts))), 60,
                     "the text in the terminal")
        return p

    screen.on_close(lambda: [screen.x("tmux", "-S", sock, "kill-server") for sock in socks])
    return heldout.restarted(screen, start)


# ---------------------------------------------------------------- l3afpad and xmessage

def build_l3afpad(screen, shot, c, work):
    lines = FILES[shot["file"]](c)
    spots = placed(lines, c)
    path = os.path.join(work, shot["file"])
    w, h = shot["screen"]
    conf = os.path.join(screen.env["XDG_CONFIG_HOME"], "l3afpad")
    gtk = os.path.join(screen.env["XDG_CONFIG_HOME"], "gtk-3.0")
    for d in (conf, gtk):
        os.makedirs(d, exist_ok=True)
    with open(os.path.join(gtk, "settings.ini"), "w") as f:
        # A caret that does not blink, so the screen comes to rest.
        f.write("[Settings]\ngtk-cursor-blink=false\n")
    with open(os.path.join(conf, "l3afpadrc"), "w") as f:
        # version, window size, font, word wrap, line numbers, auto indent. Unwrapped: blanks where a
        # secret was would break its line elsewhere, and move the text below.
        f.write(f"0.8.18.1.11\n{round(w / shot['scale'])}\n{round(h / shot['scale'])}\n{shot['font']} {shot['px'] * 0.75:.0f}\n"
                f"0\n{int(shot.get('numbers', True))}\n0\n")
    env = {"GDK_SCALE": str(shot["scale"])}
    if shot["theme"] == "dark":
        env["GTK_THEME"] = "Adwaita:dark"

    def start(hidden):
        with open(path, "w") as f:
            f.write("\n".join(corpus.veil(lines, spots, hidden)) + "\n")
        p, win = corpus.open_window(screen, ["l3afpad", path], env)
        place(screen, win, 0, 0, w, h)
        return p
    return heldout.restarted(screen, start)


def recovery_note(c):
    codes = [c.s("otp") + " " + c.s("otp") for _ in range(3)]
    return (["Two-factor authentication is now on for ada@acme.", "",
             "Save these recovery codes somewhere safe. Each works once:"] + [f"    {line}" for line in codes] +
            ["", "Vault root token (rotate after setup):", f"    {c.s('vault')}",
             f"Linear API key: {c.s('linear')}", f"Created {c.stamp()}  request {c.uuid()}", "",
             "This window closes when you press Copied."])


def onboarding_note(c):
    return (["Welcome to Acme, Hannah!", "", f"  Laptop login:     {c.user()}", f"  Initial password: {c.s('labelled')}",
             f"  Badge PIN:        {c.s('pin')}", f"  Wi-Fi (office):   Acme-Staff / {c.s('labelled')}",
             f"  Your manager:     Pavel Ivanova <{c.s('email')}>", f"  IT hotline:       {c.s('intl-phone')}",
             f"  Desk phone:       {c.s('intl-phone')}", f"  Linear key:       {c.s('linear')}",
             f"  Image:            ubuntu-{c.version()} ({c.md5()})", "",
             "Change the password at first login. Placeholders like <password> are not yours."])


NOTES = {"recovery": recovery_note, "onboarding": onboarding_note}


def build_xmessage(screen, shot, c, work):
    lines = NOTES[shot["page"]](c)
    spots = placed(lines, c)
    path = os.path.join(work, "note.txt")

    def start(hidden):
        with open(path, "w") as f:
            f.write("\n".join(corpus.veil(lines, spots, hidden)) + "\n")
        p, _ = corpus.open_window(screen, ["xmessage", "-fn", shot["font"], "-buttons", "Copied,Close", "-center",
                                           "-file", path])
        return p
    return heldout.restarted(screen, start)


# ---------------------------------------------------------------- pages

def chat_page(c, shot):
    ja = shot["lang"] == "ja"
    dark = shot["theme"] == "dark"
    if ja:
        people = ["佐藤 健", "Kenji Nakamura", "田中 美咲", "Ada Lovelace"]
        said = [f"本番DBのパスワード変わりました：{c.s('labelled')}", f"了解です。Linear の API キーはこれ → {c.s('linear')}",
                f"Datadog の API キー: {c.s('datadog')} （ダッシュボード用）", f"何かあれば携帯に電話ください {c.s('intl-phone')}",
                f"確認コードは {c.s('otp')} です。5分で期限切れ", f"メールはこちらへ：{c.s('email')}",
                f"ビルド {c.hexes(40)} は問題なし、バージョン {c.version()}", f"Postman のキー {c.s('postman')} はもう失効させました",
                f"トークンの例は <your-token> のままで大丈夫です", f"GitHub: {c.s('gh-classic')} 明日ローテーションします"]
        title, channel = "#インフラ - チャット", "# インフラ"
    else:
        people = ["王伟", "李娜", "Chen Jie", "张敏"]
        said = [f"测试环境的密码：{c.s('labelled')}", f"Vault 令牌 {c.s('vault')} 今晚过期", f"验证码：{c.s('otp')}，请勿转发",
                f"我的手机 {c.s('cn-mobile')}，有问题直接打", f"Doppler 的服务令牌是 {c.s('doppler')}",
                f"邮箱 {c.s('email')} 已加入群组", f"镜像 {c.hexes(12, 'digest')} 已推送，版本 {c.version()}",
                f"Slack 机器人令牌：{c.s('slack')}", "配置里的 ${DB_PASSWORD} 不用改", f"Stripe 密钥 {c.s('stripe')} 已换新"]
        title, channel = "运维群 - 聊天", "运维群"
    c.word("placeholder", "<your-token>" if ja else "${DB_PASSWORD}")
    messages = "".join(f"<div class=m><div class=av>{esc(people[n % 4][0])}</div><div><b>{esc(people[n % 4])}</b> "
                       f"<span class=t>{10 + n // 3}:{(n * 7) % 60:02}</span><p>{esc(line)}</p></div></div>"
                       for n, line in enumerate(said))
    bg, fg, side = ("#1a1d21", "#d1d2d3", "#19171d") if dark else ("#ffffff", "#1d1c1d", "#3f0e40")
    extra = (f"body{{background:{bg};color:{fg}}} .wrap{{display:flex}} nav{{width:220px;background:{side};color:#ccc;min-height:980px;"
             "padding:14px}} nav div{padding:4px 0} .chan{flex:1;padding:8px 22px} .m{display:flex;gap:10px;margin:10px 0}"
             " .av{width:36px;height:36px;border-radius:6px;background:#4a8;color:#fff;text-align:center;line-height:36px}"
             " .m p{margin:2px 0;word-break:break-all} .t{color:#888;font-size:12px}")
    body = (f"<div class=wrap><nav><b>Acme</b>" + "".join(f"<div># {n}</div>" for n in ("general", "deploy", "random")) +
            f"</nav><div class=chan><h3>{esc(channel)}</h3>{messages}</div></div>")
    return page(title, body, shot["font"], shot["mono"], extra)


def network_page(c, shot):
    dark = shot["theme"] == "dark"
    requests = [("charges?limit=20", "200", "fetch"), ("me", "200", "xhr"), ("events", "204", "ping"),
                ("config.json", "304", "fetch"), ("avatar.png", "200", "png")]
    general = [("Request URL", "https://api.example.com/v1/charges?limit=20"), ("Request Method", "GET"),
               ("Status Code", "200 OK"), ("Remote Address", "203.0.113.17:443")]
    response = [("content-type", "application/json; charset=utf-8"), ("etag", f'W/"{c.md5()}"'),
                ("x-request-id", c.uuid()), ("date", "Wed, 16 Dec 2026 10:41:07 GMT")]
    request = [("accept", "application/json"), ("authorization", f"Bearer {c.s('jwt')}"),
               ("cookie", f"_ga=GA1.2.{c.rng.randrange(10**9, 10**10)}.{c.rng.randrange(10**9, 10**10)}; session={c.s('cookie')}"),
               ("dd-api-key", c.s("datadog")), ("x-api-key", c.s("postman")), ("x-atlassian-token", c.word("ident", "no-check")),
               ("if-none-match", f'"{c.md5()}"'), ("user-agent", "Mozilla/5.0 (X11; Linux x86_64) Chrome/120.0 Safari/537.36")]
    section = lambda name, rows: (f"<div class=sec>▼ {name}</div>" +
                                  "".join(f"<div class=h><span class=k>{esc(k)}:</span> <span class=v>{esc(v)}</span></div>"
                                          for k, v in rows))
    listing = "".join(f"<tr{' class=sel' if n == 0 else ''}><td>{esc(r)}</td><td>{s}</td><td>{t}</td></tr>"
                      for n, (r, s, t) in enumerate(requests))
    bg, fg, line, key = ("#202124", "#e8eaed", "#3c4043", "#9aa0a6") if dark else ("#ffffff", "#202124", "#cacdd1", "#5f6368")
    extra = (f"body{{background:{bg};color:{fg};font-size:12px}} .bar{{border-bottom:1px solid {line};padding:5px 10px}}"
             f" .wrap{{display:flex;align-items:flex-start}} table{{width:300px;border-right:1px solid {line}}} td{{padding:3px 8px;border-bottom:1px solid {line}}}"
             " .sel{background:#1a73e866} .d{flex:1;padding:4px 12px} .sec{font-weight:bold;margin:10px 0 4px}"
             f" .k{{color:{key}}} .h{{padding:2px 0 2px 16px;word-break:break-all}} .v{{font-family:'{shot['mono']}',monospace}}")
    body = (f"<div class=bar>Elements · Console · Sources · <b>Network</b> · Performance · Application</div>"
            f"<div class=bar>Filter · All Fetch/XHR JS CSS Img · Preserve log · Disable cache</div><div class=wrap><table>"
            f"<tr><td><b>Name</b></td><td><b>Status</b></td><td><b>Type</b></td></tr>{listing}</table><div class=d>"
            f"<div class=bar>Headers · Payload · Preview · Response · Timing</div>{section('General', general)}"
            f"{section('Response Headers', response)}{section('Request Headers', request)}</div></div>")
    return page("DevTools - api.example.com/v1/charges", body, shot["font"], shot["mono"], extra)


def config_vars_page(c, shot):
    rows = [("DATABASE_URL", heldout3.db_url(c)), ("HEROKU_API_KEY", c.s("heroku")), ("DOPPLER_TOKEN", c.s("doppler")),
            ("SENTRY_DSN", sentry_dsn(c)),
            ("DD_API_KEY", c.s("datadog")), ("STRIPE_SECRET_KEY", c.s("stripe")), ("ADMIN_PHONE", c.s("intl-phone")),
            ("SOURCE_VERSION", c.hexes(40)), ("REQUEST_ID_HEADER", c.word("ident", "X-Request-Id")),
            ("WEB_CONCURRENCY", "4"), ("SUPPORT_EMAIL", c.s("email")), ("SECRET_KEY_BASE", c.s("bearer")),
            ("TENANT_ID", c.uuid()), ("ASSETS_MD5", c.md5()), ("SMTP_PASSWORD", c.word("placeholder", "<set in vault>"))]
    c.rng.shuffle(rows)
    extra = (".cv{display:flex;gap:10px;margin:6px 0} .in{border:1px solid #c9ced6;border-radius:4px;padding:7px 10px;background:#fafbfc;"
             "word-break:break-all} .key{width:260px} .val{flex:1} .x{color:#888;padding-top:7px}")
    vars_html = "".join(f"<div class=cv><div class='in key mono'>{k}</div><div class='in val mono'>{esc(v)}</div>"
                        f"<div class=x>✎ ✕</div></div>" for k, v in rows)
    body = (f"<header>Personal › payments-api › Settings</header><main><h2>Config Vars</h2>"
            f"<p style='color:#666'>Config vars change the way your app behaves. <a href=#>Hide Config Vars</a></p>{vars_html}"
            f"<div class=cv><div class='in key' style='color:#999'>KEY</div><div class='in val' style='color:#999'>VALUE</div>"
            f"<div class=x>Add</div></div></main>")
    return page("payments-api · Settings", body, shot["font"], shot["mono"], extra)


def api_keys_page(c, shot):
    dark = shot["theme"] == "dark"
    made = c.s(shot["key"])
    older = [(n, c.word("placeholder", "lin_api_••••" + pick(c.rng, ALNUM, 4)) if shot["key"] == "linear" else
              c.word("placeholder", "ATATT••••••••" + pick(c.rng, UPPER_HEX, 4)), c.date(), d)
             for n, d in (("CI sync", "Never used"), ("Zapier", c.date()), ("Backup export", c.date()))]
    rows = "".join(f"<tr><td>{esc(n)}</td><td class=mono>{esc(k)}</td><td>{a}</td><td>{u}</td><td><a>Revoke</a></td></tr>"
                   for n, k, a, u in older)
    bg, fg, card = ("#16171b", "#e6e6e6", "#22242a") if dark else ("#f7f8fa", "#1f2328", "#ffffff")
    extra = (f"body{{background:{bg};color:{fg}}} .card{{background:{card};border:1px solid #8884;border-radius:8px;padding:16px 20px;"
             "margin:12px 0;max-width:980px} .new{border-color:#2da44e} .key{font-size:15px;padding:8px;border:1px dashed #8888;"
             "word-break:break-all;margin:8px 0} td,th{border-bottom:1px solid #8883;padding:8px 14px 8px 0}")
    who = c.s("email")
    body = (f"<header>Settings › Account › Security › API keys</header><main><div class='card new'><b>New key created</b>"
            f"<p>Copy this key now. For your security it won't be shown again.</p><div class='key mono'>{esc(made)}</div>"
            f"<p>Label: deploy-bot · created by {esc(who)} · {c.stamp()}</p></div><div class=card><h3>Personal API keys</h3>"
            f"<table><tr><th>Label</th><th>Key</th><th>Created</th><th>Last used</th><th></th></tr>{rows}</table></div>"
            f"<div class=card>Two-step verification: authenticator app · backup phone {esc(c.s('intl-phone'))}</div></main>")
    return page("API keys · Settings", body, shot["font"], shot["mono"], extra)


def tracker_page(c, shot):
    dsn = sentry_dsn(c)
    snippet = (f"import * as Sentry from \"@sentry/node\";\n\nSentry.init({{\n  dsn: \"{dsn}\",\n  release: \"payments@{c.version()}\",\n"
               f"  tracesSampleRate: 0.2,\n}});")
    extra = (".step{border-left:3px solid #6c5fc7;padding:4px 16px;margin:14px 0} pre{background:#2b2233;color:#eee;padding:12px;"
             "border-radius:6px} .kv td{padding:4px 18px 4px 0} .kv td:first-child{color:#6b6b76}")
    staging = sentry_dsn(c)
    rows = [("DSN (staging)", staging), ("Rate limit", "1000 / minute"),
            ("Auth token (org:read)", c.s("bearer")), ("Datadog API key (forwarding)", c.s("datadog")),
            ("Datadog application key", c.s("datadog-app")), ("Project ID", str(c.rng.randrange(10**6, 10**7))),
            ("Last event", c.hexes(32, "id"))]
    body = (f"<header>acme › payments-api › Settings › Client Keys</header><main><h2>Configure Node.js</h2>"
            f"<div class=step><b>1. Install</b><pre>npm install --save @sentry/node@{c.version()}</pre></div>"
            f"<div class=step><b>2. Configure SDK</b><pre>{esc(snippet)}</pre></div><h3>Client keys</h3><table class=kv>"
            + "".join(f"<tr><td>{esc(k)}</td><td class=mono>{esc(v)}</td></tr>" for k, v in rows) + "</table></main>")
    return page("Client Keys · payments-api", body, shot["font"], shot["mono"], extra)


def sa_key_page(c, shot):
    text = "\n".join(gcp_json(c))
    extra = (".dlg{max-width:1100px;margin:20px auto;border-radius:8px;box-shadow:0 4px 18px #0003;padding:18px 24px;background:#fff}"
             " pre{background:#f1f3f4;padding:12px;font-size:12px;white-space:pre-wrap;word-break:break-all}")
    body = (f"<header>IAM &amp; Admin › Service accounts › deployer › Keys</header><main><div class=dlg>"
            f"<h3>Private key saved to your computer</h3><p>atlas-prod-{c.hexes(12, 'id')}.json allows access to your cloud "
            f"resources, so store it securely. Contents:</p><pre>{esc(text)}</pre>"
            f"<p>Key created {c.stamp()} by {esc(c.s('email'))}</p></div></main>")
    return page("Service account keys - IAM", body, shot["font"], shot["mono"], extra)


PAGES = {"chat": chat_page, "network": network_page, "config-vars": config_vars_page, "api-keys": api_keys_page,
         "tracker": tracker_page, "sa-key": sa_key_page}


# ---------------------------------------------------------------- the pictures

def shots():
    plan = []
    add = heldout3.adder(plan, font="Noto Mono")
    pages = dict(program="chromium", screen=(1440, 1000))
    add("page-chat-ja-notocjk-1x", "chat", font="Noto Sans CJK JP", mono="Noto Sans Mono CJK JP", lang="ja", theme="light", **pages)
    add("page-chat-ja-dark-2x", "chat", scale=2, font="Noto Sans CJK JP", mono="Noto Mono", lang="ja", **dict(pages, screen=(1100, 760)))
    add("page-chat-zh-dark-1.25x", "chat", scale=1.25, font="Noto Sans CJK SC", mono="Noto Sans Mono CJK SC", lang="zh", **pages)
    add("page-chat-zh-serif-1x", "chat", font="Noto Serif CJK SC", mono="Noto Mono", lang="zh", theme="light", **pages)
    add("page-network-dark-1x", "network", font="DejaVu Sans", mono="Noto Mono", **pages)
    add("page-network-light-0.9x", "network", scale=0.9, font="Nimbus Sans Narrow", mono="Noto Sans Mono CJK JP", theme="light", **pages)
    add("page-config-vars-condensed-1.25x", "config-vars", scale=1.25, font="DejaVu Sans Condensed", mono="Noto Mono", **pages)
    add("page-config-vars-bookman-2x", "config-vars", scale=2, font="URW Bookman", mono="Noto Mono", **dict(pages, screen=(1280, 1000)))
    add("page-api-keys-linear-narrow-0.9x", "api-keys", scale=0.9, font="Nimbus Sans Narrow", mono="Noto Mono", key="linear", theme="light", **pages)
    add("page-api-keys-atlassian-dark-1.5x", "api-keys", scale=1.5, font="DejaVu Sans Condensed", mono="Noto Mono", key="atlassian", **pages)
    add("page-tracker-p052-1.25x", "tracker", scale=1.25, font="P052", mono="Noto Mono", **pages)
    add("page-sa-key-gothic-1x", "sa-key", font="URW Gothic", mono="Noto Mono", **pages)
    add("clean-page-network-dark-1x", "network", clean=True, font="DejaVu Sans", mono="Noto Mono", **pages)
    add("clean-page-chat-ja-1.25x", "chat", clean=True, scale=1.25, font="Noto Sans CJK JP", mono="Noto Mono", lang="ja", theme="light", **pages)
    sak = dict(program="sakura")
    add("sakura-dotfiles-notomono-15", "dotfiles", font="Noto Mono", px=15, screen=(1600, 1050), **sak)
    add("sakura-sql-notomonocjk-16", "sql", font="Noto Sans Mono CJK JP", px=16, screen=(1600, 1100), **sak)
    add("sakura-secrets-cli-light-notomono-16", "secrets-cli", font="Noto Mono", px=16, theme="light", screen=(1600, 1100), **sak)
    add("sakura-describe-notomonocjk-14", "describe", font="Noto Sans Mono CJK SC", px=14, **sak)
    add("sakura-gcp-json-notomono-14", "gcp", font="Noto Mono", px=14, screen=(1600, 1100), **sak)
    add("sakura-sql-light-notomono-20", "sql", font="Noto Mono", px=20, theme="light", screen=(2000, 1400), **sak)
    add("clean-sakura-man-notomono-16", "man", clean=True, font="Noto Mono", px=16, **sak)
    add("clean-sakura-sql-notomono-15", "sql", clean=True, font="Noto Mono", px=15, screen=(1600, 1100), **sak)
    add("tmux-env-log-sakura-notomono-14", "tmux", font="Noto Mono", px=14, panes=[".env", "app.log"], screen=(1800, 1000), **sak)
    add("tmux-three-panes-urxvt-notocjk-15", "tmux", program="urxvt", font="Noto Sans Mono CJK JP", px=15,
        panes=["credentials", "app.log", ".netrc"], screen=(1800, 1100))
    pad = dict(program="l3afpad", screen=(1920, 1000))
    add("l3afpad-credentials-notomono-13", "editor", file="credentials", font="Noto Mono", px=13, theme="light", **pad)
    add("l3afpad-env-dark-notomonocjk-15", "editor", file=".env", font="Noto Sans Mono CJK SC", px=15, **pad)
    add("l3afpad-netrc-dark-notomono-16", "editor", file=".netrc", font="Noto Mono", px=16, numbers=False, **pad)
    add("l3afpad-ssh-notomono-13-2x", "editor", file="ssh-notes.txt", font="Noto Mono", px=13, scale=2, theme="light", **dict(pad, screen=(1000, 800)))
    add("clean-l3afpad-env-notomono-15", "editor", clean=True, file=".env", font="Noto Mono", px=15, theme="light", **pad)
    msg = dict(program="xmessage", screen=(1600, 900))
    add("xmessage-recovery-fixed", "recovery", font="fixed", **msg)
    add("xmessage-onboarding-courier-20", "onboarding", font="-adobe-courier-medium-r-normal--20-*-*-*-*-*-iso8859-1", **msg)
    add("xmessage-recovery-nimbusmono-bold-18", "recovery", font="-urw-nimbus mono l-bold-r-normal--18-*-*-*-*-*-iso8859-1", **msg)
    return plan


def builder(screen, shot, c, work):
    """`show(hidden)` and `boxes` (None for monospace text) of the program that shows `shot`."""
    if shot["program"] == "chromium":
        return heldout.build_browser(screen, shot, c, work, functools.partial(heldout3.page_html, pages=PAGES))
    if shot["program"] == "l3afpad":
        return build_l3afpad(screen, shot, c, work), None
    if shot["program"] == "xmessage":
        return build_xmessage(screen, shot, c, work), None
    return build_terminal(screen, shot, c, work), None


if __name__ == "__main__":
    sys.exit(corpus.main(shots, functools.partial(heldout3.build_one, content=Content, build=builder)))
