#!/usr/bin/python3
"""Finishes the browser build's site folder: the page's icons drawn by the
native vb-icon-tool, and the service worker with this build's file list and
a cache name taken from the files' contents (a rebuilt page is a new version,
an unchanged one is not).

   web_site.py SITE ICON_TOOL SW_TEMPLATE"""
import hashlib
import json
import pathlib
import subprocess
import sys

# What the server may hold that the game does not need offline.
SKIPPED = {"sw.js"}


def main() -> None:
    site, icon_tool, template = pathlib.Path(sys.argv[1]), sys.argv[2], pathlib.Path(sys.argv[3])
    subprocess.run([icon_tool, "--web", str(site)], check=True)
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*")
                   if p.is_file() and p.relative_to(site).as_posix() not in SKIPPED)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    version = digest.hexdigest()[:16]
    text = template.read_text().replace("@VERSION@", version).replace("@FILES@", json.dumps(["./"] + files))
    (site / "sw.js").write_text(text)
    print(f"site {site}: {len(files)} files, version {version}", file=sys.stderr)


if __name__ == "__main__":
    main()
