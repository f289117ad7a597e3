#!/usr/bin/env python3
"""Writes tests/platform/png_fixtures.h: small PNG files as byte arrays for the decoder's tests.

Each good file comes with the pixels a decoder must give, computed here from the samples the file was made
of (straight B, G, R, A; samples of fewer bits scaled to 0..255, 16-bit samples cut to their high byte as
Wine's GDI+ does). Each damaged file comes with the reason the decoder gives for it. Deflate streams that
Python's zlib cannot be made to write (a stored, a fixed and a dynamic block in one stream, damaged codes)
are written bit by bit here and checked against zlib itself: the good ones inflate to what they mean, the
damaged ones are refused by it too.

Usage: make_png_fixtures.py [OUTPUT]   (standard library only; formats OUTPUT with clang-format-14 if found)
"""
import heapq
import os
import shutil
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUTPUT = os.path.join(HERE, "..", "platform", "png_fixtures.h")

GREY, RGB, PALETTE, GREY_ALPHA, RGBA = 0, 2, 3, 4, 6
CHANNELS = {GREY: 1, RGB: 3, PALETTE: 1, GREY_ALPHA: 2, RGBA: 4}
COLOUR_NAMES = {GREY: "Grey", RGB: "Rgb", PALETTE: "Palette", GREY_ALPHA: "GreyAlpha", RGBA: "Rgba"}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]

# The decoder's reasons, as the damaged files expect them.
R_SIGNATURE = "the bytes are no PNG file"
R_NO_IEND = "the file ends before its IEND chunk"
R_INSIDE_CHUNK = "the file ends inside a chunk"
R_CHUNK_LENGTH = "a chunk is longer than PNG allows"
R_TYPE = "a chunk's type is not four letters"
R_CRC = "a chunk's CRC does not match its bytes"
R_FIRST = "the file does not start with an IHDR chunk"
R_HEADER_LENGTH = "the IHDR chunk has the wrong length"
R_EMPTY = "the image has no pixels"
R_LARGE = "the image is larger than this program shows"
R_COLOUR = "the image has an unknown colour type"
R_DEPTH = "the image's bit depth is not one its colour type allows"
R_COMPRESSION = "the image has an unknown compression method"
R_FILTER_METHOD = "the image has an unknown filter method"
R_INTERLACE = "the image has an unknown interlace method"
R_SPLIT_DATA = "the IDAT chunks do not follow one another"
R_NO_PALETTE = "a palette image has no PLTE chunk before its data"
R_IEND_LENGTH = "the IEND chunk is not empty"
R_SECOND_HEADER = "the file has a second IHDR chunk"
R_SECOND_PALETTE = "the file has a second PLTE chunk"
R_LATE_PALETTE = "the PLTE chunk comes after the image data or tRNS"
R_GREY_PALETTE = "a grey image has a PLTE chunk"
R_PALETTE_LENGTH = "the PLTE chunk has a length that is no palette"
R_PALETTE_SIZE = "the palette has more entries than the bit depth can index"
R_SECOND_TRNS = "the file has a second tRNS chunk"
R_LATE_TRNS = "the tRNS chunk comes after the image data"
R_TRNS_FIRST = "the tRNS chunk comes before the PLTE chunk"
R_TRNS_ENTRIES = "the tRNS chunk has more entries than the palette"
R_TRNS_LENGTH = "the tRNS chunk has the wrong length"
R_TRNS_ALPHA = "an image with an alpha channel has a tRNS chunk"
R_CRITICAL = "the file has a critical chunk this decoder does not know"
R_NO_DATA = "the file has no IDAT chunk"
R_ROW_FILTER = "a row has an unknown filter type"
R_INDEX = "a pixel's palette index is beyond the palette"
R_TRUNCATED = "the compressed data ends early"
R_SHORT = "the compressed data ends before the image does"
R_METHOD = "the compressed data is not deflate with a window of at most 32 KB"
R_CHECK = "the compressed data's header check fails"
R_DICTIONARY = "the compressed data needs a preset dictionary"
R_ADLER = "the decompressed data does not match its Adler-32"
R_BLOCK_TYPE = "a compressed block has an unknown type"
R_STORED_LENGTH = "a stored block's length does not match its complement"
R_TOO_MANY = "a compressed block declares more codes than deflate has"
R_CODE_LENGTH_SET = "a compressed block's code-length code is no Huffman code"
R_LITERAL_SET = "a compressed block's literal and length code is no Huffman code"
R_DISTANCE_SET = "a compressed block's distance code is no Huffman code"
R_REPEAT = "a code length repeats with none before it or past the last code"
R_NO_END = "a compressed block has no end-of-block code"
R_LITERAL_CODE = "a compressed block holds an invalid literal or length code"
R_DISTANCE_CODE = "a compressed block holds an invalid distance code"
R_TOO_FAR = "a compressed match reaches before the start of the data"


