#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The satellite placement worked out apart from the C++: the low-precision
theory of the four large satellites evaluated step by step in Python's
floats (angles in degrees, no reduction to one turn: only their sines and
cosines enter), then the window's pixels (7 a radius of Jupiter, the strip's
"J" at 242, Jupiter's top 170). Prints the cases of satellites_test.cpp.

Usage: python3 tests/core/satellites_reference.py
"""
import math

SAT = [  # u at the epoch, daily motion, mean distance, amplitude
    (84.5506, 203.405863, 5.9061, 0.0244),
    (41.5015, 101.2916323, 9.3972, 0.0889),
    (109.977, 50.2345169, 14.9894, 0.0227),
    (176.3586, 21.4879802, 26.3649, 0.1944),
]


def sin(a):
    return math.sin(math.radians(a))


def cos(a):
    return math.cos(math.radians(a))


def offsets(jd):
    d = jd - 2415020.0
    v = 134.63 + 0.00111587 * d
    m = 358.476 + 0.9856003 * d
    n = 225.328 + 0.0830853 * d + 0.33 * sin(v)
    j = 221.647 + 0.9025179 * d - 0.33 * sin(v)
    a = 1.916 * sin(m) + 0.02 * sin(2 * m)
    b = 5.552 * sin(n) + 0.167 * sin(2 * n)
    k = j + a - b
    big_r = 1.00014 - 0.01672 * cos(m) - 0.00014 * cos(2 * m)
    r = 5.20867 - 0.25192 * cos(n) - 0.0061 * cos(2 * n)
    delta = math.sqrt(r * r + big_r * big_r - 2 * r * big_r * cos(k))
    psi = math.degrees(math.asin(big_r * sin(k) / delta))
    t = d - delta / 173.0
    u = [u0 + rate * t + psi - b for u0, rate, _, _ in SAT]
    lam = 238.05 + 0.083091 * d + 0.33 * sin(v) + b
    de = (3.07 * sin(lam + 44.5) - 2.15 * sin(psi) * cos(lam + 24)
          - 1.31 * ((r - delta) / delta) * sin(lam - 99.4))
    g = 187.3 + 50.310674 * t
    h = 311.1 + 21.569229 * t
    arg = [2 * (u[0] - u[1]), 2 * (u[1] - u[2]), g, h]
    u = [u[0] + 0.472 * sin(arg[0]), u[1] + 1.073 * sin(arg[1]),
         u[2] + 0.174 * sin(g), u[3] + 0.845 * sin(h)]
    # The distance terms take the corrected u1, u2, u3.
    arg = [2 * (u[0] - u[1]), 2 * (u[1] - u[2]), g, h]
    dist = [s[2] - s[3] * cos(x) for s, x in zip(SAT, arg)]
    xs = [rk * sin(uk) for rk, uk in zip(dist, u)]
    ys = [-rk * cos(uk) * sin(de) for rk, uk in zip(dist, u)]
    return xs, ys


def main():
    for jd in (2448972.5, 2451545.0, 2460000.25):
        xs, ys = offsets(jd)
        print(f"JD {jd}: X", " ".join(f"{x:.4f}" for x in xs),
              " Y", " ".join(f"{y:.4f}" for y in ys))
        # Python's round() takes halves to the even neighbour, as the window does.
        print("  moon_dx", [round(7 * x) for x in xs],
              "label_left", [242 - 7 * round(x) for x in xs],
              "square_top", [170 + 7 * round(y) for y in ys])


if __name__ == "__main__":
    main()
