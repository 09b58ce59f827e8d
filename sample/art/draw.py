#!/usr/bin/env python3
"""Draws the sample catalogue's pictures as SVG: backgrounds, layered characters, items, posters, language
buttons and the other readers' avatars, all in one flat style on one palette. Run it to remake the drawings in this folder."""
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))

INK = "#16142b"
NIGHT = "#1d2147"
NIGHT2 = "#2b2d63"
PLUM = "#5a3a73"
DUSK = "#c2607d"
CORAL = "#ec7a5c"
SAFFRON = "#f4a640"
MARIGOLD = "#f8d25a"
CREAM = "#fdf1dc"
TEAL = "#2f7e7b"
MINT = "#86cbb8"
SKY = "#7ea6d8"


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')


def lin(id_, stops, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rad(id_, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{id_}">{s}</radialGradient>'


def write(rel, text):
    path = os.path.join(HERE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def stars(rnd, n, w, h, top=0):
    out = []
    for _ in range(n):
        x, y, r = rnd.uniform(0, w), rnd.uniform(top, h), rnd.choice([1.5, 2, 2.5, 3.5])
        out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r}" fill="{CREAM}" opacity="{rnd.uniform(0.4, 0.95):.2f}"/>')
    return "".join(out)


def hills(points, color, base=1920, w=1080):
    d = f"M0 {base} " + " ".join(f"L{x} {y}" for x, y in points) + f" L{w} {base} Z"
    return f'<path d="{d}" fill="{color}"/>'


def lantern(x, y, s, color):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<circle r="70" fill="url(#glow)"/>'
            f'<rect x="-4" y="-46" width="8" height="14" fill="{INK}"/>'
            f'<rect x="-26" y="-34" width="52" height="8" rx="3" fill="{INK}"/>'
            f'<path d="M-26 -26 Q-34 0 -26 26 L26 26 Q34 0 26 -26 Z" fill="{color}"/>'
            f'<path d="M-8 -26 Q-12 0 -8 26 M8 -26 Q12 0 8 26" stroke="{INK}" stroke-opacity="0.25" stroke-width="3" fill="none"/>'
            f'<rect x="-20" y="26" width="40" height="7" rx="3" fill="{INK}"/></g>')


def rain(rnd, n, w=1080, h=1920, opacity=0.35):
    out = []
    for _ in range(n):
        x, y, l = rnd.uniform(-100, w), rnd.uniform(0, h), rnd.uniform(30, 70)
        out.append(f'<line x1="{x:.0f}" y1="{y:.0f}" x2="{x + l * 0.25:.0f}" y2="{y + l:.0f}"/>')
    return f'<g stroke="{SKY}" stroke-width="3" stroke-linecap="round" opacity="{opacity}">{"".join(out)}</g>'


GLOW = rad("glow", [(0, MARIGOLD, 0.75), (0.5, SAFFRON, 0.25), (1, SAFFRON, 0)])


def building(x, w, top, color, windows, rnd, lit=0.5):
    out = [f'<rect x="{x}" y="{top}" width="{w}" height="{1920 - top}" fill="{color}"/>']
    out.append(f'<rect x="{x - 10}" y="{top - 16}" width="{w + 20}" height="18" fill="{INK}" opacity="0.35"/>')
    if windows:
        for wy in range(top + 40, 1500, 110):
            for wx in range(x + 28, x + w - 50, 78):
                on = rnd.random() < lit
                out.append(f'<rect x="{wx}" y="{wy}" width="40" height="60" rx="20" '
                           f'fill="{MARIGOLD if on else INK}" opacity="{0.9 if on else 0.45}"/>')
    return "".join(out)


def bg_market():
    rnd = random.Random(1)
    defs = lin("sky", [(0, NIGHT), (0.55, PLUM), (1, DUSK)]) + GLOW + \
        lin("street", [(0, "#3b2f5c"), (1, INK)]) + lin("shine", [(0, SAFFRON), (1, SAFFRON + "00")])
    b = ['<rect width="1080" height="1920" fill="url(#sky)"/>', stars(rnd, 60, 1080, 700)]
    b.append(hills([(0, 900), (200, 780), (420, 860), (640, 740), (860, 830), (1080, 760)], "#3a2c5f"))
    b.append(building(-20, 300, 820, "#43336b", True, rnd))
    b.append(building(780, 320, 760, "#43336b", True, rnd))
    b.append(building(250, 260, 980, "#4d3b78", True, rnd, 0.6))
    b.append(building(520, 280, 930, "#4d3b78", True, rnd, 0.6))
    # strings of lanterns across the street
    for y0, sag, cols in ((1000, 90, (CORAL, SAFFRON, TEAL, MARIGOLD, DUSK)), (1180, 70, (SAFFRON, TEAL, CORAL, MARIGOLD))):
        b.append(f'<path d="M0 {y0} Q540 {y0 + sag * 2} 1080 {y0}" stroke="{INK}" stroke-width="4" fill="none"/>')
        n = len(cols)
        for i, c in enumerate(cols):
            t = (i + 0.5) / n
            x = 1080 * t
            y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (y0 + sag * 2) + t * t * y0
            b.append(lantern(round(x), round(y + 40), 1.0, c))
    # stalls with striped awnings
    for x, c1, c2 in ((30, CORAL, CREAM), (560, TEAL, CREAM)):
        b.append(f'<rect x="{x}" y="1440" width="490" height="300" fill="#2a2148"/>')
        for i in range(7):
            b.append(f'<path d="M{x + i * 70} 1380 h70 v70 q-35 30 -70 0 Z" fill="{c1 if i % 2 == 0 else c2}"/>')
        b.append(f'<rect x="{x + 20}" y="1560" width="450" height="26" rx="8" fill="{SAFFRON}"/>')
        for j in range(5):
            b.append(f'<circle cx="{x + 70 + j * 85}" cy="1540" r="26" fill="{[MARIGOLD, CORAL, MINT, SAFFRON, DUSK][j]}"/>')
    b.append('<rect y="1740" width="1080" height="180" fill="url(#street)"/>')
    for x in (180, 540, 900):
        b.append(f'<ellipse cx="{x}" cy="1800" rx="120" ry="18" fill="{SAFFRON}" opacity="0.25"/>')
    b.append(rain(rnd, 90))
    return svg(1080, 1920, "\n".join(b), defs)


def bg_rooftop():
    rnd = random.Random(2)
    defs = lin("sky", [(0, PLUM), (0.45, DUSK), (0.8, CORAL), (1, SAFFRON)]) + rad("sun", [(0, MARIGOLD, 1), (0.6, SAFFRON, 0.6), (1, CORAL, 0)])
    b = ['<rect width="1080" height="1920" fill="url(#sky)"/>']
    b.append('<circle cx="760" cy="980" r="260" fill="url(#sun)"/>')
    b.append('<circle cx="760" cy="980" r="110" fill="' + MARIGOLD + '"/>')
    b.append(hills([(0, 1050), (260, 930), (520, 1010), (800, 900), (1080, 990)], "#8c4a73", 1920))
    b.append(hills([(0, 1150), (300, 1080), (600, 1140), (900, 1060), (1080, 1110)], "#6b3d6e", 1920))
    x = -40
    while x < 1080:
        w = rnd.randint(90, 170)
        top = rnd.randint(1120, 1260)
        b.append(f'<rect x="{x}" y="{top}" width="{w}" height="{1920 - top}" fill="#4a2f63"/>')
        if rnd.random() < 0.5:
            b.append(f'<path d="M{x + w / 2 - 22} {top} v-40 a22 22 0 0 1 44 0 v40 z" fill="#4a2f63"/>')
        for wy in range(top + 30, 1500, 70):
            if rnd.random() < 0.4:
                b.append(f'<rect x="{x + w / 2 - 10}" y="{wy}" width="20" height="30" fill="{MARIGOLD}" opacity="0.85"/>')
        x += w + rnd.randint(4, 20)
    # kites
    for kx, ky, c, rot in ((230, 520, TEAL, -12), (480, 330, CORAL, 8), (900, 600, MARIGOLD, -4)):
        b.append(f'<g transform="translate({kx} {ky}) rotate({rot})"><path d="M0 -60 L44 0 L0 70 L-44 0 Z" fill="{c}"/>'
                 f'<path d="M0 -60 L0 70 M-44 0 L44 0" stroke="{INK}" stroke-opacity="0.3" stroke-width="3"/>'
                 f'<path d="M0 70 q20 60 -10 120 q-20 60 10 130" stroke="{CREAM}" stroke-width="3" fill="none"/></g>')
    # rooftop: water tank, clothesline, parapet
    b.append(f'<rect x="70" y="1330" width="200" height="230" rx="24" fill="{TEAL}"/><rect x="70" y="1330" width="200" height="40" rx="20" fill="#3c9490"/>')
    b.append(f'<rect x="90" y="1560" width="20" height="110" fill="{INK}"/><rect x="230" y="1560" width="20" height="110" fill="{INK}"/>')
    b.append(f'<path d="M330 1400 Q640 1470 1040 1390" stroke="{CREAM}" stroke-width="4" fill="none"/>')
    for i, c in enumerate((CORAL, MARIGOLD, MINT, DUSK, SAFFRON)):
        x0 = 400 + i * 125
        b.append(f'<path d="M{x0} {1425 + (i % 3) * 8} h80 l-8 120 h-64 z" fill="{c}"/>')
    b.append(f'<rect y="1660" width="1080" height="260" fill="#3b2652"/><rect y="1640" width="1080" height="40" fill="#5d3d72"/>')
    for x in range(0, 1080, 120):
        b.append(f'<rect x="{x + 10}" y="1700" width="100" height="180" rx="10" fill="#46305f"/>')
    return svg(1080, 1920, "\n".join(b), defs)


def bg_clocktower():
    rnd = random.Random(3)
    defs = lin("sky", [(0, INK), (0.6, NIGHT2), (1, PLUM)]) + GLOW + rad("moon", [(0, CREAM, 1), (0.7, CREAM, 0.35), (1, CREAM, 0)])
    b = ['<rect width="1080" height="1920" fill="url(#sky)"/>', stars(rnd, 110, 1080, 1000)]
    b.append('<circle cx="230" cy="330" r="170" fill="url(#moon)"/><circle cx="230" cy="330" r="80" fill="' + CREAM + '"/>')
    b.append(building(-30, 280, 1000, "#2e2a5c", True, rnd, 0.35))
    b.append(building(830, 280, 960, "#2e2a5c", True, rnd, 0.35))
    # the tower
    b.append(f'<rect x="390" y="520" width="300" height="1400" fill="#453a7a"/>')
    b.append(f'<path d="M360 540 L540 250 L720 540 Z" fill="#5a3a73"/><rect x="528" y="170" width="24" height="90" fill="{INK}"/>')
    b.append(f'<rect x="370" y="520" width="340" height="36" fill="{INK}" opacity="0.5"/>')
    b.append(f'<circle cx="540" cy="760" r="130" fill="{CREAM}" stroke="{SAFFRON}" stroke-width="18"/>')
    for i in range(12):
        a = i * math.pi / 6
        b.append(f'<line x1="{540 + 100 * math.sin(a):.1f}" y1="{760 - 100 * math.cos(a):.1f}" x2="{540 + 115 * math.sin(a):.1f}" y2="{760 - 115 * math.cos(a):.1f}" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>')
    b.append(f'<line x1="540" y1="760" x2="540" y2="670" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>')
    b.append(f'<line x1="540" y1="760" x2="605" y2="790" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>')
    b.append(f'<circle cx="540" cy="760" r="12" fill="{CORAL}"/>')
    for wy in (980, 1160, 1340):
        b.append(f'<path d="M500 {wy + 110} v-70 a40 40 0 0 1 80 0 v70 z" fill="{MARIGOLD}" opacity="0.9"/>')
    b.append(f'<path d="M470 1920 v-200 a70 70 0 0 1 140 0 v200 z" fill="{INK}"/>')
    # square and lamp posts
    b.append(f'<rect y="1700" width="1080" height="220" fill="#261f45"/>')
    for x in (170, 910):
        b.append(f'<rect x="{x - 8}" y="1420" width="16" height="300" fill="{INK}"/>')
        b.append(lantern(x, 1420, 1.1, MARIGOLD))
    b.append(f'<path d="M0 1760 Q540 1720 1080 1760" stroke="{SAFFRON}" stroke-opacity="0.3" stroke-width="6" fill="none"/>')
    return svg(1080, 1920, "\n".join(b), defs)


def diya(x, y, s):
    return (f'<g transform="translate({x} {y}) scale({s})"><circle cy="-30" r="60" fill="url(#glow)"/>'
            f'<path d="M-40 0 Q0 40 40 0 Z" fill="{CORAL}"/><path d="M-40 0 h80" stroke="{SAFFRON}" stroke-width="6"/>'
            f'<path d="M0 -46 Q14 -20 0 -6 Q-14 -20 0 -46 Z" fill="{MARIGOLD}"/></g>')


def bg_festival():
    rnd = random.Random(4)
    defs = lin("sky", [(0, INK), (0.5, NIGHT2), (1, PLUM)]) + GLOW + lin("lake", [(0, "#2b3f73"), (1, INK)])
    b = ['<rect width="1080" height="1920" fill="url(#sky)"/>', stars(rnd, 70, 1080, 800)]
    for fx, fy, c, r in ((250, 360, CORAL, 150), (790, 280, MARIGOLD, 190), (560, 560, MINT, 110)):
        for i in range(18):
            a = i * math.pi / 9
            b.append(f'<line x1="{fx + r * 0.3 * math.cos(a):.0f}" y1="{fy + r * 0.3 * math.sin(a):.0f}" x2="{fx + r * math.cos(a):.0f}" y2="{fy + r * math.sin(a):.0f}" stroke="{c}" stroke-width="6" stroke-linecap="round" opacity="0.85"/>')
            b.append(f'<circle cx="{fx + r * 1.08 * math.cos(a):.0f}" cy="{fy + r * 1.08 * math.sin(a):.0f}" r="6" fill="{c}"/>')
    # temple on the far bank
    b.append(f'<path d="M380 1000 L440 850 L460 760 L540 620 L620 760 L640 850 L700 1000 Z" fill="#3a2c63"/>')
    b.append(f'<rect x="320" y="990" width="440" height="60" fill="#3a2c63"/><rect x="530" y="570" width="20" height="60" fill="{SAFFRON}"/>')
    b.append(f'<path d="M550 575 l40 15 l-40 15 z" fill="{CORAL}"/>')
    b.append(hills([(0, 1050), (300, 1010), (760, 1030), (1080, 1000)], "#2c2456", 1100))
    b.append('<rect y="1050" width="1080" height="870" fill="url(#lake)"/>')
    for i in range(12):
        y = 1080 + i * 38
        b.append(f'<path d="M{rnd.randint(0, 400)} {y} h{rnd.randint(120, 380)}" stroke="{CREAM}" stroke-opacity="0.12" stroke-width="4"/>')
    for _ in range(22):
        y = rnd.uniform(1110, 1600)
        s = 0.45 + (y - 1100) / 900
        b.append(diya(round(rnd.uniform(40, 1040)), round(y), round(s, 2)))
    # the ghat steps in front
    for i in range(4):
        b.append(f'<rect y="{1660 + i * 65}" width="1080" height="66" fill="{["#6b4a86", "#5d3f78", "#4f356a", "#402b5b"][i]}"/>')
    b.append(diya(140, 1650, 1.3) + diya(940, 1650, 1.3))
    b.append(f'<g fill="{MARIGOLD}">' + "".join(f'<circle cx="{x}" cy="1672" r="11"/>' for x in range(220, 880, 28)) + '</g>')
    return svg(1080, 1920, "\n".join(b), defs)


def bg_lighthouse():
    rnd = random.Random(5)
    defs = lin("sky", [(0, NIGHT), (0.7, "#3c4f8a"), (1, SKY)]) + lin("sea", [(0, "#27507a"), (1, INK)]) + \
        '<linearGradient id="beam" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#f8d25a" stop-opacity="0.7"/><stop offset="1" stop-color="#f8d25a" stop-opacity="0"/></linearGradient>'
    b = ['<rect width="1080" height="1920" fill="url(#sky)"/>', stars(rnd, 80, 1080, 900)]
    b.append(f'<path d="M610 640 L1080 420 L1080 860 Z" fill="url(#beam)"/>')
    b.append('<rect y="1150" width="1080" height="770" fill="url(#sea)"/>')
    for i in range(9):
        y = 1190 + i * 70
        b.append(f'<path d="M0 {y} q60 -24 120 0 t120 0 t120 0 t120 0 t120 0 t120 0 t120 0 t120 0 t120 0" stroke="{MINT}" stroke-opacity="{0.35 - i * 0.03:.2f}" stroke-width="5" fill="none"/>')
    b.append(f'<path d="M0 1920 L0 1240 Q140 1180 300 1230 Q420 1200 520 1290 Q640 1380 700 1920 Z" fill="#263056"/>')
    b.append(f'<path d="M380 1270 L420 700 L560 700 L600 1270 Z" fill="{CREAM}"/>')
    for y in (820, 980, 1140):
        b.append(f'<path d="M{404 - (y - 700) * 0.0 + (y - 700) * -0.07:.0f} {y} L{576 + (y - 700) * 0.07:.0f} {y} L{580 + (y + 70 - 700) * 0.07:.0f} {y + 70} L{400 - (y + 70 - 700) * 0.07:.0f} {y + 70} Z" fill="{CORAL}"/>')
    b.append(f'<rect x="400" y="600" width="180" height="100" fill="{MARIGOLD}"/><rect x="390" y="690" width="200" height="20" fill="{INK}"/>')
    b.append(f'<path d="M380 600 L490 520 L600 600 Z" fill="{CORAL}"/><rect x="410" y="610" width="160" height="80" fill="{CREAM}" opacity="0.6"/>')
    b.append(f'<rect x="470" y="1140" width="40" height="130" rx="20" fill="{INK}"/>')
    b.append(f'<path d="M140 1250 v-80 h120 v80 z" fill="{SAFFRON}"/><path d="M120 1175 L200 1110 L280 1175 Z" fill="{PLUM}"/><rect x="185" y="1195" width="30" height="40" fill="{MARIGOLD}"/>')
    return svg(1080, 1920, "\n".join(b), defs)


def bg_desert():
    rnd = random.Random(6)
    defs = lin("sky", [(0, INK), (0.6, NIGHT2), (1, PLUM)]) + GLOW + rad("moon", [(0, CREAM, 1), (0.6, MARIGOLD, 0.3), (1, MARIGOLD, 0)])
    b = ['<rect width="1080" height="1920" fill="url(#sky)"/>', stars(rnd, 160, 1080, 1200)]
    b.append('<circle cx="700" cy="560" r="330" fill="url(#moon)"/><circle cx="700" cy="560" r="170" fill="' + CREAM + '"/>')
    b.append(f'<circle cx="640" cy="520" r="30" fill="{MARIGOLD}" opacity="0.25"/><circle cx="760" cy="620" r="20" fill="{MARIGOLD}" opacity="0.25"/>')
    b.append(f'<path d="M0 1300 Q300 1150 560 1260 Q820 1360 1080 1220 L1080 1920 L0 1920 Z" fill="#7a4a6e"/>')
    b.append(f'<path d="M0 1480 Q360 1360 700 1470 Q900 1530 1080 1450 L1080 1920 L0 1920 Z" fill="#9a5a6e"/>')
    b.append(f'<path d="M0 1680 Q400 1580 1080 1700 L1080 1920 L0 1920 Z" fill="#b76d6c"/>')
    # tent with a lantern, and a palm
    b.append(f'<path d="M150 1560 L330 1330 L510 1560 Z" fill="{CORAL}"/><path d="M330 1330 L290 1560 L370 1560 Z" fill="{INK}" opacity="0.6"/>')
    b.append(f'<path d="M150 1560 L330 1330 L250 1560 Z" fill="{SAFFRON}" opacity="0.5"/>')
    b.append(lantern(560, 1480, 1.0, MARIGOLD))
    b.append(f'<path d="M880 1600 Q900 1400 860 1250" stroke="#4a2f4e" stroke-width="26" fill="none" stroke-linecap="round"/>')
    for a in (-70, -30, 10, 50, 100, 150):
        r = math.radians(a)
        b.append(f'<path d="M860 1250 q{120 * math.cos(r):.0f} {-60 + 60 * math.sin(r):.0f} {200 * math.cos(r):.0f} {80 + 80 * math.sin(r):.0f}" stroke="{TEAL}" stroke-width="22" fill="none" stroke-linecap="round"/>')
    return svg(1080, 1920, "\n".join(b), defs)


# Characters: every layer is a full 1080 x 1920 frame, so the layers stack without offsets.
SKIN = {"warm": ("#c98a62", "#b07350"), "deep": ("#8e5a3c", "#774a31"), "light": ("#e2b08c", "#cb9472")}


def body_layer(skin):
    s, sh = SKIN[skin]
    b = [f'<ellipse cx="540" cy="1900" rx="420" ry="40" fill="{INK}" opacity="0.2"/>',
         f'<path d="M470 880 h140 v110 q-70 40 -140 0 z" fill="{sh}"/>',
         f'<path d="M230 1920 Q230 1080 400 1000 Q540 960 680 1000 Q850 1080 850 1920 Z" fill="{s}"/>',
         f'<ellipse cx="540" cy="700" rx="190" ry="225" fill="{s}"/>',
         f'<ellipse cx="350" cy="720" rx="32" ry="52" fill="{sh}"/><ellipse cx="730" cy="720" rx="32" ry="52" fill="{sh}"/>']
    return svg(1080, 1920, "\n".join(b))


def face_layer(mood, lips):
    eye = INK
    b = []
    if mood == "happy":
        b.append(f'<path d="M430 690 q30 -36 60 0 M590 690 q30 -36 60 0" stroke="{eye}" stroke-width="12" fill="none" stroke-linecap="round"/>')
        b.append(f'<path d="M470 790 q70 70 140 0 q-70 30 -140 0 z" fill="{lips}"/>')
        b.append(f'<ellipse cx="430" cy="760" rx="40" ry="22" fill="{CORAL}" opacity="0.45"/><ellipse cx="650" cy="760" rx="40" ry="22" fill="{CORAL}" opacity="0.45"/>')
    elif mood == "sad":
        b.append(f'<path d="M420 640 l70 -16 M590 624 l70 16" stroke="{eye}" stroke-width="10" stroke-linecap="round"/>')
        b.append(f'<ellipse cx="460" cy="692" rx="20" ry="24" fill="{eye}"/><ellipse cx="620" cy="692" rx="20" ry="24" fill="{eye}"/>')
        b.append(f'<path d="M490 820 q50 -36 100 0" stroke="{lips}" stroke-width="14" fill="none" stroke-linecap="round"/>')
        b.append(f'<path d="M640 730 q10 30 0 44 q-10 -14 0 -44 z" fill="{SKY}"/>')
    elif mood == "surprised":
        b.append(f'<path d="M420 610 q40 -30 80 0 M580 610 q40 -30 80 0" stroke="{eye}" stroke-width="10" fill="none" stroke-linecap="round"/>')
        b.append(f'<ellipse cx="460" cy="690" rx="26" ry="34" fill="{eye}"/><ellipse cx="620" cy="690" rx="26" ry="34" fill="{eye}"/>')
        b.append(f'<circle cx="468" cy="678" r="8" fill="{CREAM}"/><circle cx="628" cy="678" r="8" fill="{CREAM}"/>')
        b.append(f'<ellipse cx="540" cy="815" rx="30" ry="38" fill="{lips}"/>')
    else:
        b.append(f'<path d="M425 630 q35 -18 70 0 M585 630 q35 -18 70 0" stroke="{eye}" stroke-width="10" fill="none" stroke-linecap="round"/>')
        b.append(f'<ellipse cx="460" cy="692" rx="22" ry="28" fill="{eye}"/><ellipse cx="620" cy="692" rx="22" ry="28" fill="{eye}"/>')
        b.append(f'<circle cx="467" cy="682" r="7" fill="{CREAM}"/><circle cx="627" cy="682" r="7" fill="{CREAM}"/>')
        b.append(f'<path d="M490 800 q50 30 100 0" stroke="{lips}" stroke-width="14" fill="none" stroke-linecap="round"/>')
    b.append(f'<path d="M540 700 q-14 50 0 62" stroke="{INK}" stroke-opacity="0.25" stroke-width="8" fill="none" stroke-linecap="round"/>')
    return svg(1080, 1920, "\n".join(b))


def hair_layer(style, color, accent):
    hl = f'opacity="0.25" fill="{CREAM}"'
    if style == "braid":
        b = [f'<path d="M340 720 Q330 440 540 440 Q760 440 740 720 Q700 560 540 560 Q420 560 340 720 Z" fill="{color}"/>',
             f'<path d="M700 620 Q800 900 720 1300" stroke="{color}" stroke-width="70" fill="none" stroke-linecap="round"/>']
        for y in range(760, 1300, 90):
            b.append(f'<ellipse cx="{730 + (y - 760) * 0.0}" cy="{y}" rx="44" ry="40" fill="{color}"/>')
        b.append(f'<circle cx="720" cy="1310" r="22" fill="{accent}"/><path d="M420 500 q100 -50 220 -10" stroke="{CREAM}" stroke-opacity="0.25" stroke-width="14" fill="none" stroke-linecap="round"/>')
        b.append(f'<circle cx="660" cy="500" r="26" fill="{accent}"/><circle cx="690" cy="530" r="20" fill="{MARIGOLD}"/>')
    elif style == "long":
        b = [f'<path d="M320 1150 Q280 460 540 440 Q800 460 760 1150 Q700 1080 720 760 Q700 570 540 560 Q380 570 360 760 Q380 1080 320 1150 Z" fill="{color}"/>',
             f'<path d="M400 520 q130 -60 260 0" stroke="{CREAM}" stroke-opacity="0.25" stroke-width="14" fill="none" stroke-linecap="round"/>']
    elif style == "curly":
        b = []
        for i in range(11):
            a = math.pi * (0.95 + i * 0.11)
            b.append(f'<circle cx="{540 + 200 * math.cos(a):.0f}" cy="{640 + 200 * math.sin(a):.0f}" r="78" fill="{color}"/>')
        b.append(f'<path d="M350 640 Q540 470 730 640 Q700 520 540 500 Q380 520 350 640 Z" fill="{color}"/>')
        b.append(f'<circle cx="470" cy="470" r="20" {hl}/>')
    else:  # short
        b = [f'<path d="M345 700 Q320 450 540 445 Q770 450 735 700 Q720 590 640 560 Q560 610 450 580 Q370 610 345 700 Z" fill="{color}"/>',
             f'<path d="M430 500 q110 -40 200 0" stroke="{CREAM}" stroke-opacity="0.25" stroke-width="14" fill="none" stroke-linecap="round"/>']
    return svg(1080, 1920, "\n".join(b))


def outfit_layer(kind):
    b = []
    if kind == "raincoat":
        b.append(f'<path d="M210 1920 Q210 1070 400 990 L540 1120 L680 990 Q870 1070 870 1920 Z" fill="{MARIGOLD}"/>')
        b.append(f'<path d="M400 990 L540 1120 L470 1180 L360 1030 Z M680 990 L540 1120 L610 1180 L720 1030 Z" fill="{SAFFRON}"/>')
        b.append(f'<path d="M540 1120 V1920" stroke="{SAFFRON}" stroke-width="10"/>')
        b.append("".join(f'<circle cx="570" cy="{y}" r="14" fill="{INK}" opacity="0.6"/>' for y in (1240, 1400, 1560, 1720)))
        b.append(f'<rect x="300" y="1440" width="130" height="26" rx="13" fill="{SAFFRON}"/><rect x="650" y="1440" width="130" height="26" rx="13" fill="{SAFFRON}"/>')
    elif kind == "kurta":
        b.append(f'<path d="M220 1920 Q220 1080 400 1000 Q540 1060 680 1000 Q860 1080 860 1920 Z" fill="{TEAL}"/>')
        b.append(f'<path d="M490 1010 L540 1200 L590 1010" stroke="{MARIGOLD}" stroke-width="12" fill="none"/>')
        b.append("".join(f'<circle cx="{x}" cy="{y}" r="10" fill="{MINT}" opacity="0.8"/>' for x in range(300, 800, 90) for y in range(1350, 1900, 110)))
    elif kind == "shawl":
        b.append(f'<path d="M220 1920 Q220 1080 400 1000 Q540 1050 680 1000 Q860 1080 860 1920 Z" fill="{DUSK}"/>')
        b.append(f'<path d="M380 1000 Q300 1300 420 1920 L560 1920 Q470 1400 560 1040 Z" fill="{PLUM}"/>')
        b.append(f'<path d="M420 1920 Q330 1400 390 1020" stroke="{MARIGOLD}" stroke-width="12" fill="none" stroke-dasharray="6 18" stroke-linecap="round"/>')
    elif kind == "waistcoat":
        b.append(f'<path d="M220 1920 Q220 1080 400 1000 Q540 1050 680 1000 Q860 1080 860 1920 Z" fill="{CREAM}"/>')
        b.append(f'<path d="M330 1920 Q320 1150 440 1020 L540 1300 L640 1020 Q760 1150 750 1920 Z" fill="#30325f"/>')
        b.append(f'<path d="M440 1020 L540 1300 L640 1020" stroke="{SAFFRON}" stroke-width="8" fill="none"/>')
        b.append("".join(f'<circle cx="540" cy="{y}" r="11" fill="{SAFFRON}"/>' for y in (1380, 1500, 1620)))
        b.append(f'<rect x="620" y="1420" width="70" height="10" fill="{SAFFRON}"/>')
    elif kind == "festival":
        b.append(f'<path d="M220 1920 Q220 1080 400 1000 Q540 1060 680 1000 Q860 1080 860 1920 Z" fill="{CORAL}"/>')
        b.append(f'<path d="M220 1600 Q540 1660 860 1600 L860 1920 L220 1920 Z" fill="{SAFFRON}"/>')
        b.append("".join(f'<path d="M{x} 1660 l18 -30 l18 30 z" fill="{MARIGOLD}"/>' for x in range(240, 840, 48)))
        b.append(f'<path d="M420 1000 Q540 1120 660 1000" stroke="{MARIGOLD}" stroke-width="16" fill="none"/>')
        b.append("".join(f'<circle cx="{540 + 150 * math.cos(a):.0f}" cy="{1010 + 90 * math.sin(a):.0f}" r="9" fill="{MARIGOLD}"/>' for a in [math.pi * (0.15 + i * 0.1) for i in range(8)]))
    return svg(1080, 1920, "\n".join(b))


def item(kind):
    defs = rad("halo", [(0, CREAM, 0.9), (1, CREAM, 0)])
    b = ['<circle cx="256" cy="256" r="240" fill="url(#halo)"/>']
    if kind == "key":
        b.append(f'<g transform="rotate(-35 256 256)"><circle cx="160" cy="256" r="80" fill="none" stroke="{SAFFRON}" stroke-width="34"/>'
                 f'<rect x="230" y="238" width="210" height="36" rx="10" fill="{SAFFRON}"/><rect x="370" y="272" width="26" height="54" fill="{SAFFRON}"/>'
                 f'<rect x="410" y="272" width="26" height="40" fill="{SAFFRON}"/><circle cx="160" cy="256" r="26" fill="{MARIGOLD}"/></g>')
    elif kind == "letter":
        b.append(f'<rect x="96" y="146" width="320" height="220" rx="16" fill="{CREAM}" stroke="{CORAL}" stroke-width="8"/>'
                 f'<path d="M100 150 L256 280 L412 150" fill="none" stroke="{CORAL}" stroke-width="8"/><circle cx="256" cy="290" r="34" fill="{DUSK}"/>'
                 f'<path d="M240 290 h32" stroke="{CREAM}" stroke-width="6"/>')
    elif kind == "lantern":
        b.append(f'<g transform="translate(256 262) scale(4.4)"><rect x="-4" y="-46" width="8" height="14" fill="{INK}"/>'
                 f'<rect x="-26" y="-34" width="52" height="8" rx="3" fill="{INK}"/><path d="M-26 -26 Q-34 0 -26 26 L26 26 Q34 0 26 -26 Z" fill="{CORAL}"/>'
                 f'<path d="M-10 -16 Q0 -30 10 -16 Q6 0 0 8 Q-6 0 -10 -16 Z" fill="{MARIGOLD}"/><rect x="-20" y="26" width="40" height="7" rx="3" fill="{INK}"/></g>')
    elif kind == "marigold":
        for i in range(16):
            a = i * math.pi / 8
            b.append(f'<ellipse cx="{256 + 80 * math.cos(a):.0f}" cy="{256 + 80 * math.sin(a):.0f}" rx="60" ry="40" transform="rotate({i * 22.5} {256 + 80 * math.cos(a):.0f} {256 + 80 * math.sin(a):.0f})" fill="{SAFFRON}"/>')
        for i in range(12):
            a = i * math.pi / 6 + 0.2
            b.append(f'<circle cx="{256 + 50 * math.cos(a):.0f}" cy="{256 + 50 * math.sin(a):.0f}" r="40" fill="{MARIGOLD}"/>')
        b.append(f'<circle cx="256" cy="256" r="36" fill="{CORAL}"/>')
    elif kind == "star":
        pts = " ".join(f"{256 + (200 if i % 2 == 0 else 85) * math.sin(i * math.pi / 5):.0f},{256 - (200 if i % 2 == 0 else 85) * math.cos(i * math.pi / 5):.0f}" for i in range(10))
        b.append(f'<polygon points="{pts}" fill="{MARIGOLD}" stroke="{SAFFRON}" stroke-width="10" stroke-linejoin="round"/>')
    elif kind == "shell":
        b.append(f'<path d="M256 420 L96 230 Q256 40 416 230 Z" fill="{CORAL}"/>' + "".join(f'<path d="M256 420 L{x} 200" stroke="{CREAM}" stroke-width="8"/>' for x in (150, 205, 256, 307, 362)))
    elif kind == "fish":
        b.append(f'<path d="M120 256 Q256 120 380 256 Q256 392 120 256 Z" fill="{MINT}"/><path d="M380 256 L460 190 L460 322 Z" fill="{TEAL}"/><circle cx="190" cy="240" r="14" fill="{INK}"/>')
    elif kind == "heart-up":
        b.append(f'<path d="M256 420 C60 300 110 120 256 210 C402 120 452 300 256 420 Z" fill="{CORAL}"/><path d="M256 100 l50 60 h-100 z" fill="{MINT}"/>')
    elif kind == "heart-down":
        b.append(f'<path d="M256 420 C60 300 110 120 256 210 C402 120 452 300 256 420 Z" fill="{PLUM}"/><path d="M236 200 l30 70 l-40 40 l40 60" stroke="{CREAM}" stroke-width="12" fill="none"/>')
    return svg(512, 512, "\n".join(b), defs)


def rain_overlay():
    rnd = random.Random(9)
    return svg(1080, 1920, rain(rnd, 260, opacity=0.55) + f'<rect width="1080" height="1920" fill="{NIGHT}" opacity="0.12"/>')


def letter_overlay():
    b = [f'<rect width="1080" height="1920" fill="{INK}" opacity="0.45"/>',
         f'<g transform="rotate(-3 540 960)"><rect x="160" y="520" width="760" height="900" rx="20" fill="{CREAM}"/>',
         f'<rect x="160" y="520" width="760" height="900" rx="20" fill="none" stroke="{SAFFRON}" stroke-width="10"/>']
    for i in range(9):
        b.append(f'<path d="M230 {650 + i * 80} h{560 - (i % 3) * 90}" stroke="{PLUM}" stroke-opacity="0.55" stroke-width="10" stroke-linecap="round"/>')
    b.append(f'<circle cx="800" cy="1320" r="50" fill="{DUSK}"/><path d="M775 1320 h50" stroke="{CREAM}" stroke-width="8"/></g>')
    return svg(1080, 1920, "\n".join(b))


def hook_target():
    return svg(512, 512, f'<circle cx="256" cy="256" r="200" fill="{CREAM}" opacity="0.18"/><circle cx="256" cy="256" r="200" fill="none" stroke="{MARIGOLD}" stroke-width="10" stroke-dasharray="30 20"/>'
                         f'<path d="M256 60 V230 q0 40 -40 40" stroke="{CREAM}" stroke-width="16" fill="none" stroke-linecap="round"/>')


FOCUS = {"bg-market": 1250, "bg-rooftop": 1150, "bg-clocktower": 860, "bg-festival": 1050, "bg-lighthouse": 880,
         "bg-desert": 950}


def poster(title, subtitle, scene_svg, w, h, lang=None, focus=1100):
    """A poster: the scene's picture framed, with the title in a band."""
    inner = scene_svg.split("\n", 1)[1].rsplit("</svg>", 1)[0]
    family = {"hi": "Noto Sans Devanagari", "ar": "Noto Sans Arabic"}.get(lang, "Noto Sans")
    if w > h:
        # Landscape: the scene at the far side, the title on a dark panel at the reading side.
        scale = w * 0.66 / 1080
        dy = max(h - 1920 * scale, min(0, h * 0.5 - focus * scale))
        rtl = lang == "ar"
        dx = 0 if rtl else w - 1080 * scale
        place = f'transform="translate({dx:.0f} {dy:.0f}) scale({scale:.4f})"'
        size = min(h * 0.12, 1.5 * (w * 0.55) / max(8, len(title)))
        x, anchor = (w - 70, "end") if rtl else (70, "start")
        fade = lin("band", [(0, INK), (0.45, INK), (0.6, INK + "00"), (1, INK + "00")], x2=1, y2=0) if not rtl else \
            lin("band", [(0, INK + "00"), (0.4, INK + "00"), (0.55, INK), (1, INK)], x2=1, y2=0)
        band = (f'<rect width="{w}" height="{h}" fill="url(#band)"/>'
                f'<rect x="{x - 4 if not rtl else x - 120}" y="{h * 0.5 - size * 1.4:.0f}" width="124" height="10" rx="5" fill="{SAFFRON}"/>'
                f'<text x="{x}" y="{h * 0.5:.0f}" font-family="{family}" font-weight="bold" font-size="{size:.0f}" fill="{CREAM}" text-anchor="{anchor}">{title}</text>'
                f'<text x="{x}" y="{h * 0.5 + size * 1.0:.0f}" font-family="{family}" font-size="{size * 0.45:.0f}" fill="{MARIGOLD}" text-anchor="{anchor}">{subtitle}</text>')
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                f'<defs>{fade}</defs><rect width="{w}" height="{h}" fill="{INK}"/><g {place}>{inner}</g>{band}</svg>\n')
    scale = h / 1920
    dx = (w - 1080 * scale) / 2
    place = f'transform="translate({dx:.0f} 0) scale({scale:.4f})"'
    size = min(h * 0.07, 1.3 * w / max(8, len(title)))
    band = (f'<rect y="{h * 0.66:.0f}" width="{w}" height="{h * 0.34:.0f}" fill="url(#band)"/>'
            f'<text x="{w / 2}" y="{h * 0.84:.0f}" font-family="{family}" font-weight="bold" font-size="{size:.0f}" fill="{CREAM}" text-anchor="middle">{title}</text>'
            f'<text x="{w / 2}" y="{h * 0.84 + size * 0.9:.0f}" font-family="{family}" font-size="{size * 0.42:.0f}" fill="{MARIGOLD}" text-anchor="middle">{subtitle}</text>')
    defs = lin("band", [(0, INK + "00"), (0.45, INK + "cc"), (1, INK)])
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs><g {place}>{inner}</g>{band}</svg>\n')


