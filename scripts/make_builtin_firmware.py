#!/usr/bin/env python3
"""Writes the five built-in firmware images to resources/firmware/<resource id>.hex.

The images stand in for the products' application firmware: PIC18F452-class
program memory from 0x400 upwards (the bootloader keeps the first 1 KB), with
the reset vector jump at 0x400, the interrupt vectors at 0x408 and 0x418,
code-like instruction words, a constant table with the product's version text
on its own 1 KB boundary, and configuration and EEPROM records behind extended
linear address records, as PIC18 toolchains write them (the loader drops those,
as they land below 0x400 by their 16-bit address).

Everything is derived from a fixed seed, so running the script again gives
the same files. Usage: scripts/make_builtin_firmware.py [output directory]
"""
import os
import sys

# resource id, product name, version major, minor, code words, seed, identity text
IMAGES = [
    (214, "Pavo1", 2, 27, 2600, 0x5A17, "PV1 STD 18F452"),
    (199, "Pavo1Bus", 2, 25, 2300, 0x6B25, "PV1 KBUS 18F452"),
    (190, "Cantor", 2, 2, 3300, 0x7C02, "TALMASK CNA 18F452"),
    (216, "CantorBus", 2, 0, 1950, 0x8D00, "KBUS CNA 18F452"),
    (222, "Pavo2", 2, 38, 4500, 0x9E38, "PV2 18F4620"),
]

APP_START = 0x400

# Access-bank special function registers of the PIC18F452 (address - 0xF00).
SFR = [0x80, 0x81, 0x82, 0x83, 0x84, 0x89, 0x8A, 0x8B, 0x92, 0x93, 0x94, 0x9D, 0x9E,
       0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xC1, 0xC2, 0xD5, 0xD6, 0xD7, 0xF2, 0xF5, 0xF6, 0xF7]
RAM = list(range(0x00, 0x60))


class Rng:
    """xorshift32: stable across Python versions, unlike the random module's streams."""

    def __init__(self, seed):
        self.state = seed or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def below(self, n):
        return self.next() % n

    def pick(self, items):
        return items[self.below(len(items))]


