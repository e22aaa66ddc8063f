#!/usr/bin/env python3
"""The judge's own faults: run with `python3 benchmarks/masking_corpus/test_judge.py`."""
import base64
import itertools
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import corpus  # noqa: E402

GREY = bytes(corpus.REDACT_GREY)


def char_ink(k, left, top=10, size=4):
    """One character's ink as `take` stores it: a solid square of weight 200."""
    return [0, k, left, top, size, size, base64.b64encode(bytes([200] * size * size)).decode()]


class InkJudge(unittest.TestCase):
    WIDTH, HEIGHT = 80, 30

    def picture(self, grey_columns=(), ink_grey=False):
        """Original: white with ten 4-px characters at x = 5k; masked: grey over `grey_columns`."""
        original = bytearray(b"\xff" * self.WIDTH * self.HEIGHT * 3)
        for k in range(10):
            for y in range(10, 14):
                for x in range(5 * k, 5 * k + 4):
                    original[(y * self.WIDTH + x) * 3:(y * self.WIDTH + x) * 3 + 3] = GREY if ink_grey else b"\0\0\0"
        masked = bytearray(original)
        for x in grey_columns:
            for y in range(self.HEIGHT):
                masked[(y * self.WIDTH + x) * 3:(y * self.WIDTH + x) * 3 + 3] = GREY
        return bytes(original), bytes(masked)

    def judge(self, grey_columns, prefix="", ink_grey=False):
        secret = dict(parts=["abcdefghij"], chars=[char_ink(k, 5 * k) for k in range(10)])
        original, masked = self.picture(grey_columns, ink_grey)
        return corpus.shown(secret, prefix, corpus.coverage(original, masked, self.WIDTH))

    def test_runs_of_characters_left_showing(self):
        cases = [  # columns painted grey, prefix, text shown, longest run
            (range(0, 35), "", "·······hij", 3),
            (range(0, 30), "", "······ghij", 4),
            (range(0, 32), "", "······ghij", 4),   # g keeps half its ink: shown
            (range(0, 33), "", "·······hij", 3),   # g keeps a quarter, less than a third: covered
            (range(20, 30), "abcd", "abcd··ghij", 4),
            (range(10, 30), "abcd", "ab····ghij", 4),  # the prefix shows but adds to no run
            (range(0, 80), "", "··········", 0),
        ]
        for columns, prefix, text, run in cases:
            with self.subTest(columns=columns, prefix=prefix):
                self.assertEqual(self.judge(columns, prefix), (text, run))

    def test_ink_already_masking_grey_is_covered_only_inside_a_box(self):
        self.assertEqual(self.judge(range(0, 20), ink_grey=True), ("····efghij", 6))

    def test_pem_marker_dashes_are_not_judged(self):
        self.assertEqual(corpus.judged_span("-----BEGIN RSA PRIVATE KEY-----", ""), (5, 26))
        self.assertEqual(corpus.judged_span("sk_live_abc", "sk_live_"), (8, 11))


class Attribution(unittest.TestCase):
    def test_two_codes_together_spell_no_third(self):
        for n in (1, 2, 10, 70, 400):
            code, bits = corpus.codes(n)
            self.assertEqual(len(set(code)), n)
            self.assertTrue(all(c and c < 1 << bits for c in code))
            valid = set(code)
            self.assertFalse(any(a | b in valid for a, b in itertools.combinations(code[:60], 2)))

    def test_secrets_located_in_escaped_text_and_in_order(self):
        pem = dict(row="pem", text="-----BEGIN KEY-----", prefix="")
        secrets = [dict(row="labelled", text="a&b<c", prefix=""), pem, dict(pem), dict(row="pem", text="x y", prefix="",
                                                                              body=["not drawn"])]
        texts = ["<td>a&amp;b&lt;c</td>", "-----BEGIN KEY-----", "  -----BEGIN KEY-----", "x y"]
        spots = corpus.locate(texts, secrets, escape=lambda s: s.replace("&", "&amp;").replace("<", "&lt;"))
        wrapped = corpus.rewrite(texts, spots, lambda drawn, n: f"[{n}:{drawn}]")
        self.assertEqual(wrapped[0], "<td>[0:a][1:&amp;][2:b][3:&lt;][4:c]</td>")
        self.assertTrue(wrapped[1].startswith("[5:-]") and wrapped[2].startswith("  [23:-]"))
        self.assertEqual(wrapped[3], "[41:x] [42:y]")
        self.assertEqual(corpus.veil(texts, spots, {1, 3, 42}), ["<td>a     b    c</td>", texts[1], texts[2], "x  "])
        with self.assertRaises(RuntimeError):
            corpus.locate(["a&b<c", "a&b<c"], secrets[:1])

    def test_monospace_ink_split_by_the_column_grid(self):
        def row(chars, left, top):
            return [(left + 6 * k + dx, top + dy, 100) for k in range(chars) for dx in range(5) for dy in range(8)]
        # A string of 10 wrapped after 7 columns, and a change far above it that is not its ink.
        ink = row(7, 100, 50) + row(3, 4, 61) + [(300, 5, 50)]
        split = corpus.cells("abcdefghij", ink, 8)
        self.assertEqual([min(x for x, _, _ in px) for px in split], [100, 106, 112, 118, 124, 130, 136, 4, 10, 16])
        self.assertEqual(sum(len(px) for px in split), len(ink) - 1)


