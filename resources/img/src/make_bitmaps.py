#!/usr/bin/python3
"""Draws the editor's fifteen bitmaps, at the macOS size (1x) and the Windows size (2x).

Everything is drawn in macOS pixels and scaled, so both sets are the same picture. The layout
positions below are the editor's (knob positions, the preset bar); the labels on the panel and
the frames of each knob strip follow them.

Usage: make_bitmaps.py OUTPUT_FOLDER   (writes OUTPUT_FOLDER/1x and OUTPUT_FOLDER/2x)
Needs Debian's python3-cairo and the fonts-liberation2 and fonts-dejavu-core faces.
"""

import math
import os
import random
import sys

import cairo

FRAMES = 29
# The knob's travel: from 135 degrees left of straight up to 135 degrees right of it.
TRAVEL_DEGREES = 270.0

SANS = "Liberation Sans"

# Colours: a dark, warm panel and ember accents.
BG_TOP = (0.085, 0.070, 0.062)
BG_BOTTOM = (0.045, 0.036, 0.032)
PANEL_TOP = (0.135, 0.115, 0.104)
PANEL_BOTTOM = (0.092, 0.078, 0.070)
EDGE = (0.25, 0.205, 0.18)
TEXT = (0.86, 0.80, 0.74)
TEXT_DIM = (0.55, 0.49, 0.44)
EMBER = (1.0, 0.42, 0.10)
EMBER_HOT = (1.0, 0.72, 0.30)
EMBER_DEEP = (0.85, 0.20, 0.05)

# Where the editor puts things (macOS pixels).
PANEL_ORIGIN = (25, 80)
PANEL_SIZE = (450, 360)
BIG_KNOB = 80
SMALL_KNOB = (50, 40)
# Knob positions in the editor, with the label written on the panel under each.
KNOB_LABELS = [
    ((210, 105), BIG_KNOB, BIG_KNOB, "ENERGY"),
    ((55, 223), BIG_KNOB, BIG_KNOB, "JET TYPE"),
    ((210, 223), BIG_KNOB, BIG_KNOB, "JET VELOCITY"),
    ((365, 223), BIG_KNOB, BIG_KNOB, "MASS SPREAD"),
    ((210, 341), BIG_KNOB, BIG_KNOB, "SOUNDFIELD"),
    ((321, 370), SMALL_KNOB[0], SMALL_KNOB[1], "FADE"),
    ((395, 370), SMALL_KNOB[0], SMALL_KNOB[1], "VOLUME"),
]
NAME_BAR = (60, 40, 440, 65)


# ---- drawing helpers -------------------------------------------------------------------------


def surface(width, height, scale):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, width * scale, height * scale)
    cr = cairo.Context(s)
    cr.scale(scale, scale)
    return s, cr


def rounded_rect(cr, x, y, w, h, r):
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def vertical_gradient(y0, y1, top, bottom, alpha=1.0):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, *top, alpha)
    g.add_color_stop_rgba(1, *bottom, alpha)
    return g