class Assembler:
    """Just enough PIC18 encoding for plausible program memory."""

    def __init__(self, origin):
        self.origin = origin
        self.words = []

    @property
    def here(self):
        return self.origin + 2 * len(self.words)

    def emit(self, *words):
        self.words.extend(w & 0xFFFF for w in words)

    def pad_to(self, address, word=0x0000):
        while self.here < address:
            self.emit(word)

    def goto(self, k):
        self.emit(0xEF00 | ((k >> 1) & 0xFF), 0xF000 | ((k >> 9) & 0xFFF))

    def call(self, k):
        self.emit(0xEC00 | ((k >> 1) & 0xFF), 0xF000 | ((k >> 9) & 0xFFF))

    def bra(self, target):
        self.emit(0xD000 | (((target - self.here - 2) // 2) & 0x7FF))

    def data(self):
        out = bytearray()
        for w in self.words:
            out += bytes((w & 0xFF, w >> 8))
        return bytes(out)


def random_instruction(asm, rng):
    f = rng.pick(SFR + RAM)
    bit = rng.below(8)
    choice = rng.below(14)
    if choice == 0:
        asm.emit(0x0E00 | rng.below(256))              # MOVLW k
    elif choice == 1:
        asm.emit(0x6E00 | f)                           # MOVWF f
    elif choice == 2:
        asm.emit(0x5000 | f)                           # MOVF f, W
    elif choice == 3:
        asm.emit(0x8000 | (bit << 9) | f)              # BSF f, b
    elif choice == 4:
        asm.emit(0x9000 | (bit << 9) | f)              # BCF f, b
    elif choice == 5:
        asm.emit(0xB000 | (bit << 9) | f)              # BTFSC f, b
    elif choice == 6:
        asm.emit(0xA000 | (bit << 9) | f)              # BTFSS f, b
    elif choice == 7:
        asm.emit(0x2400 | (rng.below(2) << 9) | f)     # ADDWF f, d
    elif choice == 8:
        asm.emit(0x2A00 | (1 << 9) | f)                # INCF f, F
    elif choice == 9:
        asm.emit(0x6A00 | f)                           # CLRF f
    elif choice == 10:
        asm.emit(0xC000 | rng.pick(RAM), 0xF000 | rng.pick(SFR) | 0xF00)  # MOVFF
    elif choice == 11:
        asm.emit(0xE000 | (rng.below(2) << 8) | rng.below(8))  # BZ/BNZ short forward
    elif choice == 12:
        asm.emit(0x0004)                               # CLRWDT
    else:
        asm.emit(0x0A00 | rng.below(256))              # XORLW k


def build_image(resource_id, product, major, minor, code_words, seed, identity):
    rng = Rng(seed)
    asm = Assembler(APP_START)
    # Vectors: reset, high and low priority interrupts; targets patched below.
    asm.goto(0)
    asm.pad_to(0x408)
    asm.goto(0)
    asm.pad_to(0x418)
    asm.goto(0)

    functions = []
    budget = APP_START + 2 * code_words
    while asm.here < budget - 64:
        functions.append(asm.here)
        for _ in range(8 + rng.below(40)):
            if functions[:-1] and rng.below(9) == 0:
                asm.call(rng.pick(functions[:-1]))
            else:
                random_instruction(asm, rng)
        asm.emit(0x0012)                               # RETURN

    isr_high = asm.here
    asm.emit(0xA000 | (5 << 9) | 0x9E)                 # BTFSS PIR1, RCIF
    asm.emit(0xD000 | 2)
    asm.emit(0x5000 | 0xAE, 0x6E00 | 0x20)             # MOVF RCREG, W; MOVWF rx
    asm.emit(0x9000 | (2 << 9) | 0xF2)                 # BCF INTCON, TMR0IF
    asm.emit(0x0011)                                   # RETFIE FAST
    isr_low = asm.here
    asm.emit(0x9000 | (2 << 9) | 0xF2, 0x0010)         # BCF INTCON, TMR0IF; RETFIE

    main = asm.here
    asm.emit(0x0E00 | 0x07, 0x6E00 | 0xC1)             # MOVLW 7; MOVWF ADCON1
    asm.emit(0x0E00 | 0x19, 0x6E00 | 0xAF)             # MOVLW 25; MOVWF SPBRG
    asm.emit(0x0E00 | 0x90, 0x6E00 | 0xAB)             # MOVLW 0x90; MOVWF RCSTA
    asm.emit(0x0E00 | 0x24, 0x6E00 | 0xAC)             # MOVLW 0x24; MOVWF TXSTA
    for target in functions[:4]:
        asm.call(target)
    loop = asm.here
    asm.emit(0x0004)                                   # CLRWDT
    for target in functions[4:10]:
        asm.call(target)
    asm.bra(loop)

    asm.words[0:2] = [0xEF00 | ((main >> 1) & 0xFF), 0xF000 | ((main >> 9) & 0xFFF)]
    asm.words[4:6] = [0xEF00 | ((isr_high >> 1) & 0xFF), 0xF000 | ((isr_high >> 9) & 0xFFF)]
    asm.words[12:14] = [0xEF00 | ((isr_low >> 1) & 0xFF), 0xF000 | ((isr_low >> 9) & 0xFFF)]
    code = asm.data()

    # Constant table (read with TBLRD): identity and version texts, then a
    # lookup table, on the next 1 KB boundary after the code.
    table_start = (APP_START + len(code) + 0x3FF) & ~0x3FF
    version = f"{product} v{major}.{minor:02d}"
    table = bytearray()
    for text in (version, identity, "(c) Quorvane"):
        table += text.encode("ascii") + b"\0"
    if len(table) % 2:
        table += b"\0"
    table += bytes((i * 37 + seed) & 0xFF for i in range(96 + rng.below(160)))

    segments = [(APP_START, code), (table_start, bytes(table))]
    return segments, version


def record(rtype, address, payload):
    body = bytes((len(payload), (address >> 8) & 0xFF, address & 0xFF, rtype)) + payload
    checksum = (-sum(body)) & 0xFF
    return ":" + (body + bytes((checksum,))).hex().upper()


def hex_text(segments, seed):
    lines = [record(4, 0, b"\x00\x00")]
    for start, data in segments:
        offset = 0
        while offset < len(data):
            address = start + offset
            n = min(16 - address % 16, len(data) - offset)
            lines.append(record(0, address, data[offset:offset + n]))
            offset += n
    # EEPROM defaults and configuration words, at 0xF00000 and 0x300000.
    lines.append(record(4, 0, b"\x00\xF0"))
    lines.append(record(0, 0, bytes(((seed >> 8) & 0xFF, seed & 0xFF, 0x01, 0x00, 0xFF, 0xFF, 0x00, 0x10))))
    lines.append(record(4, 0, b"\x00\x30"))
    lines.append(record(0, 0, bytes((0xFF, 0x22, 0x0F, 0x0E, 0xFF, 0x01, 0x81, 0xFF))))
    lines.append(record(0, 8, bytes((0x0F, 0xC0, 0x0F, 0xE0, 0x0F, 0x40))))
    lines.append(record(1, 0, b""))
    return "".join(line + "\r\n" for line in lines)


def used_pages(segments):
    pages = set()
    for start, data in segments:
        pages.update(range(start // 64, (start + len(data) - 1) // 64 + 1))
    return len(pages)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "resources", "firmware")
    os.makedirs(out_dir, exist_ok=True)
    for resource_id, product, major, minor, code_words, seed, identity in IMAGES:
        segments, version = build_image(resource_id, product, major, minor, code_words, seed, identity)
        path = os.path.join(out_dir, f"{resource_id}.hex")
        with open(path, "w", newline="") as f:
            f.write(hex_text(segments, seed))
        print(f"{path}: {version!r}, {used_pages(segments)} used pages")


if __name__ == "__main__":
    main()
