// SPDX-License-Identifier: GPL-3.0-or-later
#include "skycheck.h"

#include "astro/matlib.h"
#include "astro/p15lib.h"
#include "astro/pnulib.h"
#include "astro/sphlib.h"
#include "astro/sunlib.h"
#include "astro/timlib.h"

namespace simulator {
namespace {

// What both bodies of one check share: the instant's precession matrix and
// the Sun's geocentric vector, and the site's sidereal time and latitude.
// Each is computed once a check, by the same operations as for one body.
struct CheckContext {
    astro::Matrix3x3 date_to_j2000;
    double Xs, Ys, Zs;  // the Sun's geocentric vector, ecliptic of date, AU
    double lst_h;       // local sidereal time, decimal hours
    double cos_latitude, sin_latitude;
};

// Right ascension (decimal hours) and declination (degrees), mean equator
// and equinox of J2000.0, of a geocentric vector of date (AU).
void EquatorialPlace(const CheckContext& context, double X, double Y, double Z,
                     double& right_ascension_h, double& declination_deg) {
    astro::ApplyPrecession(context.date_to_j2000, X, Y, Z);
    astro::EclipticToEquatorialJ2000(X, Y, Z);
    double distance = 0, right_ascension_deg = 0;
    astro::CartesianToPolar(X, Y, Z, distance, declination_deg, right_ascension_deg);
    right_ascension_h = right_ascension_deg / 15.0;
}

BodySky PlaceAtSite(const CheckContext& context, double right_ascension_h, double declination_deg) {
    BodySky sky;
    sky.right_ascension_h = right_ascension_h;
    sky.declination_deg = declination_deg;
    // Left unreduced: only its sine and cosine are used.
    sky.hour_angle_deg = 15.0 * (context.lst_h - right_ascension_h);
    sky.altitude_deg = astro::AltitudeOf(declination_deg, sky.hour_angle_deg, context.cos_latitude,
                                         context.sin_latitude);
    return sky;
}

}  // namespace

BodySky PlaceOnSky(double mjd, double right_ascension_h, double declination_deg,
                   double site_longitude_deg, double site_latitude_deg) {
    CheckContext context{};
    context.lst_h = astro::LocalSiderealTime(mjd, site_longitude_deg);
    context.cos_latitude = astro::CosDeg(site_latitude_deg);
    context.sin_latitude = astro::SinDeg(site_latitude_deg);
    return PlaceAtSite(context, right_ascension_h, declination_deg);
}

SkyCheck CheckSky(double mjd, double site_longitude_deg, double site_latitude_deg) {
    SkyCheck check;
    const double T = (mjd - astro::kJ2000Mjd) / astro::kDaysPerJulianCentury;
    check.sun_geocentric = astro::SunSeries(T);
    const astro::JupiterSeriesState jupiter_sums = astro::JupiterSeriesSums(T);
    check.jupiter_heliocentric = astro::JupiterSeriesPosition(jupiter_sums);

    CheckContext context{};
    astro::EclipticPrecessionMatrix(T, 0.0, context.date_to_j2000);
    astro::SunGeocentricVector(check.sun_geocentric.longitude, check.sun_geocentric.latitude,
                               check.sun_geocentric.radius, context.Xs, context.Ys, context.Zs);
    context.lst_h = astro::LocalSiderealTime(mjd, site_longitude_deg);
    context.cos_latitude = astro::CosDeg(site_latitude_deg);
    context.sin_latitude = astro::SinDeg(site_latitude_deg);

    // The two bodies step by step side by side: neither waits on the other,
    // so their sines and arc tangents can be under way at the same time.
    // The Sun's heliocentric position is the origin, at rest; Jupiter's
    // rates come from the cosine and sine of its mean anomaly that the
    // series' own table holds.
    double dl = 0, db = 0, dr = 0;
    astro::JupiterRates(jupiter_sums.OwnCos[1], jupiter_sums.OwnSin[1], dl, db, dr);
    double Xh = 0, Yh = 0, Zh = 0, dXh = 0, dYh = 0, dZh = 0;
    astro::PolarToCartesianWithRates(
        check.jupiter_heliocentric.longitude, check.jupiter_heliocentric.latitude,
        check.jupiter_heliocentric.radius, dl, db, dr, Xh, Yh, Zh, dXh, dYh, dZh);
    double sun_X = 0, sun_Y = 0, sun_Z = 0, sun_delta = 0;
    astro::LightTimeCorrected(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, context.Xs, context.Ys, context.Zs,
                              sun_X, sun_Y, sun_Z, sun_delta);
    double X = 0, Y = 0, Z = 0;
    astro::LightTimeCorrected(Xh, Yh, Zh, dXh, dYh, dZh, context.Xs, context.Ys, context.Zs, X, Y,
                              Z, check.jupiter_earth_distance_au);
    double sun_ra_h = 0, sun_dec_deg = 0, ra_h = 0, dec_deg = 0;
    EquatorialPlace(context, sun_X, sun_Y, sun_Z, sun_ra_h, sun_dec_deg);
    EquatorialPlace(context, X, Y, Z, ra_h, dec_deg);
    check.sun = PlaceAtSite(context, sun_ra_h, sun_dec_deg);
    check.jupiter = PlaceAtSite(context, ra_h, dec_deg);
    check.is_daytime = SunAltitudeMeansDaytime(check.sun.altitude_deg);
    check.jupiter_hidden = JupiterAltitudeMeansHidden(check.jupiter.altitude_deg);
    return check;
}

}  // namespace simulator