def spaced_text(cr, text, x, y, size, colour, spacing=0.0, bold=True, align="centre", alpha=1.0):
    """Text with letter spacing; x is the centre, the left or the right edge by align."""
    cr.select_font_face(SANS, cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(size)
    advances = [cr.text_extents(c).x_advance for c in text]
    width = sum(advances) + spacing * (len(text) - 1)
    if align == "centre":
        x -= width / 2
    elif align == "right":
        x -= width
    cr.set_source_rgba(*colour, alpha)
    for c, advance in zip(text, advances):
        cr.move_to(x, y)
        cr.show_text(c)
        x += advance + spacing
    return width


def glow_dot(cr, x, y, radius, colour, alpha):
    g = cairo.RadialGradient(x, y, 0, x, y, radius)
    g.add_color_stop_rgba(0, *EMBER_HOT, alpha)
    g.add_color_stop_rgba(0.25, *colour, alpha * 0.8)
    g.add_color_stop_rgba(1, *colour, 0)
    cr.set_source(g)
    cr.arc(x, y, radius, 0, 2 * math.pi)
    cr.fill()


def noise_tile(size, seed, strength):
    """A tile of fine grain to lay over flat fills."""
    rng = random.Random(seed)
    tile = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    stride = tile.get_stride()
    data = tile.get_data()
    for y in range(size):
        for x in range(size):
            a = int(rng.random() * strength)
            v = 255 if rng.random() < 0.5 else 0
            p = y * stride + x * 4
            # Premultiplied BGRA.
            pv = v * a // 255
            data[p:p + 4] = bytes((pv, pv, pv, a))
    tile.mark_dirty()
    return tile


def grain(cr, x, y, w, h, seed, strength=14):
    pattern = cairo.SurfacePattern(noise_tile(128, seed, strength))
    pattern.set_extend(cairo.EXTEND_REPEAT)
    # The grain stays one device pixel fine at every scale.
    m = cairo.Matrix()
    m.scale(cr.get_matrix().xx, cr.get_matrix().yy)
    pattern.set_matrix(m)
    cr.save()
    cr.rectangle(x, y, w, h)
    cr.clip()
    cr.set_source(pattern)
    cr.paint()
    cr.restore()


def screw(cr, x, y):
    g = cairo.RadialGradient(x - 1, y - 1, 0, x, y, 4)
    g.add_color_stop_rgb(0, 0.42, 0.38, 0.35)
    g.add_color_stop_rgb(1, 0.16, 0.14, 0.13)
    cr.set_source(g)
    cr.arc(x, y, 3.5, 0, 2 * math.pi)
    cr.fill()
    cr.set_source_rgba(0, 0, 0, 0.7)
    cr.set_line_width(0.9)
    cr.move_to(x - 2.2, y + 1.2)
    cr.line_to(x + 2.2, y - 1.2)
    cr.stroke()


def flame_path(cr, cx, base, height, width):
    """A flame of two tongues, its base centred at (cx, base)."""
    h, w = height, width
    cr.move_to(cx, base)
    cr.curve_to(cx - w * 0.55, base, cx - w * 0.62, base - h * 0.38, cx - w * 0.30, base - h * 0.62)
    cr.curve_to(cx - w * 0.18, base - h * 0.76, cx - w * 0.16, base - h * 0.88, cx - w * 0.20, base - h)
    cr.curve_to(cx + w * 0.22, base - h * 0.80, cx + w * 0.08, base - h * 0.56, cx + w * 0.20, base - h * 0.46)
    cr.curve_to(cx + w * 0.26, base - h * 0.58, cx + w * 0.34, base - h * 0.62, cx + w * 0.36, base - h * 0.74)
    cr.curve_to(cx + w * 0.66, base - h * 0.42, cx + w * 0.55, base, cx, base)
    cr.close_path()


def flame(cr, cx, base, height, width):
    flame_path(cr, cx, base, height, width)
    g = cairo.LinearGradient(0, base, 0, base - height)
    g.add_color_stop_rgb(0, *EMBER_DEEP)
    g.add_color_stop_rgb(0.55, *EMBER)
    g.add_color_stop_rgb(1, *EMBER_HOT)
    cr.set_source(g)
    cr.fill()
    flame_path(cr, cx, base - height * 0.04, height * 0.5, width * 0.45)
    cr.set_source_rgba(1.0, 0.9, 0.6, 0.85)
    cr.fill()


# ---- the bitmaps ------------------------------------------------------------------------------


def background(scale):
    s, cr = surface(1000, 1000, scale)
    cr.set_source(vertical_gradient(0, 480, BG_TOP, BG_BOTTOM))
    cr.paint()
    # Brushed lines and grain, barely visible, where the editor shows the background.
    rng = random.Random(7)
    for _ in range(130):
        y = rng.uniform(0, 480)
        cr.set_source_rgba(1, 1, 1, rng.uniform(0.006, 0.018))
        cr.set_line_width(rng.uniform(0.4, 1.1))
        cr.move_to(0, y)
        cr.line_to(500, y + rng.uniform(-2, 2))
        cr.stroke()
    grain(cr, 0, 0, 500, 480, seed=3)
    # The preset bar's bed: a recessed rail under the arrows, the name and the buttons.
    rounded_rect(cr, 0.5, 37.5, 499, 31, 4)
    cr.set_source_rgba(0, 0, 0, 0.45)
    cr.fill()
    rounded_rect(cr, 0.5, 37.5, 499, 31, 4)
    cr.set_source_rgba(1, 1, 1, 0.05)
    cr.set_line_width(1)
    cr.stroke()
    # The name display: a warm glass behind the darkened strip of the name bar.
    l, t, r, b = NAME_BAR
    g = cairo.LinearGradient(0, t, 0, b)
    g.add_color_stop_rgb(0, 0.22, 0.12, 0.07)
    g.add_color_stop_rgb(1, 0.12, 0.07, 0.05)
    cr.rectangle(l, t, r - l, b - t)
    cr.set_source(g)
    cr.fill()
    cr.rectangle(l + 0.5, t + 0.5, r - l - 1, b - t - 1)
    cr.set_source_rgba(*EMBER, 0.35)
    cr.set_line_width(1)
    cr.stroke()
    return s


def mask(scale):
    """The red mask: ember light rising from below, sparks at the edges, a dark vignette."""
    s, cr = surface(500, 500, scale)
    g = cairo.RadialGradient(250, 560, 40, 250, 560, 430)
    g.add_color_stop_rgba(0, *EMBER, 0.42)
    g.add_color_stop_rgba(0.45, *EMBER_DEEP, 0.16)
    g.add_color_stop_rgba(1, *EMBER_DEEP, 0)
    cr.set_source(g)
    cr.paint()
    v = cairo.RadialGradient(250, 240, 180, 250, 240, 420)
    v.add_color_stop_rgba(0, 0, 0, 0, 0)
    v.add_color_stop_rgba(1, 0, 0, 0, 0.55)
    cr.set_source(v)
    cr.paint()
    rng = random.Random(11)
    for _ in range(70):
        side = rng.random()
        if side < 0.35:
            x = rng.uniform(2, 23)
        elif side < 0.7:
            x = rng.uniform(477, 498)
        else:
            x = rng.uniform(10, 490)
        y = rng.uniform(250, 478) if side < 0.7 else rng.uniform(442, 480)
        rise = (480 - y) / 230.0
        glow_dot(cr, x, y, rng.uniform(1.2, 3.2), EMBER, max(0.15, 0.9 - rise * 0.7))
    return s


def header(scale):
    s, cr = surface(500, 30, scale)
    cr.set_source(vertical_gradient(0, 30, (0.16, 0.135, 0.12), (0.085, 0.07, 0.064)))
    cr.paint()
    grain(cr, 0, 0, 500, 30, seed=5, strength=10)
    cr.set_source_rgba(1, 1, 1, 0.07)
    cr.rectangle(0, 0, 500, 1)
    cr.fill()
    # An ember seam along the bottom edge.
    g = cairo.LinearGradient(0, 0, 500, 0)
    g.add_color_stop_rgba(0, *EMBER, 0.0)
    g.add_color_stop_rgba(0.5, *EMBER, 0.95)
    g.add_color_stop_rgba(1, *EMBER, 0.0)
    cr.set_source(g)
    cr.rectangle(0, 28.5, 500, 1.5)
    cr.fill()
    flame(cr, 17, 23, 15, 11)
    spaced_text(cr, "VANTOREL", 29, 21, 15, TEXT, spacing=2.2, align="left")
    spaced_text(cr, "TAVO AUDIO", 486, 19.5, 8, TEXT_DIM, spacing=1.8, align="right")
    return s


def panel(scale):
    w, h = PANEL_SIZE
    ox, oy = PANEL_ORIGIN
    s, cr = surface(w, h, scale)
    rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, 10)
    cr.set_source(vertical_gradient(0, h, PANEL_TOP, PANEL_BOTTOM))
    cr.fill_preserve()
    cr.save()
    cr.clip()
    grain(cr, 0, 0, w, h, seed=9, strength=12)
    # Heat rising behind the fuel row.
    g = cairo.RadialGradient(w / 2, 190, 10, w / 2, 190, 260)
    g.add_color_stop_rgba(0, *EMBER_DEEP, 0.10)
    g.add_color_stop_rgba(1, *EMBER_DEEP, 0)
    cr.set_source(g)
    cr.paint()
    cr.restore()
    rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, 10)
    cr.set_source_rgb(*EDGE)
    cr.set_line_width(1)
    cr.stroke()
    rounded_rect(cr, 1.5, 1.5, w - 3, h - 3, 9)
    cr.set_source_rgba(1, 1, 1, 0.04)
    cr.stroke()
    for x, y in ((10, 10), (w - 10, 10), (10, h - 10), (w - 10, h - 10)):
        screw(cr, x, y)

    # Wells under the knobs, and each knob's name under it.
    for (kx, ky), kw, kh, label in KNOB_LABELS:
        cx, cy = kx - ox + kw / 2, ky - oy + kh / 2
        radius = min(kw, kh) / 2 - 1
        well = cairo.RadialGradient(cx, cy, radius * 0.6, cx, cy, radius + 4)
        well.add_color_stop_rgba(0, 0, 0, 0, 0.35)
        well.add_color_stop_rgba(1, 0, 0, 0, 0)
        cr.set_source(well)
        cr.arc(cx, cy, radius + 4, 0, 2 * math.pi)
        cr.fill()
        spaced_text(cr, label, cx, ky - oy + kh + 11, 9, TEXT, spacing=1.0)

    # Section rules: the system energy on top, the fuel in the middle, the sound at the bottom.
    def rule(y, title):
        tw = spaced_text(cr, title, w / 2, y + 2.9, 8, EMBER, spacing=1.8)
        for x0, x1 in ((22, w / 2 - tw / 2 - 8), (w / 2 + tw / 2 + 8, w - 22)):
            g = cairo.LinearGradient(x0, 0, x1, 0)
            near_text_left = x0 > w / 2
            g.add_color_stop_rgba(0, *EMBER, 0.55 if near_text_left else 0.0)
            g.add_color_stop_rgba(1, *EMBER, 0.0 if near_text_left else 0.55)
            cr.set_source(g)
            cr.rectangle(x0, y, x1 - x0, 1)
            cr.fill()

    rule(14, "SYSTEM")
    rule(130, "FUEL")
    rule(250, "SOUND")

    # The emblem in the free corner beside the soundfield knob: a flame in an ember ring.
    ex, ey, er = 62, 305, 30
    halo = cairo.RadialGradient(ex, ey, er * 0.4, ex, ey, er + 10)
    halo.add_color_stop_rgba(0, *EMBER_DEEP, 0.22)
    halo.add_color_stop_rgba(1, *EMBER_DEEP, 0)
    cr.set_source(halo)
    cr.arc(ex, ey, er + 10, 0, 2 * math.pi)
    cr.fill()
    cr.set_source_rgba(*EMBER, 0.6)
    cr.set_line_width(1.2)
    cr.arc(ex, ey, er, 0, 2 * math.pi)
    cr.stroke()
    flame(cr, ex, ey + er * 0.62, er * 1.3, er * 1.0)
    spaced_text(cr, "FIRE &", 103, 298, 9.5, TEXT, spacing=1.0, align="left")
    spaced_text(cr, "COMBUSTION", 103, 310.5, 9.5, TEXT, spacing=1.0, align="left")
    spaced_text(cr, "SYNTHESIZER", 103, 322, 7.5, TEXT_DIM, spacing=1.2, align="left")
    return s


