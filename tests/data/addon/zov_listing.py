#!/usr/bin/env python3
# A listing of a .zov file, decoded from the format's description alone:
# 32-bit words, most significant byte first; each record a framing word
# (opcode in the high 16 bits, payload word count in the low 16) and its
# payload. One line per record: "opcode count:" and the payload words, each
# as an integer, a real (%.9g) or four text characters, by the record kind.
# Run once on the writer test's fixture to make writer_fixture.listing:
#   python3 zov_listing.py writer_fixture.zov > writer_fixture.listing
import struct
import sys

HEADER_REALS = set(range(40, 48)) | {56, 57, 58} | set(range(72, 81)) | {85, 86, 87}
REAL_MODALS = {15200, 15300, 28000, 28100, 29000, 29100, 29200, 29300, 30100, 30400, 30500, 31200, 31300}
# Records of reals, and records of reals, a character count and text words.
ALL_REALS = {1000, 1100, 1105, 2000, 2500, 5000}
TEXT_AFTER = {4000: 2, 4005: 2, 4500: 4, 4505: 8, 4600: 7, 6100: 8, 6110: 12, 6250: 10, 6305: 8}
for k in range(100):
    TEXT_AFTER[6000 + k] = 7 if k == 4 else 6
    TEXT_AFTER[6400 + k] = 6
    TEXT_AFTER[6500 + k] = 6


def real_modal_base(op):
    if op == 29000:
        return 29000
    base = op - op % 100
    return base if base in REAL_MODALS and base != 29000 else None


def as_int(raw):
    return str(struct.unpack('>i', raw)[0])


def as_real(raw):
    return '%.9g' % struct.unpack('>f', raw)[0]


def as_text(raw):
    return '"' + ''.join(chr(b) if 32 <= b < 127 else '\\x%02x' % b for b in raw) + '"'


def words_of(op, payload):
    out = []
    if op == 14000:
        for n, raw in enumerate(payload, start=1):
            out.append(as_text(raw) if n == 55 else as_real(raw) if n in HEADER_REALS else as_int(raw))
    elif op in ALL_REALS or (real_modal_base(op) is not None and len(payload) == 1):
        out = [as_real(raw) for raw in payload]
    elif op in TEXT_AFTER:
        lead = TEXT_AFTER[op]
        out = [as_real(raw) for raw in payload[:lead]]
        out += [as_int(raw) for raw in payload[lead:lead + 1]]
        out += [as_text(raw) for raw in payload[lead + 1:]]
    else:
        out = [as_int(raw) for raw in payload]
    return out


def listing(data):
    lines = []
    k = 0
    while k + 4 <= len(data):
        (frame,) = struct.unpack('>I', data[k:k + 4])
        op, count = frame >> 16, frame & 0xFFFF
        payload = [data[k + 4 + 4 * i:k + 8 + 4 * i] for i in range(count)]
        if any(len(raw) < 4 for raw in payload):
            raise SystemExit('record %d at byte %d runs past the end' % (op, k))
        lines.append('%d %d:' % (op, count) + ''.join(' ' + w for w in words_of(op, payload)))
        k += 4 * (count + 1)
        if op == 9999:
            break
    if k != len(data):
        raise SystemExit('%d bytes after the end record' % (len(data) - k))
    return lines


if __name__ == '__main__':
    with open(sys.argv[1], 'rb') as f:
        print('\n'.join(listing(f.read())))
