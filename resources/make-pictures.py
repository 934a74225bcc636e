#!/usr/bin/env python3
"""Draws the toolbar and menu pictures as small SVGs in one style.

Toolbar pictures are 16 x 16, menu pictures 16 x 13. Run from this folder; the output is
committed, so this is only needed when a picture changes.
"""
import os

INK = "#27364f"      # outlines
PAPER = "#ffffff"
TITLE = "#3a6fc4"    # window title bars
ACCENT = "#f2b01e"
GOOD = "#2e9b48"
BAD = "#d23b32"
SHADE = "#c9d3e3"


def win(x, y, w, h, title=TITLE, fill=PAPER, dash=False):
    d = ' stroke-dasharray="1.5 1"' if dash else ""
    return (f'<rect x="{x+.5}" y="{y+.5}" width="{w-1}" height="{h-1}" fill="{fill}" stroke="{INK}"{d}/>'
            f'<rect x="{x+1}" y="{y+1}" width="{w-2}" height="2" fill="{title}"/>')


def arrow(points, color=GOOD):
    return f'<polygon points="{points}" fill="{color}" stroke="{INK}" stroke-width=".6" stroke-linejoin="round"/>'


def line(x1, y1, x2, y2, color=INK, w=1):
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{color}" stroke-width="{w}" stroke-linecap="round"/>'


def cross(cx, cy, r, color=BAD, w=2):
    return line(cx - r, cy - r, cx + r, cy + r, color, w) + line(cx - r, cy + r, cx + r, cy - r, color, w)


def squares(cells, size):
    return "".join(f'<rect x="{x+.5}" y="{y+.5}" width="{size-1}" height="{size-1}" fill="{TITLE}" stroke="{INK}" stroke-width=".8"/>'
                   for x, y in cells)


def curved(left):
    if left:
        path = '<path d="M12.5 12 C12.5 6.5 9 5 5 5.5" fill="none" stroke="{0}" stroke-width="2"/>'.format(INK)
        return path + arrow("1.5,5.5 6,2 6,9", TITLE)
    path = '<path d="M3.5 12 C3.5 6.5 7 5 11 5.5" fill="none" stroke="{0}" stroke-width="2"/>'.format(INK)
    return path + arrow("14.5,5.5 10,2 10,9", TITLE)