def knob_frame(cr, cx, cy, value, body_radius, ring_radius, ring_width, accent, cap):
    """One frame of a knob at value 0..1: the travel ring lit up to the value, the body, the
    pointer."""
    start = math.radians(-90 - TRAVEL_DEGREES / 2)
    angle = start + math.radians(TRAVEL_DEGREES) * value
    end = start + math.radians(TRAVEL_DEGREES)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_width(ring_width)
    cr.set_source_rgba(0, 0, 0, 0.55)
    cr.arc(cx, cy, ring_radius, start, end)
    cr.stroke()
    cr.set_line_width(ring_width * 0.55)
    cr.set_source_rgba(1, 1, 1, 0.06)
    cr.arc(cx, cy, ring_radius, start, end)
    cr.stroke()
    if value > 0:
        cr.set_line_width(ring_width * 2.2)
        cr.set_source_rgba(*accent, 0.22)
        cr.arc(cx, cy, ring_radius, start, angle)
        cr.stroke()
        g = cairo.LinearGradient(cx - ring_radius, cy + ring_radius, cx + ring_radius, cy - ring_radius)
        g.add_color_stop_rgb(0, *EMBER_DEEP)
        g.add_color_stop_rgb(1, *accent)
        cr.set_line_width(ring_width)
        cr.set_source(g)
        cr.arc(cx, cy, ring_radius, start, angle)
        cr.stroke()
    # Shadow, then the knurled body and its cap.
    for i in range(6):
        cr.set_source_rgba(0, 0, 0, 0.09)
        cr.arc(cx, cy + 1.5, body_radius + 2.5 - i * 0.5, 0, 2 * math.pi)
        cr.fill()
    body = cairo.RadialGradient(cx - body_radius * 0.3, cy - body_radius * 0.45, 0, cx, cy,
                                body_radius)
    body.add_color_stop_rgb(0, *cap[0])
    body.add_color_stop_rgb(1, *cap[1])
    cr.set_source(body)
    cr.arc(cx, cy, body_radius, 0, 2 * math.pi)
    cr.fill()
    notches = 40
    cr.set_line_width(max(0.6, body_radius * 0.035))
    for i in range(notches):
        a = angle + 2 * math.pi * i / notches
        cr.set_source_rgba(0, 0, 0, 0.35)
        cr.move_to(cx + math.cos(a) * body_radius * 0.86, cy + math.sin(a) * body_radius * 0.86)
        cr.line_to(cx + math.cos(a) * body_radius * 0.99, cy + math.sin(a) * body_radius * 0.99)
        cr.stroke()
    cr.set_source_rgba(0, 0, 0, 0.8)
    cr.set_line_width(1)
    cr.arc(cx, cy, body_radius - 0.5, 0, 2 * math.pi)
    cr.stroke()
    inner = body_radius * 0.76
    top = cairo.LinearGradient(cx, cy - inner, cx, cy + inner)
    top.add_color_stop_rgb(0, *[min(1, c * 1.25) for c in cap[0]])
    top.add_color_stop_rgb(1, *cap[1])
    cr.set_source(top)
    cr.arc(cx, cy, inner, 0, 2 * math.pi)
    cr.fill()
    cr.set_source_rgba(1, 1, 1, 0.12)
    cr.set_line_width(0.8)
    cr.arc(cx, cy, inner - 0.4, math.radians(200), math.radians(340))
    cr.stroke()
    # The pointer, glowing.
    x0, y0 = cx + math.cos(angle) * inner * 0.25, cy + math.sin(angle) * inner * 0.25
    x1, y1 = cx + math.cos(angle) * inner * 0.95, cy + math.sin(angle) * inner * 0.95
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_width(max(2.0, body_radius * 0.2))
    cr.set_source_rgba(*accent, 0.3)
    cr.move_to(x0, y0)
    cr.line_to(x1, y1)
    cr.stroke()
    cr.set_line_width(max(1.4, body_radius * 0.09))
    cr.set_source_rgb(1.0, 0.93, 0.82)
    cr.move_to(x0, y0)
    cr.line_to(x1, y1)
    cr.stroke()


