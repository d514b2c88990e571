#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the simulator's pictures and icons and writes them as PNG files.

Pure Python 3 standard library (zlib and struct write the PNG files), so that
it runs on any machine that builds the project.  Every image is drawn from
one description of the design: a scene of layers, each a coverage test and a
colour, sampled on a grid of sub-pixels (anti-aliasing by supersampling).
The scalable icon is written as SVG from the same geometry and colours.

    python3 resources/artwork/make_artwork.py   # from anywhere

Outputs, beside this script:
    jup.png        JUP, Jupiter, 15 x 14, 24-bit, on a near-black background
    quorbel.png    QUORBEL, the logo, 46 x 45, 24-bit
    mainicon.png   MAINICON, the program's icon, 32 x 32, 24-bit
    icons/hicolor/<N>x<N>/apps/<APP_ID>.png   desktop icons with alpha
    icons/hicolor/scalable/apps/<APP_ID>.svg  the same design, scalable
    icons/web/jupiter-<N>.png                  the browser page's icons, with alpha
"""

import math
import os
import struct
import zlib

APP_ID = "fr.lycee.JupiterMasse"
HERE = os.path.dirname(os.path.abspath(__file__))
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# The installed browser page's icons (its manifest's, for phones and tablets).
WEB_ICON_SIZES = (192, 512)

# ---------------------------------------------------------------- PNG output


def write_png(path, width, height, pixels, alpha):
    """pixels: rows of (r, g, b, a) with 0-255 components.

    Writes colour type 6 (RGBA) when alpha is true, else colour type 2
    (24-bit RGB).  No ancillary chunks, so the files are byte-for-byte
    reproducible."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter type: none
        for r, g, b, a in row:
            raw += bytes((r, g, b, a) if alpha else (r, g, b))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


# ---------------------------------------------------------------- rendering
# A layer is (covers(x, y) -> bool, colour(x, y) -> (r, g, b, a)), components
# r, g, b in 0-255 and a in 0-1.  Coordinates are in pixels of the image,
# (0, 0) the top-left corner of the top-left pixel.


def render(width, height, layers, samples):
    """Composites the layers, bottom first, at samples x samples sub-pixels
    per pixel; returns rows of (r, g, b, a) 0-255 (straight alpha)."""
    rows = []
    offsets = [(i + 0.5) / samples for i in range(samples)]
    count = samples * samples
    for py in range(height):
        row = []
        for px in range(width):
            # Accumulate premultiplied colour so that partly covered edges of
            # a transparent background do not darken.
            acc_r = acc_g = acc_b = acc_a = 0.0
            for oy in offsets:
                y = py + oy
                for ox in offsets:
                    x = px + ox
                    r = g = b = a = 0.0
                    for covers, colour in layers:
                        if covers(x, y):
                            lr, lg, lb, la = colour(x, y)
                            r = lr * la + r * (1 - la)
                            g = lg * la + g * (1 - la)
                            b = lb * la + b * (1 - la)
                            a = la + a * (1 - la)
                    acc_r += r
                    acc_g += g
                    acc_b += b
                    acc_a += a
            if acc_a > 0:
                pixel = (
                    round(min(255.0, acc_r / acc_a)),
                    round(min(255.0, acc_g / acc_a)),
                    round(min(255.0, acc_b / acc_a)),
                    round(255 * acc_a / count),
                )
            else:
                pixel = (0, 0, 0, 0)
            row.append(pixel)
        rows.append(row)
    return rows


def everywhere(_x, _y):
    return True


def solid(rgb, alpha=1.0):
    return lambda _x, _y: (rgb[0], rgb[1], rgb[2], alpha)


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


# ---------------------------------------------------------------- the design
# Jupiter's palette: a creamy disc, brown-orange belts, greyish polar regions.
# Bands are (top, bottom, colour) in the planet's own frame, y from -1 (north
# pole, up) to +1 (south pole), in units of the polar radius.
CREAM = (238, 224, 194)
BANDS = (
    (-1.00, -0.64, (172, 154, 130)),  # north polar region
    (-0.58, -0.46, (200, 164, 126)),  # north temperate belt
    (-0.36, -0.10, (170, 106, 66)),  # north equatorial belt
    (-0.10, 0.10, (246, 237, 214)),  # equatorial zone
    (0.10, 0.34, (186, 120, 76)),  # south equatorial belt
    (0.46, 0.56, (200, 164, 126)),  # south temperate belt
    (0.64, 1.00, (172, 154, 130)),  # south polar region
)
# The Great Red Spot, an ellipse in the same frame: centre x, y, radii.
RED_SPOT = (0.36, 0.40, 0.20, 0.10)
RED_SPOT_COLOUR = (204, 104, 72)
OBLATENESS = 0.935  # polar radius / equatorial radius
LIMB_DARKENING = 0.45  # opacity of black at the limb; it grows as r**3
LIMB_POWER = 3

