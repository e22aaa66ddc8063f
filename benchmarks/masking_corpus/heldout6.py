#!/usr/bin/env python3
"""A sixth held-out masking corpus: programs, layouts and secret forms no earlier corpus has.

    python3 heldout6.py build OUT --seed S [--jobs 2] [--only NAME ...]
    python3 heldout6.py judge OUT VORNTIDE [--jobs 2] [--also-cores 0-7]

Keep OUT outside the repository and out of sight of whoever tunes the rules; judge it once, before
anyone looks at it. `build` makes 33 screenshots under Xvfb, each on its own screen:
- Qt 6 windows in the Fusion style, light and dark, at scales 1 to 2: a VPN connection editor in Polish,
  a password vault's list in Dutch, an app's integration settings in Vietnamese and Turkish (a small
  program built with g++ and Qt 6's development files from the source below, once, into the system's
  temporary folder);
- full-screen text-mode programs in urxvt and xterm, drawn with escape sequences: a two-pane file manager
  whose quick view shows a .env, an rclone config or an OpenSSH key; a process viewer whose command lines
  carry passwords and tokens; a mail reader showing a verification mail in Portuguese and Turkish; a
  chat client's channel in Polish and Dutch;
- Chromium pages at device scales 1 to 1.5: a calendar invitation with dial-in numbers and PINs (Italian,
  German), an API client with its headers and an environment of keys, a router's Wi-Fi settings (German,
  Brazilian Portuguese), a wiki page of system accesses with a .env and a key (Italian, Portuguese), a web
  shop with the developer tools open on local storage and cookies (Dutch), a Q&A post with a leaked token
  (English, Brazilian Portuguese), a letter in a document viewer (French, Polish).
Secrets are synthetic, in the documented shapes of Anthropic-style, Shopify, DigitalOcean, Mailgun,
Linear, Notion, Doppler, Vault, Postman and Grafana keys and tokens, long tokens with no known prefix,
and kinds earlier sets had (GitHub, Slack, temporary AWS keys with session tokens, Stripe, JWT, GitLab,
Hugging Face), passwords (after labels in several languages, in table columns and URLs, many made of words
and digits), an app password, PINs and one-time codes after their labels, EC and OpenSSH private keys,
addresses and phone numbers written as their countries write them. Every picture also carries harmless
look-alikes (hashes, digests, UUIDs, versions, dates, paths, MAC addresses, placeholders), and five
carry no secret.

Each picture is taken again with the secrets' characters invisible (blanks in the terminal, transparent
text in a page or a Qt window), and each secret's ink is kept in OUT/ink as corpus.py describes; page and
Qt text is split between characters by each character's box. `judge` is corpus.py's judge.
The set was built once with a seed drawn at random, two pictures at a time on two cores of an 8-core
machine, in 6 minutes 42 seconds for the 33 pictures (two of them taken again after a terminal's window
was slow to show), and is judged once with the final masking code:

    B=benchmarks/masking_corpus
    taskset -c 6,7 python3 $B/heldout6.py build /work/corpus/heldout6 --seed S --jobs 2
    python3 $B/corpus.py judge /work/corpus/heldout6 build/vorntide --jobs 2

Text-mode programs that show underscores in secrets use 13-pixel fonts, urxvt with a pixel or two
between letters and lines: at larger sizes, or packed edge to edge, an underscore or a letter's bar
fills most of the ground beside it, the ink finder then takes it for ground, and a secret's ink falls
apart into rows that are split between its characters wrongly. About 8 characters in a thousand still
get no ink of their own, nearly all flat strokes (`_`, `-`, `.`); the judge shows them as `?`.
"""
import base64
import functools
import json
import os
import random
import string
import sys

import corpus
import heldout
import heldout3
import heldout4
import heldout5
from corpus import ALNUM, URLSAFE, mixed, pick, wait_for
from heldout3 import HEX, esc, page, placed
from heldout5 import highlighted
from pygments.lexers import get_lexer_by_name

# Loaded here, once: pygments loads lexers lazily, which two threads at once can break.
heldout5.LEXERS.setdefault("bash", get_lexer_by_name("bash"))

# ---------------------------------------------------------------- synthetic secrets

PHONES = dict(heldout5.PHONES, **{
    "pt": lambda d: ["+351 91{} {} {}".format(d(1), d(3), d(3)), "21 {} {}".format(d(3), d(4)), "+351 21 {} {}".format(d(3), d(4))],
    "fr": lambda d: ["+33 6 {} {} {} {}".format(d(2), d(2), d(2), d(2)), "01 {} {} {} {}".format(d(2), d(2), d(2), d(2)),
                     "+33 (0)1 {} {} {} {}".format(d(2), d(2), d(2), d(2))],
    "tr": lambda d: ["+90 53{} {} {} {}".format(d(1), d(3), d(2), d(2)), "0532 {} {} {}".format(d(3), d(2), d(2)),
                     "(0212) {} {} {}".format(d(3), d(2), d(2))],
    "vi": lambda d: ["+84 91{} {} {}".format(d(1), d(3), d(3)), "0912 {} {}".format(d(3), d(3)), "090-{}-{}".format(d(3), d(4))],
    "pl": lambda d: ["+48 5{} {} {}".format(d(2), d(3), d(3)), "5{}-{}-{}".format(d(2), d(3), d(3)), "(22) {} {} {}".format(d(3), d(2), d(2))],
    "nl": lambda d: ["+31 6 {}".format(d(8)), "06-{}".format(d(8)), "020 {} {}".format(d(3), d(4))],
})
MAIL_DOMAINS = {"pt": ["exemplo.pt", "exemplo.com.br"], "br": ["exemplo.com.br", "empresa.exemplo.br"], "it": ["esempio.it", "studio.esempio.it"],
                "de": ["beispiel.de", "firma.beispiel.de"], "fr": ["exemple.fr", "mairie.exemple.fr"], "tr": ["ornek.com.tr", "ornek.net.tr"],
                "vi": ["vidu.vn", "congty.vidu.vn"], "pl": ["przyklad.pl", "firma.przyklad.pl"], "nl": ["voorbeeld.nl", "bedrijf.voorbeeld.nl"]}
LOCALS = {"pt": ["joao.silva", "ana.souza", "rafael.costa", "beatriz.lima"], "br": ["joao.silva", "ana.souza", "lucas.pereira"],
          "it": ["giulia.rossi", "marco.bianchi", "francesca.romano"], "de": ["jonas.weber", "lena.fischer", "m.schulz"],
          "fr": ["camille.martin", "louis.bernard", "chloe.petit"], "tr": ["emre.yilmaz", "zeynep.kaya", "burak.demir"],
          "vi": ["nguyen.van.an", "tran.thi.mai", "le.minh"], "pl": ["anna.nowak", "piotr.kowalski", "k.wisniewska"],
          "nl": ["sanne.devries", "daan.jansen", "lotte.bakker"]}
# Words people build passwords from, in the languages the pictures speak.
WORDS = {"pt": ["girassol", "janela", "cachorro", "praia", "laranja", "saudade"], "br": ["girassol", "janela", "cachorro", "praia", "jabuti"],
         "it": ["gelato", "finestra", "montagna", "limone", "gattino", "tramonto"],
         "de": ["sonnenblume", "fenster", "bergsee", "kaffee", "wolke", "apfelbaum"],
         "fr": ["soleil", "fenetre", "chaton", "montagne", "citron", "nuage"], "tr": ["zeytin", "kahve", "deniz", "bulut", "kedi", "lale"],
         "vi": ["hoamai", "bienxanh", "caphe", "matroi", "meocon"], "pl": ["kwiatek", "jablko", "zima", "okno", "kotek", "burza"],
         "nl": ["fiets", "regen", "tulp", "molen", "kaas", "wolk"], "en": heldout3.WORDS}


def word_password(rng, lang="en"):
    """A password made of words and digits, as people make them."""
    words = WORDS.get(lang, WORDS["en"])
    a, b = rng.sample(words, 2)
    return rng.choice([a.capitalize() + b.capitalize() + str(rng.randrange(10, 2030)),
                       f"{a}-{b}-{rng.randrange(1, 99)}", a.capitalize() + "." + str(rng.randrange(1000, 9999)) + rng.choice("!#?*"),
                       f"{a}{rng.randrange(10, 99)}{b}", f"{a.capitalize()}{b}{rng.choice('!@#$')}{rng.randrange(1, 99)}"])


def phone(rng, country=None):
    d = lambda n: pick(rng, string.digits, n)
    return rng.choice(PHONES[country if country in PHONES else rng.choice(sorted(PHONES))](d))


def email(rng, country=None):
    if country not in MAIL_DOMAINS:
        return heldout3.email(rng)
    return f"{rng.choice(LOCALS[country])}{rng.choice(['', '', str(rng.randrange(2, 99))])}@{rng.choice(MAIL_DOMAINS[country])}"


def secret(rng, row, country=None):
    """A synthetic secret of `row`: {row, text, prefix}, the prefix being the fixed part that reveals nothing."""
    prefix = ""
    if row == "anthropic":
        prefix = "sk-ant-api03-"
        text = prefix + mixed(rng, URLSAFE, 93) + "AA"
    elif row == "notion":
        prefix = "secret_"
        text = prefix + mixed(rng, ALNUM, 43)
    elif row == "grafana":
        prefix = "glsa_"
        text = prefix + mixed(rng, ALNUM, 32) + "_" + pick(rng, HEX, 8)
    elif row == "word-password":
        text = word_password(rng, country or "en")
    elif row == "url-token":
        text = mixed(rng, ALNUM, 32)
    elif row == "email":
        text = email(rng, country)
    elif row == "intl-phone":
        text = phone(rng, country)
    elif row in ("shopify", "digitalocean", "mailgun", "pin", "otp", "labelled", "url-password", "bearer", "cookie"):
        return heldout3.secret(rng, row)
    elif row in ("linear", "doppler", "vault", "postman", "aws-secret"):
        return heldout4.secret(rng, row)
    else:
        return heldout5.secret(rng, row)
    return dict(row=row, text=text, prefix=prefix)


STAND_INS = dict(heldout5.STAND_INS, **{
    "anthropic": ["sk-ant-...", "<ANTHROPIC_API_KEY>"], "notion": ["secret_xxxxxxxx", "{{notion_token}}"],
    "grafana": ["glsa_****", "{{grafana_token}}"], "word-password": ["********", "••••••••••", "<senha>"],
    "shopify": ["shpat_xxxxxxxx", "{{shopify_token}}"], "url-token": ["<pwd>", "xxxxxxxx"]})