class Random:
    """A small fixed generator, so that the files come out the same on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self, bound):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % bound


# ---- PNG files ----

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def header_data(width, height, depth, colour, interlace=0, compression=0, filter_method=0):
    return struct.pack(">IIBBBBB", width, height, depth, colour, compression, filter_method, interlace)


SIGNATURE = b"\x89PNG\r\n\x1a\n"


def damaged_crc(whole_chunk):
    return whole_chunk[:-1] + bytes([whole_chunk[-1] ^ 1])


def png_file(chunks):
    return SIGNATURE + b"".join(chunks)


class Image:
    """Samples of an image (one list per row, `CHANNELS` values per pixel) and what goes with them."""

    def __init__(self, width, height, depth, colour, samples, palette=None, trns=None):
        self.width, self.height, self.depth, self.colour = width, height, depth, colour
        self.samples = samples
        self.palette = palette  # [(r, g, b)]
        self.trns = trns  # bytes of the tRNS chunk

    def expected_pixels(self):
        """Straight B, G, R, A of every pixel, as 0xAARRGGBB, worked out from the samples."""
        maximum = (1 << self.depth) - 1

        def eight(v):
            return v >> 8 if self.depth == 16 else v * 255 // maximum

        key = None
        if self.trns is not None and self.colour in (GREY, RGB):
            key = list(struct.unpack(">%dH" % (len(self.trns) // 2), self.trns))
        alphas = list(self.trns) if self.trns is not None and self.colour == PALETTE else []
        pixels = []
        for row in self.samples:
            n = CHANNELS[self.colour]
            for x in range(self.width):
                s = row[x * n:(x + 1) * n]
                if self.colour == PALETTE:
                    r, g, b = self.palette[s[0]]
                    a = alphas[s[0]] if s[0] < len(alphas) else 255
                elif self.colour in (GREY, GREY_ALPHA):
                    r = g = b = eight(s[0])
                    a = eight(s[1]) if self.colour == GREY_ALPHA else 255
                else:
                    r, g, b = eight(s[0]), eight(s[1]), eight(s[2])
                    a = eight(s[3]) if self.colour == RGBA else 255
                if key is not None and list(s) == key:
                    a = 0
                pixels.append((a << 24) | (r << 16) | (g << 8) | b)
        return pixels

    def has_alpha(self):
        return self.colour in (GREY_ALPHA, RGBA) or self.trns is not None


def pack_row(values, depth):
    if depth == 16:
        return b"".join(struct.pack(">H", v) for v in values)
    if depth == 8:
        return bytes(values)
    out = bytearray()
    per_byte = 8 // depth
    for i in range(0, len(values), per_byte):
        byte = 0
        group = values[i:i + per_byte]
        for k, v in enumerate(group):
            byte |= v << (8 - depth * (k + 1))
        out.append(byte)
    return bytes(out)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filter_row(kind, row, above, step):
    out = bytearray([kind])
    for i, v in enumerate(row):
        left = row[i - step] if i >= step else 0
        up = above[i]
        corner = above[i - step] if i >= step else 0
        predictor = [0, left, up, (left + up) // 2, paeth(left, up, corner)][kind]
        out.append((v - predictor) & 0xFF)
    return bytes(out)


def raw_rows(image, interlace, only_filter=None):
    """The filtered rows of every pass, the filter types taken in turn so that each of them is used."""
    n = CHANNELS[image.colour]
    step = max(1, n * image.depth // 8)
    passes = ADAM7 if interlace else [(0, 0, 1, 1)]
    out = bytearray()
    turn = 0
    for x0, y0, dx, dy in passes:
        xs = list(range(x0, image.width, dx))
        ys = list(range(y0, image.height, dy))
        if not xs or not ys:
            continue
        above = None
        for y in ys:
            values = []
            for x in xs:
                values.extend(image.samples[y][x * n:(x + 1) * n])
            row = pack_row(values, image.depth)
            if above is None:
                above = bytes(len(row))
            out += filter_row(turn % 5 if only_filter is None else only_filter, row, above, step)
            turn += 1
            above = row
    return bytes(out)


def image_chunks(image, interlace):
    chunks = [chunk(b"IHDR", header_data(image.width, image.height, image.depth, image.colour, interlace))]
    if image.palette is not None:
        chunks.append(chunk(b"PLTE", b"".join(bytes(c) for c in image.palette)))
    if image.trns is not None:
        chunks.append(chunk(b"tRNS", image.trns))
    return chunks


def encode(image, interlace=0, stream=None, raw=None, idat_sizes=None, before=(), after=(), tail=b""):
    raw = raw_rows(image, interlace) if raw is None else raw
    if stream is None:
        stream = zlib.compress(raw, 9)
    assert zlib.decompressobj().decompress(stream)[:len(raw)] == raw
    pieces = []
    if idat_sizes:
        at = 0
        for size in idat_sizes:
            pieces.append(stream[at:at + size])
            at += size
        pieces.append(stream[at:])
    else:
        pieces = [stream]
    chunks = image_chunks(image, interlace) + list(before)
    chunks += [chunk(b"IDAT", p) for p in pieces] + list(after) + [chunk(b"IEND", b"")]
    return png_file(chunks) + tail


def make_image(width, height, depth, colour, seed, palette_size=None, trns=None):
    random = Random(seed)
    n = CHANNELS[colour]
    palette = None
    if colour == PALETTE:
        palette_size = palette_size or (1 << depth)
        palette = [(random.next(256), random.next(256), random.next(256)) for _ in range(palette_size)]
        top = palette_size
    else:
        top = 1 << depth
    samples = [[random.next(top) for _ in range(width * n)] for _ in range(height)]
    return Image(width, height, depth, colour, samples, palette, trns)


def first_block_type(stream):
    return (stream[2] >> 1) & 3


# ---- deflate streams written bit by bit ----

LENGTH_BASE = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163,
               195, 227, 258]
LENGTH_EXTRA = [0] * 8 + [1] * 4 + [2] * 4 + [3] * 4 + [4] * 4 + [5] * 4 + [0]
DISTANCE_BASE = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049,
                 3073, 4097, 6145, 8193, 12289, 16385, 24577]
DISTANCE_EXTRA = [0, 0, 0, 0] + [k // 2 for k in range(2, 28)]
CODE_LENGTH_ORDER = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15]
FIXED_LITERALS = [8] * 144 + [9] * 112 + [7] * 24 + [8] * 8
FIXED_DISTANCES = [5] * 32
WRITTEN_CODE_LENGTHS = []  # every code-length symbol the dynamic blocks wrote, for the checks


class Bits:
    def __init__(self):
        self.out = bytearray()
        self.value = 0
        self.count = 0

    def put(self, value, n):
        self.value |= value << self.count
        self.count += n
        while self.count >= 8:
            self.out.append(self.value & 0xFF)
            self.value >>= 8
            self.count -= 8

    def code(self, codes, symbol):
        code, length = codes[symbol]
        self.put(int(format(code, "0%db" % length)[::-1], 2), length)

    def align(self):
        if self.count:
            self.put(0, 8 - self.count)

    def data(self):
        out = bytes(self.out)
        return out + (bytes([self.value]) if self.count else b"")


def canonical(lengths):
    """Symbol -> (code, length) of the canonical Huffman code with these lengths."""
    codes = {}
    code = 0
    for length in range(1, 16):
        for symbol, l in enumerate(lengths):
            if l == length:
                codes[symbol] = (code, length)
                code += 1
        code <<= 1
    return codes


def huffman_lengths(frequencies, count, limit):
    used = [(f, s) for s, f in frequencies.items() if f > 0]
    lengths = [0] * count
    if len(used) == 1:
        lengths[used[0][1]] = 1
        return lengths
    heap = [(f, i, [s]) for i, (f, s) in enumerate(used)]
    heapq.heapify(heap)
    tiebreak = len(heap)
    while len(heap) > 1:
        f1, _, s1 = heapq.heappop(heap)
        f2, _, s2 = heapq.heappop(heap)
        for s in s1 + s2:
            lengths[s] += 1
        heapq.heappush(heap, (f1 + f2, tiebreak, s1 + s2))
        tiebreak += 1
    assert max(lengths) <= limit, "a code too long for this small encoder"
    return lengths


def length_symbol(length):
    for i in range(28, -1, -1):
        if length >= LENGTH_BASE[i]:
            return 257 + i, length - LENGTH_BASE[i], LENGTH_EXTRA[i]
    raise ValueError(length)


def distance_symbol(distance):
    for i in range(29, -1, -1):
        if distance >= DISTANCE_BASE[i]:
            return i, distance - DISTANCE_BASE[i], DISTANCE_EXTRA[i]
    raise ValueError(distance)


def lz77(data, start, end):
    """Literals and (length, distance) matches for data[start:end], matches reaching back into data[:start]."""
    items = []
    i = start
    while i < end:
        best_length, best_distance = 0, 0
        for j in range(max(0, i - 32768), i):
            length = 0
            while length < 258 and i + length < end and data[j + length] == data[i + length]:
                length += 1
            if length > best_length:
                best_length, best_distance = length, i - j
        if best_length >= 3:
            items.append((best_length, best_distance))
            i += best_length
        else:
            items.append(data[i])
            i += 1
    return items


def reaches_back(items, start):
    """Whether a match of the items (which start at `start`) copies bytes from before `start`."""
    at = start
    for item in items:
        if isinstance(item, int):
            at += 1
        else:
            if item[1] > at - start:
                return True
            at += item[0]
    return False


def put_items(bits, items, literal_codes, distance_codes):
    for item in items:
        if isinstance(item, int):
            bits.code(literal_codes, item)
        elif item[0] == "symbol":  # a raw literal/length symbol, valid or not
            bits.code(literal_codes, item[1])
        elif item[0] == "distance symbol":
            bits.code(distance_codes, item[1])
        else:
            length, distance = item
            symbol, extra, extra_bits = length_symbol(length)
            bits.code(literal_codes, symbol)
            bits.put(extra, extra_bits)
            symbol, extra, extra_bits = distance_symbol(distance)
            bits.code(distance_codes, symbol)
            bits.put(extra, extra_bits)
    bits.code(literal_codes, 256)


def stored_block(bits, data, final, length=None, complement=None):
    bits.put(final, 1)
    bits.put(0, 2)
    bits.align()
    length = len(data) if length is None else length
    complement = (length ^ 0xFFFF) if complement is None else complement
    bits.put(length, 16)
    bits.put(complement, 16)
    for b in data:
        bits.put(b, 8)


def fixed_block(bits, items, final):
    bits.put(final, 1)
    bits.put(1, 2)
    put_items(bits, items, canonical(FIXED_LITERALS), canonical(FIXED_DISTANCES))


def code_length_symbols(lengths):
    """The lengths as code-length symbols: runs of zeros as 17 and 18, repeats of a length as 16."""
    out = []
    i = 0
    while i < len(lengths):
        run = 1
        while i + run < len(lengths) and lengths[i + run] == lengths[i]:
            run += 1
        value = lengths[i]
        if value == 0 and run >= 3:
            take = min(run, 138)
            out.append((18, take - 11, 7) if take >= 11 else (17, take - 3, 3))
            i += take
            continue
        out.append((value, 0, 0))
        i += 1
        run -= 1
        while run >= 3:
            take = min(run, 6)
            out.append((16, take - 3, 2))
            i += take
            run -= take
    return out


def item_frequencies(items):
    literals, distances = {256: 1}, {}
    for item in items:
        if isinstance(item, int):
            literals[item] = literals.get(item, 0) + 1
        elif isinstance(item[0], int):
            symbol = length_symbol(item[0])[0]
            literals[symbol] = literals.get(symbol, 0) + 1
            symbol = distance_symbol(item[1])[0]
            distances[symbol] = distances.get(symbol, 0) + 1
    return literals, distances


def dynamic_block(bits, items, final, literal_lengths=None, distance_lengths=None, symbols=None,
                  code_lengths=None, literal_count=None, distance_count=None, stop_after_header=False):
    """A dynamic block; each keyword replaces what would be worked out from the items, to damage it."""
    literals, distances = item_frequencies(items)
    if literal_lengths is None:
        literal_lengths = huffman_lengths(literals, 286, 15)
    if distance_lengths is None:
        distance_lengths = huffman_lengths(distances, 30, 15) if distances else [0]
    if literal_count is None:
        literal_count = max(257, max(s for s, l in enumerate(literal_lengths) if l) + 1)
    if distance_count is None:
        used = [s for s, l in enumerate(distance_lengths) if l]
        distance_count = max(used) + 1 if used else 1
    literal_lengths = (list(literal_lengths) + [0] * 288)[:literal_count]
    distance_lengths = (list(distance_lengths) + [0] * 32)[:distance_count]
    if symbols is None:
        symbols = code_length_symbols(literal_lengths + distance_lengths)
    WRITTEN_CODE_LENGTHS.extend(symbols)
    if code_lengths is None:
        frequencies = {}
        for s, _, _ in symbols:
            frequencies[s] = frequencies.get(s, 0) + 1
        if len(frequencies) == 1:  # a code of one symbol is incomplete: give it a partner
            frequencies[0 if 0 not in frequencies else 1] = 1
        code_lengths = huffman_lengths(frequencies, 19, 7)
    sent = 19
    while sent > 4 and code_lengths[CODE_LENGTH_ORDER[sent - 1]] == 0:
        sent -= 1
    bits.put(final, 1)
    bits.put(2, 2)
    bits.put(literal_count - 257, 5)
    bits.put(distance_count - 1, 5)
    bits.put(sent - 4, 4)
    for i in range(sent):
        bits.put(code_lengths[CODE_LENGTH_ORDER[i]], 3)
    if stop_after_header == "code lengths":
        return
    code_length_codes = canonical(code_lengths)
    for s, extra, extra_bits in symbols:
        bits.code(code_length_codes, s)
        bits.put(extra, extra_bits)
    if stop_after_header:
        return
    put_items(bits, items, canonical(literal_lengths), canonical(distance_lengths))


def zlib_stream(blocks, data, adler=None, header=b"\x78\x9c"):
    """A zlib stream of the given block writers; its Adler-32 is that of `data` unless given."""
    bits = Bits()
    for write in blocks:
        write(bits)
    bits.align()
    checksum = zlib.adler32(data) & 0xFFFFFFFF if adler is None else adler
    return header + bits.data() + struct.pack(">I", checksum)


def expect_inflates(stream, data):
    inflater = zlib.decompressobj()
    assert inflater.decompress(stream) == data and inflater.eof, "a written stream does not inflate as meant"


def expect_refused(stream, raw_size):
    """zlib refuses the stream too, or it gives fewer bytes than the image needs."""
    try:
        inflater = zlib.decompressobj()
        out = inflater.decompress(stream)
    except zlib.error:
        return
    assert len(out) < raw_size or not inflater.eof, "zlib takes a stream meant to be damaged"


# ---- the files ----

class Good:
    def __init__(self, name, image, data, interlace=0, pixels=None):
        self.name, self.image, self.data, self.interlace = name, image, data, interlace
        self.pixels = image.expected_pixels() if pixels is None else pixels


def good_files():
    files = []
    kinds = [(GREY, 1), (GREY, 2), (GREY, 4), (GREY, 8), (GREY, 16), (RGB, 8), (RGB, 16), (PALETTE, 1),
             (PALETTE, 2), (PALETTE, 4), (PALETTE, 8), (GREY_ALPHA, 8), (GREY_ALPHA, 16), (RGBA, 8), (RGBA, 16)]
    for seed, (colour, depth) in enumerate(kinds, 1):
        # 11 x 7: rows that end inside a byte, and Adam7 passes of every size including narrow ones.
        for interlace in (0, 1):
            image = make_image(11, 7, depth, colour, seed * 10 + interlace,
                               palette_size=(1 << depth) - (depth > 1) if colour == PALETTE else None)
            name = "%s %d%s" % (COLOUR_NAMES[colour].lower(), depth, " interlaced" if interlace else "")
            files.append(Good(name, image, encode(image, interlace), interlace))

    # Tiny interlaced images leave some passes empty: they have no rows and no filter bytes at all.
    for width, height in ((1, 1), (2, 3), (5, 1)):
        image = make_image(width, height, 8, RGB, 300 + width)
        files.append(Good("rgb 8 interlaced %d x %d" % (width, height), image, encode(image, 1), 1))

    # The three block types: a stored stream, a fixed one and a dynamic one, as zlib writes them.
    image = Image(9, 5, 8, RGBA, [[(x * 7 + c * 50 + y) % 256 for x in range(9) for c in range(4)] for y in range(5)])
    stream = zlib.compress(raw_rows(image, 0), 0)
    assert first_block_type(stream) == 0
    files.append(Good("stored blocks", image, encode(image, stream=stream)))
    stream = zlib.compressobj(9, zlib.DEFLATED, 15, 9, zlib.Z_FIXED)
    stream = stream.compress(raw_rows(image, 0)) + stream.flush()
    assert first_block_type(stream) == 1
    files.append(Good("fixed block", image, encode(image, stream=stream)))
    gradient = Image(24, 16, 8, RGB, [[(x * 10 + y * (c + 1) * 3) % 256 for x in range(24) for c in range(3)]
                                      for y in range(16)])
    stream = zlib.compress(raw_rows(gradient, 0), 9)
    assert first_block_type(stream) == 2
    files.append(Good("dynamic block", gradient, encode(gradient, stream=stream)))

    # One stream of every block type, matches reaching back across blocks, and an empty block of each
    # kind; its dynamic block sends its lengths with every repeat code.
    # Its last rows hold sixteen values side by side, whose codes have one length: a repeated length.
    image = Image(16, 6, 8, GREY, [[(x // 4) * 40 + (y % 2) if y < 4 else 100 + x for x in range(16)]
                                   for y in range(6)])
    raw = raw_rows(image, 0, only_filter=0)
    fixed_start, dynamic_start = 34, 60
    items_fixed = lz77(raw, fixed_start, dynamic_start)
    items_dynamic = lz77(raw, dynamic_start, len(raw))
    assert reaches_back(items_fixed, fixed_start) and reaches_back(items_dynamic, dynamic_start)
    del WRITTEN_CODE_LENGTHS[:]
    stream = zlib_stream([lambda b: stored_block(b, raw[:fixed_start], 0), lambda b: stored_block(b, b"", 0),
                          lambda b: fixed_block(b, items_fixed, 0), lambda b: fixed_block(b, [], 0),
                          lambda b: dynamic_block(b, [], 0),
                          lambda b: dynamic_block(b, items_dynamic, 1)], raw)
    expect_inflates(stream, raw)
    assert {16, 17, 18} <= {s for s, _, _ in WRITTEN_CODE_LENGTHS}, "the stream should use every repeat code"
    files.append(Good("every block type in one stream", image, encode(image, stream=stream, raw=raw)))

    # A dynamic block with one distance code of one bit, and one with literals only (no distance code).
    image = Image(12, 4, 8, GREY, [[y * 50] * 12 for y in range(4)])
    raw = raw_rows(image, 0)
    items = [raw[0]]
    i = 1
    while i < len(raw):
        if raw[i] == raw[i - 1] and i + 3 <= len(raw) and raw[i:i + 3] == bytes([raw[i - 1]]) * 3:
            n = 3
            while i + n < len(raw) and raw[i + n] == raw[i - 1] and n < 258:
                n += 1
            items.append((n, 1))
            i += n
        else:
            items.append(raw[i])
            i += 1
    stream = zlib_stream([lambda b: dynamic_block(b, items, 1)], raw)
    expect_inflates(stream, raw)
    files.append(Good("one distance code of one bit", image, encode(image, stream=stream)))
    stream = zlib_stream([lambda b: dynamic_block(b, list(raw), 1)], raw)
    expect_inflates(stream, raw)
    files.append(Good("literals only", image, encode(image, stream=stream)))

    # Image data in several IDAT chunks, one of them empty and some of one byte.
    image = make_image(10, 6, 8, RGB, 501)
    size = len(zlib.compress(raw_rows(image, 0), 9))
    files.append(Good("several IDAT chunks", image, encode(image, idat_sizes=[1, 0, 5, 1, size // 2])))

    # tRNS in its three forms: palette alphas (fewer than the palette), a grey key and an RGB key.
    image = make_image(8, 4, 4, PALETTE, 601, palette_size=12, trns=bytes([0, 90, 255, 17, 200]))
    files.append(Good("palette with tRNS", image, encode(image)))
    for depth in (1, 2, 4, 8, 16):
        key = {1: 1, 2: 2, 4: 9, 8: 77, 16: 0x1234}[depth]
        image = make_image(9, 3, depth, GREY, 700 + depth, trns=struct.pack(">H", key))
        image.samples[0][0] = key
        if depth == 16:
            image.samples[0][1] = 0x1235  # the same high byte: compared at 16 bits, not transparent
        files.append(Good("grey %d with a key" % depth, image, encode(image)))
    # A key beyond the samples' range matches none of them, not even those equal to its low bits (as Wine's
    # GDI+ decodes it).
    image = make_image(9, 3, 2, GREY, 720, trns=struct.pack(">H", 0x0102))
    image.samples[1][3] = 2
    files.append(Good("grey 2 with a key out of range", image, encode(image)))
    for depth in (8, 16):
        key = (10, 20, 30) if depth == 8 else (0x1020, 0x3040, 0x5060)
        image = make_image(6, 3, depth, RGB, 800 + depth, trns=struct.pack(">HHH", *key))
        image.samples[1][0:3] = list(key)
        image.samples[1][3:6] = [key[0], key[1], key[2] ^ 1]  # one sample off: opaque
        files.append(Good("rgb %d with a key" % depth, image, encode(image)))

    # What a decoder skips: ancillary chunks anywhere, a suggested palette in an RGB image, decompressed
    # bytes past the image's, bytes after the stream in its IDAT, and whatever follows IEND.
    image = make_image(7, 5, 8, RGB, 901)
    files.append(Good("ancillary chunks", image, encode(image, before=[
        chunk(b"gAMA", struct.pack(">I", 100000)), chunk(b"PLTE", bytes([1, 2, 3, 4, 5, 6])),
        chunk(b"teXt", b"Comment\0made for the tests")], after=[chunk(b"prVt", b"\0\1\2")])))
    raw = raw_rows(image, 0)
    files.append(Good("more data than the image", image, encode(image, stream=zlib.compress(raw + b"\1" * 40, 9))))
    files.append(Good("more data than the image in a stored block", image,
                      encode(image, stream=zlib.compress(raw + b"\1" * 40, 0))))
    files.append(Good("bytes after the stream", image, encode(image, stream=zlib.compress(raw, 9) + b"\xde\xad")))
    files.append(Good("bytes after IEND", image, encode(image, tail=b"\0\0\0\0IEND garbage")))
    return files


def damaged_files():
    files = []
    base = make_image(4, 3, 8, GREY, 1001)
    raw = raw_rows(base, 0)
    good = encode(base)
    ihdr = chunk(b"IHDR", header_data(4, 3, 8, GREY))
    idat = chunk(b"IDAT", zlib.compress(raw, 9))
    iend = chunk(b"IEND", b"")

    def grey_file(*middle):
        return png_file([ihdr] + list(middle) + [iend])

    def with_header(data, *rest):
        return png_file([chunk(b"IHDR", data)] + list(rest) + [idat, iend])

    files += [
        ("not a signature", b"\x89PNG\r\n\x1a\x0b" + good[8:], R_SIGNATURE),
        ("signature only", SIGNATURE, R_NO_IEND),
        ("ends inside a chunk", good[:len(good) - 20], R_INSIDE_CHUNK),
        ("ends before IEND", good[:len(good) - len(iend)], R_NO_IEND),
        ("chunk longer than PNG allows", SIGNATURE + b"\x80\0\0\0IHDR" + b"\0" * 20, R_CHUNK_LENGTH),
        ("chunk type not letters", grey_file(chunk(b"te1t", b"x"), idat), R_TYPE),
        ("IHDR CRC", good[:29] + bytes([good[29] ^ 1]) + good[30:], R_CRC),
        ("IDAT CRC", good[:-len(iend) - 1] + bytes([good[-len(iend) - 1] ^ 0x80]) + iend, R_CRC),
        ("ancillary chunk CRC", grey_file(damaged_crc(chunk(b"tEXt", b"a")), idat), R_CRC),
        ("first chunk not IHDR", png_file([chunk(b"gAMA", b"\0\0\0\1"), ihdr, idat, iend]), R_FIRST),
        ("IHDR too short", png_file([chunk(b"IHDR", header_data(4, 3, 8, GREY)[:12]), idat, iend]),
         R_HEADER_LENGTH),
        ("width 0", with_header(header_data(0, 3, 8, GREY)), R_EMPTY),
        ("height 0", with_header(header_data(4, 0, 8, GREY)), R_EMPTY),
        ("width past the limit", with_header(header_data(0x8000, 1, 8, GREY)), R_LARGE),
        ("height past the limit", with_header(header_data(1, 0x8000, 8, GREY)), R_LARGE),
        ("too many pixels", with_header(header_data(0x7FFF, 0x7FFF, 1, GREY)), R_LARGE),
        # 4096 x 4096 RGBA needs 64 MB from a few bytes: more than deflate can give (1032 bytes a byte).
        ("more image than its data can fill", with_header(header_data(4096, 4096, 8, RGBA)), R_TRUNCATED),
        ("colour type 1", with_header(header_data(4, 3, 8, 1)), R_COLOUR),
        ("colour type 7", with_header(header_data(4, 3, 8, 7)), R_COLOUR),
        ("grey of 3 bits", with_header(header_data(4, 3, 3, GREY)), R_DEPTH),
        ("rgb of 4 bits", with_header(header_data(4, 3, 4, RGB)), R_DEPTH),
        ("palette of 16 bits", with_header(header_data(4, 3, 16, PALETTE)), R_DEPTH),
        ("grey alpha of 1 bit", with_header(header_data(4, 3, 1, GREY_ALPHA)), R_DEPTH),
        ("rgba of 2 bits", with_header(header_data(4, 3, 2, RGBA)), R_DEPTH),
        ("compression method 1", with_header(header_data(4, 3, 8, GREY, compression=1)), R_COMPRESSION),
        ("filter method 1", with_header(header_data(4, 3, 8, GREY, filter_method=1)), R_FILTER_METHOD),
        ("interlace method 2", with_header(header_data(4, 3, 8, GREY, interlace=2)), R_INTERLACE),
        ("second IHDR", grey_file(ihdr, idat), R_SECOND_HEADER),
        ("IDAT chunks apart", grey_file(idat, chunk(b"tEXt", b"a\0b"), idat), R_SPLIT_DATA),
        ("no IDAT", grey_file(), R_NO_DATA),
        ("IEND not empty", png_file([ihdr, idat, chunk(b"IEND", b"\0")]), R_IEND_LENGTH),
        ("unknown critical chunk", grey_file(chunk(b"CRIT", b""), idat), R_CRITICAL),
        ("PLTE in a grey image", grey_file(chunk(b"PLTE", b"\0\0\0"), idat), R_GREY_PALETTE),
        ("tRNS in an rgba image", with_header(header_data(4, 3, 8, RGBA), chunk(b"tRNS", b"\0" * 6)), R_TRNS_ALPHA),
        ("tRNS in a grey alpha image", with_header(header_data(4, 3, 8, GREY_ALPHA), chunk(b"tRNS", b"\0\0")),
         R_TRNS_ALPHA),
        ("grey tRNS of 6 bytes", grey_file(chunk(b"tRNS", b"\0" * 6), idat), R_TRNS_LENGTH),
        ("rgb tRNS of 2 bytes", with_header(header_data(4, 3, 8, RGB), chunk(b"tRNS", b"\0\0")), R_TRNS_LENGTH),
        ("second tRNS", grey_file(chunk(b"tRNS", b"\0\1"), chunk(b"tRNS", b"\0\1"), idat), R_SECOND_TRNS),
        ("tRNS after IDAT", grey_file(idat, chunk(b"tRNS", b"\0\1")), R_LATE_TRNS),
        ("unknown row filter", png_file([ihdr, chunk(b"IDAT", zlib.compress(b"\5" + raw[1:])), iend]),
         R_ROW_FILTER),
    ]

    # Palette files: 4 x 3 of 2 bits.
    palette_image = make_image(4, 3, 2, PALETTE, 1002, palette_size=3)
    palette_raw = raw_rows(palette_image, 0)
    pihdr = chunk(b"IHDR", header_data(4, 3, 2, PALETTE))
    pidat = chunk(b"IDAT", zlib.compress(palette_raw, 9))
    plte = chunk(b"PLTE", bytes(9))

    def palette_file(*middle):
        return png_file([pihdr] + list(middle) + [iend])

    beyond = bytearray(palette_raw)
    assert palette_raw[0] == 0, "the first row should be unfiltered"
    beyond[1] = 0b11000000  # index 3 of a palette of 3
    files += [
        ("palette image without PLTE", palette_file(pidat), R_NO_PALETTE),
        ("PLTE not of whole entries", palette_file(chunk(b"PLTE", bytes(8)), pidat), R_PALETTE_LENGTH),
        ("PLTE empty", palette_file(chunk(b"PLTE", b""), pidat), R_PALETTE_LENGTH),
        ("PLTE of 257 entries", png_file([chunk(b"IHDR", header_data(4, 3, 8, PALETTE)), chunk(b"PLTE", bytes(771)),
                                          pidat, iend]), R_PALETTE_LENGTH),
        ("PLTE past the bit depth", palette_file(chunk(b"PLTE", bytes(15)), pidat), R_PALETTE_SIZE),
        ("second PLTE", palette_file(plte, plte, pidat), R_SECOND_PALETTE),
        ("PLTE after IDAT", png_file([chunk(b"IHDR", header_data(4, 3, 8, RGB)), idat, plte, iend]), R_LATE_PALETTE),
        ("PLTE after tRNS", png_file([chunk(b"IHDR", header_data(4, 3, 8, RGB)), chunk(b"tRNS", bytes(6)), plte,
                                      idat, iend]), R_LATE_PALETTE),
        ("tRNS before PLTE", palette_file(chunk(b"tRNS", b"\0"), plte, pidat), R_TRNS_FIRST),
        ("tRNS past the palette", palette_file(plte, chunk(b"tRNS", b"\0" * 4), pidat), R_TRNS_ENTRIES),
        ("palette index beyond the palette", palette_file(plte, chunk(b"IDAT", zlib.compress(bytes(beyond)))),
         R_INDEX),
    ]

    # The compressed data, each stream in the 4 x 3 grey file.
    def stream_case(name, stream, reason):
        expect_refused(stream, len(raw))
        files.append((name, grey_file(chunk(b"IDAT", stream)), reason))

    whole = zlib.compress(raw, 9)
    body = whole[2:-4]
    adler = struct.pack(">I", zlib.adler32(raw) & 0xFFFFFFFF)
    for name, cmf, flg, reason in (("zlib method 7", 0x77, 0x80, R_METHOD),
                                   ("zlib window of 64 KB", 0x88, 0x80, R_METHOD),
                                   ("zlib preset dictionary", 0x78, 0xA0, R_DICTIONARY)):
        flg += (31 - (cmf * 256 + flg) % 31) % 31
        stream_case(name, bytes([cmf, flg]) + body + adler, reason)
    stream_case("zlib header check", b"\x78\x9d" + body + adler, R_CHECK)
    stream_case("zlib stream of one byte", whole[:1], R_TRUNCATED)
    stream_case("zlib stream without its Adler-32", whole[:-4], R_TRUNCATED)
    stream_case("zlib stream with half its Adler-32", whole[:-2], R_TRUNCATED)
    stream_case("zlib stream cut in its block", whole[:len(whole) // 2], R_TRUNCATED)
    stream_case("Adler-32 off by one", whole[:-1] + bytes([whole[-1] ^ 1]), R_ADLER)
    stream_case("stream ends before the image", zlib.compress(raw[:-1], 9), R_SHORT)
    stream_case("block type 3", zlib_stream([lambda b: (b.put(1, 1), b.put(3, 2))], raw), R_BLOCK_TYPE)
    stream_case("stored length without its complement",
                zlib_stream([lambda b: stored_block(b, raw, 1, complement=len(raw))], raw), R_STORED_LENGTH)
    stream_case("stored block past the end",
                zlib_stream([lambda b: stored_block(b, raw, 1, length=len(raw) + 40)], raw)[:-4], R_TRUNCATED)
    stream_case("stored header cut", b"\x78\x9c\x01" + bytes([len(raw)]), R_TRUNCATED)

    # Dynamic blocks of the image's bytes as literals, each damaged in one way.
    literal_items = list(raw)
    lit = huffman_lengths(item_frequencies(literal_items)[0], 286, 15)
    used = [s for s, l in enumerate(lit) if l]
    shortest = min(used, key=lambda s: lit[s])
    assert lit[shortest] > 1 and max(lit) < 15

    def lit_with(changes):
        return [changes.get(s, l) for s, l in enumerate(lit)]

    def dynamic(**damage):
        return zlib_stream([lambda b: dynamic_block(b, literal_items, 1, **damage)], raw)

    stream_case("287 literal and length codes", dynamic(literal_count=287, stop_after_header="code lengths"),
                R_TOO_MANY)
    stream_case("31 distance codes", dynamic(distance_count=31, stop_after_header="code lengths"), R_TOO_MANY)
    stream_case("code-length code over-subscribed",
                dynamic(code_lengths=[1] * 3 + [0] * 16, stop_after_header="code lengths"), R_CODE_LENGTH_SET)
    stream_case("code-length code incomplete",
                dynamic(code_lengths=[2] * 3 + [0] * 16, stop_after_header="code lengths"), R_CODE_LENGTH_SET)
    stream_case("code-length code of one symbol",
                dynamic(code_lengths=[0] * 8 + [1] + [0] * 10, stop_after_header="code lengths"), R_CODE_LENGTH_SET)
    cl = [0] * 19
    for s in (0, 8, 16, 17):
        cl[s] = 2
    stream_case("a repeat before any length", dynamic(code_lengths=cl, symbols=[(16, 0, 2)], stop_after_header=True),
                R_REPEAT)
    stream_case("a repeat past the last length",
                dynamic(code_lengths=cl, symbols=[(8, 0, 0)] + [(17, 7, 3)] * 30 + [(16, 3, 2)],
                        stop_after_header=True), R_REPEAT)
    stream_case("no end-of-block code", dynamic(literal_lengths=lit_with({256: 0}), stop_after_header=True), R_NO_END)
    stream_case("literal code over-subscribed",
                dynamic(literal_lengths=lit_with({shortest: lit[shortest] - 1}), stop_after_header=True),
                R_LITERAL_SET)
    stream_case("literal code incomplete",
                dynamic(literal_lengths=lit_with({max(used, key=lambda s: lit[s]): 15}), stop_after_header=True),
                R_LITERAL_SET)
    stream_case("distance code over-subscribed",
                dynamic(distance_lengths=[1, 1, 1], stop_after_header=True), R_DISTANCE_SET)
    stream_case("distance code incomplete", dynamic(distance_lengths=[2, 2], stop_after_header=True), R_DISTANCE_SET)
    stream_case("one distance code of two bits", dynamic(distance_lengths=[2], stop_after_header=True), R_DISTANCE_SET)

    # Symbols that decode to nothing or to what deflate lacks.
    only_end = [0] * 256 + [1]
    stream_case("a pattern outside a code of one",
                zlib_stream([lambda b: (dynamic_block(b, [], 1, literal_lengths=only_end, stop_after_header=True),
                                        b.put(1, 1))], raw), R_LITERAL_CODE)
    with_match = huffman_lengths({**item_frequencies(literal_items)[0], 257: 1}, 286, 15)
    stream_case("a distance with no distance code",
                zlib_stream([lambda b: (dynamic_block(b, [], 1, literal_lengths=with_match, distance_lengths=[0],
                                                      stop_after_header=True),
                                        put_items(b, [raw[0], ("symbol", 257)], canonical(with_match), {}))], raw),
                R_DISTANCE_CODE)
    stream_case("length code 286", zlib_stream([lambda b: fixed_block(b, [raw[0], ("symbol", 286)], 1)], raw),
                R_LITERAL_CODE)
    stream_case("distance code 30", zlib_stream([lambda b: fixed_block(b, [raw[0], ("symbol", 257),
                                                                           ("distance symbol", 30)], 1)], raw),
                R_DISTANCE_CODE)
    stream_case("a match before the start", zlib_stream([lambda b: fixed_block(b, [raw[0], (3, 2)], 1)], raw),
                R_TOO_FAR)
    stream_case("a match from the start", zlib_stream([lambda b: fixed_block(b, [(3, 1)], 1)], raw), R_TOO_FAR)
    return files


# ---- the header ----

def byte_lines(data, indent="    "):
    return ["%s%s," % (indent, ", ".join("0x%02x" % b for b in data[i:i + 16])) for i in range(0, len(data), 16)]


def identifier(name):
    return "k" + "".join(part.capitalize() for part in
                         "".join(c if c.isalnum() else " " for c in name).split())


def write_header(path):
    goods = good_files()
    damaged = damaged_files()
    names = [identifier(g.name) for g in goods] + [identifier(d[0]) for d in damaged]
    assert len(set(names)) == len(names), "two fixtures with one name"
    lines = [
        "#pragma once",
        "// Made by tests/tools/make_png_fixtures.py; make it again with that script rather than edit it.",
        "// PNG files for the decoder's tests: good ones with the pixels they hold, worked out by the script from",
        "// the samples it encoded (0xAARRGGBB, straight), and damaged ones with the reason a decoder gives.",
        "",
        "#include <cstddef>",
        "#include <cstdint>",
        "",
        "namespace png_fixtures {",
        "",
        "struct Good {",
        "  const char* name;",
        "  const unsigned char* bytes;",
        "  size_t size;",
        "  int width;",
        "  int height;",
        "  int bit_depth;",
        "  int colour_type;",
        "  bool interlaced;",
        "  bool has_alpha;",
        "  const uint32_t* pixels;  // width x height, top row first",
        "};",
        "",
        "struct Damaged {",
        "  const char* name;",
        "  const unsigned char* bytes;",
        "  size_t size;",
        "  const char* reason;",
        "};",
        "",
    ]
    for g in goods:
        k = identifier(g.name)
        lines.append("// %s" % g.name)
        lines.append("inline const unsigned char %sBytes[] = {" % k)
        lines += byte_lines(g.data)
        lines.append("};")
        lines.append("inline const uint32_t %sPixels[] = {" % k)
        for i in range(0, len(g.pixels), 8):
            lines.append("    %s," % ", ".join("0x%08xu" % p for p in g.pixels[i:i + 8]))
        lines.append("};")
        lines.append("")
    for name, data, _ in damaged:
        lines.append("// %s" % name)
        lines.append("inline const unsigned char %sBytes[] = {" % identifier(name))
        lines += byte_lines(data)
        lines.append("};")
    lines.append("")
    lines.append("inline const Good kGoodFiles[] = {")
    for g in goods:
        k = identifier(g.name)
        lines.append('    {"%s", %sBytes, sizeof %sBytes, %d, %d, %d, %d, %s, %s, %sPixels},' % (
            g.name, k, k, g.image.width, g.image.height, g.image.depth, g.image.colour,
            "true" if g.interlace else "false", "true" if g.image.has_alpha() else "false", k))
    lines.append("};")
    lines.append("")
    lines.append("inline const Damaged kDamagedFiles[] = {")
    for name, data, reason in damaged:
        k = identifier(name)
        lines.append('    {"%s", %sBytes, sizeof %sBytes, "%s"},' % (name, k, k, reason.replace('"', '\\"')))
    lines.append("};")
    lines.append("")
    lines.append("}  // namespace png_fixtures")
    with open(path, "w", newline="\n") as out:
        out.write("\n".join(lines) + "\n")
    formatter = shutil.which("clang-format-14") or shutil.which("clang-format")
    if formatter:
        subprocess.run([formatter, "-i", "--style=file", path], check=True,
                       cwd=os.path.join(HERE, "..", ".."))
    print("%s: %d good files, %d damaged ones" % (os.path.normpath(path), len(goods), len(damaged)))


if __name__ == "__main__":
    write_header(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUTPUT)
