#!/usr/bin/env python3
"""check_plot.py -- the root pictures, checked from the coordinates the roots map to.

    check_plot.py [--render] DRIVER ROOTFINDER SOURCE_DIR WORK_DIR

DRIVER draws CSV in the root finder's format as an SVG (plot_driver.cpp): the hand-made
fixture.csv (huge and tiny exponents, zero roots, uncertified radii, clusters, both scales)
under a title that needs escaping.  ROOTFINDER draws its own roots with --plot, with and
without --accuracy, for polynomials with known roots, complex coefficients, order 30, roots
that do not settle and a line that is not a polynomial, numbered from an --index-offset; the
picture is checked against the roots of the same run's JSON Lines: one panel per polynomial
solved, in order, headed with its number (and "not reliable" where the run says so), the
clusters outlined with and without --accuracy, and the same bytes with 1 and 3 jobs.  Every picture is parsed as XML and
checked against an independent model of the map that rootfinder/program/plot.h documents, computed
here with exact fractions and 60-digit logarithms: one mark per root where its coordinates
say, each disc of the size the map gives (covering the disc's image on the log scale), each
cluster outlined around its roots and labelled with its size, the ticks and rings where their
labels say, the captions, the picture's size, the same bytes when drawn again, and no
coordinate that is not a plain finite number.  For x^20 - 1 the marks are also matched to the
exact roots exp(2 pi i k / 20).

With --render the pictures are rendered by rsvg-convert to PNG files, which must have the
picture's size and show the root colour at every mark; exit status 77 (skipped) when
rsvg-convert is not installed.
"""
import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib
import xml.etree.ElementTree as ET
from decimal import Decimal, localcontext
from fractions import Fraction

NS = '{http://www.w3.org/2000/svg}'
PANEL_WIDTH, PANEL_HEIGHT, HEADING, COLUMNS = 440, 470, 30, 3
SIDE, LEFT, TOP = 340, 70, 40
LOG_RADIUS = 160
MARK_RADIUS, SMALLEST_DISC, LARGEST_DISC = 2.5, 4, 4 * 340
UNCERTIFIED_RING, CLUSTER_SPARE, SMALLEST_CLUSTER = 6, 4, 10
TOLERANCE = 0.011  # coordinates are written to 0.01
ROOT_COLOUR = (0x1a, 0x3d, 0x8f)
COORDINATE = re.compile(r'-?[0-9]+\.[0-9][0-9]$')

failures = []
if hasattr(sys, 'set_int_max_str_digits'):
    sys.set_int_max_str_digits(0)  # exact values of 1E+9999 have 10000 digits


def fail(message):
    failures.append(message)


def exact(text):
    return Fraction(Decimal(text))


def as_drawn(text):
    """A root's part as the picture computes with it: rounded to 17 significant digits (the
    map is exact up to that rounding; it decides only ticks that fall on the square's edge)."""
    with localcontext() as ctx:
        ctx.prec = 17
        return Fraction(+Decimal(text))


def dec(q):
    """A fraction as a 60-digit Decimal (in the caller's context)."""
    return Decimal(q.numerator) / Decimal(q.denominator)


# ---------------------------------------------------------------- input: the root finder's CSV

def read_csv(text):
    lines = text.strip('\n').split('\n')
    header = lines[0].split(',')
    accuracy = len(header) == 8
    panels = []
    for line in lines[1:]:
        f = line.split(',')
        number = int(f[0])
        if not panels or panels[-1]['number'] != number:
            panels.append({'number': number, 'roots': []})
        root = {'re_text': f[2], 'im_text': f[3], 're': as_drawn(f[2]), 'im': as_drawn(f[3]),
                'radius_text': f[4] if accuracy else '',
                'cluster': int(f[6]) if accuracy else None,
                'size': int(f[7]) if accuracy else 1}
        panels[-1]['roots'].append(root)
    return panels


def read_json(text):
    """The panels of the root finder's JSON Lines, with each polynomial's reliability."""
    panels = []
    for line in text.splitlines():
        obj = json.loads(line)
        roots = []
        for r in obj['roots']:
            roots.append({'re_text': r['re'], 'im_text': r['im'], 're': as_drawn(r['re']),
                          'im': as_drawn(r['im']), 'radius_text': r.get('radius', ''),
                          'cluster': r.get('cluster'), 'size': r.get('cluster_size', 1)})
        panels.append({'number': obj['index'], 'roots': roots, 'reliable': obj['reliable']})
    return panels