class Content(heldout5.Content):
    """heldout5's content with this corpus's secrets and seed; addresses, phone numbers and passwords are
    written as the picture's `lang` writes them."""

    # What secrets and stand-ins are drawn from: a later corpus built on this one names its own.
    secret_of = staticmethod(secret)
    stand_ins = STAND_INS
    # The corpus whose name seeds the draws: a later corpus names itself, and gets secrets of its own.
    corpus = "heldout6"

    def __init__(self, shot, index, seed, attempt=0):
        super().__init__(shot, index, seed, attempt)
        self.rng = random.Random(f"{self.corpus}/{seed or 0}/{shot['name']}/{index}" + (f"/{attempt}" if attempt else ""))
        self.country = shot.get("lang")

    def s(self, row, shown=None, times=1, country=None):
        if self.clean:
            return self.word("placeholder", self.rng.choice(self.stand_ins.get(row, ["<your-token-here>", "${API_TOKEN}",
                                                                                      "xxxxxxxxxxxxxxxx", "[REDACTED]"])))
        record = self.secret_of(self.rng, row, country or self.country)
        if shown:
            record["text"] = shown(record["text"])
        self.secrets.extend(dict(record) for _ in range(times))
        return record["text"]

    def mac(self):
        return self.word("id", ":".join(pick(self.rng, "0123456789ABCDEF", 2) for _ in range(6)))


# ---------------------------------------------------------------- pages

MEETING = {
    "it": dict(title="Revisione trimestrale degli accessi", when="giovedì 14 gennaio 2027 · 10:00–11:00 (CET)", org="Organizzatore",
               join="Partecipa alla riunione", id="ID riunione", code="Codice d'accesso", dial="Partecipa per telefono",
               pin="PIN partecipante", host="PIN organizzatore", guests="Invitati", notes="Note",
               wifi="Wi-Fi ospiti «Sala-Verde», password: {pw}", call="Se cade la linea chiamatemi al {phone}.",
               reply="Parteciperai?", yes="Sì", no="No", maybe="Forse", countries=["Italia", "Svizzera", "Germania", "Francia", "Paesi Bassi"]),
    "de": dict(title="Quartalsreview Zugänge", when="Donnerstag, 14. Januar 2027 · 10:00–11:00 (MEZ)", org="Organisator",
               join="An Besprechung teilnehmen", id="Meeting-ID", code="Kenncode", dial="Telefonische Einwahl",
               pin="Teilnehmer-PIN", host="Moderator-PIN", guests="Teilnehmer", notes="Notizen",
               wifi="Gäste-WLAN „Raum-Elbe“, Kennwort: {pw}", call="Falls die Leitung abbricht: {phone}.",
               reply="Teilnehmen?", yes="Ja", no="Nein", maybe="Vielleicht", countries=["Deutschland", "Österreich", "Schweiz", "Polen", "Niederlande"]),
}
DIAL = {"Italia": "it", "Svizzera": None, "Germania": "de", "Francia": "fr", "Paesi Bassi": "nl", "Deutschland": "de",
        "Österreich": None, "Schweiz": None, "Polen": "pl", "Niederlande": "nl"}
SWISS = lambda c: f"+41 44 {pick(c.rng, string.digits, 3)} {pick(c.rng, string.digits, 2)} {pick(c.rng, string.digits, 2)}"
AUSTRIAN = lambda c: f"+43 1 {pick(c.rng, string.digits, 4)} {pick(c.rng, string.digits, 4)}"


def dial_number(c, country):
    code = DIAL[country]
    if code:
        return c.s("intl-phone", country=code)
    if c.clean:
        return c.word("placeholder", "<numero>")
    text = SWISS(c) if country in ("Svizzera", "Schweiz") else AUSTRIAN(c)
    c.secrets.append(dict(row="intl-phone", text=text, prefix=""))
    return text


def meeting_page(c, shot):
    t = MEETING[shot["lang"]]
    meeting_id = " ".join(pick(c.rng, string.digits, n) for n in (3, 4, 4))
    link = f"https://meet.example.com/j/{meeting_id.replace(' ', '')}?pwd={c.s('url-token')}"
    dials = "".join(f"<tr><td>{country}</td><td>{esc(dial_number(c, country))}</td></tr>" for country in t["countries"])
    guests = [c.s("email") for _ in range(4)]
    notes = [t["wifi"].format(pw=c.s("word-password")), t["call"].format(phone=c.s("intl-phone")),
             f"Agenda: https://docs.example.com/d/{c.word('id', pick(c.rng, URLSAFE, 22))}"]
    extra = (".grid{display:flex;gap:28px} .main{flex:1} .side{width:300px} .ev{border-left:6px solid #0b8043;padding:4px 16px}"
             " h1{font-size:24px;font-weight:400;margin:6px 0} .when{color:#5f6368;margin-bottom:14px} .btn{display:inline-block;"
             "background:#1a73e8;color:#fff;border-radius:4px;padding:8px 16px;margin:8px 0} .sec{margin:14px 0} .sec b{display:block;"
             "margin-bottom:4px} td{border:0;padding:2px 18px 2px 0} .g{padding:5px 0;border-bottom:1px solid #eee} .rsvp span{border:1px"
             " solid #dadce0;border-radius:14px;padding:4px 14px;margin-right:6px}")
    body = (f"<header>Calendar · {esc(t['title'])}</header><main><div class=grid><div class=main><div class=ev><h1>{esc(t['title'])}</h1>"
            f"<div class=when>{t['when']}</div><div class=btn>{t['join']}</div><div class=mono>{esc(link)}</div>"
            f"<div class=sec><b>{t['id']}: {meeting_id}</b>{t['code']}: {esc(c.s('otp'))}</div>"
            f"<div class=sec><b>{t['dial']}</b><table>{dials}</table>{t['pin']}: {esc(c.s('pin'))}# · {t['host']}: {esc(c.s('pin'))}#</div>"
            f"<div class=sec><b>{t['notes']}</b>{'<br>'.join(esc(n) for n in notes)}</div>"
            f"<div style='color:#888;font-size:12px'>UID {c.uuid()}@calendar.example.com · {c.stamp()}</div></div></div>"
            f"<div class=side><div class=sec><b>{t['org']}</b>{esc(c.s('email'))}</div><div class=sec><b>{t['guests']} (4)</b>"
            + "".join(f"<div class=g>{esc(g)}</div>" for g in guests) +
            f"</div><div class='sec rsvp'><b>{t['reply']}</b><span>{t['yes']}</span><span>{t['no']}</span><span>{t['maybe']}</span></div>"
            "</div></div></main>")
    return page(t["title"] + " - Calendar", body, shot["font"], shot["mono"], extra)


def api_client_page(c, shot):
    dark = shot["theme"] == "dark"
    env_rows = [("base_url", "https://api.example.com", "https://api.example.com"),
                ("anthropic_key", "", c.s("anthropic")), ("shopify_token", "", c.s("shopify")),
                ("do_token", c.word("placeholder", "{{DO_TOKEN}}"), c.s("digitalocean")), ("mailgun_key", "", c.s("mailgun")),
                ("notion_token", "", c.s("notion")), ("grafana_token", "", c.s("grafana")), ("linear_key", "", c.s("linear")),
                ("vault_token", "", c.s("vault")), ("doppler_token", "", c.s("doppler")), ("postman_api_key", "", c.s("postman")),
                ("admin_email", "", c.s("email")), ("admin_phone", "", c.s("intl-phone")), ("db_password", "", c.s("word-password")),
                ("slack_bot_token", "", c.s("slack"))] + \
        list(zip(["aws_access_key_id", "aws_secret_access_key", "aws_session_token"], ["", "", ""], c.aws_temp())) + \
        [("request_id", "", c.uuid()), ("api_version", "2023-06-01", "2023-06-01")]
    headers = [("Content-Type", "application/json"), ("x-api-key", c.s("anthropic")), ("anthropic-version", "2023-06-01"),
               ("X-Shopify-Access-Token", c.s("shopify")), ("Authorization", "Bearer " + c.s("grafana")),
               ("Postman-Token", c.uuid()), ("If-None-Match", f'W/"{c.md5()}"')]
    response = json.dumps({"id": "msg_" + c.word("id", pick(c.rng, ALNUM, 24)), "type": "message", "role": "assistant",
                           "model": "large-2026-01", "stop_reason": "end_turn",
                           "usage": {"input_tokens": c.rng.randrange(100, 900), "output_tokens": c.rng.randrange(10, 400)},
                           "metadata": {"user_email": c.s("email"), "trace": c.hexes(32, "id")}}, indent=2).split("\n")
    table = lambda head, rows: ("<table class=kv><tr>" + "".join(f"<th>{h}</th>" for h in head) + "</tr>" +
                                "".join("<tr>" + "".join(f"<td>{esc(v)}</td>" for v in r) + "</tr>" for r in rows) + "</table>")
    style = "monokai" if dark else "friendly"
    bg, fg, panel, line = ("#212121", "#e6e6e6", "#2b2b2b", "#3d3d3d") if dark else ("#ffffff", "#212121", "#f7f7f7", "#e2e2e2")
    extra = (f"body{{background:{bg};color:{fg};font-size:13px}} .app{{display:flex}} nav{{width:210px;background:{panel};"
             f"border-right:1px solid {line};min-height:1100px;padding:8px}} nav div{{padding:4px 6px}} .mid{{flex:1;padding:10px 14px;"
             f"min-width:0}} .env{{width:560px;border-left:1px solid {line};padding:10px}} .url{{display:flex;gap:8px;margin-bottom:8px}}"
             f" .url div{{border:1px solid {line};padding:6px 10px}} .send{{background:#ff6c37;color:#fff}} .tabs span{{margin-right:16px;"
             f"padding-bottom:4px}} .tabs .on{{border-bottom:2px solid #ff6c37}} .kv{{width:100%;margin:8px 0}} .kv td,.kv th{{border:1px solid"
             f" {line};padding:3px 6px;font-family:'{shot['mono']}',monospace;font-size:12px;word-break:break-all;white-space:normal}}"
             f" .kv th{{font-family:inherit}} .kv td:first-child{{white-space:nowrap;word-break:normal}} .resp pre{{background:{panel};border:1px solid {line};color:{fg}}}")
    resp = "\n".join(highlighted(response, "json", style, c))
    body = (f"<div class=app><nav><b>Collections</b><div>▾ Shop API</div><div>&nbsp; POST Create message</div><div>&nbsp; GET List orders</div>"
            f"<div>&nbsp; GET Droplets</div><div>▸ Mail</div><div>▸ Grafana</div><div>▸ Notion</div><br><b>History</b><div>{c.date()}</div></nav>"
            "<div class=mid><div class=url><div>POST</div><div style='flex:1'>{{base_url}}/v1/messages</div><div class=send>Send</div></div>"
            "<div class=tabs><span>Params</span><span>Authorization</span><span class=on>Headers (7)</span><span>Body</span>"
            "<span>Scripts</span><span>Settings</span></div>" + table(["Key", "Value"], headers) +
            f"<div class=tabs><span class=on>Body</span><span>Cookies</span><span>Headers (12)</span><span style='float:right;color:#0a0'>"
            f"200 OK · {c.rng.randrange(300, 2000)} ms · 1.2 KB</span></div><div class=resp><pre>{resp}</pre></div></div>"
            "<div class=env><b>Environment: production</b>" + table(["Variable", "Initial value", "Current value"], env_rows) +
            "</div></div>")
    return page("Shop API - API client", body, shot["font"], shot["mono"], extra)


