#!/usr/bin/env python3
"""Puts the installable web app together in a folder for any static web
server: the page (index.html) with a link to its manifest and the script that
starts its service worker, the manifest, the icons at the sizes phones ask for
(from the program's icon source), and the service worker, whose version is a
hash of all the other files."""
import argparse
import hashlib
import importlib.util
import json
import pathlib
import subprocess
import sys

here = pathlib.Path(__file__).resolve().parent
page_module = importlib.util.spec_from_file_location("make_page", here / "make-page.py")
make_page = importlib.util.module_from_spec(page_module)
page_module.loader.exec_module(make_page)

ICONS = [  # file, size, purpose
    ("icon-192.png", 192, "any"),
    ("icon-512.png", 512, "any"),
    ("icon-maskable-192.png", 192, "maskable"),
    ("icon-maskable-512.png", 512, "maskable"),
]


def form_colour(theme_colors):
    """The form's colour in a light scheme, from the form layer's table."""
    channels = json.loads(theme_colors.read_text(encoding="utf-8"))["GradientInactiveCaptionLight"]
    return "".join(f"{channel:02x}" for channel in channels)


# Every file the folder holds, for the build to know without running this.
SITE_FILES = ["index.html", "manifest.webmanifest", "service-worker.js"] + [name for name, _, _ in ICONS]


def main():
    if sys.argv[1:] == ["--list"]:
        print(";".join(SITE_FILES))
        return
    parser = argparse.ArgumentParser(description=__doc__ + " With --list alone, it names those files.")
    for option in ("program", "translation", "title", "make-icon", "theme-colors", "icon", "output"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()
    out = pathlib.Path(args.output)
    out.mkdir(parents=True, exist_ok=True)
    colour = form_colour(pathlib.Path(args.theme_colors))

    for name, size, purpose in ICONS:
        command = [sys.executable, args.make_icon, "--png", str(size), str(out / name)]
        subprocess.run(command + (["--maskable", colour] if purpose == "maskable" else []), check=True)
    icons = [{"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": purpose}
             for name, size, purpose in ICONS]
    manifest = (make_page.read(here / "manifest.webmanifest.in").replace("@TITLE@", args.title)
                .replace("@COLOUR@", colour).replace("@ICONS@", json.dumps(icons, indent=2).replace("\n", "\n  ")))
    (out / "manifest.webmanifest").write_text(manifest, encoding="utf-8")

    head = (f'\n<link rel="manifest" href="manifest.webmanifest">\n<meta name="theme-color" content="#{colour}">\n'
            '<link rel="apple-touch-icon" href="icon-192.png">')
    page = make_page.make_page(make_page.read(here / "tajnovec.html.in"), args.program,
                               make_page.read(args.translation),
                               make_page.read(here / "tajnovec.js"), make_page.read(here / "tajnovec.css"),
                               args.icon, args.title, head, [make_page.read(here / "register-worker.js")], app=True)
    (out / "index.html").write_text(page, encoding="utf-8")

    files = ["./"] + [name for name in SITE_FILES if name != "service-worker.js"]
    version = hashlib.sha256(b"".join((out / name).read_bytes() for name in files[1:])).hexdigest()[:16]
    worker = (make_page.read(here / "service-worker.js.in").replace("@VERSION@", version)
              .replace("@FILES@", json.dumps(files)))
    (out / "service-worker.js").write_text(worker, encoding="utf-8")


if __name__ == "__main__":
    main()
