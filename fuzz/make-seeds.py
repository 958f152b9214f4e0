#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target from the example project (examples/floor)
and a few small cases of the tests: a mechanism, hinge and boundary codes out of range,
a title with a line break, a NUL inside a number. Run from the repository root."""
import os
import struct

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ex = os.path.join(root, "examples", "floor")
out = os.path.join(root, "fuzz", "seeds")


def read(name):
    with open(os.path.join(ex, name), "rb") as f:
        return f.read()


def section(b):
    return struct.pack("<H", len(b)) + b


def put(target, name, data):
    d = os.path.join(out, target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


# Text files: kind byte, contents.
put("TextFiles", "master", b"\x00" + read("FLOOR.dirc"))
put("TextFiles", "control", b"\x01" + read("FLOOR.cont"))
put("TextFiles", "loadcase", b"\x02" + read("FLOOR.lc01"))
put("TextFiles", "title-crlf", b"\x01" + read("FLOOR.cont").replace(b'"', b'"A\r\nB', 1))
put("TextFiles", "nul-number", b"\x01" + b"2\x000" + read("FLOOR.cont")[1:])

# Model arrays: counts from the control file's first line, then the four files.
first = read("FLOOR.cont").split(b"\r\n")[0].split(b",")
nodes, elements, sets = (int(x) for x in first[:3])
model = [read("FLOOR.coor"), read("FLOOR.elem"), read("FLOOR.mate"), read("FLOOR.boun")]
put("ModelArrays", "floor", struct.pack("<HHH", nodes, elements, sets) + b"".join(section(b) for b in model))
elem = bytearray(model[1])
elem[12:16] = struct.pack("<i", 7)  # hinge code 7 on element 1
put("ModelArrays", "hinge7", struct.pack("<HHH", nodes, elements, sets) +
    b"".join(section(bytes(b)) for b in [model[0], elem, model[2], model[3]]))
put("ModelArrays", "boundary-stray-bytes", struct.pack("<HHH", nodes, elements, sets) +
    b"".join(section(b) for b in [model[0], model[1], model[2], model[3] + b"\x01\x02\x03"]))

# Load files: listed counts, load-case file, nodal, point, uniform, volume.
lc2 = read("FLOOR.lc02")
put("LoadFiles", "floor-case2", bytes([1, 1, 0]) + section(lc2) + section(read("FLOOR.fc02")) +
    section(read("FLOOR.pl02")) + section(b"") + section(b""))
put("LoadFiles", "point-beyond-element", bytes([1, 0, 0]) + section(lc2) + section(b"") +
    section(struct.pack("<dddd", 1, 1, -10, 1000)) + section(b"") + section(b""))
put("LoadFiles", "all-elements-uniform", bytes([0, 1, 0]) + section(read("FLOOR.lc01")) +
    section(read("FLOOR.fc01")) + section(b"") + section(read("FLOOR.ul01")) + section(b""))

# Results: 2 nodes, 1 element, 1 set, one block ending at element 1, no sections.
disp = struct.pack("<6d", 0, 0, 0, -0.01, 0.001, 0)
reac = struct.pack("<d4dd", 1, 1, 10, 0, 20, 0.06)
block = struct.pack("<7d", 0, -10, 20, 0, -10, 0, 2)
put("ResultFiles", "cantilever", bytes([2, 1, 1, 1, 1, 0]) + section(disp) + section(reac) + section(block))
put("ResultFiles", "nan-force", bytes([2, 1, 1, 1, 1, 0]) + section(disp) + section(reac) +
    section(struct.pack("<7d", 0, float("nan"), 20, 0, -10, 0, 2)))

# Model check: counts, then raw items; a cantilever of two elements, then no support.
def check_seed(codes, hinge):
    b = bytes([3, 2, 1])
    b += struct.pack("<6d", 0, 0, 3, 0, 6, 0)
    b += struct.pack("<10i", 1, 2, 1, hinge, 0, 2, 3, 1, 0, 1)
    b += struct.pack("<8d", 2e8, 0.02, 1e-4, 8e7, 2e-4, 0, 0, 0)
    b += struct.pack("<9i", *codes)
    b += bytes([0, 1]) + struct.pack("<H", 101) + bytes([0]) + struct.pack("<2d", -10, 1.5)
    return b + bytes([0, 0])
put("ModelCheck", "cantilever", check_seed([1, 1, 1, 0, 0, 0, 0, 0, 0], 0))
put("ModelCheck", "unsupported", check_seed([0] * 9, 0))
put("ModelCheck", "bad-codes", check_seed([2, 1, 1, 0, -1, 0, 0, 0, 0], -5))
