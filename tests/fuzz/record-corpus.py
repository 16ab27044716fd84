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
        self.raw = {}  # name -> body bytes, for the replies that are no JSON (pictures)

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
        self.raw[name] = data
        try:
            return json.loads(data)
        except ValueError:
            return {}

    def peek(self, path, fields):
        """A reply's body, not kept among the recorded ones."""
        req = urllib.request.Request(
            "http://127.0.0.1:%d/revezezazid/%s" % (self.port, path),
            data=urllib.parse.urlencode(fields).encode(),
            headers={"Content-Type": "application/x-www-form-urlencoded"})
        try:
            with urllib.request.urlopen(req, timeout=10) as r:
                return r.read()
        except urllib.error.HTTPError as e:
            return e.read()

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
    record_enquiries(demo, out, comp)
    record_catalogue(demo, out, comp)
    record_messages(demo, out, comp, user)
    return out


# A reply this long is cut by the fuzzers' input cap (64 KiB): not recorded as a seed.
LONGEST = 60000


def keep(demo, out, name, path, fields):
    """One call, its reply kept under `name` (the seeds skip a reply past LONGEST)."""
    reply = demo.post(name, path, fields)
    out[name] = reply
    return reply


def record_enquiries(demo, out, comp):
    c = [("comp_id", str(comp))]
    for name, search in (("claw-hammer", "claw hammer"), ("code", "HT-1000"),
                         ("none", "no such product anywhere"), ("drill", "drill")):
        keep(demo, out, "stock-" + name, "stockBalanceEnquiry", [("prdt_search", search)] + c)
    accts = keep(demo, out, "accounts", "getAcctNo", c).get("accts") or []
    acct_no = ",".join(str(a.get("acct_no")) for a in accts)
    debtors = keep(demo, out, "debtors-bintang", "debtorList", [("dbtr_code", "Bintang")] + c)
    keep(demo, out, "debtors-none", "debtorList", [("dbtr_code", "zzzz nobody")] + c)
    keep(demo, out, "debtors-all", "debtorList", [("dbtr_code", " ")] + c)
    row = (debtors.get("debtors") or [{}])[0]
    out["debtor-row"] = row
    today = time.strftime("%Y-%m-%d")
    start = time.strftime("%Y-%m-01")
    out["ageing-range"] = (start, today, acct_no)
    ageing = [("dbtr_no", str(row.get("dbtr_no", 1))), ("date_from", start), ("date_to", today)]
    keep(demo, out, "ageing", "dbtrBalanceDetail", ageing + [("acct_no", acct_no)] + c)
    keep(demo, out, "ageing-one-account", "dbtrBalanceDetail",
         ageing + [("acct_no", acct_no.split(",")[0])] + c)
    keep(demo, out, "ageing-unknown", "dbtrBalanceDetail",
         [("dbtr_no", "999999"), ("date_from", start), ("date_to", today), ("acct_no", "")] + c)


