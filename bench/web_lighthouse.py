#!/usr/bin/python3
"""Lighthouse's mobile run (a mid-range phone: 4x CPU slowdown, slow 4G,
simulated) on the site, build/web/site/, served from 127.0.0.1 by a static
server of its own: each run's scores and total blocking time, and their
medians, against the goals. Chromium is Debian's, with a fresh profile
each run.

    web_lighthouse.py SITE LIGHTHOUSE_CLI [RUNS]"""
import functools
import http.server
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading

SITE, CLI = sys.argv[1:3]
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 3
CATEGORIES = ["performance", "accessibility", "best-practices", "seo"]
# (what, how it is read from Lighthouse's report, the goal, whether more is better)
FIGURES = [
    ("performance", lambda report: report["categories"]["performance"]["score"], 0.98, True),
    ("total blocking time (ms)", lambda report: report["audits"]["total-blocking-time"]["numericValue"], 50, False),
    ("first contentful paint (ms)", lambda report: report["audits"]["first-contentful-paint"]["numericValue"], None, False),
    ("largest contentful paint (ms)", lambda report: report["audits"]["largest-contentful-paint"]["numericValue"], None,
     False),
    ("accessibility", lambda report: report["categories"]["accessibility"]["score"], 1, True),
    ("best practices", lambda report: report["categories"]["best-practices"]["score"], 1, True),
    ("SEO", lambda report: report["categories"]["seo"]["score"], 0.9, True),
]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def lighthouse(address):
    with tempfile.TemporaryDirectory(prefix="quenvale-lighthouse-") as profile:
        flags = ("--headless=new --no-sandbox --disable-gpu --disable-background-networking --disable-component-update "
                 f"--disable-sync --no-first-run --user-data-dir={profile}")
        output = subprocess.run(["node", CLI, address, "--quiet", "--output=json", "--output-path=stdout",
                                 "--only-categories=" + ",".join(CATEGORIES), "--chrome-flags=" + flags],
                                check=True, capture_output=True, text=True,
                                env=dict(os.environ, CHROME_PATH="/usr/bin/chromium")).stdout
    return json.loads(output)


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=SITE))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        reports = [lighthouse(f"http://127.0.0.1:{server.server_address[1]}/") for _ in range(RUNS)]
    finally:
        server.shutdown()
    print(f"Lighthouse {reports[0]['lighthouseVersion']}, {reports[0]['configSettings']['formFactor']}, "
          f"{RUNS} runs, median (runs):")
    for what, read, goal, more_is_better in FIGURES:
        values = [read(report) for report in reports]
        wanted = "" if goal is None else f" (goal: {'at least' if more_is_better else 'at most'} {goal})"
        print(f"  {what}: {statistics.median(values):g} ({', '.join(f'{value:g}' for value in values)}){wanted}")
    lost = {ref["id"] for report in reports for category in report["categories"].values() for ref in category["auditRefs"]
            if ref["weight"] > 0 and (report["audits"][ref["id"]]["score"] or 0) < 1
            and report["audits"][ref["id"]]["scoreDisplayMode"] == "binary"}
    print("  audits failed in a run: " + (", ".join(sorted(lost)) or "none"))


if __name__ == "__main__":
    main()
