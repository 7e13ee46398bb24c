#!/usr/bin/python3
"""Seconds from navigation to the browser build's first picture on a first visit over a slow line:
headless chromium with a fresh profile and its cache off, the line throttled to DOWN Mbit/s (10 by
default) with LATENCY ms (40) each way, the files served compressed as a static host serves them
(gzip, level 6; --plain serves them as they are). Prints each run and the median, with what crossed the line before the picture.

Usage: first_picture.py SITE_DIR [--runs N] [--down MBIT] [--latency MS]
VELDRANE_LAB names the built veldrane-lab (the browser driver reads the game's states from it).
"""
import argparse
import functools
import gzip
import http.server
import os
import statistics
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_play as bp  # noqa: E402

COMPRESSED = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest")


def serve_compressed(folder, plain=False):
    """A static server that sends what compresses gzipped, once compressed, as hosts do."""
    cache = {}
    sent = {"bytes": 0}

    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

        def log_message(self, *args):
            pass

        def do_GET(self):
            path = self.translate_path(self.path.split("?")[0].split("#")[0])
            if plain or not os.path.isfile(path) or not path.endswith(COMPRESSED) or \
                    "gzip" not in self.headers.get("Accept-Encoding", ""):
                return super().do_GET()
            if path not in cache:
                with open(path, "rb") as file:
                    cache[path] = gzip.compress(file.read(), 6)
            body = cache[path]
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            try:
                self.wfile.write(body)
            except ConnectionError:  # the browser closed at the end of a run
                return
            sent["bytes"] += len(body)

    class Server(http.server.ThreadingHTTPServer):
        def handle_error(self, request, client_address):
            pass  # a browser closed mid-answer at the end of a run: nothing to report

    server = Server(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, sent


def first_picture(work, url, run, down, latency):
    browser = bp.Browser(work, f"run{run}", ("zh-CN", "zh"))
    try:
        browser.call("Network.enable")
        browser.call("Network.setCacheDisabled", cacheDisabled=True)
        browser.call("Network.emulateNetworkConditions", offline=False, latency=latency,
                     downloadThroughput=down * 1e6 / 8, uploadThroughput=down * 1e6 / 8)
        received = {"bytes": 0}
        browser.call("Page.navigate", url=url)
        end = time.monotonic() + 120
        while not browser.evaluate("window.veldraneFirstFrame || 0"):
            browser.check()
            if time.monotonic() > end:
                raise bp.Failure("no picture within 120 s")
            time.sleep(0.02)
        seconds = browser.evaluate("veldraneFirstFrame") / 1000.0
        # What the page had fetched by then, as it crossed the line.
        received["bytes"] = browser.evaluate(
            "performance.getEntriesByType('resource').filter(e => e.responseEnd <= veldraneFirstFrame)"
            ".reduce((sum, e) => sum + e.transferSize, 0) + performance.getEntriesByType('navigation')[0].transferSize")
        return seconds, received["bytes"]
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("site")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--down", type=float, default=10.0)
    parser.add_argument("--latency", type=float, default=40.0)
    parser.add_argument("--plain", action="store_true", help="serve every file uncompressed")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.site, "veldrane.wasm")):
        sys.exit(f"no browser build in {args.site} (bash scripts/web.sh makes it)")
    server, _ = serve_compressed(os.path.abspath(args.site), args.plain)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    work = tempfile.mkdtemp(prefix="veldrane-first-picture-")
    times = []
    try:
        for run in range(args.runs):
            seconds, fetched = first_picture(work, url, run, args.down, args.latency)
            times.append(seconds)
            print(f"run {run + 1}: first picture {seconds:.2f} s after navigation, {fetched / 1e6:.2f} MB crossed "
                  f"the line before it")
    finally:
        server.shutdown()
    print(f"first picture on a first visit at {args.down:g} Mbit/s, {args.latency:g} ms latency"
          f"{', served uncompressed' if args.plain else ''}: median "
          f"{statistics.median(times):.2f} s over {len(times)} runs (min {min(times):.2f}, max {max(times):.2f})")


if __name__ == "__main__":
    main()