def record_catalogue(demo, out, comp):
    c = [("comp_id", str(comp))]
    lookups = (("group", "prdtGroup", "prdt_group", "TOOLS"), ("brand", "prdtBrand", "prdt_brand", "a"),
               ("model", "prdtModel", "prdt_model", "kuatmas"),
               ("category", "prdtCategory", "prdt_category", "o"))
    for kind, path, field, search in lookups:
        keep(demo, out, "lookup-" + kind, path, [(field, search)] + c)
        keep(demo, out, "lookup-%s-none" % kind, path, [(field, "qqqq nothing")] + c)
    # A brand whose pictures are JPEG: small enough for the walks that carry one.
    brand = next((b for b in out["lookup-brand"].get("brands") or [] if b.get("brnd") == "Kuatmas"),
                 {"brnd_no": 0})
    out["brand-filter"] = {"product_group_no": 0, "brand_no": brand.get("brnd_no", 0),
                           "model_no": 0, "category_no": 0, "prdt_price": ""}
    pick = [("prdt_group", "0"), ("prdt_brand", str(brand.get("brnd_no", 0))),
            ("prdt_model", "0"), ("prdt_category", "0"), ("prdt_price", "")]
    products = keep(demo, out, "catalogue-brand", "prdtCatalogue", pick + c).get("catalogues") or []
    keep(demo, out, "catalogue-none", "prdtCatalogue",
         [("prdt_group", "999999"), ("prdt_brand", "0"), ("prdt_model", "0"),
          ("prdt_category", "0"), ("prdt_price", "")] + c)
    keep(demo, out, "catalogue-cheap", "prdtCatalogue",
         [("prdt_group", "0"), ("prdt_brand", "0"), ("prdt_model", "0"), ("prdt_category", "0"),
          ("prdt_price", "5")] + c)
    with_picture = [p for p in products if str(p.get("prdt_picture_exist")) == "1"]
    without = [p for p in products if str(p.get("prdt_picture_exist")) != "1"]
    # The product whose picture is smallest, so that the walks that carry it stay under
    # the fuzzers' input cap.
    sizes = {}
    for product in with_picture[:8]:
        no = str(product.get("prdt_no", 0))
        sizes[no] = len(demo.peek("prdtPicture", [("app_secret", SECRET)] + c + [("prdt_no", no)]))
    with_picture.sort(key=lambda p: sizes.get(str(p.get("prdt_no", 0)), 1 << 30))
    chosen = (with_picture or products or [{}])[0]
    out["product-row"] = chosen
    out["product-rows"] = (with_picture[:1] + without[:1]) or [chosen]
    for i, product in enumerate(out["product-rows"]):
        no = str(product.get("prdt_no", 0))
        keep(demo, out, "product-detail-%d" % i, "prdtCatalogueDetail",
             [("prdt_no", no), ("prdt_price", "")] + c)
        # The picture as the product detail asks for it: the secret first, bytes back.
        demo.post("picture-%d" % i, "prdtPicture", [("app_secret", SECRET)] + c + [("prdt_no", no)],
                  secret=None)
        keep(demo, out, "pricing-%d" % i, "prdtCataloguePricing",
             [("prdt_code", product.get("prdt_code", ""))] + c)
    # A product that says it has a picture that was never drawn: its request fails.
    every = demo.post("catalogue-all", "prdtCatalogue",
                      [("prdt_group", "0"), ("prdt_brand", "0"), ("prdt_model", "0"),
                       ("prdt_category", "0"), ("prdt_price", "")] + c).get("catalogues") or []
    goggles = next((p for p in every if "Goggles" in str(p.get("prdt_desc"))), None)
    if goggles:
        demo.post("picture-missing", "prdtPicture",
                  [("app_secret", SECRET)] + c + [("prdt_no", str(goggles.get("prdt_no")))],
                  secret=None)
    drill = next((p for p in every if str(p.get("prdt_desc")).startswith("Kuatmas Cordless Drill")), None)
    if drill:
        keep(demo, out, "pricing-no-level-f", "prdtCataloguePricing",
             [("prdt_code", drill.get("prdt_code", ""))] + c)


def record_messages(demo, out, comp, user):
    listing = keep(demo, out, "messages", "message/getMessageList", user).get("message_list") or []
    unread = next((m for m in listing if str(m.get("msg_read")) != "1"), (listing or [{}])[0])
    mark = user[:2] + [("msg_id", str(unread.get("msg_id", 0)))]
    keep(demo, out, "message-read", "message/updateRead", mark)
    keep(demo, out, "message-read-unknown", "message/updateRead", user[:2] + [("msg_id", "999999")])
    keep(demo, out, "messages-clerk", "message/getMessageList",
         [("comp_id", str(comp)), ("user_no", "2"), ("role_no", "2")])
    for name, code in (("clock-in", "1001"), ("clock-in-again", "1001"),
                       ("clock-in-unknown", "424242"), ("clock-in-padded", "00042")):
        keep(demo, out, name, "attendance/clockIn", user[:2] + [("customer_code", code)])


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


