#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The worked cases of pnulib_test.cpp, sphlib_test.cpp and p15lib_test.cpp's
geocentric reduction, computed apart from the C++ library in Python's floats:
- the ecliptic precession matrix from T1 = 0.2 to T2 = 0 centuries, built
  from the IAU 1976 angles as R3(-(Pi + p)) R1(pi) R3(Pi), by matrix products,
  and where it takes the unit vector at longitude 90 of the ecliptic of date;
- the IAU 1976 mean obliquity at J2000 and T = 0.2, and the unit vector at
  ecliptic longitude 90 in equatorial coordinates of J2000;
- the altitude and azimuth (from the south through the west) of a star of
  declination -10 at hour angle -30, latitude 44, from the spherical
  triangle's cosine and tangent formulas;
- Jupiter's geocentric vector at T = 0.2 (l = 277.5, b = 0.17, r = 5.21,
  the Sun at L = 280.4, B = 0, R = 0.98333) before and after one linear
  light-time step, with the velocity from the time derivative of the
  spherical-to-rectangular formulas, taken numerically here.

Usage: python3 tests/astro/coordinates_reference.py
"""
import math


def rot1(a):
    c, s = math.cos(a), math.sin(a)
    return [[1, 0, 0], [0, c, s], [0, -s, c]]


def rot3(a):
    c, s = math.cos(a), math.sin(a)
    return [[c, s, 0], [-s, c, 0], [0, 0, 1]]


def product(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def precession(t1, t2):
    t = t2 - t1
    big_pi = 174.876383889 + (3289.4789 * t1 + 0.60622 * t1 ** 2
                              + (-869.8089 - 0.50491 * t1) * t + 0.03536 * t ** 2) / 3600
    small_pi = t * (47.0029 - 0.06603 * t1 + 0.000598 * t1 ** 2
                    + (-0.03302 + 0.000598 * t1) * t + 0.00006 * t ** 2) / 3600
    p = t * (5029.0966 + 2.22226 * t1 - 0.000042 * t1 ** 2
             + (1.11113 - 0.000042 * t1) * t - 0.000006 * t ** 2) / 3600
    r = math.radians
    return product(product(rot3(-r(big_pi + p)), rot1(r(small_pi))), rot3(r(big_pi)))


def horizontal(declination, hour_angle, latitude):
    d, h, f = map(math.radians, (declination, hour_angle, latitude))
    altitude = math.asin(math.sin(f) * math.sin(d) + math.cos(f) * math.cos(d) * math.cos(h))
    azimuth = math.atan2(math.cos(d) * math.sin(h),
                         math.sin(f) * math.cos(d) * math.cos(h) - math.cos(f) * math.sin(d))
    return math.degrees(altitude), math.degrees(azimuth) % 360


def obliquity(t):
    return 23.43929111 - (46.815 * t + 0.00059 * t ** 2 - 0.001813 * t ** 3) / 3600


def rectangular(l, b, r):
    l, b = math.radians(l), math.radians(b)
    return [r * math.cos(l) * math.cos(b), r * math.sin(l) * math.cos(b), r * math.sin(b)]


def geocentric():
    frac = (0.0565314 + 8.4302963 * 0.2) % 1.0
    m = 6.283185307 * frac
    dl, db, dr = 14.5 + 1.41 * math.cos(m), 0.33 * math.sin(m), 3.66 * math.sin(m)
    print("rates %.6f %.6f %.6f" % (dl, db, dr))
    l, b, r = 277.5, 0.17, 5.21
    body = rectangular(l, b, r)
    # The velocity, 1e-4 AU a day, as a central difference over a step of
    # s days; the rates are in 1e-4 rad (or AU) a day.
    s = 1e-3
    step = [math.degrees(s * dl * 1e-4), math.degrees(s * db * 1e-4), s * dr * 1e-4]
    ahead = rectangular(*(x + d for x, d in zip((l, b, r), step)))
    behind = rectangular(*(x - d for x, d in zip((l, b, r), step)))
    velocity = [(a - c) / (2 * s) / 1e-4 for a, c in zip(ahead, behind)]
    sun = rectangular(280.4, 0.0, 0.98333)
    print("Xh %.8f %.8f %.8f" % tuple(body), " velocity %.6f %.6f %.6f" % tuple(velocity))
    print("Sun %.7f %.7f" % (sun[0], sun[1]))
    geo = [a + c for a, c in zip(body, sun)]
    delta = math.sqrt(sum(x * x for x in geo))
    k = 0.00578e-4 * delta
    corrected = [g - k * v for g, v in zip(geo, velocity)]
    print("geometric %.8f %.8f %.8f delta %.8f" % (*geo, delta))
    length = math.sqrt(sum(x * x for x in corrected))
    print("corrected %.8f %.8f %.8f length %.7f" % (*corrected, length))
    print("longitudes %.5f -> %.5f" % (math.degrees(math.atan2(geo[1], geo[0])) % 360,
                                       math.degrees(math.atan2(corrected[1], corrected[0])) % 360))


def main():
    m = precession(0.2, 0.0)
    for row in m:
        print(" ".join(f"{x:.12f}" for x in row))
    x, y, z = m[0][1], m[1][1], m[2][1]  # the matrix times (0, 1, 0)
    print("longitude 90 of date: longitude %.7f latitude %.7f"
          % (math.degrees(math.atan2(y, x)), math.degrees(math.asin(z))))
    print("obliquity J2000 %.8f T=0.2 %.8f" % (obliquity(0.0), obliquity(0.2)))
    e = math.radians(obliquity(0.0))
    print("(0, 1, 0) of the ecliptic: y %.10f z %.10f" % (math.cos(e), math.sin(e)))
    print("altitude %.4f azimuth %.4f" % horizontal(-10, -30, 44))
    geocentric()


if __name__ == "__main__":
    main()