def language_button(tag, label, chosen):
    family = {"hi": "Noto Sans Devanagari", "ar": "Noto Sans Arabic"}.get(tag, "Noto Sans")
    fill, ink = (SAFFRON, INK) if chosen else (NIGHT2, CREAM)
    ring = f'<circle cx="128" cy="128" r="118" fill="none" stroke="{MARIGOLD}" stroke-width="12"/>' if chosen else ""
    return svg(256, 256, f'<circle cx="128" cy="128" r="124" fill="{fill}"/>{ring}'
                         f'<text x="128" y="150" font-family="{family}" font-weight="bold" font-size="{64 if len(label) < 3 else 58}" fill="{ink}" text-anchor="middle">{label}</text>')


BACKGROUNDS = {"bg-market": bg_market, "bg-rooftop": bg_rooftop, "bg-clocktower": bg_clocktower,
               "bg-festival": bg_festival, "bg-lighthouse": bg_lighthouse, "bg-desert": bg_desert}


def main():
    for name, draw in BACKGROUNDS.items():
        write(f"backgrounds/{name}.svg", draw())
    for skin in SKIN:
        write(f"characters/body-{skin}.svg", body_layer(skin))
    for mood in ("neutral", "happy", "sad", "surprised"):
        write(f"characters/face-{mood}.svg", face_layer(mood, "#9c3b4f"))
    for style, color, accent in (("braid", "#2a1a2e", CORAL), ("long", "#3b2218", MARIGOLD), ("short", "#241a24", TEAL), ("curly", "#1c1420", SAFFRON)):
        write(f"characters/hair-{style}.svg", hair_layer(style, color, accent))
    for kind in ("raincoat", "kurta", "shawl", "waistcoat", "festival"):
        write(f"characters/outfit-{kind}.svg", outfit_layer(kind))
    for kind in ("key", "letter", "lantern", "marigold", "star", "shell", "fish", "heart-up", "heart-down"):
        write(f"items/item-{kind}.svg", item(kind))
    write("overlays/fg-rain.svg", rain_overlay())
    write("overlays/fg-letter.svg", letter_overlay())
    write("items/target-hook.svg", hook_target())


