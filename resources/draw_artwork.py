#!/usr/bin/python3
"""Draws the editor's bitmaps and writes them as Windows .bmp files.

    /usr/bin/python3 resources/draw_artwork.py [output directory]

Needs Debian's python3-pil and fonts-liberation. The output directory is
this script's own folder unless one is given. Every pixel comes from this
script and the two Liberation Sans fonts, so the same packages redraw the
same bytes.

Each picture is drawn at 1x (the five bitmaps the panel has always had) and
again at 2x and 3x for screens that show the panel larger: every coordinate,
radius, line width, blur and font size is multiplied by the scale before
anything is rasterised, so a 2x picture is the same drawing with twice the
detail rather than the 1x pixels enlarged. The digit strip, which no control
draws, exists at 1x only.

Where the controls sit comes from panel_layout.json beside this script, the
table the editor and its tests are built from too: the background is drawn
around the controls as that file places them.
"""

import json
import math
import os
import struct
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/liberation"
REGULAR_FONT = os.path.join(FONT_DIR, "LiberationSans-Regular.ttf")
BOLD_FONT = os.path.join(FONT_DIR, "LiberationSans-Bold.ttf")


def load_layout():
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "panel_layout.json")) as source:
        return json.load(source)


LAYOUT = load_layout()


def size_of(rect):
    left, top, right, bottom = rect
    return (right - left, bottom - top)


def the_same(values, what):
    """The one value all of values share."""
    values = set(values)
    if len(values) != 1:
        raise ValueError("the sliders differ in their " + what)
    return values.pop()


# Rectangles: left, top, right, bottom (right and bottom outside).
SLIDERS = tuple(tuple(slider["rect"]) for slider in LAYOUT["sliders"])
READOUTS = tuple(tuple(slider["readout"]["rect"]) for slider in LAYOUT["sliders"])
BUTTON = tuple(LAYOUT["button"]["rect"])
HANDLE = LAYOUT["slider_handle"]
HANDLE_TRAVEL = tuple(HANDLE["tops"])  # the handle's top edge, highest and lowest

EDITOR_SIZE = tuple(LAYOUT["panel"]["size"])
GROOVE_SIZE = the_same((size_of(rect) for rect in SLIDERS), "size")  # the groove fills its slider
HANDLE_SIZE = tuple(HANDLE["size"])
DIGIT_SIZE = (7, 19)
BUTTON_SIZE = size_of(BUTTON)  # each of the button's two frames

BITMAP_FILES = {
    "background": LAYOUT["panel"]["background"],
    "groove": the_same((slider["groove"] for slider in LAYOUT["sliders"]), "groove"),
    "handle": HANDLE["bitmap"],
    "on_off": LAYOUT["button"]["bitmap"],
    "digits": "digits.bmp",  # no control draws it
}

# The scales drawn; 1x is the original artwork.
SCALES = (1, 2, 3)


def file_name(name, scale):
    """background.bmp at 1x, background_2x.bmp at 2x, ..."""
    stem, extension = os.path.splitext(BITMAP_FILES[name])
    return BITMAP_FILES[name] if scale == 1 else "%s_%dx%s" % (stem, scale, extension)


def scaled(size, scale):
    return tuple(value * scale for value in size)


LABELS = (("depth", "%"), ("min", "Hz."), ("max", "Hz."), ("change time", "sec. (max)"))
EMBLEM = (346, 115, 436, 195)  # a badge in the panel's right side, level with the sliders
EMBLEM_BURSTS = 2
EMBLEM_CYCLES_PER_BURST = 3
EMBLEM_BURST_LENGTH = 0.7  # of each burst's share of the width; silence fills the rest
BOTTOM_LABELS = ("pingpong", "(off)", "randomize change")

# The green panel, and what lies around it.
PANEL = (8, 7, 451, 325)
PANEL_RADIUS = 14
PANEL_TOP_COLOUR = (116, 170, 104)
PANEL_BOTTOM_COLOUR = (82, 138, 74)
SURROUND_COLOUR = (222, 222, 214)
SHADOW_COLOUR = (60, 64, 56)
SHADOW_OFFSET = (3, 4)
SHADOW_BLUR = 5
SHADOW_STRENGTH = 0.55
INK = (22, 48, 24)  # labels on the panel
INK_HIGHLIGHT = (150, 196, 138)  # the light edge under engraved lines and the title
PANEL_RIM_LIGHT = (176, 214, 164)
PANEL_RIM_DARK = (40, 76, 36)
WELL_COLOUR = (52, 92, 48)
TICK_COLOUR = (40, 78, 38)
BOTTOM_INK = (44, 46, 42)  # labels beside the button, off the panel

