#!/usr/bin/env python3
"""Draws the pictures of the shipped mouse models as SVG.

For every model of data/config.xml this writes two SVG files into OUTDIR:
  <mouse_img stem>.svg  the mouse seen from above, 360 x 420, for the main window; every button lies at
                        the point where the model's description (data/device/<stem>.xml, mouse_key/key
                        rect "x1#x2#y") ends its label line, so labels and buttons meet;
  <image stem>.svg      the picture of the device list, the same mouse turned and smaller.
The shape of each model (colours, width, cable, side buttons) comes from the table MODELS below; the
button places come from the description file, so moving a label there moves the button here.

Usage: mouse-artwork.py DATADIR OUTDIR
"""

import math
import os
import sys
import xml.etree.ElementTree as ET

# Key values of the description files (mouse_key/key key_value).
LEFT, RIGHT, MIDDLE, BACK, FORWARD, DPI, SIDE3 = 0, 1, 2, 3, 4, 5, 6

# How each model looks. Half-widths of the body as (fraction of its length, half-width) from nose to tail.
MODELS = {
    "arc": {
        "accent": "#36cdea", "accent2": "#1a7fd6", "shell": ("#343a46", "#171a20"),
        "profile": [(0.0, 0), (0.015, 38), (0.09, 58), (0.24, 64), (0.50, 67), (0.74, 66), (0.90, 57),
                    (0.975, 34), (1.0, 0)],
        "cable": True, "tail": 400,
    },
    "drift": {
        "accent": "#ff9a3d", "accent2": "#e0521b", "shell": ("#3a3d44", "#1a1b1f"),
        "profile": [(0.0, 0), (0.015, 36), (0.09, 54), (0.24, 58), (0.50, 60), (0.74, 59), (0.90, 52),
                    (0.975, 31), (1.0, 0)],
        "cable": False, "tail": 396,
    },
    "apex8k": {
        "accent": "#ff3d7f", "accent2": "#a21caf", "shell": ("#2e3038", "#111216"),
        "profile": [(0.0, 0), (0.02, 44), (0.10, 62), (0.22, 66), (0.48, 67), (0.70, 68), (0.88, 60),
                    (0.97, 36), (1.0, 0)],
        "cable": True, "tail": 404, "blades": True,
    },
}


def key_points(description):
    """Button points of a description: key value -> (x, y) where the label line meets the button."""
    points = {}
    root = ET.parse(description).getroot()
    for key in root.iter("key"):
        parts = key.get("rect", "").split("#")
        if len(parts) < 3:
            continue
        x1, x2, y = (int(p) for p in parts[:3])
        # Direction 0: the label stands on the left and its line runs right to the button (x2);
        # direction 1: the label stands on the right and its line runs left to the button (x1).
        x = x2 if key.get("direction") == "0" else x1
        points[int(key.get("key_value"))] = (x, y)
    return points


def smooth_path(points, first=None, last=None):
    """A Catmull-Rom curve through the points, as SVG cubic Bezier commands: the closed curve, or the
    open piece from point `first` to point `last` of that same closed curve."""
    n = len(points)
    closed = first is None
    first = 0 if closed else first
    last = n if closed else last
    d = "M %.1f %.1f" % points[first]
    for i in range(first, last):
        p0, p1, p2, p3 = points[(i - 1) % n], points[i % n], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C %.1f %.1f %.1f %.1f %.1f %.1f" % (c1 + c2 + p2)
    return d + (" Z" if closed else "")


def half_width(model, top, tail, y):
    """The body's half-width at height y, by linear steps between the profile's points."""
    t = (y - top) / (tail - top)
    profile = model["profile"]
    for (t0, w0), (t1, w1) in zip(profile, profile[1:]):
        if t0 <= t <= t1:
            return w0 + (w1 - w0) * (t - t0) / (t1 - t0)
    return 0