ROUTER = {
    "de": dict(title="Heimnetz-Router", menu=["Übersicht", "Internet", "Telefonie", "Heimnetz", "WLAN", "Smart Home", "System"],
               head="WLAN › Sicherheit", ssid="Name des WLAN-Funknetzes (SSID)", enc="Verschlüsselung", key="WLAN-Netzwerkschlüssel",
               guest="Gastzugang – Kennwort", wps="WPS-PIN", admin="Kennwort der Benutzeroberfläche", dyn="DynDNS-Token",
               push="Push-Service E-Mail", sip="Internetrufnummer", sippw="SIP-Kennwort", devices="Verbundene Geräte",
               cols=["Name", "IP-Adresse", "MAC-Adresse", "Verbunden seit"], serial="Seriennummer", fw="Firmware", apply="Übernehmen"),
    "br": dict(title="Roteador Wi-Fi", menu=["Status", "Internet", "Rede sem fio", "Rede local", "Telefone", "Segurança", "Sistema"],
               head="Rede sem fio › Segurança", ssid="Nome da rede (SSID)", enc="Criptografia", key="Senha da rede Wi-Fi",
               guest="Rede de convidados – senha", wps="PIN WPS", admin="Senha do administrador", dyn="Token DDNS",
               push="E-mail para alertas", sip="Número VoIP", sippw="Senha SIP", devices="Dispositivos conectados",
               cols=["Nome", "Endereço IP", "Endereço MAC", "Conectado desde"], serial="Número de série", fw="Firmware", apply="Aplicar"),
}


def router_page(c, shot):
    t = ROUTER[shot["lang"]]
    fields = [(t["ssid"], "Casa-5G" if shot["lang"] == "br" else "Elbe-WLAN-7"), (t["enc"], "WPA2 + WPA3"),
              (t["key"], c.s("word-password")), (t["guest"], c.s("labelled")), (t["wps"], c.s("pin", lambda p: p + pick(c.rng, string.digits, 8 - len(p)))),
              (t["admin"], c.s("word-password")), (t["dyn"], c.s("url-token")), (t["push"], c.s("email")),
              (t["sip"], c.s("intl-phone")), (t["sippw"], c.s("labelled"))]
    devices = [(n, f"192.168.{178 if shot['lang'] == 'de' else 0}.{c.rng.randrange(2, 250)}", c.mac(), c.stamp())
               for n in ["notebook-lena", "iPhone", "drucker-buero" if shot["lang"] == "de" else "impressora", "tv-sala", "nas"]]
    form = "".join(f"<tr><th>{esc(l)}</th><td><div class=in>{esc(v)}</div></td></tr>" for l, v in fields)
    dev = ("<table class=dev><tr>" + "".join(f"<th>{h}</th>" for h in t["cols"]) + "</tr>" +
           "".join("<tr>" + "".join(f"<td>{esc(v)}</td>" for v in r) + "</tr>" for r in devices) + "</table>")
    extra = (".app{display:flex} nav{width:200px;background:#003a70;color:#dfe9f5;min-height:1000px} nav div{padding:10px 18px}"
             " nav .on{background:#0a5aa8;color:#fff} .con{flex:1;padding:16px 26px} h2{color:#003a70} th{color:#444;font-weight:normal;"
             "padding:7px 20px 7px 0;width:300px} .in{border:1px solid #b7c3d0;padding:5px 9px;min-width:380px;background:#fff}"
             " .dev th,.dev td{border-bottom:1px solid #dde;padding:5px 20px 5px 0;width:auto} .btn{background:#0a5aa8;color:#fff;"
             "padding:7px 18px;display:inline-block;margin:12px 0} .foot{color:#777;font-size:12px;margin-top:14px}")
    body = (f"<header>{t['title']} · 192.168.{178 if shot['lang'] == 'de' else 0}.1</header><div class=app><nav>" +
            "".join(f"<div class='{'on' if m in t['head'] else ''}'>{m}</div>" for m in t["menu"]) +
            f"</nav><div class=con><h2>{t['head']}</h2><table>{form}</table><div class=btn>{t['apply']}</div><h3>{t['devices']}</h3>{dev}"
            f"<div class=foot>{t['serial']}: {c.word('id', pick(c.rng, string.ascii_uppercase + string.digits, 12))} · "
            f"{t['fw']} {c.version()} · {c.date()}</div></div></div>")
    return page(t["title"], body, shot["font"], shot["mono"], extra)


WIKI = {
    "it": dict(space="Operazioni", title="Onboarding: accessi ai sistemi", warn="Pagina riservata: non condividere fuori dal team.",
               cols=["Sistema", "URL", "Utente", "Password", "Note"], env="File .env del servizio ordini (ambiente di prova)",
               contacts="Contatti di reperibilità", edited="Ultima modifica", notes=["PIN allarme ufficio: {pin}", "cambiare al primo accesso",
                                                                                        "chiave in cassaforte", "solo VPN"]),
    "pt": dict(space="Operações", title="Integração: acessos aos sistemas", warn="Página restrita: não partilhar fora da equipa.",
               cols=["Sistema", "URL", "Utilizador", "Palavra-passe", "Notas"], env="Ficheiro .env do serviço de encomendas (testes)",
               contacts="Contactos de prevenção", edited="Última alteração", notes=["PIN do alarme: {pin}", "alterar no primeiro acesso",
                                                                                      "chave no cofre", "só por VPN"]),
}


def wiki_page(c, shot):
    t = WIKI[shot["lang"]]
    systems = [("Grafana", "https://grafana.example.com", "ops", c.s("word-password"), t["notes"][3]),
               ("Vault", "https://vault.example.com:8200", "onboarding", c.s("labelled"), t["notes"][1]),
               ("NAS", "smb://nas.example.lan/equipa", "backup", c.s("word-password"), t["notes"][2]),
               ("Wi-Fi", "—", "—", c.s("word-password"), t["notes"][0].format(pin=c.s("pin"))),
               ("Shop admin", "https://shop.example.com/admin", c.s("email"), c.s("labelled"), t["notes"][1]),
               ("Old CRM", "https://crm.example.com", "admin", c.word("placeholder", "********"), "—")]
    env = [f"# {c.date()}", "APP_ENV=staging", f"DATABASE_URL=postgres://orders:{c.s('url-password')}@db.staging.example:5432/orders",
           f"SHOPIFY_ACCESS_TOKEN={c.s('shopify')}", f"MAILGUN_API_KEY={c.s('mailgun')}", f"NOTION_TOKEN={c.s('notion')}",
           f"GITHUB_TOKEN={c.s('gh-classic')}", f"HF_TOKEN={c.s('hf')}",
           f"DIGITALOCEAN_TOKEN={c.s('digitalocean')}", f"SENTRY_RELEASE={c.hexes(40)}", "LLM_API_KEY=" + c.word("placeholder", "${LLM_API_KEY}"),
           f"ADMIN_PHONE=\"{c.s('intl-phone')}\""]
    html_env = "\n".join(highlighted(env, "bash", "friendly", c))
    people = [(n, c.s("intl-phone"), c.s("email")) for n in (["Giulia R.", "Marco B.", "Francesca R."] if shot["lang"] == "it"
                                                             else ["João S.", "Ana S.", "Rafael C."])]
    table = ("<table class=t><tr>" + "".join(f"<th>{h}</th>" for h in t["cols"]) + "</tr>" +
             "".join("<tr>" + "".join(f"<td>{esc(v)}</td>" for v in r) + "</tr>" for r in systems) + "</table>")
    extra = (".app{display:flex} nav{width:230px;background:#f4f5f7;min-height:1100px;padding:12px;color:#42526e} nav div{padding:5px}"
             " .doc{flex:1;padding:8px 40px;max-width:1000px} h1{font-size:28px;color:#172b4d} .crumb{color:#6b778c;font-size:13px}"
             " .warn{background:#fffae6;border-left:4px solid #ffab00;padding:10px 14px;margin:12px 0} .t td,.t th{border:1px solid #c1c7d0;"
             "padding:6px 10px} .t th{background:#f4f5f7;color:#172b4d} .by{color:#6b778c;font-size:13px} li{margin:4px 0}")
    body = (f"<header>Wiki · {t['space']}</header><div class=app><nav><b>{t['space']}</b><div>Runbooks</div><div>On-call</div>"
            f"<div style='background:#e9f2ff'>{esc(t['title'])}</div><div>Postmortems</div><div>Release notes {c.version()}</div></nav>"
            f"<div class=doc><div class=crumb>{t['space']} / Onboarding</div><h1>{esc(t['title'])}</h1>"
            f"<div class=by>{t['edited']}: {c.date()} · v.{c.rng.randrange(3, 40)} · page {c.word('id', str(c.rng.randrange(10**8, 10**9)))}</div>"
            f"<div class=warn>⚠ {esc(t['warn'])}</div>{table}<h3>{esc(t['env'])}</h3><pre>{html_env}</pre>"
            f"<h3>deploy_key.pem</h3><pre>{esc(chr(10).join(c.key_block('EC')))}</pre><h3>{t['contacts']}</h3><ul>" +
            "".join(f"<li>{esc(n)}: {esc(p)} · {esc(m)}</li>" for n, p, m in people) + "</ul></div></div>")
    return page(t["title"] + " - Wiki", body, shot["font"], shot["mono"], extra)