SPACE_INNER = (30, 40, 80)  # icon tile, radial gradient centre
SPACE_OUTER = (6, 8, 22)  # icon tile, edge
MOON_GLOW = (150, 196, 255)  # halo around the satellites
MOON = (255, 255, 255)
NEAR_BLACK = (8, 8, 12)  # JUP's background


def limb_opacity(r):
    return LIMB_DARKENING * r**LIMB_POWER


def planet_layers(cx, cy, radius, tilt_deg):
    """Jupiter's disc, equatorial radius `radius`, centre (cx, cy), its
    equator turned by tilt_deg (counter-clockwise on the screen)."""
    c, s = math.cos(math.radians(tilt_deg)), math.sin(math.radians(tilt_deg))
    polar = radius * OBLATENESS

    def local(x, y):
        dx, dy = x - cx, y - cy
        # Rotate the screen offset into the planet's frame (y down).
        return (dx * c - dy * s) / radius, (dx * s + dy * c) / polar

    def covers(x, y):
        u, v = local(x, y)
        return u * u + v * v <= 1.0

    def colour(x, y):
        u, v = local(x, y)
        rgb = CREAM
        for top, bottom, band in BANDS:
            if top <= v < bottom:
                rgb = band
        sx, sy, rx, ry = RED_SPOT
        if ((u - sx) / rx) ** 2 + ((v - sy) / ry) ** 2 <= 1.0:
            rgb = RED_SPOT_COLOUR
        r = min(1.0, math.sqrt(u * u + v * v))
        dark = limb_opacity(r)
        return (rgb[0] * (1 - dark), rgb[1] * (1 - dark), rgb[2] * (1 - dark), 1.0)

    return [(covers, colour)]


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rounded_rect(x0, y0, x1, y1, radius):
    def covers(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        nx = min(max(x, x0 + radius), x1 - radius)
        ny = min(max(y, y0 + radius), y1 - radius)
        return (x - nx) ** 2 + (y - ny) ** 2 <= radius * radius

    return covers


def segment(x0, y0, x1, y1, width):
    """A stroke with round caps from (x0, y0) to (x1, y1)."""
    lx, ly = x1 - x0, y1 - y0
    length2 = lx * lx + ly * ly

    def covers(x, y):
        t = max(0.0, min(1.0, ((x - x0) * lx + (y - y0) * ly) / length2))
        return (x - x0 - t * lx) ** 2 + (y - y0 - t * ly) ** 2 <= (width / 2) ** 2

    return covers


# ---------------------------------------------------------------- JUP


def draw_jup():
    """15 x 14: the disc fills the picture (7 pixels to Jupiter's equatorial
    radius, the field's scale), centred on column 7 so that its centre stands
    at JupiterX when the window puts the picture's left edge at JupiterX - 7."""
    layers = [(everywhere, solid(NEAR_BLACK))]
    layers += planet_layers(7.5, 7.0, 7.0, 0.0)
    return render(15, 14, layers, 16)


# ---------------------------------------------------------------- the icon
# What a small telescope shows of Jupiter, as the simulator does: the banded
# disc with its satellites strung along the line of its equator.  Geometry in
# units of the icon's side (0 to 1).
ICON_PLANET = (0.50, 0.50, 0.235)  # centre x, y, equatorial radius
ICON_TILT = 14.0  # degrees; the equator and the satellites rise to the right
# Satellites: distance from the planet's centre along the equator (negative
# to the left), radius.  Below 32 pixels two satellites only, so that each
# still stands apart from its neighbour and from the tile's edge.
ICON_MOONS = ((-0.435, 0.040), (-0.315, 0.033), (0.355, 0.048))
ICON_MOONS_SMALL = ((-0.365, 0.060), (0.355, 0.060))
ICON_SMALL = 32  # sizes below this use ICON_MOONS_SMALL
ICON_MOON_GLOW = 2.0  # radius of a satellite's halo / its own radius
ICON_TILE_MARGIN = 0.035  # hicolor tiles only, with alpha around them
ICON_TILE_RADIUS = 0.19


def icon_moons(size):
    """Satellite discs in pixels, (x, y, radius)."""
    k = float(size)
    c, s = math.cos(math.radians(ICON_TILT)), math.sin(math.radians(ICON_TILT))
    px, py = ICON_PLANET[0] * k, ICON_PLANET[1] * k
    moons = ICON_MOONS_SMALL if size < ICON_SMALL else ICON_MOONS
    return [(px + d * k * c, py - d * k * s, r * k) for d, r in moons]


def glow_opacity(t):
    """Opacity of a satellite's halo at t = distance / halo radius (0-1)."""
    return 0.45 * (1.0 - t) ** 2


def icon_layers(size, tile):
    """tile: True for the hicolor icons (a rounded tile on transparency),
    False for MAINICON (24-bit, the tile fills the square)."""
    k = float(size)
    if tile:
        m = ICON_TILE_MARGIN * k
        background = rounded_rect(m, m, k - m, k - m, ICON_TILE_RADIUS * k)
        reach = (0.5 - ICON_TILE_MARGIN) * k
    else:
        background = everywhere
        reach = 0.5 * k

    def space(x, y):
        r = math.hypot(x - 0.42 * k, y - 0.36 * k) / (1.2 * reach)
        return mix(SPACE_INNER, SPACE_OUTER, r) + (1.0,)

    layers = [(background, space)]
    px, py, pr = (v * k for v in ICON_PLANET)
    layers += planet_layers(px, py, pr, ICON_TILT)
    for x, y, r in icon_moons(size):
        if size >= ICON_SMALL:
            halo = r * ICON_MOON_GLOW
            layers.append(
                (
                    disc(x, y, halo),
                    lambda u, v, x=x, y=y, halo=halo: MOON_GLOW + (glow_opacity(math.hypot(u - x, v - y) / halo),),
                )
            )
        layers.append((disc(x, y, r), solid(MOON)))
    return layers


def draw_icon(size, tile):
    samples = 16 if size <= 32 else (8 if size <= 64 else 4)
    return render(size, size, icon_layers(size, tile), samples)


def icon_svg():
    """The icon's design at 256 units, with the same geometry and colours as
    the raster icons."""
    k = 256.0
    m = ICON_TILE_MARGIN * k
    tile_r = ICON_TILE_RADIUS * k
    reach = (0.5 - ICON_TILE_MARGIN) * k
    px, py, pr = (v * k for v in ICON_PLANET)
    polar = pr * OBLATENESS

    def rgb(c):
        return "#%02x%02x%02x" % tuple(round(v) for v in c)

    # Limb darkening: black whose opacity grows as r**3 towards the limb,
    # sampled into gradient stops.
    limb_stops = "\n".join(
        '      <stop offset="%.2f" stop-color="#000" stop-opacity="%.4f"/>' % (t, limb_opacity(t))
        for t in [i / 10 for i in range(11)]
    )
    bands = "\n".join(
        '      <rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" fill="%s"/>'
        % (-pr, top * polar, 2 * pr, (bottom - top) * polar, rgb(colour))
        for top, bottom, colour in BANDS
    )
    sx, sy, srx, sry = RED_SPOT
    glow_stops = "\n".join(
        '      <stop offset="%.2f" stop-color="%s" stop-opacity="%.4f"/>' % (t, rgb(MOON_GLOW), glow_opacity(t))
        for t in [i / 10 for i in range(11)]
    )
    moons = "\n".join(
        '  <circle cx="%.2f" cy="%.2f" r="%.2f" fill="url(#glow)"/>\n'
        '  <circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s"/>'
        % (x, y, ICON_MOON_GLOW * r, x, y, r, rgb(MOON))
        for x, y, r in icon_moons(256)
    )
    gx, gy = 0.42 * k, 0.36 * k
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- Generated by resources/artwork/make_artwork.py: the design of MAINICON. -->
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <radialGradient id="space" gradientUnits="userSpaceOnUse" cx="{gx:.2f}" cy="{gy:.2f}" r="{1.2 * reach:.2f}">
      <stop offset="0" stop-color="{rgb(SPACE_INNER)}"/>
      <stop offset="1" stop-color="{rgb(SPACE_OUTER)}"/>
    </radialGradient>
    <radialGradient id="limb" cx="0.5" cy="0.5" r="0.5">
{limb_stops}
    </radialGradient>
    <radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">
{glow_stops}
    </radialGradient>
    <clipPath id="disc">
      <ellipse cx="0" cy="0" rx="{pr:.2f}" ry="{polar:.2f}"/>
    </clipPath>
  </defs>
  <rect x="{m:.2f}" y="{m:.2f}" width="{k - 2 * m:.2f}" height="{k - 2 * m:.2f}" rx="{tile_r:.2f}" fill="url(#space)"/>
  <g transform="translate({px:.2f} {py:.2f}) rotate({-ICON_TILT:.2f})">
    <g clip-path="url(#disc)">
      <rect x="{-pr:.2f}" y="{-polar:.2f}" width="{2 * pr:.2f}" height="{2 * polar:.2f}" fill="{rgb(CREAM)}"/>
{bands}
      <ellipse cx="{sx * pr:.2f}" cy="{sy * polar:.2f}" rx="{srx * pr:.2f}" ry="{sry * polar:.2f}" fill="{rgb(RED_SPOT_COLOUR)}"/>
      <ellipse cx="0" cy="0" rx="{pr:.2f}" ry="{polar:.2f}" fill="url(#limb)"/>
    </g>
  </g>
{moons}
</svg>
"""


# ---------------------------------------------------------------- QUORBEL


def draw_quorbel():
    """46 x 45; the window shows its first 45 columns, so the design is
    centred on those and the last column only continues the background.

    An orbit ring with a tail reads as the letter Q; a small banded planet
    stands at its centre and a satellite rides on the ring."""
    width, height = 46, 45
    cx, cy, ring_r, ring_w = 22.5, 21.5, 13.6, 2.6
    gold = (246, 198, 96)

    def sky(_x, y):
        return mix((28, 46, 100), (8, 14, 40), y / height) + (1.0,)

    def ring(x, y):
        return abs(math.hypot(x - cx, y - cy) - ring_r) <= ring_w / 2

    tail_angle = math.radians(45.0)
    t0 = (cx + (ring_r - 4.0) * math.cos(tail_angle), cy + (ring_r - 4.0) * math.sin(tail_angle))
    t1 = (cx + (ring_r + 7.2) * math.cos(tail_angle), cy + (ring_r + 7.2) * math.sin(tail_angle))
    moon_angle = math.radians(212.0)
    mx, my = cx + ring_r * math.cos(moon_angle), cy + ring_r * math.sin(moon_angle)
    layers = [(everywhere, sky)]
    for sx, sy, sr in ((6.5, 6.5, 0.5), (39.5, 8.5, 0.5), (7.5, 38.5, 0.5), (41.5, 25.5, 0.45)):
        layers.append((disc(sx, sy, sr), solid((220, 228, 255), 0.9)))
    layers.append((ring, solid(gold)))
    layers.append((segment(t0[0], t0[1], t1[0], t1[1], 3.2), solid(gold)))
    # A dark halo cuts the ring around the satellite so that it stands apart.
    layers.append((disc(mx, my, 3.3), sky))
    layers.append((disc(mx, my, 2.1), solid(MOON)))
    layers += planet_layers(cx, cy, 6.6, 0.0)
    return render(width, height, layers, 16)


# ---------------------------------------------------------------- main


def main():
    write_png(os.path.join(HERE, "jup.png"), 15, 14, draw_jup(), alpha=False)
    write_png(os.path.join(HERE, "quorbel.png"), 46, 45, draw_quorbel(), alpha=False)
    write_png(os.path.join(HERE, "mainicon.png"), 32, 32, draw_icon(32, tile=False), alpha=False)
    for size in ICON_SIZES:
        folder = os.path.join(HERE, "icons", "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, APP_ID + ".png"), size, size, draw_icon(size, tile=True), alpha=True)
    folder = os.path.join(HERE, "icons", "web")
    os.makedirs(folder, exist_ok=True)
    for size in WEB_ICON_SIZES:
        write_png(os.path.join(folder, "jupiter-%d.png" % size), size, size, draw_icon(size, tile=True), alpha=True)
    folder = os.path.join(HERE, "icons", "hicolor", "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, APP_ID + ".svg"), "w", encoding="utf-8") as f:
        f.write(icon_svg())


if __name__ == "__main__":
    main()