def walk_scripts(out, raw):
    """Scripts for the screen walk along the roads a user takes, with the real replies."""
    def j(name):
        return compact(out.get(name, {}))

    def record(name):
        """A menu record of the manager's menu, by its name."""
        for r in out.get("login", {}).get("menu", []):
            if r.get("tmm_name") == name:
                return compact(r)
        return b"{}"

    def picture(name):
        """The picture reply as the server sent it: its type, then its bytes."""
        body = raw.get(name, b"")
        kind = b"image/jpeg" if body.startswith(b"\xff\xd8") else b"image/png"
        return b"@@ reply 200 type=" + kind + b"\n" + body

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
    s.update(report_walks(record, steps))
    s.update(enquiry_walks(out, j, record, steps))
    s.update(catalogue_walks(out, j, record, picture, steps))
    s.update(message_walks(j, record, steps))
    return s


def report_walks(record, steps):
    s = {}
    # The query form: both dates picked in the selector, a start after the end refused,
    # then the report opened for the range and its page done, failed and tried again.
    s["report-query"] = steps(
        b"@@ push RptQuery_View\n" + record("Monthly Sales"),
        b"@@ tap txtDateClickHandler 0",
        b"@@ tap dateSelectorSubmitHandler 2024-03-31",
        b"@@ tap txtDateClickHandler 1",
        b"@@ tap dateSelectorSubmitHandler 2024-03-01",
        b"@@ tap btnSubmitClickHandler",
        b"@@ tap alertCloseHandler",
        b"@@ tap txtDateClickHandler 0",
        b"@@ tap dateSelectorSubmitHandler 2024-02-29",
        b"@@ tap btnSubmitClickHandler",
        b"@@ wait",
        b"@@ tap webViewFailHandler",
        b"@@ tap alertCloseHandler",
        b"@@ wait",
        b"@@ tap webViewDoneHandler",
        b"@@ wait",
        b"@@ back",
        b"@@ tap txtDateClickHandler 1",
        b"@@ back",
        b"@@ tap settingButtonHandler",
        b"@@ tap logoutButtonHandler",
        b"@@ tap logoutNoHandler")
    s["report-query-no-words"] = steps(
        b"@@ push RptQuery_View\n" + record("Daily Sales for a Range"),
        b"@@ tap btnSubmitClickHandler",
        b"@@ tap txtDateClickHandler 1",
        b"@@ tap dateSelectorSubmitHandler not-a-date",
        b"@@ tap btnSubmitClickHandler")
    # The viewer straight from the menu: a page, one with a query of its own, none at all.
    for name, menu in (("dashboard", "Sales Dashboard"), ("with-query", "Kuala Lumpur Store Today"),
                       ("no-address", "Branch Targets")):
        s["report-viewer-" + name] = steps(
            b"@@ view on",
            b"@@ push RptDetail_View\n" + record(menu),
            b"@@ wait",
            b"@@ tap webViewDoneHandler",
            b"@@ wait",
            b"@@ tap resizeHandler 1920 1080",
            b"@@ tap alertCloseHandler",
            b"@@ tap backButtonHandler",
            b"@@ release",
            b"@@ view off")
    return s