DARK_CAP = ((0.36, 0.32, 0.30), (0.09, 0.08, 0.075))
RED_CAP = ((0.92, 0.36, 0.16), (0.36, 0.07, 0.03))


def knob_strip(scale, frame_w, frame_h, accent, cap, body, ring, ring_width):
    s, cr = surface(frame_w, frame_h * FRAMES, scale)
    for f in range(FRAMES):
        cr.save()
        cr.rectangle(0, f * frame_h, frame_w, frame_h)
        cr.clip()
        knob_frame(cr, frame_w / 2, f * frame_h + frame_h / 2, f / (FRAMES - 1), body, ring,
                   ring_width, accent, cap)
        cr.restore()
    return s


def big_knob(scale, accent):
    return knob_strip(scale, BIG_KNOB, BIG_KNOB, accent, DARK_CAP, 22, 33, 4)


def red_knob(scale):
    w, h = SMALL_KNOB
    return knob_strip(scale, w, h, EMBER_HOT, RED_CAP, 11.5, 16.5, 2.6)


def button(scale, w, h, draw_face):
    s, cr = surface(w, h, scale)
    rounded_rect(cr, 1, 1, w - 2, h - 2, 4)
    cr.set_source(vertical_gradient(1, h - 1, (0.24, 0.20, 0.18), (0.11, 0.09, 0.08)))
    cr.fill_preserve()
    cr.set_source_rgba(*EMBER, 0.45)
    cr.set_line_width(1)
    cr.stroke()
    rounded_rect(cr, 2, 2, w - 4, h / 2 - 1, 3)
    cr.set_source_rgba(1, 1, 1, 0.05)
    cr.fill()
    draw_face(cr, w, h)
    return s