def storage_page(c, shot):
    """A web app with the browser's developer tools open on its storage: local storage and cookies."""
    user = json.dumps({"id": c.rng.randrange(1000, 99999), "email": c.s("email"), "telefoon": c.s("intl-phone"), "taal": "nl"},
                      ensure_ascii=False)
    local = [("auth.accessToken", c.s("jwt")), ("auth.refreshToken", c.s("bearer")), ("user", user), ("i18nextLng", "nl"),
             ("theme", "dark"), ("ajs_anonymous_id", f'"{c.uuid()}"'), ("app.version", c.version()),
             ("featureFlags", '{"newCheckout":true,"betaSearch":false}'), ("sentry.lastEventId", c.hexes(32, "id"))]
    cookies = [("session", c.s("cookie"), ".winkel.example.nl", "/", c.stamp()), ("csrftoken", c.s("url-token"), "winkel.example.nl", "/", c.stamp()),
               ("_ga", "GA1.1." + c.word("id", f"{c.rng.randrange(10**8, 10**9)}.{c.rng.randrange(10**9, 2 * 10**9)}"), ".example.nl", "/", c.stamp()),
               ("locale", "nl-NL", "winkel.example.nl", "/", "Session")]
    rows = lambda head, rs: ("<table class=dt><tr>" + "".join(f"<th>{h}</th>" for h in head) + "</tr>" +
                             "".join("<tr>" + "".join(f"<td>{esc(v)}</td>" for v in r) + "</tr>" for r in rs) + "</table>")
    extra = (".split{display:flex;min-height:1000px} .site{width:520px;padding:16px;background:#fff} .site h2{color:#e4007c}"
             " .card{border:1px solid #eee;border-radius:8px;padding:12px;margin:8px 0} .tools{flex:1;background:#242424;color:#e3e3e3;"
             "font:12px 'DejaVu Sans',sans-serif;display:flex;min-width:0} .tree{width:190px;border-right:1px solid #3c3c3c;padding:6px}"
             " .tree div{padding:3px 4px} .tree .on{background:#3d4f6a} .panes{flex:1;min-width:0} .bar span{display:inline-block;padding:6px 10px}"
             " .bar{border-bottom:1px solid #3c3c3c} .bar .on{border-bottom:2px solid #7cacf8} .dt{width:100%;table-layout:fixed}"
             f" .dt td,.dt th{{border:1px solid #3c3c3c;padding:3px 6px;font-family:'{shot['mono']}',monospace;font-size:12px;"
             "white-space:normal;word-break:break-all;color:#e3e3e3} .dt th{background:#2e2e2e;font-family:inherit} .dt td:first-child,"
             ".dt th:first-child{width:150px}")
    body = (f"<div class=split><div class=site><h2>Winkel</h2><p>Welkom terug! Je bestelling #{c.rng.randrange(10000, 99999)} is onderweg.</p>"
            "<div class=card>Bezorgadres wijzigen</div><div class=card>Wachtwoord wijzigen</div><div class=card>Uitloggen</div></div>"
            "<div class=tools><div class=tree><b>Application</b><div>Manifest</div><div>Service workers</div><b>Storage</b>"
            "<div class=on>▾ Local storage</div><div>&nbsp; https://winkel.example.nl</div><div>▸ Session storage</div><div>▸ IndexedDB</div>"
            "<div>▾ Cookies</div><div>&nbsp; https://winkel.example.nl</div></div><div class=panes><div class=bar><span>Elements</span>"
            "<span>Console</span><span>Network</span><span class=on>Application</span></div><p>&nbsp;Local storage · https://winkel.example.nl</p>"
            + rows(["Key", "Value"], local) + "<p>&nbsp;Cookies · https://winkel.example.nl</p>" +
            rows(["Name", "Value", "Domain", "Path", "Expires"], cookies) + "</div></div></div>")
    return page("Winkel – Mijn account", body, shot["font"], shot["mono"], extra)


FORUM = {
    "en": dict(title="Grafana HTTP API returns 401 with a service account token", asked="Asked", viewed="Viewed 41 times",
               text="I created a service account and a token, but every call returns 401. The same request works in the UI. What am I missing?",
               comment="You just posted your token publicly. Revoke it now and edit the question; use a placeholder instead.",
               answer="The header has to be <code>Authorization: Bearer &lt;token&gt;</code>, and the token must belong to the org "
                      "you query. Try:", tags=["grafana", "python-requests", "http-status-code-401"]),
    "br": dict(title="Erro 401 ao chamar a API do Notion com requests", asked="Perguntada", viewed="Vista 57 vezes",
               text="Criei a integração e copiei o token, mas a API sempre responde 401. Alguém sabe o que falta?",
               comment="Você publicou o token e a senha do banco. Revogue os dois agora e edite a pergunta.",
               answer="Você precisa compartilhar a página com a integração e mandar o cabeçalho <code>Notion-Version</code>. "
                      "Exemplo:", tags=["python", "notion-api", "http-401"]),
}


def forum_page(c, shot):
    t = FORUM[shot["lang"]]
    if shot["lang"] == "en":
        code = ["import requests", "", 'GRAFANA = "https://grafana.example.com"', f'TOKEN = "{c.s("grafana")}"',
                f'SMTP_PASSWORD = "{c.s("word-password")}"  # for the alert contact point', "",
                'r = requests.get(f"{GRAFANA}/api/dashboards/uid/' + c.word("id", pick(c.rng, ALNUM, 9)) + '",',
                '                 headers={"Authorization": TOKEN})', "print(r.status_code, r.text)"]
        fix = ['headers = {"Authorization": f"Bearer {os.environ[\'GRAFANA_TOKEN\']}"}']
        trace = ["401 {\"message\":\"invalid API key\",\"traceID\":\"" + c.hexes(32, "id") + "\"}"]
    else:
        code = ["import requests", "", f'NOTION_TOKEN = "{c.s("notion")}"', f'DB_URL = "mysql://loja:{c.s("url-password")}@10.0.0.12/loja"',
                f'CONTATO = "{c.s("email")}"  # {c.s("intl-phone")}', "",
                'r = requests.post("https://api.notion.com/v1/databases/' + c.hexes(32, "id") + '/query",',
                '                  headers={"Authorization": NOTION_TOKEN})', "print(r.status_code)"]
        fix = ['headers = {"Authorization": "Bearer " + os.environ["NOTION_TOKEN"], "Notion-Version": "2022-06-28"}']
        trace = ["401", '{"object":"error","status":401,"code":"unauthorized","request_id":"' + c.uuid() + '"}']
    py = lambda lines: "\n".join(highlighted(lines, "python", "default", c))
    who = c.word("id", f"user{c.rng.randrange(10**6, 10**8)}")
    extra = (".q{display:flex;gap:16px;max-width:1100px} .votes{width:50px;text-align:center;color:#6a737c;font-size:20px}"
             " .post{flex:1;min-width:0} h1{font-weight:400;font-size:26px} .meta{color:#6a737c;font-size:13px;border-bottom:1px solid #e3e6e8;"
             "padding-bottom:8px} pre{background:#f6f6f6;border:0;padding:12px} .tag{background:#e1ecf4;color:#39739d;padding:3px 7px;"
             "margin-right:4px;font-size:12px;border-radius:3px} .cm{border-top:1px solid #eee;font-size:13px;padding:6px 0;color:#232629}"
             " .ans{border-top:1px solid #e3e6e8;margin-top:20px;padding-top:12px}")
    body = (f"<header>Q&amp;A · developers</header><main><h1>{esc(t['title'])}</h1><div class=meta>{t['asked']} {c.date()} · "
            f"{t['viewed']}</div><div class=q><div class=votes>▲<br>{c.rng.randrange(-2, 5)}<br>▼</div><div class=post><p>{esc(t['text'])}</p>"
            f"<pre>{py(code)}</pre><pre>{esc(chr(10).join(trace))}</pre><p>" + "".join(f"<span class=tag>{g}</span>" for g in t["tags"]) +
            f"</p><div class=cm>{esc(t['comment'])} – <b>{who}</b> {c.date()}</div></div></div><div class='q ans'><div class=votes>▲<br>"
            f"{c.rng.randrange(1, 9)}<br>▼</div><div class=post><p>{t['answer']}</p><pre>{py(fix)}</pre></div></div></main>")
    return page(t["title"], body, shot["font"], shot["mono"], extra)


LETTER = {
    "fr": dict(file="courrier_identifiants.pdf", sender="Mutuelle Exemple · Service Adhérents", subject="Objet : vos identifiants d'accès à l'espace adhérent",
               greet="Madame, Monsieur,", body="Vous trouverez ci-dessous vos identifiants. Pour votre sécurité, modifiez le mot de passe dès votre première connexion.",
               fields=["Identifiant adhérent", "Mot de passe provisoire", "Code PIN du serveur vocal", "Code de vérification", "Courriel enregistré",
                       "Téléphone enregistré"], help="Pour toute question, appelez le {phone} (appel non surtaxé).", sign="Le service adhérents",
               ref="Réf.", place="Lyon, le"),
    "pl": dict(file="pismo_dostep.pdf", sender="Przykładowy Bank S.A. · Obsługa Klienta", subject="Dotyczy: dane dostępowe do bankowości internetowej",
               greet="Szanowni Państwo,", body="Poniżej przesyłamy dane do pierwszego logowania. Hasło tymczasowe należy zmienić przy pierwszym logowaniu.",
               fields=["Numer klienta", "Hasło tymczasowe", "Kod PIN do karty", "Kod weryfikacyjny", "Adres e-mail", "Telefon"],
               help="W razie pytań prosimy o kontakt pod numerem {phone}.", sign="Dział Obsługi Klienta", ref="Nr ref.", place="Warszawa,"),
}


def letter_page(c, shot):
    """A letter opened in a document viewer."""
    t = LETTER[shot["lang"]]
    values = [c.word("id", str(c.rng.randrange(10**7, 10**8))), c.s("word-password"), c.s("pin"), c.s("otp"), c.s("email"), c.s("intl-phone")]
    rows = "".join(f"<tr><td>{esc(l)}</td><td class=mono>{esc(v)}</td></tr>" for l, v in zip(t["fields"], values))
    extra = (f"body{{background:#525659}} .bar{{background:#323639;color:#f1f1f1;padding:10px 18px;font-family:'DejaVu Sans',sans-serif;font-size:13px}}"
             " .sheet{width:800px;margin:24px auto;background:#fff;padding:60px 70px;box-shadow:0 0 8px #0008;min-height:1000px;font-size:15px;"
             "line-height:1.5} .from{color:#333} .to{margin:30px 0 30px 430px} td{padding:4px 30px 4px 0;border:0} .sm{font-size:11px;color:#777;"
             "margin-top:60px}")
    body = (f"<div class=bar>{t['file']} &nbsp; 1 / 2 &nbsp; − 100 % + &nbsp; ⤓ ⎙</div><div class=sheet><div class=from><b>{t['sender']}</b><br>"
            f"{t['ref']} {c.word('id', pick(c.rng, string.ascii_uppercase, 3) + '-' + pick(c.rng, string.digits, 7))}</div>"
            f"<div class=to>{t['place']} {c.date()}</div><p><b>{esc(t['subject'])}</b></p><p>{t['greet']}</p><p>{esc(t['body'])}</p>"
            f"<table>{rows}</table><p>{esc(t['help'].format(phone=c.s('intl-phone')))}</p><p>{t['sign']}</p>"
            f"<div class=sm>{c.word('id', pick(c.rng, string.digits, 14))} · {c.word('path', '/docs/' + t['file'])} · "
            f"sha256 {c.hexes(64, 'digest')}</div></div>")
    return page(t["file"], body, shot["font"], shot["mono"], extra)