def mouse_group(stem, model, points):
    """The mouse drawn in picture coordinates (360 x 420) as one SVG group, with its gradients."""
    cx = (points[LEFT][0] + points[RIGHT][0]) / 2
    top = points[LEFT][1] - 46
    tail = model["tail"]
    length = tail - top
    # Scale the profile so the body's edge passes through the side buttons.
    side_y = points[FORWARD][1]
    wanted = cx - points[FORWARD][0]
    scale = wanted / half_width(model, top, tail, side_y)
    right = [(cx + w * scale, top + f * length) for f, w in model["profile"]]
    left = [(cx - w * scale, top + f * length) for f, w in reversed(model["profile"][1:-1])]
    ring = right + left
    outline = smooth_path(ring)
    # The light strip runs around the tail, from the last third of one side to the same place on the
    # other.
    tail_index = len(right) - 1
    strip_from = next(i for i, (f, _) in enumerate(model["profile"]) if f >= 0.7)
    strip = smooth_path(ring, strip_from, 2 * tail_index - strip_from)

    wheel_x, wheel_y = cx, points[MIDDLE][1]
    dpi_y = points[DPI][1]
    split_y = (wheel_y + dpi_y) / 2 + 2  # lower edge of the main buttons
    a, a2 = model["accent"], model["accent2"]
    s0, s1 = model["shell"]
    out = []
    out.append(f"""<defs>
  <linearGradient id="{stem}-shell" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="{s0}"/><stop offset="1" stop-color="{s1}"/>
  </linearGradient>
  <linearGradient id="{stem}-button" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="{s0}"/><stop offset="1" stop-color="{s1}" stop-opacity="0.6"/>
  </linearGradient>
  <linearGradient id="{stem}-accent" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="{a}"/><stop offset="1" stop-color="{a2}"/>
  </linearGradient>
  <radialGradient id="{stem}-shine" cx="0.35" cy="0.25" r="0.6">
    <stop offset="0" stop-color="#ffffff" stop-opacity="0.22"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
  </radialGradient>
  <filter id="{stem}-glow" x="-50%" y="-50%" width="200%" height="200%">
    <feGaussianBlur stdDeviation="5"/>
  </filter>
  <filter id="{stem}-shadow" x="-30%" y="-30%" width="160%" height="160%">
    <feGaussianBlur stdDeviation="9"/>
  </filter>
  <clipPath id="{stem}-body"><path d="{outline}"/></clipPath>
</defs>""")
    if model["cable"]:
        out.append(f'<path d="M {cx:.1f} {top + 2:.1f} C {cx:.1f} {top - 14:.1f} {cx + 10:.1f} {top - 16:.1f} '
                   f'{cx + 14:.1f} 0" fill="none" stroke="#0d0f12" stroke-width="7" stroke-linecap="round"/>')
        out.append(f'<path d="M {cx:.1f} {top + 2:.1f} C {cx:.1f} {top - 14:.1f} {cx + 10:.1f} {top - 16:.1f} '
                   f'{cx + 14:.1f} 0" fill="none" stroke="#3b414c" stroke-width="3" stroke-linecap="round"/>')
    # Shadow and the glow of the accent light under the body.
    out.append(f'<path d="{outline}" fill="#000" opacity="0.55" filter="url(#{stem}-shadow)" '
               f'transform="translate(4 8)"/>')
    out.append(f'<path d="{outline}" fill="none" stroke="{a}" stroke-width="6" opacity="0.45" '
               f'filter="url(#{stem}-glow)"/>')
    out.append(f'<path d="{outline}" fill="url(#{stem}-shell)"/>')
    # Everything on the body is clipped to it.
    out.append(f'<g clip-path="url(#{stem}-body)">')
    # Main buttons: slightly lighter panels above the split, divided in the middle.
    bw = half_width(model, top, tail, split_y) * scale + 10
    out.append(f'<path d="M {cx - bw:.1f} {top - 5:.1f} L {cx + bw:.1f} {top - 5:.1f} L {cx + bw:.1f} {split_y - 8:.1f} '
               f'Q {cx:.1f} {split_y + 10:.1f} {cx - bw:.1f} {split_y - 8:.1f} Z" fill="url(#{stem}-button)"/>')
    out.append(f'<path d="M {cx - bw:.1f} {split_y - 8:.1f} Q {cx:.1f} {split_y + 10:.1f} {cx + bw:.1f} {split_y - 8:.1f}" '
               f'fill="none" stroke="#0a0b0e" stroke-width="3"/>')
    out.append(f'<line x1="{cx:.1f}" y1="{top - 5:.1f}" x2="{cx:.1f}" y2="{wheel_y - 24:.1f}" stroke="#0a0b0e" stroke-width="3"/>')
    # Accent stripe along the palm, and the light strip around the tail.
    out.append(f'<path d="{strip}" fill="none" stroke="url(#{stem}-accent)" stroke-width="7" '
               f'stroke-linecap="round"/>')
    if model.get("blades"):
        # Two accent blades on each main button, running back and outwards.
        for side in (-1, 1):
            for offset in (0, 14):
                x0, y0 = cx + side * (16 + offset), top + 14 + offset
                x1, y1 = cx + side * (44 + offset), top + 64 + offset
                out.append(f'<line x1="{x0:.1f}" y1="{y0:.1f}" x2="{x1:.1f}" y2="{y1:.1f}" stroke="{a}" '
                           f'stroke-width="3" stroke-linecap="round" opacity="{0.9 - offset / 30:.2f}"/>')
    palm_y = top + 0.78 * length
    out.append(f'<path d="M {cx - 11:.1f} {palm_y - 8:.1f} L {cx:.1f} {palm_y + 8:.1f} L {cx + 11:.1f} {palm_y - 8:.1f}" '
               f'fill="none" stroke="{a}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')
    out.append(f'<path d="{outline}" fill="url(#{stem}-shine)"/>')
    out.append("</g>")
    out.append(f'<path d="{outline}" fill="none" stroke="#5a6272" stroke-width="1.5" opacity="0.8"/>')
    # Wheel in its slot, DPI button with its light.
    out.append(f'<rect x="{wheel_x - 12:.1f}" y="{wheel_y - 27:.1f}" width="24" height="54" rx="11" fill="#08090b"/>')
    out.append(f'<rect x="{wheel_x - 8:.1f}" y="{wheel_y - 22:.1f}" width="16" height="44" rx="8" fill="#4a505c"/>')
    for i in range(-3, 4):
        out.append(f'<line x1="{wheel_x - 6:.1f}" y1="{wheel_y + i * 6:.1f}" x2="{wheel_x + 6:.1f}" '
                   f'y2="{wheel_y + i * 6:.1f}" stroke="#2a2e35" stroke-width="2"/>')
    out.append(f'<rect x="{wheel_x - 8:.1f}" y="{wheel_y - 22:.1f}" width="16" height="44" rx="8" fill="none" '
               f'stroke="{a}" stroke-width="1.5" opacity="0.8"/>')
    out.append(f'<rect x="{cx - 8:.1f}" y="{dpi_y - 13:.1f}" width="16" height="26" rx="5" fill="#23262d" '
               f'stroke="#0a0b0e" stroke-width="2"/>')
    out.append(f'<circle cx="{cx:.1f}" cy="{dpi_y:.1f}" r="3.5" fill="{a}"/>')
    out.append(f'<circle cx="{cx:.1f}" cy="{dpi_y:.1f}" r="7" fill="{a}" opacity="0.35" filter="url(#{stem}-glow)"/>')
    # Side buttons on the left edge.
    for key in (FORWARD, BACK, SIDE3):
        if key not in points:
            continue
        x, y = points[key]
        out.append(f'<rect x="{x - 7:.1f}" y="{y - 19:.1f}" width="14" height="38" rx="7" fill="#4a505c" '
                   f'stroke="#0a0b0e" stroke-width="2"/>')
        out.append(f'<rect x="{x - 3:.1f}" y="{y - 13:.1f}" width="3" height="26" rx="1.5" fill="#7b8494"/>')
    return "\n".join(out)