# ---------------------------------------------------------------- the documented map

class Scale:
    """The map of one panel from roots to pixels, as rootfinder/program/plot.h defines it."""

    def __init__(self, roots, sequence):
        self.x0 = PANEL_WIDTH * (sequence % COLUMNS)
        self.y0 = HEADING + PANEL_HEIGHT * (sequence // COLUMNS)
        logs = [self.log_modulus(r['re'], r['im']) for r in roots
                if r['re'] != 0 or r['im'] != 0]
        self.log = len(logs) >= 2 and max(logs) - min(logs) > 3
        if self.log:
            self.lmin = math.floor(min(logs))
            self.lmax = math.ceil(max(logs))
            self.per_decade = LOG_RADIUS / (1 + self.lmax - self.lmin)
            return
        xs = [r['re'] for r in roots]
        ys = [r['im'] for r in roots]
        largest = max(max(abs(v) for v in xs), max(abs(v) for v in ys))
        if largest == 0:
            self.cx, self.cy, self.h = Fraction(0), Fraction(0), Fraction(1)
            return
        self.cx = (min(xs) + max(xs)) / 2
        self.cy = (min(ys) + max(ys)) / 2
        spread = max(max(xs) - min(xs), max(ys) - min(ys)) / 2
        self.h = max(Fraction(11, 10) * spread, largest / 1000)

    @staticmethod
    def log_modulus(x, y):
        """log10 |x + iy| to 60 digits, as a Decimal."""
        square = x * x + y * y
        with localcontext() as ctx:
            ctx.prec = 60
            return (Decimal(square.numerator).log10() - Decimal(square.denominator).log10()) / 2

    def u(self, log_modulus):
        return max(Decimal(0), 1 + log_modulus - self.lmin)

    def mark(self, x, y):
        if not self.log:
            return (float(self.x0 + LEFT + SIDE * (x - self.cx + self.h) / (2 * self.h)),
                    float(self.y0 + TOP + SIDE * (self.cy + self.h - y) / (2 * self.h)))
        centre = (self.x0 + LEFT + SIDE / 2, self.y0 + TOP + SIDE / 2)
        if x == 0 and y == 0:
            return centre
        with localcontext() as ctx:
            ctx.prec = 60
            modulus = dec(x * x + y * y).sqrt()
            distance = self.per_decade * float(self.u(self.log_modulus(x, y)))
            cos, sin = float(dec(x) / modulus), float(dec(y) / modulus)
        return (centre[0] + distance * cos, centre[1] - distance * sin)

    def mark_near(self, x, y):
        """The map of a point given as (possibly inexact) Decimals, for the log scale."""
        centre = (self.x0 + LEFT + SIDE / 2, self.y0 + TOP + SIDE / 2)
        with localcontext() as ctx:
            ctx.prec = 60
            square = x * x + y * y
            if square == 0:
                return centre
            modulus = square.sqrt()
            distance = self.per_decade * float(self.u(modulus.log10()))
            return (centre[0] + distance * float(x / modulus), centre[1] - distance * float(y / modulus))

    def linear_disc(self, radius):
        return min(max(float(SIDE * radius / (2 * self.h)), SMALLEST_DISC), LARGEST_DISC)


# ---------------------------------------------------------------- reading the picture

def number(element, name):
    text = element.get(name)
    if text is None or not COORDINATE.match(text):
        fail('%s %s="%s" is not a plain coordinate' % (element.tag, name, text))
        return 0.0
    return float(text)


def centre_of(circle):
    return number(circle, 'cx'), number(circle, 'cy')


def title_of(element):
    t = element.find(NS + 'title')
    return t.text if t is not None else None


def close(a, b, tolerance=TOLERANCE):
    return abs(a - b) <= tolerance


def check_panel(g, panel, sequence, where):
    roots = panel['roots']
    scale = Scale(roots, sequence)
    heading = [t.text for t in g.iter(NS + 'text') if t.get('class') == 'heading']
    want = 'Polynomial %d (order %d)' % (panel['number'], len(roots))
    if not panel.get('reliable', True):
        want += ', not reliable'
    if heading != [want]:
        fail('%s: heading %r, expected %r' % (where, heading, want))

    circles = list(g.iter(NS + 'circle'))
    marks = [c for c in circles if c.get('class') == 'root']
    discs = [c for c in circles if c.get('class') in ('disc', 'disc-wide')]
    uncertified = [c for c in circles if c.get('class') == 'uncertified']
    outlines = [c for c in circles if c.get('class') == 'cluster']

    # One mark per root, in order, where the map puts it.
    if len(marks) != len(roots):
        fail('%s: %d marks for %d roots' % (where, len(marks), len(roots)))
        return scale
    drawn = []
    for j, (c, r) in enumerate(zip(marks, roots)):
        got = centre_of(c)
        drawn.append(got)
        want = scale.mark(r['re'], r['im'])
        if not (close(got[0], want[0]) and close(got[1], want[1])):
            fail('%s root %d: mark at %s, the map gives %s' % (where, j + 1, got, want))
        if number(c, 'r') != MARK_RADIUS:
            fail('%s root %d: mark radius %s' % (where, j + 1, c.get('r')))
        left, top = scale.x0 + LEFT, scale.y0 + TOP
        if min(got[0] - left, left + SIDE - got[0], got[1] - top, top + SIDE - got[1]) < 10 - TOLERANCE:
            fail('%s root %d: mark at %s, less than 10 pixels inside the frame' % (where, j + 1, got))
        want_title = 'root %d: re %s, im %s' % (j + 1, r['re_text'], r['im_text'])
        if title_of(c) != want_title:
            fail('%s root %d: title %r, expected %r' % (where, j + 1, title_of(c), want_title))

    # Discs: one per finite radius, the radius in the title; uncertified rings for "inf".
    finite = [(j, r) for j, r in enumerate(roots) if r['radius_text'] not in ('', 'inf')]
    infinite = [(j, r) for j, r in enumerate(roots) if r['radius_text'] == 'inf']
    if len(discs) != len(finite) or len(uncertified) != len(infinite):
        fail('%s: %d discs and %d uncertified rings for %d finite and %d infinite radii' %
             (where, len(discs), len(uncertified), len(finite), len(infinite)))
        return scale
    reach = [MARK_RADIUS] * len(roots)
    for c, (j, r) in zip(discs, finite):
        if title_of(c) != 'root %d: radius %s' % (j + 1, r['radius_text']):
            fail('%s root %d: disc title %r' % (where, j + 1, title_of(c)))
        if centre_of(c) != drawn[j]:
            fail('%s root %d: disc not about the mark' % (where, j + 1))
        radius = number(c, 'r')
        reach[j] = radius
        # A disc wider than the square is its outline alone.
        if c.get('class') != ('disc-wide' if radius > SIDE / 2 else 'disc'):
            fail('%s root %d: a disc of radius %s has the class %s' %
                 (where, j + 1, radius, c.get('class')))
        value = abs(exact(r['radius_text']))
        if not scale.log:
            if not close(radius, scale.linear_disc(value)):
                fail('%s root %d: disc radius %s, the map gives %s' %
                     (where, j + 1, radius, scale.linear_disc(value)))
            continue
        if radius < SMALLEST_DISC or radius > LARGEST_DISC:
            fail('%s root %d: disc radius %s out of range' % (where, j + 1, radius))
        # On the log scale the drawn circle must cover the image of the disc's boundary.
        with localcontext() as ctx:
            ctx.prec = 60
            x, y, rr = dec(r['re']), dec(r['im']), dec(value)
            for k in range(96):
                phi = 2 * math.pi * k / 96
                p = scale.mark_near(x + rr * Decimal(math.cos(phi)), y + rr * Decimal(math.sin(phi)))
                d = math.hypot(p[0] - drawn[j][0], p[1] - drawn[j][1])
                if d > radius + TOLERANCE and radius < LARGEST_DISC:
                    fail('%s root %d: disc image point %s outside the drawn circle (%s > %s)' %
                         (where, j + 1, p, d, radius))
                    break
    for c, (j, r) in zip(uncertified, infinite):
        reach[j] = UNCERTIFIED_RING
        if centre_of(c) != drawn[j] or number(c, 'r') != UNCERTIFIED_RING:
            fail('%s root %d: uncertified ring misplaced' % (where, j + 1))

    # Clusters: one outline per cluster of two or more, around its marks and discs, labelled.
    groups = {}
    for j, r in enumerate(roots):
        if r['cluster'] is not None:
            groups.setdefault(r['cluster'], []).append(j)
    clusters = [m for m in groups.values() if len(m) >= 2 or roots[m[0]]['size'] >= 2]
    labels = [t.text for t in g.iter(NS + 'text') if t.get('class') == 'cluster-label']
    if len(outlines) != len(clusters):
        fail('%s: %d cluster outlines for %d clusters' % (where, len(outlines), len(clusters)))
        return scale
    want_labels = ['cluster of %d' % roots[m[0]]['size'] for m in clusters]
    if labels != want_labels:
        fail('%s: cluster labels %r, expected %r' % (where, labels, want_labels))
    for c, members in zip(outlines, clusters):
        ox, oy = centre_of(c)
        radius = number(c, 'r')
        mean = (sum(drawn[j][0] for j in members) / len(members),
                sum(drawn[j][1] for j in members) / len(members))
        if not (close(ox, mean[0], 0.02) and close(oy, mean[1], 0.02)):
            fail('%s: cluster outline at %s, its marks\' mean is %s' % (where, (ox, oy), mean))
        for j in members:
            d = math.hypot(drawn[j][0] - ox, drawn[j][1] - oy)
            if d + reach[j] > radius + 0.02 and radius < LARGEST_DISC:
                fail('%s: root %d reaches out of its cluster outline' % (where, j + 1))
        want_title = 'cluster of %d: roots %s' % (roots[members[0]]['size'],
                                                  ', '.join(str(j + 1) for j in members))
        if title_of(c) != want_title:
            fail('%s: cluster title %r, expected %r' % (where, title_of(c), want_title))

    # Axes: ticks (linear) or rings (log) where their labels say.
    captions = [t.text for t in g.iter(NS + 'text') if t.get('class') == 'caption']
    if scale.log:
        rings = [e for e in g.iter(NS + 'g') if e.get('class') == 'ring-decade']
        if len(rings) < 2 or len(rings) > 7:
            fail('%s: %d rings' % (where, len(rings)))
        centre = (scale.x0 + LEFT + SIDE / 2, scale.y0 + TOP + SIDE / 2)
        for ring in rings:
            circle = ring.find(NS + 'circle')
            label = ring.find(NS + 'text').text
            if Fraction(Decimal(label)) != Fraction(10) ** (int(Decimal(label).log10())):
                fail('%s: ring label %s is not a power of ten' % (where, label))
            decade = int(Decimal(label).log10())
            want = scale.per_decade * (1 + decade - scale.lmin)
            if centre_of(circle) != centre or not close(number(circle, 'r'), want):
                fail('%s: ring %s drawn with radius %s, the map gives %s' %
                     (where, label, circle.get('r'), want))
        if not captions or not captions[0].startswith('Logarithmic scale in |z| over %d decades'
                                                      % (scale.lmax - scale.lmin)):
            fail('%s: log scale without its caption: %r' % (where, captions))
    else:
        for axis in ('tick-re', 'tick-im'):
            ticks = [e for e in g.iter(NS + 'g') if e.get('class') == axis]
            if len(ticks) < 2 or len(ticks) > 7:
                fail('%s: %d ticks %s' % (where, len(ticks), axis))
            values = []
            for tick in ticks:
                line = tick.find(NS + 'line')
                label = tick.find(NS + 'text').text
                value = exact(label)
                values.append(value)
                if axis == 'tick-re':
                    got, want = number(line, 'x1'), scale.mark(value, Fraction(0))[0]
                else:
                    got, want = number(line, 'y1'), scale.mark(Fraction(0), value)[1]
                if not close(got, want):
                    fail('%s: tick %s at %s, the map gives %s' % (where, label, got, want))
            # The multiples of the step within the square: the smallest 1, 2 or 5 x 10^k that
            # is at least 2h / 6.
            target = 2 * scale.h / 6
            with localcontext() as ctx:
                ctx.prec = 60
                power = math.floor(dec(target).log10())
            step = min(d * Fraction(10) ** k for d in (1, 2, 5) for k in (power - 1, power, power + 1)
                       if d * Fraction(10) ** k >= target)
            centre = scale.cx if axis == 'tick-re' else scale.cy
            first = math.ceil((centre - scale.h) / step)
            last = math.floor((centre + scale.h) / step)
            want = [i * step for i in range(first, last + 1)]
            if values != want:
                fail('%s: ticks %s at %s, expected %s' % (where, axis, [str(Decimal(v.numerator) / v.denominator) for v in values],
                                                         [str(Decimal(v.numerator) / v.denominator) for v in want]))
        if not captions or captions[0] != 'Linear scale':
            fail('%s: captions %r' % (where, captions))
    if bool(finite or infinite) != any(t.startswith('discs:') for t in captions):
        fail('%s: the disc caption %s' % (where, 'missing' if finite or infinite else 'without discs'))
    return scale


def check_picture(svg_bytes, panels, title, where):
    text = svg_bytes.decode('utf-8')
    if re.search(r'="[^"]*(inf|nan)[^"]*"', text, re.IGNORECASE):
        fail('%s: an attribute holds inf or nan' % where)
    root = ET.fromstring(svg_bytes)
    if root.tag != NS + 'svg' or root.get('version') != '1.1':
        fail('%s: not an SVG 1.1 document' % where)
    count = len(panels)
    width = PANEL_WIDTH * min(max(count, 1), COLUMNS)
    height = HEADING + PANEL_HEIGHT * max(1, -(-count // COLUMNS))
    if (number(root, 'width'), number(root, 'height')) != (width, height):
        fail('%s: picture %sx%s, expected %sx%s' %
             (where, root.get('width'), root.get('height'), width, height))
    if root.find(NS + 'title').text != title:
        fail('%s: title %r, expected %r' % (where, root.find(NS + 'title').text, title))
    groups = [g for g in root.findall(NS + 'g') if g.get('class') == 'panel']
    if len(groups) != count:
        fail('%s: %d panels for %d polynomials' % (where, len(groups), count))
        return []
    scales = []
    for s, (g, panel) in enumerate(zip(groups, panels)):
        if g.get('id') != 'panel-%d' % (s + 1):
            fail('%s: panel %d has the id %s' % (where, s + 1, g.get('id')))
        scales.append(check_panel(g, panel, s, '%s, polynomial %d' % (where, panel['number'])))
    return scales


def check_unit_roots(svg_bytes, scale, n, where):
    """The marks of panel 1 are where the exact roots of x^n - 1 map to."""
    root = ET.fromstring(svg_bytes)
    g = [g for g in root.findall(NS + 'g') if g.get('class') == 'panel'][0]
    marks = [centre_of(c) for c in g.iter(NS + 'circle') if c.get('class') == 'root']
    left = list(marks)
    for k in range(n):
        z = (Fraction(math.cos(2 * math.pi * k / n)), Fraction(math.sin(2 * math.pi * k / n)))
        p = scale.mark(*z)
        nearest = min(left, key=lambda m: math.hypot(m[0] - p[0], m[1] - p[1]), default=None)
        if nearest is None or math.hypot(nearest[0] - p[0], nearest[1] - p[1]) > 0.02:
            fail('%s: no mark at the root exp(2 pi i %d / %d), which maps to %s' % (where, k, n, p))
            continue
        left.remove(nearest)


# ---------------------------------------------------------------- rendering

def png_pixels(data):
    """Width, height and rows of RGBA pixels of an 8-bit RGBA or RGB, non-interlaced PNG."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG file')
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError('unexpected PNG format %s' % (header,))
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def check_render(svg_path, png_path, where):
    subprocess.run(['rsvg-convert', '--format', 'png', '--output', png_path, svg_path], check=True)
    with open(png_path, 'rb') as f:
        width, height, channels, rows = png_pixels(f.read())
    root = ET.parse(svg_path).getroot()
    if (width, height) != (int(number(root, 'width')), int(number(root, 'height'))):
        fail('%s: PNG %dx%d, the picture is %sx%s' %
             (where, width, height, root.get('width'), root.get('height')))
        return
    for c in root.iter(NS + 'circle'):
        if c.get('class') != 'root':
            continue
        x, y = centre_of(c)
        pixel = tuple(rows[int(y)][int(x) * channels:int(x) * channels + 3])
        if any(abs(p - q) > 8 for p, q in zip(pixel, ROOT_COLOUR)):
            fail('%s: the mark at %s renders as %s, not the root colour' % (where, (x, y), pixel))


# ---------------------------------------------------------------- the cases

TITLE = b'Roots <&> "q" \'a\' \xc3\xbc \xff\x01 end'
TITLE_SHOWN = 'Roots <&> "q" \'a\' \u00fc ?? end'

# x^20 - 1; (x - 1)^4; (x - 1)(x - 1000)(x - 10^6): moduli over six decades; x^3 (roots 0);
# x^2 + 2x + 5 (roots -1 +- 2i); a line that is not a polynomial (no panel); complex
# coefficients; order 30; roots that do not settle (a panel that says so).
POLYNOMIALS = ('20 1' + ' 0' * 19 + ' -1\n'
               '4 1 -4 6 -4 1\n'
               '3 1 -1001001 1001001000 -1000000000\n'
               '3 1 0 0 0\n'
               '2 1 2 5\n'
               '2 1 x 1\n'
               '3 1+i 0 2-i -i\n'
               '30 1' + ' 0' * 29 + ' -2\n'
               '1 1e-9999 1e9999\n')
INDEX_OFFSET = 100


def draw(driver, title, csv_path):
    done = subprocess.run([driver, title, csv_path], stdout=subprocess.PIPE, check=True)
    again = subprocess.run([driver, title, csv_path], stdout=subprocess.PIPE, check=True)
    if done.stdout != again.stdout:
        fail('%s: drawn twice, the bytes differ' % csv_path)
    return done.stdout


def main(argv):
    render = argv[:1] == ['--render']
    if render:
        argv = argv[1:]
        if shutil.which('rsvg-convert') is None:
            print('rsvg-convert is not installed: the render check is skipped')
            return 77
    driver, rootfinder, source, work = argv
    os.makedirs(work, exist_ok=True)
    pictures = []

    fixture = os.path.join(source, 'fixture.csv')
    with open(fixture) as f:
        panels = read_csv(f.read())
    svg = draw(driver, TITLE, fixture)
    check_picture(svg, panels, TITLE_SHOWN, 'fixture')
    pictures.append(('fixture', svg))

    with open(os.path.join(work, 'polynomials.txt'), 'w') as f:
        f.write(POLYNOMIALS)
    for name, options in (('accuracy', ['--accuracy']), ('plain', [])):
        # The picture of "rootfinder --plot", checked against the roots of the same run's JSON.
        svg_path = os.path.join(work, name + '.svg')
        args = [rootfinder, '--batch', '--format', 'json', '--digits', '20', '--index-offset',
                str(INDEX_OFFSET), '--plot', svg_path] + options + ['polynomials.txt']
        run = subprocess.run(args, cwd=work, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             text=True)
        if run.returncode != 1 or len(run.stderr.splitlines()) != 2:
            fail('%s: exit status %d and errors %r, expected 1 and two error lines' %
                 (name, run.returncode, run.stderr))
        with open(svg_path, 'rb') as f:
            svg = f.read()
        panels = read_json(run.stdout)
        if name == 'accuracy':
            clusters = [[(r['cluster'], r['size']) for r in p['roots']] for p in panels]
        else:
            # Without --accuracy the picture still outlines the clusters (a multiple root shows
            # its multiplicity): those of the run with it, whose roots are the same.
            for panel, known in zip(panels, clusters):
                for r, (cluster, size) in zip(panel['roots'], known):
                    r['cluster'], r['size'] = cluster, size
        numbers = [p['number'] for p in panels]
        if numbers != [INDEX_OFFSET + k for k in (1, 2, 3, 4, 5, 7, 8, 9)]:
            fail('%s: the panels of polynomials %r' % (name, numbers))
        scales = check_picture(svg, panels, 'Roots of polynomials.txt', name)
        if scales:
            check_unit_roots(svg, scales[0], 20, name)
            if scales[0].log or not scales[2].log:
                fail('%s: expected the linear scale for x^20 - 1 and the log scale for '
                     'roots 1, 1000 and 10^6' % name)
        for jobs in ('1', '3'):
            again = subprocess.run(args + ['--jobs', jobs], cwd=work, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
            with open(svg_path, 'rb') as f:
                if f.read() != svg:
                    fail('%s: drawn again with %s jobs, the bytes differ' % (name, jobs))
        pictures.append((name, svg))

    for name, svg in pictures:
        path = os.path.join(work, name + '.svg')
        with open(path, 'wb') as f:
            f.write(svg)
        if render:
            check_render(path, os.path.join(work, name + '.png'), name)

    for message in failures:
        print('FAIL:', message)
    print('%s: %d pictures, %d failures' % ('render' if render else 'svg', len(pictures), len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