GLYPHS = {
    "New": lambda: win(1, 3, 11, 11) + '<path d="M12 0.8 L13 3.2 L15.5 3.4 L13.6 5 L14.2 7.5 L12 6.2 L9.8 7.5 L10.4 5 L8.5 3.4 L11 3.2 Z" fill="%s" stroke="%s" stroke-width=".6"/>' % (ACCENT, INK),
    "Refresh": lambda: '<path d="M13 6 A5.5 5.5 0 1 0 13.5 10" fill="none" stroke="%s" stroke-width="2"/>' % GOOD + arrow("10,2.5 15,2 14,7.5", GOOD),
    "Properties": lambda: win(1, 1, 14, 14) + "".join(line(4, y, 12, y, SHADE if y % 2 else INK) for y in (6, 8, 10, 12)),
    "Undo": lambda: curved(True),
    "Redo": lambda: curved(False),
    "Min": lambda: win(1, 1, 14, 11, fill=SHADE) + f'<rect x="3" y="13" width="7" height="2" fill="{INK}"/>',
    "Max": lambda: win(1, 1, 14, 14) + f'<rect x="3" y="5" width="10" height="8" fill="none" stroke="{TITLE}"/>',
    "Close": lambda: win(1, 1, 14, 14, fill=SHADE) + cross(8, 9, 3.5),
    "Top": lambda: win(1, 6, 10, 9, title=SHADE, fill=SHADE) + win(5, 1, 10, 9) + arrow("10,5 12.5,8 11,8 11,9.5 9,9.5 9,8 7.5,8", GOOD),
    "Centre": lambda: f'<rect x=".5" y=".5" width="15" height="15" fill="{SHADE}" stroke="{INK}" stroke-dasharray="2 1"/>' + win(4, 4, 8, 8) + line(8, 0, 8, 3, BAD) + line(8, 13, 8, 16, BAD) + line(0, 8, 3, 8, BAD) + line(13, 8, 16, 8, BAD),
    "Bottom": lambda: win(5, 1, 10, 9) + win(1, 6, 10, 9, title=SHADE, fill=SHADE) + arrow("6,14 3.5,11 5,11 5,9.5 7,9.5 7,11 8.5,11", BAD),
    "Exit": lambda: f'<rect x="2.5" y="1.5" width="8" height="13" fill="{ACCENT}" stroke="{INK}"/><circle cx="8.5" cy="8.5" r=".9" fill="{INK}"/>' + arrow("15.5,8 11.5,4.5 11.5,6.5 8.5,6.5 8.5,9.5 11.5,9.5 11.5,11.5", BAD),
    "Hide": lambda: win(1, 1, 14, 14, title=SHADE, fill=PAPER, dash=True) + '<path d="M3 9 Q8 4 13 9 Q8 14 3 9 Z" fill="none" stroke="%s"/>' % INK + line(3, 13, 13, 5, BAD, 1.5),
    "Show": lambda: win(1, 1, 14, 14) + '<path d="M3 9 Q8 4 13 9 Q8 14 3 9 Z" fill="%s" stroke="%s"/><circle cx="8" cy="9" r="1.6" fill="%s"/>' % (PAPER, INK, INK),
    "Help": lambda: f'<circle cx="8" cy="8" r="7" fill="{TITLE}" stroke="{INK}"/><text x="8" y="12.3" font-family="sans-serif" font-weight="bold" font-size="11" text-anchor="middle" fill="{PAPER}">?</text>',
    "APAdd": lambda: win(1, 1, 11, 11) + f'<circle cx="11.5" cy="11.5" r="4" fill="{GOOD}" stroke="{INK}"/>' + line(11.5, 9.3, 11.5, 13.7, PAPER, 1.5) + line(9.3, 11.5, 13.7, 11.5, PAPER, 1.5),
    "iconDetails": lambda: "".join(squares([(1, y)], 3) + line(6, y + 1.5, 14, y + 1.5) for y in (1, 5, 9, 13)),
    "iconLarge": lambda: squares([(1, 1), (9, 1), (1, 9), (9, 9)], 6),
    "iconList": lambda: "".join(squares([(x, y)], 3) + line(x + 4.5, y + 1.5, x + 6.5, y + 1.5) for x in (0.5, 8.5) for y in (1, 6, 11)),
    "iconSmall": lambda: "".join(squares([(x, y)], 3) + line(x + 4, y + 1.5, x + 5.5, y + 1.5) for x in (0, 5.5, 11) for y in (1.5, 6.5, 11.5)),
    "Options": lambda: f'<circle cx="8" cy="8" r="4.2" fill="{SHADE}" stroke="{INK}" stroke-width="3.4" stroke-dasharray="2.2 1.1"/><circle cx="8" cy="8" r="2.2" fill="{PAPER}" stroke="{INK}"/>',
    # Menu-only pictures.
    "SaveIcon": lambda: f'<rect x="1.5" y="1.5" width="13" height="13" rx="1" fill="{TITLE}" stroke="{INK}"/><rect x="4" y="2" width="8" height="5" fill="{PAPER}"/><rect x="4" y="10" width="8" height="4.5" fill="{SHADE}"/><rect x="9" y="3" width="2" height="3" fill="{INK}"/>',
    "Run": lambda: win(1, 1, 14, 14) + arrow("5,6 12,9.5 5,13", GOOD),
    "Dos": lambda: f'<rect x=".5" y="1.5" width="15" height="13" fill="#111" stroke="{INK}"/><text x="2" y="10" font-family="monospace" font-size="7" fill="#ddd">C:&gt;</text>' + line(12, 11.5, 14.5, 11.5, "#ddd"),
    "Start": lambda: f'<circle cx="8" cy="8" r="7" fill="{GOOD}" stroke="{INK}"/>' + arrow("6,4.5 12,8 6,11.5", PAPER),
    "Focus": lambda: f'<circle cx="8" cy="8" r="6" fill="none" stroke="{BAD}" stroke-width="1.5"/><circle cx="8" cy="8" r="2.5" fill="{BAD}"/>' + line(8, 0, 8, 3) + line(8, 13, 8, 16) + line(0, 8, 3, 8) + line(13, 8, 16, 8),
    "Restore": lambda: win(4, 1, 11, 9, title=SHADE) + win(1, 5, 11, 10),
    "Contents": lambda: f'<path d="M1.5 3 L7.5 4.5 L7.5 14.5 L1.5 13 Z" fill="{TITLE}" stroke="{INK}"/><path d="M14.5 3 L8.5 4.5 L8.5 14.5 L14.5 13 Z" fill="{TITLE}" stroke="{INK}"/>' + line(3, 7, 6, 7.7, PAPER) + line(10, 7.7, 13, 7, PAPER),
    "Search": lambda: f'<circle cx="6.5" cy="6.5" r="4.5" fill="{PAPER}" stroke="{INK}" stroke-width="1.5"/>' + line(10, 10, 14.5, 14.5, INK, 2.5),
}

TOOLBAR = ["New", "Refresh", "Properties", "Undo", "Redo", "Min", "Max", "Close", "Top", "Centre",
           "Bottom", "Exit", "Hide", "Show", "Help", "APAdd", "iconDetails", "iconLarge",
           "iconList", "iconSmall", "Options"]

# Menu pictures by position; (glyph, checked) where checked pictures sit on a pressed square.
MENU = [("New", False), ("SaveIcon", False), ("Run", False), ("Properties", False),
        ("Refresh", False), ("Exit", False), ("Undo", False),
        ("iconLarge", False), ("iconLarge", True), ("iconSmall", False), ("iconSmall", True),
        ("iconList", False), ("iconList", True), ("iconDetails", False), ("iconDetails", True),
        ("Options", False), ("Dos", False), ("Start", False),
        ("Top", False), ("Bottom", False), ("Focus", False), ("Restore", False), ("Hide", False),
        ("Centre", False), ("Min", False), ("Max", False), ("Close", False),
        ("Contents", False), ("Search", False)]

PRESSED = f'<rect x=".5" y=".5" width="15" height="15" fill="#dce8fb" stroke="{TITLE}"/>'


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 16 16" preserveAspectRatio="xMidYMid meet">{body}</svg>\n')


def main():
    os.makedirs("toolbar", exist_ok=True)
    os.makedirs("menu", exist_ok=True)
    for key in TOOLBAR:
        with open(f"toolbar/{key}.svg", "w") as f:
            f.write(svg(16, 16, GLYPHS[key]()))
    with open("tessellon95.svg", "w") as f:
        f.write(svg(64, 64, win(0, 5, 11, 10, title=SHADE, fill=SHADE) + win(3, 2, 12, 10)
                    + squares([(5, 6), (5, 9)], 2) + line(8, 7, 13, 7) + line(8, 10, 13, 10)))
    for i, (glyph, checked) in enumerate(MENU, start=1):
        body = (PRESSED if checked else "") + GLYPHS[glyph]()
        with open(f"menu/menu{i:02d}.svg", "w") as f:
            f.write(svg(16, 13, body))


if __name__ == "__main__":
    main()
