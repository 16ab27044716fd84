#!/usr/bin/env python3
"""Records what the demo business server answers and writes the fuzz seeds from it.

Starts the demo server on loopback with a fresh database, calls each endpoint the way the
client does, and writes tests/fuzz/corpus/<target>/demo-* (real replies, in each target's
input form) and tests/fuzz/dict/<target>.dict (the words of the replies and the screens).
Hand-picked odd inputs live beside them as odd-* and are left alone.

    tests/fuzz/record-corpus.py [--server build/bin/revezezazid-demo-server] [--port 18780]
"""
import argparse
import base64
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.parse
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SECRET = "0123456789abcdef0123456789abcdef"  # only for this recording's own server


class Demo:
    def __init__(self, binary, port):
        self.data = tempfile.mkdtemp(prefix="revez-record-")
        self.port = port
        self.proc = subprocess.Popen(
            [binary, "--port", str(port), "--data", self.data, "--secret", SECRET, "--reset"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        line = self.proc.stdout.readline()
        if not line.startswith("listening on"):
            self.close()
            sys.exit("demo server did not start: " + line)
        self.replies = []  # (name, status, content type, body bytes)

    def post(self, name, path, fields, secret=SECRET):
        form = list(fields) + ([("app_secret", secret)] if secret is not None else [])
        body = urllib.parse.urlencode(form).encode()
        req = urllib.request.Request(
            "http://127.0.0.1:%d/revezezazid/%s" % (self.port, path), data=body,
            headers={"Content-Type": "application/x-www-form-urlencoded"})
        try:
            with urllib.request.urlopen(req, timeout=10) as r:
                status, ctype, data = r.status, r.headers.get("Content-Type", ""), r.read()
        except urllib.error.HTTPError as e:
            status, ctype, data = e.code, e.headers.get("Content-Type", ""), e.read()
        self.replies.append((name, status, ctype, data))
        try:
            return json.loads(data)
        except ValueError:
            return {}

    def close(self):
        self.proc.terminate()
        self.proc.wait(timeout=10)
        shutil.rmtree(self.data, ignore_errors=True)


def record(demo):
    pw = base64.b64encode(b"demo1234").decode()
    reg = demo.post("register", "companyRegister", [("cust_id", "DEMO01")])
    demo.post("register-unknown", "companyRegister", [("cust_id", "NOSUCH")])
    demo.post("register-bad-secret", "companyRegister", [("cust_id", "DEMO01")], secret="0" * 32)
    comp = (reg.get("company_list") or [{}])[0].get("comp_id", 1)
    login = demo.post("login", "authenticationWithMenu",
                      [("username", "manager"), ("password", pw), ("comp_id", str(comp))])
    demo.post("login-clerk", "authenticationWithMenu",
              [("username", "clerk"), ("password", pw), ("comp_id", str(comp))])
    demo.post("login-wrong-password", "authenticationWithMenu",
              [("username", "manager"), ("password", base64.b64encode(b"nope").decode()),
               ("comp_id", str(comp))])
    user = [("comp_id", str(comp)), ("user_no", str(login.get("user_no", 1))),
            ("role_no", str(login.get("user_role", 1)))]
    out = {"register": reg, "login": login}
    kinds = [
        ("wf", "workflow/getWorkflowList", "wf_list", "workflow/getDocumentDetail",
         ["doc_type", "hd_transno", "hd_type1", "hd_type2"], "workflow/runWorkFlow"),
        ("master", "masterWorkflow/getWorkflowList", "wf_list",
         "masterWorkflow/getDocumentDetail", ["hd_type1", "hd_transno", "hd_type2"],
         "masterWorkflow/runWorkFlow"),
        ("eleave", "eleave/getLeaveList", "el_list", "eleave/getLeaveDetail",
         ["lv_id", "lv_hd_id", "emp_id"], "eleave/runEleave"),
    ]
    for kind, list_path, field, detail_path, keys, action_path in kinds:
        listing = demo.post(kind + "-list", list_path, user)
        rows = listing.get(field) or []
        out[kind + "-list"] = listing
        out[kind + "-rows"] = rows
        for i, row in enumerate(rows[:3]):
            detail = demo.post("%s-detail-%d" % (kind, i), detail_path,
                               [("comp_id", str(comp))] + [(k, str(row.get(k) or "")) for k in keys])
            out["%s-detail-%d" % (kind, i)] = detail
        if not rows:
            continue
        row = rows[0]
        if kind == "eleave":
            fields = user[:2] + [("lv_id", str(row.get("lv_id"))),
                                 ("approverID", str(row.get("approval_emp_id") or "")),
                                 ("approverLevel", str(row.get("approval_level") or "")),
                                 ("approvalStatus", "Approve"), ("approvalRemark", "ok"),
                                 ("approvalCC", ""), ("approvalEntry", ""), ("program_dir", "D:\\X")]
        else:
            fields = user[:2] + [("wf_id", str(row.get("wf_id"))), ("action", "Approve"),
                                 ("state", "1"), ("program_dir", "D:\\X")]
        out[kind + "-run"] = demo.post(kind + "-run", action_path, fields)
        out[kind + "-run-again"] = demo.post(kind + "-run-again", action_path, fields)
        out[kind + "-list-after"] = demo.post(kind + "-list-after", list_path, user)
    return out


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def clear_demo(folder):
    if os.path.isdir(folder):
        for name in os.listdir(folder):
            if name.startswith("demo-"):
                os.remove(os.path.join(folder, name))


def compact(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False).encode()


def walk_scripts(out):
    """Scripts for the screen walk along the roads a user takes, with the real replies."""
    def j(name):
        return compact(out.get(name, {}))

    def steps(*parts):
        return b"\n".join(parts) + b"\n"

    s = {}
    s["sign-in-to-menu"] = steps(
        b"@@ push CompanySelect_View",
        b"@@ tap newButtonClickHandler",
        b"@@ set txtCompanyName\nDemo Company",
        b"@@ set txtServerAddress\n127.0.0.1:8765",
        b"@@ set txtCustId\nDEMO01",
        b"@@ tap saveButtonClickHandler",
        b"@@ tap companyListClickHandler 0",
        b"@@ reply 200\n" + j("register"),
        b"@@ set txtUsername\nmanager",
        b"@@ set txtPassword\ndemo1234",
        b"@@ set chkKeep\ntrue",
        b"@@ tap loginButtonClickHandler",
        b"@@ reply 200\n" + j("login"),
        b"@@ tap menuListClickHandler 0",
        b"@@ tap menuListClickHandler 1",
        b"@@ reply 200\n" + j("wf-list"),
        b"@@ tap listClickHandler 0",
        b"@@ reply 200\n" + j("wf-detail-0"),
        b"@@ tap choiceButtonClickHandler 1",
        b"@@ tap confirmYesHandler",
        b"@@ reply 200\n" + j("wf-run"),
        b"@@ tap alertCloseHandler",
        b"@@ reply 200\n" + j("wf-list-after"),
        b"@@ tap logoutButtonHandler",
        b"@@ tap logoutYesHandler")
    s["sign-in-refused"] = steps(
        b"@@ push Login_View\n" + j("register"),
        b"@@ set txtUsername\nmanager",
        b"@@ set txtPassword\nnope",
        b"@@ tap loginButtonClickHandler",
        b"@@ reply 200\n" + compact({"code": 401, "message": "Invalid user name or password."}),
        b"@@ tap alertCloseHandler",
        b"@@ tap spiCompanySelectionChangeHandler 1",
        b"@@ tap loginButtonClickHandler",
        b"@@ reply 0\n")
    menu = b"@@ menu\n" + compact(out.get("login", {}).get("menu", []))
    for top in range(7):
        # Into one top-level entry, each of its first rows and back again, then up a level.
        taps = [b"@@ push MainMenu_view", b"@@ tap menuListClickHandler %d" % top]
        for row in (1, 2, 3):
            taps += [b"@@ tap menuListClickHandler %d" % row, b"@@ back"]
        taps += [b"@@ tap menuListClickHandler 0", b"@@ tap settingButtonHandler",
                 b"@@ tap mainAreaMoveHandler", b"@@ back"]
        s["menu-walk-%d" % top] = steps(menu, *taps)
    for kind, screen in (("wf", b"WFList_View"), ("master", b"MasterWFList_View"),
                         ("eleave", b"ELeaveList_View")):
        detail_taps = [b"@@ tap linesButtonClickHandler", b"@@ tap popupCloseHandler",
                       b"@@ tap choiceButtonClickHandler 2", b"@@ tap confirmNoHandler",
                       b"@@ tap choiceButtonClickHandler 1", b"@@ tap confirmYesHandler"]
        if kind == "eleave":
            detail_taps = [b"@@ set txtRemark\nSee you on Monday", b"@@ tap rejectButtonClickHandler",
                           b"@@ tap confirmNoHandler", b"@@ tap approveButtonClickHandler",
                           b"@@ tap confirmYesHandler"]
        s[kind + "-approve"] = steps(
            b"@@ push " + screen,
            b"@@ reply 200 chunk=64\n" + j(kind + "-list"),
            b"@@ tap listClickHandler 0",
            b"@@ reply 200\n" + j(kind + "-detail-0"),
            *detail_taps,
            b"@@ reply 200\n" + j(kind + "-run"),
            b"@@ tap alertCloseHandler",
            b"@@ reply 200\n" + j(kind + "-list-after"),
            b"@@ tap listClickHandler 1",
            b"@@ reply 200\n" + j(kind + "-detail-1"),
            b"@@ tap confirmYesHandler",
            b"@@ reply 200\n" + j(kind + "-run-again"),
            b"@@ tap alertCloseHandler")
        s[kind + "-faults"] = steps(
            b"@@ push " + screen,
            b"@@ reply 500\n<html>Internal Server Error</html>",
            b"@@ tap alertCloseHandler",
            b"@@ reply 200 cut=40\n" + j(kind + "-list"),
            b"@@ tap alertCloseHandler",
            b"@@ reply 200\n" + compact({"code": "200"}),
            b"@@ tap emptyCloseHandler",
            b"@@ push " + screen,
            b"@@ reply 200\n" + j(kind + "-list"),
            b"@@ tap listClickHandler 2",
            b"@@ reply 200\n" + compact({"code": 200, "message": "no header"}),
            b"@@ tap alertCloseHandler",
            b"@@ tap listClickHandler 0",
            b"@@ reply 0\n",
            b"@@ tap alertCloseHandler",
            b"@@ reply 200 len=99\n" + j(kind + "-detail-0"),
            b"@@ tap backButtonHandler")
        for i, row in enumerate(out.get(kind + "-rows", [])[:2]):
            detail = {"wf": b"WFDetail_View", "master": b"MasterWFDetail_View",
                      "eleave": b"ELeaveDetail_View"}[kind]
            s["%s-detail-%d" % (kind, i)] = steps(
                b"@@ view on",
                b"@@ push " + detail + b"\n" + compact(row),
                b"@@ reply 200 chunk=100\n" + j("%s-detail-%d" % (kind, i)),
                b"@@ tap settingButtonHandler",
                b"@@ tap settingButtonHandler",
                b"@@ tap resizeHandler 1080 1920",
                b"@@ tap choiceButtonClickHandler 1",
                b"@@ tap approveButtonClickHandler",
                b"@@ tap confirmYesHandler",
                b"@@ wait",
                b"@@ reply 200\n" + compact({"code": 500, "message": "Action taken by other."}),
                b"@@ release",
                b"@@ tap alertCloseHandler",
                b"@@ view off")
    s["splash"] = steps(b"@@ push Init_View", b"@@ tap resizeHandler 800 480", b"@@ wait",
                        b"@@ tap companyListClickHandler 0", b"@@ reply 200\n" + j("register"))
    return s


def harvest_words(out):
    words = set()

    def walk(v):
        if isinstance(v, dict):
            for k, x in v.items():
                words.add(k)
                walk(x)
        elif isinstance(v, list):
            for x in v:
                walk(x)
        elif isinstance(v, str) and len(v) < 24:
            words.add(v)

    walk(out)
    return words


def source_words():
    """Handler and property names of the screens, and the screens' class names."""
    names = set()
    for folder, _, files in os.walk(os.path.join(ROOT, "src")):
        for f in files:
            if not f.endswith(".h"):
                continue
            text = open(os.path.join(folder, f), encoding="utf-8").read()
            names.update(re.findall(r"Q_INVOKABLE[^(]*?\b(\w+)\(", text))
            names.update(re.findall(r"Q_PROPERTY\(\s*[\w:<>*]+\s+(\w+)\s+READ\s+\w+\s+WRITE", text))
            names.update(re.findall(r"^class (\w+_[Vv]iew)\b", text, re.M))
    return names


def dict_line(word):
    escaped = "".join(c if 32 <= ord(c) < 127 and c not in '"\\' else "\\x%02x" % ord(c)
                      for c in word) if all(ord(c) < 256 for c in word) else None
    return None if escaped is None else '"%s"' % escaped


def write_dict(name, words):
    lines = sorted({l for l in (dict_line(w) for w in words if w) if l})
    write(os.path.join(HERE, "dict", name + ".dict"),
          ("# Written by record-corpus.py: the words of the demo server's replies.\n"
           + "\n".join(lines) + "\n").encode())


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--server", default=os.path.join(ROOT, "build", "bin", "revezezazid-demo-server"))
    ap.add_argument("--port", type=int, default=18780)
    args = ap.parse_args()
    demo = Demo(args.server, args.port)
    try:
        out = record(demo)
    finally:
        demo.close()

    corpus = os.path.join(HERE, "corpus")
    for target in ("reply_reader", "json_rows", "screen_walk", "id_value", "two_decimals",
                   "password_codec"):
        clear_demo(os.path.join(corpus, target))

    list_fields = ("wf_list", "el_list", "company_list", "menu", "doc_details")
    for name, status, ctype, body in demo.replies:
        head = b"%d" % status
        if ctype and ctype != "application/json":
            head += b" type=" + ctype.replace(" ", "").encode()
        write(os.path.join(corpus, "reply_reader", "demo-" + name), head + b"\n" + body)
        try:
            reply = json.loads(body)
        except ValueError:
            reply = {}
        fields = [f for f in list_fields if isinstance(reply.get(f), list)]
        for f in fields:
            write(os.path.join(corpus, "reply_reader", "demo-%s-rows-%s" % (name, f)),
                  head + b" rows=" + f.encode() + b" chunk=97\n" + body)
            write(os.path.join(corpus, "json_rows", "demo-%s-%s" % (name, f)),
                  f.encode() + b"\n" + body)
        if not fields:
            write(os.path.join(corpus, "json_rows", "demo-" + name), b"wf_list\n" + body)

    for name, script in walk_scripts(out).items():
        write(os.path.join(corpus, "screen_walk", "demo-" + name), script)

    # Identifiers and amounts as the replies carry them.
    ids, amounts = [], []

    def collect(v, key=""):
        if isinstance(v, dict):
            for k, x in v.items():
                collect(x, k)
        elif isinstance(v, list):
            for x in v:
                collect(x, key)
        elif key.endswith(("_id", "_no", "_parent", "level")) or key in ("code",):
            ids.append(v)
        elif key in ("amount", "doc_amount", "quantity", "balance") or isinstance(v, float):
            amounts.append(v)

    collect(out)
    ids = sorted({json.dumps(v) for v in ids})
    for i, a in enumerate(ids):
        b = ids[(i + 1) % len(ids)]
        write(os.path.join(corpus, "id_value", "demo-%02d" % i), a.encode() + b"\n" + b.encode())
    for i, v in enumerate(sorted({json.dumps(v) for v in amounts})):
        number = float(json.loads(v)) if not isinstance(json.loads(v), str) else 0.0
        text = json.loads(v) if isinstance(json.loads(v), str) else v
        write(os.path.join(corpus, "two_decimals", "demo-%02d" % i),
              str(text).encode() + b"\n" + struct.pack("<d", number))
    write(os.path.join(corpus, "password_codec", "demo-password"), b"demo1234")

    reply_words = harvest_words(out) | {"code", "message", "200", "{\"code\":200", "\"200\""}
    write_dict("reply_reader", reply_words)
    write_dict("json_rows", reply_words)
    walk_words = reply_words | source_words() | {
        "\n@@ push ", "\n@@ reply 200\n", "\n@@ reply 0\n", "\n@@ reply 500\n", "\n@@ tap ",
        "\n@@ set ", "\n@@ wait\n", "\n@@ back\n", "\n@@ pop\n", "\n@@ logout\n",
        "\n@@ view on\n", "\n@@ release\n", "\n@@ menu\n", "\n@@ share\n", " cut=", " chunk="}
    write_dict("screen_walk", walk_words)
    print("recorded %d replies into %s" % (len(demo.replies), corpus))


if __name__ == "__main__":
    main()
