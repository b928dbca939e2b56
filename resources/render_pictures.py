#!/usr/bin/env python3
"""Renders the window's pictures and the application icon into this folder.

Needs Debian's python3-pil and the fonts fonts-dejavu-core, fonts-liberation2 and
fonts-triod-postnaja. The build uses the committed files; run this only to change them:
    python3 resources/render_pictures.py
"""

import random
import struct
import subprocess
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

HERE = Path(__file__).resolve().parent
WINDOW_SIZE = (380, 383)
SEED = 1500


def font(pattern, size):
    """A font found by fontconfig, so no path of any machine is written here."""
    path = subprocess.run(["fc-match", "-f", "%{file}", pattern],
                          check=True, capture_output=True, text=True).stdout
    return ImageFont.truetype(path, size)


def noise(size, cells, rng):
    """Smooth value noise: a coarse random grid, enlarged with bicubic interpolation."""
    grid = Image.new("L", (cells, cells))
    grid.putdata([rng.randrange(256) for _ in range(cells * cells)])
    return grid.resize(size, Image.BICUBIC)


def parchment(scale=1):
    """A pale yellow parchment, blotched and fibrous, darker towards the edges."""
    rng = random.Random(SEED)
    size = (308 * scale, 308 * scale)
    light = Image.new("RGB", size, (247, 238, 206))
    dark = Image.new("RGB", size, (214, 190, 140))
    blotches = ImageChops.add(noise(size, 4, rng), noise(size, 11, rng), scale=1.7)
    grain = noise(size, 90 * scale, rng)
    mix = ImageChops.add(blotches, grain, scale=1.6, offset=-60)
    # Fibres: short faint strokes in random directions.
    fibres = Image.new("L", size, 0)
    draw = ImageDraw.Draw(fibres)
    for _ in range(260):
        x, y = rng.randrange(size[0]), rng.randrange(size[1])
        dx, dy = rng.randint(-9, 9) * scale, rng.randint(-3, 3) * scale
        draw.line((x, y, x + dx, y + dy), fill=rng.randint(40, 90), width=scale)
    fibres = fibres.filter(ImageFilter.GaussianBlur(0.6 * scale))
    mix = ImageChops.add(mix.point(lambda v: v * 0.55), fibres)
    # Edges: a soft vignette, so the window reads as one sheet.
    vignette = Image.new("L", size, 0)
    ImageDraw.Draw(vignette).rectangle((0, 0, size[0] - 1, size[1] - 1), outline=255,
                                       width=10 * scale)
    vignette = vignette.filter(ImageFilter.GaussianBlur(18 * scale))
    mix = ImageChops.lighter(mix, vignette.point(lambda v: v * 0.8))
    return Image.composite(dark, light, mix)


def window_background(sheet, scale=1):
    """The parchment as the window shows it: stretched over the client area, nearest pixel."""
    return sheet.resize((WINDOW_SIZE[0] * scale, WINDOW_SIZE[1] * scale), Image.NEAREST)