def picture_svg(stem, model, points):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="360" height="420" viewBox="0 0 360 420">\n'
            f'{mouse_group(stem, model, points)}\n</svg>\n')


def list_svg(stem, model, points, width, height):
    # The same mouse, turned a little and scaled to the card, over a soft floor shadow.
    scale = height * 0.92 / 420
    cx = (points[LEFT][0] + points[RIGHT][0]) / 2
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n'
            f'<defs><radialGradient id="floor" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="{model["accent"]}" stop-opacity="0.35"/>'
            f'<stop offset="1" stop-color="{model["accent"]}" stop-opacity="0"/></radialGradient></defs>\n'
            f'<ellipse cx="{width / 2:.1f}" cy="{height * 0.80:.1f}" rx="{width * 0.42:.1f}" '
            f'ry="{height * 0.14:.1f}" fill="url(#floor)"/>\n'
            f'<g transform="translate({width / 2:.1f} {height / 2:.1f}) rotate(-28) scale({scale:.4f}) '
            f'translate({-cx:.1f} -215)">\n{mouse_group(stem + "-list", model, points)}\n</g>\n</svg>\n')


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    data, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    config = ET.parse(os.path.join(data, "config.xml")).getroot()
    for mouse in config.iter("mouse"):
        stem = mouse.get("device_attr")
        if stem not in MODELS:
            sys.exit(f"mouse-artwork: no drawing for the model '{stem}'; add it to MODELS")
        description = ET.parse(os.path.join(data, "device", stem + ".xml")).getroot()
        picture = description.find(".//image_file").get("mouse_img")
        points = key_points(os.path.join(data, "device", stem + ".xml"))
        model = MODELS[stem]
        with open(os.path.join(out, os.path.splitext(picture)[0] + ".svg"), "w") as f:
            f.write(picture_svg(stem, model, points))
        with open(os.path.join(out, os.path.splitext(mouse.get("image"))[0] + ".svg"), "w") as f:
            f.write(list_svg(stem, model, points, LIST_WIDTH, LIST_HEIGHT))


# Size of the device list's pictures.
LIST_WIDTH, LIST_HEIGHT = 240, 180

if __name__ == "__main__":
    main()
