#!/usr/bin/python3
"""Prints the registry file that gives a Wine prefix Windows 10's default
system colours and a font of the same shape as its dialogs' (Microsoft Sans
Serif, which Wine does not have: Liberation Sans), for the README's picture of
the Windows program under Wine. The form's own colour is the one the page
takes, from the table that holds it (forms/ThemeColors.json).
Usage: windows10-look.py >look.reg"""
import json
import sys
from pathlib import Path

COLOURS = {
    "ActiveBorder": "180 180 180",
    "ActiveTitle": "153 180 209",
    "AppWorkspace": "171 171 171",
    "Background": "0 0 0",
    "ButtonAlternateFace": "0 0 0",
    "ButtonDkShadow": "105 105 105",
    "ButtonFace": "240 240 240",
    "ButtonHilight": "255 255 255",
    "ButtonLight": "227 227 227",
    "ButtonShadow": "160 160 160",
    "ButtonText": "0 0 0",
    "GradientActiveTitle": "185 209 234",
    "GrayText": "109 109 109",
    "Hilight": "0 120 215",
    "HilightText": "255 255 255",
    "HotTrackingColor": "0 102 204",
    "InactiveBorder": "244 247 252",
    "InactiveTitle": "191 205 219",
    "InactiveTitleText": "0 0 0",
    "InfoText": "0 0 0",
    "InfoWindow": "255 255 225",
    "Menu": "240 240 240",
    "MenuBar": "240 240 240",
    "MenuHilight": "0 120 215",
    "MenuText": "0 0 0",
    "Scrollbar": "200 200 200",
    "TitleText": "0 0 0",
    "Window": "255 255 255",
    "WindowFrame": "100 100 100",
    "WindowText": "0 0 0",
}
# The dialog fonts Windows' programs ask for.
DIALOG_FONTS = ["MS Sans Serif", "MS Shell Dlg", "Tahoma"]


def main():
    table = json.loads((Path(__file__).resolve().parents[1] / "forms" / "ThemeColors.json").read_text())
    colours = dict(COLOURS, GradientInactiveTitle=" ".join(str(c) for c in table["GradientInactiveCaptionLight"]))
    lines = ["REGEDIT4", "", "[HKEY_CURRENT_USER\\Control Panel\\Colors]"]
    lines += [f'"{name}"="{value}"' for name, value in sorted(colours.items())]
    lines += ["", "[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]"]
    lines += [f'"{font}"="Liberation Sans"' for font in DIALOG_FONTS]
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