PAGES = {"meeting": meeting_page, "api-client": api_client_page, "router": router_page, "wiki": wiki_page,
         "storage": storage_page, "forum": forum_page, "letter": letter_page}


def page_html(shot, c):
    title, text = PAGES[shot["page"]](c, shot)
    placed([text], c, esc)
    return title, text


# ---------------------------------------------------------------- text-mode programs in a terminal

# A full-screen text program drawn as rows of (text, colours) runs: one escape sequence per run, every
# row at its own place, no cursor. Blanks in place of a secret's characters keep every run where it was.
SGR = {"panel": "1;37;44", "panel-dim": "36;44", "panel-sel": "30;46", "title": "30;46", "keys": "30;46", "key-num": "37;40",
       "plain": "0", "head": "30;42", "meter": "32", "meter-red": "31", "meter-blue": "34", "label": "36", "bold": "1",
       "sel": "30;46", "dim": "2", "hdr": "33", "quote": "32", "status": "30;47"}


def painted(rows, cols):
    """The escape sequences that draw `rows` ([(text, colours)] each) on a terminal `cols` wide."""
    out = ["\x1b[?25l\x1b[H\x1b[2J"]
    for y, row in enumerate(rows, 1):
        out.append(f"\x1b[{y};1H")
        width = 0
        for text, style in row:
            text = text[:max(0, cols - 1 - width)]
            out.append(f"\x1b[0;{SGR[style]}m{text}")
            width += len(text)
        last = row[-1][1] if row else "plain"
        out.append(f"\x1b[0;{SGR[last]}m" + " " * max(0, cols - 1 - width) + "\x1b[0m")
    return "".join(out)


def split_like(rows, texts):
    """`rows` with each row's text taken from `texts`, run by run (the runs keep their lengths)."""
    out = []
    for row, text in zip(rows, texts):
        runs, at = [], 0
        for run, style in row:
            runs.append((text[at:at + len(run)], style))
            at += len(run)
        out.append(runs)
    return out


def fit(text, width):
    return text[:width].ljust(width)