if __name__ == "__main__":
    main()


POSTERS = {
    # story id: background, title by language, subtitle by language
    "monsoon-lanterns": ("bg-market", {"en": "Monsoon Lanterns", "hi": "मानसून की लालटेनें"},
                         {"en": "A mystery in three episodes", "hi": "तीन कड़ियों की एक रहस्य-कथा"}),
    "the-star-seller": ("bg-desert", {"en": "The Star Seller", "hi": "तारों का सौदागर", "ar": "بائع النجوم"},
                        {"en": "A short tale of the dunes", "hi": "रेत के टीलों की एक छोटी कहानी", "ar": "حكاية قصيرة من الكثبان"}),
    "the-lighthouse-cat": ("bg-lighthouse", {"en": "The Lighthouse Cat", "hi": "प्रकाशस्तंभ की बिल्ली"},
                           {"en": "One stormy night", "hi": "एक तूफ़ानी रात"}),
    "kites-over-kesarpur": ("bg-rooftop", {"en": "Kites over Kesarpur", "hi": "केसरपुर की पतंगें"},
                            {"en": "One golden evening", "hi": "एक सुनहरी शाम"}),
    "the-backwards-clock": ("bg-clocktower", {"en": "The Backwards Clock", "hi": "उल्टी चलती घड़ी"},
                            {"en": "One strange midnight", "hi": "एक अजीब आधी रात"}),
}