BUTTON_GREY = (126, 126, 126)
BUTTON_SEAT = (96, 98, 92)
BUTTON_SEAT_LIGHT = (252, 252, 246)
BUTTON_ON_INK = (255, 220, 0)
BUTTON_OFF_INK = (214, 214, 214)

SUPERSAMPLE = 4


# --- .bmp writing ------------------------------------------------------------


def row_stride(width, bits):
    return (width * bits + 31) // 32 * 4


def write_bmp(path, width, height, bits, rows, palette=None):
    """rows: top to bottom; palette indices for 4 bits, (r, g, b) for 24.

    Writes BITMAPFILEHEADER + BITMAPINFOHEADER, BI_RGB, bottom-up, with
    biClrUsed the palette's own length.
    """
    palette = palette or []
    stride = row_stride(width, bits)
    pixels = bytearray()
    for row in reversed(rows):
        assert len(row) == width
        packed = bytearray()
        if bits == 4:
            for x in range(0, width, 2):
                high = row[x]
                low = row[x + 1] if x + 1 < width else 0
                assert high < len(palette) and low < len(palette)
                packed.append(high << 4 | low)
        elif bits == 24:
            for red, green, blue in row:
                packed += bytes((blue, green, red))
        else:
            raise ValueError("unsupported depth")
        packed += bytes(stride - len(packed))
        pixels += packed
    palette_bytes = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 2835, 2835, len(palette), 0)
    offset = 14 + len(info) + len(palette_bytes)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as out:
        out.write(header + info + palette_bytes + pixels)


def rgb_rows(image):
    width, height = image.size
    data = list(image.convert("RGB").getdata())
    return [data[y * width:(y + 1) * width] for y in range(height)]


# --- the slider handle: 14 x 12 at 1x, 16 colours ------------------------------

# Pure white is the transparent colour: it fills what lies outside the cap's
# rounded corners, so the cap looks rounded over the groove. At 1x that is
# the four corner pixels alone.
HANDLE_PALETTE = [
    (255, 255, 255),  # 0 transparent
    (52, 52, 52),  # 1 outline
    (244, 244, 244),  # 2 top highlight
    (214, 214, 214),  # 3 light band
    (186, 186, 186),  # 4 cap grey
    (156, 156, 156),  # 5 darker cap
    (112, 112, 112),  # 6 dark band
    (24, 24, 24),  # 7 centre line
    (136, 136, 136),  # 8 lower shade
] + [(0, 0, 0)] * 7

# One palette index per 1x row, between the outline columns: light above the
# centre line, darker below, as a cap lit from above.
HANDLE_BANDS = (None, 2, 3, 4, 6, 7, 3, 4, 6, 5, 8, None)
HANDLE_CORNER_RADIUS = 2  # at 1x only the corner pixel lies outside it
HANDLE_OUTLINE = 1


def inside_rounded(x, y, box, radius):
    """Whether point (x, y) lies inside box with corners rounded by radius."""
    left, top, right, bottom = box
    nearest_x = min(max(x, left + radius), right - radius)
    nearest_y = min(max(y, top + radius), bottom - radius)
    return (x - nearest_x) ** 2 + (y - nearest_y) ** 2 <= radius ** 2


def handle_rows(scale):
    """Each device pixel takes the colour found at its centre, in 1x units.

    No pixel mixes colours: the transparent white stays exactly where the
    cap is not (the editor leaves pure white undrawn, all or nothing), and
    the cap keeps the 1x palette. At 2x and 3x the corners are drawn as the
    arcs they are instead of as doubled steps.
    """
    width, height = HANDLE_SIZE
    outer = (0, 0, width, height)
    inner = (HANDLE_OUTLINE, HANDLE_OUTLINE, width - HANDLE_OUTLINE, height - HANDLE_OUTLINE)
    rows = []
    for y in range(height * scale):
        centre_y = (y + 0.5) / scale
        row = []
        for x in range(width * scale):
            centre_x = (x + 0.5) / scale
            if not inside_rounded(centre_x, centre_y, outer, HANDLE_CORNER_RADIUS):
                row.append(0)
            elif not inside_rounded(centre_x, centre_y, inner, HANDLE_CORNER_RADIUS - HANDLE_OUTLINE):
                row.append(1)
            else:
                row.append(HANDLE_BANDS[int(centre_y)])
        rows.append(row)
    return rows


# --- the groove: 16 x 160 at 1x, 16 colours ------------------------------------