def enquiry_walks(out, j, record, steps):
    s = {}
    s["stock-balance"] = steps(
        b"@@ push StockBalanceEnquiry_View\n" + record("Stock Balance"),
        b"@@ tap searchButtonClickHandler",
        b"@@ tap alertCloseHandler",
        b"@@ set prdt_code\nclaw hammer",
        b"@@ tap searchButtonClickHandler",
        b"@@ reply 200 chunk=128\n" + j("stock-claw-hammer"),
        b"@@ set prdt_code\nno such product anywhere",
        b"@@ tap searchButtonClickHandler",
        b"@@ reply 200\n" + j("stock-none"),
        b"@@ tap emptyCloseHandler",
        b"@@ set prdt_code\nHT-1000",
        b"@@ tap searchButtonClickHandler",
        b"@@ reply 0\n",
        b"@@ tap alertCloseHandler",
        b"@@ tap searchButtonClickHandler",
        b"@@ reply 200\n" + j("stock-drill"),
        b"@@ back")
    start, end, accounts = out.get("ageing-range", ("2024-03-01", "2024-03-31", ""))
    debtor = out.get("debtor-row", {})
    # The form: accounts fetched, a debtor searched and picked in the selector, the range
    # picked in the date selector, the ageing shown, and back to a fresh form.
    s["debtor-ageing"] = steps(
        b"@@ push DebtorAgeingEnquiry_View\n" + record("Debtor Ageing"),
        b"@@ reply 200\n" + j("accounts"),
        b"@@ tap btnSubmitClickHandler",
        b"@@ tap alertCloseHandler",
        b"@@ tap txtDebtorClickHandler",
        b"@@ tap debtorSelector.searchButtonClickHandler",
        b"@@ tap debtorSelector.alertCloseHandler",
        b"@@ set debtorSelector.searchText\nzzzz nobody",
        b"@@ tap debtorSelector.searchButtonClickHandler",
        b"@@ reply 200\n" + j("debtors-none"),
        b"@@ tap debtorSelector.emptyCloseHandler",
        b"@@ set debtorSelector.searchText\nBintang",
        b"@@ tap debtorSelector.searchButtonClickHandler",
        b"@@ reply 200\n" + j("debtors-bintang"),
        b"@@ tap debtorSelector.listClickHandler 0",
        b"@@ tap txtDateClickHandler 0",
        b"@@ tap dateSelectorSubmitHandler " + start.encode(),
        b"@@ tap txtDateClickHandler 1",
        b"@@ tap dateSelectorSubmitHandler " + end.encode(),
        b"@@ tap btnSubmitClickHandler",
        b"@@ reply 200\n" + j("ageing"),
        b"@@ tap resizeHandler 1080 1920",
        b"@@ tap backButtonHandler",
        b"@@ reply 200 cut=20\n" + j("accounts"),
        b"@@ tap alertCloseHandler",
        b"@@ reply 200\n" + j("accounts"),
        b"@@ tap txtDebtorClickHandler",
        b"@@ tap debtorSelector.cancelButtonClickHandler",
        b"@@ back")
    s["debtor-ageing-detail"] = steps(
        b"@@ push DebtorAgeingDetail_View\n" + compact(
            {"dbtr_no": debtor.get("dbtr_no", 1), "dbtr_name": debtor.get("dbtr", ""),
             "date_from": start, "date_to": end, "acct_no": accounts}),
        b"@@ reply 200 chunk=50\n" + j("ageing-one-account"),
        b"@@ back",
        b"@@ push DebtorAgeingDetail_View\n" + compact(
            {"dbtr_no": 999999, "dbtr_name": "Nobody", "date_from": start, "date_to": "2024-02-29",
             "acct_no": ""}),
        b"@@ reply 200\n" + j("ageing-unknown"),
        b"@@ tap emptyCloseHandler")
    return s