def video_frame_template():
    """The poster video's frame: the market poster with a group of lanterns that the remake script lifts."""
    base = poster(*[POSTERS["monsoon-lanterns"][1]["en"], POSTERS["monsoon-lanterns"][2]["en"]],
                  BACKGROUNDS["bg-market"](), 720, 1280)
    drift = "".join(lantern(x, y, 0.8, c) for x, y, c in ((140, 700, CORAL), (360, 820, MARIGOLD), (590, 660, TEAL), (480, 980, SAFFRON)))
    extra = (f'<defs>{GLOW}</defs><rect width="720" height="1280" fill="{MARIGOLD}" opacity="0.7" id="glow" style="mix-blend-mode:soft-light" fill-opacity="0.12"/>'
             f'<g transform="translate(0 0)" id="drift">{drift}</g>')
    return base.replace("</svg>\n", extra + "</svg>\n")


def posters():
    for story, (bg, titles, subtitles) in POSTERS.items():
        scene = BACKGROUNDS[bg]()
        for tag in titles:
            suffix = "" if tag == "en" else "." + tag
            write(f"posters/{story}/poster{suffix}.svg", poster(titles[tag], subtitles[tag], scene, 720, 1280, tag, FOCUS[bg]))
            write(f"posters/{story}/banner{suffix}.svg", poster(titles[tag], subtitles[tag], scene, 1280, 720, tag, FOCUS[bg]))
    write("posters/monsoon-lanterns-video.svg", video_frame_template())
    for tag, label in (("en", "EN"), ("hi", "हिंदी"), ("ar", "عربي")):
        write(f"languages/{tag}.svg", language_button(tag, label, False))
        write(f"languages/{tag}-highlighted.svg", language_button(tag, label, True))