def chevron(direction):
    def face(cr, w, h):
        cx, cy = w / 2, h / 2
        d = direction * 2.6
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        for width, colour, alpha in ((5.0, EMBER, 0.25), (2.4, EMBER_HOT, 1.0)):
            cr.set_line_width(width)
            cr.set_source_rgba(*colour, alpha)
            cr.move_to(cx - d, cy - 5)
            cr.line_to(cx + d, cy)
            cr.line_to(cx - d, cy + 5)
            cr.stroke()
    return face


def labelled(text):
    def face(cr, w, h):
        spaced_text(cr, text, w / 2, h / 2 + 3.2, 8.5, (0.95, 0.88, 0.80), spacing=0.9)
    return face


BITMAPS = {
    "ta_background_0003.png": background,
    "ta_panel_mask_0001_red.png": mask,
    "ta_panel_header_0002.png": header,
    "ta_panel_vantorel_0001.png": panel,
    "ta_knob_0029.png": lambda s: big_knob(s, EMBER_HOT),
    "ta_knob_0032.png": lambda s: big_knob(s, (1.0, 0.55, 0.22)),
    "ta_knob_0041.png": lambda s: big_knob(s, EMBER),
    "ta_knob_0042.png": lambda s: big_knob(s, EMBER),
    "ta_knob_0043.png": lambda s: big_knob(s, EMBER),
    "ta_knob_0033_red.png": red_knob,
    "ta_knob_0034_red.png": red_knob,
    "ta_button_preset_backward_0001.png": lambda s: button(s, 20, 25, chevron(-1)),
    "ta_button_preset_forward_0001.png": lambda s: button(s, 20, 25, chevron(+1)),
    "ta_button_preset_load_0001.png": lambda s: button(s, 40, 25, labelled("LOAD")),
    "ta_button_preset_save_0001.png": lambda s: button(s, 40, 25, labelled("SAVE")),
}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for scale in (1, 2):
        folder = os.path.join(sys.argv[1], "%dx" % scale)
        os.makedirs(folder, exist_ok=True)
        for name, draw in BITMAPS.items():
            draw(scale).write_to_png(os.path.join(folder, name))


if __name__ == "__main__":
    main()