def catalogue_walks(out, j, record, picture, steps):
    s = {}
    # The filters: each selector opened, searched (nothing typed, nothing found, found) and
    # picked or cancelled, one filter cleared, then the search down to a product's pricing.
    taps = [b"@@ push ProductCatalogue_View\n" + record("Product Catalogue")]
    for number, kind in enumerate(("group", "brand", "model", "category")):
        search = {"group": b"TOOLS", "brand": b"a", "model": b"kuatmas", "category": b"o"}[kind]
        taps += [b"@@ tap filterClickHandler %d" % number,
                 b"@@ tap openSelector.searchButtonClickHandler",
                 b"@@ tap openSelector.alertCloseHandler",
                 b"@@ set openSelector.searchText\nqqqq nothing",
                 b"@@ tap openSelector.searchButtonClickHandler",
                 b"@@ reply 200\n" + j("lookup-%s-none" % kind),
                 b"@@ tap openSelector.emptyCloseHandler",
                 b"@@ set openSelector.searchText\n" + search,
                 b"@@ tap openSelector.searchButtonClickHandler",
                 b"@@ reply 200\n" + j("lookup-" + kind),
                 b"@@ tap openSelector.listClickHandler 0"]
    taps += [b"@@ tap filterClickHandler 2", b"@@ tap openSelector.cancelButtonClickHandler",
             b"@@ tap clearButtonClickHandler 0", b"@@ tap clearButtonClickHandler 2",
             b"@@ tap clearButtonClickHandler 3",
             b"@@ tap searchButtonClickHandler",
             b"@@ reply 200 chunk=512\n" + j("catalogue-brand"),
             b"@@ tap listClickHandler 0",
             b"@@ reply 200\n" + j("product-detail-0"),
             picture("picture-0"),
             b"@@ tap pricingButtonClickHandler",
             b"@@ reply 200\n" + j("pricing-0"),
             b"@@ back", b"@@ reply 200\n" + j("product-detail-0"), picture("picture-0"),
             b"@@ back", b"@@ reply 200\n" + j("catalogue-none"), b"@@ tap emptyCloseHandler"]
    s["catalogue"] = steps(*taps)
    s["catalogue-list"] = steps(
        b"@@ push ProductCatalogueList_View\n" + compact(out.get("brand-filter", {})),
        b"@@ reply 200\n" + j("catalogue-cheap"),
        b"@@ tap resizeHandler 2048 1536",
        b"@@ tap listClickHandler 1",
        b"@@ reply 500\n" + j("product-detail-0"),
        b"@@ reply 0\n",
        b"@@ tap alertCloseHandler")
    for i, row in enumerate(out.get("product-rows", [])):
        # A product's detail with its picture; the two replies crossed (each request gets
        # the other's body) when it is made anew; the picture's faults.
        s["product-detail-%d" % i] = steps(
            b"@@ view on",
            b"@@ push ProductCatalogueDetail_View\n" + compact(row),
            b"@@ reply 200 chunk=64\n" + j("product-detail-%d" % i),
            picture("picture-%d" % i),
            b"@@ tap resizeHandler 1080 1920",
            b"@@ tap pricingButtonClickHandler",
            b"@@ reply 200\n" + j("pricing-%d" % i),
            b"@@ back",
            picture("picture-%d" % i),
            b"@@ reply 200\n" + j("product-detail-%d" % i),
            b"@@ back",
            b"@@ release",
            b"@@ push ProductCatalogueDetail_View\n" + compact(row),
            b"@@ reply 200\n" + j("product-detail-%d" % i),
            b"@@ reply 404\n" + compact({"code": 404, "message": "This product has no picture."}),
            b"@@ back",
            b"@@ push ProductCatalogueDetail_View\n" + compact(row),
            b"@@ reply 200\n" + j("product-detail-%d" % i),
            b"@@ reply 200 type=image/jpeg cut=300\n" + raw_or_empty(picture("picture-%d" % i)),
            b"@@ view off")
    s["product-pricing"] = steps(
        b"@@ push ProductCataloguePricing_View\n" + compact(out.get("product-row", {})),
        b"@@ reply 200\n" + j("pricing-no-level-f"),
        b"@@ tap resizeHandler 720 1280",
        b"@@ back",
        b"@@ push ProductCataloguePricing_View\n{}",
        b"@@ reply 200\n" + compact({"code": 404, "message": "No pricing"}),
        b"@@ tap emptyCloseHandler")
    return s


def raw_or_empty(reply_step):
    """The body of a picture reply step."""
    return reply_step.split(b"\n", 1)[1] if b"\n" in reply_step else b""