class Reading(unittest.TestCase):
    def test_rows_that_moved_are_no_ones_ink(self):
        # Width 10: row 1 only lost ink (the secret); row 2 lost some and took other ink (the text below
        # moved up), so its changes belong to no one.
        changed = {11: 200, 12: 200, 21: 200, 22: 200, 25: 200, 26: 200}
        ink = {11: 200, 12: 200, 21: 200}
        kept, moved = corpus.steady(ink, changed, 10)
        self.assertEqual(kept, {11: 200, 12: 200})
        self.assertEqual(moved, {21})

    def test_an_address_leaks_while_its_local_part_stays(self):
        s = dict(row="email", text="ada.lovelace@example.com", prefix="")
        cases = [("Contact: ada.lovelace@example.com", True), ("Contact: ada.lovelace", True),
                 ("Contact: @example.com", False), ("cc: ada.lovelace.ops@example.com", False)]
        for line, leaks in cases:
            with self.subTest(line=line):
                self.assertEqual(corpus.readable(s, [line], masked=True), leaks)
        self.assertFalse(corpus.readable(s, ["Contact: ada.lovelace"]))

    def test_a_short_code_leaks_only_as_a_word_of_its_own(self):
        cases = [("pin: 4821", True), ("验证码：4821", True), ("TOTP 4821", True),
                 ("commit 9fa4821c0e", False), ("[10:48:21] loaded", False), ("pin: ····", False)]
        for line, leaks in cases:
            with self.subTest(line=line):
                self.assertEqual(corpus.readable(dict(row="code", text="4821", prefix=""), [line], masked=True), leaks)


class Generators(unittest.TestCase):
    def test_every_secret_of_every_picture_is_drawn_once(self):
        # A secret drawn twice, or a part of it that also shows in a harmless line, stops a build after minutes.
        import heldout
        for seed in (None, 71):
            for index, shot in enumerate(corpus.shots()):
                with self.subTest(shot=shot["name"], seed=seed):
                    windows, secrets, _ = corpus.content(shot, index, seed)
                    self.assertAllDrawn([line for lines in windows for line in lines], secrets, lambda t: t, 0)
            for index, shot in enumerate(heldout.shots()):
                with self.subTest(shot=shot["name"], seed=seed):
                    c = heldout.Content(shot, index, seed)
                    if shot["program"] == "chromium":
                        texts = [heldout.html_of(shot, c)[1]]
                        escape = heldout.esc
                    else:
                        texts, escape = heldout.text_file(shot, c, heldout.rows_fit(shot)), lambda t: t
                    # A mail list shows only a key block's first line.
                    self.assertAllDrawn(texts, c.secrets, escape, 1 if shot["page"] == "mail" else 0)

    def assertAllDrawn(self, texts, secrets, escape, first_parts):
        located = {n for spot in corpus.locate(texts, secrets, escape) for _, _, n in spot}
        wanted = {n for n, (_, p, _) in enumerate(corpus.ink_chars(secrets)) if not first_parts or p < first_parts}
        self.assertEqual(wanted - located, set())

    def test_an_openssh_key_body_decodes_to_its_documented_layout(self):
        import random
        for n in range(20):
            body = corpus.openssh_body(random.Random(n))
            self.assertTrue(all(len(line) == 70 for line in body[:-1]) and 0 < len(body[-1]) <= 70)
            blob = base64.b64decode("".join(body))
            self.assertTrue(blob.startswith(b"openssh-key-v1\0"))
            at = len(b"openssh-key-v1\0")
            fields = []
            for _ in range(3):
                size = int.from_bytes(blob[at:at + 4], "big")
                fields.append(blob[at + 4:at + 4 + size])
                at += 4 + size
            self.assertEqual(fields, [b"none", b"none", b""])
            self.assertEqual(int.from_bytes(blob[at:at + 4], "big"), 1)
            public = int.from_bytes(blob[at + 4:at + 8], "big")
            at += 8 + public
            private = blob[at + 4:]
            self.assertEqual(int.from_bytes(blob[at:at + 4], "big"), len(private))
            self.assertEqual(len(private) % 8, 0)
            self.assertEqual(private[:4], private[4:8])  # the two check numbers agree, as an unencrypted key's do


if __name__ == "__main__":
    unittest.main()