GROOVE_PALETTE = [
    (16, 18, 16),  # 0 shadowed left wall
    (30, 33, 30),  # 1 channel
    (40, 44, 40),  # 2 channel, lit side
    (150, 158, 150),  # 3 centre line
    (62, 68, 62),  # 4 lit right wall
    (10, 11, 10),  # 5 top shadow
] + [(0, 0, 0)] * 10

# Left to right: a shadowed wall, the channel, a two-pixel centre line under
# the handle's middle, the channel, a lit wall.
GROOVE_COLUMNS = (0, 1, 1, 1, 1, 1, 1, 3, 3, 2, 2, 2, 2, 2, 2, 4)


def groove_rows(scale):
    """Walls, channel and centre line are bands whole 1x pixels wide, so each
    device pixel takes the colour of the 1x pixel it lies in."""
    width, height = GROOVE_SIZE
    rows = []
    for y in range(height * scale):
        panel_y = y // scale
        if panel_y < 2:
            rows.append([5] * (width * scale))
        elif panel_y == height - 1:
            rows.append([4] * (width * scale))
        else:
            rows.append([GROOVE_COLUMNS[x // scale] for x in range(width * scale)])
    return rows


# --- the digit strip: 7 x 190, 3 colours -----------------------------------------

DIGITS_PALETTE = [(0, 0, 0), (72, 0, 0), (255, 24, 24)]  # black, unlit, lit

# Segments a..g lit for each digit.
DIGIT_SEGMENTS = ("abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg")


def digit_cell(segments):
    width, height = DIGIT_SIZE
    cell = [[0] * width for _ in range(height)]

    def paint(segment, points):
        colour = 2 if segment in segments else 1
        for x, y in points:
            cell[y][x] = colour

    top, middle, bottom = 1, 9, 17
    paint("a", [(x, top) for x in range(1, 6)])
    paint("g", [(x, middle) for x in range(1, 6)])
    paint("d", [(x, bottom) for x in range(1, 6)])
    paint("f", [(0, y) for y in range(top + 1, middle)])
    paint("b", [(6, y) for y in range(top + 1, middle)])
    paint("e", [(0, y) for y in range(middle + 1, bottom)])
    paint("c", [(6, y) for y in range(middle + 1, bottom)])
    return cell


def digits_rows():
    rows = []
    for segments in DIGIT_SEGMENTS:
        rows += digit_cell(segments)
    return rows


# --- the Random button: 30 x 30 at 1x, two frames --------------------------------


def button_frame(text, ink, scale):
    width, height = scaled(BUTTON_SIZE, scale)
    frame = Image.new("RGB", (width, height), BUTTON_GREY)
    draw = ImageDraw.Draw(frame)
    font = ImageFont.truetype(BOLD_FONT, 10 * scale)
    draw.text((width / 2, height / 2 + 0.5 * scale), text, font=font, fill=ink, anchor="mm")
    return frame


def on_off_image(scale):
    width, height = scaled(BUTTON_SIZE, scale)
    image = Image.new("RGB", (width, height * 2), BUTTON_GREY)
    image.paste(button_frame("ON", BUTTON_ON_INK, scale), (0, 0))
    image.paste(button_frame("OFF", BUTTON_OFF_INK, scale), (0, height))
    return image


# --- the background: 462 x 355 at 1x ---------------------------------------------
#
# Shapes are given in 1x pixels; scale is the whole factor of the picture
# drawn. Masks are drawn SUPERSAMPLE times finer than the picture's own
# pixels at every scale.


def smooth_mask(size, draw_shape, scale):
    """An antialiased mask: the shape drawn four times larger, then reduced.

    draw_shape gets the factor from 1x units to the large mask's pixels.
    """
    width, height = size
    large = Image.new("L", (width * SUPERSAMPLE, height * SUPERSAMPLE), 0)
    draw_shape(ImageDraw.Draw(large), SUPERSAMPLE * scale)
    return large.resize(size, Image.BOX)


def rounded_mask(size, box, radius, scale, width=0):
    def shape(draw, scale):
        scaled = [box[0] * scale, box[1] * scale, box[2] * scale - 1, box[3] * scale - 1]
        if width:
            draw.rounded_rectangle(scaled, radius * scale, outline=255, width=width * scale)
        else:
            draw.rounded_rectangle(scaled, radius * scale, fill=255)

    return smooth_mask(size, shape, scale)


def rectangle_mask(size, boxes, scale):
    """Rectangles of whole 1x pixels (left, top, right, bottom; right and
    bottom outside), filled exactly."""
    mask = Image.new("L", size, 0)
    draw = ImageDraw.Draw(mask)
    for left, top, right, bottom in boxes:
        draw.rectangle([left * scale, top * scale, right * scale - 1, bottom * scale - 1], fill=255)
    return mask


def vertical_gradient(size, top_colour, bottom_colour, top, bottom, scale):
    """From top_colour in 1x row top to bottom_colour in row bottom - 1,
    each device row taking the value at its centre."""
    width, height = size
    image = Image.new("RGB", size)
    draw = ImageDraw.Draw(image)
    for y in range(height):
        row = (y + 0.5) / scale - 0.5  # the 1x row, counted at its centre
        t = min(max((row - top) / max(bottom - top - 1, 1), 0.0), 1.0)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(top_colour, bottom_colour))
        draw.line([(0, y), (width - 1, y)], fill=colour)
    return image


def paint(image, colour, mask, strength=1.0):
    """Lays colour over image where mask is set, scaled by strength."""
    if strength != 1.0:
        mask = mask.point(lambda value: round(value * strength))
    image.paste(Image.new("RGB", image.size, colour), (0, 0), mask)


def draw_text(image, position, text, font, colour, anchor):
    mask = Image.new("L", image.size, 0)
    ImageDraw.Draw(mask).text(position, text, font=font, fill=255, anchor=anchor)
    paint(image, colour, mask)


def draw_panel(image, scale):
    size = image.size
    shadow_box = tuple(value + SHADOW_OFFSET[i % 2] for i, value in enumerate(PANEL))
    shadow = rounded_mask(size, shadow_box, PANEL_RADIUS, scale).filter(ImageFilter.GaussianBlur(SHADOW_BLUR * scale))
    paint(image, SHADOW_COLOUR, shadow, SHADOW_STRENGTH)

    panel_mask = rounded_mask(size, PANEL, PANEL_RADIUS, scale)
    gradient = vertical_gradient(size, PANEL_TOP_COLOUR, PANEL_BOTTOM_COLOUR, PANEL[1], PANEL[3], scale)
    image.paste(gradient, (0, 0), panel_mask)

    # A lit upper edge and a darker lower one: the panel stands off the surround.
    rim = rounded_mask(size, PANEL, PANEL_RADIUS, scale, width=1)
    upper = Image.new("L", size, 0)
    upper.paste(rim.crop((0, 0, size[0], (PANEL[1] + PANEL_RADIUS) * scale)), (0, 0))
    lower = ImageChops.subtract(rim, upper)
    paint(image, PANEL_RIM_LIGHT, upper, 0.8)
    paint(image, PANEL_RIM_DARK, lower, 0.8)


def draw_title(image, scale):
    font = ImageFont.truetype(BOLD_FONT, 30 * scale)
    baseline = (24 * scale, 46 * scale)
    draw_text(image, (baseline[0], baseline[1] + scale), "Oscinda", font, INK_HIGHLIGHT, "ls")
    draw_text(image, baseline, "Oscinda", font, INK, "ls")
    small = ImageFont.truetype(REGULAR_FONT, 12 * scale)
    draw_text(image, ((PANEL[2] - 22) * scale, 46 * scale), "tremolo gate", small, INK, "rs")


def draw_slider_wells(image, scale):
    """A recessed slot around each groove, and a scale of ticks beside it."""
    size = image.size
    handle_height = HANDLE_SIZE[1]
    for left, top, right, bottom in SLIDERS:
        well = (left - 3, top - 3, right + 3, bottom + 3)
        paint(image, WELL_COLOUR, rounded_mask(size, well, 4, scale))
        light = (left - 3, top - 2, right + 3, bottom + 4)
        lower_edge = ImageChops.subtract(rounded_mask(size, light, 4, scale), rounded_mask(size, well, 4, scale))
        paint(image, INK_HIGHLIGHT, lower_edge, 0.7)

        # Ticks one 1x row thick, at the rows where the handle's middle
        # stands for each tenth of the travel.
        centres = [HANDLE_TRAVEL[0] + handle_height // 2 + round(i * (HANDLE_TRAVEL[1] - HANDLE_TRAVEL[0]) / 10)
                   for i in range(11)]
        ticks = []
        for i, y in enumerate(centres):
            length = 6 if i % 5 == 0 else 3
            ticks.append((left - 6 - length, y, left - 6, y + 1))
            ticks.append((right + 6, y, right + 6 + length, y + 1))
        paint(image, TICK_COLOUR, rectangle_mask(size, ticks, scale))


def draw_readout_bezels(image, scale):
    for left, top, right, bottom in READOUTS:
        box = (left - 2, top - 2, right + 2, bottom + 2)
        paint(image, WELL_COLOUR, rounded_mask(image.size, box, 2, scale))


def draw_emblem(image, scale):
    """An engraved badge with a gated wave in the panel's free right side."""
    size = image.size
    left, top, right, bottom = EMBLEM
    box = (left, top, right, bottom)
    below = (left, top + 1, right, bottom + 1)
    paint(image, INK_HIGHLIGHT, rounded_mask(size, below, 12, scale, width=1), 0.9)
    paint(image, INK, rounded_mask(size, box, 12, scale, width=1), 0.8)

    # Bursts of a sine wave, silent between them: what the gate does to a tone.
    margin = 10
    width = right - left - 2 * margin
    middle = (top + bottom) / 2
    amplitude = (bottom - top) / 2 - margin - 8
    points = []
    # Eight points to a device pixel.
    for step in range(width * 8 * scale + 1):
        x = step / (8 * scale)
        phase = x / width
        within = (phase * EMBLEM_BURSTS - (1.0 - EMBLEM_BURST_LENGTH) / 2) % 1.0
        wave = 0.0
        if within < EMBLEM_BURST_LENGTH:
            wave = math.sin(2 * math.pi * EMBLEM_CYCLES_PER_BURST * within / EMBLEM_BURST_LENGTH)
        y = middle - amplitude * wave
        points.append((left + margin + x, y))

    def trace(drop):
        def shape(draw, factor):
            line = [(x * factor, (y + drop) * factor) for x, y in points]
            draw.line(line, fill=255, width=round(1.5 * factor), joint="curve")

        return smooth_mask(size, shape, scale)

    # Engraved: a light line a pixel below the dark one.
    paint(image, INK_HIGHLIGHT, trace(1), 0.9)
    paint(image, INK, trace(0), 0.9)


def draw_labels(image, scale):
    font = ImageFont.truetype(REGULAR_FONT, 11 * scale)
    for (left, _, right, bottom), (first, second) in zip(READOUTS, LABELS):
        centre = (left + right) / 2 * scale
        draw_text(image, (centre, (bottom + 12) * scale), first, font, INK, "ms")
        draw_text(image, (centre, (bottom + 25) * scale), second, font, INK, "ms")


def draw_button_seat(image, scale):
    """A thin dark frame the Random button sits in."""
    left, top, right, bottom = BUTTON
    paint(image, BUTTON_SEAT, rounded_mask(image.size, (left - 1, top - 1, right + 1, bottom + 1), 1, scale))
    light_edge = rectangle_mask(image.size, [(left - 1, bottom, right + 1, bottom + 1)], scale)
    paint(image, BUTTON_SEAT_LIGHT, light_edge, 0.8)


def draw_bottom_row(image, scale):
    font = ImageFont.truetype(REGULAR_FONT, 11 * scale)
    baseline = ((BUTTON[1] + BUTTON[3]) // 2 + 4) * scale
    pingpong, off, randomize = BOTTOM_LABELS
    x = (PANEL[0] + 12) * scale
    draw_text(image, (x, baseline), pingpong, font, BOTTOM_INK, "ls")
    x += font.getlength(pingpong) + 5 * scale
    draw_text(image, (x, baseline), off, font, BOTTOM_INK, "ls")
    draw_text(image, ((BUTTON[0] - 8) * scale, baseline), randomize, font, BOTTOM_INK, "rs")


def background_image(scale):
    image = Image.new("RGB", scaled(EDITOR_SIZE, scale), SURROUND_COLOUR)
    draw_panel(image, scale)
    draw_title(image, scale)
    draw_slider_wells(image, scale)
    draw_readout_bezels(image, scale)
    draw_emblem(image, scale)
    draw_labels(image, scale)
    draw_button_seat(image, scale)
    draw_bottom_row(image, scale)
    return image


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out_dir, exist_ok=True)

    for scale in SCALES:
        def path(name):
            return os.path.join(out_dir, file_name(name, scale))

        write_bmp(path("handle"), *scaled(HANDLE_SIZE, scale), 4, handle_rows(scale), HANDLE_PALETTE)
        write_bmp(path("background"), *scaled(EDITOR_SIZE, scale), 24, rgb_rows(background_image(scale)))
        write_bmp(path("groove"), *scaled(GROOVE_SIZE, scale), 4, groove_rows(scale), GROOVE_PALETTE)
        button = on_off_image(scale)
        write_bmp(path("on_off"), *button.size, 24, rgb_rows(button))
    write_bmp(os.path.join(out_dir, file_name("digits", 1)), DIGIT_SIZE[0], DIGIT_SIZE[1] * 10, 4, digits_rows(),
              DIGITS_PALETTE)


if __name__ == "__main__":
    main()