posters()


def gem(x, y, s):
    """A cut gem, teal with a mint face."""
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<path d="M-60 -20 L-30 -55 L30 -55 L60 -20 L0 60 Z" fill="{TEAL}"/>'
            f'<path d="M-60 -20 L60 -20 L0 60 Z" fill="#246563"/>'
            f'<path d="M-30 -55 L-12 -20 L12 -20 L30 -55 Z" fill="{MINT}"/>'
            f'<path d="M-12 -20 L0 60 L12 -20 Z" fill="{MINT}" opacity="0.55"/></g>')


def ad_daily_gems():
    """The house banner for the daily reward: a chest of gems under festival lanterns; no words, so that it
    reads in every language."""
    w, h = 1280, 720
    rnd = random.Random(11)
    defs = lin("sky", [(0, INK), (0.6, NIGHT2), (1, PLUM)]) + GLOW + rad("shine", [(0, MARIGOLD, 0.9), (0.5, SAFFRON, 0.35), (1, SAFFRON, 0)])
    b = [f'<rect width="{w}" height="{h}" fill="url(#sky)"/>', stars(rnd, 70, w, 420)]
    b += [lantern(x, y, s, c) for x, y, s, c in ((170, 170, 1.3, CORAL), (390, 110, 0.9, MARIGOLD), (900, 120, 1.0, TEAL), (1120, 190, 1.4, SAFFRON))]
    b.append(f'<ellipse cx="640" cy="690" rx="620" ry="120" fill="{INK}" opacity="0.6"/>')
    b.append(f'<circle cx="640" cy="420" r="300" fill="url(#shine)"/>')
    # The chest, open, its lid tilted back.
    b.append(f'<rect x="470" y="430" width="340" height="190" rx="22" fill="#7a4a2a"/>'
             f'<rect x="470" y="500" width="340" height="26" fill="{SAFFRON}"/>'
             f'<rect x="618" y="486" width="44" height="60" rx="8" fill="{MARIGOLD}"/>'
             f'<path d="M470 430 L500 330 L840 330 L810 430 Z" fill="#8f5a34"/>')
    b += [gem(x, y, s) for x, y, s in ((560, 410, 0.9), (650, 380, 1.1), (745, 415, 0.85), (600, 455, 0.7), (705, 460, 0.75))]
    b += [gem(x, y, s) for x, y, s in ((300, 560, 0.8), (985, 575, 0.7), (1090, 430, 0.5), (200, 420, 0.45))]
    b.append(f'<g fill="{CREAM}">' + "".join(
        f'<path transform="translate({x} {y}) scale({s})" d="M0 -30 L8 -8 L30 0 L8 8 L0 30 L-8 8 L-30 0 L-8 -8 Z"/>'
        for x, y, s in ((520, 300, 0.8), (790, 280, 1.0), (880, 430, 0.6), (410, 470, 0.6))) + '</g>')
    return svg(w, h, "".join(b), defs)