def gold_text(text, text_font, size, origin, scale=1):
    """Text filled with a vertical gold gradient, edged in dark bronze; RGBA."""
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).text(origin, text, font=text_font, fill=255)
    box = mask.getbbox()
    gradient = Image.new("RGB", size)
    top, bottom = box[1], box[3]
    stops = [(0.0, (255, 236, 150)), (0.45, (232, 176, 58)),
             (0.55, (190, 124, 28)), (1.0, (238, 190, 84))]
    for y in range(size[1]):
        t = min(1.0, max(0.0, (y - top) / max(1, bottom - top)))
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                f = (t - t0) / (t1 - t0)
                colour = tuple(round(a + (b - a) * f) for a, b in zip(c0, c1))
                break
        ImageDraw.Draw(gradient).line((0, y, size[0], y), fill=colour)
    outline = mask.filter(ImageFilter.MaxFilter(4 * scale + 1))
    shadow = ImageChops.offset(outline, 2 * scale, 3 * scale)
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    layer.paste((70, 24, 8, 255), (0, 0), shadow)
    layer.paste((48, 20, 6, 255), (0, 0), outline)
    inner = ImageChops.subtract(mask, ImageChops.offset(mask, 0, 2 * scale))
    gradient.paste((255, 248, 200), (0, 0), inner.point(lambda v: v // 2))
    layer.paste(gradient, (0, 0), mask)
    return layer


def logo(scale=1):
    """The logotype: the name in gold on a dark crest, on white; 128 indexed colours."""
    size = (262 * scale, 106 * scale)
    art = Image.new("RGBA", size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(art)

    def at(points):
        return [(x * scale, y * scale) for x, y in points]

    # A crest behind the name: a pointed plaque with a bronze rim.
    crest = [(18, 40), (40, 22), (222, 22), (244, 40), (244, 70), (222, 88), (40, 88), (18, 70)]
    draw.polygon(at(crest), fill=(48, 20, 6, 255))
    inner = [(x + (4 if x < 131 else -4), y + (4 if y < 55 else -4)) for x, y in crest]
    draw.polygon(at(inner), fill=(120, 30, 22, 255))
    inset = [(x + (8 if x < 131 else -8), y + (7 if y < 55 else -7)) for x, y in crest]
    draw.polygon(at(inset), outline=(210, 150, 50, 255), width=scale)
    # A gem on top and one below.
    for cy, r in ((14, 10), (96, 8)):
        gem = [(131, cy - r), (131 + r, cy), (131, cy + r), (131 - r, cy)]
        draw.polygon(at(gem), fill=(48, 20, 6, 255))
        small = [(131, cy - r + 3), (131 + r - 3, cy), (131, cy + r - 3), (131 - r + 3, cy)]
        draw.polygon(at(small), fill=(30, 110, 160, 255))
        draw.line([v for point in at([(131 - r + 4, cy), (131, cy - r + 4)]) for v in point],
                  fill=(150, 210, 240, 255), width=scale)
    name = gold_text("TESSILOR", font("DejaVu Serif:bold", 36 * scale), size,
                     (28 * scale, 31 * scale), scale)
    art.alpha_composite(name)
    subtitle = font("DejaVu Sans:bold", 9 * scale)
    draw = ImageDraw.Draw(art)
    draw.text((131 * scale, 81 * scale), "КАЛЬКУЛЯТОР ОЧКОВ", font=subtitle,
              fill=(240, 200, 110, 255), anchor="mm")
    # Hard edges: a half-covered pixel blended into the white would show as a pale fringe
    # once the white is made transparent over the parchment.
    alpha = art.getchannel("A").point(lambda v: 255 if v >= 128 else 0)
    picture = Image.new("RGB", size, (255, 255, 255))
    picture.paste(art.convert("RGB"), (0, 0), alpha)
    indexed = picture.quantize(colors=128, method=Image.MEDIANCUT, dither=Image.NONE)
    return indexed


def banner(background, scale=1):
    """The title in Church Slavonic lettering on the parchment it covers."""
    left, top, size = 24 * scale, 117 * scale, (329 * scale, 28 * scale)
    picture = background.crop((left, top, left + size[0], top + size[1]))
    draw = ImageDraw.Draw(picture)
    ink = (92, 22, 14)
    lettering = font("Triod Postnaja", 22 * scale)
    centre = (size[0] // 2, size[1] // 2)
    draw.text(centre, "Тессилор", font=lettering, fill=ink, anchor="mm")
    # Rules with diamond ends on either side of the lettering.
    text_left, _, text_right, _ = draw.textbbox(centre, "Тессилор", font=lettering, anchor="mm")
    y = centre[1] + 1 * scale
    for start, end in ((10 * scale, text_left - 12 * scale),
                       (text_right + 12 * scale, size[0] - 11 * scale)):
        draw.line((start, y - 2 * scale, end, y - 2 * scale), fill=ink, width=scale)
        draw.line((start, y + 2 * scale, end, y + 2 * scale), fill=ink, width=scale)
        draw.line((start + 6 * scale, y, end - 6 * scale, y), fill=(150, 70, 40), width=scale)
        for x in (start, end):
            draw.regular_polygon((x, y, 4 * scale), 4, fill=ink)
    return picture


def teams(background, scale=1):
    """The three row names, centred 17, 73 and 128 pixels below the top."""
    left, top, size = 87 * scale, 208 * scale, (111 * scale, 147 * scale)
    picture = background.crop((left, top, left + size[0], top + size[1]))
    draw = ImageDraw.Draw(picture)
    bold = font("Liberation Sans:bold", 24 * scale)
    for centre, text in ((17, "2 v 2 :"), (73, "3 v 3 :"), (128, "5 v 5 :")):
        draw.text((52 * scale, centre * scale), text, font=bold, fill=(0, 0, 0), anchor="mm")
    return picture


# The emblem, a crimson shield with a gold rim and a gold T, on a grid of 16 units: one
# drawing for the SVG and every PNG and icon made from it.
EMBLEM = [
    ("polygon", [(1.5, 1.5), (14.5, 1.5), (14.5, 8), (8, 15), (1.5, 8)], (214, 164, 52)),
    ("polygon", [(2.8, 2.8), (13.2, 2.8), (13.2, 7.6), (8, 13.2), (2.8, 7.6)], (150, 22, 24)),
    ("rectangle", (4.5, 4.2, 11.5, 6), (250, 210, 90)),
    ("rectangle", (7.1, 4.2, 8.9, 11.6), (250, 210, 90)),
]
EMBLEM_SIZES = (16, 32, 48, 64, 128, 256, 512)
ICON_SIZES = (16, 32, 48, 256)
# The window's own icon: 16 px in the title bar, the larger for task switchers.
WINDOW_ICON_SIZES = (16, 32, 48, 64)


def emblem(size):
    """The emblem at a size, drawn eight times larger and scaled down for smooth edges."""
    scale = 8
    big = size * scale
    art = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(art)
    u = big / 16
    for kind, shape, colour in EMBLEM:
        if kind == "polygon":
            draw.polygon([(x * u, y * u) for x, y in shape], fill=colour + (255,))
        else:
            draw.rectangle(tuple(v * u for v in shape), fill=colour + (255,))
    return art.resize((size, size), Image.LANCZOS)


def emblem_svg():
    """The emblem as a scalable picture, for desktops that draw icons at any size."""
    shapes = []
    for kind, shape, colour in EMBLEM:
        fill = "#%02x%02x%02x" % colour
        if kind == "polygon":
            points = " ".join(f"{x:g},{y:g}" for x, y in shape)
            shapes.append(f'  <polygon points="{points}" fill="{fill}"/>')
        else:
            x0, y0, x1, y1 = shape
            shapes.append(f'  <rect x="{x0:g}" y="{y0:g}" width="{x1 - x0:g}" '
                          f'height="{y1 - y0:g}" fill="{fill}"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" '
            'viewBox="0 0 16 16">\n' + "\n".join(shapes) + "\n</svg>\n")


def save_bgra_bmp(picture, path):
    """A 32-bit bitmap with alpha, the program's window icon: read at start without a decoder."""
    width, height = picture.size
    pixels = picture.convert("RGBA").tobytes("raw", "BGRA")
    rows = b"".join(pixels[y * width * 4:(y + 1) * width * 4] for y in reversed(range(height)))
    offset = 14 + 40
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, len(rows), 3780, 3780, 0, 0)
    path.write_bytes(header + info + rows)


def save_indexed_bmp(picture, path, colours=128):
    """An 8-bit bitmap with a palette of the given size (PIL's own writer pads it to 256)."""
    palette = (picture.getpalette() + [0] * 3 * colours)[: 3 * colours]
    width, height = picture.size
    stride = (width + 3) & ~3
    pixels = picture.tobytes()
    rows = b"".join(pixels[y * width:(y + 1) * width].ljust(stride, b"\0")
                    for y in reversed(range(height)))
    offset = 14 + 40 + 4 * colours
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(rows), 3780, 3780,
                       colours, colours)
    table = b"".join(bytes((palette[3 * i + 2], palette[3 * i + 1], palette[3 * i], 0))
                     for i in range(colours))
    path.write_bytes(header + info + table + rows)


def main():
    sheet = parchment()
    background = window_background(sheet)
    # Uncompressed bitmaps: the window decodes them at start, and copying pixels is much
    # cheaper than inflating them.
    sheet.save(HERE / "parchment.bmp")
    save_indexed_bmp(logo(), HERE / "logo.bmp")
    banner(background).save(HERE / "banner.bmp")
    teams(background).save(HERE / "teams.bmp")
    # The same pictures drawn at twice the size, for screens scaled by more than one
    # (Qt's @2x names). Compressed: only such screens decode them.
    sheet2 = parchment(2)
    background2 = window_background(sheet2, 2)
    sheet2.save(HERE / "parchment@2x.png", optimize=True)
    logo(2).save(HERE / "logo@2x.png", optimize=True)
    banner(background2, 2).save(HERE / "banner@2x.png", optimize=True)
    teams(background2, 2).save(HERE / "teams@2x.png", optimize=True)
    (HERE / "emblem.svg").write_text(emblem_svg())
    for size in EMBLEM_SIZES:
        emblem(size).save(HERE / f"emblem{size}.png", optimize=True)
    for size in WINDOW_ICON_SIZES:
        save_bgra_bmp(emblem(size), HERE / f"emblem{size}.bmp")
    # The Windows program's icon: Explorer, the taskbar and Alt+Tab pick their sizes from it.
    emblem(256).save(HERE / "emblem.ico", sizes=[(size, size) for size in ICON_SIZES])


if __name__ == "__main__":
    main()
