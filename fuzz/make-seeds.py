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

# The exchange readers: JSON models and parameter files from docs/, DXF drawings from the
# tests' reproducers and a small plan.
docs = os.path.join(root, "docs")
outside = os.path.join(root, "tests", "exchange", "data", "outside")


def doc(name):
    with open(os.path.join(docs, name), "rb") as f:
        return f.read()


put("JsonModel", "example", doc("model-example.json"))
for n in sorted(os.listdir(outside)):
    if n.endswith(".json"):
        with open(os.path.join(outside, n), "rb") as f:
            put("JsonModel", n, f.read())
# Generator: with-file byte, the file as a section, an option count, then each option as
# its index in the target's list and its value as a section.
names = ["--spans", "--girder-spacings", "--skew", "--transverse-per-span", "--transverse-spacing", "--girder",
         "--edge-girder", "--transverse", "--supports", "--force-unit", "--length-unit", "--title"]


def options(*pairs):
    b = struct.pack("<B", len(pairs))
    for name, value in pairs:
        b += struct.pack("<B", names.index(name)) + section(value)
    return b


put("GrillageParameters", "deck", b"\x01" + section(doc("bridge-deck.json")) + options())
put("GrillageParameters", "three-spans",
    b"\x01" + section(doc("bridge-deck.json")) + options(("--spans", b"18,24,18"), ("--supports", b"z,rx;z;z;z,rx")))
put("GrillageParameters", "options-only",
    b"\x00" + section(b"") + options(("--spans", b"10,12"), ("--girder-spacings", b"2,2"),
                                     ("--girder", b"E=3e7,A=0.5,I=0.1,G=1e7,J=0.01"),
                                     ("--transverse", b"B=0.3,D=0.8,E=3e7,G=1e7"), ("--force-unit", b"kN")))


def dxf(entities, units=None):
    s = ""
    if units is not None:
        s += "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n%d\n0\nENDSEC\n" % units
    return (s + "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n").encode()


def line(x1, y1, x2, y2, layer="A"):
    return "0\nLINE\n8\n%s\n10\n%s\n20\n%s\n11\n%s\n21\n%s\n" % (layer, x1, y1, x2, y2)


put("Dxf", "plan", dxf(line(0, 0, 10, 0) + line(10, 0, 10, 5, "B") + line(4, -2, 4, 5) +
                       "0\nLWPOLYLINE\n8\nC\n90\n3\n70\n1\n10\n0\n20\n5\n10\n10\n20\n5\n42\n0.5\n10\n10\n20\n0\n", 6))
put("Dxf", "polyline", dxf("0\nPOLYLINE\n8\nP\n70\n0\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n3\n20\n4\n0\nSEQEND\n"))
for n in sorted(os.listdir(outside)):
    if n.endswith(".dxf"):
        with open(os.path.join(outside, n), "rb") as f:
            put("Dxf", n, f.read())
