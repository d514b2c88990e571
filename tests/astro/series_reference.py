#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference positions of the Sun and Jupiter series, for series_reference_test.cpp.

Evaluates the published tables of both series on their own, in 50-digit
decimal arithmetic: every argument i*M + j*P is formed and its cosine and
sine taken directly (no angle-addition recurrence, no double rounding), and
the coefficients are read as the exact decimals of the tables. It shares no
code with the C++ library, so a coefficient mistyped there, or here, shows
as a difference far above the double-precision noise (about 1e-7 arcsec).

    python3 tests/astro/series_reference.py           # the test table
    python3 tests/astro/series_reference.py --check   # the worked cases
    python3 tests/astro/series_reference.py --slips   # which slips the table catches

--slips changes every decimal of the tables in turn by one slip of the pen
(its last digit off by one, or two neighbouring digits swapped) and lists
those that move no position at the test's instants by the test's
tolerances (about a minute).
"""

import sys
from decimal import Decimal as D, getcontext

getcontext().prec = 50

TWO_PI_OF_THE_SERIES = D("6.283185307")  # the series' own value of 2 pi
ARCSEC_PER_TURN = D(1296000)


def pi():
    """pi to the working precision (the decimal module's recipe)."""
    getcontext().prec += 2
    three = D(3)
    lasts, t, s, n, na, d, da = 0, three, 3, 1, 0, 0, 24
    while s != lasts:
        lasts = s
        n, na = n + na, na + 8
        d, da = d + da, da + 32
        t = (t * n) / d
        s += t
    getcontext().prec -= 2
    return +s


PI = pi()


def cos_sin(x):
    """Cosine and sine of x radians by their Taylor series after reduction."""
    x = x % (2 * PI)
    getcontext().prec += 4
    c, s = D(0), D(0)
    term, i = D(1), 0
    while True:
        if i % 4 == 0:
            c += term
        elif i % 4 == 1:
            s += term
        elif i % 4 == 2:
            c -= term
        else:
            s -= term
        i += 1
        term = term * x / i
        if abs(term) < D(10) ** -(getcontext().prec + 2) and i > 4:
            break
    getcontext().prec -= 4
    return +c, +s


def frac(x):
    """x minus its truncation toward zero, plus 1 when that is negative."""
    r = x - int(x)
    return r + 1 if r < 0 else r


def anomaly(a, b, T):
    return TWO_PI_OF_THE_SERIES * frac(D(a) + D(b) * T)


# Columns: i, j, k, lonCos, lonSin (arcsec), radCos, radSin (radius unit),
# latCos, latSin (arcsec), per century to the power k; groups in their order.
SUN_ANOMALIES = {  # symbol: (a revolutions, b revolutions per century)
    "M2": ("0.1387306", "162.5485917"),
    "M3": ("0.9931266", "99.9973604"),
    "M4": ("0.054325", "53.1666028"),
    "M5": ("0.055175", "8.4293972"),
    "M6": ("0.88165", "3.3938722"),
    "D": ("0.8274", "1236.8531"),
    "Mm": ("0.3749", "1325.5524"),
    "F": ("0.2591", "1342.2278"),
}
SUN_GROUPS = [
    ("Venus", "M2", [
        (1, 0, 0, "-0.22", "6892.76", "-16707.37", "-0.54", "0", "0"),
        (1, 0, 1, "-0.06", "-17.35", "42.04", "-0.15", "0", "0"),
        (1, 0, 2, "-0.01", "-0.05", "0.13", "-0.02", "0", "0"),
        (2, 0, 0, "0", "71.98", "-139.57", "0", "0", "0"),
        (2, 0, 1, "0", "-0.36", "0.70", "0", "0", "0"),
        (3, 0, 0, "0", "1.04", "-1.75", "0", "0", "0"),
        (0, -1, 0, "0.03", "-0.07", "-0.16", "-0.07", "0.02", "-0.02"),
        (1, -1, 0, "2.35", "-4.23", "-4.75", "-2.64", "0", "0"),
        (1, -2, 0, "-0.10", "0.06", "0.12", "0.20", "0.02", "0"),
        (2, -1, 0, "-0.06", "-0.03", "0.20", "-0.01", "0.01", "-0.09"),
        (2, -2, 0, "-4.70", "2.90", "8.28", "13.42", "0.01", "-0.01"),
        (3, -2, 0, "1.80", "-1.74", "-1.44", "-1.57", "0.04", "-0.06"),
        (3, -3, 0, "-0.67", "0.03", "0.11", "2.43", "0.01", "0"),
        (4, -2, 0, "0.03", "-0.03", "0.10", "0.09", "0.01", "-0.01"),
        (4, -3, 0, "1.51", "-0.40", "-0.88", "-3.36", "0.18", "-0.10"),
        (4, -4, 0, "-0.19", "-0.09", "-0.38", "0.77", "0", "0"),
        (5, -3, 0, "0.76", "-0.68", "0.30", "0.37", "0.01", "0"),
        (5, -4, 0, "-0.14", "-0.04", "-0.11", "0.43", "-0.03", "0"),
        (5, -5, 0, "-0.05", "-0.07", "-0.31", "0.21", "0", "0"),
        (6, -4, 0, "0.15", "-0.04", "-0.06", "-0.21", "0.01", "0"),
        (6, -5, 0, "-0.03", "-0.03", "-0.09", "0.09", "-0.01", "0"),
        (6, -6, 0, "0", "-0.04", "-0.18", "0.02", "0", "0"),
        (7, -5, 0, "-0.12", "-0.03", "-0.08", "0.31", "-0.02", "-0.01"),
    ]),
    ("Mars", "M4", [
        (1, -1, 0, "-0.22", "0.17", "-0.21", "-0.27", "0", "0"),
        (1, -2, 0, "-1.66", "0.62", "0.16", "0.28", "0", "0"),
        (2, -2, 0, "1.96", "0.57", "-1.32", "4.55", "0", "0.01"),
        (2, -3, 0, "0.40", "0.15", "-0.17", "0.46", "0", "0"),
        (2, -4, 0, "0.53", "0.26", "0.09", "-0.22", "0", "0"),
        (3, -3, 0, "0.05", "0.12", "-0.35", "0.15", "0", "0"),
        (3, -4, 0, "-0.13", "-0.48", "1.06", "-0.29", "0.01", "0"),
        (3, -5, 0, "-0.04", "-0.20", "0.20", "-0.04", "0", "0"),
        (4, -4, 0, "0", "-0.03", "0.10", "0.04", "0", "0"),
        (4, -5, 0, "0.05", "-0.07", "0.20", "0.14", "0", "0"),
        (4, -6, 0, "-0.10", "0.11", "-0.23", "-0.22", "0", "0"),
        (5, -7, 0, "-0.05", "0", "0.01", "-0.14", "0", "0"),
        (5, -8, 0, "0.05", "0.01", "-0.02", "0.10", "0", "0"),
    ]),
    ("Jupiter", "M5", [
        (-1, -1, 0, "0.01", "0.07", "0.18", "-0.02", "0", "-0.02"),
        (0, -1, 0, "-0.31", "2.58", "0.52", "0.34", "0.02", "0"),
        (1, -1, 0, "-7.21", "-0.06", "0.13", "-16.27", "0", "-0.02"),
        (1, -2, 0, "-0.54", "-1.52", "3.09", "-1.12", "0.01", "-0.17"),
        (1, -3, 0, "-0.03", "-0.21", "0.38", "-0.06", "0", "-0.02"),
        (2, -1, 0, "-0.16", "0.05", "-0.18", "-0.31", "0.01", "0"),
        (2, -2, 0, "0.14", "-2.73", "9.23", "0.48", "0", "0"),
        (2, -3, 0, "0.07", "-0.55", "1.83", "0.25", "0.01", "0"),
        (2, -4, 0, "0.02", "-0.08", "0.25", "0.06", "0", "0"),
        (3, -2, 0, "0.01", "-0.07", "0.16", "0.04", "0", "0"),
        (3, -3, 0, "-0.16", "-0.03", "0.08", "-0.64", "0", "0"),
        (3, -4, 0, "-0.04", "-0.01", "0.03", "-0.17", "0", "0"),
    ]),
    ("Saturn", "M6", [
        (0, -1, 0, "0", "0.32", "0.01", "0", "0", "0"),
        (1, -1, 0, "-0.08", "-0.41", "0.97", "-0.18", "0", "-0.01"),
        (1, -2, 0, "0.04", "0.10", "-0.23", "0.10", "0", "0"),
        (2, -2, 0, "0.04", "0.10", "-0.35", "0.13", "0", "0"),
    ]),
]
# The Moon's terms: the sum they go to (0 longitude, 1 radius, 2 latitude),
# the amplitude, the function, and the multiples of D, Mm, M3 and F.
SUN_MOON = [
    (0, "6.45", "sin", (1, 0, 0, 0)),
    (0, "-0.42", "sin", (1, -1, 0, 0)),
    (0, "0.18", "sin", (1, 1, 0, 0)),
    (0, "0.17", "sin", (1, 0, -1, 0)),
    (0, "-0.06", "sin", (1, 0, 1, 0)),
    (1, "30.76", "cos", (1, 0, 0, 0)),
    (1, "-3.06", "cos", (1, -1, 0, 0)),
    (1, "0.85", "cos", (1, 1, 0, 0)),
    (1, "-0.58", "cos", (1, 0, 1, 0)),
    (1, "0.57", "cos", (1, 0, -1, 0)),
    (2, "0.576", "sin", (0, 0, 0, 1)),
]
# Long-period longitude terms: amplitude (arcsec), a (revolutions), b
# (revolutions per century).
SUN_LONG_PERIOD = [
    ("6.40", "0.6983", "0.0561"),
    ("1.87", "0.5764", "0.4174"),
    ("0.27", "0.4189", "0.3306"),
    ("0.20", "0.3581", "2.4814"),
]
# The final combination: L0 (revolutions), S1 and S2 (arcsec per century and
# per century squared), R0 and R1 (AU and AU per century), B0 and B1 (arcsec
# and arcsec per century).
SUN_FINAL = {"L0": "0.7859453", "S1": "6191.2", "S2": "1.1", "R0": "1.0001398",
             "R1": "-0.0000007", "B0": "0", "B1": "0"}

JUPITER_ANOMALIES = {
    "M5": ("0.0565314", "8.4302963"),
    "M6": ("0.8829867", "3.3947688"),
    "M7": ("0.3969537", "1.1902586"),
}
JUPITER_GROUPS = [
    ("Saturn", "M6", [
        (-1, -1, 0, "-0.2", "1.4", "2.0", "0.6", "0.1", "-0.2"),
        (0, -1, 0, "9.4", "8.9", "3.9", "-8.3", "-0.4", "-1.4"),
        (0, -2, 0, "5.6", "-3.0", "-5.4", "-5.7", "-2.0", "0"),
        (0, -3, 0, "-4.0", "-0.1", "0", "5.5", "0", "0"),
        (0, -5, 0, "3.3", "-1.6", "-1.6", "-3.1", "-0.5", "-1.2"),
        (1, 0, 0, "-113.1", "19998.6", "-25208.2", "-142.2", "-4670.7", "288.9"),
        (1, 0, 1, "-76.1", "66.9", "-84.2", "-95.8", "21.6", "29.4"),
        (1, 0, 2, "-0.5", "-0.3", "0.4", "-0.7", "0.1", "-0.1"),
        (1, -1, 0, "78.8", "-14.5", "11.5", "64.4", "-0.2", "0.2"),
        (1, -2, 0, "-2.0", "-132.4", "28.8", "4.3", "-1.7", "0.4"),
        (1, -2, 1, "-1.1", "-0.7", "0.2", "-0.3", "0", "0"),
        (1, -3, 0, "-7.5", "-6.8", "-0.4", "-1.1", "0.6", "-0.9"),
        (1, -4, 0, "0.7", "0.7", "0.6", "-1.1", "0", "-0.2"),
        (1, -5, 0, "51.5", "-26.0", "-32.5", "-64.4", "-4.9", "-12.4"),
        (1, -5, 1, "-1.2", "-2.2", "-2.7", "1.5", "-0.4", "0.3"),
        (2, 0, 0, "-3.4", "632.0", "-610.6", "-6.5", "-226.8", "12.7"),
        (2, 0, 1, "-4.2", "3.8", "-4.1", "-4.5", "0.2", "0.6"),
        (2, -1, 0, "5.3", "-0.7", "0.7", "6.1", "0.2", "1.1"),
        (2, -2, 0, "-76.4", "-185.1", "260.2", "-108.0", "1.6", "0"),
        (2, -3, 0, "66.7", "47.8", "-51.4", "69.8", "0.9", "0.3"),
        (2, -3, 1, "0.6", "-1.0", "1.0", "0.6", "0", "0"),
        (2, -4, 0, "17.0", "1.4", "-1.8", "9.6", "0", "-0.1"),
        (2, -5, 0, "1066.2", "-518.3", "-1.3", "-23.9", "1.8", "-0.3"),
        (2, -5, 1, "-25.4", "-40.3", "-0.9", "0.3", "0", "0"),
        (2, -5, 2, "-0.7", "0.5", "0", "0", "0", "0"),
        (3, 0, 0, "-0.1", "28.0", "-22.1", "-0.2", "-12.5", "0.7"),
        (3, -2, 0, "-5.0", "-11.5", "11.7", "-5.4", "2.1", "-1.0"),
        (3, -3, 0, "16.9", "-6.4", "13.4", "26.9", "-0.5", "0.8"),
        (3, -4, 0, "7.2", "-13.3", "20.9", "10.5", "0.1", "-0.1"),
        (3, -5, 0, "68.5", "134.3", "-166.9", "86.5", "7.1", "15.2"),
        (3, -5, 1, "3.5", "-2.7", "3.4", "4.3", "0.5", "-0.4"),
        (3, -6, 0, "0.6", "1.0", "-0.9", "0.5", "0", "0"),
        (3, -7, 0, "-1.1", "1.7", "-0.4", "-0.2", "0", "0"),
        (4, 0, 0, "0", "1.4", "-1.0", "0", "-0.6", "0"),
        (4, -2, 0, "-0.3", "-0.7", "0.4", "-0.2", "0.2", "-0.1"),
        (4, -3, 0, "1.1", "-0.6", "0.9", "1.2", "0.1", "0.2"),
        (4, -4, 0, "3.2", "1.7", "-4.1", "5.8", "0.2", "0.1"),
        (4, -5, 0, "6.7", "8.7", "-9.3", "8.7", "-1.1", "1.6"),
        (4, -6, 0, "1.5", "-0.3", "0.6", "2.4", "0", "0"),
        (4, -7, 0, "-1.9", "2.3", "-3.2", "-2.7", "0", "-0.1"),
        (4, -8, 0, "0.4", "-1.8", "1.9", "0.5", "0", "0"),
        (4, -9, 0, "-0.2", "-0.5", "0.3", "-0.1", "0", "0"),
        (4, -10, 0, "-8.6", "-6.8", "-0.4", "0.1", "0", "0"),
        (4, -10, 1, "-0.5", "0.6", "0", "0", "0", "0"),
        (5, -5, 0, "-0.1", "1.5", "-2.5", "-0.8", "-0.1", "0.1"),
        (5, -6, 0, "0.1", "0.8", "-1.6", "0.1", "0", "0"),
        (5, -9, 0, "-0.5", "-0.1", "0.1", "-0.8", "0", "0"),
        (5, -10, 0, "2.5", "-2.2", "2.8", "3.1", "0.1", "-0.2"),
    ]),
    ("Uranus", "M7", [
        (1, -1, 0, "0.4", "0.9", "0", "0", "0", "0"),
        (1, -2, 0, "0.4", "0.4", "-0.4", "0.3", "0", "0"),
    ]),
]
# The term in phi = 2 M5 - 6 M6 + 3 M7, then in phi + M5: lonCos, lonSin,
# radCos, radSin, latCos, latSin.
JUPITER_THREE_ANOMALY = [
    ("-0.8", "8.5", "-0.1", "0", "0", "0"),
    ("0.4", "0.5", "-0.7", "0.5", "-0.1", "0"),
]
JUPITER_FINAL = {"L0": "0.038891", "S1": "5025.2", "S2": "0.8", "R0": "5.208873",
                 "R1": "0.000041", "B0": "227.3", "B1": "-0.3"}


def add_groups(groups, own, anomalies, T, sums):
    for _name, symbol, rows in groups:
        for i, j, k, *coefficients in rows:
            c, s = cos_sin(i * own + j * anomalies[symbol])
            add_row(sums, coefficients, c, s, T**k if k else D(1))


def add_row(sums, coefficients, c, s, factor=D(1)):
    lc, ls, rc, rs, bc, bs = (D(x) for x in coefficients)
    sums[0] += factor * (lc * c + ls * s)
    sums[1] += factor * (rc * c + rs * s)
    sums[2] += factor * (bc * c + bs * s)


def combine(final, own, T, sums, radius_unit):
    f = {name: D(value) for name, value in final.items()}
    longitude = 360 * frac(f["L0"] + own / TWO_PI_OF_THE_SERIES
                           + ((f["S1"] + f["S2"] * T) * T + sums[0]) / ARCSEC_PER_TURN)
    radius = f["R0"] + f["R1"] * T + sums[1] * radius_unit
    latitude = (f["B0"] + f["B1"] * T + sums[2]) / 3600
    return longitude, latitude, radius, sums


def exact_time(T):
    """T as the double the C++ test passes holds it, exactly."""
    return D(float(T))


def sun_series(T):
    """Longitude (degrees), latitude (degrees), radius (AU) and the sums."""
    T = exact_time(T)
    m = {name: anomaly(a, b, T) for name, (a, b) in SUN_ANOMALIES.items()}
    sums = [D(0), D(0), D(0)]
    add_groups(SUN_GROUPS, m["M3"], m, T, sums)
    lunar = (m["D"], m["Mm"], m["M3"], m["F"])
    for target, amplitude, function, multiples in SUN_MOON:
        c, s = cos_sin(sum(n * x for n, x in zip(multiples, lunar)))
        sums[target] += D(amplitude) * (s if function == "sin" else c)
    for amplitude, a, b in SUN_LONG_PERIOD:
        sums[0] += D(amplitude) * cos_sin(TWO_PI_OF_THE_SERIES * (D(a) + D(b) * T))[1]
    return combine(SUN_FINAL, m["M3"], T, sums, D("1e-6"))


def jupiter_series(T):
    T = exact_time(T)
    m = {name: anomaly(a, b, T) for name, (a, b) in JUPITER_ANOMALIES.items()}
    sums = [D(0), D(0), D(0)]
    m5 = m["M5"]
    add_groups(JUPITER_GROUPS, m5, m, T, sums)
    phi = 2 * m5 - 6 * m["M6"] + 3 * m["M7"]
    for coefficients, argument in zip(JUPITER_THREE_ANOMALY, (phi, phi + m5)):
        add_row(sums, coefficients, *cos_sin(argument))
    return combine(JUPITER_FINAL, m5, T, sums, D("1e-5"))


# Centuries from J2000: four near it, and two far ones (years 1012 and
# 3043) for the slow rates, whose mistakes grow with T. The far ones are not
# whole numbers, so that a rate wrong by a whole number of revolutions
# still shows.
INSTANTS = ["-9.8765", "-2", "-1", "1", "2", "10.4321"]
# The test's tolerances: 0.001 arcsec in degrees, 0.001 micro-AU.
TOLERANCE_DEG = D(1) / 3600 / 1000
TOLERANCE_AU = D("1e-9")


def decimals():
    """Every decimal of the tables, as (label, read, write)."""
    def entry(container, key, index, label):
        def read():
            return container[key] if index is None else container[key][index]

        def write(value):
            if index is None:
                container[key] = value
            else:
                values = list(container[key])
                values[index] = value
                container[key] = tuple(values)
        return label, read, write

    for series, anomalies, groups, final in (
            ("Sun", SUN_ANOMALIES, SUN_GROUPS, SUN_FINAL),
            ("Jupiter", JUPITER_ANOMALIES, JUPITER_GROUPS, JUPITER_FINAL)):
        for name in anomalies:
            for index in (0, 1):
                yield entry(anomalies, name, index, f"{series} {name} {'ab'[index]}")
        for body, _, rows in groups:
            for r in range(len(rows)):
                for index in range(3, 9):
                    yield entry(rows, r, index, f"{series} {body} row {r + 1} column {index + 1}")
        for name in final:
            yield entry(final, name, None, f"{series} {name}")
    for r in range(len(SUN_MOON)):
        yield entry(SUN_MOON, r, 1, f"Sun Moon term {r + 1}")
    for r in range(len(SUN_LONG_PERIOD)):
        for index in range(3):
            yield entry(SUN_LONG_PERIOD, r, index, f"Sun long-period term {r + 1} column {index + 1}")
    for r in range(len(JUPITER_THREE_ANOMALY)):
        for index in range(6):
            yield entry(JUPITER_THREE_ANOMALY, r, index,
                        f"Jupiter three-anomaly term {r + 1} column {index + 1}")


def slips(text):
    """The texts one slip of the pen makes of a decimal."""
    digits = [i for i, c in enumerate(text) if c.isdigit()]
    if D(text) == 0:
        return []
    last = digits[-1]
    changed = "8" if text[last] == "9" else str(int(text[last]) + 1)
    out = [text[:last] + changed + text[last + 1:]]
    for a, b in zip(digits, digits[1:]):
        if b == a + 1 and text[a] != text[b]:
            out.append(text[:a] + text[b] + text[a] + text[b + 1:])
    return out


def positions():
    return [series(T)[:3] for T in INSTANTS for series in (sun_series, jupiter_series)]


def moves(before, after):
    return any(abs(a[0] - b[0]) > TOLERANCE_DEG or abs(a[1] - b[1]) > TOLERANCE_DEG
               or abs(a[2] - b[2]) > TOLERANCE_AU for a, b in zip(before, after))


def main():
    if "--check" in sys.argv:
        for name, series in (("Sun", sun_series), ("Jupiter", jupiter_series)):
            for T in ("0", "0.25", "-0.5"):
                lon, lat, rad, sums = series(T)
                print(f"{name} T={T}: {lon:.5f} {lat:.7f} {rad:.6f} sums "
                      + " ".join(f"{x:.3f}" for x in sums))
        return
    if "--slips" in sys.argv:
        reference = positions()
        tried = caught = 0
        for label, read, write in decimals():
            original = read()
            for slipped in slips(original):
                write(slipped)
                tried += 1
                if moves(reference, positions()):
                    caught += 1
                else:
                    print(f"not caught: {label} {original} -> {slipped}")
                write(original)
        print(f"{caught} of {tried} slips caught")
        return
    # Series, T, longitude (degrees), latitude (degrees), radius (AU).
    for name, series in (("Sun", sun_series), ("Jupiter", jupiter_series)):
        for T in INSTANTS:
            lon, lat, rad, _ = series(T)
            print(f'    {{"{name}", {name}Series, {float(T)!r}, {lon:.10f}, {lat:.10f}, {rad:.10f}}},')


if __name__ == "__main__":
    main()