def ads():
    write("ads/daily-gems.svg", ad_daily_gems())


ads()


# Avatars of the other readers on the leaderboards: a head and shoulders on a coloured round, 256 x 256.
AVATARS = {
    # name: skin, hair style, hair colour, ground, top, extra
    "aanya": ("warm", "braid", "#2a1a2e", CORAL, TEAL, "bindi"),
    "kabir": ("deep", "short", "#1c1420", TEAL, SAFFRON, "none"),
    "layla": ("light", "scarf", PLUM, SAFFRON, PLUM, "none"),
    "meera": ("warm", "long", "#3b2218", PLUM, MARIGOLD, "flower"),
    "omar": ("deep", "short", "#241a24", SKY, CORAL, "beard"),
    "arjun": ("warm", "curly", "#1c1420", MARIGOLD, NIGHT2, "glasses"),
    "tomas": ("light", "short", "#6b3f24", MINT, DUSK, "none"),
    "zara": ("deep", "curly", "#2a1a2e", DUSK, MINT, "none"),
    "ishaan": ("light", "short", "#2a1a2e", CORAL, SKY, "glasses"),
    "noor": ("warm", "scarf", TEAL, MARIGOLD, TEAL, "none"),
    "priya": ("light", "long", "#241a24", TEAL, CORAL, "bindi"),
    "yusuf": ("warm", "short", "#3b2218", SAFFRON, PLUM, "beard"),
}