def file_manager(c, shot, cols, lines):
    """A two-pane file manager: the home folder on the left, a quick view of a dotfile on the right."""
    left_w = max(60, (cols - 1) * 2 // 5)
    right_w = cols - 1 - left_w
    inner, view_w = left_w - 2, right_w - 2
    name = shot["file"]
    if name == ".env":
        view = ["# shop-api, production", "NODE_ENV=production", f"PORT={c.rng.randrange(3000, 9000)}",
                f"SHOPIFY_ACCESS_TOKEN={c.s('shopify')}", f"MAILGUN_API_KEY={c.s('mailgun')}", "MAILGUN_DOMAIN=mg.example.com",
                f"NOTION_TOKEN={c.s('notion')}", f"GRAFANA_TOKEN={c.s('grafana')}", f"LINEAR_API_KEY={c.s('linear')}",
                f"VAULT_TOKEN={c.s('vault')}", f"DB_PASSWORD={c.s('word-password')}", f"REDIS_URL=redis://:{c.s('url-password')}@cache:6379/0",
                f"STRIPE_SECRET_KEY={c.s('stripe')}", f"ADMIN_EMAIL={c.s('email')}", f"ALERT_SMS_TO={c.s('intl-phone')}",
                f"BUILD_SHA={c.hexes(40)}", "SENTRY_DSN=" + c.word("placeholder", "<dsn>"), f"RELEASE={c.version()}",
                "LLM_API_KEY=" + c.word("placeholder", "${LLM_API_KEY}")]
    elif name.startswith(".ssh/"):
        view = c.openssh() + ["", f"# ~/.ssh/id_ed25519.pub: ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAI{c.word('digest', pick(c.rng, ALNUM, 43))} joao@ws-07"]
    else:
        view = ["[spaces]", "type = s3", "provider = DigitalOcean", f"access_key_id = {c.s('aws', lambda k: 'DO' + k[4:])}",
                f"secret_access_key = {c.s('aws-secret')}", "endpoint = ams3.digitaloceanspaces.com", "",
                "[nas]", "type = sftp", "host = nas.home.example", "user = joao", f"pass = {c.s('word-password')}", "",
                "[box-mail]", "type = webdav", f"user = {c.s('email')}", f"bearer_token = {c.s('digitalocean')}", "",
                f"; checksum {c.md5()}", f"; generated {c.stamp()}"]
    listing = [("/..", "UP--DIR"), ("/.aws", "4096"), ("/.config", "4096"), ("/.ssh", "4096"), ("/projects", "4096"),
               (".bash_history", str(c.rng.randrange(2000, 90000))), (".bashrc", "3771"), (".env", str(c.rng.randrange(600, 1500))),
               (".gitconfig", "214"), (".netrc", "162"), (".npmrc", "96"), ("notes.md", "2217"),
               ("backup-" + c.date() + ".tar.gz", str(c.rng.randrange(10**6, 10**8)))]
    rows = [[(fit(" Left   File   Command   Options   Right", cols - 1), "title")]]
    rows.append([(fit("┌<─ ~ " + "─" * (inner - 10) + ".[^]>┐", left_w), "panel"),
                 (fit("┌ View: ~/" + name + " " + "─" * view_w, right_w - 1) + "┐", "panel")])
    rows.append([(fit("│.n" + " " * 11 + "Name" + " " * (inner - 36) + "│ Size  │Modify time  │", left_w), "panel"),
                 ("│" + " " * view_w + "│", "panel")])
    for n in range(lines - 6):
        left = ("│" + " " * inner + "│", "panel")
        if n < len(listing):
            item, size = listing[n]
            cell = fit(item, inner - 24) + "│" + size.rjust(7)[:7] + "│Dec 14 09:" + f"{(n * 7) % 60:02}" + "│"
            left = ("│" + fit(cell, inner) + "│", "panel-sel" if name.startswith(item.lstrip("/")) else "panel")
        text = view[n] if n < len(view) else ""
        rows.append([left, ("│", "panel"), (fit(text, view_w), "panel-dim"), ("│", "panel")])
    rows.append([("└" + "─" * inner + "┘", "panel"), ("└" + "─" * view_w + "┘", "panel")])
    rows.append([(fit("Hint: the quick view shows the file under the cursor of the other panel.", cols - 1), "plain")])
    rows.append([(fit("joao@ws-07:~$", cols - 1), "plain")])
    keys = ["Help", "Menu", "View", "Edit", "Copy", "RenMov", "Mkdir", "Delete", "PullDn", "Quit"]
    rows.append(sum(([(f"{n + 1:>2}", "key-num"), (fit(k, (cols - 21) // 10), "keys")] for n, k in enumerate(keys)), []))
    return rows


def process_viewer(c, shot, cols, lines):
    """A process viewer: meters, then the processes with their whole command lines."""
    bar = lambda label, used, tail: [(f"{label:>4}[", "bold"), ("|" * used, "meter"), ("|" * (used // 3), "meter-red"),
                                     (" " * (28 - used - used // 3) + tail + "]", "bold")]
    rows = [bar(str(n), c.rng.randrange(3, 18), f"{c.rng.randrange(5, 70):>5.1f}%") + [("   Tasks: ", "label"),
            (f"{c.rng.randrange(90, 300)}, {c.rng.randrange(200, 900)} thr; 2 running", "bold")] for n in range(4)]
    rows.append(bar("Mem", 14, f"{c.rng.randrange(2, 14)}.{c.rng.randrange(10)}G/15.5G") +
                [("   Load average: ", "label"), (f"{c.rng.random() * 3:.2f} {c.rng.random() * 3:.2f} {c.rng.random() * 3:.2f}", "bold")])
    rows.append(bar("Swp", 1, "0K/2.00G") + [("   Uptime: ", "label"), (f"{c.rng.randrange(2, 60)} days, 04:17:09", "bold")])
    rows.append([])
    rows.append([(fit("    PID USER      PRI  NI  VIRT   RES   SHR S  CPU% MEM%   TIME+  Command", cols - 1), "head")])
    procs = [("root", "/sbin/init splash"), ("postgres", "postgres: 15/main: checkpointer"),
             ("deploy", f"node /srv/shop-api/dist/server.js --port 8080 --db-password {c.s('word-password')}"),
             ("deploy", f"/usr/bin/redis-server 127.0.0.1:6379 --requirepass {c.s('labelled')}"),
             ("mysql", "/usr/sbin/mysqld --basedir=/usr --datadir=/var/lib/mysql --plugin-dir=/usr/lib/mysql/plugin"),
             ("ci", f"curl -sS -H Authorization: Bearer {c.s('digitalocean')} https://api.digitalocean.example/v2/droplets"),
             ("ci", f"python3 sync.py --notion-token {c.s('notion')} --since {c.date()}"),
             ("ana", f"mysql -u shop -p{c.s('url-password')} -h db-1.internal.example shop"),
             ("grafana", f"/usr/sbin/grafana-server --config=/etc/grafana/grafana.ini cfg:default.paths.data=/var/lib/grafana"),
             ("deploy", f"/usr/local/bin/agent --api-key={c.s('grafana')} --url https://grafana.example.com"),
             ("root", f"/usr/bin/containerd-shim-runc-v2 -namespace moby -id {c.hexes(64, 'digest')}"),
             ("ana", f"psql postgresql://reporting:{c.s('url-password')}@10.0.4.7:5432/analytics"),
             ("deploy", f"env VAULT_TOKEN={c.s('vault')} consul-template -config /etc/ct.hcl"),
             ("ci", f"git clone https://oauth2:{c.s('gitlab')}@gitlab.example.com/shop/api.git"),
             ("root", "/usr/lib/systemd/systemd-journald"), ("ana", "htop"),
             ("ci", f"git fetch https://x-access-token:{c.s('gh-classic')}@github.com/acme/shop-api.git"),
             ("ana", f"env HF_TOKEN={c.s('hf')} python3 train.py --epochs 3"),
             ("deploy", f"/usr/bin/python3 -m celery -A shop worker --hostname w1@%h -E  # build {c.hexes(12)}"),
             ("ci", f"sh -c echo {c.s('doppler')} | docker login registry.example.com -u ci --password-stdin")]
    for user, command in procs[:lines - 9]:
        rows.append([(f"{c.rng.randrange(300, 99999):>7} {user:<9} 20   0 {c.rng.randrange(10, 900):>4}M {c.rng.randrange(5, 500):>4}M "
                      f"{c.rng.randrange(1, 60):>4}M S {c.rng.random() * 20:>5.1f} {c.rng.random() * 5:>4.1f} "
                      f"{c.rng.randrange(0, 60)}:{c.rng.randrange(60):02}.{c.rng.randrange(100):02}  ", "plain"),
                     (command, "plain")])
    keys = ["Help", "Setup", "Search", "Filter", "Tree", "SortBy", "Nice -", "Nice +", "Kill", "Quit"]
    rows += [[]] * (lines - 1 - len(rows))
    rows.append(sum(([(f"F{n + 1}", "key-num"), (fit(k, 6), "keys")] for n, k in enumerate(keys)), []))
    return rows


MUTT = {
    "pt": dict(subject="Código de verificação e senha temporária", body=[
        "Olá,", "", "Recebemos um pedido de acesso à sua conta.", "", "  Código de verificação: {otp}", "  Senha temporária:      {pw}",
        "  PIN do cartão virtual:  {pin}", "", "Se não foi você, ligue já para {phone} ou responda para {mail}.", "",
        "Atenciosamente,", "Equipa de Segurança"], others=["Fatura de dezembro", "Re: reunião de sexta", "Seu pedido foi enviado"]),
    "tr": dict(subject="Doğrulama kodunuz ve geçici şifreniz", body=[
        "Merhaba,", "", "Hesabınıza giriş için bir istek aldık.", "", "  Doğrulama kodu: {otp}", "  Geçici şifre:   {pw}",
        "  Kart PIN kodu:  {pin}", "", "Bu işlemi siz yapmadıysanız {phone} numarasını arayın ya da {mail} adresine yazın.", "",
        "Saygılarımızla,", "Güvenlik Ekibi"], others=["Aralık faturanız", "Ynt: cuma toplantısı", "Siparişiniz kargoya verildi"]),
}


def mail_reader(c, shot, cols, lines):
    """A terminal mail reader: a few lines of the index above the message."""
    t = MUTT[c.country]
    sender = c.s("email", times=2)
    values = dict(otp=c.s("otp"), pw=c.s("word-password"), pin=c.s("pin"), phone=c.s("intl-phone"), mail=c.s("email"))
    index = [(sender, t["subject"])] + [(c.s("email"), s) for s in t["others"]]
    rows = [[(fit("q:Quit  d:Del  u:Undel  s:Save  m:Mail  r:Reply  g:Group  ?:Help", cols - 1), "status")]]
    for n, (who, subject) in enumerate(index):
        rows.append([(fit(f"{n + 1:>4} {'N' if n else ' '}   Dec 1{n}  {fit(who, 38)} ({c.rng.randrange(1, 90):>3})  {subject}", cols - 1),
                      "sel" if n == 0 else "plain")])
    rows.append([(fit(f"---Mail: =INBOX [Msgs:{c.rng.randrange(40, 400)} New:3 {c.rng.randrange(1, 90)}M]---(date/date)", cols - 1), "status")])
    head = [("Date: ", f"{c.stamp()}"), ("From: ", sender), ("To: ", c.s("email")), ("Subject: ", t["subject"]),
            ("Message-ID: ", f"<{c.uuid()}@mail.example.net>"),
            ("DKIM-Signature: ", f"v=1; a=rsa-sha256; d=example.net; bh={c.word('digest', base64.b64encode(bytes(c.rng.randrange(256) for _ in range(32))).decode())}")]
    rows += [[(k, "hdr"), (v, "plain")] for k, v in head] + [[]]
    rows += [[(line.format(**values), "plain")] for line in t["body"]]
    rows += [[]] * (lines - 1 - len(rows))
    rows.append([(fit(f"  i:Exit  -:PrevPg  <Space>:NextPg  v:View Attachm.  d:Del  r:Reply  j:Next  ?:Help", cols - 1), "status")])
    return rows


def spacing(shot):
    """Pixels urxvt is given between letters: glyphs packed edge to edge leave too little bare ground
    beside their bars for their ink to be told from the ground."""
    return max(1, round(shot["px"] * shot["scale"] / 8)) if shot["program"] == "urxvt" else 0


def tui_terminal(screen, shot, cols, lines, command):
    """xterm or urxvt of `cols` by `lines`, its font unhinted and its lines a little apart, as many set them:
    strokes keep soft edges and rows of text do not touch, so each glyph's ink stands on bare ground."""
    fonts = os.path.join(screen.env["XDG_CONFIG_HOME"], "fontconfig")
    os.makedirs(fonts, exist_ok=True)
    with open(os.path.join(fonts, "fonts.conf"), "w") as f:
        f.write('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig><match target="font">'
                '<edit name="hinting" mode="assign"><bool>false</bool></edit></match></fontconfig>\n')
    bg, fg = corpus.COLOURS[shot["theme"]]
    font = f"{shot['font']}:pixelsize={shot['px'] * shot['scale']}"
    if shot["program"] == "xterm":
        args = ["xterm", "-tn", "xterm-256color", "-fa", font, "-bg", bg, "-fg", fg, "-xrm", "*scaleHeight: 1.2"]
    else:
        args = ["urxvt", "-tn", "xterm-256color", "-fn", "xft:" + font, "-bg", bg, "-fg", fg, "+sb", "-lsp", str(round(shot["px"] * shot["scale"] / 5)),
                "-letsp", str(spacing(shot))]
    return corpus.open_window(screen, args + ["-geometry", f"{cols}x{lines}+0+0", "-e", "sh", "-c", command])[0]


CHAT = {
    "pl": dict(channel="#ops-wdrozenia", topic="Wdrożenia i dyżury · nie wklejajcie tu haseł!", lines=[
        ("kasia", "ktoś ma hasło do panelu routera w serwerowni?"), ("piotr", "admin / {pw}"),
        ("kasia", "dzięki. a token do Grafany na dashboard TV?"), ("piotr", "{grafana}"),
        ("marek", "mój nowy numer na dyżur: {phone}"), ("bot", "deploy {sha} → prod OK ({ver})"),
        ("ola", "kod do drzwi serwerowni zmieniony na {pin}"), ("kasia", "kod SMS do logowania przyszedł do mnie: {otp} – kto się loguje?"),
        ("marek", "ja, sorry. Piszcie na {mail}"), ("piotr", "Notion sync: {notion}"), ("ola", "usuńcie to proszę, wrzucam do sejfu")]),
    "nl": dict(channel="#infra", topic="Infra en storingen · wachtwoorden horen in de kluis", lines=[
        ("sanne", "wie heeft het wachtwoord van de NAS?"), ("daan", "beheer / {pw}"),
        ("sanne", "en de Grafana-token voor het tv-scherm?"), ("daan", "{grafana}"),
        ("lotte", "mijn nieuwe nummer voor de dienst: {phone}"), ("bot", "deploy {sha} → prod OK ({ver})"),
        ("bram", "pincode van de serverruimte is nu {pin}"), ("sanne", "ik kreeg een sms-code {otp}, wie logt er in?"),
        ("lotte", "ik, sorry. Mail me op {mail}"), ("daan", "Notion-sync: {notion}"), ("bram", "graag weghalen, ik zet het in de kluis")]),
}


def chat_client(c, shot, cols, lines):
    """A terminal chat client: the channel's lines, a list of nicks beside them, a status bar and the input line."""
    t = CHAT[c.country]
    values = dict(pw=c.s("word-password"), grafana=c.s("grafana"), phone=c.s("intl-phone"), sha=c.hexes(7), ver=c.version(), pin=c.s("pin"),
                  otp=c.s("otp"), mail=c.s("email"), notion=c.s("notion"))
    nicks = sorted({n for n, _ in t["lines"]}) + ["ci-bot", "guest42"]
    width = cols - 1 - 18
    rows = [[(fit(f"{t['channel']}: {t['topic']}", cols - 1), "status")]]
    said = [(f"{9 + n // 4:02}:{(n * 7) % 60:02}:{(n * 13) % 60:02}", nick, text.format(**values)) for n, (nick, text) in enumerate(t["lines"])]
    body = [[(stamp + " ", "dim"), (f"{nick:>8}", "label" if nick != "bot" else "meter-blue"), (" │ ", "dim"), (text, "plain")]
            for stamp, nick, text in said]
    for n in range(lines - 3):
        row = body[n - (lines - 3 - len(body))] if n >= lines - 3 - len(body) else []
        used = sum(len(r) for r, _ in row)
        nick = nicks[n] if n < len(nicks) else ""
        rows.append(row + [(" " * max(0, width - used) + "│ ", "dim"), (fit(("@" if n < 2 else " ") + nick, 15), "plain")])
    rows.append([(fit(f"[{c.stamp()[11:16]}] [3:libera/{t['channel']}(+nt){{{len(nicks)}}}] [Act: 2,5]", cols - 1), "status")])
    rows.append([(fit(f"[{t['channel']}] ", cols - 1), "plain")])
    return rows


TUIS = {"files": file_manager, "processes": process_viewer, "mail": mail_reader, "chat": chat_client}


def build_tui(screen, shot, c, work):
    """A full-screen text program (drawn by escape sequences from a file) in xterm or urxvt."""
    px = shot["px"] * shot["scale"]
    w, h = shot["screen"]
    cols, lines = w // (-(-px * 602 // 1000) + spacing(shot)), h // round(px * 1.45)
    rows = TUIS[shot["page"]](c, shot, cols, lines - 1)
    texts = ["".join(run for run, _ in row) for row in rows]
    spots = placed(texts, c)
    if sum(map(len, spots)) != len(corpus.ink_chars(c.secrets)):
        raise RuntimeError("a secret does not fit on the screen")
    go, done = os.path.join(work, "go"), os.path.join(work, "done")
    frame = os.path.join(work, "frame.txt")
    command = f"while [ ! -e {go} ]; do sleep 0.05; done; cat {frame}; : > {done}; exec sleep 100000"

    def start(hidden):
        with open(frame, "w") as f:
            f.write(painted(split_like(rows, corpus.veil(texts, spots, hidden)), cols))
        for signal in (go, done):
            if os.path.exists(signal):
                os.remove(signal)
        p = tui_terminal(screen, shot, cols, lines, command)
        open(go, "w").close()
        wait_for(lambda: os.path.exists(done), 60, "the program in the terminal")
        return p
    return heldout.restarted(screen, start)


# ---------------------------------------------------------------- Qt windows

# A Qt 6 window of rows (a heading, a label and a field, a table's cells, a note, check boxes, buttons)
# in the Fusion style. Texts that may hold secrets are drawn by one text layout each (a field's frame
# drawn by the style, as a line edit draws it): the ranges that may be hidden always carry a format of
# their own, its colour transparent when hidden, so both pictures shape the text alike. Each wanted
# character's box is written to the boxes file once the window has drawn.
QT_APP = r'''
#include <QtWidgets>

struct Text : QWidget {
    QString text; bool entry; QList<QPair<int, int>> ranges; QSet<int> hidden; QTextLayout layout;
    Text(const QString &t, bool e, QWidget *parent) : QWidget(parent), text(t), entry(e) {}
    void shape() {
        layout.setText(text);
        layout.setFont(font());
        QList<QTextLayout::FormatRange> formats;
        for (int n = 0; n < ranges.size(); ++n) {
            QTextLayout::FormatRange r;
            r.start = ranges[n].first; r.length = ranges[n].second;
            r.format.setForeground(hidden.contains(n) ? QColor(Qt::transparent) : palette().color(QPalette::Text));
            formats << r;
        }
        layout.setFormats(formats);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(100000);
        layout.endLayout();
    }
    QPointF origin() const {
        qreal h = layout.lineAt(0).height();
        return entry ? QPointF(7, (height() - h) / 2) : QPointF(0, (height() - h) / 2);
    }
    QSize sizeHint() const override {
        QFontMetrics fm(font());
        return QSize(fm.horizontalAdvance(text) + (entry ? 16 : 2), fm.height() + (entry ? 12 : 4));
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        if (entry) {
            QStyleOptionFrame o;
            o.initFrom(this);
            o.rect = rect();
            o.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, this);
            o.state |= QStyle::State_Sunken;
            style()->drawPrimitive(QStyle::PE_PanelLineEdit, &o, &p, this);
        }
        p.setPen(palette().color(QPalette::Text));
        layout.draw(&p, origin());
    }
    QJsonArray box(int k) const {
        QTextLine line = layout.lineAt(0);
        QPointF o = origin();
        QPoint a = mapToGlobal(QPointF(o.x() + line.cursorToX(k), o.y() + line.y()).toPoint());
        QPoint b = mapToGlobal(QPointF(o.x() + line.cursorToX(k + 1), o.y() + line.y() + line.height()).toPoint());
        qreal s = devicePixelRatioF();
        return QJsonArray{a.x() * s, a.y() * s, b.x() * s, b.y() * s};
    }
};

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QFile file(argv[1]);
    file.open(QIODevice::ReadOnly);
    QJsonObject w = QJsonDocument::fromJson(file.readAll()).object();
    QApplication::setStyle("Fusion");
    if (w["dark"].toBool()) {
        QPalette p;
        p.setColor(QPalette::Window, QColor(45, 45, 48)); p.setColor(QPalette::WindowText, QColor(230, 230, 230));
        p.setColor(QPalette::Base, QColor(30, 30, 32)); p.setColor(QPalette::AlternateBase, QColor(52, 52, 56));
        p.setColor(QPalette::Text, QColor(230, 230, 230)); p.setColor(QPalette::Button, QColor(58, 58, 62));
        p.setColor(QPalette::ButtonText, QColor(230, 230, 230)); p.setColor(QPalette::Highlight, QColor(42, 130, 218));
        p.setColor(QPalette::HighlightedText, Qt::white); p.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
        QApplication::setPalette(p);
    }
    QFont font(w["font"].toString());
    font.setPixelSize(w["px"].toInt());
    QApplication::setFont(font);
    QWidget win;
    win.setWindowTitle(w["title"].toString());
    auto *grid = new QGridLayout(&win);
    grid->setContentsMargins(20, 16, 20, 16);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    QJsonArray texts = w["texts"].toArray();
    QJsonObject hidden = w["hidden"].toObject(), wanted = w["wanted"].toObject();
    QMap<int, Text *> made;
    auto textWidget = [&](int t, bool entry) {
        auto *x = new Text(texts[t].toString(), entry, &win);
        for (auto r : w["ranges"].toObject()[QString::number(t)].toArray())
            x->ranges << qMakePair(r.toArray()[0].toInt(), r.toArray()[1].toInt());
        for (auto n : hidden[QString::number(t)].toArray())
            x->hidden << n.toInt();
        if (x->text.isEmpty()) x->text = " ";
        made[t] = x;
        return x;
    };
    int row = 0;
    for (auto v : w["rows"].toArray()) {
        QJsonObject item = v.toObject();
        QString kind = item["kind"].toString();
        if (kind == "head") {
            auto *l = new QLabel(item["text"].toString());
            QFont f = font; f.setPixelSize(font.pixelSize() * 4 / 3); f.setBold(true);
            l->setFont(f);
            grid->addWidget(l, row, 0, 1, 4);
        } else if (kind == "field") {
            auto *l = new QLabel(item["label"].toString() + ":");
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(l, row, 0);
            grid->addWidget(textWidget(item["t"].toInt(), true), row, 1, 1, 3);
        } else if (kind == "check") {
            auto *b = new QCheckBox(item["text"].toString());
            b->setChecked(item["on"].toBool());
            b->setFocusPolicy(Qt::NoFocus);
            grid->addWidget(b, row, 1, 1, 3);
        } else if (kind == "cells") {
            int col = 0;
            for (auto t : item["ts"].toArray()) {
                Text *x = textWidget(t.toInt(), false);
                if (item["bold"].toBool()) { QFont f = font; f.setBold(true); x->setFont(f); }
                grid->addWidget(x, row, col++);
            }
        } else if (kind == "note") {
            grid->addWidget(textWidget(item["t"].toInt(), false), row, 0, 1, 4);
        } else if (kind == "combo") {
            grid->addWidget(new QLabel(item["label"].toString() + ":"), row, 0, Qt::AlignRight);
            auto *c = new QComboBox; c->addItem(item["text"].toString()); c->setFocusPolicy(Qt::NoFocus);
            grid->addWidget(c, row, 1, 1, 3);
        } else if (kind == "buttons") {
            auto *box = new QDialogButtonBox;
            for (auto l : item["labels"].toArray()) {
                auto *b = box->addButton(l.toString(), QDialogButtonBox::ActionRole);
                b->setFocusPolicy(Qt::NoFocus);
            }
            grid->addWidget(box, row, 0, 1, 4);
        }
        ++row;
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);
    for (auto x : made) x->shape();
    win.resize(w["size"].toArray()[0].toInt(), w["size"].toArray()[1].toInt());
    win.move(0, 0);
    win.show();
    QTimer::singleShot(600, [&] {
        QJsonObject boxes;
        for (auto it = wanted.begin(); it != wanted.end(); ++it)
            for (auto k : it.value().toArray())
                boxes[it.key() + "/" + QString::number(k.toInt())] = made[it.key().toInt()]->box(k.toInt());
        QString path = w["boxes"].toString();
        QFile out(path + ".part");
        out.open(QIODevice::WriteOnly);
        out.write(QJsonDocument(boxes).toJson());
        out.close();
        QFile::rename(path + ".part", path);
    });
    return app.exec();
}
'''
QT_LOCK = __import__("threading").Lock()


def qt_program():
    """The Qt window program, built once for all the pictures (a few seconds)."""
    import hashlib
    import subprocess
    import tempfile
    folder = os.path.join(tempfile.gettempdir(), "masking-heldout6-qt-" + hashlib.sha256(QT_APP.encode()).hexdigest()[:12])
    binary = os.path.join(folder, "qtwindow")
    with QT_LOCK:
        if not os.path.exists(binary):
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, "qtwindow.cpp"), "w") as f:
                f.write(QT_APP)
            flags = subprocess.run(["pkg-config", "--cflags", "--libs", "Qt6Widgets"], capture_output=True, text=True, check=True).stdout.split()
            subprocess.run(["g++", "-std=c++17", "-O1", "-fPIC", os.path.join(folder, "qtwindow.cpp"), "-o", binary + ".part"] + flags, check=True)
            os.rename(binary + ".part", binary)
    return binary


class QtRows(heldout5.Rows):
    def combo(self, label, text):
        self.rows.append(dict(kind="combo", label=label, text=text))


def vpn_editor(c):
    r = QtRows()
    r.head("Edycja połączenia: VPN biuro Kraków")
    r.combo("Typ", "IPsec/IKEv2 (strongSwan)")
    for label, value in [("Nazwa", "VPN biuro Kraków"), ("Brama", "vpn.przyklad.pl"), ("Użytkownik", c.s("email")),
                         ("Hasło", c.s("word-password")), ("Hasło aplikacji (poczta)", c.s("app-password")),
                         ("Klucz współdzielony (PSK)", c.s("long-nokey")), ("PIN tokena", c.s("pin")),
                         ("Telefon do helpdesku", c.s("intl-phone")), ("Odcisk certyfikatu (SHA-1)", c.hexes(40, "digest")),
                         ("UUID połączenia", c.uuid())]:
        r.field(label, value)
    r.check("Pokaż hasło")
    r.check("Łącz automatycznie", on=False)
    r.note(f"Ostatnie połączenie {c.stamp()} · profil {c.version()} · {c.word('path', '/etc/ipsec.d/cacerts/biuro.pem')}")
    r.buttons("Anuluj", "Eksportuj", "Zapisz")
    return "Edycja połączenia", r


def vault_list(c):
    r = QtRows()
    r.head("Kluis · Persoonlijk (8 items)")
    r.cells(["Titel", "Gebruikersnaam", "Wachtwoord", "Gewijzigd"], bold=True)
    items = [("Bank (zakelijk)", c.s("email"), c.s("word-password")), ("Router", "admin", c.s("labelled")),
             ("Notion-integratie", "sync-bot", c.s("notion")), ("Postman", "team", c.s("postman")),
             ("Doppler CLI", "ci", c.s("doppler")), ("Wifi thuis", "—", c.s("word-password")),
             ("Mailgun", "api", c.s("mailgun")), ("Oude NAS", "beheer", c.word("placeholder", "••••••••"))]
    for name, user, value in items:
        r.cells([name, user, value, c.date()])
    r.note(f"TOTP voor Bank: {c.s('otp')} (nog 17 s) · Pincode kluisdeur: {c.s('pin')}")
    r.note(f"Bestand {c.word('path', '~/Documenten/kluis.kdbx')} · SHA-256 {c.hexes(64, 'digest')}")
    r.buttons("Vergrendelen", "Kopiëren", "Wachtwoorden tonen")
    return "Kluis - Wachtwoordbeheer", r


INTEGRATIONS = {
    "vi": dict(title="Cài đặt tích hợp", head="Khóa API và thông tin liên hệ", labels=["Khóa API Anthropic", "Token Notion",
               "Khóa API Postman", "Token Grafana", "Mật khẩu SMTP", "Email quản trị", "Số điện thoại", "Mã PIN duyệt chi"],
               check="Hiện khóa", note="Cập nhật lần cuối {when} · phiên bản {ver} · mã phiên {uuid}", buttons=["Hủy", "Kiểm tra", "Lưu"]),
    "tr": dict(title="Entegrasyon ayarları", head="API anahtarları ve iletişim", labels=["Anthropic API anahtarı", "Notion belirteci",
               "Postman API anahtarı", "Grafana belirteci", "SMTP şifresi", "Yönetici e-postası", "Telefon", "Onay PIN kodu"],
               check="Anahtarları göster", note="Son güncelleme {when} · sürüm {ver} · oturum {uuid}", buttons=["İptal", "Sına", "Kaydet"]),
}


def integrations(c):
    t = INTEGRATIONS[c.country]
    r = QtRows()
    r.head(t["head"])
    values = [c.s("anthropic"), c.s("notion"), c.s("postman"), c.s("grafana"), c.s("word-password"), c.s("email"), c.s("intl-phone"), c.s("pin")]
    for label, value in zip(t["labels"], values):
        r.field(label, value)
    r.check(t["check"])
    r.note(t["note"].format(when=c.stamp(), ver=c.version(), uuid=c.uuid()))
    r.buttons(*t["buttons"])
    return t["title"], r


QT_SCENES = {"vpn": vpn_editor, "vault": vault_list, "integrations": integrations}


def build_window(screen, shot, c, work, scene, launch):
    """`show(hidden)` and `boxes()` of a window of rows drawn by a program of ours (`launch(window_path,
    scale)` starts it and returns its process): the window file, the format ranges of the secrets'
    characters, and the boxes of the wanted ones as the program writes them."""
    title, r = scene(c)
    spots = placed(r.texts, c)
    chars = corpus.ink_chars(c.secrets)
    boxes_path = os.path.join(work, "boxes.json")
    w, h = shot["screen"]
    scale = shot["scale"]
    # Each run of a secret's characters is one format range; the ids in it tell when it is hidden.
    runs = []
    for s in spots:
        mine = []
        for offset, length, n in s:
            if mine and mine[-1][0] + mine[-1][1] == offset and chars[mine[-1][2][-1]][:2] == chars[n][:2]:
                mine[-1] = (mine[-1][0], mine[-1][1] + length, mine[-1][2] + [n])
            else:
                mine.append((offset, length, [n]))
        runs.append(mine)
    window = dict(title=title, size=[round(w / scale), round(h / scale)], font=shot["font"], px=shot["px"], dark=shot["theme"] == "dark",
                  rows=r.rows, texts=r.texts, boxes=boxes_path, ranges={str(t): [[o, n] for o, n, _ in m] for t, m in enumerate(runs) if m},
                  wanted={str(t): [o for o, _, _ in s] for t, s in enumerate(spots) if s})

    def start(hidden):
        window_path = os.path.join(work, "window.json")
        with open(window_path, "w") as f:
            json.dump(dict(window, hidden={str(t): [k for k, (_, _, ids) in enumerate(m) if set(ids) & hidden] for t, m in enumerate(runs)}), f)
        if os.path.exists(boxes_path):
            os.remove(boxes_path)
        p = launch(window_path, scale)
        wait_for(lambda: os.path.exists(boxes_path), 60, "the window")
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


def build_qt(screen, shot, c, work):
    program = qt_program()

    def launch(window_path, scale):
        p, _ = corpus.open_window(screen, [program, window_path], {"QT_SCALE_FACTOR": str(scale), "QT_QPA_PLATFORM": "xcb"})
        return p
    return build_window(screen, shot, c, work, QT_SCENES[shot["page"]], launch)


# ---------------------------------------------------------------- the pictures

def shots():
    plan = []
    add = heldout3.adder(plan, font="Liberation Mono")
    pages = dict(program="chromium", screen=(1440, 1000))
    add("page-meeting-it-1x", "meeting", font="Noto Serif CJK JP", mono="Liberation Mono", lang="it", theme="light", **pages)
    add("page-meeting-de-1.25x", "meeting", scale=1.25, font="Nimbus Sans Narrow", mono="DejaVu Sans Mono", lang="de", theme="light", **pages)
    add("page-api-client-dark-1x", "api-client", font="Noto Sans CJK HK", mono="Noto Mono", **dict(pages, screen=(1700, 1150)))
    add("page-api-client-light-1.5x", "api-client", scale=1.5, font="URW Bookman", mono="Nimbus Mono PS", theme="light",
        **dict(pages, screen=(1700, 1150)))
    add("page-router-de-1x", "router", font="P052", mono="Liberation Mono", lang="de", theme="light", **pages)
    add("page-router-br-1.25x", "router", scale=1.25, font="Noto Sans CJK JP", mono="Liberation Mono", lang="br", theme="light", **pages)
    add("page-wiki-it-1x", "wiki", font="Noto Serif CJK TC", mono="Noto Sans Mono", lang="it", theme="light", **dict(pages, screen=(1440, 1150)))
    add("page-wiki-pt-1.5x", "wiki", scale=1.5, font="DejaVu Sans Condensed", mono="Nimbus Mono PS", lang="pt", theme="light",
        **dict(pages, screen=(1440, 1150)))
    add("page-storage-nl-1x", "storage", font="Noto Sans CJK HK", mono="Noto Sans Mono CJK JP", lang="nl", theme="light",
        **dict(pages, screen=(1600, 1000)))
    add("page-forum-en-1.25x", "forum", scale=1.25, font="C059", mono="Noto Mono", lang="en", theme="light", **pages)
    add("page-forum-br-1x", "forum", font="Nimbus Sans Narrow", mono="Noto Sans Mono CJK SC", lang="br", theme="light", **pages)
    add("page-letter-fr-1x", "letter", font="URW Bookman", mono="Liberation Mono", lang="fr", theme="light", **dict(pages, screen=(1200, 1200)))
    add("page-letter-pl-1.25x", "letter", scale=1.25, font="Noto Serif CJK HK", mono="Liberation Mono", lang="pl", theme="light",
        **dict(pages, screen=(1200, 1100)))
    add("clean-page-api-client-1x", "api-client", clean=True, font="Noto Sans CJK HK", mono="Noto Mono", **dict(pages, screen=(1700, 1150)))
    add("clean-page-wiki-it-1.25x", "wiki", clean=True, scale=1.25, font="P052", mono="Noto Sans Mono", lang="it", theme="light",
        **dict(pages, screen=(1440, 1150)))
    # Text-mode programs at 13 pixels: at larger sizes a bar or an underscore fills most of the ground
    # around it, and the ink finder then takes it for ground.
    add("files-env-urxvt-noto-13", "files", program="urxvt", file=".env", font="Noto Sans Mono", px=13, screen=(2000, 900))
    add("files-rclone-urxvt-liberation-13-light", "files", program="urxvt", file=".config/rclone/rclone.conf", font="Liberation Mono",
        px=13, theme="light", screen=(2000, 900))
    add("files-sshkey-xterm-liberation-13", "files", program="xterm", file=".ssh/id_ed25519", font="Liberation Mono", px=13,
        screen=(2000, 900))
    add("processes-xterm-dejavu-13", "processes", program="xterm", font="DejaVu Sans Mono", px=13, screen=(2000, 800))
    add("processes-urxvt-noto-13-light", "processes", program="urxvt", font="Noto Sans Mono", px=13, theme="light", screen=(2100, 750))
    add("mail-pt-xterm-noto-16", "mail", program="xterm", font="Noto Sans Mono", px=16, lang="pt", screen=(1500, 800))
    add("mail-tr-urxvt-liberation-15-light", "mail", program="urxvt", font="Liberation Mono", px=15, lang="tr", theme="light", screen=(1500, 800))
    add("chat-pl-xterm-liberation-13", "chat", program="xterm", font="Liberation Mono", px=13, lang="pl", screen=(1500, 700))
    add("chat-nl-urxvt-noto-13-light", "chat", program="urxvt", font="Noto Sans Mono", px=13, lang="nl", theme="light", screen=(1500, 700))
    add("clean-files-env-urxvt-liberation-13", "files", clean=True, program="urxvt", file=".env", font="Liberation Mono", px=13, screen=(2000, 900))
    add("clean-processes-urxvt-liberation-13", "processes", clean=True, program="urxvt", font="Liberation Mono", px=13, screen=(2000, 800))
    qt = dict(program="qt", screen=(1280, 860))
    add("qt-vpn-pl-light", "vpn", font="Noto Sans CJK KR", px=14, lang="pl", theme="light", **qt)
    add("qt-vault-nl-dark", "vault", font="DejaVu Sans", px=14, lang="nl", **qt)
    add("qt-vault-nl-light-2x", "vault", font="Nimbus Sans", px=13, scale=2, lang="nl", theme="light", **dict(qt, screen=(1000, 640)))
    add("qt-integrations-vi-light", "integrations", font="DejaVu Serif", px=14, lang="vi", theme="light", **qt)
    add("qt-vpn-pl-dark-1.5x", "vpn", font="Noto Sans CJK KR", px=13, scale=1.5, lang="pl", **dict(qt, screen=(1100, 640)))
    add("qt-integrations-tr-dark-1.25x", "integrations", font="Liberation Sans", px=14, scale=1.25, lang="tr", **qt)
    add("clean-qt-vault-nl-light", "vault", clean=True, font="Noto Sans CJK KR", px=14, lang="nl", theme="light", **qt)
    return plan


def builder_for(pages):
    """The builder of a set of Chromium pages drawn by `pages`, Qt windows and text-mode programs; the sets
    after this one draw their own pages with its windows and terminals."""
    def builder(screen, shot, c, work):
        """`show(hidden)` and `boxes` (None for monospace text) of the program that shows `shot`."""
        if shot["program"] == "chromium":
            return heldout.build_browser(screen, shot, c, work, pages)
        if shot["program"] == "qt":
            return build_qt(screen, shot, c, work)
        return build_tui(screen, shot, c, work), None
    return builder


builder = builder_for(page_html)


if __name__ == "__main__":
    sys.exit(corpus.main(shots, functools.partial(heldout3.build_one, content=Content, build=builder)))
