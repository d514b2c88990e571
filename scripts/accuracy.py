#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How far the simulator's sky is from the true one.

Runs jupiter-ephem (the simulator's own computations) at a few hundred
instants from 1900 to 2100 and compares its numbers with two independent
ephemerides, Debian's python3-ephem (the four satellites) and python3-astropy
(the Sun and Jupiter, with its built-in ephemeris), both offline. Writes one
Markdown table, a row per period:

- the satellites' X, their offset from Jupiter along its equator, in radii
  of Jupiter and in the simulator's pixels (7 per radius), and how far the
  offsets the field shows (round(7 X)) are from the reference's rounded ones;
- the altitudes of the Sun and of Jupiter at the site, and what that error
  makes of rising and setting times;
- the Earth-Jupiter distance;
- how often the day/night and the horizon flags disagree with the reference.

Times are Universal Time throughout: like the simulator, the script takes
the clock reading as UT (UT1 for astropy, which then needs no Earth
orientation tables).

    make accuracy                      # or:
    /usr/bin/python3 scripts/accuracy.py [--ephem build/tools/jupiter-ephem/jupiter-ephem]

Debian's python3-ephem and python3-astropy live in /usr/bin/python3, not in
another Python that may come first on PATH.
"""

import argparse
import csv
import io
import math
import pathlib
import subprocess
import sys
import warnings

import ephem
from astropy import units
from astropy.coordinates import (AltAz, EarthLocation, get_body,
                                 get_body_barycentric, solar_system_ephemeris)
from astropy.time import Time
from astropy.utils import iers
from astropy.utils.data import conf as data_conf

# Nothing is ever downloaded: the built-in planetary ephemeris, and the
# clock taken as UT1 so that no Earth orientation table is needed.
data_conf.allow_internet = False
iers.conf.auto_download = False
iers.conf.auto_max_age = None
iers.conf.iers_degraded_accuracy = "ignore"
solar_system_ephemeris.set("builtin")

SITE_LONGITUDE_EAST_DEG = 3.36
SITE_LATITUDE_DEG = 44.0
PIXELS_PER_RADIUS = 7
SATELLITES = (ephem.Io, ephem.Europa, ephem.Ganymede, ephem.Callisto)
# Beyond this, python3-ephem's value is not a satellite's (its tables break
# down at some instants of 2040).
PLAUSIBLE_RADII = 30.0
# python3-ephem computes the satellites from precise tables in these years
# only, and from a short low-precision theory elsewhere.
PRECISE_SATELLITES = (1999, 2039)
# Rising and setting times are estimated within this height of the horizon.
NEAR_HORIZON_DEG = 10.0

# (first instant, count, step): evenly over two centuries, and denser over
# the years of the classes that use the simulator. Odd steps in seconds
# spread the instants over every time of day.
RUNS = (
    ("1900-01-01 00:00", 400, "15778493s"),
    ("1990-01-01 00:00", 300, "5259487s"),
)
PERIODS = (
    (1900, 1949),
    (1950, 1989),
    (1990, 1998),
    (1999, 2009),
    (2010, 2019),
    (2020, 2029),
    (2030, 2039),
    (2040, 2069),
    (2070, 2100),
)


def run_ephem(program, first, count, step):
    """The CSV rows of one jupiter-ephem run, as dictionaries."""
    result = subprocess.run(
        [program, "--from", first, "--count", str(count), "--step", step, "--format", "csv"],
        check=True, capture_output=True, text=True)
    return list(csv.DictReader(io.StringIO(result.stdout)))


def pole_position_angle(ra_rad, dec_rad, centuries):
    """Position angle (radians, from north through east) on the sky of
    Jupiter's north pole, seen in the direction ra, dec (J2000, radians);
    the pole's direction is the IAU's, referred to J2000."""
    pole_ra = math.radians(268.056595 - 0.006499 * centuries)
    pole_dec = math.radians(64.495303 + 0.002413 * centuries)
    return math.atan2(
        math.cos(pole_dec) * math.sin(pole_ra - ra_rad),
        math.sin(pole_dec) * math.cos(dec_rad)
        - math.cos(pole_dec) * math.sin(dec_rad) * math.cos(pole_ra - ra_rad))


def reference_satellites(row):
    """The satellites' X (radii of Jupiter, positive west, along Jupiter's
    equator) from python3-ephem, or None where its value is implausible.
    python3-ephem gives sky offsets, x positive east and y positive south;
    turned by the pole's position angle P, the offset along the equator
    towards the west is -(x cos P + y sin P)."""
    date = ephem.Date(row["date"].replace("-", "/") + " " + row["time"])
    jupiter = ephem.Jupiter(date)
    centuries = (float(row["jd"]) - 2451545.0) / 36525.0
    angle = pole_position_angle(float(jupiter.a_ra), float(jupiter.a_dec), centuries)
    xs = []
    for satellite in SATELLITES:
        body = satellite(date)
        x = -(body.x * math.cos(angle) + body.y * math.sin(angle))
        xs.append(x if abs(x) < PLAUSIBLE_RADII else None)
    return xs


def reference_sky(rows):
    """Altitudes (degrees, no refraction) of the Sun and Jupiter at the site,
    their rates (degrees a minute), and the geometric Earth-Jupiter distance
    (AU), from astropy, for every row at once."""
    julian_dates = [float(row["jd"]) for row in rows]
    site = EarthLocation(lon=SITE_LONGITUDE_EAST_DEG * units.deg,
                         lat=SITE_LATITUDE_DEG * units.deg, height=0 * units.m)
    sky = {}
    with warnings.catch_warnings():
        # Dates outside the leap-second table ("dubious year") are the
        # expected case here: the clock is read as UT1, not as UTC.
        warnings.simplefilter("ignore")
        for name, shift in (("now", 0.0), ("before", -5.0), ("after", 5.0)):
            times = Time([jd + shift / 1440 for jd in julian_dates], format="jd", scale="utc")
            times.delta_ut1_utc = 0.0
            frame = AltAz(obstime=times, location=site, pressure=0 * units.hPa)
            for body in ("sun", "jupiter"):
                sky[body, name] = get_body(body, times, site).transform_to(frame).alt.deg
            if name == "now":
                between = (get_body_barycentric("jupiter", times)
                           - get_body_barycentric("earth", times))
                sky["distance"] = between.norm().to(units.au).value
    result = []
    for i in range(len(rows)):
        entry = {"distance": sky["distance"][i]}
        for body in ("sun", "jupiter"):
            entry[body] = sky[body, "now"][i]
            entry[body + "_rate"] = (sky[body, "after"][i] - sky[body, "before"][i]) / 10.0
        result.append(entry)
    return result


def number(value, decimals):
    return f"{value:.{decimals}f}".replace(".", ",")


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ephem", default=str(root / "build/tools/jupiter-ephem/jupiter-ephem"),
                        help="the jupiter-ephem program to check")
    arguments = parser.parse_args()

    rows = []
    for first, count, step in RUNS:
        rows.extend(run_ephem(arguments.ephem, first, count, step))
    references = reference_sky(rows)

    table = []
    implausible = 0
    for first_year, last_year in PERIODS + ((1900, 2100),):
        stats = {"instants": 0, "x": 0.0, "x_sum": 0.0, "x_count": 0, "shown": 0, "sun": 0.0,
                 "jupiter": 0.0, "minutes": 0.0, "distance": 0.0, "day": 0, "hidden": 0}
        for row, reference in zip(rows, references):
            if not first_year <= int(row["date"][:4]) <= last_year:
                continue
            stats["instants"] += 1
            for k, x_reference in enumerate(reference_satellites(row)):
                if x_reference is None:
                    implausible += 1 if (first_year, last_year) == (1900, 2100) else 0
                    continue
                error = abs(float(row[f"x{k + 1}"]) - x_reference)
                stats["x"] = max(stats["x"], error)
                stats["x_sum"] += error
                stats["x_count"] += 1
                shown = abs(int(row[f"dx{k + 1}"]) - round(PIXELS_PER_RADIUS * x_reference))
                stats["shown"] = max(stats["shown"], shown)
            for body in ("sun", "jupiter"):
                error = float(row[body + "_alt"]) - reference[body]
                stats[body] = max(stats[body], abs(error))
                rate = abs(reference[body + "_rate"])
                if abs(reference[body]) < NEAR_HORIZON_DEG and rate > 0:
                    stats["minutes"] = max(stats["minutes"], abs(error) / rate)
            stats["distance"] = max(
                stats["distance"], abs(float(row["jupiter_earth_dist"]) - reference["distance"]))
            stats["day"] += int(row["daytime"]) != (reference["sun"] >= 0)
            stats["hidden"] += int(row["jupiter_hidden"]) != (reference["jupiter"] <= 0)
        table.append(((first_year, last_year), stats))

    print("| Années | Instants | X (rayons), max | X (rayons), moyenne | X (pixels), max "
          "| Pixels affichés, écart max | Hauteur du Soleil (°), max "
          "| Hauteur de Jupiter (°), max | Lever et coucher (min), max "
          "| Distance Terre-Jupiter (UA), max | Jour/nuit, désaccords "
          "| Horizon, désaccords |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for (first_year, last_year), stats in table:
        precise = PRECISE_SATELLITES[0] <= first_year and last_year <= PRECISE_SATELLITES[1]
        years = f"{first_year}–{last_year}" + ("" if precise else " *")
        if (first_year, last_year) == (1900, 2100):
            years = f"**{first_year}–{last_year}** *"
        mean = stats["x_sum"] / max(stats["x_count"], 1)
        print(f"| {years} | {stats['instants']} | {number(stats['x'], 3)} | {number(mean, 3)} "
              f"| {number(PIXELS_PER_RADIUS * stats['x'], 2)} | {stats['shown']} "
              f"| {number(stats['sun'], 2)} | {number(stats['jupiter'], 2)} "
              f"| {number(stats['minutes'], 1)} | {number(stats['distance'], 4)} "
              f"| {stats['day']} | {stats['hidden']} |")
    print()
    print(f"\\* python3-ephem calcule les satellites d'après des tables précises de "
          f"{PRECISE_SATELLITES[0]} à {PRECISE_SATELLITES[1]} seulement, et ailleurs d'après une "
          "théorie courte de même précision que celle du simulateur : hors de ces années, "
          "l'écart des satellites vérifie le calcul plus que le ciel.")
    if implausible:
        print(f"{implausible} positions de satellites de python3-ephem, invraisemblables "
              f"(plus de {PLAUSIBLE_RADII:.0f} rayons), sont écartées.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