def message_walks(j, record, steps):
    s = {}
    # A message opened (its read mark answered, or not), the reading panel left by a
    # finger and by the back key; a list with nothing in it.
    s["messages"] = steps(
        b"@@ push MessageList_View\n" + record("Broadcast Messages"),
        b"@@ reply 200 chunk=256\n" + j("messages"),
        b"@@ tap listClickHandler 0",
        b"@@ reply 200\n" + j("message-read"),
        b"@@ tap mainAreaMoveHandler",
        b"@@ wait",
        b"@@ tap mainAreaMoveHandler",
        b"@@ tap slideOutFinished",
        b"@@ tap listClickHandler 2",
        b"@@ tap listClickHandler 3",
        b"@@ reply 0\n",
        b"@@ reply 200\n" + j("message-read-unknown"),
        b"@@ back",
        b"@@ tap slideOutFinished",
        b"@@ tap listClickHandler 1",
        b"@@ tap settingButtonHandler",
        b"@@ back",
        b"@@ back")
    s["messages-faults"] = steps(
        b"@@ push MessageList_View",
        b"@@ reply 200\n" + compact({"code": 404, "message": "No messages right now."}),
        b"@@ tap emptyCloseHandler",
        b"@@ push MessageList_View",
        b"@@ reply 200 cut=90\n" + j("messages-clerk"),
        b"@@ tap alertCloseHandler",
        b"@@ reply 200\n" + j("messages-clerk"),
        b"@@ tap listClickHandler 0",
        b"@@ tap listClickHandler 0")
    # Clock-in: recorded, already in, unknown, no connection; the scanner opened and closed.
    s["clock-in"] = steps(
        b"@@ push ClockIn_View\n" + record("Student Clock-In"),
        b"@@ tap clockInButtonClickHandler",
        b"@@ set txtStudentID\n1001",
        b"@@ tap clockInButtonClickHandler",
        b"@@ reply 200\n" + j("clock-in"),
        b"@@ set txtStudentID\n1001",
        b"@@ tap clockInButtonClickHandler",
        b"@@ reply 200\n" + j("clock-in-again"),
        b"@@ set txtStudentID\n424242",
        b"@@ tap clockInButtonClickHandler",
        b"@@ reply 200\n" + j("clock-in-unknown"),
        b"@@ set txtStudentID\n00042",
        b"@@ tap clockInButtonClickHandler",
        b"@@ reply 0\n",
        b"@@ tap clockInButtonClickHandler",
        b"@@ reply 200\n" + j("clock-in-padded"),
        b"@@ tap scannerButtonClickHandler",
        b"@@ tap scanDoneHandler 1002",
        b"@@ tap clockInButtonClickHandler",
        b"@@ reply 200 chunk=7\n" + j("clock-in"),
        b"@@ tap scannerButtonClickHandler",
        b"@@ tap scanCancelHandler",
        b"@@ tap settingButtonHandler",
        b"@@ tap mainAreaMoveHandler",
        b"@@ back",
        b"@@ back")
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
    """Handler and property names of the screens, the screens' class names, and the names
    of the panels they hold."""
    names = set()
    for folder, _, files in os.walk(os.path.join(ROOT, "src")):
        for f in files:
            if not f.endswith(".h"):
                continue
            text = open(os.path.join(folder, f), encoding="utf-8").read()
            names.update(re.findall(r"Q_INVOKABLE[^(]*?\b(\w+)\(", text))
            names.update(re.findall(r"Q_PROPERTY\(\s*[\w:<>*]+\s+(\w+)\s+READ\s+\w+\s+WRITE", text))
            names.update(re.findall(r"^class (\w+_[Vv]iew)\b", text, re.M))
            # The panels a screen holds, reached by the walk as "HOLDER.member".
            names.update(p + "." for p in re.findall(r"Q_PROPERTY\(\s*LookupSelector\s*\*\s*(\w+)", text))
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

    list_fields = ("wf_list", "el_list", "company_list", "menu", "doc_details", "products", "accts",
                   "debtors", "balances", "groups", "brands", "models", "categories", "catalogues",
                   "details", "pricing", "message_list")
    for name, status, ctype, body in demo.replies:
        if len(body) > LONGEST:
            continue
        head = b"%d" % status
        if ctype and ctype != "application/json":
            head += b" type=" + ctype.replace(" ", "").encode()
        if name.startswith("picture"):
            # Taken as raw bytes, as the product detail takes a picture; no JSON rows.
            write(os.path.join(corpus, "reply_reader", "demo-" + name), head + b" bytes\n" + body)
            continue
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

    for name, script in walk_scripts(out, demo.raw).items():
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
