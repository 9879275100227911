#!/usr/bin/env python3
"""Puts the web page together from its parts in SOURCE (src/web/), the
core's script CORE_JS with its WebAssembly CORE_WASM, and the icon ICON (a
PNG):

- OUTPUT, the single file opened from the disk: page.html with its style,
  its scripts, the core's WebAssembly (deflated, in base64, in data blocks
  that no script parser reads) and the icon written in where the page marks them,
  so that it needs no other file;
- the folder SITE, for a static host: the same page as index.html, which
  also names its manifest and starts its service worker, with the
  manifest, the worker and the manifest's icons beside it. The worker's
  cache is named after a hash of the site's files, so that a new build's
  worker is a new one and fills a new cache.

    inlinepage.py SOURCE CORE_JS CORE_WASM ICON OUTPUT SITE"""
import base64
import hashlib
import pathlib
import shutil
import sys
import zlib

SITE_FILES = ["manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png", "icons/icon-maskable-512.png"]


def element_text(name, text):
    """Text to put inside a style or script element, which "</" would end early."""
    if "</" in text:
        sys.exit(f"The page's {name} holds \"</\", which would end its element early")
    return text


def icon_address(png):
    """The icon as a data: address, which the page's policy allows. (A PNG:
    Chromium draws an SVG icon in a document of its own, which costs the
    page's main thread more than the rest of its start.)"""
    return "data:image/png;base64," + base64.b64encode(png.read_bytes()).decode()


def wasm_blocks(wasm):
    """The core's WebAssembly deflated (raw, as in a zip), in base64, in data
    blocks of 16 KiB: the HTML parser reads a block at once, and may let the
    page paint or answer between two. Deflated, it is less than half the
    size, and so is the page that a server sends without compressing it."""
    deflate = zlib.compressobj(9, zlib.DEFLATED, -15)
    text = base64.b64encode(deflate.compress(wasm) + deflate.flush()).decode()
    return "\n".join(f'<script type="application/octet-stream" class="core-wasm">{text[at:at + 16384]}</script>'
                     for at in range(0, len(text), 16384))


def main():
    source, core_js, core_wasm, icon, output, site = (pathlib.Path(argument) for argument in sys.argv[1:7])
    parts = {
        "/*ICON*/": icon_address(icon),
        "/*STYLE*/": element_text("style", (source / "page.css").read_text()),
        "/*CORE*/": element_text("core", core_js.read_text()),
        "<!--CORE_WASM-->": wasm_blocks(core_wasm.read_bytes()),
        "/*SCRIPT*/": element_text("script", (source / "romzip.js").read_text() + (source / "page.js").read_text()),
    }
    page = (source / "page.html").read_text()
    for marker, text in parts.items():
        assert page.count(marker) == 1, marker
        page = page.replace(marker, text)

    single = page.replace("/*SITE_ICONS*/", "").replace("; /*SITE_POLICY*/", "")
    single = single.replace("<!--SITE_HEAD-->\n", "").replace("<!--SITE_SCRIPT-->\n", "")
    output.write_text(single)

    # The site's page may load its manifest, the manifest's icons and its
    # worker from its own origin, and nothing else.
    worker_script = element_text("site's script", (source / "siteworker.js").read_text())
    index = page.replace("/*SITE_ICONS*/", " 'self'").replace("/*SITE_POLICY*/", "manifest-src 'self'; worker-src 'self'")
    index = index.replace("<!--SITE_HEAD-->", '<link rel="manifest" href="manifest.webmanifest">')
    index = index.replace("<!--SITE_SCRIPT-->", f"<script>{worker_script}</script>")
    shutil.rmtree(site, ignore_errors=True)
    site.mkdir(parents=True)
    (site / "index.html").write_text(index)
    build = hashlib.sha256(index.encode())
    for name in SITE_FILES:
        data = (source / name).read_bytes()
        (site / pathlib.Path(name).name).write_bytes(data)
        build.update(data)
    worker = (source / "serviceworker.js").read_text()
    (site / "serviceworker.js").write_text(worker.replace("/*BUILD*/", build.hexdigest()[:16]))


if __name__ == "__main__":
    main()