def avatar(skin, style, hair, ground, top, extra):
    s, sh = SKIN[skin]
    b = [f'<circle cx="128" cy="128" r="128" fill="{ground}"/>',
         f'<circle cx="128" cy="128" r="128" fill="{CREAM}" opacity="0.12"/>']
    # Long hair and the scarf fall behind the shoulders.
    if style == "long":
        b.append(f'<path d="M70 210 Q56 70 128 64 Q200 70 186 210 Z" fill="{hair}"/>')
    if style == "braid":
        b.append(f'<path d="M170 120 Q196 170 176 222" stroke="{hair}" stroke-width="22" fill="none" stroke-linecap="round"/>')
    if style == "scarf":
        b.append(f'<path d="M62 226 Q54 70 128 58 Q202 70 194 226 Z" fill="{hair}"/>')
    b.append(f'<path d="M34 256 Q40 182 100 170 L156 170 Q216 182 222 256 Z" fill="{top}"/>')
    b.append(f'<path d="M110 150 h36 v26 q-18 12 -36 0 z" fill="{sh}"/>')
    b.append(f'<ellipse cx="128" cy="112" rx="46" ry="54" fill="{s}"/>')
    if style != "scarf":
        b.append(f'<ellipse cx="82" cy="116" rx="8" ry="13" fill="{sh}"/><ellipse cx="174" cy="116" rx="8" ry="13" fill="{sh}"/>')
    if style in ("short", "braid", "long"):
        b.append(f'<path d="M82 112 Q76 54 128 54 Q182 54 174 112 Q168 82 146 76 Q126 88 104 80 Q86 88 82 112 Z" fill="{hair}"/>')
    elif style == "curly":
        for i in range(9):
            a = math.pi * (1.0 + i * 0.125)
            b.append(f'<circle cx="{128 + 50 * math.cos(a):.0f}" cy="{104 + 44 * math.sin(a):.0f}" r="20" fill="{hair}"/>')
    else:  # scarf: its edge frames the face
        b.append(f'<path d="M80 120 Q78 62 128 60 Q178 62 176 120 Q170 76 128 74 Q86 76 80 120 Z" fill="{hair}"/>')
        b.append(f'<path d="M86 84 Q128 66 170 84" stroke="{CREAM}" stroke-opacity="0.3" stroke-width="4" fill="none"/>')
    b.append(f'<ellipse cx="112" cy="116" rx="5" ry="7" fill="{INK}"/><ellipse cx="144" cy="116" rx="5" ry="7" fill="{INK}"/>')
    b.append(f'<path d="M114 140 q14 10 28 0" stroke="#9c3b4f" stroke-width="4" fill="none" stroke-linecap="round"/>')
    b.append(f'<ellipse cx="102" cy="132" rx="9" ry="5" fill="{CORAL}" opacity="0.4"/><ellipse cx="154" cy="132" rx="9" ry="5" fill="{CORAL}" opacity="0.4"/>')
    if extra == "bindi":
        b.append(f'<circle cx="128" cy="98" r="4" fill="{CORAL}"/>')
    elif extra == "flower":
        b.append(f'<circle cx="166" cy="74" r="10" fill="{MARIGOLD}"/><circle cx="166" cy="74" r="4" fill="{SAFFRON}"/>')
    elif extra == "glasses":
        b.append(f'<g stroke="{INK}" stroke-width="4" fill="{CREAM}" fill-opacity="0.2"><circle cx="112" cy="116" r="13"/><circle cx="144" cy="116" r="13"/></g>'
                 f'<path d="M125 116 h6" stroke="{INK}" stroke-width="4"/>')
    elif extra == "beard":
        b.append(f'<path d="M84 118 Q88 170 128 172 Q168 170 172 118 Q164 150 128 152 Q92 150 84 118 Z" fill="{hair}"/>')
        b.append(f'<path d="M114 142 q14 8 28 0" stroke="{s}" stroke-width="4" fill="none" stroke-linecap="round"/>')
    return svg(256, 256, "".join(b))


def avatars():
    for name, look in AVATARS.items():
        write(f"avatars/{name}.svg", avatar(*look))


avatars()
